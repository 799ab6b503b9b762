/*
 * Implements the four gradient and sigmoid tone mappers on one row-worker template. Each operator
 * is a policy whose Formula turns the window sums into a gain and scales the pixel's compressed
 * colour by it. The policies differ only in that gain, in whether the signed difference is
 * gathered and in which table pass runs before the rows; lummeangrad's pass also builds its power
 * table. Each operator gets layer, plain and 3x3 band workers, which its driver hands to
 * MP_TMRunDriver, and registration files the four drivers under their names.
 */
#include "tonemap_gradient.h"

#include "dispatch.h"
#include "hdr_context.h"
#include "mp_tables.h"
#include "tonemap_template.h"

#include <algorithm>
#include <cmath>

// Filled for the strength of the running lummeangrad pass and read only by its gain, so it holds
// the last run's exponent.
float MP_TMGradPowTable[MP_TM_GRAD_POW_ENTRIES];

namespace {

// Length of the compressed colour; the 0.001 keeps a black pixel's division finite.
inline float colourLength(MP_Color3f b)
{
    return std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b + 0.001f);
}

inline MP_Color3f scaled(MP_Color3f b, float f)
{
    return {f * b.r, f * b.g, f * b.b};
}

// What the four share: s = p[1][0] + 0.001 (so never zero), spatial weights all close to 1, the luminance
// image in the shared block and the workers writing the destination (each reads only its own pixel's colour).
struct GradientPolicy : MP_TMPolicyDefaults {
    static constexpr bool kGaussian = false;
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMTablesSlice, block); }
};

struct GradLum : GradientPolicy {
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        // The colour length goes in as N, so the first term u / N brings color0b to a length of
        // about u. Q is not used and is passed as 0.
        const float f = MP_TMGainGradlum(w.lumsum, w.lumdist, 0.0f, w.lum0, w.L0, colourLength(w.color0b),
                                         c.tmStrength);
        return scaled(w.color0b, f);
    }
};

struct ConstGradLum : GradientPolicy {
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        // The constant-gradient gain needs neither Q nor the colour length, so both are passed as
        // 0.
        return scaled(w.color0b, MP_TMGainConstGradlum(w.lumsum, w.lumdist, 0.0f, w.lum0, w.L0, 0.0f, c.tmStrength));
    }
};

struct Sigmoid : GradientPolicy {
    // With kSignedDiff set, the window's lumsigned is filled and reaches the gain as Q.
    static constexpr bool kSignedDiff = true;
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float f = MP_TMGainSigmoid(w.lumsum, w.lumdist, w.lumsigned, w.lum0, w.L0, colourLength(w.color0b),
                                         c.tmStrength);
        return scaled(w.color0b, f);
    }
};

struct LumMeanGrad : GradientPolicy {
    static constexpr bool kSignedDiff = true;
    // Replaces the shared table pass, so the same pass also fills MP_TMGradPowTable before any row
    // is read.
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMlummeangradTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        return scaled(w.color0b,
                      MP_TMGainLumMeanGrad(w.lumsum, w.lumdist, w.lumsigned, w.lum0, w.L0, 0.0f, c.tmStrength));
    }
};

}   // namespace

float MP_TMGainGradlum(float M, float A, float, float lum0, int, float N, float s)
{
    const float t = 0.99f * s;
    // Example: M = 0.5, A = 0.1, lum0 = 0.49 gives u = 0.1. With s = 1 (t = 0.99) the second
    // factor is 0.7425 / 0.5 + 0.01 = 1.495, so F = 0.1 / N + 1.3455.
    const float u = M * (1.0f / (lum0 + 0.01f)) * A;
    // The first term gives the colour length U in its own direction, whatever the strength.
    return u / N + (0.75f * t / (lum0 + 0.01f) + 1.0f - t) * (1.0f - u);
}

float MP_TMGainConstGradlum(float M, float A, float, float, int, float, float s)
{
    // q = A^(1/4) rises fast near 0: A = 0.0625 gives q = 0.5, and with M = 0.49 and s = 1 that is
    // F = 0.5 + 0.375 / 0.5 = 1.25. A = 1 gives F = 1 at any s.
    const float q = std::sqrt(std::sqrt(A));
    return s * (q + 0.75f * (1.0f - q) / (M + 0.01f)) + 1.0f - s;
}

float MP_TMGainSigmoid(float, float, float Q, float lum0, int L0, float N, float s)
{
    // Q = lum0 - M up to rounding and the table lies in 0.001..1, so the exponent stays within about
    // -12.008..12 and exp is finite.
    const float e = std::exp(16.0f * Q - (8.0f * MP_Log2Table[L0 & 0xFFFF] - 4.0f));
    // At Q = 0 and a table value of 0.5 the exponent is 0, so e = 1 and F = lum0 s (1 + 1/N) + 1 -
    // s.
    return lum0 * (1.0f + e) * 0.5f * s * (1.0f + 1.0f / N) + 1.0f - s;
}

float MP_TMGainLumMeanGrad(float M, float, float Q, float, int, float, float s)
{
    // b runs from 100 at M = 0 down to about 0.99 at M = 1.
    const float b = 1.0f / (M + 0.01f);
    // A signed power of Q: the table holds |Q|^(1 - s/2), added above the window, subtracted below it.
    const float a = Q >= 0.0f ? b + MP_TMGradPowTable[MP_TMTableIndex(Q)] : b - MP_TMGradPowTable[MP_TMTableIndex(-Q)];
    // s blends the gain against 1: the smallest s, 0.001, leaves F close to 1 whatever a is.
    return s * a + 1.0f - s;
}

void MP_MT_TMlummeangradTablesSlice(TaskFuncParams t)
{
    MP_MT_TMTablesSlice(t);
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    // The exponent is computed in float and only then widened. s = 1 gives 0.5, a square-root
    // table.
    const double exponent = double(1.0f - 0.5f * c.tmStrength);
    // Only the upper bound needs the table size, since R and S were already filled over this same
    // range by the call above.
    const int end = std::min(t.end, MP_TM_GRAD_POW_ENTRIES);
    for (int i = std::max(t.start, 0); i < end; ++i)
        MP_TMGradPowTable[i] = float(std::pow(double(i) / 65535.0, exponent));
}

// Each operator's three workers differ only in the template variant. Every driver below passes
// them in the order layer, plain, 3x3.
void MP_MT_TMgradlumLayerSlice(TaskFuncParams t) { MP_TMRunRows<GradLum, MP_TMVariant::Layer>(t); }
void MP_MT_TMgradlumSlice(TaskFuncParams t) { MP_TMRunRows<GradLum, MP_TMVariant::Plain>(t); }
void MP_MT_TMgradlum3x3Slice(TaskFuncParams t) { MP_TMRunRows<GradLum, MP_TMVariant::Box3>(t); }
void MP_MT_TMconstgradlumLayerSlice(TaskFuncParams t) { MP_TMRunRows<ConstGradLum, MP_TMVariant::Layer>(t); }
void MP_MT_TMconstgradlumSlice(TaskFuncParams t) { MP_TMRunRows<ConstGradLum, MP_TMVariant::Plain>(t); }
void MP_MT_TMconstgradlum3x3Slice(TaskFuncParams t) { MP_TMRunRows<ConstGradLum, MP_TMVariant::Box3>(t); }
void MP_MT_TMsigmoidLayerSlice(TaskFuncParams t) { MP_TMRunRows<Sigmoid, MP_TMVariant::Layer>(t); }
void MP_MT_TMsigmoidSlice(TaskFuncParams t) { MP_TMRunRows<Sigmoid, MP_TMVariant::Plain>(t); }
void MP_MT_TMsigmoid3x3Slice(TaskFuncParams t) { MP_TMRunRows<Sigmoid, MP_TMVariant::Box3>(t); }
void MP_MT_TMlummeangradLayerSlice(TaskFuncParams t) { MP_TMRunRows<LumMeanGrad, MP_TMVariant::Layer>(t); }
void MP_MT_TMlummeangradSlice(TaskFuncParams t) { MP_TMRunRows<LumMeanGrad, MP_TMVariant::Plain>(t); }
void MP_MT_TMlummeangrad3x3Slice(TaskFuncParams t) { MP_TMRunRows<LumMeanGrad, MP_TMVariant::Box3>(t); }

int MP_MT_calcPixelTMgradlum(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<GradLum>(width, height, src, dst, c, d, params, {MP_MT_TMgradlumLayerSlice,
                                   MP_MT_TMgradlumSlice, MP_MT_TMgradlum3x3Slice});
}

int MP_MT_calcPixelTMconstgradlum(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                  MP_Params* params)
{
    return MP_TMRunDriver<ConstGradLum>(width, height, src, dst, c, d, params, {MP_MT_TMconstgradlumLayerSlice,
                                        MP_MT_TMconstgradlumSlice, MP_MT_TMconstgradlum3x3Slice});
}

int MP_MT_calcPixelTMsigmoid(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<Sigmoid>(width, height, src, dst, c, d, params, {MP_MT_TMsigmoidLayerSlice,
                                   MP_MT_TMsigmoidSlice, MP_MT_TMsigmoid3x3Slice});
}

int MP_MT_calcPixelTMlummeangrad(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                 MP_Params* params)
{
    return MP_TMRunDriver<LumMeanGrad>(width, height, src, dst, c, d, params, {MP_MT_TMlummeangradLayerSlice,
                                       MP_MT_TMlummeangradSlice, MP_MT_TMlummeangrad3x3Slice});
}

bool MP_RegisterTMGradientDrivers()
{
    // ok stands on the right of &&, so every registration runs even after one fails; the result is
    // false if any key was unknown.
    bool ok = MP_RegisterDriver("MP_calcPixelTMgradlum", MP_MT_calcPixelTMgradlum);
    ok = MP_RegisterDriver("MP_calcPixelTMconstgradlum", MP_MT_calcPixelTMconstgradlum) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTMsigmoid", MP_MT_calcPixelTMsigmoid) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTMlummeangrad", MP_MT_calcPixelTMlummeangrad) && ok;
    return ok;
}
