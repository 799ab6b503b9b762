/*
 * Lets the user place, move and resize rectangular regions on an image shown in a label. Each
 * region (CGeometry) stores its centre and half size as fractions of the label's image rectangle,
 * so it follows any display size. Pointer events drive a state machine: hovering the centre marker
 * gives Hovered, and a left press selects the region and then starts a move, or a resize when one
 * of its eight handles is hovered. A left release returns to Selected and emits SigUpdateGeometry.
 * Handles keep a pixel position and visibility that UpdatePosition must refresh after the region
 * or the image rectangle changes, since HitTest and Paint read only the stored values. Regions
 * pass to and from a position picker as eight floats: a type, where 1 or 2 is kept and anything
 * else becomes 0, then the seven data values.
 */
#include "geometry.h"

#include "geometry_label.h"
#include "helper/colours.h"
#include "helper/maths.h"
#include "position_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <climits>
#include <cmath>

using Helper::RoundToInt;

namespace {

// Creation order of the handles: the four corners, then the four edges.
constexpr int kHandleMasks[CGeometry::kHandleCount] = {3, 6, 12, 9, 1, 2, 4, 8};

// Values a new region gets from SetDefaults, slot by slot in SGeometryData's order; SetDefaults
// sets the type separately.
constexpr float kNewSet[SGeometryData::ValueCount] = {0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};

// Handle visibility: the pixels a handle needs between its edge and the centre.
constexpr int kEdgeSpace = 10;
// An edge lying exactly on the image border needs more room. With the region's left edge at the
// image's left, the centre must be 22 pixels from it instead of 10.
constexpr int kBorderEdgeSpace = 22;
// For a handle sitting at the centre on one axis, the larger of the two centre-to-edge distances
// on that axis must reach this.
constexpr int kMiddleSpace = 43;

// Euclidean distance cut toward zero, so a distance of 10.9 counts as 10 in the hit tests.
int TruncatedDistance(const QPoint& a, const QPoint& b)
{
    const float dx = float(a.x() - b.x());
    const float dy = float(a.y() - b.y());
    return int(std::sqrt(dx * dx + dy * dy));
}

// Inclusive on all four sides, right and bottom included.
bool Contains(const Helper::CRangedRect<int>& r, const QPoint& p)
{
    return p.x() >= r.Left() && p.x() <= r.Right() && p.y() >= r.Top() && p.y() <= r.Bottom();
}

bool IsEmpty(const Helper::CRangedRect<int>& r)
{
    return r.Right() - r.Left() <= 0 || r.Bottom() - r.Top() <= 0;
}

// Handle masks use bit 1 left, 2 top, 4 right and 8 bottom. These keep one axis's bits, so the
// top-left corner (3) shares its left/right bits with the left edge (1).
int LeftRightBits(int mask) { return mask & 5; }
int TopBottomBits(int mask) { return mask & 10; }

}  // namespace

// ---- SGeometryData ------------------------------------------------------------------------------------

void SGeometryData::Clear()
{
    type = 0;
    for (auto& v : values)
        v.SetValue(0.0f);
}

void SGeometryData::Set(int slot, float value)
{
    values[slot].SetValue(std::isfinite(value) ? value : 0.0f);
}

// ---- CGeometryHandle ----------------------------------------------------------------------------------

CGeometryHandle::CGeometryHandle(CGeometry* o, int m) : owner(o), mask(m) {}

void CGeometryHandle::Reset()
{
    visible = false;
    hovered = false;
    dragging = false;
    position = QPoint();
    dragOffset = QPoint();
}

// Per axis, the handle sits on the left or right edge for bit 1 or 4, and at the centre's x
// otherwise; the same goes for top and bottom with y. It shows only when both axes pass their
// space rule. Example: left edge at 100 and centre at 115 passes with 15 >= 10, unless the image
// also starts at 100, where 22 is needed.
void CGeometryHandle::UpdatePosition()
{
    const Helper::CRangedRect<int>& image = owner->label->ImageRect();
    const QRect r = owner->GetRect();
    const QPoint c = owner->GetCentre();
    if (IsEmpty(image) || r.right() - r.left() <= 0 || r.bottom() - r.top() <= 0) {
        visible = false;
        return;
    }
    bool passX, passY;
    int x, y;
    if (mask & 1) {
        x = r.left();
        passX = c.x() - r.left() >= (r.left() == image.Left() ? kBorderEdgeSpace : kEdgeSpace);
    } else if (mask & 4) {
        x = r.right();
        passX = r.right() - c.x() >= (r.right() == image.Right() ? kBorderEdgeSpace : kEdgeSpace);
    } else {
        x = c.x();
        passX = std::max(c.x() - r.left(), r.right() - c.x()) >= kMiddleSpace;
    }
    if (mask & 2) {
        y = r.top();
        passY = c.y() - r.top() >= (r.top() == image.Top() ? kBorderEdgeSpace : kEdgeSpace);
    } else if (mask & 8) {
        y = r.bottom();
        passY = r.bottom() - c.y() >= (r.bottom() == image.Bottom() ? kBorderEdgeSpace : kEdgeSpace);
    } else {
        y = c.y();
        passY = std::max(c.y() - r.top(), r.bottom() - c.y()) >= kMiddleSpace;
    }
    position = QPoint(x, y);
    visible = passX && passY;
}

// Edge handles start from their distance to the centre, corners from INT_MAX. Each other visible
// handle in the same row then offers its horizontal gap, and each in the same column its vertical
// gap; the smallest wins. A hidden or missing handle leaves INT_MAX.
int CGeometryHandle::Spacing(int forMask) const
{
    int spacing = INT_MAX;
    const CGeometryHandle* self = owner->HandleWithMask(forMask);
    if (!self || !self->visible)
        return spacing;
    const QPoint c = owner->GetCentre();
    if (forMask == 1 || forMask == 4)
        spacing = std::abs(self->position.x() - c.x());
    else if (forMask == 2 || forMask == 8)
        spacing = std::abs(self->position.y() - c.y());
    for (int i = 0; i < CGeometry::kHandleCount; ++i) {
        const CGeometryHandle* other = owner->Handle(i);
        if (other == self || !other->visible)
            continue;
        if (TopBottomBits(other->mask) == TopBottomBits(forMask))
            spacing = std::min(spacing, std::abs(other->position.x() - self->position.x()));
        if (LeftRightBits(other->mask) == LeftRightBits(forMask))
            spacing = std::min(spacing, std::abs(other->position.y() - self->position.y()));
    }
    return spacing < 1 ? 0 : spacing;
}

// Half the spacing less one, held to 10..30 pixels, so close handles' circles meet only once the
// floor of 10 is reached. A spacing of 40 gives 19; a hidden handle's INT_MAX gives 30.
int CGeometryHandle::HitRadius() const
{
    return Helper::Clamp(Spacing(mask) / 2 - 1, 10, 30);
}

bool CGeometryHandle::HitTest(const QPoint& p) const
{
    return TruncatedDistance(p, position) <= HitRadius();
}

void CGeometryHandle::MouseMove(const QMouseEvent* event)
{
    if (!visible || IsEmpty(owner->label->ImageRect()))
        return;
    // Subtracting the grab offset keeps the handle at the point where it was grabbed, instead of
    // jumping under the pointer.
    const QPoint p = event->position().toPoint() - dragOffset;
    const QPoint c = owner->GetCentre();
    if (dragging) {
        const QPoint half = owner->GetHalfSize();
        int dx = half.x();
        int dy = half.y();
        // The region stays centred: pulling the left handle to 30 pixels left of the centre sets a
        // half width of 30 on both sides, never below kMinimumHalfSize. A corner changes both
        // axes, an edge only its own.
        if (mask & 1)
            dx = std::max(CGeometry::kMinimumHalfSize, c.x() - p.x());
        else if (mask & 4)
            dx = std::max(CGeometry::kMinimumHalfSize, p.x() - c.x());
        if (mask & 2)
            dy = std::max(CGeometry::kMinimumHalfSize, c.y() - p.y());
        else if (mask & 8)
            dy = std::max(CGeometry::kMinimumHalfSize, p.y() - c.y());
        owner->SetHalfSize(dx, dy);
    } else if (event->buttons() == Qt::NoButton) {
        hovered = Contains(owner->label->PixmapArea(), p) && HitTest(p);
    }
}

QPolygon CGeometryHandle::Shape() const
{
    static constexpr int kCornerX[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
    static constexpr int kCornerY[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
    static constexpr int kUprightX[8] = {-3, -1, 1, 3, 3, 1, -1, -3};
    static constexpr int kUprightY[8] = {-7, -9, -9, -7, 7, 9, 9, 7};
    static constexpr int kLyingX[8] = {-9, -7, 7, 9, 9, 7, -7, -9};
    static constexpr int kLyingY[8] = {-1, -3, -3, -1, 1, 3, 3, 1};
    QPolygon shape;
    const int hx = position.x();
    const int hy = position.y();
    int sx = 0, sy = 0;
    // One outline serves all four corners, mirrored so it extends into the region. It is used as
    // written for top-left (3), flipped in x for top-right (6), in both axes for bottom-right (12)
    // and in y for bottom-left (9).
    if ((mask & 3) == 3) {
        sx = 1; sy = 1;
    } else if ((mask & 6) == 6) {
        sx = -1; sy = 1;
    } else if ((mask & 12) == 12) {
        sx = -1; sy = -1;
    } else if ((mask & 9) == 9) {
        sx = 1; sy = -1;
    }
    if (sx != 0) {
        for (int k = 0; k < 11; ++k)
            shape << QPoint(hx + sx * kCornerX[k], hy + sy * kCornerY[k]);
    } else if (mask == 1 || mask == 4) {
        for (int k = 0; k < 8; ++k)
            shape << QPoint(hx + kUprightX[k], hy + kUprightY[k]);
    } else {
        for (int k = 0; k < 8; ++k)
            shape << QPoint(hx + kLyingX[k], hy + kLyingY[k]);
    }
    return shape;
}

void CGeometryHandle::Paint(QPainter* painter) const
{
    if (!visible)
        return;
    painter->setPen(QPen(QColor(32, 32, 32), 1, Qt::SolidLine));
    painter->setBrush(hovered ? QColor(255, 255, 255) : QColor(160, 160, 160));
    painter->drawPolygon(Shape(), Qt::OddEvenFill);
}

// ---- CGeometry ----------------------------------------------------------------------------------------

CGeometry::CGeometry(int i, CGeometryLabel* l) : index(i), label(l)
{
    // The region owns its eight handles, created in kHandleMasks order and deleted in the
    // destructor.
    for (int k = 0; k < kHandleCount; ++k)
        handles[k] = new CGeometryHandle(this, kHandleMasks[k]);
    Reset();
}

CGeometry::~CGeometry()
{
    for (CGeometryHandle* h : handles)
        delete h;
}

void CGeometry::Reset()
{
    state = Idle;
    dragOffset = QPoint();
    // Clear sets the type to 0 and every value to 0.
    data.Clear();
    for (CGeometryHandle* h : handles)
        h->Reset();
}

CGeometryHandle* CGeometry::HandleWithMask(int mask) const
{
    for (CGeometryHandle* h : handles)
        if (h->mask == mask)
            return h;
    return nullptr;
}

void CGeometry::LoadFrom(const HDRPositionPicker* picker)
{
    // Resetting first means a null picker leaves a cleared region, not the previous one.
    Reset();
    if (!picker)
        return;
    // Slot 0 of the picker's record is the type and slots 1..7 are the data values; Set turns a
    // non-finite value into 0.
    float v[8] = {};
    picker->GetPointRecord(index, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
    // RoundToInt maps a NaN to 0, so a damaged type reads as an unused slot.
    const int type = RoundToInt(v[0]);
    data.type = (type == 1 || type == 2) ? type : 0;
    for (int k = 0; k < SGeometryData::ValueCount; ++k)
        data.Set(k, v[k + 1]);
}

void CGeometry::WriteTo(HDRPositionPicker* picker) const
{
    if (!picker)
        return;
    const float type = data.type == 1 ? 1.0f : (data.type == 2 ? 2.0f : 0.0f);
    picker->SetPoints(type, data.Get(0), data.Get(1), data.Get(2), data.Get(3), data.Get(4), data.Get(5),
                      data.Get(6), index);
}

// Fills the eight floats at row + 8 × index, so row must have room for every index in use. It
// writes only while the state lies in Hovered..Resizing, unless the owner's display mode is 2.
void CGeometry::WriteToRow(float* row) const
{
    IGeometryLabelOwner* owner = label->Owner();
    const bool all = owner && owner->DisplayMode() == 2;
    if (!all && (state < Hovered || state > Resizing))
        return;
    float* slot = row + 8 * index;
    slot[0] = data.type == 1 ? 1.0f : (data.type == 2 ? 2.0f : 0.0f);
    for (int k = 0; k < SGeometryData::ValueCount; ++k)
        slot[k + 1] = data.Get(k);
}

void CGeometry::SetDefaults(bool positive)
{
    Reset();
    data.type = positive ? 1 : 2;
    for (int k = 0; k < SGeometryData::ValueCount; ++k)
        data.Set(k, kNewSet[k]);
}

// Example: image left 20, width 400, centre fraction 0.25 gives x = 20 + 100 = 120. The result is
// clamped into the image, and an empty image gives (0, 0).
QPoint CGeometry::GetCentre() const
{
    const Helper::CRangedRect<int>& r = label->ImageRect();
    const int w = r.Right() - r.Left();
    const int h = r.Bottom() - r.Top();
    if (w <= 0 || h <= 0)
        return QPoint();
    const int x = r.Left() + RoundToInt(data.Get(SGeometryData::CentreX) * float(w));
    const int y = r.Top() + RoundToInt(data.Get(SGeometryData::CentreY) * float(h));
    return QPoint(Helper::Clamp(x, r.Left(), r.Right()), Helper::Clamp(y, r.Top(), r.Bottom()));
}

QPoint CGeometry::GetHalfSize() const
{
    const Helper::CRangedRect<int>& r = label->ImageRect();
    const int w = r.Right() - r.Left();
    const int h = r.Bottom() - r.Top();
    if (w <= 0 || h <= 0)
        return QPoint();
    // Each half extent may reach the whole image size, not just half of it.
    return QPoint(Helper::Clamp(RoundToInt(data.Get(SGeometryData::HalfWidth) * float(w)), 0, w),
                  Helper::Clamp(RoundToInt(data.Get(SGeometryData::HalfHeight) * float(h)), 0, h));
}

// Clamped to the image side by side, so a region reaching past the border is cut there and its
// centre is then off its middle. Centre 120 with half width 150 and image left 20 gives left 20
// and right 270.
QRect CGeometry::GetRect() const
{
    const Helper::CRangedRect<int>& r = label->ImageRect();
    if (IsEmpty(r))
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const QPoint c = GetCentre();
    const QPoint s = GetHalfSize();
    return QRect(QPoint(Helper::Clamp(c.x() - s.x(), r.Left(), r.Right()),
                        Helper::Clamp(c.y() - s.y(), r.Top(), r.Bottom())),
                 QPoint(Helper::Clamp(c.x() + s.x(), r.Left(), r.Right()),
                        Helper::Clamp(c.y() + s.y(), r.Top(), r.Bottom())));
}

// The inverse of GetCentre with no clamp here: a point outside the image stores a fraction outside
// 0..1, and GetCentre clamps it on reading.
void CGeometry::SetCentre(const QPoint& point)
{
    const Helper::CRangedRect<int>& r = label->ImageRect();
    const int w = r.Right() - r.Left();
    const int h = r.Bottom() - r.Top();
    if (w <= 0 || h <= 0)
        return;
    data.Set(SGeometryData::CentreX, float(point.x() - r.Left()) / float(w));
    data.Set(SGeometryData::CentreY, float(point.y() - r.Top()) / float(h));
}

void CGeometry::SetHalfSize(int dx, int dy)
{
    const Helper::CRangedRect<int>& r = label->ImageRect();
    const int w = r.Right() - r.Left();
    const int h = r.Bottom() - r.Top();
    if (w <= 0 || h <= 0)
        return;
    // Negative sizes are floored at 0.
    data.Set(SGeometryData::HalfWidth, std::max(0.0f, float(dx) / float(w)));
    data.Set(SGeometryData::HalfHeight, std::max(0.0f, float(dy) / float(h)));
}

bool CGeometry::IsOverCentre(const QPoint& point) const
{
    // Only an idle or hovered region reacts to its centre; a selected one ignores it.
    if (!Contains(label->PixmapArea(), point) || (state != Idle && state != Hovered))
        return false;
    return TruncatedDistance(point, GetCentre()) <= kCentreHitRadius;
}

void CGeometry::MousePress(const QMouseEvent* event, bool forced)
{
    if (!IsUsed())
        return;
    const bool left = event->button() == Qt::LeftButton;
    // A left press on a hovered centre deselects every region through the label and selects this
    // one. It then runs again with forced set, so the same press already starts a move or resize
    // instead of needing a second click.
    if (state == Hovered && left) {
        label->DeselectAll();
        state = Selected;
        emit SigSelectionChanged();
        MousePress(event, true);
        return;
    }
    if (state != Selected || !left)
        return;
    const QPoint p = event->position().toPoint();
    bool handleHovered = false;
    for (const CGeometryHandle* h : handles)
        handleHovered = handleHovered || (h->visible && h->hovered);
    const bool grabbed = GetRect().contains(p) || handleHovered;
    // A press outside the rectangle and away from every handle drops back to Idle without emitting
    // SigSelectionChanged.
    if (!grabbed && !forced) {
        state = Idle;
        return;
    }
    bool anyDragging = false;
    for (CGeometryHandle* h : handles) {
        if (h->visible && h->hovered) {
            h->dragging = true;
            h->dragOffset = p - h->position;
        }
        anyDragging = anyDragging || (h->visible && h->dragging);
    }
    // A hovered handle wins over moving. For a move, dragOffset keeps the grab point relative to
    // the centre.
    if (anyDragging) {
        state = Resizing;
    } else {
        state = Moving;
        dragOffset = p - GetCentre();
    }
}

void CGeometry::MouseMove(const QMouseEvent* event)
{
    if (!IsUsed())
        return;
    const QPoint p = event->position().toPoint();
    // While Selected, the handles update their hover; while Resizing, the dragged handle sets the
    // half size. Hover over the centre is tracked only with no button held.
    if (state == Selected || state == Resizing) {
        for (CGeometryHandle* h : handles)
            h->MouseMove(event);
    } else if (state == Moving) {
        SetCentre(p - dragOffset);
    } else if (event->buttons() == Qt::NoButton) {
        state = IsOverCentre(p) ? Hovered : Idle;
    }
}

void CGeometry::MouseRelease(const QMouseEvent* event)
{
    if (!IsUsed())
        return;
    const bool left = event->button() == Qt::LeftButton;
    bool ended = false;
    if (left) {
        for (CGeometryHandle* h : handles) {
            if (!h->visible)
                continue;
            h->dragging = false;
            h->hovered = false;
            h->dragOffset = QPoint();
        }
        if (state == Moving) {
            dragOffset = QPoint();
            state = Selected;
            ended = true;
        } else if (state == Resizing) {
            state = Selected;
            ended = true;
        }
    }
    // Running the move logic again with the new state refreshes hover right after the release.
    MouseMove(event);
    // Only the end of a move or resize emits; a plain click does not.
    if (ended)
        emit SigUpdateGeometry();
}

void CGeometry::Paint(QPainter* painter, float phase) const
{
    if (!IsUsed())
        return;
    const QRect r = GetRect();
    const QPoint c = GetCentre();
    const bool active = state >= Hovered && state <= Resizing;
    const QColor typeColour = data.type == 1 ? QColor(128, 255, 128)
                                              : (data.type == 2 ? QColor(255, 128, 128) : QColor(0, 0, 0));
    if (active) {
        // Difference mode with white keeps the outline visible over both light and dark parts of
        // the image.
        if (state >= Selected)
            painter->setCompositionMode(QPainter::CompositionMode_Difference);
        painter->setBrush(Qt::NoBrush);
        const QLineF top(r.left(), r.top(), r.right(), r.top());
        const QLineF bottom(r.right(), r.bottom(), r.left(), r.bottom());
        const QLineF leftEdge(r.left(), r.top(), r.left(), r.bottom());
        const QLineF rightEdge(r.right(), r.bottom(), r.right(), r.top());
        const QLineF pairs[2][2] = {{top, bottom}, {leftEdge, rightEdge}};
        for (const auto& pair : pairs) {
            const qreal length = pair[0].length();
            QPen pen(QColor(255, 255, 255), 1, Qt::CustomDashLine);
            // Dash and gap scale with the edge's length in pen widths, each at least 1: a
            // 320-pixel edge gives dashes of 5 and gaps of 10. The pattern is taken from the first
            // line of each pair, whose length equals the second's.
            if (length > 0.0)
                pen.setDashPattern({std::max<qreal>(length / 64.0, 1.0), std::max<qreal>(length / 32.0, 1.0)});
            painter->setPen(pen);
            painter->drawLine(pair[0]);
            painter->drawLine(pair[1]);
        }
        painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
        const int midX = (r.left() + r.right()) / 2;
        const int midY = (r.top() + r.bottom()) / 2;
        painter->drawLine(c, QPoint(r.left(), midY));
        painter->drawLine(c, QPoint(r.right(), midY));
        painter->drawLine(c, QPoint(midX, r.top()));
        painter->drawLine(c, QPoint(midX, r.bottom()));
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    QColor a = typeColour;
    QColor b(0, 0, 0);
    // An inactive region's marker pulses: both colours come from phase through CyclicFraction with
    // the same 2000 argument, at offsets 0 and 0.5.
    if (!active) {
        a = Helper::InterpolateColorPingPong(QColor(64, 64, 64), typeColour, Helper::CyclicFraction(phase, 2000, 0));
        b = Helper::InterpolateColorPingPong(QColor(0, 0, 0), QColor(128, 128, 128),
                                             Helper::CyclicFraction(phase, 2000, 0.5f));
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(b);
    // Three discs of radius 6, 5 and 3 in the ring, type and lighter type colours.
    painter->drawEllipse(QPointF(c), 6.0, 6.0);
    painter->setBrush(a);
    painter->drawEllipse(QPointF(c), 5.0, 5.0);
    painter->setBrush(a.lighter(120));
    painter->drawEllipse(QPointF(c), 3.0, 3.0);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(0.4);
    painter->setPen(QPen(QColor(0, 0, 0), 1));
    painter->drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
    // Type 1 gets a plus sign, green; the others get a minus sign, red for type 2.
    if (data.type == 1)
        painter->drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    painter->setOpacity(1.0);

    // Handles are drawn only while the region is Selected or Resizing.
    if (state == Selected || state == Resizing)
        for (const CGeometryHandle* h : handles)
            h->Paint(painter);
}
