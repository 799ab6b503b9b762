/*
 * Implements three per-pixel colour operators, Posterize, Pop-Art and Psychedelic, as drivers over
 * the shared artistic context. Each driver guards its input, reads its slider rows into the
 * context and prepares the context. It then runs one table pass, which must come first because the
 * workers read the table, and then band passes of row workers. Plain workers store the effect
 * directly; Full workers go through MP_blendRow with the layer blend. Pop-Art and Psychedelic
 * write into a scratch block that is copied to dst at the end, while Posterize writes through the
 * context's imagePixels as prepared.
 */
#include "posterize_popart_psycho.h"

#include "blend_rows.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "sampling.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Row indices of the layer-method and geometry-set elements, one pair per operator, matching the
// row lists in the header.
constexpr int kPosterCombo = 1, kPosterGeometry = 2;
constexpr int kPopCombo = 5, kPopGeometry = 6;
constexpr int kPsychoCombo = 4, kPsychoGeometry = 5;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// The step of a "Abstufungen" value: (top - top v) x 0.99 + 0.005, v held to 0..1 (a value from a file beyond
// 1 could make the step 0, and every factor of the table not a number).
float stepOf(const MP_Params* params, int row, float fallback, float top)
{
    // Example: Posterize's default v = 0.48 with top 0.3 gives (0.3 - 0.144) x 0.99 + 0.005 =
    // 0.15944, and v = 1 gives the smallest step, 0.005.
    const float v = MP_FrameSlider01(MP_ArtisticRowValue(params, row, fallback));
    return (top - top * v) * 0.99f + 0.005f;
}

// ---- Posterize ------------------------------------------------------------------------------------------

struct LumWeights14 {
    // Weights scaled by 2^14, so the weighted sum shifted right by 14 lands in 0..65535 when the
    // weights sum to 1.
    std::int64_t r, g, b;
    explicit LumWeights14(const MP_Params* p)
        : r(std::int64_t(p->lumr * 16384.0f)), g(std::int64_t(p->lumg * 16384.0f)), b(std::int64_t(p->lumb * 16384.0f))
    {
    }
    // The 14-bit luminance as a table index; weights from a file need not sum to 1, so it is clamped.
    float factor(const unsigned short* s) const
    {
        // 64-bit products, because 65535 x 16384 per term already passes a quarter of the 32-bit
        // range and file weights may exceed 1.
        const std::int64_t i = (s[0] * r + s[1] * g + s[2] * b) >> 14;
        return MP_OperatorLUT[std::clamp<std::int64_t>(i, 0, 65535)];
    }
};

// The body of MP_HsvShift; the workers call this (a call with a colour argument would also find the public
// name through its argument type).
MP_Color3f hsvShift(MP_Color3f colour, float dh, float ds)
{
    const float r = colour.r, g = colour.g, b = colour.b;
    const float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    float cr = mx - mn;
    // Holding the chroma above 0 keeps the hue divisions finite; a grey gets saturation 0.001 /
    // mx.
    if (!(cr > 0.0f)) cr = 0.001f;
    float h = 0.0f, sa = 0.0f, v = 0.0f;
    // Black (mx = 0) leaves h, sa and v at 0, so every case below returns 0 in each channel.
    if (mx != 0.0f) {
        sa = cr / mx;
        if (mx == r)
            h = 60.0f * ((g - b) / cr);
        else if (mx == g)
            h = 60.0f * ((b - r) / cr + 2.0f);
        else
            h = 60.0f * ((r - g) / cr + 4.0f);
        if (h < 0.0f) h += 360.0f;
        v = std::min(mx, 1.0f);
    }
    float s2 = sa + ds;
    // Holds the saturation to 0.001..1; a NaN fails both comparisons and becomes 0.001.
    s2 = s2 > 1.0f ? 1.0f : (s2 >= 0.001f ? s2 : 0.001f);
    float hp = h + dh;
    // A hue that is not finite returns the colour unchanged rather than looping below.
    if (!std::isfinite(hp)) return colour;
    // Whole turns one at a time keep the designed rounding; a turn from a file far beyond any slider is
    // brought near the range first so the loops stay short.
    if (std::fabs(hp) > 36000.0f) hp = std::fmod(hp, 360.0f);
    while (hp < 0.0f) hp += 360.0f;
    while (hp >= 360.0f) hp -= 360.0f;
    // Example: hp = 30 gives sector 0 with fr = 0.5, and case 0 returns (v, v(1 - 0.5 s2), v(1 -
    // s2)).
    const float hs = hp * (1.0f / 60.0f);
    const float kf = std::floor(hs);
    const float fr = hs - kf;
    const float p = v * (1.0f - s2), qq = v * (1.0f - s2 * fr), tt = v * (1.0f - s2 * (1.0f - fr));
    switch (static_cast<int>(kf)) {
    case 0: return {v, tt, p};
    case 1: return {qq, v, p};
    case 2: return {p, v, tt};
    case 3: return {p, qq, v};
    case 4: return {tt, p, v};
    case 5: return {v, p, qq};
    default: return colour;
    }
}

// ---- Pop art --------------------------------------------------------------------------------------------

// The copy a row or column falls into: the number of k in 1..9 with t x >= k W (floor(t x / W) for t <= 10).
int copyIndex(std::int64_t tx, int extent)
{
    // Counts thresholds, not division, so tx may be any non-negative value. Example: t = 3, W =
    // 100, x = 50 gives tx = 150, which passes only k = 1, so the copy index is 1.
    int n = 0;
    for (int k = 1; k <= 9; ++k)
        if (tx >= std::int64_t(k) * extent) ++n;
    return n;
}

// Where copy pixel t x samples: reduced by the extent while greater than it (equal to it wraps to 0 in the
// sampler).
float copySample(std::int64_t tx, int extent)
{
    while (tx > extent) tx -= extent;
    // Example: tx = 150 with extent 100 gives 50; tx = 200 stays 200, because only values strictly
    // above the extent are reduced.
    return float(tx);
}

// Per-row part of the copy lookup (copy row cy and sample y sy), computed once per row instead of
// once per pixel.
struct PopRow {
    int cy;
    float sy;
    PopRow(const MP_ArtisticContext& c, int y)
    {
        const std::int64_t ty = std::int64_t(c.popCopies) * y;
        cy = copyIndex(ty, c.height);
        sy = copySample(ty, c.height);
    }
};

MP_Color3f popColour(const MP_ArtisticContext& c, const MP_Params* params, const PopRow& row, int x)
{
    const int t = c.popCopies;
    const std::int64_t tx = std::int64_t(t) * x;
    // Copies are numbered row by row: q = cx + t cy.
    const int q = copyIndex(tx, c.width) + t * row.cy;
    // Example: t = 2, cd = 1 and q = 3 give (3 x 0.8 / 4 - 0.4) x 360 = 72 degrees; copy 0 always
    // turns by -144 degrees plus hueTurn.
    const float ho = (float(q) * c.colourDistance * 0.8f / float(t * t) - 0.4f) * 360.0f;
    const MP_Color3f s = MP_tex2D16intBilinearSeemless(copySample(tx, c.width), row.sy, c.width, c.height,
                                                       c.sourcePixels);
    // Quantises like Posterize, but takes the luminance of the bilinear float sample, not of a
    // 14-bit integer sum.
    const float l = params->lumr * s.r + params->lumg * s.g + params->lumb * s.b;
    const float f = MP_OperatorLUT[MP_ArtisticTableIndex(l)];
    const MP_Color3f h = hsvShift(s, c.hueTurn + ho, c.saturationShift);
    // The factor may exceed 1, so each channel is capped at 1 after the hue step.
    return {std::min(1.0f, h.r * f), std::min(1.0f, h.g * f), std::min(1.0f, h.b * f)};
}

// ---- Psychedelic ----------------------------------------------------------------------------------------

MP_Color3f psychoColour(const MP_ArtisticContext& c, const MP_Params* params, MP_Color3f c0)
{
    const float l = params->lumr * c0.r + params->lumg * c0.g + params->lumb * c0.b;
    // Example: l = 0.75, cd = 2.5 (the default) and hr = 0 turn the hue by 360 x 0.25 x 2.5 = 225
    // degrees.
    const float dh = 360.0f * (l - 0.5f) * c.colourDistance + c.hueTurn;
    const MP_Color3f cs = hsvShift(c0, dh, c.saturationShift);
    // w from the curve at the pixel's luminance mixes the turned colour (weight w) with the source
    // (weight 1 - w).
    const float w = MP_CurveTable[MP_ArtisticTableIndex(l)];
    const float nw = 1.0f - w;
    return {w * cs.r + nw * c0.r, w * cs.g + nw * c0.g, w * cs.b + nw * c0.b};
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

inline void store(unsigned short* d, MP_Color3f v)
{
    d[0] = MP_FloatToUShort(v.r);
    d[1] = MP_FloatToUShort(v.g);
    d[2] = MP_FloatToUShort(v.b);
}

// Scratch block, frame header and geometry sets of a run that computes into scratch; null when either fails.
unsigned short* prepareScratchRun(MP_ArtisticContext& c, int width, int height, const unsigned short* src,
                                  unsigned short* dst, MP_Params* params, int comboRow, int geometryRow,
                                  bool* blended)
{
    // 6 bytes per pixel: three 16-bit channels.
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, 6));
    // A scratch block that was obtained is still abandoned when the prepare step fails; either
    // failure returns null.
    if (!scratch || !MP_ArtisticPrepare(&c, width, height, src, dst, params, comboRow, geometryRow, blended))
        return nullptr;
    // Assigned only after a successful prepare; the workers write through imagePixels, so their
    // output lands in scratch.
    c.imagePixels = scratch;
    return scratch;
}

}   // namespace

// ---- Shared pieces ---------------------------------------------------------------------------------------------

void MP_Worker_BuildPosterizeTable(TaskFuncParams t)
{
    const float s = ctx(t).posterStep;
    // The task range is clipped to the table, so a slice past its end writes nothing.
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_OPERATOR_LUT_SIZE); ++i) {
        // Entry 0 would divide 0 by 0.
        if (i == 0) {
            MP_OperatorLUT[0] = 0.0f;
            continue;
        }
        const float v = float(i) / 65535.0f;
        // Example: s = 0.15944 and i = 32768 (v about 0.5) give fmod about 0.0217, so the factor
        // is about 0.957 x 0.99 + 0.005, roughly 0.952. The channels are scaled so that the
        // luminance drops to its step.
        MP_OperatorLUT[i] = ((v - std::fmod(v, s)) / v) * 0.99f + 0.005f;
    }
}

MP_Color3f MP_HsvShift(MP_Color3f colour, float dh, float ds)
{
    return hsvShift(colour, dh, ds);
}

// ---- Workers -----------------------------------------------------------------------------------------------

void MP_Worker_PosterizePlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const LumWeights14 w(t.params);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float f = w.factor(s);
            // The factor may exceed 1, so the product is capped at 65535 before the cast.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned short>(std::min(65535.0f, float(s[k]) * f));
        }
    }
}

void MP_Worker_PosterizeFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const LumWeights14 w(t.params);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        // The effect reads only its own source pixel, which the row form has not written yet.
        MP_blendRow(s, c.imagePixels + row, 0, c.width, y, blend, t.params, [&w, s](MP_Color3f c0, int x) {
            const float f = w.factor(s + 3 * x);
            // Capped at 1 in the float domain, as the plain worker caps at 65535.
            return MP_Color3f{std::min(1.0f, c0.r * f), std::min(1.0f, c0.g * f), std::min(1.0f, c0.b * f)};
        });
    }
}

void MP_Worker_PopartPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const PopRow r(c, y);
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) store(d + 3 * x, popColour(c, t.params, r, x));
    }
}

void MP_Worker_PopartFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const PopRow r(c, y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) { return popColour(c, t.params, r, x); });
    }
}

void MP_Worker_PsychoPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) store(d + 3 * x, psychoColour(c, t.params, sourceColour(s + 3 * x)));
    }
}

void MP_Worker_PsychoFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f c0, int) { return psychoColour(c, t.params, c0); });
    }
}

// ---- Drivers ----------------------------------------------------------------------------------------------

int MP_MT_calcPixelPosterize(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    // MP_FrameGuard sets rc for a null pointer or an empty size; a false result returns that code.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    // Set before the table pass, which reads posterStep.
    c.posterStep = stepOf(params, 0, 0.48f, 0.3f);
    bool blended = false;
    // A failed prepare returns MP_OUTOFMEMORY before any pass has written.
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kPosterCombo, kPosterGeometry, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunTablePass(MP_Worker_BuildPosterizeTable, block);
    MP_FrameRunBandPasses(blended ? MP_Worker_PosterizeFull : MP_Worker_PosterizePlain, block, height,
                          MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelPopart(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    const float copies = MP_ArtisticRowValue(params, 0, 0.12f) * 9.01f + 1.0f;
    // Example: the default v = 0.12 gives 2.0812, so t = 2; v = 1 gives 10.01, held to 10;
    // anything below 1 becomes 1.
    c.popCopies = copies >= 10.0f ? 10 : (copies >= 1.0f ? static_cast<int>(copies) : 1);
    c.hueTurn = (MP_ArtisticRowValue(params, 1, 0.5f) - 0.5f) * 360.0f;
    c.saturationShift = MP_ArtisticRowValue(params, 2, 0.5f) * 2.0f - 1.0f;
    // The default gives cd = 1.
    c.colourDistance = MP_ArtisticRowValue(params, 3, 0.0f) * 10.0f + 1.0f;
    // The default v = 1 gives the finest step, 0.005.
    c.posterStep = stepOf(params, 4, 1.0f, 0.5f);
    bool blended = false;
    // Copies read the source away from the pixel they write: the result goes through the scratch block. A
    // missing block is a failure, not a success with nothing done.
    unsigned short* scratch = prepareScratchRun(c, width, height, src, dst, params, kPopCombo, kPopGeometry, &blended);
    if (!scratch)
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // Pop-Art shares the Posterize table, built from its own step.
    MP_FrameRunTablePass(MP_Worker_BuildPosterizeTable, block);
    MP_FrameRunBandPasses(blended ? MP_Worker_PopartFull : MP_Worker_PopartPlain, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    // Only here does dst receive the result.
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, 6));
    return MP_SUCCESS;
}

int MP_MT_calcPixelPsycho(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    c.hueTurn = (MP_ArtisticRowValue(params, 0, 0.5f) - 0.5f) * 360.0f;
    c.saturationShift = MP_ArtisticRowValue(params, 1, 0.5f) * 2.0f - 1.0f;
    // Unlike Pop-Art's cd, there is no + 1, so v = 0 gives no luminance-driven turn.
    c.colourDistance = MP_ArtisticRowValue(params, 2, 0.25f) * 10.0f;
    bool blended = false;
    unsigned short* scratch =
        prepareScratchRun(c, width, height, src, dst, params, kPsychoCombo, kPsychoGeometry, &blended);
    if (!scratch)
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    // psychoColour reads MP_CurveTable, not MP_OperatorLUT, so this pass uses the gradation slice
    // instead of the posterize table.
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    MP_FrameRunBandPasses(blended ? MP_Worker_PsychoFull : MP_Worker_PsychoPlain, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    MP_FrameCopyResult(dst, scratch, MP_FrameImageBytes(width, height, 6));
    return MP_SUCCESS;
}

bool MP_RegisterPosterizePopartPsychoDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelPosterize", MP_MT_calcPixelPosterize);
    // The call comes before && ok, so every key is attempted even after a failure.
    ok = MP_RegisterDriver("MP_calcPixelPopart", MP_MT_calcPixelPopart) && ok;
    ok = MP_RegisterDriver("MP_calcPixelPsycho", MP_MT_calcPixelPsycho) && ok;
    return ok;
}
