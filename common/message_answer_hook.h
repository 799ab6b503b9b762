#pragma once

// The one seam every modal question of the program goes through.
//
// A caller describes its message box in a MessageBoxRequest and calls MessageAnswerHook::ask(). While a
// hook is installed (tests), the hook receives the request and its return value is the answer: no box is
// shown and nothing blocks. While none is installed, a real QMessageBox is built from the request and run
// with exec(), and the button the user pressed is the answer. GUI thread only.
//
// Modal windows take the same road: MessageAnswerHook::exec(dialog) in place of dialog->exec(). While a
// modal hook is installed it receives the dialog, may show, drive and close it, and its return value is
// the dialog's result; while none is installed the dialog's own modal loop runs.

#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// One worded button of a box with more than an accept and a reject button.
struct MessageBoxButton
{
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::ActionRole;
    bool redStyle = false;   // styled by the main window's red (cancel) button look
};

struct MessageBoxRequest
{
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;   // NoButton: Qt's own choice
    // Boxes with worded buttons (the program's own message box): at most an accept and a reject button.
    // With both texts empty the request is a plain standard-button one. Otherwise buttons and defaultButton
    // are not used; the answer QMessageBox::Yes names the accept button, QMessageBox::No the reject button
    // and QMessageBox::NoButton a box closed without a button (Escape, the close box). The reject button is
    // the default unless acceptIsDefault is set.
    QString acceptText;
    QString rejectText;
    bool acceptIsDefault = false;
    // The box's own style sheet; empty: none of its own.
    QString styleSheet;
    // The smaller second text under the main text; empty: none.
    QString informativeText;
    // Boxes with any number of worded buttons, in this order. When not empty, neither the standard buttons
    // nor the accept/reject pair are used, and the answer is MessageAnswerHook::customAnswer(i) for the
    // button i pressed, or QMessageBox::NoButton for a box closed without a button.
    QList<MessageBoxButton> customButtons;
    int defaultCustomButton = -1;   // index into customButtons; -1: Qt's own choice
    // The box stays above every other window.
    bool stayOnTop = false;
    // Where the box's top left corner goes (its size kept); only when placed is set, else Qt places it.
    QPoint topLeft;
    bool placed = false;
};

struct FileDialogRequest
{
    enum Kind { ExistingDirectory, OpenFileName, OpenFileNames, SaveFileName };
    Kind kind = OpenFileName;
    QWidget* parent = nullptr;
    QString caption;
    QString startPath;
    QString filter;           // empty: all files
    QString selectedFilter;
    // When set, receives the filter the dialog ended with (also after a cancel). It holds selectedFilter
    // before a hook is called, and a hook may write the filter its "user" chose.
    QString* chosenFilter = nullptr;
    // Save dialogs: endings (with their dots) kept as typed although no filter offers them.
    QStringList knownEndings;
};

namespace MessageAnswerHook {

using Hook = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

// Installs the process-wide hook; an empty function removes it.
void set(Hook hook);
bool isSet();

// The answer to the request: the hook's return value, or the button pressed in a real modal box.
QMessageBox::StandardButton ask(const MessageBoxRequest& request);

// The answer that names custom button index (0, 1, ...), and back: the index an answer names, -1 for any
// answer that names no custom button (QMessageBox::NoButton among them).
QMessageBox::StandardButton customAnswer(int index);
int customIndex(QMessageBox::StandardButton answer);

// Installs a hook for the lifetime of the object and puts the previous one back afterwards.
class Scoped
{
public:
    explicit Scoped(Hook hook);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Hook m_previous;
};

using ModalHook = std::function<int(QDialog*)>;

// Installs the process-wide modal hook; an empty function removes it.
void setModal(ModalHook hook);
bool isModalSet();

// Runs dialog modally: the hook's return value while one is installed, else dialog->exec().
int exec(QDialog* dialog);

// Installs a modal hook for the lifetime of the object and puts the previous one back afterwards.
class ScopedModal
{
public:
    explicit ScopedModal(ModalHook hook);
    ~ScopedModal();
    ScopedModal(const ScopedModal&) = delete;
    ScopedModal& operator=(const ScopedModal&) = delete;

private:
    ModalHook m_previous;
};

// File and folder choices. A caller describes the dialog in a FileDialogRequest and calls askFiles(). While a
// file hook is installed its answer is the result; while none is installed the matching QFileDialog static
// function runs. The result is an empty list for a cancelled dialog and one entry for the single-path kinds.
using FileHook = std::function<QStringList(const FileDialogRequest&)>;

// Installs the process-wide file hook; an empty function removes it.
void setFileHook(FileHook hook);
bool isFileHookSet();

// For a save dialog the answer goes through WithFilterEnding (the platform's dialog does not add the ending
// of the chosen filter), with the filter the dialog ended with, else the preselected one, else the first.
// When that completed name is an existing file, the user is asked through ask() whether to replace it; any
// answer but Yes cancels the dialog (an empty list).
QStringList askFiles(const FileDialogRequest& request);

// path as a save dialog with these filters ("Name (*.a *.b);;Other (*.c)") should have answered it: a file
// name whose ending is one any of the filters offers or one of knownEndings (any letter case) is kept; any
// other name gets the first ending of chosenFilter (when that is empty, of the first filter). A filter of
// all files ("*", "*.*") adds nothing.
QString WithFilterEnding(const QString& path, const QString& filters, const QString& chosenFilter,
                         const QStringList& knownEndings = {});

// Installs a file hook for the lifetime of the object and puts the previous one back afterwards.
class ScopedFileHook
{
public:
    explicit ScopedFileHook(FileHook hook);
    ~ScopedFileHook();
    ScopedFileHook(const ScopedFileHook&) = delete;
    ScopedFileHook& operator=(const ScopedFileHook&) = delete;

private:
    FileHook m_previous;
};

}  // namespace MessageAnswerHook
