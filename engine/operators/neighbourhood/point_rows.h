#pragma once

// What the per-pixel colour operators of the neighbourhood and curves families share around their
// formulas: the run set-up (geometry sets, context, layer blend, task block) and the walk over the rows of
// a band. Each worker reads one pixel and writes the same position, so dst may equal src.

#include "driver_frame.h"
#include "mp_state.h"

#include <cstddef>

// Fills MP_NeighbourhoodCtx's size, images and geometry row, prepares the geometry sets of `geometryRow`
// and the layer blend of `comboRow`, and returns the block for the run; *blended tells the worker choice.
inline TaskFuncParams MP_PointPrepare(int width, int height, unsigned short* src, unsigned short* dst,
                                      MP_Params* params, int comboRow, int geometryRow, bool* blended)
{
    MP_calcGeometrySets(width, height, geometryRow, params);
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.secondImage = nullptr;
    c.geometryRow = geometryRow;
    *blended = MP_FrameSetLayerBlend(&c, params, comboRow);
    return MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
}

// The set-up of the lens drivers (tilt, vignette, centre light): the geometry sets of `geometryRow`, the context
// pointed at src -> dst with no mask (MP_FrameSetImages) and the geometry row, and the worker choice of
// `comboRow` (true: blending). A failed geometry preparation leaves every weight at 0, so the pixels come
// back unchanged: the answer for a mask that cannot be built, so the run goes on.
inline bool MP_PointPrepareImages(MP_NeighbourhoodContext& c, int width, int height, unsigned short* src,
                                  unsigned short* dst, MP_Params* params, int comboRow, int geometryRow)
{
    MP_calcGeometrySets(width, height, geometryRow, params);
    MP_FrameSetImages(c, width, height, src, dst, nullptr);
    c.geometryRow = geometryRow;
    return MP_FrameSetLayerBlend(&c, params, comboRow);
}

// What a point driver adds to the shared run: the rows of its layer method and geometry sets, its plain and
// blending workers, and on which band passes progress is reported.
struct MP_PointWorkers {
    int comboRow;
    int geometryRow;
    MP_SliceWorker plain;
    MP_SliceWorker blending;
    MP_ProgressCadence cadence = MP_ProgressCadence::EveryEighthPass;
};

// A point driver's whole run: the guard, MP_PointPrepare, then setUp(block) (the operator's context values and
// tables, read-only once the passes start), then the band passes of the plain or the blending worker.
template <class SetUp>
inline int MP_PointRun(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                       const MP_PointWorkers& workers, SetUp&& setUp)
{
    int result = MP_SUCCESS;
    if (!MP_FrameGuard(width, height, src, dst, params, &result))
        return result;
    bool blended = false;
    const TaskFuncParams block =
        MP_PointPrepare(width, height, src, dst, params, workers.comboRow, workers.geometryRow, &blended);
    setUp(block);
    MP_FrameRunBandPasses(blended ? workers.blending : workers.plain, block, height, workers.cadence);
    return MP_SUCCESS;
}

// row(y, s, d) for every row of the band: s and d point at the row's first sample.
template <class Row>
inline void MP_PointRows(const TaskFuncParams& t, Row&& row)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const std::size_t samples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y)
        row(y, c.sourcePixels + std::size_t(y) * samples, c.imagePixels + std::size_t(y) * samples);
}

// The blending worker's rows: effect(base, x) gives the operator colour of the pixel at column x from its
// normalised source colour; the frame's output rule (geometry, layer method, opacity) does the rest.
template <class Effect>
inline void MP_PointBlendRows(const TaskFuncParams& t, Effect&& effect)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    MP_PointRows(t, [&](int y, const unsigned short* s, unsigned short* d) {
        MP_blendRow(s, d, 0, c.width, y, blend, t.params, effect);
    });
}
