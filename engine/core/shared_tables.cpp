/*
 * Defines the single storage for each shared lookup table; static arrays start zeroed until a
 * driver fills them.
 */
#include "shared_tables.h"

// Entry for a signed difference d sits at index d + 65536.
float MP_DiffWeightTable[MP_DIFF_TABLE_SIZE];
float MP_DiffPowTable[MP_DIFF_TABLE_SIZE];
int MP_IntCurveTable[MP_INT_TABLE_SIZE];
int MP_IntAuxTable[MP_INT_TABLE_SIZE];
float MP_SlopeWeightTable[MP_SLOPE_TABLE_SIZE];
float MP_SlopeWeightAbsTable[MP_SLOPE_TABLE_SIZE];
float MP_InvLumTable[MP_INV_LUM_TABLE_SIZE];
