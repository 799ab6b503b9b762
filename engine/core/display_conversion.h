#pragma once

// Turning 16-bit engine images into 8-bit pixels for the screen, and the stacking accumulator.
//
// ARGB words are 32-bit with alpha in bits 24-31, red 16-23, green 8-15, blue 0-7 (the layout of a
// 32-bit QImage). Plain conversions take the high byte of each sample. The conversions, the preview and
// the mask conversion write nothing for a null pointer or a size of 0 or less; none allocates memory.
// The preview and the mask conversion rebuild the shared display table on every call, so they must not
// run at the same time as each other (nor beside another multi-threaded core-module operation).

// Process-wide display table: the preview's view-gamma curve (65,536 entries) or the mask conversion's
// tinted words (first 256 entries), whichever ran last.
extern int MP_DisplayLUT[65536];

// Each pixel becomes 0xFF000000 | (R >> 8) << 16 | (G >> 8) << 8 | (B >> 8).
void MP_MT_ConvertRGB48toARGB8888(int width, int height, const unsigned short* source, unsigned int* destination);

// Each pixel becomes the bytes R >> 8, G >> 8, B >> 8; rows of 3 * width bytes.
void MP_MT_ConvertRGB48toRGB24(int width, int height, const unsigned short* source, unsigned char* destination);

// Nearest-neighbour render of the source rectangle x0..x1 x y0..y1 into trunc(tw) x trunc(th) ARGB words,
// destination rows trunc(ts) words apart; caller's thread. Target row i reads source row
// trunc(y0 + i * ys), column j source column (X + j * D) >> 14 with X = trunc(x0 * 16384) and
// D = trunc(xs * 16384); both are kept inside the source (trunc(sw) x trunc(sh)), and a source with no
// pixel writes nothing. With the show-limits flag on, pixels show their luminance (R + 2G + B) >> 2 as
// grey, clipped highlights (>= 0xE000) on a yellow-to-red ramp and clipped shadows (< 0x2000) on a
// blue-to-magenta ramp; otherwise, with useGamma, the samples pass the view-gamma curve first.
void MP_UI_RenderExposurePreview(float tw, float th, float ts, float sw, float sh, float x0, float y0, float x1,
                                 float y1, const unsigned short* source, unsigned int* destination, int useGamma);

// Tinted overlay of the rectangle x0..x1 x y0..y1 (ends exclusive, clipped to the mask and to the
// destination) of a width x height Grey16 mask, written from the destination's top-left corner with rows
// of destWidth words. The high byte of a sample is raised to `power` (limited to 0.001..1e9); greyAlpha
// puts that level into alpha as well (0 = transparent), otherwise the word is opaque. Each colour byte is
// then multiplied by red / green / blue and shifted right by 8 (256 keeps it). Prints its timing line
// while the log flag is on.
void MP_MT_ConvertGrey16toARGB8888(int width, int height, int x0, int y0, int x1, int y1, int destWidth,
                                   int destHeight, const unsigned short* source, unsigned int* destination,
                                   int greyAlpha, float power, int red, int green, int blue);

// accumulator[k] += image[k] for all 3 * width * height samples; returns 0. The caller provides both
// buffers (nothing is checked).
int MP_MT_AccumulateRGB48(int width, int height, int* accumulator, const unsigned short* image);
