/*
 * Three tone-mapping policies (Fattal, FattalIter and Intense) each supply a strength mapping, a
 * table pass and a per-pixel formula to the shared row template, which runs them in three
 * variants: layer, plain and 3 x 3 box. Each driver hands its policy and its trio of slice workers
 * to the template's run machinery. FattalIter's formula reads MP_TMGainTable, which only its table
 * slice fills, so that table pass must cover every entry before any row is mapped. Only the Fattal
 * and Intense drivers are registered by name here.
 */
#include "tonemap_fattal.h"

#include "dispatch.h"
#include "hdr_context.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "tonemap_template.h"

#include <algorithm>
#include <cmath>

// Gain per table index, written by MP_MT_TMfattalIterTableSlice and read by FattalIter::Formula;
// it is valid only for the strength in effect when the table pass ran.
float MP_TMGainTable[MP_TM_GAIN_ENTRIES];

namespace {

// The gain Y = (1 - s) + s g with g = (m / s)^(dl + 0.05) s / m (0 where m is 0): the exponent shrinks at
// edges, so they keep more of their contrast.
struct Fattal : MP_TMPolicyDefaults {
    static constexpr bool kGaussian = false;
    static constexpr MP_TMBuffers kBuffers = MP_TMBuffers::SharedColourMap;
    static constexpr bool kCentreFromColour = true;
    // The added 0.001 keeps s above 0, so the 1 / s in Formula stays finite when the slider is 0.
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float s = c.tmStrength;
        const float m = w.lumsum;
        float g = 0.0f;
        // Example: s = 0.5, m = 0.25, lumdist 0.95 gives exponent 1 and g = 0.5 * 2 = 1, so y = 1;
        // with lumdist 0.45, g = sqrt(0.5) * 2 = 1.414 and y = 1.207.
        if (m > 0.0f)
            g = float(std::pow(double(m * (1.0f / s)), double(w.lumdist + 0.05f))) * (s / m);
        const float y = (1.0f - s) + s * g;
        return {w.color0b.r * y, w.color0b.g * y, w.color0b.b * y};
    }
};

// The same with the exponent fixed, the gain read from the table at the mean luminance, and constant
// spatial weights in the 3 x 3 window.
struct FattalIter : MP_TMPolicyDefaults {
    static constexpr bool kGaussian = false;
    static constexpr bool kCentreFromColour = true;
    static constexpr bool kBox3Weights = true;
    static constexpr float kBox3Direct = 0.99998498f;
    static constexpr float kBox3Diagonal = 0.99996901f;
    static constexpr bool kDampTableOnlyWhenOn = true;
    // Maps slider 0..1 onto 0.001..1.0, so s is never 0 and keep = 1 - s is never negative.
    static float Strength(float slider) { return slider * 0.999f + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMfattalIterTableSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext&, const MP_TMWindow& w)
    {
        const float y = MP_TMGainTable[MP_TMTableIndex(w.lumsum)];
        return {w.color0b.r * y, w.color0b.g * y, w.color0b.b * y};
    }
};

// Each channel (cb q)^(1.5 - lum0) with q = 1.5 (0.4 s + 0.1) / lum0: dark pixels lifted, bright ones pulled
// down; a black pixel stays black.
struct Intense : MP_TMPolicyDefaults {
    static constexpr bool kGaussian = false;
    static float Strength(float slider) { return slider + 0.001f; }
    static void Tables(TaskFuncParams block) { MP_FrameRunTablePass(MP_MT_TMTablesSlice, block); }
    static MP_Color3f Formula(const MP_HdrContext& c, const MP_TMWindow& w)
    {
        const float s = c.tmStrength;
        // Example: s = 0.5 and lum0 = 0.5 give q = 0.3 / 0.5 * 1.5 = 0.9 and exponent 1, so each
        // channel becomes 0.9 cb; lum0 = 0 gives q = 0, and 0 to the power 1.5 is 0.
        const float q = w.lum0 > 0.0f ? (s * 0.4f + 0.1f) / w.lum0 * 1.5f : 0.0f;
        const double e = double(1.5f - w.lum0);
        auto bend = [&](float cb) { return float(std::pow(double(cb * q), e)); };
        return {bend(w.color0b.r), bend(w.color0b.g), bend(w.color0b.b)};
    }
};

}   // namespace

void MP_MT_TMfattalIterTableSlice(TaskFuncParams t)
{
    MP_MT_SplineTableSliceRow5(t);
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const float s = c.tmStrength;
    const float keep = 1.0f - s;
    // Clamping the slice to 0..MP_TM_GAIN_ENTRIES keeps band ends past the table from writing
    // outside it.
    const int end = std::min(t.end, MP_TM_GAIN_ENTRIES);
    for (int i = std::max(t.start, 0); i < end; ++i) {
        const float x = float(i) * MP_TM_INV65535;
        const float r = 1.0f / (x + 0.001f);
        // The weight is stored at both i and -i, so lookups are symmetric in the sign of the
        // difference; at i = 0 the 0.001 keeps it finite, at 1000.
        MP_DiffWeightAt(i) = r;
        MP_DiffWeightAt(-i) = r;
        // Entry 0 is set to keep to avoid the division by x = 0. Example: s = 0.5, x = 0.5 gives
        // 0.5 + 0.25 / 0.5 * 1 = 1.0.
        MP_TMGainTable[i] = i == 0 ? keep : keep + s * s / x * float(std::pow(double(x / s), 0.0625));
    }
}

void MP_MT_TMfattalLayerSlice(TaskFuncParams t) { MP_TMRunRows<Fattal, MP_TMVariant::Layer>(t); }
void MP_MT_TMfattalSlice(TaskFuncParams t) { MP_TMRunRows<Fattal, MP_TMVariant::Plain>(t); }
void MP_MT_TMfattal3x3Slice(TaskFuncParams t) { MP_TMRunRows<Fattal, MP_TMVariant::Box3>(t); }
void MP_MT_TMfattalIterLayerSlice(TaskFuncParams t) { MP_TMRunRows<FattalIter, MP_TMVariant::Layer>(t); }
void MP_MT_TMfattalIterSlice(TaskFuncParams t) { MP_TMRunRows<FattalIter, MP_TMVariant::Plain>(t); }
void MP_MT_TMfattalIter3x3Slice(TaskFuncParams t) { MP_TMRunRows<FattalIter, MP_TMVariant::Box3>(t); }
void MP_MT_TMintenseLayerSlice(TaskFuncParams t) { MP_TMRunRows<Intense, MP_TMVariant::Layer>(t); }
void MP_MT_TMintenseSlice(TaskFuncParams t) { MP_TMRunRows<Intense, MP_TMVariant::Plain>(t); }
void MP_MT_TMintense3x3Slice(TaskFuncParams t) { MP_TMRunRows<Intense, MP_TMVariant::Box3>(t); }

int MP_MT_calcPixelTMfattal(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                            MP_Params* params)
{
    return MP_TMRunDriver<Fattal>(width, height, src, dst, c, d, params,
                                  {MP_MT_TMfattalLayerSlice, MP_MT_TMfattalSlice, MP_MT_TMfattal3x3Slice});
}

int MP_MT_calcPixelTMintense(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params)
{
    return MP_TMRunDriver<Intense>(width, height, src, dst, c, d, params,
                                   {MP_MT_TMintenseLayerSlice, MP_MT_TMintenseSlice, MP_MT_TMintense3x3Slice});
}

int MP_MT_calcTMfattalIter(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                           MP_Params* params, unsigned short* luminance, unsigned short* colourMap)
{
    int step = 1, radius = 0, result = MP_SUCCESS;
    float scale = 1.0f;
    // When opening fails, the result it set is returned as is, and nothing is allocated or run.
    if (!MP_TMOpenRun<FattalIter>(width, height, src, dst, params, &step, &scale, &radius, &result))
        return result;
    if (!luminance || !colourMap)
        return MP_OUTOFMEMORY;
    MP_FrameWrapTable wrap;
    // The column wrap table is built only in panorama mode; a failed build ends the run before any
    // pass starts.
    if (MP_UI_GetPanoramaMode() != 0 && !wrap.build(width))
        return MP_OUTOFMEMORY;
    MP_TMRunPasses<FattalIter>(width, height, src, dst, luminance, colourMap, c, d, params, radius, step, scale,
                               wrap.columns(),
                               {MP_MT_TMfattalIterLayerSlice, MP_MT_TMfattalIterSlice, MP_MT_TMfattalIter3x3Slice},
                               MP_ProgressCadence::None);
    // Success is returned once the passes have been issued; a cancel during them is not reported
    // here.
    return MP_SUCCESS;
}

bool MP_RegisterTMFattalDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelTMfattal", MP_MT_calcPixelTMfattal);
    // The second registration is attempted even when the first fails, because the call comes
    // before && ok; the result is false if either one fails.
    ok = MP_RegisterDriver("MP_calcPixelTMintense", MP_MT_calcPixelTMintense) && ok;
    return ok;
}
