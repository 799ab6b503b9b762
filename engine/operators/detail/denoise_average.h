#pragma once

// Averaging, sub-average and median denoise: three small filters over the 3 x 3 neighbourhood of every pixel.
// Each driver computes into a work buffer and copies it into dst at the end, so dst may equal src; src is
// never written. Width or height below 1 returns MP_SUCCESS with nothing allocated or written. A run
// cancelled through the abort flag leaves dst as it was and returns MP_SUCCESS.

#include "driver_frame.h"

#include <cstdint>

// The module's context: the frame header and this module's own fields.
struct MP_AverageDeNoiseContext : MP_FrameContext {
    // --- averaging ---
    float avgSharpness = 0.0f;       // s = "Schärfe", 0..1: exponent s + 0.005 of MP_AveragePowTable
    // --- sub-average ---
    float subStrength = 0.0f;        // O = p[0][0]
    float subMix = 0.0f;             // N = p[1][0]
    // --- median ---
    float noiseFactor = 0.0f;        // e = "Schärfe", 0..1
};

extern MP_AverageDeNoiseContext MP_AverageDeNoiseCtx;
extern TaskFuncParams MP_AverageDeNoiseBlock;

// Averaging's weight of a luminance difference d: (d x float(1/65535))^(s + 0.005), the exponent in double.
constexpr int MP_AVERAGE_POW_TABLE_SIZE = 65536;
extern float MP_AveragePowTable[MP_AVERAGE_POW_TABLE_SIZE];

// Luminance weights trunc(w x 16383) of these filters (not the 16384 of the luminance plane).
struct MP_Weights16383 {
    std::int64_t r, g, b;
};
MP_Weights16383 MP_AverageWeights(const MP_Params* params);
// (wr R + wg G + wb B) >> 14 of a 16-bit pixel.
inline int MP_AverageLuminance(const MP_Weights16383& w, const unsigned short* px)
{
    return int((w.r * px[0] + w.g * px[1] + w.b * px[2]) >> 14);
}
// The centre level of averaging: trunc(65535 x (lumg g + lumr r + lumb b)) of the normalised channels, the
// sum in single precision, the product in double; limited to 0..65535 (weights that sum above 1 would
// otherwise index past the mask table).
int MP_AverageCentreLevel(const MP_Params* params, const unsigned short* px);

// The median of nine by the 19-exchange network; v is reordered, the result is v[4].
unsigned short MP_MedianOfNine(unsigned short v[9]);

// Rows: 0 "Schärfe" s (limited to 0..1) · 1 "Maskierung" curve · 2 layer method, opacity % · 3 geometry sets.
// Work buffer: the scratch block (MP_GetBuffer). Rebuilds MP_AveragePowTable and MP_CurveTable. Progress after
// passes 0, 4, 8, ... Returns MP_OUTOFMEMORY (-1, dst untouched) without a scratch block.
int MP_MT_calcPixelDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 strength O · 1 luminance mix N · 2 geometry sets. No mask, no layer method; the pixel is pulled
// toward the box mean of the neighbours that exist. Work buffer: the scratch block. Progress every eighth pass.
int MP_MT_calcPixelSubDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Schärfe" e (limited to 0..1) · 1 "Maskierung" curve · 2 layer method, opacity % · 3 geometry sets.
// Work buffer: a block of its own, released at the end. Progress every eighth pass.
int MP_MT_calcPixelDeNoiseMedian(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table worker: MP_AveragePowTable[start, end) from the context's avgSharpness.
void MP_MT_DeNoiseAveragePowSlice(TaskFuncParams t);
// Row workers into the context's imagePixels from its sourcePixels.
void MP_MT_DeNoiseAverageSlice(TaskFuncParams t);
void MP_MT_DeNoiseAverageBlendSlice(TaskFuncParams t);
void MP_MT_SubDeNoiseAverageSlice(TaskFuncParams t);
void MP_MT_SubDeNoiseAverageGeometrySlice(TaskFuncParams t);
// Columns [spare1, spare2) of rows [start, end).
void MP_MT_DeNoiseMedianSlice(TaskFuncParams t);
void MP_MT_DeNoiseMedianPanoramaSlice(TaskFuncParams t);
void MP_MT_DeNoiseMedianBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseMedianBlendPanoramaSlice(TaskFuncParams t);

bool MP_RegisterAverageDeNoiseDrivers();
