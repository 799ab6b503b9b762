/*
 * Gives each exception class a fixed English what() text and builds the critical error box. The
 * box goes through MessageAnswerHook::ask so that a test can answer it.
 */
#include "helper/exceptions.h"

#include "common/message_answer_hook.h"

namespace Helper {

const char* CExceptionInvalidParameter::what() const noexcept { return "Invalid parameter detected"; }

const char* CExceptionIOFailure::what() const noexcept { return "Failure during IO process detected"; }

const char* CExceptionInvalidImageMetric::what() const noexcept { return "Invalid image metric detected"; }

void ShowSystemError(const std::exception& e)
{
    MessageBoxRequest request;
    request.parent = nullptr;
    request.icon = QMessageBox::Critical;
    request.title = QStringLiteral("Critical Error");
    // The what() text is read as Latin-1: an IO failure shows "A system error has occurred:
    // Failure during IO process detected."
    request.text = QStringLiteral("A system error has occurred: %1.").arg(QString::fromLatin1(e.what()));
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::NoButton;
    MessageAnswerHook::ask(request);
}

}  // namespace Helper
