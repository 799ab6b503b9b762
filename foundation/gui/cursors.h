#pragma once

// The program's own mouse cursors. They exist for the whole run as standard arrows and are replaced by the
// drawn cursors when the main window's constructor calls LoadCursors, before any dock or tool window
// exists. The windows that need one read the global directly. GUI thread.

#include <QCursor>
#include <QPoint>

extern QCursor g_CursorArrow;
extern QCursor g_CursorPipette;
extern QCursor g_CursorClosedHand;
extern QCursor g_CursorOpenHand;
extern QCursor g_CursorCross;
extern QCursor g_CursorPaint;
extern QCursor g_CursorPaintStamp;
extern QCursor g_CursorSmooth;
extern QCursor g_CursorSmoothStamp;
extern QCursor g_CursorDeGhost;
extern QCursor g_CursorClear;
extern QCursor g_CursorClearStamp;
extern QCursor g_CursorDragDirection;
extern QCursor g_CursorFill;

struct CursorEntry
{
    QCursor* cursor;
    const char* resource;
    QPoint hotSpot;
};

// The fourteen cursors in load order with their images and hot spots.
const CursorEntry* CursorTable(int* count);

// Makes each cursor from its image with its hot spot, in table order.
void LoadCursors();
