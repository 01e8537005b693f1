// The pictures the program draws for itself. At one device pixel per pixel
// their pixels are fixed by checksums; a change that means to alter them
// updates the table and says why.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <functional>
#include <string>

#include "resources/Pictures.h"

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

QImage Cursor(int slot) {
    QPoint hot;
    return CursorPicture(slot, &hot);
}

struct Picture {
    const char* name;
    std::function<QImage()> draw;
    const char* checksum;
};

const Picture kPictures[] = {
    {"toolbar 0", [] { return ToolbarPicture(0); }, "8d156bfee8a643fb"},
    {"toolbar 1", [] { return ToolbarPicture(1); }, "a2b47ed3c9aa5984"},
    {"toolbar 2", [] { return ToolbarPicture(2); }, "571cd2134cb7591f"},
    {"toolbar 3", [] { return ToolbarPicture(3); }, "1e9701c95617f94e"},
    {"toolbar 4", [] { return ToolbarPicture(4); }, "d9b947239dcd70a8"},
    {"toolbar 5", [] { return ToolbarPicture(5); }, "322aeb1a8bae2354"},
    {"toolbar 6", [] { return ToolbarPicture(6); }, "edac87e683b2346b"},
    {"toolbar 7", [] { return ToolbarPicture(7); }, "65cbf264bf89e3b4"},
    {"about button", [] { return AboutButtonPicture(); }, "23f6721e404d62a9"},
    {"about box", [] { return AboutPicture(); }, "967865676e9e7158"},
    {"splash", [] { return SplashPicture(); }, "7950f4fa022fde89"},
    {"banner", [] { return BannerPicture(); }, "cebea458b7a4386b"},
    {"cursor 1", [] { return Cursor(1); }, "c8368c4bbe826ba3"},
    {"cursor 2", [] { return Cursor(2); }, "72950a7c944a1c4c"},
    {"cursor 3", [] { return Cursor(3); }, "05de7d09e8e97936"},
    {"cursor 4", [] { return Cursor(4); }, "5bbced8f5b265f82"},
    {"cursor 6", [] { return Cursor(6); }, "87783195b66e6c3a"},
    {"cursor 7", [] { return Cursor(7); }, "efd0720f50a374aa"},
    {"cursor 8", [] { return Cursor(8); }, "9ce1ef2e6767f256"},
    {"cursor 9", [] { return Cursor(9); }, "c3655582f942f66a"},
    {"cursor 10", [] { return Cursor(10); }, "fbeae9f86aa8f1e1"},
    {"cursor 11", [] { return Cursor(11); }, "70143b7ecd6ef35e"},
    {"cursor 12", [] { return Cursor(12); }, "41c325a9d61eee9a"},
    {"cursor 13", [] { return Cursor(13); }, "287451e31d2f1cdd"},
    {"icon 64", [] { return ProgramIcon(64); }, "84d83095a51b2a99"},
};

TEST(Pictures, PixelsAtOneToOne) {
    for (const Picture& p : kPictures) {
        EXPECT_EQ(PixelChecksum(p.draw()), p.checksum) << p.name;
    }
}

}  // namespace
