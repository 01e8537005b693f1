// The import's places: the named objects of the kinds of place, at their
// node or their area's pole, each kind counted, and nothing of them in the
// five layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "model/LoadLayer.h"
#include "model/MapLoader.h"
#include "platform/Cp1251.h"
#include "tests/support/LayerFixture.h"
#include "tools/import/OsmImport.h"
#include "tools/import/PlaceLayOut.h"
#include "tools/import/PlaceTags.h"

using namespace tarvelin;

namespace {

// A small extract: a building with a school in it (an area with the kind on
// the building), a museum mapped as a bare closed way, a pharmacy, a café
// without a name, a station twice (its node and its platform's), a stop,
// a pharmacy beyond the box, and two names of letters Windows-1251 lacks,
// one of them with a spelling it has.
std::string Extract(bool withPlaces) {
    // The bounds are the box places are held against: latitudes 55.7500 to 55.7600, longitudes
    // 37.6000 to 37.6200, so node 35 at latitude 55.7700 is outside. Way 10 is an L: its southern
    // half runs from longitude 37.6020 to 37.6040, its northern half only from 37.6030 to 37.6040.
    std::string osm = R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6" generator="test">
  <bounds minlat="55.7500" minlon="37.6000" maxlat="55.7600" maxlon="37.6200"/>
  <node id="1" lat="55.7550" lon="37.6010"/>
  <node id="2" lat="55.7550" lon="37.6190"/>
  <way id="1"><nd ref="1"/><nd ref="2"/><tag k="highway" v="residential"/><tag k="name" v="улица Маросейка"/></way>
  <node id="10" lat="55.7560" lon="37.6020"/>
  <node id="11" lat="55.7560" lon="37.6040"/>
  <node id="12" lat="55.7570" lon="37.6040"/>
  <node id="13" lat="55.7570" lon="37.6030"/>
  <node id="14" lat="55.7565" lon="37.6030"/>
  <node id="15" lat="55.7565" lon="37.6020"/>
  <way id="10"><nd ref="10"/><nd ref="11"/><nd ref="12"/><nd ref="13"/><nd ref="14"/><nd ref="15"/><nd ref="10"/>
    <tag k="building" v="yes"/><tag k="addr:street" v="улица Маросейка"/><tag k="addr:housenumber" v="2"/>
)";
    // These tags go in before way 10 is closed, so the school is the building itself and adds no
    // outline of its own. Street and building geometry stay the same in both variants, which the
    // comparison of the two imports rests on.
    if (withPlaces)
        osm += R"(    <tag k="amenity" v="school"/><tag k="name" v="Школа № 5"/>
)";
    osm += "  </way>\n";
    // Nodes 32 and 33 lie 0.0001 degrees apart each way and share kind and name, so only one is
    // kept. The museum carries no building tag and must not turn up among the houses.
    if (withPlaces)
        osm += R"(  <node id="20" lat="55.7530" lon="37.6100"/>
  <node id="21" lat="55.7530" lon="37.6110"/>
  <node id="22" lat="55.7535" lon="37.6110"/>
  <node id="23" lat="55.7535" lon="37.6100"/>
  <way id="20"><nd ref="20"/><nd ref="21"/><nd ref="22"/><nd ref="23"/><nd ref="20"/>
    <tag k="tourism" v="museum"/><tag k="name" v="Музей Маяковского"/></way>
  <node id="30" lat="55.7545" lon="37.6050"><tag k="amenity" v="pharmacy"/><tag k="name" v="Аптека №1"/></node>
  <node id="31" lat="55.7545" lon="37.6060"><tag k="amenity" v="cafe"/></node>
  <node id="32" lat="55.7520" lon="37.6150"><tag k="railway" v="station"/><tag k="name" v="Kursky"/></node>
  <node id="33" lat="55.7521" lon="37.6151"><tag k="public_transport" v="station"/><tag k="train" v="yes"/><tag k="name" v="Kursky"/></node>
  <node id="34" lat="55.7540" lon="37.6080"><tag k="highway" v="bus_stop"/><tag k="name" v="Чистые пруды"/></node>
  <node id="35" lat="55.7700" lon="37.6050"><tag k="amenity" v="pharmacy"/><tag k="name" v="Далеко"/></node>
  <node id="36" lat="55.7546" lon="37.6070"><tag k="shop" v="clothes"/><tag k="name" v="Bô"/></node>
  <node id="37" lat="55.7547" lon="37.6090"><tag k="amenity" v="cafe"/><tag k="name" v="東京"/></node>
)";
    return osm + "</osm>\n";
}

struct Imported {
    ImportSummary summary;
    MapLoad load;
};

// File and folder names depend on withPlaces, so both variants fit into one TempDir without
// overwriting each other. Reading the result back through LoadMap makes the tests judge what is on
// disk, not what the importer held in memory.
Imported Import(const fixture::TempDir& dir, bool withPlaces) {
    const auto input = dir.path() / (withPlaces ? "with.osm" : "without.osm");
    fixture::WriteFile(input, Extract(withPlaces));
    const auto out = dir.path() / (withPlaces ? "with" : "without");
    ImportSummary summary = ImportOsm({input.string(), out.string()});
    return {summary, LoadMap(out, nullptr)};
}

TEST(PlaceImport, NamedPlacesAtTheirNodeOrTheirAreasPoleCountedByKind) {
    fixture::TempDir dir;
    const Imported city = Import(dir, true);
    // The whole map is compared, so a kind with nothing kept must be absent, not zero: there is no
    // "cafe", as one café has no name and the other's cannot be spelt.
    EXPECT_EQ(city.summary.places, (std::map<std::string, size_t>{{"bus_stop", 1},
                                                                  {"clothes", 1},
                                                                  {"museum", 1},
                                                                  {"pharmacy", 1},
                                                                  {"school", 1},
                                                                  {"station", 1}}));
    // The Russian names keep the map in Windows-1251: "Bô" is spelt "Bo", and
    // a name the code page cannot spell is left out.
    EXPECT_EQ(city.load.Map.Encoding(), NameEncoding::Windows1251);
    // at() throws if a reason was never recorded, which fails the test too. The three are "東京",
    // the pharmacy north of the box and the second "Kursky".
    EXPECT_EQ(city.summary.skipped.at("places whose names Windows-1251 cannot spell"), 1u);
    EXPECT_EQ(city.summary.skipped.at("places outside the map"), 1u);
    EXPECT_EQ(city.summary.skipped.at("places of a kind and name kept close by"), 1u);
    ASSERT_TRUE(city.load.Report.LoadedCleanly());
    EXPECT_FALSE(city.load.Report.PlacesWarning);
    const PlaceLayer& places = city.load.Map.Places();
    ASSERT_EQ(places.size(), 6u);
    EXPECT_TRUE(places.Layer.Visible);
    EXPECT_GT(places.Layer.MinScale, 0);
    // Keyed in UTF-8 so that this source's literals can look up names the layer keeps in
    // Windows-1251. The six names differ, so none overwrites another.
    std::map<std::string, TMyPoint> at;
    for (size_t i = 0; i < places.size(); ++i) {
        at[cp1251::ToUtf8(places.Layer.NameOf(i))] = places.At(i);
        EXPECT_NE(places.KindOf(i), kUnknownPlaceKind);
    }
    // Fatal, because at[...] below would insert a default point for a missing name, and the
    // position checks would then judge that point.
    ASSERT_EQ(at.count("Школа № 5"), 1u);
    EXPECT_EQ(at.count("Bo"), 1u);
    // The school lies in its L-shaped building: in its wide lower part, not at its box's middle.
    const TFigure* school = nullptr;
    // The loop leaves the last figure in school; the extract has one building, so that is the L.
    // The pointer is borrowed from the map in city.
    for (const auto& f : city.load.Map.Layer(LayerRole::Homes).Figures) school = f.get();
    ASSERT_NE(school, nullptr);
    const TMapRect box = school->GetBounds();
    const TMyPoint s = at["Школа № 5"];
    EXPECT_GT(s.X, box.Left);
    EXPECT_LT(s.X, box.Right);
    // The box's middle, 55.7565 by 37.6030, is node 14, the L's inner corner, so a point taken
    // there would sit on the outline. Y grows southwards, so the wide southern half has the larger
    // Y.
    EXPECT_GT(s.Y, box.Top + (box.Bottom - box.Top) / 2) << "in the part two cells wide";
    // The museum at the middle of its square.
    const TMyPoint m = at["Музей Маяковского"];
    const TMyPoint pharmacy = at["Аптека №1"];
    // The square's middle is 55.75325 by 37.6105, the pharmacy 55.7545 by 37.6050: further east is
    // a larger X, further south a larger Y.
    EXPECT_GT(m.X, pharmacy.X);
    EXPECT_GT(m.Y, pharmacy.Y);
}

// The places add their own layer and map.ini's section, and nothing else.
TEST(PlaceImport, TheFiveLayersAreThoseOfTheExtractWithoutPlaces) {
    fixture::TempDir dir;
    const Imported with = Import(dir, true), without = Import(dir, false);
    // Both files of each layer must match byte for byte, so even a changed order of figures or
    // names would show.
    for (const std::string& layer : LayerNames)
        for (const auto& file : {GeometryFilePath("", layer), NamesFilePath("", layer)})
            EXPECT_EQ(ReadWholeFile(dir.path() / "with" / file),
                      ReadWholeFile(dir.path() / "without" / file))
                << file;
    EXPECT_TRUE(without.load.Map.Places().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "without" / "Places.lyr"));
    EXPECT_TRUE(without.summary.places.empty());
    const auto ini = ReadWholeFile(dir.path() / "with" / "map.ini");
    EXPECT_NE(std::string(ini.begin(), ini.end()).find("[Places]\nKind0="), std::string::npos);
}

TEST(PlaceImport, NamesSpeltInWindows1251WhereTheyCanBe) {
    const struct {
        const char* utf8;
        // nullopt means the name is refused whole: in "Bäckerei 東" the first word could be spelt,
        // but one impossible character is enough to leave nothing.
        std::optional<std::string> bytes;
    } cases[] = {
        {"Аптека №1", cp1251::FromUtf8("Аптека №1")},
        {"Bô", "Bo"},
        {"Café Łódź", "Cafe Lodz"},
        {"東京", std::nullopt},
        {"Bäckerei 東", std::nullopt},
    };
    osmimport::Windows1251Speller speller;
    for (const auto& c : cases) EXPECT_EQ(speller.Spell(c.utf8), c.bytes) << c.utf8;
}

TEST(PlaceTags, KindsByTheirTags) {
    using Tags = std::map<std::string, std::string>;
    // Some rows pin which tag wins: amenity=restaurant beats tourism=hotel, and station=subway
    // refines railway=station. Others pin the fallbacks: shop=pet becomes the general "shop",
    // while shop=vacant is no place at all.
    const struct {
        Tags tags;
        const char* kind;  // null: none
    } cases[] = {
        {{{"amenity", "pharmacy"}}, "pharmacy"},
        {{{"healthcare", "pharmacy"}}, "pharmacy"},
        {{{"railway", "station"}}, "station"},
        {{{"railway", "station"}, {"station", "subway"}}, "subway_station"},
        {{{"public_transport", "station"}, {"bus", "yes"}}, "bus_station"},
        {{{"public_transport", "platform"}, {"tram", "yes"}}, "tram_stop"},
        {{{"public_transport", "platform"}, {"train", "yes"}}, nullptr},
        {{{"railway", "tram_stop"}, {"public_transport", "stop_position"}}, "tram_stop"},
        {{{"shop", "bakery"}}, "bakery"},
        {{{"shop", "pet"}}, "shop"},
        {{{"shop", "vacant"}}, nullptr},
        {{{"amenity", "pub"}}, "bar"},
        {{{"amenity", "bench"}}, nullptr},
        {{{"tourism", "hotel"}, {"amenity", "restaurant"}}, "restaurant"},
        {{{"historic", "castle"}}, "castle"},
        {{{"historic", "wayside_cross"}}, nullptr},
        {{{"leisure", "park"}}, "park"},
        {{{"office", "government"}}, "office"},
        {{{"building", "yes"}}, nullptr},
    };
    for (const auto& c : cases) {
        // The lookup answers null for an absent key. The pointers it hands out lead into c.tags,
        // which outlives the call.
        const int kind = osmimport::PlaceKindOfTags([&](std::string_view key) -> const char* {
            const auto it = c.tags.find(std::string(key));
            return it == c.tags.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(kind, c.kind ? PlaceKindOf(c.kind) : kUnknownPlaceKind)
            << testing::PrintToString(c.tags);
    }
}

}  // namespace
