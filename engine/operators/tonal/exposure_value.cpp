#include "exposure_value.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "tonal.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <vector>

namespace {

constexpr int kTableSize = 65536;

// The curve, rebuilt by every run and only read by that run's range scan and final tables. Not clamped: for
// E > 0 the top of the table exceeds 1, and the stretch of the darkening case must see the true extremes.
float g_curve[kTableSize];

const MP_TonalContext& ctxOf(const TaskFuncParams& t) { return *static_cast<const MP_TonalContext*>(t.context); }

float exposureOf(float ev, float adj) { return (ev + 0.1f * adj) / 1.1f; }

void ExposureTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float E = exposureOf(c.evEv, c.evAdj);
    const float a = std::fabs(E);
    const float gain = E >= 0.0f ? 1.0f + 5.5f * a : 1.0f / (1.0f + 3.75f * a);
    const float a2 = std::pow(a, 2.0f);
    const float gamma = 1.0f / (1.0f + 0.5f * MP_sign(E) * a2);
    for (int i = t.start; i < t.end; ++i)
        g_curve[i] = std::pow(MP_UShortToFloat(static_cast<unsigned short>(i)) * gain, gamma);
}

// The final values depend on nothing but the 16-bit source value of the channel (the curve entry, then the
// stretch with values fixed for the run), so they are worked out once per run for all 65,536 values: the
// direct form's stored sample, and the blended form's effect before the layer method. The pixels only look
// them up; the float image of the curved source is therefore never filled, though its scratch block is still
// obtained first, so a run that cannot have it fails as before, before any work.
unsigned short g_direct[kTableSize];
float g_effect[kTableSize];
MP_ChannelBlendTables g_blendTables;

MP_LayerBlend blendOf(const MP_TonalContext& c) { return {c.opLayerMethod, c.opOpacity, c.opGeometryNeeded}; }

// Whether the curve never falls from one entry to the next (no NaN either): only then does a pixel whose
// three samples lie between two others' bound its sum between theirs.
bool g_curveRises = false;

inline void scanSums(const unsigned short* s, std::size_t from, std::size_t to, float& smallest, float& largest)
{
    for (std::size_t i = from; i < to; i += 3) {
        const float sum = g_curve[s[i]] + g_curve[s[i + 1]] + g_curve[s[i + 2]];
        smallest = std::min(smallest, sum);
        largest = std::max(largest, sum);
    }
}

// Per 16 pixels (48 samples, six vectors whose lanes hold the channels in the same rotation two by two):
// the smallest and largest sample of each channel, red, green, blue. The samples are biased by 0x8000 so
// that the signed 16-bit minimum and maximum order them.
// A vector whose lanes repeat the channels every three lanes, folded onto its lanes 0, 1, 2; lane 2 has no
// third partner and takes the neutral value (0x7FFF for the minimum, 0x8000 for the maximum).
inline __m128i foldMin(__m128i v)
{
    const __m128i neutral = _mm_set_epi16(0, 0, 0, 0, 0, 0x7FFF, 0, 0);
    return _mm_min_epi16(v, _mm_min_epi16(_mm_srli_si128(v, 6), _mm_or_si128(_mm_srli_si128(v, 12), neutral)));
}

inline __m128i foldMax(__m128i v)
{
    const __m128i neutral = _mm_set_epi16(0, 0, 0, 0, 0, short(0x8000), 0, 0);
    return _mm_max_epi16(v, _mm_max_epi16(_mm_srli_si128(v, 6), _mm_or_si128(_mm_srli_si128(v, 12), neutral)));
}

inline void channelBounds(const unsigned short* s, unsigned lo[3], unsigned hi[3])
{
    const __m128i bias = _mm_set1_epi16(short(0x8000));
    __m128i v[6];
    for (int k = 0; k < 6; ++k)
        v[k] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8 * k)), bias);
    // Vectors 0 and 3 start with red, 1 and 4 with blue, 2 and 5 with green: after the fold their lanes
    // 0, 1, 2 hold (r, g, b), (b, r, g) and (g, b, r), put in order by the word shuffles.
    const __m128i m = _mm_min_epi16(
        foldMin(_mm_min_epi16(v[0], v[3])),
        _mm_min_epi16(_mm_shufflelo_epi16(foldMin(_mm_min_epi16(v[1], v[4])), _MM_SHUFFLE(3, 0, 2, 1)),
                      _mm_shufflelo_epi16(foldMin(_mm_min_epi16(v[2], v[5])), _MM_SHUFFLE(3, 1, 0, 2))));
    const __m128i x = _mm_max_epi16(
        foldMax(_mm_max_epi16(v[0], v[3])),
        _mm_max_epi16(_mm_shufflelo_epi16(foldMax(_mm_max_epi16(v[1], v[4])), _MM_SHUFFLE(3, 0, 2, 1)),
                      _mm_shufflelo_epi16(foldMax(_mm_max_epi16(v[2], v[5])), _MM_SHUFFLE(3, 1, 0, 2))));
    const __m128i ml = _mm_xor_si128(m, bias), xl = _mm_xor_si128(x, bias);
    lo[0] = unsigned(_mm_extract_epi16(ml, 0));
    lo[1] = unsigned(_mm_extract_epi16(ml, 1));
    lo[2] = unsigned(_mm_extract_epi16(ml, 2));
    hi[0] = unsigned(_mm_extract_epi16(xl, 0));
    hi[1] = unsigned(_mm_extract_epi16(xl, 1));
    hi[2] = unsigned(_mm_extract_epi16(xl, 2));
}

// count > 0: the darkening case's range of channel sums, per band slot (fptr1 minima, fptr2 maxima).
// Minimum and maximum skip a NaN and do not depend on the order the sums come in, so the slots combine to
// what one scan over the curved image finds. Without the range the passes only mark the progress.
// With a rising curve, 16 pixels whose smallest samples per channel sum to no less than the minimum so far,
// and whose largest sum to no more than the maximum, cannot move either (the sums grow with each sample, and
// so do their roundings): they are passed over without their 48 table reads.
void ExposureCurveSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    if (t.count <= 0 || t.index >= t.count) return;
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    float smallest = t.fptr1[t.index], largest = t.fptr2[t.index];
    const unsigned short* s = c.src;
    std::size_t i = from;
    if (g_curveRises) {
        for (; i + 48 <= to; i += 48) {
            unsigned lo[3], hi[3];
            channelBounds(s + i, lo, hi);
            const float low = g_curve[lo[0]] + g_curve[lo[1]] + g_curve[lo[2]];
            const float high = g_curve[hi[0]] + g_curve[hi[1]] + g_curve[hi[2]];
            if (low >= smallest && high <= largest) continue;
            scanSums(s, i, i + 48, smallest, largest);
        }
    }
    scanSums(s, i, to, smallest, largest);
    t.fptr1[t.index] = smallest;
    t.fptr2[t.index] = largest;
}

// Entries [start, end) of the final tables, each value as the final task forms it per sample.
void ExposureFinalTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float A = c.evShare, lo = c.evLo;
    const float k = A / (c.evHi - lo);
    const float range = c.evHi - c.evLo, keep = 1.0f - A;
    for (int i = t.start; i < t.end; ++i) {
        const float v = g_curve[i];
        g_direct[i] = MP_FloatToUShort(k * (v - lo) + keep * v);   // clamps to 0..1
        g_effect[i] = A * (v - lo) / range + keep * v;
    }
}

void ExposureBlendTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const float* const effect[3] = {g_effect + t.start, g_effect + t.start, g_effect + t.start};
    MP_fillChannelBlendTables(g_blendTables, t.start, t.end, effect, blendOf(c));
}

void ExposureDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; ++i) c.dst[i] = g_direct[c.src[i]];
}

void ExposureTableBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = blendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_channelBlendRow(g_blendTables, c.src + row, c.dst + row, c.width, y, blend, t.params);
    }
}

// Layer methods that mix the channels: the pixel's effect from the final table, then the blend per pixel.
void ExposureBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend = blendOf(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.src + row;
        MP_blendRow(s, c.dst + row, 0, c.width, y, blend, t.params, [s](MP_Color3f, int x) {
            const unsigned short* p = s + std::size_t(x) * 3;
            return MP_Color3f{g_effect[p[0]], g_effect[p[1]], g_effect[p[2]]};
        });
    }
}

} // namespace

int MP_MT_calcPixelExposureValue(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    auto& c = MP_TonalCtx;
    const float ev = 2.0f * (params->p[0][0] - 0.5f);
    const float adj = 2.0f * (params->p[1][0] - 0.5f);
    MP_LayerBlend blend = MP_getLayerBlend(*params, 2);

    const std::uint64_t values = std::uint64_t(width) * std::uint64_t(height) * 3;
    float* image = reinterpret_cast<float*>(MP_GetBuffer(values * sizeof(float)));
    if (!image) return MP_OUTOFMEMORY;

    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    c.evEv = ev;
    c.evAdj = adj;
    c.evImage = image;

    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    MP_MT_RunTablePass(ExposureTableSlice, block, kTableSize);
    g_curveRises = true;
    for (int i = 1; i < kTableSize && g_curveRises; ++i) g_curveRises = g_curve[i - 1] <= g_curve[i];
    const float E = exposureOf(ev, adj);
    // One slot per band of a row pass (a band's index repeats in every pass).
    const int slots = E < 0.0f ? std::max(1, MP_UI_GetIdealThreadCount() * MP_TasksPerThread) : 0;
    std::vector<float> slotMin(std::size_t(slots), 1000000000.0f), slotMax(std::size_t(slots), 0.0f);
    TaskFuncParams curveBlock = block;
    curveBlock.count = slots;
    curveBlock.fptr1 = slotMin.data();
    curveBlock.fptr2 = slotMax.data();
    MP_MT_RunRowPasses(ExposureCurveSlice, curveBlock, height, MP_ProgressCadence::EveryEighthPass);

    // Stretch values between the two image phases.
    float A = 0.0f, lo = 0.0f, hi = 1.0f;
    if (E < 0.0f) {
        A = 0.1f * std::fabs(E);
        float smallest = 1000000000.0f, largest = 0.0f;
        for (int k = 0; k < slots; ++k) {
            smallest = std::min(smallest, slotMin[std::size_t(k)]);
            largest = std::max(largest, slotMax[std::size_t(k)]);
        }
        lo = smallest / 3.0f;
        if (lo < 0.0f) lo = 0.0f;
        hi = largest / 3.0f;
        if (hi > 1.0f) hi = 1.0f;
        if (hi <= lo) hi = lo + 0.001f;
    }
    c.evShare = A;
    c.evLo = lo;
    c.evHi = hi;

    if (MP_calcGeometrySets(width, height, 3, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;
    c.opLayerMethod = blend.method;
    c.opOpacity = blend.opacity;
    c.opGeometryNeeded = blend.geometryNeeded;
    c.opGeometryRow = 3;
    MP_MT_RunTablePass(ExposureFinalTableSlice, block, kTableSize);
    MP_SliceWorker finalWorker = ExposureDirectSlice;
    if (MP_needsBlendedPath(blend)) {
        finalWorker = ExposureBlendSlice;
        if (MP_channelwiseBlend(blend)) {
            MP_MT_RunTablePass(ExposureBlendTableSlice, block, kTableSize);
            finalWorker = ExposureTableBlendSlice;
        }
    }
    MP_MT_RunRowPasses(finalWorker, block, height, MP_ProgressCadence::None);
    return MP_SUCCESS;
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterExposureValueDrivers()
{
    return MP_RegisterDriver("MP_calcPixelExposureValue", MP_MT_calcPixelExposureValue);
}
