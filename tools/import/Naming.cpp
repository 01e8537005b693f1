/*
 * Turns street names and house numbers of the input into the texts the map shows. Split looks for
 * a kind word among a name's words and hands back that kind with the remaining words; road names,
 * street labels and building names are all put together from its result. CleanName stands apart:
 * it repairs the bytes first, then blanks what would break a line, and composes last. No state is
 * kept between calls, and the only thing changed outside is the NameChanges the caller passes in.
 */
#include "tools/import/Naming.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <utility>

#include "model/Utf8.h"

using namespace tarvelin;

namespace osmimport {

namespace {

struct Kind {
    const char* word;   // lower case, as written in names
    const char* title;  // the road name's first word
    const char* label;  // on the map
};

// Russian kinds of street; longer words first where one begins another.
const Kind kKinds[] = {
    {"улица", "Улица", "ул."},
    {"проспект", "Проспект", "просп."},
    {"переулок", "Переулок", "пер."},
    {"бульвар", "Бульвар", "бул."},
    {"площадь", "Площадь", "пл."},
    {"шоссе", "Шоссе", "ш."},
    {"набережная", "Набережная", "наб."},
    {"проезд", "Проезд", "пр."},
    {"тупик", "Тупик", "туп."},
    {"аллея", "Аллея", "ал."},
    {"линия", "Линия", "лин."},
    {"дорога", "Дорога", "дор."},
    {"тракт", "Тракт", "тр."},
    {"спуск", "Спуск", "сп."},
    {"вал", "Вал", "вал"},
    {"просека", "Просека", "прос."},
    {"просек", "Просек", "прос."},
    {"мост", "Мост", "мост"},
    {"путепровод", "Путепровод", "путепр."},
    {"эстакада", "Эстакада", "эст."},
    {"кольцо", "Кольцо", "кольцо"},
    {"въезд", "Въезд", "въезд"},
    {"разъезд", "Разъезд", "разъезд"},
    {"заезд", "Заезд", "заезд"},
    {"магистраль", "Магистраль", "маг."},
    {"сквер", "Сквер", "сквер"},
};

QString Simplified(const std::string& s) { return QString::fromStdString(s).simplified(); }

// Compares whole words, so "вал" is not found in "Валовая". The table's `word` has to be lower
// case, as only the name's word is lowered here.
const Kind* KindOf(const QString& word) {
    const QString lower = word.toLower();
    for (const Kind& k : kKinds)
        if (lower == QString::fromUtf8(k.word)) return &k;
    return nullptr;
}

// The parts of a name and the kind found among its words.
std::pair<const Kind*, QString> Split(const std::string& osmName) {
    const QStringList words = Simplified(osmName).split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i)
        if (const Kind* k = KindOf(words[i])) {
            QStringList rest = words;
            rest.removeAt(i);
            // The first kind word with other words beside it wins: "проезд Дорога Жизни" gives
            // "Проезд" and "Дорога Жизни". A name that is nothing but a kind word keeps it as its
            // core, so "Линия" becomes the road "Улица Линия".
            if (!rest.isEmpty()) return {k, rest.join(' ')};
        }
    return {nullptr, words.join(' ')};
}

// The text with each malformed sequence as one U+FFFD: a lead byte and the
// continuation bytes that follow it within its length.
std::string WellFormed(std::string_view text, size_t& replaced) {
    std::string out;
    while (!text.empty()) {
        const size_t bad = utf8::MalformedAt(text);
        out.append(text.substr(0, bad));
        if (bad == std::string_view::npos) break;
        const size_t length = utf8::SequenceLength(static_cast<unsigned char>(text[bad]));
        // Starting past the bad byte makes each round remove at least one byte, so the loop ends.
        // A three-byte lead followed by one continuation byte and a letter loses two bytes to one
        // U+FFFD, and the letter stays.
        size_t end = bad + 1;
        while (end < text.size() && end < bad + length &&
               utf8::Continues(static_cast<unsigned char>(text[end])))
            ++end;
        out.append("\uFFFD");
        ++replaced;
        text.remove_prefix(end);
    }
    return out;
}

bool BreaksTheLine(UChar32 c) {
    const int8_t type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

bool HasKindWord(const std::string& osmName) { return Split(osmName).first != nullptr; }

StreetName ParseStreetName(const std::string& osmName) {
    const auto [kind, rest] = Split(osmName);
    StreetName n;
    n.kind = kind ? kind->title : "Улица";
    n.core = rest.toStdString();
    n.square = kind && std::string(kind->word) == "площадь";
    return n;
}

std::string RoadName(const std::string& osmName) {
    const StreetName n = ParseStreetName(osmName);
    return n.core.empty() ? " " : n.kind + " " + n.core;
}

std::string StreetLabel(const std::string& osmName) {
    const auto [kind, rest] = Split(osmName);
    // Unlike ParseStreetName, a label assumes no "Улица" when the kind is missing.
    if (!kind) return rest.toStdString();
    return std::string(kind->label) + " " + rest.toStdString();
}

std::string HouseNumber(const std::string& osmNumber) {
    QString s = Simplified(osmNumber);
    // Simplified has already turned tabs and line ends into plain spaces, so removing those is
    // enough.
    s.remove(' ');
    return s.toStdString();
}

std::string BuildingName(const std::string& osmStreet, const std::string& osmNumber) {
    const StreetName n = ParseStreetName(osmStreet);
    const std::string number = HouseNumber(osmNumber);
    if (n.core.empty() || number.empty()) return " ";
    // Only a square keeps its kind: "площадь Ленина" with "1 а" gives "пл.Ленина 1а", while "улица
    // Маросейка" gives "Маросейка 1а".
    return (n.square ? "пл." : "") + n.core + " " + number;
}

std::string CleanName(const std::string& utf8, NameChanges& changes) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(WellFormed(utf8, changes.invalidUtf8));
    // Single UTF-16 units suffice, since no control character or separator needs a surrogate pair.
    // A CR LF pair becomes two blanks and counts twice.
    for (int32_t i = 0; i < text.length(); ++i)
        if (BreaksTheLine(text[i])) {
            text.setCharAt(i, ' ');
            ++changes.controlCharacters;
        }
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(error);
    if (U_FAILURE(error)) throw std::runtime_error("ICU has no normalisation data");
    if (!nfc->isNormalized(text, error)) {
        // ICU does nothing when handed an error that is already set, so it is cleared before
        // normalising.
        error = U_ZERO_ERROR;
        text = nfc->normalize(text, error);
        ++changes.normalised;
    }
    std::string out;
    return text.toUTF8String(out);
}

}  // namespace osmimport
