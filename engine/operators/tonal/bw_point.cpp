#include "bw_point.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kTableEntries = 65536;
constexpr std::uint64_t kTableBytes = std::uint64_t(kTableEntries) * sizeof(unsigned short);

// Slider mapping of the manual operators, in single precision: the slider ends give exactly 0 and 1.0,
// and white - black is never below 0.002.
float blackFromSlider(float v) { return 0.499f * v; }
float whiteFromSlider(float v) { return 0.499f * v + 0.501f; }

void plainSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const unsigned short* tr = ctx.bwTable;
    const std::size_t stride = ctx.bwRGBRule ? kTableEntries : 0;   // the RGB point: R, G, B tables in a row
    const unsigned short* tg = tr + stride;
    const unsigned short* tb = tg + stride;
    if (ctx.width <= 0)
        return;
    const std::size_t rowSamples = std::size_t(ctx.width) * 3;
    for (int y = block.start; y < block.end; ++y) {
        const unsigned short* s = ctx.src + std::size_t(y) * rowSamples;
        unsigned short* d = ctx.dst + std::size_t(y) * rowSamples;
        if (ctx.bwHalf) {
            for (std::size_t i = 0; i < rowSamples; ++i)
                d[i] = static_cast<unsigned short>((unsigned(s[i]) + tr[s[i]]) >> 1);
        } else if (stride == 0) {
            for (std::size_t i = 0; i < rowSamples; ++i)   // one table for all three channels
                d[i] = tr[s[i]];
        } else {
            for (std::size_t i = 0; i < rowSamples; i += 3) {
                const unsigned short r = tr[s[i]], g = tg[s[i + 1]], b = tb[s[i + 2]];
                d[i] = r;
                d[i + 1] = g;
                d[i + 2] = b;
            }
        }
    }
}

// The blended form of the stretch: each channel's effect is its own table entry, so with a layer method
// that keeps the channels apart the whole blend goes through per-channel tables built once per run.
MP_ChannelBlendTables g_blendTables;

MP_LayerBlend blendOf(const MP_TonalContext& ctx) { return {ctx.bwLayerMethod, ctx.bwOpacity, ctx.bwGeometryNeeded}; }

void blendTableSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const std::size_t stride = ctx.bwRGBRule ? kTableEntries : 0;
    const unsigned short* tables[3] = {ctx.bwTable, ctx.bwTable + stride, ctx.bwTable + 2 * stride};
    constexpr int kChunk = 1024;
    float effect[3][kChunk];
    const float* const columns[3] = {effect[0], effect[1], effect[2]};
    for (int start = block.start; start < block.end; start += kChunk) {
        const int end = std::min(block.end, start + kChunk);
        for (int c = 0; c < 3; ++c)
            for (int v = start; v < end; ++v) effect[c][v - start] = MP_UShortToFloat(tables[c][v]);
        MP_fillChannelBlendTables(g_blendTables, start, end, columns, blendOf(ctx));
    }
}

void tableBlendSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const MP_LayerBlend blend = blendOf(ctx);
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * ctx.width * 3;
        MP_channelBlendRow(g_blendTables, ctx.src + row, ctx.dst + row, ctx.width, y, blend, block.params);
    }
}

void maskedSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    const unsigned short* tr = ctx.bwTable;
    const std::size_t stride = ctx.bwRGBRule ? kTableEntries : 0;
    const unsigned short* tg = tr + stride;
    const unsigned short* tb = tg + stride;
    const MP_LayerBlend blend = blendOf(ctx);
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * ctx.width * 3;
        const unsigned short* s = ctx.src + row;
        MP_blendRow(s, ctx.dst + row, 0, ctx.width, y, blend, block.params, [&](MP_Color3f, int x) {
            const unsigned short* p = s + 3 * std::size_t(x);
            return MP_Color3f{MP_UShortToFloat(tr[p[0]]), MP_UShortToFloat(tg[p[1]]), MP_UShortToFloat(tb[p[2]])};
        });
    }
}

// One pass of T x MP_TasksPerThread bands; band k ends at trunc(k * height / count) in single precision.
// Every band is started, empty ones too, as the design has it.
void runImagePass(MP_SliceWorker worker, TaskFuncParams block, int height)
{
    const int count = MP_UI_GetIdealThreadCount() * MP_TasksPerThread;
    int start = 0;
    for (int k = 1; k <= count; ++k) {
        const float e = std::trunc(float(k) * float(height) / float(count));
        int end = e >= float(height) ? height : int(e);
        if (k == count)
            end = height;   // float rounding must never leave the last rows without a band
        if (end < start)
            end = start;
        block.start = start;
        block.end = end;
        block.index = k - 1;
        MP_MT_StartTask(worker, block);
        start = end;
    }
    MP_MT_WaitForTasks();
}

// The image pass after the stretch tables: plain, through the blend tables, or pixel by pixel.
void runStretchPass(TaskFuncParams block, int height)
{
    const MP_TonalContext& ctx = MP_TonalCtx;
    if (!ctx.bwMasked) {
        runImagePass(plainSlice, block, height);
    } else if (MP_channelwiseBlend(blendOf(ctx))) {
        MP_MT_RunTablePass(blendTableSlice, block, kTableEntries);
        runImagePass(tableBlendSlice, block, height);
    } else {
        runImagePass(maskedSlice, block, height);
    }
}

TaskFuncParams makeBlock(MP_Params* params)
{
    TaskFuncParams block{};
    block.params = params;
    block.context = &MP_TonalCtx;
    return block;
}

void setImage(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
              MP_Params* params, unsigned short* table)
{
    MP_TonalContext& ctx = MP_TonalCtx;
    ctx.width = width;
    ctx.height = height;
    ctx.src = src;
    ctx.dst = dst;
    ctx.srcBpp = sbpp;
    ctx.dstBpp = dbpp;
    ctx.params = params;
    ctx.bwTable = table;
    ctx.bwRGBRule = 0;
    ctx.bwHalf = 0;
    ctx.bwMasked = 0;
    ctx.bwGeometryRow = 0;
    ctx.bwLayerMethod = 0;
    ctx.bwOpacity = 1.0f;
    ctx.bwGeometryNeeded = 0;
}

// bwpoint and its half-strength form: table from lummin/lummax, then the plain image pass.
int runBareStretch(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                   MP_Params* params, bool half)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    unsigned short* table = MP_GetBuffer(kTableBytes);
    if (!table)
        return MP_OUTOFMEMORY;
    setImage(width, height, src, dst, sbpp, dbpp, params, table);
    MP_TonalCtx.bwHalf = half ? 1 : 0;
    const TaskFuncParams block = makeBlock(params);
    MP_MT_RunTablePass(MP_MT_BWPointTableSlice, block, kTableEntries);
    runImagePass(plainSlice, block, height);
    return MP_SUCCESS;
}

// The geometry of `comboRow + 1` is prepared, then the path is chosen from the combo row and the
// prepared sets. A failed preparation writes no pixel.
int prepareBlend(int width, int height, MP_Params* params, int comboRow)
{
    const int geometryRow = comboRow + 1;
    const int prepared = MP_calcGeometrySets(width, height, geometryRow, params);
    if (prepared != MP_SUCCESS)
        return prepared;
    const MP_LayerBlend blend = MP_getLayerBlend(*params, comboRow);
    MP_TonalContext& ctx = MP_TonalCtx;
    ctx.bwGeometryRow = geometryRow;
    ctx.bwLayerMethod = blend.method;
    ctx.bwOpacity = blend.opacity;
    ctx.bwGeometryNeeded = blend.geometryNeeded;
    ctx.bwMasked = MP_needsBlendedPath(blend) ? 1 : 0;
    return MP_SUCCESS;
}

// Manual and automatic driver: one table from black/white, path by combo row `comboRow`.
int runBlendedStretch(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                      MP_Params* params, int comboRow, bool fromSliders)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    unsigned short* table = MP_GetBuffer(kTableBytes);
    if (!table)
        return MP_OUTOFMEMORY;   // reported, not swallowed: the caller's image was not stretched
    if (fromSliders) {
        params->lummin = blackFromSlider(params->p[0][0]);
        params->lummax = whiteFromSlider(params->p[1][0]);
    }
    setImage(width, height, src, dst, sbpp, dbpp, params, table);
    const int prepared = prepareBlend(width, height, params, comboRow);
    if (prepared != MP_SUCCESS)
        return prepared;
    const TaskFuncParams block = makeBlock(params);
    MP_MT_RunTablePass(MP_MT_BWPointTableSlice, block, kTableEntries);
    runStretchPass(block, height);
    return MP_SUCCESS;
}

} // namespace

void MP_MT_BWPointTableSlice(TaskFuncParams block)
{
    const MP_TonalContext& ctx = *static_cast<const MP_TonalContext*>(block.context);
    unsigned short* table = ctx.bwTable;
    const float black = block.params->lummin;
    const float range = block.params->lummax - black;
    if (!(range > 0.0f) && !ctx.bwRGBRule) {
        for (int i = block.start; i < block.end; ++i)
            table[i] = static_cast<unsigned short>(i);
        return;
    }
    const float f = range > 0.0f ? 1.0f / range : 1.0f;
    for (int i = block.start; i < block.end; ++i) {
        const float x = MP_UShortToFloat(static_cast<unsigned short>(i));
        const float v = (x - black) * f;   // two single-precision roundings, kept apart by -ffp-contract=off
        table[i] = MP_FloatToUShort(v);    // clamps to 0..1 (NaN to 0), product with 65535 in double, truncated
    }
}

int MP_MT_calcPixelbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params)
{
    return runBareStretch(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, false);
}

int MP_MT_calcPixelHalfWeighedbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                      int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runBareStretch(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, true);
}

int MP_MT_calcPixelmanualbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runBlendedStretch(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, 2, true);
}

int MP_MT_calcPixelautomaticbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runBlendedStretch(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, 0, false);
}

int MP_MT_calcPixelManualRGBpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    unsigned short* tables = MP_GetBuffer(3 * kTableBytes);
    if (!tables)
        return MP_OUTOFMEMORY;
    float black[3], white[3];
    for (int c = 0; c < 3; ++c) {
        black[c] = blackFromSlider(params->p[2 * c][0]);
        white[c] = whiteFromSlider(params->p[2 * c + 1][0]);
    }
    setImage(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, tables);
    const int prepared = prepareBlend(width, height, params, 6);
    if (prepared != MP_SUCCESS)
        return prepared;
    MP_TonalCtx.bwRGBRule = 1;
    const TaskFuncParams block = makeBlock(params);
    for (int c = 0; c < 3; ++c) {
        // The table worker reads the pair from the record, so each channel's pair passes through it.
        params->lummin = black[c];
        params->lummax = white[c];
        MP_TonalCtx.bwTable = tables + std::size_t(c) * kTableEntries;
        MP_MT_RunTablePass(MP_MT_BWPointTableSlice, block, kTableEntries);
    }
    MP_TonalCtx.bwTable = tables;
    runStretchPass(block, height);
    return MP_SUCCESS;
}

// Called from MP_RegisterTonalFamily. MP_MT_calcPixelHalfWeighedbwpoint has no key.
bool MP_RegisterBWPointDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelbwpoint", MP_MT_calcPixelbwpoint);
    ok = MP_RegisterDriver("MP_calcPixelmanualbwpoint", MP_MT_calcPixelmanualbwpoint) && ok;
    ok = MP_RegisterDriver("MP_calcPixelautomaticbwpoint", MP_MT_calcPixelautomaticbwpoint) && ok;
    ok = MP_RegisterDriver("MP_calcPixelManualRGBpoint", MP_MT_calcPixelManualRGBpoint) && ok;
    return ok;
}
