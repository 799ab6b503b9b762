#pragma once

// Exposure synthesis: a synthetic over- or under-exposure of one image, and the move of an image from one
// exposure value to another. Both are pixel by pixel through a 65,536-entry table, and both also exist as
// OpenCL kernels of the same keys.

#include "mp_tasks.h"

struct MP_Params;

// Kernel key MP_calcPixelSyntheticExposePicture. v = p[0][0], 0..1: above 0.5 over-exposure (each channel
// times a power of the pixel's luminance plus an offset, at most 1), at or below 0.5 under-exposure (minus
// an offset, at least 0); 0.5 leaves the image as the 16-bit round trip gives it. A v that is not a finite
// number counts as 0.5. Source and destination may be one image. Always 0 (MP_ZEROPOINTER for null
// pointers); the byte counts are not read.
int MP_MT_calcPixelSyntheticExposePicture(int width, int height, unsigned short* source, unsigned short* destination,
                                          int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params);
// Kernel key MP_calcPixelReExposePicture. From exposure value p[0][0] to p[1][0] (0..1, 0.5 neutral;
// values outside are limited to 0..1, a value that is not a finite number counts as 0.5): every channel
// through the curve s^k, k = b / a with a = (1.5 - old)^1.3 and b = (1.5 - new)^1.3. 0 stays 0 and 65535
// stays 65535. 0, or -1 when the table cannot be allocated (destination untouched).
int MP_MT_calcPixelReExposePicture(int width, int height, unsigned short* source, unsigned short* destination,
                                   int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params);

// The synthetic exposure's table: entry i = (i / 65535)^(e - 1), the power in double. Rebuilt by every run.
constexpr int MP_SYNTHETIC_EXPOSE_TABLE_SIZE = 65536;
extern float MP_SyntheticExposeTable[MP_SYNTHETIC_EXPOSE_TABLE_SIZE];

// Workers on MP_HdrCtx (its exposure-synthesis section). Table workers take entries [start, end), row
// workers rows [start, end).
void MP_MT_SyntheticExposeTableSlice(TaskFuncParams t);
void MP_MT_SyntheticExposeOverSlice(TaskFuncParams t);
void MP_MT_SyntheticExposeUnderSlice(TaskFuncParams t);
// Entry i of the context's re-exposure table = trunc(s x 65535), s = (i / 65535)^k in single precision,
// k = (1 / a) x b formed once per band.
void MP_MT_ReExposeTableSlice(TaskFuncParams t);
void MP_MT_ReExposeSlice(TaskFuncParams t);

// Puts both drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterExposureSynthesisDrivers();
