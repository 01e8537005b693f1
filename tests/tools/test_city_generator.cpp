/*
 * Checks the synthetic city both as layers in memory, from GenerateCity, and as files that
 * WriteCity writes and LoadMap reads back. The same seed must give the same bytes, so whole layers
 * and files are compared, while the number of buildings is held to the number asked for within a
 * few percent. Names are stored in CP1251 but spelled in UTF-8 here: HasName converts the wanted
 * name to the map's bytes, and AnyName converts stored names for its predicate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/LayerWriter.h"
#include "model/LoadLayer.h"
#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "platform/MapDescription.h"
#include "tests/support/LayerFixture.h"
#include "tools/gen/CityGenerator.h"

using namespace tarvelin;

namespace {

// Compares whole names, blanks included: " Школа №3" is found only with its leading blank.
bool HasName(const TLayer& layer, const std::string& utf8) {
    const std::string bytes = cp1251::FromUtf8(utf8);
    return std::find(layer.Names.begin(), layer.Names.end(), bytes) != layer.Names.end();
}

template <class Pred>
bool AnyName(const TLayer& layer, Pred pred) {
    // The predicate sees UTF-8, where a Cyrillic letter takes two bytes; it should compare
    // strings, not single chars.
    return std::any_of(layer.Names.begin(), layer.Names.end(),
                       [&](std::string_view n) { return pred(cp1251::ToUtf8(n)); });
}

std::vector<uint8_t> FileText(const std::filesystem::path& path) { return ReadWholeFile(path); }

TEST(CityGenerator, SameSeedSameCityOtherSeedOtherCity) {
    const auto a = GenerateCity({7, 800});
    const auto b = GenerateCity({7, 800});
    const auto c = GenerateCity({8, 800});
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(SerializeLayerGeometry(*a[i]), SerializeLayerGeometry(*b[i]));
        EXPECT_EQ(SerializeLayerNames(*a[i]), SerializeLayerNames(*b[i]));
    }
    // One differing layer, the buildings, is enough for another city; the other four are not
    // required to differ.
    EXPECT_NE(SerializeLayerGeometry(*a[2]), SerializeLayerGeometry(*c[2]));
}

TEST(CityGenerator, WritesAMapTheLoaderAccepts) {
    fixture::TempDir dir;
    const CityStats stats = WriteCity({1, 4500}, dir.path());
    // Within 225 either way, so from 4275 to 4725 buildings.
    EXPECT_NEAR(stats.buildings, 4500, 4500 * 0.05);
    const MapLoad load = LoadMap(dir.path(), nullptr);
    const MapLoadReport& report = load.Report;
    EXPECT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    EXPECT_EQ(load.Map.MapMinX, 0);
    EXPECT_EQ(load.Map.MapMinY, 0);
    EXPECT_GT(load.Map.MapMaxX, 2000);
    EXPECT_GT(load.Map.MapMaxY, 1500);
    for (const auto& layer : load.Map.Layers()) {
        EXPECT_TRUE(layer->Visible) << layer->Name;
        for (const auto& f : layer->Figures) {
            // A layer without styles still admits style 0, hence the max with 1. The cast makes a
            // negative style a huge number, which fails the same test.
            ASSERT_LT(static_cast<size_t>(f->Style), std::max<size_t>(1, layer->StyleCount()));
            // Has to come before the static_cast below, which checks nothing: a text is not a
            // TPoligon.
            if (f->Kind == KindText) continue;
            for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points) {
                ASSERT_GE(p.X, 0);
                ASSERT_GE(p.Y, 0);
            }
        }
    }
    EXPECT_EQ(static_cast<int>(load.Map.Layers()[2]->Figures.size()), stats.buildings);
    // Its description: lengths in metres for the scale bar, no credit, no place on the Earth.
    const MapDescription d = ReadMapDescription(dir.path());
    EXPECT_EQ(d.Source, "Synthetic city");
    EXPECT_TRUE(d.Attribution.isEmpty());
    // An ASSERT, because the next line dereferences MetresPerUnit.
    ASSERT_TRUE(d.HasUnits());
    EXPECT_EQ(*d.MetresPerUnit, 1);
    EXPECT_FALSE(d.IsGeoReferenced());
    EXPECT_FALSE(d.BoxWest);
}

TEST(CityGenerator, NamesFollowTheNamingConvention) {
    const auto city = GenerateCity({1, 4500});
    // Layers are taken by position: 0 the roads, 2 the buildings, 4 the street names written with
    // "ул. ".
    const TLayer &roads = *city[0], &homes = *city[2], &street = *city[4];
    EXPECT_TRUE(AnyName(roads, [](const std::string& n) { return n.starts_with("Улица "); }));
    for (const char* kind : {"Проспект ", "Переулок ", "Бульвар ", "Площадь ", "Набережная "})
        EXPECT_TRUE(AnyName(roads, [&](const std::string& n) { return n.starts_with(kind); }))
            << kind;
    EXPECT_TRUE(HasName(roads, "Улица Садовая"));
    EXPECT_TRUE(HasName(roads, "Улица Новая Лесная"));
    EXPECT_TRUE(HasName(roads, "Площадь Речная"));
    // A road carries its kind in front, but its buildings drop the word "Улица": "Улица Садовая"
    // has "Садовая 12". A square's buildings keep a short form, so "Площадь Речная" has "пл.Речная
    // 3".
    EXPECT_TRUE(HasName(homes, "Садовая 12") || HasName(homes, "Садовая 11"));
    EXPECT_TRUE(HasName(homes, "пл.Речная 3"));
    EXPECT_TRUE(
        AnyName(homes, [](const std::string& n) { return n.find('/') != std::string::npos; }));
    EXPECT_TRUE(AnyName(homes, [](const std::string& n) { return n.ends_with("а"); }));
    EXPECT_TRUE(AnyName(street, [](const std::string& n) { return n.starts_with("ул. "); }));
    // The odd names every reader must cope with.
    EXPECT_TRUE(HasName(homes, " Школа №3"));
    EXPECT_TRUE(AnyName(homes, [](const std::string& n) { return n.ends_with("\""); }));
    EXPECT_TRUE(HasName(homes, " "));
    // Looks for a name in lower case whose capitalised twin is there too, as "садовая 12" beside
    // "Садовая 12" would be. Names starting with "пл." are lower case by convention and do not
    // count. QString is used because changing the case needs whole letters, not UTF-8 bytes.
    EXPECT_TRUE(AnyName(homes, [&](const std::string& n) {
        const QString q = QString::fromStdString(n);
        return !q.isEmpty() && q[0].isLower() && q[0].isLetter() &&
               !q.startsWith(QString::fromUtf8("пл.")) &&
               HasName(homes, (q.left(1).toUpper() + q.mid(1)).toStdString());
    }));
}

// Places come in the city's own buildings, a station, pharmacies, schools
// and cafés first; the five layers are those of the city without them.
TEST(CityGenerator, PlacesInItsBuildingsLeaveTheFiveLayersAsTheyAre) {
    fixture::TempDir plain, withPlaces;
    WriteCity({1, 4500}, plain.path());
    // The third number asks for places; the seed and the number of buildings stay those of the
    // plain city.
    const CityStats stats = WriteCity({1, 4500, 40}, withPlaces.path());
    EXPECT_EQ(stats.places, 40);
    for (const std::string& layer : LayerNames)
        for (const char* ext : {".lyr", ".ppy"})
            EXPECT_EQ(FileText(plain.path() / (layer + ext)),
                      FileText(withPlaces.path() / (layer + ext)))
                << layer << ext;
    EXPECT_FALSE(std::filesystem::exists(plain.path() / "Places.lyr"));

    const MapLoad load = LoadMap(withPlaces.path(), nullptr);
    EXPECT_TRUE(load.Report.LoadedCleanly());
    EXPECT_FALSE(load.Report.PlacesWarning);
    const PlaceLayer& places = load.Map.Places();
    // The loops and KindOf(0) below rely on this count, so a wrong one ends the test.
    ASSERT_EQ(places.size(), 40u);
    EXPECT_TRUE(places.Layer.Visible);
    EXPECT_GT(places.Layer.MinScale, 0);
    EXPECT_EQ(places.KindOf(0), PlaceKindOf("station"));
    std::set<std::string> kinds;
    for (size_t i = 0; i < places.size(); ++i) {
        // Must stop the test before the next line, which uses the kind as an index into
        // PlaceKinds().
        ASSERT_NE(places.KindOf(i), kUnknownPlaceKind);
        kinds.insert(PlaceKinds()[static_cast<size_t>(places.KindOf(i))].id);
    }
    for (const char* kind : {"station", "pharmacy", "school", "cafe"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    EXPECT_TRUE(HasName(places.Layer, "Аптека №1"));
    EXPECT_TRUE(HasName(places.Layer, "Кафе «Ромашка»"));
    // Each in an addressed building: inside its bounds.
    const TLayer& homes = load.Map.Layer(LayerRole::Homes);
    for (size_t i = 0; i < places.size(); ++i) {
        const TMyPoint p = places.At(i);
        const bool inside =
            std::any_of(homes.Figures.begin(), homes.Figures.end(), [&](const auto& f) {
                // Figures other than polygons are passed over, and so are buildings whose name
                // starts with a blank, such as " Школа №3", which have no address. A place found
                // only in one of those fails.
                if (f->Kind != KindPolygon ||
                    homes.NameOf(static_cast<size_t>(f->Index)).starts_with(" "))
                    return false;
                // The bounding rectangle stands in for the outline, so a point in the notch of an
                // L-shaped building would pass as well.
                const TMapRect r = f->GetBounds();
                return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
            });
        EXPECT_TRUE(inside) << i;
    }
    // The same seed, the same places.
    fixture::TempDir again;
    WriteCity({1, 4500, 40}, again.path());
    for (const char* ext : {".lyr", ".ppy"})
        EXPECT_EQ(FileText(again.path() / (kPlacesLayerName + ext)),
                  FileText(withPlaces.path() / (kPlacesLayerName + ext)))
            << ext;
}

TEST(CityGenerator, BenchmarkSizedCity) {
    CityStats stats;
    const auto city = GenerateCity({1, 200000}, &stats);
    EXPECT_NEAR(stats.buildings, 200000, 200000 * 0.03);
    EXPECT_EQ(city[2]->Figures.size(), city[2]->Names.size());
    // Layer 3 holds one figure for each addressed building, so it may be smaller than layer 2,
    // where every building has its figure and its name.
    EXPECT_EQ(city[3]->Figures.size(), static_cast<size_t>(stats.addressedBuildings));
}

}  // namespace
