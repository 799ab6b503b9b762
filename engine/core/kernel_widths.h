#pragma once

// Neighbourhood shape and density shared by the CPU drivers and their OpenCL kernels, plus the cached
// 65,536-entry power tables of the tone-mapping and HDR code.
//
// Tables are process-wide: a table is only as current as its last build, so a reader calls the builder
// with its own parameters right before reading (the builders skip the work when nothing changed).
// Builders run one table pass on the global pool; like every engine operation they must not overlap
// with a run that reads the same table.

#include "mp_params.h"

constexpr int MP_POW_TABLE_SIZE = 65536;

// Entry i = 1 - b * (i * q)^a for the (a, b) of the last build that was not skipped.
extern float MP_DampPowTable[MP_POW_TABLE_SIZE];
// Entry i = (i * q)^(1.001 + 0.999 x) for the x of the last build.
extern float MP_PowTable[MP_POW_TABLE_SIZE];
// Entry 32768 + v is the signed curve at t = v / 32768, v in -32768..32767, scaled to +-32767.
// All zeros until the first MP_calcSignedPowTable.
extern short MP_SignedPowTable[MP_POW_TABLE_SIZE];

// Fills params->lx (half-width per vertical offset dy at lx[500 + dy], every value odd) and lx_max for a
// superquadric neighbourhood of the given radius and params->kernel_exponent. All 1001 entries are cleared
// first; a radius above 500 leaves them 0 and sets lx_max to 501; a negative radius gives lx_max 0.
void MP_calcKernelWidths(int radius, MP_Params* params);

// Sampling step of a neighbourhood of `kernelsize`: loopstep + kernelsize / trunc(cpu_loopstep_mulitplier).
// The multiplier comes from the options file: a divisor below 1 (or not a number) counts as 1.
int MP_calcLoopstep(int loopstep, int kernelsize, MP_Params* params);

// Launch factor of the HD denoise and sharpen kernels from slider p[1][0]; 0 for every other key.
// Keys match as in the CPU dispatcher: a table key that begins with `key`, the last match wins.
int MP_getHDKernelLaunchFactor(const char* key, MP_Params* params);
// Reach K + L of the HD denoise and sharpen kernels (patch plus search radius) from slider p[1][0] through the
// drivers' quality tables; 0 for every other key. Keys match as in MP_getHDKernelLaunchFactor. A strip run
// needs a halo of at least this many rows, or the candidates beyond a strip edge would be cut off.
int MP_getHDKernelReach(const char* key, MP_Params* params);

// Builds MP_DampPowTable unless (a, b) is the stored pair or b < 0.001 (or not a number); the pair is
// stored in every case, so a skipped call still counts as the table's latest arguments.
void MP_calcDampPowTable(float a, float b);
// Builds MP_PowTable unless x equals the stored argument (a NaN always rebuilds).
void MP_calcPowTable(float x);
// Always rebuilds MP_SignedPowTable for strength k = 2x: below 1 a compressing curve k * sign(t) * |t|^(0.5 +
// 0.5k), from 1 on a linear gain k * t clipped to +-1. A result that is not a number stores 0.
void MP_calcSignedPowTable(float x);

// Marks the power and damp table caches stale. Every other code that writes into MP_PowTable or
// MP_DampPowTable calls this afterwards, or the next build with unchanged arguments would be skipped and
// serve that other curve.
void MP_invalidatePowTables();
