#pragma once

// The list of the post-processing dock that shows the applied chain, one checkable row per operator in
// processing order. It offers the rows' context actions and reports reorders: after a drag and drop or a
// move to the top or bottom it writes the reorder map and emits orderChanged() when the order differs.
// GUI thread only.

#include <QList>
#include <QListWidget>

class QAction;
class QMenu;

class _QListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidget(QWidget* parent = nullptr);
    ~_QListWidget() override;

    // The rows' items in row order.
    QList<QListWidgetItem*> ItemsInOrder() const;
    // Compares the current order with saved: rewrites the reorder map and emits orderChanged() when any
    // row holds another item than before.
    void CheckOrder(const QList<QListWidgetItem*>& saved);

    // The reorder map of the last order check: entry i is the former row of the item now at row i. One
    // list for the class; read by the receiver of orderChanged() right away.
    static QList<int> s_OrderIndices;

    // Remembers item as the one the context actions act on (null: empty space) and fills menu with the
    // actions offered there. The context menu event shows this menu at the cursor.
    void FillContextMenu(QMenu* menu, QListWidgetItem* item);
    QListWidgetItem* ContextItem() const { return m_pContextItem; }

    // The twelve context actions, in the order activate, deactivate, all on, up to this, only this, all
    // off, copy, reset, to top, to bottom, remove, remove all.
    enum EAction { eActivate, eDeactivate, eAllOn, eUpToThis, eOnlyThis, eAllOff, eCopy, eReset, eToTop,
                   eToBottom, eRemove, eRemoveAll, eActionCount };
    QAction* Action(int which) const { return m_pActions[which]; }

    // Moves item to the first or the last row with the list's signals blocked, makes that row current and
    // then runs the order check.
    void MoveItem(QListWidgetItem* item, bool toTop);

signals:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem* item);
    void itemContextResetClicked(QListWidgetItem* item);
    void itemContextRemoveClicked(QListWidgetItem* item);
    void itemContextRemoveAllClicked();

private slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* m_pActions[eActionCount] = {};
    QListWidgetItem* m_pContextItem = nullptr;   // not owned; valid until the next context menu
};
