// The main window's layout for its width and the system font's size: the
// top panel's controls, the map below them, and the smallest window that
// keeps every control whole.

#include "resources/Pictures.h"
#include "ui/FontScale.h"
#include "ui/Main.h"

using namespace tarvelin;

namespace {

// A folder's own picture counts as cards of the town's adverts' width, or as
// one card when narrower.
int CardWidth(const QImage& strip) {
    const int picture = qRound(strip.deviceIndependentSize().width()) - 2;  // less the gap
    return std::min(picture, kBannerCardWidth);
}

// The map image keeps room for the About button and the corners' marks.
constexpr int kSmallestMapHeight = 120;

}  // namespace

TopPanelLayout TForm1::TopPanel() const {
    TopPanelNeeds needs;
    needs.fontScale = FontScale(*this);
    needs.label1Width = Label1->sizeHint().width();
    needs.label2Width = Label2->sizeHint().width();
    needs.banner = HasBanner();
    needs.bannerCard = BannerBitmap.isNull() ? kBannerCardWidth : CardWidth(BannerBitmap);
    needs.smallestField = Search->SmallestWholeWidth();
    return TopPanelLayoutFor(needs, width());
}

void TForm1::LayOutTopPanel() {
    const TopPanelLayout top = TopPanel();
    // The banner shows, and scrolls, only where one whole card of it fits.
    Banner->setVisible(top.bannerShown);
    if (top.bannerShown) {
        Timer1->start();
        Banner->setGeometry(top.banner);
    } else {
        Timer1->stop();
    }
    ToolBar1->setGeometry(top.toolBar);
    Label1->setGeometry(top.label1);
    StreetName->setGeometry(top.streetName);
    Label2->setGeometry(top.label2);
    HouseN->setGeometry(top.houseN);
    Search->setGeometry(top.search);
}

void TForm1::SetSmallestSize() {
    setMinimumSize(TopPanel().smallestWidth, TopPanelHeight(FontScale(*this)) + kSmallestMapHeight);
}
