#pragma once

// Colour of the colour wheel at the relative position (x, y), both 0..1 with y downwards: the disc of
// radius 0.5 around the centre, saturation = distance from the centre (scaled to 0..1), value =
// 1 - saturation, hue = angle in degrees + 90 (red at the top). White centre, black rim, black outside;
// a non-finite position also gives black. Channels 0..1.
void MP_UI_ColorWheelColor(float x, float y, float* r, float* g, float* b);

// The three preview pictures of the calculation settings. Each draws width x height opaque ARGB pixels
// into image, whose rows are rowPixels apart (pixels beyond width in a row stay untouched). All return 0,
// or -2 for a null image (nothing written).

// The kernel's superellipse with the given exponent: white on 0xFF2E2E2E, with a white vertical centre
// line and a white horizontal centre line (up to the second last column). Exponent 0 fills the rectangle.
int MP_UI_DrawQualityBar(unsigned int* image, int width, int height, int rowPixels, float exponent);
// The colour wheel of MP_UI_ColorWheelColor, sampled at (x / width, y / height).
int MP_UI_DrawColorWheelImage(unsigned int* image, int width, int height, int rowPixels);
// The same wheel turned grey with the weights wr, wg, wb (not normalised).
int MP_UI_DrawColorWheelLuminance(unsigned int* image, int width, int height, int rowPixels, float wr, float wg,
                                  float wb);

// The wheel position (x, y, both 0..1) whose colour lies nearest to (r, g, b) (channels 0..1) in squared
// RGB distance: a coarse pass over every fourth of 256 steps (y outer, x inner), then a fine pass of +-4
// steps of 1/256 around the best, clamped to 0..255. A point replaces the best only when strictly nearer.
void MP_UI_FindColorWheelPosition(float r, float g, float b, float* x, float* y);
