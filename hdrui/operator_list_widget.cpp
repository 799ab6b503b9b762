/*
 * Gives the list a one-action context menu. A right click over an entry remembers that entry and
 * shows the menu through the shared runner, or modally when no runner is set. Triggering the reset
 * action emits itemContextResetClicked with the remembered entry.
 */
#include "operator_list_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

namespace {
_QListWidgetWithContextMenu::MenuRunner& Runner()
{
    // A single runner is shared by every list instance, so SetMenuRunner changes it for all of
    // them.
    static _QListWidgetWithContextMenu::MenuRunner runner;
    return runner;
}
}  // namespace

_QListWidgetWithContextMenu::_QListWidgetWithContextMenu(QWidget* parent) : QListWidget(parent)
{
    m_pResetAction = new QAction(QIcon::fromTheme(QStringLiteral("KontextMenuToDefault")), tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &_QListWidgetWithContextMenu::contextClick);
}

void _QListWidgetWithContextMenu::SetMenuRunner(MenuRunner runner) { Runner() = std::move(runner); }

void _QListWidgetWithContextMenu::contextMenuEvent(QContextMenuEvent* event)
{
    // A click on empty space sets m_pContextItem to null, and contextClick then emits nothing.
    m_pContextItem = itemAt(event->pos());
    if (m_pContextItem) {
        QMenu menu(this);
        menu.addAction(m_pResetAction);
        if (Runner())
            Runner()(menu, event->globalPos());
        else
            menu.exec(event->globalPos());
    }
    QListWidget::contextMenuEvent(event);
}

void _QListWidgetWithContextMenu::contextClick()
{
    if (sender() == m_pResetAction && m_pContextItem)
        emit itemContextResetClicked(m_pContextItem);
}
