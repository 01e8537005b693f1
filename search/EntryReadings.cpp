/*
 * Makes further spellings of list entries by running ICU transforms and folding the results with
 * FoldText, so that they compare with other folded text. Each transform is created at its first
 * use and then kept in the object, as are the readings of each word. The calls change these
 * members without a lock, so calls on one object must not overlap.
 */
#include "search/EntryReadings.h"

#include <unicode/translit.h>

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "platform/NameText.h"
#include "search/FoldedText.h"

namespace tarvelin::search {
namespace {

std::unique_ptr<icu::Transliterator> Transform(const char* id) {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(id, UTRANS_FORWARD, error));
    // Throws rather than returning null, so callers use the result unchecked.
    if (U_FAILURE(error) || !t) throw std::runtime_error(std::string("ICU has no transform ") + id);
    return t;
}

bool HasCyrillic(const icu::UnicodeString& text) {
    // This whole range lies below the surrogates, so looking at single UTF-16 units is enough.
    for (int32_t i = 0; i < text.length(); ++i)
        if (text[i] >= 0x0400 && text[i] <= 0x052F) return true;
    return false;
}

QString ToQString(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// A transform's result folded into one word: a blank it put between the
// syllables of one word ("東京" -> "dong jing") does not make two.
std::string OneWord(const icu::UnicodeString& text) {
    std::string folded = FoldText(ToQString(text));
    folded.erase(std::remove(folded.begin(), folded.end(), ' '), folded.end());
    return folded;
}

bool AllAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Defined here, where icu::Transliterator is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
EntryReadings::EntryReadings() = default;
EntryReadings::~EntryReadings() = default;

std::optional<std::string> EntryReadings::GermanFold(std::string_view entry,
                                                     NameEncoding encoding) {
    // Windows-1251 has no umlauts.
    if (encoding != NameEncoding::Utf8 || AllAscii(entry)) return std::nullopt;
    const QString text = NameToText(entry, encoding);
    static const QString umlauts = QString::fromUtf8("äöüÄÖÜ");
    // Only these six letters count: an entry whose sole other character beyond ASCII is ß gets no
    // German fold.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return umlauts.contains(c); }))
        return std::nullopt;
    if (!german_) german_ = Transform("de-ASCII");
    icu::UnicodeString s(reinterpret_cast<const UChar*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    german_->transliterate(s);
    return FoldText(ToQString(s));
}

const std::vector<std::string>& EntryReadings::LatinReadings(const std::string& foldedWord) {
    // A word seen before returns at once, even when its list is empty. The map's elements stay in
    // place as it grows, so returned references outlast later calls.
    const auto [known, added] = latin_.try_emplace(foldedWord);
    if (!added || AllAscii(foldedWord)) return known->second;
    const icu::UnicodeString word = icu::UnicodeString::fromUTF8(foldedWord);
    std::vector<std::string>& readings = known->second;
    const auto add = [&](icu::Transliterator& transform) {
        icu::UnicodeString s(word);
        transform.transliterate(s);
        std::string reading = OneWord(s);
        // Keeps only readings that add something: not empty, not the word itself, and once where
        // both transforms spell it alike.
        if (!reading.empty() && reading != foldedWord &&
            std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(std::move(reading));
    };
    if (!anyLatin_) anyLatin_ = Transform("Any-Latin; Latin-ASCII");
    add(*anyLatin_);
    if (HasCyrillic(word)) {
        if (!russianLatin_) russianLatin_ = Transform("Russian-Latin/BGN; Latin-ASCII");
        add(*russianLatin_);
    }
    return readings;
}

}  // namespace tarvelin::search
