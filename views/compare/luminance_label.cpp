/*
 * Draws and drives the luminance scale: a ramp rendered by the UI layer into a buffer, two
 * draggable markers over it, and reference lines at the markers' default places. The scale
 * geometry is the label size less one; the ramp spans x from 4 to 4 + (w - 7) and y up to h - 6.
 * PosToX and XToPos map marker fractions onto that span. The mouse handlers update each marker's
 * hover, drag and position, SetMarker keeps the two markers at least kMinimumGap apart, and every
 * change is reported through SigUpdate.
 */
#include "luminance_label.h"

#include "compare_render.h"
#include "helper/maths.h"
#include "main_window_services.h"
#include "mp_state.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace {

QColor Highlight(int level)
{
    const int rgb = MP_UI_GetHighlightColor(level);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// Fixed height with width ignored, so the layout stretches the scale. Mouse tracking delivers
// moves without a button held, so hover can be tested.
CLuminanceLabel::CLuminanceLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Each marker gets a pointer back to this label.
    for (SLuminanceMarker& m : m_Markers)
        m.label = this;
    ResetMarkers();
}

bool CLuminanceLabel::HasValidPixmap() const
{
    const QPixmap p = pixmap();
    // A null or zero-sized pixmap means nothing has been rendered yet; mouse handling and painting
    // wait for one.
    return !p.isNull() && p.width() > 0 && p.height() > 0;
}

void CLuminanceLabel::ResetMarkers()
{
    for (int i = 0; i < 2; ++i) {
        m_Markers[i].hovered = false;
        m_Markers[i].dragging = false;
        m_Markers[i].dragOffset = 0;
        m_Markers[i].position.SetValue(SLuminanceMarker::kDefaults[i]);
    }
}

void CLuminanceLabel::SetMarker(int i, float v)
{
    if (i < 0 || i > 1)
        return;
    // The neighbour is pushed from the value SetValue actually stored. With markers at 0.3 and
    // 0.6, moving marker 0 to 0.58 raises marker 1 to 0.63.
    const float value = m_Markers[i].position.SetValue(v);
    if (i == 0)
        m_Markers[1].position.SetValue(Helper::Clamp(m_Markers[1].position.Value(), value + kMinimumGap, 1.0f));
    else
        m_Markers[0].position.SetValue(Helper::Clamp(m_Markers[0].position.Value(), 0.0f, value - kMinimumGap));
}

int CLuminanceLabel::PosToX(float v) const
{
    // For a label 228 wide, w is 227 and the span is 220, so the default low marker 1/22 lands at
    // 220/22 + 4 = 14.
    const int w = ScaleW();
    return Helper::Clamp(Helper::RoundToInt(float(w - 7) * v + 4.0f), 4, w - 4);
}

float CLuminanceLabel::XToPos(int x) const
{
    const int w = ScaleW();
    // Below 8 pixels the span is empty or negative, so every x maps to 0.
    if (w < 8)
        return 0.0f;
    // Inverse of PosToX: on the same label, x 14 gives (14 - 4) / 220 = 1/22.
    return float(Helper::Clamp(x, 4, w - 4) - 4) / float(w - 7);
}

void CLuminanceLabel::Render(int mode)
{
    const int w = ScaleW() - 7, h = ScaleH() - 6;
    if (w < 1 || h < 1)
        return;
    // One 32-bit pixel per ramp pixel, held in a buffer that is reused between renders.
    m_Buffer.tCreate(quint32(w) * quint32(h));
    // A result other than 1 leaves the previous pixmap in place.
    if (MP_UI_DrawLuminanceScale(w, h, m_Buffer.Data(), MarkerPosition(0), MarkerPosition(1), mode, 2) != 1)
        return;
    // The image only wraps m_Buffer without owning it, so the fallback path copies it before
    // making the pixmap.
    const QImage image(reinterpret_cast<const uchar*>(m_Buffer.Data()), w, h, 4 * w, QImage::Format_ARGB32);
    if (MainWindowServices* services = MainWindowServices::instance())
        setPixmap(services->CreatePixmapThreadSafe(image));
    else
        setPixmap(QPixmap::fromImage(image.copy()));
}

void CLuminanceLabel::TestHover(int x)
{
    // Both markers can be hovered at once when their x positions lie within kHoverDistance of each
    // other.
    for (SLuminanceMarker& m : m_Markers)
        m.hovered = std::abs(x - PosToX(m.position.Value())) < kHoverDistance;
}

void CLuminanceLabel::mousePressEvent(QMouseEvent* event)
{
    if (HasValidPixmap()) {
        if (event->button() == Qt::LeftButton) {
            const int x = event->position().toPoint().x();
            for (SLuminanceMarker& m : m_Markers)
                if (m.hovered) {
                    m.dragging = true;
                    // Offset from the pointer to the marker's line, kept so the marker does not
                    // jump under the pointer.
                    m.dragOffset = PosToX(m.position.Value()) - x;
                }
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CLuminanceLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (HasValidPixmap()) {
        const int x = event->position().toPoint().x();
        int dragged = -1;
        // Only the first dragging marker moves, even if one press set both markers dragging.
        for (int i = 0; i < 2 && dragged < 0; ++i)
            if (m_Markers[i].dragging)
                dragged = i;
        if (dragged >= 0) {
            const float v = XToPos(x + m_Markers[dragged].dragOffset);
            // The dragged marker is held a full gap from its own end of the scale, leaving room
            // for the other marker beside it.
            SetMarker(dragged, dragged == 0 ? Helper::Clamp(v, 0.0f, 1.0f - kMinimumGap)
                                            : Helper::Clamp(v, kMinimumGap, 1.0f));
        } else if (event->buttons() == Qt::NoButton) {
            TestHover(x);
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (HasValidPixmap()) {
        if (event->button() == Qt::LeftButton) {
            for (SLuminanceMarker& m : m_Markers) {
                m.dragging = false;
                m.dragOffset = 0;
            }
            // Re-tests hover at the release point so the marker under the pointer is highlighted
            // again.
            TestHover(event->position().toPoint().x());
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    for (int i = 0; i < 2; ++i)
        if (m_Markers[i].hovered) {
            SetMarker(i, SLuminanceMarker::kDefaults[i]);
            emit SigUpdate();
            break;
        }
    // Not handed on: the base would take the double click as a second press and start a drag.
    event->accept();
}

void CLuminanceLabel::leaveEvent(QEvent* event)
{
    if (HasValidPixmap()) {
        for (SLuminanceMarker& m : m_Markers) {
            m.hovered = false;
            m.dragging = false;
            m.dragOffset = 0;
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CLuminanceLabel::paintEvent(QPaintEvent*)
{
    if (!HasValidPixmap())
        return;
    const int w = ScaleW(), h = ScaleH();
    QPainter painter(this);
    // Source mode copies the ramp pixels as they are, alpha included, instead of blending them
    // over the background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(4, 0, w - 7, h - 6), pixmap());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool enabled = isEnabled();
    // Purple and orange lines mark where the markers return on a double-click; a disabled scale
    // shows only a darkened frame.
    if (enabled) {
        painter.setPen(QPen(QColor(192, 0, 255), 1));
        const int low = PosToX(SLuminanceMarker::kDefaults[0]);
        painter.drawLine(low, 0, low, h - 7);
        painter.setPen(QPen(QColor(255, 192, 0), 1));
        const int high = PosToX(SLuminanceMarker::kDefaults[1]);
        painter.drawLine(high, 0, high, h - 7);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(enabled ? Highlight(1) : Highlight(1).darker(255), 1));
    painter.drawRect(QRect(QPoint(4, 0), QPoint(w - 5, h - 8)));
    if (!enabled)
        return;
    for (const SLuminanceMarker& m : m_Markers) {
        const int x = PosToX(m.position.Value());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(m.hovered ? QColor(255, 0, 0) : QColor(192, 0, 0), 1));
        painter.drawLine(x, 0, x, h - 7);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Marker grip: a triangle 8 pixels wide hanging from the line's bottom down to h + 1,
        // filled one highlight level above its outline.
        QPainterPath triangle;
        triangle.moveTo(x, h - 7);
        triangle.lineTo(x - 4, h + 1);
        triangle.lineTo(x + 4, h + 1);
        triangle.closeSubpath();
        painter.setPen(QPen(Highlight(m.hovered ? 1 : 0), 1));
        painter.setBrush(Highlight(m.hovered ? 2 : 1));
        painter.drawPath(triangle);
    }
}
