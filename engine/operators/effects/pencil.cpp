#include "pencil.h"

#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "luminance_plane.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "shared_tables.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr int kCombo = 3;
constexpr int kGeometry = 4;
constexpr int kMinRadius = 2;
// Slots of the context's free operation values.
constexpr int kDiffExponent = 0;   // e + 0.001
constexpr int kHardness = 1;       // g

// H[i] = (i / 65535)^g: how dark a stroke of mean difference i / 65535 is drawn.
float g_hardnessTable[MP_FRAME_TABLE_ENTRIES];

const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// Entry of a value that should lie in 0..1 in a 65,536-step table; values outside (from a record without
// limits) read the nearest end.
inline int tableIndex(float v)
{
    const float s = v * 65535.0f;
    if (!(s > 0.0f)) return 0;
    return s >= 65535.0f ? 65535 : static_cast<int>(s);
}

// Stroke strength u of pixel (x, y), 0..1: the mean table difference of the window's luminances to the
// centre's, shifted and stretched so that the weak differences of flat areas draw nothing.
inline float strokeAt(const MP_EffectsContext& c, const MP_Params* params, int x, int y, bool interior)
{
    const unsigned short* lum = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    const int centre = lum[std::size_t(y) * width + std::size_t(x)];
    const float* diff = MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN - centre;
    float sum = 0.0f;
    int visited = 0;
    auto add = [&](int, int, int column, int row) {
        sum += diff[lum[std::size_t(row) * width + std::size_t(column)]];
        ++visited;
    };
    if (interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    const float a = (sum / float(visited) - 0.4f) * 1.66666f;
    if (!(a >= 0.0f)) return 0.0f;
    return g_hardnessTable[tableIndex(a)];
}

// The columns of a row whose window is neither cut nor wrapped.
struct Interior {
    int start;
    int end;
    bool contains(int x) const { return x >= start && x < end; }
};

Interior interiorOf(const MP_EffectsContext& c, const MP_Params* params)
{
    Interior i{};
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), &i.start, &i.end);
    return i;
}

// The drawing of pixel (x, y) over the photograph's colour s: m x E + (1 - m) x s per channel, E the grey
// paper darkened by the stroke or, with colour, the stroke in the pixel's own colour.
template <bool Colour>
inline MP_Color3f drawingOf(const MP_EffectsContext& c, const MP_Params* params, const Interior& interior, int x,
                            int y, MP_Color3f s)
{
    const float u = strokeAt(c, params, x, y, interior.contains(x));
    const float m = MP_CurveTable[c.maskBuffer[std::size_t(y) * std::size_t(c.width) + std::size_t(x)]];
    const float paper = 1.0f - u;
    auto channel = [&](float v) {
        const float e = Colour ? paper + u * v : paper;
        return m * e + (1.0f - m) * v;
    };
    return {channel(s.r), channel(s.g), channel(s.b)};
}

template <bool Colour>
void blendRows(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const Interior interior = interiorOf(c, t.params);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f s, int x) { return drawingOf<Colour>(c, t.params, interior, x, y, s); });
    }
}

// The plain tasks' walk: `pixel` gets the row's offset in pixels, the pixel's place and its source and
// destination samples. A template, so each task keeps its own inlined loop.
template <typename Pixel>
inline void pencilRows(TaskFuncParams t, Pixel pixel)
{
    const MP_EffectsContext& c = ctx(t);
    const Interior interior = interiorOf(c, t.params);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        const unsigned short* s = c.sourcePixels + row * 3;
        unsigned short* d = c.imagePixels + row * 3;
        for (int x = 0; x < c.width; ++x) pixel(c, interior, row, x, y, s + std::size_t(x) * 3, d + std::size_t(x) * 3);
    }
}

}   // namespace

int MP_PencilPaintRadius(const MP_Params* params)
{
    const float r = 25.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    if (!std::isfinite(r) || !(r >= float(kMinRadius))) return kMinRadius;
    return r >= float(MP_FRAME_MAX_RADIUS) ? MP_FRAME_MAX_RADIUS : static_cast<int>(r);
}

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_PencilPaintTableTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const float e = c.opValue[kDiffExponent], g = c.opValue[kHardness];
    for (int i = t.start; i < t.end; ++i) {
        const float x = float(i) / 65535.0f;
        const float d = std::pow(x, e);
        MP_DiffPowAt(i) = d;
        MP_DiffPowAt(-i - 1) = d;
        g_hardnessTable[i] = std::pow(x, g);
    }
    MP_MT_SplineTableSliceRow2(t);
}

void MP_PencilPaintTask(TaskFuncParams t)
{
    pencilRows(t, [&](const MP_EffectsContext& c, const Interior& interior, std::size_t row, int x, int y,
                      const unsigned short* s, unsigned short* d) {
        const float u = strokeAt(c, t.params, x, y, interior.contains(x));
        const float m = MP_CurveTable[c.maskBuffer[row + std::size_t(x)]];
        // Both terms together stay within 0..65535; the store only guards rounding at the top.
        const float paper = (1.0f - u) * 65535.0f * m;
        for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FrameStore16((1.0f - m) * float(s[ch]) + paper);
    });
}

void MP_ColorPencilPaintTask(TaskFuncParams t)
{
    pencilRows(t, [&](const MP_EffectsContext& c, const Interior& interior, std::size_t, int x, int y,
                      const unsigned short* s, unsigned short* d) {
        const MP_Color3f base{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
        const MP_Color3f f = drawingOf<true>(c, t.params, interior, x, y, base);
        d[0] = MP_FloatToUShort(f.r);
        d[1] = MP_FloatToUShort(f.g);
        d[2] = MP_FloatToUShort(f.b);
    });
}

void MP_PencilPaintBlendTask(TaskFuncParams t) { blendRows<false>(t); }
void MP_ColorPencilPaintBlendTask(TaskFuncParams t) { blendRows<true>(t); }

// ---- Drivers -----------------------------------------------------------------------------------------------

namespace {

// Defined after the tasks it starts, so a build of this file inside another namespace starts its own.
int runPencil(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
              MP_SliceWorker direct, MP_SliceWorker blended)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int radius = (MP_PencilPaintRadius)(params);   // the name alone: no lookup by argument type
    unsigned short* lum = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!lum)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blend = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kCombo, kGeometry, &blend))
        return MP_OUTOFMEMORY;
    MP_FrameWrapTable wrap;
    if (c.panorama != 0 && !wrap.build(width))
        return MP_OUTOFMEMORY;
    c.wrapColumns = c.panorama != 0 ? wrap.columns() : nullptr;
    c.maskBuffer = lum;
    c.kernelRadius = radius;
    c.loopStep = 1;
    const float s = params->p[0][0], h = params->p[1][0];
    c.opValue[kDiffExponent] = 1.0f - (s * 0.16f + 0.74f) + 0.001f;
    c.opValue[kHardness] = (1.0f - h) * 0.5f + 0.4f;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminancePlaneSlice, block, height);
    MP_FrameRunTablePass(MP_PencilPaintTableTask, block);
    MP_FrameRunBandPasses(blend ? blended : direct, block, height, MP_ProgressCadence::EveryPass);
    c.wrapColumns = nullptr;   // the table dies with the run
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelPencilPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return runPencil(width, height, src, dst, params, MP_PencilPaintTask, MP_PencilPaintBlendTask);
}

int MP_MT_calcPixelColorPencilPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                    MP_Params* params)
{
    return runPencil(width, height, src, dst, params, MP_ColorPencilPaintTask, MP_ColorPencilPaintBlendTask);
}

bool MP_RegisterPencilDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelPencilPaint", MP_MT_calcPixelPencilPaint);
    ok = MP_RegisterDriver("MP_calcPixelColorPencilPaint", MP_MT_calcPixelColorPencilPaint) && ok;
    return ok;
}
