/*
 * Checks that SelectByName replaces the selection with the figures of one layer that share the
 * name of the figure at the given index, and that ClearSelection empties it. The fixture fills
 * layer 2 with ten polygons and layer 0 with one polyline, and the tests compare the selected
 * indexes.
 */
#include <gtest/gtest.h>

#include "search/Selection.h"
#include "tests/support/MapFixture.h"

using namespace tarvelin;

namespace {

class SelectionTest : public testing::Test {
  protected:
    void SetUp() override {
        const int s = map.Style(2, 1, 1);
        // The tests pick figures by their position here, 0 to 9, and
        // EmptyNameSelectsEveryEmptyName relies on the next being 10.
        const char* names[] = {"A 1", "B", " X", "Sad", "B ", " X", "b", "Sad", "C", "Sad"};
        for (const char* n : names) map.Polygon(2, s, {{0, 0}}, n);
        map.Style(0, 1, 1);
        map.Polyline(0, 0, {{0, 0}}, 1, "Sad");
    }
    // An Index is unique only within its layer, so tests that must tell layers apart also check
    // Layer.
    std::vector<int> SelectedIndexes() const {
        std::vector<int> out;
        for (const TFigure* f : selection) out.push_back(f->Index);
        return out;
    }
    fixture::MapBuilder map;
    FigureRefs selection;
};

TEST_F(SelectionTest, SelectsEveryFigureOfTheNameInLayerOrder) {
    SelectByName(selection, map.Layer(2), 7);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{3, 7, 9}));
    for (const TFigure* f : selection) EXPECT_EQ(f->Layer, &map.Layer(2));
}

TEST_F(SelectionTest, NameBeginningWithABlankSelectsOneFigure) {
    // Figure 2 is also named " X", but a leading blank exempts a name from grouping.
    SelectByName(selection, map.Layer(2), 5);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{5});
}

TEST_F(SelectionTest, CaseAndTrailingBlanksMakeOtherNames) {
    SelectByName(selection, map.Layer(2), 1);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{1});  // not "B " nor "b"
    SelectByName(selection, map.Layer(2), 6);
    EXPECT_EQ(SelectedIndexes(), std::vector<int>{6});
}

TEST_F(SelectionTest, NewSelectionReplacesTheOldAndNeverMixesLayers) {
    SelectByName(selection, map.Layer(2), 3);
    SelectByName(selection, map.Layer(0), 0);
    ASSERT_EQ(SelectedIndexes(), std::vector<int>{0});
    EXPECT_EQ(selection[0]->Layer, &map.Layer(0));
    ClearSelection(selection);
    EXPECT_TRUE(selection.empty());
    // Clearing an empty selection must leave it empty.
    ClearSelection(selection);
    EXPECT_TRUE(selection.empty());
}

TEST_F(SelectionTest, EmptyNameSelectsEveryEmptyName) {
    map.Polygon(2, 0, {{0, 0}}, "");
    map.Polygon(2, 0, {{0, 0}}, "");
    SelectByName(selection, map.Layer(2), 11);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{10, 11}));
}

}  // namespace
