#pragma once

// The colour module's HSV table: 128 x 128 x 128 cells of three 16-bit values (hue, saturation, value,
// each 0..1 times 65535, truncated). Cell (i, j, k) holds the HSV form of the RGB colour
// (i/127, j/127, k/127) at the triple 3 * (i * 16384 + j * 128 + k).
constexpr int MP_CM_HSV_TABLE_CELLS = 128 * 128 * 128;

extern unsigned short MP_CM_HSVTable[MP_CM_HSV_TABLE_CELLS * 3];

// Fills the table; single-threaded, called once by MP_UI_Init.
void MP_CM_CreateHSVTable();
