/*
 * Blends a base colour b with an effect colour e by a method number, one pixel at a time. Methods
 * 1 to 47 are arithmetic formulas, mostly per channel, some weighted by the base's mean or
 * greyness. Methods 50 to 58 and 60 to 68 convert both colours to HSV or HSL, recombine their
 * components by variant and convert back. Any other number returns the effect unchanged.
 * MP_calcLayerMethodOpacity wraps the chosen method with an opacity mix against the base and a
 * final 0..1 limit, and MP_getLayerBlend reads the method and opacity from a parameter row.
 */
#include "layer_methods.h"

#include "mp_math.h"

#include <cmath>

namespace {

// Mean factor of every method that uses a mean: the float 0.333, deliberately not 1/3 (a mid-grey base
// of 0.5 has the mean 0.4995, which moves the weight of the tone-dominance methods).
constexpr float kMean = 0.333f;
// Only method 30's threshold mean is closer to a third.
constexpr float kMean30 = 0.33333f;

// Calls f once per channel with the base value first and the effect value second, so f need not be
// symmetric.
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

// Mid-grey (0.5, 0.5, 0.5) gives 1.5 * 0.333 = 0.4995.
inline float meanOf(MP_Color3f c) { return (c.r + c.g + c.b) * kMean; }

// How far the base is from grey: mean absolute deviation from its mean (with the same 0.333 factor).
inline float greyDistance(MP_Color3f b, float m0)
{
    // A grey base gives 0; pure red (1, 0, 0) has mean 0.333 and gives (0.667 + 0.333 + 0.333) *
    // 0.333 ≈ 0.444.
    return (std::fabs(m0 - b.r) + std::fabs(m0 - b.g) + std::fabs(m0 - b.b)) * kMean;
}

// The epsilon keeps the divisor non-zero at b = 0 and b = 1. For e = 0.5, b = 0.25 gives about 0
// and b = 0.75 gives 1.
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

// Only h, s and v are recombined; variants above 7, including any outside 0..8, take the default
// maximum-saturation branch.
Hsx combineHsx(const Hsx& hb, const Hsx& he, int variant)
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

MP_Color3f hsvMethod(MP_Color3f b, MP_Color3f e, int variant)
{
    Hsx hb{}, he{};
    MP_RGBtoHSV(b.r, b.g, b.b, &hb.h, &hb.s, &hb.v);
    MP_RGBtoHSV(e.r, e.g, e.b, &he.h, &he.s, &he.v);
    const Hsx x = combineHsx(hb, he, variant);
    // The conversion back writes nothing for a hue outside 0..1; the result then stays the base colour.
    MP_Color3f out = b;
    MP_HSVtoRGB(x.h, x.s, x.v, &out.r, &out.g, &out.b);
    return out;
}

MP_Color3f hslMethod(MP_Color3f b, MP_Color3f e, int variant)
{
    Hsx hb{}, he{};
    MP_RGBtoHSL(b.r, b.g, b.b, &hb.h, &hb.s, &hb.v);
    MP_RGBtoHSL(e.r, e.g, e.b, &he.h, &he.s, &he.v);
    const Hsx x = combineHsx(hb, he, variant);
    MP_Color3f out = b;
    MP_HSLtoRGB(x.h, x.s, x.v, &out.r, &out.g, &out.b);
    return out;
}

inline float clamp01KeepNaN(float x)
{
    if (x < 0.0f) return 0.0f;
    if (x > 1.0f) return 1.0f;
    return x;   // NaN falls through both tests
}

}   // namespace

MP_Color3f MP_calcLayerMethod(MP_Color3f b, MP_Color3f e, int method)
{
    // One comparison chain: a blended operator calls this once per pixel, so only the selected method
    // may cost anything.
    if (method <= 0 || method > 68) return e;
    // Values 1 to 49 are handled by the switch; the rest go to the colour-model branches below.
    if (method < 50) {
        switch (method) {
        case 1: return perChannel(b, e, [](float x, float y) { return MP_fmax(x, y); });
        case 2: return perChannel(b, e, [](float x, float y) { return MP_fmin(x, y); });
        case 3: return perChannel(b, e, [](float x, float y) { return x * y; });
        case 4: return perChannel(b, e, [](float x, float y) { return (x + y) * 0.5f; });
        // For x = y = 0.5 the result is sqrt(0.125) ≈ 0.354.
        case 5: return perChannel(b, e, [](float x, float y) { return MP_sqrt(x * y * (x + y) * 0.5f); });
        case 6: return perChannel(b, e, [](float x, float y) { return x + 2.0f * (y - x); });
        case 7: return perChannel(b, e, [](float x, float y) { return std::fabs(y - x); });
        // For x = 0.2 and y = 0.3 the result is 1 - |0.5| = 0.5.
        case 8: return perChannel(b, e, [](float x, float y) { return 1.0f - std::fabs(1.0f - y - x); });
        case 9: return perChannel(b, e, [](float x, float y) { return 1.0f - (1.0f - x) * (1.0f - y); });
        case 10: return perChannel(b, e, [](float x, float y) { return x + y - 2.0f * x * y; });
        case 11:
            return perChannel(b, e, [](float x, float y) {
                // Divides the square of the smaller value by the larger one. The epsilon keeps a
                // zero in the larger value from dividing by zero.
                return x <= y ? x * x / (y + MP_EPSILON) : y * y / (x + MP_EPSILON);
            });
        case 12:
            return perChannel(b, e, [](float x, float y) {
                const float ep = MP_fmax(y, 0.0f);   // a negative effect has no square root
                // Bases up to 0.5 pull the effect down by ep - ep^2; brighter bases push it up by
                // sqrt(ep) - ep. A base of exactly 0.5 leaves ep itself.
                if (x <= 0.5f) return ep + (2.0f * x - 1.0f) * (ep - ep * ep);
                return ep + (2.0f * x - 1.0f) * (MP_sqrt(ep) - ep);
            });
        case 13:
            return perChannel(b, e, [](float x, float y) {
                return x <= 0.5f ? 2.0f * x * y : 1.0f - 2.0f * (1.0f - x) * (1.0f - y);
            });
        // The epsilon stops the division by 1 - x from dividing by zero at x = 1. Results above 1
        // are left to the opacity wrapper's limit.
        case 14: return perChannel(b, e, [](float x, float y) { return y / (1.0f - x + MP_EPSILON); });
        case 15: return perChannel(b, e, [](float x, float y) { return 1.0f - (1.0f - y) / (x + MP_EPSILON); });
        case 16: return perChannel(b, e, [](float x, float y) { return x + y; });
        case 17: return perChannel(b, e, [](float x, float y) { return x + y - 1.0f; });
        case 18: return perChannel(b, e, [](float x, float y) { return y + 2.0f * x - 1.0f; });
        case 19: return perChannel(b, e, vividLight);
        case 20:
            return perChannel(b, e, [](float x, float y) {
                // The effect is held between 2x - 1 and 2x. For x = 0.3 the band is -0.4..0.6, so
                // y = 0.8 gives 0.6.
                const float lo = 2.0f * x - 1.0f;
                const float hi = 2.0f * x;
                if (y < lo) return lo;
                if (y > hi) return hi;
                return y;
            });
        case 21:
            // A hard threshold: any vivid-light value of 0.5 or more gives 1 and anything below
            // gives 0.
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
            // Each channel moves by half the gap between the effect mean and the base channel.
            // With mean 0.5 and b.r = 0.3 the shift is 0.1, which 28 subtracts and 29 adds.
            const float sign = method == 28 ? -1.0f : 1.0f;   // expand pushes away from the mean
            return {e.r + sign * (0.5f * (me - b.r)), e.g + sign * (0.5f * (me - b.g)),
                    e.b + sign * (0.5f * (me - b.b))};
        }
        case 30: {
            // The effect's mean picks one formula for all three channels, so a pixel never mixes
            // the two branches.
            const float me = (e.r + e.g + e.b) * kMean30;
            if (me < 0.5f) return perChannel(b, e, [](float x, float y) { return 2.0f * x * y; });
            return perChannel(b, e, [](float x, float y) { return 1.0f - 2.0f * (1.0f - x) * (1.0f - y); });
        }
        case 31: return perChannel(b, e, [](float x, float y) { return x + y * (1.0f - y); });
        // The weight falls as the base brightens: a base mean of 0.2 takes 80% of the effect.
        case 32: return mixColor(b, e, 1.0f - meanOf(b));
        // The weight peaks at 1 when the base mean is 0.5 and falls to 0 when the mean is 0 or 1.
        case 33: return mixColor(b, e, 1.0f - 2.0f * std::fabs(0.5f - meanOf(b)));
        case 34: return mixColor(b, e, meanOf(b));
        case 35: {
            // A grey base takes the full effect. Pure red has distance 0.444, so t ≈ 0.556 and the
            // weight t^4 ≈ 0.096.
            const float t = 1.0f - greyDistance(b, meanOf(b));
            const float t2 = t * t;
            return mixColor(b, e, t2 * t2);
        }
        // The inverse of 35: a grey base keeps itself, and coloured bases take more effect through
        // the fourth root of their distance.
        case 36: return mixColor(b, e, MP_sqrt(MP_sqrt(greyDistance(b, meanOf(b)))));
        // Methods 37 to 42 take the named channels from the effect and keep the rest of the base.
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
            // The effect is added in proportion to the base's darkness. A black base adds it at
            // weight 0.999, and the sum is capped at 1.
            const float w = 1.0f - meanOf(b);
            return {MP_fmin(b.r + e.r * w, 1.0f), MP_fmin(b.g + e.g * w, 1.0f), MP_fmin(b.b + e.b * w, 1.0f)};
        }
        case 47: return perChannel(b, e, [](float x, float y) { return MP_fmin(y + std::fabs(y - x), 1.0f); });
        default: return e;   // 48, 49
        }
    }
    // Method 50 maps to variant 0 and 58 to variant 8.
    if (method <= 58) return hsvMethod(b, e, method - 50);
    // Method 60 maps to variant 0 and 68 to variant 8; 59 alone falls through to the effect.
    if (method >= 60) return hslMethod(b, e, method - 60);
    return e;   // 59
}

MP_Color3f MP_calcLayerMethodOpacity(MP_Color3f base, MP_Color3f effect, int method, float opacity)
{
    // An opacity of 1 or more uses the method result as it is. For example, opacity 0.25 with e.r
    // = 1 and base.r = 0.2 gives 0.25 + 0.15 = 0.4.
    MP_Color3f e = method > 0 ? MP_calcLayerMethod(base, effect, method) : effect;
    if (opacity < 1.0f) {
        const float rest = 1.0f - opacity;
        e = {opacity * e.r + rest * base.r, opacity * e.g + rest * base.g, opacity * e.b + rest * base.b};
    }
    // Every method's result passes through this limit, which is why the formulas above may leave
    // 0..1.
    return {clamp01KeepNaN(e.r), clamp01KeepNaN(e.g), clamp01KeepNaN(e.b)};
}

MP_LayerBlend MP_getLayerBlend(const MP_Params& params, int comboRow)
{
    // Column 0 holds the method, truncated toward zero, so 12.9 selects 12.
    const float m = params.p[comboRow][0];
    // The int range test also rejects NaN, whose conversion would be undefined.
    const int method = (m > -2147483648.0f && m < 2147483648.0f) ? static_cast<int>(m) : 0;
    // Column 1 is read as a percentage: 75 becomes opacity 0.75. geometry_needed is copied into
    // the third field.
    return {method, 0.01f * params.p[comboRow][1], params.geometry_needed};
}
