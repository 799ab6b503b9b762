/*
 * Checks or loads image files on background QThreads, one CLoadThread per file, while CImageLoader
 * schedules them and reports progress. Each pass of Run starts at most m_iMaxThreads unstarted
 * threads in list order, then waits for every running one and sets progress step 1 to the share of
 * finished threads. A thread detects the format and stops with a progress error for unreadable
 * files. Otherwise it returns MODEL_CHECK_MARKER in mode 0, or loads the bitmap and turns it
 * upright by EXIF. Results are published through HandOverOnExit and read only after
 * HandOverAcquire, which Run does while collecting them in AddFile order and deleting the threads.
 */
#include "image_loader.h"

#include "image_input.h"

#include "helper/texts.h"
#include "common/log.h"
#include "common/thread_handover.h"
#include "mp_state.h"
#include "progress.h"

#include <QCoreApplication>

CLoadThread::CLoadThread(const QString& path, int mode, const RawLoadOptions& options)
    : m_strPath(path), m_iMode(mode), m_Options(options)
{
}

CLoadThread::~CLoadThread()
{
    // Qt forbids destroying a QThread that still runs, so this blocks until run returns; for a
    // thread that was never started it returns at once.
    wait();
    HandOverAcquire(this);   // the thread's last writes happened before it ended, which wait() saw inside Qt
}

void CLoadThread::run()
{
    // The result fields are read by the loader once Qt says this thread has finished.
    const HandOverOnExit finished(this);
    const FREE_IMAGE_FORMAT fif = DetectImageFormat(m_strPath);
    // An unreadable file leaves m_pResult null and m_fPreviewLuminance at -1, so the loader
    // records null for it; the message goes out with level 2.
    if (fif == FIF_UNKNOWN) {
        HDRProgressThread::PostMessage(
            1, Helper::GetFileName(m_strPath) + ": " + QCoreApplication::translate("CLoadThread", "Datei ist kein Bild"),
            2);
        return;
    }
    if (m_iMode == 0) {
        m_pResult = MODEL_CHECK_MARKER;
        return;
    }
    // This UTF-8 copy is used only for the log lines.
    const QByteArray path = m_strPath.toUtf8();
    int flags = 0;
    if (fif == FIF_JPEG) flags = MODEL_JPEG_LOAD_FLAGS;
    if (fif == FIF_RAW) {
        flags = RAW_DEFAULT;
        if (m_Options.jpgPreviewLuminance) {
            const double start = MP_GetTimestamp();
            m_fPreviewLuminance = MeasureRawPreviewLuminance(m_strPath);
            if (MP_UI_GetLogOutput())
                LogPrintf("%8.2f ms PrvLumLoad: %s - PrevLum:%f \n", MP_GetElapsedMs(start), path.constData(),
                          double(m_fPreviewLuminance));
        }
    }
    const double start = MP_GetTimestamp();
    FIBITMAP* bitmap = nullptr;
    if (fif == FIF_JPEG || fif == FIF_RAW) {
        // The same load as LoadImageToFiBitmap, so a bitmap FreeImage already turned is marked upright.
        RawLoadOptions noPreview = m_Options;
        // The preview luminance was already measured above when the option is on, so the second
        // load must not measure it again.
        noPreview.jpgPreviewLuminance = false;
        bitmap = LoadImageToFiBitmap(m_strPath, nullptr, noPreview);
    } else {
        bitmap = FreeImage_LoadQString(fif, m_strPath, flags);
    }
    if (MP_UI_GetLogOutput()) LogPrintf("%8.2f ms       Load: %s\n", MP_GetElapsedMs(start), path.constData());
    // Uses the thread's own options snapshot, so a change on the GUI thread during the load has no
    // effect.
    m_pResult = autoRotateByExif(bitmap, m_Options);
}

CImageLoader::CImageLoader(const RawLoadOptions& options) : m_Options(options) {}

CImageLoader::~CImageLoader()
{
    for (CLoadThread* thread : m_Threads) delete thread;
    m_Threads.clear();
}

void CImageLoader::AddFile(const QString& path, int mode)
{
    // The thread gets the loader's options snapshot, not the current options at the time of the
    // call.
    m_Threads.push_back(new CLoadThread(path, mode, m_Options));
}

bool CImageLoader::HasPendingThreads() const
{
    // After start() a thread counts as running, so pending here means not yet started.
    for (const CLoadThread* thread : m_Threads)
        if (!thread->isRunning() && !thread->isFinished()) return true;
    return false;
}

void CImageLoader::Run()
{
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::PostMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    const int total = int(m_Threads.size());
    // With five files and two threads per pass, the passes start two, two and one threads, and
    // after each wait the progress reads 1/5 = 0.2, 2/5 and so on.
    while (HasPendingThreads()) {
        int started = 0;
        for (CLoadThread* thread : m_Threads) {
            if (started >= m_iMaxThreads) break;
            if (thread->isRunning() || thread->isFinished()) continue;
            const QString text = thread->m_iMode == 0 ? QCoreApplication::translate("CImageLoader", "Prüfe Datei")
                                                      : QCoreApplication::translate("CImageLoader", "Lade Bild");
            HDRProgressThread::PostMessage(1, text + ": " + Helper::GetFileName(thread->m_strPath), 0);
            thread->start(QThread::InheritPriority);
            ++started;
        }
        for (CLoadThread* thread : m_Threads) {
            if (!thread->isRunning()) continue;
            thread->wait();
            int finished = 0;
            for (const CLoadThread* t : m_Threads)
                if (t->isFinished()) ++finished;
            HDRProgressThread::SetStepProgress(1, total > 0 ? float(finished) / float(total) : 1.0f);
        }
    }
    // Every thread has ended here; a null entry marks a file that could not be read or loaded.
    for (CLoadThread* thread : m_Threads) {
        HandOverAcquire(thread);   // finished (seen through Qt's wait or its finished flag)
        m_Results.push_back(thread->m_pResult);
        m_PreviewLuminances.push_back(thread->m_fPreviewLuminance);
        delete thread;
    }
    m_Threads.clear();
}
