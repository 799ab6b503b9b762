#include "denoise_minmax.h"

#include "common/log.h"
#include "dispatch.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGeometryRow = 3;
constexpr int kComboRow = 2;

// Gain of the centre from its 3 x 3 luminances (plane values): pulls a single-pixel outlier toward the
// mean of its window, less so where the window's range is large.
struct MinMaxGain {
    float s4term;   // 1 + 10 (1 - s^4)
    float e;        // s^0.25

    float operator()(int lc, int lmin, int lmax, int sum) const
    {
        if (lc == 0 || lmax <= lmin)
            return 1.0f;
        const float c = std::min(1.0f, float(lmax - lmin) / 65535.0f * s4term);
        const float r = MP_InvLumTable[lc] * float(sum);
        return (1.0f - e) + e * (c + r * (1.0f - c));
    }
};

MinMaxGain gainFor(float s)
{
    const float s2 = s * s;
    return {1.0f + 10.0f * (1.0f - s2 * s2), std::pow(s, 0.25f)};
}

// The 3 x 3 window of every pixel of row y of the plane: rows clamped; columns clamped, or wrapped in
// panorama mode. fn(x, centre, minimum, maximum, sum). Each column's three values are combined once and
// reused by the three windows that hold the column.
template <class Fn>
void forEachPixel(const MP_DetailContext& c, int y, Fn&& fn)
{
    const int width = c.width;
    const int height = c.height;
    const unsigned short* plane = c.maskBuffer;
    const unsigned short* r0 = plane + std::size_t(std::max(y - 1, 0)) * width;
    const unsigned short* r1 = plane + std::size_t(y) * width;
    const unsigned short* r2 = plane + std::size_t(std::min(y + 1, height - 1)) * width;
    const bool panorama = c.panorama != 0;
    struct Column {
        int lo, hi, sum;
    };
    auto column = [&](int x) {
        const int a = r0[x], b = r1[x], d = r2[x];
        return Column{std::min(a, std::min(b, d)), std::max(a, std::max(b, d)), a + b + d};
    };
    const int first = panorama ? width - 1 : 0;
    const int last = panorama ? 0 : width - 1;
    Column left = column(first);
    Column mid = column(0);
    for (int x = 0; x < width; ++x) {
        const Column right = column(x + 1 < width ? x + 1 : last);
        fn(x, int(r1[x]), std::min(left.lo, std::min(mid.lo, right.lo)), std::max(left.hi, std::max(mid.hi, right.hi)),
           left.sum + mid.sum + right.sum);
        left = mid;
        mid = right;
    }
}

}   // namespace

void MP_MT_MinMaxTableSlice(TaskFuncParams t)
{
    const float* r = t.params->p[1];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
    const int end = std::min(t.end, MP_INV_LUM_TABLE_SIZE);
    for (int i = t.start; i < end; ++i)
        MP_InvLumTable[i] = 0.111111f / (float(i) + 0.001f);   // 0.111111, not 1/9: the mean of nine over L
}

void MP_MT_DeNoiseMinMaxSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    const MinMaxGain gain = gainFor(c.mmStrength);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        forEachPixel(c, y, [&](int x, int lc, int lmin, int lmax, int sum) {
            const float g = gain(lc, lmin, lmax, sum);
            const float m = MP_CurveTable[lc];
            const float f = g * m + (1.0f - m);
            const unsigned short* s = c.sourcePixels + 3 * (row + std::size_t(x));
            unsigned short* d = c.imagePixels + 3 * (row + std::size_t(x));
            for (int k = 0; k < 3; ++k)
                d[k] = MP_FrameStore16(float(s[k]) * f);   // clamped and truncated in 16-bit units
        });
    }
}

void MP_MT_DeNoiseMinMaxBlendSlice(TaskFuncParams t)
{
    const MP_DetailContext& c = *static_cast<const MP_DetailContext*>(t.context);
    const MinMaxGain gain = gainFor(c.mmStrength);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        forEachPixel(c, y, [&](int x, int lc, int lmin, int lmax, int sum) {
            const float g = gain(lc, lmin, lmax, sum);
            const float m = MP_CurveTable[lc];
            const float nm = 1.0f - m;
            const unsigned short* s = c.sourcePixels + 3 * (row + std::size_t(x));
            unsigned short* d = c.imagePixels + 3 * (row + std::size_t(x));
            MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, s, d, [&](MP_Color3f c0) {
                return MP_Color3f{m * (c0.r * g) + nm * c0.r, m * (c0.g * g) + nm * c0.g, m * (c0.b * g) + nm * c0.b};
            });
        });
    }
}

int MP_MT_calcPixelDeNoiseMinMax(int width, int height, unsigned short* src, unsigned short* dst,
                                 int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;   // nothing to do, nothing allocated
    const float s = 0.99f * std::pow(params->p[0][0], 0.25f);

    unsigned short* plane = MP_GetBuffer(MP_FrameImageBytes(width, height, 2));
    if (!plane) {
        if (MP_UI_GetLogOutput())
            LogPrintf("MP_calcPixelDeNoiseMinMax: no scratch buffer (%d)\n", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_calcGeometrySets(width, height, kGeometryRow, params);

    MP_DetailContext& c = MP_DetailCtx;
    c.width = width;
    c.height = height;
    c.kernelRadius = 1;
    c.loopStep = 1;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.maskBuffer = plane;
    c.secondImage = nullptr;
    c.valueBuffer = nullptr;
    c.mmStrength = s;
    c.panorama = MP_UI_GetPanoramaMode() != 0;   // the 3 x 3 window wraps its columns by itself
    c.wrapColumns = nullptr;
    const TaskFuncParams block = MP_FrameBlock(&MP_DetailBlock, &c, params);

    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_MinMaxTableSlice, block);
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);
    MP_FrameRunBandPasses(blended ? MP_MT_DeNoiseMinMaxBlendSlice : MP_MT_DeNoiseMinMaxSlice, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterDeNoiseMinMaxDrivers()
{
    return MP_RegisterDriver("MP_calcPixelDeNoiseMinMax", MP_MT_calcPixelDeNoiseMinMax);
}
