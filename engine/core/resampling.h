#pragma once

// Scaling a rectangle of an RGB48 image (or a one-channel 16-bit buffer) into a target buffer, and
// mirroring an RGB48 image in place.
//
// The scalers share one argument list, all floats but the pointers:
//   tw, th   target width and height in pixels
//   ts       target row stride in pixels (may exceed tw: the image lands in part of a larger buffer)
//   sw, sh   source width and height; source rows are trunc(sw) pixels apart
//   x0..y1   the source rectangle in source pixel coordinates, x1 and y1 exclusive
// Steps xs = (x1 - x0) / tw and ys = (y1 - y0) / th are single precision. The method follows the
// geometry: a rectangle of exactly the target size (exact float comparison) is copied row by row;
// otherwise a step below 2 in either axis (enlarging included) interpolates bilinearly with 14-bit
// weights at the target pixel's top-left corner; both steps 2 or more average a window of about
// 2 * trunc(step / 2) source pixels per axis. Samples outside the source are clamped away (copy and
// bilinear: a position left of, above, right of or below the image reads the nearest edge sample; area:
// the window shrinks, and an empty window gives 0).
//
// Results: MP_SUCCESS when every target pixel was written, also for a target without pixels
// (trunc(tw) or trunc(th) below 1: nothing to write); otherwise nothing is written and the result says
// why: MP_ZEROPOINTER for a null source or target; -99 for sizes that are not numbers or do not fit an
// int, a negative stride, or a source without pixels; MP_OUTOFMEMORY (-1) when the bilinear method's
// table cannot be allocated (it is allocated once per call, before any row is written).

// Caller's thread only, no shared state: safe on worker threads (alignment calls it there).
[[nodiscard]] int MP_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                                float y1, const unsigned short* source, unsigned short* target);

// Same bytes as MP_ScaleRGB48; bilinear and area average run as row bands on the task runner, the copy
// on the caller's thread.
[[nodiscard]] int MP_MT_ScaleRGB48(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                                   float y1, const unsigned short* source, unsigned short* target);

// One sample per pixel, always bilinear (also at 1:1 and for large reductions), row bands on tasks.
[[nodiscard]] int MP_MT_ScaleGrey16Bilinear(float tw, float th, float ts, float sw, float sh, float x0, float y0,
                                            float x1, float y1, const unsigned short* source,
                                            unsigned short* target);

// In-place mirrors of an RGB48 image (rows of `width` pixels, no padding). An odd width (height) keeps
// its middle column (row). Bands that start while the abort flag is set leave their rows as they are.
void MP_MT_MirrorHorizontal(unsigned short* image, int width, int height);
void MP_MT_MirrorVertical(unsigned short* image, int width, int height);
