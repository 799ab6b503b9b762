#pragma once

// Two operators that rebuild the picture from small tiles, each chosen from a library as the best match of the
// picture's cell beneath it and tinted towards the cell's average colour:
//
// "Foto Mosaik" (MP_calcPixelFotoMosaik) cuts its library from the picture itself: k x k cut-outs, each scaled
// to the tile size in five tone variants and four orientations (20 k^2 tiles). Rows: 0 "Feinheit" (tile share
// f = (1 - v) x 0.022 + 0.008 of the picture) · 1 "Ausschnitte" (k = trunc((v + 0.001) x 9 + 1), 1 .. 10) ·
// 2 "Tonung" (T, 0 = the tiles as they are, 1 = tinted to the cell) · 3 layer method, opacity % · 4 geometry.
//
// "Foto Themen-Mosaik" (MP_calcPixelThemeMosaik) takes its tiles from a theme texture (RGB48, slot 540, 541 or
// 542 by "Typ"), read as 6 x 6 cells of (width / 6) x (height / 6) texels, five tone variants each (180 tiles).
// Rows: 0 "Typ" (slot = trunc(2 v + 0.05) + 540) · 1 "Feinheit" (f = (1 - v) x 0.026 + 0.004) · 2 "Tonung" ·
// 3 layer method, opacity % · 4 geometry sets.
//
// Both: tiles tw = max(5, trunc(width f)) by th = max(5, trunc(height f)) pixels, at most the picture's size.
// Matching scores the sum of absolute channel differences row by row (each row's sum shifted right by 8) and
// drops a tile as soon as its score reaches the best so far; the first of equal tiles wins. A cell cut by the
// picture's edge is matched, averaged and drawn over its visible pixels only. One task per row of tiles; after
// every T started tasks (T the frame's thread count) a wait and a progress report (top row of the last started
// tile row) / height; the effect image then goes over the source through MP_Worker_TileHelper, or is copied.
//
// Results: MP_SUCCESS; MP_OUTOFMEMORY (-1) with nothing written when the effect image, the library, a scratch
// image or the geometry sets cannot be had, or when the theme slot holds no usable texture (missing, not 6 bytes
// per texel, or fewer than 6 texels along an axis); MP_ZEROPOINTER for a null image or record; MP_SUCCESS at
// once for a size below 1. Relative values from a file are limited to 0..1 (a value that is not a number reads
// as the element's default), so k, the tile size and the slot stay within their ranges. dst may be src.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

#include <cstddef>

// Tiles of room the photo mosaic's library has (the largest k gives 2000).
constexpr int MP_MOSAIC_PHOTO_TILES = 2020;
// Tiles of a theme library: 36 cells in five tone variants.
constexpr int MP_MOSAIC_THEME_TILES = 180;

// The sizes a run derives from its record and picture.
struct MP_MosaicLayout {
    int cutouts = 1;        // photo mosaic: k cut-outs per side (theme: 0)
    int tileWidth = 5;      // tw
    int tileHeight = 5;     // th
    float tone = 0.5f;      // T
    unsigned slot = 0;      // theme mosaic: the texture slot (photo: 0)
};
MP_MosaicLayout MP_FotoMosaikLayout(const MP_Params* params, int width, int height);
MP_MosaicLayout MP_ThemeMosaikLayout(const MP_Params* params, int width, int height);

// Appends the tiles of one window to the library and returns the next free index. The window (fractions x0..x1
// of sw, y0..y1 of sh) of the RGB48 image `source` is scaled to tw x th into `scratch` (MP_MT_ScaleRGB48), then
// for each power p of 0.25, 0.5, 1, 2, 4 the tone variant (channel trunc(single((v c)^p) x 65535), c = 1/65535
// in single precision) and, with `orientations`, the same variant flipped top to bottom, mirrored left to right
// and turned by 180 degrees: 5 or 20 tiles of tw x th x 3 samples from tile `next` on. MP_OUTOFMEMORY when the
// window cannot be scaled (nothing appended).
int MP_MosaicAddTiles(int next, int tw, int th, const unsigned short* source, int sw, int sh, float x0, float y0,
                      float x1, float y1, unsigned short* scratch, unsigned short* library, bool orientations);

// The photo mosaic's library of k x k cut-outs of the source (rows top to bottom, columns left to right, each
// with orientations); returns the tile count 20 k^2, or MP_OUTOFMEMORY when a cut-out cannot be scaled.
// library holds room for it, scratch tw x th pixels.
int MP_FotoMosaikLibrary(const unsigned short* source, int width, int height, int cutouts, int tw, int th,
                         unsigned short* scratch, unsigned short* library);

int MP_MT_calcPixelFotoMosaik(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelThemeMosaik(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The tiling worker: the row of tiles starting at row t.start, matched against the context's library and drawn
// into its mosaic image.
void MP_Worker_MosaicTileRow(TaskFuncParams t);

// Registers both keys; false when the dispatch table does not know one.
bool MP_RegisterMosaicDrivers();
