#include "local_contrast.h"

#include "chromatic_aberration.h"
#include "colour_map.h"
#include "common/log.h"
#include "denoise_minmax.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "gamma_tables.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "vector_level.h"
#include "window_run.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it
constexpr int kMaskFloor = 255;               // a mask value up to this leaves the pixel alone
constexpr int kPowerBits = 0xF00;             // option-word bits that make the colour map write weights

enum class Form { Plain, Mask, Precalc };

void logFailure(const char* key, const char* what, int code) { MP_FrameLogFailure(key, what, code); }

int truncRow(float v, int cap)
{
    if (!(v > 0.0f))
        return 0;
    return v >= float(cap) ? cap : int(v);
}

// Table index of a 16-bit-scale value: trunc(|v|), limited to 0..65535, NaN 0.
int auxIndex(float v)
{
    v = std::fabs(v);
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// The run's power and weight entries depend on nothing but their index: formed once (the first run waits
// for them), every run copies them into the shared tables instead of forming 65,536 powers again.
struct FixedEntries {
    float power[MP_AUX_TABLE_SIZE];
    float weight[MP_AUX_TABLE_SIZE];
    FixedEntries()
    {
        for (int i = 0; i < MP_AUX_TABLE_SIZE; ++i) {
            const float x = float(i) * kInv65535;
            power[i] = std::pow(x, 4.0f * x + 1.0f);
            weight[i] = 1.0f / (x + 0.01f);
        }
    }
};

const FixedEntries& fixedEntries()
{
    static const std::unique_ptr<const FixedEntries> entries = std::make_unique<const FixedEntries>();
    return *entries;
}

void tablesFromRow(TaskFuncParams t, int row)
{
    const float* r = t.params->p[row];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
    const int end = std::min(t.end, MP_AUX_TABLE_SIZE);
    if (end <= t.start)
        return;
    const FixedEntries& fixed = fixedEntries();
    std::memcpy(MP_AuxTable + t.start, fixed.power + t.start, std::size_t(end - t.start) * sizeof(float));
    for (int i = t.start; i < end; ++i) {
        const float w = fixed.weight[i];
        // Entries d = i and d = -i - 1: a negative difference reads the weight of |d| - 1.
        MP_DiffWeightAt(i) = w;
        MP_DiffWeightAt(-i - 1) = w;
    }
}

// Weighted sums over the neighbourhood of pixel (x, y) of the luminance plane.
struct Sums {
    float sw = 0.0f;
    float sg = 0.0f;
};

template <bool Interior>
Sums neighbourSums(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y, int g0)
{
    Sums s;
    const unsigned short* grey = c.maskBuffer;
    const std::size_t width = std::size_t(c.width);
    auto add = [&](int kx, int ky, int column, int row) {
        const int g = grey[std::size_t(row) * width + std::size_t(column)];
        const float w = MP_KernelTableAt(ky, kx) * MP_DiffWeightTable[g - g0 + MP_DIFF_TABLE_ORIGIN];
        s.sw += w;
        s.sg += w * float(g);
    };
    if (Interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    return s;
}

// The sums of eight neighbouring pixels x .. x + 7 of one row, walked side by side in SSE2 lanes (part of
// every x86-64): every pixel gets exactly the samples, products and additions of neighbourSums, in the same
// order, each rounded alone as the scalar operations round, while its neighbours' independent sums fill the
// time each addition waits for the one before. Interior pixels (Clipped = false) take every column of the
// walk; the others, outside panorama mode, only the columns inside the image, as the general walk clips
// them: a lane whose column lies outside adds a weight of 0, which leaves both of its sums as they are.
constexpr int kSideBySide = 8;

template <bool Clipped>
void neighbourSumsSideBySide(const MP_NeighbourhoodContext& c, const MP_Params* params, int x, int y,
                             const int* g0, Sums* sums)
{
    __m128 swLow = _mm_setzero_ps(), swHigh = _mm_setzero_ps();
    __m128 sgLow = _mm_setzero_ps(), sgHigh = _mm_setzero_ps();
    const float* weight[kSideBySide];   // weight[j][g] is the difference weight of g against the pixel's g0
    for (int j = 0; j < kSideBySide; ++j) weight[j] = MP_DiffWeightTable + MP_DIFF_TABLE_ORIGIN - g0[j];
    const int last = c.width - 1;
    const __m128i zero = _mm_setzero_si128();
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, c.loopStep, c.height, Clipped ? 0 : c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += c.loopStep) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const unsigned short* row = c.maskBuffer + std::size_t(y + ky) * std::size_t(c.width);
        for (int kx = -lx; kx <= lx; kx += c.loopStep) {
            const int first = x + kx;
            if (Clipped && (first + kSideBySide - 1 < 0 || first > last)) continue;   // no pixel of the group
            const __m128 k = _mm_set1_ps(MP_KernelTableAt(ky, kx));
            __m128 dwLow, dwHigh, gLow, gHigh;
            if (!Clipped || (first >= 0 && first + kSideBySide - 1 <= last)) {
                const unsigned short* grey = row + first;
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grey));
                gLow = _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero));
                gHigh = _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, zero));
                dwLow = _mm_setr_ps(weight[0][grey[0]], weight[1][grey[1]], weight[2][grey[2]], weight[3][grey[3]]);
                dwHigh = _mm_setr_ps(weight[4][grey[4]], weight[5][grey[5]], weight[6][grey[6]], weight[7][grey[7]]);
            } else {
                alignas(16) float dw[kSideBySide];
                alignas(16) float gf[kSideBySide];
                for (int j = 0; j < kSideBySide; ++j) {
                    const int column = first + j;
                    const bool inside = column >= 0 && column <= last;
                    const int g = inside ? row[column] : 0;
                    dw[j] = inside ? weight[j][g] : 0.0f;
                    gf[j] = float(g);
                }
                dwLow = _mm_load_ps(dw);
                dwHigh = _mm_load_ps(dw + 4);
                gLow = _mm_load_ps(gf);
                gHigh = _mm_load_ps(gf + 4);
            }
            const __m128 wLow = _mm_mul_ps(k, dwLow);
            const __m128 wHigh = _mm_mul_ps(k, dwHigh);
            swLow = _mm_add_ps(swLow, wLow);
            swHigh = _mm_add_ps(swHigh, wHigh);
            sgLow = _mm_add_ps(sgLow, _mm_mul_ps(wLow, gLow));
            sgHigh = _mm_add_ps(sgHigh, _mm_mul_ps(wHigh, gHigh));
        }
    }
    alignas(16) float sw[kSideBySide];
    alignas(16) float sg[kSideBySide];
    _mm_store_ps(sw, swLow);
    _mm_store_ps(sw + 4, swHigh);
    _mm_store_ps(sg, sgLow);
    _mm_store_ps(sg + 4, sgHigh);
    for (int j = 0; j < kSideBySide; ++j) sums[j] = Sums{sw[j], sg[j]};
}

// The interior sums of eight or sixteen pixels in AVX2 lanes, on processors that have it: the same samples,
// products and additions per pixel as neighbourSums, in the same order and each rounded alone, eight pixels
// to a register. The difference weight is formed in the lanes exactly as the table pass forms the entry it
// would read, 1 / (i x (1/65535) + 0.01) with i = |d| for d >= 0 and |d| - 1 below (every step rounds as
// the scalar float operation does), which is cheaper than eight table loads and their inserts; a second
// group of eight, when its mask asks for it too, walks along in a register of its own.
template <int Groups>
__attribute__((target("avx2"))) void interiorSumsWide(const MP_NeighbourhoodContext& c, const MP_Params* params,
                                                      int x, int y, const int* g0, Sums* sums)
{
    __m256 sw[Groups], sg[Groups];
    __m256i origin[Groups];
    for (int g = 0; g < Groups; ++g) {
        sw[g] = _mm256_setzero_ps();
        sg[g] = _mm256_setzero_ps();
        origin[g] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g0 + 8 * g));
    }
    const __m256 one = _mm256_set1_ps(1.0f), inv = _mm256_set1_ps(kInv65535), hundredth = _mm256_set1_ps(0.01f);
    const int step = c.loopStep;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, step, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const unsigned short* row = c.maskBuffer + std::size_t(y + ky) * std::size_t(c.width) + x;
        for (int kx = -lx; kx <= lx; kx += step) {
            const __m256 k = _mm256_set1_ps(MP_KernelTableAt(ky, kx));
            for (int g = 0; g < Groups; ++g) {
                const __m256i grey =
                    _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + kx + 8 * g)));
                const __m256i d = _mm256_sub_epi32(grey, origin[g]);
                const __m256i i = _mm256_xor_si256(d, _mm256_srai_epi32(d, 31));   // d >= 0 ? d : -d - 1
                const __m256 dw = _mm256_div_ps(one, _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(i), inv), hundredth));
                const __m256 w = _mm256_mul_ps(k, dw);
                sw[g] = _mm256_add_ps(sw[g], w);
                sg[g] = _mm256_add_ps(sg[g], _mm256_mul_ps(w, _mm256_cvtepi32_ps(grey)));
            }
        }
    }
    for (int g = 0; g < Groups; ++g) {
        alignas(32) float a[8];
        alignas(32) float b[8];
        _mm256_store_ps(a, sw[g]);
        _mm256_store_ps(b, sg[g]);
        for (int j = 0; j < 8; ++j) sums[8 * g + j] = Sums{a[j], b[j]};
    }
}

// The sixteen pixels of two groups in one AVX-512 register, where the processor has it: per lane the same
// operations as above. (The masked forms of the conversions and the shift, with every lane set, only keep
// the compiler from warning about the unset lanes of the plain forms.)
__attribute__((target("avx512f"))) void interiorSums16(const MP_NeighbourhoodContext& c, const MP_Params* params,
                                                       int x, int y, const int* g0, Sums* sums)
{
    constexpr __mmask16 kAll = 0xFFFF;
    __m512 sw = _mm512_setzero_ps(), sg = _mm512_setzero_ps();
    const __m512i origin = _mm512_loadu_si512(g0);
    const __m512 one = _mm512_set1_ps(1.0f), inv = _mm512_set1_ps(kInv65535), hundredth = _mm512_set1_ps(0.01f);
    const int step = c.loopStep;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, step, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const unsigned short* row = c.maskBuffer + std::size_t(y + ky) * std::size_t(c.width) + x;
        for (int kx = -lx; kx <= lx; kx += step) {
            const __m512 k = _mm512_set1_ps(MP_KernelTableAt(ky, kx));
            const __m512i grey =
                _mm512_maskz_cvtepu16_epi32(kAll, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + kx)));
            const __m512i d = _mm512_sub_epi32(grey, origin);
            const __m512i i = _mm512_xor_si512(d, _mm512_maskz_srai_epi32(kAll, d, 31));   // d >= 0 ? d : -d - 1
            const __m512 x = _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, i), inv), hundredth);
            const __m512 w = _mm512_mul_ps(k, _mm512_div_ps(one, x));
            sw = _mm512_add_ps(sw, w);
            sg = _mm512_add_ps(sg, _mm512_mul_ps(w, _mm512_maskz_cvtepi32_ps(kAll, grey)));
        }
    }
    alignas(64) float a[16];
    alignas(64) float b[16];
    _mm512_store_ps(a, sw);
    _mm512_store_ps(b, sg);
    for (int j = 0; j < 16; ++j) sums[j] = Sums{a[j], b[j]};
}

// The sums of the first n (8 or 16) pixels x .. x + n - 1 near the left or right border, outside panorama
// mode, in AVX-512 lanes: the walk of the clipped neighbourSums, whose columns outside the image a lane
// skips by adding a weight of 0 (its sums stay as they are). The lanes of a walk column that lie inside
// the image are a run; the masked load reads only their samples.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void clippedSums16(const MP_NeighbourhoodContext& c,
                                                                        const MP_Params* params, int x, int y,
                                                                        int n, const int* g0, Sums* sums)
{
    constexpr __mmask16 kAll = 0xFFFF;
    __m512 sw = _mm512_setzero_ps(), sg = _mm512_setzero_ps();
    alignas(64) int origins[16] = {};
    for (int j = 0; j < n; ++j) origins[j] = g0[j];
    const __m512i origin = _mm512_load_si512(origins);
    const __m512 one = _mm512_set1_ps(1.0f), inv = _mm512_set1_ps(kInv65535), hundredth = _mm512_set1_ps(0.01f);
    const int step = c.loopStep;
    const int last = c.width - 1;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, step, c.height, 0, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += step) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const unsigned short* row = c.maskBuffer + std::size_t(y + ky) * std::size_t(c.width);
        for (int kx = -lx; kx <= lx; kx += step) {
            const int first = x + kx;
            const int lo = std::max(0, -first), hi = std::min(n - 1, last - first);
            if (lo > hi) continue;   // no pixel of the group has this column inside the image
            const __mmask16 inside = __mmask16((2u << hi) - (1u << lo));
            const __m512 k = _mm512_set1_ps(MP_KernelTableAt(ky, kx));
            const __m512i grey = _mm512_maskz_cvtepu16_epi32(kAll, _mm256_maskz_loadu_epi16(inside, row + first));
            const __m512i d = _mm512_sub_epi32(grey, origin);
            const __m512i i = _mm512_xor_si512(d, _mm512_maskz_srai_epi32(kAll, d, 31));
            const __m512 q = _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAll, i), inv), hundredth);
            const __m512 w = _mm512_maskz_mul_ps(inside, k, _mm512_div_ps(one, q));
            sw = _mm512_add_ps(sw, w);
            sg = _mm512_add_ps(sg, _mm512_mul_ps(w, _mm512_maskz_cvtepi32_ps(kAll, grey)));
        }
    }
    alignas(64) float a[16];
    alignas(64) float b[16];
    _mm512_store_ps(a, sw);
    _mm512_store_ps(b, sg);
    for (int j = 0; j < n; ++j) sums[j] = Sums{a[j], b[j]};
}

// Vector width of the sums, by the engine's vector level: 128 (SSE2, every x86-64), 256 (AVX2) or 512
// (AVX-512 F, BW and VL).
int vectorBits()
{
    switch (MP_GetVectorLevel()) {
    case MP_VectorAvx512: return 512;
    case MP_VectorAvx2: return 256;
    default: return 128;
    }
}

template <int GeometryRow>
void blendRows(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const MP_Params* params = t.params;
    const float s = c.lcStrength;
    MP_FrameForSliceColumns(c, t, 0, c.width, [&](std::size_t i, int x, int y, bool interior) {
        const int g0 = c.maskBuffer[i];
        const int m = c.valueBuffer[i];
        const unsigned short* src = c.sourcePixels + 3 * i;
        unsigned short* dst = c.imagePixels + 3 * i;
        MP_FrameBlendPixel(c, params, GeometryRow, x, y, src, dst, [&](MP_Color3f c0) {
            if (m <= kMaskFloor)
                return c0;
            const Sums sums = interior ? neighbourSums<true>(c, params, x, y, g0)
                                       : neighbourSums<false>(c, params, x, y, g0);
            const float l0 = float(g0) * kInv65535;
            // No sample (the step grid missed every column of a tiny image): the pixel's own luminance
            // stands for the mean, as in a flat neighbourhood.
            const float mean = sums.sw > 0.0f ? sums.sg * kInv65535 * (1.0f / sums.sw) : l0;
            const float d = l0 - mean;
            const float t = MP_AuxTable[auxIndex(std::fabs(d) * 65535.0f)];
            const float l = d >= 0.0f ? l0 + s * t : l0 - s * t;
            const float ratio = l / (l0 + 0.001f);
            const MP_Color3f cc{std::clamp(c0.r * ratio, 0.0f, 1.0f), std::clamp(c0.g * ratio, 0.0f, 1.0f),
                                std::clamp(c0.b * ratio, 0.0f, 1.0f)};
            const float yw = MP_CurveTable[g0] * float(m) * kInv65535;
            const float ny = 1.0f - yw;
            return MP_Color3f{cc.r * yw + c0.r * ny, cc.g * yw + c0.g * ny, cc.b * yw + c0.b * ny};
        });
    });
}

struct LocalContrastRun {
    Form form;
    int width, height;
    unsigned short* src;
    unsigned short* dst;
    int srcBpp, dstBpp;
    MP_Params* params;
    unsigned short* maskPlane;     // caller's in the precalculated form
    unsigned short* weightImage;   // caller's in the precalculated form (may be null)
    unsigned short* denoised;      // caller's in the precalculated form
};

// The planes a run owns, freed on every way out.
struct OwnedPlanes {
    unsigned short* mask = nullptr;
    unsigned short* denoised = nullptr;
    unsigned short* weight = nullptr;
    unsigned short* luminance = nullptr;
    ~OwnedPlanes()
    {
        MP_Free(mask);
        MP_Free(denoised);
        MP_Free(weight);
        MP_Free(luminance);
    }
};

void setFlatDenoiseRecord(MP_Params& local)
{
    local.p[0][0] = 0.5f;
    static const float kFlat[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::copy(std::begin(kFlat), std::end(kFlat), local.p[1]);
    local.p[2][0] = 0.0f;
    local.p[2][1] = 100.0f;
    std::fill(std::begin(local.p[3]), std::end(local.p[3]), 0.0f);
}

int runLocalContrast(const LocalContrastRun& run)
{
    const bool masked = run.form == Form::Mask;
    const bool precalc = run.form == Form::Precalc;
    const char* key = masked ? "MP_calcPixelMaskLocalContrast" : "MP_calcPixelLocalContrast";
    if (precalc && (!run.maskPlane || !run.denoised))
        return MP_OUTOFMEMORY;
    if (!run.src || !run.dst || !run.params)
        return MP_ZEROPOINTER;
    if (run.width < 1 || run.height < 1)
        return MP_SUCCESS;   // nothing allocated, nothing written
    MP_Params* params = run.params;
    const int width = run.width;
    const int height = run.height;
    const int comboRow = masked ? 8 : 3;
    const int geometryRow = masked ? 9 : 4;

    // 1. Radius, step, strength and mask blur.
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    const float s = MP_LocalContrastStrength(params->p[1][0]);
    const float blur = masked ? params->p[3][0] * 50.0f * params->previewscalingfactor
                              : 20.0f * params->previewscalingfactor;

    // 2. The de-noise run's own record: flat mask curve, no layer method, no geometry.
    MP_Params local = *params;
    setFlatDenoiseRecord(local);

    // 3. Planes. The weight image is made when the option word is positive, but used only when a power bit
    // asks the colour map to write it (otherwise it would stay uninitialised).
    const int options = MP_UI_GetVariantOptions();
    OwnedPlanes own;
    unsigned short* maskPlane = run.maskPlane;
    unsigned short* denoised = run.denoised;
    unsigned short* weight = run.weightImage;
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    if (!precalc) {
        own.mask = static_cast<unsigned short*>(MP_Malloc(planeBytes));
        own.denoised = static_cast<unsigned short*>(MP_Malloc(imageBytes));
        if (options > 0)
            own.weight = static_cast<unsigned short*>(MP_Malloc(imageBytes));
        maskPlane = own.mask;
        denoised = own.denoised;
        weight = own.weight;
        if (!maskPlane || !denoised) {
            logFailure(key, "planes not allocated", MP_OUTOFMEMORY);
            return MP_OUTOFMEMORY;
        }
    }
    const bool useWeights = weight != nullptr && options > 0 && (options & kPowerBits) != 0;
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    if (panorama && !wrap.build(width)) {
        logFailure(key, "no wrap table", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 4. The de-noise run, in a tenth of the span.
    MP_DriverProgress& span = MP_DriverProgressContext;
    const float savedScale = span.scale;
    if (!precalc)
        span.scale = savedScale / 10.0f;
    const int denoiseResult = MP_MT_calcPixelDeNoiseMinMax(width, height, run.src, denoised, run.srcBpp, run.dstBpp,
                                                           &local);
    if (!precalc)
        span.scale = savedScale;
    // 5. Its scratch plane is not needed any more.
    MP_ClearBuffer();
    if (denoiseResult != MP_SUCCESS) {
        // Its output is not written then and must not become the luminance plane.
        logFailure(key, "de-noise run failed", denoiseResult);
        return MP_OUTOFMEMORY;
    }

    // 6. Luminance plane.
    own.luminance = static_cast<unsigned short*>(MP_Malloc(planeBytes));
    if (!own.luminance) {
        logFailure(key, "luminance plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 7. Per-pixel luminance weights from the de-noised colours.
    if (useWeights)
        MP_TMcalcColmap(params->p[0][0], denoised, weight, width, height, run.srcBpp, run.dstBpp);

    // 8. Tables (the de-noise run overwrote MP_CurveTable). 9. Luminance of the de-noised image.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.kernelRadius = r;
    c.kernelTableFactor = weightScale;
    c.loopStep = step;
    c.sourcePixels = denoised;
    c.imagePixels = run.dst;
    c.maskBuffer = own.luminance;
    c.valueBuffer = maskPlane;
    c.secondImage = useWeights ? weight : nullptr;
    c.lcStrength = s;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(masked ? MP_MT_MaskLocalContrastTablesSlice : MP_MT_LocalContrastTablesSlice, block);
    MP_FrameRunLuminancePass(MP_MT_LuminanceBlendSlice, block, height);

    // 10. The de-noised image has served.
    if (!precalc) {
        MP_Free(own.denoised);
        own.denoised = nullptr;
        MP_FrameReport(0.2f);
    }

    // 11, 12. Detail mask, normalised and smoothed.
    const int bands = MP_FrameThreadCount() * MP_TasksPerThread;
    if (masked) {
        const float v = params->p[4][0] - 0.5f;
        const float q = v * 2.0f;
        const float bias = v > 0.0f ? q * q : v < 0.0f ? -(q * q) : 0.0f;
        MP_MT_CalcDetailMask(params->p[2][0], bias, 1.0f, true, bands, width, height, own.luminance, maskPlane,
                             params);
    } else {
        MP_MT_CalcDetailMask(0.8f, 0.0f, s, true, bands, width, height, own.luminance, maskPlane, params);
    }
    if (blur >= 0.001f) {
        MP_MT_NormalizeMask(maskPlane, width, height, params);
        // An unblurred mask would give another picture: the run fails instead.
        const int blurred = MP_BlurMask(maskPlane, width, height, blur);
        if (blurred != MP_SUCCESS) {
            logFailure(key, "detail mask not blurred", blurred);
            return MP_OUTOFMEMORY;
        }
    }
    MP_MT_NormalizeMask(maskPlane, width, height, params);
    if (masked)
        MP_MT_InvertMask(maskPlane, width, height, truncRow(params->p[5][0] + 0.4f, 1), params);

    // 13. Kernel table for r (covering the columns lx reaches).
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    if (!precalc)
        MP_FrameReport(0.5f);

    // 14. Geometry only now: the de-noise run prepared its own empty set.
    if (MP_calcGeometrySets(width, height, geometryRow, params) != MP_SUCCESS) {
        logFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 15. The band passes report in the second half of the span, which stays so after the run.
    if (!precalc) {
        span.offset += span.scale * 0.5f;
        span.scale *= 0.5f;
    }

    // 16. Band passes, progress after every pass.
    c.sourcePixels = run.src;
    c.imagePixels = run.dst;
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    const bool blended = MP_FrameSetLayerBlend(&c, params, comboRow);
    MP_SliceWorker worker = MP_MT_LocalContrastSlice;
    if (blended)
        worker = masked ? MP_MT_MaskLocalContrastBlendSlice : MP_MT_LocalContrastBlendSlice;
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The detail mask leaves most pixels of a calm image alone, so the cost of a row follows the detail in
    // it: the bands go out in chunks of a few rows, which the threads share as they come free.
    constexpr int kRowsPerChunk = 4;
    MP_FrameRunSplitBandPasses(worker, block, height,
                               precalc ? MP_ProgressCadence::None : MP_ProgressCadence::EveryPass, kRowsPerChunk);

    // The mask overlay of the mask form: the mask, scaled by the curve at each pixel's luminance, as grey.
    if (masked) {
        const int amount = truncRow(params->p[6][0] * 16384.0f, 16384);
        if (amount > 2) {
            c.blendStrength = amount;
            c.geometryRow = geometryRow;
            c.imagePixels = run.dst;
            block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
            MP_FrameRunLuminancePass(MP_MT_CurveMaskedSlice, block, height);
        }
    }
    c.wrapColumns = nullptr;   // the table dies with this run
    // 17. The planes are freed by OwnedPlanes.
    return MP_SUCCESS;
}

}   // namespace

float MP_LocalContrastStrength(float slider)
{
    const float s0 = slider - 0.25f;
    if (s0 <= 0.0f)
        return 5.0f * s0;
    return 7.5f * std::pow(s0 / 0.75f, 0.75f);
}

void MP_MT_LocalContrastTablesSlice(TaskFuncParams t)
{
    tablesFromRow(t, 2);
}

void MP_MT_MaskLocalContrastTablesSlice(TaskFuncParams t)
{
    tablesFromRow(t, 7);
}

void MP_MT_LocalContrastSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = *static_cast<const MP_NeighbourhoodContext*>(t.context);
    const MP_Params* params = t.params;
    const float s65535 = c.lcStrength * 65535.0f;
    // The output of one pixel from its sums (or its copy where the mask leaves it alone).
    auto write = [&](std::size_t i, int g0, int m, const Sums& sums) {
        const unsigned short* src = c.sourcePixels + 3 * i;
        unsigned short* dst = c.imagePixels + 3 * i;
        const float fg0 = float(g0);
        const float mean = sums.sw > 0.0f ? sums.sg / sums.sw : fg0;   // no sample: as a flat neighbourhood
        const float t = MP_AuxTable[auxIndex(float(int(fg0 - mean)))];
        const float l = fg0 >= mean ? fg0 + s65535 * t : fg0 - s65535 * t;
        const float ratio = l / (fg0 + 65.536f);
        const float yw = MP_CurveTable[g0] * float(m) * kInv65535;
        const float f = std::max(0.0f, yw * ratio + (1.0f - yw));
        for (int k = 0; k < 3; ++k)
            dst[k] = MP_FrameStore16(std::min(float(src[k]) * f, 65535.0f));
    };
    // The outputs of a group of n (8 or 16) pixels from their sums: each pixel's factor four at a time in
    // SSE2 lanes, by exactly the operations of `write` in the same order (the difference is truncated to an
    // integer first, so its absolute value and the table index are integer steps), then its samples eight
    // at a time, stored as `write` stores them. A pixel the mask leaves alone gets the factor 1, which
    // stores each sample as it is: the copy.
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps(), top = _mm_set1_ps(65535.0f);
    const __m128 strength = _mm_set1_ps(s65535), offset = _mm_set1_ps(65.536f), inv = _mm_set1_ps(kInv65535);
    const __m128i floor = _mm_set1_epi32(kMaskFloor), lastIndex = _mm_set1_epi32(65535);
    const __m128i bias = _mm_set1_epi32(32768), flip = _mm_set1_epi16(short(0x8000));
    auto writeGroup = [&](std::size_t i0, int n, const int* g0, const Sums* sums) {
        alignas(16) float spread[3 * 2 * kSideBySide];
        for (int j = 0; j < n; j += 4) {
            alignas(16) float sw[4], sg[4];
            alignas(16) int m[4];
            for (int k = 0; k < 4; ++k) {
                sw[k] = sums[j + k].sw;
                sg[k] = sums[j + k].sg;
                m[k] = c.valueBuffer[i0 + std::size_t(j + k)];
            }
            const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g0 + j));
            const __m128i mv = _mm_load_si128(reinterpret_cast<const __m128i*>(m));
            const __m128 fg0 = _mm_cvtepi32_ps(g);
            const __m128 w = _mm_load_ps(sw);
            const __m128 any = _mm_cmpgt_ps(w, zero);   // no sample: as a flat neighbourhood
            const __m128 mean = _mm_or_ps(_mm_and_ps(any, _mm_div_ps(_mm_load_ps(sg), w)), _mm_andnot_ps(any, fg0));
            const __m128i d = _mm_cvttps_epi32(_mm_sub_ps(fg0, mean));
            const __m128i sign = _mm_srai_epi32(d, 31);
            __m128i index = _mm_sub_epi32(_mm_xor_si128(d, sign), sign);   // |d|, at most 65535 below
            const __m128i over = _mm_cmpgt_epi32(index, lastIndex);
            index = _mm_or_si128(_mm_and_si128(over, lastIndex), _mm_andnot_si128(over, index));
            alignas(16) int idx[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(idx), index);
            const __m128 t = _mm_mul_ps(strength, _mm_setr_ps(MP_AuxTable[idx[0]], MP_AuxTable[idx[1]],
                                                                MP_AuxTable[idx[2]], MP_AuxTable[idx[3]]));
            const __m128 up = _mm_cmpge_ps(fg0, mean);
            const __m128 l = _mm_or_ps(_mm_and_ps(up, _mm_add_ps(fg0, t)), _mm_andnot_ps(up, _mm_sub_ps(fg0, t)));
            const __m128 ratio = _mm_div_ps(l, _mm_add_ps(fg0, offset));
            alignas(16) int gi[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(gi), g);
            const __m128 curve = _mm_setr_ps(MP_CurveTable[gi[0]], MP_CurveTable[gi[1]], MP_CurveTable[gi[2]],
                                             MP_CurveTable[gi[3]]);
            const __m128 yw = _mm_mul_ps(_mm_mul_ps(curve, _mm_cvtepi32_ps(mv)), inv);
            __m128 f = _mm_max_ps(_mm_add_ps(_mm_mul_ps(yw, ratio), _mm_sub_ps(one, yw)), zero);
            const __m128 alone = _mm_castsi128_ps(_mm_xor_si128(_mm_cmpgt_epi32(mv, floor), _mm_set1_epi32(-1)));
            f = _mm_or_ps(_mm_and_ps(alone, one), _mm_andnot_ps(alone, f));
            // Each factor three times, once per sample of its pixel.
            _mm_store_ps(spread + 3 * j, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 0, 0, 0)));
            _mm_store_ps(spread + 3 * j + 4, _mm_shuffle_ps(f, f, _MM_SHUFFLE(2, 2, 1, 1)));
            _mm_store_ps(spread + 3 * j + 8, _mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 3, 3, 2)));
        }
        const unsigned short* src = c.sourcePixels + 3 * i0;
        unsigned short* dst = c.imagePixels + 3 * i0;
        for (int k = 0; k < 3 * n; k += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
            const __m128 a = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128())), _mm_load_ps(spread + k));
            const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(v, _mm_setzero_si128())), _mm_load_ps(spread + k + 4));
            // max(x, 0) gives 0 for NaN (the second operand is returned then), as the store does.
            const __m128i ia = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(a, zero), top));
            const __m128i ib = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(b, zero), top));
            const __m128i packed = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(ia, bias), _mm_sub_epi32(ib, bias)), flip);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), packed);
        }
    };
    auto pixel = [&](std::size_t row, int x, int y, bool interior) {
        const std::size_t i = row + std::size_t(x);
        const int g0 = c.maskBuffer[i];
        const int m = c.valueBuffer[i];
        if (m <= kMaskFloor) {
            const unsigned short* src = c.sourcePixels + 3 * i;
            unsigned short* dst = c.imagePixels + 3 * i;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            return;
        }
        write(i, g0, m, interior ? neighbourSums<true>(c, params, x, y, g0) : neighbourSums<false>(c, params, x, y, g0));
    };

    // Pixels in groups; a group whose mask leaves every pixel alone is only copied. The clipped walk of the
    // border groups knows no panorama wrap: there the border pixels go one by one.
    constexpr int kSide = kSideBySide;
    const bool wrapped = c.panorama != 0 && c.wrapColumns != nullptr;
    const int bits = vectorBits();
    const bool wide = bits >= 256;
    auto active = [&](std::size_t row, int from) {
        for (int j = 0; j < kSide; ++j)
            if (c.valueBuffer[row + std::size_t(from + j)] > kMaskFloor)
                return true;
        return false;
    };
    auto columns = [&](std::size_t row, int y, int from, int to, bool interior) {
        int x = from;
        if (interior || !wrapped) {
            while (x + kSide <= to) {
                if (!active(row, x)) {
                    // The mask leaves all eight alone: their samples as they are (nothing to do in place).
                    const std::size_t i = row + std::size_t(x);
                    if (c.imagePixels != c.sourcePixels)
                        std::memcpy(c.imagePixels + 3 * i, c.sourcePixels + 3 * i, 3 * kSide * sizeof(unsigned short));
                    x += kSide;
                    continue;
                }
                const bool pair = (bits >= 512 || (wide && interior)) && x + 2 * kSide <= to && active(row, x + kSide);
                const int n = pair ? 2 * kSide : kSide;
                int g0[2 * kSide];
                for (int j = 0; j < n; ++j) g0[j] = c.maskBuffer[row + std::size_t(x + j)];
                Sums sums[2 * kSide];
                if (!interior && bits >= 512)
                    clippedSums16(c, params, x, y, n, g0, sums);
                else if (!interior)
                    neighbourSumsSideBySide<true>(c, params, x, y, g0, sums);
                else if (pair && bits >= 512)
                    interiorSums16(c, params, x, y, g0, sums);
                else if (pair)
                    interiorSumsWide<2>(c, params, x, y, g0, sums);
                else if (wide)
                    interiorSumsWide<1>(c, params, x, y, g0, sums);
                else
                    neighbourSumsSideBySide<false>(c, params, x, y, g0, sums);
                writeGroup(row + std::size_t(x), n, g0, sums);
                x += n;
            }
        }
        for (; x < to; ++x) pixel(row, x, y, interior);
    };
    int a, b;
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), &a, &b);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        if (b <= a) {
            columns(row, y, 0, c.width, false);
            continue;
        }
        columns(row, y, 0, a, false);
        columns(row, y, a, b, true);
        columns(row, y, b, c.width, false);
    }
}

void MP_MT_LocalContrastBlendSlice(TaskFuncParams t)
{
    blendRows<4>(t);
}

void MP_MT_MaskLocalContrastBlendSlice(TaskFuncParams t)
{
    blendRows<9>(t);
}

int MP_MT_calcPixelLocalContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runLocalContrast({Form::Plain, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                             nullptr, nullptr, nullptr});
}

int MP_MT_calcPixelMaskLocalContrast(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params)
{
    return runLocalContrast({Form::Mask, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                             nullptr, nullptr, nullptr});
}

int MP_MT_calcPixelLocalContrastPrecalc(int width, int height, unsigned short* src, unsigned short* dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params,
                                        unsigned short* maskPlane, unsigned short* weightImage,
                                        unsigned short* denoised)
{
    return runLocalContrast({Form::Precalc, width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params,
                             maskPlane, weightImage, denoised});
}

bool MP_RegisterLocalContrastDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelLocalContrast", MP_MT_calcPixelLocalContrast);
    ok = MP_RegisterDriver("MP_calcPixelMaskLocalContrast", MP_MT_calcPixelMaskLocalContrast) && ok;
    return ok;
}
