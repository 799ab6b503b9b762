#include "channel_transform.h"

#include "blend_rows.h"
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

// The weighed RGB per channel and 16-bit value: the black-point stretch of each channel depends on that
// channel's value alone, so the three stretches are tables and the image is written in one pass, straight
// into the destination or through the blend (per-channel blend tables where the layer method keeps the
// channels apart). The processed image is still obtained first, so a run without memory for it fails as
// before any work; the tables leave it unwritten.
float g_weighedLow[3];
float g_weighedScale[3];
unsigned short g_weighed[3][kTableSize];
MP_ChannelBlendTables g_weighedBlend;

MP_LayerBlend weighedBlendOf(const MP_TonalContext& c)
{
    return {c.bwLayerMethod, c.bwOpacity, c.bwGeometryNeeded};
}

// Entries [start, end): the stretch of each channel, (v / 65535 - low) * scale clamped to 0..1 and stored.
void WeighedRGBTableSlice(TaskFuncParams t)
{
    for (int ch = 0; ch < 3; ++ch) {
        const float low = g_weighedLow[ch], s = g_weighedScale[ch];
        for (int v = t.start; v < t.end; ++v)
            g_weighed[ch][v] = MP_FloatToUShort(
                std::clamp((MP_UShortToFloat(static_cast<unsigned short>(v)) - low) * s, 0.0f, 1.0f));
    }
}

void WeighedRGBBlendTableSlice(TaskFuncParams t)
{
    constexpr int kChunk = 1024;
    float effect[3][kChunk];
    const float* const columns[3] = {effect[0], effect[1], effect[2]};
    const MP_LayerBlend blend = weighedBlendOf(ctxOf(t));
    for (int start = t.start; start < t.end; start += kChunk) {
        const int end = std::min(t.end, start + kChunk);
        for (int ch = 0; ch < 3; ++ch)
            for (int v = start; v < end; ++v) effect[ch][v - start] = MP_UShortToFloat(g_weighed[ch][v]);
        MP_fillChannelBlendTables(g_weighedBlend, start, end, columns, blend);
    }
}

void WeighedRGBDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    const unsigned short* r = g_weighed[0];
    const unsigned short* g = g_weighed[1];
    const unsigned short* b = g_weighed[2];
    for (std::size_t i = from; i < to; i += 3) {
        const unsigned short vr = r[c.src[i]], vg = g[c.src[i + 1]], vb = b[c.src[i + 2]];
        c.dst[i] = vr;
        c.dst[i + 1] = vg;
        c.dst[i + 2] = vb;
    }
}

void WeighedRGBTableBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = weighedBlendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_channelBlendRow(g_weighedBlend, c.src + row, c.dst + row, c.width, y, blend, t.params);
    }
}

// Layer methods that mix the channels: the pixel's stretched colour from the tables, then the blend.
void WeighedRGBBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = weighedBlendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.src + row;
        MP_blendRow(s, c.dst + row, 0, c.width, y, blend, t.params, [s](MP_Color3f, int x) {
            const unsigned short* p = s + 3 * std::size_t(x);
            return MP_Color3f{MP_UShortToFloat(g_weighed[0][p[0]]), MP_UShortToFloat(g_weighed[1][p[1]]),
                              MP_UShortToFloat(g_weighed[2][p[2]])};
        });
    }
}

// The image pass of the weighed RGB: geometry of row 4, layer effect of row 3, as the tonal blend step
// reads them. A failed geometry preparation writes no pixel.
int writeWeighedRGB(int width, int height, MP_Params* params, TaskFuncParams block)
{
    const int prepared = MP_calcGeometrySets(width, height, 4, params);
    if (prepared != MP_SUCCESS) return prepared;
    const MP_LayerBlend blend = MP_getLayerBlend(*params, 3);
    auto& c = MP_TonalCtx;
    c.bwGeometryRow = 4;
    c.bwLayerMethod = blend.method;
    c.bwOpacity = blend.opacity;
    c.bwGeometryNeeded = blend.geometryNeeded;
    MP_SliceWorker worker = WeighedRGBDirectSlice;
    if (MP_needsBlendedPath(blend)) {
        worker = WeighedRGBBlendSlice;
        if (MP_channelwiseBlend(blend)) {
            MP_MT_RunTablePass(WeighedRGBBlendTableSlice, block, kTableSize);
            worker = WeighedRGBTableBlendSlice;
        }
    }
    MP_MT_RunRowPasses(worker, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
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

    // The processed image's block (kept for the next run of the size): obtained, not written (see the tables).
    SampleBlock processed(static_cast<unsigned short*>(MP_Malloc(processedBytes(width, height, dstBytesPerPixel))));
    if (!processed) return MP_OUTOFMEMORY;

    auto& c = MP_TonalCtx;
    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;

    const std::int64_t pixels = std::int64_t(width) * height;
    const float B = float(1.0 / double(pixels));
    const int T = std::max(1, MP_UI_GetIdealThreadCount());
    // The three channel histograms, counted in one parallel pass over the source (the destination is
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
        g_weighedLow[ch] = low;
        g_weighedScale[ch] = 1.0f - low > 0.0f ? 1.0f / (1.0f - low) : 1.0f;
    }
    MP_MT_RunTablePass(WeighedRGBTableSlice, block, kTableSize);
    reportProgress(0.5f);
    // After an abort no task ran: the tables and the image are not what this run would write, and the
    // destination keeps what it held.
    const int result = MP_UI_GetAbort() ? MP_SUCCESS : writeWeighedRGB(width, height, params, block);
    reportProgress(1.0f);
    return result;
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterChannelTransformDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelRGBTransform", MP_MT_calcPixelRGBTransform);
    ok = MP_RegisterDriver("MP_calcPixelWeighedRGB", MP_MT_calcPixelWeighedRGB) && ok;
    return ok;
}
