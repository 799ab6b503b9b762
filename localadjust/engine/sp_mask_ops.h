#pragma once

// Whole-mask edits of the selective painter on a Grey16 mask (width x height values, rows packed), in place;
// the caller keeps every buffer. Rows run as bands on the task runner, one engine operation at a time.
//
// Results: MP_SUCCESS; MP_ZEROPOINTER (-2) for a null mask (whatever the size); MP_NORESOLUTION (-7) for a
// width or height below 1; MP_OUTOFMEMORY (-1) when the work memory cannot be had. The mask is unchanged on
// any failure.

// Light or strong smoothing: with m = max(width, height), light blurs with radius max(6, m / 210) over two
// passes, strong with max(18, m / 70) over three (the engine's Grey16 box blur).
int MP_BlurSelectedMask(int strong, int width, int height, unsigned short* mask);

// Pastes `source` into `destination` (same size), value by value: mode 0 copies, 1 keeps the maximum, 2 the
// minimum, 3 the difference max - min. Any other mode changes nothing and succeeds. While the log flag is on,
// one timing line is printed (also after a failure).
int MP_MT_CalcSPGrey16PasteBoolean(int mode, int width, int height, const unsigned short* source,
                                   unsigned short* destination);
