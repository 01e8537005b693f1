#include "tools/import/Naming.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

#include "platform/Cp1251.h"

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
            if (!rest.isEmpty()) return {k, rest.join(' ')};
        }
    return {nullptr, words.join(' ')};
}

// Letters without a place in Windows-1251, by what a reader would write instead.
const std::pair<char32_t, const char*> kTransliteration[] = {
    {U'ä', "a"}, {U'ö', "o"}, {U'ü', "u"}, {U'Ä', "A"}, {U'Ö', "O"}, {U'Ü', "U"},   {U'ß', "ss"},
    {U'é', "e"}, {U'è', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'É', "E"}, {U'È', "E"},   {U'á', "a"},
    {U'à', "a"}, {U'â', "a"}, {U'å', "a"}, {U'ã', "a"}, {U'Á', "A"}, {U'À', "A"},   {U'Å', "A"},
    {U'í', "i"}, {U'ì', "i"}, {U'î', "i"}, {U'ï', "i"}, {U'ó', "o"}, {U'ò', "o"},   {U'ô', "o"},
    {U'õ', "o"}, {U'ø', "o"}, {U'Ø', "O"}, {U'ú', "u"}, {U'ù', "u"}, {U'û', "u"},   {U'ç', "c"},
    {U'Ç', "C"}, {U'ñ', "n"}, {U'Ñ', "N"}, {U'ý', "y"}, {U'ÿ', "y"}, {U'æ', "ae"},  {U'œ', "oe"},
    {U'č', "c"}, {U'š', "s"}, {U'ž', "z"}, {U'Č', "C"}, {U'Š', "S"}, {U'Ž', "Z"},   {U'ł', "l"},
    {U'Ł', "L"}, {U'ś', "s"}, {U'ź', "z"}, {U'ż', "z"}, {U'ń', "n"}, {U'ę', "e"},   {U'ą', "a"},
    {U'ő', "o"}, {U'ű', "u"}, {U'ř', "r"}, {U'ě', "e"}, {U'ů', "u"}, {U'ğ', "g"},   {U'ş', "s"},
    {U'ı', "i"}, {U'’', "'"}, {U'‘', "'"}, {U'–', "-"}, {U'—', "-"}, {U'…', "..."},
};

}  // namespace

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
    if (!kind) return rest.toStdString();
    return std::string(kind->label) + " " + rest.toStdString();
}

std::string HouseNumber(const std::string& osmNumber) {
    QString s = Simplified(osmNumber);
    s.remove(' ');
    return s.toStdString();
}

std::string BuildingName(const std::string& osmStreet, const std::string& osmNumber) {
    const StreetName n = ParseStreetName(osmStreet);
    const std::string number = HouseNumber(osmNumber);
    if (n.core.empty() || number.empty()) return " ";
    return (n.square ? "пл." : "") + n.core + " " + number;
}

std::string Encode(const std::string& utf8, EncodeCounts& counts) {
    std::string out;
    const QString text = QString::fromStdString(utf8);
    for (char32_t c : text.toUcs4()) {
        if (c == '\r' || c == '\n' || c == 0 || c == '\t') c = ' ';
        const int b = cp1251::FromUnicode(c);
        if (b >= 0) {
            out += static_cast<char>(b);
            continue;
        }
        const char* replacement = nullptr;
        for (const auto& [from, to] : kTransliteration)
            if (from == c) replacement = to;
        if (replacement) {
            out += replacement;
            ++counts.transliterated;
        } else {
            out += '?';
            ++counts.unencodable;
        }
    }
    return out;
}

}  // namespace osmimport
