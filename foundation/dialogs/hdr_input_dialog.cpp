#include "hdr_input_dialog.h"

#include "common/message_answer_hook.h"

HDRInputDialog::HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                               const QString& okText, const QString& cancelText)
    : QInputDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    setLabelText(label + QString(50, QLatin1Char(' ')));   // the blanks widen the prompt
    setTextValue(text);
    setOkButtonText(okText);
    setCancelButtonText(cancelText);
}

HDRInputDialog::~HDRInputDialog() = default;

int HDRInputDialog::exec()
{
    // The hook's fallback runs dialog->exec(), which is this function again: go to the base directly.
    if (!MessageAnswerHook::isModalSet()) return QInputDialog::exec();
    return MessageAnswerHook::exec(this);
}
