/*
 * Draws the whole image, letterboxed so its aspect is kept, with a white frame around the zoom
 * area, which is given in relative 0..1 coordinates. paintEvent refreshes m_RadarImageRect, and
 * RelativeToRadar and ZoomRectInRadar read that cached rectangle. A press or a drag maps widget
 * points back to relative coordinates and emits SigSetZoomCenter; the wheel forwards its vertical
 * delta.
 */
#include "sepa_radar.h"

#include "helper/colours.h"
#include "helper/painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

CSePa_Radar::CSePa_Radar(QWidget* parent) : GUI::iCBaseLabel(parent)
{
    setMouseTracking(true);
    SetMargin(Helper::RoundToInt(3.0f));
}

void CSePa_Radar::Reset()
{
    m_RadarImageRect = QRect();
    m_ZoomArea = Helper::CRectF{0.0, 0.0, 1.0, 1.0};
    m_bDragging = false;
}

QRect CSePa_Radar::RadarImageRect() const
{
    const QRect area = GetImageArea();
    const QPixmap pm = pixmap();
    if (area.isEmpty() || pm.isNull() || pm.size().isEmpty()) return QRect();
    const QSize fitted = Helper::ToSize(Helper::FitToAspect(QSizeF(area.size()), QSizeF(pm.size())), true);
    // Centres the fitted size. Example: a 200x100 area holding a fitted 100x100 gives dx 50 and dy
    // 0.
    const int dx = Helper::RoundToInt(float(std::max(0, area.width() - fitted.width())) * 0.5f);
    const int dy = Helper::RoundToInt(float(std::max(0, area.height() - fitted.height())) * 0.5f);
    return QRect(area.topLeft() + QPoint(dx, dy), fitted);
}

QPoint CSePa_Radar::RelativeToRadar(const QPointF& p) const
{
    const QRect& r = m_RadarImageRect;
    // A rectangle 1 pixel wide or high would make width-1 zero, so such a rectangle maps every
    // point to the origin.
    if (r.width() <= 1 || r.height() <= 1) return QPoint(0, 0);
    // Scaling by width-1 puts relative 1.0 on the last pixel: with left 10 and width 101, x 1.0
    // maps to 110.
    return QPoint(r.left() + Helper::RoundToInt(float(p.x() * (r.width() - 1))),
                  r.top() + Helper::RoundToInt(float(p.y() * (r.height() - 1))));
}

QRect CSePa_Radar::ZoomRectInRadar() const
{
    const Helper::CRectF& a = m_ZoomArea;
    return QRect(RelativeToRadar(QPointF(a.x, a.y)), RelativeToRadar(QPointF(a.x + a.width, a.y + a.height)));
}

QPointF CSePa_Radar::RadarToRelative(const QPoint& p) const
{
    const QRect contents = GetContentsRect();
    const QRect r = RadarImageRect();
    if (r.isEmpty() || contents.isEmpty()) return QPointF(-1.0, -1.0);
    // Spreads the point across the whole contents and then shifts by the image rectangle's origin.
    // Example: contents 200 wide, left 50, width 100, click at x 100: u is 0.5, interpolation
    // gives about 50, and the result is about 0.5. Clicks left of the image give negative values.
    const double u = std::clamp(double(p.x()) / contents.width(), 0.0, 1.0);
    const double v = std::clamp(double(p.y()) / contents.height(), 0.0, 1.0);
    const int x = Helper::Interpolate(-r.left(), contents.width() - 1 - r.left(), float(u));
    const int y = Helper::Interpolate(-r.top(), contents.height() - 1 - r.top(), float(v));
    return QPointF(double(x) / r.width(), double(y) / r.height());
}

void CSePa_Radar::OnSetZoomAera(Helper::CRectF area) { m_ZoomArea = area; }

void CSePa_Radar::mousePressEvent(QMouseEvent* event)
{
    m_bDragging = true;
    // Emitting on the press itself means a single click recentres the view without any drag.
    emit SigSetZoomCenter(RadarToRelative(event->position().toPoint()));
    GUI::iCBaseLabel::mousePressEvent(event);
}

void CSePa_Radar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) emit SigSetZoomCenter(RadarToRelative(event->position().toPoint()));
    GUI::iCBaseLabel::mouseMoveEvent(event);
}

void CSePa_Radar::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    GUI::iCBaseLabel::mouseReleaseEvent(event);
}

void CSePa_Radar::wheelEvent(QWheelEvent* event)
{
    emit SigWheel(event->angleDelta().y());
    // QWidget's default handler ignores the event, so the wheel also propagates to the parent.
    QWidget::wheelEvent(event);
}

void CSePa_Radar::paintEvent(QPaintEvent* event)
{
    (void)event;
    // The cache is refreshed here, so the mapping helpers follow the most recent paint.
    m_RadarImageRect = RadarImageRect();
    const QRect contents = GetContentsRect();
    if (m_RadarImageRect.isEmpty() || contents.isEmpty()) return;
    QPainter painter(this);
    // Source mode overwrites the contents instead of blending with what was there before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contents, GetBackgroundColor());
    painter.drawPixmap(m_RadarImageRect, pixmap());
    painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const QRect zoom = ZoomRectInRadar();
    // A frame smaller than 5 pixels would be unreadable, so the centre is marked with a diagonal
    // cross instead.
    if (zoom.width() >= 5 && zoom.height() >= 5) {
        // drawRect with a one-pixel pen reaches one pixel past the right and bottom edges, so the
        // corner is pulled in by one pixel.
        painter.drawRect(QRect(zoom.topLeft(), zoom.bottomRight() - QPoint(1, 1)));
    } else {
        Helper::DrawDiagonalCross(painter, QPointF((zoom.left() + zoom.right()) / 2, (zoom.top() + zoom.bottom()) / 2), 6.0f);
    }
}
