#pragma once

// Process-wide lookup tables the operator families share beside MP_CurveTable (slice_workers.h) and
// MP_PowTable (kernel_widths.h). Each name has one storage for the whole process; a driver rebuilds the
// ones it reads on every run, before its band passes, and another operator may have left any content in
// them. Workers only read them while a pass runs.

#include <cstddef>

// Signed-difference tables: 131,072 floats each, the entry for d = -65536..65535 at index d + 65536.
// Writers keep their own layouts: some store the weight of i at d = i and d = -i - 1, others at +-i.
constexpr int MP_DIFF_TABLE_SIZE = 131072;
constexpr int MP_DIFF_TABLE_ORIGIN = 65536;
extern float MP_DiffWeightTable[MP_DIFF_TABLE_SIZE];
extern float MP_DiffPowTable[MP_DIFF_TABLE_SIZE];

// Entry of a signed difference d, -65536 <= d <= 65535.
inline float& MP_DiffWeightAt(int d) { return MP_DiffWeightTable[d + MP_DIFF_TABLE_ORIGIN]; }
inline float& MP_DiffPowAt(int d) { return MP_DiffPowTable[d + MP_DIFF_TABLE_ORIGIN]; }

// Integer curves indexed by a 16-bit value (14-bit weights or 16-bit values, as each writer says).
constexpr int MP_INT_TABLE_SIZE = 65536;
extern int MP_IntCurveTable[MP_INT_TABLE_SIZE];
extern int MP_IntAuxTable[MP_INT_TABLE_SIZE];

// Slope weights indexed by a kernel offset k = -500..500 at k + 500.
constexpr int MP_SLOPE_TABLE_SIZE = 1001;
constexpr int MP_SLOPE_TABLE_ORIGIN = 500;
extern float MP_SlopeWeightTable[MP_SLOPE_TABLE_SIZE];
extern float MP_SlopeWeightAbsTable[MP_SLOPE_TABLE_SIZE];

// Inverse luminance of the min-max filter, indexed by a 16-bit luminance L: 0.111111 / (L + 0.001).
constexpr int MP_INV_LUM_TABLE_SIZE = 65536;
extern float MP_InvLumTable[MP_INV_LUM_TABLE_SIZE];
