#pragma once

// The engine's per-pixel colour paths as they stood before they were tuned for speed: the layer methods
// with opacity, the blending sequence of one pixel, and the HSV and HSL conversions, written one pixel and
// one branch at a time. The tuned forms must give the same bytes; the equality tests compare the two on
// random images. Test support only: nothing in the product calls these.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_sample.h"

#include <cmath>

namespace reference {

// The conversions below run per pixel on arbitrary colours, where branches on the channel order
// mispredict about half the time. They pick among values that are all computed anyway, through minss/maxss
// patterns or small index tables, so the compiler emits no data-dependent branches; every selected value is
// the same float, rounded at the same points, as the step-by-step form written in the comments.

// Chroma form: sort the channels with two swaps while tracking the hue offset k, then one division:
//   k = 0; when g < b: swap g and b, k = -1; when r < g: swap r and g, k = -1/3 - k;
//   c = r - min(g, b); h = |k + (g - b) / (6c + 1e-20)|, s = c / (r + 1e-20), v = r.
// The constant -1/3 is the float -0.33333334 (a double third would shift blue's hue by one 16-bit level), and
// the 1e-20 guards keep grey and black free of a division by zero.
inline void RGBtoHSV(float r, float g, float b, float* h, float* s, float* v)
{
    // The four values k can end with, evaluated in float as the steps above evaluate them.
    static constexpr float kOffsets[4] = {0.0f, -1.0f / 3.0f - 0.0f, -1.0f, -1.0f / 3.0f - -1.0f};
    // Swaps as indexed picks: written as two selects on one condition, the compiler turns them back into a
    // branch.
    const bool swapGB = g < b;
    const float gb[2] = {g, b};
    const float g1 = gb[swapGB];           // g after the first swap
    const float b1 = gb[!swapGB];          // b after the first swap
    const bool swapRG = r < g1;
    const float rg[2] = {r, g1};
    const float r2 = rg[swapRG];           // r after the second swap
    const float g2 = rg[!swapRG];          // g after the second swap
    const float k = kOffsets[int(swapGB) * 2 + int(swapRG)];
    const float c = r2 - MP_fmin(g2, b1);
    *h = std::fabs(k + (g2 - b1) / (6.0f * c + 1e-20f));
    *s = c / (r2 + 1e-20f);
    *v = r2;
}

// Six-sector HSV to RGB; s = 0 gives (v, v, v) whatever the hue. Otherwise x = 6h, i = floor(x), f = x - i,
// p = v(1 - s), q = v(1 - sf), t = v(1 - s(1 - f)) and sectors 0..5 give (v, t, p), (q, v, p), (p, v, t),
// (p, q, v), (t, p, v), (v, p, q). A hue outside 0..1 (sector not 0..5), NaN or infinite writes nothing: the
// outputs keep the caller's values. The range is tested on the float before the conversion to int, because
// a NaN or huge hue from a preset file would make that conversion undefined.
inline void HSVtoRGB(float h, float s, float v, float* r, float* g, float* b)
{
    if (s == 0.0f) {
        *r = v;
        *g = v;
        *b = v;
        return;
    }
    const float x = h * 6.0f;
    if (!(x >= 0.0f && x < 6.0f)) return;   // floor(x) would lie outside 0..5
    const float fi = std::floor(x);
    const int i = static_cast<int>(fi);     // 0..5
    const float f = x - fi;
    // Index 0..3 = v, p, q, t; per sector the index of red, green and blue.
    const float values[4] = {v, v * (1.0f - s), v * (1.0f - s * f), v * (1.0f - s * (1.0f - f))};
    static constexpr unsigned char kPick[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
    *r = values[kPick[i][0]];
    *g = values[kPick[i][1]];
    *b = values[kPick[i][2]];
}

// mi, ma = smallest and largest channel, l = (ma + mi) * 0.5; grey (ma = mi): h = s = 0. Otherwise d = ma - mi,
// s = d / (2 - ma - mi) when l > 0.5, else d / (ma + mi); h = (g - b) / d (+ 6 when g < b) when r is the
// largest, else (b - r) / d + 2 when g is, else (r - g) / d + 4; then h / 6.
inline void RGBtoHSL(float r, float g, float b, float* h, float* s, float* l)
{
    const float mi = MP_fmin(MP_fmin(r, g), b);
    const float ma = MP_fmax(MP_fmax(r, g), b);
    const float ll = (ma + mi) * 0.5f;
    *l = ll;
    if (ma == mi) {   // grey: rare in photographs, and the only case where d below would be 0
        *h = 0.0f;
        *s = 0.0f;
        return;
    }
    const float d = ma - mi;
    const float denominators[2] = {ma + mi, 2.0f - ma - mi};
    *s = d / denominators[ll > 0.5f];
    const bool redMax = r == ma;
    const bool greenMax = g == ma;
    const float numerators[3] = {g - b, b - r, r - g};
    static constexpr float kOffsets[4] = {0.0f, 2.0f, 4.0f, 6.0f};
    const int which = redMax ? 0 : 2 - int(greenMax);               // red, green or blue largest
    const int offset = redMax ? 3 * int(g < b) : which;             // 0 or 6 for red, 2 green, 4 blue
    *h = (numerators[which] / d + kOffsets[offset]) / 6.0f;
}

// When t < 0, t += 1; when t > 1, t -= 1; then p + (q - p) * 6 * t when t < 1/6, q when t < 1/2,
// p + (q - p) * (2/3 - t) * 6 when t < 2/3, otherwise p. The fractions are float constants; with them the
// thirds of MP_HSLtoRGB do not cancel exactly, so pure red comes back with a blue of about 1e-7, not 0.
inline float hue2rgb(float p, float q, float t)
{
    const float below[2] = {t, t + 1.0f};
    t = below[t < 0.0f];
    const float above[2] = {t, t - 1.0f};
    t = above[t > 1.0f];
    // The first threshold t lies below picks the result (a NaN lies below none and gives p).
    const float results[4] = {p + (q - p) * 6.0f * t, q, p + (q - p) * (0.6666667f - t) * 6.0f, p};
    return results[int(!(t < 0.16666667f)) + int(!(t < 0.5f)) + int(!(t < 0.6666667f))];
}

// s = 0 gives (l, l, l); otherwise q = l(1 + s) when l < 0.5, else l + s - ls; p = 2l - q; the channels are
// hue2rgb(p, q, h + 1/3), hue2rgb(p, q, h), hue2rgb(p, q, h - 1/3) with 1/3 the float 0.33333334.
inline void HSLtoRGB(float h, float s, float l, float* r, float* g, float* b)
{
    if (s == 0.0f) {
        *r = l;
        *g = l;
        *b = l;
        return;
    }
    const float qs[2] = {l + s - l * s, l * (1.0f + s)};
    const float q = qs[l < 0.5f];
    const float p = 2.0f * l - q;
    *r = hue2rgb(p, q, h + 0.33333334f);
    *g = hue2rgb(p, q, h);
    *b = hue2rgb(p, q, h - 0.33333334f);
}


namespace detail {

// Mean factor of every method that uses a mean: the float 0.333, deliberately not 1/3 (a mid-grey base
// of 0.5 has the mean 0.4995, which moves the weight of the tone-dominance methods).
constexpr float kMean = 0.333f;
// Only method 30's threshold mean is closer to a third.
constexpr float kMean30 = 0.33333f;

template <class Channel>
inline MP_Color3f perChannel(MP_Color3f b, MP_Color3f e, Channel f)
{
    return {f(b.r, e.r), f(b.g, e.g), f(b.b, e.b)};
}

inline float mix(float x, float y, float t) { return x + (y - x) * t; }

inline MP_Color3f mixColor(MP_Color3f b, MP_Color3f e, float t)
{
    return {mix(b.r, e.r, t), mix(b.g, e.g, t), mix(b.b, e.b, t)};
}

inline float meanOf(MP_Color3f c) { return (c.r + c.g + c.b) * kMean; }

// How far the base is from grey: mean absolute deviation from its mean (with the same 0.333 factor).
inline float greyDistance(MP_Color3f b, float m0)
{
    return (std::fabs(m0 - b.r) + std::fabs(m0 - b.g) + std::fabs(m0 - b.b)) * kMean;
}

inline float vividLight(float b, float e)   // method 19, also the first step of 21
{
    if (b <= 0.5f) return 1.0f - (1.0f - e) / (2.0f * b + MP_EPSILON);
    return e / (2.0f * (1.0f - b) + MP_EPSILON);
}

// HSV (value) and HSL (lightness) share one shape; which component the result takes from where differs
// per method. `variant` 0..8 stands for methods 50..58 (or 60..68).
struct Hsx {
    float h, s, v;
};

inline Hsx combineHsx(const Hsx& hb, const Hsx& he, int variant)
{
    switch (variant) {
    case 0: return {he.h, hb.s, hb.v};                                            // hue
    case 1: return {hb.h, he.s, hb.v};                                            // saturation
    case 2: return {he.h, he.s, hb.v};                                            // colour
    case 3: return {hb.h, hb.s, he.v};                                            // luminance
    case 4: return {hb.h, MP_sqrt(he.s * hb.s), MP_sqrt(he.v * hb.v)};            // geometric
    case 5: return {hb.h, hb.s, MP_fmin(he.v, hb.v)};                             // minimum luminance
    case 6: return {hb.h, hb.s, MP_fmax(he.v, hb.v)};                             // maximum luminance
    case 7: return {hb.h, MP_fmin(he.s, hb.s), hb.v};                             // minimum colour
    default: return {hb.h, MP_fmax(he.s, hb.s), hb.v};                            // maximum colour
    }
}

inline MP_Color3f hsvMethod(MP_Color3f b, MP_Color3f e, int variant)
{
    Hsx hb{}, he{};
    RGBtoHSV(b.r, b.g, b.b, &hb.h, &hb.s, &hb.v);
    RGBtoHSV(e.r, e.g, e.b, &he.h, &he.s, &he.v);
    const Hsx x = combineHsx(hb, he, variant);
    // The conversion back writes nothing for a hue outside 0..1; the result then stays the base colour.
    MP_Color3f out = b;
    HSVtoRGB(x.h, x.s, x.v, &out.r, &out.g, &out.b);
    return out;
}

inline MP_Color3f hslMethod(MP_Color3f b, MP_Color3f e, int variant)
{
    Hsx hb{}, he{};
    RGBtoHSL(b.r, b.g, b.b, &hb.h, &hb.s, &hb.v);
    RGBtoHSL(e.r, e.g, e.b, &he.h, &he.s, &he.v);
    const Hsx x = combineHsx(hb, he, variant);
    MP_Color3f out = b;
    HSLtoRGB(x.h, x.s, x.v, &out.r, &out.g, &out.b);
    return out;
}

inline float clamp01KeepNaN(float x)
{
    if (x < 0.0f) return 0.0f;
    if (x > 1.0f) return 1.0f;
    return x;   // NaN falls through both tests
}

}   // namespace detail

using namespace detail;

inline MP_Color3f calcLayerMethod(MP_Color3f b, MP_Color3f e, int method)
{
    // One comparison chain: a blended operator calls this once per pixel, so only the selected method
    // may cost anything.
    if (method <= 0 || method > 68) return e;
    if (method < 50) {
        switch (method) {
        case 1: return perChannel(b, e, [](float x, float y) { return MP_fmax(x, y); });
        case 2: return perChannel(b, e, [](float x, float y) { return MP_fmin(x, y); });
        case 3: return perChannel(b, e, [](float x, float y) { return x * y; });
        case 4: return perChannel(b, e, [](float x, float y) { return (x + y) * 0.5f; });
        case 5: return perChannel(b, e, [](float x, float y) { return MP_sqrt(x * y * (x + y) * 0.5f); });
        case 6: return perChannel(b, e, [](float x, float y) { return x + 2.0f * (y - x); });
        case 7: return perChannel(b, e, [](float x, float y) { return std::fabs(y - x); });
        case 8: return perChannel(b, e, [](float x, float y) { return 1.0f - std::fabs(1.0f - y - x); });
        case 9: return perChannel(b, e, [](float x, float y) { return 1.0f - (1.0f - x) * (1.0f - y); });
        case 10: return perChannel(b, e, [](float x, float y) { return x + y - 2.0f * x * y; });
        case 11:
            return perChannel(b, e, [](float x, float y) {
                return x <= y ? x * x / (y + MP_EPSILON) : y * y / (x + MP_EPSILON);
            });
        case 12:
            return perChannel(b, e, [](float x, float y) {
                const float ep = MP_fmax(y, 0.0f);   // a negative effect has no square root
                if (x <= 0.5f) return ep + (2.0f * x - 1.0f) * (ep - ep * ep);
                return ep + (2.0f * x - 1.0f) * (MP_sqrt(ep) - ep);
            });
        case 13:
            return perChannel(b, e, [](float x, float y) {
                return x <= 0.5f ? 2.0f * x * y : 1.0f - 2.0f * (1.0f - x) * (1.0f - y);
            });
        case 14: return perChannel(b, e, [](float x, float y) { return y / (1.0f - x + MP_EPSILON); });
        case 15: return perChannel(b, e, [](float x, float y) { return 1.0f - (1.0f - y) / (x + MP_EPSILON); });
        case 16: return perChannel(b, e, [](float x, float y) { return x + y; });
        case 17: return perChannel(b, e, [](float x, float y) { return x + y - 1.0f; });
        case 18: return perChannel(b, e, [](float x, float y) { return y + 2.0f * x - 1.0f; });
        case 19: return perChannel(b, e, vividLight);
        case 20:
            return perChannel(b, e, [](float x, float y) {
                const float lo = 2.0f * x - 1.0f;
                const float hi = 2.0f * x;
                if (y < lo) return lo;
                if (y > hi) return hi;
                return y;
            });
        case 21:
            return perChannel(b, e, [](float x, float y) { return vividLight(x, y) >= 0.5f ? 1.0f : 0.0f; });
        case 22: return perChannel(b, e, [](float x, float y) { return y * y / (1.0f - x + MP_EPSILON); });
        case 23:
            return perChannel(b, e, [](float x, float y) {
                return x * x / (MP_fmax(0.0f, 1.0f - y) + MP_EPSILON);
            });
        case 24:
            return perChannel(b, e, [](float x, float y) { return MP_fmin(x, y) - MP_fmax(x, y) + 1.0f; });
        case 25: return perChannel(b, e, [](float x, float y) { return y / (x + MP_EPSILON); });
        case 26: return perChannel(b, e, [](float x, float y) { return MP_sqrt(x * x * x + y * y * y); });
        case 27: return perChannel(b, e, [](float x, float y) { return MP_sqrt(0.5f * (x * x + y * y)); });
        case 28:
        case 29: {
            const float me = meanOf(e);
            const float sign = method == 28 ? -1.0f : 1.0f;   // expand pushes away from the mean
            return {e.r + sign * (0.5f * (me - b.r)), e.g + sign * (0.5f * (me - b.g)),
                    e.b + sign * (0.5f * (me - b.b))};
        }
        case 30: {
            const float me = (e.r + e.g + e.b) * kMean30;
            if (me < 0.5f) return perChannel(b, e, [](float x, float y) { return 2.0f * x * y; });
            return perChannel(b, e, [](float x, float y) { return 1.0f - 2.0f * (1.0f - x) * (1.0f - y); });
        }
        case 31: return perChannel(b, e, [](float x, float y) { return x + y * (1.0f - y); });
        case 32: return mixColor(b, e, 1.0f - meanOf(b));
        case 33: return mixColor(b, e, 1.0f - 2.0f * std::fabs(0.5f - meanOf(b)));
        case 34: return mixColor(b, e, meanOf(b));
        case 35: {
            const float t = 1.0f - greyDistance(b, meanOf(b));
            const float t2 = t * t;
            return mixColor(b, e, t2 * t2);
        }
        case 36: return mixColor(b, e, MP_sqrt(MP_sqrt(greyDistance(b, meanOf(b)))));
        case 37: return {e.r, b.g, b.b};
        case 38: return {b.r, e.g, b.b};
        case 39: return {b.r, b.g, e.b};
        case 40: return {b.r, e.g, e.b};
        case 41: return {e.r, b.g, e.b};
        case 42: return {e.r, e.g, b.b};
        case 43: {
            const float t = 1.0f - meanOf(b);
            return mixColor(b, e, t * t);
        }
        case 44: {
            const float m0 = meanOf(b);
            return mixColor(b, e, m0 * m0);
        }
        // 45-47 cap at 1 only: a negative result is left to the final clamp.
        case 45: return perChannel(b, e, [](float x, float y) { return MP_fmin(x + y, 1.0f); });
        case 46: {
            const float w = 1.0f - meanOf(b);
            return {MP_fmin(b.r + e.r * w, 1.0f), MP_fmin(b.g + e.g * w, 1.0f), MP_fmin(b.b + e.b * w, 1.0f)};
        }
        case 47: return perChannel(b, e, [](float x, float y) { return MP_fmin(y + std::fabs(y - x), 1.0f); });
        default: return e;   // 48, 49
        }
    }
    if (method <= 58) return hsvMethod(b, e, method - 50);
    if (method >= 60) return hslMethod(b, e, method - 60);
    return e;   // 59
}

inline MP_Color3f calcLayerMethodOpacity(MP_Color3f base, MP_Color3f effect, int method, float opacity)
{
    MP_Color3f e = method > 0 ? calcLayerMethod(base, effect, method) : effect;
    if (opacity < 1.0f) {
        const float rest = 1.0f - opacity;
        e = {opacity * e.r + rest * base.r, opacity * e.g + rest * base.g, opacity * e.b + rest * base.b};
    }
    return {clamp01KeepNaN(e.r), clamp01KeepNaN(e.g), clamp01KeepNaN(e.b)};
}


// The blending sequence of one pixel: geometry weight (through the engine's per-pixel lookup), effect,
// layer method and opacity, geometry mix, 16-bit store.
template <class Effect>
inline void blendPixel(const unsigned short* src, unsigned short* dst, int x, int y, int width, int height,
                       int geometryRow, const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    const MP_Color3f base{MP_UShortToFloat(src[0]), MP_UShortToFloat(src[1]), MP_UShortToFloat(src[2])};
    float a = 1.0f;
    if (blend.geometryNeeded != 0) {
        a = MP_calcGeometryMethodOpacity(x, y, width, height, geometryRow, params);
        if (a <= 0.0f) {
            dst[0] = MP_FloatToUShort(base.r);
            dst[1] = MP_FloatToUShort(base.g);
            dst[2] = MP_FloatToUShort(base.b);
            return;
        }
    }
    MP_Color3f e = effect(base);
    e = calcLayerMethodOpacity(base, e, blend.method, blend.opacity);
    if (blend.geometryNeeded != 0) e = MP_calcGeometryMethodBlend(base, e, a);
    dst[0] = MP_FloatToUShort(e.r);
    dst[1] = MP_FloatToUShort(e.g);
    dst[2] = MP_FloatToUShort(e.b);
}

// A run of pixels of one row through blendPixel, one pixel at a time: what the blocked row form must equal.
template <class Effect>
inline void blendRow(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                     const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    for (int k = 0; k < count; ++k) {
        const int x = x0 + k;
        blendPixel(src + 3 * k, dst + 3 * k, x, y, 0, 0, 0, blend, params,
                   [&](MP_Color3f base) { return effect(base, x); });
    }
}

}   // namespace reference
