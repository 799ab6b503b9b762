/*
 * Keeps a crop rectangle inside an image rectangle and edits it with the mouse through nine
 * handles: four corners, four edge midpoints and a centre move handle. SetImageRect seeds the
 * selection with the largest centred rectangle of the record's aspect. MousePress, MouseMove and
 * MouseRelease then drag handles, with edge ranges from CalcEdgeRanges bounding every resize and
 * AdjustForAspect keeping a fixed ratio. Handle positions and enabled flags change only in
 * UpdateHandleRects, so it is to be called after the selection changes and before the next hover
 * or drag. Paint draws the dashed frame, an optional centre mark, section lines or a spiral from
 * the CropGeometry functions, and the handles while none is dragged.
 */
#include "crop_selection.h"

#include "helper/maths.h"
#include "helper/painting.h"
#include "mp_state.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Builds the QRect from corner points rather than width and height, so QRect's right() and
// bottom() equal the ranged rect's Right() and Bottom().
QRect toQRect(const Helper::CRangedRect<int>& r)
{
    return QRect(QPoint(r.Left(), r.Top()), QPoint(r.Right(), r.Bottom()));
}

// Compares the four edge values only; the ranges of the two rects play no part.
bool sameRect(const Helper::CRangedRect<int>& a, const Helper::CRangedRect<int>& b)
{
    return a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right() && a.Bottom() == b.Bottom();
}

QColor grey(int v)
{
    return QColor(v, v, v);
}

// Dark stroke drawn wide under a narrower white one, so the centre mark shows on light and dark
// images alike.
const QColor kDark(46, 46, 46);

}  // namespace

// ---- Handles --------------------------------------------------------------------------------------------

void CCropHandle::Clear()
{
    // Puts the handle back to disabled, not hovered and not dragged at the origin;
    // UpdateHandleRects re-enables and places it.
    m_bEnabled = false;
    m_bHovered = false;
    m_bDragging = false;
    m_iX = m_iY = 0;
    m_iDragX = m_iDragY = 0;
}

bool CCropHandle::HitTest(const QPoint& p) const
{
    // A disabled handle never hits. Otherwise the hit area is a circle of radius three units
    // around the handle's position, e.g. with a unit of 4 a point 12 px away counts and one 13 px
    // away does not.
    if (!m_bEnabled) return false;
    const float dx = static_cast<float>(p.x() - m_iX);
    const float dy = static_cast<float>(p.y() - m_iY);
    const float radius = static_cast<float>(3 * m_pOwner->Unit());
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

void CCropHandle::UpdateHover(const QPoint& p, Qt::MouseButtons held)
{
    // Hover is frozen while this handle is dragged or any button is held, so pressing and dragging
    // do not hand the hover to another handle under the pointer.
    if (!m_bEnabled || m_bDragging || held != Qt::NoButton) return;
    // The move handle hovers anywhere inside a used selection rather than near its point, which
    // lets the whole frame be grabbed.
    m_bHovered = m_iEdgeMask == eMOVE ? m_pOwner->IsInsideSelection(p) : HitTest(p);
}

bool CCropHandle::IsCorner() const
{
    // Masks 3, 6, 12 and 9 are corners, each two single-edge bits combined; single edges and the
    // move mask are not.
    return m_iEdgeMask == 3 || m_iEdgeMask == 6 || m_iEdgeMask == 12 || m_iEdgeMask == 9;
}

// ---- Selection ------------------------------------------------------------------------------------------

CCropSelection::CCropSelection(int unit, const SCropData* record) : m_iUnit(unit), m_pRecord(record)
{
    // Each mask names the edges its handle moves, in the order of the positions in
    // UpdateHandleRects: top-left 3 (left 1 plus top 2), top-right 6, bottom-right 12, bottom-left
    // 9, then the top, bottom, left and right midpoints, and 16 for the centre move handle.
    const int masks[kHandleCount] = {3, 6, 12, 9, 2, 8, 1, 4, 16};
    // The selection owns the handles it creates here and deletes them in the destructor; each
    // keeps a pointer back to it for Unit() and IsInsideSelection.
    for (int i = 0; i < kHandleCount; ++i) m_Handles[i] = new CCropHandle(this, masks[i]);
    Reset();
}

CCropSelection::~CCropSelection()
{
    for (CCropHandle* h : m_Handles) delete h;
}

void CCropSelection::Reset()
{
    // Aspect limits fall back to 1; an orientation of -1 makes the next SpiralOrientation call
    // decide from the ratio alone.
    m_fMinAspect = 1.0f;
    m_fMaxAspect = 1.0f;
    m_iSpiralOrientation = -1;
    // SetImageRect only accepts a new rect while IsImageRectEmpty() holds, so Reset reinitialises
    // the image rect together with the fitted start and the selection.
    m_ImageRect.Init();
    m_InitialRect.Init();
    m_Selection.Init();
    for (CCropHandle* h : m_Handles) h->Clear();
}

bool CCropSelection::IsImageRectEmpty() const
{
    // Empty unless the rect spans at least one step in both directions; a zero-width or reversed
    // rect counts as empty and disables all editing.
    return !(m_ImageRect.Right() > m_ImageRect.Left() && m_ImageRect.Bottom() > m_ImageRect.Top());
}

void CCropSelection::SetImageRect(const Helper::CRangedRect<int>& rect)
{
    // Only the first rect after construction or Reset is taken; later calls are ignored while a
    // rect is held.
    if (!IsImageRectEmpty()) return;
    m_ImageRect = rect;
    // The stored right and bottom are one less than the passed ones, e.g. a rect passed as 0 to
    // 400 is stored as 0 to 399.
    m_ImageRect.SetRight(rect.Right() - 1);
    m_ImageRect.SetBottom(rect.Bottom() - 1);
    m_ImageRect.RangesFromValues();
    // The aspect-fitted rect is the first selection and also the reference for IsInitialSelection.
    m_InitialRect = FitAspect(m_ImageRect);
    m_Selection = m_InitialRect;
    // The passed rect's extent: an empty one gives a limit that is not finite, which the value boxes refuse.
    const float m = MinEdge();
    // The smallest ratio is the minimum edge over the full height and the largest the full width
    // over the minimum edge; if MinEdge() gave 20 on a 400 by 200 rect they would be 0.1 and 20.
    m_fMinAspect = m / static_cast<float>(std::max(0, rect.Bottom() - rect.Top()));
    m_fMaxAspect = static_cast<float>(std::max(0, rect.Right() - rect.Left())) / m;
}

Helper::CRangedRect<int> CCropSelection::FitAspect(const Helper::CRangedRect<int>& rect) const
{
    const float a = m_pRecord->fAspect;
    const float h = static_cast<float>(std::max(0, rect.Bottom() - rect.Top()));
    // A non-positive or NaN aspect means a free ratio and leaves the rect as it is, as does a zero
    // height.
    if (!(a > 0.0f) || !(h > 0.0f)) return rect;
    const float w = static_cast<float>(std::max(0, rect.Right() - rect.Left()));
    float rw, rh;
    // A ratio narrower than or equal to the rect's keeps the full height, a wider one the full
    // width. E.g. a 400 by 200 rect at 0,0 with aspect 1.5 gives 300 by 200 offset 50, so 50,0 to
    // 350,200; aspect 3 gives 400 by 133.3 offset 33.3, so 0,33 to 400,167.
    if (a <= w / h) {
        rw = a * h;
        rh = h;
    } else {
        rw = w;
        rh = w / a;
    }
    const float x = std::max(0.0f, (w - rw) / 2.0f);
    const float y = std::max(0.0f, (h - rh) / 2.0f);
    Helper::CRangedRect<int> out = rect;
    const float left = static_cast<float>(rect.Left());
    const float top = static_cast<float>(rect.Top());
    out.SetValues(Helper::RoundToInt(left + x), Helper::RoundToInt(top + y), Helper::RoundToInt(left + rw + x),
                  Helper::RoundToInt(top + rh + y));
    return out;
}

Helper::CRangedRect<float> CCropSelection::GetNormalizedSelection() const
{
    Helper::CRangedRect<float> n;
    n.SetRanges(0.0f, 1.0f, 0.0f, 1.0f);
    n.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
    // Without an image or a used crop the full unit rect 0,0 to 1,1 is returned.
    if (IsImageRectEmpty() || !IsCropUsed()) return n;
    const int W = m_ImageRect.Right() - m_ImageRect.Left();
    const int H = m_ImageRect.Bottom() - m_ImageRect.Top();
    if (W <= 0 || H <= 0) return n;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // Each edge becomes its distance from the image's left or top over the image extent, taken as
    // an edge difference; e.g. image 0 to 400 and a selection left of 100 gives 0.25. Edges left
    // of or above the image count as 0.
    n.SetValues(std::max(0, m_Selection.Left() - m_ImageRect.Left()) / w,
                std::max(0, m_Selection.Top() - m_ImageRect.Top()) / h,
                std::max(0, m_Selection.Right() - m_ImageRect.Left()) / w,
                std::max(0, m_Selection.Bottom() - m_ImageRect.Top()) / h);
    return n;
}

void CCropSelection::SetNormalizedSelection(const Helper::CRangedRect<float>& n)
{
    if (IsImageRectEmpty()) return;
    const float W = static_cast<float>(std::max(0, m_ImageRect.Right() - m_ImageRect.Left()));
    const float H = static_cast<float>(std::max(0, m_ImageRect.Bottom() - m_ImageRect.Top()));
    // Inverse of GetNormalizedSelection, rounding each edge to a whole pixel; e.g. with an image
    // from 0 to 400, 0.25 gives a left edge of 100.
    m_Selection.SetLeft(Helper::RoundToInt(W * n.Left()) + m_ImageRect.Left());
    m_Selection.SetRight(Helper::RoundToInt(W * n.Right()) + m_ImageRect.Left());
    m_Selection.SetTop(Helper::RoundToInt(H * n.Top()) + m_ImageRect.Top());
    m_Selection.SetBottom(Helper::RoundToInt(H * n.Bottom()) + m_ImageRect.Top());
}

bool CCropSelection::IsInitialSelection() const
{
    // Compares against the aspect-fitted rect from SetImageRect, not the full image rect.
    return sameRect(m_Selection, m_InitialRect);
}

bool CCropSelection::IsCropUsed() const
{
    if (IsImageRectEmpty()) return false;
    // With the original ratio the fitted start is the uncropped state, so only a change from it
    // counts; for other ratios any selection other than the whole image rect counts, the fitted
    // start included.
    if (m_pRecord->aspectRatio.eRatio == CAspectRatio::eORIGINAL) return !IsInitialSelection();
    return !sameRect(m_Selection, m_ImageRect);
}

bool CCropSelection::IsInsideSelection(const QPoint& p) const
{
    // Points inside an unchanged selection do not count, so the move handle does not hover and a
    // double click does not reset until the crop is used.
    return IsCropUsed() && toQRect(m_Selection).contains(p);
}

void CCropSelection::UpdateHandleRects()
{
    if (IsImageRectEmpty()) return;
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    // Integer midpoints, so with l 0 and r 5 the middle handles sit at 2.
    const int mx = (l + r) / 2, my = (t + b) / 2;
    const QPoint pos[kHandleCount] = {{l, t}, {r, t}, {r, b}, {l, b}, {mx, t}, {mx, b}, {l, my}, {r, my}, {mx, my}};
    const int W = std::max(0, r - l), H = std::max(0, b - t);
    const float m = MinEdge();
    // A fixed aspect disables the corner handles; a selection narrower than MinEdge() also
    // disables the left and right handles, one lower than it the top and bottom ones, and either
    // the corners.
    const bool free = !(m_pRecord->fAspect > 0.0f);
    const bool wideEnough = static_cast<float>(W) >= m;
    const bool highEnough = static_cast<float>(H) >= m;
    for (int i = 0; i < kHandleCount; ++i) {
        CCropHandle* h = m_Handles[i];
        h->m_iX = pos[i].x();
        h->m_iY = pos[i].y();
        switch (i) {
        case eTOP_LEFT:
        case eTOP_RIGHT:
        case eBOTTOM_RIGHT:
        case eBOTTOM_LEFT: h->m_bEnabled = free && wideEnough && highEnough; break;
        case eLEFT:
        case eRIGHT: h->m_bEnabled = wideEnough; break;
        case eTOP:
        case eBOTTOM: h->m_bEnabled = highEnough; break;
        // The centre move handle stays enabled at any size.
        default: h->m_bEnabled = true; break;
        }
    }
}

void CCropSelection::MousePress(const QPoint& pos, Qt::MouseButton button)
{
    if (IsImageRectEmpty()) return;
    for (CCropHandle* h : m_Handles) {
        // Every enabled handle hovered under a left press starts dragging; if several do,
        // MouseMove serves the first in array order, so corners win over edge midpoints and both
        // over the move handle.
        if (h->m_bEnabled && h->m_bHovered && button == Qt::LeftButton) {
            // The grab offset from the handle's point is kept so the edge follows the pointer
            // without first jumping onto it.
            h->m_iDragX = pos.x() - h->m_iX;
            h->m_iDragY = pos.y() - h->m_iY;
            h->m_bDragging = true;
        }
    }
}

void CCropSelection::MouseRelease(const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    if (IsImageRectEmpty()) return;
    for (CCropHandle* h : m_Handles) {
        // A left release ends every drag at once, then recomputes hover at the release point with
        // the buttons still held, so no handle lights up while another button is down.
        if (h->m_bEnabled && button == Qt::LeftButton) {
            h->m_iDragX = h->m_iDragY = 0;
            h->m_bHovered = false;
            h->m_bDragging = false;
            h->UpdateHover(pos, held);
        }
    }
}

void CCropSelection::Leave()
{
    for (CCropHandle* h : m_Handles) {
        // Leaving the view cancels drag and hover; the selection keeps whatever the drag made of
        // it.
        if (!h->m_bEnabled) continue;
        h->m_bHovered = false;
        h->m_bDragging = false;
        h->m_iDragX = h->m_iDragY = 0;
    }
}

bool CCropSelection::DoubleClick(const QPoint& pos)
{
    // Only a double click inside a used selection resets, and Reset reinitialises the image rect,
    // the fitted start and every handle, not only the selection.
    if (!IsInsideSelection(pos)) return false;
    Reset();
    return true;
}

bool CCropSelection::IsDragging() const
{
    return std::any_of(m_Handles.begin(), m_Handles.end(), [](const CCropHandle* h) { return h->m_bDragging; });
}

void CCropSelection::MoveSelection(const QPoint& d)
{
    // A zero delta, a missing image or a selection without positive width and height does nothing.
    if (d.isNull() || IsImageRectEmpty()) return;
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    if (!(r > l && b > t)) return;
    const int w = r - l, h = b - t;
    const int il = m_ImageRect.Left(), it = m_ImageRect.Top(), ir = m_ImageRect.Right(), ib = m_ImageRect.Bottom();
    // Width and height are kept while the rect is pushed back inside the image: left and top are
    // clamped first, then right and bottom, so on an image from 0 to 100 a selection 10 to 40
    // moved by -20 lands at 0 to 30 and moved by +70 at 70 to 100.
    int nl = l + d.x(), nr;
    if (nl < il) {
        nl = il;
        nr = il + w;
    } else {
        nr = r + d.x();
    }
    int nt = t + d.y(), nb;
    if (nt < it) {
        nt = it;
        nb = it + h;
    } else {
        nb = b + d.y();
    }
    if (nr > ir) {
        nr = ir;
        nl = ir - w;
    }
    if (nb > ib) {
        nb = ib;
        nt = ib - h;
    }
    m_Selection.SetValues(nl, nt, nr, nb);
}

CCropSelection::SEdgeRanges CCropSelection::CalcEdgeRanges() const
{
    // Each SRange is the allowed low and high value of one edge for the next drag, computed from
    // the current selection.
    const float m = MinEdge();
    const int il = m_ImageRect.Left(), it = m_ImageRect.Top(), ir = m_ImageRect.Right(), ib = m_ImageRect.Bottom();
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    SEdgeRanges e;
    const bool centre = m_pRecord->bCenterCrop;
    if (!centre) {
        // Free edges may reach the image border but stay at least MinEdge() from the opposite
        // edge, e.g. with right at 300 and a minimum of 20 the left edge ranges from the image
        // left to 280.
        e.left = {il, Helper::RoundToInt(static_cast<float>(r) - m)};
        e.right = {Helper::RoundToInt(static_cast<float>(l) + m), ir};
        e.top = {it, Helper::RoundToInt(static_cast<float>(b) - m)};
        e.bottom = {Helper::RoundToInt(static_cast<float>(t) + m), ib};
    } else {
        // Centred edges mirror around the centre, so an edge goes only as far as its mirror stays
        // inside the image and only as near the centre as half the minimum. E.g. image 0 to 400,
        // cx 150, minimum 20: left from -100, clamped to 0, up to 140, right from 160 to 300.
        e.left = {2 * cx - ir, Helper::RoundToInt(static_cast<float>(cx) - m / 2.0f)};
        e.right = {Helper::RoundToInt(static_cast<float>(cx) + m / 2.0f), 2 * cx - il};
        e.top = {2 * cy - ib, Helper::RoundToInt(static_cast<float>(cy) - m / 2.0f)};
        e.bottom = {Helper::RoundToInt(static_cast<float>(cy) + m / 2.0f), 2 * cy - it};
    }
    auto clampAll = [&] {
        for (SRange* x : {&e.left, &e.right}) {
            x->low = std::clamp(x->low, il, ir);
            x->high = std::clamp(x->high, il, ir);
        }
        for (SRange* y : {&e.top, &e.bottom}) {
            y->low = std::clamp(y->low, it, ib);
            y->high = std::clamp(y->high, it, ib);
        }
    };
    clampAll();

    const float a = m_pRecord->fAspect;
    // With a fixed ratio in centre mode the ranges are narrowed so the smallest and largest
    // extents fit the ratio on both axes. E.g. aspect 2 with minimum width and height 20: the
    // height needs a width of 40, so right.low becomes cx+20 and left.high cx-20.
    if (centre && a > 0.0f) {
        const float minW = static_cast<float>(e.right.low - e.left.high);
        const float maxW = static_cast<float>(e.right.high - e.left.low);
        const float minH = static_cast<float>(e.bottom.low - e.top.high);
        const float maxH = static_cast<float>(e.bottom.high - e.top.low);
        const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
        if (minH > minW / a) {
            e.right.low = Helper::RoundToInt(fcx + a * minH / 2.0f);
            e.left.high = Helper::RoundToInt(fcx - a * minH / 2.0f);
        }
        if (maxH < maxW / a) {
            e.right.high = Helper::RoundToInt(fcx + a * maxH / 2.0f);
            e.left.low = Helper::RoundToInt(fcx - a * maxH / 2.0f);
        }
        if (minH < minW / a) {
            e.bottom.low = Helper::RoundToInt(fcy + minW / a / 2.0f);
            e.top.high = Helper::RoundToInt(fcy - minW / a / 2.0f);
        }
        if (maxH > maxW / a) {
            e.bottom.high = Helper::RoundToInt(fcy + maxW / a / 2.0f);
            e.top.low = Helper::RoundToInt(fcy - maxW / a / 2.0f);
        }
        // The ratio-derived values are brought back inside the image.
        clampAll();
    }
    return e;
}

void CCropSelection::ResizeEdge(int edge, const QPoint& target, const SEdgeRanges& r, int cx, int cy,
                                QRect& work) const
{
    const bool centre = m_pRecord->bCenterCrop;
    switch (edge) {
    case CCropHandle::eLEFT:
        // The dragged edge goes to the target within its range; in centre mode the opposite edge
        // goes to its mirror around cx or cy, also within its range, e.g. cx 150 and the left edge
        // at 100 put the right edge at 200.
        work.setLeft(Helper::Clamp(target.x(), r.left.low, r.left.high));
        if (centre) work.setRight(Helper::Clamp(2 * cx - work.left(), r.right.low, r.right.high));
        break;
    case CCropHandle::eRIGHT:
        work.setRight(Helper::Clamp(target.x(), r.right.low, r.right.high));
        if (centre) work.setLeft(Helper::Clamp(2 * cx - work.right(), r.left.low, r.left.high));
        break;
    case CCropHandle::eTOP:
        work.setTop(Helper::Clamp(target.y(), r.top.low, r.top.high));
        if (centre) work.setBottom(Helper::Clamp(2 * cy - work.top(), r.bottom.low, r.bottom.high));
        break;
    case CCropHandle::eBOTTOM:
        work.setBottom(Helper::Clamp(target.y(), r.bottom.low, r.bottom.high));
        if (centre) work.setTop(Helper::Clamp(2 * cy - work.bottom(), r.top.low, r.top.high));
        break;
    default: break;
    }
}

void CCropSelection::AdjustForAspect(int edge, int cx, int cy, QRect& work) const
{
    // The dragged edge stays where it was dragged and the other two edges follow it in the same event, so the
    // frame always has the ratio the cut fits into it: what is drawn is what will be cut. Where the image
    // stops the other edges, the dragged edge gives way instead. Extents are edge differences, as in the
    // normalised selection.
    const float a = m_pRecord->fAspect;
    const float m = MinEdge();
    const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
    const bool centre = m_pRecord->bCenterCrop;
    if (edge == CCropHandle::eLEFT || edge == CCropHandle::eRIGHT) {
        // Half the height may not exceed the room from cy to the nearer image edge. E.g. aspect 2,
        // a width of 300 and room of 100 give half 75, top cy-75, bottom cy+75 and an implied
        // width of 300; with room of only 50 the height is 100 and the width 200, so after a left
        // drag the left edge moves to right minus 200.
        const float limit = static_cast<float>(std::min(m_ImageRect.Bottom() - cy, cy - m_ImageRect.Top()));
        const float width = static_cast<float>(work.right() - work.left());
        const float half = Helper::Clamp(width / (2.0f * a), m / 2.0f, limit);
        // Top and bottom are set around cy even outside centre mode, so a side drag grows the
        // frame evenly up and down.
        work.setTop(Helper::RoundToInt(fcy - half));
        work.setBottom(Helper::RoundToInt(fcy + half));
        // The width is rebuilt from the rounded height so the frame keeps the ratio after
        // rounding.
        const float implied = a * static_cast<float>(work.bottom() - work.top());
        if (centre) {
            work.setLeft(Helper::RoundToInt(fcx - implied / 2.0f));
            work.setRight(Helper::RoundToInt(fcx + implied / 2.0f));
        } else if (edge == CCropHandle::eLEFT) {
            work.setLeft(Helper::RoundToInt(static_cast<float>(work.right()) - implied));
        } else {
            work.setRight(Helper::RoundToInt(static_cast<float>(work.left()) + implied));
        }
    } else {
        // Same for a top or bottom drag with the axes swapped: the width grows around cx within
        // the room to the nearer side border, and the height follows from it.
        const float limit = static_cast<float>(std::min(m_ImageRect.Right() - cx, cx - m_ImageRect.Left()));
        const float height = static_cast<float>(work.bottom() - work.top());
        const float half = Helper::Clamp(a * height / 2.0f, m / 2.0f, limit);
        work.setLeft(Helper::RoundToInt(fcx - half));
        work.setRight(Helper::RoundToInt(fcx + half));
        const float implied = static_cast<float>(work.right() - work.left()) / a;
        if (centre) {
            work.setTop(Helper::RoundToInt(fcy - implied / 2.0f));
            work.setBottom(Helper::RoundToInt(fcy + implied / 2.0f));
        } else if (edge == CCropHandle::eTOP) {
            work.setTop(Helper::RoundToInt(static_cast<float>(work.bottom()) - implied));
        } else {
            work.setBottom(Helper::RoundToInt(static_cast<float>(work.top()) + implied));
        }
    }
}

void CCropSelection::MouseMove(const QPoint& pos, Qt::MouseButtons held)
{
    if (IsImageRectEmpty()) return;
    // The first enabled handle that is dragging is served; without one the move only updates
    // hover.
    CCropHandle* active = nullptr;
    for (CCropHandle* h : m_Handles) {
        if (h->m_bEnabled && h->m_bDragging) {
            active = h;
            break;
        }
    }
    if (!active) {
        for (CCropHandle* h : m_Handles) h->UpdateHover(pos, held);
        return;
    }

    // The target is the pointer minus the grab offset, clamped to the image, so a drag outside the
    // view stops at the border.
    const QPoint target(Helper::Clamp(pos.x() - active->m_iDragX, m_ImageRect.Left(), m_ImageRect.Right()),
                        Helper::Clamp(pos.y() - active->m_iDragY, m_ImageRect.Top(), m_ImageRect.Bottom()));
    if (active->m_iEdgeMask == CCropHandle::eMOVE) {
        // The delta is taken from the handle's stored position, which only UpdateHandleRects
        // refreshes.
        MoveSelection(target - QPoint(active->m_iX, active->m_iY));
        return;
    }

    const SEdgeRanges ranges = CalcEdgeRanges();
    // Centre before this event; ResizeEdge and AdjustForAspect mirror and grow around it.
    const int cx = (m_Selection.Left() + m_Selection.Right()) / 2;
    const int cy = (m_Selection.Top() + m_Selection.Bottom()) / 2;
    QRect work = toQRect(m_Selection);
    const int edges[4] = {CCropHandle::eLEFT, CCropHandle::eTOP, CCropHandle::eRIGHT, CCropHandle::eBOTTOM};
    // Free ratio: each edge in the mask is resized, two for a corner. Fixed ratio: only the first
    // edge of an edge handle is resized and the others follow the ratio; a corner changes nothing.
    if (!(m_pRecord->fAspect > 0.0f)) {
        for (int edge : edges) {
            if (active->m_iEdgeMask & edge) ResizeEdge(edge, target, ranges, cx, cy, work);
        }
    } else if (!active->IsCorner()) {
        for (int edge : edges) {
            if (active->m_iEdgeMask & edge) {
                ResizeEdge(edge, target, ranges, cx, cy, work);
                AdjustForAspect(edge, cx, cy, work);
                break;
            }
        }
    }
    // Each edge is finally clamped to the ranges computed before the change, which holds the
    // minimum size and image border after AdjustForAspect as well.
    m_Selection.SetLeft(Helper::Clamp(work.left(), ranges.left.low, ranges.left.high));
    m_Selection.SetTop(Helper::Clamp(work.top(), ranges.top.low, ranges.top.high));
    m_Selection.SetRight(Helper::Clamp(work.right(), ranges.right.low, ranges.right.high));
    m_Selection.SetBottom(Helper::Clamp(work.bottom(), ranges.bottom.low, ranges.bottom.high));
}

// ---- Painting -------------------------------------------------------------------------------------------

void CCropSelection::Paint(QPainter& painter)
{
    if (IsImageRectEmpty()) return;
    const QRect sel = toQRect(m_Selection);
    const int l = sel.left(), t = sel.top(), r = sel.right(), b = sel.bottom();

    painter.save();
    const int hl = MP_UI_GetHighlightColor(1);
    // The highlight colour is unpacked from 0xRRGGBB bytes.
    QPen frame(QColor((hl >> 16) & 0xFF, (hl >> 8) & 0xFF, hl & 0xFF), 1, Qt::DashDotLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(l, t, r, t);
    painter.drawLine(r, t, r, b);
    painter.drawLine(r, b, l, b);
    painter.drawLine(l, b, l, t);

    if (m_pRecord->bCenterMark) {
        const CropGeometry::SCenterMark mark = CropGeometry::CenterMark(sel, m_pRecord->iHelperType);
        if (mark.bCircle) {
            // The inner save and restore keep antialiasing and opacity from reaching the helpers
            // and handles drawn later.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(kDark, 5));
            Helper::DrawCircle(painter, mark.center, 6);
            painter.setPen(QPen(Qt::white, 3));
            Helper::DrawCircle(painter, mark.center, 6);
            if (!mark.diagonals.empty()) {
                painter.setOpacity(0.5);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.setPen(QPen(kDark, 3));
                for (const QLineF& d : mark.diagonals) painter.drawLine(d);
                painter.setPen(QPen(Qt::white, 1));
                for (const QLineF& d : mark.diagonals) painter.drawLine(d);
            }
            painter.restore();
        }
    }

    // Helper type 1 draws section lines, type 2 a spiral; type 0 draws neither, but gets the
    // centre circle at any size.
    if (m_pRecord->iHelperType == 1) {
        const CropGeometry::SSectionLines lines = CropGeometry::SectionLines(sel, m_pRecord->fHelperValue);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        for (int x : lines.xs) Helper::DrawShadowedLine(painter, QLine(x, t, x, b), 1);
        for (int y : lines.ys) Helper::DrawShadowedLine(painter, QLine(l, y, r, y), 1);
    } else if (m_pRecord->iHelperType == 2 && r > l && b > t) {
        const float ratio = static_cast<float>(r - l) / static_cast<float>(b - t);
        // The orientation is stored between paints so SpiralOrientation can apply hysteresis and a
        // near-square frame does not flip the spiral while it is resized.
        m_iSpiralOrientation = CropGeometry::SpiralOrientation(m_iSpiralOrientation, ratio);
        const CropGeometry::SSpiral spiral = CropGeometry::Spiral(sel, m_iSpiralOrientation, m_pRecord->fHelperValue,
                                                                   m_pRecord->bHelperFlipX, m_pRecord->bHelperFlipY);
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        for (const QLine& line : spiral.lines) painter.drawLine(line);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        for (const CropGeometry::SArc& arc : spiral.arcs)
            Helper::DrawShadowedArc(painter, arc.rect, arc.startDeg, arc.spanDeg, 1);
    }

    // Handles are hidden during a drag; hovered ones are drawn lighter with a darker outline, and
    // the move handle is not drawn.
    if (!IsDragging()) {
        const int u = m_iUnit;
        for (int i = 0; i < kHandleCount; ++i) {
            const CCropHandle* h = m_Handles[i];
            if (!h->m_bEnabled || i == eMOVE) continue;
            painter.setPen(QPen(grey(h->m_bHovered ? 64 : 32), 1, Qt::SolidLine));
            painter.setBrush(grey(h->m_bHovered ? 255 : 160));
            QPolygon shape;
            switch (i) {
            case eTOP_LEFT: shape = CropGeometry::CornerHandle(u, false, false); break;
            case eTOP_RIGHT: shape = CropGeometry::CornerHandle(u, true, false); break;
            case eBOTTOM_RIGHT: shape = CropGeometry::CornerHandle(u, true, true); break;
            case eBOTTOM_LEFT: shape = CropGeometry::CornerHandle(u, false, true); break;
            case eLEFT:
            case eRIGHT: shape = CropGeometry::EdgeHandle(u, true); break;
            default: shape = CropGeometry::EdgeHandle(u, false); break;
            }
            // Shapes are built around the origin and moved onto the handle's position.
            shape.translate(h->m_iX, h->m_iY);
            Helper::DrawPolygon(painter, shape.constData(), static_cast<int>(shape.size()));
        }
    }
    painter.restore();
}

// ---- Helper geometry ------------------------------------------------------------------------------------

namespace CropGeometry {

SSectionLines SectionLines(const QRect& s, float helperValue)
{
    SSectionLines out;
    // A non-positive or NaN value draws no lines. Otherwise lines sit at f and 1-f of the width
    // and height, each clamped to 0.1 to 0.9; e.g. 0.25 on a width of 400 gives x at left+100 and
    // left+300.
    if (!(helperValue > 0.0f)) return out;
    const float f1 = Helper::Clamp(helperValue, 0.1f, 0.9f);
    const float f2 = Helper::Clamp(1.0f - helperValue, 0.1f, 0.9f);
    const float W = static_cast<float>(std::max(0, s.right() - s.left()));
    const float H = static_cast<float>(std::max(0, s.bottom() - s.top()));
    out.xs = {s.left() + Helper::RoundToInt(W * f1), s.left() + Helper::RoundToInt(W * f2)};
    out.ys = {s.top() + Helper::RoundToInt(H * f1), s.top() + Helper::RoundToInt(H * f2)};
    return out;
}

SCenterMark CenterMark(const QRect& s, int helperType)
{
    SCenterMark out;
    out.center = QPoint(qRound((s.left() + s.right()) / 2.0), qRound((s.top() + s.bottom()) / 2.0));
    const int size = std::min(std::max(0, s.right() - s.left()), std::max(0, s.bottom() - s.top()));
    // The shorter side decides: below 120 only type 0 gets the circle, and no diagonals are drawn.
    if (helperType != 0 && size < 120) return out;
    out.bCircle = true;
    if (size >= 120) {
        const QPointF c(out.center);
        for (const QPoint& corner : {s.topLeft(), QPoint(s.right(), s.top()), s.bottomRight(),
                                     QPoint(s.left(), s.bottom())}) {
            const QLineF full(c, QPointF(corner));
            const qreal len = full.length();
            // Each diagonal runs from 18 px out of the centre to 18 px short of its corner; one of
            // 36 px or less would vanish or reverse, so it is skipped.
            if (len <= 36.0) continue;
            const QPointF unit = (full.p2() - full.p1()) / len;
            out.diagonals.emplace_back(c + unit * 18.0, QPointF(corner) - unit * 18.0);
        }
    }
    return out;
}

int SpiralOrientation(int previous, float ratio)
{
    // Hysteresis: from 0 it turns to 1 only below 0.95 and back only above 1.05, so a ratio of 1.0
    // keeps whichever it had; any other previous value, such as -1 after Reset, splits at 1.0.
    if (previous == 0) return ratio < 0.95f ? 1 : 0;
    if (previous == 1) return ratio > 1.05f ? 0 : 1;
    return ratio < 1.0f ? 1 : 0;
}

int SpiralQuadrant(int kind, bool flipX, bool flipY)
{
    // Flips turn the arc's quadrant: one flip moves it one step, its direction set by whether kind
    // is even, and both flips move it two. E.g. kind 0 with flipX gives 1, kind 1 with flipX gives
    // 0, kind 0 with both gives 2.
    int q = kind;
    const bool even = kind == 0 || kind == 2;
    if (flipX && !flipY) q += even ? 1 : -1;
    else if (flipY && !flipX) q += even ? -1 : 1;
    else if (flipX && flipY) q += 2;
    return Helper::WrapToRangeInt(q, 0, 3);
}

namespace {

// Collects the spiral's lines and arcs over recursive steps; f1 and f2 are the clamped cut
// fractions, the flips mirror where each square is cut, and drawnX and drawnY hold line positions
// already emitted.
struct SSpiralBuilder {
    float f1, f2;
    bool flipX, flipY;
    std::vector<int> drawnX, drawnY;
    SSpiral out;

    void edges(const QRect& r)
    {
        // A line at an x or y already drawn is skipped, so cut lines shared by successive parts
        // appear once, at the length of the rect they were first drawn for.
        auto vertical = [&](int x) {
            if (std::find(drawnX.begin(), drawnX.end(), x) != drawnX.end()) return;
            drawnX.push_back(x);
            out.lines.emplace_back(x, r.top(), x, r.bottom());
        };
        auto horizontal = [&](int y) {
            if (std::find(drawnY.begin(), drawnY.end(), y) != drawnY.end()) return;
            drawnY.push_back(y);
            out.lines.emplace_back(r.left(), y, r.right(), y);
        };
        vertical(r.left());
        horizontal(r.top());
        vertical(r.right());
        horizontal(r.bottom());
    }

    void step(int kind, const QRect& r, int depth)
    {
        // Recursion ends at depth 32, at an inverted rect, or once the shorter side is under 5
        // pixels.
        if (r.right() < r.left() || r.bottom() < r.top() || depth >= 32) return;
        if (std::min(r.right() - r.left() + 1, r.bottom() - r.top() + 1) < 5) return;
        auto cutX = [&](float f) {
            return Helper::Clamp(r.left() + Helper::RoundToInt(static_cast<float>(std::max(0, r.right() - r.left())) * f),
                                 r.left(), r.right());
        };
        auto cutY = [&](float f) {
            return Helper::Clamp(r.top() + Helper::RoundToInt(static_cast<float>(std::max(0, r.bottom() - r.top())) * f),
                                 r.top(), r.bottom());
        };
        QRect square, rest;
        // Kinds 0 to 3 cut the square off the left, top, right and bottom in turn, or the opposite
        // side when the matching flip is set; both parts share the cut line. E.g. helper 0.4 on r
        // from 0 to 100, kind 0 without flip: cut at 60, square 0 to 60, rest 60 to 100.
        switch (kind) {
        case 0: {
            const int x = cutX(flipX ? f1 : f2);
            const QRect leftPart(QPoint(r.left(), r.top()), QPoint(x, r.bottom()));
            const QRect rightPart(QPoint(x, r.top()), QPoint(r.right(), r.bottom()));
            square = flipX ? rightPart : leftPart;
            rest = flipX ? leftPart : rightPart;
            break;
        }
        case 1: {
            const int y = cutY(flipY ? f1 : f2);
            const QRect topPart(QPoint(r.left(), r.top()), QPoint(r.right(), y));
            const QRect bottomPart(QPoint(r.left(), y), QPoint(r.right(), r.bottom()));
            square = flipY ? bottomPart : topPart;
            rest = flipY ? topPart : bottomPart;
            break;
        }
        case 2: {
            const int x = cutX(flipX ? f2 : f1);
            const QRect leftPart(QPoint(r.left(), r.top()), QPoint(x, r.bottom()));
            const QRect rightPart(QPoint(x, r.top()), QPoint(r.right(), r.bottom()));
            square = flipX ? leftPart : rightPart;
            rest = flipX ? rightPart : leftPart;
            break;
        }
        default: {
            const int y = cutY(flipY ? f2 : f1);
            const QRect topPart(QPoint(r.left(), r.top()), QPoint(r.right(), y));
            const QRect bottomPart(QPoint(r.left(), y), QPoint(r.right(), r.bottom()));
            square = flipY ? topPart : bottomPart;
            rest = flipY ? bottomPart : topPart;
            break;
        }
        }
        if (square.right() < square.left() || square.bottom() < square.top()) return;
        edges(rest);
        edges(square);

        const int q = SpiralQuadrant(kind, flipX, flipY);
        const int w = square.right() - square.left() + 1;
        const int h = square.bottom() - square.top() + 1;
        // The arc's bounding rect is twice the square less one pixel, shifted by kShift so the
        // square is its top-left, top-right, bottom-right or bottom-left quarter for q 0 to 3; a
        // 90 degree arc starting at kStart[q] is stored for it.
        static const QPoint kShift[4] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
        static const int kStart[4] = {90, 0, 270, 180};
        const QRect arc(square.left() + kShift[q].x() * w, square.top() + kShift[q].y() * h, 2 * w - 1, 2 * h - 1);
        out.arcs.push_back({arc, kStart[q], 90});

        // The rest is cut next with the following kind, so the squares wind inward.
        step(Helper::WrapToRangeInt(kind + 1, 0, 3), rest, depth + 1);
    }
};

}  // namespace

SSpiral Spiral(const QRect& selection, int orientation, float helperValue, bool flipX, bool flipY)
{
    // A non-positive or NaN value gives an empty spiral. Orientation 1 starts with kind 1, cutting
    // across the height; any other starts with kind 0, cutting across the width.
    if (!(helperValue > 0.0f)) return {};
    SSpiralBuilder b;
    b.f1 = Helper::Clamp(helperValue, 0.1f, 0.9f);
    b.f2 = Helper::Clamp(1.0f - helperValue, 0.1f, 0.9f);
    b.flipX = flipX;
    b.flipY = flipY;
    b.step(orientation == 1 ? 1 : 0, selection, 0);
    return b.out;
}

QPolygon CornerHandle(int u, bool mirrorX, bool mirrorY)
{
    QPolygon p;
    // An L of two arms 2u thick reaching from -u to 3u with bevelled ends and outer corner, so
    // with u 4 each arm spans -4 to 12; unmirrored it points right and down, into the selection at
    // the top-left corner.
    p << QPoint(2 - u, -u) << QPoint(3 * u - 2, -u) << QPoint(3 * u, 2 - u) << QPoint(3 * u, u - 2)
      << QPoint(3 * u - 2, u) << QPoint(u, u) << QPoint(u, 3 * u - 2) << QPoint(u - 2, 3 * u) << QPoint(2 - u, 3 * u)
      << QPoint(-u, 3 * u - 2) << QPoint(-u, 2 - u);
    // Negating x or y turns the shape for the other corners, e.g. mirrorX makes it point left for
    // the top-right corner.
    for (QPoint& pt : p) {
        if (mirrorX) pt.setX(-pt.x());
        if (mirrorY) pt.setY(-pt.y());
    }
    return p;
}

QPolygon EdgeHandle(int u, bool vertical)
{
    const int a = u, b = 3 * u;   // half the short and half the long side
    QPolygon p;
    // A 2u by 6u bar with bevelled corners, upright for the left and right handles.
    p << QPoint(-a + 2, -b) << QPoint(a - 2, -b) << QPoint(a, -b + 2) << QPoint(a, b - 2) << QPoint(a - 2, b)
      << QPoint(-a + 2, b) << QPoint(-a, b - 2) << QPoint(-a, -b + 2);
    if (!vertical) {
        // Swapping x and y lays the bar on its side for the top and bottom handles.
        for (QPoint& pt : p) pt = QPoint(pt.y(), pt.x());
    }
    return p;
}

}  // namespace CropGeometry
