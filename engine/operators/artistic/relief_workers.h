#pragma once

// Table and plane workers of the relief and gradient operators: the sharpening, softening and lighting
// operators of the neighbourhood and curves families use them now, the artistic reliefs later. They read
// only fields of the frame's common context header (MP_FrameContext: width, height, kernelRadius,
// sourcePixels, maskBuffer, floatPlane, powExponent), so they run with any module's context.
//
// The power tables go into MP_OperatorLUT, the per-operation table each user fills right before it reads it;
// the cached MP_PowTable is never touched, so no cache has to be marked stale.

#include "detail_tables.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_tasks.h"

// Entries [start, end) of MP_OperatorLUT: float(pow(i / 65535, e)), e = the context's powExponent.
void MP_Worker_BuildPowerTable(TaskFuncParams t);
// Entries [start, end) of MP_OperatorLUT: (1 + e / 2) (i / 65535)^e, e = the context's powExponent.
void MP_Worker_BuildScaledPowerTable(TaskFuncParams t);
// Rows [start, end): floatPlane = ((R wR + G wG + B wB) >> 14) x float(1/65535) with the 14-bit weights.
inline constexpr MP_SliceWorker MP_Worker_LuminanceToFloat = MP_Worker_LuminanceToFloatFixed;

// Rows [start, end): the 16-bit contour plane (maskBuffer) from sourcePixels, floatPlane and the slope radius
// k = kernelRadius, with the slope weights w = MP_SlopeWeightTable and |w| = MP_SlopeWeightAbsTable that the
// driver filled for -k..k and for the columns lx reaches. Per pixel the slope sums of MP_GradientSlopeSums;
// Sy x 5 / Ax and Sx x 5 / Ay (each when its divisor is above 0), g = |Sy| + |Sx| at most 1, value =
// trunc(MP_OperatorLUT[trunc(65535 g)] x 65535). Never wraps columns.
void MP_Worker_GradientLuminance(TaskFuncParams t);

// Slope radius of a slider: trunc(v x factor x previewscalingfactor x unit_kernel_multiplier), at least 1
// and at most 500 (a product that is not finite gives 1).
int MP_SlopeRadius(const MP_Params* params, float slider, float factor);
// Entries the slope walk reads: -R..R with R = min(500, max(r, lx_max)); lx is made odd by the record
// completion and can pass r by one, and those outer columns must not weigh with another run's values.
int MP_SlopeTableReach(const MP_Params* params, int r);

// The slope sums of the gradient operators around (x, y): rows ky within k and the image, columns within
// lx[500 + ky] and the image, step 1, no wrap; d = float(L0 - F(x + kx, y + ky)); Sx += w(kx) d,
// Ax += |w(kx)|, Sy += w(ky) d per sample, Ay += n |w(ky)| after each row of n samples. Float sums from 0.
struct MP_GradientSums {
    float sx = 0.0f, ax = 0.0f, sy = 0.0f, ay = 0.0f;
};
MP_GradientSums MP_GradientSlopeSums(const MP_FrameContext& c, const MP_Params* params, int x, int y, float l0);
// L0 of the gradient walk from a source pixel: float(float(G / 65535) lumg + float(R / 65535) lumr +
// float(B / 65535) lumb), in that order.
float MP_GradientOwnLuminance(const unsigned short* px, const MP_Params* params);
