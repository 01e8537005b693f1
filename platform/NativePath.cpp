#include "platform/NativePath.h"

#include <QCoreApplication>
#include <system_error>

namespace tarvelin {

namespace {

constexpr char32_t kEscapeBase = 0xDC00;  // + the byte: 0xDC80 to 0xDCFF
constexpr char32_t kReplacement = 0xFFFD;

// The length of the valid UTF-8 sequence at the start of `s` and its code
// point; 0 when it is none (a stray byte, an overlong form, a surrogate, or
// beyond U+10FFFF).
size_t Utf8Sequence(std::string_view s, char32_t& point) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    size_t length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

void AppendUtf8(std::string& out, char32_t c) {
    const auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    }
}

}  // namespace

QString TextOfBytes(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t c = 0;
        size_t n = Utf8Sequence(bytes, c);
        if (n == 0) {
            c = kEscapeBase + static_cast<unsigned char>(bytes.front());
            n = 1;
        }
        // Qt's own conversions from UCS-4 would replace the lone surrogate.
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(static_cast<char16_t>(c));
        }
        bytes.remove_prefix(n);
    }
    return text;
}

std::string BytesOfText(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Unit by unit: QString::toUcs4 would replace a lone surrogate.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out.push_back(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::filesystem::path PathOfText(const QString& text) { return BytesOfText(text); }

QString TextOfPath(const std::filesystem::path& path) { return TextOfBytes(path.native()); }

QStringList ArgumentTexts(int argc, char** argv) {
    QStringList texts;
    for (int i = 0; i < argc; ++i) texts << TextOfBytes(argv[i]);
    return texts;
}

std::filesystem::path PathOfLocalUrl(const QUrl& url) {
    // The encoded form keeps every byte of the name; the decoded one has
    // already put U+FFFD for those outside UTF-8.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::filesystem::path ProgramFolder() {
    // Qt's applicationDirPath reads the same link, but into text that loses
    // a byte outside UTF-8.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.is_absolute()) return program.parent_path();
    return PathOfText(QCoreApplication::applicationDirPath());
}

}  // namespace tarvelin
