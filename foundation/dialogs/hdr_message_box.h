#pragma once

// The program's message box: at most two worded buttons, an accept button (left out when its text is empty)
// and a reject button, which is the default. Built on the caller's stack and run with exec(), which goes
// through the message answer hook while one is installed, so no test waits on a box. GUI thread only.

#include <QMessageBox>

class QPushButton;

class HDRMessageBox : public QMessageBox
{
public:
    HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  const QString& acceptText, const QString& rejectText);
    ~HDRMessageBox() override;

    // Makes the accept button the default (Return accepts).
    void selectDefaultButton();
    // True when the box was closed with the accept button.
    bool isDefaultButtonClicked() const;

    QPushButton* acceptButton() const { return m_pAcceptButton; }
    QPushButton* rejectButton() const { return m_pRejectButton; }

    int exec() override;

private:
    QPushButton* m_pAcceptButton = nullptr;   // null without an accept text
    QPushButton* m_pRejectButton = nullptr;
    bool m_bAnsweredByHook = false;
    QPushButton* m_pHookAnswer = nullptr;     // the button the hook named, null for "closed without a button"
};
