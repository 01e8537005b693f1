/*
 * Checks the rules that build street and house entries from stored names, and those that leave the
 * street's kind out of what is shown. The first test runs the same UTF-8 expectations over both
 * encodings; the second runs each name through a naming that hides kinds and one that shows them.
 */
#include <gtest/gtest.h>

#include "platform/NameText.h"
#include "search/EntryForms.h"

using namespace tarvelin;

namespace {

using namespace entry_forms;

// The rules' fixed words and counts in either encoding give the same text.
TEST(EntryForms, TheSameEntriesInEitherEncoding) {
    for (const NameEncoding e : {NameEncoding::Windows1251, NameEncoding::Utf8}) {
        const auto bytes = [e](const char* utf8) { return NameFromUtf8(utf8, e); };
        const auto text = [e](const std::string& b) { return NameToUtf8(b, e); };
        // A name without a kind gets Улица; the abbreviation пл. is spelled out and moved behind
        // the name. BuildingPrefix goes the other way, leaves Улица out and ends in a blank.
        EXPECT_EQ(text(StreetEntryOfPart(bytes("Садовая"), e)), "Садовая Улица");
        EXPECT_EQ(text(StreetEntryOfPart(bytes("пл.Речная"), e)), "Речная Площадь");
        EXPECT_EQ(text(BuildingPrefix(bytes("Речная Площадь"), e)), "пл.Речная ");
        EXPECT_EQ(text(BuildingPrefix(bytes("Новая Лесная Улица"), e)), "Новая Лесная ");
        EXPECT_EQ(BuildingPrefix(bytes("Безпробела"), e), "");
        // The part before the slash is right-aligned in four columns and the rest fills two more,
        // so these entries are six wide: "5/2" becomes three blanks, 5 and /2. Width counts
        // characters, not bytes, since а takes two bytes in UTF-8.
        const struct {
            const char* house;
            const char* entry;
        } houses[] = {{"12", "  12  "},   {"5/2", "   5/2"},  {"10а", " 10а  "},
                      {"1234", "1234  "}, {"12к1", "12к1  "}, {"вл4/1", " вл4/1"}};
        for (const auto& h : houses) EXPECT_EQ(text(HouseEntryOf(bytes(h.house), e)), h.entry);
    }
}

TEST(EntryForms, WhatAMapWithoutKindsShows) {
    const MapNaming hidden{NameEncoding::Utf8, false}, shown{NameEncoding::Utf8, true};
    const struct {
        const char* entry;
        const char* street;  // shown where kinds are not
    } streets[] = {
        {"Sendlinger Straße Улица", "Sendlinger Straße"},
        {"Marienplatz Улица", "Marienplatz"},
        {"Речная Площадь", "Речная"},
        {" Переулок", " Переулок"},  // its kind alone: shown whole
        {"Безпробела", "Безпробела"},
    };
    for (const auto& s : streets) {
        EXPECT_EQ(ShownStreet(s.entry, hidden), s.street) << s.entry;
        EXPECT_EQ(ShownStreet(s.entry, shown), s.entry) << s.entry;
    }
    // A road name has its kind in front, a building name an abbreviation. The kind stays when
    // nothing would be left after it, as in "пл.".
    const struct {
        const char* name;
        const char* shown;
    } roads[] = {{"Улица Sendlinger Straße", "Sendlinger Straße"},
                 {"Площадь Речная", "Речная"},
                 {"Переулок ", "Переулок "},
                 {" ", " "},
                 {"Tal", "Tal"}},
      buildings[] = {
          {"Sonnenstraße 27", "Sonnenstraße 27"}, {"пл.Речная 3", "Речная 3"}, {"пл.", "пл."}};
    for (const auto& r : roads) {
        EXPECT_EQ(ShownRoadName(r.name, hidden), r.shown) << r.name;
        EXPECT_EQ(ShownRoadName(r.name, shown), r.name) << r.name;
    }
    for (const auto& b : buildings) {
        EXPECT_EQ(ShownBuildingName(b.name, hidden), b.shown) << b.name;
        EXPECT_EQ(ShownBuildingName(b.name, shown), b.name) << b.name;
    }
}

}  // namespace
