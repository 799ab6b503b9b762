#pragma once

#include "mp_params.h"

// "Belichtung einstellen": brightens or darkens through a gain-and-gamma curve shared by all channels; when
// it darkens it mixes in a share of the curved image stretched between its darkest and brightest pixel, so
// darkening does not leave the image flat. CPU only.
//
// Rows: 0 "Belichtung" and 1 "Justieren" (each 2 (p - 0.5); exposure E = (ev + 0.1 adj) / 1.1, -1..1),
// 2 combo, 3 geometry. Gain 1 + 5.5|E| (E >= 0) or 1 / (1 + 3.75|E|), gamma 1 / (1 + 0.5 sign(E) E^2);
// share of the stretch 0.1 |E| when E < 0.
// The curved image lives in the engine's scratch buffer (MP_GetBuffer, 12 bytes per pixel, kept after the
// run). RGB48 source and destination may be the same buffer; the byte counts are not read. Results:
// MP_SUCCESS; MP_OUTOFMEMORY (-1) when the scratch buffer or the geometry tables cannot be had (nothing
// written); MP_ZEROPOINTER for a null image or record; -99 for a width or height below 1. Progress after
// curve passes 0, 8, 16, ... only.
int MP_MT_calcPixelExposureValue(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp,
                                 MP_Params* params);
