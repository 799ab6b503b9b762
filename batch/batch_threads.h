#pragma once

// The batch window's threads. None of them touches the window or a widget: a load thread works on its own
// members only (the bitmap and the exposure record it prepares from it), the previews thread only counts and
// posts requests, and both report through queued signals that the window handles on the GUI thread.

#include "common/raw_load_options.h"

#include <FreeImage.h>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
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
// stopped. It computes nothing itself, so the previews are made on the GUI thread between other events:
// after each request it waits until the window has handled it and gone back to its event loop
// (RequestHandled), so requests never pile up into one long stall of the GUI.
class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchPreviewsThread(quint32 count) : m_uiCount(count) {}

    quint32 m_uiCount = 0;
    std::atomic<bool> m_bStop{false};   // set by the GUI thread, read between two requests

    // The GUI thread's word that the latest request is done: the next one may follow.
    void RequestHandled() { m_Handled.release(); }
    // Ends the thread after its current request (GUI thread): sets the stop flag and wakes a waiting run.
    void Stop();

signals:
    void calculatePreview(quint32 uiPreviewIdx);

protected:
    void run() override;

private:
    QSemaphore m_Handled;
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
