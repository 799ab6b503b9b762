/*
 * Draws the stencils and tests them for hover, and runs the label that lays out the zoomed picture
 * and handles the mouse. UpdateLayout turns zoom, centre and area into m_TargetRect, the on-screen
 * picture rectangle that ToPixels, MapToWidget, MapToRelative and GetVisibleArea all read, so it
 * must run after every change to zoom, centre or size. Mouse events first refresh the tracked
 * positions, then UpdateHover clears and recomputes the handles' hover flags, which Grab, the
 * press handler and painting rely on. Changes go out through SigUpdate and, after an edit,
 * SigCreatePixmap.
 */
#include "stencil_label.h"

#include "stencil_painter.h"

#include "helper/maths.h"
#include "helper/painting.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWheelIn = 1.1f;
// About 1 / 1.1, so a step in and a step out return to nearly the same zoom.
constexpr float kWheelOut = 0.9090909f;
constexpr double kLogStep = 0.09531017980432486;   // log(1.1)
// 6 view pixels for the smallest radius 0.009.
constexpr float kEditPixelsPerShorterSide = 666.6667f;
// Starts 45 apart with a span of 22 give eight dashes; starting at -11 centres the first on 0.
constexpr int kSourceArcStarts[8] = {-11, 34, 79, 124, 169, 214, 259, 304};
constexpr int kSourceArcSpan = 22;
constexpr float kCrossSize = 6.0f;
constexpr int kOutlineWidth = 2;

// Half-open: a coordinate of exactly 1 is outside, and the (-1, -1) that MapToRelative returns
// without a layout always fails.
bool InsideUnit(const QPointF& p) { return p.x() >= 0.0 && p.x() < 1.0 && p.y() >= 0.0 && p.y() < 1.0; }

}   // namespace

// ---- the stencils' view side --------------------------------------------------------------------------------

void CStencilHandle::UpdateHover(const CStencilLabel& view, const QPoint& widgetPos, const QPointF& relPos, bool drag)
{
    // A target handle can hover only with the mouse on the picture; any handle can while sources
    // are shown or its stencil is selected.
    const bool mayHover = (InsideUnit(relPos) && m_eKind == eTARGET) || view.ShowSources() || m_pOwner->IsSelected();
    if (!mayHover) return;
    const QPointF centre = view.MapToWidget(Point());
    const QPointF d = QPointF(widgetPos) - centre;
    // Hover is only set here; the label clears every flag first, so a handle outside its radius
    // ends unhovered.
    if (std::hypot(d.x(), d.y()) <= double(view.ToPixels(m_pOwner->Param().radius))) m_bHovered = true;
    // Subtracting Grab's offset keeps the handle where it was relative to the mouse instead of
    // jumping onto it; this needs only mayHover, not the mouse inside the circle.
    if (m_bSelected && drag) SetPoint(relPos - GrabOffset());
}

QPen CStencilHandle::GetPen(const CStencilLabel& view) const { return m_pOwner->GetPen(view); }

void CStencilHandle::Paint(QPainter& painter, const CStencilLabel& view) const
{
    painter.setPen(GetPen(view));
    const QPoint c = view.MapToWidget(Point()).toPoint();
    // Below the edit threshold the radius is under 6 view pixels, so a fixed-size cross marks the
    // centre.
    if (!view.IsEditingPossible()) {
        Helper::DrawShadowedDiagonalCross(painter, QPointF(c), kCrossSize, kOutlineWidth);
        return;
    }
    const int r = int(view.ToPixels(m_pOwner->Param().radius));
    if (m_eKind == eTARGET) {
        Helper::DrawShadowedCircle(painter, c, r, kOutlineWidth);
        return;
    }
    for (int start : kSourceArcStarts) Helper::DrawShadowedArc(painter, c, r, start, kSourceArcSpan, kOutlineWidth);
    if (m_pOwner->Param().findbestmatch) return;
    // A source placed by hand (or whose search failed) carries four ticks pointing at its centre.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            Helper::DrawShadowedLine(painter, QLine(c + QPoint(sx * r, sy * r), c + QPoint(sx * r / 2, sy * r / 2)),
                                     kOutlineWidth);
}

void CStencil::Grab(const QPointF& p, bool leftButton)
{
    // Target before source; the loop returns once the owner reports a selection, which
    // mousePressEvent clears beforehand with DeselectAll.
    for (CStencilHandle* handle : {&m_Target, &m_Source}) {
        if (m_pOwner->GetSelected() >= 0) return;
        // Unhovered handles are deselected and lose their offset; a hovered handle pressed with
        // another button keeps its state.
        if (!handle->IsHovered()) {
            handle->SetSelected(false);
            handle->SetGrabOffset(QPointF(0.0, 0.0));
        } else if (leftButton) {
            handle->SetSelected(true);
            handle->SetGrabOffset(p - handle->Point());
        }
    }
}

QPen CStencil::GetPen(const CStencilLabel& view) const
{
    // Grey unless editing is possible; then white for a selected stencil, which takes precedence
    // over the yellow of a hovered one.
    QColor colour(0xA0A0A0);
    if (view.IsEditingPossible()) {
        if (IsSelected())
            colour = QColor(0xFFFFFF);
        else if (IsHovered())
            colour = QColor(0xE0E064);
    }
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(kOutlineWidth);
    return pen;
}

void CStencil::Paint(QPainter& painter, const CStencilLabel& view) const
{
    if (!m_bUsed) return;
    painter.setPen(GetPen(view));
    const QPoint source = view.MapToWidget(m_Source.Point()).toPoint();
    const QPoint target = view.MapToWidget(m_Target.Point()).toPoint();
    QLine line(source, target);
    if (view.IsEditingPossible()) {
        // From rim to rim, so the line does not cross the circles' contents.
        const double r = double(int(view.ToPixels(m_Param.radius)));
        const double dx = target.x() - source.x(), dy = target.y() - source.y();
        const double length = std::hypot(dx, dy);
        if (length > 0.0) {
            const double ux = dx / length, uy = dy / length;
            const double shown = std::max(0.0, length - 2.0 * r);
            const QPointF start(source.x() + ux * r, source.y() + uy * r);
            line = QLine(start.toPoint(), QPointF(start.x() + ux * shown, start.y() + uy * shown).toPoint());
        }
    }
    // The target is always drawn; the link and the source only while sources are shown or this
    // stencil is hovered or selected.
    if (view.ShowSources() || IsHovered() || IsSelected()) {
        Helper::DrawShadowedLine(painter, line, kOutlineWidth);
        m_Source.Paint(painter, view);
    }
    m_Target.Paint(painter, view);
}

// ---- CStencilLabel ------------------------------------------------------------------------------------------

CStencilLabel::CStencilLabel(CStencilPainter* painter, QWidget* parent)
    : GUI::CBaseLabel(parent), m_pPainter(painter), m_pSet(std::make_unique<CStencilSet>())
{
    SetMargin(kMargin);
    // Qt then delivers move events without a button held, which hover highlighting needs.
    setMouseTracking(true);
    connect(m_pSet.get(), &CStencilSet::SigCreatePixmap, this, &CStencilLabel::SigCreatePixmap);
    ResetView();
}

CStencilLabel::~CStencilLabel() = default;

bool CStencilLabel::HasPicture() const { return m_pSet->HasImage(); }
int CStencilLabel::PictureWidth() const { return m_pSet->ImageWidth(); }
int CStencilLabel::PictureHeight() const { return m_pSet->ImageHeight(); }

bool CStencilLabel::ShowSources() const { return m_pPainter && m_pPainter->IsShowSources(); }
bool CStencilLabel::IsMouseOverPainter() const { return m_pPainter && m_pPainter->IsMouseOverWindow(); }

void CStencilLabel::ResetView()
{
    m_fZoom = 1.0f;
    m_bPanActive = false;
    m_bMouseInside = false;
    m_bLeftButton = false;
    m_dCenterX = m_dCenterY = 0.5;
    m_dFitRatioX = m_dFitRatioY = 1.0;
    m_MousePos = m_PanStart = QPointF();
    m_MouseWidget = QPoint();
    m_SourceRect = m_TargetRect = QRectF();
    m_Fitted = QSizeF();
    m_dLimitMin[0] = m_dLimitMin[1] = m_dLimitRange[0] = m_dLimitRange[1] = 0.0;
    m_RelMouse = QPointF();
    m_pSet->ClearBlock();
}

void CStencilLabel::UpdateLayout()
{
    // Cleared first, so every early return leaves an empty target rectangle, which the mapping
    // functions and paintEvent treat as no picture.
    m_SourceRect = m_TargetRect = QRectF();
    m_Fitted = QSizeF();
    m_dLimitMin[0] = m_dLimitMin[1] = m_dLimitRange[0] = m_dLimitRange[1] = 0.0;
    const QRectF area = GetImageArea();
    if (area.width() <= 0.0 || area.height() <= 0.0 || !HasPicture() || !(m_fZoom > 0.0f)) return;
    const double w = PictureWidth(), h = PictureHeight();
    m_SourceRect = QRectF(0.0, 0.0, w, h);
    m_Fitted = Helper::FitToAspect(area.size(), QSizeF(w, h));
    if (m_Fitted.width() <= 0.0 || m_Fitted.height() <= 0.0) return;
    // Area over fitted size, used by mouseMoveEvent to turn a drag into a centre shift.
    m_dFitRatioX = area.width() / m_Fitted.width();
    m_dFitRatioY = area.height() / m_Fitted.height();
    const double d[2] = {m_Fitted.width() * double(m_fZoom), m_Fitted.height() * double(m_fZoom)};
    const double a[2] = {area.width(), area.height()};
    double* centre[2] = {&m_dCenterX, &m_dCenterY};
    double offset[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2; ++axis) {
        // An overflowing axis keeps the centre half a view from each edge, otherwise it is
        // centred: an 800 x 600 area with fitted 800 x 400 at zoom 2 gives d = 1600 x 800, so x
        // lies in [0.25, 0.75] and y in [0.375, 0.625].
        if (d[axis] > a[axis]) {
            const double low = (a[axis] / 2.0) / d[axis];
            m_dLimitMin[axis] = low;
            m_dLimitRange[axis] = 1.0 - 2.0 * low;
            *centre[axis] = std::clamp(*centre[axis], low, 1.0 - low);
        } else {
            m_dLimitMin[axis] = 0.5;
            m_dLimitRange[axis] = 0.0;
            *centre[axis] = 0.5;
        }
        // Puts the centre point mid-area while the clamp keeps the picture's edges from moving
        // inside it; above, centre y 0.5 puts the top at 300 - 400 = -100.
        offset[axis] = std::clamp(a[axis] / 2.0 - d[axis] * *centre[axis], a[axis] / 2.0 - d[axis], a[axis] / 2.0);
    }
    m_TargetRect = QRectF(area.left() + offset[0], area.top() + offset[1], d[0], d[1]);
}

float CStencilLabel::GetMaxZoom() const
{
    const QRectF area = GetImageArea();
    if (!HasPicture() || area.width() <= 0.0 || area.height() <= 0.0) return 1.0f;
    // Ten times the picture-to-area ratio on the larger axis, never below 1: 4000 pixels across
    // 800 give 50.
    return std::max({1.0f, float(10.0 * PictureWidth() / area.width()), float(10.0 * PictureHeight() / area.height())});
}

float CStencilLabel::GetEditZoom() const
{
    const QRectF area = GetImageArea();
    if (!HasPicture() || area.width() <= 0.0 || area.height() <= 0.0) return 1.0f;
    const QSizeF fitted = Helper::FitToAspect(area.size(), QSizeF(PictureWidth(), PictureHeight()));
    const double shorter = std::min(fitted.width(), fitted.height());
    if (shorter <= 0.0) return 1.0f;
    // The zoom making the fitted shorter side 666.67 view pixels, so radius 0.009 spans 6; a
    // shorter side of 400 gives 1.667.
    return std::max(1.0f, float(double(kEditPixelsPerShorterSide) / shorter));
}

void CStencilLabel::SetInitialZoom()
{
    const float e = GetEditZoom();
    // Ten percent past the edit zoom; GetMaxZoom is never below 1, so the clamp's bounds stay
    // ordered.
    m_fZoom = std::clamp(e > 1.0f ? 1.1f * e : 1.0f, 1.0f, GetMaxZoom());
    UpdateLayout();
}

void CStencilLabel::SetZoomRel(float r)
{
    const float maxZoom = GetMaxZoom();
    // steps counts 1.1 steps from 1 to the maximum, so the zoom is the maximum raised to r:
    // maximum 50 and r 0.5 give about 7.07. A maximum of 1 or a non-finite r ends at zoom 1.
    const double steps = std::log(double(maxZoom)) / kLogStep;
    if (!(steps > 0.0) || !std::isfinite(r)) {
        m_fZoom = 1.0f;
    } else {
        const double exponent = std::clamp(double(r) * steps, 0.0, steps);
        m_fZoom = std::clamp(float(std::pow(1.1, exponent)), 1.0f, maxZoom);
    }
    UpdateLayout();
}

float CStencilLabel::GetZoomRel() const
{
    const double steps = std::log(double(GetMaxZoom())) / kLogStep;
    if (!(steps > 0.0)) return 0.0f;
    // log(zoom) / log(max), clamped to 0..1.
    return float(std::clamp((std::log(double(m_fZoom)) / kLogStep) / steps, 0.0, 1.0));
}

float CStencilLabel::ToPixels(float value) const
{
    const double dw = m_TargetRect.width(), dh = m_TargetRect.height();
    // No layout gives 0 pixels, which also makes IsEditingPossible false.
    if (dw <= 0.0 || dh <= 0.0) return 0.0f;
    return float(std::min(dw, dh) * double(value));
}

QPointF CStencilLabel::MapToWidget(const QPointF& p) const
{
    const double dw = m_TargetRect.width(), dh = m_TargetRect.height();
    if (dw <= 0.0 || dh <= 0.0) return QPointF(0.0, 0.0);
    return QPointF(float(dw * p.x() + m_TargetRect.left()), float(dh * p.y() + m_TargetRect.top()));
}

QPointF CStencilLabel::MapToRelative(const QPoint& p) const
{
    const QRectF area = GetImageArea();
    const double dw = m_TargetRect.width(), dh = m_TargetRect.height();
    if (area.width() <= 0.0 || area.height() <= 0.0 || dw <= 0.0 || dh <= 0.0) return QPointF(-1.0, -1.0);
    const QRectF c = GetContentsRectF();
    // The point is pulled into the contents rectangle, so outside presses act as on its nearest
    // edge; results can still leave 0..1 over the bands.
    const double x = std::clamp(double(p.x()), c.left(), c.left() + c.width());
    const double y = std::clamp(double(p.y()), c.top(), c.top() + c.height());
    return QPointF((x - m_TargetRect.left()) / dw, (y - m_TargetRect.top()) / dh);
}

QRectF CStencilLabel::GetVisibleArea() const
{
    const QRectF area = GetImageArea();
    const double d[2] = {m_TargetRect.width(), m_TargetRect.height()};
    if (area.width() <= 0.0 || area.height() <= 0.0 || d[0] <= 0.0 || d[1] <= 0.0) return QRectF();
    const double a[2] = {area.width(), area.height()};
    const double g[2] = {m_TargetRect.left() - area.left(), m_TargetRect.top() - area.top()};
    double start[2], extent[2];
    for (int axis = 0; axis < 2; ++axis) {
        // A non-negative gap means bands: the extent (a - 2g) / d is 1 while they are equal, e.g.
        // (600 - 200) / 400. A negative gap of -100 over d 800 starts at 0.125 and spans 600 / 800
        // = 0.75.
        if (g[axis] >= 0.0) {
            start[axis] = 0.0;
            extent[axis] = (a[axis] - 2.0 * g[axis]) / d[axis];
        } else {
            start[axis] = -g[axis] / d[axis];
            extent[axis] = a[axis] / d[axis];
        }
    }
    return QRectF(start[0], start[1], extent[0], extent[1]);
}

QPointF CStencilLabel::NormalisedPosition(const QPoint& p) const
{
    const QRectF c = GetContentsRectF();
    if (c.width() <= 0.0 || c.height() <= 0.0) return QPointF(0.0, 0.0);
    return MapToImage(QPointF(p) - c.topLeft());
}

void CStencilLabel::TrackMouse(const QPoint& p)
{
    // Widget pixels draw the template circle, the contents-normalised position drives panning and
    // relative coordinates serve hit tests and editing.
    m_MouseWidget = p;
    m_MousePos = NormalisedPosition(p);
    m_RelMouse = MapToRelative(p);
}

void CStencilLabel::UpdateHover(const QPoint& widgetPos, const QPointF& relPos, bool drag)
{
    for (int i = 0; i < SP_MAX_STENCILS; ++i) {
        CStencil* s = m_pSet->StencilAt(i);
        if (!s->IsUsed()) continue;
        s->TargetHandle().SetHovered(false);
        s->SourceHandle().SetHovered(false);
    }
    bool hovered = false;
    // The selected stencil is tested first so it keeps the hover even where another covers it.
    if (CStencil* selected = m_pSet->StencilAt(m_pSet->GetSelected())) {
        selected->TargetHandle().UpdateHover(*this, widgetPos, relPos, drag);
        selected->SourceHandle().UpdateHover(*this, widgetPos, relPos, drag);
        hovered = selected->IsHovered();
    }
    // The later slots hold the smaller stencils, which are drawn last and so lie on top.
    for (int i = SP_MAX_STENCILS - 1; i >= 0 && !hovered; --i) {
        CStencil* s = m_pSet->StencilAt(i);
        if (!s->IsUsed()) continue;
        s->TargetHandle().UpdateHover(*this, widgetPos, relPos, drag);
        s->SourceHandle().UpdateHover(*this, widgetPos, relPos, drag);
        hovered = s->IsHovered();
    }
}

void CStencilLabel::OnSetZoomCenter(QPointF center)
{
    // A non-finite centre is ignored, yet the layout is still refreshed and the view updated.
    if (std::isfinite(center.x()) && std::isfinite(center.y())) {
        m_dCenterX = center.x();
        m_dCenterY = center.y();
    }
    UpdateLayout();
    emit SigUpdate();
}

void CStencilLabel::OnWheel(int delta, QPoint position)
{
    const float factor = delta >= 0 ? kWheelIn : kWheelOut;
    const QRectF area = GetImageArea();
    if (area.width() > 0.0 && area.height() > 0.0 && HasPicture()) {
        // Changes only with a picture and a non-empty area; a zero delta counts as zooming in.
        m_fZoom = std::clamp(m_fZoom * factor, 1.0f, GetMaxZoom());
        UpdateLayout();
    }
    // Tracked after the relayout so the relative mouse matches the new zoom.
    TrackMouse(position);
    // Below the edit threshold new-stencil mode is switched off, as no stencil could be created
    // there.
    if (!IsEditingPossible()) emit SigSetNewStencil(false);
    emit SigUpdate();
}

void CStencilLabel::OnZoomIn() { OnWheel(1, mapFromGlobal(QCursor::pos())); }

void CStencilLabel::OnZoomOut() { OnWheel(-1, mapFromGlobal(QCursor::pos())); }

void CStencilLabel::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TrackMouse(pos);
    m_bLeftButton = event->button() == Qt::LeftButton;
    // Deselecting first lets Grab act and means a press on nothing leaves nothing selected.
    DeselectAll();
    if (InsideUnit(m_RelMouse)) {
        const bool editing = IsEditingPossible();
        if (m_pPainter && m_pPainter->IsNewStencilMode()) {
            // One click creates one stencil.
            emit SigSetNewStencil(false);
            if (editing && m_bLeftButton) {
                // The new stencil is hovered and grabbed at once, so the same press can drag it.
                const int slot = CreateStencil(m_RelMouse, m_pPainter->Template());
                if (CStencil* created = m_pSet->StencilAt(slot)) {
                    UpdateHover(pos, m_RelMouse, true);
                    created->Grab(m_RelMouse, m_bLeftButton);
                }
            }
        } else if (GetHovered() < 0 && m_bLeftButton) {
            m_PanStart = m_MousePos;
            m_bPanActive = true;
        } else if (CStencil* hovered = m_pSet->StencilAt(GetHovered()); hovered && editing) {
            // Hover comes from the last mouse move; a non-left press only deselects unhovered
            // handles.
            hovered->Grab(m_RelMouse, m_bLeftButton);
        }
    }
    emit SigUpdate();
}

void CStencilLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    // After anything but a pan, FindBestMatch and RematchOverlapping run on the selected slot, and
    // a new pixmap is requested even without a selection.
    if (!m_bPanActive) {
        const int selected = GetSelected();
        if (selected >= 0) {
            FindBestMatch(selected);
            RematchOverlapping(selected);
        }
        emit SigCreatePixmap();
    }
    m_bPanActive = false;
    m_PanStart = QPointF();
    emit SigUpdate();
}

void CStencilLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    TrackMouse(event->position().toPoint());
    const CStencil* hovered = m_pSet->StencilAt(GetHovered());
    // Over a stencil while editing, only a source handle toggles best match; elsewhere the zoom
    // returns to 1.
    if (IsEditingPossible() && hovered) {
        if (hovered->SourceHandle().IsHovered()) emit SigToggleBestMatch();
        return;
    }
    m_fZoom = 1.0f;
    UpdateLayout();
    emit SigUpdate();
}

void CStencilLabel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TrackMouse(pos);
    if (m_bPanActive) {
        if (m_fZoom > 0.0f) {
            // The move as a fraction of the contents, times area over fitted size and divided by
            // the zoom, is the centre's shift in picture units; it goes opposite to the mouse so
            // the picture follows, and UpdateLayout clamps it.
            m_dCenterX -= (m_MousePos.x() - m_PanStart.x()) * m_dFitRatioX / double(m_fZoom);
            m_dCenterY -= (m_MousePos.y() - m_PanStart.y()) * m_dFitRatioY / double(m_fZoom);
            m_PanStart = m_MousePos;
            UpdateLayout();
        }
    } else if (IsEditingPossible()) {
        UpdateHover(pos, m_RelMouse, (event->buttons() & Qt::LeftButton) != 0);
    }
    emit SigUpdate();
}

void CStencilLabel::wheelEvent(QWheelEvent* event)
{
    // Only the vertical angle is used; accepting stops the event reaching the parent.
    OnWheel(event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

void CStencilLabel::enterEvent(QEnterEvent* event)
{
    GUI::CBaseLabel::enterEvent(event);
    m_bMouseInside = true;
    emit SigUpdate();
}

void CStencilLabel::leaveEvent(QEvent* event)
{
    GUI::CBaseLabel::leaveEvent(event);
    m_bMouseInside = false;
    emit SigUpdate();
}

void CStencilLabel::paintEvent(QPaintEvent*)
{
    const QPixmap* display = m_pPainter ? m_pPainter->GetPixmap(0) : nullptr;
    const QRectF area = GetImageArea();
    // Without a display pixmap or a layout nothing is painted, not even the background.
    if (!display || display->isNull() || area.width() <= 0.0 || area.height() <= 0.0 || m_TargetRect.width() <= 0.0 ||
        m_TargetRect.height() <= 0.0 || !HasPicture())
        return;
    QPainter painter(this);
    // Source mode makes the fill and pixmap replace what was there, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(GetContentsRectF(), GetBackgroundColor());
    DrawBorder(&painter);
    painter.setClipRect(area);
    painter.drawPixmap(m_TargetRect, *display, m_SourceRect);
    if (!IsMouseOverPainter()) return;

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Stencils are clipped to the on-screen picture, never over the bands or margin.
    painter.setClipRect(area.intersected(m_TargetRect));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The active stencil lies on top: plain ones first, then the hovered, then the selected.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < SP_MAX_STENCILS; ++i) {
            const CStencil* s = m_pSet->StencilAt(i);
            if (!s->IsUsed()) continue;
            const bool selected = s->IsSelected(), hovered = s->IsHovered();
            // A stencil both hovered and selected is drawn in passes 1 and 2, ending on top.
            const bool inPass = pass == 0 ? (!selected && !hovered) : pass == 1 ? hovered : selected;
            if (inPass) s->Paint(painter, *this);
        }
    }
    if (m_pPainter->IsNewStencilMode() && m_bMouseInside && InsideUnit(m_RelMouse)) {
        QPen pen(QColor(0xFFFFFF));
        pen.setWidth(2);
        painter.setPen(pen);
        // The template's radius in view pixels, at the mouse where the next click would create a
        // stencil.
        Helper::DrawShadowedCircle(painter, m_MouseWidget, int(ToPixels(m_pPainter->Template().radius)), 2);
    }
}
