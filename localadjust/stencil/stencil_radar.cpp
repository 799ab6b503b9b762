/*
 * Shows the painter's pixmap 1 scaled into the label with the painter's visible area outlined on
 * it, and turns mouse input into signals. UpdateLayout must run after a resize or a picture
 * change, because MapRect, MapToRelative and paintEvent all read the rectangles it stores and do
 * nothing useful while they are empty. A press followed by drag moves emits zoom-centre requests
 * until the release; a wheel turn is passed on unchanged.
 */
#include "stencil_radar.h"

#include "stencil_label.h"
#include "stencil_painter.h"

#include "helper/maths.h"
#include "helper/painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

CStencilPainterRadarLabel::CStencilPainterRadarLabel(CStencilPainter* painter, QWidget* parent)
    : GUI::CBaseLabel(parent), m_pPainter(painter)
{
    setMouseTracking(true);
}

CStencilPainterRadarLabel::~CStencilPainterRadarLabel() = default;

void CStencilPainterRadarLabel::UpdateLayout()
{
    // Both rectangles are emptied first, so every early return below leaves no layout.
    m_Contents = GetContentsRectF();
    m_SourceRect = m_TargetRect = QRectF();
    const int w = m_pPainter ? m_pPainter->ImageWidth() : 0;
    const int h = m_pPainter ? m_pPainter->ImageHeight() : 0;
    if (m_Contents.width() <= 0.0 || m_Contents.height() <= 0.0 || w <= 0 || h <= 0) return;
    m_SourceRect = QRectF(0.0, 0.0, w, h);
    const QSizeF room(m_Contents.width() - 2.0 * kInset, m_Contents.height() - 2.0 * kInset);
    if (room.width() <= 0.0 || room.height() <= 0.0) return;
    const QSizeF fitted = Helper::FitToAspect(room, QSizeF(w, h));
    // The picture is centred in the whole contents area, not in the inset room; for a fitted width
    // of 201 in contents 248 wide, ox = 23.5.
    const double ox = std::max(0.0, (m_Contents.width() - fitted.width()) / 2.0);
    const double oy = std::max(0.0, (m_Contents.height() - fitted.height()) / 2.0);
    m_TargetRect = QRectF(m_Contents.left() + ox, m_Contents.top() + oy, fitted.width(), fitted.height());
}

QRectF CStencilPainterRadarLabel::MapRect(const QRectF& r) const
{
    // Scales a 0..1 rectangle onto the target: with target left 10 and width 200, r.x() 0.25 lands
    // at 60.
    return QRectF(m_TargetRect.left() + m_TargetRect.width() * r.x(), m_TargetRect.top() + m_TargetRect.height() * r.y(),
                  m_TargetRect.width() * r.width(), m_TargetRect.height() * r.height());
}

QPointF CStencilPainterRadarLabel::MapToRelative(const QPoint& position) const
{
    if (m_TargetRect.width() <= 0.0 || m_TargetRect.height() <= 0.0) return QPointF(-1.0, -1.0);
    // Clamping to the contents, not to the target, lets a press in the margin yield values
    // slightly below 0 or above 1.
    const double x = std::clamp(position.x() - m_Contents.left(), 0.0, m_Contents.width());
    const double y = std::clamp(position.y() - m_Contents.top(), 0.0, m_Contents.height());
    return QPointF((x - (m_TargetRect.left() - m_Contents.left())) / m_TargetRect.width(),
                   (y - (m_TargetRect.top() - m_Contents.top())) / m_TargetRect.height());
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    // Any button starts a drag.
    emit SigSetZoomCenter(MapToRelative(event->position().toPoint()));
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent*) { m_bPressed = false; }

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking delivers moves without a button too, so only moves after a press move the
    // centre.
    if (m_bPressed) emit SigSetZoomCenter(MapToRelative(event->position().toPoint()));
}

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent* event)
{
    emit SigWheel(event->angleDelta().y(), event->position().toPoint());
    // Accepted so the parent does not also scroll.
    event->accept();
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent*)
{
    const QPixmap* plain = m_pPainter ? m_pPainter->GetPixmap(1) : nullptr;
    if (!plain || plain->isNull() || m_TargetRect.width() <= 0.0 || m_TargetRect.height() <= 0.0 ||
        m_SourceRect.width() <= 0.0 || m_SourceRect.height() <= 0.0)
        return;
    QPainter painter(this);
    // Source mode replaces the pixels instead of blending them over what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(m_Contents, GetBackgroundColor());
    painter.drawPixmap(m_TargetRect, *plain, m_SourceRect);
    const QRectF visible = MapRect(m_pPainter->View()->GetVisibleArea());
    // One pixel is taken off each side so that the 1-pixel pen, which draws one pixel past width
    // and height, stays inside the area.
    const double w = visible.width() - 1.0, h = visible.height() - 1.0;
    painter.setPen(QPen(QColor(0xFFFFFF), 1));
    // A very small area, for example 4.5 pixels wide (w = 3.5, below 5), is marked with a cross at
    // its centre instead.
    if (w >= kMinOutline && h >= kMinOutline)
        painter.drawRect(QRectF(visible.x(), visible.y(), w, h));
    else
        Helper::DrawDiagonalCross(painter, QPointF(visible.x() + w / 2.0, visible.y() + h / 2.0), 6.0f);
}
