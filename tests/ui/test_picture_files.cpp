/*
 * Two table-driven tests cover the default file name for a saved picture and the rectangle a
 * picture takes on a page. Every row carries a name, printed on failure so that the row at fault
 * can be told.
 */
#include <gtest/gtest.h>

#include "ui/PictureFiles.h"

namespace {

// A street of nothing but spaces or dots yields no name, so the folder stands in.
TEST(PictureFileName, AfterTheStreetThenTheFolder) {
    const struct {
        const char* name;
        const char* street;
        const char* folder;
        const char* file;
    } cases[] = {
        {"street", "Садовая Улица", "Tarvelin", "Садовая Улица.png"},
        {"no_street", "", "Basmanny", "Basmanny.png"},
        {"blank_street", "   ", "Basmanny", "Basmanny.png"},
        {"nothing", "", "", "Tarvelin.png"},
        {"slashes_and_colons", "1/2 Линия: Новая", "x", "1_2 Линия_ Новая.png"},
        {"dots_alone", "..", "city", "city.png"},
        {"control_characters", "A\tB", "x", "A_B.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileName(QString::fromUtf8(c.street), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.file))
            << c.name;
}

// The smaller ratio wins: 500x1000 on 1000x500 scales by 0.5 to 250x500, with left edge 10 + (1000
// - 250) / 2 = 385.
TEST(FitOnPage, KeepsTheProportionsAndCentres) {
    const struct {
        const char* name;
        QSize picture;
        QRect page;
        QRect fitted;
    } cases[] = {
        {"wide_on_tall", {2000, 1000}, {0, 0, 1000, 1400}, {0, 450, 1000, 500}},
        {"tall_on_wide", {500, 1000}, {10, 20, 1000, 500}, {385, 20, 250, 500}},
        {"small_is_blown_up", {100, 50}, {0, 0, 400, 400}, {0, 100, 400, 200}},
        {"empty_picture", {0, 0}, {5, 5, 100, 100}, {5, 5, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitOnPage(c.picture, c.page), c.fitted) << c.name;
}

}  // namespace
