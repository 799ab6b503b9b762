/*
 * Four point operators (negative, sepia, gamma colour and sigmoid colour) each have a driver, a
 * plain band worker and a blending band worker. Every driver hands MP_PointRun its layer and
 * geometry row numbers, both workers and a preparation callback. The callback stores per-run
 * floats in groups of MP_NeighbourhoodCtx.opValue or fills the shared power tables, and the
 * workers read those values back, so it must finish before the band passes. Plain workers write
 * 16-bit channels directly, while blending workers compute an effect on float colours for
 * MP_FrameBlendPixel.
 */
#include "colour_styles.h"

#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "point_rows.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;

float* group(MP_FrameContext& c, int first) { return c.opValue + first; }
const float* group(const MP_FrameContext& c, int first) { return c.opValue + first; }

// Example: 70000.4 becomes 65535 and -3 becomes 0. The cast truncates the float toward zero.
inline int clampIndex(float v)
{
    // Selects rather than branches (maxss/minss); a NaN falls to 0.
    const float low = v > 0.0f ? v : 0.0f;
    return static_cast<int>(low < 65535.0f ? low : 65535.0f);
}

// Rows of a slider from a preset file may hold anything; the sigmoid's steepness needs 0..1.
inline float clampUnit(float v)
{
    // The negated comparison sends NaN to 0 as well.
    if (!(v > 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Visits rows [t.start, t.end) of an interleaved three-channel image and passes the same element
// offset into source and result. Offsets are formed in std::size_t so that width x height x 3
// cannot overflow int.
template <class Pixel>
void forEachPixel(const TaskFuncParams& t, Pixel&& pixel)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x) * 3;
            pixel(x, y, c.sourcePixels + i, c.imagePixels + i);
        }
    }
}

template <class Effect>
void blendEachPixel(const TaskFuncParams& t, Effect&& effect)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    forEachPixel(t, [&](int x, int y, const unsigned short* s, unsigned short* d) {
        MP_FrameBlendPixel(c, t.params, c.geometryRow, x, y, s, d, effect);
    });
}

// Sigmoid of one channel: lo and hi are the curve's values at 0 and 1, so the result is 0 at 0 and 1 at 1.
struct Sigmoid {
    float power, steepness, lo, span;
    // lo and hi are the logistic function at -k and k. With k = 1 they are 0.269 and 0.731, so
    // span is 0.462. The SigmoidColor driver keeps k between 1 and 4, so span never reaches zero.
    static Sigmoid of(float power, float steepness)
    {
        const float lo = 1.0f / (std::exp(steepness) + 1.0f);
        const float hi = 1.0f / (std::exp(-steepness) + 1.0f);
        return {power, steepness, lo, hi - lo};
    }
    float at(float x) const
    {
        // Logistic of k (2 x^a - 1), rescaled by lo and span. For x^a = 0.5, s = 0.5, and with k =
        // 1 the result is (0.5 - 0.269) / 0.462 = 0.5.
        const float s = 1.0f / (std::exp(-steepness * (2.0f * std::pow(x, power) - 1.0f)) + 1.0f);
        return (s - lo) / span;
    }
};

// Builds the three curves from group 1 (powers) and group 2 (steepnesses), which the SigmoidColor
// driver wrote before the band passes. Each task rebuilds them.
void sigmoidsOf(const TaskFuncParams& t, Sigmoid out[3])
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const float* powers = group(c, MP_COLOUR_GROUP1);
    const float* steepness = group(c, MP_COLOUR_GROUP2);
    for (int k = 0; k < 3; ++k) out[k] = Sigmoid::of(powers[k], steepness[k]);
}

}   // namespace

// Points the table worker at the caller's context and, through fptr1, at its group-2 exponents. It
// then fills the three tables in one table pass.
void MP_MT_RunChannelPowTables(MP_FrameContext* context, TaskFuncParams block)
{
    block.context = context;
    block.fptr1 = group(*context, MP_COLOUR_GROUP2);
    MP_FrameRunTablePass(MP_MT_ChannelPowTablesSlice, block);
    // MP_PowTable now holds a channel curve, not what MP_calcPowTable last stored there.
    MP_invalidatePowTables();
}

// Hands MP_calcSplineTable the even-indexed entries 0..10 of row 0 first, then the odd-indexed
// entries 1..11, filling MP_PowTable for [start, end).
void MP_MT_SepiaMaskTableSlice(TaskFuncParams t)
{
    const float* r = t.params->p[0];
    MP_calcSplineTable(t.start, t.end, MP_PowTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                       r[11]);
}

// ---- Negative -------------------------------------------------------------------------------------------

void MP_MT_NegativeSlice(TaskFuncParams t)
{
    // Each channel reads only its own source value before writing, so d may equal s. Example: 1000
    // becomes 64535.
    forEachPixel(t, [](int, int, const unsigned short* s, unsigned short* d) {
        d[0] = static_cast<unsigned short>(65535 - s[0]);
        d[1] = static_cast<unsigned short>(65535 - s[1]);
        d[2] = static_cast<unsigned short>(65535 - s[2]);
    });
}

void MP_MT_NegativeBlendSlice(TaskFuncParams t)
{
    blendEachPixel(t, [](MP_Color3f v) { return MP_Color3f{1.0f - v.r, 1.0f - v.g, 1.0f - v.b}; });
}

// ---- Sepia ----------------------------------------------------------------------------------------------

void MP_MT_SepiaSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_Params* p = t.params;
    // 14-bit luminance weights, tint factors on 16383 (both truncated).
    const std::int64_t wr = static_cast<std::int64_t>(p->lumr * 16384.0f);
    const std::int64_t wg = static_cast<std::int64_t>(p->lumg * 16384.0f);
    const std::int64_t wb = static_cast<std::int64_t>(p->lumb * 16384.0f);
    const float* tint = group(c, MP_COLOUR_GROUP1);
    const std::int64_t k[3] = {static_cast<std::int64_t>(tint[0] * 16383.0f),
                               static_cast<std::int64_t>(tint[1] * 16383.0f),
                               static_cast<std::int64_t>(tint[2] * 16383.0f)};
    const float* mask = MP_PowTable;
    forEachPixel(t, [&](int, int, const unsigned short* s, unsigned short* d) {
        const std::int64_t v[3] = {s[0], s[1], s[2]};
        std::int64_t lum = (wr * v[0] + wg * v[1] + wb * v[2]) >> 14;
        // Weights summing above 1 (or negative) would read past the mask table.
        lum = lum < 0 ? 0 : lum > 65535 ? 65535 : lum;
        // The mask becomes a 14-bit weight m, and keep = 16384 - m is the share left to the
        // source. Example with tint factor 1 (k = 16383) and lum 30000: (30000 x 16383) >> 14 =
        // 29998. A mask of 1 then gives m = 16384, keep 0 and out 29998.
        const std::int64_t m = static_cast<std::int64_t>(mask[lum] * 16384.0f);
        const std::int64_t keep = 16384 - m;
        for (int ch = 0; ch < 3; ++ch) {
            std::int64_t out = (m * ((lum * k[ch]) >> 14) + keep * v[ch]) >> 14;
            out = out > 65535 ? 65535 : out < 0 ? 0 : out;   // a tint row from a file may be negative
            d[ch] = static_cast<unsigned short>(out);
        }
    });
}

void MP_MT_SepiaBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_Params* p = t.params;
    const float* tint = group(c, MP_COLOUR_GROUP1);
    const float* mask = MP_PowTable;
    blendEachPixel(t, [&](MP_Color3f v) {
        // Luminance from the record's weights on the 0..1 colour. Scaled by 65535, it indexes the
        // same mask table the plain worker uses.
        const float lum = p->lumr * v.r + p->lumg * v.g + p->lumb * v.b;
        const float mv = mask[clampIndex(lum * 65535.0f)];
        const float toned = lum * mv;
        const float keep = 1.0f - mv;
        // Not clamped here: the layer method sees the toned value as it is.
        return MP_Color3f{toned * tint[0] + v.r * keep, toned * tint[1] + v.g * keep, toned * tint[2] + v.b * keep};
    });
}

// ---- GammaColor -----------------------------------------------------------------------------------------

void MP_MT_GammaColorSlice(TaskFuncParams t)
{
    forEachPixel(t, [](int, int, const unsigned short* s, unsigned short* d) {
        // Each channel indexes its own table with its 16-bit source value. The driver's table pass
        // filled the tables with its three exponents.
        d[0] = MP_FloatToUShort(MP_PowTable[s[0]]);
        d[1] = MP_FloatToUShort(MP_CurveTable[s[1]]);
        d[2] = MP_FloatToUShort(MP_AuxTable[s[2]]);
    });
}

void MP_MT_GammaColorBlendSlice(TaskFuncParams t)
{
    // The effect is looked up from the source values, which the base colour carries only as floats.
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    forEachPixel(t, [&](int x, int y, const unsigned short* s, unsigned short* d) {
        const unsigned short r = s[0], g = s[1], b = s[2];
        MP_FrameBlendPixel(c, t.params, c.geometryRow, x, y, s, d, [&](MP_Color3f) {
            return MP_Color3f{MP_PowTable[r], MP_CurveTable[g], MP_AuxTable[b]};
        });
    });
}

// ---- SigmoidColor ---------------------------------------------------------------------------------------

void MP_MT_SigmoidColorSlice(TaskFuncParams t)
{
    Sigmoid curve[3];
    sigmoidsOf(t, curve);
    forEachPixel(t, [&](int, int, const unsigned short* s, unsigned short* d) {
        for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FloatToUShort(curve[ch].at(float(s[ch]) * kInv65535));
    });
}

void MP_MT_SigmoidColorBlendSlice(TaskFuncParams t)
{
    Sigmoid curve[3];
    sigmoidsOf(t, curve);
    blendEachPixel(t, [&](MP_Color3f v) { return MP_Color3f{curve[0].at(v.r), curve[1].at(v.g), curve[2].at(v.b)}; });
}

// ---- Drivers --------------------------------------------------------------------------------------------

int MP_MT_calcPixelNegative(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    // Layer row 0 and geometry row 1. No tables or groups are needed, so the preparation callback
    // does nothing.
    const MP_PointWorkers workers{0, 1, MP_MT_NegativeSlice, MP_MT_NegativeBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [](const TaskFuncParams&) {});
}

int MP_MT_calcPixelSepia(int width, int height, unsigned short* src, unsigned short* dst, int, int, MP_Params* params)
{
    const MP_PointWorkers workers{2, 3, MP_MT_SepiaSlice, MP_MT_SepiaBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        // The tint factors shift each colour component by the mean so that they average 1: 0.8,
        // 0.5, 0.2 give mean 0.5 and factors 1.3, 1.0, 0.7. They go into group 1 before the mask
        // table is built into MP_PowTable.
        const float r = params->p[1][2], g = params->p[1][3], b = params->p[1][4];
        const float mean = (r + g + b) / 3.0f;
        float* tint = group(MP_NeighbourhoodCtx, MP_COLOUR_GROUP1);
        tint[0] = r - mean + 1.0f;
        tint[1] = g - mean + 1.0f;
        tint[2] = b - mean + 1.0f;
        MP_FrameRunTablePass(MP_MT_SepiaMaskTableSlice, block);
        MP_invalidatePowTables();   // MP_PowTable holds the mask curve now
    });
}

int MP_MT_calcPixelGammaColor(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    const MP_PointWorkers workers{3, 4, MP_MT_GammaColorSlice, MP_MT_GammaColorBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        // Group 2 must hold the exponents before MP_MT_RunChannelPowTables reads them. Example: v
        // = 0.25 gives 0.75 x 1.99 + 0.005 = 1.4975.
        float* exponents = group(MP_NeighbourhoodCtx, MP_COLOUR_GROUP2);
        for (int k = 0; k < 3; ++k)   // 1 - v in single precision, the constants in double
            exponents[k] = static_cast<float>(double(1.0f - params->p[k][0]) * 1.99 + 0.005);
        MP_MT_RunChannelPowTables(&MP_NeighbourhoodCtx, block);
    });
}

int MP_MT_calcPixelSigmoidColor(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    const MP_PointWorkers workers{6, 7, MP_MT_SigmoidColorSlice, MP_MT_SigmoidColorBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams&) {
        float* powers = group(MP_NeighbourhoodCtx, MP_COLOUR_GROUP1);
        float* steepness = group(MP_NeighbourhoodCtx, MP_COLOUR_GROUP2);
        // Channel k takes its power from row 2k and its steepness from row 2k + 1. Example: v =
        // 0.5 gives a = 1.0 and k = 2.5. No table pass follows, because the workers build their
        // curves from these groups.
        for (int k = 0; k < 3; ++k) {
            powers[k] = 1.5f - params->p[2 * k][0];
            steepness[k] = 3.0f * clampUnit(params->p[2 * k + 1][0]) + 1.0f;
        }
    });
}

bool MP_RegisterColourStyleDrivers()
{
    // Each call stands before && ok, so a failed key does not stop the remaining registrations.
    // The result is false if any registration failed.
    bool ok = MP_RegisterDriver("MP_calcPixelNegative", MP_MT_calcPixelNegative);
    ok = MP_RegisterDriver("MP_calcPixelSepia", MP_MT_calcPixelSepia) && ok;
    ok = MP_RegisterDriver("MP_calcPixelGammaColor", MP_MT_calcPixelGammaColor) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSigmoidColor", MP_MT_calcPixelSigmoidColor) && ok;
    return ok;
}
