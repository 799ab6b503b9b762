#include "shared_workers.h"

#include "slice_workers.h"

namespace {

// The neighbourhood family's context until its drivers land; only the shared-worker fields are used.
MP_SharedWorkerContext s_neighbourhoodCtx{};

}   // namespace

void MP_MT_LuminanceSliceB(TaskFuncParams t)
{
    // The core luminance worker computes exactly this when it has no colour-map image; a copy of the
    // context without one keeps a caller's colour map from switching the weights.
    MP_SharedWorkerContext plain = *static_cast<const MP_SharedWorkerContext*>(t.context);
    plain.secondImage = nullptr;
    t.context = &plain;
    MP_MT_LuminanceBlendSlice(t);
}

void MP_MT_SplineTableSliceRow1(TaskFuncParams t)
{
    const float* r = t.params->p[1];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void MP_MT_SplineTableSliceRow6(TaskFuncParams t)
{
    const float* r = t.params->p[6];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void MP_MT_SplineTableSliceRow5(TaskFuncParams t)
{
    const float* r = t.params->p[5];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void MP_MT_SplineTableSliceRow7(TaskFuncParams t)
{
    const float* r = t.params->p[7];
    MP_calcSplineTable(t.start, t.end, MP_CurveTable, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

void MP_MT_calcLuminanceB(int width, int height, const unsigned short* src, unsigned short* plane,
                          MP_Params* params)
{
    if (!src || !plane || !params || width < 1 || height < 1)
        return;
    s_neighbourhoodCtx = MP_SharedWorkerContext{};
    s_neighbourhoodCtx.width = width;
    s_neighbourhoodCtx.height = height;
    s_neighbourhoodCtx.sourcePixels = src;
    s_neighbourhoodCtx.maskBuffer = plane;
    TaskFuncParams block{};
    block.params = params;
    block.context = &s_neighbourhoodCtx;
    MP_MT_RunSimplePass(MP_MT_LuminanceSliceB, block, height);
}

void MP_MT_calcSplineTableRow1(MP_Params* params)
{
    if (!params)
        return;
    TaskFuncParams block{};
    block.params = params;
    block.context = &s_neighbourhoodCtx;
    MP_MT_RunTablePass(MP_MT_SplineTableSliceRow1, block, MP_CURVE_TABLE_SIZE);
}
