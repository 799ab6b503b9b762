#pragma once

// What the min-max filter's plain and blending workers and the iterative denoise's steps share:
// the gain of a centre from its 3 x 3 luminances, and the walk that forms those luminances for a row.

#include "detail_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Gain of the centre from its 3 x 3 luminances (plane values): pulls a single-pixel outlier toward the
// mean of its window, less so where the window's range is large.
struct MP_MinMaxGain {
    float s4term;   // 1 + 10 (1 - s^4)
    float e;        // s^0.25

    // ratio = the window's mean over the centre (sum x 0.111111 / (Lc + 0.001)).
    float operator()(int lc, int lmin, int lmax, float ratio) const
    {
        if (lc == 0 || lmax <= lmin)
            return 1.0f;
        const float c = std::min(1.0f, float(lmax - lmin) / 65535.0f * s4term);
        return (1.0f - e) + e * (c + ratio * (1.0f - c));
    }
};

inline MP_MinMaxGain MP_MinMaxGainFor(float s)
{
    const float s2 = s * s;
    return {1.0f + 10.0f * (1.0f - s2 * s2), std::pow(s, 0.25f)};
}

// The 3 x 3 window of every pixel of row y of the context's plane (maskBuffer): rows clamped; columns
// clamped, or wrapped in panorama mode. fn(x, centre, minimum, maximum, sum). Each column's three values
// are combined once and reused by the three windows that hold the column.
template <class Fn>
void MP_MinMaxWindowRow(const MP_FrameContext& c, int y, Fn&& fn)
{
    const int width = c.width;
    const int height = c.height;
    const unsigned short* plane = c.maskBuffer;
    const unsigned short* r0 = plane + std::size_t(std::max(y - 1, 0)) * width;
    const unsigned short* r1 = plane + std::size_t(y) * width;
    const unsigned short* r2 = plane + std::size_t(std::min(y + 1, height - 1)) * width;
    const bool panorama = c.panorama != 0;
    struct Column {
        int lo, hi, sum;
    };
    auto column = [&](int x) {
        const int a = r0[x], b = r1[x], d = r2[x];
        return Column{std::min(a, std::min(b, d)), std::max(a, std::max(b, d)), a + b + d};
    };
    const int first = panorama ? width - 1 : 0;
    const int last = panorama ? 0 : width - 1;
    Column left = column(first);
    Column mid = column(0);
    for (int x = 0; x < width; ++x) {
        const Column right = column(x + 1 < width ? x + 1 : last);
        fn(x, int(r1[x]), std::min(left.lo, std::min(mid.lo, right.lo)), std::max(left.hi, std::max(mid.hi, right.hi)),
           left.sum + mid.sum + right.sum);
        left = mid;
        mid = right;
    }
}
