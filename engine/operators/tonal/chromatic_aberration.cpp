/*
 * Softens colour fringes: each pixel is pulled towards its luminance by an amount l that grows
 * with its colour difference to neighbours of similar luminance. The driver sizes the kernel from
 * row 0 and the strength from row 1. It takes 8 bytes per pixel of scratch for the luminance plane
 * and the result, and opens the shared neighbourhood context with wrap columns, geometry row 3 and
 * layer row 2. It then fills the plane, the radial kernel table and the luminance-difference
 * table, and only after that runs the row passes, which read all three. The result stays in
 * scratch and is copied to dst only when no abort is pending.
 */
#include "chromatic_aberration.h"

#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "luminance_plane.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Row ky + MP_KERNEL_TABLE_REACH, column kx + MP_KERNEL_TABLE_REACH holds the spatial weight of
// offset (kx, ky). A pass writes only the square within its radius, and other entries keep what
// earlier passes wrote.
float MP_KernelTable[MP_KERNEL_TABLE_STRIDE * MP_KERNEL_TABLE_STRIDE];

namespace {

constexpr int kRangeReach = 65535;
float g_rangeStorage[2 * kRangeReach + 1];
// Centred so that a signed difference of two 16-bit luminances, -65535..65535, indexes it
// directly.
float* const g_range = g_rangeStorage + kRangeReach;   // entry d for d = -65535..65535

constexpr float kFringeScale = 5.085832e-6f;   // 0.3333 / 65535 in single precision
constexpr float kFringeFloor = 0.02f;

}   // namespace

// ---- Radial kernel table ------------------------------------------------------------------------------

void MP_MT_KernelTableSlice(TaskFuncParams block)
{
    const MP_WorkContext* ctx = block.context;
    // A radius above the table's reach is cut to it, and a negative radius writes nothing.
    const int r = std::min(ctx->kernelRadius, MP_KERNEL_TABLE_REACH);
    if (r < 0) return;
    const double f = static_cast<double>(ctx->kernelTableFactor);
    // Here start and end are both rows inside the band, clipped to -r..r.
    const int first = std::max(block.start, -r);
    const int last = std::min(block.end, r);
    for (int ky = first; ky <= last; ++ky) {
        float* row = &MP_KernelTable[(ky + MP_KERNEL_TABLE_REACH) * MP_KERNEL_TABLE_STRIDE + MP_KERNEL_TABLE_REACH];
        for (int kx = -r; kx <= r; ++kx) {
            // The product of the float factor and the integer distance is exact in double; rounding it to
            // single precision first could lift 65534.99 to 65535 and pick the next entry.
            const double index = f * static_cast<double>(ky * ky + kx * kx);
            int i = 0;
            // A non-positive or NaN index picks entry 0, and an index at or above 65535 picks the
            // last entry. Example: radius 10 with factor 655.35 maps the centre to entry 0 and
            // offset (10, 0) to 65535. The corner (10, 10) lands at 131070 and is clamped to
            // 65535.
            if (index > 0.0) i = index < 65535.0 ? static_cast<int>(index) : 65535;
            row[kx] = MP_ExpTable[i];
        }
    }
}

// Splits rows -radius..radius into at most `threads` half-open bands with consecutive indices.
// Example: radius 2 and 2 threads give [-2, 1) and [1, 3). Radius 0 and 3 threads give the single
// band [0, 1), and the empty bands are dropped.
std::vector<MP_Band> MP_KernelTableBandPlan(int radius, int threads)
{
    std::vector<MP_Band> bands;
    if (radius < 0) return bands;
    if (threads < 1) threads = 1;
    const std::int64_t rows = 2 * std::int64_t(radius) + 1;
    int previous = -radius - 1;   // last row of the previous task
    for (int j = 1; j <= threads; ++j) {
        const int last = std::min<std::int64_t>(-radius + (std::int64_t(j) * rows) / threads, radius);
        if (last > previous) bands.push_back({previous + 1, last + 1, static_cast<int>(bands.size())});
        previous = std::max(previous, last);
    }
    return bands;
}

void MP_MT_RunKernelTablePass(MP_WorkContext* context, int radius, float factor)
{
    if (!context || radius < 0) return;
    radius = std::min(radius, MP_KERNEL_TABLE_REACH);   // the table holds offsets up to 500
    context->kernelRadius = radius;
    context->kernelTableFactor = factor;
    TaskFuncParams block{};
    block.context = context;
    for (const MP_Band& band : MP_KernelTableBandPlan(radius, MP_UI_GetIdealThreadCount())) {
        block.start = band.start;
        block.end = band.end - 1;   // the table task takes its last row, not the end
        block.index = band.index;
        MP_MT_StartTask(MP_MT_KernelTableSlice, block);
    }
    // The table must be complete before any row pass reads it.
    MP_MT_WaitForTasks();
}

// ---- Chromatic aberration -----------------------------------------------------------------------------

namespace {

void rangeTableSlice(TaskFuncParams block)
{
    // q is 65537 / 2^32, so d = 65535 gives d q = (2^32 - 1) / 2^32, just below 1. The weight 1 /
    // (d q + 0.05) falls from about 20 at equal luminance to about 10 at d 3277 and about 0.95 at
    // the largest difference.
    const double q = 65537.0 / 4294967296.0;
    // The guard keeps a band end past 65535 inside the table. Each d fills both signs.
    for (int d = block.start; d < block.end && d <= kRangeReach; ++d) {
        const float w = static_cast<float>(1.0 / (static_cast<double>(d) * q + static_cast<double>(0.05f)));
        g_range[d] = w;
        g_range[-d] = w;
    }
}

// The correction l of pixel (x, y): the luminance-weighted colour difference to its neighbours, above a
// small floor, times the strength, 0..1.
float fringeAmount(const MP_TonalContext& c, const MP_Params& p, int x, int y)
{
    const int width = c.width;
    const int height = c.height;
    const int ks = c.kernelRadius;
    const unsigned short* src = c.src;
    const unsigned short* plane = c.nbPlane;
    const unsigned short* p0 = src + (std::size_t(y) * width + x) * 3;
    const int r0 = p0[0], g0 = p0[1], b0 = p0[2];
    const int y0 = plane[std::size_t(y) * width + x];
    float sumW = 0.0f;
    float sumC = 0.0f;
    // Rows above and below the image are left out, so border pixels average over fewer neighbours.
    const int kyFirst = std::max(-ks, -y);
    const int kyLast = std::min(ks, height - 1 - y);
    for (int ky = kyFirst; ky <= kyLast; ++ky) {
        // Offsets beyond the radius would read table entries this run did not write.
        const int lx = std::min<int>(p.lx[ky + MP_MAX_KERNEL_HEIGHT], ks);
        const std::size_t row = std::size_t(y + ky) * width;
        const float* weights = &MP_KernelTable[(ky + MP_KERNEL_TABLE_REACH) * MP_KERNEL_TABLE_STRIDE +
                                               MP_KERNEL_TABLE_REACH];
        int kxFirst = -lx, kxLast = lx;
        // Without a wrap table the columns are clipped to the image. With one, every offset up to
        // lx is taken and the column comes from nbWrap.
        if (!c.nbWrap) {
            kxFirst = std::max(kxFirst, -x);
            kxLast = std::min(kxLast, width - 1 - x);
        }
        for (int kx = kxFirst; kx <= kxLast; ++kx) {
            const int u = c.nbWrap ? c.nbWrap[x + kx] : x + kx;
            const unsigned short* p1 = src + (row + u) * 3;
            // The weight is spatial closeness times luminance similarity, so neighbours across a
            // strong luminance edge count little.
            const float w = weights[kx] * g_range[int(plane[row + u]) - y0];
            sumW += w;
            // Sum of the three absolute channel differences, 0..196605.
            const int diff = std::abs(r0 - p1[0]) + std::abs(g0 - p1[1]) + std::abs(b0 - p1[2]);
            sumC += static_cast<float>(diff) * w;
        }
    }
    // Example: a weighted mean difference of 30000 gives 30000 × 5.0858e-6 = 0.153, and minus the
    // floor 0.133. A strength of 5 (row 1 at 0.25) makes l about 0.66.
    float l = (sumC * kFringeScale / sumW - kFringeFloor) * c.nbStrength;
    if (!(l > 0.0f)) l = 0.0f;   // also a NaN strength
    if (l > 1.0f) l = 1.0f;
    return l;
}

void caDirectSlice(TaskFuncParams block)
{
    const MP_TonalContext& c = *static_cast<const MP_TonalContext*>(block.context);
    const MP_Params& p = *block.params;
    for (int y = block.start; y < block.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = std::size_t(y) * c.width + x;
            const float l = fringeAmount(c, p, x, y);
            // v = src (1 - l) + plane l. An l of 0 keeps the pixel, and an l of 1 replaces each
            // channel by the plane's luminance, giving a grey.
            const float lum = static_cast<float>(c.nbPlane[i]) * l;
            const float keep = 1.0f - l;
            for (int k = 0; k < 3; ++k) {
                const float v = static_cast<float>(c.src[i * 3 + k]) * keep + lum;
                // Both parts are 0..65535 and their weights add up to 1, but a plane value from weights
                // summing above 1 would not be: keep the store inside 16 bits.
                c.nbResult[i * 3 + k] = v < 65535.0f ? static_cast<unsigned short>(v) : 65535;
            }
        }
    }
}

// The effect is the same mix, applied to the colour the blend hands in, with the plane value
// converted by MP_UShortToFloat. MP_blendPixel applies layer method, opacity and geometry and
// writes into nbResult.
void caBlendedSlice(TaskFuncParams block)
{
    const MP_TonalContext& c = *static_cast<const MP_TonalContext*>(block.context);
    const MP_Params& p = *block.params;
    const MP_LayerBlend blend{c.nbLayerMethod, c.nbOpacity, c.nbGeometryNeeded};
    for (int y = block.start; y < block.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = std::size_t(y) * c.width + x;
            MP_blendPixel(c.src + i * 3, c.nbResult + i * 3, x, y, c.width, c.height, 3, blend, &p,
                          [&](MP_Color3f s) {
                              const float l = fringeAmount(c, p, x, y);
                              const float lum = MP_UShortToFloat(c.nbPlane[i]) * l;
                              const float keep = 1.0f - l;
                              return MP_Color3f{s.r * keep + lum, s.g * keep + lum, s.b * keep + lum};
                          });
        }
    }
}

int caKernelSize(const MP_Params& p)
{
    const float size = p.p[0][0] * static_cast<float>(MP_MAX_CA_KERNELSIZE) * p.previewscalingfactor *
                       p.unit_kernel_multiplier;
    // Example: a size of 7.9 gives 7 by truncation. Anything not at least 1, NaN included, gives
    // 1.
    if (!(size >= 1.0f)) return 1;   // also NaN
    // Large multipliers or preset values could reach past the kernel table and the half-width rows.
    return size < static_cast<float>(MP_KERNEL_TABLE_REACH) ? static_cast<int>(size) : MP_KERNEL_TABLE_REACH;
}

}   // namespace

// Indices -65535..65535 are valid, and the values exist only once a chromatic aberration run has
// filled them.
const float* MP_ChromaticAberrationRangeTable()
{
    return g_range;
}

int MP_MT_calcPixelChromaticAberration(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                       MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    const int ks = caKernelSize(*params);
    // Row 1 times 20, e.g. 0.25 gives 5. fringeAmount clamps l to 0..1, so large strengths
    // saturate.
    const float strength = 20.0f * params->p[1][0];

    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Each pixel takes 2 bytes of luminance plane plus 6 of RGB48 result. For 100 × 100 that is
    // 80000 bytes, with the plane at scratch and the result from scratch + 10000 samples.
    unsigned short* scratch = MP_GetBuffer(std::uint64_t(pixels) * 8);
    if (!scratch) return MP_OUTOFMEMORY;
    MP_WrapTable wrap;
    TaskFuncParams block{};
    // A failure here returns before the plane, the tables or any pixel are touched.
    if (const int rc = MP_TonalNeighbourhoodOpen(width, height, src, params, scratch, scratch + pixels, strength, wrap,
                                                 &block);
        rc != MP_SUCCESS)
        return rc;
    MP_TonalContext& c = MP_TonalCtx;
    MP_MT_calcLuminancePlane(width, height, src, c.nbPlane, params);
    // The factor 65535 / ks² puts an offset at distance ks on the last exponential entry. ks is at
    // least 1, so there is no division by zero.
    MP_MT_RunKernelTablePass(&c, ks, 65535.0f / static_cast<float>(ks * ks));
    // kRangeReach + 1 entries cover differences 0..65535. The slice mirrors them into the negative
    // half.
    MP_MT_RunTablePass(rangeTableSlice, block, kRangeReach + 1);
    // pixels × 6 bytes is the whole RGB48 result.
    return MP_TonalNeighbourhoodPasses(caDirectSlice, caBlendedSlice, block, height, dst, pixels * 6);
}

int MP_TonalNeighbourhoodOpen(int width, int height, unsigned short* src, MP_Params* params, unsigned short* plane,
                              unsigned short* result, float strength, MP_WrapTable& wrap, TaskFuncParams* block)
{
    // In panorama mode the wrap table must be built, and a failed build is returned as out of
    // memory.
    if (MP_UI_GetPanoramaMode() != 0 && !wrap.build(width)) return MP_OUTOFMEMORY;
    // Only MP_OUTOFMEMORY stops the operator. Other results of the geometry preparation go on.
    if (MP_calcGeometrySets(width, height, 3, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    const MP_LayerBlend blendRow = MP_getLayerBlend(*params, 2);
    MP_TonalContext& c = MP_TonalCtx;
    c.width = width;
    c.height = height;
    c.src = src;
    c.params = params;
    c.nbPlane = plane;
    c.nbResult = result;
    c.nbWrap = wrap.columns();
    c.nbStrength = strength;
    c.nbLayerMethod = blendRow.method;
    c.nbOpacity = blendRow.opacity;
    // Method and opacity come from row 2. Whether geometry is needed is read from the record after
    // preparation, not from the layer row.
    c.nbGeometryNeeded = params->geometry_needed;
    block->params = params;
    block->context = &c;
    return MP_SUCCESS;
}

int MP_TonalNeighbourhoodPasses(MP_SliceWorker plain, MP_SliceWorker blending, TaskFuncParams block, int height,
                                unsigned short* dst, std::size_t bytes)
{
    const MP_TonalContext& c = MP_TonalCtx;
    const MP_LayerBlend blend{c.nbLayerMethod, c.nbOpacity, c.nbGeometryNeeded};
    // The plain worker is chosen when the layer settings need no blending. Progress is reported
    // for every pass.
    MP_MT_RunRowPasses(MP_needsBlendedPath(blend) ? blending : plain, block, height, MP_ProgressCadence::EveryPass);
    // On abort dst keeps its old content, and the call still returns MP_SUCCESS.
    if (MP_UI_GetAbort()) return MP_SUCCESS;
    std::memcpy(dst, c.nbResult, bytes);
    return MP_SUCCESS;
}

bool MP_RegisterChromaticAberrationDrivers()
{
    return MP_RegisterDriver("MP_calcPixelChromaticAberration", MP_MT_calcPixelChromaticAberration);
}
