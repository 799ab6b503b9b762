/*
 * Checks that LoadCursors fills the cursor table in a fixed order and gives each program cursor a
 * 32 by 32 bitmap with its own hot spot. Entry i of the table must match case i, so the order of
 * the case list is the load order.
 */
#include "gui/cursors.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

// One expected entry: the global cursor object, a label for the failure trace, and the hot spot
// the loaded cursor must report.
struct CursorCase
{
    const CProgramCursor* cursor;
    const char* name;
    int x;
    int y;
};

TEST(CursorTableTest, LoadCursorsFillsEveryCursorWithItsImageAndHotSpot)
{
    LoadCursors();
    const CursorCase cases[] = {
        {&g_CursorArrow, "arrow", 1, 0},          {&g_CursorPipette, "pipette", 0, 29},
        {&g_CursorClosedHand, "closed hand", 9, 9}, {&g_CursorOpenHand, "open hand", 9, 9},
        {&g_CursorCross, "cross", 16, 15},        {&g_CursorPaint, "paint", 2, 2},
        {&g_CursorPaintStamp, "paint stamp", 2, 2}, {&g_CursorSmooth, "smooth", 6, 3},
        {&g_CursorSmoothStamp, "smooth stamp", 6, 3}, {&g_CursorDeGhost, "de-ghost", 3, 3},
        {&g_CursorClear, "clear", 6, 5},          {&g_CursorClearStamp, "clear stamp", 6, 5},
        {&g_CursorDragDirection, "drag direction", 12, 12}, {&g_CursorFill, "fill", 10, 21},
    };
    int count = 0;
    const CursorEntry* table = CursorTable(&count);
    // ASSERT rather than EXPECT, because the loop reads cases by the table's count and a longer
    // table would run past the array.
    ASSERT_EQ(count, int(std::size(cases)));
    for (int i = 0; i < count; ++i) {
        const CursorCase& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table[i].cursor, c.cursor);   // load order
        const QCursor& cursor = c.cursor->get();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_FALSE(cursor.pixmap().isNull());
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.x, c.y));
    }
}

} // namespace
