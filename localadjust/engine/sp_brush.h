#pragma once

// The selective painter's brush. For each brush position the painter renders a stroke of 1024 x 1024 weights
// centred on the brush (window pixel (i, j) is picture pixel (x - 512 + i, y - 512 + j)) and then applies it
// to its mask. The stroke spreads from the centre and stops at edges of the picture: either as a fill limited
// by the edge map with a parabolic profile (mode 2) or as rays that fade along their way and lose extra energy
// where they cross an edge (mode 1).
//
// The window image, edge map, stroke buffer, visit map and edge-cost table are process-wide static storage, so
// a render never fails for memory and the stroke buffer is always there; it keeps the last stroke until the
// next render, for the painter's overlay and for the apply and smooth steps. One brush call at a time.
//
// Sizes below 1 and null buffers make every function return at once without writing anything.

constexpr int MP_SP_BRUSH_WINDOW = 1024;

// Renders the stroke for a brush at (x, y) on an RGB48 picture of width x height. mode 1 casts rays, mode 2
// fills; any other mode keeps the previous stroke (only the softness blur runs on it). size, opacity, edge and
// softness are limited to 0..1 (not-a-number counts as 0): radius D = max(1, trunc(size x 510)), peak weight
// opacity, edge sensitivity (0 ignores edges), blur of the finished stroke.
void MP_SP_RenderBrushStroke(int mode, int x, int y, int width, int height, const unsigned short* image, float size,
                             float opacity, float edge, float softness);

// The 1024 x 1024 stroke weights of the last render (0 untouched, 65535 full); never null.
unsigned short* MP_SP_GetStrokeBuffer();

// The smallest window rectangle, columns [i0, i1) and rows [j0, j1), that holds every non-zero weight of the
// stroke buffer as it is now; false and all four 0 when every weight is 0. No apply or smoothing call changes a
// mask pixel outside it (window pixel (i, j) is mask pixel (x - 512 + i, y - 512 + j)).
bool MP_SP_GetStrokeBounds(int* i0, int* j0, int* i1, int* j1);

// Applies the stroke at (x, y) to a Grey16 mask of width x height, twice in succession: each pass moves a mask
// value m by f = stroke >> 3 (at most half way) towards `value` (16-bit): m = ((16384 - f) m + value f) >> 14,
// with direction 1 only when m < value, with -1 only when m > value; other directions change nothing.
void MP_SP_ApplyStroke(int x, int y, int width, int height, unsigned short* mask, int value, int direction);
void MP_SP_PaintStroke(int x, int y, int width, int height, unsigned short* mask);                 // towards 65535
void MP_SP_PaintStrokeToValue(int x, int y, int width, int height, unsigned short* mask, int value);   // raise only
void MP_SP_EraseStroke(int x, int y, int width, int height, unsigned short* mask);                 // towards 0
void MP_SP_EraseStrokeToValue(int x, int y, int width, int height, unsigned short* mask, int value);   // lower only

// Smooths the mask under the stroke: where the stroke s is above 7, the mask value moves by s >> 3 (of 16384)
// towards the mean of its (2e + 1)^2 neighbourhood (cut at the mask border), e = MP_SP_GetSmoothRadius. Uses
// the engine's scratch block; without it the mask stays as it is.
void MP_SP_SmoothMaskAtPos(int x, int y, int width, int height, unsigned short* mask);

// 4 below 8 megapixels (whole millions), 5 below 33, else 6.
int MP_SP_GetSmoothRadius(int width, int height);

// value x clamp(sqrt(width x height / 24000000), 0, 1): the default relative brush size of a picture.
float MP_SP_CalcDefaultBrushSize(float value, int width, int height);

// The edge threshold t of an edge sensitivity: 65536 (no edge stops the brush) when the sensitivity is off,
// else trunc((1 - o) 16384 + (1 - 0.99 o) 2048) with o = edge^0.166 in single precision.
int MP_SPEdgeThreshold(float edge);
// The blur radius of the stroke's softness for a brush radius D: trunc(softness^1.5 x D x 0.1).
int MP_SPBrushSoftnessRadius(float softness, int radius);
// The edge-cost table as the last render built it (65536 entries): what crossing an edge costs a ray.
const unsigned short* MP_SPEdgeCostTable();
