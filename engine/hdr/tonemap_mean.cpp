/*
 * Implements the four mean-based tone mappers as policies for the shared template frame. Each
 * policy sets which window sums it needs, maps the strength slider, names its table passes and
 * gives the per-pixel formula; MP_TMRunRows turns each into layer, plain and 3 x 3 band workers,
 * and MP_TMRunDriver runs the sequence with them. meanlog also owns a global ratio table, which
 * its table pass must fill before the band passes read it.
 */
#include "tonemap_mean.h"

#include "dispatch.h"
#include "hdr_context.h"
#include "mp_tables.h"
#include "shared_workers.h"
#include "tonemap_template.h"

#include <algorithm>
#include <cmath>

// Global state shared by every meanlog run; it is overwritten with the current strength on each
// run, so its contents belong to the last run only.
float MP_TMLogRatioTable[MP_TM_LOG_RATIO_ENTRIES];

namespace {

// The surroundings' mean colour, normalised by the fourth root of its channels' product, at the brightness
// of the pixel's luminance against the mean, mixed with the pixel's compressed colour by s.
struct MeanDiff : MP_TMPolicyDefaults {
    static constexpr bool kColourSums = true;
    static constexpr float kColourStart = 0.01f;
    // The workers read neighbours' source colours, so with source and destination the same image
    // an in-place write would change windows still to be gathered; the result goes to scratch and
    // is copied at the end.
    static constexpr MP_TMBuffers kBuffers = MP_TMBuffers::ScratchOutput;
    // Spatial scale 1 / K^2 instead of the Gaussian one, so all spatial weights stay close to 1.
    static constexpr bool kGaussian = false;
    // Keeps s off zero: a slider of 0 gives 0.01, a slider of 1 gives 1.0.
    static float Strength(float slider) { return slider * 0.99f + 0.01f; }
    static void Tables(TaskFuncParams block)
    {
        MP_FrameRunTablePass(MP_MT_ReciprocalTableSlice, block);
        MP_FrameRunTablePass(MP_MT_SplineTableSliceRow5, block);
    }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float s = c.tmStrength;
        const MP_Color3f a = w.colora;
        // The 0.001 keeps v finite for a black mean; a grey mean of 0.5 gives product 0.126,
        // fourth root 0.596, v about 1.68.
        const float v = 1.0f / std::sqrt(std::sqrt(a.r * a.g * a.b + 0.001f));
        // Scales the mean colour to the pixel's brightness relative to its surroundings: s 1, lum0
        // 0.2, lumsum 0.4 gives q = 0.201 / 0.401, about 0.5.
        const float q = s * (w.lum0 + 0.001f) / (w.lumsum + 0.001f);
        const double keep = 1.0 - double(s);
        return {float(w.color0b.r * keep + a.r * v * q), float(w.color0b.g * keep + a.g * v * q),
                float(w.color0b.b * keep + a.b * v * q)};
    }
};

// The colour times G at the weighted mean luminance.
struct MeanLog : MP_TMPolicyDefaults {
    static constexpr bool kLayerGradationFromLum0 = true;
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMmeanlogTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext&, const MP_TMWindow& w)
    {
        // sumL / lumd is a weighted mean of 16-bit luminances, so it lies in 0..65535; MP_TMPixel
        // guarantees lumd above zero.
        const float mean = w.sums.sumL / w.sums.lumd;
        // A non-positive or NaN mean falls to index 0; the mask keeps the index inside the
        // 65536-entry table.
        const int m = mean > 0.0f ? int(mean) & 0xFFFF : 0;
        const float q = MP_TMLogRatioTable[m];
        return {w.color0b.r * q, w.color0b.g * q, w.color0b.b * q};
    }
};

// The colour at unit length times (1 + lum0) / (1 + t), t the mean luminance lowered by the weighted mean of
// the signed square-rooted differences, mixed with the compressed colour by s.
struct MeanLin : MP_TMPolicyDefaults {
    static constexpr bool kSignedRoot = true;
    static constexpr bool kLayerGradationFromLum0 = true;
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float s = c.tmStrength;
        // The signed-root sums use square roots of differences scaled to 0..1, so lumdet is on the
        // same 0..1 scale as lumsum.
        const float lumdet = w.sums.signedRoot / w.sums.lumd;
        const float t = std::clamp(w.lumsum - lumdet, 0.0f, 1.0f);
        const MP_Color3f b = w.color0b;
        const float g = std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b + 0.001f);
        // s 1, lum0 0.3, g 0.5, t 0.4 gives 1.3 / (0.5 x 1.4), about 1.86; s near 0 leaves the
        // factor near 1.
        const double factor = s * (w.lum0 + 1.0f) / (g * (t + 1.0f)) + (1.0 - double(s));
        return {float(b.r * factor), float(b.g * factor), float(b.b * factor)};
    }
};

// The colour times a power of 0.75 (lum0 + k) over the mean.
struct MeanExp : MP_TMPolicyDefaults {
    static constexpr bool kLayerGradationFromLum0 = true;
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float k = c.tmStrength * 0.999f;
        // A zero mean leaves the colour unchanged; s 1, lum0 0.2, lumsum 0.5 gives 1.7985^1.4985,
        // about 2.41.
        const float q = w.lumsum > 0.0f ? std::pow((w.lum0 + k) * 0.75f / w.lumsum, 1.5f * k) : 1.0f;
        return {w.color0b.r * q, w.color0b.g * q, w.color0b.b * q};
    }
};

}   // namespace

// Builds the shared tone-mapping tables first, then this range of G; the entry at k's own table
// index equals 1.
void MP_MT_TMmeanlogTablesSlice(TaskFuncParams t)
{
    MP_MT_TMTablesSlice(t);
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const float k = c.tmStrength * 0.999f;
    const float b = std::pow(MP_Log2Table[MP_TMTableIndex(k)], k);
    // Clamps the task range to the table so a range past 65535 cannot write outside it.
    const int end = std::min(t.end, MP_TM_LOG_RATIO_ENTRIES);
    for (int i = std::max(t.start, 0); i < end; ++i)
        MP_TMLogRatioTable[i] = b / std::pow(MP_Log2Table[i], k);
}

void MP_MT_TMmeandiffLayerSlice(TaskFuncParams t) { MP_TMRunRows<MeanDiff, MP_TMVariant::Layer>(t); }
void MP_MT_TMmeandiffSlice(TaskFuncParams t) { MP_TMRunRows<MeanDiff, MP_TMVariant::Plain>(t); }
void MP_MT_TMmeandiff3x3Slice(TaskFuncParams t) { MP_TMRunRows<MeanDiff, MP_TMVariant::Box3>(t); }
void MP_MT_TMmeanlogLayerSlice(TaskFuncParams t) { MP_TMRunRows<MeanLog, MP_TMVariant::Layer>(t); }
void MP_MT_TMmeanlogSlice(TaskFuncParams t) { MP_TMRunRows<MeanLog, MP_TMVariant::Plain>(t); }
void MP_MT_TMmeanlog3x3Slice(TaskFuncParams t) { MP_TMRunRows<MeanLog, MP_TMVariant::Box3>(t); }
void MP_MT_TMmeanlinLayerSlice(TaskFuncParams t) { MP_TMRunRows<MeanLin, MP_TMVariant::Layer>(t); }
void MP_MT_TMmeanlinSlice(TaskFuncParams t) { MP_TMRunRows<MeanLin, MP_TMVariant::Plain>(t); }
void MP_MT_TMmeanlin3x3Slice(TaskFuncParams t) { MP_TMRunRows<MeanLin, MP_TMVariant::Box3>(t); }
void MP_MT_TMmeanexpLayerSlice(TaskFuncParams t) { MP_TMRunRows<MeanExp, MP_TMVariant::Layer>(t); }
void MP_MT_TMmeanexpSlice(TaskFuncParams t) { MP_TMRunRows<MeanExp, MP_TMVariant::Plain>(t); }
void MP_MT_TMmeanexp3x3Slice(TaskFuncParams t) { MP_TMRunRows<MeanExp, MP_TMVariant::Box3>(t); }

int MP_MT_calcPixelTMmeandiff(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                              MP_Params* params)
{
    // The frame picks the layer worker when a layer blend is set, the 3 x 3 one for radius 1, else
    // the plain one.
    return MP_TMRunDriver<MeanDiff>(width, height, src, dst, c, d, params, {MP_MT_TMmeandiffLayerSlice,
                                    MP_MT_TMmeandiffSlice, MP_MT_TMmeandiff3x3Slice});
}

int MP_MT_calcPixelTMmeanlog(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<MeanLog>(width, height, src, dst, c, d, params, {MP_MT_TMmeanlogLayerSlice,
                                   MP_MT_TMmeanlogSlice, MP_MT_TMmeanlog3x3Slice});
}

int MP_MT_calcPixelTMmeanlin(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<MeanLin>(width, height, src, dst, c, d, params, {MP_MT_TMmeanlinLayerSlice,
                                   MP_MT_TMmeanlinSlice, MP_MT_TMmeanlin3x3Slice});
}

int MP_MT_calcPixelTMmeanexp(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<MeanExp>(width, height, src, dst, c, d, params, {MP_MT_TMmeanexpLayerSlice,
                                   MP_MT_TMmeanexpSlice, MP_MT_TMmeanexp3x3Slice});
}

bool MP_RegisterTMMeanDrivers()
{
    // Each later call sits left of && so every driver is still registered after a failure; the
    // result is false if any key was unknown.
    bool ok = MP_RegisterDriver("MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff);
    ok = MP_RegisterDriver("MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTMmeanlin", MP_MT_calcPixelTMmeanlin) && ok;
    ok = MP_RegisterDriver("MP_calcPixelTMmeanexp", MP_MT_calcPixelTMmeanexp) && ok;
    return ok;
}
