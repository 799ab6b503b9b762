// Exposure pixmaps: images rendered through the engine's display conversion into the shared work buffer.

#include "exposure.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "display_conversion.h"
#include "mp_state.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <cstdint>

namespace {

bool OnGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Pixmaps belong to the GUI thread. A worker hands the image to the main window, which wraps it there while
// the worker waits; without a main window a worker gets no pixmap at all.
QPixmap PixmapFromImage(const QImage& image)
{
    if (OnGuiThread()) return QPixmap::fromImage(image);
    if (MainWindowServices* window = MainWindowServices::instance()) return window->CreatePixmapThreadSafe(image);
    return QPixmap();
}

}  // namespace

QPixmap* IExposure::RenderPreviewPixmapFiltered(QPixmap* out, const unsigned short* rgb48, int sourceWidth,
                                                int sourceHeight, int width, int height)
{
    int w = 0, h = 0;
    MP_UI_CalcLoadSize(width, height, &w, &h);

    // The previews follow the view gamma of the HDR edit mode only while the options ask for it.
    int useGamma = 0;
    if (OptionsWindowServices* options = OptionsWindowServices::instance())
        if (options->viewGammaOption()) useGamma = MP_UI_GetHDREditMode();

    if (w < 1 || h < 1) {
        if (out) *out = QPixmap();
        return out;
    }
    if (!EnsureWorkBuffer(std::int64_t(w) * std::int64_t(h))) {
        LogPrintf("RenderPreviewPixmapFiltered: no work buffer for %d x %d\n", w, h);
        if (out) *out = QPixmap();
        return out;
    }

    unsigned int* pixels = WorkBuffer();
    MP_UI_RenderExposurePreview(float(w), float(h), float(w), float(sourceWidth), float(sourceHeight), 0.0f, 0.0f,
                                float(sourceWidth), float(sourceHeight), rgb48, pixels, useGamma);
    const QImage image(reinterpret_cast<const uchar*>(pixels), w, h, qsizetype(w) * 4, QImage::Format_ARGB32);
    // The image only borrows the shared work buffer, which the next rendering overwrites; the pixmap gets
    // pixels of its own (fromImage converts them into the pixmap's format).
    const QPixmap pixmap = PixmapFromImage(image);
    if (out) *out = pixmap;
    return out;
}
