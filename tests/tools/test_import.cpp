/*
 * Checks the import of OpenStreetMap data, from single names and shapes up to whole towns that can
 * be searched. The first tests call the naming, cleaning, projection and clipping functions
 * directly. The later ones take a fixture, a file written on the spot or a shared extract, run
 * ImportOsm into a temporary directory, and compare its summary with the files on disk and with
 * the map that LoadMap reads back. Where finds are run, they work on that loaded map, which ties
 * the written names to the directories. Tests that write files each use a directory of their own,
 * so they do not depend on one another's order.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>
#include <unordered_set>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "platform/MapDescription.h"
#include "platform/NameText.h"
#include "search/Directory.h"
#include "search/Selection.h"
#include "tests/support/DirectoryRoundTrip.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/SharedExtractName.h"
#include "tests/support/StreetByStreet.h"
#include "tools/import/Geometry.h"
#include "tools/import/Naming.h"
#include "tools/import/OsmImport.h"
#include "tools/summary/MapSummary.h"

using namespace tarvelin;

namespace {

using osmimport::NameChanges;

// The kind word is recognised at either end of the name and in capitals too, and moves to the
// front. RoadName writes it in full, StreetLabel shortens it. A name without a kind, such as
// "Покровка", is filed as "Улица Покровка" but labelled plainly "Покровка", so the label never
// claims a kind the data did not give. Doubled spaces shrink to one.
TEST(ImportNaming, RoadsReadKindThenName) {
    const struct {
        const char* osm;
        const char* road;
        const char* label;
    } cases[] = {
        {"улица Маросейка", "Улица Маросейка", "ул. Маросейка"},
        {"Мясницкая улица", "Улица Мясницкая", "ул. Мясницкая"},
        {"Большой Златоустинский переулок", "Переулок Большой Златоустинский",
         "пер. Большой Златоустинский"},
        {"Чистопрудный бульвар", "Бульвар Чистопрудный", "бул. Чистопрудный"},
        {"Лубянская площадь", "Площадь Лубянская", "пл. Лубянская"},
        {"Варшавское шоссе", "Шоссе Варшавское", "ш. Варшавское"},
        {"Пречистенская набережная", "Набережная Пречистенская", "наб. Пречистенская"},
        {"Хохловский проезд", "Проезд Хохловский", "пр. Хохловский"},
        {"Сиреневая аллея", "Аллея Сиреневая", "ал. Сиреневая"},
        {"1-я Тверская-Ямская  улица", "Улица 1-я Тверская-Ямская", "ул. 1-я Тверская-Ямская"},
        {"Покровка", "Улица Покровка", "Покровка"},
        {"УЛИЦА Заречная", "Улица Заречная", "ул. Заречная"},
        {"Landstrasse", "Улица Landstrasse", "Landstrasse"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(osmimport::RoadName(c.osm), c.road) << c.osm;
        EXPECT_EQ(osmimport::StreetLabel(c.osm), c.label) << c.osm;
    }
}

// The kind is dropped for a street or a lane, while a square keeps "пл." joined to its name
// without a space. The number loses its inner spaces: "5 стр. 2" becomes "5стр.2". If the street
// is empty or the number is blank, the result is a single space, the same name an unaddressed
// building carries on the map.
TEST(ImportNaming, BuildingsReadStreetThenNumber) {
    const struct {
        const char* street;
        const char* number;
        const char* name;
    } cases[] = {
        {"улица Маросейка", "2/15", "Маросейка 2/15"},
        {"Мясницкая улица", "12 к1", "Мясницкая 12к1"},
        {"Лубянская площадь", "3", "пл.Лубянская 3"},
        {"Большой Златоустинский переулок", "5 стр. 2", "Большой Златоустинский 5стр.2"},
        {"Покровка", "10А", "Покровка 10А"},
        {"", "7", " "},
        {"улица Маросейка", "  ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(osmimport::BuildingName(c.street, c.number), c.name)
            << c.street << " " << c.number;
}

// A name keeps its letters, whatever their script; only what cannot stand
// in a names file or breaks its lines changes, and is counted.
TEST(ImportNaming, CleaningKeepsTheLettersAndCountsWhatItChanges) {
    // The expected counts stand in the order: characters turned into spaces, malformed sequences
    // replaced by U+FFFD, names composed. The first two count places: tab, CR, LF and NUL make 4,
    // and the cut-off pair E2 82 makes one replacement, not two. The third counts the name once,
    // although two of its letters were composed. The string with a NUL is given its length, 8,
    // because a plain literal would end at the NUL.
    const struct {
        const char* name;
        std::string input;
        const char* kept;
        NameChanges changes;
    } cases[] = {
        {"letters of any script",
         "Städtle Straße Мясницкая 東京",
         "Städtle Straße Мясницкая 東京",
         {}},
        {"line ends, tabs and NULs", std::string("a\tb\r\nc\0d", 8), "a b  c d", {4, 0, 0}},
        {"a line separator", "a\u2028b", "a b", {1, 0, 0}},
        {"malformed UTF-8",
         "Stra\xDF"
         "e \xE2\x82 x\xC3",
         "Stra\uFFFDe \uFFFD x\uFFFD",
         {0, 3, 0}},
        {"decomposed", "Cafe\u0301 и\u0306", "Café й", {0, 0, 1}},
        {"a question mark is the input's own", "Was?", "Was?", {}},
    };
    for (const auto& c : cases) {
        // CleanName reports through this argument, so each case starts from fresh counts and is
        // compared with what its own name changed.
        NameChanges changes;
        EXPECT_EQ(osmimport::CleanName(c.input, changes), c.kept) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

// The constructor takes west, south, east, north, and a call takes longitude before latitude.
// Swapping a pair would still compile, as all of them are plain numbers.
TEST(ImportGeometry, ProjectionIsInMetresFromTheNorthWestCorner) {
    const LocalProjection p(37.60, 55.75, 37.62, 55.76);
    const MapXY nw = p(37.60, 55.76), se = p(37.62, 55.75);
    EXPECT_NEAR(nw.x, 0, 1e-9);
    EXPECT_NEAR(nw.y, 0, 1e-9);
    // 0.01 degrees of latitude is 1112 m; 0.02 of longitude at 55.755 degrees north, 1252 m.
    EXPECT_NEAR(se.y, 1111.95, 0.1);
    // Metres per degree of longitude are taken at the box's middle latitude, 55.755, and not at
    // each point's own. One scale for the whole box keeps the projection linear, so it can be
    // turned back exactly.
    EXPECT_NEAR(se.x, 2 * 1111.95 * std::cos(55.755 * M_PI / 180), 0.1);
    EXPECT_GT(p(37.61, 55.7501).y, p(37.61, 55.7599).y);  // y grows to the south
}

// The box runs from 0 to 20 in x and from 0 to 10 in y. The line enters at (0, 5), leaves at (5,
// 10), runs outside along y = 20, comes back in at (15, 10) and leaves at (20, 5). That makes two
// parts with new end points on the edges, not one part with a false link along the border.
TEST(ImportGeometry, CuttingToTheBox) {
    const auto parts =
        ClipPolyline({{-10, 5}, {5, 5}, {5, 20}, {15, 20}, {15, 5}, {30, 5}}, 20, 10);
    // Stops the test on a wrong count, since the lines below index both parts.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(parts[0].front().x, 0, 1e-9);
    EXPECT_NEAR(parts[0].back().y, 10, 1e-9);
    EXPECT_NEAR(parts[1].back().x, 20, 1e-9);
    // A square of 10 by 10 that hangs over the north-west corner: only the quarter from (0, 0) to
    // (5, 5) is left, hence the area of 25.
    const auto square = ClipPolygon({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 20, 10);
    EXPECT_NEAR(RingArea(square), 25, 1e-9);
    // A ring wholly outside gives an empty result and not a sliver on the edge.
    EXPECT_TRUE(ClipPolygon({{30, 30}, {40, 30}, {40, 40}}, 20, 10).empty());
    for (const MapXY& p : square) EXPECT_TRUE(p.x >= 0 && p.y >= 0);
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(TARVELIN_TEST_FIXTURES) / name).string();
}

// Follows one small town through the whole chain: the summary first, then the loaded map, then the
// directories and the finds. The fixture mixes roads with a kind, without one and without a name,
// and buildings with and without an address.
TEST(Import, SmallFixture) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    const ImportSummary s = ImportOsm({Fixture("small.osm"), out.string()});
    EXPECT_EQ(s.buildings, 4u);
    EXPECT_EQ(s.addressedBuildings, 3u);
    EXPECT_EQ(s.addressesFromNodes, 1u);
    EXPECT_EQ(s.namedRoads, 3u);
    // "Landstrasse Vaduz Städtle": an ä is not in Windows-1251, so the names are UTF-8.
    EXPECT_EQ(s.encoding, NameEncoding::Utf8);
    // Two of the three named roads carry a kind. That is at least half, so the kinds are shown.
    EXPECT_EQ(s.roadsWithKind, 2u);
    EXPECT_TRUE(s.showKinds);
    EXPECT_EQ(s.mapName, "small");  // it names no place: the file's name
    const MapLoad load = LoadMap(out, nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    EXPECT_EQ(load.Map.MapMinX, 0);
    EXPECT_EQ(load.Map.MapMinY, 0);
    // The width in metres is fractional and the map's bounds are whole numbers, so the bound is
    // compared with the rounded width.
    EXPECT_LE(load.Map.MapMaxX, static_cast<int>(std::lround(s.width)));
    const NameEncoding encoding = load.Map.Encoding();
    EXPECT_EQ(encoding, NameEncoding::Utf8);
    // Stored names are bytes in the map's own encoding. Converting them to UTF-8 first lets them
    // be compared with the literals here. The index picks the layer: 0 holds the roads, 2 the
    // buildings.
    auto names = [&load, encoding](int layer) {
        std::vector<std::string> texts;
        for (const auto& n : load.Map.Layers()[layer]->Names)
            texts.push_back(NameToUtf8(n, encoding));
        return texts;
    };
    const auto roads = names(0), homes = names(2);
    EXPECT_NE(std::find(roads.begin(), roads.end(), "Улица Маросейка"), roads.end());
    EXPECT_NE(std::find(roads.begin(), roads.end(), "Улица Мясницкая"), roads.end());
    EXPECT_NE(std::find(roads.begin(), roads.end(), " "), roads.end());  // the unnamed footway
    EXPECT_NE(std::find(roads.begin(), roads.end(), "Улица Landstrasse Vaduz Städtle"),
              roads.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), "Маросейка 2/15"), homes.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), "Мясницкая 12к1"), homes.end());
    EXPECT_NE(std::find(homes.begin(), homes.end(), "пл.Лубянская 3"), homes.end());
    // The fourth building has no address, yet it keeps an entry, a single space, so that names and
    // figures stay in step.
    EXPECT_NE(std::find(homes.begin(), homes.end(), " "), homes.end());
    // The road that leaves the box is cut at its edge.
    for (const auto& f : load.Map.Layers()[0]->Figures)
        for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points)
            EXPECT_LE(p.X, s.width + 0.01);
    // The directories and the finds work on it.
    const auto streets = StreetEntries(load.Map);
    // The directory puts the name before the kind, the reverse of the map's "Улица Мясницкая", and
    // the finds below have to turn that order back.
    EXPECT_NE(std::find(streets.begin(), streets.end(), "Мясницкая Улица"), streets.end());
    FigureRefs selection;
    const QSize image(1000, 700);
    // This BuildingName is the one the directory uses, not osmimport's: it takes the encoding as
    // well. Given the directory's word order and a number padded with blanks, it must still arrive
    // at the stored "пл.Лубянская 3".
    EXPECT_TRUE(ShowBuildingView(load.Map, BuildingName("Лубянская Площадь", "   3  ", encoding),
                                 image, selection));
    EXPECT_TRUE(ShowStreetView(load.Map, RoadName("Маросейка Улица"), image, selection));
    EXPECT_TRUE(fixture::RunDirectoryRoundTrip(load.Map).AllFound());
}

// A PBF extract whose header states the date of its data, as replication
// extracts do; OSM XML has no such field.
void WritePbfWithDate(const std::filesystem::path& file, const char* timestamp) {
    osmium::io::Header header;
    header.set("osmosis_replication_timestamp", timestamp);
    header.add_box(osmium::Box{37.60, 55.75, 37.62, 55.76});
    osmium::io::Writer writer{file.string(), header};
    // The buffer grows as objects are added, so its starting size does not limit what can be
    // written.
    osmium::memory::Buffer buffer{1024, osmium::memory::Buffer::auto_grow::yes};
    using namespace osmium::builder::attr;
    const std::pair<double, double> corners[] = {
        {37.602, 55.756}, {37.603, 55.756}, {37.603, 55.7565}, {37.602, 55.7565}};
    // Node ids run from 1 to 4, and the way below refers to them by these numbers. It names node 1
    // again at its end, which closes the ring and makes it an area.
    for (int i = 0; i < 4; ++i)
        osmium::builder::add_node(buffer, _id(i + 1),
                                  _location(corners[i].first, corners[i].second));
    osmium::builder::add_way(buffer, _id(1), _nodes({1, 2, 3, 4, 1}), _tag("building", "yes"),
                             _tag("addr:street", "улица Маросейка"), _tag("addr:housenumber", "2"));
    writer(std::move(buffer));
    // Closing here finishes the file before the import reads it, and lets a write error surface as
    // an exception. The writer's destructor would swallow it.
    writer.close();
}

// The description tells where each map point lies: the box the map was cut
// to, and the very projection its points were placed with.
TEST(Import, DescriptionTurnsMapPointsBackIntoDegrees) {
    fixture::TempDir dir;
    const std::string pbf = (dir.path() / "dated.osm.pbf").string();
    WritePbfWithDate(pbf, "2020-07-14T21:21:02Z");
    using Box = std::array<double, 4>;
    const struct {
        const char* name;
        std::string input;
        // When empty, the import cuts to the box stated in the file itself.
        std::optional<Box> bbox;
        Box box;                  // west, south, east, north
        const char* extractDate;  // null: the input file's modification time
    } cases[] = {
        {"the file's own box", Fixture("small.osm"), {}, {37.60, 55.75, 37.62, 55.76}, nullptr},
        {"a box given",
         Fixture("small.osm"),
         Box{37.6015, 55.7525, 37.6155, 55.7585},
         {37.6015, 55.7525, 37.6155, 55.7585},
         nullptr},
        {"a dated extract", pbf, {}, {37.60, 55.75, 37.62, 55.76}, "2020-07-14T21:21:02Z"},
    };
    for (const auto& c : cases) {
        // All cases import into the same directory, so each later import must also replace the map
        // and the description left by the one before.
        const auto out = dir.path() / "city";
        ImportOsm({c.input, out.string(), c.bbox});
        const MapDescription d = ReadMapDescription(out);
        EXPECT_EQ(d.Source, "OpenStreetMap") << c.name;
        EXPECT_EQ(d.Attribution, "© OpenStreetMap contributors") << c.name;
        EXPECT_EQ(d.Licence, "ODbL 1.0") << c.name;
        if (c.extractDate) {
            EXPECT_EQ(d.ExtractDate, c.extractDate) << c.name;
        } else {
            const QDateTime modified = QFileInfo(QString::fromStdString(c.input)).lastModified();
            // The ISO text holds whole seconds while a file's time may be finer, so both are
            // compared as seconds. Comparing instants also makes the local time zone of the file's
            // time irrelevant.
            EXPECT_EQ(QDateTime::fromString(d.ExtractDate, Qt::ISODate).toSecsSinceEpoch(),
                      modified.toSecsSinceEpoch())
                << c.name << ": " << d.ExtractDate.toStdString();
            EXPECT_TRUE(d.ExtractDate.endsWith('Z')) << c.name;
        }
        const auto [west, south, east, north] = c.box;
        // The four edges are compared without a tolerance: they must come through the written
        // description unchanged, because the way back to degrees rests on them.
        EXPECT_EQ(d.BoxWest, west) << c.name;
        EXPECT_EQ(d.BoxSouth, south) << c.name;
        EXPECT_EQ(d.BoxEast, east) << c.name;
        EXPECT_EQ(d.BoxNorth, north) << c.name;
        ASSERT_TRUE(d.IsGeoReferenced()) << c.name;
        // Built from the expected box and not from the description, so that an error in what was
        // written cannot cancel itself out.
        const LocalProjection projection(west, south, east, north);
        // Two corners, two points inside and one beyond the north-east corner. The last shows that
        // the conversion goes on past the box and does not clamp to it.
        const std::pair<double, double> points[] = {
            {west, north}, {east, south}, {37.6023, 55.7561}, {37.6190, 55.7512}, {37.63, 55.77}};
        for (const auto& [lon, lat] : points) {
            const MapXY xy = projection(lon, lat);
            const auto back = d.LonLat(xy.x, xy.y);
            ASSERT_TRUE(back) << c.name;
            EXPECT_NEAR(back->first, lon, 1e-9) << c.name;
            EXPECT_NEAR(back->second, lat, 1e-9) << c.name;
        }
        // And the points on the map: the building at 37.602..37.603 E, 55.756..55.7565 N
        // has a corner there, to the centimetre its single floats hold.
        const MapLoad load = LoadMap(out, nullptr);
        bool cornerFound = false;
        for (const auto& f : load.Map.Layers()[2]->Figures)
            for (const TMyPoint& p : static_cast<const TPoligon&>(*f).Points) {
                // At this latitude 2e-7 degrees of longitude is about 1.3 cm and 1e-7 of latitude
                // about 1.1 cm, so a match allows for the rounding of the stored points and little
                // else.
                const auto at = d.LonLat(p.X, p.Y);
                cornerFound |=
                    std::abs(at->first - 37.602) < 2e-7 && std::abs(at->second - 55.7565) < 1e-7;
            }
        EXPECT_TRUE(cornerFound) << c.name;
    }
}

// Covers a file that is not there and one that breaks off inside an attribute. Both must end in
// ImportError, and neither may leave an output directory or a partial file.
TEST(Import, BadInputsAreClearErrorsAndLeaveNothingBehind) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    EXPECT_THROW(ImportOsm({(dir.path() / "missing.osm").string(), out.string()}), ImportError);
    fixture::WriteFile(dir.path() / "broken.osm", std::string("<osm><node id=\"1\" lat=\"x"));
    try {
        ImportOsm({(dir.path() / "broken.osm").string(), out.string()});
        // FAIL returns from the test, so an import that wrongly succeeds is reported here and the
        // check of the directory is not reached.
        FAIL() << "no error";
    } catch (const ImportError& e) {
        // The message has to name the file, or a user who imports several could not tell which one
        // is broken.
        EXPECT_NE(std::string(e.what()).find("broken.osm"), std::string::npos) << e.what();
    }
    // Looks at the parent directory, so leftovers beside the output would show as well as the
    // output itself. The one entry allowed is the input written above.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "broken.osm") << entry.path();
}

// What the tools print of the lists is what they take back: every street
// as --streets prints it lists its houses and is found, and so is every
// house as --houses prints it. Returns the first miss, or empty.
std::string FirstMissAsPrinted(const TownMap& map) {
    const QSize image(1000, 700);
    for (const std::string& street : StreetLines(map)) {
        // The answer is searched as text, so this relies on the JSON being written without a space
        // after the colon. The street is tried before its houses, so a street that cannot be found
        // is reported as such and not as its first house.
        if (FindStreetJson(map, street, image).find(R"("found":true)") == std::string::npos)
            return "street " + street;
        for (const std::string& house : HouseLines(map, street))
            if (FindBuildingJson(map, street, house, image).find(R"("found":true)") ==
                std::string::npos)
                return std::string("house ").append(street).append(" / ").append(house);
    }
    // A map without streets ends here too: empty means that nothing was missed, not that something
    // was looked up.
    return {};
}

// A file of names in many scripts: every name kept as OpenStreetMap spells
// it, none written as "?", and both lists and both finds work on them.
TEST(Import, NamesInManyScriptsAreKeptInUtf8) {
    fixture::TempDir dir;
    const auto out = dir.path() / "city";
    const ImportSummary s = ImportOsm({Fixture("scripts.osm"), out.string()});
    EXPECT_EQ(s.encoding, NameEncoding::Utf8);
    // Too few of the named roads carry a kind the import knows, so the streets are listed under
    // their own names. The spellings expected further down depend on this.
    EXPECT_FALSE(s.showKinds);
    EXPECT_EQ(s.controlCharacters, 2u);  // the tab of "Rue de la Paix", road and building
    EXPECT_EQ(s.normalised, 2u);         // "Cafe" and U+0301, road and building
    EXPECT_EQ(s.invalidUtf8, 0u);
    // The section is matched as one piece, so the order of its two keys and the line ends count as
    // well.
    EXPECT_NE(fixture::ReadFile(out / "map.ini").find("[Names]\nEncoding=UTF-8\nShowKinds=false\n"),
              std::string::npos);
    const MapLoad load = LoadMap(out, nullptr);
    ASSERT_TRUE(load.Report.LoadedCleanly());
    // A byte search is enough: in UTF-8 the byte of "?" does not occur inside a longer character,
    // so a hit would be a real question mark.
    for (const auto& layer : load.Map.Layers())
        for (const std::string_view n : layer->Names)
            EXPECT_EQ(n.find('?'), std::string_view::npos) << layer->Name << ": " << n;
    const std::vector<std::string> streets = StreetLines(load.Map);
    // Two of these differ from the file: "Café Straße" is listed with its accent composed, and
    // "Rue de la Paix" with a space where the file has a tab.
    for (const char* spelt :
         {"Ďáblická", "Ștefan cel Mare", "İstiklal Caddesi", "Đường Nguyễn Trãi", "Þingholtsstræti",
          "Ærøgade", "Café Straße", "Οδός Αθηνάς", "רחוב הרצל", "شارع الملك فيصل", "銀座通り",
          "长安街", "세종대로", "რუსთაველის გამზირი", "Մաշտոցի պողոտա", "महात्मा गांधी मार्ग",
          "ถนนสุขุมวิท", "вулиця Хрещатик", "Rue de la Paix"})
        EXPECT_NE(std::find(streets.begin(), streets.end(), spelt), streets.end()) << spelt;
    EXPECT_TRUE(fixture::RunDirectoryRoundTrip(load.Map).AllFound());
    EXPECT_EQ(FirstMissAsPrinted(load.Map), "");
}

// Names that Windows-1251 holds are written in it, as every import wrote
// them, and map.ini says nothing of them.
TEST(Import, RussianNamesStayWindows1251) {
    fixture::TempDir dir;
    // Two named roads, one with a kind and one without, and a triangular building with an address.
    // Every point lies within the bounds, so nothing is cut and the name files can be compared
    // whole.
    fixture::WriteFile(dir.path() / "ru.osm", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<osm version="0.6">
  <bounds minlat="55.75" minlon="37.60" maxlat="55.76" maxlon="37.62"/>
  <node id="1" lat="55.755" lon="37.601"/><node id="2" lat="55.755" lon="37.619"/>
  <node id="3" lat="55.756" lon="37.602"/><node id="4" lat="55.756" lon="37.603"/>
  <node id="5" lat="55.7565" lon="37.603"/>
  <way id="1"><nd ref="1"/><nd ref="2"/><tag k="highway" v="residential"/>
    <tag k="name" v="Покровка"/></way>
  <way id="2"><nd ref="2"/><nd ref="4"/><tag k="highway" v="residential"/>
    <tag k="name" v="улица Маросейка"/></way>
  <way id="3"><nd ref="3"/><nd ref="4"/><nd ref="5"/><nd ref="3"/><tag k="building" v="yes"/>
    <tag k="addr:street" v="Покровка"/><tag k="addr:housenumber" v="10А"/></way>
</osm>
)"));
    const auto out = dir.path() / "city";
    const ImportSummary s = ImportOsm({(dir.path() / "ru.osm").string(), out.string()});
    EXPECT_EQ(s.encoding, NameEncoding::Windows1251);
    EXPECT_TRUE(s.showKinds);  // one of the two named roads carries its kind: half is enough
    // A map with no such section is read as Windows-1251 with its kinds shown. The test on the
    // shared extracts checks that reading for the Russian towns.
    EXPECT_EQ(fixture::ReadFile(out / "map.ini").find("[Names]"), std::string::npos);
    // Compared as bytes, with the expected text converted first. Each name stands on its own line
    // ended by CR and LF, and the roads below follow the order of their ways in the extract.
    EXPECT_EQ(fixture::ReadFile(out / "Homes.ppy"), cp1251::FromUtf8("Покровка 10А\r\n"));
    EXPECT_EQ(fixture::ReadFile(out / "Roads.ppy"),
              cp1251::FromUtf8("Улица Покровка\r\nУлица Маросейка\r\n"));
}

// The shared extracts: each imports, loads cleanly, every entry of its lists
// finds something, every addressed building is listed, and the tools take
// back what they print of the lists. Russian towns keep Windows-1251 and
// their kinds; the others are UTF-8, spelt as OpenStreetMap spells them, and
// list their streets by their own names.
class SharedExtracts : public testing::TestWithParam<const char*> {};

TEST_P(SharedExtracts, RoundTripThroughTheDirectories) {
    // Without the directory or the extract the test is skipped, not failed, so the suite can run
    // on a machine that has no shared data.
    const char* shared = std::getenv("TARVELIN_SHARED_DIR");
    if (!shared)
        GTEST_SKIP() << "TARVELIN_SHARED_DIR is not set: the shared OpenStreetMap extracts are not "
                        "available";
    const auto input = std::filesystem::path(shared) / "osm" / GetParam();
    if (!std::filesystem::exists(input)) GTEST_SKIP() << input << " is missing";
    fixture::TempDir dir;
    const ImportSummary s = ImportOsm({input.string(), (dir.path() / "city").string()});
    const MapLoad load = LoadMap(dir.path() / "city", nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    const fixture::DirectoryRoundTrip r = fixture::RunDirectoryRoundTrip(load.Map);
    // Printed on success too, so the log shows how much each extract really put to the test.
    std::printf("%s: %d/%d street entries found, %d/%d houses found, %d/%d addresses listed\n",
                GetParam(), r.streetsFound, r.streets, r.pairsFound, r.pairs, r.addressesListed,
                r.addresses);
    // Makes sure the town has addresses at all. With none, the checks on houses would have nothing
    // to fail on.
    EXPECT_GT(s.addressedBuildings, 0u);
    EXPECT_TRUE(r.AllFound()) << (r.misses.empty() ? "" : r.misses.front());
    EXPECT_EQ(FirstMissAsPrinted(load.Map), "");
    // The file name's prefix alone decides what is expected, and the loaded encoding, the kinds
    // and the missing [Names] section must all agree with it.
    const bool russian = std::string(GetParam()).starts_with("ru_");
    EXPECT_EQ(load.Map.Encoding(), russian ? NameEncoding::Windows1251 : NameEncoding::Utf8);
    EXPECT_EQ(load.Map.Naming().ShowKinds, russian);
    EXPECT_EQ(
        fixture::ReadFile(dir.path() / "city" / "map.ini").find("[Names]") == std::string::npos,
        russian);
    // These towns are stored in UTF-8, so the file's raw bytes can be searched for the literals
    // directly. The letters must be there as themselves, not as "ss" or "ue".
    if (std::string(GetParam()).starts_with("de_")) {
        const std::string roads = fixture::ReadFile(dir.path() / "city" / "Roads.ppy");
        EXPECT_NE(roads.find("straße"), std::string::npos);
        EXPECT_NE(roads.find("ü"), std::string::npos);
    }
    const MapDescription d = ReadMapDescription(dir.path() / "city");
    EXPECT_EQ(d.Attribution, "© OpenStreetMap contributors");
    EXPECT_FALSE(d.ExtractDate.isEmpty());
    // The name reported by the import and the one read back from disk must be the same, and not
    // empty.
    EXPECT_EQ(d.Name.toStdString(), s.mapName);
    EXPECT_FALSE(s.mapName.empty());
    ASSERT_TRUE(d.IsGeoReferenced());
    // The map's top left corner is the box's north-west corner.
    EXPECT_EQ(d.LonLat(0, 0), std::pair(*d.BoxWest, *d.BoxNorth));
}

// Makes one test for each listed extract, named by SharedExtractName, so a failure shows which
// town it concerns.
INSTANTIATE_TEST_SUITE_P(Osm, SharedExtracts, testing::ValuesIn(fixture::kSharedExtracts),
                         fixture::SharedExtractName);

}  // namespace
