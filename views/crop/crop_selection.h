#pragma once

// Geometry of the crop selection in the crop window's preview label: the image's area in the label, the
// selection the user starts from, the current selection, its nine handles and the mouse and key moves.
// Coordinates are label pixels with inclusive right and bottom. A plain object: the label forwards its
// events and paints what the helper-geometry functions below return.
//
// u is the window's handle unit; m = 12u + 4 is the smallest edge length a drag leaves and the length from
// which handles show. The record supplies the aspect value (fAspect), the chosen preset, the centre-crop
// switch and the helper-line settings; the selection only reads it.

#include "crop_data.h"
#include "helper/ranged_values.h"

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <Qt>

#include <array>
#include <vector>

class QPainter;
class CCropSelection;

class CCropHandle
{
public:
    // Edge mask bits; a corner combines two edges.
    enum EEdge : int { eLEFT = 1, eTOP = 2, eRIGHT = 4, eBOTTOM = 8, eMOVE = 16 };

    CCropHandle(CCropSelection* owner, int edgeMask) : m_pOwner(owner), m_iEdgeMask(edgeMask) {}

    // Back to disabled, not hovered, not dragging, position and drag offset 0.
    void Clear();
    // Within 3u of the position, and only while enabled.
    bool HitTest(const QPoint& p) const;
    // Hover evaluation: only while enabled, not dragging and no button is held.
    void UpdateHover(const QPoint& p, Qt::MouseButtons held);

    bool IsCorner() const;

    CCropSelection* m_pOwner;
    bool m_bEnabled = false;
    bool m_bHovered = false;
    bool m_bDragging = false;
    int m_iEdgeMask;
    int m_iX = 0, m_iY = 0;
    int m_iDragX = 0, m_iDragY = 0;
};

class CCropSelection
{
public:
    // Handle order is the drag priority: when several drag at once, the first wins.
    enum EHandle : int { eTOP_LEFT, eTOP_RIGHT, eBOTTOM_RIGHT, eBOTTOM_LEFT, eTOP, eBOTTOM, eLEFT, eRIGHT, eMOVE };
    static constexpr int kHandleCount = 9;

    // record must outlive the selection.
    CCropSelection(int unit, const SCropData* record);
    ~CCropSelection();
    CCropSelection(const CCropSelection&) = delete;
    CCropSelection& operator=(const CCropSelection&) = delete;

    int Unit() const { return m_iUnit; }
    float MinEdge() const { return static_cast<float>(12 * m_iUnit + 4); }

    // Everything back to empty: the next SetImageRect starts from the initial selection again.
    void Reset();
    // Only while no image rect is set: the rect with right and bottom lowered by 1 becomes the image rect
    // (and its own ranges); the initial rect and the selection become the largest centred rectangle of the
    // record's aspect inside it.
    void SetImageRect(const Helper::CRangedRect<int>& rect);
    Helper::CRangedRect<int> FitAspect(const Helper::CRangedRect<int>& rect) const;

    Helper::CRangedRect<float> GetNormalizedSelection() const;
    void SetNormalizedSelection(const Helper::CRangedRect<float>& n);

    bool IsImageRectEmpty() const;
    bool IsInitialSelection() const;
    // Own ratio: the selection left the initial one; every other ratio: it differs from the image rect.
    bool IsCropUsed() const;
    bool IsInsideSelection(const QPoint& p) const;

    void UpdateHandleRects();

    void MousePress(const QPoint& pos, Qt::MouseButton button);
    void MouseRelease(const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons held);
    void MouseMove(const QPoint& pos, Qt::MouseButtons held);
    void Leave();
    // Double-click: resets when the point lies inside a used crop; returns whether it did.
    bool DoubleClick(const QPoint& pos);
    // Moves the selection keeping its size; it stops at the image border.
    void MoveSelection(const QPoint& d);
    bool IsDragging() const;

    // The frame, the helpers and (while no handle drags) the handles.
    void Paint(QPainter& painter);

    bool m_bEnabled = false;
    Helper::CRangedRect<int> m_ImageRect;
    Helper::CRangedRect<int> m_InitialRect;
    Helper::CRangedRect<int> m_Selection;
    std::array<CCropHandle*, kHandleCount> m_Handles{};
    float m_fMinAspect = 1.0f;
    float m_fMaxAspect = 1.0f;
    int m_iSpiralOrientation = -1;

private:
    struct SRange {
        int low, high;
    };
    struct SEdgeRanges {
        SRange left, top, right, bottom;
    };
    SEdgeRanges CalcEdgeRanges() const;
    void ResizeEdge(int edge, const QPoint& target, const SEdgeRanges& r, int cx, int cy, QRect& work) const;
    void AdjustForAspect(int edge, int cx, int cy, QRect& work) const;

    int m_iUnit;
    const SCropData* m_pRecord;
};

// Pure geometry of what the selection paints, so it can be checked without a painter.
namespace CropGeometry {

// x and y of the two vertical and two horizontal section lines; none when the value is not above 0.
struct SSectionLines {
    std::vector<int> xs, ys;
};
SSectionLines SectionLines(const QRect& selection, float helperValue);

struct SCenterMark {
    bool bCircle = false;        // circle of radius 6 around the centre
    QPoint center;
    std::vector<QLineF> diagonals;   // the four diagonals, 18 pixels short at both ends
};
SCenterMark CenterMark(const QRect& selection, int helperType);

// -1 undecided, 0 landscape, 1 portrait, with a band around 1 where the previous orientation stays.
int SpiralOrientation(int previous, float ratio);

struct SArc {
    QRect rect;
    int startDeg;
    int spanDeg;
};
struct SSpiral {
    std::vector<QLine> lines;   // each x (vertical) and y (horizontal) once
    std::vector<SArc> arcs;
};
// The golden spiral on the selection starting with the given orientation (kind 0 or 1).
SSpiral Spiral(const QRect& selection, int orientation, float helperValue, bool flipX, bool flipY);
// The quadrant of an arc for a spiral step kind with the flips.
int SpiralQuadrant(int kind, bool flipX, bool flipY);

// Corner handle: an L of 11 points around the origin, arms along the selection's edges.
QPolygon CornerHandle(int unit, bool mirrorX, bool mirrorY);
// Edge handle: an octagon 2u wide and 6u long, corners bevelled by 2; vertical for the left and right edges.
QPolygon EdgeHandle(int unit, bool vertical);

}  // namespace CropGeometry
