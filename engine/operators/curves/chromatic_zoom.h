#pragma once

// Chromatic zoom: corrects lateral chromatic aberration by resampling each colour channel with its own radial
// magnification about a centre, growing linearly with the distance from it (t = distance / image diagonal):
// a channel samples at centre + (1/S)(t z + 1)(offset). A positive z shrinks the channel towards the centre, a
// negative one enlarges it; the common scale S >= 1 enlarges all three slightly so a shrunk channel leaves no
// dark border. A sample outside the image gives 0 in that channel.
//
// Rows: 0 "Beugung Grün", 1 "Beugung Blau", 2 "Beugung Rot" (z = sign(d) d^2 x 0.1, d = v - 0.5, so -0.025 ..
// 0.025; 0.5 leaves the channel alone) · 3 "Zoom" (hidden, not read) · 4 "Zentrum" · 5 layer method,
// opacity % · 6 geometry sets. S = 1 + 0.015 max over the sliders above 0.5 of (2|d|)^2.
// Computes into the scratch block (it reads other positions of src) and copies it into dst at the end (skipped
// after a cancel), so dst may equal src. Progress after passes 0, 8, 16, ... Result MP_SUCCESS;
// MP_OUTOFMEMORY (dst untouched) without scratch; MP_ZEROPOINTER for a null image or record; a width or height
// below 1 returns MP_SUCCESS at once. Images are RGB48: the byte counts are ignored.

#include "driver_frame.h"

int MP_MT_calcPixelChromaticZoom(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// z of one slider value.
float MP_ChromaticZoomCoefficient(float slider);

// Band workers on MP_NeighbourhoodCtx; the blending one with geometry row 6.
void MP_MT_ChromaticZoomSlice(TaskFuncParams t);
void MP_MT_ChromaticZoomBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelChromaticZoom; false when the dispatch table lacks it.
bool MP_RegisterChromaticZoomDrivers();
