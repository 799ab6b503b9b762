#pragma once

// The about window: name, edition and version of the program with its legal notice, the credits of the
// libraries and pictures it ships, and its licence. Built once by the main window, shown from its about
// action; closing hides it. Its texts are set at construction. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

class OutsideLinkBrowser;
class QGroupBox;
class QPushButton;

class HDRAboutWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    explicit HDRAboutWindow(QWidget* parent);
    ~HDRAboutWindow() override;

    // The HTML the version browser was given.
    QString versionText() const { return m_sVersionText; }

    OutsideLinkBrowser* versionBrowser() const { return m_pVersionText; }
    OutsideLinkBrowser* creditsBrowser() const { return m_pCreditsText; }
    OutsideLinkBrowser* licenseBrowser() const { return m_pLicenseText; }
    QPushButton* okButton() const { return m_pOkButton; }

public slots:
    void confirmClicked();
    void done(int result) override;

protected:
    // The plain dialog's handling: this window has no help column to keep in step.
    void showEvent(QShowEvent* event) override;

private:
    QString m_sVersionText;
    OutsideLinkBrowser* m_pVersionText = nullptr;
    OutsideLinkBrowser* m_pCreditsText = nullptr;
    OutsideLinkBrowser* m_pLicenseText = nullptr;
    QPushButton* m_pOkButton = nullptr;
};
