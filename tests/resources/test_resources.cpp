// The program's resources by name: the splash screen's picture as stored,
// chosen and sized by the screen's device pixel ratio.

#include <gtest/gtest.h>

#include "resources/Pictures.h"
#include "resources/Resources.h"
#include "tests/support/PictureDifference.h"

using namespace tarvelin;

namespace {

// The mean square of the steps in grey between neighbours along the rows of
// the splash's title and subtitle: the larger, the crisper their letters.
double TitleSharpness(const QImage& splash) {
    const QImage image = splash.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = splash.devicePixelRatio();
    double sum = 0;
    int steps = 0;
    for (int y = qRound(20 * ratio); y < qRound(110 * ratio); ++y)
        for (int x = 0; x + 1 < image.width(); ++x, ++steps) {
            const int step = qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y));
            sum += step * step;
        }
    return sum / steps;
}

TEST(Resources, SplashComesAtTheRatioFromTheStoredPictureNearestIt) {
    const struct {
        qreal ratio;
        QSize pixels;
    } cases[] = {
        {1, {457, 305}}, {1.25, {571, 381}}, {1.5, {686, 458}}, {2, {914, 610}}, {3, {1371, 915}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.ratio);
        const QImage splash = LoadBitmapResource("SPLASH", c.ratio);
        ASSERT_EQ(splash.size(), c.pixels);
        EXPECT_EQ(splash.devicePixelRatio(), c.ratio);
        // What the program draws at that ratio, as far as JPEG keeps it.
        const QImage drawn = SplashPicture(c.ratio);
        EXPECT_LT(fixture::MeanDifference(splash, drawn), 3);
        if (c.ratio == 2) {
            EXPECT_GT(TitleSharpness(splash), 0.9 * TitleSharpness(drawn));
        }
        // Crisper than the picture at one to one brought up to the ratio.
        if (c.ratio > 1) {
            QImage enlarged =
                SplashPicture(1).scaled(c.pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            enlarged.setDevicePixelRatio(c.ratio);
            EXPECT_GT(TitleSharpness(splash), 1.3 * TitleSharpness(enlarged));
        }
    }
}

TEST(Resources, UnknownNameIsANullImage) {
    EXPECT_TRUE(LoadBitmapResource("BITMAP2").isNull());
    EXPECT_FALSE(LoadBitmapResource("BITMAP1").isNull());
}

}  // namespace
