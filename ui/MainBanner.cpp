// The main window's banner ticker: a strip of advertisements scrolling one
// pixel to the left every 25 ms, without end. Positions and widths are in
// logical pixels; the strip and the box are drawn in device pixels.
// The adverts are the town's own, shown with the map beside the program;
// another map folder may name a picture of its own, or has no banner.

#include <QPainter>
#include <cstdio>

#include "platform/DevicePixels.h"
#include "resources/Resources.h"
#include "ui/BannerPicture.h"
#include "ui/Main.h"

using namespace tarvelin;

void TForm1::BuildBannerStrip() {
    const qreal ratio = devicePixelRatioF();
    QImage picture;
    if (bundled_) {
        picture = LoadBitmapResource("BANNER", ratio);
    } else if (!description_.Banner.isEmpty()) {
        QString problem;
        picture = FolderBannerPicture(folder_, description_.Banner, ratio, &problem);
        if (picture.isNull())
            std::fprintf(stderr, "Tarvelin: the banner picture %s is not shown: %s\n",
                         qPrintable(description_.Banner), qPrintable(problem));
    }
    Tag = 0;
    bannerBuilt_ = true;
    if (picture.isNull()) {
        BannerBitmap = QImage();
        return;
    }
    const QSize logical = picture.deviceIndependentSize().toSize();
    // Two more logical columns of button face: the gap where the strip wraps.
    BannerBitmap = QImage(DeviceSize(logical + QSize(2, 0), ratio), QImage::Format_RGB32);
    BannerBitmap.fill(palette().color(QPalette::Button));
    {
        QPainter p(&BannerBitmap);  // in device pixels while the strip carries no ratio
        // A picture of a folder's own may be transparent: over the button face.
        p.setCompositionMode(picture.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                       : QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
    }
    BannerBitmap.setDevicePixelRatio(ratio);
}

bool TForm1::HasBanner() const { return !bannerBuilt_ || !BannerBitmap.isNull(); }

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
    // Box column c shows strip column (start + c) modulo the strip's width; a
    // strip narrower than the box comes round again within it.
    for (int c = 0, from = start % strip; c < cw; from = 0) {
        const int w = std::min(strip - from, cw - c);
        p.drawImage(QRect(c, 0, w, ch), BannerBitmap,
                    QRect(from, 0, w, ch));  // device pixel for pixel
        c += w;
    }
    p.end();
    Banner->update();
}
