#include "kaleidoscope_painting_cubes.h"

#include "blend_rows.h"
#include "blur_family.h"
#include "dispatch.h"
#include "effect_blend.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "sampling.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kKaleidoCombo = 5;
constexpr int kPaintCombo = 2, kPaintGeometry = 3;
constexpr int kCubeCombo = 4, kCubeGeometry = 5;
constexpr unsigned kCubeTextureSlot = 3;
constexpr int kCubeSpriteRows = 64;   // one band of the cube texture per cube size
constexpr float kPi = 3.1415927f;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

// The drivers' own images live in C-allocator blocks (the engine's failure hook reaches them).
struct BlockFree {
    void operator()(unsigned short* p) const { MP_Free(p); }
};
using OwnedImage = std::unique_ptr<unsigned short, BlockFree>;

OwnedImage allocate(std::size_t bytes)
{
    return OwnedImage(static_cast<unsigned short*>(MP_Malloc(bytes)));
}

// The frame header of a run whose geometry sets are prepared only at its end (the kaleidoscope's stretch
// prepares sets of its own on the shared tables in between).
void beginRun(MP_ArtisticContext& c, int width, int height, const unsigned short* src)
{
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = nullptr;
    c.effectImage = nullptr;
    c.maskBuffer = nullptr;
    c.passSource = nullptr;
    c.passTarget = nullptr;
    c.guidePlane = nullptr;
}

// The finishing step of the kaleidoscope and the painting: the blend worker over the source with `effect`, or
// the copy of `effect`, into dst; no progress of its own. `onePass` runs the blend as one pass of bands.
int finishEffect(MP_ArtisticContext& c, int width, int height, const unsigned short* src, unsigned short* dst,
                 MP_Params* params, int comboRow, MP_SliceWorker worker, const unsigned short* effect, bool onePass)
{
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, comboRow, MP_EffectBlendGeometryRow(worker),
                            &blended))
        return MP_OUTOFMEMORY;
    c.effectImage = effect;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    if (!blended)
        MP_FrameCopyResult(dst, effect, MP_FrameImageBytes(width, height, 6));
    else if (onePass)
        MP_FrameRunLuminancePass(worker, block, height);
    else
        MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::None);
    MP_FrameReport(1.0f);
    return MP_SUCCESS;
}

// A count from a slider: trunc(f) kept within lo..hi (not a number: lo).
int countWithin(float f, int lo, int hi)
{
    if (!(f >= float(lo))) return lo;
    return f >= float(hi) ? hi : static_cast<int>(f);
}

}   // namespace

// ---- Kaleidoscope ------------------------------------------------------------------------------------------

int MP_KaleidoscopeSectors(float v)
{
    return countWithin(13.0f * MP_ArtisticFinite(v, 0.25f) + 3.05f + 0.001f, 3, 16);
}

namespace {

// The bodies of the public helpers below; the drivers call these (a call with a record or a context argument
// would also find the public name through its argument type).
void samplePoint(const MP_ArtisticContext& c, int x, int y, float* sx, float* sy)
{
    const float cx = c.kaleidoCentre[0], cy = c.kaleidoCentre[1];
    const float dx = float(x) - cx, dy = float(y) - cy;
    const float r = std::sqrt(dx * dx + dy * dy) * 0.9995f / c.kaleidoZoom;
    const int e = MP_SineTableIndex(std::atan2(dy, dx) + c.kaleidoAngle + r * c.kaleidoTwist);
    *sx = cx - r * MP_OperatorLUT[e & 0xFFFF];
    *sy = cy + r * MP_OperatorLUT[(e + 16384) & 0xFFFF];
}

}   // namespace

void MP_KaleidoscopeSamplePoint(const MP_ArtisticContext& c, int x, int y, float* sx, float* sy)
{
    samplePoint(c, x, y, sx, sy);
}

void MP_Worker_KaleidoscopeRotate(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.passSource + row;
        unsigned short* d = c.passTarget + row;
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            float sx, sy;
            samplePoint(c, x, y, &sx, &sy);
            int v[3];
            MP_tex2D16intBilinearSeemlessRGB(sx, sy, c.width, c.height, c.passSource, &v[0], &v[1], &v[2]);
            for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned short>(std::max(v[k], int(s[k])));
        }
    }
}

namespace {

const unsigned short* rotations(int width, int height, const unsigned short* src, unsigned short* a, unsigned short* b,
                                MP_Params* params)
{
    MP_ArtisticContext& c = MP_ArtisticCtx;
    beginRun(c, width, height, src);
    const int N = MP_KaleidoscopeSectors(params->p[0][0]);
    // A preview scale of 0 (or one from a file that is not a number) would make the twist infinite.
    const float ps = params->previewscalingfactor;
    const float scale = std::isfinite(ps) ? std::max(ps, 1e-3f) : 1.0f;
    c.kaleidoTwist = (0.5f - MP_ArtisticRowValue(params, 1, 0.5f)) * 0.0007f / scale;
    // A negative "Zoom" from a file has no real power; it counts as 0 (Z = 1).
    const float zoom = MP_ArtisticRowValue(params, 2, 0.0f);
    c.kaleidoZoom = 1.0f + (zoom > 0.0f ? std::pow(zoom, 1.8f) : 0.0f);
    c.kaleidoCentre[0] = MP_ArtisticRowValue(params, 4, 0.5f) * float(width);
    c.kaleidoCentre[1] = MP_ArtisticRowValue(params, 4, 0.5f, 1) * float(height);
    c.kaleidoAngle = (-0.5f - 2.0f / float(N)) * kPi;

    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunTablePass(MP_Worker_BuildSineTableStep, block);
    const unsigned short* last = src;
    for (int w = 0; w <= N - 2; ++w) {
        c.passSource = last;
        c.passTarget = w % 2 == 0 ? b : a;
        MP_FrameRunBandPasses(MP_Worker_KaleidoscopeRotate, block, height, MP_ProgressCadence::None);
        last = c.passTarget;
        MP_FrameReport(float(w + 1) * 0.8f / float(N));
    }
    return last;
}

}   // namespace

const unsigned short* MP_KaleidoscopeRotations(int width, int height, const unsigned short* src, unsigned short* a,
                                               unsigned short* b, MP_Params* params)
{
    return rotations(width, height, src, a, b, params);
}

int MP_MT_calcPixelKaleidoskop(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const MP_DriverFn stretch = MP_GetDriver("MP_calcPixelWeighedBW");
    if (!stretch)
        return MP_NODRIVER;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    OwnedImage a = allocate(bytes), b = allocate(bytes);
    if (!a || !b)
        return MP_OUTOFMEMORY;
    // The stretch writes lummin and lummax into the record it gets: a copy, so the caller's stays as it was.
    std::unique_ptr<MP_Params> step(new (std::nothrow) MP_Params(*params));
    if (!step)
        return MP_OUTOFMEMORY;

    const int N = MP_KaleidoscopeSectors(params->p[0][0]);
    const unsigned short* last = rotations(width, height, src, a.get(), b.get(), params);

    step->p[0][0] = 0.99f * MP_ArtisticRowValue(params, 3, 0.5f) + 0.01f;
    step->p[1][0] = 0.0f;
    step->p[1][1] = 100.0f;
    std::memset(step->p[2], 0, sizeof step->p[2]);
    // The stretch reports over the whole span it finds: it gets the share between the last rotation report and
    // 0.9, so the bar never runs ahead of the kaleidoscope.
    const MP_DriverProgress span = MP_DriverProgressContext;
    const float from = float(N - 1) * 0.8f / float(N);
    MP_DriverProgressContext.offset = span.offset + span.scale * from;
    MP_DriverProgressContext.scale = span.scale * (0.9f - from);
    const int rc = stretch(width, height, const_cast<unsigned short*>(last), a.get(), 6, 6, step.get());
    MP_DriverProgressContext = span;
    if (rc != MP_SUCCESS)
        return rc;
    MP_FrameReport(0.9f);

    // The stretch prepared geometry sets of its own on the shared tables: row 6's are prepared after it.
    return finishEffect(MP_ArtisticCtx, width, height, src, dst, params, kKaleidoCombo, MP_Worker_BlendEffect,
                        a.get(), false);
}

// ---- Abstract painting ---------------------------------------------------------------------------------------

int MP_PointilizePasses(float v, float previewScale)
{
    const float ps = std::isfinite(previewScale) ? previewScale : 1.0f;
    return countWithin(float(ps * ps) * 49.0f * MP_ArtisticFinite(v, 0.505f) + 1.0f, 1, 50);
}

void MP_Worker_PointilizePlane(TaskFuncParams t)
{
    const auto row = [](const unsigned short* s, unsigned short* plane, int width, const MP_ArtisticWeights14& w) {
        for (int x = 0; x < width; ++x, s += 3) {
            const int mx = std::max(s[0], std::max(s[1], s[2])), mn = std::min(s[0], std::min(s[1], s[2]));
            // Weights from a file need not sum to 1: the sum is kept on the 16-bit scale instead of wrapping.
            const std::int64_t v = ((s[0] * w.r + s[1] * w.g + s[2] * w.b) >> 15) + ((mx - mn) >> 1);
            plane[x] = static_cast<unsigned short>(std::clamp<std::int64_t>(v, 0, 65535));
        }
    };
    MP_ArtisticPlaneRows(t, row);
}

void MP_Worker_PointilizePaint(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const int W = c.width, H = c.height;
    const unsigned own = unsigned(c.paintSmoothing), other = 256u - own;
    const std::ptrdiff_t w = W;
    // The neighbours in the order that decides ties: the first of equal guide values wins.
    const std::ptrdiff_t offsets[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(W);
        const unsigned short* s = c.passSource + first * 3;
        unsigned short* d = c.passTarget + first * 3;
        const unsigned short* g = c.guidePlane + first;
        const bool interiorRow = y > 0 && y < H - 1;
        for (int x = 0; x < W; ++x) {
            std::ptrdiff_t best = 0;
            if (interiorRow && x > 0 && x < W - 1) {
                unsigned m = g[x];
                for (const std::ptrdiff_t o : offsets)
                    if (g[x + o] > m) {
                        m = g[x + o];
                        best = o;
                    }
            }
            const unsigned short* p = s + 3 * x;
            const unsigned short* q = s + 3 * (x + best);
            for (int k = 0; k < 3; ++k) d[3 * x + k] = static_cast<unsigned short>((p[k] * own + q[k] * other) >> 8);
        }
    }
}

int MP_MT_calcPixelPointilize(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int n = MP_PointilizePasses(params->p[0][0], params->previewscalingfactor);
    // A smoothing above 1 from a file would make the neighbour's share negative.
    const float v = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.0f));
    const int s = static_cast<int>(std::pow(v, 0.9f) * 0.98f * 256.0f);

    OwnedImage plane = allocate(MP_FrameImageBytes(width, height, 2));
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    OwnedImage P = allocate(bytes), Q = allocate(bytes);
    if (!plane || !P || !Q)
        return MP_OUTOFMEMORY;

    MP_ArtisticContext& c = MP_ArtisticCtx;
    beginRun(c, width, height, src);
    c.maskBuffer = plane.get();
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunLuminancePass(MP_Worker_PointilizePlane, block, height);
    const int rc = MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, plane.get(), plane.get(), 2, 2);
    if (rc != MP_SUCCESS)
        return rc;

    // The plane stays as built for every pass: the patches follow the picture's brightness, not their own.
    c.guidePlane = plane.get();
    c.paintSmoothing = s;
    for (int i = 0; i < n; ++i) {
        c.passSource = i == 0 ? src : (i % 2 == 1 ? Q.get() : P.get());
        c.passTarget = i % 2 == 0 ? Q.get() : P.get();
        MP_FrameRunLuminancePass(MP_Worker_PointilizePaint, block, height);
        if (i % 8 == 0)
            MP_FrameReport(float(i + 1) * 0.9f / float(n));
    }
    const unsigned short* result = n % 2 == 1 ? Q.get() : P.get();
    return finishEffect(c, width, height, src, dst, params, kPaintCombo, MP_Worker_BlendEffectRow3, result, true);
}

// ---- Cubes ---------------------------------------------------------------------------------------------------

namespace {

struct CubeLattice {
    int C, D;
    float T;
    const unsigned short* texture;
    int textureWidth;
};

// One cell centred on (cx, cy): the mean colour of the source under the sprite's texels, shaded by them.
void drawCell(const CubeLattice& L, int width, int height, const unsigned short* src, unsigned short* effect,
              long cx, long cy)
{
    const long x0 = std::max<long>(0, cx - L.D), x1 = std::min<long>(width, cx + L.D);
    const long y0 = std::max<long>(0, cy - L.D), y1 = std::min<long>(height, cy + L.D);
    if (x0 >= x1 || y0 >= y1) return;
    const std::size_t tw = std::size_t(L.textureWidth);
    const long band = long(kCubeSpriteRows) * (L.C - 1);
    auto texel = [&](long x, long y) {
        return L.texture + (std::size_t(y - cy + L.D + band) * tw + std::size_t(x - cx + L.D)) * 3;
    };
    std::uint64_t sum[3] = {0, 0, 0}, count = 0;
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            if (texel(x, y)[0] == 0) continue;
            const unsigned short* s = src + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            for (int k = 0; k < 3; ++k) sum[k] += s[k];
            ++count;
        }
    if (count == 0) return;
    float mean[3];
    for (int k = 0; k < 3; ++k) mean[k] = float(sum[k] / count);
    for (long y = y0; y < y1; ++y)
        for (long x = x0; x < x1; ++x) {
            const unsigned short* t = texel(x, y);
            if (t[0] == 0) continue;
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            for (int k = 0; k < 3; ++k) {
                const float mix = mean[k] * (1.0f - L.T) + float(src[i + k]) * L.T;
                // x texel x 1.5 / 65535 in double: a texel of 43690 then keeps the colour exactly.
                const double v = double(mix) * double(t[k]) * 1.5 / 65535.0;
                effect[i + k] = v >= 65535.0 ? 65535 : static_cast<unsigned short>(v);
            }
        }
}

inline MP_Color3f cubeColour(const unsigned short* s, const unsigned short* e)
{
    const float m = MP_OperatorLUT[static_cast<int>(float(int(s[0]) + int(s[1]) + int(s[2])) * 0.33333f) & 0xFFFF];
    const float n = 1.0f - m;
    float v[3];
    for (int k = 0; k < 3; ++k) v[k] = std::min(1.0f, (float(s[k]) * n + float(e[k]) * m) / 65535.0f);
    return {v[0], v[1], v[2]};
}

}   // namespace

void MP_Worker_CubifyPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        const unsigned short* e = c.effectImage + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            const MP_Color3f v = cubeColour(s + 3 * x, e + 3 * x);
            d[3 * x] = MP_FloatToUShort(v.r);
            d[3 * x + 1] = MP_FloatToUShort(v.g);
            d[3 * x + 2] = MP_FloatToUShort(v.b);
        }
    }
}

void MP_Worker_CubifyFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        const unsigned short* e = c.effectImage + row;
        // The effect reads only its own source pixel, which the row form has not written yet.
        MP_blendRow(s, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [s, e](MP_Color3f, int x) { return cubeColour(s + 3 * x, e + 3 * x); });
    }
}

int MP_MT_calcPixelCubify(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    CubeLattice L{};
    L.C = countWithin(7.0f * MP_ArtisticRowValue(params, 0, 0.43f) + 1.0f, 1, 8);
    L.T = MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.0f));
    const int b = countWithin(8.0f * MP_ArtisticRowValue(params, 2, 0.125f) + 0.05f, 0, 8);
    L.D = b + 2 * L.C + 1;
    // A texture that cannot hold this size's sprite counts as missing: no sprite read leaves it.
    L.texture = static_cast<const unsigned short*>(MP_GetTextureData(kCubeTextureSlot));
    L.textureWidth = MP_GetTextureWidth(kCubeTextureSlot);
    if (!L.texture || MP_GetTextureBytesPerPixel(kCubeTextureSlot) != 6 || L.textureWidth < 2 * L.D ||
        MP_GetTextureHeight(kCubeTextureSlot) < kCubeSpriteRows * L.C)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* effect = MP_GetBuffer(bytes);
    if (!effect)
        return MP_OUTOFMEMORY;

    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kCubeCombo, kCubeGeometry, &blended))
        return MP_OUTOFMEMORY;
    c.effectImage = effect;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow3, block);

    // Rows of cells 2D - C apart, every other row shifted by D; a later cell overwrites an earlier one.
    std::memset(effect, 0, bytes);
    const long D = L.D, step = 2 * D - L.C;
    for (long j = 0;; ++j) {
        const long cy = -2 * D + j * step;
        if (cy >= long(height) + 2 * D || MP_UI_GetAbort())
            break;
        const bool shifted = (j % 2) == 1;
        const long limit = long(width) + (shifted ? 3 * D : 2 * D);
        for (long cx = shifted ? -D : -2 * D; cx < limit; cx += 2 * D) drawCell(L, width, height, src, effect, cx, cy);
    }
    MP_FrameRunBandPasses(blended ? MP_Worker_CubifyFull : MP_Worker_CubifyPlain, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterKaleidoscopePaintingCubesDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelKaleidoskop", MP_MT_calcPixelKaleidoskop);
    ok = MP_RegisterDriver("MP_calcPixelPointilize", MP_MT_calcPixelPointilize) && ok;
    ok = MP_RegisterDriver("MP_calcPixelCubify", MP_MT_calcPixelCubify) && ok;
    return ok;
}
