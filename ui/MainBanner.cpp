// The main window's banner ticker: a strip of advertisements scrolling one
// pixel to the left every 25 ms, without end.

#include <QPainter>

#include "resources/Resources.h"
#include "ui/Main.h"

void TForm1::BuildBannerStrip() {
    const QImage picture = LoadBitmapResource("BANNER");
    BannerBitmap = QImage(picture.width() + 2, picture.height(), QImage::Format_RGB32);
    BannerBitmap.fill(palette().color(QPalette::Button));
    QPainter p(&BannerBitmap);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
}

void TForm1::Timer1Timer() {
    if (BannerBitmap.isNull()) return;
    const int l = BannerBitmap.width();
    if (Tag == l) Tag = 0;
    ++Tag;
    QImage& box = Banner->Canvas();
    const int cw = box.width(), ch = box.height();
    QPainter p(&box);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Box column c shows strip column (Tag + c) modulo the strip's width.
    p.drawImage(QPoint(0, 0), BannerBitmap, QRect(Tag, 0, cw, ch));
    if (Tag > l - Banner->width())
        p.drawImage(QPoint(l - Tag, 0), BannerBitmap, QRect(0, 0, cw - l + Tag, ch));
    p.end();
    Banner->update();
}
