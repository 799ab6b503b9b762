#pragma once

// The batch window's threads. None of them touches the window or a widget: a load thread works on its own
// members only (the bitmap and the exposure record it prepares from it), the previews thread posts requests
// and runs the computations the window hands back (a series' preview, while the window leaves that series
// and the engine alone), and both report through queued signals that the window handles on the GUI thread.

#include "common/raw_load_options.h"

#include <FreeImage.h>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class CExposureBatch;
class HDRBatchWindow;

// Loads one image file into a bitmap, shrunk to BatchLoadSize, and prepares the series record of it (the
// conversion to the engine's pixels and the small preview), so the GUI thread only adds the finished record
// to the list. The window creates the thread on the GUI thread, starts it once, takes the record when
// finished() arrives and deletes the thread at its next StopLoading.
class HDRBatchLoadThread : public QThread
{
    Q_OBJECT
public:
    // generation and index identify the thread in the window's current scan; options are taken on the GUI
    // thread for the EXIF rotation.
    HDRBatchLoadThread(const QString& path, quint64 generation, int index, const RawLoadOptions& options);
    ~HDRBatchLoadThread() override;

    QString m_strPath;
    FIBITMAP* m_pBitmap = nullptr;   // the loaded image while the record is prepared from it; null after run
    float m_fValue = -1.0f;          // handed unchanged to the exposure's preparation

    // The prepared record, once the thread has ended; null for a file that could not be loaded or that the
    // record refused. The caller owns what it takes.
    CExposureBatch* TakeExposure();

    quint64 Generation() const { return m_uiGeneration; }
    int Index() const { return m_iIndex; }

    // Threads alive in the process, for tests that check nothing is left behind.
    static int LiveCount();

protected:
    void run() override;

private:
    quint64 m_uiGeneration = 0;
    int m_iIndex = 0;
    RawLoadOptions m_Options;
    std::unique_ptr<CExposureBatch> m_pExposure;
};

// Asks the window for one preview after the other: calculatePreview(0), (1), ... up to its count, until
// stopped. After each request it waits for the window's answer (RequestHandled), so requests never pile up
// in the GUI thread's queue. An answer may hand over the preview's computation: the thread runs it, off the
// GUI thread, then asks the window with previewComputed to show the result and waits for its answer again.
// The GUI thread meanwhile stays free for input, timers and paints.
class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    using Job = std::function<void()>;

    explicit HDRBatchPreviewsThread(quint32 count) : m_uiCount(count) {}

    quint32 m_uiCount = 0;
    std::atomic<bool> m_bStop{false};   // set by the GUI thread, read between two requests

    // The GUI thread's word that the latest request or computed preview is done: the next step may follow.
    // A job given with the answer to a request runs on this thread before previewComputed is sent; it runs
    // even when the thread is stopped meanwhile, so whatever the GUI thread prepared for it is used up.
    void RequestHandled(Job job = Job());
    // Ends the thread after its current request (GUI thread): sets the stop flag and wakes a waiting run.
    void Stop();
    // Returns once no job runs here (GUI thread): before the window changes what a job reads or writes.
    // Both waits deliver meanwhile the calls a job posts to the application object and waits for.
    void WaitForJob();
    // Returns once the thread has ended (GUI thread), after Stop.
    void WaitForEnd();

signals:
    void calculatePreview(quint32 uiPreviewIdx);
    void previewComputed(quint32 uiPreviewIdx);

protected:
    void run() override;

private:
    QSemaphore m_Handled;
    QMutex m_JobMutex;
    QWaitCondition m_JobDone;
    Job m_Job;                // guarded by m_JobMutex
    bool m_bJobBusy = false;  // guarded by m_JobMutex: handed over and not yet ended
};

// Processes the active series of the window; the window connects removeBatchExposure to
// disableBatchExposure, so each series is deactivated as the run passes it.
class HDRBatchProcessThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchProcessThread(HDRBatchWindow* window) : m_pBatchWindow(window) {}

    HDRBatchWindow* m_pBatchWindow = nullptr;

signals:
    void removeBatchExposure(quint32 index);

protected:
    // The run over the window's snapshot (batch_run.cpp).
    void run() override;
};
