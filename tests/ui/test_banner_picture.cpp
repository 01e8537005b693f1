/*
 * Checks how a banner picture is taken from a map's folder by its name. Each test writes real
 * image files into a temporary folder and asks FolderBannerPicture() for them. The first covers
 * what is accepted: the picture comes back scaled to the banner's height, 53 units, with as many
 * device pixels as the screen's ratio calls for. The second covers what is refused, where the
 * result is a null image and a reason is given.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "tests/support/LayerFixture.h"
#include "ui/BannerPicture.h"

using namespace tarvelin;

namespace {

// A picture of `size` in the folder, in the format `format`, each column its own colour.
void WritePicture(const std::filesystem::path& file, QSize size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x)
        for (int y = 0; y < size.height(); ++y) picture.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    // A failed save ends only this helper and marks the test as failed; the caller runs on.
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), format));
}

TEST(BannerPicture, APngOrJpegOfTheFolderAtTheBannersHeight) {
    fixture::TempDir dir;
    WritePicture(dir.path() / "exact.png", QSize(300, 53), "PNG");
    WritePicture(dir.path() / "twice.PNG", QSize(600, 106), "PNG");
    // Scaled to a height of 53 with its proportions kept, so 200 by 100 becomes 200 * 53 / 100 =
    // 106 wide.
    WritePicture(dir.path() / "photo.jpg", QSize(200, 100), "JPEG");
    WritePicture(dir.path() / "named wrongly.gif", QSize(300, 53), "PNG");  // a PNG all the same
    const struct {
        const char* name;
        qreal ratio;
        QSize device;  // of the picture returned
    } cases[] = {
        {"exact.png", 1, {300, 53}}, {"exact.png", 2, {600, 106}},
        {"twice.PNG", 1, {300, 53}}, {"twice.PNG", 2, {600, 106}},
        {"photo.jpg", 1, {106, 53}}, {"named wrongly.gif", 1, {300, 53}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.ratio);
        QString problem;
        const QImage picture = FolderBannerPicture(dir.path(), c.name, c.ratio, &problem);
        ASSERT_FALSE(picture.isNull()) << problem.toStdString();
        EXPECT_EQ(picture.size(), c.device);
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
        // The height on the screen is the same at any ratio: 106 device pixels at ratio 2 are 53
        // units.
        EXPECT_EQ(picture.deviceIndependentSize().height(), kBannerHeight);
    }
    // At its own size the picture is the file's, pixel for pixel.
    const QImage exact = FolderBannerPicture(dir.path(), "exact.png", 1);
    // The last pixel by WritePicture()'s rule: 299 % 256 = 43 for red, row 52 for green, and a
    // constant 90.
    EXPECT_EQ(exact.pixel(299, 52), qRgb(43, 52, 90));
}

TEST(BannerPicture, WhatIsNoPictureOfTheFolderShowsNone) {
    fixture::TempDir dir;
    // The map's folder is one level down, so that a good picture can lie outside it.
    // "../outside.png" is then refused for where it lies, not because it is missing.
    const auto inside = dir.path() / "map";
    std::filesystem::create_directories(inside / "sub");
    WritePicture(dir.path() / "outside.png", QSize(100, 53), "PNG");
    WritePicture(inside / "sub" / "deeper.png", QSize(100, 53), "PNG");
    // Format and height are fine, so only the width can be the reason to refuse it.
    WritePicture(inside / "wide.png", QSize(20001, 53), "PNG");
    fixture::WriteFile(inside / "text.png", "not a picture");
    WritePicture(inside / "picture.bmp", QSize(100, 53), "BMP");
    // A directory with a picture's name: that the path exists is not enough.
    std::filesystem::create_directories(inside / "folder.png");
    const char* const names[] = {
        "",         "../outside.png", "sub/deeper.png", "sub\\deeper.png", "..", "missing.png",
        "wide.png", "text.png",       "picture.bmp",    "folder.png"};
    for (const char* name : names) {
        QString problem;
        EXPECT_TRUE(FolderBannerPicture(inside, name, 1, &problem).isNull()) << name;
        // Each refusal must give its reason, for the empty name too.
        EXPECT_FALSE(problem.isEmpty()) << name;
    }
}

}  // namespace
