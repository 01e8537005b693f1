#include "render/MapOverlays.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <cmath>

namespace tarvelin {

namespace {

constexpr int kMargin = 8;
constexpr int kShortest = 60, kLongest = 150;
constexpr int kCreditPadding = 8;     // the credit's box beyond its text
constexpr int kLeastCreditRoom = 40;  // less room than this shows no credit at all

// The translation context of the overlays' texts.
struct MapOverlays {
    Q_DECLARE_TR_FUNCTIONS(MapOverlays)
};

QFont OverlayFont() {
    QFont f("Arial");
    f.setPixelSize(11);
    return f;
}

// A rounded white box under text and marks, so they read on any map.
void Backing(QPainter& p, const QRect& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(r, 3, 3);
}

}  // namespace

std::optional<ScaleBar> ChooseScaleBar(double metresPerUnit, double scale) {
    if (!IsSaneMetresPerUnit(metresPerUnit) || !(scale > 0)) return std::nullopt;
    const double metresPerPixel = metresPerUnit / scale;
    if (!std::isfinite(metresPerPixel)) return std::nullopt;
    // Of 1, 2 and 5 times a power of ten, the longest that fits 150 pixels;
    // the next shorter is at most 2.5 times shorter, so it is at least 60.
    const double longest = kLongest * metresPerPixel;
    double round = std::pow(10.0, std::floor(std::log10(longest)));
    if (5 * round <= longest)
        round *= 5;
    else if (2 * round <= longest)
        round *= 2;
    const int pixels = static_cast<int>(std::lround(round / metresPerPixel));
    if (pixels < kShortest || pixels > kLongest) return std::nullopt;
    const QString label = round >= 1000
                              ? MapOverlays::tr("%1 км").arg(QString::number(round / 1000, 'g', 6))
                              : MapOverlays::tr("%1 м").arg(QString::number(round, 'g', 6));
    return ScaleBar{round, pixels, label};
}

void DrawMapOverlays(QPainter& p, QSize size, const MapDescription& description, const View& view,
                     int rightInset) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = OverlayFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    // The credit shares the bottom row with the scale bar: it gets what the bar leaves.
    int creditLeft = kMargin;
    if (description.HasUnits())
        if (const auto bar = ChooseScaleBar(*description.MetresPerUnit, view.Scale)) {
            const int h = metrics.height();
            const int left = kMargin + 6, base = size.height() - kMargin - 6;
            const QRect box(kMargin, base - h - 10,
                            bar->pixels + 12 + metrics.horizontalAdvance(bar->label) + 8, h + 16);
            Backing(p, box);
            p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(
                QPolygon({QPoint(left, base - 6), QPoint(left, base),
                          QPoint(left + bar->pixels, base), QPoint(left + bar->pixels, base - 6)}));
            p.drawText(QRect(left + bar->pixels + 6, base - h - 2,
                             metrics.horizontalAdvance(bar->label) + 4, h + 4),
                       Qt::AlignLeft | Qt::AlignVCenter, bar->label);
            creditLeft = box.right() + 1 + kMargin;
        }
    const int room = size.width() - rightInset - kMargin - creditLeft - kCreditPadding;
    if (!description.Attribution.isEmpty() && room >= kLeastCreditRoom) {
        const QString text = metrics.elidedText(description.Attribution, Qt::ElideRight, room);
        const int w = metrics.horizontalAdvance(text) + kCreditPadding, h = metrics.height() + 2;
        const QRect box(size.width() - rightInset - kMargin - w, size.height() - kMargin - h, w, h);
        Backing(p, box);
        p.setPen(QColor(40, 40, 40));
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    p.restore();
}

QImage ComposeMapPicture(const QImage& picture, double ratio, const MapDescription& description,
                         const View& view) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    QPainter p(&out);
    DrawMapOverlays(p, (QSizeF(out.size()) / ratio).toSize(), description, view);
    p.end();
    return out;
}

}  // namespace tarvelin
