/*
 * Implements three effects that grow with a pixel's distance from a line taken from the
 * parameters: tilt-shift (blur, then a colour curve), tilt colour (a mix towards luminance times a
 * tint) and tilt gamma (a gamma curve). Each driver checks its frame, writes slider values and the
 * line into the shared MP_NeighbourhoodCtx, prepares the images, and then runs band passes. The
 * workers read that context back through the task's context pointer. Whether the plain or the
 * blending worker runs depends on what MP_PointPrepareImages returns. Any lookup tables a worker
 * indexes are filled by a table pass before the band passes start.
 */
#include "tilt.h"

#include "bilateral_walk.h"
#include "blend_rows.h"
#include "common/log.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "lens_geometry.h"
#include "mp_math.h"
#include "mp_state.h"
#include "point_rows.h"
#include "shared_tables.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Row indices handed to MP_PointPrepareImages, and for tilt-shift also to MP_FrameBlendPixel. Each
// one lies just past or on the operator's last slider row: the tests fill rows 0..3 for shift and
// colour and rows 0..2 for gamma.
constexpr int kShiftCombo = 4;
constexpr int kShiftGeometry = 5;
constexpr int kColourCombo = 4;
constexpr int kColourGeometry = 5;
constexpr int kGammaCombo = 3;
constexpr int kGammaGeometry = 4;

// Valid only for blocks built by MP_FrameBlock with &MP_NeighbourhoodCtx as the context, which
// every driver below does.
const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

MP_LineDistance lineOf(const MP_NeighbourhoodContext& c)
{
    return MP_LineDistance(c.width, c.height, c.tiltLine);
}

// The four values are x1, y1, x2, y2 of the line, in that order, taken from the first four entries
// of one parameter row.
void readLine(MP_NeighbourhoodContext& c, const MP_Params* params, int row)
{
    for (int k = 0; k < 4; ++k) c.tiltLine[k] = params->p[row][k];
}

// ---- TiltShift -----------------------------------------------------------------------------------------

// The colour of one pixel (c0 normalised) at distance D from the line: blurred by the sharpness curve, then
// the colour curve with the channel sum kept.
template <bool Interior>
MP_Color3f tiltShiftColour(const MP_NeighbourhoodContext& c, const MP_Params* params, const MP_LineDistance& line,
                           MP_Color3f c0, int x, int y)
{
    // v = (min(2D, 1))^s from the sharpness table. At D = 0, v is 0, so pixels on the line are
    // never blurred. At slider 0 (s = 0.001), any D > 0 gives v close to 1.
    const float D = line.at(x, y);
    const float v = MP_CurveTable[MP_FrameStore16(MP_fmin(2.0f * D, 1.0f) * 65535.0f)];
    float col[3] = {c0.r, c0.g, c0.b};
    // Below 0.025 the neighbourhood walk is skipped entirely, so there is no blur cost near the
    // line.
    if (v > 0.025f) {
        std::int64_t sum[3] = {0, 0, 0};
        std::int64_t count = 0;
        const unsigned short* src = c.sourcePixels;
        const std::size_t width = std::size_t(c.width);
        // Only the column and row arguments are used. Each visited neighbour adds its raw 16-bit
        // RGB to 64-bit sums, and the count gives the divisor for the mean.
        auto add = [&](int, int, int column, int row) {
            const unsigned short* n = src + 3 * (std::size_t(row) * width + std::size_t(column));
            sum[0] += n[0];
            sum[1] += n[1];
            sum[2] += n[2];
            ++count;
        };
        // The caller reports per pixel whether it is interior, and that choice picks which walk
        // visits the neighbours.
        if (Interior)
            MP_FrameWalkInterior(c, params, x, y, add);
        else
            MP_FrameWalk(c, params, x, y, add);
        // No sample (a walk that finds no neighbour on a tiny image): the pixel is not blurred.
        if (count > 0) {
            // Folds the 1/65535 scaling and the 1/count mean into one factor, computed in double
            // and then rounded to float.
            const float factor = static_cast<float>((1.0 / 65535.0) / double(count));
            // Three lerps towards the mean m give m + (1 - v)^3 (c - m). For example, v = 0.5
            // keeps one eighth of the pixel's difference from the mean.
            for (int k = 0; k < 3; ++k) {
                const float m = float(sum[k]) * factor;
                const float a = m * v + (1.0f - v) * col[k];
                const float b = m * v + (1.0f - v) * a;
                col[k] = m * v + (1.0f - v) * b;
            }
        }
    }
    // l1 is the channel sum before the colour curve. The curve output is rescaled to that sum, so
    // an equal-channel pixel maps back onto itself.
    const float l1 = col[0] + col[1] + col[2];
    float t[3];
    // Clamped index: a mix above 1 must not wrap round to the dark end of the curve.
    for (int k = 0; k < 3; ++k) t[k] = MP_PowTable[MP_FrameStore16(col[k] * 65535.0f)];
    const float l2 = t[0] + t[1] + t[2];
    // All-black curve output (l2 = 0) falls back to f = 1 instead of dividing by zero.
    const float f = l2 > 0.0f ? l1 / l2 : 1.0f;
    return {MP_fmin(t[0] * f, 1.0f), MP_fmin(t[1] * f, 1.0f), MP_fmin(t[2] * f, 1.0f)};
}

// ---- TiltColor -----------------------------------------------------------------------------------------

// The luminance-times-tint mix of one pixel with its luminance partly restored; channels and tint on one scale
// (16-bit for the plain worker, 0..1 for the blending one), weights divided by that scale's white.
struct TiltColour {
    // tint is on the channel scale. The weights divided by white bring L onto 0..1 on either
    // scale, so the 0.001 in k has the same meaning for both workers.
    float tint[3], wr, wg, wb, band, intensity;

    TiltColour(const MP_NeighbourhoodContext& c, const MP_Params* params, float white)
        : tint{c.lensTint[0] * white, c.lensTint[1] * white, c.lensTint[2] * white}, wr(params->lumr / white),
          wg(params->lumg / white), wb(params->lumb / white), band(c.tiltBand), intensity(c.tiltIntensity)
    {
    }
    // M = min(2 D band, 1), and band is twice the "Breite" slider. The pixel is mixed towards L x
    // tint by M. k then blends between keeping the mix (intensity 0) and scaling it back to the
    // original luminance L (intensity 1).
    MP_Color3f apply(MP_Color3f v, float D, float white) const
    {
        float M = MP_fmin(D * 2.0f * band, 1.0f);
        if (M != M)
            M = 0.0f;   // a line given as NaN: no distance, no effect
        const float L = wr * v.r + wg * v.g + wb * v.b;
        const float n[3] = {M * L * tint[0] + (1.0f - M) * v.r, M * L * tint[1] + (1.0f - M) * v.g,
                            M * L * tint[2] + (1.0f - M) * v.b};
        const float L2 = wr * n[0] + wg * n[1] + wb * n[2];
        const float k = (1.0f - intensity) + intensity * L / (L2 + 0.001f);
        return {MP_fmin(n[0] * k, white), MP_fmin(n[1] * k, white), MP_fmin(n[2] * k, white)};
    }
};

// ---- TiltGamma -----------------------------------------------------------------------------------------

// Share of the gamma curve at distance D: min(D^(2q), 1), q = (w + 1) / 2. NaN (a line given as NaN) counts as
// on the line.
float gammaShare(float D, float q)
{
    // pow(x, 1) is x exactly: the default softness needs no power per pixel.
    const float D2 = D * D;
    const float Z = MP_fmin(q == 1.0f ? D2 : MP_pow(D2, q), 1.0f);
    // A NaN fails the comparison and returns 0, the same as a pixel on the line.
    return Z > 0.0f ? Z : 0.0f;
}

}   // namespace

float MP_TiltShiftColourExponent(float slider)
{
    float e = slider;
    if (e < 0.5f)
        e = e * 0.25f;
    if (e >= 0.5f)
        e = e - 0.375f;
    return e * 10.0f;
}

// Linear from 1.9 (slider 0) down to 0.1 (slider 1), cubed above 1. Slider 0 gives 6.859, slider
// 0.5 gives exactly 1, and the two pieces meet at 1.
float MP_TiltGammaExponent(float slider)
{
    const float g = (1.0f - slider) * 1.8f + 0.1f;
    return g > 1.0f ? g * g * g : g;
}

// Fills both tilt-shift tables over this task's index range. norm divides by ln(2)^ct, so entry
// 65535 of the colour curve is 1.
void MP_MT_TiltShiftTablesSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float ct = c.powExponent;
    const float s = c.auxExponent;
    const float norm = 1.0f / MP_pow(MP_log(2.0f), ct);
    for (int i = t.start; i < t.end && i < MP_POW_TABLE_SIZE; ++i) {
        const float x = float(i) * (1.0f / 65535.0f);
        MP_PowTable[i] = MP_pow(MP_log(x + 1.0f), ct) * norm;
        MP_CurveTable[i] = MP_pow(x, s);
    }
}

void MP_MT_TiltGammaIntTableSlice(TaskFuncParams t)
{
    const float gamma = ctx(t).powExponent;
    for (int i = t.start; i < t.end && i < MP_INT_TABLE_SIZE; ++i) {
        // Index 0 is evaluated as index 1, which is why the plain gamma worker lifts black to
        // entry 1's value, as the tests expect.
        const float v = MP_pow(float(i > 1 ? i : 1) * (1.0f / 65535.0f), gamma);
        // Clamped: a gamma below 0 from a damaged record must not overflow the 14-bit mix.
        MP_IntCurveTable[i] = MP_FrameStore16(v * 65535.0f);
    }
}

// Plain tilt-shift worker: it converts each source pixel to 0..1 and writes the 16-bit result into
// imagePixels. The reach stored in opInt[0] by the driver bounds the rows walked.
void MP_MT_TiltShiftSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    MP_BilateralRows(c, t.start, t.end, c.opInt[0], [&](std::size_t i, int x, int y, bool interior) {
        const unsigned short* s = c.sourcePixels + 3 * i;
        const MP_Color3f c0{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
        const MP_Color3f o = interior ? tiltShiftColour<true>(c, t.params, line, c0, x, y)
                                      : tiltShiftColour<false>(c, t.params, line, c0, x, y);
        unsigned short* d = c.imagePixels + 3 * i;
        d[0] = MP_FloatToUShort(o.r);
        d[1] = MP_FloatToUShort(o.g);
        d[2] = MP_FloatToUShort(o.b);
    });
}

// Blending variant: MP_FrameBlendPixel supplies the base colour c0 to the callback and blends the
// result using the geometry row.
void MP_MT_TiltShiftBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    MP_BilateralRows(c, t.start, t.end, c.opInt[0], [&](std::size_t i, int x, int y, bool interior) {
        MP_FrameBlendPixel(c, t.params, kShiftGeometry, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                           [&](MP_Color3f c0) {
                               return interior ? tiltShiftColour<true>(c, t.params, line, c0, x, y)
                                               : tiltShiftColour<false>(c, t.params, line, c0, x, y);
                           });
    });
}

// Plain colour worker: it stays on the 16-bit scale (white 65535) and stores through the clamping
// MP_FrameStore16.
void MP_MT_TiltColorSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    const TiltColour tc(c, t.params, 65535.0f);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            const MP_Color3f o = tc.apply({float(s[0]), float(s[1]), float(s[2])}, line.at(x, y), 65535.0f);
            d[0] = MP_FrameStore16(o.r);
            d[1] = MP_FrameStore16(o.g);
            d[2] = MP_FrameStore16(o.b);
        }
    }
}

// Blending colour worker: the base colour is on 0..1, so the tint and weights are built with white
// 1.
void MP_MT_TiltColorBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    const TiltColour tc(c, t.params, 1.0f);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) { return tc.apply(base, line.at(x, y), 1.0f); });
    }
}

// Fixed-point mix: M is the curve share in 1/16384 steps. M = 16384 gives the table value and M =
// 0 gives the source. The largest product, 16384 x 65535, still fits in int because the table
// entries are clamped to 16 bits.
void MP_MT_TiltGammaSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    // "Weichheit" 0.5 makes tiltSoftness 1 and q exactly 1, which takes gammaShare's branch
    // without pow.
    const float q = (c.tiltSoftness + 1.0f) * 0.5f;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const int M = static_cast<int>(gammaShare(line.at(x, y), q) * 16384.0f);
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<unsigned short>((M * MP_IntCurveTable[s[k]] + (16384 - M) * int(s[k])) >> 14);
        }
    }
}

// Blending gamma worker: it lerps each 0..1 channel by the float share Z towards MP_PowTable,
// which the driver fills with the power-table pass.
void MP_MT_TiltGammaBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LineDistance line = lineOf(c);
    const float q = (c.tiltSoftness + 1.0f) * 0.5f;
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        const float Z = gammaShare(line.at(x, y), q);
                        auto curve = [&](float v) {
                            return v * (1.0f - Z) + Z * MP_PowTable[MP_FrameStore16(v * 65535.0f)];
                        };
                        return MP_Color3f{curve(base.r), curve(base.g), curve(base.b)};
                    });
    }
}

int MP_MT_calcPixelTiltShift(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    int step = 1;
    // Radius from the "Radius" slider; the loop step comes back through step.
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, nullptr);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // The sharpness exponent s runs from 0.001 (slider 0) to 3.991 (slider 1).
    c.auxExponent = params->p[1][0] * 3.99f + 0.001f;
    c.powExponent = MP_TiltShiftColourExponent(params->p[2][0]);
    readLine(c, params, 3);

    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    // Tilt-shift renders into this scratch image and copies it to dst only after all band passes.
    unsigned short* scratch = MP_GetBuffer(imageBytes);
    if (!scratch) {
        if (MP_UI_GetLogOutput())
            LogPrintf("MP_calcPixelTiltShift: scratch block not allocated (%d)\n", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    // The scratch buffer stands in for dst here, so the workers' imagePixels point into it.
    const bool blended = MP_PointPrepareImages(c, width, height, src, scratch, params, kShiftCombo, kShiftGeometry);
    c.kernelRadius = r;
    c.loopStep = step;
    c.opInt[0] = MP_BilateralWalkReach(params, r);   // read by the band workers
    const TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_TiltShiftTablesSlice, block);
    MP_invalidatePowTables();   // MP_PowTable holds the colour curve now, not the cached builder's
    MP_FrameRunBandPasses(blended ? MP_MT_TiltShiftBlendSlice : MP_MT_TiltShiftSlice, block, height,
                          MP_ProgressCadence::EveryPass);
    // Runs last; until here dst has not been written by this driver.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    return MP_SUCCESS;
}

int MP_MT_calcPixelTiltColor(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    // Doubling the slider means the default 0.5 gives band 1, so the effect is full at D = 0.5.
    c.tiltBand = 2.0f * params->p[0][0];
    c.tiltIntensity = params->p[1][0];
    readLine(c, params, 2);
    for (int k = 0; k < 3; ++k) c.lensTint[k] = params->p[3][2 + k];
    const bool blended = MP_PointPrepareImages(c, width, height, src, dst, params, kColourCombo, kColourGeometry);
    // No table pass: the colour workers compute directly from the context and write into dst.
    MP_FrameRunBandPasses(blended ? MP_MT_TiltColorBlendSlice : MP_MT_TiltColorSlice,
                          MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params), height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelTiltGamma(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.powExponent = MP_TiltGammaExponent(params->p[0][0]);
    // Doubled so that the default slider 0.5 yields q = 1 in the workers.
    c.tiltSoftness = 2.0f * params->p[1][0];
    readLine(c, params, 2);
    const bool blended = MP_PointPrepareImages(c, width, height, src, dst, params, kGammaCombo, kGammaGeometry);
    const TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Each worker reads its own table: the blending one (i/65535)^gamma on the 0..1 scale, the plain one the
    // 16-bit curve in MP_IntCurveTable.
    if (blended)
        MP_FrameRunPowTablePass(block);
    else
        MP_FrameRunTablePass(MP_MT_TiltGammaIntTableSlice, block);
    MP_FrameRunBandPasses(blended ? MP_MT_TiltGammaBlendSlice : MP_MT_TiltGammaSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

// Each registration runs even after an earlier one fails, because the call sits before && ok. The
// result is true only if all three succeed.
bool MP_RegisterTiltDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelTiltShift", MP_MT_calcPixelTiltShift);
    ok = MP_RegisterDriver("MP_calcPixelTiltColor", MP_MT_calcPixelTiltColor) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTiltGamma", MP_MT_calcPixelTiltGamma) && ok;
    return ok;
}
