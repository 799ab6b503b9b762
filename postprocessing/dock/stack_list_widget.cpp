/*
 * A list widget with a twelve-action context menu and order tracking. The constructor builds every
 * action once and routes all of them to contextClick, which uses the sender to pick between
 * changing the item directly, moving it, and emitting a signal. Reordering by drag and drop and by
 * the move actions works the same way: the row order is snapshotted with ItemsInOrder before the
 * change, and CheckOrder runs afterwards. CheckOrder records where each row came from in the
 * shared s_OrderIndices and emits orderChanged only when the order differs.
 */
#include "stack_list_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>

// Static, so it is shared by every instance and overwritten by the last reorder in any of them.
// Entry i is the row that row i's item held before the reorder, or -1 if the item is new. Example:
// [A,B,C] becoming [C,A,B] gives [2,0,1].
QList<int> _QListWidget::s_OrderIndices;

_QListWidget::_QListWidget(QWidget* parent) : QListWidget(parent)
{
    // The table order must match the action enum, because m_pActions[i] is built in this order and
    // later looked up by enum name.
    const struct { const char* icon; const char* text; } actions[eActionCount] = {
        {"KontextMenuInactive", QT_TR_NOOP("aktivieren")},
        {"KontextMenuActive", QT_TR_NOOP("deaktivieren")},
        {"StacklistAllActive", QT_TR_NOOP("m_pFilterAllActivateAct")},
        {"StacklistUptothis", QT_TR_NOOP("m_pFilterAllToggleAct")},
        {"StacklistOnlythis", QT_TR_NOOP("m_pFilterAllSingleAct")},
        {"StacklistAllInActive", QT_TR_NOOP("m_pFilterAllDeactivateAct")},
        {"KontextMenuDuplicate", QT_TR_NOOP("kopieren")},
        {"KontextMenuToDefault", QT_TR_NOOP("zurücksetzen")},
        {"KontextMenuTop", QT_TR_NOOP("zum Listenanfang")},
        {"KontextMenuBottom", QT_TR_NOOP("zum Listenende")},
        {"KontextMenuDelete", QT_TR_NOOP("entfernen")},
        {"KontextMenuDeleteAll", QT_TR_NOOP("alle entfernen")}};
    for (int i = 0; i < eActionCount; ++i) {
        m_pActions[i] = new QAction(QIcon::fromTheme(QString::fromLatin1(actions[i].icon)), tr(actions[i].text), this);
        connect(m_pActions[i], &QAction::triggered, this, &_QListWidget::contextClick);
    }
}

_QListWidget::~_QListWidget() = default;

QList<QListWidgetItem*> _QListWidget::ItemsInOrder() const
{
    QList<QListWidgetItem*> items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(item(i));
    return items;
}

// Flags a change when a row holds a different item from the snapshot, or when the list grew past
// the snapshot's length.
void _QListWidget::CheckOrder(const QList<QListWidgetItem*>& saved)
{
    bool changed = false;
    s_OrderIndices.clear();
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* now = item(i);
        if (i >= saved.size() || saved[i] != now)
            changed = true;
        s_OrderIndices.append(int(saved.indexOf(now)));
    }
    if (changed)
        emit orderChanged();
}

// Remembers the item for contextClick. With no item under the cursor, only the whole-list actions
// appear. Move actions appear only where they move something: to-top is left out on row 0 and
// to-bottom on the last row, so a single item gets neither.
void _QListWidget::FillContextMenu(QMenu* menu, QListWidgetItem* item)
{
    m_pContextItem = item;
    if (item) {
        menu->addAction(item->checkState() == Qt::Checked ? m_pActions[eDeactivate] : m_pActions[eActivate]);
        menu->addSeparator();
    }
    menu->addAction(m_pActions[eAllOn]);
    if (item) {
        menu->addAction(m_pActions[eUpToThis]);
        menu->addAction(m_pActions[eOnlyThis]);
    }
    menu->addAction(m_pActions[eAllOff]);
    if (item) {
        menu->addSeparator();
        menu->addAction(m_pActions[eCopy]);
        menu->addAction(m_pActions[eReset]);
        menu->addSeparator();
        const int r = row(item);
        bool moves = false;
        if (r > 0 && count() > 1) {
            menu->addAction(m_pActions[eToTop]);
            moves = true;
        }
        if (r < count() - 1) {
            menu->addAction(m_pActions[eToBottom]);
            moves = true;
        }
        if (moves)
            menu->addSeparator();
        menu->addAction(m_pActions[eRemove]);
    } else {
        menu->addSeparator();
    }
    menu->addAction(m_pActions[eRemoveAll]);
}

void _QListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    FillContextMenu(&menu, itemAt(event->pos()));
    menu.exec(event->globalPos());
    // The base handler runs only after the modal menu has closed.
    QListWidget::contextMenuEvent(event);
}

// A null item, or one no longer in the list, is ignored. Example: moving row 1 of 4 to the bottom
// takes it out, leaving count 3, and inserts it at 3, the last row.
void _QListWidget::MoveItem(QListWidgetItem* item, bool toTop)
{
    const int from = item ? row(item) : -1;
    if (from < 0)
        return;
    const QList<QListWidgetItem*> saved = ItemsInOrder();
    // Blocked, so the current-row change does not switch the parameter panel.
    const bool wasBlocked = blockSignals(true);
    takeItem(from);
    const int to = toTop ? 0 : count();
    insertItem(to, item);
    setCurrentRow(to);
    blockSignals(wasBlocked);
    CheckOrder(saved);
}

void _QListWidget::contextClick()
{
    QObject* from = sender();
    QListWidgetItem* item = m_pContextItem;
    if (item && row(item) < 0)
        item = nullptr;   // removed since the menu opened
    // Item-specific actions do nothing when the item is gone; the move actions pass a null item on
    // to MoveItem, which ignores it.
    if (from == m_pActions[eActivate] || from == m_pActions[eDeactivate]) {
        if (item)
            item->setCheckState(from == m_pActions[eActivate] ? Qt::Checked : Qt::Unchecked);
    } else if (from == m_pActions[eAllOn]) {
        emit contextFilterAllActivate();
    } else if (from == m_pActions[eUpToThis]) {
        emit contextFilterAllToggle();
    } else if (from == m_pActions[eOnlyThis]) {
        emit contextFilterAllSingle();
    } else if (from == m_pActions[eAllOff]) {
        emit contextFilterAllDeactivate();
    } else if (from == m_pActions[eCopy]) {
        if (item)
            emit itemContextCopyClicked(item);
    } else if (from == m_pActions[eReset]) {
        if (item)
            emit itemContextResetClicked(item);
    } else if (from == m_pActions[eToTop] || from == m_pActions[eToBottom]) {
        MoveItem(item, from == m_pActions[eToTop]);
    } else if (from == m_pActions[eRemove]) {
        if (item)
            emit itemContextRemoveClicked(item);
    } else if (from == m_pActions[eRemoveAll]) {
        emit itemContextRemoveAllClicked();
    }
}

// Internal drag moves are carried out inside the base dropEvent, so the order is snapshotted
// before it and compared after.
void _QListWidget::dropEvent(QDropEvent* event)
{
    const QList<QListWidgetItem*> saved = ItemsInOrder();
    QListWidget::dropEvent(event);
    CheckOrder(saved);
}
