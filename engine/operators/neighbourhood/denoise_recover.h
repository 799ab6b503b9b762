#pragma once

// Colour denoise, flat-area denoise and detail recovery: three small-neighbourhood operators that move a
// pixel towards a selectively weighted mean of its neighbours.
//
// Drivers take interleaved RGB48 and return MP_SUCCESS, MP_OUTOFMEMORY (-1, dst untouched, the private plane
// freed) or MP_ZEROPOINTER (-2) for a null image or record. A width or height below 1 returns MP_SUCCESS at
// once and writes nothing. All three run in place: DeNoiseColor and DeNoiseRecover compute into the engine's
// scratch buffer and copy it last, DeNoiseFlatten reads nothing of a neighbour but its luminance.

#include "driver_frame.h"

// Rows: 0 "Radius" (hidden) r = trunc(50 v / 3 x psf x ukm) rounded down to a multiple of 4, step 4, or r = 1
// with step 1 · 1 "Intensität" s = v · 2 "Maskierung" curve over luminance · 3 layer method, opacity % · 4
// geometry sets. The colour of a pixel from an edge-preserving mean colour scaled to the pixel's luminance;
// column blocks, progress after every fourth pass.
int MP_MT_calcPixelDeNoiseColor(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" (hidden) r = trunc(50 v x psf x ukm) with the frame's step · 1 "Intensität" s, the detail
// curve's exponent 0.01 + 1.49 s · 2 to 4 as above. Scales a pixel towards the mean luminance of a flat
// neighbourhood; writes dst directly (its luminance plane is the scratch buffer). Progress after every pass.
int MP_MT_calcPixelDeNoiseFlatten(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// src is the unprocessed image, dst the current one and the destination. Rows: 0 "Radius" (hidden)
// r = trunc(50 v x psf x ukm) rounded down to a multiple of 4, step 4 · 1 "Intensität" s · 2 to 4 as above.
// Where the current image shows local detail, moves each pixel towards its colour rescaled to the luminance
// of the unprocessed pixel. Identical src and dst give the input back (up to the output truncation).
int MP_MT_calcPixelDeNoiseRecover(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Radius and loop step of each operator from row 0 and the record's factors, r limited to 1..500 (a product
// that is not finite gives 1). weightScale = 65535 / (2 r^2). step and weightScale may be null.
int MP_DeNoiseColorRadius(const MP_Params* params, int* step, float* weightScale);
int MP_DeNoiseFlattenRadius(const MP_Params* params, int* step, float* weightScale);
int MP_DeNoiseRecoverRadius(const MP_Params* params, int* step, float* weightScale);

// Workers. Table workers fill entries [start, end). DeNoiseColor's take a block: columns [spare1, spare2),
// rows [start, end); the others rows [start, end).
void MP_MT_DeNoiseColorTableSlice(TaskFuncParams t);
void MP_MT_DeNoiseColorSlice(TaskFuncParams t);
void MP_MT_DeNoiseColorBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenTableSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseRecoverSlice(TaskFuncParams t);
void MP_MT_DeNoiseRecoverBlendSlice(TaskFuncParams t);

// Registers the three drivers; false for a key the dispatch table does not know.
bool MP_RegisterDenoiseRecoverDrivers();
