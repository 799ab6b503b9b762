#include "message_answer_hook.h"

#include <QDialog>
#include <QPushButton>

#include <utility>

namespace MessageAnswerHook {

namespace {
Hook& installedHook()
{
    static Hook hook;
    return hook;
}

ModalHook& installedModalHook()
{
    static ModalHook hook;
    return hook;
}
}  // namespace

void set(Hook hook) { installedHook() = std::move(hook); }

bool isSet() { return static_cast<bool>(installedHook()); }

QMessageBox::StandardButton ask(const MessageBoxRequest& request)
{
    // Copy before calling: a hook may replace itself while it answers.
    if (const Hook hook = installedHook())
        return hook(request);

    if (request.acceptText.isEmpty() && request.rejectText.isEmpty()) {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent);
    QPushButton* accept = request.acceptText.isEmpty() ? nullptr
                                                        : box.addButton(request.acceptText, QMessageBox::YesRole);
    QPushButton* reject = box.addButton(request.rejectText, QMessageBox::NoRole);
    box.setDefaultButton(request.acceptIsDefault && accept ? accept : reject);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == accept) return QMessageBox::Yes;
    if (clicked && clicked == reject) return QMessageBox::No;
    return QMessageBox::NoButton;
}

Scoped::Scoped(Hook hook) : m_previous(std::move(installedHook())) { installedHook() = std::move(hook); }

Scoped::~Scoped() { installedHook() = std::move(m_previous); }

void setModal(ModalHook hook) { installedModalHook() = std::move(hook); }

bool isModalSet() { return static_cast<bool>(installedModalHook()); }

int exec(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    // Copy before calling: a hook may replace itself while it runs the dialog.
    if (const ModalHook hook = installedModalHook())
        return hook(dialog);
    return dialog->exec();
}

ScopedModal::ScopedModal(ModalHook hook) : m_previous(std::move(installedModalHook()))
{
    installedModalHook() = std::move(hook);
}

ScopedModal::~ScopedModal() { installedModalHook() = std::move(m_previous); }

}  // namespace MessageAnswerHook
