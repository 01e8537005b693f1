/*
 * Checks that text typed as an address finds the listed street and house it was meant for. Streets
 * and houses are listed as the main window lists them and handed to a matcher. An answer names its
 * entry by indexes into those lists, so their order matters to the checks. Fixed cases on a small
 * built map pin what comes first for many ways of typing. Where map extracts are at hand, helpers
 * then turn list entries back into typed text in rotating styles, typos included, and at least 95%
 * must find their own entry first.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "search/AddressMatcher.h"
#include "search/Directory.h"
#include "search/ShownText.h"
#include "tests/search/TestCities.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/StreetByStreet.h"

using namespace tarvelin;

namespace {

using search::AddressMatch;
using search::AddressMatcher;
using search::kNoHouse;
using search::StreetWithHouses;

// Map names and list entries are CP1251 bytes while the literals here are UTF-8, so a name passes
// through W on its way into a map or list and through U before it is compared with a literal.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

// The two lists as the main window shows them.
std::vector<StreetWithHouses> ListedStreets(const TownMap& map) {
    std::vector<StreetWithHouses> out;
    for (auto& street : SortedStreets(StreetEntries(map), map.Naming())) {
        auto houses = SortedForDisplay(HouseEntries(map, street), map.Encoding());
        // The street is moved from only now, after HouseEntries has read it. The position in this
        // vector is what streetIndex refers to.
        out.push_back({std::move(street), std::move(houses)});
    }
    return out;
}

// What every answer must be, whatever was typed: entries exactly as listed,
// each pair once, no more than asked for.
void ExpectWellFormed(const std::vector<StreetWithHouses>& lists,
                      const std::vector<AddressMatch>& found, size_t limit, const char* typed) {
    EXPECT_LE(found.size(), limit) << typed;
    std::set<std::pair<size_t, size_t>> seen;
    for (const AddressMatch& m : found) {
        // The ASSERT checks guard the indexing that follows them. They leave only this helper, so
        // the calling test goes on after a failure.
        ASSERT_LT(m.streetIndex, lists.size()) << typed;
        EXPECT_EQ(m.street, lists[m.streetIndex].street) << typed;
        if (m.houseIndex == kNoHouse) {
            EXPECT_TRUE(m.house.empty()) << typed;
        } else {
            ASSERT_LT(m.houseIndex, lists[m.streetIndex].houses.size()) << typed;
            EXPECT_EQ(m.house, lists[m.streetIndex].houses[m.houseIndex]) << typed;
        }
        EXPECT_TRUE(seen.insert({m.streetIndex, m.houseIndex}).second) << typed << " twice";
    }
}

// A few streets of every kind, built in code: case twins, a street under two
// kinds, a name with a number, a kind word as a name, near-spelled names.
std::vector<StreetWithHouses> FixtureLists(fixture::MapBuilder& map) {
    // A house is named by its street and number. One without a kind, such as Садовая 12, is listed
    // under Садовая Улица, while пл.Ленина 1 goes under Ленина Площадь.
    for (const char* n :
         {"Садовая 12",   "Садовая 12/1", "Садовая 12а",  "Садовая 120",     "Садовая 5",
          "садовая 7",    "Ёлочная 2",    "Мира 5",       "пл.Ленина 1",     "Новая Лесная 7",
          "Тесная 1",     "Лесная 1",     "Весна 1",      "Тихий 3",         "8 Марта 10",
          "Набережная 4", "Цветной 2",    "Варшавское 9", "Пречистенская 6", "Хохловский 8",
          "Глухой 1"})
        map.Polygon(2, 0, {{0, 0}}, W(n));
    // Roads put the kind first, but Проспект Мира is listed as Мира Проспект. A road also gives
    // its kind to houses named without one: Тихий 3 is found under Тихий Переулок, and Мира 5
    // under both the prospect and the street.
    for (const char* n :
         {"Проспект Мира", "Улица Мира", "Улица Ленина", "Переулок Тихий", "Бульвар Цветной",
          "Шоссе Варшавское", "Набережная Пречистенская", "Проезд Хохловский", "Тупик Глухой"})
        map.Polyline(0, 0, {{0, 0}}, 1, W(n));
    return ListedStreets(map.Map());
}

class AddressMatcherOnFixture : public testing::Test {
  protected:
    // Asking through here, and not through matcher directly, also checks the form of whatever is
    // returned.
    std::vector<AddressMatch> Find(const char* typed, size_t limit = 10) const {
        auto found = matcher.Find(QString::fromUtf8(typed), limit);
        ExpectWellFormed(lists, found, limit, typed);
        return found;
    }

    // The order of these three members matters: lists is built from map and matcher from lists,
    // and members are initialized in the order they are declared.
    fixture::MapBuilder map;
    const std::vector<StreetWithHouses> lists = FixtureLists(map);
    const AddressMatcher matcher{lists};
};

TEST_F(AddressMatcherOnFixture, FirstMatchOfEachWayOfTyping) {
    // A case fixes the first match alone; others may follow it. Several names are near each other
    // on purpose: тесная is one letter from Лесная, and лесна is both the beginning of Лесная and
    // one letter from Весна, so a typo match that ranked too high would show here.
    const struct {
        const char* name;
        const char* typed;
        const char* street;  // nullptr: nothing found
        // House numbers are padded as listed: the number with its letter is set to the right in
        // four columns, and two more hold a part after a slash. So 12а is " 12а  " and 12/1 is "
        // 12/1".
        const char* house;   // "" for the street alone
    } cases[] = {
        {"name and number", "садовая 12", "Садовая Улица", "  12  "},
        {"a comma", "Садовая, 12", "Садовая Улица", "  12  "},
        {"kind before, with a stop", "ул. Садовая 12", "Садовая Улица", "  12  "},
        {"kind after, number with a slash", "Садовая ул 12/1", "Садовая Улица", "  12/1"},
        {"letter after the number", "садовая 12а", "Садовая Улица", " 12а  "},
        {"letter after the number and a blank", "садовая 12 а", "Садовая Улица", " 12а  "},
        {"number first", "12 садовая", "Садовая Улица", "  12  "},
        {"house word before the number", "ул. Садовая, д. 12", "Садовая Улица", "  12  "},
        {"a number begun", "садовая 12/", "Садовая Улица", "  12/1"},
        {"a name begun", "сад 12", "Садовая Улица", "  12  "},
        {"пр-т picks the prospect", "пр-т Мира 5", "Мира Проспект", "   5  "},
        {"ул after the name picks the street", "мира ул 5", "Мира Улица", "   5  "},
        {"no kind: the first in the lists' order", "мира 5", "Мира Проспект", "   5  "},
        {"просп, the street alone", "просп Мира", "Мира Проспект", ""},
        {"пл picks the square", "пл Ленина 1", "Ленина Площадь", "   1  "},
        {"ул for a square's house still finds it", "ул Ленина 1", "Ленина Площадь", "   1  "},
        {"пер picks the lane's road", "пер Тихий 3", "Тихий Переулок", "   3  "},
        {"another kind ranks lower, never out", "ул Тихий 3", "Тихий Переулок", "   3  "},
        {"another kind ranks lower, never out", "пер Садовая 12", "Садовая Улица", "  12  "},
        {"б-р", "б-р Цветной 2", "Цветной Бульвар", "   2  "},
        {"ш", "Варшавское ш 9", "Варшавское Шоссе", "   9  "},
        {"наб", "наб Пречистенская 6", "Пречистенская Набережная", "   6  "},
        {"пр-д", "Хохловский пр-д 8", "Хохловский Проезд", "   8  "},
        {"туп", "туп. Глухой 1", "Глухой Тупик", "   1  "},
        {"пр: a drive when no prospect has the name", "пр Хохловский 8", "Хохловский Проезд",
         "   8  "},
        {"ё typed", "ёлочная 2", "Ёлочная Улица", "   2  "},
        {"е typed for ё", "елочная 2", "Ёлочная Улица", "   2  "},
        {"capitals", "ЁЛОЧНАЯ 2", "Ёлочная Улица", "   2  "},
        {"a letter missing", "садвая 12", "Садовая Улица", "  12  "},
        {"two letters swapped", "саодвая 12", "Садовая Улица", "  12  "},
        {"a letter wrong", "саловая 12", "Садовая Улица", "  12  "},
        {"a letter extra", "садоваяя 12", "Садовая Улица", "  12  "},
        {"no typo in a word of four letters", "мирв 5", nullptr, ""},
        {"an exact word before a typo earlier in the list", "тесная 1", "Тесная Улица", "   1  "},
        {"a beginning before a typo earlier in the list", "лесна 1", "Лесная Улица", "   1  "},
        {"case twins: the first in the list", "садовая", "Садовая Улица", ""},
        {"case twins: the one holding the house", "садовая 7", "садовая Улица", "   7  "},
        {"a name with a number, and a house", "8 марта 10", "8 Марта Улица", "  10  "},
        {"a name with a number, alone", "8 марта", "8 Марта Улица", ""},
        {"a name of two words", "новая лесная 7", "Новая Лесная Улица", "   7  "},
        {"the words in another order", "лесная новая 7", "Новая Лесная Улица", "   7  "},
        {"a kind word as the name", "набережная 4", "Набережная Улица", "   4  "},
        {"a kind word as the name, with a kind", "ул набережная 4", "Набережная Улица", "   4  "},
        {"no such street", "несуществующая 5", nullptr, ""},
        {"no such house", "садовая 999", nullptr, ""},
        {"no word", " ,. ", nullptr, ""},
    };
    for (const auto& c : cases) {
        const auto found = Find(c.typed);
        if (!c.street) {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty result.
            EXPECT_TRUE(found.empty()) << c.name << ": " << U(found.front().street);
            continue;
        }
        ASSERT_FALSE(found.empty()) << c.name;
        EXPECT_EQ(U(found.front().street), c.street) << c.name;
        EXPECT_EQ(U(found.front().house), c.house) << c.name;
    }
}

TEST_F(AddressMatcherOnFixture, AStreetAloneComesFirstThenItsHouses) {
    const auto found = Find("ёлочная");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].houseIndex, kNoHouse);
    EXPECT_EQ(U(found[1].street), "Ёлочная Улица");
    EXPECT_EQ(U(found[1].house), "   2  ");
}

TEST_F(AddressMatcherOnFixture, ANumberTypedInFullComesBeforeThoseBegunByIt) {
    const auto found = Find("садовая 12");
    ASSERT_EQ(found.size(), 4u);  // 12, then 12/1, 12а and 120 in the list's order
    EXPECT_EQ(U(found[0].house), "  12  ");
    // Starts at 2 so that the first pair compared is found[1] and found[2]. The match in full
    // leads because it is exact, whatever its place in the list, and is left out of the order
    // check.
    for (size_t i = 2; i < found.size(); ++i)
        EXPECT_LT(found[i - 1].houseIndex, found[i].houseIndex);
}

TEST_F(AddressMatcherOnFixture, TheLimitHolds) {
    EXPECT_EQ(Find("с", 3).size(), 3u);
    EXPECT_TRUE(Find("садовая", 0).empty());
}

TEST(AddressMatcher, StreetsOfOneKeyShareTheFirstOnesHouses) {
    // The third field is the key. The lane has no houses of its own, so its 12 can come only from
    // the first street with key 7. ExpectWellFormed would not suit this answer, since it looks a
    // house up in the street's own list.
    const AddressMatcher matcher({{W("Садовая Улица"), {W("  12  ")}, 7},
                                  {W("Садовая Переулок"), {}, 7},
                                  {W("Лесная Улица"), {}, std::nullopt}});
    const auto lane = matcher.Find(QString::fromUtf8("садовая пер 12"), 1);
    ASSERT_EQ(lane.size(), 1u);
    EXPECT_EQ(lane[0].streetIndex, 1u);
    EXPECT_EQ(lane[0].house, W("  12  "));
    // Without a key, the street's own list: empty here.
    EXPECT_TRUE(matcher.Find(QString::fromUtf8("лесная 12")).empty());
}

// How people abbreviate the kinds of way, written here apart from the
// matcher's own table so that a gap in it shows.
QString TypedKind(const QString& kind, size_t n) {
    static const std::map<QString, std::vector<const char*>> abbreviations = {
        {"улица", {"ул", "ул."}},   {"переулок", {"пер", "пер."}}, {"проспект", {"пр-т", "просп."}},
        {"площадь", {"пл", "пл."}}, {"бульвар", {"б-р"}},          {"шоссе", {"ш", "ш."}},
        {"набережная", {"наб."}},   {"проезд", {"пр-д"}},          {"тупик", {"туп", "туп."}},
    };
    const auto it = abbreviations.find(kind.toLower());
    // A kind missing from the table is typed out in full, in small letters.
    if (it == abbreviations.end()) return kind.toLower();
    // n picks among the spellings in turn: for улица an even n gives "ул" and an odd one "ул.".
    return QString::fromUtf8(it->second[n % it->second.size()]);
}

// One typo in the longest word of at least five letters, of a kind and at a
// place that change with n; the text unchanged when no word is that long.
QString WithTypo(QString name, size_t n) {
    qsizetype start = 0, length = 0;
    static const QRegularExpression letters("\\p{L}+");
    for (auto it = letters.globalMatch(name); it.hasNext();) {
        const auto m = it.next();
        // The comparison is strict, so the first of several equally long words is the one changed.
        if (m.capturedLength() > length) start = m.capturedStart(), length = m.capturedLength();
    }
    if (length < 5) return name;
    // The remainder runs from 0 to length - 3, so the place is never the word's first or last
    // letter, and name[at + 1] is still inside the word. For садовая with n = 7 the place is 1 + 7
    // % 5 = 3, and as 7 % 4 = 3 the letters о and в are swapped, giving садвоая.
    const qsizetype at = start + 1 + static_cast<qsizetype>(n % static_cast<size_t>(length - 2));
    switch (n % 4) {
        case 0: {  // a letter wrong: its neighbour in the alphabet
            const QChar c = name[at];
            // The next character may not be a letter, as after z; then the one before is taken,
            // here y.
            name[at] = QChar(c.unicode() + (QChar(c.unicode() + 1).isLetter() ? 1 : -1));
            break;
        }
        case 1:
            name.remove(at, 1);
            break;
        case 2:
            name.insert(at, name[at]);
            break;
        default:
            // Swapping two equal letters would leave the word without a typo, so one of them is
            // dropped instead.
            if (name[at] == name[at + 1])
                name.remove(at, 1);
            else
                std::swap(name[at], name[at + 1]);
    }
    return name;
}

// "10а" as "10 а"; other numbers as they are.
QString LetterApart(const QString& house) {
    static const QRegularExpression digitsThenLetter("^(\\d+)(\\p{L})");
    QString out = house;
    // Only a letter directly after the leading digits is parted from them, so 12/1 stays whole.
    return out.replace(digitsThenLetter, "\\1 \\2");
}

// The text someone would type for a street and a house (empty: the street
// alone), in the n-th of several ways; the kind is always named, since the
// lists hold many names under two kinds.
QString TypedWithKind(const ShownText& shown, const std::string& street, const std::string& house,
                      size_t n) {
    const QString entry = shown.Street(street);
    // The kind is the last word of an entry, so the split is at the last blank: Новая Лесная Улица
    // gives the name Новая Лесная and the kind Улица. This holds only for maps that show kinds.
    const qsizetype blank = entry.lastIndexOf(' ');
    const QString name = entry.left(blank), kind = TypedKind(entry.mid(blank + 1), n);
    // Lowering the case first turns Ё into ё, so one replacement serves both.
    const QString lower = name.toLower().replace(QChar(0x0451), QChar(0x0435));  // ё as е
    const QString number = shown.House(house).trimmed();
    // The listed number is padded with blanks. Once trimmed, an empty one means the street alone,
    // typed with the kind before the name for an odd n and after it for an even one.
    if (number.isEmpty()) return n % 2 ? kind + " " + lower : name + " " + kind;
    switch (n % 6) {
        case 0:
            return kind + " " + lower + " " + number;
        case 1:
            return name + " " + kind + " " + number;
        case 2:
            return kind + " " + name + ", " + number;
        case 3:
            // n / 6 and not n: the values that reach this case are 3, 9, 15 and so on, which are
            // odd, so n % 4 would give only two of the four kinds of typo. n / 6 counts 0, 1, 2, 3
            // and gives them all in turn.
            return WithTypo(lower, n / 6) + " " + kind + " " + number;
        case 4:
            return kind + " " + lower + " " + LetterApart(number);
        default:
            return number + " " + lower + " " + kind;
    }
}

// "Sendlinger Straße" as "Sendlinger Str.", "Sonnenstraße" as "Sonnenstr.";
// the name as it is where it has no such word.
QString StreetShortened(QString name) {
    // The first group keeps the s or S as it was, and the word boundary leaves longer words such
    // as Straßenbahn alone.
    static const QRegularExpression street("(s|S)tra(ß|ss)e\\b");
    return name.replace(street, "\\1tr.");
}

// Umlauts written out, as on a keyboard without them.
QString UmlautsWrittenOut(QString name) {
    // ß is not among these and stays as it is, so this spelling differs from the one Plain makes:
    // Löwengrube becomes Loewengrube here and Lowengrube there.
    const std::pair<const char*, const char*> spellings[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"},
                                                             {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}};
    for (const auto& [letter, written] : spellings)
        name.replace(QString::fromUtf8(letter), QString::fromUtf8(written));
    return name;
}

// The letters without their marks and ß as ss, as typed on a plain keyboard.
QString Plain(const QString& name) {
    // Form D splits ö into o and a combining mark, and the loop drops the mark.
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (!c.isMark()) out += c;
    // ß has no such decomposition and needs a replacement of its own.
    return out.replace(QChar(0x00DF), "ss");
}

// The same for a map that lists its streets by their own names, as they are
// typed in the town's own language: "Sendlinger Straße 25", "sendlinger
// strasse 25", "Sendlinger Str. 25", "Loewengrube 10", "12 rue grimaldi".
QString TypedOwnName(const ShownText& shown, const std::string& street, const std::string& house,
                     size_t n) {
    const QString name = shown.Street(street);
    const QString number = shown.House(house).trimmed();
    if (number.isEmpty()) return n % 2 ? Plain(name).toLower() : name;
    switch (n % 7) {
        case 0:
            return name + " " + number;
        case 1:
            return Plain(name).toLower() + " " + number;
        case 2:
            return StreetShortened(name) + " " + number;
        case 3:
            return UmlautsWrittenOut(name).toLower() + ", " + number;
        case 4:
            // n / 7 changes from one visit to the next. With n itself a nine-letter word would get
            // its typo at the same place each time, since n % 7 is 4 here.
            return WithTypo(Plain(name), n / 7) + " " + number;
        case 5:
            return number + " " + Plain(name).toLower();
        default:
            return name + " " + LetterApart(number);
    }
}

// Every extract in the shared folder, imported as tarvelin-import does it;
// text made from its list entries the ways people type finds the entry first.
TEST(AddressMatcherOnExtracts, TypedEntriesAreFoundFirst) {
    std::string why;
    const auto extracts = fixture::SharedExtracts(why);
    // Without extracts the test is skipped and says why, so it passes no judgement on the matcher.
    if (extracts.empty()) GTEST_SKIP() << why;

    for (const auto& input : extracts) {
        SCOPED_TRACE(input.filename().string());
        fixture::TempDir dir;
        const MapLoad load = fixture::ImportedCity(input, dir);
        ASSERT_FALSE(load.Report.LoadError);
        const auto lists = ListedStreets(load.Map);
        const AddressMatcher matcher(lists, load.Map.Naming());
        const ShownText shown(load.Map.Naming());
        const auto typedAs = [&](const std::string& street, const std::string& house, size_t n) {
            // Names shown with a kind end in one that can be cut off and abbreviated; own names
            // are typed as one piece.
            return shown.Naming().ShowKinds ? TypedWithKind(shown, street, house, n)
                                            : TypedOwnName(shown, street, house, n);
        };

        size_t asked = 0, first = 0, n = 0;
        std::vector<std::string> misses;
        const auto ask = [&](size_t s, size_t h) {
            // The two branches give a temporary string, and binding it to the reference keeps it
            // alive until the lambda ends.
            const std::string& house = h == kNoHouse ? std::string() : lists[s].houses[h];
            // n goes up with each question, so the styles rotate over the entries, and the same
            // lists give the same typed text in every run.
            const QString typed = typedAs(lists[s].street, house, n++);
            const auto found = matcher.Find(typed);
            ++asked;
            // Both indexes must be right: an entry that reads the same at another place in the
            // lists counts as a miss.
            if (!found.empty() && found.front().streetIndex == s && found.front().houseIndex == h)
                ++first;
            else if (misses.size() < 5)
                misses.push_back(typed.toStdString() + " -> " +
                                 (found.empty() ? std::string("nothing")
                                                : shown.Match(found.front()).toStdString()));
        };
        for (size_t s = 0; s < lists.size(); ++s) {
            // An entry without a name (a road named by its kind alone) cannot be typed.
            if (lists[s].street.find_first_not_of(' ') >= lists[s].street.rfind(' ')) continue;
            ask(s, kNoHouse);
            // A blank house number would be typed as the street alone and then counted as a miss,
            // since the street itself comes first.
            for (size_t h = 0; h < lists[s].houses.size(); ++h)
                if (lists[s].houses[h].find_first_not_of(' ') != std::string::npos) ask(s, h);
        }
        // With nothing asked the share is 0, which avoids a division by zero and fails both
        // expectations below.
        const double share =
            asked ? 100.0 * static_cast<double>(first) / static_cast<double>(asked) : 0;
        // Printed on success too, so a share that sinks towards 95% can be seen before the test
        // fails. At most five misses are listed for an extract.
        std::printf("%s: %zu typed addresses, %zu found first (%.1f%%)\n",
                    input.filename().string().c_str(), asked, first, share);
        for (const auto& m : misses) std::printf("  e.g. %s\n", m.c_str());
        EXPECT_GT(asked, 0u);
        EXPECT_GE(share, 95.0);
    }
}

}  // namespace
