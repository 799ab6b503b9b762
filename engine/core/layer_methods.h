#pragma once

// Layer methods and opacity: how an operator combines the colour it computed for a pixel (the effect e)
// with the pixel it started from (the base b).
//
// Colours are normalised floats (a 16-bit sample v is v/65535 through MP_UShortToFloat); intermediate
// results may leave 0..1. Every intermediate is rounded to single precision (the engine is built with
// -ffp-contract=off), so results are reproducible to the bit. Both functions are pure: no state, no
// allocation, safe from any number of slice tasks at once.
//
// An operator's record keeps its choice in the layer-effect row k (the second-last element of every
// operator definition; its geometry row is k + 1): p[k][0] = method, truncated toward zero, p[k][1] =
// opacity in percent. MP_getLayerBlend reads both. The per-pixel sequence every blending worker follows
// (geometry weight, effect, layer method and opacity, geometry mix, 16-bit store) is MP_blendPixel in
// geometry_sets.h, because it starts with the geometry weight.
//
// OpenCL twin: MP_calcLayerMethodOpacity of the kernel source, same name and argument order. The twin
// computes every method without branches and keeps the selected one; its known differences (means with
// 0.3333, method 21 rounded instead of thresholded, methods 45-47 clamped on both sides, the opacity mix
// also above 1, native maths) are documented with the kernel.

#include "mp_params.h"

// Guard against division by zero in the methods that divide by a colour.
inline constexpr float MP_EPSILON = 0.001f;

// Three floats, red, green and blue, passed and returned by value.
struct MP_Color3f {
    float r;
    float g;
    float b;
};

// The effect transformed by `method` against `base`. Methods 1-47, 50-58 (HSV) and 60-68 (HSL) do
// something; every other number, negative ones included, returns the effect unchanged. No clamping
// beyond what a method itself does (45-47 cap at 1 only). Only the selected method is evaluated, and
// only 50-58 and 60-68 convert to HSV or HSL.
MP_Color3f MP_calcLayerMethod(MP_Color3f base, MP_Color3f effect, int method);

// Method (when above 0), then opacity (only when below 1: opacity * e + (1 - opacity) * b, a negative
// opacity extrapolates, 1 or more and NaN leave e alone), then every channel clamped to 0..1. A NaN
// channel stays NaN here; MP_FloatToUShort stores it as 0.
MP_Color3f MP_calcLayerMethodOpacity(MP_Color3f base, MP_Color3f effect, int method, float opacity);

// MP_calcLayerMethodOpacity with the opacity mix and the clamp inline: only a layer method above 0 costs a
// call. Same steps, same rounding, same result.
inline MP_Color3f MP_applyLayerMethodOpacity(MP_Color3f base, MP_Color3f effect, int method, float opacity)
{
    MP_Color3f e = method > 0 ? MP_calcLayerMethod(base, effect, method) : effect;
    if (opacity < 1.0f) {
        const float rest = 1.0f - opacity;
        e = {opacity * e.r + rest * base.r, opacity * e.g + rest * base.g, opacity * e.b + rest * base.b};
    }
    // Written as comparisons that keep a NaN: it falls through both.
    const auto clamp01 = [](float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); };
    return {clamp01(e.r), clamp01(e.g), clamp01(e.b)};
}

// What a blending worker needs from the record, read once per run by the driver.
struct MP_LayerBlend {
    int method;           // trunc(p[k][0]); 0 = none
    float opacity;        // 0.01 * p[k][1]
    int geometryNeeded;   // the record's geometry_needed after MP_calcGeometrySets
};

// Reads the layer-effect row `comboRow` and geometry_needed of `params`. A method that is NaN or beyond
// the int range counts as 0 (converting such a float to int is undefined, and rows come from files).
MP_LayerBlend MP_getLayerBlend(const MP_Params& params, int comboRow);

// Path choice of the drivers: the blending worker when the method is above 0, the opacity below 1 or a
// geometry set is active; otherwise the direct worker, which skips the weight, the method and the mix.
inline bool MP_needsBlendedPath(const MP_LayerBlend& blend)
{
    return blend.method > 0 || blend.opacity < 1.0f || blend.geometryNeeded != 0;
}
