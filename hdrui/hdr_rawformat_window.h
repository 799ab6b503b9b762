#pragma once

// The list of cameras whose RAW files the program reads, grouped by maker, in a read-only browser. A maker box
// narrows the list to one maker; the choice stays while the program runs and is stored nowhere. A button
// writes what the browser shows as rawformat.html into the per-user folder and opens it with the desktop's
// program for HTML files. The main window builds the window once and runs it modally; the list text is built
// on every showing and every choice, never before the first showing. No help column: showing and ending it is
// plain dialog behaviour. GUI thread only.

#include "foundation/dialogs/hdr_info_dialog.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace GUI {
class CComboBox;
}

class HDRRawformatWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRRawformatWindow(QWidget* parent = nullptr);
    ~HDRRawformatWindow() override;

    QLabel* MakerLabel() const { return m_pMakerLabel; }
    GUI::CComboBox* MakerComboBox() const { return m_pMakerComboBox; }
    QTextBrowser* ListBrowser() const { return m_pListBrowser; }
    QPushButton* BrowserButton() const { return m_pBrowserButton; }
    QPushButton* CloseButton() const { return m_pCloseButton; }
    const QString& ListText() const { return m_ListText; }
    const QStringList& Cameras() const { return m_CameraList; }
    const QStringList& Makers() const { return m_MakerList; }

public slots:
    // Writes rawformat.html and opens it. A failed write keeps the earlier page, opens nothing and tells the
    // log, not the user.
    void browserClicked();
    void confirmClicked();
    void producerSelected(int);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitCameraList();
    void UpdateCameraText();

    QLabel* m_pMakerLabel = nullptr;
    GUI::CComboBox* m_pMakerComboBox = nullptr;
    QTextBrowser* m_pListBrowser = nullptr;
    QPushButton* m_pBrowserButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QString m_ListText;
    int m_iBrowserWidth = 0;
    int m_iBrowserHeight = 0;
    QStringList m_CameraList;
    QStringList m_MakerList;
};
