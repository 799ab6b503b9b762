#pragma once

// Film grain: one signed grain value per pixel, added to the pixel (the same value to all three channels,
// or scaled per channel by a tint), with a mask curve of the pixel's luminance deciding how much of the
// grainy pixel replaces it.
//
// AddGrain: hashed uniform noise smoothed by a box blur. FractalGrain: noise of several octaves, from
// coarse to fine, resampled between octaves. AnalogGrain: a grain texture stamped at jittered grid positions
// into seven layers.
//
// For a given seed every operator gives the same grain for any thread count: AddGrain hashes the pixel
// position, FractalGrain runs eight noise tasks per octave over fixed row ranges, AnalogGrain stamps each
// layer from its own stream, jumped ahead to each band's first stamp, with sums that do not depend on order. Every final worker reads and writes only
// its own pixel, so dst may equal src.
//
// Grain application (all three): L = (R lr + G lg + B lb) >> 14 with lr = trunc(lumr x 16383), clamped to
// 0..65535 (weights from the settings may sum above 1; a wrapped index would take the dark end of the
// curve for bright pixels); C' = clamp(C + g). Plain worker: ((16384 - w) C + w C') >> 14 with
// w = MP_IntCurveTable[L]. Blending worker: C'/65535 w_f + C/65535 (1 - w_f), w_f = MP_PowTable[L], then
// the frame's output rule. Progress after final passes 0, 8, 16, ...
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with dst untouched when a plane, the geometry tables, the blur
// or (AnalogGrain) the texture is missing; MP_ZEROPOINTER (-2) for a null image or record; a width or
// height below 1 returns MP_SUCCESS at once. Slider values outside 0..1 are clamped where they are read, so
// no preset can make a loop run for ever.

#include "driver_frame.h"

// Rows: 0 "Körnung" (a = trunc(max(w, h) v 32766 / 4000 + 1), at most 32767) · 1 "Glättung" (s = 0.05 v)
// · 2 "Maskierung" curve · 3 layer method, opacity % · 4 geometry sets. Reads the global seed, never
// changes it. The blur radius r = max(max(w, h) s 0.48 - 1, 1) in 3, 2 or 1 passes; it wraps around in
// panorama mode.
int MP_MT_calcPixelAddGrain(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "ISO" (m = trunc(v^0.75 x 32766 + 1)) · 1 "Zufall" (o = trunc(1000 v) reseedings) · 2 "Iterationen"
// (n = trunc(50 v) octaves after the first) · 3 "Maskierung" · 4 layer method, opacity % · 5 geometry sets.
// Leaves the global seed where 17,367 steps from 0x12345678 take it. Octaves smaller than 16 pixels a side
// are skipped: an image below that size gets no grain.
int MP_MT_calcPixelFractalGrain(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 "Typ" (texture slot 900 + trunc(17 v + 0.05)) · 1 "ISO" (A = sqrt v) · 2 "Größe"
// (S = v^1.5 x 10 x previewscalingfactor + 1) · 3 "Zufall" (zr = trunc(1000 v)) · 4 "Maskierung" · 5 colour
// "Farbton" (p[5][2..4]; black counts as white, otherwise divided by its largest channel) · 6 layer method,
// opacity % · 7 geometry sets. The texture must be 16-bit RGB (6 bytes per pixel); any other slot counts
// as empty (-1). Stamps wrap around at all four borders. Leaves the global seed 14 steps past 0x12345678.
// The layer buffer is the engine's scratch block.
int MP_MT_calcPixelAnalogGrain(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// AddGrain's amplitude for an image of that size and a "Körnung" value (clamped to 0..1):
// trunc(max(w, h) v 32766 / 4000 + 1), at most 32767.
int MP_AddGrainAmplitude(int width, int height, float strength);

// The noise of pixel (x, y) for seed S and amplitude a, in -a .. a - 1: e = 236 + 7y + x(y + 17),
// f = 246 + 13y + x(y + 11), h = e f 51379 - S 12727479 (32-bit wrap-around), u = (h >> 16) & 0x7FFF,
// ((u x 2a) >> 15) - a. A pure function: the noise plane is the same for any band plan.
int MP_AddGrainNoise(int x, int y, int seed, int amplitude);

// Table passes: MP_PowTable from the spline row 2, 3 or 4 and MP_IntCurveTable = trunc(x 16384) of it.
void MP_MT_GrainMaskTableSliceRow2(TaskFuncParams t);
void MP_MT_GrainMaskTableSliceRow3(TaskFuncParams t);
void MP_MT_GrainMaskTableSliceRow4(TaskFuncParams t);

// AddGrain: the noise rows of grainNoise; the plain and blending (geometry row 4) final workers.
void MP_MT_AddGrainNoiseSlice(TaskFuncParams t);
void MP_MT_AddGrainSlice(TaskFuncParams t);
void MP_MT_AddGrainBlendSlice(TaskFuncParams t);
// FractalGrain: noise task t.index (0..7) of the octave; the octave's rows added to the accumulator; the
// final workers (geometry row 5).
void MP_MT_FractalGrainNoiseSlice(TaskFuncParams t);
void MP_MT_FractalGrainAccumulateSlice(TaskFuncParams t);
void MP_MT_FractalGrainSlice(TaskFuncParams t);
void MP_MT_FractalGrainBlendSlice(TaskFuncParams t);
// AnalogGrain: layer t.index (0..6) stamped; the final workers (geometry row 7).
void MP_MT_AnalogGrainStampSlice(TaskFuncParams t);
void MP_MT_AnalogGrainSlice(TaskFuncParams t);
void MP_MT_AnalogGrainBlendSlice(TaskFuncParams t);
// AnalogGrain in planes: stamp rows [start, end) of layer t.index into its plane; rows of the seven planes
// cleared to "no grain"; the final workers over the planes.
void MP_MT_AnalogGrainBandSlice(TaskFuncParams t);
void MP_MT_AnalogGrainClearSlice(TaskFuncParams t);
void MP_MT_AnalogGrainPlanarSlice(TaskFuncParams t);
void MP_MT_AnalogGrainPlanarBlendSlice(TaskFuncParams t);
// AnalogGrain: on, one task per layer over interleaved layers as before the planes (the reference form of
// the comparisons and benchmarks); off, the default, the planes in bands. Both give the same bytes.
void MP_AnalogGrainLayerByLayer(bool on);

// Registers MP_calcPixelAddGrain, MP_calcPixelFractalGrain and MP_calcPixelAnalogGrain; false for a key the
// dispatch table does not know.
bool MP_RegisterGrainDrivers();
