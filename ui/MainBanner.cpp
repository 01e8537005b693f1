// The main window's banner ticker: a strip of advertisements scrolling one
// pixel to the left every 25 ms, without end. Positions and widths are in
// logical pixels; the strip and the box are drawn in device pixels.

#include <QPainter>

#include "platform/DevicePixels.h"
#include "resources/Resources.h"
#include "ui/Main.h"

void TForm1::BuildBannerStrip() {
    const qreal ratio = devicePixelRatioF();
    const QImage picture = LoadBitmapResource("BANNER", ratio);
    const QSize logical = picture.deviceIndependentSize().toSize();
    // Two more logical columns of button face: the gap where the strip wraps.
    BannerBitmap = QImage(DeviceSize(logical + QSize(2, 0), ratio), QImage::Format_RGB32);
    BannerBitmap.fill(palette().color(QPalette::Button));
    {
        QPainter p(&BannerBitmap);  // in device pixels while the strip carries no ratio
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
    }
    BannerBitmap.setDevicePixelRatio(ratio);
}

void TForm1::Timer1Timer() {
    if (BannerBitmap.isNull()) return;
    const int l = qRound(BannerBitmap.deviceIndependentSize().width());
    if (Tag == l) Tag = 0;
    ++Tag;
    // The box's first device column: Tag logical pixels in, in whole device
    // pixels (at 1.25 the strip moves 1, 1, 1 and 2 of them in four ticks).
    const int strip = BannerBitmap.width();
    const int start = Tag * strip / l;
    QImage& box = Banner->Canvas();
    const int cw = box.width(), ch = box.height();
    QPainter p(&box);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    auto copy = [&](QPoint to, QRect from) {
        p.drawImage(QRect(to, from.size()), BannerBitmap, from);  // device pixel for pixel
    };
    // Box column c shows strip column (start + c) modulo the strip's width.
    copy(QPoint(0, 0), QRect(start, 0, cw, ch));
    if (start > strip - cw) copy(QPoint(strip - start, 0), QRect(0, 0, cw - strip + start, ch));
    p.end();
    Banner->update();
}
