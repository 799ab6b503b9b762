#include "slice_workers.h"

#include "geometry_sets.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <cmath>
#include <cstdint>

float MP_CurveTable[MP_CURVE_TABLE_SIZE];

namespace {

// Truncation of a float weight to int without the undefined conversion of NaN or out-of-range values:
// NaN gives 0, the rest saturates at the int range.
int truncToInt(float v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(v);
}

// Nearest-texel index: trunc(v), raised to 0 if negative and lowered to size - 1 if not below the size.
// Compared as a float first, so a huge or NaN coordinate never reaches the int conversion.
int clipIndex(float v, int size)
{
    if (!(v >= 0.0f)) return 0;   // negative, or NaN
    if (v >= static_cast<float>(size)) return size - 1;
    return static_cast<int>(v);
}

// Seamless tiling index: the coordinate wrapped into [0, size) by a floating-point remainder. Adding the
// size until a coordinate is not negative never ends for a large one (adding no longer changes the float).
int wrapIndex(float v, int size)
{
    if (!std::isfinite(v)) return 0;
    const float s = static_cast<float>(size);
    float r = std::fmod(v, s);
    if (r < 0.0f) r += s;
    if (r >= s) r -= s;   // a tiny negative remainder plus the size can round up to the size
    const int i = static_cast<int>(r);
    return i < size ? i : size - 1;
}

// ---- Six-point natural cubic spline ------------------------------------------------------------------

// Knot and coefficient arrays use indices 1..6 as the formulas do; index 0 is unused.
struct Spline {
    float X[7];
    float A[7];
    float b[7];
    float c[7];
    float d[7];
    bool constant;
};

// An interval width or pivot that is not usable as a divisor (knots from a preset that coincide or are
// out of order) is replaced by 0.001, so no division by zero turns the whole curve into NaN.
float divisorWidth(float h) { return h > 0.0f ? h : 0.001f; }

Spline solveSpline(float x2, float x3, float x4, float x5, float y1, float y2, float y3, float y4, float y5,
                   float y6)
{
    Spline s{};
    s.X[1] = -0.01f;
    s.X[2] = x2;
    s.X[3] = x3;
    s.X[4] = x4;
    s.X[5] = x5;
    s.X[6] = 1.01f;
    s.A[1] = y1;
    s.A[2] = y2;
    s.A[3] = y3;
    s.A[4] = y4;
    s.A[5] = y5;
    s.A[6] = y6;
    s.constant = y1 == y2 && y1 == y3 && y1 == y4 && y1 == y5 && y1 == y6;
    if (s.constant) {
        // The equations would give the constant only up to rounding; the curve is exactly it.
        return s;
    }
    const float* X = s.X;
    const float* A = s.A;
    float h[6], alpha[6], l[7], mu[7], z[7];
    for (int i = 1; i <= 5; ++i) h[i] = X[i + 1] - X[i];
    for (int i = 2; i <= 5; ++i) {
        const float hp = divisorWidth(h[i - 1]), hi = divisorWidth(h[i]);
        alpha[i] = 3.0f * (A[i + 1] * hp - A[i] * (X[i + 1] - X[i - 1]) + A[i - 1] * hi) / (hi * hp);
    }
    l[1] = 1.0f;
    mu[1] = 0.0f;
    z[1] = 0.0f;
    for (int i = 2; i <= 5; ++i) {
        l[i] = 2.0f * (X[i + 1] - X[i - 1]) - h[i - 1] * mu[i - 1];
        if (l[i] == 0.0f) l[i] = 0.001f;
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    s.c[6] = 0.0f;
    for (int j = 5; j >= 1; --j) {
        const float hj = divisorWidth(h[j]);
        s.c[j] = z[j] - mu[j] * s.c[j + 1];
        s.b[j] = (A[j + 1] - A[j]) / hj - hj * (s.c[j + 1] + 2.0f * s.c[j]) / 3.0f;
        s.d[j] = (s.c[j + 1] - s.c[j]) / (3.0f * hj);
    }
    return s;
}

float evalSpline(const Spline& s, float x)
{
    if (s.constant) return s.A[1];
    // Each test in this order, the last one that holds decides (knots out of order included).
    int i = 1;
    if (x >= s.X[2]) i = 2;
    if (x >= s.X[3]) i = 3;
    if (x >= s.X[4]) i = 4;
    if (x >= s.X[5]) i = 5;
    if (x >= 1.01f) i = 6;   // b, c, d of entry 6 are 0: the value is y6
    const float t = x - s.X[i];
    return ((s.d[i] * t + s.c[i]) * t + s.b[i]) * t + s.A[i];
}

}   // namespace

// ---- Workers -------------------------------------------------------------------------------------------

void MP_MT_LuminanceBlendSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const MP_SharedWorkerContext*>(t.context);
    const MP_Params* params = t.params;
    const std::int64_t width = ctx->width;
    const unsigned short* second = ctx->secondImage;
    const bool useColourMap = second != nullptr && MP_UI_GetVariantOptions() > 0;
    const std::int64_t kr = truncToInt(params->lumr * 16384.0f);
    const std::int64_t kg = truncToInt(params->lumg * 16384.0f);
    const std::int64_t kb = truncToInt(params->lumb * 16384.0f);
    for (std::int64_t y = t.start; y < t.end; ++y) {
        const unsigned short* src = ctx->sourcePixels + y * width * 3;
        const unsigned short* map = useColourMap ? second + y * width * 3 : nullptr;
        unsigned short* out = ctx->maskBuffer + y * width;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
            std::int64_t v;
            if (map)
                v = (r * map[3 * x] + g * map[3 * x + 1] + b * map[3 * x + 2]) >> 15;
            else
                v = (r * kr + g * kg + b * kb) >> 14;
            // Weights need not sum to 1 (the settings store e.g. (1, -1, 0) unchanged): 16-bit storage
            // would wrap, so the value is clamped instead.
            out[x] = static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
        }
    }
}

void MP_MT_CurveMaskedSlice(TaskFuncParams t)
{
    const auto* ctx = static_cast<const MP_SharedWorkerContext*>(t.context);
    const MP_Params* params = t.params;
    const int width = ctx->width;
    const std::int64_t s = ctx->blendStrength;
    const bool geometry = params->geometry_needed != 0;
    for (int y = t.start; y < t.end; ++y) {
        const std::int64_t rowStart = std::int64_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::int64_t p = rowStart + x;
            unsigned short* px = ctx->imagePixels + p * 3;
            float a = 1.0f;
            if (geometry) a = MP_geometryWeightAt(x, y, params);
            if (a > 0.0f) {
                const std::int64_t k = truncToInt(MP_CurveTable[ctx->maskBuffer[p]] * 16383.0f);
                const std::int64_t g = (std::int64_t(ctx->valueBuffer[p]) * k) >> 14;
                for (int c = 0; c < 3; ++c) {
                    const std::int64_t ch = px[c];
                    std::int64_t blended = ((16384 - s) * ch + s * g) >> 14;
                    // A curve outside 0..1 could leave the 16-bit range; the float form takes a 16-bit value.
                    blended = blended < 0 ? 0 : blended > 65535 ? 65535 : blended;
                    const float out = a * MP_UShortToFloat(static_cast<unsigned short>(blended))
                                      + (1.0f - a) * MP_UShortToFloat(px[c]);
                    px[c] = MP_FloatToUShort(out);
                }
            } else {
                for (int c = 0; c < 3; ++c) px[c] = MP_FloatToUShort(MP_UShortToFloat(px[c]));
            }
        }
    }
}

// ---- Nearest-texel fetches -------------------------------------------------------------------------------

void MP_tex2D16intClip(float x, float y, int width, int height, const unsigned short* texture, int* red,
                       int* green, int* blue)
{
    const std::int64_t i = clipIndex(x, width), j = clipIndex(y, height);
    const unsigned short* t = texture + (j * width + i) * 3;
    *red = t[0];
    *green = t[1];
    *blue = t[2];
}

void MP_tex2D8intClip(float x, float y, int width, int height, const unsigned char* texture, int* red,
                      int* green, int* blue)
{
    const std::int64_t i = clipIndex(x, width), j = clipIndex(y, height);
    const unsigned char* t = texture + (j * width + i) * 3;
    *red = t[0] << 8;
    *green = t[1] << 8;
    *blue = t[2] << 8;
}

MP_Color3f MP_tex2D16intSeemless(float x, float y, int width, int height, const unsigned short* texture)
{
    std::int64_t i = wrapIndex(x, width), j = wrapIndex(y, height);
    if (!std::isfinite(x) || !std::isfinite(y)) i = j = 0;
    const unsigned short* t = texture + (j * width + i) * 3;
    return {MP_UShortToFloat(t[0]), MP_UShortToFloat(t[1]), MP_UShortToFloat(t[2])};
}

// ---- Splines ----------------------------------------------------------------------------------------------

float MP_cubicSpline(float x, float /*x1*/, float x2, float x3, float x4, float x5, float /*x6*/, float y1,
                     float y2, float y3, float y4, float y5, float y6, int clampResult)
{
    const Spline s = solveSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    if (s.constant) return y1;
    const float v = evalSpline(s, x);
    return clampResult ? MP_fclamp(v, 0.0f, 1.0f) : v;
}

void MP_calcSplineCoefficients(float /*x1*/, float x2, float x3, float x4, float x5, float /*x6*/, float y1,
                               float y2, float y3, float y4, float y5, float y6, MP_Params* params)
{
    if (!params) return;
    const Spline s = solveSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    params->xp[0] = -0.02f;
    params->a[0] = params->b[0] = params->c[0] = params->d[0] = 0.0f;
    for (int i = 1; i <= 6; ++i) {
        params->xp[i] = s.X[i];
        params->a[i] = s.A[i];
        const bool lastOrFlat = i == 6 || s.constant;
        params->b[i] = lastOrFlat ? 0.0f : s.b[i];
        params->c[i] = lastOrFlat ? 0.0f : s.c[i];
        params->d[i] = lastOrFlat ? 0.0f : s.d[i];
    }
}

void MP_calcSplineTable(int start, int end, float* table, float /*x1*/, float x2, float x3, float x4, float x5,
                        float /*x6*/, float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!table) return;
    const Spline s = solveSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    constexpr float q = 65537.0f / 4294967296.0f;
    for (int i = start; i < end; ++i) {
        const float x = static_cast<float>(i) * q;
        table[i] = MP_fclamp(evalSpline(s, x), 0.0f, 1.0f);
    }
}
