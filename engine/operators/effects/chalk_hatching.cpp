#include "chalk_hatching.h"

#include "denoise_minmax.h"
#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kChalkSlots = 510;
constexpr int kChalkSlotSpan = 3;
constexpr int kChalkPaperRow = 5;
constexpr int kChalkCombo = 6;
constexpr int kChalkGeometry = 7;
constexpr int kHatchCombo = 4;
constexpr int kHatchGeometry = 5;
constexpr int kChunkLines = 65536;

// ---- Chalk drawing ------------------------------------------------------------------------------------------

// What the chalk passes read; the driver fills it before the first pass (one operator run at a time).
struct ChalkRun {
    const unsigned short* source = nullptr;
    unsigned short* smoothed = nullptr;   // D: the smoothed photograph, at the end the composed drawing
    unsigned short* colour = nullptr;     // A: the bleached chalk colour
    unsigned short* edges = nullptr;      // E1
    unsigned short* strokes = nullptr;    // S
    int width = 0;
    int height = 0;
    int bleach = 0;                       // b = trunc(bl x 16384)
    float exponent = 1.0f;                // pw of the chalk table
    float reach = 7.0f;                   // rmax: the cone radius of the strongest edge
    const unsigned char* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    float grain = 1.0f;                   // g: how often the texture tiles the longer side
    float longSide = 1.0f;                // l = max(width, height)
    std::uint32_t strongest = 0;          // the largest stroke after the texture: it maps to 65535
    float paper[3] = {};                  // paper colour on the 16-bit scale
    float blendIn = 0.0f;                 // bn: share of the photograph in the paper
};
ChalkRun gChalk;
// The chalk table: edge strength 0..65535 -> chalk strength; the family's own, rebuilt by every run.
float gChalkTable[MP_FRAME_TABLE_ENTRIES];

inline std::size_t pixelAt(const ChalkRun& r, int x, int y) { return std::size_t(y) * std::size_t(r.width) + std::size_t(x); }

// ---- Hatching -----------------------------------------------------------------------------------------------

// The line table of one chunk (the driver writes it between passes, the line tasks read it and clear the
// pending flags of the lines they take; a line belongs to exactly one task).
struct HatchLines {
    float x[kChunkLines];
    float y[kChunkLines];
    float strength[kChunkLines];
    float half[kChunkLines];
    unsigned char pending[kChunkLines];
};
HatchLines gLines;

struct HatchRun {
    unsigned short* image = nullptr;   // the drawn image
    int width = 0;
    int height = 0;
    int lines = 0;                     // lines of the current chunk
    float slope = 0.0f;                // sl, columns per row
};
HatchRun gHatch;

inline void hatchPixel(unsigned short* px, const unsigned short* colour, std::uint32_t w)
{
    const std::uint32_t keep = 16383u - w;
    for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<unsigned short>((px[ch] * keep + colour[ch] * w) >> 14);
}

void drawLine(const HatchRun& r, int i)
{
    const int W = r.width, H = r.height;
    const float x = gLines.x[i], y = gLines.y[i], h = gLines.half[i], s = gLines.strength[i];
    const int y0 = static_cast<int>(y), n2 = static_cast<int>(2.0f * h);
    const std::size_t rowSamples = std::size_t(W) * 3;
    const int cx = std::clamp(MP_EffectsTruncLimited(x + h * r.slope, -1, W), 0, W - 1);
    const int cy = std::clamp(MP_EffectsTruncLimited(y + h, -1, H), 0, H - 1);
    const unsigned short* mid = r.image + std::size_t(cy) * rowSamples + std::size_t(cx) * 3;
    const unsigned short colour[3] = {mid[0], mid[1], mid[2]};
    const int last = std::min(y0 + n2, H - 1);
    const float twoH = 2.0f * h;
    for (int row = y0, ri = 0; row < last; ++row, ++ri) {
        if (row < 0) continue;
        const float xr = x + float(ri) * r.slope;
        const int xi = static_cast<int>(xr);   // toward zero: a start just left of the image draws from column 0
        if (xi < 0 || xi >= W) continue;
        const float t = float(ri) / twoH;
        const float p = t < 0.8f ? 1.25f * t : 1.0f - 5.0f * (t - 0.8f);
        const float q1 = (1.0f - (xr - float(xi))) * s * p;
        unsigned short* line = r.image + std::size_t(row) * rowSamples;
        // Weights of 16383 with a shift of 14: every pixel a line passes loses a little, also where its weight
        // is 0 (kept as the drawing has always been).
        const int w1 = std::clamp(static_cast<int>(q1 * 16383.0f), 0, 16383);
        hatchPixel(line + std::size_t(xi) * 3, colour, std::uint32_t(w1));
        if (xi + 1 < W) {
            const int w2 = std::clamp(static_cast<int>((1.0f - q1) * s * p * 16383.0f), 0, 16383);
            hatchPixel(line + std::size_t(xi + 1) * 3, colour, std::uint32_t(w2));
        }
    }
}

}   // namespace

// ---- Chalk tasks ----------------------------------------------------------------------------------------------

void MP_ChalkPaintBleachTask(TaskFuncParams t)
{
    const ChalkRun& r = gChalk;
    const std::uint32_t b = std::uint32_t(r.bleach), keep = 16384u - b;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = pixelAt(r, 0, y) * 3;
        const unsigned short* d = r.smoothed + at;
        unsigned short* a = r.colour + at;
        for (int x = 0; x < r.width; ++x) {
            float v[3];
            for (int ch = 0; ch < 3; ++ch)
                v[ch] = float(((b * 65535u + d[3 * x + ch] * keep) >> 14) + 1u) / 65535.0f;
            const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (float& e : v) e /= len;
            const float top = std::max(v[0], std::max(v[1], v[2]));
            for (int ch = 0; ch < 3; ++ch) a[3 * x + ch] = MP_FrameStore16(v[ch] / top * 65535.0f);
        }
    }
}

void MP_ChalkPaintTableTask(TaskFuncParams t)
{
    const float pw = gChalk.exponent;
    for (int i = t.start; i < t.end; ++i) {
        const float v = std::pow(float(i) / 65535.0f, pw) - 0.2f;
        gChalkTable[i] = 65535.0f * std::max(0.0f, v) / 0.8f;
    }
}

void MP_ChalkPaintEdgeTask(TaskFuncParams t)
{
    const ChalkRun& r = gChalk;
    const int W = r.width, H = r.height;
    auto sum = [&](int x, int y) {
        const unsigned short* p = r.smoothed + pixelAt(r, x, y) * 3;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    for (int y = t.start; y < t.end; ++y) {
        const int rows[3] = {std::max(0, y - 1), y, std::min(H - 1, y + 1)};
        for (int x = 0; x < W; ++x) {
            const int cols[3] = {std::max(0, x - 1), x, std::min(W - 1, x + 1)};
            const int centre = sum(x, y);
            int s = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    if (i != 1 || j != 1) s += std::abs(sum(cols[i], rows[j]) - centre);
            const int d = (s >> 3) / 3;
            r.edges[pixelAt(r, x, y)] = MP_FrameStore16(gChalkTable[d]);
        }
    }
}

void MP_ChalkPaintStampTask(TaskFuncParams t)
{
    const ChalkRun& r = gChalk;
    const int W = r.width, H = r.height;
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < W; ++x) {
            const float f = float(r.edges[pixelAt(r, x, y)]);
            const int rad = static_cast<int>(r.reach * f / 65535.0f);
            if (rad < 1) continue;
            const int r2 = rad * rad;
            const float r2f = float(r2);
            for (int dy = std::max(-rad + 1, -y); dy < rad && y + dy < H; ++dy) {
                unsigned short* line = r.strokes + pixelAt(r, 0, y + dy);
                // The offsets of this row inside the cone: dx^2 < r^2 - dy^2.
                const int lim = r2 - dy * dy - 1;
                int span = static_cast<int>(std::sqrt(float(lim)));
                while ((span + 1) * (span + 1) <= lim) ++span;
                while (span * span > lim) --span;
                const int dxEnd = std::min(span, W - 1 - x);
                for (int dx = std::max(-span, -x); dx <= dxEnd; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    const unsigned short v = static_cast<unsigned short>(f * (1.0f - float(d2) / r2f));
                    // Cones of other bands reach these rows too: the stroke keeps the largest value whatever
                    // the order in which the tasks come.
                    std::atomic_ref<unsigned short> s(line[x + dx]);
                    unsigned short cur = s.load(std::memory_order_relaxed);
                    while (v > cur && !s.compare_exchange_weak(cur, v, std::memory_order_relaxed)) {}
                }
            }
        }
}

void MP_ChalkPaintTextureTask(TaskFuncParams t)
{
    const ChalkRun& r = gChalk;
    const float gu = r.grain * float(r.textureWidth), gv = r.grain * float(r.textureHeight);
    for (int y = t.start; y < t.end; ++y) {
        const float v = gv * (float(y) / r.longSide - 0.5f);
        unsigned short* s = r.strokes + pixelAt(r, 0, y);
        for (int x = 0; x < r.width; ++x) {
            if (s[x] == 0) continue;
            const float u = gu * (float(x) / r.longSide - 0.5f);
            const std::uint32_t a8 =
                std::uint32_t(MP_tex2D8intBilinearSeemlessChannel1Int(u, v, r.textureWidth, r.textureHeight, r.texture));
            s[x] = static_cast<unsigned short>((std::uint32_t(s[x]) * (a8 >> 2)) >> 14);
        }
    }
}

void MP_ChalkPaintComposeTask(TaskFuncParams t)
{
    const ChalkRun& r = gChalk;
    const float bn = r.blendIn, keepPaper = 1.0f - bn;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = pixelAt(r, 0, y);
        const unsigned short* s = r.strokes + at;
        const unsigned short* a = r.colour + at * 3;
        const unsigned short* src = r.source + at * 3;
        unsigned short* d = r.smoothed + at * 3;
        for (int x = 0; x < r.width; ++x) {
            // trunc(S / m) with m = strongest / 65535, in integers so the strongest stroke gives exactly
            // 65535; without any stroke every S is 0 and so is the quotient.
            const float stroke = r.strongest ? float(std::uint32_t(s[x]) * 65535u / r.strongest) : 0.0f;
            const float u = stroke / 65535.0f, nu = 1.0f - u;
            for (int ch = 0; ch < 3; ++ch) {
                const int i = 3 * x + ch;
                d[i] = MP_FrameStore16(u * float(a[i]) + nu * (keepPaper * r.paper[ch] + bn * float(src[i])));
            }
        }
    }
}

// ---- Hatching task --------------------------------------------------------------------------------------------

void MP_HatchingLineTask(TaskFuncParams t)
{
    const HatchRun& r = gHatch;
    for (int i = 0; i < r.lines; ++i) {
        if (!gLines.pending[i]) continue;
        const int y0 = static_cast<int>(gLines.y[i]), n2 = static_cast<int>(2.0f * gLines.half[i]);
        if (!(t.start <= y0 && y0 + n2 < t.end)) continue;
        gLines.pending[i] = 0;
        if (y0 >= r.height || y0 + n2 < 0) continue;
        drawLine(r, i);
    }
}

// ---- Drivers ----------------------------------------------------------------------------------------------------

int MP_MT_calcPixelChalkPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int ti = MP_EffectTextureSlot(kChalkSlots, kChalkSlotSpan, params->p[0][0]) - kChalkSlots;
    const MP_EffectTexture texture = MP_EffectsTexture(kChalkSlots + ti, 3);
    if (!texture)
        return MP_OUTOFMEMORY;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The images live for the run on their own: the smoothing step takes the scratch block for its plane.
    auto* D = static_cast<unsigned short*>(MP_Malloc(bytes));
    auto* A = static_cast<unsigned short*>(MP_Malloc(bytes));
    auto* E1 = static_cast<unsigned short*>(MP_Malloc(pixels * sizeof(unsigned short)));
    auto* S = static_cast<unsigned short*>(MP_Malloc(pixels * sizeof(unsigned short)));
    auto release = [&] {
        MP_Free(D);
        MP_Free(A);
        MP_Free(E1);
        MP_Free(S);
    };
    if (!D || !A || !E1 || !S) {
        release();
        return MP_OUTOFMEMORY;
    }

    // Smoothing: the min-max filter at full strength, flat mask curve, no blend, no geometry.
    auto smoothing = std::make_unique<MP_Params>(*params);
    smoothing->p[0][0] = 1.0f;
    std::memset(smoothing->p[1], 0, sizeof smoothing->p[1]);
    for (int k = 0; k < 6; ++k) {
        smoothing->p[1][2 * k] = 0.2f * float(k);
        smoothing->p[1][2 * k + 1] = 1.0f;
    }
    std::memset(smoothing->p[2], 0, sizeof smoothing->p[2]);
    smoothing->p[2][1] = 100.0f;
    std::memset(smoothing->p[3], 0, sizeof smoothing->p[3]);
    if (MP_MT_calcPixelDeNoiseMinMax(width, height, src, D, 6, 6, smoothing.get()) != MP_SUCCESS) {
        release();
        return MP_OUTOFMEMORY;
    }

    const float dl = MP_FrameSliderRow(params, 1);
    const float fn = MP_FrameSliderRow(params, 2);
    ChalkRun& r = gChalk;
    r = ChalkRun{};
    r.source = src;
    r.smoothed = D;
    r.colour = A;
    r.edges = E1;
    r.strokes = S;
    r.width = width;
    r.height = height;
    r.bleach = static_cast<int>(MP_FrameSliderRow(params, 3) * 16384.0f);
    r.exponent = (1.0f - std::sqrt(dl)) * 0.65f + 0.25f;
    r.reach = std::max(7.0f, 0.02f * float(std::max(width, height))) * ((1.0f - fn) * 0.5f + 0.5f);
    r.texture = static_cast<const unsigned char*>(texture.data);
    r.textureWidth = texture.width;
    r.textureHeight = texture.height;
    r.grain = (20.0f * fn + 2.0f) * (ti == 1 || ti == 2 ? 0.4f : 1.0f);
    r.longSide = float(std::max(width, height));
    for (int ch = 0; ch < 3; ++ch) r.paper[ch] = MP_FrameSlider01(params->p[kChalkPaperRow][2 + ch]) * 65535.0f;
    r.blendIn = MP_FrameSliderRow(params, 4);

    MP_EffectsContext& c = MP_EffectsCtx;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunBandPasses(MP_ChalkPaintBleachTask, block, height, MP_ProgressCadence::None);
    MP_FrameRunTablePass(MP_ChalkPaintTableTask, block);
    MP_FrameRunBandPasses(MP_ChalkPaintEdgeTask, block, height, MP_ProgressCadence::None);
    std::memset(S, 0, pixels * sizeof(unsigned short));
    MP_FrameRunBandPasses(MP_ChalkPaintStampTask, block, height, MP_ProgressCadence::EveryPass);
    MP_FrameRunBandPasses(MP_ChalkPaintTextureTask, block, height, MP_ProgressCadence::None);
    unsigned short top = 0;
    for (std::size_t i = 0; i < pixels; ++i) top = std::max(top, S[i]);
    r.strongest = top;
    MP_FrameRunBandPasses(MP_ChalkPaintComposeTask, block, height, MP_ProgressCadence::None);
    r = ChalkRun{};

    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kChalkCombo, kChalkGeometry, &blended)) {
        release();
        return MP_OUTOFMEMORY;
    }
    if (blended) {
        c.effectImage = D;
        MP_FrameRunBandPasses(MP_PolarLightBlendTask, block, height, MP_ProgressCadence::None);
    } else {
        MP_FrameCopyResult(dst, D, bytes);
    }
    release();
    return MP_SUCCESS;
}

int MP_MT_calcPixelHatching(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    int result = MP_SUCCESS;
    bool blended = false;
    if (!MP_EffectsOpen(width, height, src, dst, params, kHatchCombo, kHatchGeometry, &blended, &result))
        return result;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    MP_EffectsContext& c = MP_EffectsCtx;
    // The copy of the photograph is read only by the blend; the direct form goes on without it.
    unsigned short* original = nullptr;
    if (blended && !(original = MP_GetBuffer(bytes)))
        return MP_OUTOFMEMORY;
    if (original) std::memcpy(original, src, bytes);
    if (dst != src) MP_FrameCopyResult(dst, src, bytes);

    const float W = float(width), H = float(height);
    const float dn = 0.99f * MP_FrameSliderRow(params, 0) + 0.01f;
    const float ln = 0.99f * MP_FrameSliderRow(params, 1) + 0.01f;
    const float sl = (MP_FrameSliderRow(params, 2) - 0.5f) * 4.0f;
    const float in = MP_FrameSliderRow(params, 3);
    const float psf = MP_FrameBoundedPreviewScale(params);
    const float J = float(std::sqrt(double(psf))) * float(std::pow(double(height), 0.6)) * ln;
    const int Z = static_cast<int>((W + H) * 250.0f * dn);

    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    HatchRun& r = gHatch;
    r = HatchRun{dst, width, height, 0, sl};
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    for (int cs = 0; cs < Z && !MP_UI_GetAbort(); cs += kChunkLines) {
        // The last chunk ends at Z - 1, so the last line is never drawn.
        const int e = Z - cs > kChunkLines ? cs + kChunkLines : Z - 1;
        const int m = e - cs;
        for (int k = 0; k < m; ++k) {
            gLines.x[k] = (float(MP_Random()) / 32768.0f * 1.2f - 0.1f) * W;
            gLines.y[k] = (float(k) / float(m + 1) * 1.4f - 0.2f) * H;
            gLines.strength[k] = float(MP_Random()) / 32768.0f * 0.4f * in;
            gLines.half[k] = std::max(1.0f, (float(MP_Random()) / 32768.0f * 0.5f + 0.5f) * J);
            gLines.pending[k] = 1;
        }
        r.lines = std::max(0, m);
        // Four line bands whatever the thread count: lines inside a band are drawn there in table order, the
        // rest afterwards by one task over three heights.
        for (int k = 0; k < MP_HATCHING_LINE_BANDS; ++k) {
            TaskFuncParams t = block;
            t.start = std::max(0, static_cast<int>(std::int64_t(k) * height / MP_HATCHING_LINE_BANDS));
            t.end = std::min(height, static_cast<int>(std::int64_t(k + 1) * height / MP_HATCHING_LINE_BANDS));
            t.index = k;
            if (t.start < t.end) MP_MT_StartTask(MP_HatchingLineTask, t);
        }
        MP_MT_WaitForTasks();
        TaskFuncParams across = block;
        across.start = -height;
        across.end = 2 * height;
        across.index = 0;
        MP_MT_StartTask(MP_HatchingLineTask, across);
        MP_MT_WaitForTasks();
        MP_FrameReport(float(cs) / float(Z));
    }
    r = HatchRun{};

    if (blended) {
        c.sourcePixels = original;
        c.effectImage = dst;
        c.imagePixels = dst;
        MP_FrameRunBandPasses(MP_HatchingBlendTask, block, height, MP_ProgressCadence::EveryEighthPass);
    }
    return MP_SUCCESS;
}

bool MP_RegisterChalkHatchingDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelChalkPaint", MP_MT_calcPixelChalkPaint);
    ok = MP_RegisterDriver("MP_calcPixelHatching", MP_MT_calcPixelHatching) && ok;
    return ok;
}
