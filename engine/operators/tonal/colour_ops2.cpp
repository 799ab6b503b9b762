/*
 * Implements the three operators declared in colour_ops2.h. Each driver calls beginRun, which
 * returns early with its error code, then stores its amounts in the shared MP_TonalCtx and fills
 * the global tables its pixels read through runTable. runPixels then runs either the plain or the
 * masked slice worker over the rows. The slice workers read only that context and those tables, so
 * every table must be filled before runPixels starts.
 */
#include "colour_ops2.h"

#include "blend_rows.h"
#include "colour_frame.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "tonal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using namespace colour_frame;

namespace {

// The temperature's masking curve, kept apart from the three gamma tables it is used with.
float s_temperatureMask[kTableSize];

inline std::size_t rowOffset(int width, int y)
{
    // Formed in std::size_t because the int product can overflow: width 40000 at row 20000 gives
    // 2.4e9 samples, above INT_MAX.
    return std::size_t(y) * std::size_t(width) * 3;
}

inline MP_Color3f unitColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

// ---- blend of the starting image ----

// v (g o + (1 - g) d) + (1 - v) d per channel.
inline float blendChannel(float v, float g, float o, float d)
{
    // g = 1 restores o, g = 0 keeps d, and a negative g pushes past d away from o: v 1, g -1, o
    // 0.4, d 0.5 gives -0.4 + 2 x 0.5 = 0.6.
    return v * (g * o + (1.0f - g) * d) + (1.0f - v) * d;
}

void OriginalBlendPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_Params& p = *c.params;
    const float g = c.colAmount;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* o = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, o += 3, d += 3) {
            const float dr = d[0], dg = d[1], db = d[2];
            // Raw 16-bit values: the luminance is already the table index.
            const float L = p.lumr * dr + p.lumg * dg + p.lumb * db;
            // The mask is taken at the current image's luminance, read from dst before this pixel
            // is overwritten, so the pass also works in place.
            const float v = MP_CurveTable[rawTableIndex(L)];
            d[0] = storeRaw(blendChannel(v, g, float(o[0]), dr));
            d[1] = storeRaw(blendChannel(v, g, float(o[1]), dg));
            d[2] = storeRaw(blendChannel(v, g, float(o[2]), db));
        }
    }
}

void OriginalBlendMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_Params& p = *c.params;
    const MP_LayerBlend blend = layerBlend(c);
    const float g = c.colAmount;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* o = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        // The base colour is the current image, read before the pixel is written.
        MP_blendRow(d, d, 0, c.width, y, blend, c.params, [&](MP_Color3f cur, int x) {
            // The starting image is indexed by the pixel's column x, because MP_blendRow hands the
            // lambda only the current colour.
            const MP_Color3f start = unitColour(o + 3 * std::size_t(x));
            // cur is on the 0..1 scale here, so tableIndex is used, not rawTableIndex as in the
            // plain form.
            const float v = MP_CurveTable[tableIndex(p.lumr * cur.r + p.lumg * cur.g + p.lumb * cur.b)];
            return MP_Color3f{blendChannel(v, g, start.r, cur.r), blendChannel(v, g, start.g, cur.g),
                              blendChannel(v, g, start.b, cur.b)};
        });
    }
}

// ---- colour mix ----

inline MP_Color3f mixColour(const MP_TonalContext& c, MP_Color3f x)
{
    const MP_Params& p = *c.params;
    const float* q = c.colWeight;
    // k is precomputed by MP_MT_calcPixelColorMix, so the per-pixel step needs only one multiply
    // for t.
    const float sm = c.colAmount, k = c.colWeight[3];   // k = s_m / (luminance of q + 0.001)
    const float t = k * (p.lumr * x.r + p.lumg * x.g + p.lumb * x.b);
    const float keep = 1.0f - sm;
    // If lumr + lumg + lumb is 1, a grey pixel stays almost grey at full strength: q = 0.57735
    // each, sm 1 and x 0.5 give k 1.7291, t 0.86455, and each channel 0.499.
    return {q[0] * t + keep * x.r, q[1] * t + keep * x.g, q[2] * t + keep * x.b};
}

void ColorMixPlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_Color3f e = mixColour(c, unitColour(s));
            d[0] = MP_FloatToUShort(e.r);
            d[1] = MP_FloatToUShort(e.g);
            d[2] = MP_FloatToUShort(e.b);
        }
    }
}

void ColorMixMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        // Unlike the original blend, the base colour here is src, the operator's input.
        MP_blendRow(s, d, 0, c.width, y, blend, c.params, [&](MP_Color3f v, int) { return mixColour(c, v); });
    }
}

// ---- colour temperature ----

void TemperatureMaskSlice(TaskFuncParams t)
{
    // Row 1's six even entries and six odd entries go to the spline as two separate argument
    // groups.
    const float* r = t.params->p[1];
    MP_calcSplineTable(t.start, t.end, s_temperatureMask, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                       r[7], r[9], r[11]);
}

inline MP_Color3f temperatureColour(const MP_Params& p, const unsigned short* s, MP_Color3f x)
{
    const float u = s_temperatureMask[tableIndex(p.lumr * x.r + p.lumg * x.g + p.lumb * x.b)];
    const float nu = 1.0f - u;
    // Each channel is indexed by its own raw 16-bit sample: red from MP_PowTable, green from
    // MP_CurveTable and blue from MP_AuxTable, all filled by the gamma pass in the driver.
    return {u * MP_PowTable[s[0]] + nu * x.r, u * MP_CurveTable[s[1]] + nu * x.g, u * MP_AuxTable[s[2]] + nu * x.b};
}

void TemperaturePlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_Color3f e = temperatureColour(*c.params, s, unitColour(s));
            d[0] = MP_FloatToUShort(e.r);
            d[1] = MP_FloatToUShort(e.g);
            d[2] = MP_FloatToUShort(e.b);
        }
    }
}

void TemperatureMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.src + rowOffset(c.width, y);
        unsigned short* d = c.dst + rowOffset(c.width, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            // MP_blendPixel may write d before the lambda runs, and the gamma tables need the
            // unblended raw samples as indices.
            const unsigned short raw[3] = {s[0], s[1], s[2]};   // s may be d: keep the indices
            MP_blendPixel(s, d, x, y, c.width, c.height, c.colGeometryRow, blend, c.params,
                          [&](MP_Color3f v) { return temperatureColour(*c.params, raw, v); });
        }
    }
}

}   // namespace

// Each side of the neutral point is scaled to 0..1. At t = 0, x = 1 gives a = (0.7, 1.4, 1.05) and
// d = (0.3, 0.4, 0.05), which yields red 1.525, green 1.0 and blue 0.525. Exactly at the neutral
// point neither branch runs, so all three exponents are 1.
void MP_calcTemperatureExponents(float t, float exponents[3])
{
    float a1 = 1.0f, a2 = 1.0f, a3 = 1.0f;
    if (t < 0.353851852f) {
        const float x = (0.35385185f - t) / 0.35385185f;
        a1 = 1.0f - 0.3f * x;
        a2 = 1.0f + 0.4f * x;
        a3 = 1.0f + 0.05f * x;
    } else if (t > 0.353851852f) {
        const float y = (t - 0.35385185f) / 0.64614815f;
        a1 = 1.0f + 0.6f * y;
        a2 = 1.0f - 0.7f * y;
        a3 = 1.0f - 0.12f * y;
    }
    const float d1 = std::fabs(1.0f - a1), d2 = std::fabs(1.0f - a2), d3 = std::fabs(1.0f - a3);
    exponents[0] = std::clamp(a2 - (d3 - d1) * 0.5f, 0.0f, 4.0f);
    exponents[1] = std::clamp(a3 - (d2 - d1) * 0.5f, 0.0f, 4.0f);
    exponents[2] = std::clamp(a1 - (d2 - d3) * 0.5f, 0.0f, 4.0f);
}

int MP_MT_calcPixelOriginalBlend(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 2);
    if (rc != MP_SUCCESS)
        return rc;
    // A slider position of 0.5 gives g 0, which leaves the image unchanged; position 1 gives g 1,
    // a full restore.
    MP_TonalCtx.colAmount = 2.0f * params->p[0][0] - 1.0f;
    // MP_CurveTable must hold the masking spline before runPixels reads it.
    runTable(MP_MT_SplineTableSliceRow1, taskBlock());
    runPixels(OriginalBlendPlainSlice, OriginalBlendMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelColorMix(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 2);
    if (rc != MP_SUCCESS)
        return rc;
    MP_TonalContext& c = MP_TonalCtx;
    float q[3] = {params->p[1][2], params->p[1][3], params->p[1][4]};
    // The negated test also sends a NaN sum to the neutral colour. 0.57735 per channel is roughly
    // the unit vector with three equal parts.
    if (!(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] > 0.0f))
        q[0] = q[1] = q[2] = 0.57734996f;   // black has no hue to mix in: take the neutral unit colour
    const float sm = params->p[0][0];
    c.colAmount = sm;
    c.colWeight[0] = q[0];
    c.colWeight[1] = q[1];
    c.colWeight[2] = q[2];
    // The 0.001 keeps the divisor nonzero when q's luminance is 0.
    c.colWeight[3] = sm * (1.0f / (params->lumr * q[0] + params->lumg * q[1] + params->lumb * q[2] + 0.001f));
    runPixels(ColorMixPlainSlice, ColorMixMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelColorTemperature(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                    MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 2);
    if (rc != MP_SUCCESS)
        return rc;
    MP_TonalContext& c = MP_TonalCtx;
    // Only one gamma exponent per channel is used; the slice below reads all three through fptr1.
    MP_calcTemperatureExponents(params->p[0][0], c.colGamma);
    runTable(TemperatureMaskSlice, taskBlock());
    TaskFuncParams block = taskBlock();
    block.fptr1 = c.colGamma;
    // This fills MP_PowTable, MP_CurveTable and MP_AuxTable with red, green and blue curves, the
    // layout temperatureColour indexes.
    runTable(MP_MT_GammaTablesSlice, block);
    MP_invalidatePowTables();   // MP_PowTable holds the red gamma curve now
    // Both the mask table and the gamma tables are complete here, because runTable finishes before
    // runPixels begins.
    runPixels(TemperaturePlainSlice, TemperatureMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterColour2Drivers()
{
    // Each later call is placed before && ok, so every driver is still registered after an earlier
    // failure; the result is false if any registration failed.
    bool ok = MP_RegisterDriver("MP_calcPixelOriginalBlend", MP_MT_calcPixelOriginalBlend);
    ok = MP_RegisterDriver("MP_calcPixelColorMix", MP_MT_calcPixelColorMix) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorTemperature", MP_MT_calcPixelColorTemperature) && ok;
    return ok;
}
