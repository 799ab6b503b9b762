#pragma once

// The detail module's task block and context, and the table and luminance workers the detail family
// shares with other families. The workers read only fields of the frame's common context header
// (MP_FrameContext), so any module's context can start them.

#include "driver_frame.h"

struct MP_DetailContext : MP_FrameContext {
    // --- min-max denoise ---
    float mmStrength = 0.0f;             // s = 0.99 x p[0][0]^0.25
    // --- gap fill, variance, iterative ---
    float gapThreshold = 0.0f;           // gap fill: T of the pass, falling
    float gapSoftening = 0.0f;           // gap fill: S of the pass, falling
    const unsigned short* processedPixels = nullptr;   // blend pass: the filtered RGB48 image
};

extern MP_DetailContext MP_DetailCtx;

// Tests only: the detail drivers take their blending workers even when nothing asks for a blend (both forms
// must then give the same bytes). Off by default.
void MP_DetailForceBlend(bool on);
bool MP_DetailBlendForced();
// The blending worker when the frame asks for one or the test switch is on.
bool MP_DetailUseBlend(const MP_FrameContext& c);
extern TaskFuncParams MP_DetailBlock;

// Entries [start, end) of MP_CurveTable: the six-point curve of parameter row 3 of the block's record.
void MP_MT_GradationTableSlice(TaskFuncParams t);
// Entries [start, end): MP_CurveTable from row 2; for each i, p = (i / 65535)^e (e = the context's
// powExponent, standard pow, stored as a float) at MP_DiffPowTable[+i] and [-i], and w = 1 / (i / 65535 +
// 0.05) at MP_DiffWeightTable[+i] and [-i] (symmetric, unlike the local contrast layout). Writes only its
// range. A caller that also fills MP_PowTable elsewhere calls MP_invalidatePowTables() itself.
void MP_MT_GradationPowTableSlice(TaskFuncParams t);

// Rows [start, end): the context's luminance plane (maskBuffer) from its source (sourcePixels). With the
// variant option word above 0 and a weight image (secondImage): (R mR + G mG + B mB) >> 15 with the weight
// image's pixel; otherwise the 14-bit record weights (R wR + G wG + B wB) >> 14 (white gives 65527). The
// value is clamped to 0..65535 (weights that do not sum to 1 would otherwise wrap).
void MP_Worker_LuminanceToGrey16(TaskFuncParams t);
// Rows [start, end): the context's float plane (floatPlane) = ((R wR + G wG + B wB) >> 14) x float(1/65535)
// with the 14-bit record weights, clamped to 0..65535 before scaling.
void MP_Worker_LuminanceToFloatFixed(TaskFuncParams t);
