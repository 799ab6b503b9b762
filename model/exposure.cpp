/*
 * Implements the exposure records: buffer allocation for IExposure, CExposure and CExposureBatch,
 * a single work buffer shared by every record, geometry edits (mirror, flip, quarter turns, crop),
 * conversion of FreeImage bitmaps to RGB48, and size setup from a bitmap. The order is
 * SetupFromBitmap to set the sizes, then AllocateBuffers. Each derived AllocateBuffers makes its
 * own planes and then calls IExposure::AllocateBuffers, which makes the RGB48 buffers, grows the
 * work buffer and ends with the virtual ClearMasks. Every geometry edit changes the image, the
 * weight map and both previews together, so all four keep the same layout.
 */
#include "exposure.h"

#include "helper/texts.h"
#include "common/runtime_state.h"
#include "common/options_window_services.h"
#include "common/log.h"
#include "freeimage_bridge.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "scale_grey16.h"
#include "white_balance.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// Counts live IExposure objects of every class; when the destructor takes it to zero, the shared
// work buffer is released.
std::atomic<int> g_instanceCount{0};
// The shared work buffer and its capacity in pixels, read and changed only while WorkBufferMutex()
// is held.
unsigned int* g_workBuffer = nullptr;
std::int64_t g_workBufferPixels = 0;

// Returns 0 when either side is below 1, including the default -1 sizes, so NewBlock then yields
// null and the caller reports out of memory. Example: 4000 x 3000 x 3 gives 36,000,000 samples,
// computed in size_t.
std::size_t Samples(int width, int height, int channels)
{
    if (width < 1 || height < 1) return 0;
    return std::size_t(width) * std::size_t(height) * std::size_t(channels);
}

// A zero count gives null instead of a zero-size block; zero selects MP_Calloc so the block starts
// at 0.
template <typename T>
T* NewBlock(std::size_t count, bool zero)
{
    if (count == 0) return nullptr;
    return static_cast<T*>(zero ? MP_Calloc(count, sizeof(T)) : MP_Malloc(count * sizeof(T)));
}

// Resets the pointer so a repeated free is harmless and the `if (!ptr)` allocation checks
// elsewhere make a new block.
template <typename T>
void FreeBlock(T*& block)
{
    MP_Free(block);
    block = nullptr;
}

// The quarter turns, for `channels` samples of type T per pixel, through a temporary block.
enum class Turn { Mirror, Flip, Left, Right };

// Copies the whole buffer into `copy` (at least w*h*C samples) and writes the turned pixels back
// into data. The result is h wide and w high, and the caller swaps the sizes. Example with w=3,
// h=2: Left sends (0,0) to row 2, column 0.
template <typename T, int C>
void TransformFixed(T* data, int w, int h, Turn turn, T* copy)
{
    const std::size_t rowSamples = std::size_t(w) * C;
    std::memcpy(copy, data, rowSamples * std::size_t(h) * sizeof(T));
    switch (turn) {
    case Turn::Left:
    case Turn::Right: {
        // In tiles, so both the rows read and the columns written stay in cache.
        constexpr int Tile = 64;
        const std::size_t outRow = std::size_t(h) * C;   // the result is h wide
        for (int ty = 0; ty < h; ty += Tile)
            for (int tx = 0; tx < w; tx += Tile) {
                // Clips the last tile in each direction when a side is not a multiple of 64.
                const int yEnd = std::min(h, ty + Tile), xEnd = std::min(w, tx + Tile);
                for (int y = ty; y < yEnd; ++y) {
                    const T* in = copy + std::size_t(y) * rowSamples;
                    for (int x = tx; x < xEnd; ++x) {
                        // Left: (x, y) -> column y, row w-1-x. Right: (x, y) -> column h-1-y, row x.
                        T* out = turn == Turn::Left ? data + std::size_t(w - 1 - x) * outRow + std::size_t(y) * C
                                                    : data + std::size_t(x) * outRow + std::size_t(h - 1 - y) * C;
                        for (int c = 0; c < C; ++c) out[c] = in[std::size_t(x) * C + c];
                    }
                }
            }
        break;
    }
    default:   // mirror and flip run in place (MirrorFlipInPlace)
        break;
    }
}

// Null data or a non-positive side does nothing. A channel count other than 3 is handled as 1.
// temp must hold w*h*channels samples of T.
template <typename T>
void Transform(T* data, int w, int h, int channels, Turn turn, void* temp)
{
    if (!data || w < 1 || h < 1) return;
    if (channels == 3)
        TransformFixed<T, 3>(data, w, h, turn, static_cast<T*>(temp));
    else
        TransformFixed<T, 1>(data, w, h, turn, static_cast<T*>(temp));
}

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

}  // namespace

// ---- IExposure --------------------------------------------------------------------------------------

unsigned char IExposure::s_PreviewBorderColor[3] = {0, 0, 0};

// Counted here so the last destructor can free the shared work buffer.
IExposure::IExposure() { ++g_instanceCount; }

// Runs after the derived destructors have freed their planes. The last live record frees the work
// buffer under its lock, so no renderer still holding the lock sees it vanish.
IExposure::~IExposure()
{
    FreeBlock(m_pImage);
    FreeBlock(m_pPreview);
    if (--g_instanceCount == 0) {
        const std::lock_guard<std::mutex> lock(WorkBufferMutex());
        MP_Free(g_workBuffer);
        g_workBuffer = nullptr;
        g_workBufferPixels = 0;
    }
}

int IExposure::InstanceCount() { return g_instanceCount.load(); }

// A function-local static, so the mutex exists before first use regardless of static
// initialisation order.
std::mutex& IExposure::WorkBufferMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The caller must hold WorkBufferMutex(), as AllocateBuffers does. The new block is allocated
// before the old one is freed, so a failed growth keeps the old buffer and its size. A grown
// buffer does not keep the old contents.
bool IExposure::EnsureWorkBuffer(std::int64_t pixels)
{
    if (pixels <= g_workBufferPixels && g_workBuffer) return true;
    if (pixels < 1) return g_workBuffer != nullptr;
    auto* block = static_cast<unsigned int*>(MP_Malloc(std::size_t(pixels) * sizeof(unsigned int)));
    if (!block) return false;
    MP_Free(g_workBuffer);
    g_workBuffer = block;
    g_workBufferPixels = pixels;
    return true;
}

unsigned int* IExposure::WorkBuffer() { return g_workBuffer; }
std::int64_t IExposure::WorkBufferPixels() { return g_workBufferPixels; }

// Recursive, so a thread that already holds it during a conversion can lock it again in a nested
// conversion call.
std::recursive_mutex& IExposure::ConversionMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

void IExposure::PostOutOfMemory()
{
    HDRProgressThread::PostMessage(
        0, Tr("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."), 2);
}

// Allocates only the RGB48 buffers that are missing; an existing block is kept whatever its size,
// so a size change needs the buffers freed first (see AllocateAtSizeOf). ClearMasks at the end
// dispatches to the derived class.
bool IExposure::AllocateBuffers()
{
    if (!m_pImage) m_pImage = NewBlock<unsigned short>(Samples(m_iWidth, m_iHeight, 3), true);
    if (!m_pImage) {
        PostOutOfMemory();
        return false;
    }
    if (!m_pPreview) m_pPreview = NewBlock<unsigned short>(Samples(m_iPreviewWidth, m_iPreviewHeight, 3), true);
    if (!m_pPreview) {
        PostOutOfMemory();
        return false;
    }
    // A pixmap of this record must fit: grow the shared work buffer when a larger record comes.
    std::unique_lock<std::mutex> lock(WorkBufferMutex());
    const bool workBuffer = EnsureWorkBuffer(std::int64_t(m_iWidth) * std::int64_t(m_iHeight));
    // Released before the failure message is posted, so the message is not sent while the lock is
    // held.
    lock.unlock();
    if (!workBuffer) {
        PostOutOfMemory();
        return false;
    }
    ClearMasks();
    return true;
}

// ---- CExposure --------------------------------------------------------------------------------------

CExposure::CExposure() = default;

// The base destructor then frees the RGB48 buffers and, for the last record, the work buffer.
CExposure::~CExposure()
{
    FreeBlock(m_pScratch);
    FreeBlock(m_pWeightMap);
    FreeBlock(m_pScratchPreview);
    FreeBlock(m_pWeightMapPreview);
}

void CExposure::SetLoadOptions(const RawLoadOptions& options)
{
    m_LoadOptions = options;
    m_bHasLoadOptions = true;
}

// Without a snapshot, the options are read at each call, so a conversion uses whatever is current
// at that moment.
RawLoadOptions CExposure::LoadOptions() const
{
    return m_bHasLoadOptions ? m_LoadOptions : RawLoadOptions::current();
}

// Keeps the file name in step with the path.
void CExposure::SetFilePath(const QString& path)
{
    m_strFilePath = path;
    m_strFileName = Helper::GetFileName(path);
}

// In preview mode only the preview buffer counts, so FreeFullSizeBuffer there leaves this true.
bool CExposure::HasImage() const
{
    return RuntimeState::IsPreviewMode() ? m_pPreview != nullptr : m_pImage != nullptr;
}

// The scratch planes are always re-allocated, so their old contents are dropped. Existing weight
// maps are kept. On failure, whatever was allocated stays with the record and the base step does
// not run.
bool CExposure::AllocateBuffers()
{
    const std::size_t full = Samples(m_iWidth, m_iHeight, 1);
    const std::size_t preview = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
    FreeBlock(m_pScratch);
    m_pScratch = NewBlock<unsigned short>(full, false);
    if (!m_pWeightMap) m_pWeightMap = NewBlock<short>(full, false);
    FreeBlock(m_pScratchPreview);
    m_pScratchPreview = NewBlock<unsigned short>(preview, false);
    if (!m_pWeightMapPreview) m_pWeightMapPreview = NewBlock<short>(preview, false);
    if (!m_pScratch || !m_pWeightMap || !m_pScratchPreview || !m_pWeightMapPreview) {
        PostOutOfMemory();
        return false;
    }
    return IExposure::AllocateBuffers();
}

// Runs only once until AllocateAtSizeOf clears m_bMapsCleared on a size change, so repeated
// AllocateBuffers calls keep the weights already painted.
void CExposure::ClearMasks()
{
    if (m_bMapsCleared) return;
    if (m_pWeightMap) std::memset(m_pWeightMap, 0, Samples(m_iWidth, m_iHeight, 1) * sizeof(short));
    if (m_pWeightMapPreview)
        std::memset(m_pWeightMapPreview, 0, Samples(m_iPreviewWidth, m_iPreviewHeight, 1) * sizeof(short));
    m_bMapsCleared = true;
}

// The weight maps are left alone here; AllocateAtSizeOf frees them separately.
void CExposure::FreeImageBuffers()
{
    FreeBlock(m_pImage);
    FreeBlock(m_pPreview);
    FreeBlock(m_pScratch);
    FreeBlock(m_pScratchPreview);
}

// Any difference in the four sizes frees every block, so AllocateBuffers makes new ones. It also
// clears m_bMapsCleared so the new maps are zeroed. Example: a 6000x4000 source against a rotated
// 4000x6000 record counts as resized. Equal sizes keep the existing buffers.
bool CExposure::AllocateAtSizeOf(const CExposure& source)
{
    const bool resized = m_iWidth != source.m_iWidth || m_iHeight != source.m_iHeight ||
                         m_iPreviewWidth != source.m_iPreviewWidth || m_iPreviewHeight != source.m_iPreviewHeight;
    if (resized) {
        FreeImageBuffers();
        FreeBlock(m_pWeightMap);
        FreeBlock(m_pWeightMapPreview);
        m_bMapsCleared = false;
    }
    m_iWidth = source.m_iWidth;
    m_iHeight = source.m_iHeight;
    m_iPreviewWidth = source.m_iPreviewWidth;
    m_iPreviewHeight = source.m_iPreviewHeight;
    return AllocateBuffers();
}

// Only in preview mode, where the full-size buffer is not the current resolution.
void CExposure::FreeFullSizeBuffer()
{
    if (RuntimeState::IsPreviewMode()) FreeBlock(m_pImage);
}

// Recomputes the preview size from the full size and the preview-size setting. The preview image
// and the weight map start zeroed, while the scratch plane is not. Old preview contents are lost,
// and a failed allocation leaves a null pointer without a message.
void CExposure::ResizePreviewBuffers()
{
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(m_iWidth), float(m_iHeight), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    const std::size_t preview = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
    FreeBlock(m_pPreview);
    FreeBlock(m_pScratchPreview);
    FreeBlock(m_pWeightMapPreview);
    m_pPreview = NewBlock<unsigned short>(preview * 3, true);
    m_pScratchPreview = NewBlock<unsigned short>(preview, false);
    m_pWeightMapPreview = NewBlock<short>(preview, true);
}

namespace {

// Mirror and flip work in place with one row of scratch; the quarter turns need a copy of the whole
// buffer. A fresh block of that size is expensive to touch (page faults), so only the turns pay for it.
template <typename T, int C>
void MirrorFlipInPlace(T* data, int w, int h, Turn turn, T* row)
{
    // Flip swaps row y with row h-1-y through the one-row scratch, leaving the middle row of an
    // odd height in place. Any other turn mirrors each row sample by sample. `row` must hold w*C
    // samples of T.
    if (!data || w < 1 || h < 1) return;
    const std::size_t rowSamples = std::size_t(w) * C;
    if (turn == Turn::Flip) {
        for (int y = 0; y < h / 2; ++y) {
            T* a = data + std::size_t(y) * rowSamples;
            T* b = data + std::size_t(h - 1 - y) * rowSamples;
            std::memcpy(row, a, rowSamples * sizeof(T));
            std::memcpy(a, b, rowSamples * sizeof(T));
            std::memcpy(b, row, rowSamples * sizeof(T));
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        T* line = data + std::size_t(y) * rowSamples;
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < C; ++c) std::swap(line[std::size_t(x) * C + c], line[std::size_t(w - 1 - x) * C + c]);
    }
}

void TransformAll(CExposure& e, Turn turn)
{
    if (turn == Turn::Mirror || turn == Turn::Flip) {
        // w*6 bytes covers one RGB48 row (three 2-byte samples) of the wider of the image and the
        // preview, and is therefore also enough for a 2-byte weight-map row. If the allocation
        // fails, nothing is changed and no message is posted.
        const std::size_t rowBytes = std::max(Samples(e.m_iWidth, 1, 6), Samples(e.m_iPreviewWidth, 1, 6));
        void* row = MP_Malloc(rowBytes);
        if (!row) return;
        MirrorFlipInPlace<unsigned short, 3>(e.m_pImage, e.m_iWidth, e.m_iHeight, turn, static_cast<unsigned short*>(row));
        MirrorFlipInPlace<short, 1>(e.m_pWeightMap, e.m_iWidth, e.m_iHeight, turn, static_cast<short*>(row));
        MirrorFlipInPlace<unsigned short, 3>(e.m_pPreview, e.m_iPreviewWidth, e.m_iPreviewHeight, turn,
                                             static_cast<unsigned short*>(row));
        MirrorFlipInPlace<short, 1>(e.m_pWeightMapPreview, e.m_iPreviewWidth, e.m_iPreviewHeight, turn,
                                    static_cast<short*>(row));
        MP_Free(row);
        return;
    }
    // w*h*6 bytes fits a full RGB48 copy and so also the 2-byte weight map. One block serves all
    // four buffers in turn, and a null buffer is skipped inside Transform.
    const std::size_t fullBytes = Samples(e.m_iWidth, e.m_iHeight, 6);
    const std::size_t previewBytes = Samples(e.m_iPreviewWidth, e.m_iPreviewHeight, 6);
    void* temp = MP_Malloc(std::max(fullBytes, previewBytes));
    if (!temp) return;
    Transform(e.m_pImage, e.m_iWidth, e.m_iHeight, 3, turn, temp);
    Transform(e.m_pWeightMap, e.m_iWidth, e.m_iHeight, 1, turn, temp);
    Transform(e.m_pPreview, e.m_iPreviewWidth, e.m_iPreviewHeight, 3, turn, temp);
    Transform(e.m_pWeightMapPreview, e.m_iPreviewWidth, e.m_iPreviewHeight, 1, turn, temp);
    MP_Free(temp);
    // Done after the four transforms, which all need the pre-turn sizes.
    std::swap(e.m_iWidth, e.m_iHeight);
    std::swap(e.m_iPreviewWidth, e.m_iPreviewHeight);
}

}  // namespace

void CExposure::Mirror() { TransformAll(*this, Turn::Mirror); }
void CExposure::Flip() { TransformAll(*this, Turn::Flip); }
void CExposure::RotateLeft() { TransformAll(*this, Turn::Left); }
void CExposure::RotateRight() { TransformAll(*this, Turn::Right); }

// Rows are moved forward within the same blocks, and the full-size blocks keep their old
// allocation. Example: width 10, left 2, top 1: row 0 moves from sample index 12 to 0. The scratch
// planes are not moved.
bool CExposure::Crop(int left, int top, int right, int bottom, bool rescalePreview)
{
    if (left < 0 || top < 0 || right > m_iWidth || bottom > m_iHeight || right <= left || bottom <= top)
        return false;
    const int nw = right - left;
    const int nh = bottom - top;
    const std::size_t oldW = std::size_t(m_iWidth);
    // The destination index y*nw is never past the source (top+y)*oldW+left. memmove covers the
    // overlap when top is 0.
    for (int y = 0; y < nh; ++y) {
        const std::size_t from = (std::size_t(top + y) * oldW + std::size_t(left));
        const std::size_t to = std::size_t(y) * std::size_t(nw);
        if (m_pImage) std::memmove(m_pImage + to * 3, m_pImage + from * 3, std::size_t(nw) * 3 * sizeof(unsigned short));
        if (m_pWeightMap) std::memmove(m_pWeightMap + to, m_pWeightMap + from, std::size_t(nw) * sizeof(short));
    }
    m_iWidth = nw;
    m_iHeight = nh;

    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(nw), float(nh), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    const std::size_t oldPreview = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    const std::size_t newPreview = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
    // Preview blocks are replaced only when the new preview needs more pixels; a smaller preview
    // reuses the larger blocks.
    if (newPreview > oldPreview) {
        FreeBlock(m_pPreview);
        FreeBlock(m_pScratchPreview);
        FreeBlock(m_pWeightMapPreview);
        m_pPreview = NewBlock<unsigned short>(newPreview * 3, true);
        m_pScratchPreview = NewBlock<unsigned short>(newPreview, false);
        m_pWeightMapPreview = NewBlock<short>(newPreview, false);
    }
    // Also needed after a re-allocation, because the new weight-map preview is not zero-filled.
    if (m_pWeightMapPreview) std::memset(m_pWeightMapPreview, 0, newPreview * sizeof(short));
    if (rescalePreview) {
        // Scales the whole cropped image (0,0 to nw,nh) down to pw x ph. The result of the
        // weight-map scale is ignored, and a failure counts only when both image buffers exist.
        const int scaled =
            MP_ScaleRGB48(pw, ph, pw, float(nw), float(nh), 0.0f, 0.0f, float(nw), float(nh), m_pImage, m_pPreview);
        MP_ScaleGrey16(pw, ph, pw, float(nw), float(nh), 0.0f, 0.0f, float(nw), float(nh),
                       reinterpret_cast<const unsigned short*>(m_pWeightMap),
                       reinterpret_cast<unsigned short*>(m_pWeightMapPreview));
        // The crop itself is done; the preview image could not follow it.
        if (scaled != MP_SUCCESS && m_pImage && m_pPreview) return false;
    }
    return true;
}

// ---- Conversion to RGB48 ------------------------------------------------------------------------------

namespace {

// Negative, NaN and infinite samples carry no light: set to 0 in the bitmap, then the range is measured.
// channelsToScan samples of each pixel of `stride` floats take part.
void NormaliseFloatBitmap(FIBITMAP* bitmap, int w, int h, int stride, int channelsToScan, float* minimum,
                          float* exponent, float* outRange)
{
    // Since every sample is clamped to 0 or more, mx can start at 0. Only channelsToScan samples
    // per pixel are clamped and measured, so the alpha of RGBAF is untouched. The bitmap is
    // changed in place.
    float mn = 1e8f, mx = 0.0f;
    for (int r = 0; r < h; ++r) {
        auto* row = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, r));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channelsToScan; ++c) {
                float& s = row[std::size_t(x) * stride + c];
                // `!(s >= 0)` is true for negatives and for NaN, so both become 0.
                if (!(s >= 0.0f) || std::isinf(s)) s = 0.0f;
                mn = MP_fmin(mn, s);
                mx = MP_fmax(mx, s);
            }
    }
    // A flat image would give a zero range and divide by zero later; a 0.001 range is used
    // instead.
    if (!(mx > mn)) mx = mn + 0.001f;
    const float range = mx - mn;
    // Ranges up to 1 add nothing, so the exponent is 1/gamma; with gamma 2.2 it is about 0.4545.
    // Wider ranges add to the gamma and so lower the exponent.
    const float add = range > 1.0f ? MP_log(MP_log(range) + 1.0f) : 0.0f;
    LogPrintf("Min: %f | Max: %f -> add: %f\r\n", double(mn), double(mx), double(add));
    *minimum = mn;
    *outRange = range;
    *exponent = 1.0f / (MP_UI_GetGamma() + add);
}

}  // namespace

// rgb48 must hold w*h*3 samples. The conversion lock is held for the whole call, because the
// source-is-float flag set in each branch is process-wide.
bool CExposure::ConvertBitmapToBuffer(FIBITMAP* bitmap, unsigned short* rgb48, bool multithreaded)
{
    if (!bitmap || !rgb48 || !FreeImage_HasPixels(bitmap)) return false;
    std::lock_guard<std::recursive_mutex> lock(ConversionMutex());
    const int w = int(FreeImage_GetWidth(bitmap));
    const int h = int(FreeImage_GetHeight(bitmap));
    if (w < 1 || h < 1) return false;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    const std::size_t rowSamples = std::size_t(w) * 3;
    // FreeImage stores scanline 0 as the bottom row, so scanline r fills row h-1-r, giving a
    // top-down buffer.
    auto targetRow = [&](int scanLine) { return rgb48 + std::size_t(h - 1 - scanLine) * rowSamples; };
    bool written = true;

    switch (type) {
    case FIT_BITMAP: {
        // Only 24- and 32-bit RGB(A) bitmaps are read directly; every other layout (palette, grey,
        // 16-bit 5-6-5) is turned into 24 bits first, so no pixel is read past its row.
        const unsigned bpp = FreeImage_GetBPP(bitmap);
        const FREE_IMAGE_COLOR_TYPE colorType = FreeImage_GetColorType(bitmap);
        FIBITMAP* source = bitmap;
        FIBITMAP* converted = nullptr;
        // The converted bitmap is freed after the copy. When the conversion itself fails, false is
        // returned and rgb48 is untouched.
        if (!((bpp == 24 || bpp == 32) && (colorType == FIC_RGB || colorType == FIC_RGBALPHA))) {
            converted = FreeImage_ConvertTo24Bits(bitmap);
            if (!converted) return false;
            source = converted;
        }
        MP_UI_SetSourceIsFloat(0);
        if (multithreaded) {
            MP_MT_FIBitmap24ToRGB48(w, h, source, int(FreeImage_GetPitch(source)), rgb48);
        } else {
            // The line width in bytes divided by w: 3 for 24 bits, 4 for 32. Example: w=100 at 24
            // bits gives 300/100 = 3.
            const int bytesPerPixel = int(FreeImage_GetLine(source) / unsigned(w));
            for (int r = 0; r < h; ++r) {
                const BYTE* in = FreeImage_GetScanLine(source, r);
                unsigned short* out = targetRow(r);
                for (int x = 0; x < w; ++x, in += bytesPerPixel) {
                    // An 8-bit value is shifted into the high byte, so 255 becomes 65280, not
                    // 65535.
                    out[3 * x + 0] = static_cast<unsigned short>(in[FI_RGBA_RED] << 8);
                    out[3 * x + 1] = static_cast<unsigned short>(in[FI_RGBA_GREEN] << 8);
                    out[3 * x + 2] = static_cast<unsigned short>(in[FI_RGBA_BLUE] << 8);
                }
            }
        }
        if (converted) FreeImage_Unload(converted);
        break;
    }
    // A 16-bit grey sample is copied into all three channels.
    case FIT_UINT16:
        MP_UI_SetSourceIsFloat(0);
        for (int r = 0; r < h; ++r) {
            const auto* in = reinterpret_cast<const unsigned short*>(FreeImage_GetScanLine(bitmap, r));
            unsigned short* out = targetRow(r);
            for (int x = 0; x < w; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
        }
        break;
    case FIT_RGB16:
    case FIT_RGBA16: {
        MP_UI_SetSourceIsFloat(0);
        // RGBA16 always takes the single-threaded loop, where stride 4 skips the alpha sample.
        if (type == FIT_RGB16 && multithreaded) {
            MP_MT_FIBitmap48ToRGB48(w, h, bitmap, int(FreeImage_GetPitch(bitmap)), rgb48);
            break;
        }
        const int stride = type == FIT_RGB16 ? 3 : 4;
        for (int r = 0; r < h; ++r) {
            const auto* in = reinterpret_cast<const unsigned short*>(FreeImage_GetScanLine(bitmap, r));
            unsigned short* out = targetRow(r);
            for (int x = 0; x < w; ++x) {
                out[3 * x + 0] = in[stride * x + 0];
                out[3 * x + 1] = in[stride * x + 1];
                out[3 * x + 2] = in[stride * x + 2];
            }
        }
        break;
    }
    // Each sample becomes ((s - minimum) / range) raised to the exponent, so the measured minimum
    // maps to 0 and the maximum to 1. A FIT_FLOAT value fills all three channels.
    case FIT_FLOAT:
    case FIT_RGBAF: {
        MP_UI_SetSourceIsFloat(1);
        const int stride = type == FIT_FLOAT ? 1 : 4;
        const int channels = type == FIT_FLOAT ? 1 : 3;
        float minimum = 0.0f, exponent = 1.0f, range = 1.0f;
        NormaliseFloatBitmap(bitmap, w, h, stride, channels, &minimum, &exponent, &range);
        for (int r = 0; r < h; ++r) {
            const auto* in = reinterpret_cast<const float*>(FreeImage_GetScanLine(bitmap, r));
            unsigned short* out = targetRow(r);
            for (int x = 0; x < w; ++x) {
                // The engine's float load rounding: pow in single precision, truncating conversion.
                if (type == FIT_FLOAT) {
                    const unsigned short v = MP_FloatToUShort(MP_pow((in[x] - minimum) / range, exponent));
                    out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
                } else {
                    for (int c = 0; c < 3; ++c)
                        out[3 * x + c] = MP_FloatToUShort(MP_pow((in[4 * x + c] - minimum) / range, exponent));
                }
            }
        }
        break;
    }
    // RGBF is not normalised: each sample goes straight through pow with 1/gamma, and rowSamples
    // walks all three channels of a row.
    case FIT_RGBF:
        MP_UI_SetSourceIsFloat(1);
        if (multithreaded) {
            MP_FIBitmapFloatToRGB48(w, h, bitmap, int(FreeImage_GetPitch(bitmap)), rgb48);
        } else {
            const float exponent = 1.0f / MP_UI_GetGamma();
            for (int r = 0; r < h; ++r) {
                const auto* in = reinterpret_cast<const float*>(FreeImage_GetScanLine(bitmap, r));
                unsigned short* out = targetRow(r);
                for (std::size_t i = 0; i < rowSamples; ++i) out[i] = MP_FloatToUShort(MP_pow(in[i], exponent));
            }
        }
        break;
    // Other FreeImage types (for example FIT_DOUBLE or FIT_INT32) leave rgb48 unwritten and return
    // false.
    default:
        written = false;
        break;
    }
    if (written) {
        // Runs after every successful conversion when the options service exists, and is skipped
        // otherwise.
        if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
    }
    return written;
}

// ---- Taking sizes ----------------------------------------------------------------------------------

namespace {

// The engine's load bounds (each side at most 32767, at most 536,870,911 pixels).
bool WithinLoadBounds(int w, int h)
{
    // The product is taken in 64 bits. Example: 32767 x 32767 = 1,073,676,289 fails the pixel
    // limit although each side passes, while 23170 x 23170 = 536,848,900 fits.
    return w <= 32767 && h <= 32767 && std::int64_t(w) * std::int64_t(h) <= 536870911;
}

}  // namespace

// Does not free the bitmap. The path is set before the bounds check, so an oversized file leaves
// the path set and the sizes unchanged.
bool CExposure::SetupFromBitmap(const QString& path, FIBITMAP* bitmap)
{
    const QString name = Helper::GetFileName(path);
    if (!bitmap) {
        HDRProgressThread::PostMessage(1, name + ": " + Tr("IExposure", "Datei konnte nicht geladen werden."), 2);
        return false;
    }
    SetFilePath(path);
    const int w = int(FreeImage_GetWidth(bitmap));
    const int h = int(FreeImage_GetHeight(bitmap));
    if (!WithinLoadBounds(w, h)) {
        HDRProgressThread::PostMessage(
            1, name + ": " + Tr("IExposure", "Bilddatei übersteigt die Maximalgröße der 64-Bit Version."), 2);
        return false;
    }
    m_iWidth = w;
    m_iHeight = h;
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(w), float(h), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    return true;
}

// Like CExposure::SetupFromBitmap but without messages, and with a fixed preview-size argument of
// 0.05 instead of the user's preview-size setting.
bool CExposureBatch::SetupFromBitmap(const QString& path, FIBITMAP* bitmap)
{
    if (!bitmap) return false;
    SetFilePath(path);
    const int w = int(FreeImage_GetWidth(bitmap));
    const int h = int(FreeImage_GetHeight(bitmap));
    if (!WithinLoadBounds(w, h)) return false;
    m_iWidth = w;
    m_iHeight = h;
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(w), float(h), 0.05f, &pw, &ph, &scale);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    return true;
}

// ---- CExposureBatch buffers -------------------------------------------------------------------------

bool CExposureBatch::AllocateBuffers()
{
    // Only the current resolution's scratch plane and weight map are made. The base step still
    // allocates both RGB48 buffers.
    if (RuntimeState::IsPreviewMode()) {
        const std::size_t preview = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
        FreeBlock(m_pScratchPreview);
        m_pScratchPreview = NewBlock<unsigned short>(preview, false);
        if (!m_pWeightMapPreview) m_pWeightMapPreview = NewBlock<short>(preview, false);
        if (!m_pScratchPreview || !m_pWeightMapPreview) {
            PostOutOfMemory();
            return false;
        }
    } else {
        const std::size_t full = Samples(m_iWidth, m_iHeight, 1);
        FreeBlock(m_pScratch);
        m_pScratch = NewBlock<unsigned short>(full, false);
        if (!m_pWeightMap) m_pWeightMap = NewBlock<short>(full, false);
        if (!m_pScratch || !m_pWeightMap) {
            PostOutOfMemory();
            return false;
        }
    }
    return IExposure::AllocateBuffers();
}

void CExposureBatch::ClearMasks()
{
    // Unlike CExposure::ClearMasks, there is no once-only flag: the current resolution's scratch
    // plane and weight map are zeroed on every call.
    if (RuntimeState::IsPreviewMode()) {
        const std::size_t n = Samples(m_iPreviewWidth, m_iPreviewHeight, 1);
        if (m_pScratchPreview) std::memset(m_pScratchPreview, 0, n * sizeof(unsigned short));
        if (m_pWeightMapPreview) std::memset(m_pWeightMapPreview, 0, n * sizeof(short));
    } else {
        const std::size_t n = Samples(m_iWidth, m_iHeight, 1);
        if (m_pScratch) std::memset(m_pScratch, 0, n * sizeof(unsigned short));
        if (m_pWeightMap) std::memset(m_pWeightMap, 0, n * sizeof(short));
    }
}
