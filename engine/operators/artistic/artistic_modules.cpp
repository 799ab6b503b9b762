/*
 * Defines the three module contexts with their task blocks, the two table workers the family
 * shares, and the per-run reset of a module context's frame header.
 */
#include "artistic_modules.h"

#include "geometry_sets.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <algorithm>

MP_ArtisticContext MP_ArtisticCtx;
TaskFuncParams MP_ArtisticBlock{};
MP_StylesContext MP_StylesCtx;
TaskFuncParams MP_StylesBlock{};
MP_GeometricContext MP_GeometricCtx;
TaskFuncParams MP_GeometricBlock{};

void MP_Worker_BuildSineTableStep(TaskFuncParams t)
{
    const float step = 9.5875264e-05f;   // 2 pi / 65535 in single precision
    // The task range is clamped to 0..MP_OPERATOR_LUT_SIZE, so an oversized slice stops at the
    // table's end. The angle is formed in float, and its sine is taken in double.
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_OPERATOR_LUT_SIZE); ++i)
        MP_OperatorLUT[i] = static_cast<float>(std::sin(static_cast<double>(float(i) * step)));
}

void MP_MT_SplineTableSliceRow3(TaskFuncParams t)
{
    const float* r = t.params->p[3];
    const int start = std::max(t.start, 0), end = std::min(t.end, MP_OPERATOR_LUT_SIZE);
    if (end <= start) return;
    // Row 3 holds the six points interleaved. The even entries go in as the first six arguments
    // and the odd entries as the last six.
    MP_calcSplineTable(start, end, MP_OperatorLUT, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                       r[9], r[11]);
}

bool MP_ArtisticPrepare(MP_FrameContext* c, int width, int height, const unsigned short* src, unsigned short* dst,
                        MP_Params* params, int comboRow, int geometryRow, bool* blended)
{
    // The geometry sets are prepared before any context field is written, so a failure leaves the
    // context exactly as it was.
    if (MP_calcGeometrySets(width, height, geometryRow, params) != MP_SUCCESS)
        return false;
    c->width = width;
    c->height = height;
    c->sourcePixels = src;
    c->imagePixels = dst;
    // The optional buffers and the panorama flag are cleared, so no pointer from an earlier run of
    // the same module survives into this one.
    c->maskBuffer = nullptr;
    c->valueBuffer = nullptr;
    c->secondImage = nullptr;
    c->effectImage = nullptr;
    c->floatPlane = nullptr;
    c->wrapColumns = nullptr;
    c->panorama = 0;
    c->geometryRow = geometryRow;
    *blended = MP_FrameSetLayerBlend(c, params, comboRow);
    return true;
}
