/*
 * Turns arbitrary text into a usable PNG file name, and scales a picture to fit a page without
 * distortion; the two jobs share no state.
 */
#include "ui/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace {

// Empty, blank or all-dot text gives an empty stem, which tells PictureFileName to try its next
// candidate.
QString SafeFileStem(const QString& text) {
    QString stem;
    for (QChar c : text.trimmed())
        stem += (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar('_') : c;
    // A name of dots alone would name a folder.
    if (std::all_of(stem.begin(), stem.end(), [](QChar c) { return c == '.'; })) return {};
    return stem;
}

}  // namespace

QString PictureFileName(const QString& street, const QString& folderName) {
    for (const QString& candidate : {street, folderName})
        if (const QString stem = SafeFileStem(candidate); !stem.isEmpty()) return stem + ".png";
    return "Tarvelin.png";
}

QRect FitOnPage(QSize picture, QRect page) {
    // Also keeps the divisions below from a zero size.
    if (picture.isEmpty() || page.isEmpty()) return {page.topLeft(), QSize(0, 0)};
    const double scale = std::min(static_cast<double>(page.width()) / picture.width(),
                                  static_cast<double>(page.height()) / picture.height());
    // A 1000 by 2 picture on a 100 by 100 page scales by 0.1; its height of 0.2 floors to 0 and is
    // raised to 1.
    const QSize fitted(std::max(1, static_cast<int>(std::floor(picture.width() * scale))),
                       std::max(1, static_cast<int>(std::floor(picture.height() * scale))));
    return {page.x() + (page.width() - fitted.width()) / 2,
            page.y() + (page.height() - fitted.height()) / 2, fitted.width(), fitted.height()};
}
