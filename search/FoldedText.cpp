#include "search/FoldedText.h"

#include <QChar>
#include <QList>
#include <array>

#include "platform/Cp1251.h"

namespace search {
namespace {

constexpr char32_t kCyrillicIo = 0x0451;  // ё
constexpr char32_t kCyrillicIe = 0x0435;  // е

std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t u = cp1251::ToUnicode(static_cast<unsigned char>(b));
        unsigned char folded = ' ';
        if (b == '-' || b == '/') {
            folded = static_cast<unsigned char>(b);
        } else if (QChar::isLetterOrNumber(u)) {
            char32_t lower = QChar::toLower(u);
            if (lower == kCyrillicIo) lower = kCyrillicIe;
            const int byte = cp1251::FromUnicode(lower);
            folded = static_cast<unsigned char>(byte < 0 ? b : byte);
        }
        table[static_cast<size_t>(b)] = folded;
    }
    return table;
}

const std::array<unsigned char, 256>& FoldTable() {
    static const std::array<unsigned char, 256> table = MakeFoldTable();
    return table;
}

bool SplitsWords(char c) { return c == ' ' || c == '-' || c == '/'; }

// The code page's byte for a typed character, or -1.
int TypedByte(char32_t u) {
    const int byte = cp1251::FromUnicode(u);
    if (byte >= 0) return byte;
    const QString parts = QChar::decomposition(u);
    return parts.isEmpty() ? -1 : cp1251::FromUnicode(parts.front().unicode());
}

}  // namespace

std::string FoldEntry(std::string_view cp1251) {
    const auto& table = FoldTable();
    std::string out(cp1251.size(), ' ');
    for (size_t i = 0; i < cp1251.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(cp1251[i])]);
    return out;
}

std::string FoldTyped(const QString& text) {
    const auto& table = FoldTable();
    std::string out;
    // Composed first, so that a letter typed as base and mark (и + breve)
    // becomes the code page's own letter (й) rather than the base alone.
    for (const char32_t u : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (QChar::isMark(u)) continue;
        const int byte = TypedByte(u);
        out += byte < 0 ? ' ' : static_cast<char>(table[static_cast<size_t>(byte)]);
    }
    return out;
}

std::vector<std::string> FoldedWords(std::string_view folded) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && SplitsWords(folded[i])) ++i;
        const size_t start = i;
        while (i < folded.size() && !SplitsWords(folded[i])) ++i;
        if (i > start) words.emplace_back(folded.substr(start, i - start));
    }
    return words;
}

void AppendHouseKey(std::string& out, std::string_view cp1251) {
    const auto& table = FoldTable();
    bool started = false;
    for (const char c : cp1251) {
        const char f = static_cast<char>(table[static_cast<unsigned char>(c)]);
        started = started || (f >= '0' && f <= '9');
        if (started && f != ' ') out += f;
    }
}

std::string HouseKey(std::string_view cp1251) {
    std::string key;
    AppendHouseKey(key, cp1251);
    return key;
}

}  // namespace search
