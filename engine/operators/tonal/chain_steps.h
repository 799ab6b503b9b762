#pragma once

// Row-band steps the post-processing chain runs between its operators. Images are interleaved 16-bit RGB.
// They use the tonal module's process-wide work context: one at a time, and never next to another user of it.

// Colour-to-grey conversion through a colour filter. kind: 1 RGB, 2 HSV, 3 HSL, 4 Luma; any other kind
// leaves dst unchanged. hue 0..6 picks the filter colour between the six sectors (red, yellow, green, cyan,
// blue, magenta), strength 0..2.5 its weight (0: plain grey). dst may equal src.
void MP_MT_GreyConversion(int kind, float hue, float strength, const unsigned short* src, unsigned short* dst,
                          int width, int height);

// after = before + (after - before) * factor, in 13-bit fixed point, clamped to 0..65535.
// factor 1 leaves `after` unchanged, 0 restores `before`, 2 doubles the chain's effect.
void MP_MT_CombineBuffers(const unsigned short* before, unsigned short* after, int width, int height, float factor);

// HSL blend kinds (the workspace's combo box index): 0 "HSL Blend: HSL Belichtung", 1 "HSL Blend: RGB gleichmäßig",
// 2 "HSL Blend: RGB gewichtet", 3 "HSL Blend: RGB quadratisch", 4 "HSL Blend: RGB Länge".
// Gives the grey `target` the colours of `colour` by HSL blend kind 0..4, mixed in with strength 0..1.
// A kind outside 0..4 leaves target unchanged.
void MP_MT_ApplyByKind(int width, int height, float strength, const unsigned short* colour, unsigned short* target,
                       int kind);
