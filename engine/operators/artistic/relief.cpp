#include "relief.h"

#include "blend_rows.h"
#include "common/log.h"
#include "dispatch.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "polygonize.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kReliefCombo = 3;
constexpr int kReliefGeometry = 4;

const MP_ArtisticContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

void logFailure(const char* key, const char* what, int code)
{
    if (MP_UI_GetLogOutput())
        LogPrintf("%s: %s (%d)\n", key, what, code);
}

inline float slopeWeight(int k) { return MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN]; }
inline float slopeWeightAbs(int k) { return MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN]; }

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
    // A window of one column (or one row) has only the weight-0 offset there: that component stays 0.
    if (wx > 0.0f) sx = sx * 10.0f / wx;
    if (wy > 0.0f) sy = sy * 10.0f / wy;
    const float q = (c.reliefLight[0] * sx + c.reliefLight[1] * sy + c.reliefLight[2]) /
                    (std::sqrt(sx * sx + sy * sy + 1.0f) * c.reliefLightLength);
    return MP_OperatorLUT[MP_ArtisticTableIndex(std::fabs(q))];
}

inline float planeAt(const MP_ArtisticContext& c, int x, int y)
{
    return c.floatPlane[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
}

}   // namespace

// ---- Workers --------------------------------------------------------------------------------------------------

void MP_Worker_WaxPaintPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            const float f = reliefFactor(c, t.params, x, y, planeAt(c, x, y));
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = MP_FrameStore16(std::min(65535.0f, float(s[3 * x + ch]) * f));
        }
    }
}

void MP_Worker_WaxPaintFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_Params* p = t.params;
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, p,
                    [&](MP_Color3f base, int x) {
                        // This worker's own height is the float luminance of the pixel, not the plane's.
                        const float l0 = p->lumr * base.r + p->lumg * base.g + p->lumb * base.b;
                        const float f = reliefFactor(c, p, x, y, l0);
                        return MP_Color3f{base.r * f, base.g * f, base.b * f};
                    });
    }
}

void MP_Worker_PlasticsPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        const unsigned short* s = c.sourcePixels + row;
        unsigned short* d = c.imagePixels + row;
        for (int x = 0; x < c.width; ++x) {
            const float f = reliefFactor(c, t.params, x, y, planeAt(c, x, y));
            for (int ch = 0; ch < 3; ++ch)
                d[3 * x + ch] = MP_FloatToUShort(std::max(MP_UShortToFloat(s[3 * x + ch]), f));
        }
    }
}

void MP_Worker_PlasticsFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        const float f = reliefFactor(c, t.params, x, y, planeAt(c, x, y));
                        return MP_Color3f{std::max(base.r, f), std::max(base.g, f), std::max(base.b, f)};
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
        logFailure(key, "luminance plane not allocated", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    MP_FrameWrapTable wrap;
    const bool panorama = MP_UI_GetPanoramaMode() != 0;
    if (panorama && !wrap.build(width)) {
        logFailure(key, "no wrap table", MP_OUTOFMEMORY);
        return MP_OUTOFMEMORY;
    }
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kReliefCombo, kReliefGeometry, &blended)) {
        logFailure(key, "geometry sets not prepared", MP_OUTOFMEMORY);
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
