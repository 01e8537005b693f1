#include "resources/Resources.h"

#include <QFile>

#include "platform/DevicePixels.h"
#include "platform/JpegImage.h"
#include "resources/Pictures.h"

// Qt's resource initialiser is declared where the macro is used, so it is used
// outside the program's namespace, where the resource compiler defines it.
static void InitSplashResource() { Q_INIT_RESOURCE(splash); }

namespace tarvelin {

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

// The splash as stored, at 1 or 2 device pixels to the pixel, made to fit `ratio`.
QImage SplashAt(qreal ratio) {
    InitSplashResource();  // the resource lives in a static library
    const bool doubled = ratio > 1;
    QFile file(doubled ? ":/resources/splash@2x.jpg" : ":/resources/splash.jpg");
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImage image = DecodeJpeg(file.readAll());
    const QSize size = DeviceSize(QSize(457, 305), doubled ? ratio : 1);
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(doubled ? ratio : 1);
    return image;
}

}  // namespace

QImage LoadBitmapResource(const QString& name, qreal ratio) {
    if (name == "BITMAP1") return MakePatternBitmap();
    if (name == "BANNER") return BannerPicture(ratio);
    if (name == "SPLASH") return SplashAt(ratio);
    return {};
}

QString LoadStringResource(int id) {
    if (id == 1) return "11460846";
    return {};
}

}  // namespace tarvelin
