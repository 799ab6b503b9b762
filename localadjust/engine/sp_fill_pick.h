#pragma once

// Filling a selective-painter mask from one clicked position.
//
// The fill tool fills the connected region around the click with v = opacity - 192 (0 for an opacity of 192
// or less); the region is bounded by mask values already at or above v. The pick tool weights every pixel by
// how close its colour (brightness removed) or its luminance is to the mean of the 7 x 7 box around the click,
// falling off linearly to 0 at a distance set by the tolerance; it reads a prepared copy of the picture, the
// mask-creation buffer (engine/core/mask_create_buffer.h), which is kept from one pick to the next while size
// and kind stay the same (even for another picture: release it when the picture changes).
//
// Masks are Grey16 and pictures RGB48, both width x height. Rows run as bands on the task runner, one engine
// operation at a time.

// Fills from (x, y) with the value of the 16-bit opacity; the seed takes the value whatever it held. A seed
// outside the mask, a null mask, a size below 1 or no memory leave the mask as it is. While the log flag is on,
// five lines are printed (call, prepare, flood, finalize, free).
void MP_UI_FillMaskAtPos(int x, int y, int width, int height, unsigned short* mask, int opacity);

// Picks by colour (kind 1) or by luminance (kind 0) around (x, y) with a tolerance of 0..1. combine 1 merges by
// maximum (only pixels whose weight is above their mask value change), any other value overwrites the mask.
// Results: MP_SUCCESS; MP_ZEROPOINTER (-2) for a null mask or picture; MP_NORESOLUTION (-7) for a size below 1;
// MP_OUTOFMEMORY (-1) when the scratch block or the mask-creation buffer cannot be had (mask unchanged); -99
// for another kind. While the log flag is exactly 1, a timing line is printed.
int MP_UI_CreateMaskAtPos(int kind, int combine, int x, int y, int width, int height, unsigned short* mask,
                          const unsigned short* image, float tolerance);
int MP_UI_CreateMaskAtPosFromColor(int combine, int x, int y, int width, int height, unsigned short* mask,
                                   const unsigned short* image, float tolerance);
int MP_UI_CreateMaskAtPosFromLuminance(int combine, int x, int y, int width, int height, unsigned short* mask,
                                       const unsigned short* image, float tolerance);

// The mask-creation buffer for a picture and kind: returned unchanged when it exists for the same size and kind;
// otherwise the old one is released and a new one made (kind 0 the picture, kind 1 its colour direction of
// length 65535), smoothed by a two-pass box blur of MP_SPCreateMaskBlurSize. Null when it cannot be allocated
// (the buffer is then released), for a null picture, a size below 1 or another kind.
unsigned short* MP_UI_AllocCreateMaskBuffer(int width, int height, const unsigned short* image, int kind);

// The box blur size of the mask-creation buffer: 2 below 3 megapixels (whole millions), 4 below 18, else 6.
int MP_SPCreateMaskBlurSize(int width, int height);

// The mean of each channel over the (2n + 1)^2 box around (x, y) of an RGB48 buffer, coordinates clamped to
// the buffer (sum divided by the box's pixel count, integer division).
void MP_SP_GetBoxAverage(int x, int y, int width, int height, const unsigned short* buffer, int n, int* red,
                         int* green, int* blue);
