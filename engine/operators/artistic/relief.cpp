#include "relief.h"

#include "blend_rows.h"
#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "float_lanes.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "polygonize.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "spline_warp.h"
#include "vector_level.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kReliefCombo = 3;
constexpr int kReliefGeometry = 4;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

inline float slopeWeight(int k) { return MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN]; }
inline float slopeWeightAbs(int k) { return MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN]; }

// The factor from the window sums: S = 10 S / W where W > 0 (a window of one column, or one row, has only the
// weight-0 offset there: that component stays 0), the cosine q to the light, f = LUT[trunc(|q| 65535)].
inline float factorOf(const MP_ArtisticContext& c, float sx, float sy, float wx, float wy)
{
    if (wx > 0.0f) sx = sx * 10.0f / wx;
    if (wy > 0.0f) sy = sy * 10.0f / wy;
    const float q = (c.reliefLight[0] * sx + c.reliefLight[1] * sy + c.reliefLight[2]) /
                    (std::sqrt(sx * sx + sy * sy + 1.0f) * c.reliefLightLength);
    return MP_OperatorLUT[MP_ArtisticTableIndex(std::fabs(q))];
}

// The light factor f of pixel (x, y) whose own height is l0: the window sums in the order of the walk (rows
// top to bottom, columns left to right), each sum in single precision from 0.
float reliefFactor(const MP_ArtisticContext& c, const MP_Params* p, int x, int y, float l0)
{
    float sx = 0.0f, sy = 0.0f, wx = 0.0f, wy = 0.0f;
    const float* plane = c.floatPlane;
    const std::size_t width = std::size_t(c.width);
    MP_FrameWalk(c, p, x, y, [&](int kx, int ky, int column, int row) {
        const float d = l0 - plane[std::size_t(row) * width + std::size_t(column)];
        sx += slopeWeight(kx) * d;
        sy += slopeWeight(ky) * d;
        wx += slopeWeightAbs(kx);
        wy += slopeWeightAbs(ky);
    });
    return factorOf(c, sx, sy, wx, wy);
}

// The factors of four (SSE2) or eight (AVX2) neighbouring interior pixels from x on in row y, side by side in
// vector lanes: each lane forms the same differences, products and sums as reliefFactor does for its pixel,
// in the same order and each rounded alone (no fused multiply-add), so the factors are bit for bit the scalar
// ones. The weight sums are the same for every interior pixel of the row and are formed once, in walk order.

template <int N>
inline __attribute__((always_inline)) void interiorFactors(const MP_ArtisticContext& c, const MP_Params* p, int x,
                                                           int y, const float* l0, float* f)
{
    using V = typename FloatLanesOf<N>::type;
    V sx = {}, sy = {};
    float wx = 0.0f, wy = 0.0f;
    V own;
    std::memcpy(&own, l0, sizeof own);
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, 1, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ++ky) {
        const int lx = MP_FrameRowHalfWidth(p, ky);
        const float* row = c.floatPlane + std::size_t(y + ky) * std::size_t(c.width) + std::size_t(x);
        V rowWeight;
        for (int l = 0; l < N; ++l) rowWeight[l] = slopeWeight(ky);
        const float rowWeightAbs = slopeWeightAbs(ky);
        for (int kx = -lx; kx <= lx; ++kx) {
            V neighbour, weight;
            std::memcpy(&neighbour, row + kx, sizeof neighbour);
            for (int l = 0; l < N; ++l) weight[l] = slopeWeight(kx);
            const V d = own - neighbour;
            sx = sx + weight * d;
            sy = sy + rowWeight * d;
            wx += slopeWeightAbs(kx);
            wy += rowWeightAbs;
        }
    }
    for (int l = 0; l < N; ++l) f[l] = factorOf(c, sx[l], sy[l], wx, wy);
}

void interiorFactors4(const MP_ArtisticContext& c, const MP_Params* p, int x, int y, const float* l0, float* f)
{
    interiorFactors<4>(c, p, x, y, l0, f);
}

__attribute__((target("avx2"))) void interiorFactors8(const MP_ArtisticContext& c, const MP_Params* p, int x,
                                                      int y, const float* l0, float* f)
{
    interiorFactors<8>(c, p, x, y, l0, f);
}

// Columns whose whole window lies inside the row, for the widths the walk really reads (a direct caller's lx
// may pass lx_max).
struct Interior {
    int start = 0, end = 0;
    Interior(const MP_ArtisticContext& c, const MP_Params* p)
    {
        int reach = 0;
        for (int ky = -c.kernelRadius; ky <= c.kernelRadius; ++ky) reach = std::max(reach, MP_FrameRowHalfWidth(p, ky));
        MP_FrameInteriorColumns(c.width, reach, &start, &end);
    }
};

// f[0 .. n - 1] for the pixels x0 .. x0 + n - 1 of row y with own heights l0[0 .. n - 1]: the interior in groups
// of pixels side by side where the processor allows (chosen per row, never per pixel), the rest alone.
void rowFactors(const MP_ArtisticContext& c, const MP_Params* p, const Interior& in, int y, int x0, int n,
                const float* l0, float* f)
{
    const bool wide = MP_GetVectorLevel() >= MP_VectorAvx2;
    const int lanes = wide ? 8 : 4;
    for (int k = 0; k < n;) {
        const int x = x0 + k;
        if (x >= in.start && x + lanes <= in.end && k + lanes <= n) {
            if (wide)
                interiorFactors8(c, p, x, y, l0 + k, f + k);
            else
                interiorFactors4(c, p, x, y, l0 + k, f + k);
            k += lanes;
        } else {
            f[k] = reliefFactor(c, p, x, y, l0[k]);
            ++k;
        }
    }
}

constexpr int kChunk = MP_BlendBlock::kPixels;

// The plain workers' walk over the plane's own heights; `store` turns a source sample and its pixel's factor into
// the stored value. A template, so each worker keeps its own inlined inner loop.
template <typename Store>
inline void plainReliefRows(TaskFuncParams t, Store store)
{
    const MP_ArtisticContext& c = ctx(t);
    const Interior interior(c, t.params);
    float f[kChunk];
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        const float* l0 = c.floatPlane + std::size_t(y) * std::size_t(c.width);
        for (int x0 = 0; x0 < c.width; x0 += kChunk) {
            const int n = std::min(kChunk, c.width - x0);
            rowFactors(c, t.params, interior, y, x0, n, l0 + x0, f);
            for (int k = 0; k < n; ++k)
                for (int ch = 0; ch < 3; ++ch) {
                    const std::size_t i = 3 * std::size_t(x0 + k) + std::size_t(ch);
                    d[i] = store(s[i], f[k]);
                }
        }
    }
}

}   // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_WaxPaintPlain(TaskFuncParams t)
{
    plainReliefRows(t, [](unsigned short s, float f) { return MP_FrameStore16(std::min(65535.0f, float(s) * f)); });
}

void MP_Worker_WaxPaintFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_Params* p = t.params;
    const Interior interior(c, p);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRowBlock(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, p,
                         [&](const float* base, float* out, int n, int x0) {
                             // This worker's own height is the float luminance of the pixel, not the plane's.
                             float l0[kChunk], f[kChunk];
                             for (int k = 0; k < n; ++k)
                                 l0[k] = p->lumr * base[3 * k] + p->lumg * base[3 * k + 1] + p->lumb * base[3 * k + 2];
                             rowFactors(c, p, interior, y, x0, n, l0, f);
                             for (int k = 0; k < 3 * n; ++k) out[k] = base[k] * f[k / 3];
                         });
    }
}

void MP_Worker_PlasticsPlain(TaskFuncParams t)
{
    plainReliefRows(t, [](unsigned short s, float f) { return MP_FloatToUShort(std::max(MP_UShortToFloat(s), f)); });
}

void MP_Worker_PlasticsFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const Interior interior(c, t.params);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const float* plane = c.floatPlane + std::size_t(y) * std::size_t(c.width);
        MP_blendRowBlock(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                         [&](const float* base, float* out, int n, int x0) {
                             float f[kChunk];
                             rowFactors(c, t.params, interior, y, x0, n, plane + x0, f);
                             for (int k = 0; k < 3 * n; ++k) out[k] = std::max(base[k], f[k / 3]);
                         });
    }
}

// ---- Drivers --------------------------------------------------------------------------------------------------

namespace {

// After the workers: a reference build of this file then starts its own copies of them.
enum class Relief { Wax, Foil };

int runRelief(Relief kind, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = kind == Relief::Wax ? "MP_calcPixelWaxPaint" : "MP_calcPixelPlastics";
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    MP_ArtisticContext& c = MP_ArtisticCtx;

    // Rows. Defaults of the two list entries for values that are not finite.
    const float lightX = MP_ArtisticRowValue(params, 2, kind == Relief::Wax ? 0.4f : 0.75f, 0);
    const float lightY = MP_ArtisticRowValue(params, 2, kind == Relief::Wax ? 0.4f : 0.25f, 1);
    const int r = MP_SlopeRadius(params, MP_ArtisticRowValue(params, 0, 0.5f), 50.0f);
    const float e = 2.0f * MP_ArtisticRowValue(params, 1, kind == Relief::Wax ? 0.5f : 0.6f) + 0.001f;
    const float L[3] = {lightX - 0.5f, lightY - 0.5f, 0.1f};

    float* plane = reinterpret_cast<float*>(MP_GetBuffer(MP_FrameImageBytes(width, height, 4)));
    if (!plane) {
        MP_FrameLogFailure(key, "luminance plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    if (panorama && !MP_FrameBuildWrap(wrap, key, width))
        return MP_OUTOFMEMORY;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kReliefCombo, kReliefGeometry, &blended)) {
        MP_FrameLogFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    c.kernelRadius = r;
    c.loopStep = 1;   // the relief takes every neighbour whatever the record's loop step
    c.powExponent = e;
    c.floatPlane = plane;
    for (int k = 0; k < 3; ++k) c.reliefLight[k] = L[k];
    c.reliefLightLength = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);

    // Height field (no progress), weights, the shading curve, then the relief passes.
    TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloatFixed, block, height);
    // Over every column the walk reaches: lx is made odd and may pass r by one, and those columns must not
    // weigh with another run's values.
    const int reach = MP_SlopeTableReach(params, r);
    for (int k = -reach; k <= reach; ++k) {
        const float w = MP_sign(float(k)) * float(r) / float(std::abs(k) + 1);
        MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN] = w;
        MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN] = std::fabs(w);
    }
    MP_FrameRunTablePass(MP_Worker_BuildScaledPowerTable, block);

    c.panorama = panorama ? 1 : 0;
    c.wrapColumns = panorama ? wrap.columns() : nullptr;
    block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_SliceWorker worker = kind == Relief::Wax ? (blended ? MP_Worker_WaxPaintFull : MP_Worker_WaxPaintPlain)
                                                : (blended ? MP_Worker_PlasticsFull : MP_Worker_PlasticsPlain);
    MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::EveryPass);

    c.wrapColumns = nullptr;   // the wrap table dies with this call; the plane may move with the next request
    c.floatPlane = nullptr;
    return MP_SUCCESS;
}

}   // namespace

int MP_MT_calcPixelWaxPaint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    return runRelief(Relief::Wax, width, height, src, dst, params);
}

int MP_MT_calcPixelPlastics(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    return runRelief(Relief::Foil, width, height, src, dst, params);
}

bool MP_RegisterReliefDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelWaxPaint", MP_MT_calcPixelWaxPaint);
    ok = MP_RegisterDriver("MP_calcPixelPlastics", MP_MT_calcPixelPlastics) && ok;
    ok = MP_RegisterDriver("MP_calcPixelPolygonize", MP_MT_calcPixelPolygonize) && ok;
    return ok;
}
