#pragma once

// Per-channel gamma tables of the curve operators, also built by the colour temperature.
//
// The three tables are the process-wide MP_PowTable (red), MP_CurveTable (green) and MP_AuxTable (blue),
// 65,536 floats each, entry i standing for i / 65535.

#include "mp_tasks.h"

constexpr int MP_AUX_TABLE_SIZE = 65536;
// Third 65,536-entry float table beside MP_PowTable and MP_CurveTable (the "blue table"); every run that
// uses it fills it first.
extern float MP_AuxTable[MP_AUX_TABLE_SIZE];

// Entries [start, end) (0 <= start <= end <= 65536): with x = i * 65537/2^32 (i / 65535), writes x^g1 into
// MP_PowTable, x^g2 into MP_CurveTable and x^g3 into MP_AuxTable, each power rounded to single precision.
// g1, g2, g3 are the three floats t.fptr1 points at: the exponent fields the calling driver filled in its
// own context before the pass (any family's context can hold them).
// A caller that writes MP_PowTable this way must call MP_invalidatePowTables() after the pass.
void MP_MT_GammaTablesSlice(TaskFuncParams t);

// Fills the three tables for (g1, g2, g3) in one table pass, then marks the power-table cache stale.
void MP_MT_calcGammaTables(float g1, float g2, float g3);
