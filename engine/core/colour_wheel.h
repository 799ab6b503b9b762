#pragma once

// Colour of the colour wheel at the relative position (x, y), both 0..1 with y downwards: the disc of
// radius 0.5 around the centre, saturation = distance from the centre (scaled to 0..1), value =
// 1 - saturation, hue = angle in degrees + 90 (red at the top). White centre, black rim, black outside;
// a non-finite position also gives black. Channels 0..1.
void MP_UI_ColorWheelColor(float x, float y, float* r, float* g, float* b);
