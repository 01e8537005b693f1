// What the command-line tools report to whoever scripts them: a map that did
// not load cleanly is a failure, though the output is still written; odd
// styles are only a warning; nothing ends a tool by a signal.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/TownMap.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

using fixture::Lyr;

namespace {

const std::string kBin = TARVELIN_BIN_DIR;

// The clean map the cases start from: one figure and one name to a layer. The two counts must
// agree for a clean load, so a case that changes one without the other makes a failure.
void WriteMap(const std::filesystem::path& dir) {
    fixture::WriteFiveLayers(
        dir, Lyr().Header({{0xC0C0C0, 0x808080, -1}}, 1).Polygon(0, {{0, 0}, {300, 200}}),
        fixture::Ppy({"a"}));
}

TEST(ToolStatus, LoadFailuresFailAndOddStylesWarn) {
    const struct {
        const char* name;
        // Alters the clean map in place. A plain function pointer is enough, as the lambdas
        // capture nothing.
        void (*spoil)(const std::filesystem::path&);
        int status;
    } cases[] = {
        {"clean map", [](const std::filesystem::path&) {}, 0},
        {"names count differs",
         [](const std::filesystem::path& d) { fixture::WriteFile(d / "Roads.ppy", "a\r\nb\r\n"); },
         1},
        {"missing layer file",
         [](const std::filesystem::path& d) { std::filesystem::remove(d / "Homes.lyr"); }, 1},
        {"style and pattern out of range",
         [](const std::filesystem::path& d) {
             // One style is declared, so 0 is the only index in range and both 99 and -1 miss it.
             // The two figures still have two names, which keeps the load clean and leaves the
             // styles as the only oddity.
             fixture::WriteLayer(d, "Homes",
                                 Lyr()
                                     .Header({{1, 2, 99}}, 2)
                                     .Polygon(99, {{1, 1}, {50, 60}})
                                     .Polygon(-1, {{5, 5}, {9, 9}}),
                                 fixture::Ppy({"x 1", "y 2"}));
             // No styles are declared here at all, yet the layer holds a text.
             fixture::WriteLayer(d, "Numbers", Lyr().Header({}, 1).Text(10, 10, 5, 0),
                                 fixture::Ppy({"12"}));
         },
         0},
    };
    for (const auto& c : cases) {
        fixture::TempDir dir;
        WriteMap(dir.path());
        c.spoil(dir.path());
        const std::string png = (dir.path() / "out.png").string();
        const fixture::ToolRun render = fixture::RunTool(
            kBin + "/tarvelin-render", {dir.path().string(), "--size", "320x200", "-o", png});
        EXPECT_EQ(render.exitCode, c.status) << c.name;
        // Expected for status 1 too: the picture is written from whatever did load.
        EXPECT_TRUE(std::filesystem::exists(png)) << c.name;
        const fixture::ToolRun inspect =
            fixture::RunTool(kBin + "/tarvelin-inspect", {dir.path().string()});
        EXPECT_EQ(inspect.exitCode, c.status) << c.name;
        // The key must be there even when the list is empty; without this check a report lacking
        // it would count as warned below.
        EXPECT_NE(inspect.out.find("\"style_warnings\":["), std::string::npos) << c.name;
        const bool warned = inspect.out.find("\"style_warnings\":[]") == std::string::npos;
        // Load failures must leave the list empty, so only the odd styles may fill it.
        EXPECT_EQ(warned, std::string(c.name) == "style and pattern out of range") << inspect.out;
    }
}

TEST(ToolStatus, ImagesAboveTheLargestSideAreRefused) {
    fixture::TempDir dir;
    WriteMap(dir.path());
    const std::string png = (dir.path() / "out.png").string();
    EXPECT_EQ(fixture::RunTool(kBin + "/tarvelin-render",
                               {dir.path().string(), "--size", "16385x100", "-o", png})
                  .exitCode,
              2);
    // Has to come before the next run, which writes to the same path.
    EXPECT_FALSE(std::filesystem::exists(png));
    // A huge requested scale draws with bounded memory and ends normally.
    EXPECT_EQ(fixture::RunTool(kBin + "/tarvelin-render", {dir.path().string(), "--size", "640x480",
                                                           "--view", "1000,0,0", "-o", png})
                  .exitCode,
              0);
}

}  // namespace
