#pragma once

// The local tone mappers' shared frame: the per-pixel finishing steps every tone mapper ends with, the
// lookup-table workers they build before their row passes, and the constants they share. The row workers
// and the driver sequence are one template over a small operator policy (tonemap_template.h), so each
// tone mapper adds only what is its own.
//
// Tables the frame fills for its operators (process-wide, rebuilt by every run that reads them):
//  - range weight R[i] = 1 / (i/65535 + 0.001) at MP_DiffWeightAt(i), i = 0..65535 (1000 for equal
//    luminances, 0.999 for the full range);
//  - gradation S, the curve "Maskierung" of parameter row 5, in MP_CurveTable;
//  - the square roots Q[i] = sqrt(i/65535) are MP_SqrtTable, built at start-up.

#include "layer_methods.h"
#include "mp_tasks.h"

// Largest window radius of a tone mapper (the kernel table's reach).
constexpr int MP_MAX_TM_KERNELSIZE = 500;
// Brightness damping weight l of the finishing step.
constexpr float MP_TM_DAMPBRIGHTNESS = 0.7f;
// 1/65535 as the tone mappers multiply a 16-bit value with it.
constexpr float MP_TM_INV65535 = 0.000015259022f;
// The parameter rows every tone mapper shares.
constexpr int MP_TM_GRADATION_ROW = 5;
constexpr int MP_TM_COMBO_ROW = 6;
constexpr int MP_TM_GEOMETRY_ROW = 7;

// Index of a 0..1 value in a 65,536-entry table: trunc(x * 65535) (single precision) masked to 16 bits.
// A value below 0 or not a number reads entry 0; one too large for an int reads entry 65535.
inline int MP_TMTableIndex(float x)
{
    const float v = x * 65535.0f;
    if (!(v > 0.0f))
        return 0;
    if (v >= 2147483520.0f)
        return 65535;
    return static_cast<int>(v) & 0xFFFF;
}

// Tone compression: with v = 0.99 licomp + 0.01 and t = lum0 - (1 - v), a pixel with t > 0 has each channel
// pulled towards MP_PowTable (value^(1.001 + 0.999 licomp)) by r = t / v; any other pixel is returned as it
// is. MP_calcPowTable(licomp) must have built the table.
MP_Color3f MP_calcTMtonecompression(MP_Color3f color0, float lum0, float licomp);

// Brightness damping and dark compression in one step: d = clamp(colore . lumkonv, 0, 1), a = 1 - d l,
// t = ((0.5 - lum0) 2)^6 (the cube squared), u = 1 - t; returns color0b (t + u (1 - a)) + colore (u a).
// So lum0 = 0 and lum0 = 1 give color0b, lum0 = 0.5 the damped colour.
MP_Color3f MP_calcTMdampdarkcompression(MP_Color3f color0b, MP_Color3f colore, MP_Color3f lumkonv, float l,
                                        float lum0);

// Table workers over index ranges of 0..65536 (record = the operator's parameters):
// the range weight R into MP_DiffWeightAt(i) for i = start .. end - 1;
void MP_MT_ReciprocalTableSlice(TaskFuncParams t);
// R and the gradation S of row 5 in one task.
void MP_MT_TMTablesSlice(TaskFuncParams t);
