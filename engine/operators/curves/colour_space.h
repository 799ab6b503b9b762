#pragma once

// Colour space conversion through two 3 x 3 matrices in 10-bit fixed point: RGB into an intermediate XYZ
// (scale 4), XYZ into the output RGB. No list entry: the exposure model's image conversion runs it by key.
// No layer method, geometry or progress. Per-pixel: dst may equal src. Nothing is allocated; the result
// is MP_SUCCESS (a null image or record MP_ZEROPOINTER; a width or height below 1 returns at once).
// OpenCL twin: kernel MP_calcPixelColorSpaceConversion (floats, coefficients as stored).

#include "driver_frame.h"

// Rows: 3 matrix into XYZ, row-major in p[3][0..8] · 4 matrix out of XYZ in p[4][0..8]. Each coefficient is
// trunc(value x 1024) toward zero; X = (m . RGB) >> 8, out = (n . XYZ) >> 12 with arithmetic shifts, each
// channel clamped to 0..65535. The sums are formed in 64 bits: a matrix whose 32-bit sums would overflow
// is clamped instead of wrapping.
int MP_MT_calcPixelColorSpaceConversion(int width, int height, unsigned short* src, unsigned short* dst,
                                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

void MP_MT_ColorSpaceConversionSlice(TaskFuncParams t);

// Registers the key; false when the dispatch table does not know it.
bool MP_RegisterColourSpaceDrivers();
