#include "resources/Resources.h"

#include <QFile>

#include "platform/JpegImage.h"
#include "resources/Pictures.h"

static void InitSplashResource() { Q_INIT_RESOURCE(splash); }

namespace {

// Two grave crosses per tile, offset so that the tiled pattern reads as a
// scattered field of crosses rather than rows.
QImage MakePatternBitmap() {
    QImage image(21, 20, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 100, 0), qRgb(0, 0, 0)});
    image.fill(0);
    auto cross = [&](int cx, int cy) {
        for (int y = cy - 3; y <= cy + 3; ++y) image.setPixel(cx, y, 1);
        for (int x = cx - 2; x <= cx + 2; ++x) image.setPixel(x, cy - 1, 1);
    };
    cross(5, 5);
    cross(15, 14);
    return image;
}

}  // namespace

QImage LoadBitmapResource(const QString& name, qreal ratio) {
    if (name == "BITMAP1") return MakePatternBitmap();
    if (name == "BANNER") return BannerPicture(ratio);
    if (name == "SPLASH") {
        InitSplashResource();  // the resource lives in a static library
        QFile file(":/resources/splash.jpg");
        if (!file.open(QIODevice::ReadOnly)) return {};
        return DecodeJpeg(file.readAll());
    }
    return {};
}

QString LoadStringResource(int id) {
    if (id == 1) return "11460846";
    return {};
}
