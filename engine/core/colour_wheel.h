#pragma once

// Colour of the colour wheel at the relative position (x, y), both 0..1 with y downwards: the disc of
// radius 0.5 around the centre, saturation = distance from the centre (scaled to 0..1), value =
// 1 - saturation, hue = angle in degrees + 90 (red at the top). White centre, black rim, black outside;
// a non-finite position also gives black. Channels 0..1.
void MP_UI_ColorWheelColor(float x, float y, float* r, float* g, float* b);

// The wheel position (x, y, both 0..1) whose colour lies nearest to (r, g, b) (channels 0..1) in squared
// RGB distance: a coarse pass over every fourth of 256 steps (y outer, x inner), then a fine pass of +-4
// steps of 1/256 around the best, clamped to 0..255. A point replaces the best only when strictly nearer.
void MP_UI_FindColorWheelPosition(float r, float g, float b, float* x, float* y);
