/*
 * Both helpers build an HDRMessageBox on the stack and run it with exec, so an installed answer
 * hook replies in place of the user. SecurityQuery first decides whether the question is needed at
 * all and returns true without asking when it is not.
 */
#include "user_queries.h"

#include "hdr_message_box.h"

#include "common/log.h"
#include "common/options_window_services.h"

namespace GUI {

bool SecurityQuery(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                   const QString& noText, bool enabled, bool suppressible)
{
    if (!enabled) return true;
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    // Without an options window the switch counts as on, so the question is asked.
    const bool switchOn = options ? options->securityQueriesEnabled() : true;
    if (switchOn || !suppressible) {
        HDRMessageBox box(parent, QMessageBox::Question, title, text, yesText, noText);
        box.exec();
        // Closing the box without the accept button counts as a refusal.
        return box.isDefaultButtonClicked();
    }
    LogPrintf("GUI::SecurityQuery() -> Security query suppressed.\n");
    return true;
}

void ShowMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText, bool enabled)
{
    if (!enabled) return;
    HDRMessageBox box(parent, QMessageBox::Information, title, text, QString(), buttonText);
    box.exec();
}

}  // namespace GUI
