#pragma once

// Alignment settings: the MTB size, the search settings that one quality preset sets together, and the
// zoom table that the table-driven samplers read. Plain process-wide values, written between alignment
// runs only and read without locks.

// Number of luminance classes of a median threshold bitmap: 2, 4 or 6 (0 before anything sets it, which
// readers treat as 4).
extern int MP_align_mtb_size;

extern int MP_align_skip_on_no_change;
extern int MP_align_use_self_congruence;
extern int MP_align_pass_reduce;
extern float MP_def_pic_min_equality;
extern float MP_align_minimum_improvement;
extern float MP_def_pic_percentil_for_equal;
extern int MP_align_zoom_predict_direction;
extern float MP_align_scroll_radius;
extern int MP_align_scroll_abtastrate;
extern int MP_align_scroll_vstopcount;
extern int MP_align_scroll_hstopcount;
extern float MP_align_zoom_percent;
extern int MP_align_zoom_steps;
extern int MP_align_zoom_centersteps;
extern int MP_align_zoom_abtastrate;
extern float MP_align_zoom_centerspan;
extern float MP_align_rotate_maxangle;
extern int MP_align_rotate_anglesteps;
extern int MP_align_rotate_centersteps;
extern int MP_align_rotate_abtastrate;
extern float MP_align_rotate_centerspan;
extern int MP_align_rotate_singleskip;
extern int MP_align_search_stopcount;
extern int MP_align_max_passes;
extern float MP_align_pass_min_improvement;

// 1: the local grid alignment smooths its node displacements before the warp. 0 until the engine
// initialisation switches it on; not part of any quality preset.
extern int MP_align_search_smooth;
void MP_UI_SetAlignSearchSmooth(int smooth);
int MP_UI_GetAlignSearchSmooth();

// Stores 2 for 2, 6 for 6 and 4 for anything else; prints "MP_UI_SetAlignMTBSize: %d\r\n" with the
// stored value while the log flag is set.
void MP_UI_SetAlignMTBSize(int size);
int MP_UI_GetAlignMTBSize();

// Sets every search setting (not the MTB size) from preset 0..4; any other value is taken as 1. Prints
// the settings block while the log flag is set.
void MP_UI_SetAlignQuality(int quality);

// 14-bit interpolation weights (16384 = 1.0) of the fractions i/255; samplers read entry
// trunc(fraction * 255) & 0xFF.
constexpr int MP_ZOOM_TABLE_SIZE = 256;
extern int MP_ZoomTable[MP_ZOOM_TABLE_SIZE];

// Kind 1 linear, 2..6 curves steeper around the middle, any other kind all zeros. Prints
// "MP_UI_CalcZoomTable: %d\r\n" while the log flag is set.
void MP_UI_CalcZoomTable(int kind);
