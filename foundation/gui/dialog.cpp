/*
 * Runs a dialog modally through MessageAnswerHook and combines the returned code with the
 * controlled-close flag into an EResult, which it logs.
 */
#include "gui/dialog.h"

#include "log.h"
#include "message_answer_hook.h"

namespace GUI {

namespace {

const char* ResultName(int result)
{
    switch (result) {
    case CDialog::eACCEPTED: return "eACCEPTED";
    case CDialog::eREJECTED: return "eREJECTED";
    case CDialog::eCONTROLLED_CLOSED: return "eCONTROLLED_CLOSED";
    default: return "Unknown";
    }
}

}  // namespace

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

CDialog::EResult CDialog::Show()
{
    // Reset on each run, so a controlled close in an earlier run does not affect this one.
    m_bClosedControlled = false;
    const int code = MessageAnswerHook::exec(this);
    EResult result = eCONTROLLED_CLOSED;
    // The flag outranks the code: CloseControlled ends the loop by rejecting, which alone would
    // read as eREJECTED.
    if (!m_bClosedControlled) {
        if (code == QDialog::Rejected)
            result = eREJECTED;
        else if (code == QDialog::Accepted)
            result = eACCEPTED;
    }
    LogPrintf("GUI::CDialog::Show() -> Return value: %s\n", ResultName(result));
    return result;
}

void CDialog::CloseControlled()
{
    // A hidden window has no modal loop to end, and the flag stays false.
    if (!isVisible())
        return;
    // Set before reject(), which ends the modal loop that Show is waiting in.
    m_bClosedControlled = true;
    reject();
    LogPrintf("GUI::CDialog::CloseControlled() -> Window closed.\n");
}

}  // namespace GUI
