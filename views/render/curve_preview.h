#pragma once

// The preview picture of the post-processing dock's curve and position picker, composed in a 16-bit RGB
// working buffer with small RGB48 drawing helpers and converted to ARGB32 at the end.
//
// RGB48 buffers: three unsigned 16-bit channels per pixel, rows `width` pixels apart unless a stride is
// given. Every helper skips pixels outside the buffer, and a coordinate that is not finite counts as
// outside.

// Unit steps from (x0, y0) towards (x1, y1): trunc(length) points (length 0 counts as 1), point k at
// (x0, y0) + (k + 0.5) * step, each coordinate truncated.
void MP_DrawLineRGB48(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                      unsigned short red, unsigned short green, unsigned short blue);
// The same points, each channel := trunc(opacity * colour + (1 - opacity) * channel).
void MP_DrawLineRGB48Blend(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                           unsigned short red, unsigned short green, unsigned short blue, float opacity);
// The same points, each as a 3 x 3 block.
void MP_DrawThickLineRGB48(unsigned short* buffer, int width, int height, float x0, float y0, float x1, float y1,
                           unsigned short red, unsigned short green, unsigned short blue);
// A (2 * half + 1) square around (cx, cy), with cx kept in 1 .. width - 2 and cy in 1 .. height - 2:
// outline 0x3FFF, inside 0xFFFF in every channel.
void MP_DrawBoxMarkerRGB48(int cx, int cy, int width, int height, int stride, int half, unsigned short* buffer);
// The same square blended: channel := (t * value + channel * (256 - t)) >> 8, t = trunc(opacity * 256).
void MP_DrawBoxMarkerRGB48Blend(int cx, int cy, int width, int height, int stride, int half, unsigned short* buffer,
                                float opacity);
// Dotted grid of `divisions` steps: border dots 0xBFFF, inner dots a half blend with 0xBFFF.
void MP_DrawGridRGB48(unsigned short* buffer, int width, int height, int stride, int divisions);
// The six-point curve (points[2k], points[2k + 1]) over a grid of 5 divisions, three rows thick, coloured
// by value (above 1 orange, below 0 blue) and by curve kind, with blended markers at the control points.
// 0; -2 without a buffer or points.
int MP_DrawCurveRGB48(unsigned short* buffer, int width, int height, int stride, const float* points, int curveKind);

// Composes the picker preview of width x height into out (ARGB32, rows width words apart), in this order:
// fill, the grey source image, the position marker, the line through two points, the triangle, the curve
// with the image mapped through it, the colour marker on the colour wheel; switches are non-zero for on.
// 0; -2 when the engine's scratch buffer cannot be had or out is null, -1 when a picture cannot be scaled
// (nothing written).
int MP_UI_RenderCurvePreview(int sourceWidth, int sourceHeight, const unsigned short* source, int width, int height,
                             unsigned int* out, float* points, unsigned short fillRed, unsigned short fillGreen,
                             unsigned short fillBlue, int fill, int showImage, int positionMarker, int line,
                             int triangle, int curve, int colourMarker, int markerKind, int curveKind, int diagonal);
