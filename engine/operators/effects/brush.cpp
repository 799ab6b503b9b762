/*
 * Three painterly filters on RGB48 images. The painting filter grows regions of similar colour
 * from seed pixels visited by MP_PaintForEachRingPixel, using a flood fill with an explicit stack,
 * then repaints every pixel in its region's mean colour. The paintbrush and watercolour filters
 * paint layers of strokes, shaped by a tip texture, onto a canvas: one stroke per jittered grid
 * point, each coloured by the mean of the source under its tip. The watercolour starts from white
 * paper and lets a layer paint only where a detail mask falls inside that layer's window. The
 * drivers publish their buffers in the globals g_painting and g_layer before running banded
 * passes, and the buffer holders' destructors reset those globals on return.
 */
#include "brush.h"

#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "mask_helpers.h"
#include "mp_math.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "oil.h"
#include "relief.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Combination and geometry set rows for the painting filter, and below them for both stroke
// painters.
constexpr int kPaintingCombo = 2;
constexpr int kPaintingGeometry = 3;
constexpr int kStrokeCombo = 7;
constexpr int kStrokeGeometry = 8;
// Slot counts and spans that, with p[0][0], pick the tip texture through MP_EffectTextureSlot.
constexpr int kBrushSlots = 440;
constexpr int kBrushSlotSpan = 31;
constexpr int kAquaSlots = 770;
constexpr int kAquaSlotSpan = 15;
// One jitter entry per 16-bit index, matching jitterIndex's 0xFFFF mask and the 65535 − F lookup.
constexpr int kJitterEntries = 65536;
// Stroke sizes stay far below the integer range whatever tip width and preview scale a record brings.
constexpr int kMaxStrokeHalf = 1 << 20;

// ---- Brush painting ----------------------------------------------------------------------------------------

struct PaintingImages {
    // Region id of each pixel, then per-region channel sums (three doubles per region) and pixel
    // counts, all read by paintMeans.
    const int* labels = nullptr;
    const double* sums = nullptr;
    const int* counts = nullptr;
};
PaintingImages g_painting;

// ---- Strokes -----------------------------------------------------------------------------------------------

// One layer of strokes as the stroke tasks read it.
struct StrokeLayer {
    const unsigned short* source = nullptr;
    unsigned short* canvas = nullptr;
    int width = 0;
    int height = 0;
    const unsigned short* tip = nullptr;   // RGB48, tw x th
    int tw = 1;
    int th = 1;
    const int* jitter = nullptr;           // 65536 entries
    int jitterLow = 0;                     // the table's smallest and largest entry
    int jitterHigh = 0;
    int half = 1;                          // C: stroke rows and columns [centre - C, centre + C)
    int step = 2;                          // grid step; the grid starts at -C
    int opacity = 0;                       // e = trunc(op x 16384)
    const unsigned short* mask = nullptr;  // watercolour: the detail mask and the layer's window [lo, hi)
    int lo = 0;
    int hi = 0;
};
// Shared by every stroke task of the current layer; the driver changes half, step, jitter and the
// mask window between passes, never during one.
StrokeLayer g_layer;

// Hashes a grid point to a jitter index; casting and then masking keeps the index in 0 to 65535
// for negative coordinates too.
inline int jitterIndex(int gx, int gy)
{
    const float f = 31.0f * 0.71281826f * float(gy) + 17.0f * 0.1415926f * float(gx);
    return static_cast<int>(f) & 0xFFFF;
}

// Paints the layer's strokes into the canvas rows [start, end). Every task walks the same strokes in the same
// order; a stroke's colour comes from all its rows of the unchanged source, so the band split changes nothing.
void paintStrokes(const StrokeLayer& L, int start, int end)
{
    const int C = L.half, W = L.width, H = L.height;
    // Maps a stroke offset of 0 to 2C − 1 onto the tip's columns and rows.
    const float sx = float(L.tw) / float(2 * C), sy = float(L.th) / float(2 * C);
    // Opacity and its complement in 1/16384 steps; an opacity of 0.5 gives e = keep = 8192.
    const int e = L.opacity, keep = 16384 - e;
    // Tip column and row lookup per image column and row, reused by every stroke of this call.
    std::vector<int> tx(static_cast<std::size_t>(W)), ty(static_cast<std::size_t>(H));
    // Grid points start at −C and run to C past the far edges, so strokes also cover the image
    // borders.
    for (int gy = -C; gy < H + C; gy += L.step) {
        // The grid row's strokes cover rows gy + jitter - C .. gy + jitter + C - 1.
        if (gy + L.jitterHigh + C <= start || gy + L.jitterLow - C >= end) continue;
        // The watercolour mask is read at the grid point, clamped into the image.
        const int maskRow = std::clamp(gy, 0, H - 1);
        for (int gx = -C; gx < W + C; gx += L.step) {
            const int F = jitterIndex(gx, gy);
            // Two table entries per grid point: entry F shifts the column, entry 65535 − F shifts
            // the row.
            const int cx = gx + L.jitter[F], cy = gy + L.jitter[65535 - F];
            // r0 to r1 are all the stroke's image rows and give its colour; p0 to p1 are only
            // those inside this band, the rows this task paints.
            const int r0 = std::max(0, cy - C), r1 = std::min(H, cy + C);
            const int p0 = std::max(r0, start), p1 = std::min(r1, end);
            if (p0 >= p1) continue;   // no row of this band
            const int c0 = std::max(0, cx - C), c1 = std::min(W, cx + C);
            if (c0 >= c1) continue;
            // Watercolour only: the stroke is dropped unless the mask value at its grid point lies
            // in [lo, hi).
            if (L.mask) {
                const int m = L.mask[std::size_t(maskRow) * std::size_t(W) + std::size_t(std::clamp(gx, 0, W - 1))];
                if (m < L.lo || m >= L.hi) continue;
            }
            // Texture columns and rows of the stroke, once; float rounding may reach the tip's far edge.
            for (int x = c0; x < c1; ++x)
                tx[std::size_t(x)] = std::min(L.tw - 1, static_cast<int>(float(x - (cx - C)) * sx));
            for (int y = r0; y < r1; ++y)
                ty[std::size_t(y)] = std::min(L.th - 1, static_cast<int>(float(y - (cy - C)) * sy));
            // Colour: the integer mean of (channel >> 3) over all covered pixels of the stroke.
            std::int64_t sum[3] = {};
            std::int64_t n = 0;
            for (int y = r0; y < r1; ++y) {
                const unsigned short* tipRow = L.tip + std::size_t(ty[std::size_t(y)]) * std::size_t(L.tw) * 3;
                const unsigned short* s = L.source + std::size_t(y) * std::size_t(W) * 3;
                for (int x = c0; x < c1; ++x) {
                    // A tip pixel counts as covering when the high byte of its green sample is at
                    // least 4; the same test gates the painting below.
                    if ((tipRow[std::size_t(tx[std::size_t(x)]) * 3 + 1] >> 8) < 4) continue;
                    const unsigned short* px = s + std::size_t(x) * 3;
                    sum[0] += px[0] >> 3;
                    sum[1] += px[1] >> 3;
                    sum[2] += px[2] >> 3;
                    ++n;
                }
            }
            if (n == 0) continue;   // no covered pixel: nothing to paint either
            std::int64_t K[3];
            // K is the mean, scaled back to 16 bits, times e, so (K + old × keep) >> 14 mixes the
            // mean and the old value by opacity. Example: mean 4000 (of channel >> 3), e 8192 and
            // old 10000 give (32000 × 8192 + 10000 × 8192) >> 14 = 21000.
            for (int ch = 0; ch < 3; ++ch) K[ch] = (sum[ch] / n) * 8 * e;
            for (int y = p0; y < p1; ++y) {
                const unsigned short* tipRow = L.tip + std::size_t(ty[std::size_t(y)]) * std::size_t(L.tw) * 3;
                unsigned short* d = L.canvas + std::size_t(y) * std::size_t(W) * 3;
                for (int x = c0; x < c1; ++x) {
                    const int a = tipRow[std::size_t(tx[std::size_t(x)]) * 3 + 1] >> 8;
                    if (a < 4) continue;
                    unsigned short* px = d + std::size_t(x) * 3;
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::int64_t old = px[ch];
                        const std::int64_t mixed = (K[ch] + old * keep) >> 14;
                        // The tip alpha a/256 then mixes that with the old value: a = 128 turns
                        // 21000 and 10000 into 15500.
                        px[ch] = static_cast<unsigned short>((a * mixed + (256 - a) * old) >> 8);
                    }
                }
            }
        }
    }
}

// Fills the jitter table: J[k] = (draw mod span) - shift for k = 0 .. 65535 in order, the only draws of a layer.
void drawJitter(int* jitter, int span, int shift, StrokeLayer& L)
{
    // low and high feed the band test in paintStrokes, which skips grid rows whose jittered
    // strokes cannot reach the band.
    int low = 0, high = 0;
    for (int k = 0; k < kJitterEntries; ++k) {
        // For the paintbrush (span 2C, shift C), a non-negative draw gives an offset from −C to C
        // − 1.
        const int v = MP_Random() % span - shift;
        jitter[k] = v;
        if (k == 0 || v < low) low = v;
        if (k == 0 || v > high) high = v;
    }
    L.jitter = jitter;
    L.jitterLow = low;
    L.jitterHigh = high;
}

// The random sequence of a run: seed 0x12345678, then `reseeds` times two draws make the next seed.
void seedStrokes(int reseeds)
{
    // The same seed and reseed count give the same strokes on every run.
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    for (int i = 0; i < reseeds; ++i) {
        const int r1 = MP_Random();
        const int r2 = MP_Random();
        MP_SetRandomSeed((r1 << 16) + r2);
    }
}

// The stroke painters' buffers, freed on every way out.
struct StrokeBuffers {
    unsigned short* canvas = nullptr;
    int* jitter = nullptr;
    unsigned short* luminance = nullptr;
    unsigned short* mask = nullptr;
    MP_Params* record = nullptr;
    ~StrokeBuffers()
    {
        MP_Free(canvas);
        MP_Free(jitter);
        MP_Free(luminance);
        MP_Free(mask);
        MP_Free(record);
        // Clears g_layer so no layer keeps pointers into the buffers just freed.
        g_layer = StrokeLayer{};
    }
};

// The stroke painters' shared layer, reset and pointed at the source, the canvas and the tip; the opacity
// truncates to 14 bits as the stroke tasks blend with it.
StrokeLayer& freshStrokeLayer(const unsigned short* src, unsigned short* canvas, int width, int height,
                              const MP_EffectTexture& tip, float opacity)
{
    StrokeLayer& L = g_layer;
    // Starts the layer from its defaults, so fields a painter does not set, such as the mask,
    // begin empty.
    L = StrokeLayer{};
    L.source = src;
    L.canvas = canvas;
    L.width = width;
    L.height = height;
    L.tip = static_cast<const unsigned short*>(tip.data);
    L.tw = tip.width;
    L.th = tip.height;
    L.opacity = static_cast<int>(opacity * 16384.0f);
    return L;
}

// The final step of both stroke painters: the canvas blended over the source or copied into the destination.
void finishStrokes(MP_EffectsContext& c, TaskFuncParams block, bool blended, unsigned short* src, unsigned short* dst,
                   const unsigned short* canvas, int width, int height)
{
    if (blended) {
        c.sourcePixels = src;
        c.effectImage = canvas;
        c.imagePixels = dst;
        MP_FrameRunBandPasses(MP_PaintbrushBlendTask, block, height, MP_ProgressCadence::None);
        // The canvas pointer is cleared after the pass, because the canvas is freed when the
        // driver returns.
        c.effectImage = nullptr;
    } else {
        // Direct form: the finished canvas becomes the result as it is.
        MP_FrameCopyResult(dst, canvas, MP_FrameImageBytes(width, height, 6));
    }
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

namespace {

// Rows [start, end): every pixel in its region's mean, float(sum) x float(1 / count), truncated or blended.
void paintMeans(TaskFuncParams t, bool blended)
{
    const MP_EffectsContext& c = *static_cast<const MP_EffectsContext*>(t.context);
    const std::size_t width = std::size_t(c.width);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const PaintingImages& r = g_painting;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * width;
        const int* l = r.labels + at;
        const unsigned short* s = c.sourcePixels + at * 3;
        unsigned short* d = c.imagePixels + at * 3;
        auto mean = [&](std::size_t x, int ch) {
            // The pixel's label picks its region; the mean is the float sum times the float
            // reciprocal of the region's count.
            return float(r.sums[3 * std::size_t(l[x]) + std::size_t(ch)]) * (1.0f / float(r.counts[l[x]]));
        };
        if (!blended) {
            // Direct form: each mean is stored through MP_FrameStore16.
            for (std::size_t x = 0; x < width; ++x)
                for (int ch = 0; ch < 3; ++ch) d[3 * x + std::size_t(ch)] = MP_FrameStore16(mean(x, ch));
            continue;
        }
        // Blended form: the mean, scaled to 0..1, is the effect colour that MP_EffectsBlendRow
        // mixes over the source by the layer blend.
        MP_EffectsBlendRow(s, d, 0, c.width, y, blend, t.params, [&](MP_Color3f, int x) {
            const std::size_t i = std::size_t(x);
            return MP_Color3f{mean(i, 0) / 65535.0f, mean(i, 1) / 65535.0f, mean(i, 2) / 65535.0f};
        });
    }
}

}   // namespace

void MP_PaintingTask(TaskFuncParams t) { paintMeans(t, false); }
void MP_PaintingBlendTask(TaskFuncParams t) { paintMeans(t, true); }

void MP_PaintbrushStrokeTask(TaskFuncParams t)
{
    paintStrokes(g_layer, t.start, t.end);
}

void MP_AquaPaintbrushStrokeTask(TaskFuncParams t)
{
    paintStrokes(g_layer, t.start, t.end);
}

// The family's shared blend rule (source, canvas as effect image, destination) with the sets of geometry row 8.
void MP_PaintbrushBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = *static_cast<const MP_EffectsContext*>(t.context);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        const unsigned short* canvas = c.effectImage + row;
        // Reads, row by row, the source, canvas and destination that finishStrokes set in the
        // context, with the canvas as the effect colour.
        MP_EffectsBlendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                           [canvas](MP_Color3f, int x) {
                               const unsigned short* e = canvas + 3 * std::size_t(x);
                               return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]),
                                                 MP_UShortToFloat(e[2])};
                           });
    }
}

// ---- Growth ------------------------------------------------------------------------------------------------

float MP_PaintingTolerance(float sharpness)
{
    // Tolerance in 16-bit units: a sharpness of 0.5 gives 0.5 × 0.6 × 65535, about 19661.
    return MP_FrameSlider01(sharpness) * 0.6f * 65535.0f;
}

namespace {

// Flood fill with an explicit frame stack. Each labelled pixel pushes its upper, left and right
// neighbours in turn and then moves down inside its own frame, so a straight run downwards needs
// no new frames. Wrapped wraps columns around the width and tests neighbours when they are taken
// up; the plain form tests them before pushing.
template <bool Wrapped>
void growPainting(MP_PaintingGrowth& g, int x, int y, int region, int depth, int depthLimit, float tol)
{
    const int W = g.width, H = g.height;
    // An empty image or a missing buffer leaves nothing to grow.
    if (W < 1 || H < 1 || !g.labels || !g.source) return;
    // Every frame on the stack lies one depth deeper than the one below it.
    const int reach = std::max(1, depthLimit - std::max(0, depth)) + 2;
    if (g.frames.size() < std::size_t(reach)) g.frames.resize(std::size_t(reach));
    MP_PaintingGrowth::Frame* frames = g.frames.data();
    auto at = [W](int px, int py) { return std::size_t(py) * std::size_t(W) + std::size_t(px); };
    auto freeInside = [&](int px, int py) { return px >= 0 && px < W && py >= 0 && py < H && g.labels[at(px, py)] == -1; };
    int top = 1;
    // Stage 0 tests and labels the frame's pixel; stages 1 to 3 push neighbours; any later stage
    // steps down.
    frames[0] = {x, y, depth, tol, 0};
    while (top > 0) {
        MP_PaintingGrowth::Frame& f = frames[top - 1];
        switch (f.stage) {
        case 0: {
            if (Wrapped) {
                // Rows never wrap: a frame above or below the image is dropped.
                if (f.y < 0 || f.y >= H) { --top; continue; }
                f.x %= W;
                if (f.x < 0) f.x += W;
                if (g.labels[at(f.x, f.y)] != -1) { --top; continue; }
            }
            // At the depth limit, the pixel stays unlabelled and free for a later seed.
            if (f.depth >= depthLimit) { --top; continue; }
            const unsigned short* s = g.source + at(f.x, f.y) * 3;
            const int limit = static_cast<int>(f.tol);
            // Every channel must lie within trunc(tol) of the region's seed colour.
            if (std::abs(int(s[0]) - g.seed[0]) > limit || std::abs(int(s[1]) - g.seed[1]) > limit ||
                std::abs(int(s[2]) - g.seed[2]) > limit) {
                --top;
                continue;
            }
            g.labels[at(f.x, f.y)] = region;
            // The tolerance shrinks by 0.2% per depth step, so regions tighten as they grow: after
            // 100 steps, 0.998^100, about 0.82 of it, remains.
            f.tol *= 0.998f;
            f.depth += 1;
            f.stage = 1;
            continue;
        }
        case 1:
        case 2:
        case 3: {
            static const int kSteps[3][2] = {{0, -1}, {-1, 0}, {1, 0}};
            // Stage 1 goes up, 2 left and 3 right; the stage advances before the push, so the
            // frame resumes at its next neighbour once the pushed frame above it is done.
            const int nx = f.x + kSteps[f.stage - 1][0], ny = f.y + kSteps[f.stage - 1][1];
            ++f.stage;
            if (Wrapped || freeInside(nx, ny)) {
                // A child frame starts with this frame's already raised depth and lowered
                // tolerance.
                frames[top] = {nx, ny, f.depth, f.tol, 0};
                ++top;
            }
            continue;
        }
        default:
            // Go on downwards with the same depth and tolerance, in this frame.
            if (Wrapped || freeInside(f.x, f.y + 1)) {
                // Moving down reuses the frame at stage 0 with its depth and tolerance unchanged,
                // so the new pixel sits no deeper than the one above it.
                f.y += 1;
                f.stage = 0;
            } else {
                --top;
            }
            continue;
        }
    }
}

}   // namespace

void MP_PaintingGrowRegion(MP_PaintingGrowth& g, int x, int y, int region, int depth, int depthLimit, float tol)
{
    growPainting<false>(g, x, y, region, depth, depthLimit, tol);
}

void MP_PaintingGrowRegionWrapped(MP_PaintingGrowth& g, int x, int y, int region, int depth, int depthLimit,
                                  float tol)
{
    growPainting<true>(g, x, y, region, depth, depthLimit, tol);
}

// ---- Drivers -----------------------------------------------------------------------------------------------

namespace {

struct PaintingBuffers {
    int* labels = nullptr;
    double* sums = nullptr;   // in the engine's scratch block, one entry per region
    int* counts = nullptr;
    ~PaintingBuffers()
    {
        // sums is not freed here, as it lives in the engine's scratch block; g_painting is cleared
        // so no task keeps the freed pointers.
        MP_Free(labels);
        MP_Free(counts);
        g_painting = PaintingImages{};
    }
};

}   // namespace

int MP_MT_calcPixelPainting(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Limits and buffers.
    const int depthLimit = MP_PaintDepthLimit(params->previewscalingfactor, params->p[0][0]);
    const float tol0 = MP_PaintingTolerance(params->p[1][0]);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    PaintingBuffers b;
    b.labels = static_cast<int*>(MP_Malloc(pixels * sizeof(int)));
    // counts is allocated only once labels succeeds, so one check of counts covers both
    // allocations.
    if (b.labels) b.counts = static_cast<int*>(MP_Malloc(pixels * sizeof(int)));
    if (!b.counts)
        return MP_OUTOFMEMORY;
    MP_PaintingGrowth growth;
    growth.width = width;
    growth.height = height;
    growth.source = src;
    growth.labels = b.labels;
    try {
        // Frames for the depth limit plus two, matching the reach growPainting asks for at depth 0
        // when the limit is at least 1.
        growth.frames.resize(std::size_t(depthLimit) + 2);
    } catch (const std::bad_alloc&) {
        return MP_OUTOFMEMORY;
    }

    // 2. Geometry; labels free.
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kPaintingCombo, kPaintingGeometry, &blended))
        return MP_OUTOFMEMORY;
    // Labels are set only after geometry preparation succeeds; −1 marks a free pixel.
    std::fill(b.labels, b.labels + pixels, -1);

    // 3. Ring seeding.
    int region = 0;
    // Panorama images wrap columns during growth.
    const bool wrapped = c.panorama != 0;
    MP_PaintForEachRingPixel(
        width, height,
        [&](int x, int y) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            if (b.labels[at] != -1) return;
            // The seed colour is the seed pixel's own, so the seed itself always passes the
            // tolerance test.
            for (int ch = 0; ch < 3; ++ch) growth.seed[ch] = src[3 * at + std::size_t(ch)];
            // The walks by their own names (see oil.cpp).
            if (wrapped)
                growPainting<true>(growth, x, y, region, 0, depthLimit, tol0);
            else
                growPainting<false>(growth, x, y, region, 0, depthLimit, tol0);
            // Each seed that finds a free pixel opens a new region id, so regions are numbered 0
            // to region − 1.
            ++region;
        },
        [](int v, int rings) {
            // Reports progress on every 511th ring.
            if (v % 511 == 0) MP_FrameReport(float(v) / float(rings));
        });
    // Cancelled: returns success without writing the result.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // 4. Region sums (sized by the regions found, before anything is written) and counts.
    b.sums = reinterpret_cast<double*>(MP_GetBuffer(std::uint64_t(region) * 3 * sizeof(double)));
    // The size was computed in 64 bits, so region × 24 bytes cannot overflow before the request.
    if (!b.sums)
        return MP_OUTOFMEMORY;
    // Fills the sums and counts of every region from the labels.
    MP_PaintAccumulateRegions(src, b.labels, pixels, region, b.sums, b.counts);

    // 5. Paint pass.
    g_painting.labels = b.labels;
    // Published for the paint tasks; PaintingBuffers' destructor clears them on return.
    g_painting.sums = b.sums;
    g_painting.counts = b.counts;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_PaintingBlendTask : MP_PaintingTask, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
}

int MP_MT_calcPixelPaintbrush(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Tip and buffers.
    const MP_EffectTexture tip =
        MP_EffectsTexture(MP_EffectTextureSlot(kBrushSlots, kBrushSlotSpan, params->p[0][0]), 6);
    // A missing tip texture is reported as out of memory.
    if (!tip)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    StrokeBuffers b;
    b.canvas = static_cast<unsigned short*>(MP_Malloc(bytes));
    if (b.canvas) b.jitter = static_cast<int*>(MP_Malloc(kJitterEntries * sizeof(int)));
    // The relief's record is a separate copy, so rewriting it later leaves the caller's params
    // unchanged.
    if (b.jitter) b.record = static_cast<MP_Params*>(MP_Malloc(sizeof(MP_Params)));
    if (!b.record)
        return MP_OUTOFMEMORY;

    // 2. The relief's record, then the geometry sets.
    std::memcpy(b.record, params, sizeof(MP_Params));
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kStrokeCombo, kStrokeGeometry, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    // 3. Canvas = the photograph.
    std::memcpy(b.canvas, src, bytes);

    // 4. The random sequence.
    const int layers = static_cast<int>(95.0f * MP_FrameSliderRow(params, 1) + 5.0f);
    // Layers run from 5 to 100 with slider 1; size, opacity, reseeds and relief come from sliders
    // 2 to 5.
    const float size = MP_FrameSliderRow(params, 2);
    const float opacity = MP_FrameSliderRow(params, 3);
    const int reseeds = static_cast<int>(1000.0f * MP_FrameSliderRow(params, 4));
    const float relief = MP_FrameSliderRow(params, 5);
    // Stroke sizes scale with the bounded preview scale.
    const float psf = MP_FrameBoundedPreviewScale(params);
    seedStrokes(reseeds);

    // 5. Layers.
    StrokeLayer& L = freshStrokeLayer(src, b.canvas, width, height, tip, opacity);
    for (int i = 0; i < layers; ++i) {
        // Strokes shrink linearly from 3 × tip width × size × psf down to 0.2 of it. Example: tip
        // 32, size 0.5, psf 1 and 5 layers give 48 for layer 0 and trunc(0.36 × 48) = 17 for layer
        // 4, never less than 1.
        const float half = (1.0f - 0.8f * float(i) / float(layers)) * 3.0f * float(tip.width) * size * psf;
        const int C = MP_EffectsTruncLimited(half, 1, kMaxStrokeHalf);
        L.half = C;
        // A step of 2C puts grid points one stroke width apart, and jitter from −C to C − 1 moves
        // each stroke by up to half a width.
        L.step = 2 * C;
        drawJitter(b.jitter, 2 * C, C, L);
        // Each layer is one full-height pass that finishes before the next layer draws its jitter
        // into the shared table.
        MP_EffectsRunExtentPass(MP_PaintbrushStrokeTask, block, 0, height);
        // Reports on every fourth layer, scaled to at most 0.9.
        if (i % 4 == 0) MP_FrameReport(float(i + 1) / float(layers) * 0.9f);
    }
    // Tested only after all layers; cancelling returns success without writing the result.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // 6. Output.
    finishStrokes(c, block, blended, src, dst, b.canvas, width, height);

    // 7. Relief on the result, in place, with the rewritten record. Its failure is the run's.
    if (!(relief > 0.01f))
        return MP_SUCCESS;
    // Relief record: rows 0 to 3 are set to fixed values, to params row 6 and to the relief slider
    // (relief × 100 in p[3][1]); row 4 receives the stroke geometry row 8.
    MP_Params* rec = b.record;
    rec->p[0][0] = 0.1f;
    rec->p[1][0] = 0.5f;
    rec->p[2][0] = params->p[6][0];
    rec->p[2][1] = params->p[6][1];
    rec->p[3][0] = 0.0f;
    rec->p[3][1] = relief * 100.0f;
    std::memcpy(rec->p[4], params->p[kStrokeGeometry], sizeof(rec->p[4]));
    // Wax paint runs in place on dst, and its return code becomes this driver's.
    return MP_MT_calcPixelWaxPaint(width, height, dst, dst, sbpp, dbpp, rec);
}

int MP_MT_calcPixelAquaPaintbrush(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // Tip and buffers.
    const MP_EffectTexture tip = MP_EffectsTexture(MP_EffectTextureSlot(kAquaSlots, kAquaSlotSpan, params->p[0][0]), 6);
    // A missing tip texture is reported as out of memory.
    if (!tip)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    StrokeBuffers b;
    b.canvas = static_cast<unsigned short*>(MP_Malloc(bytes));
    if (b.canvas) b.jitter = static_cast<int*>(MP_Malloc(kJitterEntries * sizeof(int)));
    if (b.jitter) b.luminance = static_cast<unsigned short*>(MP_Malloc(planeBytes));
    // Each allocation follows only on the success of the one before, so testing the last covers
    // all four.
    if (b.luminance) b.mask = static_cast<unsigned short*>(MP_Malloc(planeBytes));
    if (!b.mask)
        return MP_OUTOFMEMORY;

    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kStrokeCombo, kStrokeGeometry, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    // Blank paper.
    std::fill(b.canvas, b.canvas + bytes / sizeof(unsigned short), static_cast<unsigned short>(65535));

    // The detail mask of the photograph's luminance.
    c.sourcePixels = src;
    // The luminance pass writes into maskBuffer, which points at the luminance plane only during
    // this pass.
    c.maskBuffer = b.luminance;
    c.secondImage = nullptr;
    MP_FrameRunLuminancePass(MP_MT_LuminanceBlendSlice, block, height);
    c.maskBuffer = nullptr;
    const int T = MP_FrameThreadCount();
    // Detail mask of the luminance with slider 3 as its first argument, then normalised in place.
    MP_MT_CalcDetailMask(MP_FrameSliderRow(params, 3), 0.0f, 1.0f, true, T, width, height, b.luminance, b.mask,
                         params);
    MP_MT_NormalizeMask(b.mask, width, height, params);

    // Layers run from 2 to 21; opacity from 0.01 to 1; fineness from 1 to 2 as the shrink
    // exponent; smoothing from 1 down to 0.1 scales the window overlap.
    const int layers = static_cast<int>(19.0f * MP_FrameSliderRow(params, 1) + 2.0f);
    const float opacity = 0.99f * MP_FrameSliderRow(params, 2) + 0.01f;
    const float fineness = MP_FrameSliderRow(params, 4) + 1.0f;
    const float smoothing = 1.0f - 0.9f * MP_FrameSliderRow(params, 5);
    const int reseeds = static_cast<int>(1000.0f * MP_FrameSliderRow(params, 6));
    const float psf = MP_FrameBoundedPreviewScale(params);
    seedStrokes(reseeds);

    StrokeLayer& L = freshStrokeLayer(src, b.canvas, width, height, tip, opacity);
    L.mask = b.mask;
    // ov widens each layer's mask window on both sides, measured in layers.
    const float ov = float(layers) * 0.25f * smoothing;
    for (int i = 0; i < layers; ++i) {
        const float shrink = float(std::pow(1.0 - 0.99 * double(i) / double(layers), double(fineness)));
        // Stroke half size S = tip width × psf × (1 − 0.99 i / layers)^fineness, at least 2, so
        // the step S/2 stays positive.
        const int S = MP_EffectsTruncLimited(shrink * float(tip.width) * psf, 2, kMaxStrokeHalf);
        L.half = S;
        // A step of S/2 against a stroke width of 2S puts four grid points across each stroke, so
        // strokes overlap heavily.
        L.step = S / 2;
        // Layer i takes mask values in the i-th of `layers` equal slices, widened by ov: 10 layers
        // with smoothing 1 give ov 2.5 and a window for layer 0 from −16383 to 22937.
        L.lo = static_cast<int>((float(i) - ov) / float(layers) * 65535.0f);
        L.hi = static_cast<int>((ov + float(i) + 1.0f) / float(layers) * 65535.0f);
        // Jitter from −S/4 to S/4 − 1 for non-negative draws.
        drawJitter(b.jitter, S / 2, S / 4, L);
        MP_EffectsRunExtentPass(MP_AquaPaintbrushStrokeTask, block, 0, height);
        if (i % 4 == 0) MP_FrameReport(float(i + 1) / float(layers) * 0.9f);
    }
    if (MP_UI_GetAbort())
        return MP_SUCCESS;
    // Blends or copies the canvas as the paintbrush does.
    finishStrokes(c, block, blended, src, dst, b.canvas, width, height);
    return MP_SUCCESS;
}

bool MP_RegisterBrushDrivers()
{
    // Each registration is attempted even when an earlier one fails; the result is true only if
    // all three succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelPainting", MP_MT_calcPixelPainting);
    ok = MP_RegisterDriver("MP_calcPixelPaintbrush", MP_MT_calcPixelPaintbrush) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAquaPaintbrush", MP_MT_calcPixelAquaPaintbrush) && ok;
    return ok;
}
