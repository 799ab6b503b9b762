// Exposure pixmaps: images, grey views and histograms rendered into the shared work buffer.
//
// Every rendering into the work buffer holds one lock from the first pixel written until the pixels have
// left the buffer (and the border colour has been measured from them). On the GUI thread the pixmap is made
// before the lock is released; a worker takes a copy of the rendered image, releases the lock and only then
// asks the GUI thread for the pixmap, so no thread waits for the GUI thread while holding the lock.

#include "exposure.h"

#include "common/gui_pixmap.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "display_conversion.h"
#include "exposure_views.h"
#include "helper/maths.h"
#include "mp_state.h"
#include "statistics.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace {

constexpr unsigned char kHistogramBorderGrey = 46;

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A worker's pixmap: the installed main window makes it, or, while there is none, the plain hand-over.
QPixmap PixmapFromImage(const QImage& image)
{
    if (OnGuiThread()) return QPixmap::fromImage(image);
    if (MainWindowServices* window = MainWindowServices::instance()) return window->CreatePixmapThreadSafe(image);
    return CreatePixmapOnGuiThread(image);
}

enum class Border { Keep, Measure };

// Wraps the w x h pixels just rendered into the work buffer as a pixmap and releases the lock (see the top
// of the file for the order).
QPixmap FinishRendering(int w, int h, Border border, std::unique_lock<std::mutex>& lock)
{
    unsigned int* pixels = IExposure::WorkBuffer();
    if (border == Border::Measure) {
        unsigned char* c = IExposure::s_PreviewBorderColor;
        MP_GetAverageBorderColor(w, h, reinterpret_cast<const unsigned char*>(pixels), &c[0], &c[1], &c[2]);
    }
    const QImage view(reinterpret_cast<const uchar*>(pixels), w, h, qsizetype(w) * 4, QImage::Format_ARGB32);
    if (OnGuiThread()) {
        // fromImage gives the pixmap pixels of its own before the buffer is released.
        QPixmap pixmap = QPixmap::fromImage(view);
        lock.unlock();
        return pixmap;
    }
    const QImage copy = view.copy();
    lock.unlock();
    return PixmapFromImage(copy);
}

// Takes the lock and grows the work buffer to w x h; false (lock not held) when it cannot.
bool BeginRendering(int w, int h, std::unique_lock<std::mutex>& lock, const char* caller)
{
    lock = std::unique_lock<std::mutex>(IExposure::WorkBufferMutex());
    if (IExposure::EnsureWorkBuffer(std::int64_t(w) * std::int64_t(h))) return true;
    lock.unlock();
    LogPrintf("%s: no work buffer for %d x %d\n", caller, w, h);
    return false;
}

QPixmap* SetEmpty(QPixmap* out)
{
    if (out) *out = QPixmap();
    return out;
}

}  // namespace

QPixmap* IExposure::RenderPreviewPixmapFiltered(QPixmap* out, const unsigned short* rgb48, int sourceWidth,
                                                int sourceHeight, int width, int height, bool measureBorder)
{
    int w = 0, h = 0;
    MP_UI_CalcLoadSize(width, height, &w, &h);

    // The previews follow the view gamma of the HDR edit mode only while the options ask for it.
    int useGamma = 0;
    if (OptionsWindowServices* options = OptionsWindowServices::instance())
        if (options->viewGammaOption()) useGamma = MP_UI_GetHDREditMode();

    if (!rgb48 || w < 1 || h < 1 || sourceWidth < 1 || sourceHeight < 1) return SetEmpty(out);
    std::unique_lock<std::mutex> lock;
    if (!BeginRendering(w, h, lock, "RenderPreviewPixmapFiltered")) return SetEmpty(out);

    MP_UI_RenderExposurePreview(float(w), float(h), float(w), float(sourceWidth), float(sourceHeight), 0.0f, 0.0f,
                                float(sourceWidth), float(sourceHeight), rgb48, WorkBuffer(), useGamma);
    const QPixmap pixmap = FinishRendering(w, h, measureBorder ? Border::Measure : Border::Keep, lock);
    if (out) *out = pixmap;
    return out;
}

QPixmap* IExposure::RenderHistogramPixmap(QPixmap* out, const unsigned short* rgb48, int sourceWidth,
                                          int sourceHeight, int width, int height, bool switch1, bool switch2,
                                          bool switch3, bool switch4, bool switch5)
{
    int w = std::min(width, sourceWidth);
    int h = std::min(height, sourceHeight);
    MP_UI_CalcLoadSize(w, h, &w, &h);
    if (!rgb48 || w < 1 || h < 1) return SetEmpty(out);
    std::unique_lock<std::mutex> lock;
    if (!BeginRendering(w, h, lock, "RenderHistogramPixmap")) return SetEmpty(out);

    MP_StartTimer();
    MP_UI_DrawGraph(rgb48, WorkBuffer(), w, sourceWidth, sourceHeight, w, h, switch1, switch2, switch3, switch4,
                    switch5, 1);
    std::fill_n(s_PreviewBorderColor, 3, kHistogramBorderGrey);
    const QPixmap pixmap = FinishRendering(w, h, Border::Keep, lock);
    if (out) *out = pixmap;
    return out;
}

bool CExposure::FitSizeToCurrent(int* width, int* height)
{
    const bool preview = RuntimeState::IsPreviewMode();
    return Helper::FitSizeInto(width, height, preview ? m_iPreviewWidth : m_iWidth,
                               preview ? m_iPreviewHeight : m_iHeight);
}

QPixmap* CExposure::GetPreviewPixmapFiltered(QPixmap* out, int width, int height)
{
    if (out) *out = QPixmap();
    const bool preview = RuntimeState::IsPreviewMode();
    int w = width, h = height;
    const bool ownSize = !FitSizeToCurrent(&w, &h);
    // Small pixmaps come from the preview, which holds enough pixels for them, in both modes.
    const bool fromPreview = preview || w < 500 || h < 500;
    const unsigned short* source = fromPreview ? m_pPreview : m_pImage;
    const int sw = fromPreview ? m_iPreviewWidth : m_iWidth;
    const int sh = fromPreview ? m_iPreviewHeight : m_iHeight;
    if (!source) return out;
    return RenderPreviewPixmapFiltered(out, source, sw, sh, w, h, ownSize);
}

QPixmap* CExposure::GetWeightMapPixmap(QPixmap* out, int width, int height)
{
    if (out) *out = QPixmap();
    const bool preview = RuntimeState::IsPreviewMode();
    const unsigned short* scratch = preview ? m_pScratchPreview : m_pScratch;
    const short* weights = preview ? m_pWeightMapPreview : m_pWeightMap;
    const int sw = preview ? m_iPreviewWidth : m_iWidth;
    const int sh = preview ? m_iPreviewHeight : m_iHeight;
    int w = width, h = height;
    const bool ownSize = !FitSizeToCurrent(&w, &h);
    MP_UI_CalcLoadSize(w, h, &w, &h);
    if (!scratch || !weights || w < 1 || h < 1 || sw < 1 || sh < 1) return out;
    std::unique_lock<std::mutex> lock;
    if (!BeginRendering(w, h, lock, "GetWeightMapPixmap")) return out;

    MP_UI_RenderGreyPreview(w, h, w, sw, sh, 0.0f, 0.0f, float(sw), float(sh), scratch, weights, WorkBuffer());
    const QPixmap pixmap = FinishRendering(w, h, ownSize ? Border::Measure : Border::Keep, lock);
    if (out) *out = pixmap;
    return out;
}

QPixmap* CExposure::GetHistogramPixmap(QPixmap* out, int width, int height, bool switch1, bool switch2,
                                       bool switch3, bool switch4, bool switch5)
{
    if (out) *out = QPixmap();
    const bool preview = RuntimeState::IsPreviewMode();
    int w = width, h = height;
    if (w < 0 && h < 0) FitSizeToCurrent(&w, &h);
    const bool fromPreview = preview || w < 500 || h < 500;
    const unsigned short* source = fromPreview ? m_pPreview : m_pImage;
    const int sw = fromPreview ? m_iPreviewWidth : m_iWidth;
    const int sh = fromPreview ? m_iPreviewHeight : m_iHeight;
    if (!source) return out;
    return RenderHistogramPixmap(out, source, sw, sh, w, h, switch1, switch2, switch3, switch4, switch5);
}
