/*
 * Places and moves the compare view's split line over the fitted image rectangle, in label pixels.
 * SetImageRect stores the rectangle with inclusive right and bottom edges. BaseLine puts a line of
 * the chosen orientation through its middle or along a diagonal, and TravelLength gives how far
 * that line can slide across the rectangle. CurrentLine shifts the base line along its normal by
 * the stored position, a fraction of the travel, and clips it to the rectangle. Distance and
 * Anchor measure against that clipped line, and the mouse handlers turn pointer positions back
 * into a new position while keeping the hover and drag flags that Paint uses for its colours.
 */
#include "compare_split.h"

#include "helper/maths.h"
#include "mp_state.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Unpacks the 0xRRGGBB integer that the UI layer returns for a highlight level into a QColor.
QColor Highlight(int level)
{
    const int rgb = MP_UI_GetHighlightColor(level);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

CCompareSplit::CCompareSplit()
{
    Reset();
}

void CCompareSplit::Reset()
{
    m_bHovered = false;
    m_bDragging = false;
    m_iOrientation = eNONE;
    m_DragOffset = QPoint();
    m_Position.SetValue(0.0f);
    m_ImageRect.Init();
}

// Right and bottom come in exclusive and are stored minus one, so 0,0,201,101 becomes a rectangle
// from (0,0) to (200,100). Anything narrower or lower than 10 pixels, such as 0,0,5,100, leaves
// the rectangle cleared and the split empty.
void CCompareSplit::SetImageRect(int left, int top, int right, int bottom)
{
    m_ImageRect.Init();
    if (right - left < 10 || bottom - top < 10)
        return;
    m_ImageRect.SetRanges(left, right - 1, top, bottom - 1);
    m_ImageRect.SetValues(left, top, right - 1, bottom - 1);
}

bool CCompareSplit::IsEmpty() const
{
    // A width or height of zero or less counts as empty, which is the state after Reset or after a
    // rejected SetImageRect.
    return m_ImageRect.Right() - m_ImageRect.Left() <= 0 || m_ImageRect.Bottom() - m_ImageRect.Top() <= 0;
}

bool CCompareSplit::HasImageRect() const
{
    return !IsEmpty();
}

QLineF CCompareSplit::BaseLine() const
{
    const float l = float(m_ImageRect.Left()), t = float(m_ImageRect.Top());
    const float r = float(m_ImageRect.Right()), b = float(m_ImageRect.Bottom());
    // Vertical and horizontal lines run through the centre and the diagonals run corner to corner;
    // eNONE and any unknown value give a null line.
    switch (m_iOrientation) {
    case eVERTICAL: {
        const float x = l + std::max(0.0f, r - l) * 0.5f;
        return QLineF(x, t, x, b);
    }
    case eHORIZONTAL: {
        const float y = t + (b - t) * 0.5f;
        return QLineF(l, y, r, y);
    }
    case eDIAGONAL_DOWN_LEFT: return QLineF(r, t, l, b);
    case eDIAGONAL_DOWN_RIGHT: return QLineF(l, t, r, b);
    default: return QLineF();
    }
}

float CCompareSplit::TravelLength() const
{
    const float w = float(m_ImageRect.Right() - m_ImageRect.Left());
    const float h = float(m_ImageRect.Bottom() - m_ImageRect.Top());
    if (w < 1.0f || h < 1.0f)
        return 0.0f;
    switch (m_iOrientation) {
    case eVERTICAL: return w;
    case eHORIZONTAL: return h;
    case eDIAGONAL_DOWN_LEFT:
    // A diagonal slides perpendicular to itself, and the two corners it does not touch lie
    // w*h/diagonal on either side. For example, w 300 and h 400 give a diagonal of 500 and a
    // travel of 2*120000/500 = 480.
    case eDIAGONAL_DOWN_RIGHT: return 2.0f * w * h / std::sqrt(w * w + h * h);
    default: return 0.0f;
    }
}

// After the shift, a diagonal's ends lie beyond the rectangle. Each end is moved along the line
// towards the other end's original point until it sits on the edges, then rounded to whole pixels.
QLine CCompareSplit::ClipLine(QPointF a, QPointF b) const
{
    const double l = m_ImageRect.Left(), t = m_ImageRect.Top(), r = m_ImageRect.Right(), bo = m_ImageRect.Bottom();
    // The edges are tested one after another on the already updated point. A zero dx or dy skips
    // the edges that a line parallel to them cannot cross.
    auto clip = [&](QPointF& p, const QPointF& other) {
        const double dx = other.x() - p.x(), dy = other.y() - p.y();
        if (p.x() < l && dx != 0.0)
            p = QPointF(l, p.y() + (l - p.x()) * dy / dx);
        if (p.y() < t && dy != 0.0)
            p = QPointF(p.x() + (t - p.y()) * dx / dy, t);
        if (p.x() > r && dx != 0.0)
            p = QPointF(r, p.y() + (r - p.x()) * dy / dx);
        if (p.y() > bo && dy != 0.0)
            p = QPointF(p.x() + (bo - p.y()) * dx / dy, bo);
        p = QPointF(Helper::RoundToInt(float(p.x())), Helper::RoundToInt(float(p.y())));
    };
    a = QPointF(Helper::RoundToInt(float(a.x())), Helper::RoundToInt(float(a.y())));
    b = QPointF(Helper::RoundToInt(float(b.x())), Helper::RoundToInt(float(b.y())));
    const QPointF a0 = a, b0 = b;
    clip(a, b0);
    clip(b, a0);
    return QLine(a.toPoint(), b.toPoint());
}

QLine CCompareSplit::CurrentLine() const
{
    if (IsEmpty() || m_iOrientation == eNONE)
        return QLine();
    const QLineF base = BaseLine();
    const float length = TravelLength();
    const float dx = float(base.dx()), dy = float(base.dy());
    const float norm = std::sqrt(dx * dx + dy * dy);
    if (norm <= 0.0f)
        return QLine();
    // Unit normal of the base line; for a downward vertical line it is (1, 0), so a positive shift
    // moves the line right.
    const QPointF normal(dy / norm, -dx / norm);
    // The line stays a margin in from either end of its travel; when the travel is not longer than
    // two margins, the line sits in the middle.
    const float margin = (m_iOrientation == eDIAGONAL_DOWN_LEFT || m_iOrientation == eDIAGONAL_DOWN_RIGHT) ? 20.0f : 10.0f;
    // Worked example: a vertical line, width 200, position 0.75 gives offset clamp(150, 10, 190) =
    // 150 and shift 150 - 100 = 50, so the line runs at x = 150. Position 0.02 gives 4, which is
    // raised to 10.
    const float offset = 2.0f * margin < length
                             ? Helper::Clamp(length * m_Position.Value(), margin, std::max(margin, length - margin))
                             : length / 2.0f;
    const QPointF shift = normal * double(offset - length / 2.0f);
    return ClipLine(base.p1() + shift, base.p2() + shift);
}

float CCompareSplit::Distance(const QPointF& p) const
{
    const QLine line = CurrentLine();
    const float dx = float(line.x1() - line.x2()), dy = float(line.y1() - line.y2());
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0f)
        return FLT_MAX;
    // Cross product of the line direction and the vector to p, divided by the length. For a
    // vertical line at x 100, a point at x 150 gives -50 and a point left of the line gives a
    // positive value.
    return ((float(line.y1()) - float(p.y())) * dx - (float(line.x1()) - float(p.x())) * dy) / len;
}

QPoint CCompareSplit::Anchor() const
{
    const QLine line = CurrentLine();
    // Midpoint of the clipped line; a drag keeps this point at a fixed offset from the pointer.
    return QPoint(Helper::RoundToInt(float(line.x1() + line.x2()) / 2.0f),
                  Helper::RoundToInt(float(line.y1() + line.y2()) / 2.0f));
}

void CCompareSplit::RelativeEndpoints(float* x1, float* y1, float* x2, float* y2) const
{
    const QLine line = CurrentLine();
    const float w = float(m_ImageRect.Right() - m_ImageRect.Left());
    const float h = float(m_ImageRect.Bottom() - m_ImageRect.Top());
    // An empty rectangle gives zero outputs. Otherwise the outputs are fractions of width and
    // height, so a vertical line at x 150 in a rectangle from 0 to 200 reports x 0.75.
    if (w <= 0.0f || h <= 0.0f) {
        *x1 = *y1 = *x2 = *y2 = 0.0f;
        return;
    }
    *x1 = float(line.x1() - m_ImageRect.Left()) / w;
    *y1 = float(line.y1() - m_ImageRect.Top()) / h;
    *x2 = float(line.x2() - m_ImageRect.Left()) / w;
    *y2 = float(line.y2() - m_ImageRect.Top()) / h;
}

void CCompareSplit::Move(const QPoint& p, bool hover)
{
    const float length = TravelLength();
    if (m_bDragging && length > 0.0f) {
        // p minus the grab offset is where the anchor should now be, and its signed distance
        // divided by the travel is taken off the position. With travel 200 and the anchor at 100,
        // a target at x 150 has distance -50, so the position rises by 0.25 and the line moves 50
        // pixels right.
        m_Position.SetValue(m_Position.Value() - Distance(QPointF(p - m_DragOffset)) / length);
    } else if (hover) {
        const bool inside = p.x() >= m_ImageRect.Left() && p.x() <= m_ImageRect.Right() &&
                            p.y() >= m_ImageRect.Top() && p.y() <= m_ImageRect.Bottom();
        // Compared in float: a line of length 0 answers the largest float, which no int can hold.
        m_bHovered = inside && std::fabs(Distance(QPointF(p))) < kHoverDistance;
    }
}

// Repeated calls while dragging succeed without renewing the offset; a press on a line that is not
// hovered starts nothing.
bool CCompareSplit::StartDrag(const QPoint& p)
{
    if (m_bDragging)
        return true;
    if (!m_bHovered)
        return false;
    // Offset from the line's midpoint to the grab point, so the line does not jump to the pointer
    // when dragging begins.
    m_DragOffset = p - Anchor();
    m_bDragging = true;
    return true;
}

void CCompareSplit::MousePress(const QPoint& p, bool leftButton)
{
    const bool inside = p.x() >= m_ImageRect.Left() && p.x() <= m_ImageRect.Right() && p.y() >= m_ImageRect.Top() &&
                        p.y() <= m_ImageRect.Bottom();
    if (IsEmpty() || !inside || !leftButton)
        return;
    if (StartDrag(p))
        return;
    // A press inside the image but off the line first moves the line onto the pressed point, using
    // the same position step a drag uses. It then re-tests hover there and grabs the line, so the
    // click and the following drag form one gesture.
    const float length = TravelLength();
    if (length <= 0.0f)
        return;
    m_Position.SetValue(m_Position.Value() - Distance(QPointF(p)) / length);
    Move(p, true);
    StartDrag(p);
}

void CCompareSplit::MouseMove(const QPoint& p, bool buttonsHeld)
{
    if (IsEmpty())
        return;
    // Buttons held without a drag in progress change nothing; with no button held, hover is
    // re-tested.
    Move(p, !buttonsHeld);
}

void CCompareSplit::MouseRelease(const QPoint& p, bool leftButton)
{
    if (IsEmpty() || !leftButton)
        return;
    // Dropping the drag before Move makes Move take its hover branch, so it re-tests the release
    // point instead of moving the line again.
    m_DragOffset = QPoint();
    m_bHovered = false;
    m_bDragging = false;
    Move(p, true);
}

void CCompareSplit::Leave()
{
    m_bHovered = false;
    m_bDragging = false;
    m_DragOffset = QPoint();
}

void CCompareSplit::Paint(QPainter* painter) const
{
    if (IsEmpty())
        return;
    const int l = m_ImageRect.Left(), t = m_ImageRect.Top(), r = m_ImageRect.Right(), b = m_ImageRect.Bottom();
    // The painter state is saved and restored so the clip and render hints do not carry over to
    // the caller's later drawing.
    painter->save();
    painter->setClipRect(QRect(QPoint(l, t), QPoint(r, b)));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QLine line = CurrentLine();
    // A 3-pixel line with a 1-pixel line one highlight level higher drawn on top; hovering raises
    // both lines by one level.
    painter->setPen(QPen(Highlight(m_bHovered ? 1 : 0), 3, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(line);
    painter->setPen(QPen(Highlight(m_bHovered ? 2 : 1), 1, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(line);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // Two 1-pixel frames drawn without antialiasing: an outer one at level 1 and an inner one at
    // level 0, inset by one pixel.
    painter->setPen(QPen(Highlight(0), 1, Qt::SolidLine, Qt::FlatCap));
    painter->drawRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2)));
    painter->setPen(QPen(Highlight(1), 1, Qt::SolidLine, Qt::FlatCap));
    painter->drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    painter->restore();
}
