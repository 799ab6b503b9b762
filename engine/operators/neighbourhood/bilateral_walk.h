#pragma once

// The weighted neighbourhood sums that the bilateral operators (channel and edge-keeping smoothing, veiling
// glare) share: each neighbour of the frame's walk weighs kernel(ky, kx) x weight[g(n) - g0], read from the
// radial kernel table and MP_DiffWeightTable over the context's grey plane (maskBuffer); the sums are formed in
// single precision in the walk's order.

#include "chromatic_aberration.h"
#include "driver_frame.h"
#include "shared_tables.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

// The sums of one pixel's walk: the weights, the weighted samples of its source (sourcePixels) and, with
// WithPow, the weighted MP_DiffPowTable term.
struct MP_BilateralSums {
    float sw = 0.0f;
    float sp = 0.0f;
    float sc[3] = {0.0f, 0.0f, 0.0f};
};

// The sums of pixel (x, y) with centre grey g0. Interior pixels (MP_BilateralRows) take the walk without
// clipping or wrapping; the others the general walk, wrapped in panorama mode.
template <bool Interior, bool WithPow>
inline MP_BilateralSums MP_bilateralSums(const MP_FrameContext& c, const MP_Params* params, int x, int y, int g0)
{
    MP_BilateralSums s;
    const unsigned short* grey = c.maskBuffer;
    const unsigned short* src = c.sourcePixels;
    const std::size_t width = std::size_t(c.width);
    const float* weight = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - g0;
    const float* power = MP_DiffPowTable + MP_DIFF_TABLE_ORIGIN - g0;
    auto add = [&](int kx, int ky, int column, int row) {
        const std::size_t j = std::size_t(row) * width + std::size_t(column);
        const int g = grey[j];
        const float w = MP_KernelTableAt(ky, kx) * weight[g];
        const unsigned short* n = src + 3 * j;
        s.sw += w;
        if (WithPow)
            s.sp += w * power[g];
        s.sc[0] += w * float(n[0]);
        s.sc[1] += w * float(n[1]);
        s.sc[2] += w * float(n[2]);
    };
    if (Interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    return s;
}

// The reach of the walk's columns for radius r: the widest row of -r..r (at least lx_max), so the interior
// columns walked unclipped are those where no row of the record can leave the image, even for a record whose
// lx_max understates its rows.
inline int MP_BilateralWalkReach(const MP_Params* params, int r)
{
    int reach = MP_FrameMaxHalfWidth(params);
    for (int ky = -std::min(r, MP_FRAME_MAX_RADIUS); ky <= std::min(r, MP_FRAME_MAX_RADIUS); ++ky)
        reach = std::max(reach, MP_FrameRowHalfWidth(params, ky));
    return reach;
}

// The context of a bilateral driver before its table passes: the image size and loop step, src read, the result
// into scratch, the grey plane as the walk's luminance, no second image, no panorama wrap yet (the driver sets
// it for the band passes), and the walk's reach for kernel radius r (read by the band workers).
inline void MP_BilateralSetContext(MP_NeighbourhoodContext& c, const MP_Params* params, int width, int height,
                                   int step, int r, const unsigned short* src, unsigned short* scratch,
                                   unsigned short* grey)
{
    c.width = width;
    c.height = height;
    c.loopStep = step;
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.maskBuffer = grey;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    c.opInt[0] = MP_BilateralWalkReach(params, r);
}

// Rows [start, end) of a bilateral worker: pixel(i, x, y, interior) for every pixel, i = y x width + x, with the
// interior columns of the reach flagged so the pixel takes the unclipped walk.
template <class Pixel>
inline void MP_BilateralRows(const MP_FrameContext& c, int start, int end, int reach, Pixel&& pixel)
{
    int a, b;
    MP_FrameInteriorColumns(c.width, reach, &a, &b);
    if (b < a)
        b = a;
    for (int y = start; y < end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < a; ++x) pixel(row + std::size_t(x), x, y, false);
        for (int x = a; x < b; ++x) pixel(row + std::size_t(x), x, y, true);
        for (int x = b; x < c.width; ++x) pixel(row + std::size_t(x), x, y, false);
    }
}

// The slice's rows of a bilateral worker whose pixel is a template on interiority, with the context's walk reach
// c.opInt[0]: pixel(std::true_type{}, i, x, y) in the interior columns, pixel(std::false_type{}, i, x, y)
// elsewhere, so each column range runs its own specialisation.
template <class Pixel>
inline void MP_BilateralSliceRows(const MP_FrameContext& c, TaskFuncParams t, Pixel&& pixel)
{
    MP_BilateralRows(c, t.start, t.end, c.opInt[0], [&](std::size_t i, int x, int y, bool interior) {
        if (interior)
            pixel(std::true_type{}, i, x, y);
        else
            pixel(std::false_type{}, i, x, y);
    });
}
