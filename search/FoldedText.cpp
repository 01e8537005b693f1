#include "search/FoldedText.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/Cp1251.h"

namespace tarvelin::search {
namespace {

constexpr UChar32 kShortI = 0x0439, kCapitalShortI = 0x0419;  // й, Й

const icu::Normalizer2& Normalizer(UNormalization2Mode mode) {
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* n = mode == UNORM2_COMPOSE ? icu::Normalizer2::getNFCInstance(error)
                                                       : icu::Normalizer2::getNFDInstance(error);
    if (U_FAILURE(error) || !n) throw std::runtime_error("ICU has no normalisation data");
    return *n;
}

bool IsMark(UChar32 c) {
    const int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

void AppendUtf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, c);  // c is a code point: it fits
    out.append(bytes, static_cast<size_t>(n));
}

// The fold of one character, by ICU's Latin-ASCII transform (for Latin
// letters only: other scripts' signs are not spelt out in Latin), full case
// folding, and the marks that decomposition leaves taken away.
std::string FoldOfCharacter(UChar32 c, icu::Transliterator& latinAscii) {
    if (c == kShortI || c == kCapitalShortI) return "й";
    if (IsMark(c)) return {};
    icu::UnicodeString s(c);
    UErrorCode error = U_ZERO_ERROR;
    if (uscript_getScript(c, &error) == USCRIPT_LATIN) latinAscii.transliterate(s);
    s.foldCase();
    error = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = Normalizer(UNORM2_DECOMPOSE).normalize(s, error);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 d = decomposed.char32At(i);
        if (!IsMark(d)) bare.append(d);
        i += U16_LENGTH(d);
    }
    error = U_ZERO_ERROR;
    const icu::UnicodeString composed = Normalizer(UNORM2_COMPOSE).normalize(bare, error);
    std::string out;
    for (int32_t i = 0; i < composed.length();) {
        const UChar32 f = composed.char32At(i);
        i += U16_LENGTH(f);
        if (f == '-' || f == '/')
            out += static_cast<char>(f);
        else if (u_isdigit(f))
            out += static_cast<char>('0' + u_charDigitValue(f));
        else if (u_isalpha(f) || u_charType(f) == U_COMBINING_SPACING_MARK ||
                 (U_GET_GC_MASK(f) & U_GC_N_MASK) != 0)
            AppendUtf8(out, f);
        else
            out += ' ';
    }
    return out;
}

// The folds of the characters, asked of ICU once per block of 256 code
// points, when a character of the block is first folded.
class CharacterFolds {
  public:
    void Append(std::string& out, UChar32 c) {
        if (c < 0 || c >= kCovered) {
            const std::lock_guard lock(translitMutex_);
            out += FoldOfCharacter(c, LatinAscii());
            return;
        }
        const auto b = static_cast<size_t>(c) / kBlockSize, k = static_cast<size_t>(c) % kBlockSize;
        std::call_once(made_[b], [&] { blocks_[b] = MakeBlock(b); });
        const Block& block = *blocks_[b];
        out.append(block.text, block.start[k], block.start[k + 1] - block.start[k]);
    }

  private:
    static constexpr size_t kBlockSize = 256;
    // The planes of the scripts of the world's place names; beyond, folded each time.
    static constexpr UChar32 kCovered = 0x30000;
    static constexpr size_t kBlocks = static_cast<size_t>(kCovered) / kBlockSize;
    struct Block {
        std::string text;
        std::array<uint32_t, kBlockSize + 1> start{};
    };

    icu::Transliterator& LatinAscii() {
        if (!latinAscii_) {
            UErrorCode error = U_ZERO_ERROR;
            latinAscii_.reset(
                icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, error));
            if (U_FAILURE(error) || !latinAscii_)
                throw std::runtime_error("ICU has no Latin-ASCII transform");
        }
        return *latinAscii_;
    }

    std::unique_ptr<Block> MakeBlock(size_t b) {
        auto block = std::make_unique<Block>();
        const std::lock_guard lock(translitMutex_);
        for (size_t k = 0; k < kBlockSize; ++k) {
            const auto c = static_cast<UChar32>(b * kBlockSize + k);
            // Surrogates stand for no character alone.
            block->text += U_IS_SURROGATE(c) ? std::string(" ") : FoldOfCharacter(c, LatinAscii());
            block->start[k + 1] = static_cast<uint32_t>(block->text.size());
        }
        return block;
    }

    std::array<std::once_flag, kBlocks> made_;
    std::array<std::unique_ptr<Block>, kBlocks> blocks_;
    std::mutex translitMutex_;
    std::unique_ptr<icu::Transliterator> latinAscii_;
};

CharacterFolds& Folds() {
    static CharacterFolds folds;
    return folds;
}

// Folds UTF-16 text already composed.
std::string FoldComposed(const icu::UnicodeString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.length()));
    CharacterFolds& folds = Folds();
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        folds.Append(out, c);
    }
    return out;
}

// Composed first, so that a letter typed as base and mark (и + breve)
// becomes the letter of its own (й) before the marks go.
std::string FoldUnicode(const icu::UnicodeString& text) {
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2& nfc = Normalizer(UNORM2_COMPOSE);
    if (nfc.isNormalized(text, error) && U_SUCCESS(error)) return FoldComposed(text);
    error = U_ZERO_ERROR;
    return FoldComposed(nfc.normalize(text, error));
}

// The folds of the 256 Windows-1251 bytes, made once: the entries of a
// large city are folded a byte at a time. The first half is ASCII's.
class ByteFolds {
  public:
    ByteFolds() {
        std::array<size_t, 257> start{};
        for (size_t b = 0; b < 256; ++b) {
            Folds().Append(text_,
                           static_cast<UChar32>(cp1251::ToUnicode(static_cast<unsigned char>(b))));
            start[b + 1] = text_.size();
        }
        for (size_t b = 0; b < 256; ++b)
            of_[b] = std::string_view(text_).substr(start[b], start[b + 1] - start[b]);
    }
    std::string_view operator[](char b) const { return of_[static_cast<unsigned char>(b)]; }

  private:
    std::string text_;
    std::array<std::string_view, 256> of_;
};

const ByteFolds& Windows1251Folds() {
    static const ByteFolds folds;
    return folds;
}

bool AllAscii(std::string_view bytes) {
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    return true;
}

// Whether the bytes fold a byte at a time: Windows-1251, or UTF-8 that is ASCII.
bool FoldsByByte(std::string_view bytes, NameEncoding encoding) {
    return encoding == NameEncoding::Windows1251 || AllAscii(bytes);
}

bool SplitsWords(char c) { return c == ' ' || c == '-' || c == '/'; }

// Appends the key of folded text to `out`.
void AppendKeyOfFolded(std::string& out, std::string_view folded, bool& started) {
    for (const char f : folded) {
        started = started || (f >= '0' && f <= '9');
        if (started && f != ' ') out += f;
    }
}

}  // namespace

std::string FoldText(const QString& text) {
    return FoldUnicode(icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()),
                                          static_cast<int32_t>(text.size())));
}

std::string FoldCase(const QString& text) {
    UErrorCode error = U_ZERO_ERROR;
    const icu::UnicodeString composed =
        Normalizer(UNORM2_COMPOSE)
            .normalize(icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()),
                                          static_cast<int32_t>(text.size())),
                       error);
    std::string out;
    for (int32_t i = 0; i < composed.length();) {
        const UChar32 c = composed.char32At(i);
        i += U16_LENGTH(c);
        // Simple case folding, one character for one: ß stays ß.
        if (u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0)
            AppendUtf8(out, u_foldCase(c, U_FOLD_CASE_DEFAULT));
        else
            out += ' ';
    }
    return out;
}

std::string FoldEntry(std::string_view bytes, NameEncoding encoding) {
    if (!FoldsByByte(bytes, encoding))
        return FoldUnicode(icu::UnicodeString::fromUTF8(
            icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size()))));
    // Windows-1251 and ASCII have no marks to compose: each byte is a character.
    std::string out;
    out.reserve(bytes.size());
    const ByteFolds& folds = Windows1251Folds();
    for (const char b : bytes) out.append(folds[b]);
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

std::string HouseKey(std::string_view folded) {
    std::string key;
    bool started = false;
    AppendKeyOfFolded(key, folded, started);
    return key;
}

void AppendHouseKey(std::string& out, std::string_view entry, NameEncoding encoding) {
    bool started = false;
    if (!FoldsByByte(entry, encoding)) {
        AppendKeyOfFolded(out, FoldEntry(entry, encoding), started);
        return;
    }
    // Millions of house entries: folded in place, a byte at a time.
    const ByteFolds& folds = Windows1251Folds();
    for (const char b : entry) AppendKeyOfFolded(out, folds[b], started);
}

}  // namespace tarvelin::search
