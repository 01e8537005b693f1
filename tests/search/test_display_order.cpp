/*
 * Checks DisplayOrder for Windows-1251 texts against a Russian QCollator that ignores case and
 * gives digits no numeric meaning. Most tests only build a list of texts and pass it to
 * ExpectCollatorsOrder, which sorts them with the collator and compares the ranks of neighbours,
 * so no expected ranks are written out. The last test checks Order instead, against a permutation
 * spelled out in full.
 */
#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>

#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "search/Directory.h"
#include "search/DisplayOrder.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/StreetByStreet.h"
#include "tools/gen/CityGenerator.h"

using namespace tarvelin;

namespace {

// The ranks agree with the collator itself: along the texts sorted by its
// comparisons the ranks never fall, and they rise exactly where it tells
// neighbours apart.
void ExpectCollatorsOrder(const std::vector<std::string>& texts) {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::vector<QString> shown;
    shown.reserve(texts.size());
    for (const auto& t : texts) shown.push_back(cp1251::ToQString(t));
    // Indexes are sorted, not the texts, because ranks are looked up by a text's place in the
    // input.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collator.compare(shown[a], shown[b]) < 0; });
    const std::vector<uint32_t> ranks =
        DisplayOrder(NameEncoding::Windows1251)
            .Ranks(std::vector<std::string_view>(texts.begin(), texts.end()));
    ASSERT_EQ(ranks.size(), texts.size());
    if (texts.empty()) return;
    EXPECT_EQ(ranks[order.front()], 0u);
    for (size_t k = 1; k < order.size(); ++k) {
        const size_t a = order[k - 1], b = order[k];
        // Ranks are dense: texts the collator holds equal share one, and the next differing text
        // gets exactly one more. Starting from 0, "а", "А", "б" must get 0, 0, 1.
        const uint32_t rise = collator.compare(shown[a], shown[b]) == 0 ? 0 : 1;
        ASSERT_EQ(ranks[b], ranks[a] + rise)
            << cp1251::ToUtf8(texts[a]) << " | " << cp1251::ToUtf8(texts[b]);
    }
}

// The characters the tables order: printable ASCII and the Russian alphabet.
std::string TableChars() {
    std::string chars;
    for (int b = 0x20; b <= 0x7E; ++b) chars += static_cast<char>(b);
    // The counter is an int because an 8-bit char could never exceed 0xFF and end the loop.
    for (int b = 0xC0; b <= 0xFF; ++b) chars += static_cast<char>(b);
    // In Windows-1251 Ё and ё lie outside the run of the other Russian letters.
    return chars + "\xA8\xB8";
}

// The 161 characters give 161 single texts and 161 * 161 pairs, 26082 in all.
TEST(DisplayOrder, EveryPairOfTableCharacters) {
    const std::string chars = TableChars();
    std::vector<std::string> texts;
    for (char a : chars) {
        texts.push_back(std::string(1, a));
        for (char b : chars) texts.push_back({a, b});
    }
    ExpectCollatorsOrder(texts);
}

TEST(DisplayOrder, LongerTextsOfTableCharacters) {
    // Mostly letters and blanks, so that long runs agree and the forms
    // (е and ё, case) late in a text decide.
    const std::string chars = TableChars();
    const std::string common = cp1251::FromUtf8("еЕёЁаА ");
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string t(1 + random() % 7, ' ');
        for (char& c : t)
            c = random() % 3 ? common[random() % common.size()] : chars[random() % chars.size()];
        texts.push_back(t);
    }
    ExpectCollatorsOrder(texts);
}

TEST(DisplayOrder, TextsWithCharactersLeftToTheCollator) {
    const struct {
        const char* name;
        std::vector<std::string> texts;
    } cases[] = {
        {"a number sign weighs as No", {"\xB9 1", "No 1", "Nn 1", "Np 1", "N 1"}},
        {"an ellipsis weighs as three full stops", {"\x85", "...", "..", "..a", ".a"}},
        {"control characters weigh nothing", {"\x01\xE0", "\xE0", "\xE0\x02\xE1", "\xE0\xE1"}},
        {"quotes and dashes among letters",
         {"\xAB\xE0\xBB", "\xE0", "\x97\xE0", "\x96", "-\xE0", "\"\xE0\""}},
        {"other Cyrillic letters",
         {"\x80", "\x90", "\xA1", "\xA2", "\xB2", "\xB3", "\xE8", "\xE9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCollatorsOrder(c.texts);
    }
}

TEST(DisplayOrder, EntriesOfAGeneratedCity) {
    fixture::TempDir dir;
    WriteCity({3, 6000}, dir.path());
    const MapLoad load = LoadMap(dir.path(), nullptr);
    // An empty list passes ExpectCollatorsOrder, so a failed load must stop the test here.
    ASSERT_FALSE(load.Report.LoadError);
    std::vector<std::string> texts = StreetEntries(load.Map);
    // Gathered apart from texts, since growing texts inside a loop over it would invalidate the
    // loop's iterators. The set also keeps a house entry found in several streets once.
    std::set<std::string> houses;
    for (const auto& s : texts)
        for (auto& h : HouseEntries(load.Map, s)) houses.insert(std::move(h));
    texts.insert(texts.end(), houses.begin(), houses.end());
    ExpectCollatorsOrder(texts);
}

TEST(DisplayOrder, NoTexts) { ExpectCollatorsOrder({}); }

// Ёлка comes first because к precedes ь once ё is taken as a form of е; then ель and Ель (1, 4),
// then the three forms of сад (0, 2, 5), each group in input order.
TEST(DisplayOrder, OrderKeepsTextsOfOneRankAsGiven) {
    std::vector<std::string> texts;
    for (const char* t : {"Сад", "ель", "сад", "Ёлка", "Ель", "САД"})
        texts.push_back(cp1251::FromUtf8(t));
    EXPECT_EQ(DisplayOrder(NameEncoding::Windows1251).Order({texts.begin(), texts.end()}),
              (std::vector<uint32_t>{3, 1, 4, 0, 2, 5}));
}

}  // namespace
