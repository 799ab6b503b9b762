#pragma once

// Relief lighting: the luminance read as a height field, its slope estimated from a neighbourhood of slope
// weights, and each pixel lit from a light placed on the image. The light tuner scales a pixel by how much
// its surface faces the light, the soft relief shades a smoothed height field and tints the result, the photo
// reflector adds a coloured reflection where the surface faces the light.
//
// The slope walk has step 1; its rows clamp at the image, its columns reach lx[500 + ky] and wrap around in
// panorama mode (clamped otherwise). The drivers read each pixel's own source value and the planes, so dst
// may equal src. Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) when a plane cannot be had or the soft relief's
// smoothing fails, dst then untouched; MP_ZEROPOINTER (-2) for a null image or record. A width or height
// below 1 returns MP_SUCCESS at once and writes nothing. Progress after every band pass.

#include "driver_frame.h"
#include "relief_workers.h"

// Rows: 0 "Radius" r = trunc(v x 50 x psf x ukm), 1..500 · 1 "Lichtschärfe" e = 2 v + 0.001 · 2 position
// "Position" (light ((x - 0.5) 0.5, (y - 0.5) 0.5, 0.1)) · 3 layer method, opacity % · 4 geometry sets.
// Float luminance plane in the engine's scratch buffer.
int MP_MT_calcPixelLightTuner(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" r as above · 1 "Schärfe" e = 1.5 v + 0.001 · 2 "Glättung" s = 0.05 v + 0.001 ·
// 3 "Farbtonung" tint amount m · 4 position "Lichtquelle" (light ((x - 0.5) 0.95, (y - 0.5) 0.95, 0.1)) ·
// 5 colour "Farbton" T (p[5][2..4]) · 6 layer method, opacity % · 7 geometry sets. Float plane in the
// scratch buffer, grey plane allocated per run.
int MP_MT_calcPixelSoftRelief(int width, int height, unsigned short* src, unsigned short* dst,
                              int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 position "Position" (light ((x - 0.5) 0.5, (y - 0.5) 0.5, 0.15)) · 1 colour "Farbe" C
// (p[1][2..4]) · 2 layer method, opacity % · 3 geometry sets. Radius trunc(25 x psf x ukm), exponent 4.001.
int MP_MT_calcPixelAddReflector(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The light tuner's luminance pass computes exactly the fixed-point float luminance.
inline constexpr MP_SliceWorker MP_MT_LuminanceFloatSlice = MP_Worker_LuminanceToFloatFixed;
// Rows [start, end): the soft relief's grey plane (maskBuffer) = (R wR + G wG + B wB) >> 15 with the 14-bit
// weights, limited to 0..32767; and the float plane (floatPlane) = grey x 2^-15.
void MP_MT_ReliefGreySlice(TaskFuncParams t);
void MP_MT_ReliefGreyToFloatSlice(TaskFuncParams t);

// Band workers (rows [start, end), MP_NeighbourhoodContext).
void MP_MT_LightTunerSlice(TaskFuncParams t);
void MP_MT_LightTunerBlendSlice(TaskFuncParams t);
void MP_MT_SoftReliefSlice(TaskFuncParams t);
void MP_MT_SoftReliefBlendSlice(TaskFuncParams t);
void MP_MT_AddReflectorSlice(TaskFuncParams t);
void MP_MT_AddReflectorBlendSlice(TaskFuncParams t);

// Registers LightTuner, SoftRelief and AddReflector; false for a key the dispatch table does not know.
bool MP_RegisterReliefLightingDrivers();
