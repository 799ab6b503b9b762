/*
 * Builds the box's buttons in the constructor and keeps pointers to them, so the result can be
 * read as accepted or not, whether a person or the installed answer hook answered. exec either
 * runs the normal modal loop or describes the box to the hook in a MessageBoxRequest. It then maps
 * the returned standard button back to the accept or reject button, which isDefaultButtonClicked
 * compares against.
 */
#include "hdr_message_box.h"

#include "common/message_answer_hook.h"

#include <QPushButton>

HDRMessageBox::HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                             const QString& acceptText, const QString& rejectText)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    // With an empty accept text only the reject button exists, and isDefaultButtonClicked always
    // returns false.
    if (!acceptText.isEmpty()) m_pAcceptButton = addButton(acceptText, QMessageBox::YesRole);
    m_pRejectButton = addButton(rejectText, QMessageBox::NoRole);
    // Return declines unless selectDefaultButton is called.
    setDefaultButton(m_pRejectButton);
}

HDRMessageBox::~HDRMessageBox() = default;

void HDRMessageBox::selectDefaultButton()
{
    if (m_pAcceptButton) setDefaultButton(m_pAcceptButton);
}

bool HDRMessageBox::isDefaultButtonClicked() const
{
    if (!m_pAcceptButton) return false;
    if (m_bAnsweredByHook) return m_pHookAnswer == m_pAcceptButton;
    return clickedButton() == m_pAcceptButton;
}

int HDRMessageBox::exec()
{
    // Reset so an answer from an earlier exec is never read back.
    m_bAnsweredByHook = false;
    m_pHookAnswer = nullptr;
    if (!MessageAnswerHook::isSet()) return QMessageBox::exec();

    MessageBoxRequest request;
    request.parent = parentWidget();
    request.icon = icon();
    request.title = windowTitle();
    request.text = text();
    request.buttons = QMessageBox::NoButton;
    request.acceptText = m_pAcceptButton ? m_pAcceptButton->text() : QString();
    request.rejectText = m_pRejectButton->text();
    // Tells the hook the default only when the accept button exists and was made the default.
    request.acceptIsDefault = m_pAcceptButton && defaultButton() == m_pAcceptButton;
    request.styleSheet = styleSheet();
    const QMessageBox::StandardButton answer = MessageAnswerHook::ask(request);
    m_bAnsweredByHook = true;
    // Yes without an accept button, and any answer other than Yes or No, leave the answer null,
    // which counts as not accepted.
    if (answer == QMessageBox::Yes && m_pAcceptButton)
        m_pHookAnswer = m_pAcceptButton;
    else if (answer == QMessageBox::No)
        m_pHookAnswer = m_pRejectButton;
    return answer;
}
