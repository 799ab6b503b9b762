#pragma once

// Local grid alignment: removes what the global searches leave (lens distortion, parallax, small motion).
// A grid of nodes is laid over the exposure; every node moves to where the reference's neighbourhood of
// the node is found in the exposure's class bitmap; the displacements are smoothed (while the engine's
// smoothing flag is on) and the image is warped piecewise-affinely through the two triangles of every
// grid cell.
//
// Arguments and results as the global searches (align_global.h): group, work block, master and image,
// mode, before and after, the reference bitmap and the result codes. No crop rectangle, no log line.
//
// Grids are v x v nodes of (x, y) float pairs, node (j, i) (row j, column i) at index (j v + i) 2.

#include <vector>

// quality (0..1) sizes the patch, radius (0..1) the search reach, cell the grid spacing in pixels, share
// (clamped to 0.8..0.99999988) the fraction of patch samples a node's new place must match.
int MP_AlignSearch(int group, unsigned char* work, const unsigned short* master, unsigned short* image, int width,
                   int height, int mode, float quality, float radius, int cell, float share, float* before,
                   float* after, const unsigned char* reference);

// MP_AlignSearch with quality 0, radius 0, cell 10 and share 0.9: the fine pass after the coarse one.
int MP_AlignSearchDefault(int group, unsigned char* work, const unsigned short* master, unsigned short* image,
                          int width, int height, int mode, float* before, float* after,
                          const unsigned char* reference);

// The grid's measures, for their tests.
// v = clamp(trunc(sqrt(w h / cell^2 + 1)), 2, 101), the division in integers (cell below 1 counts as 1).
int MP_AlignGridSize(int width, int height, int cell);
// Patch radius l = 10 + trunc(54 quality), at most 64.
int MP_AlignPatchRadius(float quality);
// Search reach R = 4 + trunc((w + h) 0.5 0.01 radius).
int MP_AlignSearchReach(int width, int height, float radius);
// Samples of the diamond patch of radius l on the 4 x 4 lattice.
int MP_AlignPatchSamples(int patchRadius);
// Rest positions: (i w / (v - 1), j h / (v - 1)), the last row at h - 1, the last column at x = w.
void MP_AlignRestGrid(int v, int width, int height, float* rest);

// Replaces the displacement (moved - rest) of every interior node by 0.05 x the 1 2 1 / 2 8 2 / 1 2 1
// weighted sum of the 3 x 3 displacements around it, read from a snapshot; border nodes keep theirs.
// Returns false (grid unchanged) when the snapshot cannot be allocated.
bool MP_AlignSmoothGrid(int v, const float* rest, float* moved);

// Warps src into dst (the caller copied src into dst first) through the grid cells: each cell split along
// its (j, i)-(j + 1, i + 1) diagonal, every triangle whose nodes moved filled row by row with the source
// positions interpolated along the moved edges. Mode 0 or less copies the pixel at the position in 14-bit
// fixed point, 1 or more samples bilinearly through the zoom table. Calling thread.
void MP_AlignWarpGrid(int mode, int width, int height, int v, const float* rest, const float* moved,
                      const unsigned short* src, unsigned short* dst);

// Test hook: while on, the calling thread's grid searches keep their grids (before and after smoothing).
struct MP_AlignGridRecord {
    int v = 0;
    std::vector<float> rest, found, smoothed;
};
void MP_AlignKeepGrids(bool keep);
MP_AlignGridRecord MP_AlignLastGrids();
