#include "colour_ops.h"

#include "colour_frame.h"
#include "colour_ops_rows.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "tonal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using namespace colour_frame;

namespace {

inline unsigned short* pixelAt(unsigned short* img, int width, int x, int y)
{
    return img + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
}

// Hue (degrees, 0..360) and saturation of a colour on any scale. A chroma that is not above 0 counts as
// 0.001, so a neutral pixel has a tiny saturation; black has hue and saturation 0.
inline void hueSaturation(float r, float g, float b, float& hue, float& sat)
{
    const float mx = std::max(r, std::max(g, b));
    const float mn = std::min(r, std::min(g, b));
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    if (!(mx > 0.0f)) {
        hue = 0.0f;
        sat = 0.0f;
        return;
    }
    sat = d / mx;
    float q;
    if (mx == r)
        q = (g - b) / d;
    else if (mx == g)
        q = (b - r) / d + 2.0f;
    else
        q = (r - g) / d + 4.0f;
    hue = 60.0f * q;
    if (hue < 0.0f)
        hue += 360.0f;
}

// ---- vector-row slices ----

// The slice's rows of an operator whose rows run in vector blocks (colour_ops_rows.cpp), the plain form:
// row(run, src, dst, width) on each row, the run made once per slice from the context.
template <class Run>
void plainRows(const TaskFuncParams& t, Run (*makeRun)(const MP_TonalContext&),
               void (*row)(const Run&, const unsigned short*, unsigned short*, int))
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const Run run = makeRun(c);
    for (int y = t.start; y < t.end; ++y)
        row(run, pixelAt(c.src, c.width, 0, y), pixelAt(c.dst, c.width, 0, y), c.width);
}

// The same for the blending form, with the run's layer method, opacity and geometry.
template <class Run>
void blendRows(const TaskFuncParams& t, Run (*makeRun)(const MP_TonalContext&),
               void (*row)(const Run&, const unsigned short*, unsigned short*, int, int, const MP_LayerBlend&,
                           const MP_Params*))
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const Run run = makeRun(c);
    const MP_LayerBlend blend = layerBlend(c);
    for (int y = t.start; y < t.end; ++y)
        row(run, pixelAt(c.src, c.width, 0, y), pixelAt(c.dst, c.width, 0, y), c.width, y, blend, c.params);
}

// ---- greyscale ----

// Hue-weighted grey: the rows run in vector blocks (colour_ops_rows.cpp).
MP_GreyscaleRows greyscaleRows(const MP_TonalContext& c)
{
    MP_GreyscaleRows run;
    std::copy(c.colWeight, c.colWeight + 6, run.weight);
    return run;
}

void GreyscalePlainSlice(TaskFuncParams t) { plainRows(t, greyscaleRows, MP_greyscaleRow); }

void GreyscaleMaskedSlice(TaskFuncParams t) { blendRows(t, greyscaleRows, MP_greyscaleBlendRow); }

// ---- colour filter ----

// Filter colours red, yellow, green, cyan, blue, magenta.
constexpr float kFilterAnchors[6][3] = {{1.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.1f}, {0.1f, 1.0f, 0.1f},
                                        {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {1.0f, 0.1f, 1.0f}};

// Each channel v becomes v * a + b (colour_ops_rows.cpp); the weights' normalisation is the run's.
MP_ColourFilterRows colourFilterRows(const MP_TonalContext& c)
{
    MP_ColourFilterRows run;
    const float* w = c.colWeight;
    std::copy(w, w + 3, run.weight);
    const float sum = w[0] + w[1] + w[2];
    run.norm = sum > 0.0f ? 1.0f / sum : 1.0f;
    run.amount = c.colAmount;
    return run;
}

void ColorFilterPlainSlice(TaskFuncParams t) { plainRows(t, colourFilterRows, MP_colourFilterRow); }

void ColorFilterMaskedSlice(TaskFuncParams t) { blendRows(t, colourFilterRows, MP_colourFilterBlendRow); }

// ---- colour intensity and vibrance ----

// Per 16-bit value v, built per run after the value table: the offset value c'(v) = 0.001 + 0.999 v/65535
// (black keeps a trace of colour, so the curve's channel ratio stays defined) and the curve at it,
// T[trunc(c'(v) x 65535)]. The pixel loops then look both up instead of converting each channel.
float s_offsetValue[kTableSize];
float s_curveAtOffset[kTableSize];

void OffsetTablesSlice(TaskFuncParams t)
{
    for (int i = t.start; i < t.end; ++i) {
        const float cp = 0.001f + 0.999f * MP_UShortToFloat(static_cast<unsigned short>(i));
        s_offsetValue[i] = cp;
        s_curveAtOffset[i] = MP_PowTable[tableIndex(cp)];
    }
}

inline MP_Color3f offsetColour(const unsigned short* s)
{
    return {s_offsetValue[s[0]], s_offsetValue[s[1]], s_offsetValue[s[2]]};
}

// The curve per channel, scaled so the channel sum stays that of c', each channel at most 1.
inline MP_Color3f curveColour(const unsigned short* s, MP_Color3f cp)
{
    const float tr = s_curveAtOffset[s[0]];
    const float tg = s_curveAtOffset[s[1]];
    const float tb = s_curveAtOffset[s[2]];
    const float u = tr + tg + tb;
    const float ratio = u > 0.0f ? (cp.r + cp.g + cp.b) / u : 1.0f;
    return {std::min(1.0f, tr * ratio), std::min(1.0f, tg * ratio), std::min(1.0f, tb * ratio)};
}

// Masking curve value at the luminance of c'.
inline float maskOf(const MP_Params& p, MP_Color3f cp)
{
    return MP_CurveTable[tableIndex(p.lumr * cp.r + p.lumg * cp.g + p.lumb * cp.b)];
}

inline MP_Color3f intensityColour(const MP_Params& p, const unsigned short* s, MP_Color3f cp)
{
    const float v = maskOf(p, cp);
    const MP_Color3f n = curveColour(s, cp);
    return {v * n.r + (1.0f - v) * cp.r, v * n.g + (1.0f - v) * cp.g, v * n.b + (1.0f - v) * cp.b};
}

MP_IntensityRows intensityRows(const MP_TonalContext& c)
{
    return {s_curveAtOffset, MP_CurveTable, c.params->lumr, c.params->lumg, c.params->lumb};
}

void IntensityPlainSlice(TaskFuncParams t) { plainRows(t, intensityRows, MP_intensityRow); }

void IntensityMaskedSlice(TaskFuncParams t) { blendRows(t, intensityRows, MP_intensityBlendRow); }

// Strength of the vibrance for one pixel: saturated pixels change less; in the upper half of the slider
// hues far from 210 degrees change less too.
inline float vibranceWeight(float amount, MP_Color3f cp)
{
    float hue, sat;
    hueSaturation(cp.r, cp.g, cp.b, hue, sat);
    const float D = hue >= 30.0f ? std::fabs(210.0f - hue) : hue + 150.0f;
    if (amount >= 0.5f)
        return 1.0f - (sat + std::sqrt(D / 180.0f)) * 0.5f;
    return 1.0f - (0.6f * sat * sat + 0.4f * amount);
}

void VibrancePlainSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const float amount = c.colExponent;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = pixelAt(c.src, c.width, 0, y);
        unsigned short* d = pixelAt(c.dst, c.width, 0, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_Color3f cp = offsetColour(s);
            const MP_Color3f e = intensityColour(*c.params, s, cp);
            const float W = vibranceWeight(amount, cp) * 65535.0f;
            const double rest = double(65535.0f - W);
            // The products on the 16-bit scale are formed exactly before the truncation.
            const double out[3] = {double(W) * e.r + double(cp.r) * rest, double(W) * e.g + double(cp.g) * rest,
                                   double(W) * e.b + double(cp.b) * rest};
            for (int k = 0; k < 3; ++k)
                d[k] = !(out[k] > 0.0) ? 0 : out[k] >= 65535.0 ? 65535 : static_cast<unsigned short>(out[k]);
        }
    }
}

void VibranceMaskedSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const MP_TonalContext*>(t.context);
    const float amount = c.colExponent;
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = pixelAt(c.src, c.width, 0, y);
        unsigned short* d = pixelAt(c.dst, c.width, 0, y);
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const unsigned short raw[3] = {s[0], s[1], s[2]};   // s may be d
            blendFromBase(offsetColour(s), d, x, y, c, [&](MP_Color3f cp) {
                const MP_Color3f e = intensityColour(*c.params, raw, cp);
                const float w = vibranceWeight(amount, cp), nw = 1.0f - w;
                return MP_Color3f{w * e.r + nw * cp.r, w * e.g + nw * cp.g, w * e.b + nw * cp.b};
            });
        }
    }
}

// Both curve operators: the log-power table from row 0, the masking curve from row 1.
int runCurveOperator(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                     bool vibrance)
{
    const int rc = beginRun(width, height, src, dst, params, 2);
    if (rc != MP_SUCCESS)
        return rc;
    MP_TonalContext& c = MP_TonalCtx;
    MP_calcLogPowExponent(params->p[0][0], &c.colExponent, &c.colFactor);
    TaskFuncParams block = taskBlock();
    block.fptr1 = &c.colExponent;
    block.fptr2 = &c.colFactor;
    runTable(MP_MT_LogPowTableSlice, block);
    MP_invalidatePowTables();
    runTable(OffsetTablesSlice, taskBlock());
    runTable(MP_MT_SplineTableSliceRow1, taskBlock());
    if (vibrance) {
        c.colExponent = params->p[0][0];   // from here on the field holds the vibrance amount
        runPixels(VibrancePlainSlice, VibranceMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    } else {
        runPixels(IntensityPlainSlice, IntensityMaskedSlice, MP_ProgressCadence::EveryEighthPass);
    }
    return MP_SUCCESS;
}

}   // namespace

void MP_calcLogPowExponent(float x, float* e, float* b)
{
    if (x < 0.5f)
        x = 0.25f * x;
    if (x >= 0.5f)
        x = x - 0.375f;
    const float ex = 10.0f * x;
    const float power = static_cast<float>(std::pow(double(0.6931472f), double(ex)));
    *e = ex;
    *b = 1.0f / power;
}

void MP_MT_LogPowTableSlice(TaskFuncParams t)
{
    const double e = *t.fptr1;
    const float b = *t.fptr2;
    for (int i = t.start; i < t.end; ++i) {
        const float ln = static_cast<float>(std::log(1.0 + double(i) / 65535.0));
        const float power = static_cast<float>(std::pow(double(ln), e));
        MP_PowTable[i] = b * power;
    }
}

int MP_MT_calcPixelGreyscale(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 6);
    if (rc != MP_SUCCESS)
        return rc;
    for (int k = 0; k < 6; ++k)
        MP_TonalCtx.colWeight[k] = 2.0f * params->p[k][0];
    runPixels(GreyscalePlainSlice, GreyscaleMaskedSlice, MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelColorFilter(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    const int rc = beginRun(width, height, src, dst, params, 3);
    if (rc != MP_SUCCESS)
        return rc;
    float h = 6.0f * params->p[0][0];
    if (!std::isfinite(h))
        h = 0.0f;
    // A hue below 0 (from a preset file) would index before the anchors: the anchor index wraps with a
    // non-negative modulo instead. Inside 0..1 this changes nothing.
    const double whole = std::trunc(double(h));
    const int k = (int(std::fmod(whole, 6.0)) + 6) % 6;
    const float f = h - std::floor(h);
    const float t = 4.0f * params->p[1][0];
    MP_TonalContext& c = MP_TonalCtx;
    for (int ch = 0; ch < 3; ++ch) {
        const float F = f * kFilterAnchors[(k + 1) % 6][ch] + (1.0f - f) * kFilterAnchors[k][ch];
        c.colWeight[ch] = (1.0f - t) * 0.5f + t * F;
    }
    c.colAmount = 1.0f - params->p[2][0];
    runPixels(ColorFilterPlainSlice, ColorFilterMaskedSlice, MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelColorIntensity(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    return runCurveOperator(width, height, src, dst, params, false);
}

int MP_MT_calcPixelColorVibrance(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return runCurveOperator(width, height, src, dst, params, true);
}

bool MP_RegisterColourDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelGreyscale", MP_MT_calcPixelGreyscale);
    ok = MP_RegisterDriver("MP_calcPixelColorFilter", MP_MT_calcPixelColorFilter) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorIntensity", MP_MT_calcPixelColorIntensity) && ok;
    ok = MP_RegisterDriver("MP_calcPixelColorVibrance", MP_MT_calcPixelColorVibrance) && ok;
    return ok;
}
