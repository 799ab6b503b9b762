#pragma once

// Small diagnostic pictures of exposures: the histogram graph with its curves, and the grey view of a
// 16-bit plane with a signed detail plane.
//
// ARGB32 buffers hold 32-bit words 0xAARRGGBB, rows a stride of words apart; the drawing area is
// width x height words from the start of the buffer, and every word written has alpha 0xFF. RGB48 images
// are three unsigned 16-bit samples per pixel, rows without padding. The callers own every buffer.

// Histogram of an RGB48 image as a graph of graphWidth x graphHeight words: background 0xFF202020, grid
// dots 0xFF606060, the shown colour channels as overlapping areas brightened from left to right, the
// luminance as an area shaded dark to light, and the curves red, green, blue, luminance (white) drawn in
// that order. The image is sampled every (width / 150)-th pixel of every (height / 150)-th row (at least
// every 4th), with the engine's current luminance weights. Flags are non-zero for on; the all-grid-lines
// flag counts only with the value 1 (otherwise only the border rows and columns that lie on the grid get
// dots). Returns 0; -1 when a histogram array cannot be allocated; -2 when the image or the buffer is
// missing or the graph has no area. Background and grid are drawn whenever the buffer and area exist.
int MP_UI_DrawGraph(const unsigned short* image, unsigned int* out, int stride, int imageWidth, int imageHeight,
                    int graphWidth, int graphHeight, int showLuminance, int showRed, int showGreen, int showBlue,
                    int cumulative, int allGridLines);

// Line of unit steps from (x0, y0) towards (x1, y1): at most min(length, height) points, point k at
// (x0, y0) + (k + 0.5) * unit step, each coordinate truncated; points outside width x height are skipped.
// The colour components are clamped to 0..255. Returns 0; -2 without a buffer.
int MP_UI_DrawLineARGB(unsigned int* out, int stride, int width, int height, float x0, float y0, float x1, float y1,
                       int red, int green, int blue);

// Grey view of the source rectangle x0..x1 x y0..y1 of a sourceWidth x sourceHeight plane and its detail
// plane (same layout) into outWidth x outHeight words, output rows outStride words apart. Output pixel
// (j, i) samples row trunc(y0 + i * (y1 - y0) / outHeight) and column (trunc(x0 * 16384) + j * step) >> 14
// with step = trunc((x1 - x0) / outWidth * 16384), both kept inside the plane; no filtering. The grey
// level is (P + 2 * MP_SignedPowTable[D + 32768]) >> 8 clamped to 0..255. Writes nothing when a buffer is
// missing or a size is not positive.
void MP_UI_RenderGreyPreview(int outWidth, int outHeight, int outStride, int sourceWidth, int sourceHeight, float x0,
                             float y0, float x1, float y1, const unsigned short* plane, const short* detail,
                             unsigned int* out);
