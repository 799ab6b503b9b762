/*
 * Mouse handlers that record positions and button state in public fields the browser reads each
 * frame, and emit gestures: drags as deltas from the previous position, clicks as releases near
 * the press, and wheel steps as zoom. The label paints the frame pixmap stretched over its
 * rectangle without blending.
 */
#include "algorithm_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>

algorithmviewQScrollArea::algorithmviewQScrollArea(QWidget* parent) : QScrollArea(parent) {}

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_iLastX = pos.x();
        m_iLastY = pos.y();
        // The press point is taken only on the first left press, so a repeated press while held
        // does not move the click reference.
        if (!m_bLeftDown) {
            m_iPressX = pos.x();
            m_iPressY = pos.y();
            m_bLeftDown = true;
        }
        emit mousePressed(pos.x(), pos.y());
    } else if (event->button() == Qt::RightButton) {
        m_bRightDown = true;
    }
    QScrollArea::mousePressEvent(event);
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_bLeftDown = false;
        // A release close to the press is a click, not the end of a pan.
        if (std::abs(pos.x() - m_iPressX) < 5 && std::abs(pos.y() - m_iPressY) < 5)
            emit mouseReferenceReleased(pos.x(), pos.y());
    } else if (event->button() == Qt::RightButton) {
        m_bRightDown = false;
    }
    QScrollArea::mouseReleaseEvent(event);
}

void algorithmviewQScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void algorithmviewQScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_iMouseX = pos.x();
    m_iMouseY = pos.y();
    if (m_bLeftDown) {
        // The delta is previous minus current, so moving the mouse 10 pixels right gives -10.
        emit cursorDrag(m_iLastX - pos.x(), m_iLastY - pos.y());
        emit mousePressed(pos.x(), pos.y());
    }
    m_iLastX = pos.x();
    m_iLastY = pos.y();
    QScrollArea::mouseMoveEvent(event);
}

void algorithmviewQScrollArea::wheelEvent(QWheelEvent* event)
{
    // No base handling: the wheel zooms and never scrolls.
    if (!m_bLeftDown) emit wheelZoom(event->angleDelta().y());
    event->accept();
}

algorithmviewQLabel::algorithmviewQLabel(QWidget* parent) : QLabel(parent) {}

void algorithmviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap frame = pixmap();
    if (frame.isNull()) return;
    QPainter painter(this);
    // Source mode copies the frame over the label instead of blending it with what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), frame);
}
