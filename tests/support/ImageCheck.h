#pragma once

// Compares a picture whose pixels depend on the machine (antialiased edges,
// gradients, glyphs, decoded JPEG) with a reference PNG kept in the tree,
// within a tolerance, as image tests of map renderers do.
//
// A failing check writes the rendered picture and a difference image into
// the output folder and names both in its message. With the environment
// variable TARVELIN_UPDATE_REFERENCES=1 the check writes the rendered picture
// as the new reference instead, and passes.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace imagecheck {

// A pixel differs when one of its channels (premultiplied ARGB, 0..255)
// differs from the reference's by more than `channel`; the pictures match
// while no more than `share` (0..1) of the pixels differ.
struct Tolerance {
    int channel;
    double share;
};

// What a comparison of two pictures found.
struct Difference {
    bool sameSize = false;
    long pixels = 0;     // in the reference
    long differing = 0;  // beyond the tolerance's channel difference
    int largest = 0;     // the largest channel difference anywhere, 0..255
    QImage image;        // equal pixels faded, differing ones red, the rest yellow
};

Difference Compare(const QImage& rendered, const QImage& reference, const Tolerance& tolerance);

// Checks `rendered` against `referenceDir`/`name`.png; a failure leaves
// `name`.png and `name`-diff.png in `outputDir`.
testing::AssertionResult MatchesReference(const QImage& rendered, const QString& name,
                                          const QString& referenceDir, const QString& outputDir,
                                          const Tolerance& tolerance);

}  // namespace imagecheck
