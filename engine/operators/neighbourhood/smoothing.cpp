#include "smoothing.h"

#include "bilateral_lanes.h"
#include "bilateral_walk.h"
#include "blur_family.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"
#include "window_run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr float kChannelSmoothOffset = 0.05f;   // the channel smoothing's range weights: 1 / (|d| / 65535 + offset)

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// ---- Channel smoothing ---------------------------------------------------------------------------------

// Pixel i of the plain channel smoothing from its window sums.
inline void channelSmoothStore(const MP_NeighbourhoodContext& c, std::size_t i, const MP_BilateralSums& s)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    unsigned short* out = c.imagePixels + 3 * i;
    if (!(s.sw > 0.0f)) {
        // No neighbour sampled: the pixel stays as it is rather than fading towards black.
        out[0] = v[0];
        out[1] = v[1];
        out[2] = v[2];
        return;
    }
    const float inv = 1.0f / s.sw;
    for (int k = 0; k < 3; ++k) {
        const float strength = c.smoothStrength[k];
        // A convex mix of samples 0..65535; the store only guards the last float step.
        out[k] = MP_FrameStore16(float(v[k]) * (1.0f - strength) + strength * s.sc[k] * inv);
    }
}

template <bool Interior>
inline void channelSmoothPlain(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x,
                               int y)
{
    channelSmoothStore(c, i, MP_bilateralSums<Interior, false>(c, params, x, y, c.maskBuffer[i]));
}

// Pixel i of the blending channel smoothing; sums() gives its window sums where the blend asks for the colour.
template <class Sums>
inline void channelSmoothBlendWith(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x,
                                   int y, Sums&& sums)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    MP_FrameBlendPixel(c, params, 5, x, y, v, c.imagePixels + 3 * i, [&](MP_Color3f c0) {
        const MP_BilateralSums s = sums();
        if (!(s.sw > 0.0f))
            return c0;   // no neighbour sampled: the source colour
        const float inv = 1.0f / s.sw;
        const float scale = inv * kInv65535;
        const float col0[3] = {c0.r, c0.g, c0.b};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float strength = c.smoothStrength[k];
            e[k] = col0[k] * (1.0f - strength) + strength * (s.sc[k] * scale);
        }
        return MP_Color3f{e[0], e[1], e[2]};
    });
}

template <bool Interior>
inline void channelSmoothBlend(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x,
                               int y)
{
    channelSmoothBlendWith(c, params, i, x, y,
                           [&] { return MP_bilateralSums<Interior, false>(c, params, x, y, c.maskBuffer[i]); });
}

bool s_channelSmoothPixelByPixel = false;

// The interior pixels N at a time: their window sums side by side (MP_LaneSumsOf), the mix and the store pixel
// by pixel. The sums hang on the grey plane alone, never on the colour the blend hands over.
template <bool Blend, int N>
void channelSmoothLaneRows(const TaskFuncParams& t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* params = t.params;
    MP_LaneSumRows<N, false, true>(
        c, t, c.opInt[0], MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN, kChannelSmoothOffset,
        [&](std::size_t i, int x, int y, int, const MP_LaneSums<N>& lanes, int j) {
            MP_BilateralSums s;
            s.sw = lanes.sw[j];
            for (int k = 0; k < 3; ++k) s.sc[k] = lanes.sc[k][j];
            if constexpr (Blend)
                channelSmoothBlendWith(c, params, i, x, y, [&] { return s; });
            else
                channelSmoothStore(c, i, s);
        },
        [&](std::size_t i, int x, int y, bool interior) {
            if constexpr (Blend) {
                if (interior)
                    channelSmoothBlend<true>(c, params, i, x, y);
                else
                    channelSmoothBlend<false>(c, params, i, x, y);
            } else {
                if (interior)
                    channelSmoothPlain<true>(c, params, i, x, y);
                else
                    channelSmoothPlain<false>(c, params, i, x, y);
            }
        });
}

template <bool Blend>
void channelSmoothRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    if (s_channelSmoothPixelByPixel)
        MP_BilateralSliceRows(c, t, [&](auto interior, std::size_t i, int x, int y) {
            if constexpr (Blend)
                channelSmoothBlend<decltype(interior)::value>(c, t.params, i, x, y);
            else
                channelSmoothPlain<decltype(interior)::value>(c, t.params, i, x, y);
        });
    else if (MP_LaneCount() == 8)
        channelSmoothLaneRows<Blend, 8>(t);
    else
        channelSmoothLaneRows<Blend, 4>(t);
}

// ---- Edge-keeping smoothing ----------------------------------------------------------------------------

template <bool Interior>
inline void imageSmoothPlain(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x, int y)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    unsigned short* out = c.imagePixels + 3 * i;
    const int g0 = c.maskBuffer[i];
    const MP_BilateralSums s = MP_bilateralSums<Interior, true>(c, params, x, y, g0);
    if (!(s.sw > 0.0f)) {
        out[0] = v[0];   // no neighbour sampled: nothing to divide by, the pixel stays
        out[1] = v[1];
        out[2] = v[2];
        return;
    }
    const float inv = 1.0f / s.sw;
    const float I = s.sp * inv;   // weighted mean of (|d| / 65535)^q: near 0 where the neighbours are alike
    const float K = MP_CurveTable[g0];
    const float A = K * I + 1.0f - K;
    const float B = K * inv * (1.0f - I);
    for (int k = 0; k < 3; ++k) out[k] = MP_FrameStore16(float(v[k]) * A + s.sc[k] * B);
}

template <bool Interior>
inline void imageSmoothBlend(const MP_NeighbourhoodContext& c, const MP_Params* params, std::size_t i, int x, int y)
{
    const unsigned short* v = c.sourcePixels + 3 * i;
    MP_FrameBlendPixel(c, params, 4, x, y, v, c.imagePixels + 3 * i, [&](MP_Color3f c0) {
        const int g0 = c.maskBuffer[i];
        const MP_BilateralSums s = MP_bilateralSums<Interior, true>(c, params, x, y, g0);
        if (!(s.sw > 0.0f))
            return c0;
        const float inv = 1.0f / s.sw;
        const float I = s.sp * inv;
        const float K = MP_CurveTable[g0];
        const float col0[3] = {c0.r, c0.g, c0.b};
        float e[3];
        for (int k = 0; k < 3; ++k) {
            const float mean = s.sc[k] * inv / 65535.0f;
            e[k] = K * (col0[k] * I + (1.0f - I) * mean) + (1.0f - K) * col0[k];
        }
        return MP_Color3f{e[0], e[1], e[2]};
    });
}

// ---- Drivers -------------------------------------------------------------------------------------------

enum class Bilateral { Channel, Image };

// The planes a run owns, freed on every way out. The scratch block belongs to the engine.
struct OwnedPlane {
    unsigned short* plane = nullptr;
    ~OwnedPlane() { MP_Free(plane); }
};

int runBilateral(Bilateral op, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const bool channel = op == Bilateral::Channel;
    const char* key = channel ? "MP_calcPixelChannelSmooth" : "MP_calcPixelImageSmooth";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int comboRow = channel ? 4 : 3;
    const int geometryRow = channel ? 5 : 4;

    // 1. Radius, step and the operator's values.
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    if (channel) {
        for (int k = 0; k < 3; ++k) c.smoothStrength[k] = params->p[1 + k][0];
    } else {
        c.powExponent = (params->p[1][0] * 0.999f + 0.001f) * 2.0f;
    }

    // 2. Grey plane, then the scratch block that receives the result (the workers write RGB48).
    MP_WindowRunBuffers run;
    if (!run.allocate(key, width, height))
        return MP_OUTOFMEMORY;

    // 3. Geometry: without its tables every weight would answer 0 and the run would change nothing.
    if (!MP_FramePrepareGeometry(key, width, height, geometryRow, params))
        return MP_OUTOFMEMORY;

    // 4. Kernel table, range tables, luminance plane.
    MP_BilateralSetContext(c, params, width, height, step, r, src, run.scratch, run.grey);
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The edge-keeping table worker writes MP_DiffPowTable and MP_DiffWeightTable, not MP_PowTable: no
    // power-table cache to mark stale.
    MP_FrameRunTablePass(channel ? MP_MT_ChannelSmoothDiffTableSlice : MP_MT_GradationPowTableSlice, block);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);

    // 5. Band passes, progress after every pass.
    c.panorama = run.panorama.on ? 1 : 0;
    c.wrapColumns = run.panorama.wrap.columns();
    const bool blended = MP_FrameSetLayerBlend(&c, params, comboRow);
    MP_SliceWorker worker = channel ? (blended ? MP_MT_ChannelSmoothBlendSlice : MP_MT_ChannelSmoothSlice)
                                    : (blended ? MP_MT_ImageSmoothBlendSlice : MP_MT_ImageSmoothSlice);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);

    // 6. The result into dst (skipped after a cancel); the grey plane is freed with the run's buffers.
    MP_FrameCopyResult(dst, run.scratch, run.imageBytes);
    c.wrapColumns = nullptr;   // the table dies with this run
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

// ---- Gaussian smoothing --------------------------------------------------------------------------------

int runGaussSmooth(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = "MP_calcPixelGaussSmooth";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius.
    const int m = MP_GaussSmoothRadius(params->p[0][0], width, height);

    // 2. Blurred plane.
    OwnedPlane blurred;
    blurred.plane = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)));
    if (!blurred.plane) {
        MP_FrameLogFailure(key, "blurred plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, 2, params))
        return MP_OUTOFMEMORY;

    // 4. Four box-blur rounds of radius m / 4 (below 4 the blur copies src). A blur that could not run leaves
    // the plane unwritten, which must not become the image.
    const int blur = MP_MT_BoxBlurRGB48(m, 4, width, height, src, blurred.plane, 6, 6);
    if (blur != MP_SUCCESS) {
        MP_FrameLogFailure(key, "box blur failed", blur);
        return MP_OUTOFMEMORY;
    }

    // 5. Band passes, progress after every pass.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.loopStep = params->loopstep;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.blurredImage = blurred.plane;
    c.opInt[0] = m;
    const bool blended = MP_FrameSetLayerBlend(&c, params, 1);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_GaussSmoothBlendSlice : MP_MT_GaussSmoothSlice, block, height,
                          MP_ProgressCadence::EveryPass);
    c.blurredImage = nullptr;
    // 6. The plane is freed by OwnedPlane.
    return MP_SUCCESS;
}

}   // namespace

// ---- Workers -------------------------------------------------------------------------------------------

void MP_MT_ChannelSmoothDiffTableSlice(TaskFuncParams t)
{
    const int end = std::min(t.end, MP_DIFF_TABLE_ORIGIN);
    for (int i = t.start; i < end; ++i) {
        const float w = 1.0f / (float(i) * kInv65535 + kChannelSmoothOffset);
        // Entries d = i and d = -i - 1: a negative difference reads the weight of |d| - 1.
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-i - 1) = w;
    }
}

void MP_MT_ChannelSmoothSlice(TaskFuncParams t) { channelSmoothRows<false>(t); }

void MP_MT_ChannelSmoothBlendSlice(TaskFuncParams t) { channelSmoothRows<true>(t); }

void MP_ChannelSmoothPixelByPixel(bool on)
{
    s_channelSmoothPixelByPixel = on;
}

void MP_MT_ImageSmoothSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    MP_BilateralSliceRows(c, t, [&](auto interior, std::size_t i, int x, int y) {
        imageSmoothPlain<decltype(interior)::value>(c, t.params, i, x, y);
    });
}

void MP_MT_ImageSmoothBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    MP_BilateralSliceRows(c, t, [&](auto interior, std::size_t i, int x, int y) {
        imageSmoothBlend<decltype(interior)::value>(c, t.params, i, x, y);
    });
}

void MP_MT_GaussSmoothSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width) * 3;
    // The blurred value through the normalise-and-truncate round trip, as every relative operator stores.
    for (std::size_t k = first; k < last; ++k)
        c.imagePixels[k] = MP_FloatToUShort(MP_UShortToFloat(c.blurredImage[k]));
}

void MP_MT_GaussSmoothBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            const unsigned short* b = c.blurredImage + i;
            MP_FrameBlendPixel(c, t.params, 2, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f) {
                return MP_Color3f{MP_UShortToFloat(b[0]), MP_UShortToFloat(b[1]), MP_UShortToFloat(b[2])};
            });
        }
    }
}

// ---- Entry points --------------------------------------------------------------------------------------

int MP_GaussSmoothRadius(float slider, int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    const float power = std::pow(slider, 1.3f);
    const double m = double(power) * double(MP_fmin(float(width), float(height))) * 0.48;
    if (!(m > 0.0))
        return 0;   // negative or NaN slider from a file
    constexpr double kLargest = double(1 << 30);
    return m >= kLargest ? (1 << 30) : int(m);
}

int MP_MT_calcPixelChannelSmooth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return runBilateral(Bilateral::Channel, width, height, src, dst, params);
}

int MP_MT_calcPixelImageSmooth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return runBilateral(Bilateral::Image, width, height, src, dst, params);
}

int MP_MT_calcPixelGaussSmooth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return runGaussSmooth(width, height, src, dst, params);
}

bool MP_RegisterSmoothingDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelChannelSmooth", MP_MT_calcPixelChannelSmooth);
    ok = MP_RegisterDriver("MP_calcPixelImageSmooth", MP_MT_calcPixelImageSmooth) && ok;
    ok = MP_RegisterDriver("MP_calcPixelGaussSmooth", MP_MT_calcPixelGaussSmooth) && ok;
    return ok;
}
