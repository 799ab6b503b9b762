#pragma once

// The split line of the compare view: its orientation, where it sits across the fitted image, how the
// pointer hovers, grabs and drags it. All in label pixels.

#include "helper/ranged_values.h"

#include <QLine>
#include <QLineF>
#include <QPoint>

class QPainter;

class CCompareSplit
{
public:
    enum Orientation { eNONE = 0, eVERTICAL = 1, eHORIZONTAL = 2, eDIAGONAL_DOWN_LEFT = 3, eDIAGONAL_DOWN_RIGHT = 4 };
    // Pixels a pointer may be away from the line and still hover it (exclusive).
    static constexpr float kHoverDistance = 13.0f;

    CCompareSplit();

    // Flags, orientation, offsets and position 0, the image rectangle all zero.
    void Reset();
    // Takes the fitted image's rectangle (right and bottom exclusive) when it is at least 10 x 10, else
    // clears it.
    void SetImageRect(int left, int top, int right, int bottom);
    bool HasImageRect() const;

    QLineF BaseLine() const;
    float TravelLength() const;
    QLine CurrentLine() const;
    // Signed distance of p from the current line; the largest float for a line of length 0.
    float Distance(const QPointF& p) const;
    QPoint Anchor() const;
    // End points relative to the image rectangle.
    void RelativeEndpoints(float* x1, float* y1, float* x2, float* y2) const;

    void Move(const QPoint& p, bool hover);
    bool StartDrag(const QPoint& p);
    void MousePress(const QPoint& p, bool leftButton);
    void MouseMove(const QPoint& p, bool buttonsHeld);
    void MouseRelease(const QPoint& p, bool leftButton);
    void Leave();

    void Paint(QPainter* painter) const;

    void SetOrientation(int orientation) { m_iOrientation = orientation; }
    int Orientation() const { return m_iOrientation; }
    void SetPosition(float position) { m_Position.SetValue(position); }
    float Position() const { return m_Position.Value(); }
    bool IsHovered() const { return m_bHovered; }
    bool IsDragging() const { return m_bDragging; }
    const Helper::CRangedRect<int>& ImageRect() const { return m_ImageRect; }

private:
    bool IsEmpty() const;
    QLine ClipLine(QPointF a, QPointF b) const;

    bool m_bHovered = false;
    bool m_bDragging = false;
    int m_iOrientation = eNONE;
    QPoint m_DragOffset;
    Helper::CRangedValue<float> m_Position;
    Helper::CRangedRect<int> m_ImageRect;
};
