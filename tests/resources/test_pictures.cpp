// The pictures the program draws for itself. The cursors are drawn without
// antialiasing, so their pixels are the same on every machine and are fixed
// by checksums. The other pictures are antialiased (edges, gradients, glyphs)
// and their pixels vary a little with the CPU and the Qt build: they are
// compared with reference pictures in tests/resources/reference/ within a
// tolerance. A change that means to alter a picture updates its checksum, or
// rewrites the references with
//   TARVELIN_UPDATE_REFERENCES=1 build/bin/resources_tests
// and says why. A failing comparison leaves the picture drawn and a
// difference image in build/tests/image-checks/ and names them.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "resources/Pictures.h"
#include "tests/support/FontCheck.h"
#include "tests/support/ImageCheck.h"
#include "tests/support/PictureDifference.h"

using namespace tarvelin;

namespace {

// First 16 hex digits of the SHA-1 of the size and the pixels, row by row, as 0xAARRGGBB.
std::string PixelChecksum(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const int size[2] = {image.width(), image.height()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    static_cast<qsizetype>(image.width()) * 4));
    return hash.result().toHex().left(16).toStdString();
}

QImage Cursor(int slot, qreal ratio) {
    QPoint hot;
    return CursorPicture(slot, &hot, ratio);
}

struct Picture {
    const char* name;
    std::function<QImage(qreal ratio)> draw;
    bool hasRatio = true;  // the icon comes in sizes of its own
};

struct AliasedPicture {
    Picture picture;
    const char* checksum;
};

const AliasedPicture kAliased[] = {
    {{"cursor 1", [](qreal r) { return Cursor(1, r); }}, "c8368c4bbe826ba3"},
    {{"cursor 2", [](qreal r) { return Cursor(2, r); }}, "72950a7c944a1c4c"},
    {{"cursor 3", [](qreal r) { return Cursor(3, r); }}, "05de7d09e8e97936"},
    {{"cursor 4", [](qreal r) { return Cursor(4, r); }}, "5bbced8f5b265f82"},
    {{"cursor 6", [](qreal r) { return Cursor(6, r); }}, "87783195b66e6c3a"},
    {{"cursor 7", [](qreal r) { return Cursor(7, r); }}, "efd0720f50a374aa"},
    {{"cursor 8", [](qreal r) { return Cursor(8, r); }}, "9ce1ef2e6767f256"},
    {{"cursor 9", [](qreal r) { return Cursor(9, r); }}, "c3655582f942f66a"},
    {{"cursor 10", [](qreal r) { return Cursor(10, r); }}, "fbeae9f86aa8f1e1"},
    {{"cursor 11", [](qreal r) { return Cursor(11, r); }}, "70143b7ecd6ef35e"},
    {{"cursor 12", [](qreal r) { return Cursor(12, r); }}, "41c325a9d61eee9a"},
    {{"cursor 13", [](qreal r) { return Cursor(13, r); }}, "287451e31d2f1cdd"},
    {{"pointing hand cursor",
      [](qreal r) {
          QPoint hot;
          return PointingHandCursorPicture(&hot, r);
      }},
     "98522e486fdcf8c8"},
};

// Antialiased drawings without text.
const Picture kDrawings[] = {
    {"toolbar 0", [](qreal r) { return ToolbarPicture(0, r); }},
    {"toolbar 1", [](qreal r) { return ToolbarPicture(1, r); }},
    {"toolbar 2", [](qreal r) { return ToolbarPicture(2, r); }},
    {"toolbar 3", [](qreal r) { return ToolbarPicture(3, r); }},
    {"toolbar 4", [](qreal r) { return ToolbarPicture(4, r); }},
    {"toolbar 5", [](qreal r) { return ToolbarPicture(5, r); }},
    {"toolbar 6", [](qreal r) { return ToolbarPicture(6, r); }},
    {"toolbar 7", [](qreal r) { return ToolbarPicture(7, r); }},
    {"about box", [](qreal r) { return AboutPicture(r); }},
    {"icon 64", [](qreal) { return ProgramIcon(64); }, false},
};

// Antialiased, with text in the Liberation faces.
const Picture kWithText[] = {
    {"about button", [](qreal r) { return AboutButtonPicture(r); }},
    {"splash", [](qreal r) { return SplashPicture(r); }},
    {"banner", [](qreal r) { return BannerPicture(r); }},
};

// Between two machines the pixels of an antialiased edge move by a few levels
// (a coordinate rounded to the rasterizer's 1/64 pixel the other way), a
// gradient's by one or two: drawn 1/64 pixel off, the pictures keep within 9
// levels but for 0.75% of the banner's pixels. A shape moved by a pixel or a
// colour changed differs in far more (checked below).
constexpr imagecheck::Tolerance kAntialiasingTolerance{8, 0.01};

testing::AssertionResult MatchesReference(const Picture& p) {
    QString file = QString::fromLatin1(p.name);
    file.replace(' ', '-');
    return imagecheck::MatchesReference(p.draw(1), file, TARVELIN_REFERENCE_DIR,
                                        TARVELIN_IMAGE_CHECK_DIR, kAntialiasingTolerance);
}

TEST(Pictures, AliasedPixelsAtOneToOneAreExact) {
    for (const AliasedPicture& p : kAliased) {
        EXPECT_EQ(PixelChecksum(p.picture.draw(1)), p.checksum) << p.picture.name;
    }
}

TEST(Pictures, AntialiasedDrawingsAtOneToOneMatchTheirReferences) {
    for (const Picture& p : kDrawings) EXPECT_TRUE(MatchesReference(p));
}

TEST(Pictures, PicturesWithTextAtOneToOneMatchTheirReferences) {
    using fixture::Face;
    const std::string sans = fixture::FaceDiffers(
        {Face("Liberation Sans"), Face("Liberation Sans", true)}, "Liberation Sans");
    if (!sans.empty()) GTEST_SKIP() << sans;
    const std::string serif = fixture::FaceDiffers(
        {Face("Liberation Serif", true), Face("Liberation Serif", true, true)}, "Liberation Serif");
    if (!serif.empty()) GTEST_SKIP() << serif;
    for (const Picture& p : kWithText) EXPECT_TRUE(MatchesReference(p));
}

// Drawn at more device pixels, a picture is the same picture: brought back
// to its logical size it looks like the one at one to one.
void ExpectDrawnInProportion(const Picture& p) {
    if (!p.hasRatio) return;
    const QImage base = p.draw(1);
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << p.name << " at " << ratio);
        const QImage image = p.draw(ratio);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.size(), base.size() * ratio);
        EXPECT_EQ(image.deviceIndependentSize().toSize(), base.size());
        const QImage back =
            image.scaled(base.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Drawn at one to one into the corner of the larger image, they differ by 30 and more.
        EXPECT_LT(fixture::MeanDifference(back, base), 16);
    }
}

// The tolerance still sees a picture drawn wrong: moved by one pixel, every
// picture differs from itself in more pixels than it lets pass.
TEST(Pictures, ToleranceDoesNotPassAPictureMovedByOnePixel) {
    std::vector<Picture> antialiased(std::begin(kDrawings), std::end(kDrawings));
    antialiased.insert(antialiased.end(), std::begin(kWithText), std::end(kWithText));
    for (const Picture& p : antialiased) {
        const QImage picture = p.draw(1);
        const QImage moved = picture.copy(picture.rect().translated(1, 0));
        const imagecheck::Difference d =
            imagecheck::Compare(moved, picture, kAntialiasingTolerance);
        EXPECT_GT(d.differing, kAntialiasingTolerance.share * d.pixels) << p.name;
    }
}

TEST(Pictures, DrawnInProportionAtEveryRatio) {
    for (const AliasedPicture& p : kAliased) ExpectDrawnInProportion(p.picture);
    for (const Picture& p : kDrawings) ExpectDrawnInProportion(p);
    for (const Picture& p : kWithText) ExpectDrawnInProportion(p);
}

// Each advert's name and line keep within its card: along the rows of the
// texts, a card's board runs plain from its edge to a margin in, where the
// board's colour changes only from row to row.
TEST(Pictures, TheBannersTextsFitTheirCards) {
    const QImage banner = BannerPicture(1).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(banner.width(), 5 * kBannerCardWidth);
    for (int card = 0; card < 5; ++card) {
        const int left = card * kBannerCardWidth, right = left + kBannerCardWidth - 1;
        for (int y = 9; y <= 44; ++y) {
            const QRgb board = banner.pixel(left + 4, y);
            for (int x : {left + 5, left + 6, left + 7, right - 7, right - 6, right - 5, right - 4})
                ASSERT_EQ(banner.pixel(x, y), board) << "card " << card << " at " << x << "," << y;
        }
    }
}

}  // namespace
