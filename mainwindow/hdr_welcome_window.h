#pragma once

// The welcome window: the program's start page with the switch "Fenster immer anzeigen", whose state is
// kept as ShowAlways in welcome.ini of the per-user folder. Built once by the main window and kept for the
// whole run. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

class OutsideLinkBrowser;
class QCheckBox;
class QPushButton;

class HDRWelcomeWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    // startText: the start page's HTML; dataFolder: the per-user folder with its trailing "/".
    HDRWelcomeWindow(QString startText, QString dataFolder, QWidget* parent);
    ~HDRWelcomeWindow() override;

    // The state of the switch "Fenster immer anzeigen".
    bool isShowAlwaysChecked() const;
    // Back to the first-start state: the switch on, and stored so.
    void reset();

    QString startText() const { return m_sStartText; }
    QCheckBox* showAlwaysBox() const { return m_pShowAlways; }
    QPushButton* closeButton() const { return m_pCloseButton; }
    OutsideLinkBrowser* browser() const { return m_pBrowser; }

public slots:
    void showAlwaysClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    // The plain dialog's handling: this window has no help column to keep in step.
    void showEvent(QShowEvent* event) override;

private:
    QString WelcomeFile() const;

    QString m_sStartText;
    QString m_sDataFolder;
    QCheckBox* m_pShowAlways = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    OutsideLinkBrowser* m_pBrowser = nullptr;
};
