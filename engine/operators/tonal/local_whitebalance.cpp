#include "local_whitebalance.h"

#include "chromatic_aberration.h"
#include "dispatch.h"
#include "blend_rows.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Weights by luminance difference d = -65536..65535 in the shared difference table; entry -d - 1 mirrors
// entry d, so a difference of -k uses the weight of k - 1.
float* const g_bilateral = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN;

constexpr float kQ = 65537.0f / 4294967296.0f;   // 1/65535 as the engine's sample conversion uses it

// 16-bit table index of a float: truncated, clamped to 0..65535, NaN to 0 (a neighbourhood without any
// sample leaves 0/0 behind).
inline int tableIndex(float v)
{
    if (!(v > 0.0f)) return 0;
    return v < 65535.0f ? static_cast<int>(v) : 65535;
}
inline int tableIndex(double v)
{
    if (!(v > 0.0)) return 0;
    return v < 65535.0 ? static_cast<int>(v) : 65535;
}

void lwbTableSlice(TaskFuncParams block)
{
    for (int i = block.start; i < block.end; ++i) {
        const float t = static_cast<float>(i) * kQ;
        MP_PowTable[i] = t * t;
        const float w = 1.0f / (t + 0.001f);
        g_bilateral[i] = w;
        g_bilateral[-i - 1] = w;
    }
}

// First offset of a sampling grid that starts at `from` and steps by `step`, raised to at least `limit`.
inline int raiseOnGrid(int from, int limit, int step)
{
    if (from >= limit) return from;
    return from + ((limit - from + step - 1) / step) * step;
}

// The cast-corrected colour e (0..1 scale) of pixel (x, y) with 0..1 source colour s. `masked` picks the
// masked path's rounding of the mean.
MP_Color3f balancePixel(const MP_TonalContext& c, const MP_Params& p, int x, int y, MP_Color3f s, bool masked)
{
    const int width = c.width;
    const int height = c.height;
    const int r = c.kernelRadius;
    const int step = c.nbStep;
    const unsigned short* plane = c.nbPlane;
    const unsigned short* src = c.src;
    const int l0 = plane[std::size_t(y) * width + x];

    int dy0 = -r;
    if (y + dy0 < 0) dy0 = c.nbWrap ? -y : raiseOnGrid(dy0, -y, step);
    const int dy1 = std::min(r, height - 1 - y);

    float sumW = 0.0f, sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
    for (int dy = dy0; dy <= dy1; dy += step) {
        const int h = p.lx[dy + MP_MAX_KERNEL_HEIGHT];
        // Samples beyond the radius would read kernel-table entries this run did not write: skip them,
        // keeping the grid that starts at -h.
        int dx0 = raiseOnGrid(-h, -r, step);
        int dx1 = std::min(h, r);
        if (!c.nbWrap) {
            dx0 = raiseOnGrid(dx0, -x, step);
            dx1 = std::min(dx1, width - 1 - x);
        }
        const std::size_t row = std::size_t(y + dy) * width;
        for (int dx = dx0; dx <= dx1; dx += step) {
            const int u = c.nbWrap ? c.nbWrap[x + dx] : x + dx;
            const unsigned short* q = src + (row + u) * 3;
            const float w = g_bilateral[int(plane[row + u]) - l0] * MP_KernelTableAt(dy, dx);
            sumW += w;
            sumR += w * static_cast<float>(q[0]);
            sumG += w * static_cast<float>(q[1]);
            sumB += w * static_cast<float>(q[2]);
        }
    }

    float a[3];
    const float sums[3] = {sumR, sumG, sumB};
    if (masked) {
        const float f = kQ / sumW;
        for (int k = 0; k < 3; ++k) a[k] = MP_PowTable[tableIndex(static_cast<double>(sums[k] * f) * 65535.0)];
    } else {
        const float f = 1.0f / sumW;
        for (int k = 0; k < 3; ++k) a[k] = MP_PowTable[tableIndex(sums[k] * f)];
    }
    const float m = std::max(a[0], std::max(a[1], a[2]));
    if (m > 0.0f) {
        const float inv = 1.0f / m;
        for (float& ak : a) ak *= inv;
    } else {
        a[0] = a[1] = a[2] = 0.0f;
    }
    const float v = 1.0f + (a[0] + a[1] + a[2]) * 0.33333f;
    const float keep = 1.0f - c.nbStrength;
    float e[3];
    const float sv[3] = {s.r, s.g, s.b};
    for (int k = 0; k < 3; ++k) {
        const float d = v - a[k];
        e[k] = sv[k] * (keep + c.nbStrength * (d * d));
    }
    return {e[0], e[1], e[2]};
}

void lwbPlainSlice(TaskFuncParams block)
{
    const MP_TonalContext& c = *static_cast<const MP_TonalContext*>(block.context);
    const MP_Params& p = *block.params;
    for (int y = block.start; y < block.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = (std::size_t(y) * c.width + x) * 3;
            const MP_Color3f s{MP_UShortToFloat(c.src[i]), MP_UShortToFloat(c.src[i + 1]),
                               MP_UShortToFloat(c.src[i + 2])};
            const MP_Color3f e = balancePixel(c, p, x, y, s, false);
            c.nbResult[i] = MP_FloatToUShort(e.r);
            c.nbResult[i + 1] = MP_FloatToUShort(e.g);
            c.nbResult[i + 2] = MP_FloatToUShort(e.b);
        }
    }
}

void lwbMaskedSlice(TaskFuncParams block)
{
    const MP_TonalContext& c = *static_cast<const MP_TonalContext*>(block.context);
    const MP_Params& p = *block.params;
    const MP_LayerBlend blend{c.nbLayerMethod, c.nbOpacity, c.nbGeometryNeeded};
    for (int y = block.start; y < block.end; ++y) {
        const std::size_t row = std::size_t(y) * c.width * 3;
        MP_blendRow(c.src + row, c.nbResult + row, 0, c.width, y, blend, &p,
                    [&](MP_Color3f s, int x) { return balancePixel(c, p, x, y, s, true); });
    }
}

}   // namespace

MP_LocalWhitebalanceRadius MP_LocalWhitebalanceRadiusOf(const MP_Params& params)
{
    const float scaled = params.p[0][0] * 500.0f * params.previewscalingfactor * params.unit_kernel_multiplier;
    int r = 0;
    // Capped at the kernel table's reach: presets and multipliers can ask for more.
    if (scaled > 0.0f) r = scaled < 500.0f ? static_cast<int>(scaled) : 500;
    MP_Params copy = params;   // MP_calcLoopstep takes a mutable record but only reads it
    int step = MP_calcLoopstep(params.loopstep, r, &copy);
    if (step < 1) step = 1;    // a record without a loopstep would divide by zero below
    r -= r % step;
    if (r < 1) r = 1;
    return {r, step};
}

const float* MP_LocalWhitebalanceBilateralTable()
{
    return g_bilateral;
}

int MP_MT_calcPixelLocalWhitebalance(int width, int height, unsigned short* src, unsigned short* dst, int,
                                     int dstBytesPerPixel, MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    const MP_LocalWhitebalanceRadius radius = MP_LocalWhitebalanceRadiusOf(*params);
    const int r = radius.radius;
    const float strength = 0.45f * params->p[1][0];
    const float q = 65535.0f / static_cast<float>(2 * r * r);

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // The workers write three samples per pixel whatever the caller states.
    const std::size_t bytesPerPixel = std::size_t(std::max(dstBytesPerPixel, 6));
    unsigned short* result = MP_GetBuffer(std::uint64_t(pixels) * bytesPerPixel);
    if (!result) return MP_OUTOFMEMORY;
    struct PlaneFree {
        void operator()(unsigned short* b) const { MP_Free(b); }
    };
    std::unique_ptr<unsigned short, PlaneFree> plane(static_cast<unsigned short*>(MP_Malloc(pixels * 2)));
    if (!plane) return MP_OUTOFMEMORY;
    MP_WrapTable wrap;
    TaskFuncParams block{};
    if (const int rc = MP_TonalNeighbourhoodOpen(width, height, src, params, plane.get(), result, strength, wrap,
                                                 &block);
        rc != MP_SUCCESS)
        return rc;
    MP_TonalContext& c = MP_TonalCtx;
    c.nbStep = radius.step;
    MP_MT_calcLuminanceB(width, height, src, c.nbPlane, params);
    MP_MT_RunKernelTablePass(&c, r, q);
    MP_MT_RunTablePass(lwbTableSlice, block, 65536);
    MP_invalidatePowTables();   // MP_PowTable now holds the square, not the cached power curve
    return MP_TonalNeighbourhoodPasses(lwbPlainSlice, lwbMaskedSlice, block, height, dst,
                                       pixels * std::size_t(std::max(dstBytesPerPixel, 0)));
}

bool MP_RegisterLocalWhitebalanceDrivers()
{
    return MP_RegisterDriver("MP_calcPixelLocalWhitebalance", MP_MT_calcPixelLocalWhitebalance);
}
