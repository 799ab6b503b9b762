#pragma once

// The variant browser's view: a scroll area that turns mouse input into view gestures, and the label inside it
// that shows each frame. GUI thread only.

#include <QLabel>
#include <QScrollArea>

// The view area. It never scrolls: the wheel zooms, a left drag pans, a left click picks the current variant, a
// double click chooses, and the right button held compares.
class algorithmviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit algorithmviewQScrollArea(QWidget* parent = nullptr);

    int m_iMouseX = 0;   // last mouse position, updated on every move
    int m_iMouseY = 0;
    int m_iLastX = 0;    // previous position, for drag deltas
    int m_iLastY = 0;
    int m_iPressX = 0;   // where the left button went down
    int m_iPressY = 0;
    bool m_bLeftDown = false;    // dragging
    bool m_bRightDown = false;   // comparing

signals:
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);
    void mouseReferenceReleased(qint32 iPosX, qint32 iPosY);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// The frame label: copies its pixmap over its whole rectangle, replacing what was there.
class algorithmviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit algorithmviewQLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
