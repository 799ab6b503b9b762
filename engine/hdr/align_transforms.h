#pragma once

// Row transforms of the exposure alignment: the copy, the edge-repeating shift and the rotation and zoom
// resamplers that write an aligned exposure into a work image.
//
// Shared by every function here:
//  - images are interleaved RGB48 without padding; source and destination have the same width w and
//    height h and never overlap;
//  - a resampled destination takes its pixels from a source quad given by the source positions of the
//    destination's corners: (x00, y00) for (0, 0), (xw0, yw0) for (w, 0), (x0h, y0h) for (0, h) and
//    (xwh, ywh) for (w, h). Row y uses v = y / h and runs from L = (1 - v) P00 + v P0h to
//    R = (1 - v) Pw0 + v Pwh, pixel x at L + x (R - L) / w, all in single precision;
//  - mode 0 or less takes the source pixel at the truncated position; 1 or more samples bilinearly through
//    the zoom table (the caller built the table of that kind);
//  - `group` names a task group 0..31: the rows run as bands of the engine's thread count (band t ending at
//    min(h, trunc(t h / n))) with the group's own context, so several exposures are transformed at once;
//    any other group runs on the calling thread without the task runner. While the abort flag is set the
//    runner starts no band, so a grouped run writes nothing: callers check the flag afterwards.

struct TaskFuncParams;

// Copies an RGB48 image: group -1 (or any value outside 0..31) with one block copy on the calling thread,
// otherwise in `bands` row bands of the group (fewer than 1 counts as 1). An empty size copies nothing.
void MP_MT_CopyImage(int bands, int group, int width, int height, const unsigned short* src, unsigned short* dst);

// Destination rows startRow..endRow - 1: destination (x, y) = source (x + dx, y + dy), coordinates clamped
// to the image, so the edges repeat. A shift by the image's size or more fills the rows with the edge pixel.
void MP_ShiftRGB48Rows(int dx, int dy, int width, int height, int startRow, int endRow, unsigned short* dst,
                       const unsigned short* src);

// Rotation: any quad. A destination pixel whose source falls outside the source is not written (callers
// fill the destination with a copy first).
void MP_RotateRGB48Rows(int mode, int width, int height, int startRow, int endRow, float x00, float y00, float xw0,
                        float yw0, float x0h, float y0h, float xwh, float ywh, unsigned short* dst,
                        const unsigned short* src);

// Zoom: a quad whose rows are horizontal; the source row of destination row y is (1 - v) y00 + v y0h (yw0
// and ywh are not read). Rows whose source row lies outside are not written, nor, in a row that leaves the
// source, the pixels outside. columnTable (may be null) is MP_tex2DRowPrecalc's table of x00 and the step
// (xw0 - x00) / w over w columns, read for mode 1 or more: a zoom has the same columns on every row.
void MP_ZoomRGB48Rows(int mode, int width, int height, int startRow, int endRow, float x00, float y00, float xw0,
                      float yw0, float x0h, float y0h, float xwh, float ywh, unsigned short* dst,
                      const unsigned short* src, const int* columnTable);

// The same three run as bands of a group (or on the calling thread for a group outside 0..31), over
// every row.
void MP_MT_ShiftRGB48(int group, int dx, int dy, int width, int height, unsigned short* dst,
                      const unsigned short* src);
void MP_MT_RotateRGB48(int group, int mode, int width, int height, const float corners[8], unsigned short* dst,
                       const unsigned short* src);
void MP_MT_ZoomRGB48(int group, int mode, int width, int height, const float corners[8], unsigned short* dst,
                     const unsigned short* src, const int* columnTable);

// Band workers: their context is the group's alignment context.
void MP_Worker_CopyImage(TaskFuncParams params);
void MP_Worker_ShiftRGB48(TaskFuncParams params);
void MP_Worker_RotateRGB48(TaskFuncParams params);
void MP_Worker_ZoomRGB48(TaskFuncParams params);
