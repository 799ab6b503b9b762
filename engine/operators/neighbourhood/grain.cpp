#include "grain.h"

#include "blend_rows.h"
#include "blur_family.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "resampling.h"
#include "shared_tables.h"
#include "window_run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void logFailure(const char* key, const char* what, int code) { MP_FrameLogFailure(key, what, code); }

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// A float truncated toward zero into an int; NaN and values beyond the int range give 0.
inline int truncWeight(float v)
{
    return std::isfinite(v) && std::fabs(v) < 2.0e9f ? int(v) : 0;
}

inline int clamp16(std::int64_t v)
{
    return v < 0 ? 0 : v > 65535 ? 65535 : int(v);
}

constexpr int kNoGrainLevel = 32639;        // the byte 0x7F in both halves of a 16-bit sample
constexpr int kSevenLayersNoGrain = 228473; // seven layers at kNoGrainLevel

// ---- Grain application --------------------------------------------------------------------------------

struct LumWeights {
    std::int64_t r, g, b;
};

inline LumWeights lumWeights(const MP_Params* p)
{
    return {truncWeight(p->lumr * 16383.0f), truncWeight(p->lumg * 16383.0f), truncWeight(p->lumb * 16383.0f)};
}

inline int lumIndex(const unsigned short* s, const LumWeights& w)
{
    return clamp16((std::int64_t(s[0]) * w.r + std::int64_t(s[1]) * w.g + std::int64_t(s[2]) * w.b) >> 14);
}

// grain(i, g) fills g[0..2] with the signed grain added to each channel of pixel i (row-major index).
template <class Grain>
void applyGrainPlain(const MP_NeighbourhoodContext& c, const MP_Params* params, int start, int end, Grain&& grain)
{
    const LumWeights lw = lumWeights(params);
    const std::size_t first = std::size_t(start) * std::size_t(c.width);
    const std::size_t last = std::size_t(end) * std::size_t(c.width);
    for (std::size_t i = first; i < last; ++i) {
        const unsigned short* s = c.sourcePixels + 3 * i;
        unsigned short* d = c.imagePixels + 3 * i;
        const std::int64_t w = MP_IntCurveTable[lumIndex(s, lw)];
        std::int64_t g[3];
        grain(i, g);
        for (int ch = 0; ch < 3; ++ch) {
            const std::int64_t C = s[ch];
            const std::int64_t grainy = clamp16(C + g[ch]);
            d[ch] = static_cast<unsigned short>(((16384 - w) * C + w * grainy) >> 14);
        }
    }
}

template <class Grain>
void applyGrainBlend(const MP_NeighbourhoodContext& c, const MP_Params* params, int start, int end, Grain&& grain)
{
    const LumWeights lw = lumWeights(params);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = start; y < end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        const unsigned short* src = c.sourcePixels + 3 * row;
        MP_blendRow(src, c.imagePixels + 3 * row, 0, c.width, y, blend, params, [&](MP_Color3f base, int x) {
            const unsigned short* s = src + 3 * std::size_t(x);
            const float wf = MP_PowTable[lumIndex(s, lw)];
            std::int64_t g[3];
            grain(row + std::size_t(x), g);
            const float b[3] = {base.r, base.g, base.b};
            float o[3];
            for (int ch = 0; ch < 3; ++ch) {
                const float grainy = MP_UShortToFloat(static_cast<unsigned short>(clamp16(s[ch] + g[ch])));
                o[ch] = grainy * wf + b[ch] * (1.0f - wf);
            }
            return MP_Color3f{o[0], o[1], o[2]};
        });
    }
}

// Mask tables from spline row `row`: MP_PowTable, and MP_IntCurveTable as its 14-bit weights.
void maskTableSlice(TaskFuncParams t, int row)
{
    const float* r = t.params->p[row];
    const int end = std::min(t.end, MP_POW_TABLE_SIZE);
    MP_calcSplineTable(t.start, end, MP_PowTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
    for (int i = t.start; i < end; ++i)
        MP_IntCurveTable[i] = int(MP_PowTable[i] * 16384.0f);   // truncated: the curve lies in 0..1
}

// The mask table pass; the power-table cache must not serve this curve as its own afterwards.
void runMaskTablePass(MP_SliceWorker worker, TaskFuncParams block)
{
    MP_FrameRunTablePass(worker, block);
    MP_invalidatePowTables();
}

// Common start of every driver: the context's image fields and the combo row.
MP_NeighbourhoodContext& grainContext(int width, int height, unsigned short* src, unsigned short* dst)
{
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    MP_FrameSetImages(c, width, height, src, dst, nullptr);
    return c;
}

// Stream seeds as the fractal and analog grain set them up: from 0x12345678 after `discards` global draws,
// each stream seeded from two global draws (high half first) and then reseeded `reseedings` times from its
// own draws. The engine's streams get the seeds too; seeds[] receives them for the tasks' private copies.
void setUpGrainStreams(int streams, int discards, int reseedings, unsigned* seeds)
{
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < discards; ++i) MP_Random();
    for (int s = 0; s < streams; ++s) {
        seeds[s] = MP_SeedRandomStreamFromGlobal(s);
        for (int k = 0; k < reseedings; ++k) seeds[s] = MP_ReseedRandomStream(s);
    }
}

// One step of the engine's generator on a private seed; the 15-bit draw.
inline int drawFrom(unsigned& state)
{
    state = state * 214013u + 2531011u;
    return int((state >> 16) & 0x7FFFu);
}

struct OwnedPlane {
    void* block = nullptr;
    OwnedPlane() = default;
    OwnedPlane(const OwnedPlane&) = delete;
    OwnedPlane& operator=(const OwnedPlane&) = delete;
    ~OwnedPlane() { MP_Free(block); }
};

}   // namespace

// ---- AddGrain -------------------------------------------------------------------------------------------

int MP_AddGrainAmplitude(int width, int height, float strength)
{
    const float side = float(std::max(width, height));
    return std::min(int(side * MP_FrameSlider01(strength) * 32766.0f / 4000.0f + 1.0f), 32767);
}

int MP_AddGrainNoise(int x, int y, int seed, int amplitude)
{
    // Unsigned: the hash wraps around at 2^32, which signed arithmetic may not do in C++.
    const std::uint32_t ux = std::uint32_t(x), uy = std::uint32_t(y);
    const std::uint32_t e = 236u + 7u * uy + ux * (uy + 17u);
    const std::uint32_t f = 246u + 13u * uy + ux * (uy + 11u);
    const std::uint32_t h = e * f * 51379u - std::uint32_t(seed) * 12727479u;
    const std::int64_t u = (h >> 16) & 0x7FFFu;
    return int(((u * 2 * amplitude) >> 15) - amplitude);
}

void MP_MT_GrainMaskTableSliceRow2(TaskFuncParams t) { maskTableSlice(t, 2); }
void MP_MT_GrainMaskTableSliceRow3(TaskFuncParams t) { maskTableSlice(t, 3); }
void MP_MT_GrainMaskTableSliceRow4(TaskFuncParams t) { maskTableSlice(t, 4); }

void MP_MT_AddGrainNoiseSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int seed = t.count;   // the global seed, read once by the driver
    short* plane = const_cast<short*>(c.grainNoise);
    for (int y = t.start; y < t.end; ++y) {
        short* row = plane + std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) row[x] = static_cast<short>(MP_AddGrainNoise(x, y, seed, c.grainAmplitude));
    }
}

void MP_MT_AddGrainSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainPlain(c, t.params, t.start, t.end, [&c](std::size_t i, std::int64_t* g) { g[0] = g[1] = g[2] = c.grainNoise[i]; });
}

void MP_MT_AddGrainBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainBlend(c, t.params, t.start, t.end, [&c](std::size_t i, std::int64_t* g) { g[0] = g[1] = g[2] = c.grainNoise[i]; });
}

int MP_MT_calcPixelAddGrain(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    const char* key = "MP_calcPixelAddGrain";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Amplitude and smoothing.
    const int a = MP_AddGrainAmplitude(width, height, params->p[0][0]);
    const float s = MP_FrameSlider01(params->p[1][0]) * 0.05f;
    const float side = float(std::max(width, height));

    // 2. The noise plane.
    OwnedPlane noise;
    noise.block = MP_Malloc(MP_FrameImageBytes(width, height, 2));
    if (!noise.block) {
        logFailure(key, "noise plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    short* plane = static_cast<short*>(noise.block);

    // 3. Geometry and the mask tables.
    const int prepared = MP_calcGeometrySets(width, height, 4, params);
    if (prepared != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }
    MP_NeighbourhoodContext& c = grainContext(width, height, src, dst);
    c.grainNoise = plane;
    c.grainAmplitude = a;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    runMaskTablePass(MP_MT_GrainMaskTableSliceRow2, block);

    // 4. Noise, a function of the position and the global seed only.
    block.count = MP_GetRandomSeed();
    MP_FrameRunBandPasses(MP_MT_AddGrainNoiseSlice, block, height, MP_ProgressCadence::None);
    block.count = 0;

    // 5. Smoothing. Unsmoothed noise would be a different grain, not a lesser one: a failure fails the run.
    const float r = std::max(side * s * 0.48f - 1.0f, 1.0f);
    const int passes = r >= 3.0f ? 3 : r >= 2.0f ? 2 : 1;
    const int blurred = MP_FrameBlurPlane(plane, width, height, r, passes);
    if (blurred != MP_SUCCESS) {
        c.grainNoise = nullptr;
        logFailure(key, "noise blur failed", blurred);
        return MP_OUTOFMEMORY;
    }

    // 6. The grain into dst.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_AddGrainBlendSlice : MP_MT_AddGrainSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    c.grainNoise = nullptr;
    return MP_SUCCESS;
}

// ---- FractalGrain ---------------------------------------------------------------------------------------

void MP_MT_FractalGrainNoiseSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int k = t.index;
    const int D = c.grainOctaveWidth, F = c.grainOctaveHeight, d = c.grainAmplitude;
    const int first = int(float(k) * 0.125f * float(F));
    const int last = std::min(int(float(k + 1) * 0.125f * float(F)), F);
    unsigned state = c.grainSeeds[k];   // a private copy: every octave starts stream k afresh
    for (int y = first; y < last; ++y) {
        short* row = c.grainOctave + std::size_t(y) * std::size_t(D);
        for (int x = 0; x < D; ++x)
            row[x] = static_cast<short>(((std::int64_t(drawFrom(state)) * d) >> 14) - d);
    }
}

void MP_MT_FractalGrainAccumulateSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    unsigned short* acc = const_cast<unsigned short*>(c.grainAccumulator);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.grainOctaveWidth);
    const std::size_t last = std::size_t(t.end) * std::size_t(c.grainOctaveWidth);
    for (std::size_t i = first; i < last; ++i)
        acc[i] = static_cast<unsigned short>(clamp16(std::int64_t(acc[i]) + c.grainOctave[i]));
}

void MP_MT_FractalGrainSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainPlain(c, t.params, t.start, t.end,
                    [&c](std::size_t i, std::int64_t* g) { g[0] = g[1] = g[2] = c.grainAccumulator[i] - kNoGrainLevel; });
}

void MP_MT_FractalGrainBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainBlend(c, t.params, t.start, t.end,
                    [&c](std::size_t i, std::int64_t* g) { g[0] = g[1] = g[2] = c.grainAccumulator[i] - kNoGrainLevel; });
}

int MP_MT_calcPixelFractalGrain(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    const char* key = "MP_calcPixelFractalGrain";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Amplitude, reseedings, octaves (counts bounded by the clamped sliders: 1000 and 50).
    const float iso = MP_FrameSlider01(params->p[0][0]);
    const int m = std::min(int(std::pow(iso, 0.75f) * 32766.0f + 1.0f), 32767);
    const int o = int(MP_FrameSlider01(params->p[1][0]) * 1000.0f);
    const int n = int(MP_FrameSlider01(params->p[2][0]) * 50.0f);

    // 2. The streams; the global seed is left in this fixed state.
    MP_NeighbourhoodContext& c = grainContext(width, height, src, dst);
    setUpGrainStreams(8, 17351, o, c.grainSeeds);

    // 3. Noise plane, resampling scratch and accumulator (each one sample per pixel).
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    OwnedPlane noise, scratch, accumulator;
    noise.block = MP_Malloc(planeBytes);
    scratch.block = noise.block ? MP_Malloc(planeBytes) : nullptr;
    accumulator.block = scratch.block ? MP_Malloc(planeBytes) : nullptr;
    if (!accumulator.block) {
        logFailure(key, "noise, scratch or accumulator plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    unsigned short* acc = static_cast<unsigned short*>(accumulator.block);
    unsigned short* resampled = static_cast<unsigned short*>(scratch.block);

    // 4. Geometry, mask tables, the accumulator at "no grain".
    const int prepared = MP_calcGeometrySets(width, height, 5, params);
    if (prepared != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }
    c.grainOctave = static_cast<short*>(noise.block);
    c.grainAccumulator = acc;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    runMaskTablePass(MP_MT_GrainMaskTableSliceRow3, block);
    std::memset(acc, 0x7F, planeBytes);

    // 5., 6. The octaves from coarse to fine. Eight noise tasks whatever the thread count: the rows each
    // stream fills are fixed, so the grain is too.
    c.grainAmplitude = int(float(m) / (std::sqrt(float(n)) + 1.0f));
    for (int b = 0; b <= n; ++b) {
        const int q = n - b;
        const int D = width / std::max(1, q + 1), F = height / std::max(1, q + 1);
        const int E = width / std::max(1, q), G = height / std::max(1, q);
        if (D < 16 || F < 16 || E < 16 || G < 16)
            continue;
        c.grainOctaveWidth = D;
        c.grainOctaveHeight = F;
        block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
        for (int k = 0; k < 8; ++k) {
            block.index = k;
            block.start = 0;
            block.end = F;
            MP_MT_StartTask(MP_MT_FractalGrainNoiseSlice, block);
        }
        MP_MT_WaitForTasks();
        block.index = 0;
        MP_FrameRunBandPasses(MP_MT_FractalGrainAccumulateSlice, block, F, MP_ProgressCadence::None);
        if (b < n) {
            // A resampling that did not happen leaves `resampled` unwritten: that must not become the grain.
            const int scaled = MP_MT_ScaleGrey16Bilinear(float(E), float(G), float(E), float(D), float(F), 0.0f,
                                                         0.0f, float(D), float(F), acc, resampled);
            if (scaled != MP_SUCCESS) {
                c.grainOctave = nullptr;
                c.grainAccumulator = nullptr;
                logFailure(key, "octave not resampled", scaled);
                return MP_OUTOFMEMORY;
            }
            std::memcpy(acc, resampled, std::size_t(E) * std::size_t(G) * sizeof(unsigned short));
        } else {
            MP_FrameReport(1.0f);
        }
    }

    // 7. The grain into dst.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 4);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_FractalGrainBlendSlice : MP_MT_FractalGrainSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    c.grainOctave = nullptr;
    c.grainAccumulator = nullptr;
    return MP_SUCCESS;
}

// ---- AnalogGrain ----------------------------------------------------------------------------------------

void MP_MT_AnalogGrainStampSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int k = t.index;
    const int layers = 7;
    const int w = c.width, h = c.height, tw = c.grainTextureWidth, th = c.grainTextureHeight;
    float z = c.grainSize;
    for (int i = 0; i <= k; ++i) z = 0.9f * z + 0.1f;
    const float f = (c.grainStrength / 7.0f) * 32639.0f / 65535.0f;
    const float stepX = float(tw) / (2.0f * z), stepY = float(th) / (2.0f * z);
    unsigned state = c.grainSeeds[k];
    // A true modulo: stamps left of or above the image wrap to the opposite border.
    auto wrap = [](int v, int size) { return ((v % size) + size) % size; };
    for (float y = -z; y < float(h) + z; y += 2.0f * z) {
        for (float x = -z; x < float(w) + z; x += 2.0f * z) {
            const int jx = drawFrom(state) - 16383;
            const int jy = drawFrom(state) - 16383;
            const int jv = drawFrom(state) - 16383;
            const float cx = x + float(jx) * z / 16384.0f;
            const float cy = y + float(jy) * z / 16384.0f;
            const int sv = int(float(jv) * f);
            const int x0 = int(cx - z), x1 = int(cx + z);
            const int y0 = int(cy - z), y1 = int(cy + z);
            // Mirrored nearest texel: the coordinate falls as the image column rises.
            float fy = (cy - float(y0)) * stepY + float(th) / 2.0f;
            for (int Y = y0; Y <= y1; ++Y, fy -= stepY) {
                const int ty = std::clamp(int(fy), 0, th - 1);
                const unsigned short* texRow = c.grainTexture + std::size_t(ty) * std::size_t(tw);
                unsigned short* layerRow = c.grainLayers + std::size_t(wrap(Y, h)) * std::size_t(w) * layers;
                float fx = (cx - float(x0)) * stepX + float(tw) / 2.0f;
                for (int X = x0; X <= x1; ++X, fx -= stepX) {
                    const int tx = std::clamp(int(fx), 0, tw - 1);
                    unsigned short& s = layerRow[std::size_t(wrap(X, w)) * layers + std::size_t(k)];
                    s = static_cast<unsigned short>(s + ((int(texRow[tx]) * sv) >> 14));   // 16-bit wrap-around
                }
            }
        }
    }
}

namespace {

bool s_layerByLayer = false;   // the one-task-per-layer form over interleaved layers, kept as the reference

// The generator's step taken n times at once: x -> a x + c composed with itself (mod 2^32), by squaring.
unsigned advanceStream(unsigned state, std::uint64_t n)
{
    unsigned a = 214013u, c = 2531011u;
    unsigned A = 1u, C = 0u;   // the identity
    for (; n != 0; n >>= 1) {
        if (n & 1u) {
            A *= a;
            C = C * a + c;
        }
        c *= a + 1u;
        a *= a;
    }
    return A * state + C;
}

// A true modulo that costs a comparison for the coordinates inside the image.
inline int wrapInto(int v, int size)
{
    return v >= 0 && v < size ? v : ((v % size) + size) % size;
}

// Stamp size of layer k: S shrunk towards 1 once per layer up to k.
float analogLayerSize(float S, int k)
{
    float z = S;
    for (int i = 0; i <= k; ++i) z = 0.9f * z + 0.1f;
    return z;
}

// Rows of stamps and stamps per row of a layer: the stamp loops' own float steps, counted.
int analogStampRows(float z, int height)
{
    int rows = 0;
    for (float y = -z; y < float(height) + z; y += 2.0f * z) ++rows;
    return rows;
}

int analogStampsPerRow(float z, int width)
{
    int stamps = 0;
    for (float x = -z; x < float(width) + z; x += 2.0f * z) ++stamps;
    return stamps;
}

}   // namespace

// Stamp rows [t.start, t.end) of layer t.index into that layer's own plane. Every stamp adds into 16-bit
// samples with wrap-around, which is the same sum in any order: bands of stamp rows may run at the same time
// as long as no two of them touch a row at once (the driver runs every other band together), and the
// stream jumps straight to the band's first stamp, so the grain is that of one task per layer.
void MP_MT_AnalogGrainBandSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const int k = t.index;
    const int w = c.width, h = c.height, tw = c.grainTextureWidth, th = c.grainTextureHeight;
    const float z = analogLayerSize(c.grainSize, k);
    const float f = (c.grainStrength / 7.0f) * 32639.0f / 65535.0f;
    const float stepX = float(tw) / (2.0f * z), stepY = float(th) / (2.0f * z);
    unsigned short* layer = c.grainLayers + std::size_t(w) * std::size_t(h) * std::size_t(k);
    float y = -z;
    for (int j = 0; j < t.start; ++j) y += 2.0f * z;
    unsigned state = advanceStream(c.grainSeeds[k], 3u * std::uint64_t(analogStampsPerRow(z, w)) * std::uint64_t(t.start));
    for (int j = t.start; j < t.end; ++j, y += 2.0f * z) {
        for (float x = -z; x < float(w) + z; x += 2.0f * z) {
            const int jx = drawFrom(state) - 16383;
            const int jy = drawFrom(state) - 16383;
            const int jv = drawFrom(state) - 16383;
            const float cx = x + float(jx) * z / 16384.0f;
            const float cy = y + float(jy) * z / 16384.0f;
            const int sv = int(float(jv) * f);
            const int x0 = int(cx - z), x1 = int(cx + z);
            const int y0 = int(cy - z), y1 = int(cy + z);
            float fy = (cy - float(y0)) * stepY + float(th) / 2.0f;
            for (int Y = y0; Y <= y1; ++Y, fy -= stepY) {
                const int ty = std::clamp(int(fy), 0, th - 1);
                const unsigned short* texRow = c.grainTexture + std::size_t(ty) * std::size_t(tw);
                unsigned short* layerRow = layer + std::size_t(wrapInto(Y, h)) * std::size_t(w);
                float fx = (cx - float(x0)) * stepX + float(tw) / 2.0f;
                for (int X = x0; X <= x1; ++X, fx -= stepX) {
                    const int tx = std::clamp(int(fx), 0, tw - 1);
                    unsigned short& s = layerRow[wrapInto(X, w)];
                    s = static_cast<unsigned short>(s + ((int(texRow[tx]) * sv) >> 14));   // 16-bit wrap-around
                }
            }
        }
    }
}

// Rows [t.start, t.end) of all seven layer planes at "no grain".
void MP_MT_AnalogGrainClearSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const std::size_t plane = std::size_t(c.width) * std::size_t(c.height);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width);
    const std::size_t count = std::size_t(t.end - t.start) * std::size_t(c.width);
    for (int k = 0; k < 7; ++k) std::memset(c.grainLayers + plane * std::size_t(k) + first, 0x7F, count * 2);
}

namespace {

inline void analogGrainPlanar(const MP_NeighbourhoodContext& c, std::size_t i, std::int64_t* g)
{
    const std::size_t plane = std::size_t(c.width) * std::size_t(c.height);
    const unsigned short* l = c.grainLayers + i;
    const std::int64_t t = std::int64_t(l[0]) + l[plane] + l[2 * plane] + l[3 * plane] + l[4 * plane] +
                           l[5 * plane] + l[6 * plane] - kSevenLayersNoGrain;
    for (int ch = 0; ch < 3; ++ch) g[ch] = (t * c.grainTint[ch]) >> 14;   // arithmetic shift
}

inline void analogGrain(const MP_NeighbourhoodContext& c, std::size_t i, std::int64_t* g)
{
    const unsigned short* l = c.grainLayers + 7 * i;
    const std::int64_t t = std::int64_t(l[0]) + l[1] + l[2] + l[3] + l[4] + l[5] + l[6] - kSevenLayersNoGrain;
    for (int ch = 0; ch < 3; ++ch) g[ch] = (t * c.grainTint[ch]) >> 14;   // arithmetic shift
}

}   // namespace

void MP_MT_AnalogGrainSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainPlain(c, t.params, t.start, t.end, [&c](std::size_t i, std::int64_t* g) { analogGrain(c, i, g); });
}

void MP_MT_AnalogGrainBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainBlend(c, t.params, t.start, t.end, [&c](std::size_t i, std::int64_t* g) { analogGrain(c, i, g); });
}

void MP_MT_AnalogGrainPlanarSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainPlain(c, t.params, t.start, t.end, [&c](std::size_t i, std::int64_t* g) { analogGrainPlanar(c, i, g); });
}

void MP_MT_AnalogGrainPlanarBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    applyGrainBlend(c, t.params, t.start, t.end,
                    [&c](std::size_t i, std::int64_t* g) { analogGrainPlanar(c, i, g); });
}

void MP_AnalogGrainLayerByLayer(bool on)
{
    s_layerByLayer = on;
}

int MP_MT_calcPixelAnalogGrain(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    const char* key = "MP_calcPixelAnalogGrain";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Slot, strength, size, reseeding base.
    const unsigned slot = 900u + unsigned(int(MP_FrameSlider01(params->p[0][0]) * 17.0f + 0.05f));
    const float A = std::sqrt(MP_FrameSlider01(params->p[1][0]));
    const float psf = MP_FrameSlider01(params->previewscalingfactor);
    const float S = float(std::pow(MP_FrameSlider01(params->p[2][0]), 1.5f)) * 10.0f * psf + 1.0f;
    const int zr = int(MP_FrameSlider01(params->p[3][0]) * 1000.0f);

    // 2. Tint: black counts as white; otherwise the largest channel becomes 1.
    float tint[3] = {MP_FrameSlider01(params->p[5][2]), MP_FrameSlider01(params->p[5][3]), MP_FrameSlider01(params->p[5][4])};
    const float largest = std::max({tint[0], tint[1], tint[2]});
    for (float& v : tint) v = largest > 0.0f ? v / largest : 1.0f;

    // 3. Texture (16-bit RGB only: another layout would be read past its end), green plane, layer buffer.
    const unsigned short* texture = static_cast<const unsigned short*>(MP_GetTextureData(slot));
    const int tw = MP_GetTextureWidth(slot), th = MP_GetTextureHeight(slot);
    if (!texture || tw < 1 || th < 1 || MP_GetTextureBytesPerPixel(slot) != 6) {
        logFailure(key, "no 16-bit RGB texture in the slot", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    OwnedPlane green;
    green.block = MP_Malloc(MP_FrameImageBytes(tw, th, 2));
    unsigned short* layers = green.block ? MP_GetBuffer(MP_FrameImageBytes(width, height, 14)) : nullptr;
    if (!layers) {
        logFailure(key, "green plane or layer buffer not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 4. Geometry and mask tables.
    const int prepared = MP_calcGeometrySets(width, height, 7, params);
    if (prepared != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", prepared);
        return MP_OUTOFMEMORY;
    }
    MP_NeighbourhoodContext& c = grainContext(width, height, src, dst);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    runMaskTablePass(MP_MT_GrainMaskTableSliceRow4, block);

    // 5. The texture's green samples.
    unsigned short* greenPlane = static_cast<unsigned short*>(green.block);
    const std::size_t texels = std::size_t(tw) * std::size_t(th);
    for (std::size_t i = 0; i < texels; ++i) greenPlane[i] = texture[3 * i + 1];

    // 6. Streams: the reseeding count stays within 1000 + 253.
    setUpGrainStreams(7, 0, zr + int(std::floor(253.0f * A)), c.grainSeeds);

    // 7. Seven layers into the buffer at "no grain".
    if (s_layerByLayer)
        std::memset(layers, 0x7F, MP_FrameImageBytes(width, height, 14));
    c.grainLayers = layers;
    c.grainTexture = greenPlane;
    c.grainTextureWidth = tw;
    c.grainTextureHeight = th;
    c.grainSize = S;
    c.grainStrength = A;
    for (int ch = 0; ch < 3; ++ch) c.grainTint[ch] = int(tint[ch] * 16384.0f);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    if (s_layerByLayer) {
        for (int k = 0; k < 7; ++k) {
            block.index = k;
            block.count = 7;
            block.start = 0;
            block.end = height;
            MP_MT_StartTask(MP_MT_AnalogGrainStampSlice, block);
        }
        MP_MT_WaitForTasks();
    } else {
        // Each layer in its own plane, its stamp rows cut into an even number of bands of at least four rows:
        // a stamp reaches at most two stamp rows up or down (three across the wrap), so the even bands of all
        // layers run together, then the odd ones. The sums do not depend on the cut (see the band worker).
        MP_FrameRunBandPasses(MP_MT_AnalogGrainClearSlice, block, height, MP_ProgressCadence::None);
        const int threads = MP_FrameThreadCount();
        for (int phase = 0; phase < 2; ++phase) {
            for (int k = 0; k < 7; ++k) {
                const int rows = analogStampRows(analogLayerSize(S, k), height);
                int bands = std::min(2 * threads, rows / 4) & ~1;
                if (threads <= 1 || bands < 2)
                    bands = 1;
                for (int b = phase; b < bands; b += 2) {
                    block.index = k;
                    block.count = 7;
                    block.start = int(std::int64_t(rows) * b / bands);
                    block.end = int(std::int64_t(rows) * (b + 1) / bands);
                    MP_MT_StartTask(MP_MT_AnalogGrainBandSlice, block);
                }
            }
            MP_MT_WaitForTasks();
        }
    }

    // 8. The grain into dst.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 6);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_SliceWorker final = s_layerByLayer ? (blended ? MP_MT_AnalogGrainBlendSlice : MP_MT_AnalogGrainSlice)
                                          : (blended ? MP_MT_AnalogGrainPlanarBlendSlice : MP_MT_AnalogGrainPlanarSlice);
    MP_FrameRunBandPasses(final, block, height, MP_ProgressCadence::EveryEighthPass);
    c.grainLayers = nullptr;
    c.grainTexture = nullptr;
    return MP_SUCCESS;
}

bool MP_RegisterGrainDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelAddGrain", MP_MT_calcPixelAddGrain);
    ok = MP_RegisterDriver("MP_calcPixelFractalGrain", MP_MT_calcPixelFractalGrain) && ok;
    ok = MP_RegisterDriver("MP_calcPixelAnalogGrain", MP_MT_calcPixelAnalogGrain) && ok;
    return ok;
}
