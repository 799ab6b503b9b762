#pragma once

// The fusion operator list of the HDR operator dock: a list whose entries offer, on a right click, a menu
// with one action that puts the entry's parameters back to their defaults. GUI thread only.

#include <QListWidget>

#include <functional>

class QAction;
class QMenu;

class _QListWidgetWithContextMenu : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidgetWithContextMenu(QWidget* parent = nullptr);

    QAction* ResetAction() const { return m_pResetAction; }

    // Runs the context menu at a global position and returns when it has closed. The default runs it
    // modally (QMenu::exec); tests install a runner that inspects or triggers the menu without a modal loop.
    // An empty function puts the default back.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPosition)>;
    static void SetMenuRunner(MenuRunner runner);

signals:
    void itemContextResetClicked(QListWidgetItem* item);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void contextClick();

private:
    QAction* m_pResetAction = nullptr;
    // The entry under the last context-menu position; the dock never removes entries, so it stays valid.
    QListWidgetItem* m_pContextItem = nullptr;
};
