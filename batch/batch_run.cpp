// The batch run: from the start button through the folder checks, the snapshot and the process thread's
// loop over the active series to the reset at its end.

#include "batch_run.h"

#include "batch_run_text.h"
#include "batch_threads.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "mp_math.h"
#include "mp_state.h"
#include "progress.h"

#include "common/gui_thread_call.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/thread_handover.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "project/dialog_memory.h"
#include "project/result_writer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPushButton>

#include <algorithm>

namespace {

// The progress step under which the run posts all of its messages and its step progress.
constexpr int kRunStep = 11;
// Severity levels passed with each progress message; the start, the per-series counts and the
// cancel notice use the warning level.
constexpr int kInformation = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;

const QString kLastDialogPathKey = QStringLiteral("lastDialogPath");

// Gives the text helpers the window's translation context.
QString Translate(const char* source) { return HDRBatchWindow::tr(source); }

// A target must be an absolute path to an existing folder; a relative path or the path of a file
// sends the user back to the chooser.
bool IsUsableFolder(const QString& path) { return !QDir::isRelativePath(path) && QFileInfo(path).isDir(); }

// Runs a save on the window's (GUI) thread and waits for it: the writers read the options, whose values
// live in widgets. Called directly when already there.
bool SaveOnGuiThread(QObject* context, const std::function<bool()>& save)
{
    if (QThread::currentThread() == context->thread()) return save();
    // The lambda writes through references to locals, which relies on the GUI call waiting until
    // the save has run.
    bool written = false;
    // Posted as the shared GUI call, whose hand-over the thread sanitizer is told of (a blocking
    // invokeMethod hides it inside Qt).
    CallOnGuiThread([&written, &save] { written = save(); }, true);
    return written;
}

}  // namespace

int SBatchRunSnapshot::ActiveCount() const
{
    // The run loop uses this count as the total in the progress text and in the remaining-time
    // estimate.
    return int(std::count_if(items.begin(), items.end(), [](const SBatchRunItem& item) { return item.active; }));
}

// ---- Start ----------------------------------------------------------------------------------------------

void HDRBatchWindow::startClicked()
{
    // Without a source, or with no visible series, the user picks a source first.
    if (m_strCurrentSourcePath.isEmpty() || VisibleSeriesCount() == 0) {
        selectSource();
        // The source dialog was cancelled.
        if (m_strCurrentSourcePath.isEmpty()) return;
        // A folder without images starts no loading and would leave the start waiting for ever.
        if (!m_bLoadingActive && VisibleSeriesCount() == 0) return;
    }
    if (!IsUsableFolder(m_pTargetLineEdit->text())) {
        selectTarget();
        if (!IsUsableFolder(m_pTargetLineEdit->text())) return;
    }
    // The start request and the loading and preview flags are read and set under one lock.
    const QMutexLocker<QRecursiveMutex> lock(&m_Mutex);   // GUI thread: a slot of the window
    m_bStartRequested = true;
    // While loading or previews are still pending, the start is only recorded in
    // m_bStartRequested, and the button is disabled and shows that it is starting.
    if (m_bLoadingActive || !m_bPreviewsDone) {
        m_pStartButton->setEnabled(false);
        m_pStartButton->setText(tr("starte..."));
        return;
    }
    StartProcessing();
}

void HDRBatchWindow::selectTarget()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    // Without options window services the folder setting is empty, so ChooseFolder starts from the
    // remembered last dialog path.
    ChooseFolder(m_pTargetLineEdit, options ? options->GetFolderSetting3() : QString(), tr("Zielpfad auswählen"));
}

void HDRBatchWindow::ChooseFolder(GUI::CLineEdit* field, const QString& folderSetting, const QString& caption)
{
    QString start = field->text();
    // The start folder is the field's text, else the folder setting, else the remembered last
    // dialog path.
    if (start.isEmpty()) start = folderSetting.isEmpty() ? GetLastDialogPath(kLastDialogPathKey) : folderSetting;

    FileDialogRequest request;
    request.kind = FileDialogRequest::ExistingDirectory;
    request.parent = this;
    request.caption = caption;
    request.startPath = start;
    const QStringList answer = MessageAnswerHook::askFiles(request);
    // A cancelled dialog gives an empty list or an empty first entry; the field is left as it was.
    if (answer.isEmpty() || answer.first().isEmpty()) return;

    const QString folder = answer.first();
    // The last dialog path is remembered only when no folder setting supplied the start.
    if (folderSetting.isEmpty()) SaveLastDialogPath(folder, kLastDialogPathKey, false);
    // Emptied first, so that choosing the folder already shown takes effect again.
    field->setText(QString());
    field->setText(folder);
}

SBatchRunSnapshot HDRBatchWindow::TakeRunSnapshot() const
{
    SBatchRunSnapshot snapshot;
    snapshot.items.reserve(std::size_t(m_SeriesWidgets.size()));
    // Records, for each series widget in list order, the pointer, its check state and its title as
    // they are now.
    for (HDRBatchExposureWidget* widget : m_SeriesWidgets) snapshot.items.push_back({widget, widget->isChecked(), widget->title()});
    snapshot.extension = m_pFormatComboBox->currentData().toString();
    snapshot.target = m_pTargetLineEdit->text();
    snapshot.fusion = m_iFusionMode != 0;
    // The options apply their luminance weights to the engine first, so the read below returns the
    // options' values.
    if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&snapshot.luminance[0], &snapshot.luminance[1], &snapshot.luminance[2]);
    snapshot.fusionSettings = SBatchFusionSettings::FromMainWindow();
    return snapshot;
}

void HDRBatchWindow::StartProcessing()
{
    // batchProcessFinished deletes this progress thread at the end of the run.
    m_pProgressThread = new HDRProgressThread(1, 0);
    // Cleared so that a cancel from an earlier run does not stop this one.
    m_bCancel = false;
    HDRProgressThread::RegisterStep(kRunStep, true);
    HDRProgressThread::PostMessage(kRunStep, tr("Progress Stapelverarbeitung starten"), kWarning);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Stapelverarbeitung"));

    // From here on the widgets hold only their file lists; the previews' images are freed.
    for (HDRBatchExposureWidget* widget : m_SeriesWidgets) {
        widget->BuildFileList();
        widget->DeleteSeries();
    }
    // Taken on the GUI thread after the widgets have built their file lists, and before the
    // process thread starts.
    m_RunSnapshot = TakeRunSnapshot();
    // Each widget receives the fusion settings and its title before the thread starts.
    for (const SBatchRunItem& item : m_RunSnapshot.items) {
        item.widget->SetRunFusionSettings(m_RunSnapshot.fusionSettings);
        item.widget->SetRunTitle(item.title);
    }

    // When there is no progress window, no cancel button is shown and the run can only end by
    // itself.
    if (HDRProgressWindow* progressWindow = m_pProgressThread->progressWindow()) {
        QPushButton* cancel = progressWindow->ShowCancelButton(true);
        connect(cancel, &QPushButton::clicked, this, &HDRBatchWindow::progressCancelRequested);
    }

    // Both signals are emitted from the process thread, and the window lives on the GUI thread, so
    // Qt's automatic connection queues them and the slots run on the GUI thread.
    m_pProcessThread = new HDRBatchProcessThread(this);
    connect(m_pProcessThread, &HDRBatchProcessThread::removeBatchExposure, this, &HDRBatchWindow::disableBatchExposure);
    connect(m_pProcessThread, &QThread::finished, this, &HDRBatchWindow::batchProcessFinished);
    m_pProcessThread->start(QThread::InheritPriority);
}

// ---- Cancel and end -------------------------------------------------------------------------------------

void HDRBatchWindow::progressCancelRequested()
{
    // Only the first cancel posts the notice; later clicks just set the flag again.
    if (!m_bCancel.load()) HDRProgressThread::PostMessage(kRunStep, tr("Wird abgebrochen"), kWarning);
    m_bCancel = true;
}

void HDRBatchWindow::batchProcessFinished()
{
    // The scope's end may wait for the user to read an error.
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
    if (m_pProcessThread) {
        // finished is emitted while run() is still winding down; wait() ensures the thread has
        // ended before it is deleted.
        m_pProcessThread->wait();
        // The acquire side of the HandOverOnExit at the top of run().
        HandOverAcquire(m_pProcessThread);
        delete m_pProcessThread;
        m_pProcessThread = nullptr;
    }
    defaultClicked();
}

// ---- The process thread ---------------------------------------------------------------------------------

void HDRBatchProcessThread::run()
{
    // Its destruction at the end of run() is the hand-over that batchProcessFinished acquires.
    const HandOverOnExit ended(this);
    HDRBatchWindow* window = m_pBatchWindow;
    // Read by reference; StartProcessing filled it before calling start().
    const SBatchRunSnapshot& run = window->RunSnapshot();
    const int active = run.ActiveCount();
    // The animation count starts at 0 and is raised before each active series, so the n-th
    // processed series sees n.
    MP_UI_SetAnimCount(0);
    int done = 0;
    double totalMs = 0.0;
    const int size = int(run.items.size());

    // Going from the last index to the first, the emitted index names the entry just visited.
    for (int i = size - 1; i >= 0; --i) {
        // Cancel is checked only between series; a series that has started runs to the end of its
        // save.
        if (window->IsCancelRequested()) break;
        const SBatchRunItem& item = run.items[std::size_t(i)];
        // Unchecked series are still removed and still advance the step progress, but they do not
        // count toward done.
        if (item.active && item.widget) {
            MP_UI_SetLuminanceWeights(run.luminance[0], run.luminance[1], run.luminance[2]);
            MP_RandomStep();
            MP_UI_SetAnimCount(MP_UI_GetAnimCount() + 1.0f);
            const double start = MP_GetTimestamp();

            if (run.fusion) {
                // A null bitmap is reported as lack of memory and writes no file, but the series
                // still counts as done.
                if (FIBITMAP* bitmap = item.widget->CreateHDRBitmap()) {
                    // The name is checked against the disk at save time, so a second series titled
                    // "a" with ".jpg" becomes "a_0.jpg" once "a.jpg" exists.
                    const QString name = BatchUniqueOutputName(run.target, item.title, run.extension);
                    const QString path = BatchOutputPath(run.target, name);
                    HDRProgressThread::PostMessage(kRunStep, HDRBatchWindow::tr("Speichere") + QStringLiteral(" ") + name,
                                                   kInformation);
                    // Read before the save, because the lambda captures it by reference.
                    const QSize size = item.widget->FullSize();
                    SaveOnGuiThread(window, [&] {
                        return CResultWriter::write32BitResult(path, size.width(), size.height(), bitmap);
                    });
                    // The bitmap can be freed here because SaveOnGuiThread has waited for the
                    // save; the save's result is not checked.
                    FreeImage_Unload(bitmap);
                } else {
                    HDRProgressThread::PostMessage(kRunStep, HDRBatchWindow::tr("Zu wenig Arbeitsspeicher"), kError);
                }
            } else if (const unsigned short* buffer = item.widget->ProcessFullSize()) {
                const QString name = BatchUniqueOutputName(run.target, item.title, run.extension);
                const QString path = BatchOutputPath(run.target, name);
                HDRProgressThread::PostMessage(kRunStep, HDRBatchWindow::tr("Speichere") + QStringLiteral(" ") + name,
                                               kInformation);
                const QSize size = item.widget->FullSize();
                const QString master = item.widget->MasterFilePath();
                SaveOnGuiThread(window, [&] {
                    return CResultWriter::writeResultImage(path, buffer, 100, false, nullptr, size.width(),
                                                           size.height(), master, nullptr);
                });
            }

            totalMs += MP_GetElapsedMs(start);
            ++done;
            // Mean time per series so far, times the series left. Example: 3 of 5 done in 9000 ms
            // gives 9000 * 2 / 3 = 6000 ms. done is at least 1 here, so there is no division by
            // zero.
            const double remainingMs = totalMs * double(active - done) / double(done);
            HDRProgressThread::PostMessage(kRunStep, BatchProgressLine(done, active, remainingMs, Translate), kWarning);
        }
        // Emitted for every index visited, whether the series was active or not.
        emit removeBatchExposure(quint32(i));
        // Only a thread with an event loop has events of its own to process.
        if (eventDispatcher()) QCoreApplication::processEvents();
        // Example: with 4 entries, i = 3 gives 0.25 and i = 0 gives 1.0.
        HDRProgressThread::SetStepProgress(kRunStep, 1.0f - float(i) / float(size));
    }
}
