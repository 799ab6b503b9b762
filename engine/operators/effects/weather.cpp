#include "weather.h"

#include "artistic.h"
#include "common/log.h"
#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "failure_cause.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kRainCombo = 4;
constexpr int kRainGeometry = 5;
constexpr int kSnowCombo = 3;
constexpr int kSnowGeometry = 4;
// The streak colour: a light grey at 0.8 of full scale.
constexpr std::uint32_t kStreakGrey = 52428;
constexpr int kSnowLayers = 10;
constexpr int kFlakeInts = 12;   // s, a1..a3, b1..b3, w1..w3, x, y
constexpr int kTile = 64;

// ---- Rain ---------------------------------------------------------------------------------------------------

// What the drop tasks read; the driver fills it before the first stage (one operator run at a time).
struct RainRun {
    unsigned short* image = nullptr;   // the picture the streaks are drawn into
    int width = 0;
    int height = 0;
    int drops = 0;
    float rowStep = 0.0f;              // H / N: drop i starts at row trunc(i x rowStep)
    float slant = 0.0f;                // delta, columns per row
    const float* x = nullptr;
    const float* alpha = nullptr;
    const float* length = nullptr;
    const int* cls = nullptr;
};
RainRun gRain;

// The true remainder of a by n (0 .. n - 1), also for negative a.
inline int wrap(int a, int n)
{
    if (a >= 0 && a < n) return a;
    const int r = a % n;
    return r < 0 ? r + n : r;
}

inline void mixGrey(unsigned short* px, std::uint32_t k)
{
    const std::uint32_t keep = 16384u - k, add = k * kStreakGrey;
    px[0] = static_cast<unsigned short>((px[0] * keep + add) >> 14);
    px[1] = static_cast<unsigned short>((px[1] * keep + add) >> 14);
    px[2] = static_cast<unsigned short>((px[2] * keep + add) >> 14);
}

// The column class of a drop: the quarter or half of the image its streak stays in, or -1 when it crosses
// the middle or an edge. Drops of different classes of one stage never touch the same column.
int dropClass(float x, float length, int width)
{
    const int D = static_cast<int>(length), E = static_cast<int>(x);
    const int F = E - D - 1, G = E + D + 1;
    for (int k = 0; k < 4; ++k) {
        const int lo = static_cast<int>(std::int64_t(k) * width / 4);
        const int hi = static_cast<int>(std::int64_t(k + 1) * width / 4);
        if (lo <= F && G < hi) return k;
    }
    const int M = width / 2;
    if (0 <= F && G < M) return 10;
    if (M <= F && G < width) return 11;
    return -1;
}

void drawStreak(const RainRun& r, int i)
{
    const int W = r.width, H = r.height;
    const int y0 = wrap(static_cast<int>(float(i) * r.rowStep), H);
    const float len = r.length[i];
    const int n = static_cast<int>(len);
    const float inv = 1.0f / len;
    const float a = r.alpha[i];
    const std::size_t rowSamples = std::size_t(W) * 3;
    float X = r.x[i];
    for (int j = 0; j < n; ++j, X += r.slant) {
        const float t = float(j) * inv;
        const float p = t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f);
        const float w = p * a * 16384.0f;
        // The left column is the one at or below X, also left of the image, so the share stays in 0..1 and
        // the streak continues at the right edge.
        const float fc = std::floor(X);
        const int c = static_cast<int>(fc);
        const float lambda = 1.0f - (X - fc);
        const int kL = static_cast<int>(w * lambda), kR = static_cast<int>(w * (1.0f - lambda));
        unsigned short* line = r.image + std::size_t(wrap(y0 + j, H)) * rowSamples;
        if (kL > 0) mixGrey(line + std::size_t(wrap(c, W)) * 3, std::uint32_t(kL));
        if (kR > 0) mixGrey(line + std::size_t(wrap(c + 1, W)) * 3, std::uint32_t(kR));
    }
}

// ---- Snow ---------------------------------------------------------------------------------------------------

struct SnowRun {
    unsigned short* image = nullptr;
    int width = 0;
    int height = 0;
    int flakes = 0;                    // records in the store: ten layers of N
    const int* store = nullptr;
    const unsigned short* atlas = nullptr;
    int atlasWidth = 0;
};
SnowRun gSnow;

// Whether rows lo .. hi, and their copies one height up (a flake that passes the bottom), meet [start, end).
inline bool rowsMeet(int lo, int hi, int height, int start, int end)
{
    if (lo < end && hi >= start) return true;
    return hi >= height && lo - height < end && hi - height >= start;
}

void drawFlake(const SnowRun& r, const int* f, int start, int end)
{
    const int s = f[0], m = 3 * s;
    const int x = f[10], y = f[11];
    const int W = r.width, H = r.height;
    if (!rowsMeet(y + m, y + kTile - 1 - m, H, start, end)) return;
    const std::size_t tw = std::size_t(r.atlasWidth);
    const unsigned short* atlas = r.atlas;
    const std::size_t rowSamples = std::size_t(W) * 3;
    for (int row = m; row <= kTile - 1 - m; ++row) {
        int Y = y + row;
        if (Y >= H) Y -= H;
        if (Y < start || Y >= end) continue;
        const unsigned short* shape[3];
        const unsigned short* mask[3];
        for (int j = 0; j < 3; ++j) {
            shape[j] = atlas + (std::size_t(s * kTile + row) * tw + std::size_t(f[1 + j] * kTile)) * 3 + 1;
            mask[j] = atlas + (std::size_t(f[4 + j] * kTile + row) * tw + 512) * 3 + 1;
        }
        unsigned short* line = r.image + std::size_t(Y) * rowSamples;
        for (int q = m; q <= kTile - 1 - m; ++q) {
            int X = x + q;
            if (X >= W) X -= W;
            if (X >= W) continue;
            std::uint32_t v = 0;
            for (int j = 0; j < 3; ++j) {
                const std::uint32_t S = shape[j][std::size_t(q) * 3] >> 1, K = mask[j][std::size_t(q) * 3] >> 1;
                v += (((S * K) >> 14) * std::uint32_t(f[7 + j])) >> 14;
            }
            if (v == 0) continue;
            unsigned short* px = line + std::size_t(X) * 3;
            for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<unsigned short>(std::min<std::uint32_t>(65535u, px[ch] + v));
        }
    }
}

// The atlas of slot 32 when it holds every tile the flakes read.
MP_EffectTexture snowAtlas()
{
    const MP_EffectTexture t = MP_EffectsTexture(MP_SNOW_ATLAS_SLOT, 6);
    if (!t || t.width < MP_SNOW_ATLAS_MIN_WIDTH || t.height < MP_SNOW_ATLAS_MIN_HEIGHT) return {};
    return t;
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_RainDropTask(TaskFuncParams t)
{
    const RainRun& r = gRain;
    for (int i = 0; i < r.drops; ++i)
        if (r.cls[i] == t.count) drawStreak(r, i);
}

void MP_SnowFlakeTask(TaskFuncParams t)
{
    const SnowRun& r = gSnow;
    for (int i = 0; i < r.flakes; ++i) drawFlake(r, r.store + std::size_t(i) * kFlakeInts, t.start, t.end);
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelRain(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                        MP_Params* params)
{
    int result = MP_SUCCESS;
    bool blended = false;
    if (!MP_EffectsOpen(width, height, src, dst, params, kRainCombo, kRainGeometry, &blended, &result))
        return result;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    MP_EffectsContext& c = MP_EffectsCtx;

    const float W = float(width), H = float(height);
    const float f = MP_FrameSliderRow(params, 0) * 0.99f + 0.01f;
    const float g = (MP_FrameSliderRow(params, 1) * 0.99f + 0.01f) * std::pow(H, 0.6f);
    const float delta = (MP_FrameSliderRow(params, 2) - 0.5f) * 2.0f;
    const float Tp = MP_FrameSliderRow(params, 3);
    const int N = static_cast<int>((W + H) * 50.0f * f);

    // Every buffer the run needs before anything is drawn: a missing one leaves the picture untouched.
    unsigned short* scratch = nullptr;
    if (blended && !(scratch = MP_GetBuffer(bytes)))
        return MP_OUTOFMEMORY;
    const std::size_t n = std::size_t(N > 0 ? N : 0);
    auto* x = static_cast<float*>(MP_Malloc(n * sizeof(float)));
    auto* alpha = static_cast<float*>(MP_Malloc(n * sizeof(float)));
    auto* length = static_cast<float*>(MP_Malloc(n * sizeof(float)));
    auto* cls = static_cast<int*>(MP_Malloc(n * sizeof(int)));
    if (n > 0 && (!x || !alpha || !length || !cls)) {
        MP_Free(x);
        MP_Free(alpha);
        MP_Free(length);
        MP_Free(cls);
        return MP_OUTOFMEMORY;
    }

    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    const float columnStep = W / 32768.0f;
    const float alphaStep = (1.0f - Tp) * 0.4f / 32768.0f;
    for (int i = 0; i < N; ++i) {
        x[i] = float(MP_Random() & 0x7FFF) * columnStep;
        alpha[i] = float(MP_Random() & 0x7FFF) * alphaStep;
        const float l = g * (float(MP_Random() & 0x7FFF) / 32768.0f * 0.5f + 0.5f);
        length[i] = l < 1.0f ? 1.0f : l;
        cls[i] = dropClass(x[i], length[i], width);
    }

    if (scratch) std::memcpy(scratch, src, bytes);
    // The streaks go into the destination; with two buffers it starts as the photograph and src stays as it is.
    if (dst != src) MP_FrameCopyResult(dst, src, bytes);
    gRain = RainRun{dst, width, height, N, H / float(N > 0 ? N : 1), delta, x, alpha, length, cls};
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Four quarters, then two halves, then the drops that cross the middle or an edge: the tasks of one stage
    // draw disjoint columns, and each draws its drops in index order, so the order of the mixes is fixed.
    static const int kStages[3][4] = {{0, 1, 2, 3}, {10, 11}, {-1}};
    static const int kStageTasks[3] = {4, 2, 1};
    if (N > 0)
        for (int stage = 0; stage < 3; ++stage) {
            for (int k = 0; k < kStageTasks[stage]; ++k) {
                TaskFuncParams t = block;
                t.index = k;
                t.count = kStages[stage][k];
                MP_MT_StartTask(MP_RainDropTask, t);
            }
            MP_MT_WaitForTasks();
        }
    gRain = RainRun{};
    MP_Free(x);
    MP_Free(alpha);
    MP_Free(length);
    MP_Free(cls);

    if (blended) {
        c.sourcePixels = scratch;
        c.effectImage = dst;
        c.imagePixels = dst;
        MP_FrameRunBandPasses(MP_HatchingBlendTask, block, height, MP_ProgressCadence::EveryEighthPass);
    }
    return MP_SUCCESS;
}

int MP_MT_calcPixelSnow(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                        MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // Every flake is cut from the atlas: without a whole one there is no snow to draw, which is a failure.
    const MP_EffectTexture atlas = snowAtlas();
    if (!atlas) {
        MP_NoteFailureCause(MP_CAUSE_TEXTURE_MISSING);
        LogPrintf("MP_calcPixelSnow: no snow-flake atlas in slot %d (%d)\n", MP_SNOW_ATLAS_SLOT, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    int result = MP_SUCCESS;
    bool blended = false;
    if (!MP_EffectsOpen(width, height, src, dst, params, kSnowCombo, kSnowGeometry, &blended, &result))
        return result;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    MP_EffectsContext& c = MP_EffectsCtx;

    const float fd = MP_FrameSliderRow(params, 0) * 0.99f + 0.01f;
    const float fs = MP_FrameSliderRow(params, 1) * 0.99f + 0.01f;
    const float fi = MP_FrameSliderRow(params, 2);
    const float psf = MP_FrameBoundedPreviewScale(params);
    const int N = static_cast<int>(fd * 40000.0f * psf);

    // The store holds ten layers of N records, however large the preview scale makes N.
    int* store = nullptr;
    const std::size_t records = std::size_t(kSnowLayers) * std::size_t(N);
    if (records > 0 && !(store = static_cast<int*>(MP_Malloc(records * kFlakeInts * sizeof(int)))))
        return MP_OUTOFMEMORY;
    unsigned short* scratch = nullptr;
    if (blended && !(scratch = MP_GetBuffer(bytes))) {
        MP_Free(store);
        return MP_OUTOFMEMORY;
    }
    if (scratch) std::memcpy(scratch, src, bytes);
    if (dst != src) MP_FrameCopyResult(dst, src, bytes);

    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    const float W = float(width), H = float(height);
    const float strengthStep = fi * 0.166f / 32768.0f;
    int* f = store;
    for (int k = 0; k < kSnowLayers && N > 0; ++k)
        for (int i = 0; i < N; ++i, f += kFlakeInts) {
            const int reach = static_cast<int>(float(MP_Random() & 0x7FFF) / 32768.0f * float(k) * psf * fs);
            f[0] = std::max(0, 9 - reach);
            for (int j = 0; j < 3; ++j) f[1 + j] = MP_Random() & 7;
            for (int j = 0; j < 3; ++j) f[4 + j] = MP_Random() % 10;
            for (int j = 0; j < 3; ++j) f[7 + j] = static_cast<int>(float(MP_Random()) * strengthStep * 16384.0f);
            f[10] = static_cast<int>(float(MP_Random()) * (W / 32768.0f));
            f[11] = static_cast<int>(float(MP_Random()) * (H / 32768.0f));
        }

    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    if (records > 0) {
        gSnow = SnowRun{dst, width, height, int(records), store, static_cast<const unsigned short*>(atlas.data),
                        atlas.width};
        MP_EffectsRunExtentPass(MP_SnowFlakeTask, block, 0, height);
        gSnow = SnowRun{};
    }
    MP_Free(store);

    if (blended) {
        c.sourcePixels = scratch;
        c.effectImage = dst;
        c.imagePixels = dst;
        MP_EffectsRunExtentPass(MP_Worker_TileHelper, block, 0, height);
    }
    return MP_SUCCESS;
}

bool MP_RegisterWeatherDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelRain", MP_MT_calcPixelRain);
    ok = MP_RegisterDriver("MP_calcPixelSnow", MP_MT_calcPixelSnow) && ok;
    return ok;
}
