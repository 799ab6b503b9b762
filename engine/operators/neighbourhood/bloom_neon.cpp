#include "bloom_neon.h"

#include "blur_family.h"
#include "chromatic_aberration.h"
#include "colour_map.h"
#include "common/log.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "vector_level.h"
#include "white_balance.h"
#include "window_run.h"
#include "float_lanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <immintrin.h>

namespace {

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// The glow added to one channel: the darkened value plus the colour by the mask, clamped above only.
inline float neonValue(float darkened, float colour, float m)
{
    const float o = darkened + colour * m;
    return o > 1.0f ? 1.0f : o;
}

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr int kPowerBits = 0xF00;             // option-word bits that make the colour map write weights

// The walk's sums of one pixel (x, y): S the weighted grey samples, W the weights, both in the walk's order.
template <bool Interior>
inline void bloomSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, float& S, float& W)
{
    const unsigned short* grey = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    S = 0.0f;
    W = 0.0f;
    auto add = [&](int kx, int ky, int column, int row) {
        const float k = MP_KernelTableAt(ky, kx);
        S += k * float(grey[std::size_t(row) * width + std::size_t(column)]);
        W += k;
    };
    if (Interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
}

// The mean grey L of a walk from its sums, for a pixel of grey Y.
inline float bloomMean(float S, float W, int Y)
{
    // A walk that sampled nothing has no mean: the pixel's own luminance stands in (0/0 would be NaN).
    return W > 0.0f ? float(float(kInv65535 / W) * S) : float(Y) * kInv65535;
}

// The bloom of a pixel of grey Y and mean L on normalised source values c0; every intermediate a float.
inline MP_Color3f bloomFromMean(const MP_NeighbourhoodContext& c, float L, int Y, MP_Color3f c0)
{
    const float sq = MP_SqrtTable[Y];
    const float q = sq / (float(float(Y) * kInv65535) + 0.001f);
    const float v = 1.0f + (c.bloomTemperature[0] + c.bloomTemperature[1] + c.bloomTemperature[2]) * 0.33333f;
    const float a = c.bloomStrength;
    const float G = MP_CurveTable[Y];
    const float col[3] = {c0.r, c0.g, c0.b};
    float o[3];
    for (int k = 0; k < 3; ++k) {
        const float b = (q * col[k] + (1.0f - sq)) * L * (v - c.bloomTemperature[k]);
        const float b2 = b * b;
        const float e = col[k] * (1.0f - a) + 1.7f * b2 * a;
        o[k] = e * G + col[k] * (1.0f - G);
    }
    return MP_Color3f{o[0], o[1], o[2]};
}

// The bloom of one pixel (x, y) on normalised source values c0.
template <bool Interior>
inline MP_Color3f bloomValue(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, MP_Color3f c0)
{
    float S, W;
    bloomSums<Interior>(c, params, x, y, S, W);
    const int Y = c.maskBuffer[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
    return bloomFromMean(c, bloomMean(S, W, Y), Y, c0);
}

// The sums of 4 or 8 neighbouring interior pixels from x on, one lane each, in the scalar walk's order and
// rounding: every lane's S is that pixel's own to the bit. W is the same for every interior pixel of a row. One
// body for the SSE2 and the AVX2 build (a macro: the wide loads may only be inlined into a function built for
// them).
#define MP_BLOOM_LANE_SUMS(V, LOAD)                                                                      \
    {                                                                                                    \
        const unsigned short* grey = c.maskBuffer;                                                       \
        const std::size_t width = std::size_t(c.width);                                                  \
        const int step = c.loopStep;                                                                     \
        int y1, y2;                                                                                      \
        MP_FrameWalkRows(y, c.kernelRadius, step, c.height, c.panorama, &y1, &y2);                       \
        V s = {};                                                                                        \
        float w = 0.0f;                                                                                  \
        for (int ky = y1; ky <= y2; ky += step) {                                                        \
            const int lx = MP_FrameRowHalfWidth(params, ky);                                             \
            const unsigned short* row = grey + std::size_t(y + ky) * width + std::size_t(x);             \
            for (int kx = -lx; kx <= lx; kx += step) {                                                   \
                const float k = MP_KernelTableAt(ky, kx);                                                \
                s += k * LOAD(row + kx);                                                                 \
                w += k;                                                                                  \
            }                                                                                            \
        }                                                                                                \
        S = s;                                                                                           \
        W = w;                                                                                           \
    }
#define MP_LOAD4(p) ((FloatLanes4)_mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_loadl_epi64((const __m128i*)(p)), _mm_setzero_si128())))
#define MP_LOAD8(p) ((FloatLanes8)_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(_mm_loadu_si128((const __m128i*)(p)))))

void bloomLaneSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, FloatLanes4& S, float& W)
MP_BLOOM_LANE_SUMS(FloatLanes4, MP_LOAD4)

__attribute__((target("avx2"))) void bloomLaneSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x,
                                                   int y, FloatLanes8& S, float& W)
MP_BLOOM_LANE_SUMS(FloatLanes8, MP_LOAD8)

#undef MP_LOAD4
#undef MP_LOAD8
#undef MP_BLOOM_LANE_SUMS

bool s_pixelByPixel = false;   // each pixel's walk on its own, as before the lanes: the reference form

// The interior columns of the bloom's walks in this run: [*start, *end), empty in panorama mode.
void bloomInterior(const MP_NeighbourhoodContext& c, const MP_Params* params, int* start, int* end)
{
    *start = *end = 0;
    if (c.panorama == 0)
        MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), start, end);
    if (*end <= *start)
        *start = *end = c.width;
}

// Rows of the bloom with the walks' means formed first, chunk by chunk of a row: lanes of N pixels through the
// interior, each other pixel alone; then every pixel of the chunk from its mean, plain or blended.
template <bool Blend, class V, int N>
void bloomLaneRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* params = t.params;
    int interiorStart, interiorEnd;
    bloomInterior(c, params, &interiorStart, &interiorEnd);
    constexpr int kChunk = 256;
    float mean[kChunk];
    const unsigned short* grey = c.maskBuffer;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x0 = 0; x0 < c.width; x0 += kChunk) {
            const int x1 = std::min(c.width, x0 + kChunk);
            for (int x = x0; x < x1;) {
                const bool interior = x >= interiorStart && x < interiorEnd;
                float S, W;
                if (interior && x + N <= std::min(interiorEnd, x1)) {
                    V lanes;
                    bloomLaneSums(c, params, x, y, lanes, W);
                    for (int l = 0; l < N; ++l) mean[x - x0 + l] = bloomMean(lanes[l], W, grey[row + std::size_t(x + l)]);
                    x += N;
                    continue;
                }
                if (interior)
                    bloomSums<true>(c, params, x, y, S, W);
                else
                    bloomSums<false>(c, params, x, y, S, W);
                mean[x - x0] = bloomMean(S, W, grey[row + std::size_t(x)]);
                ++x;
            }
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = 3 * (row + std::size_t(x));
                const int Y = grey[row + std::size_t(x)];
                const float L = mean[x - x0];
                if (Blend) {
                    MP_FrameBlendPixel(c, params, 5, x, y, c.sourcePixels + i, c.imagePixels + i,
                                       [&](MP_Color3f c0) { return bloomFromMean(c, L, Y, c0); });
                } else {
                    const unsigned short* s = c.sourcePixels + i;
                    const MP_Color3f o = bloomFromMean(
                        c, L, Y, {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])});
                    unsigned short* out = c.imagePixels + i;
                    out[0] = MP_FloatToUShort(o.r > 1.0f ? 1.0f : o.r);
                    out[1] = MP_FloatToUShort(o.g > 1.0f ? 1.0f : o.g);
                    out[2] = MP_FloatToUShort(o.b > 1.0f ? 1.0f : o.b);
                }
            }
        }
    }
}

template <bool Blend>
void bloomRows(TaskFuncParams t)
{
    if (MP_GetVectorLevel() >= MP_VectorAvx2)
        bloomLaneRows<Blend, FloatLanes8, 8>(t);
    else
        bloomLaneRows<Blend, FloatLanes4, 4>(t);
}

template <bool Interior>
inline void bloomPlain(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(y) * std::size_t(c.width) + std::size_t(x));
    const unsigned short* s = c.sourcePixels + i;
    const MP_Color3f o =
        bloomValue<Interior>(c, params, x, y, {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])});
    unsigned short* out = c.imagePixels + i;
    out[0] = MP_FloatToUShort(o.r > 1.0f ? 1.0f : o.r);
    out[1] = MP_FloatToUShort(o.g > 1.0f ? 1.0f : o.g);
    out[2] = MP_FloatToUShort(o.b > 1.0f ? 1.0f : o.b);
}

struct OwnedMap {
    unsigned short* map = nullptr;
    ~OwnedMap() { MP_Free(map); }
};

int runImageBloom(int width, int height, unsigned short* src, unsigned short* dst, int srcBpp, int dstBpp,
                  MP_Params* params)
{
    const char* key = "MP_calcPixelImageBloom";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius and step; the kernel weights scaled by 1 / r^2, so the mean is practically unweighted.
    int step = 1;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, nullptr);
    const float weightScale = 1.0f / float(r * r);

    // 2. Scratch block (the result image, then the grey plane) and the colour map.
    const int outBpp = dstBpp > 0 ? dstBpp : 6;
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, outBpp + 2));
    OwnedMap map;
    map.map = scratch ? static_cast<unsigned short*>(MP_Malloc(imageBytes)) : nullptr;
    if (!scratch || !map.map) {
        MP_FrameLogFailure(key, "scratch block or colour map not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    unsigned short* grey = scratch + imageBytes / sizeof(unsigned short);

    // 3. The colour map only for a weighting mode: without a power bit it would stay unwritten.
    const int options = MP_UI_GetVariantOptions();
    const bool useMap = options > 0 && (options & kPowerBits) != 0;
    if (useMap)
        MP_TMcalcColmap(params->p[0][0], src, map.map, width, height, srcBpp, dstBpp);

    MP_FrameWrapTable wrap;
    const int panorama = MP_UI_GetPanoramaMode() != 0 ? 1 : 0;
    if (panorama && !MP_FrameBuildWrap(wrap, key, width))
        return MP_OUTOFMEMORY;

    // 4. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, 5, params))
        return MP_OUTOFMEMORY;

    // 5. Kernel table, gradation curve, luminance plane.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.loopStep = step;
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.maskBuffer = grey;
    c.secondImage = useMap ? map.map : nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToGrey16, block, height);

    // 6. The white of the temperature (the list shows up to 14500 K; the mapping runs to 16500 K).
    const float T = MP_FrameSlider01(params->p[2][0]) * 15500.0f + 1000.0f;
    MP_KelvinToRGB(T, &c.bloomTemperature[0], &c.bloomTemperature[1], &c.bloomTemperature[2]);
    c.bloomStrength = MP_FrameSlider01(params->p[1][0]) * 0.5f;

    // 7. Band passes, progress after every pass.
    c.secondImage = nullptr;
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    const bool blended = MP_FrameSetLayerBlend(&c, params, 4);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_ImageBloomBlendSlice : MP_MT_ImageBloomSlice, block, height,
                          MP_ProgressCadence::EveryPass);

    // 8. The result into dst (skipped after a cancel); the map is freed by OwnedMap.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    c.wrapColumns = nullptr;
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

int runNeonLight(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = "MP_calcPixelNeonLight";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    const float g = MP_FrameSlider01(params->p[0][0]) * 5.0f;
    const float s = MP_FrameSlider01(params->p[1][0]) * 0.1f + 0.025f;
    const float e = 1.0f + 10.0f * static_cast<float>(std::pow(MP_FrameSlider01(params->p[2][0]), 2.0f));

    // 1. The mask plane at the start of the scratch block. Without it there is no glow to add: a failure.
    unsigned short* mask = MP_GetBuffer(MP_FrameImageBytes(width, height, 6));
    if (!mask) {
        MP_FrameLogFailure(key, "scratch block not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 2. Geometry.
    if (!MP_FramePrepareGeometry(key, width, height, 5, params))
        return MP_OUTOFMEMORY;

    // 3. The darkening curve (the pass also marks the cached power table stale).
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    MP_FrameSetImages(c, width, height, src, dst, mask);
    c.powExponent = e;
    c.neonGain = g / 32767.0f;
    c.neonColour[0] = params->p[3][2];
    c.neonColour[1] = params->p[3][3];
    c.neonColour[2] = params->p[3][4];
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunPowTablePass(block);

    // 4. The colour-match mask, no progress.
    MP_FrameRunBandPasses(MP_MT_NeonLightMaskSlice, block, height, MP_ProgressCadence::None);
    if (MP_UI_GetAbort()) {
        c.maskBuffer = nullptr;
        return MP_SUCCESS;   // cancelled before dst was written
    }

    // 5. The mask blurred in place; an unblurred mask must not become the image.
    const float R = std::max(float(std::max(width, height)) * s * 0.48f - 1.0f, 2.0f);
    short* plane = reinterpret_cast<short*>(mask);
    const int blurred = MP_FrameBlurPlane(plane, width, height, R, 2);
    if (blurred != MP_SUCCESS) {
        c.maskBuffer = nullptr;
        MP_FrameLogFailure(key, "mask blur failed", blurred);
        return MP_OUTOFMEMORY;
    }

    // 6. The glow into dst, progress after every eighth pass.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 4);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPasses(blended ? MP_MT_NeonLightBlendSlice : MP_MT_NeonLightSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    c.maskBuffer = nullptr;
    return MP_SUCCESS;
}

}   // namespace

void MP_MT_ImageBloomSlice(TaskFuncParams t)
{
    if (!s_pixelByPixel) {
        bloomRows<false>(t);
        return;
    }
    const MP_NeighbourhoodContext& c = ctx(t);
    int interiorStart, interiorEnd;
    bloomInterior(c, t.params, &interiorStart, &interiorEnd);
    // Columns whose kernel cannot leave the image walk without clipping; the samples are the same.
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < interiorStart; ++x) bloomPlain<false>(c, t.params, x, y);
        for (int x = interiorStart; x < interiorEnd; ++x) bloomPlain<true>(c, t.params, x, y);
        for (int x = interiorEnd; x < c.width; ++x) bloomPlain<false>(c, t.params, x, y);
    }
}

void MP_MT_ImageBloomBlendSlice(TaskFuncParams t)
{
    if (!s_pixelByPixel) {
        bloomRows<true>(t);
        return;
    }
    const MP_NeighbourhoodContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (row + std::size_t(x));
            MP_FrameBlendPixel(c, t.params, 5, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f c0) { return bloomValue<false>(c, t.params, x, y, c0); });
        }
    }
}

void MP_ImageBloomPixelByPixel(bool on)
{
    s_pixelByPixel = on;
}

void MP_MT_NeonLightMaskSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Vector3f m =
        MP_NormalizeVector(c.neonColour[0] + 0.001f, c.neonColour[1] + 0.001f, c.neonColour[2] + 0.001f);
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width);
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width);
    for (std::size_t i = first; i < last; ++i) {
        const unsigned short* v = c.sourcePixels + 3 * i;
        const MP_Vector3f n = MP_NormalizeVector(MP_UShortToFloat(v[0]) + 0.001f, MP_UShortToFloat(v[1]) + 0.001f,
                                                 MP_UShortToFloat(v[2]) + 0.001f);
        const float d = std::max({std::fabs(m.x - n.x), std::fabs(m.y - n.y), std::fabs(m.z - n.z)});
        float w = (1.0f - d) - 0.4f;
        if (!(w > 0.0f))
            w = 0.0f;
        w = w / 0.6f;
        w = w * w * w * w;
        if (w > 1.0f)
            w = 1.0f;
        c.maskBuffer[i] = static_cast<unsigned short>(int(w * 32767.0f));
    }
}

void MP_MT_NeonLightSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float k = c.neonGain;
    const std::size_t first = std::size_t(t.start) * std::size_t(c.width);
    const std::size_t last = std::size_t(t.end) * std::size_t(c.width);
    for (std::size_t i = first; i < last; ++i) {
        const float m = float(static_cast<short>(c.maskBuffer[i])) * k;
        const unsigned short* v = c.sourcePixels + 3 * i;
        unsigned short* out = c.imagePixels + 3 * i;
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = MP_FloatToUShort(neonValue(MP_PowTable[v[ch]], c.neonColour[ch], m));
    }
}

void MP_MT_NeonLightBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const float k = c.neonGain;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            const float m = float(static_cast<short>(c.maskBuffer[i])) * k;
            MP_FrameBlendPixel(c, t.params, 5, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                               [&](MP_Color3f c0) {
                                   auto channel = [&](float v, int ch) {
                                       return neonValue(MP_PowTable[MP_FrameTableIndex(65535.0f * v)], c.neonColour[ch], m);
                                   };
                                   return MP_Color3f{channel(c0.r, 0), channel(c0.g, 1), channel(c0.b, 2)};
                               });
        }
    }
}

int MP_MT_calcPixelImageBloom(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params)
{
    return runImageBloom(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
}

int MP_MT_calcPixelNeonLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    return runNeonLight(width, height, src, dst, params);
}

bool MP_RegisterBloomNeonDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelImageBloom", MP_MT_calcPixelImageBloom);
    ok = MP_RegisterDriver("MP_calcPixelNeonLight", MP_MT_calcPixelNeonLight) && ok;
    return ok;
}
