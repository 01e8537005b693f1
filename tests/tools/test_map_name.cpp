/*
 * Checks how an import names its map: after a place inside the extract's box, or after the input
 * file when no place counts. The table tests call the naming functions directly with places made
 * up here, all judged against one shared box. The last test goes the whole way, from a small
 * extract written to disk through the import to the name read back from the finished map.
 */
#include <gtest/gtest.h>

#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>

#include "platform/MapDescription.h"
#include "tests/support/LayerFixture.h"
#include "tools/import/MapName.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

using osmimport::OsmPlace;

const osmimport::Box kBox = {11.0, 48.0, 12.0, 49.0};  // middle 11.5 E, 48.5 N

// The population stays text, as a tag holds it, because turning it into a number is part of what
// the cases exercise; empty stands for a place without one.
OsmPlace Place(const char* name, const char* place, double lon, double lat,
               const char* population = "") {
    return {{lon, lat}, name, place, population};
}

// In the cases that rank places, the winner loses on a later rule: the Großstadt has 10
// inhabitants against 90000 and lies farther from the middle, yet its rank decides.
TEST(MapName, TheHighestRankThenTheLargestThenTheNearest) {
    const struct {
        const char* name;
        std::vector<OsmPlace> places;
        const char* want;
    } cases[] = {
        {"a city before a larger town",
         {Place("Stadt", "town", 11.5, 48.5, "90000"),
          Place("Großstadt", "city", 11.9, 48.9, "10")},
         "Großstadt"},
        {"a town before a village, a village before a suburb",
         {Place("Vorort", "suburb", 11.5, 48.5), Place("Dorf", "village", 11.2, 48.2),
          Place("Markt", "town", 11.1, 48.1)},
         "Markt"},
        {"of two towns the larger",
         {Place("Klein", "town", 11.5, 48.5, "1 200"), Place("Groß", "town", 11.1, 48.1, "12,000")},
         "Groß"},
        {"a known population before none",
         {Place("Ohne", "town", 11.5, 48.5), Place("Mit", "town", 11.1, 48.1, "3")},
         "Mit"},
        {"of equals the nearer to the middle",
         {Place("Fern", "village", 11.1, 48.9, "500"), Place("Nah", "village", 11.6, 48.4, "500")},
         "Nah"},
        {"a place outside the box does not count",
         {Place("Draußen", "city", 12.5, 48.5, "1000000"), Place("Drinnen", "village", 11.5, 48.5)},
         "Drinnen"},
        {"hamlets and localities name no map",
         {Place("Weiler", "hamlet", 11.5, 48.5), Place("Flur", "locality", 11.5, 48.5)},
         "munich"},
        {"no places", {}, "munich"},
    };
    // The path matters just for the last two cases, where no place qualifies and the file name
    // steps in.
    for (const auto& c : cases)
        EXPECT_EQ(osmimport::MapName(c.places, kBox, "/data/munich.osm.pbf"), c.want) << c.name;
}

// A dot alone does not start an extension: st.petersburg.osm keeps its first one. A file called
// just .osm keeps its whole name, which would otherwise be empty.
TEST(MapName, WithoutAPlaceTheFileNameWithoutItsExtensions) {
    const struct {
        const char* input;
        const char* want;
    } cases[] = {
        {"/x/munich.osm.pbf", "munich"},
        {"berlin-latest.osm.bz2", "berlin-latest"},
        {"a/b/de_bayreuth.osm.gz", "de_bayreuth"},
        {"st.petersburg.osm", "st.petersburg"},
        {"plain", "plain"},
        {".osm", ".osm"},
    };
    for (const auto& c : cases) EXPECT_EQ(osmimport::MapName({}, kBox, c.input), c.want) << c.input;
}

// Spaces, commas and dots between digits are passed over, while other text ends the number, so the
// year in "5000 (2010)" is not added to it. Text without a leading number gives 0, and a number
// too long for 64 bits must stay at a large value instead of wrapping round.
TEST(MapName, PopulationAsTaggedIsReadAsANumber) {
    const struct {
        const char* tag;
        unsigned long long want;
    } cases[] = {{"12345", 12345},       {"12 345", 12345},
                 {"1,234,567", 1234567}, {"1.234.567", 1234567},
                 {"5000 (2010)", 5000},  {"", 0},
                 {"about", 0},           {"99999999999999999999999", 9999999999999999999ULL}};
    for (const auto& c : cases) EXPECT_EQ(osmimport::PopulationOf(c.tag), c.want) << c.tag;
}

// The import writes the name the extract carries into map.ini, in its own letters.
TEST(MapName, TheImportWritesItToTheMapDescription) {
    fixture::TempDir dir;
    const std::string pbf = (dir.path() / "altstadt.osm.pbf").string();
    {
        osmium::io::Header header;
        // The box ends at 11.59 east and the city node lies at 11.60. A city outranks a suburb, so
        // the map would be called München if the box were not heeded.
        header.add_box(osmium::Box{11.56, 48.13, 11.59, 48.15});
        osmium::io::Writer writer{pbf, header};
        osmium::memory::Buffer buffer{1024, osmium::memory::Buffer::auto_grow::yes};
        using namespace osmium::builder::attr;
        const std::pair<double, double> corners[] = {
            {11.570, 48.140}, {11.571, 48.140}, {11.571, 48.141}, {11.570, 48.141}};
        for (int i = 0; i < 4; ++i)
            osmium::builder::add_node(buffer, _id(i + 1),
                                      _location(corners[i].first, corners[i].second));
        osmium::builder::add_node(buffer, _id(10), _location(11.575, 48.137),
                                  _tag("place", "suburb"), _tag("name", "München Altstadt"));
        osmium::builder::add_node(buffer, _id(11), _location(11.60, 48.14), _tag("place", "city"),
                                  _tag("name", "München"));  // outside the box
        // Node 1 comes again at the end, which closes the way into an outline.
        osmium::builder::add_way(buffer, _id(1), _nodes({1, 2, 3, 4, 1}), _tag("building", "yes"));
        writer(std::move(buffer));
        // Closing finishes the file before the import opens it, and reports a write error that the
        // writer's destructor would swallow.
        writer.close();
    }
    const auto out = dir.path() / "city";
    const ImportSummary s = ImportOsm({pbf, out.string()});
    EXPECT_EQ(s.mapName, "München Altstadt");
    // Read from the map's folder, not from the summary, so the umlaut has to survive both writing
    // and reading.
    EXPECT_EQ(ReadMapDescription(out).Name.toStdString(), "München Altstadt");
}

}  // namespace
