#pragma once

// Focus: keeps a region around a centre sharp and softens the rest with an edge-keeping (bilateral) mean. The
// sharp region falls off with the fourth power of the ray cosine, alpha = (m0 / sqrt(m0^2 + dx^2 + dy^2))^4,
// in units of the shorter image side (a circle); the pixel at the centre keeps its exact value.
//
// Rows: 0 "Weichzeichnung" (radius slider: r and step of the frame) · 1 "Radius" (vig = (1 - v)^0.33 x 1.99,
// m0 = 2 - vig; 1.0 gives the widest sharp area) · 2 "Zentrum" · 3 layer method, opacity % · 4 geometry sets.
// Computes into the engine's scratch block and copies it into dst at the end (skipped after a cancel), so dst
// may equal src. A private grey plane and the shared kernel and difference tables. The walk never wraps, also
// in panorama mode. Progress after every band pass. Result MP_SUCCESS; MP_OUTOFMEMORY (dst untouched) when the
// plane or the scratch block is missing; MP_ZEROPOINTER for a null image or record; a width or height below
// 1 returns MP_SUCCESS at once. Images are RGB48: the byte counts are ignored.

#include "driver_frame.h"

int MP_MT_calcPixelFocus(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);

// Table worker over 0..65536: f = 1 / (i / 65535 + 0.25) at the difference entries d = i and d = -i - 1, so a
// negative difference weighs like |d| - 1; weights between 0.8 and 4.
void MP_MT_FocusDiffTableSlice(TaskFuncParams t);
// Band workers on MP_NeighbourhoodCtx; the blending one with geometry row 4.
void MP_MT_FocusSlice(TaskFuncParams t);
void MP_MT_FocusBlendSlice(TaskFuncParams t);

// Registers MP_calcPixelFocus; false when the dispatch table lacks it.
bool MP_RegisterFocusDrivers();
