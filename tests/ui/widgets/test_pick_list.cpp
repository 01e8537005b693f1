/*
 * Opens the drop-down list of a PickList for several list lengths and row limits. The list should
 * show as many whole rows as there are entries, up to the limit, with a scroll bar when some are
 * left over.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTest>

#include "ui/widgets/PickList.h"

namespace {

// Rows of the dropped-down list that show whole.
int WholeRowsShown(const QAbstractItemView& view) {
    // The viewport must hold a row's whole rectangle, so a row cut off at the edge adds nothing.
    int rows = 0;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        rows += view.viewport()->rect().contains(view.visualRect(view.model()->index(r, 0)));
    return rows;
}

TEST(PickList, DropsDownItsRowsAtAnyLength) {
    const struct {
        const char* name;
        int rowsDropped, entries, wantRows;
    } cases[] = {
        {"streets_few", 10, 3, 3}, {"streets_exactly", 10, 10, 10}, {"streets_many", 10, 157, 10},
        {"houses_few", 16, 5, 5},  {"houses_one_more", 16, 17, 16}, {"houses_many", 16, 300, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 100);
        PickList list(c.rowsDropped, &window);
        list.setGeometry(10, 10, 159, 22);
        std::vector<std::string> entries;
        // Counting from 1000 keeps each number at four digits, so text order is number order.
        for (int i = 0; i < c.entries; ++i) entries.push_back("Street " + std::to_string(1000 + i));
        list.SetSortedEntries(entries);  // in display order as they are
        list.setCurrentIndex(0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        list.showPopup();
        QAbstractItemView& view = *list.view();
        ASSERT_TRUE(view.isVisible());
        EXPECT_EQ(WholeRowsShown(view), c.wantRows);
        // The height must match exactly: counting whole rows alone would miss a strip of empty
        // space below them.
        EXPECT_EQ(view.viewport()->height(), c.wantRows * view.sizeHintForRow(0));
        // The rest of a long list is reached with the scroll bar.
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), c.entries > c.wantRows);
        list.hidePopup();
    }
}

}  // namespace
