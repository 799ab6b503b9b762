#pragma once

// The program's own mouse cursors. They read as standard arrows until the main window's constructor calls
// LoadCursors, which replaces them by the drawn cursors; a window built before that (or without a main
// window) gets the arrow. The windows that need one read the global directly. GUI thread.

#include <QCursor>
#include <QPoint>

#include <optional>

// One program cursor. Its QCursor is made on first use: a QCursor constructed before the application
// exists (as a global's constructor runs) holds no data, and any later use of it crashes.
class CProgramCursor
{
public:
    constexpr CProgramCursor() = default;
    CProgramCursor(const CProgramCursor&) = delete;
    CProgramCursor& operator=(const CProgramCursor&) = delete;

    // The cursor: the standard arrow until one was assigned.
    const QCursor& get() const;
    operator const QCursor&() const { return get(); }
    const QCursor* operator->() const { return &get(); }
    CProgramCursor& operator=(const QCursor& cursor);

private:
    mutable std::optional<QCursor> m_Cursor;
};

extern CProgramCursor g_CursorArrow;
extern CProgramCursor g_CursorPipette;
extern CProgramCursor g_CursorClosedHand;
extern CProgramCursor g_CursorOpenHand;
extern CProgramCursor g_CursorCross;
extern CProgramCursor g_CursorPaint;
extern CProgramCursor g_CursorPaintStamp;
extern CProgramCursor g_CursorSmooth;
extern CProgramCursor g_CursorSmoothStamp;
extern CProgramCursor g_CursorDeGhost;
extern CProgramCursor g_CursorClear;
extern CProgramCursor g_CursorClearStamp;
extern CProgramCursor g_CursorDragDirection;
extern CProgramCursor g_CursorFill;

struct CursorEntry
{
    CProgramCursor* cursor;
    const char* resource;
    QPoint hotSpot;
};

// The fourteen cursors in load order with their images and hot spots.
const CursorEntry* CursorTable(int* count);

// Makes each cursor from its image with its hot spot, in table order.
void LoadCursors();
