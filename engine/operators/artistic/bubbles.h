#pragma once

// Three operators that cover the picture with bubbles, each drawn on the driver's thread into an effect
// image of its own (from MP_GetBuffer) that is then laid over the source:
//
// "Bubble-Tea" (MP_calcPixelBubble): a grid of shaded spheres, one per cell of c x c pixels, coloured by the
// cell's average (or its own pixels, by "Struktur") and sized by its brightness, lit from a movable light. A
// height plane keeps the highest surface drawn at each pixel; on a tie the earlier bubble stays. Rows:
// 0 "Raster" (g = 0.05 v min(W, H) + 3, c = trunc(g + 0.05) >= 1) · 1 "Struktur" · 2 "Lichtquelle" ·
// 3 layer method, opacity % · 4 geometry sets. Pixels no bubble covers are black.
//
// "Luftblasen" (MP_calcPixelAirBubbles) and "Seifenblasen" (MP_calcPixelSoapBubbles): N seeded sprites from
// the six bubble textures (slots 40 .. 45, sized by slot 40) scattered around an emitter point; the air
// bubbles rise and drift and add their brightness, the soap bubbles add their colours (sprite upside down).
// Rows: 0 "Dichte" (N, 10 .. 1000) · 1 "Größe" · 2 "Intensität" · 3 "Emitter" · 4 "Position" · 5 layer
// method, opacity % · 6 geometry sets. Seeds 0x12345678 (air) and 0x86315279 (soap): the draws and their
// order are part of the picture. A bubble whose radius truncates to 0 is skipped after its draws are taken.
// With any of the six slots empty the run fails (MP_OUTOFMEMORY, noted as a missing texture) and writes
// nothing. In panorama mode a bubble leaving one side of the
// picture comes back on the other.
//
// All three: the driver call of the frame (dst may be src); MP_OUTOFMEMORY with nothing written when an image
// or plane they need cannot be had (the scattering operators without the blend then draw into the
// destination directly); MP_ZEROPOINTER for a null image or record, MP_SUCCESS at once for a width or height
// below 1; a cancel leaves the destination as it was. A slider value that is not finite is read as its
// element's default.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelBubble(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                          int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelAirBubbles(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelSoapBubbles(int width, int height, unsigned short* src, unsigned short* dst,
                               int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// The texture slots of the six bubble sprites.
constexpr unsigned MP_BUBBLE_FIRST_SLOT = 40;
constexpr int MP_BUBBLE_SPRITES = 6;

// Cell size of a "Raster" value on a width x height picture: g (single precision) and c = trunc(g + 0.05),
// at least 1.
float MP_BubbleCellSize(float raster, int width, int height, int* cell);

// One placed bubble of the scattering operators: centre (relative), radius in pixels, sprite slot.
struct MP_ScatteredBubble {
    float x, y;
    int radius;
    int slot;
};

// The bubbles the air (soap = false) or soap operator places for a record, drawn from the generator exactly as
// the driver draws them (it seeds the generator first); spriteWidth is slot 40's width.
void MP_ScatterBubbles(const MP_Params* params, bool soap, int spriteWidth, MP_ScatteredBubble* out, int* count);

// Registers the three keys; false for a key the dispatch table lacks.
bool MP_RegisterBubbleDrivers();
