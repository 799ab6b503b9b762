#pragma once

#include "mp_tasks.h"

// Channel transforms: colour operators that treat red, green and blue each on their own and end with the
// tonal blend step (weighted_bw.h). CPU only. RGB48 source and destination may be the same buffer; the
// processed image has width x height x dstBytesPerPixel bytes (at least 6 per pixel). Results: MP_SUCCESS,
// MP_OUTOFMEMORY (-1) when the processed image or the geometry tables cannot be allocated (nothing written),
// MP_ZEROPOINTER for a null image or record, -99 for a width or height below 1. Every 16-bit store goes
// through MP_FloatToUShort, so a NaN from a broken record stores 0.

// "RGB Transformation". Rows 0..8: "Schwarzpunkt", "Gamma", "Weißpunkt" of red, then green, then blue
// (black 0.999 p, white 0.999 p + 0.001, gamma 1 + 0.99 sign(1 - 2p) |1 - 2p|^1.5), 9 combo, 10 geometry.
// A white point below the black point moves the black point to white - 0.001 (the channel becomes a
// threshold). Per value: x = clamp((v / 65535 - 0.975 b) / (w - 0.975 b), 0, 1)^gamma. Progress after
// transform passes 0, 8, 16, ... and offset + scale at the end (also when the allocation fails).
int MP_MT_calcPixelRGBTransform(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// "gewogene Farbkanäle". Rows 0..2 "Spreizung" of red, green, blue, 3 combo, 4 geometry. Per channel the
// low value is the highest level whose share of that channel's values at or below it does not exceed
// s^1.5 / 4 + 0.0001, and the channel is stretched from low..1 onto 0..1. Progress offset + scale * 0.5
// after the channels and offset + scale at the end; an allocation failure returns before any progress.
int MP_MT_calcPixelWeighedRGB(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);

// Worker on rows [start, end) of MP_TonalCtx: the transform of all three channels from src into chOut.
void MP_MT_RGBTransformSlice(TaskFuncParams block);
