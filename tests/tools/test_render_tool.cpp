// tarvelin-render --overlays: the map's credit and scale bar over the
// picture, as the viewer shows them; without the option, or without a
// map.ini to draw from, the picture is the plain map.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/TownMap.h"
#include "platform/MapDescription.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

const std::string kBin = TARVELIN_BIN_DIR;

void WriteBlocks(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    fixture::WriteFiveLayers(dir,
                             fixture::Lyr()
                                 .Header({{0xC0C0C0, 0x808080, -1}}, 1)
                                 .Polygon(0, {{0, 0}, {900, 0}, {900, 600}, {0, 600}}),
                             fixture::Ppy({"a"}));
}

// The rows and the columns in which two pictures of one size differ.
struct Difference {
    int pixels = 0, top = -1, left = -1, right = -1;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            if (x.pixel(col, row) == y.pixel(col, row)) continue;
            ++d.pixels;
            if (d.top < 0) d.top = row;
            if (d.left < 0 || col < d.left) d.left = col;
            d.right = std::max(d.right, col);
        }
    return d;
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RenderTool, OverlaysDrawTheCreditAndScaleBarInTheLowerCorners) {
    fixture::TempDir dir;
    const std::filesystem::path map = dir.path() / "map";
    WriteBlocks(map);
    auto render = [&](const char* name, double ratio, bool overlays) {
        const std::string png = (dir.path() / name).string();
        std::vector<std::string> args = {map.string(),          "--size", "400x300", "--ratio",
                                         std::to_string(ratio), "-o",     png};
        if (overlays) args.push_back("--overlays");
        const fixture::ToolRun run = fixture::RunTool(kBin + "/tarvelin-render", args);
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        return QImage(QString::fromStdString(png));
    };
    for (const double ratio : {1.0, 2.0}) {
        std::filesystem::remove(map / kMapDescriptionFile);
        const QImage plain = render("plain.png", ratio, false);
        ASSERT_EQ(plain.size(), QSize(400, 300) * ratio);
        EXPECT_EQ(Compare(plain, render("nothing-to-draw.png", ratio, true)).pixels, 0) << ratio;

        MapDescription description;
        description.Source = "OpenStreetMap";
        description.Attribution = "© OpenStreetMap contributors";
        description.MetresPerUnit = 1;
        ASSERT_TRUE(WriteMapDescription(description, map));
        EXPECT_EQ(Compare(plain, render("without-option.png", ratio, false)).pixels, 0) << ratio;
        const Difference d = Compare(plain, render("overlays.png", ratio, true));
        EXPECT_GT(d.pixels, 0) << ratio;
        // Both sit on the bottom edge, the scale bar from the left, the credit at the right.
        EXPECT_GE(d.top, static_cast<int>((300 - 40) * ratio)) << ratio;
        EXPECT_LT(d.left, static_cast<int>(20 * ratio)) << ratio;
        EXPECT_GT(d.right, static_cast<int>(380 * ratio)) << ratio;
    }
}

// A credit is a plain text whatever it holds: written by the tools' writer
// or by hand, a credit with a comma shows in the corner.
TEST(RenderTool, ACreditWithACommaShowsWrittenEitherWay) {
    fixture::TempDir dir;
    const std::filesystem::path map = dir.path() / "map";
    WriteBlocks(map);
    const std::string credit = "© Test contributors, a rather long credit";
    auto render = [&](const char* name, bool overlays) {
        const std::string png = (dir.path() / name).string();
        std::vector<std::string> args = {map.string(), "--size", "400x300", "-o", png};
        if (overlays) args.push_back("--overlays");
        const fixture::ToolRun run = fixture::RunTool(kBin + "/tarvelin-render", args, 60);
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        EXPECT_EQ(run.err.find("tarvelin-render"), std::string::npos) << name << ": " << run.err;
        return QImage(QString::fromStdString(png));
    };
    const QImage plain = render("plain.png", false);
    MapDescription description;
    description.Attribution = QString::fromStdString(credit);
    ASSERT_TRUE(WriteMapDescription(description, map));
    const QImage written = render("written.png", true);
    fixture::WriteFile(map / kMapDescriptionFile, "[Map]\nAttribution=" + credit + "\n");
    const QImage byHand = render("by-hand.png", true);
    for (const QImage* shown : {&written, &byHand}) {
        const Difference d = Compare(plain, *shown);
        EXPECT_GT(d.pixels, 200);
        EXPECT_GE(d.top, 300 - 40);
        EXPECT_LT(d.left, 200);  // the whole credit's width, not a glyph or two
    }
    EXPECT_EQ(Compare(written, byHand).pixels, 0);
}

// A map.ini that is not a small regular file is passed over with one
// warning: a FIFO does not hang the render, a huge file is not read.
TEST(RenderTool, AMapIniThatIsNoSmallFileIsPassedOverWithOneWarning) {
    fixture::TempDir dir;
    const std::filesystem::path map = dir.path() / "map";
    WriteBlocks(map);
    const std::filesystem::path ini = map / kMapDescriptionFile;
    const std::string png = (dir.path() / "out.png").string();
    const std::vector<std::string> args = {map.string(), "--size", "400x300",
                                           "--overlays", "-o",     png};
    const std::string plain = fixture::RunTool(kBin + "/tarvelin-render", args, 60).out;
    const struct {
        const char* name;
        std::function<void()> make;
        const char* problem;
    } cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }, "is not a regular file"},
        {"huge",
         [&] { fixture::WriteFile(ini, "[Map]\nAttribution=x\n" + std::string(100'000, ';')); },
         "is larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(ini);
        c.make();
        const fixture::ToolRun run = fixture::RunTool(kBin + "/tarvelin-render", args, 60);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, plain) << c.name;
        const std::string warning = "tarvelin-render: warning: " + ini.string() + ": " + c.problem +
                                    "; the map is shown without its description\n";
        EXPECT_NE(run.err.find(warning), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(Occurrences(run.err, "tarvelin-render"), 1) << c.name << ": " << run.err;
    }
}

}  // namespace
