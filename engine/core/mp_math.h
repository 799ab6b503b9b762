#pragma once

// Small maths, colour-space and random helpers shared by the operators, the colour module and the image model.
//
// Everything here is single precision: arguments and results are floats and every intermediate is rounded
// to float where it is written, so the CPU results match the OpenCL kernels' functions of the same names.
// Colour values are 0..1 per channel; hue is 0..1 for one full turn. The colour-space conversions run per
// pixel and are therefore inline; the random generators hold the only state (the seeds) and live in
// mp_math.cpp.

#include <cmath>

// --- Single-precision maths wrappers ----------------------------------------------------------------------
// Evaluated in double and rounded once to float, so the result is the correctly rounded float whatever the
// C library's float variants do.

inline float MP_fabs(float x) { return std::fabs(x); }
inline float MP_log(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }
inline float MP_exp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
inline float MP_sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float MP_pow(float x, float y)
{
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

// Both logarithms are rounded to float before the division (so log2(8) comes out as exactly 3).
inline float MP_log2(float x) { return MP_log(x) / MP_log(2.0f); }
inline float MP_logb(float a, float b) { return MP_log(a) / MP_log(b); }

// --- Minimum, maximum, sign, clamp ------------------------------------------------------------------------
// The operand order on ties and NaN is part of the contract: the first argument wins unless the second is
// strictly smaller (min) or larger (max).

inline float MP_fmin(float a, float b) { return b < a ? b : a; }
inline float MP_fmax(float a, float b) { return b > a ? b : a; }
inline int MP_imin(int a, int b) { return b < a ? b : a; }
inline int MP_imax(int a, int b) { return a < b ? b : a; }

// 0 for either zero, 1 above 0, -1 otherwise (a NaN gives -1).
inline float MP_sign(float x)
{
    if (x == 0.0f) return 0.0f;
    return x > 0.0f ? 1.0f : -1.0f;
}

// The lower bound is tested first, so with crossed bounds (lo > hi) the result is lo.
inline float MP_fclamp(float x, float lo, float hi)
{
    if (lo > x) return lo;
    if (hi < x) return hi;
    return x;
}

inline int MP_iclamp(int x, int lo, int hi)
{
    if (x < lo) return lo;
    if (hi < x) return hi;
    return x;
}

// --- Geometry ---------------------------------------------------------------------------------------------

struct MP_Vector3f
{
    float x, y, z;
};

// Unit vector in the direction (x, y, z): the length is rounded to float and the components multiplied by
// its float reciprocal. A zero (or NaN) length gives the grey diagonal (0.57734996 each).
inline MP_Vector3f MP_NormalizeVector(float x, float y, float z)
{
    const float len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0f)) return {0.57734996f, 0.57734996f, 0.57734996f};
    const float inv = 1.0f / len;
    return {x * inv, y * inv, z * inv};
}

// Longer side of the destination over the longer side of the source, in float (the chain's preview scale).
inline float MP_CalcFitScale(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    return static_cast<float>(MP_imax(dstWidth, dstHeight)) / static_cast<float>(MP_imax(srcWidth, srcHeight));
}

// --- Colour space -----------------------------------------------------------------------------------------

// Saturation and value only (the colour module's pick mask). A grey pixel counts a chroma of 0.001, so its
// saturation is small but not zero; black gives 0 and 0.
inline void MP_RGBtoSaturationValue(float r, float g, float b, float* s, float* v)
{
    const float ma = MP_fmax(MP_fmax(r, g), b);
    if (ma == 0.0f) {
        *s = 0.0f;
        *v = 0.0f;
        return;
    }
    float c = ma - MP_fmin(MP_fmin(r, g), b);
    if (!(c > 0.0f)) c = 0.001f;
    *s = c / ma;
    *v = ma;
}

// The conversions below run per pixel on arbitrary colours, where branches on the channel order
// mispredict about half the time. They pick among values that are all computed anyway, through minss/maxss
// patterns or small index tables, so the compiler emits no data-dependent branches; every selected value is
// the same float, rounded at the same points, as the step-by-step form written in the comments.

// Chroma form: sort the channels with two swaps while tracking the hue offset k, then one division:
//   k = 0; when g < b: swap g and b, k = -1; when r < g: swap r and g, k = -1/3 - k;
//   c = r - min(g, b); h = |k + (g - b) / (6c + 1e-20)|, s = c / (r + 1e-20), v = r.
// The constant -1/3 is the float -0.33333334 (a double third would shift blue's hue by one 16-bit level), and
// the 1e-20 guards keep grey and black free of a division by zero.
inline void MP_RGBtoHSV(float r, float g, float b, float* h, float* s, float* v)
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
inline void MP_HSVtoRGB(float h, float s, float v, float* r, float* g, float* b)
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
inline void MP_RGBtoHSL(float r, float g, float b, float* h, float* s, float* l)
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
inline float MP_hue2rgb(float p, float q, float t)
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
inline void MP_HSLtoRGB(float h, float s, float l, float* r, float* g, float* b)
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
    *r = MP_hue2rgb(p, q, h + 0.33333334f);
    *g = MP_hue2rgb(p, q, h);
    *b = MP_hue2rgb(p, q, h - 0.33333334f);
}

// --- Random numbers ---------------------------------------------------------------------------------------
// A linear congruential generator, seed = seed * 214013 + 2531011 in 32-bit unsigned wrap-around, draw =
// (seed >> 16) & 0x7FFF. The global seed starts at 2134756169 and has no lock: drivers draw from it on the
// calling thread before their tasks start. Parallel bands draw from their own stream (0..15, start seed 0),
// each band touching only its own.

constexpr int MP_RandomStreamCount = 16;

// The seeds as the engine starts: global 2134756169, every stream 0. A run that must not depend on what ran
// before it (the post-processing chain, a photo style's grain) starts from here.
constexpr unsigned MP_RandomStartSeed = 2134756169u;   // 0x7F3DCB49
void MP_ResetRandomSeeds();

void MP_SetRandomSeed(int seed);
int MP_GetRandomSeed();
int MP_Random();                 // 0..32767
void MP_RandomStep();            // the seed becomes the 15-bit draw itself

// Streams outside 0..15 are ignored (setting does nothing, drawing returns 0).
void MP_SetRandomSeedN(int stream, int seed);
int MP_RandomN(int stream);      // 0..32767, the same step as MP_Random on the stream's own seed

// Seeds a stream from two global draws: (MP_Random() & 0x7FFF) * 65536 + (MP_Random() & 0x7FFF), the high
// half drawn first. The grain and dissolve operators set up their streams this way. Returns the seed it set:
// the engine keeps a stream's state to itself, and the operators' tasks run on private copies of it.
unsigned MP_SeedRandomStreamFromGlobal(int stream);

// Reseeds a stream from two of its own draws the same way, the high half first; returns the seed it set.
unsigned MP_ReseedRandomStream(int stream);
