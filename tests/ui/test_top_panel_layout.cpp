// The top panel's layout: the form as designed at the default font size,
// and at every width and font size every control whole, none over another,
// the banner only with room for a whole card.

#include <gtest/gtest.h>

#include <vector>

#include "ui/TopPanelLayout.h"

namespace {

TopPanelNeeds Needs(double scale, bool banner) {
    TopPanelNeeds needs;
    needs.fontScale = scale;
    needs.label1Width = static_cast<int>(27 * scale);
    needs.label2Width = static_cast<int>(71 * scale);
    needs.banner = banner;
    needs.bannerCard = 242;
    needs.smallestField = static_cast<int>(100 * scale);
    return needs;
}

TEST(TopPanelLayout, AtTheDefaultSizeTheFormStandsAsDesigned) {
    const TopPanelLayout l = TopPanelLayoutFor(Needs(1, true), 1280);
    EXPECT_EQ(l.height, 57);
    EXPECT_EQ(l.toolBar, QRect(2, 2, 432, 53));
    EXPECT_EQ(l.label1, QRect(439, 2, 27, 24));
    EXPECT_EQ(l.streetName, QRect(468, 5, 159, 22));
    EXPECT_EQ(l.label2, QRect(435, 30, 71, 24));
    EXPECT_EQ(l.houseN, QRect(532, 30, 95, 22));
    EXPECT_EQ(l.search, QRect(634, 17, 200, 22));
    EXPECT_TRUE(l.bannerShown);
    EXPECT_EQ(l.banner, QRect(838, 2, 1280 - 838 - 4, 53));
    EXPECT_EQ(l.smallestWidth, 634 + 100 + 4);
    // A translated street label takes what it needs, up to its list.
    TopPanelNeeds wide = Needs(1, true);
    wide.label1Width = 40;
    EXPECT_EQ(TopPanelLayoutFor(wide, 1280).label1, QRect(439, 2, 29, 24));
}

TEST(TopPanelLayout, TheFieldNarrowsToItsSmallestAndTheWindowNoFurther) {
    const struct {
        int width;
        int fieldWidth;
    } cases[] = {{838, 200}, {837, 199}, {800, 162}, {738, 100}, {600, 100}};
    for (const auto& c : cases) {
        const TopPanelLayout l = TopPanelLayoutFor(Needs(1, true), c.width);
        EXPECT_EQ(l.search, QRect(634, 17, c.fieldWidth, 22)) << c.width;
        EXPECT_FALSE(l.bannerShown) << c.width;
    }
}

TEST(TopPanelLayout, ABannerWithoutRoomForACardGivesItsRoomAway) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner);
        // 1000 - 4 - 834 = 162 pixels: a third to the lists, the rest to the field.
        const TopPanelLayout l = TopPanelLayoutFor(Needs(1, banner), 1000);
        EXPECT_FALSE(l.bannerShown);
        EXPECT_EQ(l.streetName, QRect(468, 5, 159 + 54, 22));
        EXPECT_EQ(l.houseN, QRect(532, 30, 95 + 54, 22));
        EXPECT_EQ(l.search, QRect(634 + 54, 17, 200 + 108, 22));
        // On a wide screen the lists stop growing; the field takes the rest.
        const TopPanelLayout wide = TopPanelLayoutFor(Needs(1, false), 1920);
        EXPECT_EQ(wide.streetName.width(), 159 + 200);
        EXPECT_EQ(wide.search.right() + 1, 1920 - 4);
    }
    EXPECT_FALSE(TopPanelLayoutFor(Needs(1, true), 838 + 241 + 4).bannerShown);
    EXPECT_TRUE(TopPanelLayoutFor(Needs(1, true), 838 + 242 + 4).bannerShown);
}

TEST(TopPanelLayout, EveryControlWholeAtEveryWidthAndFontSize) {
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        for (bool banner : {false, true})
            for (int width : {400, 700, 800, 1024, 1280, 1920, 2560}) {
                SCOPED_TRACE(testing::Message() << scale << " " << banner << " " << width);
                const TopPanelLayout l = TopPanelLayoutFor(Needs(scale, banner), width);
                EXPECT_EQ(l.height, qRound(57 * scale));
                const int shown = std::max(width, l.smallestWidth);
                const QRect panel(0, 0, shown - 4, l.height);
                std::vector<QRect> controls = {l.toolBar, l.label1, l.streetName,
                                               l.label2,  l.houseN, l.search};
                if (l.bannerShown) controls.push_back(l.banner);
                for (size_t i = 0; i < controls.size(); ++i) {
                    EXPECT_TRUE(panel.contains(controls[i])) << i;
                    for (size_t j = i + 1; j < controls.size(); ++j)
                        EXPECT_FALSE(controls[i].intersects(controls[j])) << i << " " << j;
                }
                // The lists, the field and the labels grow with the font.
                EXPECT_EQ(l.streetName.height(), qRound(22 * scale));
                EXPECT_EQ(l.label2.height(), qRound(24 * scale));
                EXPECT_GE(l.search.width(), qRound(100 * scale));
                EXPECT_EQ(l.bannerShown, banner && shown - 4 - (l.search.right() + 5) >= 242);
                if (l.bannerShown) {
                    EXPECT_EQ(l.banner.right() + 1, shown - 4);
                }
            }
}

}  // namespace
