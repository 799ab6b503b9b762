// The two process-wide work buffers of the pipeline and the result pixmap.
//
// Every chain shares the same two buffers: the main one (central image, saving, batch) and the thumbnail one
// (the preset tiles' previews), so a tile preview never destroys the main result. A buffer is kept while its
// size stays, so a slider move recalculates without allocating. Not locked: one preparation and one run at a
// time (GUI thread, or the batch thread while nothing else uses the main buffer).

#include "post_processing.h"

#include "common/log.h"
#include "common/message_answer_hook.h"
#include "exposure.h"
#include "helper/maths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "resampling.h"
#include "statistics.h"

#include <QCoreApplication>

#include <cstddef>

namespace {

struct SWorkBuffer
{
    unsigned short* pixels = nullptr;   // width x height RGB48 pixels, or null
    int width = 0;
    int height = 0;
};

SWorkBuffer g_MainBuffer;
SWorkBuffer g_ThumbnailBuffer;

SWorkBuffer& BufferFor(bool thumbnail) { return thumbnail ? g_ThumbnailBuffer : g_MainBuffer; }

void Release(SWorkBuffer& buffer)
{
    MP_Free(buffer.pixels);
    buffer = SWorkBuffer();
}

// The border colour the preview frames the image with when the caller does not ask for a measurement.
constexpr unsigned char kPlainBorderGrey = 46;

}  // namespace

bool CPostProcessing::PrepareSource(const unsigned short* source, QSize sourceSize, QSize requestedSize,
                                    bool thumbnail)
{
    int w = requestedSize.width();
    int h = requestedSize.height();
    Helper::FitSizeInto(&w, &h, sourceSize.width(), sourceSize.height());

    // Ending the program for want of memory would lose every unsaved change, so the user is told and the run
    // goes on without a buffer (Process then does nothing). The batch thread prepares too: the box is shown
    // on the GUI thread, without waiting for it.
    const auto tellOutOfMemory = [] {
        OnGuiThread(
            [] {
                MessageBoxRequest request;
                request.icon = QMessageBox::Critical;
                request.title = QCoreApplication::translate("IExposure", "Kritischer Fehler");
                request.text =
                    QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
                request.buttons = QMessageBox::Ok;
                MessageAnswerHook::ask(request);
            },
            false);
    };
    SWorkBuffer& buffer = BufferFor(thumbnail);
    if (!buffer.pixels || buffer.width != w || buffer.height != h) {
        Release(buffer);
        if (w < 1 || h < 1) return false;   // nothing to hold: not a memory shortage
        auto* pixels = static_cast<unsigned short*>(MP_Malloc(std::size_t(w) * std::size_t(h) * 6));
        if (!pixels) {
            LogPrintf("PrepareSource: cannot allocate a work buffer of %d x %d\n", w, h);
            tellOutOfMemory();
            return false;
        }
        buffer.pixels = pixels;
    }

    const int scaled = MP_MT_ScaleRGB48(float(w), float(h), float(w), float(sourceSize.width()),
                                        float(sourceSize.height()), 0.0f, 0.0f, float(sourceSize.width()),
                                        float(sourceSize.height()), source, buffer.pixels);
    if (scaled != MP_SUCCESS) {
        // An unwritten buffer must not become the chain's source. The scaler's table is memory refused like
        // the buffer's, and the user hears of it the same way.
        LogPrintf("PrepareSource: the source could not be scaled to %d x %d (%d)\n", w, h, scaled);
        Release(buffer);
        if (scaled == MP_OUTOFMEMORY) tellOutOfMemory();
        return false;
    }
    buffer.width = w;
    buffer.height = h;
    return true;
}

unsigned short* CPostProcessing::GetResultBuffer() { return g_MainBuffer.pixels; }

QSize CPostProcessing::GetResultSize() { return QSize(g_MainBuffer.width, g_MainBuffer.height); }

unsigned short* CPostProcessing::GetThumbnailBuffer() { return g_ThumbnailBuffer.pixels; }

QSize CPostProcessing::GetThumbnailSize() { return QSize(g_ThumbnailBuffer.width, g_ThumbnailBuffer.height); }

QPixmap CPostProcessing::GetResultPixmap(bool measureBorder, bool thumbnail)
{
    const SWorkBuffer& buffer = BufferFor(thumbnail);
    if (!buffer.pixels) return QPixmap();

    // The border is measured inside the rendering, before another rendering can reuse the work buffer.
    QPixmap pixmap;
    IExposure::RenderPreviewPixmapFiltered(&pixmap, buffer.pixels, buffer.width, buffer.height, buffer.width,
                                           buffer.height, measureBorder);
    if (!measureBorder) {
        unsigned char* border = IExposure::s_PreviewBorderColor;
        border[0] = border[1] = border[2] = kPlainBorderGrey;
    }
    return pixmap;
}

QPixmap CPostProcessing::RenderResult(int width, int height, bool switch1, bool switch2, bool switch3, bool switch4,
                                      bool switch5)
{
    const SWorkBuffer& buffer = g_MainBuffer;
    QPixmap pixmap;
    if (!buffer.pixels) return pixmap;
    // A size of 0 or less asks for the buffer's own size.
    if (width <= 0 || height <= 0) {
        width = buffer.width;
        height = buffer.height;
    }
    IExposure::RenderHistogramPixmap(&pixmap, buffer.pixels, buffer.width, buffer.height, width, height, switch1,
                                     switch2, switch3, switch4, switch5);
    return pixmap;
}

void CPostProcessing::FreeWorkBuffers()
{
    Release(g_MainBuffer);
    Release(g_ThumbnailBuffer);
    // The planes kept for the next run of this size go too: the pipeline has nothing left to recalculate.
    MP_ReleaseKeptBlocks();
}
