#include "colour_space_rows.h"

#include "colour_space_selects.h"
#include "vector_level.h"

#include <algorithm>
#include <cmath>

// Every per-pixel step below is the per-pixel form of mp_math.h written as selects between values that are
// all computed, so the block loops vectorise: an index pick t[cond] becomes cond ? t[1] : t[0], MP_fmin(a, b)
// stays b < a ? b : a (what minps does with its operands in that order, NaN included), and a floor of a
// value known to lie in 0..6 is its truncation. Lanes whose result is not taken may compute nonsense (a
// division by zero of a grey pixel): the engine runs with floating-point exceptions masked. Arithmetic is
// done before the selects, never inside one: the vectoriser does not move a floating-point operation out
// of a branch (it might trap), so a computed branch would keep the loop scalar.

#define MP_ROWS_INLINE inline __attribute__((always_inline))

namespace {

constexpr std::size_t kBlock = 64;   // pixels per block: three planes of it stay in the first-level cache

struct Planes {
    float x[kBlock];
    float y[kBlock];
    float z[kBlock];
};

MP_ROWS_INLINE void split(const float* src, std::size_t n, Planes& p)
{
    for (std::size_t i = 0; i < n; ++i) {
        p.x[i] = src[3 * i];
        p.y[i] = src[3 * i + 1];
        p.z[i] = src[3 * i + 2];
    }
}

MP_ROWS_INLINE void join(const Planes& p, std::size_t n, float* dst)
{
    for (std::size_t i = 0; i < n; ++i) {
        dst[3 * i] = p.x[i];
        dst[3 * i + 1] = p.y[i];
        dst[3 * i + 2] = p.z[i];
    }
}

MP_ROWS_INLINE float minOf(float a, float b) { return b < a ? b : a; }   // MP_fmin
MP_ROWS_INLINE float maxOf(float a, float b) { return b > a ? b : a; }   // MP_fmax

struct RgbToHsv {
    static constexpr bool kKeepsOld = false;
    static MP_ROWS_INLINE void run(const Planes& in, Planes& out)
    {
        for (std::size_t i = 0; i < kBlock; ++i)
            MP_RGBtoHSVSelects(in.x[i], in.y[i], in.z[i], out.x[i], out.y[i], out.z[i]);
    }
};

struct HsvToRgb {
    static constexpr bool kKeepsOld = true;   // a hue outside 0..1 writes nothing
    static MP_ROWS_INLINE void run(const Planes& in, Planes& out)
    {
        for (std::size_t i = 0; i < kBlock; ++i) {
            // The old output read unconditionally, so the loop has no branch left.
            const float oldR = out.x[i], oldG = out.y[i], oldB = out.z[i];
            MP_HSVtoRGBSelects(in.x[i], in.y[i], in.z[i], oldR, oldG, oldB, out.x[i], out.y[i], out.z[i]);
        }
    }
};

struct RgbToHsl {
    static constexpr bool kKeepsOld = false;
    static MP_ROWS_INLINE void run(const Planes& in, Planes& out)
    {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const float r = in.x[i], g = in.y[i], b = in.z[i];
            const float mi = minOf(minOf(r, g), b);
            const float ma = maxOf(maxOf(r, g), b);
            const float ll = (ma + mi) * 0.5f;
            const float d = ma - mi;
            const float sum = ma + mi, rest = 2.0f - ma - mi;
            const float s = d / (ll > 0.5f ? rest : sum);
            const bool redMax = r == ma;
            const bool greenMax = g == ma;
            const float gb = g - b, br = b - r, rg = r - g;
            // One two-way select at a time: a three-way one keeps the loop scalar.
            float numerator = greenMax ? br : rg;
            numerator = redMax ? gb : numerator;
            float offset = greenMax ? 2.0f : 4.0f;
            const float redOffset = g < b ? 6.0f : 0.0f;
            offset = redMax ? redOffset : offset;
            const float h = (numerator / d + offset) / 6.0f;
            const bool grey = ma == mi;
            out.x[i] = grey ? 0.0f : h;
            out.y[i] = grey ? 0.0f : s;
            out.z[i] = ll;
        }
    }
};

MP_ROWS_INLINE float hueToRgb(float p, float q, float t)   // MP_hue2rgb
{
    const float up = t + 1.0f;
    t = t < 0.0f ? up : t;
    const float down = t - 1.0f;
    t = t > 1.0f ? down : t;
    const float rising = p + (q - p) * 6.0f * t;
    const float falling = p + (q - p) * (0.6666667f - t) * 6.0f;
    // The first threshold t lies below picks the result; a NaN lies below none and gives p.
    float result = t < 0.6666667f ? falling : p;
    result = t < 0.5f ? q : result;
    return t < 0.16666667f ? rising : result;
}

struct HslToRgb {
    static constexpr bool kKeepsOld = false;
    static MP_ROWS_INLINE void run(const Planes& in, Planes& out)
    {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const float h = in.x[i], s = in.y[i], l = in.z[i];
            const float lower = l * (1.0f + s), upper = l + s - l * s;
            const float q = l < 0.5f ? lower : upper;
            const float p = 2.0f * l - q;
            const float r = hueToRgb(p, q, h + 0.33333334f);
            const float g = hueToRgb(p, q, h);
            const float b = hueToRgb(p, q, h - 0.33333334f);
            const bool grey = s == 0.0f;
            out.x[i] = grey ? l : r;
            out.y[i] = grey ? l : g;
            out.z[i] = grey ? l : b;
        }
    }
};

template <class Kernel>
MP_ROWS_INLINE void convertRows(const float* src, float* dst, std::size_t pixels)
{
    // Zeroed once: the lanes of a short last block past its pixels are computed but never stored.
    Planes in{}, out{};
    for (std::size_t start = 0; start < pixels; start += kBlock) {
        const std::size_t n = std::min(kBlock, pixels - start);
        split(src + 3 * start, n, in);   // all inputs of the block read before any output is written
        if (Kernel::kKeepsOld) split(dst + 3 * start, n, out);
        Kernel::run(in, out);
        join(out, n, dst + 3 * start);
    }
}

using RowFn = void (*)(const float*, float*, std::size_t);

#define MP_ROWS_BUILDS(Kernel, name)                                                                     \
    void name##Base(const float* s, float* d, std::size_t n) { convertRows<Kernel>(s, d, n); }          \
    __attribute__((target("avx2"))) void name##Wide(const float* s, float* d, std::size_t n)            \
    {                                                                                                   \
        convertRows<Kernel>(s, d, n);                                                                   \
    }

MP_ROWS_BUILDS(RgbToHsv, rgbToHsv)
MP_ROWS_BUILDS(HsvToRgb, hsvToRgb)
MP_ROWS_BUILDS(RgbToHsl, rgbToHsl)
MP_ROWS_BUILDS(HslToRgb, hslToRgb)

struct RowTable {
    RowFn rgbToHsv, hsvToRgb, rgbToHsl, hslToRgb;
    bool wide;
};

RowTable tableFor(bool wide)
{
    if (wide) return {rgbToHsvWide, hsvToRgbWide, rgbToHslWide, hslToRgbWide, true};
    return {rgbToHsvBase, hsvToRgbBase, rgbToHslBase, hslToRgbBase, false};
}

RowTable rows() { return tableFor(MP_GetVectorLevel() >= MP_VectorAvx2); }

}   // namespace

void MP_RGBtoHSVRow(const float* rgb, float* hsv, std::size_t pixels) { rows().rgbToHsv(rgb, hsv, pixels); }
void MP_HSVtoRGBRow(const float* hsv, float* rgb, std::size_t pixels) { rows().hsvToRgb(hsv, rgb, pixels); }
void MP_RGBtoHSLRow(const float* rgb, float* hsl, std::size_t pixels) { rows().rgbToHsl(rgb, hsl, pixels); }
void MP_HSLtoRGBRow(const float* hsl, float* rgb, std::size_t pixels) { rows().hslToRgb(hsl, rgb, pixels); }

bool MP_ColourRowsWideVectorsActive() { return rows().wide; }
