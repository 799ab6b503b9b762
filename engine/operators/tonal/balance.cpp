#include "balance.h"

#include "dispatch.h"
#include "blend_rows.h"
#include "geometry_sets.h"
#include "layer_methods.h"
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

namespace {

constexpr int kTableSize = 65536;

// Luminance histogram of the samples: process-wide rather than on the stack, because the HDR engine may
// run the driver on a pool thread with a small stack. One engine operation runs at a time.
std::uint32_t g_histogram[kTableSize];
// Stretch tables of red, green and blue: the low 16 bits of entry v are the output for input v.
std::int32_t g_stretch[3][kTableSize];

const MP_TonalContext& ctxOf(const TaskFuncParams& t) { return *static_cast<const MP_TonalContext*>(t.context); }

int samplingStep(int width, int height)
{
    const int side = std::min(width, height);
    return side > 1500 ? 4 : side > 1000 ? 3 : side > 500 ? 2 : 1;
}

// trunc(v) as a pixel count held to 0..limit; slider values come from preset files, NaN included.
std::int64_t countOf(double v, std::int64_t limit)
{
    if (!(v > 0.0)) return 0;
    return v < double(limit) ? std::int64_t(v) : limit;
}

struct Measured {
    float shadow[3];   // mean colour of the darkest samples, (0, 0, 0) when there are none
    float light[3];    // mean colour of the brightest samples, (1, 1, 1) when there are none
};

// Both measuring scans over the sampled grid; S and L are the amounts that set the pixel counts.
Measured measure(int width, int height, const unsigned short* src, float S, float L)
{
    const int step = samplingStep(width, height);
    std::int64_t N = 0;
    std::memset(g_histogram, 0, sizeof(g_histogram));
    for (int y = 0; y < height; y += step) {
        const unsigned short* row = src + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += step) {
            const unsigned short* p = row + std::size_t(x) * 3;
            const float v = float(int(p[0]) + int(p[1]) + int(p[2])) * 0.33333f;
            ++g_histogram[int(std::min(65535.0f, v))];
            ++N;
        }
    }

    // The products by the sample count are formed exactly, then truncated.
    const std::int64_t Fs = countOf(double(0.0025f * S) * double(N), N + 1);
    const std::int64_t Fl = countOf(double(N) * double(1.0f - 0.0025f * L), N);
    int blackBin = 65535;
    std::int64_t sum = 0;
    for (int k = 0; k < kTableSize; ++k) {
        sum += g_histogram[k];
        if (sum >= Fs) {
            blackBin = k;
            break;
        }
    }
    int whiteBin = 0;
    std::int64_t rest = N;
    for (int k = kTableSize - 1; k >= 0; --k) {
        rest -= g_histogram[k];
        if (rest <= Fl) {
            whiteBin = k;
            break;
        }
    }
    const float blackLevel = float(blackBin) / 65535.0f;
    const float whiteLevel = float(whiteBin) / 65535.0f;

    float shadowCount = 0.0f, lightCount = 0.0f;
    float shadowSum[3] = {0.0f, 0.0f, 0.0f}, lightSum[3] = {0.0f, 0.0f, 0.0f};
    for (int y = 0; y < height; y += step) {
        const unsigned short* row = src + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; x += step) {
            const unsigned short* p = row + std::size_t(x) * 3;
            const float r = MP_UShortToFloat(p[0]), g = MP_UShortToFloat(p[1]), b = MP_UShortToFloat(p[2]);
            const float lambda = (g + r + b) * 0.33333f;
            if (lambda <= blackLevel) {
                shadowCount += 1.0f;
                shadowSum[0] += r;
                shadowSum[1] += g;
                shadowSum[2] += b;
            }
            if (lambda >= whiteLevel) {
                lightCount += 1.0f;
                lightSum[0] += r;
                lightSum[1] += g;
                lightSum[2] += b;
            }
        }
    }
    Measured m{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    for (int c = 0; c < 3; ++c) {
        if (shadowCount >= 1.0f) m.shadow[c] = shadowSum[c] / shadowCount;
        if (lightCount >= 1.0f) m.light[c] = lightSum[c] / lightCount;
    }
    return m;
}

// Black point b and 1 / (w - b) of one channel; a white point not above the black point is raised to
// black + 0.001, so the channel becomes nearly a step there.
void setPoints(MP_TonalContext& c, int ch, float shadowAmount, float lightAmount, float s, float l)
{
    const float ms = std::min(1.0f, shadowAmount), ml = std::min(1.0f, lightAmount);
    const float b = ms * s;
    float w = ml * l + (1.0f - ml);
    if (w <= b) w = b + 0.001f;
    c.balBlack[ch] = b;
    c.balScale[ch] = 1.0f / (w - b);
}

void BalanceTableSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    for (int ch = 0; ch < 3; ++ch) {
        const float b = c.balBlack[ch], k = c.balScale[ch];
        for (int i = t.start; i < t.end; ++i) {
            const float v = std::clamp((MP_UShortToFloat(static_cast<unsigned short>(i)) - b) * k, 0.0f, 1.0f);
            g_stretch[ch][i] = MP_FloatToUShort(v);
        }
    }
}

// Shared by both operators.
void BalanceDirectSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const std::size_t from = std::size_t(t.start) * std::size_t(c.width) * 3;
    const std::size_t to = std::size_t(t.end) * std::size_t(c.width) * 3;
    for (std::size_t i = from; i < to; i += 3) {
        c.dst[i] = static_cast<unsigned short>(g_stretch[0][c.src[i]] & 0xFFFF);
        c.dst[i + 1] = static_cast<unsigned short>(g_stretch[1][c.src[i + 1]] & 0xFFFF);
        c.dst[i + 2] = static_cast<unsigned short>(g_stretch[2][c.src[i + 2]] & 0xFFFF);
    }
}

void BalanceBlendSlice(TaskFuncParams t)
{
    const auto& c = ctxOf(t);
    const MP_LayerBlend blend{c.opLayerMethod, c.opOpacity, c.opGeometryNeeded};
    const float* b = c.balBlack;
    const float* k = c.balScale;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.src + row, c.dst + row, 0, c.width, y, blend, t.params, [&](MP_Color3f o, int) {
            return MP_Color3f{(o.r - b[0]) * k[0], (o.g - b[1]) * k[1], (o.b - b[2]) * k[2]};
        });
    }
}

// Tables, geometry, pixel passes: the part both operators share once the points are in the context.
int stretch(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params, int comboRow)
{
    auto& c = MP_TonalCtx;
    MP_LayerBlend blend = MP_getLayerBlend(*params, comboRow);
    c.width = width;
    c.height = height;
    c.src = src;
    c.dst = dst;
    c.params = params;
    TaskFuncParams block = MP_TonalBlock;
    block.params = params;
    block.context = &c;
    MP_MT_RunTablePass(BalanceTableSlice, block, kTableSize);

    const int geometryRow = comboRow + 1;
    if (MP_calcGeometrySets(width, height, geometryRow, params) == MP_OUTOFMEMORY) return MP_OUTOFMEMORY;
    blend.geometryNeeded = params->geometry_needed;
    c.opLayerMethod = blend.method;
    c.opOpacity = blend.opacity;
    c.opGeometryNeeded = blend.geometryNeeded;
    c.opGeometryRow = geometryRow;
    MP_MT_RunRowPasses(MP_needsBlendedPath(blend) ? BalanceBlendSlice : BalanceDirectSlice, block, height,
                       MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

} // namespace

int MP_MT_calcPixelBalanceShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                      MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    const float SA = 2.0f * params->p[0][0];
    const float LA = 2.0f * params->p[1][0];
    Measured m = measure(width, height, src, SA, LA);

    // Pull the measured colours towards neutral, by the most colourful shadow and the least bright light.
    const float Ps = std::clamp(std::max(m.shadow[0], std::max(m.shadow[1], m.shadow[2])), 0.001f, 0.999f);
    const float Pl = std::clamp(std::min(m.light[0], std::min(m.light[1], m.light[2])), 0.001f, 0.999f);
    auto& c = MP_TonalCtx;
    for (int ch = 0; ch < 3; ++ch) {
        const float s = 1.0f - std::pow(1.0f - m.shadow[ch], 1.0f - Ps);
        const float l = std::pow(m.light[ch], Pl);
        setPoints(c, ch, SA, LA, s, l);
    }
    return stretch(width, height, src, dst, params, 2);
}

int MP_MT_calcPixelBalanceRGBShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                         MP_Params* params)
{
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return -99;
    float shadowAmount[3], lightAmount[3];
    for (int ch = 0; ch < 3; ++ch) {
        shadowAmount[ch] = 2.0f * params->p[2 * ch][0];
        lightAmount[ch] = 2.0f * params->p[2 * ch + 1][0];
    }
    const float S = std::max(shadowAmount[0], std::max(shadowAmount[1], shadowAmount[2]));
    const float L = std::max(lightAmount[0], std::max(lightAmount[1], lightAmount[2]));
    const Measured m = measure(width, height, src, S, L);
    auto& c = MP_TonalCtx;
    for (int ch = 0; ch < 3; ++ch)
        setPoints(c, ch, shadowAmount[ch], lightAmount[ch], m.shadow[ch], m.light[ch]);
    return stretch(width, height, src, dst, params, 6);
}

// Called from MP_RegisterTonalFamily.
bool MP_RegisterBalanceDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelBalanceShadowLight", MP_MT_calcPixelBalanceShadowLight);
    ok = MP_RegisterDriver("MP_calcPixelBalanceRGBShadowLight", MP_MT_calcPixelBalanceRGBShadowLight) && ok;
    return ok;
}
