/*
 * Keeps the state of one painted overlay button and turns the host's forwarded mouse moves and
 * releases into hover, tool tip and SigPressed. SetSize and then MoveTo fix its geometry. Paint
 * draws it from its current state, and every change repaints only the button's area of the host.
 * Show, Hide and the single-shot timer decide whether it is drawn at all.
 */
#include "sepa_thumbnail_button.h"

#include "mp_state.h"

#include "helper/painting.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

namespace {
// The delay before a delayed button appears, and the side its icon keeps inside larger buttons.
constexpr int kShowDelayMs = 500;
constexpr int kIconSide = 20;
}  // namespace

CSePa_ThumbnailButton::CSePa_ThumbnailButton(QWidget* host, bool delayedShow)
    : m_pHost(host), m_bDelayedShow(delayedShow)
{
    m_ShowTimer.setSingleShot(true);
    m_ShowTimer.setInterval(kShowDelayMs);
    connect(&m_ShowTimer, &QTimer::timeout, this, &CSePa_ThumbnailButton::OnShowTimer);
}

void CSePa_ThumbnailButton::SetSize(int size)
{
    // Example: size 25 gives a 25 x 25 rect, a margin of 2 and a 21 x 21 icon area; size 16 gives
    // (16 - 20) / 2 = -2, so the margin is 0.
    m_rectButton = QRect(QPoint(0, 0), QPoint(size - 1, size - 1));
    m_iIconMargin = std::max(0, (size - kIconSide) / 2);
    m_rectIcon = m_rectButton.adjusted(m_iIconMargin, m_iIconMargin, -m_iIconMargin, -m_iIconMargin);
}

void CSePa_ThumbnailButton::MoveTo(const QPoint& topLeft)
{
    m_rectButton.moveTopLeft(topLeft);
    m_rectIcon.moveTopLeft(topLeft + QPoint(m_iIconMargin, m_iIconMargin));
}

void CSePa_ThumbnailButton::Hover(const QPoint& position)
{
    // Proper containment, so pixels on the button's edge count as outside.
    const bool inside = m_rectButton.contains(position, true);
    if (m_iState == eNormal && inside) {
        m_iState = eHovered;
        if (!m_bToolTipShown && m_pHost) {
            QToolTip::showText(QCursor::pos(), m_strToolTip, m_pHost);
            m_bToolTipShown = true;
        }
    } else if (m_iState == eHovered && !inside) {
        m_iState = eNormal;
        if (m_bToolTipShown) {
            QToolTip::hideText();
            m_bToolTipShown = false;
        }
    }
}

void CSePa_ThumbnailButton::MouseMove(QMouseEvent* event)
{
    if (!m_bEnabled || !m_bShown || !event) return;
    const int before = m_iState;
    Hover(event->position().toPoint());
    if (m_iState != before) RepaintHost();
}

void CSePa_ThumbnailButton::MouseRelease(QMouseEvent* event)
{
    if (!m_bEnabled || !m_bShown || !event) return;
    const int before = m_iState;
    const bool inside = m_rectButton.contains(event->position().toPoint(), true);
    if (m_iState == ePressed) {
        m_iState = eNormal;
        // Works out the hover state again, so a release inside leaves the button hovered rather
        // than normal.
        MouseMove(event);
        if (inside) emit SigPressed();
    }
    if (m_iState != before) RepaintHost();
}

void CSePa_ThumbnailButton::Paint(QPainter& painter) const
{
    if (!m_bEnabled || !m_bShown) return;
    int fill = 0;
    QIcon::Mode mode = QIcon::Normal;
    bool sunken = false;
    switch (m_iState) {
    case eNormal: fill = MP_UI_GetButtonColor(); break;
    case eHovered:
        fill = MP_UI_GetButtonActiveColor();
        mode = QIcon::Active;
        break;
    case ePressed:
        fill = MP_UI_GetButtonActiveColor();
        mode = QIcon::Selected;
        sunken = true;
        break;
    default: return;
    }
    // The engine's colour value is used as an RGB triple with its top byte dropped.
    painter.fillRect(m_rectButton, QColor::fromRgb(QRgb(fill) & 0xFFFFFFu));
    const QColor light(Qt::darkGray);
    const QColor dark = light.darker(200);
    // Swapping the light and dark edges makes the pressed button look sunken.
    if (sunken)
        Helper::DrawBevelRect(painter, m_rectButton, dark, light);
    else
        Helper::DrawBevelRect(painter, m_rectButton, light, dark);
    if (!m_Icon.isNull())
        painter.drawPixmap(m_rectIcon, m_Icon.pixmap(m_rectIcon.size(), mode, QIcon::Off));
}

void CSePa_ThumbnailButton::Show()
{
    if (m_bShown) return;
    if (m_bDelayedShow) {
        // A running timer is not restarted, so repeated moves do not push the appearance back.
        if (!m_ShowTimer.isActive()) m_ShowTimer.start();
        return;
    }
    m_bShown = true;
    RepaintHost();
}

void CSePa_ThumbnailButton::Hide()
{
    // The timer stops even when the button is not shown, so a pending delayed show cannot appear
    // after Hide.
    m_ShowTimer.stop();
    if (!m_bShown) return;
    m_bShown = false;
    RepaintHost();
}

void CSePa_ThumbnailButton::Reset()
{
    if (m_bToolTipShown) {
        QToolTip::hideText();
        m_bToolTipShown = false;
    }
    if (m_iState != eNormal) {
        m_iState = eNormal;
        RepaintHost();
    }
}

void CSePa_ThumbnailButton::OnShowTimer()
{
    // A button disabled during the delay stays hidden.
    if (!m_bEnabled) return;
    m_bShown = true;
    // The pointer may already rest on the button, so hover and tool tip are set without waiting
    // for a move.
    if (m_pHost) Hover(m_pHost->mapFromGlobal(QCursor::pos()));
    RepaintHost();
}

void CSePa_ThumbnailButton::RepaintHost() const
{
    // Only the button's rectangle is invalidated, and without a host nothing is repainted.
    if (m_pHost) m_pHost->update(m_rectButton);
}
