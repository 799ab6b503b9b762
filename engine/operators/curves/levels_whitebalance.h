#pragma once

// Black, middle and white points from percentiles of the luminance histogram, and the manual white balance
// from a picked colour. Per-pixel: dst may equal src. Nothing is allocated (the histogram is one
// process-wide block, as the shared tables are: one engine operation runs at a time); the result is
// MP_SUCCESS (a null image or record MP_ZEROPOINTER; a width or height below 1 returns at once).

#include "driver_frame.h"

#include <cstdint>

// Rows: 0 "Schatten" (black fraction float(v^4) x 0.33) · 1 "Mitteltöne" ((1 - v) x 0.33 + 0.335) · 2 "Lichter"
// (float(v^0.25) x 0.33 + 0.67) · 3 layer method, opacity % · 4 geometry sets. The histogram is built on
// the calling thread, one band pass follows; no progress is reported.
int MP_MT_calcPixelpercentbwpoint(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Rows: 0 colour "Farbe" (picked colour, p[0][2..4]) · 1 layer method, opacity % · 2 geometry sets. Channel
// gains (d - c)^2 with d the colour's mean plus 1, so the picked colour turns neutral.
int MP_MT_calcPixelWhitebalance(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The pixel counts the black, middle and white points must reach for `pixels` pixels and the fractions:
// trunc(pixels x fraction) in double, never above pixels (a fraction of 1 asks for every pixel).
struct MP_PercentileThresholds {
    std::uint64_t black, middle, white;
};
MP_PercentileThresholds MP_percentileThresholds(std::uint64_t pixels, float fb, float fm, float fw);

// The first bins of the cumulative histogram (65,536 entries) that reach the thresholds; a threshold no
// bin reaches keeps its default 0, 32767 or 65535.
struct MP_PercentileBins {
    int black, middle, white;
};
MP_PercentileBins MP_percentileBins(const std::uint32_t* cumulative, const MP_PercentileThresholds& t);

void MP_MT_PercentBWPointSlice(TaskFuncParams t);
void MP_MT_PercentBWPointBlendSlice(TaskFuncParams t);
void MP_MT_WhitebalanceSlice(TaskFuncParams t);
void MP_MT_WhitebalanceBlendSlice(TaskFuncParams t);

// Registers both keys; false for a key the dispatch table does not know.
bool MP_RegisterLevelsWhitebalanceDrivers();
