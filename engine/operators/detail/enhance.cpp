#include "enhance.h"

#include "bilateral_walk.h"
#include "chromatic_aberration.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "luminance_plane.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

MP_EnhanceContext MP_EnhanceCtx;
TaskFuncParams MP_EnhanceBlock{};
float MP_EnhanceRootTable[MP_ENHANCE_ROOT_TABLE_SIZE];
float MP_HueMatchTable[MP_HUE_MATCH_TABLE_SIZE];

namespace {

enum class Enhancer { Edge, Hue, Artwork };

struct EnhancerRows {
    const char* key;
    int comboRow;
    int geometryRow;
};

EnhancerRows rowsOf(Enhancer kind)
{
    switch (kind) {
    case Enhancer::Edge: return {"MP_calcPixelEnhance", 4, 5};
    case Enhancer::Hue: return {"MP_calcPixelColorEnhance", 4, 5};
    case Enhancer::Artwork: break;
    }
    return {"MP_calcPixelArtworkEnhance", 2, 3};
}

const MP_EnhanceContext& ctx(const TaskFuncParams& t)
{
    return *static_cast<const MP_EnhanceContext*>(t.context);
}

// The frame's walk around (x, y): unclipped for interior columns, clipped or wrapped otherwise. Both give the
// same samples in the same order, so the sums do not depend on which one a pixel takes.
template <bool Interior, class Fn>
inline void walk(const MP_EnhanceContext& c, const MP_Params* params, int x, int y, Fn&& fn)
{
    if (Interior)
        MP_FrameWalkInterior(c, params, x, y, static_cast<Fn&&>(fn));
    else
        MP_FrameWalk(c, params, x, y, static_cast<Fn&&>(fn));
}

inline float magnitude(const MP_Color3f& col)
{
    return std::sqrt(col.r * col.r + col.g * col.g + col.b * col.b);
}

inline MP_Color3f scaled(const MP_Color3f& col, float f)
{
    return {col.r * f, col.g * f, col.b * f};
}

// ---- Per pixel -----------------------------------------------------------------------------------------

// Edge enhancer: delta = sum w R[d] / sum w, the factor F from macro and micro detail, mixed into the colour by
// the gradation curve at the pixel's own luminance.
template <bool Interior>
MP_Color3f edgeEnhanced(const MP_EnhanceContext& c, const MP_Params* params, std::size_t i, int x, int y,
                        const MP_Color3f& col)
{
    const int lum0 = c.maskBuffer[i];
    const float* weight = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - lum0;
    const float* root = MP_EnhanceRootTable + MP_ENHANCE_ROOT_TABLE_ORIGIN - lum0;
    const unsigned short* plane = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    float num = 0.0f, den = 0.0f;
    walk<Interior>(c, params, x, y, [&](int kx, int ky, int column, int row) {
        const int lum1 = plane[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * weight[lum1];
        num += w * root[lum1];
        den += w;
    });
    if (!(den > 0.0f))
        return col;   // no sample: the pixel keeps its own colour instead of a NaN
    const float delta = num / den;
    const float d = c.edgeMacro, m = c.edgeMicro;
    const float f = (1.0f - d) + d * ((1.0f + 1.3f * delta) * (1.0f - m) + m * (1.0f + 5.0f * delta / (magnitude(col) + 0.001f)));
    const float g = MP_CurveTable[lum0];
    auto mix = [&](float v) { return v * (1.0f - g) + v * f * g; };
    return {mix(col.r), mix(col.g), mix(col.b)};
}

// Hue edge enhancer: tau measures how closely the pixel's direction in colour space follows the target's;
// pixels off the target (tau <= 0) keep their colour without reading the neighbourhood.
template <bool Interior>
MP_Color3f hueEnhanced(const MP_EnhanceContext& c, const MP_Params* params, std::size_t i, int x, int y,
                       const MP_Color3f& col, const MP_Vector3f& target)
{
    const float q = 1.0f / (magnitude(col) + 0.001f);
    const float sigma = std::fabs(target.x - col.r * q) + std::fabs(target.y - col.g * q) + std::fabs(target.z - col.b * q);
    const float level = (1.0f - sigma * 0.333333f) * 65535.0f;
    const int index = level > 0.0f ? (level < 65535.0f ? int(level) : 65535) : 0;
    const float tau = (MP_HueMatchTable[index] - 0.1f) / 0.9f;
    if (!(tau > 0.0f))
        return col;
    const int lum0 = c.maskBuffer[i];
    const float* weight = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - lum0;
    const float* power = MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN - lum0;
    const unsigned short* plane = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    float num = 0.0f, den = 0.0001f;   // the start keeps the quotient finite without any sample
    walk<Interior>(c, params, x, y, [&](int kx, int ky, int column, int row) {
        const int lum1 = plane[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * weight[lum1];
        num += w * power[lum1];
        den += w;
    });
    const float lambda = num / den;
    const float m = c.hueMicro;
    const float f = tau * ((1.0f - m) * (1.0f + lambda) + m * (1.0f + 5.0f * lambda * q)) + (1.0f - tau);
    return scaled(col, f);
}

// Artistic enhancer: the bilateral mean level a of the neighbourhood first, then the signed power of every
// sample against that mean rather than against the centre.
template <bool Interior>
MP_Color3f artworkEnhanced(const MP_EnhanceContext& c, const MP_Params* params, std::size_t i, int x, int y,
                           const MP_Color3f& col)
{
    const int lum0 = c.maskBuffer[i];
    const unsigned short* plane = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    const float* weight = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - lum0;
    float num = 0.0f, den = 0.0f;
    walk<Interior>(c, params, x, y, [&](int kx, int ky, int column, int row) {
        const int lum1 = plane[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * weight[lum1];
        num += w * float(lum1);
        den += w;
    });
    if (!(den > 0.0f))
        return col;   // no sample: the pixel keeps its own colour instead of a NaN
    const float mean = ((num / 65535.0f) / den) * 65535.0f;
    const int a = mean > 0.0f ? (mean < 65535.0f ? int(mean) : 65535) : 0;
    const float* weight2 = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - a;
    const float* power2 = MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN - a;
    float num2 = 0.0f, den2 = 0.0f;
    walk<Interior>(c, params, x, y, [&](int kx, int ky, int column, int row) {
        const int lum1 = plane[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * weight2[lum1];
        num2 += w * power2[lum1];
        den2 += w;
    });
    return scaled(col, num2 / den2 + 1.0f);
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

inline void storeClamped(unsigned short* d, const MP_Color3f& v)
{
    // MP_FloatToUShort clamps to 0..1 (NaN to 0) and truncates.
    d[0] = MP_FloatToUShort(v.r);
    d[1] = MP_FloatToUShort(v.g);
    d[2] = MP_FloatToUShort(v.b);
}

// Rows of one worker: the frame's three column ranges, interior pixels through the unclipped walk.
// Blend: the engine's blend sequence with the operator's geometry row; otherwise the clamped store.
template <Enhancer Kind, bool Blend>
void enhanceRows(const TaskFuncParams& t)
{
    const MP_EnhanceContext& c = ctx(t);
    const MP_Params* params = t.params;
    const int geometryRow = rowsOf(Kind).geometryRow;
    const MP_Vector3f target = MP_NormalizeVector(c.hueTarget[0] + 0.001f, c.hueTarget[1] + 0.001f,
                                                  c.hueTarget[2] + 0.001f);
    MP_BilateralRows(c, t.start, t.end, c.walkReach, [&](std::size_t i, int x, int y, bool interior) {
        const unsigned short* s = c.sourcePixels + 3 * i;
        unsigned short* d = c.imagePixels + 3 * i;
        auto effect = [&](MP_Color3f col) {
            if (Kind == Enhancer::Edge)
                return interior ? edgeEnhanced<true>(c, params, i, x, y, col) : edgeEnhanced<false>(c, params, i, x, y, col);
            if (Kind == Enhancer::Hue)
                return interior ? hueEnhanced<true>(c, params, i, x, y, col, target)
                                : hueEnhanced<false>(c, params, i, x, y, col, target);
            return interior ? artworkEnhanced<true>(c, params, i, x, y, col) : artworkEnhanced<false>(c, params, i, x, y, col);
        };
        if (Blend)
            MP_FrameBlendPixel(c, params, geometryRow, x, y, s, d, effect);
        else
            storeClamped(d, effect(sourceColour(s)));
    });
}

// Entry i and its mirror -i of A (MP_DiffWeightTable).
inline void writeInverseDifference(int i, float x)
{
    const float a = 1.0f / (x + 0.001f);
    MP_DiffWeightAt(i) = a;
    MP_DiffWeightAt(-i) = a;
}

// Entry i and its mirror -i of P (MP_DiffPowTable): -(i / 65535)^e, +(i / 65535)^e.
inline void writeSignedPower(int i, float x, float e)
{
    const float p = std::pow(x, e);
    MP_DiffPowAt(i) = -p;
    MP_DiffPowAt(-i) = p;
}

}   // namespace

void MP_MT_EnhanceTableSlice(TaskFuncParams t)
{
    MP_MT_GradationTableSlice(t);   // MP_CurveTable from row 3
    const int end = std::min(t.end, MP_FRAME_TABLE_ENTRIES);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) / 65535.0f;
        writeInverseDifference(i, x);
        const float r = std::sqrt(x);
        MP_EnhanceRootTable[MP_ENHANCE_ROOT_TABLE_ORIGIN + i] = -r;
        MP_EnhanceRootTable[MP_ENHANCE_ROOT_TABLE_ORIGIN - i] = r;
    }
}

void MP_MT_ColorEnhanceTableSlice(TaskFuncParams t)
{
    const float e = ctx(t).exponent;
    const int end = std::min(t.end, MP_FRAME_TABLE_ENTRIES);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) / 65535.0f;
        writeSignedPower(i, x, e);
        writeInverseDifference(i, x);
        MP_HueMatchTable[i] = std::pow(x, 24.0f);
    }
}

void MP_MT_ArtworkEnhanceTableSlice(TaskFuncParams t)
{
    const float e = ctx(t).exponent;
    const int end = std::min(t.end, MP_FRAME_TABLE_ENTRIES);
    for (int i = t.start; i < end; ++i) {
        const float x = float(i) / 65535.0f;
        writeSignedPower(i, x, e);
        writeInverseDifference(i, x);
    }
}

void MP_MT_EnhanceSlice(TaskFuncParams t) { enhanceRows<Enhancer::Edge, true>(t); }
void MP_MT_ColorEnhanceSlice(TaskFuncParams t) { enhanceRows<Enhancer::Hue, true>(t); }
void MP_MT_ArtworkEnhanceSlice(TaskFuncParams t) { enhanceRows<Enhancer::Artwork, true>(t); }
void MP_MT_EnhanceFastSlice(TaskFuncParams t) { enhanceRows<Enhancer::Edge, false>(t); }
void MP_MT_ColorEnhanceFastSlice(TaskFuncParams t) { enhanceRows<Enhancer::Hue, false>(t); }
void MP_MT_ArtworkEnhanceFastSlice(TaskFuncParams t) { enhanceRows<Enhancer::Artwork, false>(t); }

// The drivers come after the workers they start, so a build of this file inside another namespace starts
// its own workers.
namespace {

// ---- Drivers -------------------------------------------------------------------------------------------

int runEnhance(Enhancer kind, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const EnhancerRows rows = rowsOf(kind);
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;

    // 1. Radius, step (k limited to 500 before the step), radial scale.
    int step = 1;
    float weightScale = 0.0f;
    const int k = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    if (kind == Enhancer::Artwork)
        weightScale = 1.0f / float(k * k);   // practically unweighted in space

    // 2. Luminance plane and, in panorama mode, the run's wrap table.
    unsigned short* plane = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!plane) {
        MP_FrameLogFailure(rows.key, "no luminance plane", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    const int panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    MP_FrameWrapTable wrap;
    if (panorama && !wrap.build(width)) {
        MP_FrameLogFailure(rows.key, "no wrap table", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry sets: without their tables every weight would read 0 and the run would change nothing.
    if (!MP_FramePrepareGeometry(rows.key, width, height, rows.geometryRow, params))
        return MP_OUTOFMEMORY;

    // 4. Luminance plane.
    MP_EnhanceContext& c = MP_EnhanceCtx;
    c.width = width;
    c.height = height;
    c.loopStep = step;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.maskBuffer = plane;
    c.valueBuffer = nullptr;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_EnhanceBlock, &c, params);
    MP_FrameRunLuminancePass(kind == Enhancer::Edge ? MP_MT_LuminanceSliceB : MP_MT_LuminancePlaneSlice, block,
                             height);

    // 5. Radial weights of k (and the columns a row's half-width adds beyond it), then the difference tables.
    MP_FrameRunKernelTablePass(&c, params, k, weightScale);
    switch (kind) {
    case Enhancer::Edge:
        c.edgeMacro = params->p[1][0];
        c.edgeMicro = params->p[2][0];
        break;
    case Enhancer::Hue:
        c.hueTarget[0] = params->p[3][2];
        c.hueTarget[1] = params->p[3][3];
        c.hueTarget[2] = params->p[3][4];
        c.hueMicro = params->p[2][0];
        c.exponent = 1.0f - 0.5f * params->p[1][0];
        break;
    case Enhancer::Artwork:
        c.exponent = 0.5f - 0.5f * params->p[1][0] + 0.001f;
        break;
    }
    block = MP_FrameBlock(&MP_EnhanceBlock, &c, params);
    MP_FrameRunTablePass(kind == Enhancer::Edge  ? MP_MT_EnhanceTableSlice
                         : kind == Enhancer::Hue ? MP_MT_ColorEnhanceTableSlice
                                                 : MP_MT_ArtworkEnhanceTableSlice,
                         block);

    // 6. Worker, 7. main pass with progress after every pass.
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    c.walkReach = MP_BilateralWalkReach(params, k);
    MP_FrameSetLayerBlend(&c, params, rows.comboRow);
    const bool blended = MP_DetailUseBlend(c);
    MP_SliceWorker worker = nullptr;
    switch (kind) {
    case Enhancer::Edge: worker = blended ? MP_MT_EnhanceSlice : MP_MT_EnhanceFastSlice; break;
    case Enhancer::Hue: worker = blended ? MP_MT_ColorEnhanceSlice : MP_MT_ColorEnhanceFastSlice; break;
    case Enhancer::Artwork: worker = blended ? MP_MT_ArtworkEnhanceSlice : MP_MT_ArtworkEnhanceFastSlice; break;
    }
    block = MP_FrameBlock(&MP_EnhanceBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);

    c.wrapColumns = nullptr;   // the table dies with this run
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelEnhance(int width, int height, unsigned short* src, unsigned short* dst, int /*srcBytesPerPixel*/,
                           int /*dstBytesPerPixel*/, MP_Params* params)
{
    return runEnhance(Enhancer::Edge, width, height, src, dst, params);
}

int MP_MT_calcPixelColorEnhance(int width, int height, unsigned short* src, unsigned short* dst,
                                int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    return runEnhance(Enhancer::Hue, width, height, src, dst, params);
}

int MP_MT_calcPixelArtworkEnhance(int width, int height, unsigned short* src, unsigned short* dst,
                                  int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    return runEnhance(Enhancer::Artwork, width, height, src, dst, params);
}

bool MP_RegisterEnhanceDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelEnhance", MP_MT_calcPixelEnhance);
    ok = MP_RegisterDriver("MP_calcPixelColorEnhance", MP_MT_calcPixelColorEnhance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelArtworkEnhance", MP_MT_calcPixelArtworkEnhance) && ok;
    return ok;
}
