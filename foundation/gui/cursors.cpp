/*
 * Defines the fourteen program cursors and a table that binds each one to its image resource and
 * hot spot. LoadCursors walks that table and assigns each cursor. Until then, get() on a cursor
 * lazily creates the standard arrow.
 */
#include "cursors.h"

#include <QPixmap>

#include <iterator>

CProgramCursor g_CursorArrow;
CProgramCursor g_CursorPipette;
CProgramCursor g_CursorClosedHand;
CProgramCursor g_CursorOpenHand;
CProgramCursor g_CursorCross;
CProgramCursor g_CursorPaint;
CProgramCursor g_CursorPaintStamp;
CProgramCursor g_CursorSmooth;
CProgramCursor g_CursorSmoothStamp;
CProgramCursor g_CursorDeGhost;
CProgramCursor g_CursorClear;
CProgramCursor g_CursorClearStamp;
CProgramCursor g_CursorDragDirection;
CProgramCursor g_CursorFill;

const QCursor& CProgramCursor::get() const
{
    // The arrow is created here on first use, never in the global's constructor; get() is const,
    // so the optional is mutable.
    if (!m_Cursor) m_Cursor.emplace(Qt::ArrowCursor);
    return *m_Cursor;
}

CProgramCursor& CProgramCursor::operator=(const QCursor& cursor)
{
    // Replaces any arrow made earlier; later calls to get() return this cursor.
    m_Cursor = cursor;
    return *this;
}

namespace {
// Hot spots are the pixel in each image where the click lands, e.g. the pipette's (0, 29) lies on
// the image's left edge, 29 pixels down.
const CursorEntry kCursors[] = {
    {&g_CursorArrow, ":/cursor/Cursor_Arrow.png", QPoint(1, 0)},
    {&g_CursorPipette, ":/cursor/Cursor_Pipette.png", QPoint(0, 29)},
    {&g_CursorClosedHand, ":/cursor/Cursor_ClosedHand.png", QPoint(9, 9)},
    {&g_CursorOpenHand, ":/cursor/Cursor_OpenHand.png", QPoint(9, 9)},
    {&g_CursorCross, ":/cursor/Cursor_Cross.png", QPoint(16, 15)},
    {&g_CursorPaint, ":/cursor/Cursor_Paint.png", QPoint(2, 2)},
    {&g_CursorPaintStamp, ":/cursor/Cursor_PaintStamp.png", QPoint(2, 2)},
    {&g_CursorSmooth, ":/cursor/Cursor_Smooth.png", QPoint(6, 3)},
    {&g_CursorSmoothStamp, ":/cursor/Cursor_SmoothStamp.png", QPoint(6, 3)},
    {&g_CursorDeGhost, ":/cursor/Cursor_DeGhost.png", QPoint(3, 3)},
    {&g_CursorClear, ":/cursor/Cursor_Clear.png", QPoint(6, 5)},
    {&g_CursorClearStamp, ":/cursor/Cursor_ClearStamp.png", QPoint(6, 5)},
    {&g_CursorDragDirection, ":/cursor/Cursor_DragDirection.png", QPoint(12, 12)},
    {&g_CursorFill, ":/cursor/Cursor_Fill.png", QPoint(10, 21)},
};
}

const CursorEntry* CursorTable(int* count)
{
    // count may be null when only the table pointer is wanted.
    if (count) *count = int(std::size(kCursors));
    return kCursors;
}

void LoadCursors()
{
    // Each assignment goes through CProgramCursor::operator=; code that copied a cursor before
    // this call keeps the arrow it copied.
    for (const CursorEntry& entry : kCursors)
        *entry.cursor = QCursor(QPixmap(QString::fromLatin1(entry.resource)), entry.hotSpot.x(), entry.hotSpot.y());
}
