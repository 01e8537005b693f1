/*
 * Feeds hand-built geometry bytes and names text to the layer loader and checks what ends up in
 * the layer, the map bounds or the error. Geometry is a run of 32-bit floats: style count, style
 * triples, figure count, hide flag and MinScale, then the figure records. Three outcomes are kept
 * apart: true for complete data, false for data that ends too soon, and BadNumberError for a
 * number that cannot be used. The file tests at the end rely on geometry being read before the
 * names, so that it stays in the layer if the names fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/LoadLayer.h"
#include "model/NameList.h"
#include "model/TownMap.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

using fixture::kNaN;
using fixture::Lyr;

namespace {

class ParseGeometry : public testing::Test {
  protected:
    // Parses into the fixture's layer and bounds. Tests that parse several inputs call
    // ParseLayerGeometry themselves with a fresh TLayer, while the bounds carry over from one
    // parse to the next.
    bool Parse(const Lyr& lyr) {
        return ParseLayerGeometry(lyr.data(), lyr.size(), layer, bounds, "/data/Homes.lyr");
    }

    TLayer layer;
    MapBounds bounds;
};

TEST_F(ParseGeometry, StylesFiguresAndFields) {
    Lyr lyr;
    // A style triple is brush colour, pen colour and pattern. A text's record has no style field,
    // so its Style is expected to stay 0.
    lyr.Header({{11460846, 255, -1}, {65280, 0, 0}}, 3, 0, 0.75f)
        .Polygon(1, {{1, 2}, {3, 4}, {5, 0}})
        .Polyline(0, {{10, 20}, {30, 40}}, 6.5f)
        .Text(7, 8, 9, 450);
    ASSERT_TRUE(Parse(lyr));
    ASSERT_EQ(layer.StyleCount(), 2u);
    EXPECT_EQ(layer.BrushColors[0].Color, 11460846);
    EXPECT_EQ(layer.PenColors[0].Color, 255);
    EXPECT_EQ(layer.PatternIndexes[0].Color, -1);
    EXPECT_EQ(layer.PatternIndexes[1].Color, 0);
    EXPECT_TRUE(layer.Visible);
    EXPECT_EQ(layer.MinScale, 0.75);
    ASSERT_EQ(layer.Figures.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer.Figures[i]->Index, i);
        EXPECT_EQ(layer.Figures[i]->Layer, &layer);
    }
    const auto& polygon = static_cast<const TPoligon&>(*layer.Figures[0]);
    EXPECT_EQ(polygon.Kind, KindPolygon);
    EXPECT_EQ(polygon.Style, 1);
    ASSERT_EQ(polygon.Points.size(), 3u);
    EXPECT_EQ(polygon.Points[2].X, 5);
    const auto& line = static_cast<const TPoliline&>(*layer.Figures[1]);
    EXPECT_EQ(line.Kind, KindPolyline);
    EXPECT_EQ(line.Width, 6.5f);
    const auto& text = static_cast<const TText&>(*layer.Figures[2]);
    EXPECT_EQ(text.Kind, KindText);
    EXPECT_EQ(text.Style, 0);
    EXPECT_EQ(text.X, 7);
    EXPECT_EQ(text.Size, 9);
    EXPECT_EQ(text.Angle, 450);
    EXPECT_EQ(bounds.MapMaxX, 30);
    EXPECT_EQ(bounds.MapMaxY, 40);
}

TEST_F(ParseGeometry, StyleCountOfZeroOrLessMeansNone) {
    for (float count : {0.0f, -1.0f}) {
        TLayer fresh;
        // Figure count 1, hide flag 0 and scale 0 follow the style count directly, so a count of
        // zero or less must take no floats for styles.
        const Lyr lyr = Lyr().Fs({count, 1, 0, 0}).Polygon(0, {{1, 1}});
        ASSERT_TRUE(ParseLayerGeometry(lyr.data(), lyr.size(), fresh, bounds, "f"));
        EXPECT_EQ(fresh.StyleCount(), 0u) << count;
        EXPECT_EQ(fresh.Figures.size(), 1u) << count;
    }
}

TEST_F(ParseGeometry, CountsRoundHalvesToEven) {
    // 2.5 figures read as 2; a polygon count of 3.5 as 4 points.
    const Lyr lyr = Lyr()
                        .Fs({0, 2.5f, 0, 0})
                        .Fs({0, 3.5f, 0, 1, 1, 2, 2, 3, 3, 4, 4})
                        .Polygon(0, {{5, 5}})
                        .Polygon(0, {{6, 6}});
    // The data holds three records and the third, at (6, 6), is left unread. If 3.5 became 3
    // points, the next record would start inside the fourth point.
    ASSERT_TRUE(Parse(lyr));
    ASSERT_EQ(layer.Figures.size(), 2u);
    EXPECT_EQ(static_cast<const TPoligon&>(*layer.Figures[0]).Points.size(), 4u);
}

TEST_F(ParseGeometry, HideFlag) {
    const struct {
        float flag;
        bool visible;
    } cases[] = {{0.0f, true},  {-0.0f, true}, {kNaN, true},
                 {1.0f, false}, {0.5f, false}, {-1.0f, false}};
    // The 0.5 row shows that the flag is not rounded first, as it would become 0 and leave the
    // layer visible. The NaN row shows that a plain test for unequal to 0 is not enough, since NaN
    // is unequal to everything.
    for (const auto& c : cases) {
        TLayer fresh;
        const Lyr lyr = Lyr().Fs({0, 0, c.flag, 0});
        ASSERT_TRUE(ParseLayerGeometry(lyr.data(), lyr.size(), fresh, bounds, "f"));
        EXPECT_EQ(fresh.Visible, c.visible) << c.flag;
    }
}

TEST_F(ParseGeometry, KindsByLowEightBits) {
    // 256 is a polygon; 3 is a record of one float that makes no figure but
    // counts towards the figure count; -254 reads as 2, a text.
    const Lyr lyr = Lyr()
                        .Fs({0, 4, 0, 0})
                        .Fs({256, 1, 0, 9, 9})
                        .F(3)
                        .Fs({-254, 1, 2, 3, 0})
                        .Polygon(0, {{1, 1}});
    ASSERT_TRUE(Parse(lyr));
    // Four records were announced and read but three figures exist, so Index follows the place in
    // the list, not the record number. In two's complement -254 ends in the byte 0x02, hence the
    // text.
    ASSERT_EQ(layer.Figures.size(), 3u);
    EXPECT_EQ(layer.Figures[0]->Kind, KindPolygon);
    EXPECT_EQ(layer.Figures[1]->Kind, KindText);
    EXPECT_EQ(layer.Figures[2]->Kind, KindPolygon);
    EXPECT_EQ(layer.Figures[2]->Index, 2);
}

TEST_F(ParseGeometry, PointCountZeroOrNegativeMakesAnEmptyFigure) {
    // The polyline record is its kind, count, style and width alone.
    const Lyr whole = Lyr().Fs({0, 2, 0, 0}).Fs({0, 0, 1}).Fs({1, -5, 0, 3.0f});
    TLayer fresh;
    ASSERT_TRUE(ParseLayerGeometry(whole.data(), whole.size(), fresh, bounds, "f"));
    ASSERT_EQ(fresh.Figures.size(), 2u);
    EXPECT_TRUE(static_cast<const TPoligon&>(*fresh.Figures[0]).Points.empty());
    EXPECT_EQ(fresh.Figures[0]->Style, 1);
    // A count of -5 takes no coordinates from the data, so the float right after the style is the
    // width.
    EXPECT_EQ(static_cast<const TPoliline&>(*fresh.Figures[1]).Width, 3.0f);
}

TEST_F(ParseGeometry, BoundsWidenStrictlyAndIgnoreTexts) {
    // Bounds grow by rounded values: 900.4 rounds to 900, which does not exceed the 900 already
    // there. The text at -5000 would pull both minimums down if it counted.
    bounds.MapMaxX = 900;
    const Lyr lyr = Lyr()
                        .Fs({0, 3, 0, 0})
                        .Polygon(0, {{100, 150}, {900.4f, 600}})
                        .Text(-5000, -5000, 10, 0)
                        .Polygon(0, {{200, 200}});
    ASSERT_TRUE(Parse(lyr));
    EXPECT_EQ(bounds.MapMinX, 0);  // everything at positive coordinates: the origin stays in
    EXPECT_EQ(bounds.MapMinY, 0);
    EXPECT_EQ(bounds.MapMaxX, 900);
    EXPECT_EQ(bounds.MapMaxY, 600);
    // The same bounds go into a second parse, as for the next layer of a map: 900.6 becomes 901
    // and widens them, and -2.5 becomes -2, the even neighbour.
    const Lyr more = Lyr().Fs({0, 1, 0, 0}).Polygon(0, {{900.6f, -2.5f}});
    TLayer fresh;
    ASSERT_TRUE(ParseLayerGeometry(more.data(), more.size(), fresh, bounds, "f"));
    EXPECT_EQ(bounds.MapMaxX, 901);
    EXPECT_EQ(bounds.MapMinY, -2);
}

struct BadNumberCase {
    const char* name;
    Lyr lyr;
    size_t offset;
};

class BadNumbers : public testing::TestWithParam<BadNumberCase> {};

TEST_P(BadNumbers, NameTheFileAndTheOffset) {
    MapBounds bounds;
    TLayer layer;
    const auto& c = GetParam();
    try {
        ParseLayerGeometry(c.lyr.data(), c.lyr.size(), layer, bounds, "/data/Roads.lyr");
        FAIL() << "no error";
    } catch (const BadNumberError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("/data/Roads.lyr"), std::string::npos) << m;
        // The full stop is part of the searched text, so that an expected offset of 4 does not
        // match a reported 40.
        EXPECT_NE(m.find("byte offset " + std::to_string(c.offset) + "."), std::string::npos) << m;
    }
}

// At 4 bytes a number, a header without styles takes 16. A text's angle follows kind, x, y and
// size, so 16 + 16 = 32; a polygon's first coordinate follows kind, count and style, so 16 + 12 =
// 28. 2147483648 is one more than a signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadNumbers,
    testing::Values(BadNumberCase{"nan_style_count", Lyr().F(kNaN), 0},
                    BadNumberCase{"huge_colour", Lyr().Fs({1, 3e9f, 0, 0}), 4},
                    BadNumberCase{"nan_figure_count", Lyr().Fs({0, kNaN, 0, 0}), 4},
                    BadNumberCase{"infinite_kind", Lyr().Fs({0, 1, 0, 0, INFINITY}), 16},
                    BadNumberCase{"two_to_the_31_points", Lyr().Fs({0, 1, 0, 0, 0, 2147483648.0f}),
                                  20},
                    BadNumberCase{"nan_angle", Lyr().Fs({0, 1, 0, 0}).Text(1, 2, 3, kNaN), 32},
                    BadNumberCase{"coordinate_beyond_32_bits",
                                  Lyr().Fs({0, 1, 0, 0}).Polygon(0, {{1e10f, 0}}), 28}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LoaderLimits, LowestInt32IsAGoodNumber) {
    MapBounds bounds;
    TLayer layer;
    // -2147483648 is exact as a float and is the inclusive lower limit, while its positive
    // counterpart is refused as a point count above.
    const Lyr lyr = Lyr().Fs({0, 1, 0, 0}).Text(0, 0, 1, -2147483648.0f);
    ASSERT_TRUE(ParseLayerGeometry(lyr.data(), lyr.size(), layer, bounds, "f"));
    EXPECT_EQ(static_cast<const TText&>(*layer.Figures[0]).Angle, INT32_MIN);
}

// Counts of 2e9 fit a 32-bit integer, so they pass as numbers and the parse returns false when the
// data runs out. What was complete by then stays, such as one style triple or one whole figure,
// but no part of a figure. After the 16-byte header, a cut at 36 leaves a polygon's kind, count,
// style and first point, and a polyline all but the width that closes its record.
TEST(LoaderLimits, TruncatedDataMakesNothingFromMissingBytes) {
    MapBounds bounds;
    struct {
        const char* name;
        Lyr lyr;
        size_t figures, styles;
    } cases[] = {
        // 28 bytes that claim two billion points: nothing is allocated for them.
        {"huge_point_count", Lyr().Fs({0, 1, 0, 0, 0, 2e9f, 0}), 0, 0},
        {"huge_style_count", Lyr().Fs({2e9f, 1, 2, 3}), 0, 1},
        {"huge_figure_count", Lyr().Fs({0, 2e9f, 0, 0}).Polygon(0, {{1, 1}}), 1, 0},
        {"cut_inside_a_point", Lyr().Fs({0, 1, 0, 0}).Polygon(0, {{1, 1}, {2, 2}}).Truncate(36), 0,
         0},
        {"cut_inside_a_text", Lyr().Fs({0, 1, 0, 0}).Text(1, 2, 3, 4).Truncate(28), 0, 0},
        {"polyline_without_width", Lyr().Fs({0, 1, 0, 0}).Polyline(0, {{1, 1}}, 2).Truncate(36), 0,
         0},
        {"empty_file", Lyr(), 0, 0},
        {"cut_before_min_scale", Lyr().Fs({0, 0, 0}), 0, 0},
    };
    for (const auto& c : cases) {
        TLayer layer;
        EXPECT_FALSE(ParseLayerGeometry(c.lyr.data(), c.lyr.size(), layer, bounds, "f")) << c.name;
        EXPECT_EQ(layer.Figures.size(), c.figures) << c.name;
        EXPECT_EQ(layer.StyleCount(), c.styles) << c.name;
    }
}

TEST(LoaderLimits, BytesAfterTheLastRecordAreIgnored) {
    MapBounds bounds;
    TLayer layer;
    const Lyr lyr = Lyr().Fs({0, 1, 0, 0}).Polygon(0, {{1, 1}}).Fs({kNaN, 7}).F(1);
    // One byte less than was written leaves 11 stray bytes after the record. The NaN at their
    // start would raise an error if it were read as a number.
    EXPECT_TRUE(ParseLayerGeometry(lyr.data(), lyr.size() - 1, layer, bounds, "f"));
    EXPECT_EQ(layer.Figures.size(), 1u);
}

// CR LF, a lone CR and a lone LF each end one line, and a CR directly before an LF belongs to it:
// CR CR LF is a lone CR and then a pair, with one blank name between. A line end closes a name
// rather than opening another, so text that ends in one gets no extra blank name.
TEST(Names, LineEnds) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"two_crlf_lines", "a\r\nb\r\n", {"a", "b"}},
        {"lone_lf_and_unended_last", "a\n\nc", {"a", "", "c"}},
        {"empty_file", "", {}},
        {"lone_cr", "a\rb", {"a", "b"}},
        {"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
        {"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
        {"only_a_line_end", "\r\n", {""}},
        {"nul_ends_the_text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"blanks_kept", " x \r\n", {" x "}},
        {"cp1251_bytes_kept",
         "\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12",
         {"\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameList::FromLines(std::vector<char>(c.text.begin(), c.text.end())), c.names)
            << c.name;
}

TEST(LoadLayerFiles, ReadsBothFilesAndNamesMissingOnes) {
    MapBounds bounds;
    fixture::TempDir dir;
    fixture::WriteLayer(dir.path(), "Homes", Lyr().Fs({0, 1, 0, 0}).Polygon(0, {{1, 1}}),
                        fixture::Ppy({"\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12"}));
    TLayer homes;
    // LoadLayer builds both file names from Name, with .lyr for the geometry and .ppy for the
    // names.
    homes.Name = "Homes";
    ASSERT_TRUE(LoadLayer(homes, bounds, dir.path()));
    EXPECT_EQ(homes.Names, std::vector<std::string>{"\xD1\xE0\xE4\xEE\xE2\xE0\xFF 12"});

    std::filesystem::remove(dir.path() / "Homes.ppy");
    TLayer again;
    again.Name = "Homes";
    try {
        LoadLayer(again, bounds, dir.path());
        FAIL() << "no error";
    } catch (const FileOpenError& e) {
        const std::string full = (dir.path() / "Homes.ppy").string();
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + full + ".");
    }
    EXPECT_EQ(again.Figures.size(), 1u);  // what was read before the error stays
    EXPECT_TRUE(again.Names.empty());

    TLayer missing;
    missing.Name = "Roads";
    EXPECT_THROW(LoadLayer(missing, bounds, dir.path()), FileOpenError);
}

TEST(LoadLayerFiles, NamesFileBeyondWhatALayerHoldsIsRefused) {
    MapBounds bounds;
    fixture::TempDir dir;
    fixture::WriteLayer(dir.path(), "Street", Lyr().Fs({0, 1, 0, 0}).Text(1, 2, 3, 0), "");
    const auto names = dir.path() / "Street.ppy";
    // A sparse file: none of its bytes is written, and none is read.
    std::error_code ec;
    // One byte past the limit, summed in 64 bits so that adding 1 cannot wrap. Where the file
    // system cannot make such a file, the test is skipped rather than failed.
    std::filesystem::resize_file(names, uint64_t{NameList::kLargestText} + 1, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 4 GiB here: " << ec.message();
    TLayer layer;
    layer.Name = "Street";
    try {
        LoadLayer(layer, bounds, dir.path());
        FAIL() << "no error";
    } catch (const FileTooLargeError& e) {
        EXPECT_EQ(std::string(e.what()), "File " + names.string() + " is too large.");
    }
    EXPECT_EQ(layer.Figures.size(), 1u);
    EXPECT_TRUE(layer.Names.empty());
}

}  // namespace
