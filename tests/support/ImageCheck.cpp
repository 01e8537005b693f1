/*
 * Decides whether a rendered picture is close enough to a stored PNG. MatchesReference either
 * writes the rendered picture as the new reference or loads the stored one and passes both to
 * Compare. Compare touches no files and gives no verdict: it applies the channel limit pixel by
 * pixel, and its caller applies the share limit to the count and saves the pictures on failure.
 */
#include "tests/support/ImageCheck.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdlib>

namespace imagecheck {
namespace {

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The reference's pixel, faded towards white, so that marked pixels stand out.
QRgb Faded(QRgb pixel) {
    const int grey = qGray(pixel);
    // Keeps a quarter of the distance from white: black becomes 255 - 255 / 4 = 192, so the faded
    // grey stays within 192 to 255.
    const int v = 255 - (255 - grey) / 4;
    return qRgb(v, v, v);
}

bool Updating() { return qEnvironmentVariable("TARVELIN_UPDATE_REFERENCES") == "1"; }

}  // namespace

Difference Compare(const QImage& rendered, const QImage& reference, const Tolerance& tolerance) {
    Difference d;
    // Premultiplied, so that the colour of a nearly transparent pixel weighs as little as it shows.
    const QImage a = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    d.pixels = static_cast<long>(b.width()) * b.height();
    d.sameSize = a.size() == b.size();
    // The loop below indexes both pictures by the reference's size. After this return differing is
    // 0 and image is null, so a caller has to look at sameSize first.
    if (!d.sameSize) return d;
    d.image = QImage(b.size(), QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(d.image.scanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const int diff = LargestChannelDifference(rowA[x], rowB[x]);
            d.largest = std::max(d.largest, diff);
            // A difference equal to the limit still passes: with channel 8, 8 turns yellow and 9
            // is counted and turns red.
            if (diff > tolerance.channel) {
                ++d.differing;
                out[x] = qRgb(255, 0, 0);
            } else {
                out[x] = diff > 0 ? qRgb(255, 200, 0) : Faded(rowB[x]);
            }
        }
    }
    return d;
}

testing::AssertionResult MatchesReference(const QImage& rendered, const QString& name,
                                          const QString& referenceDir, const QString& outputDir,
                                          const Tolerance& tolerance) {
    const QString referencePath = QDir(referenceDir).filePath(name + ".png");
    // Comes before the reference is loaded, so a picture that has no reference yet can be written.
    if (Updating()) {
        if (!QDir().mkpath(referenceDir) || !rendered.save(referencePath))
            return testing::AssertionFailure() << "cannot write " << referencePath.toStdString();
        return testing::AssertionSuccess() << "reference written: " << referencePath.toStdString();
    }
    const QImage reference(referencePath);
    if (reference.isNull())
        return testing::AssertionFailure() << "no reference picture " << referencePath.toStdString()
                                           << " (TARVELIN_UPDATE_REFERENCES=1 writes it)";
    const Difference d = Compare(rendered, reference, tolerance);
    const QString renderedPath = QDir(outputDir).filePath(name + ".png");
    const QString diffPath = QDir(outputDir).filePath(name + "-diff.png");
    // Pictures of unequal size report 0 differing pixels, so the count alone would let them pass.
    // With share 0.01 and 10000 pixels, 100 may differ and 101 fail.
    if (d.sameSize && d.differing <= tolerance.share * static_cast<double>(d.pixels)) {
        // What an earlier failure left would be taken for this run's.
        QFile::remove(renderedPath);
        QFile::remove(diffPath);
        return testing::AssertionSuccess();
    }
    QDir().mkpath(outputDir);
    rendered.save(renderedPath);
    // With unequal sizes there is no difference image to save, and the message below gives the two
    // sizes instead.
    if (d.sameSize) d.image.save(diffPath);
    testing::AssertionResult failure = testing::AssertionFailure();
    if (!d.sameSize) {
        failure << name.toStdString() << ": " << rendered.width() << "x" << rendered.height()
                << " where the reference is " << reference.width() << "x" << reference.height();
    } else {
        failure << name.toStdString() << ": " << d.differing << " of " << d.pixels
                << " pixels differ by more than " << tolerance.channel << " (at most "
                << tolerance.share * 100 << "% may), largest difference " << d.largest
                << "; difference image " << diffPath.toStdString();
    }
    return failure << "; rendered picture " << renderedPath.toStdString() << ", reference "
                   << referencePath.toStdString();
}

}  // namespace imagecheck
