#pragma once

// Small engine pictures for the settings windows: the optimise bar of the options window, the colour
// temperature bar of the RAW loading options and the interface colour field of the style window.
//
// ARGB32 buffers hold 32-bit words 0xAARRGGBB, rows a stride of words apart; the drawing area is width x
// height words from the start of the buffer. Every word written has alpha 0xFF. Float channels 0..1 become
// bytes as trunc(255 * c).

// The area under 1 - u^power, u = column / width, on the background 0xFF2E2E2E: rows
// trunc(height * (1 - u^power)) .. height - 1 get grey trunc(u * 255). 0; -2 without a buffer.
int MP_UI_DrawOptimizeBar(unsigned int* out, int width, int height, int stride, float power);

// Every row shows the colour temperatures minimum .. maximum across the width. The marker column
// m = trunc(width * position) (at most width - 1) is inverted, the two columns left of it are lightened
// ((c + 0.7) / 2) and the two right of it half lightened ((c + 0.3) / 2); columns outside the area are
// skipped. A negative or non-finite position draws no marker. Returns the temperature at the marker,
// minimum + position * (maximum - minimum); -2 without a buffer.
float MP_UI_DrawWhiteBalanceBar(unsigned int* out, int width, int height, int stride, float minimumKelvin,
                                float maximumKelvin, float position);

// The muted hue field of the style window: hue across the width, fading to a 40 % grey at the bottom,
// times 1.9 when bright is non-zero. The selected cell (trunc(width * x), trunc(height * y)) gets a 7 x 7
// marker (ring byte 25, inner byte 229). Returns the cell's field colour 0xRRGGBB taken before the marker;
// 0x5F5F5F without a buffer or when the selection is outside the field or not finite (the field is still
// drawn when a buffer exists).
int MP_UI_DrawStyleColorField(unsigned int* out, int width, int height, int stride, float x, float y, int bright);

// The field position whose colour is nearest (sum of absolute channel differences) to colour 0xRRGGBB;
// (0.5, 0.5) when nothing is nearer than 100. Rows are searched outermost and the first strictly smaller
// distance wins. Nothing happens without both out-pointers.
void MP_UI_FindStyleColorPosition(int width, int height, int colour, int bright, float* x, float* y);

// The field colour of pixel (x, y) of a width x height style field, channels 0..1 before the byte
// conversion (bright already applied, so they may exceed 1).
void MP_StyleFieldColor(int x, int y, int width, int height, int bright, float* r, float* g, float* b);

// The colour picker's magnifier: each of the cols x rows source colours (0xAARRGGBB, row by row) becomes a
// cell of (outWidth div cols) x (outHeight div rows) words: the interior shows the colour, the one-pixel
// frame is grey 46 (255 for the centre cell) and the outer edge of the whole picture is white. Nothing is
// written when a buffer is null or cols or rows is not positive.
void MP_UI_RenderMagnifier(int outWidth, int outHeight, int cols, int rows, const unsigned int* source,
                           unsigned int* out);
