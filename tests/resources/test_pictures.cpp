// The pictures the program draws for itself. At one device pixel per pixel
// their pixels are fixed by checksums; a change that means to alter them
// updates the table and says why.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cmath>
#include <functional>
#include <string>

#include "resources/Pictures.h"
#include "tests/support/PictureDifference.h"

namespace {

// First 16 hex digits of the SHA-1 of the size and the pixels, row by row, as 0xAARRGGBB.
std::string PixelChecksum(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const int size[2] = {image.width(), image.height()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    image.width() * 4));
    return hash.result().toHex().left(16).toStdString();
}

QImage Cursor(int slot, qreal ratio) {
    QPoint hot;
    return CursorPicture(slot, &hot, ratio);
}

struct Picture {
    const char* name;
    std::function<QImage(qreal ratio)> draw;
    const char* checksum;
    bool hasRatio = true;  // the icon comes in sizes of its own
};

const Picture kPictures[] = {
    {"toolbar 0", [](qreal r) { return ToolbarPicture(0, r); }, "8d156bfee8a643fb"},
    {"toolbar 1", [](qreal r) { return ToolbarPicture(1, r); }, "a2b47ed3c9aa5984"},
    {"toolbar 2", [](qreal r) { return ToolbarPicture(2, r); }, "571cd2134cb7591f"},
    {"toolbar 3", [](qreal r) { return ToolbarPicture(3, r); }, "1e9701c95617f94e"},
    {"toolbar 4", [](qreal r) { return ToolbarPicture(4, r); }, "d9b947239dcd70a8"},
    {"toolbar 5", [](qreal r) { return ToolbarPicture(5, r); }, "322aeb1a8bae2354"},
    {"toolbar 6", [](qreal r) { return ToolbarPicture(6, r); }, "edac87e683b2346b"},
    {"toolbar 7", [](qreal r) { return ToolbarPicture(7, r); }, "65cbf264bf89e3b4"},
    {"about button", [](qreal r) { return AboutButtonPicture(r); }, "23f6721e404d62a9"},
    {"about box", [](qreal r) { return AboutPicture(r); }, "967865676e9e7158"},
    {"splash", [](qreal r) { return SplashPicture(r); }, "7950f4fa022fde89"},
    {"banner", [](qreal r) { return BannerPicture(r); }, "cebea458b7a4386b"},
    {"cursor 1", [](qreal r) { return Cursor(1, r); }, "c8368c4bbe826ba3"},
    {"cursor 2", [](qreal r) { return Cursor(2, r); }, "72950a7c944a1c4c"},
    {"cursor 3", [](qreal r) { return Cursor(3, r); }, "05de7d09e8e97936"},
    {"cursor 4", [](qreal r) { return Cursor(4, r); }, "5bbced8f5b265f82"},
    {"cursor 6", [](qreal r) { return Cursor(6, r); }, "87783195b66e6c3a"},
    {"cursor 7", [](qreal r) { return Cursor(7, r); }, "efd0720f50a374aa"},
    {"cursor 8", [](qreal r) { return Cursor(8, r); }, "9ce1ef2e6767f256"},
    {"cursor 9", [](qreal r) { return Cursor(9, r); }, "c3655582f942f66a"},
    {"cursor 10", [](qreal r) { return Cursor(10, r); }, "fbeae9f86aa8f1e1"},
    {"cursor 11", [](qreal r) { return Cursor(11, r); }, "70143b7ecd6ef35e"},
    {"cursor 12", [](qreal r) { return Cursor(12, r); }, "41c325a9d61eee9a"},
    {"cursor 13", [](qreal r) { return Cursor(13, r); }, "287451e31d2f1cdd"},
    {"pointing hand cursor",
     [](qreal r) {
         QPoint hot;
         return PointingHandCursorPicture(&hot, r);
     },
     "98522e486fdcf8c8"},
    {"icon 64", [](qreal) { return ProgramIcon(64); }, "84d83095a51b2a99", false},
};

TEST(Pictures, PixelsAtOneToOne) {
    for (const Picture& p : kPictures) {
        EXPECT_EQ(PixelChecksum(p.draw(1)), p.checksum) << p.name;
    }
}

// Drawn at more device pixels, a picture is the same picture: brought back
// to its logical size it looks like the one at one to one.
TEST(Pictures, DrawnInProportionAtEveryRatio) {
    for (const Picture& p : kPictures) {
        if (!p.hasRatio) continue;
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
}

}  // namespace
