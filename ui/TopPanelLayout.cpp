#include "ui/TopPanelLayout.h"

#include <algorithm>

#include "ui/FontScale.h"

namespace {

// The form as designed, at a scale of 1.
constexpr int kPanelHeight = 57;
constexpr QSize kToolBar(432, 53);
constexpr int kToolBarLeft = 2;
constexpr int kToolBarRight = 434;  // what stands right of it grows from here
constexpr QRect kLabel1(439, 2, 27, 24), kStreetName(468, 5, 159, 22);
constexpr QRect kLabel2(435, 30, 71, 24), kHouseN(532, 30, 95, 22);
constexpr QRect kSearch(634, 17, 200, 22);
constexpr int kBannerHeight = 53;  // the strip's own: pictures do not grow
constexpr int kBannerGap = 4;      // beside the field, and before the window's edge
// Without a banner the lists widen by a third of its room, at most this much;
// the address field takes the rest.
constexpr int kListsMostWider = 200;

}  // namespace

int TopPanelHeight(double fontScale) { return Scaled(kPanelHeight, fontScale); }

TopPanelLayout TopPanelLayoutFor(const TopPanelNeeds& needs, int width) {
    const double f = needs.fontScale;
    // Right of the toolbar the controls hold text: their places grow with it.
    const auto x = [&](int designed) {
        return kToolBarRight + Scaled(designed - kToolBarRight, f);
    };
    const auto placed = [&](QRect designed) {
        return QRect(x(designed.x()), Scaled(designed.y(), f), Scaled(designed.width(), f),
                     Scaled(designed.height(), f));
    };
    TopPanelLayout l;
    l.height = TopPanelHeight(f);
    // The pictures keep their size, in the middle of the panel's height.
    const int pictureTop = (l.height - kBannerHeight) / 2;
    l.toolBar = QRect(QPoint(kToolBarLeft, pictureTop), kToolBar);
    l.streetName = placed(kStreetName);
    l.houseN = placed(kHouseN);
    const int listsRight = x(kStreetName.x() + kStreetName.width());
    l.streetName.setRight(listsRight - 1);
    l.houseN.setRight(listsRight - 1);
    // A caption, translated or in a larger font, may need a few pixels more,
    // up to its list.
    const auto caption = [&](QRect designed, int textWidth, const QRect& list) {
        QRect r = placed(designed);
        r.setWidth(std::clamp(textWidth, r.width(), std::max(r.width(), list.left() - r.left())));
        return r;
    };
    l.label1 = caption(kLabel1, needs.label1Width, l.streetName);
    l.label2 = caption(kLabel2, needs.label2Width, l.houseN);
    l.search = placed(kSearch);

    const int fieldLeft = l.search.left();
    const int smallestField = std::min(l.search.width(), needs.smallestField);
    l.smallestWidth = fieldLeft + smallestField + kBannerGap;
    const int w = std::max(width, l.smallestWidth);
    // A narrow window narrows the field, down to its smallest whole width.
    l.search.setWidth(std::clamp(w - kBannerGap - fieldLeft, smallestField, l.search.width()));

    const int bannerLeft = l.search.right() + 1 + kBannerGap;
    const int bannerWidth = w - kBannerGap - bannerLeft;
    l.bannerShown = needs.banner && bannerWidth >= needs.bannerCard && bannerWidth > 0;
    if (l.bannerShown) {
        l.banner = QRect(bannerLeft, pictureTop, bannerWidth, kBannerHeight);
        return l;
    }
    // The banner's room goes to the lists and the field.
    const int room = std::max(0, w - kBannerGap - (l.search.right() + 1));
    const int wider = std::min(room / 3, Scaled(kListsMostWider, f));
    l.streetName.setRight(l.streetName.right() + wider);
    l.houseN.setRight(l.houseN.right() + wider);
    l.search.translate(wider, 0);
    l.search.setWidth(l.search.width() + room - wider);
    return l;
}
