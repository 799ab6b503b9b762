#pragma once

// The bilinear scaler and the 16-bit texel fetches as they stood before they were vectorised: the scaler
// blends one source row pair per target row into an int row and mixes every target sample in plain
// integers; the fetches compute their axes with a floor and interpolate one channel at a time. The tuned
// forms must give the same bytes; the equality tests compare the two. Test support only: nothing in the
// product calls these.

#include "align_settings.h"
#include "mp_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace reference {

// ---- Scaler, bilinear method ---------------------------------------------------------------------------

// The whole target of a bilinear scaling (the scalers' method choice is not part of it: callers pick
// geometries that interpolate, or use it for the one-channel scaler, which always interpolates). A sample
// position outside the source reads the nearest edge sample: positions below 0 count as 0.
template <int Channels>
void ScaleBilinear(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1, float y1,
                   const unsigned short* source, unsigned short* target)
{
    if (!source || !target || !(tw > 0.0f) || !(th > 0.0f)) return;
    for (float size : {tw, th, ts, sw, sh})
        if (!(size > -2147483648.0f && size < 2147483648.0f)) return;
    // Coordinates beyond 2^24 are whole numbers: limited there, they keep their column and weight.
    auto limit = [](float p) { return p == p ? std::clamp(p, 0.0f, 16777216.0f) : 0.0f; };
    const int width = static_cast<int>(tw), height = static_cast<int>(th), stride = static_cast<int>(ts);
    const int srcWidth = static_cast<int>(sw), srcHeight = static_cast<int>(sh);
    const float xs = (x1 - x0) / tw, ys = (y1 - y0) / th;
    if (stride < 0) return;
    if (srcWidth < 1 || srcHeight < 1) return;
    struct Column {
        int left, right, fx, fxInv;
    };
    std::vector<Column> table(static_cast<std::size_t>(std::max(width, 0)));
    const int lastColumn = srcWidth - 1;
    for (int j = 0; j < width; ++j) {
        const float p = limit(x0 + static_cast<float>(j) * xs);
        const int n = static_cast<int>(p);
        const int left = std::clamp(n, 0, std::max(lastColumn, 0));
        const int fx = static_cast<int>((p - static_cast<float>(n)) * 16384.0f);
        table[j] = {left, std::min(left + 1, lastColumn), fx, 16384 - fx};
    }
    std::vector<int> blended(std::size_t(std::max(srcWidth, 1)) * Channels);
    int lo = srcWidth, hi = -1;
    for (int j = 0; j < width; ++j) {
        lo = std::min(lo, table[j].left);
        hi = std::max(hi, table[j].right);
    }
    const std::size_t srcRow = std::size_t(srcWidth) * Channels;
    for (int i = 0; i < height; ++i) {
        const float q = limit(y0 + static_cast<float>(i) * ys);
        const int m = static_cast<int>(q);
        const int top = std::clamp(m, 0, std::max(srcHeight - 1, 0));
        const int bottom = std::min(top + 1, srcHeight - 1);
        const int fy = static_cast<int>((q - static_cast<float>(m)) * 16384.0f), fyInv = 16384 - fy;
        const unsigned short* T = source + std::size_t(top) * srcRow;
        const unsigned short* B = source + std::size_t(bottom) * srcRow;
        int* v = blended.data();
        for (std::size_t k = std::size_t(lo) * Channels; k < std::size_t(hi + 1) * Channels; ++k)
            v[k] = (fy * B[k] + fyInv * T[k]) >> 14;
        unsigned short* d = target + std::size_t(i) * stride * Channels;
        for (int j = 0; j < width; ++j) {
            const Column& col = table[j];
            const int* L = v + std::size_t(col.left) * Channels;
            const int* R = v + std::size_t(col.right) * Channels;
            for (int ch = 0; ch < Channels; ++ch)
                d[Channels * j + ch] = static_cast<unsigned short>(
                    (std::int64_t(R[ch]) * col.fx + std::int64_t(L[ch]) * col.fxInv) >> 14);
        }
    }
}

// ---- Texel fetches -------------------------------------------------------------------------------------

struct Axis {
    std::int64_t i0;
    std::int64_t i1;
    int w;
};

inline int fractionWeight(float f) { return static_cast<int>(f * 16384.0f); }
inline int tableWeight(float f) { return MP_ZoomTable[static_cast<int>(f * 255.0f) & 0xFF]; }

template <bool UseTable>
Axis clampAxis(float v, int size)
{
    if (!(v == v)) v = 0.0f;
    const float lower = std::floor(v);
    float f = v - lower;
    if (!(f >= 0.0f && f < 1.0f)) f = 0.0f;
    const float upper = lower + 1.0f;
    const float last = static_cast<float>(size - 1);
    Axis a;
    a.i0 = lower <= 0.0f ? 0 : lower >= last ? size - 1 : static_cast<std::int64_t>(lower);
    a.i1 = upper <= 0.0f ? 0 : upper >= last ? size - 1 : static_cast<std::int64_t>(upper);
    a.w = UseTable ? tableWeight(f) : fractionWeight(f);
    return a;
}

inline Axis wrapAxis(float v, int size)
{
    const float s = static_cast<float>(size);
    float r = std::fmod(v, s);
    if (r < 0.0f) r += s;
    if (r >= s) r -= s;
    std::int64_t i0 = static_cast<std::int64_t>(r);
    if (i0 >= size) i0 = size - 1;
    Axis a;
    a.i0 = i0;
    a.i1 = i0 + 1 == size ? 0 : i0 + 1;
    a.w = fractionWeight(r - static_cast<float>(i0));
    return a;
}

inline void wrapAxes(float x, float y, int width, int height, Axis& ax, Axis& ay)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ax = {0, 0, 0};
        ay = {0, 0, 0};
        return;
    }
    ax = wrapAxis(x, width);
    ay = wrapAxis(y, height);
}

// The unsigned clamp of the 64-bit member.
inline Axis unsignedClampAxis(float v, int size)
{
    std::int64_t t = 0;
    float f = 0.0f;
    if (v > -2147483648.0f && v < 2147483648.0f) {
        t = static_cast<std::int64_t>(static_cast<int>(v));
        f = v - static_cast<float>(t);
    } else if (v >= 2147483648.0f) {
        t = size;
    }
    const auto limit = static_cast<std::uint64_t>(size);
    Axis a;
    a.i0 = static_cast<std::uint64_t>(t) >= limit ? size - 1 : t;
    a.i1 = static_cast<std::uint64_t>(a.i0 + 1) >= limit ? size - 1 : a.i0 + 1;
    a.w = fractionWeight(f);
    return a;
}

template <class Wide = int>
Wide interpolate(const unsigned short* texture, int width, const Axis& ax, const Axis& ay, int channel)
{
    const unsigned short* row0 = texture + ay.i0 * width * 3;
    const unsigned short* row1 = texture + ay.i1 * width * 3;
    const Wide wy = ay.w, wx = ax.w;
    const Wide left = (Wide(row0[ax.i0 * 3 + channel]) * (16384 - wy) + Wide(row1[ax.i0 * 3 + channel]) * wy) >> 14;
    const Wide right = (Wide(row0[ax.i1 * 3 + channel]) * (16384 - wy) + Wide(row1[ax.i1 * 3 + channel]) * wy) >> 14;
    return (left * (16384 - wx) + right * wx) >> 14;
}

constexpr float kQ = 65537.0f / 4294967296.0f;
inline float toFloat(int v) { return static_cast<float>(v) * kQ; }

// The three integer results of a clamped fetch (fraction or table weights) and of a wrapped one.
template <bool UseTable>
void clampFetch(float x, float y, int width, int height, const unsigned short* texture, int out[3])
{
    const Axis ax = clampAxis<UseTable>(x, width), ay = clampAxis<UseTable>(y, height);
    for (int c = 0; c < 3; ++c) out[c] = interpolate(texture, width, ax, ay, c);
}

inline void unsignedClampFetch(float x, float y, int width, int height, const unsigned short* texture, int out[3])
{
    const Axis ax = unsignedClampAxis(x, width), ay = unsignedClampAxis(y, height);
    for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(interpolate<std::int64_t>(texture, width, ax, ay, c));
}

inline void wrapFetch(float x, float y, int width, int height, const unsigned short* texture, int out[3])
{
    Axis ax, ay;
    wrapAxes(x, y, width, height, ax, ay);
    for (int c = 0; c < 3; ++c) out[c] = interpolate(texture, width, ax, ay, c);
}

// ---- Row fetches (table weights, y clamped) ----------------------------------------------------------------

inline void RowBilinear(float xStart, float xStep, float y, int width, int height, const unsigned short* texture,
                        unsigned short* output, bool skipOutside)
{
    const Axis ay = clampAxis<true>(y, height);
    float x = xStart;
    for (std::int64_t k = 0; k < width; ++k, x += xStep) {
        if (skipOutside && !(x > -1.0f && x < static_cast<float>(width))) continue;
        const Axis ax = clampAxis<true>(x, width);
        for (int c = 0; c < 3; ++c)
            output[k * 3 + c] = static_cast<unsigned short>(interpolate(texture, width, ax, ay, c));
    }
}

inline void RowFromTable(float y, int width, int height, const unsigned short* texture, unsigned short* output,
                         const int* table, bool maskedOnly)
{
    const Axis ay = clampAxis<true>(y, height);
    const unsigned short* row0 = texture + ay.i0 * width * 3;
    const unsigned short* row1 = texture + ay.i1 * width * 3;
    const int wy = ay.w;
    for (std::int64_t k = 0; k < width; ++k) {
        const int* e = table + k * 4;
        if (maskedOnly && e[3] != 1) continue;
        const int wx = e[2];
        for (int c = 0; c < 3; ++c) {
            const int left = (row0[e[0] + c] * (16384 - wy) + row1[e[0] + c] * wy) >> 14;
            const int right = (row0[e[1] + c] * (16384 - wy) + row1[e[1] + c] * wy) >> 14;
            output[k * 3 + c] = static_cast<unsigned short>((left * (16384 - wx) + right * wx) >> 14);
        }
    }
}

}  // namespace reference
