/*
 * Routes message boxes, modal dialogs and file dialogs through three process-wide replaceable
 * hooks, each held in a function-local static. While a hook is installed, ask, exec and askFiles
 * call a copy of it; otherwise they run a real QMessageBox, the dialog's own exec, or a
 * QFileDialog static function. The Scoped classes install a hook for their lifetime and move the
 * previous one back on destruction, so nested scopes must end in reverse order of creation. Save
 * answers also get the chosen filter's ending and are confirmed again when that completed name
 * already exists.
 */
#include "message_answer_hook.h"

#include "main_window_services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <utility>

namespace MessageAnswerHook {

namespace {
// Function-local statics are built on first call, so a hook installed while another file's statics
// are initialised still finds its holder constructed.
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

FileHook& installedFileHook()
{
    static FileHook hook;
    return hook;
}

// QFileDialog returns an empty string on cancel; this turns that into an empty list, and a chosen
// path into a list of one.
QStringList NonEmpty(const QString& path)
{
    return path.isEmpty() ? QStringList() : QStringList{path};
}
}  // namespace

void set(Hook hook) { installedHook() = std::move(hook); }

bool isSet() { return static_cast<bool>(installedHook()); }

QMessageBox::StandardButton ask(const MessageBoxRequest& request)
{
    // Copy before calling: a hook may replace itself while it answers.
    if (const Hook hook = installedHook())
        return hook(request);

    // Custom buttons take precedence: when any are given, the standard buttons and the
    // accept/reject texts are ignored.
    if (!request.customButtons.isEmpty()) {
        QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent);
        if (request.stayOnTop) box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        if (!request.informativeText.isEmpty()) box.setInformativeText(request.informativeText);
        if (!request.styleSheet.isEmpty()) box.setStyleSheet(request.styleSheet);
        QList<QPushButton*> buttons;
        for (const MessageBoxButton& button : request.customButtons) {
            QPushButton* added = box.addButton(button.text, button.role);
            // Without a main window instance the button is still added, just without the red look.
            if (button.redStyle)
                if (MainWindowServices* window = MainWindowServices::instance()) window->setRedButtonStyle(added);
            buttons.append(added);
        }
        // An index outside the added buttons, including the -1 default, is ignored and Qt picks
        // the default.
        if (request.defaultCustomButton >= 0 && request.defaultCustomButton < buttons.size())
            box.setDefaultButton(buttons[request.defaultCustomButton]);
        if (request.placed) box.move(request.topLeft);
        box.exec();
        // A clicked button that is none of the added ones, or no click at all, yields NoButton;
        // e.g. pressing the second button gives customAnswer(1), which is 0x0F000001.
        const int index = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
        return index >= 0 ? customAnswer(index) : QMessageBox::NoButton;
    }

    // Both texts empty means a plain standard-button request.
    if (request.acceptText.isEmpty() && request.rejectText.isEmpty()) {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
        if (request.stayOnTop) box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        if (!request.informativeText.isEmpty()) box.setInformativeText(request.informativeText);
        if (!request.styleSheet.isEmpty()) box.setStyleSheet(request.styleSheet);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        // For standard buttons exec returns the pressed StandardButton's value, so the cast gives
        // the answer directly.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QMessageBox box(request.icon, request.title, request.text, QMessageBox::NoButton, request.parent);
    if (request.stayOnTop) box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    if (!request.informativeText.isEmpty()) box.setInformativeText(request.informativeText);
    if (!request.styleSheet.isEmpty()) box.setStyleSheet(request.styleSheet);
    // The accept button exists only with a text; the reject button is added even when its text is
    // empty.
    QPushButton* accept = request.acceptText.isEmpty() ? nullptr
                                                        : box.addButton(request.acceptText, QMessageBox::YesRole);
    QPushButton* reject = box.addButton(request.rejectText, QMessageBox::NoRole);
    // Without an accept button the reject button is the default whatever acceptIsDefault says.
    box.setDefaultButton(request.acceptIsDefault && accept ? accept : reject);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Answers are matched by pointer, so a box closed without a button falls through to NoButton.
    if (clicked && clicked == accept) return QMessageBox::Yes;
    if (clicked && clicked == reject) return QMessageBox::No;
    return QMessageBox::NoButton;
}

namespace {
// Custom answers lie above every standard button bit, so no standard answer is mistaken for one, and below
// 2^28, where the values of the button enumeration end: a value beyond would be no valid StandardButton.
constexpr int CustomAnswerBase = 0x0F000000;
// Base plus limit is 0x0FFFFFFF, the largest value below 2^28, so every index from 0 to 0x00FFFFFF
// gets its own answer.
constexpr int CustomAnswerLimit = 0x00FFFFFF;
}  // namespace

QMessageBox::StandardButton customAnswer(int index)
{
    // Out-of-range indices map to NoButton, which customIndex turns back into -1.
    if (index < 0 || index > CustomAnswerLimit) return QMessageBox::NoButton;
    return static_cast<QMessageBox::StandardButton>(CustomAnswerBase + index);
}

int customIndex(QMessageBox::StandardButton answer)
{
    const int value = int(answer);
    // E.g. 0x0F000002 gives 2, while Yes (0x4000) lies below the base and gives -1.
    if (value < CustomAnswerBase || value > CustomAnswerBase + CustomAnswerLimit) return -1;
    return value - CustomAnswerBase;
}

// The old hook is moved out before the new one is assigned, so the destructor can restore it.
Scoped::Scoped(Hook hook) : m_previous(std::move(installedHook())) { installedHook() = std::move(hook); }

Scoped::~Scoped() { installedHook() = std::move(m_previous); }

void setModal(ModalHook hook) { installedModalHook() = std::move(hook); }

bool isModalSet() { return static_cast<bool>(installedModalHook()); }

int exec(QDialog* dialog)
{
    // A null dialog is rejected without reaching the hook.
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

void setFileHook(FileHook hook) { installedFileHook() = std::move(hook); }

bool isFileHookSet() { return static_cast<bool>(installedFileHook()); }

namespace {

// The endings of one filter entry "Name (*.a *.b)", with their dots, in order; none for "*" and "*.*".
QStringList FilterEndings(const QString& filter)
{
    QStringList endings;
    // The last parentheses are used, so parentheses inside the filter's name are not mistaken for
    // the pattern list.
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const int close = filter.lastIndexOf(QLatin1Char(')'));
    // Without parentheses the whole entry counts as patterns; e.g. "Bilder (*.tif *.png)" gives
    // ".tif" and ".png".
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "*" and "*." are skipped here; "*.*" becomes ".*" and is dropped by the wildcard check
        // below.
        if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3) continue;
        const QString ending = pattern.mid(1);
        if (ending.contains(QLatin1Char('*')) || ending.contains(QLatin1Char('?'))) continue;
        endings.append(ending);
    }
    return endings;
}

QStringList FilterEntries(const QString& filters)
{
    return filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

// Declared ahead so askFiles can call it before its definition further down.
QStringList AskFilesUnchecked(const FileDialogRequest& request);

}  // namespace

QString WithFilterEnding(const QString& path, const QString& filters, const QString& chosenFilter,
                         const QStringList& knownEndings)
{
    if (path.isEmpty()) return path;
    // With no slash lastIndexOf gives -1, so the whole path is the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty()) return path;   // a folder: nothing to name
    QStringList known = knownEndings;
    for (const QString& entry : FilterEntries(filters)) known += FilterEndings(entry);
    // The name must be longer than the ending, so a bare ".tif" does not count as already having
    // one.
    for (const QString& ending : known)
        if (!ending.isEmpty() && name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            return path;
    QStringList endings = FilterEndings(chosenFilter);
    // Only an empty chosen filter falls back to the first entry; a chosen filter of all files adds
    // nothing.
    if (endings.isEmpty() && chosenFilter.isEmpty()) endings = FilterEndings(FilterEntries(filters).value(0));
    // E.g. "/a/bild" with chosen filter "TIFF (*.tif *.tiff)" becomes "/a/bild.tif".
    return endings.isEmpty() ? path : path + endings.first();
}

QStringList askFiles(const FileDialogRequest& request)
{
    // Open and folder dialogs need no ending and no second confirmation.
    if (request.kind != FileDialogRequest::SaveFileName) return AskFilesUnchecked(request);
    // The chosen filter is needed here even when the caller does not ask for it.
    QString chosen;
    FileDialogRequest asked = request;
    if (!asked.chosenFilter) asked.chosenFilter = &chosen;
    QStringList answer = AskFilesUnchecked(asked);
    // An empty chosen filter falls back to the preselected one.
    const QString filter = !asked.chosenFilter->isEmpty() ? *asked.chosenFilter : request.selectedFilter;
    for (QString& path : answer) {
        const QString completed = WithFilterEnding(path, request.filter, filter, request.knownEndings);
        // The dialog asked about replacing only the name as typed; a file under the completed name would
        // otherwise be overwritten without a word.
        if (completed != path && QFileInfo::exists(completed)) {
            MessageBoxRequest question;
            question.parent = request.parent;
            question.icon = QMessageBox::Warning;
            question.title = request.caption;
            question.text = QCoreApplication::translate("MessageAnswerHook",
                                                        "Die Datei „%1“ existiert bereits.\nSoll sie ersetzt werden?")
                                .arg(QDir::toNativeSeparators(completed));
            question.buttons = QMessageBox::Yes | QMessageBox::No;
            question.defaultButton = QMessageBox::No;
            // Any answer but Yes cancels the whole dialog with an empty list.
            if (ask(question) != QMessageBox::Yes) return {};
        }
        path = completed;
    }
    return answer;
}

namespace {

QStringList AskFilesUnchecked(const FileDialogRequest& request)
{
    // Copy before calling: a hook may replace itself while it answers.
    if (request.chosenFilter) *request.chosenFilter = request.selectedFilter;
    if (const FileHook hook = installedFileHook()) {
        QStringList answer = hook(request);
        // Single-path kinds keep only the hook's first entry.
        if (request.kind != FileDialogRequest::OpenFileNames && answer.size() > 1) answer = answer.mid(0, 1);
        // Empty entries are dropped, so a hook answering an empty string reads as a cancel.
        answer.removeAll(QString());
        return answer;
    }
    // A copy lets the dialog report its final filter without touching the const request.
    QString selected = request.selectedFilter;
    QStringList answer;
    switch (request.kind) {
    case FileDialogRequest::ExistingDirectory:
        answer = NonEmpty(QFileDialog::getExistingDirectory(request.parent, request.caption, request.startPath,
                                                            QFileDialog::ShowDirsOnly));
        break;
    case FileDialogRequest::OpenFileName:
        answer = NonEmpty(QFileDialog::getOpenFileName(request.parent, request.caption, request.startPath,
                                                       request.filter, &selected));
        break;
    case FileDialogRequest::OpenFileNames:
        answer = QFileDialog::getOpenFileNames(request.parent, request.caption, request.startPath, request.filter,
                                               &selected);
        break;
    case FileDialogRequest::SaveFileName:
        answer = NonEmpty(QFileDialog::getSaveFileName(request.parent, request.caption, request.startPath,
                                                       request.filter, &selected));
        break;
    }
    // Written after a cancel too, so the caller always sees the filter the dialog ended with.
    if (request.chosenFilter) *request.chosenFilter = selected;
    return answer;
}

}  // namespace

ScopedFileHook::ScopedFileHook(FileHook hook) : m_previous(std::move(installedFileHook()))
{
    installedFileHook() = std::move(hook);
}

ScopedFileHook::~ScopedFileHook() { installedFileHook() = std::move(m_previous); }

}  // namespace MessageAnswerHook
