// The tools' command lines: --help and --version answer on standard output
// and succeed; a bad command line is one line on standard error that names
// the tool and the problem, and status 2, before anything is read or written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

// The folder of the built tools, set by the build as a string macro.
const std::string kBin = TARVELIN_BIN_DIR;

struct Tool {
    const char* program;
    std::vector<const char*> helpShows;  // the options and arguments --help must name
};

// The help test walks this table, so a new tool or option is covered once it has its entry here.
// The texts must match the help output letter for letter, value names included.
const Tool kTools[] = {
    {"tarvelin-gen", {"OUT_DIR", "--seed <N>", "--buildings <N>", "--places <N>"}},
    {"tarvelin-import", {"INPUT", "OUT_DIR", "--bbox <MINLON,MINLAT,MAXLON,MAXLAT>"}},
    {"tarvelin-render",
     {"DIR", "--size <WxH>", "--view <SCALE,OFFX,OFFY>", "--select <LAYER,INDEX>", "--depth <BITS>",
      "--ratio <R>", "--overlays", "-o, --output <OUT.png>"}},
    {"tarvelin-inspect",
     {"DIR", "[HOUSE]", "--streets", "--houses <STREET>", "--find-building <STREET>",
      "--find-street <STREET>", "--size <WxH>", "--search <TEXT>", "--view <SCALE,OFFX,OFFY>"}},
};

// The full path a tool is started by. The usage line repeats this path, while the version line and
// the error lines carry the bare program name.
std::string Program(const char* tool) { return kBin + "/" + tool; }

TEST(ToolCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    for (const Tool& tool : kTools) {
        const fixture::ToolRun help = fixture::RunTool(Program(tool.program), {"--help"});
        EXPECT_EQ(help.exitCode, 0) << tool.program;
        // rfind with position 0 can only match at the very start, so this demands that the output
        // begins with the usage line and does not merely contain it.
        EXPECT_EQ(help.out.rfind("Usage: " + Program(tool.program) + " [options]", 0), 0u)
            << tool.program << ": " << help.out;
        for (const char* shown : tool.helpShows)
            EXPECT_NE(help.out.find(shown), std::string::npos) << tool.program << ": " << shown;
        EXPECT_EQ(help.err, "") << tool.program;

        const fixture::ToolRun version = fixture::RunTool(Program(tool.program), {"--version"});
        EXPECT_EQ(version.exitCode, 0) << tool.program;
        // TARVELIN_VERSION must be a string literal, as it is joined to its neighbours at compile
        // time. The comparison is exact: name, one space, version, newline and nothing more.
        EXPECT_EQ(version.out, std::string(tool.program) + " " TARVELIN_VERSION "\n");
        EXPECT_EQ(version.err, "") << tool.program;
    }
}

// Each row breaks one rule of a command line. Rows for values cover both text that does not parse,
// like a seed of x, and numbers that parse but are out of range, like a view scale of nan, inf or
// 0. An unknown option is reported without its dashes: --colour becomes 'colour'.
TEST(ToolCommandLine, BadCommandLinesAreOneLineAndStatusTwo) {
    fixture::TempDir dir;
    // Only a path: the folder is never made. A row that names it must still fail on its command
    // line and not on the missing map, which shows that the arguments are judged first. It also
    // lets the last check expect an empty directory.
    const std::string folder = (dir.path() / "map").string();
    const std::string picture = (dir.path() / "out.png").string();
    const struct {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        const char* said;  // what the line says after "<program>: "
    } cases[] = {
        {"gen: unknown option", "tarvelin-gen", {folder, "--colour"}, "unknown option 'colour'"},
        {"gen: no folder", "tarvelin-gen", {"--seed", "2"}, "missing OUT_DIR"},
        {"gen: two folders", "tarvelin-gen", {folder, folder}, "unexpected argument"},
        {"gen: seed no number", "tarvelin-gen", {folder, "--seed", "x"}, "--seed: 'x' is not"},
        {"gen: no buildings", "tarvelin-gen", {folder, "--buildings", "0"}, "--buildings: '0'"},
        {"gen: places below none", "tarvelin-gen", {folder, "--places", "-1"}, "--places: '-1'"},
        {"gen: seed without value",
         "tarvelin-gen",
         {folder, "--seed"},
         "missing value after '--seed'"},
        {"import: unknown option",
         "tarvelin-import",
         {"in.osm", folder, "-x"},
         "unknown option 'x'"},
        {"import: no folder", "tarvelin-import", {"in.osm"}, "missing OUT_DIR"},
        {"import: three numbers for a box",
         "tarvelin-import",
         {"in.osm", folder, "--bbox", "1,2,3"},
         "--bbox: '1,2,3' is not MINLON,MINLAT,MAXLON,MAXLAT"},
        {"import: a box of no numbers",
         "tarvelin-import",
         {"in.osm", folder, "--bbox", "nan,nan,nan,nan"},
         "--bbox: 'nan,nan,nan,nan': longitudes must lie between -180 and 180"},
        {"import: west beyond east",
         "tarvelin-import",
         {"in.osm", folder, "--bbox", "37.7,55.7,37.6,55.8"},
         "the west edge must lie west of the east edge"},
        {"import: the poles",
         "tarvelin-import",
         {"in.osm", folder, "--bbox", "-180,-90,180,90"},
         "latitudes must lie between -85 and 85"},
        {"render: unknown option",
         "tarvelin-render",
         {folder, "--zoom", "2"},
         "unknown option 'zoom'"},
        {"render: no folder", "tarvelin-render", {"--size", "10x10", "-o", picture}, "missing DIR"},
        {"render: no size", "tarvelin-render", {folder, "-o", picture}, "missing --size"},
        {"render: no output", "tarvelin-render", {folder, "--size", "10x10"}, "missing -o"},
        {"render: size of no width",
         "tarvelin-render",
         {folder, "--size", "0x10", "-o", picture},
         "--size: '0x10' is not"},
        {"render: depth of 8",
         "tarvelin-render",
         {folder, "--size", "10x10", "--depth", "8", "-o", picture},
         "--depth: '8' is not 16 or 24"},
        {"render: ratio of 5",
         "tarvelin-render",
         {folder, "--size", "10x10", "--ratio", "5", "-o", picture},
         "--ratio: '5' is not"},
        {"render: view of two numbers",
         "tarvelin-render",
         {folder, "--size", "10x10", "--view", "1,2", "-o", picture},
         "--view: '1,2' is not"},
        {"render: view of no scale",
         "tarvelin-render",
         {folder, "--size", "10x10", "--view", "nan,0,0", "-o", picture},
         "--view: 'nan,0,0' is not SCALE,OFFX,OFFY with a scale above 0"},
        {"render: view of an endless scale",
         "tarvelin-render",
         {folder, "--size", "10x10", "--view", "inf,0,0", "-o", picture},
         "--view: 'inf,0,0' is not"},
        {"render: view of a scale of 0",
         "tarvelin-render",
         {folder, "--size", "10x10", "--view", "0,0,0", "-o", picture},
         "--view: '0,0,0' is not"},
        {"render: selection without index",
         "tarvelin-render",
         {folder, "--size", "10x10", "--select", "Homes", "-o", picture},
         "--select: 'Homes'"},
        {"render: beyond the largest side",
         "tarvelin-render",
         {folder, "--size", "9000x10", "--ratio", "2", "-o", picture},
         "an image of 9000 x 10"},
        {"inspect: unknown option",
         "tarvelin-inspect",
         {folder, "--roads"},
         "unknown option 'roads'"},
        {"inspect: no folder", "tarvelin-inspect", {"--streets"}, "missing DIR"},
        {"inspect: two lists",
         "tarvelin-inspect",
         {folder, "--streets", "--houses", "A"},
         "--streets and --houses exclude each other"},
        {"inspect: find without size",
         "tarvelin-inspect",
         {folder, "--find-street", "A"},
         "missing --size WxH for --find-street"},
        {"inspect: size without find",
         "tarvelin-inspect",
         {folder, "--streets", "--size", "9x9"},
         "--size is for --find-building, --find-street and --search only"},
        {"inspect: view without search",
         "tarvelin-inspect",
         {folder, "--find-street", "A", "--size", "9x9", "--view", "1,0,0"},
         "--view is for --search only"},
        {"inspect: view without size",
         "tarvelin-inspect",
         {folder, "--search", "A", "--view", "1,0,0"},
         "missing --size WxH for --view"},
        {"inspect: view of no scale",
         "tarvelin-inspect",
         {folder, "--search", "A", "--size", "9x9", "--view", "0,0,0"},
         "--view: '0,0,0' is not"},
        {"inspect: building without house",
         "tarvelin-inspect",
         {folder, "--find-building", "A", "--size", "9x9"},
         "missing HOUSE"},
        {"inspect: house without find",
         "tarvelin-inspect",
         {folder, "12"},
         "unexpected argument '12'"},
        {"inspect: size beyond the largest side",
         "tarvelin-inspect",
         {folder, "--find-street", "A", "--size", "20001x10"},
         "--size: '20001x10' is not"},
    };
    for (const auto& c : cases) {
        const fixture::ToolRun run = fixture::RunTool(Program(c.program), c.args);
        // Status 2 is kept for command lines, so a script can tell it from the 1 of a map that did
        // not load cleanly.
        EXPECT_EQ(run.exitCode, 2) << c.name;
        const std::string line = std::string(c.program) + ": ";
        EXPECT_EQ(run.err.rfind(line, 0), 0u) << c.name << ": " << run.err;
        // The search starts after the prefix, so the program's own name cannot satisfy it. The
        // fragment may stand anywhere in the rest of the line, which leaves the wording around it
        // free.
        EXPECT_NE(run.err.find(c.said, line.size()), std::string::npos)
            << c.name << ": " << run.err;
        // Together with the count of newlines below this proves a single line: the text ends in a
        // newline, and that newline is the only one.
        EXPECT_TRUE(run.err.ends_with("; see --help\n")) << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
    }
    // Refused before anything was read or written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The tools take a folder or a file by the bytes of its name, UTF-8 or not:
// the generator writes every file into it, the inspector and the renderer
// read them there, the renderer writes its picture there, the import its map.
TEST(ToolCommandLine, NamesNeedNotBeUtf8) {
    fixture::TempDir dir;
    // Neither name is valid UTF-8. E9 opens a sequence of three bytes but the name ends there, and
    // CA needs a continuation byte, which E0 is not. A tool that decoded and encoded its arguments
    // again would end up with other names.
    const std::filesystem::path city = dir.path() / "caf\xE9", imported = dir.path() / "\xCA\xE0";
    // native() hands over the path's bytes as they are, with no conversion on the way to the tool.
    const fixture::ToolRun gen =
        fixture::RunTool(Program("tarvelin-gen"), {city.native(), "--buildings", "60"});
    // Fatal, because the inspector and the renderer below work on this map.
    ASSERT_EQ(gen.exitCode, 0) << gen.err;
    EXPECT_TRUE(std::filesystem::exists(city / "Homes.lyr"));
    EXPECT_TRUE(std::filesystem::exists(city / "map.ini"));
    // Nothing went to a folder of another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    const fixture::ToolRun inspect = fixture::RunTool(Program("tarvelin-inspect"), {city.native()});
    EXPECT_EQ(inspect.exitCode, 0) << inspect.err;
    // An exit status alone would not show that the map was found under this name; the report
    // itself has to say that loading raised no error.
    EXPECT_NE(inspect.out.find(R"("load_error":null)"), std::string::npos) << inspect.out;

    // The picture has an undecodable name inside an undecodable folder, so both parts of the
    // output path are tried. The escape ends at the dot, since a dot is no hexadecimal digit.
    const std::filesystem::path picture = city / "vue\xE9.png";
    // With --overlays the renderer also has map.ini to read from this folder, besides the layers.
    const fixture::ToolRun render =
        fixture::RunTool(Program("tarvelin-render"),
                         {city.native(), "--size", "120x90", "--overlays", "-o", picture.native()});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    // file_size throws if there is no such file, so this checks that the picture exists under
    // exactly these bytes as well as that it is not empty.
    EXPECT_GT(std::filesystem::file_size(picture), 0u);

    // Here only the output folder has such a name; the input is a fixture with a plain one.
    const fixture::ToolRun import =
        fixture::RunTool(Program("tarvelin-import"),
                         {std::string(TARVELIN_TEST_FIXTURES) + "/small.osm", imported.native()});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_TRUE(std::filesystem::exists(imported / "Homes.lyr"));
    EXPECT_TRUE(std::filesystem::exists(imported / "map.ini"));
}

}  // namespace
