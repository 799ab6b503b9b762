#include "batch_threads.h"

#include "batch_scan.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "exposure.h"
#include "image_input.h"

#include "common/runtime_state.h"
#include "common/thread_handover.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<int> g_liveLoadThreads{0};
std::atomic<int> g_offThreadLocks{0};

// The factors of the progress bar: loading fills it to 80 %, the previews the rest.
constexpr float kLoadShare = 0.8f;

// How often the GUI thread, waiting for a preview's computation, delivers the calls that computation posts
// to it.
constexpr int kDeliverEveryMs = 5;

// A preview's computation asks the GUI thread for some things and waits for the answer (the main window's
// stencils, say); those calls are queued to the application object. The GUI thread runs them while it waits
// for the computation, which would otherwise wait for it forever.
void DeliverCallsOfComputations()
{
    if (QCoreApplication* app = QCoreApplication::instance()) QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

}  // namespace

// ---- Load thread ----------------------------------------------------------------------------------------

HDRBatchLoadThread::HDRBatchLoadThread(const QString& path, quint64 generation, int index,
                                       const RawLoadOptions& options)
    : m_strPath(path), m_uiGeneration(generation), m_iIndex(index), m_Options(options)
{
    ++g_liveLoadThreads;
}

HDRBatchLoadThread::~HDRBatchLoadThread()
{
    if (m_pBitmap) FreeImage_Unload(m_pBitmap);
    --g_liveLoadThreads;
}

int HDRBatchLoadThread::LiveCount() { return g_liveLoadThreads.load(); }

void HDRBatchLoadThread::run()
{
    const HandOverOnExit ended(this);   // the window reads the members once Qt's wait() has returned
    const FREE_IMAGE_FORMAT format = DetectImageFormat(m_strPath);
    if (format == FIF_UNKNOWN) return;
    // A camera RAW file yields its embedded preview, a JPEG is decoded fast: the list shows small previews.
    int flags = 0;
    if (format == FIF_RAW) flags = RAW_PREVIEW;
    if (format == FIF_JPEG) flags = JPEG_FAST;
    FIBITMAP* bitmap = FreeImage_LoadQString(format, m_strPath, flags);
    if (!bitmap) return;
    bitmap = autoRotateByExif(bitmap, m_Options);
    if (!bitmap) return;

    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    const QSize size = BatchLoadSize(width, height);
    if (size != QSize(width, height)) {
        // A failed rescale keeps the image as it is; the model then refuses it as too large.
        if (FIBITMAP* scaled = FreeImage_Rescale(bitmap, size.width(), size.height(), FILTER_BICUBIC)) {
            FreeImage_CloneMetadata(scaled, bitmap);
            FreeImage_Unload(bitmap);
            bitmap = scaled;
        }
    }
    m_pBitmap = bitmap;

    // The record's preparation is the heavy part after decoding: done here, it never stalls the GUI. The
    // options are those taken on the GUI thread, so the record reads no settings of a window from here.
    auto exposure = std::make_unique<CExposureBatch>();
    exposure->SetLoadOptions(m_Options);
    if (exposure->SetupFromBitmap(m_strPath, m_pBitmap) && exposure->Prepare(m_pBitmap, m_fValue))
        m_pExposure = std::move(exposure);
    FreeImage_Unload(m_pBitmap);
    m_pBitmap = nullptr;
}

CExposureBatch* HDRBatchLoadThread::TakeExposure() { return m_pExposure.release(); }

// ---- Previews thread ------------------------------------------------------------------------------------

void HDRBatchPreviewsThread::run()
{
    const HandOverOnExit ended(this);
    for (quint32 i = 0; i < m_uiCount && !m_bStop.load(); ++i) {
        emit calculatePreview(i);
        m_Handled.acquire();
        Job job;
        {
            const QMutexLocker lock(&m_JobMutex);
            job = std::exchange(m_Job, Job());
        }
        if (!job) continue;
        job();
        {
            const QMutexLocker lock(&m_JobMutex);
            m_bJobBusy = false;
        }
        m_JobDone.wakeAll();
        if (m_bStop.load()) break;
        emit previewComputed(i);
        m_Handled.acquire();
    }
}

void HDRBatchPreviewsThread::RequestHandled(Job job)
{
    if (job) {
        const QMutexLocker lock(&m_JobMutex);
        m_Job = std::move(job);
        m_bJobBusy = true;
    }
    m_Handled.release();
}

void HDRBatchPreviewsThread::Stop()
{
    m_bStop = true;
    m_Handled.release();   // a run waiting for its request's end wakes, sees the flag and ends
}

void HDRBatchPreviewsThread::WaitForJob()
{
    QMutexLocker lock(&m_JobMutex);
    while (m_bJobBusy) {
        if (m_JobDone.wait(&m_JobMutex, kDeliverEveryMs)) continue;
        lock.unlock();
        DeliverCallsOfComputations();
        lock.relock();
    }
}

void HDRBatchPreviewsThread::WaitForEnd()
{
    while (!wait(QDeadlineTimer(kDeliverEveryMs))) DeliverCallsOfComputations();
}

// ---- The window's side ----------------------------------------------------------------------------------

// Holds the window's mutex. It guards state that only the GUI thread touches, against re-entry through
// the slots that call one another; taken anywhere else it would hide a thread touching the window.
class HDRBatchWindow::MutexLocker
{
public:
    explicit MutexLocker(QRecursiveMutex& mutex) : m_locker(&mutex)
    {
        const bool onGuiThread = !qApp || QThread::currentThread() == qApp->thread();
        if (!onGuiThread) ++g_offThreadLocks;
        Q_ASSERT_X(onGuiThread, "HDRBatchWindow", "the batch window's mutex is for the GUI thread only");
    }

private:
    QMutexLocker<QRecursiveMutex> m_locker;
};

int HDRBatchWindow::OffThreadLocksForTest() { return g_offThreadLocks.load(); }

void HDRBatchWindow::SetProgress(int value) { m_pProgressBar->setValue(value); }

bool HDRBatchWindow::StartLoadThreads()
{
    const MutexLocker lock(m_Mutex);
    int started = 0;
    for (HDRBatchLoadThread* thread : m_LoadThreads) {
        if (thread->isRunning() || thread->isFinished()) continue;
        thread->start(QThread::IdlePriority);
        started = 1;
        break;
    }
    m_iRunningLoadThreads += started;
    return started != 0;
}

void HDRBatchWindow::loadThreadFinished(quint64 generation, int index)
{
    const MutexLocker lock(m_Mutex);
    if (!m_bLoadingActive) return;
    // A thread of an earlier scan (its finished() was queued before that scan was stopped) counts for
    // nothing; the generation it was connected with tells it apart even from a new thread at its address.
    if (generation != m_uiScanGeneration || index < 0 || std::size_t(index) >= m_LoadThreads.size()) return;
    HDRBatchLoadThread* thread = m_LoadThreads[std::size_t(index)];
    thread->wait();   // finished() comes just before the thread's end
    HandOverAcquire(thread);

    // Refused images are left out without a message. The next thread starts only after this hand-over, so
    // no load thread prepares a record while the list's thumbnails are drawn here.
    if (CExposureBatch* exposure = thread->TakeExposure()) AddSeriesWidget(exposure);

    if (RuntimeState::IsPreviewMode()) {
        for (qsizetype i = m_SeriesWidgets.size() - 1; i >= 0; --i) {
            const CExposureSeries* series = m_SeriesWidgets[i]->Series();
            if (!series) continue;
            for (CExposure* e : series->Exposures())
                if (e) e->FreeFullSizeBuffer();
        }
    }
    ++m_iLoadedCount;
    const int maximum = m_pProgressBar->maximum();
    SetProgress(int(float(maximum * 0.8 * m_iLoadedCount / double(m_LoadThreads.size()))));
    --m_iRunningLoadThreads;

    if (m_iRunningLoadThreads > 0 || StartLoadThreads()) return;
    // Every file is done.
    SetProgress(int(maximum * 0.8));
    m_bLoadingActive = false;
    for (HDRBatchExposureWidget* widget : m_SeriesWidgets) {
        connect(widget, &HDRBatchExposureWidget::openSeriesAsProject, this,
                &HDRBatchWindow::contextMenuOpenSeriesAsProject, Qt::UniqueConnection);
        connect(widget, &HDRBatchExposureWidget::removeSeries, this, &HDRBatchWindow::contextMenuRemoveSeries,
                Qt::UniqueConnection);
        widget->m_bInteractive = true;
    }
    StartPreviews(true);
}

void HDRBatchWindow::StopLoading()
{
    {
        const MutexLocker lock(m_Mutex);
        // Finished threads are deleted too: they stay in the vector after loading until this point.
        for (HDRBatchLoadThread* thread : m_LoadThreads) {
            // Blocked before the wait, so the end of a running load never reaches loadThreadFinished. A
            // thread that never started is not started any more.
            thread->blockSignals(true);
            // Also a thread that is only finishing: its object may be deleted only once it has fully ended.
            thread->wait();
            HandOverAcquire(thread);
            if (thread->m_pBitmap) FreeImage_Unload(thread->m_pBitmap);
            thread->m_pBitmap = nullptr;
            thread->deleteLater();
        }
    }
    m_LoadThreads.clear();
    m_iLoadedCount = 0;
    m_iRunningLoadThreads = 0;
    ++m_uiScanGeneration;
    m_bLoadingActive = false;
    SetProgress(0);
    m_pProgressBar->setEnabled(false);
}

void HDRBatchWindow::StartPreviews(bool withFusion)
{
    if (m_bLoadingActive) return;
    UpdateSeriesAreaHeight(false);
    m_bPreviewWithFusion = withFusion;
    if (m_SeriesWidgets.isEmpty()) {
        m_pStatusLabel->setText(tr("Der Quellordner enthält keine Bilddateien."));
        SetProgress(0);
        m_bPreviewsDone = true;
        m_pStartButton->setText(tr("Starten"));
        m_pStartButton->setEnabled(true);
        return;
    }
    StopPreviews();
    m_pStatusLabel->setText(tr("Previews der gefundenen Bilder werden erzeugt..."));
    auto* thread = new HDRBatchPreviewsThread(quint32(m_SeriesWidgets.size()));
    thread->setParent(this);
    const quint64 generation = ++m_uiPreviewsGeneration;
    // Requests of a previews thread that was stopped since may still be queued: they carry its generation.
    // A preview to compute goes back to the thread with the answer; any other answer waits for the event
    // loop to run again (a zero timer), so input, timers and paints come between two requests.
    connect(thread, &HDRBatchPreviewsThread::calculatePreview, this, [this, generation, thread](quint32 index) {
        if (generation != m_uiPreviewsGeneration) return;
        if (m_bPreviewsOnGuiThread) {
            calculatePreview(index);
        } else if (HDRBatchExposureWidget* widget = BeginPreview(index)) {
            thread->RequestHandled([widget] { widget->ComputePreview(); });
            return;
        }
        QTimer::singleShot(0, thread, [thread] { thread->RequestHandled(); });
    });
    connect(thread, &HDRBatchPreviewsThread::previewComputed, this, [this, generation, thread](quint32 index) {
        if (generation != m_uiPreviewsGeneration) return;
        FinishPreview(index);
        QTimer::singleShot(0, thread, [thread] { thread->RequestHandled(); });
    });
    connect(thread, &QThread::finished, this, [this, generation] {
        if (generation == m_uiPreviewsGeneration) previewsThreadFinished();
    });
    m_pPreviewsThread = thread;
    thread->start(QThread::IdlePriority);
}

void HDRBatchWindow::StopPreviews()
{
    m_bPreviewsDone = false;
    if (!m_pPreviewsThread) return;
    m_pPreviewsThread->blockSignals(true);
    m_pPreviewsThread->Stop();
    m_pPreviewsThread->WaitForEnd();
    HandOverAcquire(m_pPreviewsThread);
    m_pPreviewsThread->deleteLater();
    m_pPreviewsThread = nullptr;
    ++m_uiPreviewsGeneration;
}

void HDRBatchWindow::WaitForPreviewJob()
{
    if (m_pPreviewsThread) m_pPreviewsThread->WaitForJob();
}

void HDRBatchWindow::ShowPreviewProgress(quint32 index, qsizetype size)
{
    const float maximum = float(m_pProgressBar->maximum());
    SetProgress(int(maximum * kLoadShare + maximum * (1.0f - kLoadShare) * float(index + 1) / float(size)));
}

void HDRBatchWindow::calculatePreview(quint32 uiPreviewIdx)
{
    // The list may have been cleared or refilled since the request was posted.
    const qsizetype size = m_SeriesWidgets.size();
    if (qsizetype(uiPreviewIdx) >= size) return;
    if (size < PreviewLimit) m_SeriesWidgets[qsizetype(uiPreviewIdx)]->UpdatePreview(m_bPreviewWithFusion);
    ShowPreviewProgress(uiPreviewIdx, size);
}

HDRBatchExposureWidget* HDRBatchWindow::BeginPreview(quint32 index)
{
    const qsizetype size = m_SeriesWidgets.size();
    if (qsizetype(index) >= size) return nullptr;
    HDRBatchExposureWidget* widget = m_SeriesWidgets[qsizetype(index)];
    if (size < PreviewLimit && widget->BeginPreview(m_bPreviewWithFusion)) return widget;
    ShowPreviewProgress(index, size);
    return nullptr;
}

void HDRBatchWindow::FinishPreview(quint32 index)
{
    const qsizetype size = m_SeriesWidgets.size();
    if (qsizetype(index) >= size) return;
    m_SeriesWidgets[qsizetype(index)]->FinishPreview();
    ShowPreviewProgress(index, size);
}

void HDRBatchWindow::previewsThreadFinished()
{
    SetProgress(m_pProgressBar->maximum());
    m_pStatusLabel->setText(m_iBrowserMode != 0 ? tr("Bildersuche abgeschlossen")
                                                : tr("Bilder anpassen oder Berechnung starten"));
    const MutexLocker lock(m_Mutex);
    m_bPreviewsDone = true;
    if (m_bStartRequested) StartProcessing();
}
