// The images docks and tools fetch from the main window (the series' current image, the master's, the
// chain's result), the two pictures of the preview's before/after swap, and the hand-over through which
// any thread gets a QPixmap made on the GUI thread.

#include "hdr_main_window.h"
#include "pixmap_hand_over.h"

#include "common/gui_pixmap.h"
#include "common/runtime_state.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "model/exposure_series.h"
#include "postprocessing/chain/post_processing.h"

#include <QAction>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace {
void setSize(int* width, int* height, int w, int h)
{
    if (width) *width = w;
    if (height) *height = h;
}
} // namespace

unsigned short* HDRMainWindow::getResultImage(int* width, int* height)
{
    return currentSeriesImage(width, height);
}

unsigned short* HDRMainWindow::getResultImageSecond(int* width, int* height)
{
    CExposure* master = m_pExposureSeries ? m_pExposureSeries->GetMaster() : nullptr;
    if (!master) {
        setSize(width, height, 0, 0);
        return nullptr;
    }
    currentSeriesImage(width, height);
    return RuntimeState::IsPreviewMode() ? master->m_pPreview : master->m_pImage;
}

unsigned short* HDRMainWindow::getDisplayImage(int* width, int* height)
{
    unsigned short* image = currentSeriesImage(width, height);
    if (!m_pExposureSeries || isExposureDockShown()) return image;
    return CPostProcessing::GetResultBuffer();
}

unsigned short* HDRMainWindow::getPreviewImage(int* width, int* height)
{
    if (!m_pExposureSeries || isExposureDockShown() || !m_pPostProcessing) {
        setSize(width, height, 0, 0);
        return nullptr;
    }
    const QSize size = CPostProcessing::GetResultSize();
    setSize(width, height, size.width(), size.height());
    return CPostProcessing::GetResultBuffer();
}

void HDRMainWindow::renderBufferPixmap(QPixmap& out, const unsigned short* buffer, int width, int height)
{
    if (!buffer || width <= 0 || height <= 0) return;
    IExposure::RenderPreviewPixmapFiltered(&out, buffer, width, height, width, height);
}

QPixmap HDRMainWindow::getSwapPixmapSource()
{
    QPixmap pixmap;
    int width = 0, height = 0;
    const unsigned short* buffer = postProcessingAct && postProcessingAct->isChecked()
                                       ? getResultImage(&width, &height)
                                       : getResultImageSecond(&width, &height);
    renderBufferPixmap(pixmap, buffer, width, height);
    return pixmap;
}

QPixmap HDRMainWindow::getSwapPixmapResult()
{
    QPixmap pixmap;
    int width = 0, height = 0;
    if (postProcessingAct && postProcessingAct->isChecked()) {
        const unsigned short* buffer = getPreviewImage(&width, &height);
        renderBufferPixmap(pixmap, buffer, width, height);
    } else if (m_pCurrentExposure) {
        if (m_bShowExposureColour)
            m_pCurrentExposure->GetPreviewPixmapFiltered(&pixmap, -1, -1);
        else
            m_pCurrentExposure->GetWeightMapPixmap(&pixmap, -1, -1);
    } else if (CExposureSeries::GetCurrent() && m_pExposureSeriesDock) {
        const unsigned short* buffer = getResultImage(&width, &height);
        renderBufferPixmap(pixmap, buffer, width, height);
    }
    return pixmap;
}

// ---- The pixmap hand-over ----

CreatePixmapThreadSafe::CreatePixmapThreadSafe(const QImage& source) { Create(source); }

void CreatePixmapThreadSafe::Create(const QImage& source)
{
    image = &source;
    if (g_pMainWindow)
        g_pMainWindow->requestPixmap(this);
    else
        pixmap = CreatePixmapOnGuiThread(source);
}

QPixmap HDRMainWindow::CreatePixmapThreadSafe(const QImage& image)
{
    ::CreatePixmapThreadSafe request(image);
    return request.pixmap;
}

void HDRMainWindow::requestPixmap(::CreatePixmapThreadSafe* request)
{
    if (!request) return;
    const bool guiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // The window serves one request at a time; a second worker waits here for the first to be served.
    // The GUI thread never waits for the lock of a worker's request: it serves it through its event loop.
    QMutexLocker whole(guiThread ? nullptr : &m_PixmapRequestMutex);
    if (guiThread) {
        // A worker's pending request stays untouched: the GUI thread makes its own pixmap directly.
        request->pixmap = request->image ? QPixmap::fromImage(*request->image) : QPixmap();
        return;
    }
    {
        QMutexLocker lock(&m_PixmapMutex);
        m_pPixmapRequest = request;
        m_bPixmapReady = false;
    }
    emit CreatePixmapThreadSafeSignal();
    QMutexLocker lock(&m_PixmapMutex);
    while (!m_bPixmapReady.load()) m_PixmapCondition.wait(&m_PixmapMutex, 5);
    m_pPixmapRequest = nullptr;
}

void HDRMainWindow::CreatePixmapThreadSafeSlot()
{
    QMutexLocker lock(&m_PixmapMutex);
    if (!m_pPixmapRequest || m_bPixmapReady.load()) return;
    m_pPixmapRequest->pixmap = m_pPixmapRequest->image ? QPixmap::fromImage(*m_pPixmapRequest->image) : QPixmap();
    m_bPixmapReady = true;
    m_PixmapCondition.wakeAll();
}
