#include "channel_transform.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "progress.h"
#include "tonal.h"
#include "tonal_context.h"
#include "weighted_bw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kTableSize = 65536;

// The transform's result per channel and 16-bit value: the power function per value is the whole cost,
// and a table of the same per-value result is bit-identical to evaluating it per pixel.
unsigned short g_transform[3][kTableSize];
// Channel histograms of the weighed RGB, one set per counting task (merged afterwards: no locks, and the
// same counts as a count on one thread). Process-wide, like every engine table.
constexpr int kHistogramTasks = 8;
std::uint32_t g_channelHistograms[kHistogramTasks][3][kTableSize];

struct FreeBlock {
    void operator()(void* p) const { MP_Free(p); }
};
using SampleBlock = std::unique_ptr<unsigned short[], FreeBlock>;

const MP_TonalContext& ctxOf(const TaskFuncParams& t) { return *static_cast<const MP_TonalContext*>(t.context); }

void reportProgress(float fraction)
{
    const MP_DriverProgress& span = MP_DriverProgressContext;
    HDRProgressThread::UpdateProgress(span.step, span.offset + span.scale * fraction);
}

std::size_t processedBytes(int width, int height, int dstBytesPerPixel)
{
    return std::size_t(width) * std::size_t(height) * std::size_t(std::max(dstBytesPerPixel, 6));
}

// Entries [start, end) of the three per-channel tables, with the reciprocal formed per task as the
// per-pixel form does.
void RGBTransformTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    for (int ch = 0; ch < 3; ++ch) {
        const float lo = 0.975f * c.chPoint[3 * ch];   // the black point pulled down by 2.5 % once more
        const float gamma = c.chPoint[3 * ch + 1];
        const float k = 1.0f / (c.chPoint[3 * ch + 2] - lo);
        for (int v = t.start; v < t.end; ++v) {
            float x = (MP_UShortToFloat(static_cast<unsigned short>(v)) - lo) * k;
            if (x < 0.0f) x = 0.0f;   // written so that a NaN passes unchanged and is stored as 0
            if (x > 1.0f) x = 1.0f;
            g_transform[ch][v] = MP_FloatToUShort(std::pow(x, gamma));
        }
    }
}

// Rows [start, end) of the source into the histogram set of task `index`, cleared first.
void WeighedRGBHistogramSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    auto& h = g_channelHistograms[t.index];
    std::memset(h, 0, sizeof(h));
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; i += 3) {
        ++h[0][c.src[i]];
        ++h[1][c.src[i + 1]];
        ++h[2][c.src[i + 2]];
    }
}

} // namespace

void MP_MT_RGBTransformSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; i += 3) {
        c.chOut[i] = g_transform[0][c.src[i]];
        c.chOut[i + 1] = g_transform[1][c.src[i + 1]];
        c.chOut[i + 2] = g_transform[2][c.src[i + 2]];
    }
}

void MP_MT_WeighedRGBChannelSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const int ch = c.chChannel;
    const float low = c.chLow, s = c.chScale;
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3 + std::size_t(ch);
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; i += 3)
        c.chOut[i] = MP_FloatToUShort(std::clamp((MP_UShortToFloat(c.src[i]) - low) * s, 0.0f, 1.0f));
}

int MP_MT_calcPixelRGBTransform(int width, int height, unsigned short* src, unsigned short* dst, int,
                                int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    auto& c = MP_TonalCtx;
    float point[9];
    for (int ch = 0; ch < 3; ++ch) {
        const float bs = params->p[3 * ch][0], gs = params->p[3 * ch + 1][0], ws = params->p[3 * ch + 2][0];
        const float d = 1.0f - 2.0f * gs;
        point[3 * ch] = bs * 0.999f;
        point[3 * ch + 1] = 1.0f + 0.99f * MP_sign(d) * std::pow(std::fabs(d), 1.5f);
        point[3 * ch + 2] = ws * 0.999f + 0.001f;
    }
    MP_LayerBlend blend = MP_getLayerBlend(*params, 9);

    // Allocated before the blend decision, as the operator always did.
    SampleBlock processed(static_cast<unsigned short*>(MP_Malloc(processedBytes(width, height, dstBytesPerPixel))));
    if (!processed) {
        reportProgress(1.0f);
        return MP_OUTOFMEMORY;
    }
    for (int ch = 0; ch < 3; ++ch)
        if (point[3 * ch + 2] < point[3 * ch]) point[3 * ch] = point[3 * ch + 2] - 0.001f;

    if (MP_calcGeometrySets(width, height, 10, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;
    const bool blended = MP_needsBlendedPath(blend);

    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    std::copy(point, point + 9, c.chPoint);
    c.chOut = blended ? processed.get() : dst;
    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    MP_MT_RunTablePass(RGBTransformTableSlice, block, kTableSize);
    MP_MT_RunRowPasses(MP_MT_RGBTransformSlice, block, height, MP_ProgressCadence::EveryEighthPass);

    if (blended) {
        // The blend passes of the tonal blend step on the row prepared above.
        c.blendProcessed = processed.get();
        c.bwGeometryRow = 10;
        c.bwLayerMethod = blend.method;
        c.bwOpacity = blend.opacity;
        c.bwGeometryNeeded = blend.geometryNeeded;
        MP_MT_RunRowPasses(MP_MT_TonalBlendSlice, block, height, MP_ProgressCadence::None);
        c.blendProcessed = nullptr;
    }
    reportProgress(1.0f);
    c.chOut = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelWeighedRGB(int width, int height, unsigned short* src, unsigned short* dst, int,
                              int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    float clip[3];
    for (int ch = 0; ch < 3; ++ch)
        clip[ch] = std::pow(params->p[ch][0], 1.5f) * 0.25f + 0.0001f;

    SampleBlock processed(static_cast<unsigned short*>(MP_Malloc(processedBytes(width, height, dstBytesPerPixel))));
    if (!processed) return MP_OUTOFMEMORY;

    auto& c = MP_TonalCtx;
    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.chOut = processed.get();
    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;

    const std::int64_t pixels = std::int64_t(width) * height;
    const float B = float(1.0 / double(pixels));
    const int T = std::max(1, MP_UI_GetIdealThreadCount());
    // The three channel histograms, counted in one parallel pass over the source (the processed image is
    // written only afterwards, so the source is the same for all three channels).
    const int counters = std::min(T, kHistogramTasks);
    for (int i = 0; i < counters; ++i) {
        block.start = int(std::int64_t(i) * height / counters);
        block.end = int(std::int64_t(i + 1) * height / counters);
        block.index = i;
        MP_MT_StartTask(WeighedRGBHistogramSlice, block);   // every set is cleared, empty bands too
    }
    MP_MT_WaitForTasks();
    for (int ch = 0; ch < 3; ++ch) {
        float low = 0.0f;
        std::int64_t cumulative = 0;
        for (int k = 0; k < kTableSize; ++k) {
            for (int i = 0; i < counters; ++i) cumulative += g_channelHistograms[i][ch][k];
            if (float(double(cumulative) * double(B)) <= clip[ch]) low = float(k) / 65535.0f;
        }
        c.chChannel = ch;
        c.chLow = low;
        c.chScale = 1.0f - low > 0.0f ? 1.0f / (1.0f - low) : 1.0f;
        // One pass of T tasks, every one started even when its band is empty.
        int start = 0;
        for (int i = 1; i <= T; ++i) {
            const int end = int(std::min<std::int64_t>(std::int64_t(i) * height / T, height));
            block.start = start;
            block.end = std::max(start, end);
            block.index = i - 1;
            MP_MT_StartTask(MP_MT_WeighedRGBChannelSlice, block);
            start = block.end;
        }
        MP_MT_WaitForTasks();
    }
    reportProgress(0.5f);
    // After an abort no channel task ran and the processed image holds nothing: its copy would put
    // uninitialised memory into the destination, which instead keeps what it held.
    const int result =
        MP_UI_GetAbort() ? MP_SUCCESS : MP_MT_TonalBlendStep(width, height, src, processed.get(), dst, 4, params, false);
    reportProgress(1.0f);
    c.chOut = nullptr;
    return result;
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterChannelTransformDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelRGBTransform", MP_MT_calcPixelRGBTransform);
    ok = MP_RegisterDriver("MP_calcPixelWeighedRGB", MP_MT_calcPixelWeighedRGB) && ok;
    return ok;
}
