/*
 * Fills MP_OperatorLUT with power tables in row slices, turns a slider into a slope radius, and
 * writes the gradient contour plane. Each worker finds its shared state through the task's
 * context, read as an MP_FrameContext. Per pixel, MP_Worker_GradientLuminance takes the pixel's
 * own luminance from the source pixels and the slope sums from the float plane, normalises them,
 * and looks the result up in the LUT. The float plane, the LUT and the slope weight tables must
 * all be filled before that worker runs.
 */
#include "relief_workers.h"

#include "mp_sample.h"
#include "shared_tables.h"
#include "spline_warp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The task's context pointer must point at an MP_FrameContext; nothing here checks the cast.
const MP_FrameContext& frame(TaskFuncParams t)
{
    return *static_cast<const MP_FrameContext*>(t.context);
}

// Offset k runs from -origin to +origin and is shifted by MP_SLOPE_TABLE_ORIGIN, so a negative
// offset indexes the table's lower half.
inline float slopeWeight(int k) { return MP_SlopeWeightTable[k + MP_SLOPE_TABLE_ORIGIN]; }
inline float slopeWeightAbs(int k) { return MP_SlopeWeightAbsTable[k + MP_SLOPE_TABLE_ORIGIN]; }

}   // namespace

void MP_Worker_BuildPowerTable(TaskFuncParams t)
{
    const float e = frame(t).powExponent;
    const float inv = 1.0f / 65535.0f;
    // The slice is clipped to [0, MP_OPERATOR_LUT_SIZE), so a slice that runs past the table
    // writes only the part inside it.
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_OPERATOR_LUT_SIZE); ++i)
        MP_OperatorLUT[i] = float(std::pow(double(float(i) * inv), double(e)));
}

void MP_Worker_BuildScaledPowerTable(TaskFuncParams t)
{
    const float e = frame(t).powExponent;
    // With e = 1 the gain is 1.5, so entry 65535 holds 1.5 and entry 32768 holds about 0.75.
    const float gain = 1.0f + e * 0.5f;
    const float inv = 1.0f / 65535.0f;
    for (int i = std::max(t.start, 0); i < std::min(t.end, MP_OPERATOR_LUT_SIZE); ++i)
        MP_OperatorLUT[i] = gain * float(std::pow(double(float(i) * inv), double(e)));
}

int MP_SlopeRadius(const MP_Params* params, float slider, float factor)
{
    if (!params)
        return 1;
    const float product = slider * factor * params->previewscalingfactor * params->unit_kernel_multiplier;
    // NaN, infinity and products below 1 all give radius 1. For example v = 0.3, factor 50, both
    // scales 1 gives 15.
    if (!std::isfinite(product) || product < 1.0f)
        return 1;
    // Beyond 500 the walk would leave the slope tables and lx.
    return product >= float(MP_SLOPE_TABLE_ORIGIN) ? MP_SLOPE_TABLE_ORIGIN : int(product);
}

int MP_SlopeTableReach(const MP_Params* params, int r)
{
    const int lxMax = params ? MP_FrameMaxHalfWidth(params) : 0;
    // A superquadric half-width wider than r widens the reach, but never past 500.
    return std::min(MP_SLOPE_TABLE_ORIGIN, std::max(r, lxMax));
}

float MP_GradientOwnLuminance(const unsigned short* px, const MP_Params* params)
{
    const float g = MP_UShortToFloat(px[1]) * params->lumg;
    const float r = MP_UShortToFloat(px[0]) * params->lumr;
    const float b = MP_UShortToFloat(px[2]) * params->lumb;
    // Green and red are added first and blue last; this fixed order keeps the float rounding the
    // same from run to run.
    return (g + r) + b;
}

MP_GradientSums MP_GradientSlopeSums(const MP_FrameContext& c, const MP_Params* params, int x, int y, float l0)
{
    MP_GradientSums s;
    int y1, y2;
    // y1 and y2 are row offsets from y, already clipped to the image, so y + ky always lands
    // inside the plane.
    MP_FrameWalkRows(y, c.kernelRadius, 1, c.height, 0, &y1, &y2);
    const float* plane = c.floatPlane;
    for (int ky = y1; ky <= y2; ++ky) {
        int x1, x2;
        MP_FrameWalkColumns(x, MP_FrameRowHalfWidth(params, ky), 1, c.width, 0, &x1, &x2);
        const float wy = slopeWeight(ky);
        // row points at column x of row y + ky, so row[kx] reads the neighbour at column offset
        // kx.
        const float* row = plane + std::size_t(y + ky) * std::size_t(c.width) + std::size_t(x);
        for (int kx = x1; kx <= x2; ++kx) {
            const float d = l0 - row[kx];
            s.sx += slopeWeight(kx) * d;
            s.ax += slopeWeightAbs(kx);
            s.sy += wy * d;
        }
        // Adding n times |w(ky)| once per row gives the same sum as adding it per sample. A row
        // clipped to nothing adds 0.
        if (x2 >= x1)
            s.ay += float(x2 - x1 + 1) * slopeWeightAbs(ky);
    }
    return s;
}

void MP_Worker_GradientLuminance(TaskFuncParams t)
{
    const MP_FrameContext& c = frame(t);
    const MP_Params* p = t.params;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t rowBase = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = rowBase + std::size_t(x);
            const float l0 = MP_GradientOwnLuminance(c.sourcePixels + 3 * i, p);
            MP_GradientSums s = MP_GradientSlopeSums(c, p, x, y, l0);
            // The row weights' sum goes with the column slope and the other way round: on a square window
            // both sums are equal, on a superquadric or clipped one this is the relief's own normalisation.
            if (s.ax > 0.0f)
                s.sy = s.sy * 5.0f / s.ax;
            if (s.ay > 0.0f)
                s.sx = s.sx * 5.0f / s.ay;
            // The sum is capped at 1, so the index below is at most 65535.
            const float g = std::min(std::fabs(s.sy) + std::fabs(s.sx), 1.0f);
            // g <= 1 keeps the index in the table; a NaN slope (never from finite planes) reads entry 0.
            const int index = g > 0.0f ? int(65535.0f * g) : 0;
            c.maskBuffer[i] = MP_FrameStore16(MP_OperatorLUT[index] * 65535.0f);
        }
    }
}
