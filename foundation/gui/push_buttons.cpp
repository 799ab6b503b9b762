/*
 * CPushButton watches its own events. It swaps icons on show and enable changes, reports hover
 * entry and exit while enabled, can suppress tool tips, and can hand wheel events to its handler
 * while disabled. CContextMenuPushButton turns right clicks into SigContextMenu with its stored
 * id. SetCheckedSilently changes the checked state of any checkable button.
 */
#include "gui/push_buttons.h"

#include "gui/style_sheet.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace GUI {

CPushButton::CPushButton(QWidget* parent, bool wheelWhileDisabled)
    : QPushButton(parent), m_bWheelWhileDisabled(wheelWhileDisabled)
{
    setDefault(false);
    setAutoDefault(false);
}

CPushButton::CPushButton(const QString& text, QWidget* parent, bool wheelWhileDisabled)
    : QPushButton(text, parent), m_bWheelWhileDisabled(wheelWhileDisabled)
{
    setDefault(false);
    setAutoDefault(false);
}

void CPushButton::SetIcons(const QIcon& enabledIcon, const QIcon& disabledIcon)
{
    m_EnabledIcon = enabledIcon;
    m_DisabledIcon = disabledIcon;
    UpdateIcon();
}

void CPushButton::SetHighlightColor(const QColor& colour) { m_HighlightColor = colour; }

void CPushButton::SetHighlighted(bool highlighted)
{
    // The border is built from m_HighlightColor at this call, so a colour set later shows only at
    // the next SetHighlighted(true).
    ApplyStyleSheet(this, highlighted ? ReplaceColorTag(QStringLiteral("QPushButton { border: 2px solid COLOR_TAG; }"),
                                                        m_HighlightColor)
                                      : QString());
}

void CPushButton::SetToolTipsEnabled(bool enabled) { m_bToolTipsEnabled = enabled; }

bool CPushButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::EnabledChange:
        // The icon is recomputed on every show and every enable change, so a state change made
        // while hidden is shown correctly.
        UpdateIcon();
        break;
    case QEvent::Wheel:
        // A disabled widget drops wheel events; this button hands them to its own handler instead.
        if (m_bWheelWhileDisabled && !isEnabled()) {
            // Returning true stops the event here after the button's own wheel handler has run.
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
        break;
    case QEvent::ToolTip:
        if (!m_bToolTipsEnabled) {
            // Hides any tool tip already shown and consumes the event, so none appears.
            QToolTip::hideText();
            event->accept();
            return true;
        }
        break;
    case QEvent::HoverEnter:
        // Hover signals are emitted only while enabled, so a disabled button stays silent.
        if (isEnabled())
            emit SigEnter();
        break;
    case QEvent::HoverLeave:
        if (isEnabled())
            emit SigLeave();
        break;
    default:
        break;
    }
    // Except for the two early returns, every event still reaches the base handler.
    return QPushButton::event(event);
}

void CPushButton::UpdateIcon()
{
    if (m_EnabledIcon.isNull())
        return;
    // The disabled icon is used only while disabled and only when one is set; otherwise the
    // enabled icon is shown.
    setIcon(!isEnabled() && !m_DisabledIcon.isNull() ? m_DisabledIcon : m_EnabledIcon);
}

CContextMenuPushButton::CContextMenuPushButton(QWidget* parent) : QPushButton(parent) {}

int CContextMenuPushButton::SetId(int id)
{
    m_iId = id;
    return m_iId;
}

void CContextMenuPushButton::SetContextMenuOnlyWhenChecked(bool onlyWhenChecked) { m_bOnlyWhenChecked = onlyWhenChecked; }

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent* event)
{
    // Example: with id 3 and only-when-checked on, an unchecked button reports nothing and a
    // checked one emits (3, global position).
    if (isEnabled() && m_iId != -1 && (!m_bOnlyWhenChecked || isChecked()))
        emit SigContextMenu(m_iId, event->globalPos());
    // The base handler runs after the signal in every case.
    QPushButton::contextMenuEvent(event);
}

void SetCheckedSilently(QAbstractButton* button, bool checked, bool blockSignals)
{
    // A null button is ignored.
    if (!button)
        return;
    if (blockSignals)
        button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(false);
}

}  // namespace GUI
