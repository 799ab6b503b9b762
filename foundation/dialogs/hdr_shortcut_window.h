#pragma once

// The shortcut reference window: every shortcut the windows were handed at start-up, by category, as
// formatted text in a read-only browser, with a button that exports the same list as shortcuts.html into the
// per-user folder and opens it in the system's browser. The main window fills it once while its shortcut
// manager still holds the register, then runs it modally whenever the user asks. Unlike the other tool
// windows it has no help column, and showing or ending it is plain dialog behaviour. GUI thread only.

#include "hdr_info_dialog.h"

#include <QString>

class CShortcutManager;
class QPushButton;
class QTextBrowser;

class HDRShortcutWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRShortcutWindow(QWidget* parent = nullptr);
    ~HDRShortcutWindow() override;

    // Builds the list from the manager's register and shows it. A null manager empties the list text but
    // leaves the browser showing what it showed.
    void InitShortcuts(const CShortcutManager* manager);
    // Appends the block of one row to the list text when the register holds a sequence for it.
    void AddShortcutEntry(const QString& category, const QString& key, const QString& label,
                          const CShortcutManager* manager);

    const QString& ListText() const { return m_ListText; }
    QPushButton* BrowserButton() const { return m_pBrowserButton; }
    QPushButton* CloseButton() const { return m_pCloseButton; }
    QTextBrowser* TextBrowser() const { return m_pTextBrowser; }

public slots:
    // Writes shortcuts.html and opens it; a failed write keeps the earlier export and opens nothing.
    void browserClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_pBrowserButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;
    QString m_ListText;
    int m_iBrowserWidth = 0;
    int m_iBrowserHeight = 0;
};
