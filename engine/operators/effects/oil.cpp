/*
 * Two oil paintings that read the RGB48 source and write through the shared effects context
 * MP_EffectsCtx, which each driver prepares before starting its row tasks. The plain painting
 * samples a window around every pixel and keeps the pixel or replaces it with the window mean,
 * writing into a scratch image that is copied to the destination at the end. The baroque painting
 * needs its steps in a fixed order: a luminance pass, region growth from ring seeds into a label
 * image, per-region colour sums, a paint pass, then the wax relief run in place on the
 * destination. Its tasks read the working images through the file-wide g_oelbild, which the driver
 * fills just before the passes that need them and which OelbildBuffers clears again on every way
 * out.
 */
#include "oil.h"

#include "dispatch.h"
#include "effects_frame.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "relief.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Combo and geometry rows handed to MP_EffectsPrepare; the baroque geometry row also indexes the
// record row copied into the relief's row 4.
constexpr int kOilCombo = 1;
constexpr int kOilGeometry = 2;
constexpr int kOelbildCombo = 4;
constexpr int kOelbildGeometry = 5;

// The block's context, which the drivers set to MP_EffectsCtx through MP_FrameBlock.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// ---- Oil painting ---------------------------------------------------------------------------------------

struct Window {
    int n = 0;                      // samples
    int darker = 0;                 // samples whose channel sum is below the pixel's
    // 64-bit sums, so a wide window of 16-bit channels cannot overflow.
    std::int64_t sum[3] = {};       // channel sums
};

// Interior selects the walk for columns whose window is neither cut nor wrapped; c0 is the
// centre's channel sum, which each sample is compared against.
template <bool Interior>
inline Window sampleWindow(const MP_EffectsContext& c, const MP_Params* params, int x, int y, int c0)
{
    Window w;
    const unsigned short* src = c.sourcePixels;
    const std::size_t width = std::size_t(c.width);
    auto add = [&](int, int, int column, int row) {
        const unsigned short* s = src + (std::size_t(row) * width + std::size_t(column)) * 3;
        ++w.n;
        if (int(s[0]) + int(s[1]) + int(s[2]) < c0) ++w.darker;
        w.sum[0] += s[0];
        w.sum[1] += s[1];
        w.sum[2] += s[2];
    };
    if (Interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    return w;
}

// True when the pixel takes the window mean: it lies among the darkest or brightest quarter of its window.
// A window without samples keeps the pixel (no mean exists).
inline bool takesMean(const Window& w)
{
    if (w.n == 0) return false;
    // The pixel is kept only when strictly between a quarter and three quarters of the samples are
    // darker. With n = 20: 3n >> 2 = 15 and n >> 2 = 5, so darker = 6..14 keeps it, while darker =
    // 5 or 15 takes the mean.
    return !(((3 * w.n) >> 2) > w.darker && w.darker > (w.n >> 2));
}

// For every pixel of row y: fn(x, source pixel, window).
template <class Fn>
inline void forRowWindows(const MP_EffectsContext& c, const MP_Params* params, int y, Fn&& fn)
{
    int interiorStart = 0, interiorEnd = 0;
    // Computed once per row from the widest half-width, so that only columns whose whole window
    // fits use the cheaper interior walk.
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), &interiorStart, &interiorEnd);
    const unsigned short* row = c.sourcePixels + std::size_t(y) * std::size_t(c.width) * 3;
    for (int x = 0; x < c.width; ++x) {
        const unsigned short* s = row + std::size_t(x) * 3;
        const int c0 = int(s[0]) + int(s[1]) + int(s[2]);
        const bool interior = x >= interiorStart && x < interiorEnd;
        const Window w = interior ? sampleWindow<true>(c, params, x, y, c0) : sampleWindow<false>(c, params, x, y, c0);
        fn(x, s, w);
    }
}

// ---- Baroque oil painting -------------------------------------------------------------------------------

// The run's working images; the tasks only read them.
struct OelbildImages {
    unsigned short* luminance = nullptr;
    const int* labels = nullptr;
    const double* sums = nullptr;
    const int* counts = nullptr;
};
OelbildImages g_oelbild;

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_OilpaintTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        // In the oil driver this is the scratch image, so source reads never see painted pixels.
        unsigned short* out = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        forRowWindows(c, t.params, y, [&](int x, const unsigned short* s, const Window& w) {
            unsigned short* d = out + std::size_t(x) * 3;
            if (!takesMean(w)) {
                std::memcpy(d, s, 3 * sizeof(unsigned short));
                return;
            }
            const float inv = 1.0f / float(w.n);
            // Float reciprocal times sum, e.g. sum 30000 over n = 4 gives 7500 before the store.
            for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FrameStore16(float(w.sum[ch]) * inv);
        });
    }
}

// Blended form: every pixel uses the full walk without the interior shortcut, and returns a colour
// in 0..1 (the mean divided by 65535), or the unchanged base when the pixel is kept.
void MP_OilpaintBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const int yy = y;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f base, int x) {
                               const unsigned short* s = c.sourcePixels + at + std::size_t(x) * 3;
                               const int c0 = int(s[0]) + int(s[1]) + int(s[2]);
                               const Window w = sampleWindow<false>(c, t.params, x, yy, c0);
                               if (!takesMean(w)) return base;
                               const float inv = 1.0f / float(w.n);
                               return MP_Color3f{float(w.sum[0]) * inv / 65535.0f, float(w.sum[1]) * inv / 65535.0f,
                                                 float(w.sum[2]) * inv / 65535.0f};
                           });
    }
}

void MP_OelbildLuminanceTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const unsigned short* s = c.sourcePixels + std::size_t(y) * width * 3;
        unsigned short* l = g_oelbild.luminance + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x)
            l[x] = static_cast<unsigned short>((unsigned(s[3 * x]) + 2u * s[3 * x + 1] + s[3 * x + 2]) >> 2);
    }
}

void MP_OelbildTask(TaskFuncParams t)
{
    // Labels, sums and counts come from g_oelbild, which the driver sets after accumulation and
    // before this pass.
    MP_PaintRegionMeanRows(t, g_oelbild.labels, g_oelbild.sums, g_oelbild.counts, false);
}

void MP_OelbildBlendTask(TaskFuncParams t)
{
    MP_PaintRegionMeanRows(t, g_oelbild.labels, g_oelbild.sums, g_oelbild.counts, true);
}

// ---- Patch means ---------------------------------------------------------------------------------------------

void MP_PaintAccumulateRegions(const unsigned short* src, const int* labels, std::size_t pixels, int regions,
                               double* sums, int* counts)
{
    // Only the first `regions` entries are cleared and used.
    std::fill(sums, sums + 3 * std::size_t(regions), 0.0);
    std::fill(counts, counts + std::size_t(regions), 0);
    for (std::size_t i = 0; i < pixels; ++i) {
        const int l = labels[i];
        // Labels outside 0 .. regions - 1, such as the free marker -1, are left out of every sum.
        if (l < 0 || l >= regions) continue;
        double* s = sums + 3 * std::size_t(l);
        s[0] += src[3 * i];
        s[1] += src[3 * i + 1];
        s[2] += src[3 * i + 2];
        ++counts[l];
    }
}

// Indexes sums and counts by label without checks, so every label must name a region with a
// nonzero count. The baroque driver meets this because each ring seed labels at least itself.
void MP_PaintRegionMeanRows(TaskFuncParams t, const int* labels, const double* sums, const int* counts, bool blended)
{
    const MP_EffectsContext& c = ctx(t);
    const std::size_t width = std::size_t(c.width);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * width;
        const int* l = labels + at;
        const unsigned short* s = c.sourcePixels + at * 3;
        unsigned short* d = c.imagePixels + at * 3;
        if (!blended) {
            for (std::size_t x = 0; x < width; ++x) {
                const double* sum = sums + 3 * std::size_t(l[x]);
                const float inv = 1.0f / float(counts[l[x]]);
                for (int ch = 0; ch < 3; ++ch) d[3 * x + ch] = MP_FrameStore16(float(sum[ch]) * inv);
            }
            continue;
        }
        MP_EffectsBlendRow(s, d, 0, c.width, y, blend, t.params, [&](MP_Color3f, int x) {
            const double* sum = sums + 3 * std::size_t(l[x]);
            const float inv = 1.0f / float(counts[l[x]]);
            return MP_Color3f{float(sum[0]) * inv / 65535.0f, float(sum[1]) * inv / 65535.0f,
                              float(sum[2]) * inv / 65535.0f};
        });
    }
}

// ---- Growth ------------------------------------------------------------------------------------------------

int MP_PaintDepthLimit(float previewScale, float brush)
{
    const float s = MP_FrameSlider01(previewScale), b = MP_FrameSlider01(brush);
    // E.g. s = 1 and b = 1 give 1001; s = 0.5 and b = 1 give 251; b = 0 gives 1, which still lets
    // a seed enter at depth 0.
    return static_cast<int>(s * s * 1000.0f * std::pow(b, 1.2f) + 1.0f);
}

int MP_OelbildTolerance(float sharpness)
{
    // E.g. t = 1 gives trunc(7864.2) = 7864, and t = 0.5 gives 3932.
    return static_cast<int>(MP_FrameSlider01(sharpness) * 0.04f * 3.0f * 65535.0f);
}

namespace {

// Enters (x, y) as the recursion would: the stop tests, the label, the sorted free neighbours. False when the
// growth stops at this pixel.
template <bool Wrapped>
bool enterGrowth(MP_OelbildGrowth& g, int x, int y, int depth, int ref, MP_OelbildGrowth::Frame& f)
{
    const int w = g.width, h = g.height;
    if (y < 0 || y >= h) return false;
    if (Wrapped) {
        x %= w;
        if (x < 0) x += w;
    } else if (x < 0 || x >= w) {
        return false;
    }
    if (depth >= g.depthLimit) return false;
    const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
    if (g.labels[at] != -1) return false;
    const int own = g.luminance[at];
    // The allowed difference shrinks by one per depth level: with tolerance 7864 at depth 100, at
    // most 7764 passes.
    if (std::abs(ref - own) > g.tolerance - depth) return false;
    // Labelled before its neighbours are collected, so the pixel never lists itself as a free
    // neighbour.
    g.labels[at] = g.region;

    f.depth = depth;
    // Children compare against this pixel's luminance, not the seed's, so a region can drift
    // slowly across a gradient.
    f.ref = own;
    f.count = 0;
    f.next = 0;
    static const int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& o : kOffsets) {
        int nx = x + o[0], ny = y + o[1];
        if (Wrapped) {
            if (ny < 0 || ny >= h) continue;
            nx %= w;
            if (nx < 0) nx += w;
        } else {
            // Positions are checked with row and column limited to the picture; a limited position repeats a
            // neighbour already in the list (or the pixel itself), so growing it changes nothing.
            nx = std::clamp(nx, 0, w - 1);
            ny = std::clamp(ny, 0, h - 1);
        }
        const std::size_t n = std::size_t(ny) * std::size_t(w) + std::size_t(nx);
        if (g.labels[n] != -1) continue;
        // Stable insertion, darkest first.
        const int lum = g.luminance[n];
        int k = f.count++;
        // Strict > keeps neighbours of equal luminance in offset order.
        while (k > 0 && f.lum[k - 1] > lum) {
            f.nx[k] = f.nx[k - 1];
            f.ny[k] = f.ny[k - 1];
            f.lum[k] = f.lum[k - 1];
            --k;
        }
        f.nx[k] = nx;
        f.ny[k] = ny;
        f.lum[k] = lum;
    }
    return true;
}

template <bool Wrapped>
void growRegion(MP_OelbildGrowth& g, int x, int y, int depth, int ref)
{
    if (g.width < 1 || g.height < 1 || !g.labels || !g.luminance) return;
    // Depths run from `depth` to the limit - 1: that many frames at most, plus one for the entry.
    const int reach = std::max(1, g.depthLimit - std::max(0, depth)) + 1;
    if (g.frames.size() < std::size_t(reach)) g.frames.resize(std::size_t(reach));
    MP_OelbildGrowth::Frame* frames = g.frames.data();
    int top = 0;
    if (!enterGrowth<Wrapped>(g, x, y, depth, ref, frames[0])) return;
    top = 1;
    while (top > 0) {
        MP_OelbildGrowth::Frame& f = frames[top - 1];
        // All of this frame's neighbours have been tried, so pop back to its parent.
        if (f.next == f.count) {
            --top;
            continue;
        }
        const int k = f.next++;
        // A neighbour may have been labelled by a sibling's subtree since it was collected;
        // enterGrowth rechecks the label, so it is skipped then.
        if (enterGrowth<Wrapped>(g, f.nx[k], f.ny[k], f.depth + 1, f.ref, frames[top])) ++top;
    }
}

}   // namespace

void MP_OelbildGrowRegion(MP_OelbildGrowth& g, int x, int y, int depth, int ref)
{
    growRegion<false>(g, x, y, depth, ref);
}

void MP_OelbildGrowRegionWrapped(MP_OelbildGrowth& g, int x, int y, int depth, int ref)
{
    growRegion<true>(g, x, y, depth, ref);
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelOilpaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    int step = 1;
    // Radius from the first slider; the loop step comes back through step.
    const int R = MP_FrameKernelRadius(params, params->p[0][0], &step, nullptr);
    // 6 bytes per pixel, one RGB48 image.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, scratch, params, kOilCombo, kOilGeometry, &blended))
        return MP_OUTOFMEMORY;
    // The wrap table lives only in this call, so its pointer is cleared before returning.
    MP_FrameWrapTable wrap;
    c.wrapColumns = nullptr;
    if (c.panorama) {
        if (!wrap.build(width))
            return MP_OUTOFMEMORY;
        c.wrapColumns = wrap.columns();
    }
    c.kernelRadius = R;
    c.loopStep = step;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_OilpaintBlendTask : MP_OilpaintTask, block, height,
                          MP_ProgressCadence::EveryPass);
    c.wrapColumns = nullptr;
    // The copy comes last, which lets src and dst be one buffer.
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

namespace {

// The baroque painting's buffers, freed on every way out (the region sums live in the engine's scratch block).
struct OelbildBuffers {
    int* labels = nullptr;
    double* sums = nullptr;   // in the engine's scratch block, one entry per region
    int* counts = nullptr;
    unsigned short* luminance = nullptr;
    MP_Params* record = nullptr;
    ~OelbildBuffers()
    {
        MP_Free(labels);
        MP_Free(counts);
        MP_Free(luminance);
        MP_Free(record);
        // Clears the globals, so no pointer to the freed buffers remains for later tasks.
        g_oelbild = OelbildImages{};
    }
};

}   // namespace

int MP_MT_calcPixelOelbild(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                           MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Growth limits.
    MP_OelbildGrowth growth;
    growth.width = width;
    growth.height = height;
    growth.depthLimit = MP_PaintDepthLimit(params->previewscalingfactor, params->p[1][0]);
    growth.tolerance = MP_OelbildTolerance(params->p[2][0]);

    // 2. Buffers.
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    OelbildBuffers b;
    // Each allocation is tried only after the one before it succeeded, so a null record stands for
    // any failure in the chain.
    b.labels = static_cast<int*>(MP_Malloc(pixels * sizeof(int)));
    if (b.labels) b.counts = static_cast<int*>(MP_Malloc(pixels * sizeof(int)));
    if (b.counts) b.luminance = static_cast<unsigned short*>(MP_Malloc(pixels * sizeof(unsigned short)));
    if (b.luminance) b.record = static_cast<MP_Params*>(MP_Malloc(sizeof(MP_Params)));
    if (!b.record)
        return MP_OUTOFMEMORY;
    try {
        growth.frames.resize(std::size_t(growth.depthLimit) + 1);
    } catch (const std::bad_alloc&) {
        return MP_OUTOFMEMORY;
    }

    // 3. The relief's record, taken before the geometry preparation writes into the operator's.
    std::memcpy(b.record, params, sizeof(MP_Params));
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kOelbildCombo, kOelbildGeometry, &blended))
        return MP_OUTOFMEMORY;
    // Set before the luminance pass, which writes through it.
    g_oelbild.luminance = b.luminance;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    // 4. Luminance.
    MP_FrameRunLuminancePass(MP_OelbildLuminanceTask, block, height);
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // 5, 6. Labels free, then the ring seeding with its growth.
    std::fill(b.labels, b.labels + pixels, -1);
    growth.labels = b.labels;
    growth.luminance = b.luminance;
    growth.region = 0;
    const bool wrapped = c.panorama != 0;
    MP_PaintForEachRingPixel(
        width, height,
        [&](int x, int y) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            if (b.labels[at] != -1) return;
            // The walks by their own names: the state type's namespace would make the public names ambiguous
            // in a build that compiles this file a second time inside another namespace.
            if (wrapped)
                growRegion<true>(growth, x, y, 0, b.luminance[at]);
            else
                growRegion<false>(growth, x, y, 0, b.luminance[at]);
            // Each seed always labels at least itself (depth 0 is below the limit and its
            // difference is 0), so region numbers stay dense.
            ++growth.region;
        },
        [](int v, int rings) {
            // Progress on every 511th ring, scaled into the first half: ring 511 of 1001 reports
            // about 0.255.
            if (v % 511 == 0) MP_FrameReport(float(v) / float(rings) * 0.5f);
        });

    // 7. Region sums (sized by the regions found, before anything is written) and counts.
    b.sums = reinterpret_cast<double*>(MP_GetBuffer(std::uint64_t(growth.region) * 3 * sizeof(double)));
    if (!b.sums)
        return MP_OUTOFMEMORY;
    // The sums come from the untouched source, so the means are the photograph's colours.
    MP_PaintAccumulateRegions(src, b.labels, pixels, growth.region, b.sums, b.counts);
    g_oelbild.labels = b.labels;
    g_oelbild.sums = b.sums;
    g_oelbild.counts = b.counts;

    // 8, 9. Paint pass.
    MP_FrameRunBandPasses(blended ? MP_OelbildBlendTask : MP_OelbildTask, block, height, MP_ProgressCadence::None);
    MP_FrameReport(0.75f);
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // 10. The relief on the painted picture, in place, with the rewritten record. Its failure is the run's.
    MP_Params* rec = b.record;
    rec->p[1][0] = 0.5f;
    // Maps the fourth slider pair from 0..1 to 0.35..0.65 for the relief's second row.
    rec->p[2][0] = params->p[3][0] * 0.3f + 0.35f;
    rec->p[2][1] = params->p[3][1] * 0.3f + 0.35f;
    rec->p[3][0] = float(c.layerMethod);
    rec->p[3][1] = c.opacity * 100.0f;
    // The operator's geometry row becomes the relief's row 4, so the relief blends with the same
    // sets.
    std::memcpy(rec->p[4], params->p[kOelbildGeometry], sizeof(rec->p[4]));
    // The relief reads and writes dst in place; its result code becomes the run's.
    return MP_MT_calcPixelWaxPaint(width, height, dst, dst, sbpp, dbpp, rec);
}

bool MP_RegisterOilDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelOilpaint", MP_MT_calcPixelOilpaint);
    // The second registration is attempted even when the first failed, because the call comes
    // before && ok.
    ok = MP_RegisterDriver("MP_calcPixelOelbild", MP_MT_calcPixelOelbild) && ok;
    return ok;
}
