#pragma once

// Push buttons of the tool windows: one that reports hovering, swaps to a disabled icon, can pass the
// wheel on while disabled and mark itself with a coloured border; one that reports right clicks together
// with an identifier; and the silent check of any checkable button.

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QPushButton>
#include <QString>

class QAbstractButton;

namespace GUI {

class CPushButton : public QPushButton
{
    Q_OBJECT
public:
    // Neither constructor makes the button a default or auto-default button: a Return in a dialog
    // must not press it.
    CPushButton(QWidget* parent, bool wheelWhileDisabled);
    CPushButton(const QString& text, QWidget* parent, bool wheelWhileDisabled);

    // With an enabled icon set, the button shows it, or the disabled icon (when one is set) while
    // disabled. Without an enabled icon the button's own icon is left alone.
    void SetIcons(const QIcon& enabledIcon, const QIcon& disabledIcon);
    void SetHighlightColor(const QColor& colour);
    // On: a 2-pixel border in the highlight colour; off: no sheet.
    void SetHighlighted(bool highlighted);
    // Off: the button shows no tool tip.
    void SetToolTipsEnabled(bool enabled);

signals:
    void SigEnter();
    void SigLeave();

protected:
    bool event(QEvent* event) override;

private:
    void UpdateIcon();

    bool m_bWheelWhileDisabled = false;
    bool m_bToolTipsEnabled = true;
    QColor m_HighlightColor = QColor(Qt::red);
    QIcon m_EnabledIcon;
    QIcon m_DisabledIcon;
};

class CContextMenuPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CContextMenuPushButton(QWidget* parent);

    // -1 means no identifier: the button then never reports a context menu. Returns the stored id.
    int SetId(int id);
    // On: a context menu is reported only while the button is checked.
    void SetContextMenuOnlyWhenChecked(bool onlyWhenChecked);

signals:
    void SigContextMenu(int id, QPoint globalPosition);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_iId = -1;
    bool m_bOnlyWhenChecked = false;
};

// Sets the checked state, with the button's signals blocked when asked. The signals are unblocked
// afterwards in every case, also when the caller had blocked them before: callers rely on it.
void SetCheckedSilently(QAbstractButton* button, bool checked, bool blockSignals);

}  // namespace GUI
