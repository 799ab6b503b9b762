#pragma once

// Erosion and dilation of a Grey16 mask (the selective painter's "shrink" and "grow"; the detail mask operator
// also erodes).
//
// Each pass replaces every value c by (c + sum of w * n) / (1 + sum of w), integer division, over those of
// its eight neighbours n that are darker than c: w = 16 for the four direct neighbours, 8 for the
// diagonals; coordinates beyond the edges repeat the edge. Passes alternate between the mask and the
// engine's scratch block (MP_GetBuffer), and the result is copied back after an odd count. Rows run as
// bands on the task runner (one operation at a time). While the log flag is on, one timing line is printed.
//
// Results: MP_SUCCESS; MP_ZEROPOINTER (-2) for a null mask (whatever the size); MP_NORESOLUTION (-7) for a
// width or height below 1; MP_OUTOFMEMORY (-1) when no scratch block is available. The mask is unchanged
// on any failure.
// A pass count below 1 leaves the mask as it is.
int MP_MT_CalcSPGrey16Erode(int passes, int width, int height, unsigned short* mask);

// The same with the brighter neighbours (n > c): a bright area grows into a darker one. Same weights,
// ping-pong, band rule and results; its timing line reads "MP_MT_CalcSPGrey16Dilate: ... ms".
int MP_MT_CalcSPGrey16Dilate(int passes, int width, int height, unsigned short* mask);
