#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "render/MapOverlays.h"

using namespace tarvelin;

namespace {

// Where overlays changed a grey picture: the columns of each run of changed
// columns, left to right, and the first and last changed rows.
struct Marks {
    std::vector<std::pair<int, int>> columnRuns;
    int top = -1, bottom = -1;
};

Marks Drawn(const MapDescription& description, double scale, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    const QImage plain = picture.copy();
    QPainter p(&picture);
    DrawMapOverlays(p, size, description, View{scale, 0, 0});
    p.end();
    Marks m;
    int runStart = -1;
    for (int x = 0; x <= size.width(); ++x) {
        bool changed = false;
        for (int y = 0; x < size.width() && y < size.height(); ++y)
            if (picture.pixel(x, y) != plain.pixel(x, y)) {
                changed = true;
                if (m.top < 0 || y < m.top) m.top = y;
                m.bottom = std::max(m.bottom, y);
            }
        if (changed && runStart < 0) runStart = x;
        if (!changed && runStart >= 0) {
            m.columnRuns.emplace_back(runStart, x - 1);
            runStart = -1;
        }
    }
    return m;
}

// A credit of any length stays one line in the lower right corner, clear of
// the scale bar: cut to the room it has, or left out where none is left.
TEST(MapOverlays, ACreditOfAnyLengthKeepsToItsRoom) {
    const struct {
        const char* name;
        int length;
        int width;
        bool scaleBar;
        int runs;  // boxes drawn: the scale bar's, the credit's
    } cases[] = {
        {"short_beside_the_bar", 30, 400, true, 2},
        {"ten_thousand_beside_the_bar", 10000, 400, true, 2},
        {"ten_thousand_alone", 10000, 400, false, 1},
        {"no_room_beside_the_bar", 10000, 200, true, 1},
    };
    for (const auto& c : cases) {
        MapDescription d;
        d.Attribution = QString(c.length, 'W');
        if (c.scaleBar) d.MetresPerUnit = 1;
        const Marks m = Drawn(d, 1, QSize(c.width, 300));
        ASSERT_EQ(static_cast<int>(m.columnRuns.size()), c.runs) << c.name;
        EXPECT_GE(m.top, 300 - 40) << c.name << ": one line, on the bottom row";
        EXPECT_LE(m.bottom, 300 - 8) << c.name;
        EXPECT_LE(m.columnRuns.back().second, c.width - 8) << c.name;
        if (c.scaleBar) {
            EXPECT_LE(m.columnRuns.front().first, 8) << c.name;
        }
        if (c.runs == 2) {
            EXPECT_GE(m.columnRuns[1].first - m.columnRuns[0].second, 8) << c.name;
        }
    }
}

TEST(MapOverlays, NoScaleBarForUnitsBeyondReason) {
    const struct {
        double metresPerUnit, scale;
        bool bar;
    } cases[] = {{1, 1, true},          {1e-308, 1, false},  {1e-308, 1e-300, false},
                 {1e300, 1e290, false}, {0.001, 0.01, true}, {NAN, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ChooseScaleBar(c.metresPerUnit, c.scale).has_value(), c.bar)
            << c.metresPerUnit << " at " << c.scale;
}

}  // namespace
