#pragma once

#include "mp_tasks.h"

// Engine images turned into display pixels: the benchmark's view of an RGB48 image and the letterboxed
// thumbnails of the texture registry. ARGB32 words 0xAARRGGBB with alpha 0xFF.

// The source rectangle x0..x1 x y0..y1 of an RGB48 image (rows sourceWidth pixels apart) into outWidth x
// outHeight words, rows outStride apart: output (j, i) samples row trunc(y0 + i * (y1 - y0) / outHeight) and
// column (trunc(x0 * 16384) + j * step) >> 14, step = trunc((x1 - x0) / outWidth * 16384), both kept inside
// the source; no filtering; each channel shown by its high byte. Nothing is written without a buffer or
// with a size that is not positive.
void MP_UI_CalcBenchmarkView(int outWidth, int outHeight, int outStride, int sourceWidth, int sourceHeight,
                             float x0, float y0, float x1, float y1, const unsigned short* source, unsigned int* out);

// The texture of a registry slot fitted into width x height words (rows width apart), the margins in the
// interface background colour, shown by the slot's display mode (0 grey of one channel, 1 colour with a
// checkerboard for pure magenta, 2 colour compressed to mid tones, 3 grey of red and green). Rows run as
// bands on the engine's task runner. 1 when drawn; 0 without output or when the slot holds no texture.
int MP_UI_DrawTextureThumbnail(int width, int height, unsigned int* out, int slot);

// Row band [start, end) of the thumbnail the current call describes (its static context).
void MP_MT_RenderTextureThumbnailRows(TaskFuncParams params);
