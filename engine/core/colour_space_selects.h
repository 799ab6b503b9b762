#pragma once

// MP_RGBtoHSV and MP_HSVtoRGB of mp_math.h for one sample, written as selects between values that are all
// computed, so that a loop over planes of samples vectorises: the same operations in the same order as the
// per-pixel functions, bit for bit. Shared by the row conversions (colour_space_rows.h) and passes that convert
// inside their own vector loops.
//
// MP_fmin(a, b) is b < a ? b : a (what minps does with its operands in that order, NaN included); a floor of a
// value known to lie in 0..6 is counted in floats (an int conversion keeps such loops scalar); truth values
// are formed from float selects where a combined one would stop the vectoriser. Lanes whose result is not
// taken may compute nonsense (a division by zero of a grey pixel): the engine runs with floating-point
// exceptions masked.

#include <cmath>

#define MP_SELECTS_INLINE inline __attribute__((always_inline))

MP_SELECTS_INLINE void MP_RGBtoHSVSelects(float r, float g, float b, float& h, float& s, float& v)
{
    // The hue offsets of MP_RGBtoHSV, evaluated in float exactly as there.
    constexpr float k1 = -1.0f / 3.0f - 0.0f, k2 = -1.0f, k3 = -1.0f / 3.0f - -1.0f;
    const bool swapGB = g < b;
    const float g1 = swapGB ? b : g;
    const float b1 = swapGB ? g : b;
    const bool swapRG = r < g1;
    const float r2 = swapRG ? g1 : r;
    const float g2 = swapRG ? r : g1;
    const float k = swapGB ? (swapRG ? k3 : k2) : (swapRG ? k1 : 0.0f);
    const float c = r2 - (b1 < g2 ? b1 : g2);
    h = std::fabs(k + (g2 - b1) / (6.0f * c + 1e-20f));
    s = c / (r2 + 1e-20f);
    v = r2;
}

// A hue outside 0..1 (1 itself and NaN included) leaves r, g, b at the old values, except for a grey (s = 0).
MP_SELECTS_INLINE void MP_HSVtoRGBSelects(float h, float s, float v, float oldR, float oldG, float oldB, float& r,
                                          float& g, float& b)
{
    const float x = h * 6.0f;
    // Out of 0..6 (NaN included) as -1: only in-range values reach the conversion.
    const float xLow = x >= 0.0f ? x : -1.0f;
    const float xIn = xLow < 6.0f ? xLow : -1.0f;
    const bool inRange = xIn >= 0.0f;
    const float xs = inRange ? xIn : 0.0f;
    float fi = xs >= 1.0f ? 1.0f : 0.0f;
    fi = xs >= 2.0f ? 2.0f : fi;
    fi = xs >= 3.0f ? 3.0f : fi;
    fi = xs >= 4.0f ? 4.0f : fi;
    fi = xs >= 5.0f ? 5.0f : fi;
    const float sector = fi;
    const float f = xs - fi;
    const float P = v * (1.0f - s);
    const float Q = v * (1.0f - s * f);
    const float T = v * (1.0f - s * (1.0f - f));
    // Sectors 0..5: (v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q); one two-way select at a
    // time, so the loop has no branch left.
    float cr = sector == 4.0f ? T : P;
    cr = sector == 1.0f ? Q : cr;
    cr = sector == 0.0f ? v : cr;
    cr = sector == 5.0f ? v : cr;
    float cg = sector == 3.0f ? Q : P;
    cg = sector == 0.0f ? T : cg;
    cg = sector == 1.0f ? v : cg;
    cg = sector == 2.0f ? v : cg;
    float cb = sector == 5.0f ? Q : P;
    cb = sector == 2.0f ? T : cb;
    cb = sector == 3.0f ? v : cb;
    cb = sector == 4.0f ? v : cb;
    cr = inRange ? cr : oldR;
    cg = inRange ? cg : oldG;
    cb = inRange ? cb : oldB;
    const bool grey = s == 0.0f;
    r = grey ? v : cr;
    g = grey ? v : cg;
    b = grey ? v : cb;
}
