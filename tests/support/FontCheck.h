#pragma once

// Text is drawn with whatever face the font system finds for a family, so
// pictures with text hold only where the same faces are installed. The
// pictures and checksums of the tests were taken with fonts-liberation 1.07
// (Debian's package, installed by scripts/install-deps.sh); a test of text
// asks FaceDiffers first and skips with its answer.

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QtEndian>
#include <initializer_list>
#include <string>

namespace fixture {

inline constexpr double kLiberationRevision = 1.07;

// Empty when every font resolves to a face of `family` at `revision` (the
// font's own revision, as its "head" table gives it, to two decimals), else
// what one of them resolves to.
inline std::string FaceDiffers(std::initializer_list<QFont> fonts, const QString& family,
                               double revision = kLiberationRevision) {
    for (const QFont& font : fonts) {
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray head = raw.fontTable("head");
        const double found =
            head.size() >= 8 ? qFromBigEndian<quint32>(head.constData() + 4) / 65536.0 : 0;
        if (raw.familyName() != family || qRound(found * 100) != qRound(revision * 100)) {
            return QString(
                       "\"%1\" resolves to %2 %3 %4 on this machine; the expected pixels "
                       "were taken with %5 %6 (fonts-liberation)")
                .arg(font.family(), raw.familyName(), raw.styleName())
                .arg(found, 0, 'f', 2)
                .arg(family)
                .arg(revision, 0, 'f', 2)
                .toStdString();
        }
    }
    return {};
}

// A font of `family` as the pictures set it up.
inline QFont Face(const char* family, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(16);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace fixture
