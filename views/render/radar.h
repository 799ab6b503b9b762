#pragma once

// The post-processing dock's radar: a 1:1 window of two RGB48 images (same size, rows without padding)
// around a point, drawn into an ARGB32 buffer (0xAARRGGBB, rows a stride of words apart).

// The empty radar: the interface background colour with the centre-line blend in column width div 2.
// 0; -2 without a buffer.
int MP_UI_ClearRadarDisplay(unsigned int* out, int width, int height, int stride);

// Mode 0 shows one window split in the middle (left from a, right from b); mode 1 shows a window half as
// wide twice, from a on the left and from b on the right; other modes draw no window. The window is centred
// on (x * sourceWidth, y * sourceHeight) and kept inside the source; a source smaller than the window is
// centred and the uncovered pixels are black with alpha 0x3F. The outermost columns and rows are halved,
// the centre column blended with the highlight colour, and dashedFrame non-zero adds a 3-pixel border of
// diagonal dashes. 0; -2 without a buffer or when either image is missing (nothing drawn).
int MP_UI_DrawRadar(unsigned int* out, int width, int height, int stride, float x, float y, int sourceWidth,
                    int sourceHeight, const unsigned short* a, const unsigned short* b, int mode, int dashedFrame);

// Registers the radar and curve-preview routines with the post-processing dock, which cannot link this
// library itself. The main window calls it before it builds the dock.
void InstallDockRenderers();
