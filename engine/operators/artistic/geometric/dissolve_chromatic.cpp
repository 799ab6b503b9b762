/*
 * Implements the chromatic move and dissolve drivers on the geometric module's context. The
 * chromatic move fills its context fields (spread, per-channel k, optical centre) and hands a
 * plain and a full per-pixel worker to MP_GeometricRun. The dissolve runs its own loop instead.
 * Each pass reseeds 16 stream states, alternates between two private buffers and starts the
 * scatter worker on 16 fixed row bands. The last buffer is then blended or copied into the
 * destination.
 */
#include "dissolve_chromatic.h"

#include "artistic_modules.h"
#include "dispatch.h"
#include "effect_blend.h"
#include "geometric.h"
#include "geometric_frame.h"
#include "mp_alloc.h"
#include "mp_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Combo and geometry row indices of each operator's record; kDissolveBands also bounds the index
// into dissolveStates.
constexpr int kChromaticCombo = 5, kChromaticGeometry = 6;
constexpr int kDissolveCombo = 3, kDissolveGeometry = 4;
constexpr int kDissolveBands = 16;
constexpr int kDissolveMaxPasses = 50;

// A slider row of a record that may come from a file: not finite reads as the element's default, then 0..1.
float sliderRow(const MP_Params* params, int row, float fallback)
{
    return MP_FrameSlider01(MP_ArtisticRowValue(params, row, fallback));
}

// ---- Chromatic move ----------------------------------------------------------------------------------------

// The per-pixel values every channel shares; the channels differ only in their k.
struct ChromaticPixel {
    int width, height;
    // b is chromaSpread, k the three channel terms, (px, py) the relative optical centre and mn =
    // min(W, H).
    float b, k[3], px, py, mn, halfW, halfH;
    explicit ChromaticPixel(const MP_GeometricContext& c)
        : width(c.width), height(c.height), b(c.chromaSpread), k{c.chromaK[0], c.chromaK[1], c.chromaK[2]},
          px(c.opticalCentre[0]), py(c.opticalCentre[1]), mn(MP_fmin(float(c.width), float(c.height))),
          halfW(float(c.width) * 0.5f), halfH(float(c.height) * 0.5f)
    {
    }

    // V is the row's vertical offset from the optical centre in units of min(W, H). Example: H =
    // 100, mn = 100, py = 0.5 and y = 75 give V = 0.25.
    float vOf(int y) const { return float(height) / mn * (1.0f / float(height) * float(y) - py); }

    // The three interpolated channel values of pixel (x, y) on the 16-bit scale; a channel whose sample
    // lies outside the picture is 0.
    void at(int x, int y, float V, const unsigned short* src, int out[3]) const
    {
        // U is the same offset for x, computed per pixel while V is computed once per row.
        const float U = float(width) / mn * (1.0f / float(width) * float(x) - px);
        const float uv = U * U + V * V;
        for (int ch = 0; ch < 3; ++ch) {
            // A larger k gives a larger E, which brings f nearer 1, so that channel is drawn less
            // towards the centre.
            const float E = (10.0f + k[ch]) - b;
            // At the optical centre uv = 0 and f = 1 exactly. Example: E = 2 and uv = 0.25 give f
            // = 2 / sqrt(4.25), about 0.970.
            const float f = E / std::sqrt(uv + E * E);
            // The scaling is about the image centre (halfW, halfH); the optical centre enters only
            // through U and V.
            const float sx = halfW + (float(x) - halfW) * f;
            const float sy = halfH + f * (float(y) - halfH);
            // f lies in (0, 1], so sx and sy lie between the pixel and the image centre and never below 0;
            // the bounds are tested all the same (a NaN position is outside too).
            if (!(sx >= 0.0f && sx < float(width)) || !(sy >= 0.0f && sy < float(height))) {
                out[ch] = 0;
                continue;
            }
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);   // trunc: both are not negative
            // The right and lower neighbours clamp to the last column or row, so an edge pixel is
            // interpolated with itself.
            const int x1 = x0 + 1 < width ? x0 + 1 : width - 1;
            const int y1 = y0 + 1 < height ? y0 + 1 : height - 1;
            // Fractions are in 14-bit fixed point: 0.25 becomes 4096.
            const int fx = static_cast<int>((sx - float(x0)) * 16384.0f);
            const int fy = static_cast<int>((sy - float(y0)) * 16384.0f);
            const std::size_t r0 = std::size_t(y0) * std::size_t(width), r1 = std::size_t(y1) * std::size_t(width);
            const int a = src[(r0 + std::size_t(x0)) * 3 + std::size_t(ch)];
            const int c = src[(r1 + std::size_t(x0)) * 3 + std::size_t(ch)];
            const int d = src[(r0 + std::size_t(x1)) * 3 + std::size_t(ch)];
            const int e = src[(r1 + std::size_t(x1)) * 3 + std::size_t(ch)];
            // Vertical interpolation comes first on both columns, then horizontal, and each shift
            // truncates. The weights sum to 16384, so a sum stays at most 65535 x 16384, within
            // int. Example: a = 0, c = 16384 and fy = 4096 give vl = 4096.
            const int vl = (a * (16384 - fy) + fy * c) >> 14;
            const int vr = (d * (16384 - fy) + fy * e) >> 14;
            out[ch] = (vl * (16384 - fx) + fx * vr) >> 14;
        }
    }
};

// Plain worker: the interpolated values go into imagePixels unchanged for rows [start, end).
void chromaticPlain(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const ChromaticPixel px(c);
    for (int y = t.start; y < t.end; ++y) {
        const float V = px.vOf(y);
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x, d += 3) {
            int v[3];
            px.at(x, y, V, c.sourcePixels, v);
            d[0] = static_cast<unsigned short>(v[0]);
            d[1] = static_cast<unsigned short>(v[1]);
            d[2] = static_cast<unsigned short>(v[2]);
        }
    }
}

// Full worker: the shifted sample is the effect colour, blended over the source pixel by the
// frame's layer blend; the base colour passed to the callback is ignored.
void chromaticFull(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    const ChromaticPixel px(c);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const float V = px.vOf(y);
        const std::size_t row = std::size_t(y) * rowSamples;
        // The worker writes the scratch block, never the source it samples: the row form fits.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f, int x) {
                        int v[3];
                        px.at(x, y, V, c.sourcePixels, v);
                        return MP_Color3f{MP_UShortToFloat(static_cast<unsigned short>(v[0])),
                                          MP_UShortToFloat(static_cast<unsigned short>(v[1])),
                                          MP_UShortToFloat(static_cast<unsigned short>(v[2]))};
                    });
    }
}

// ---- Dissolve ------------------------------------------------------------------------------------------------

// End row of band k of the dissolve's fixed split: trunc((k + 1) x H / 16), at most H.
int dissolveBandEnd(int k, int height)
{
    // Example: with H = 100, band 0 ends at trunc(6.25) = 6 and band 15 at 100. With H = 8 the
    // ends are 0, 1, 1, 2, ..., so every even band is empty.
    const long long end = static_cast<long long>(double(k + 1) * double(height) * 0.0625);
    return end < height ? int(end) : height;
}

// Starts `worker` over the 16 bands (empty ones skipped), band number in the block's index field, and waits.
void runDissolveBands(MP_SliceWorker worker, TaskFuncParams block, int height)
{
    int start = 0;
    for (int k = 0; k < kDissolveBands; ++k) {
        const int end = dissolveBandEnd(k, height);
        // start advances only past a non-empty band, so empty bands start no task. The next band
        // begins where the last one ended, and it still carries its own number k as the stream
        // index.
        if (end > start) {
            block.start = start;
            block.end = end;
            block.index = k;
            MP_MT_StartTask(worker, block);
            start = end;
        }
    }
    // All started tasks finish before the return, so the caller may repoint the context's buffers
    // right after.
    MP_MT_WaitForTasks();
}

// Frees the dissolve buffers through MP_Free on every return path, including the early
// out-of-memory returns.
struct MallocDeleter {
    void operator()(void* p) const { MP_Free(p); }
};
using Buffer = std::unique_ptr<unsigned short, MallocDeleter>;

}   // namespace

// Each pixel takes two steps of a linear congruential generator (multiplier 214013, increment
// 2531011, mod 2^32): bits 16..18 of the first step pick dx, those of the second pick dy.
void MP_Worker_DissolveScatter(TaskFuncParams t)
{
    const MP_GeometricContext& c = *static_cast<const MP_GeometricContext*>(t.context);
    // The table has eight entries with 0 appearing twice, so a step of 0 is twice as likely as any
    // other offset in -3 .. 3.
    static const int T[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    // dissolveSmoothing is at most 0.25, so w lies in 0 .. 64 and at most a quarter of the pixel's
    // own colour returns.
    const int w = static_cast<int>(c.dissolveSmoothing * 256.0f);
    // An index outside 0 .. 15 falls back to stream 0 instead of reading past dissolveStates.
    const int index = t.index >= 0 && t.index < kDissolveBands ? t.index : 0;
    // The state is a local copy: it advances across the whole band, row after row, and is not
    // stored back.
    std::uint32_t s = c.dissolveStates[index];
    const int W = c.width, H = c.height;
    const unsigned short* src = c.sourcePixels;
    for (int y = t.start; y < t.end; ++y) {
        unsigned short* d = c.imagePixels + std::size_t(y) * std::size_t(W) * 3;
        const unsigned short* own = src + std::size_t(y) * std::size_t(W) * 3;
        for (int x = 0; x < W; ++x, d += 3, own += 3) {
            const std::uint32_t s1 = s * 214013u + 2531011u;
            const int dx = T[(s1 >> 16) & 7];
            s = s1 * 214013u + 2531011u;
            const int dy = T[(s >> 16) & 7];
            int qx = x + dx, qy = y + dy;
            // The neighbour clamps to the picture edge, so edge pixels repeat edge colours rather
            // than pulling in black.
            qx = qx < 0 ? 0 : (qx > W - 1 ? W - 1 : qx);
            qy = qy < 0 ? 0 : (qy > H - 1 ? H - 1 : qy);
            const unsigned short* q = src + (std::size_t(qy) * std::size_t(W) + std::size_t(qx)) * 3;
            // w = 0 copies the neighbour exactly; otherwise the result is a fixed-point mix of
            // (256 - w) : w. Example: w = 64, neighbour 1000 and own 2000 give (1000 x 192 + 2000
            // x 64) >> 8 = 1250.
            if (w == 0) {
                d[0] = q[0];
                d[1] = q[1];
                d[2] = q[2];
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = static_cast<unsigned short>(
                        (unsigned(q[ch]) * unsigned(256 - w) + unsigned(own[ch]) * unsigned(w)) >> 8);
            }
        }
    }
}

int MP_MT_calcPixelChromaticMove(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    // Only null pointers are checked here; the size test is left to MP_GeometricRun.
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    MP_GeometricContext& c = MP_GeometricCtx;
    // b lies in 3.37 .. 8.001 for every slider in range, so E = 10 + k - b stays above 0.
    c.chromaSpread = 8.0f * std::pow(sliderRow(params, 0, 0.3f) + 0.001f, 0.125f);
    const float fallback[3] = {1.0f, 0.0f, 0.0f};
    // k = 0.25 v / (b / 8) = 2 v / b. With the defaults (spread 0.3, so b is about 6.89) red gets
    // k of about 0.29 and green and blue 0, so red is pulled towards the centre least.
    for (int ch = 0; ch < 3; ++ch)
        c.chromaK[ch] = 0.25f * sliderRow(params, 1 + ch, fallback[ch]) / (c.chromaSpread * 0.125f);
    // The optical centre is not limited to 0..1 like the sliders; both coordinates fall back to
    // 0.5.
    c.opticalCentre[0] = MP_ArtisticRowValue(params, 4, 0.5f);
    c.opticalCentre[1] = MP_ArtisticRowValue(params, 4, 0.5f, 1);
    return MP_GeometricRun(width, height, src, dst, params, kChromaticCombo, kChromaticGeometry, nullptr,
                           chromaticPlain, chromaticFull);
}

int MP_MT_calcPixelDissolve(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    // A preset's radius or preview scale far above its range would run for hours: 1 .. 50 passes.
    const float ps = params->previewscalingfactor;
    // A preview scale that is not finite, or not above 0, counts as 1.
    const float scale = std::isfinite(ps) && ps > 0.0f ? ps : 1.0f;
    const float passes = sliderRow(params, 0, 0.505f) * 49.0f * scale + 1.0f;
    // Example: the default radius 0.505 at scale 1 gives 0.505 x 49 + 1 = 25.745, so N = 25.
    const int N = passes < float(kDissolveMaxPasses) ? (passes > 1.0f ? static_cast<int>(passes) : 1)
                                                     : kDissolveMaxPasses;
    // n is the number of reseeds per stream and pass, 0 .. 100; the default 0.5 gives 50.
    const int n = static_cast<int>(sliderRow(params, 1, 0.5f) * 100.0f);

    // Both buffers are RGB48, 6 bytes per pixel, the layout the scatter worker reads and writes.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    Buffer A(static_cast<unsigned short*>(MP_Malloc(bytes)));
    if (!A) return MP_OUTOFMEMORY;
    Buffer B(static_cast<unsigned short*>(MP_Malloc(bytes)));
    if (!B) return MP_OUTOFMEMORY;

    MP_GeometricContext& c = MP_GeometricCtx;
    bool blended = false;
    // Fills the context for this frame and sets blended from the combo row; a failure here returns
    // before anything is written.
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kDissolveCombo, kDissolveGeometry, &blended))
        return MP_OUTOFMEMORY;
    c.dissolveSmoothing = sliderRow(params, 2, 0.25f) * 0.25f;
    TaskFuncParams block = MP_FrameBlock(&MP_GeometricBlock, &c, params);

    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < N; ++i) {
        for (int k = 0; k < kDissolveBands; ++k) {
            // The band's worker reads the last seed set.
            std::uint32_t state = MP_SeedRandomStreamFromGlobal(k);
            // Each stream is seeded from the global generator for band k, then reseeded n times;
            // only the final state is kept for the band.
            for (int j = 0; j < n; ++j) state = MP_ReseedRandomStream(k);
            c.dissolveStates[k] = state;
        }
        // The passes alternate buffers: pass 0 reads src and writes B, odd passes read B and write
        // A, and even passes from 2 on read A and write B. src itself is never written, so dst may
        // be src.
        c.sourcePixels = i == 0 ? src : (i % 2 == 0 ? A.get() : B.get());
        c.imagePixels = i % 2 == 0 ? B.get() : A.get();
        runDissolveBands(MP_Worker_DissolveScatter, block, height);
        MP_FrameReport(float(i + 1) * 0.9f / float(N));
    }

    // The last write went to B when N is odd and to A when N is even. Example: N = 1 leaves the
    // result in B.
    const unsigned short* result = N % 2 == 1 ? B.get() : A.get();
    // When blended, the geometry row 4 blend worker mixes the result over src into dst, over the
    // same 16 bands.
    if (blended) {
        c.sourcePixels = src;
        c.imagePixels = dst;
        c.effectImage = result;
        runDissolveBands(MP_Worker_BlendEffectRow4, block, height);
    } else {
        MP_FrameCopyResult(dst, result, bytes);
    }
    MP_FrameReport(1.0f);
    return MP_SUCCESS;
}

// Both registrations run even when the first fails; ok is false if either key is missing.
bool MP_RegisterDissolveChromaticDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelChromaticMove", MP_MT_calcPixelChromaticMove);
    ok = MP_RegisterDriver("MP_calcPixelDissolve", MP_MT_calcPixelDissolve) && ok;
    return ok;
}
