/*
 * Smooths colour where a pixel's neighbourhood points toward a target hue, in a colour and a sky
 * variant. runHueSmooth allocates a grey plane and a scratch image and fills the shared context.
 * It then runs, in this order, the kernel table pass, the table pass (difference weights,
 * difference powers and an x^24 curve) and a luminance pass over src, all of which the band
 * workers read. The workers walk each pixel's kernel and write into the scratch image; dst
 * receives it only after every band has read src.
 */
#include "hue_smoothing.h"

#include "chromatic_aberration.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "shared_tables.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;   // 1/65535 as the pixel formulas hold it

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// l sums the weighted pull-back powers, r, g and b the weighted 16-bit channels, and w the total
// weight.
struct Sums {
    float l = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f, w = 0.0f;
};

// One neighbour of the walk: range weight and pull-back power by the signed luminance difference.
inline void addNeighbour(const MP_NeighbourhoodContext& c, int g0, int kx, int ky, int col, int row, Sums& s)
{
    const std::size_t j = std::size_t(row) * std::size_t(c.width) + std::size_t(col);
    // d runs from -65535 to 65535. The tables store entry i also at -i-1, so d = -1 gets the
    // weight of 0.
    const int d = int(c.maskBuffer[j]) - g0;
    const float w = MP_KernelTableAt(ky, kx) * MP_DiffWeightAt(d);
    const unsigned short* n = c.sourcePixels + 3 * j;
    s.l += MP_DiffPowAt(d) * w;
    s.r += w * float(n[0]);
    s.g += w * float(n[1]);
    s.b += w * float(n[2]);
    s.w += w;
}

// The smoothed colour where the neighbourhood's hue matches the target, the pixel elsewhere.
template <bool Sky>
inline MP_Color3f huePixel(const Sums& s, const MP_Vector3f& m, MP_Color3f c0)
{
    // A step grid that samples nothing (the walk always holds the centre, but a record's lx may be empty)
    // leaves the pixel as it is instead of dividing by 0.
    if (!(s.w > 0.0f))
        return c0;
    // D, the weighted mean pull-back power, is the share of the source pixel kept. F turns the
    // remaining 1 - D into a weighted mean of the neighbours, rescaled from 0..65535 to 0..1.
    const float inv = 1.0f / s.w;
    const float D = inv * s.l;
    const float F = (1.0f - D) * (inv * kInv65535);
    const MP_Color3f ce{F * s.r + D * c0.r, F * s.g + D * c0.g, F * s.b + D * c0.b};
    // Only the direction of the summed colour counts, so the sums are normalised without dividing
    // by w; the 0.001 gives a black neighbourhood a nonzero vector. dist is the L1 distance to the
    // target's direction.
    const float nr = s.r + 0.001f, ng = s.g + 0.001f, nb = s.b + 0.001f;
    const float rl = 1.0f / std::sqrt(nr * nr + ng * ng + nb * nb);
    const float dist = (std::fabs(m.x - nr * rl) + std::fabs(m.y - ng * rl)) + std::fabs(m.z - nb * rl);
    // With the x^24 curve, dist 0 gives index 65535 and R = 1 (full smoothing). dist 0.3 gives
    // about 58981 and R ≈ 0.9^24 ≈ 0.08.
    const float R = MP_CurveTable[Sky ? MP_SkySmoothIndex(dist) : MP_HueSmoothIndex(dist)];
    const float keep = 1.0f - R;
    return {ce.r * R + c0.r * keep, ce.g * R + c0.g * keep, ce.b * R + c0.b * keep};
}

inline MP_Vector3f targetHue(const MP_NeighbourhoodContext& c)
{
    return MP_NormalizeVector(c.hueTarget[0] + 0.001f, c.hueTarget[1] + 0.001f, c.hueTarget[2] + 0.001f);
}

inline MP_Color3f sourceColour(const unsigned short* s)
{
    return {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
}

template <bool Sky>
void plainSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const MP_Vector3f m = targetHue(c);
    int interiorStart = 0, interiorEnd = 0;
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(p), &interiorStart, &interiorEnd);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        auto pixel = [&](int x, bool interior) {
            const int g0 = c.maskBuffer[rowBase + std::size_t(x)];
            Sums s;
            auto add = [&](int kx, int ky, int col, int row) { addNeighbour(c, g0, kx, ky, col, row, s); };
            if (interior)
                MP_FrameWalkInterior(c, p, x, y, add);
            else
                MP_FrameWalk(c, p, x, y, add);
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            const MP_Color3f o = huePixel<Sky>(s, m, sourceColour(c.sourcePixels + i));
            unsigned short* d = c.imagePixels + i;
            d[0] = MP_FrameStore16(o.r * 65535.0f);
            d[1] = MP_FrameStore16(o.g * 65535.0f);
            d[2] = MP_FrameStore16(o.b * 65535.0f);
        };
        // The left border, then the interior where the walk needs no border handling, then the
        // right border. Starting the right part at max(interiorEnd, leftEnd) keeps any column from
        // being done twice when the interior is empty.
        const int leftEnd = std::min(interiorStart, c.width);
        for (int x = 0; x < leftEnd; ++x) pixel(x, false);
        for (int x = interiorStart; x < interiorEnd; ++x) pixel(x, true);
        for (int x = std::max(interiorEnd, leftEnd); x < c.width; ++x) pixel(x, false);
    }
}

int runHueSmooth(bool sky, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = sky ? "MP_calcPixelSkySmooth" : "MP_calcPixelColorSmooth";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Radius, step and the rows.
    int step = 1;
    float weightScale = 0.0f;
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &weightScale);
    // The pull-back exponent: v 0 gives 0.002, v 0.5 about 1.0 and v 1 gives 2.
    const float sharp = float((double(params->p[1][0]) * 0.999 + 0.001) * 2.0);

    // 2. Plane and scratch buffer (RGB48 whatever the byte counts say: the workers write 6 bytes a pixel).
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* grey = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    // scratch is requested only once grey exists; failure paths release only grey.
    unsigned short* scratch = grey ? MP_GetBuffer(imageBytes) : nullptr;
    if (!grey || !scratch) {
        MP_Free(grey);
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    if (panorama && !wrap.build(width)) {
        MP_Free(grey);
        MP_FrameLogFailure(key, "no wrap table", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }

    // 3, 4. Geometry, kernel table, the three tables, luminance of src.
    MP_calcGeometrySets(width, height, 4, params);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.loopStep = step;
    c.powExponent = sharp;
    c.hueTarget[0] = params->p[2][2];
    c.hueTarget[1] = params->p[2][3];
    c.hueTarget[2] = params->p[2][4];
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.maskBuffer = grey;
    c.secondImage = nullptr;
    // Panorama and wrap columns stay off for the kernel, table and luminance passes and are set
    // only for the band passes.
    c.panorama = 0;
    c.wrapColumns = nullptr;
    MP_FrameRunKernelTablePass(&c, params, r, weightScale);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_HueSmoothTablesSlice, block);
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);

    // 5. Band passes into the scratch buffer.
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The block is taken again so that the band passes see the context after the panorama and
    // layer settings.
    MP_FrameRunBandPasses(MP_FrameChooseWorker(c, sky ? MP_MT_SkySmoothSlice : MP_MT_ColorSmoothSlice,
                                               MP_MT_HueSmoothBlendSlice),
                          block, height, MP_ProgressCadence::EveryPass);

    // 6. Copy and free.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    // wrapColumns points into the local wrap table, which goes out of scope on return; clearing it
    // leaves the shared context without that pointer.
    c.wrapColumns = nullptr;
    MP_Free(grey);
    return MP_SUCCESS;
}

}   // namespace

int MP_HueSmoothIndex(float s)
{
    // dist 1.5 gives (1 - 0.499995) x 65535, truncated to 32767.
    return int((1.0f - s * 0.33333f) * 65535.0f) & 0xFFFF;
}

int MP_SkySmoothIndex(float s)
{
    // 3 x 21845 is 65535, so dist 0 gives 65535 and dist 1.5 gives 32767.
    return int((3.0f - s) * 21845.0f) & 0xFFFF;
}

void MP_MT_HueSmoothTablesSlice(TaskFuncParams t)
{
    const double e = ctx(t).powExponent;
    // Task ranges are clipped to the table, so an oversized range writes nothing outside it.
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_FRAME_TABLE_ENTRIES); ++i) {
        const double x = double(i) * (1.0 / 65535.0);
        // The weight is 20 for equal grey and about 0.95 for a difference of 65535, so similar
        // neighbours count about 21 times as much.
        const float weight = float(1.0 / (x + 0.05));
        const float power = float(std::pow(x, e));
        MP_DiffWeightAt(i) = weight;
        MP_DiffWeightAt(-i - 1) = weight;
        MP_DiffPowAt(i) = power;
        MP_DiffPowAt(-i - 1) = power;
        MP_CurveTable[i] = float(std::pow(x, 24.0));
    }
}

void MP_MT_ColorSmoothSlice(TaskFuncParams t)
{
    plainSlice<false>(t);
}

void MP_MT_SkySmoothSlice(TaskFuncParams t)
{
    plainSlice<true>(t);
}

void MP_MT_HueSmoothBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    const MP_Vector3f m = targetHue(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (rowBase + std::size_t(x));
            MP_FrameBlendPixel(c, p, 4, x, y, c.sourcePixels + i, c.imagePixels + i, [&](MP_Color3f c0) {
                const int g0 = c.maskBuffer[rowBase + std::size_t(x)];
                Sums s;
                // Every pixel takes the bordered walk, with no interior split, and geometry row 4
                // drives the blend.
                MP_FrameWalk(c, p, x, y,
                             [&](int kx, int ky, int col, int row) { addNeighbour(c, g0, kx, ky, col, row, s); });
                return huePixel<false>(s, m, c0);
            });
        }
    }
}

int MP_MT_calcPixelColorSmooth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return runHueSmooth(false, width, height, src, dst, params);
}

int MP_MT_calcPixelSkySmooth(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    return runHueSmooth(true, width, height, src, dst, params);
}

bool MP_RegisterHueSmoothingDrivers()
{
    // Both keys are tried; ok ends false if either one fails.
    bool ok = MP_RegisterDriver("MP_calcPixelColorSmooth", MP_MT_calcPixelColorSmooth);
    ok = MP_RegisterDriver("MP_calcPixelSkySmooth", MP_MT_calcPixelSkySmooth) && ok;
    return ok;
}
