#pragma once

// The geometric module of the artistic family: operators that move pixels instead of changing their colour,
// each an inverse mapping (geometric_frame.h) on the module's own record pair (MP_GeometricCtx,
// MP_GeometricBlock). Every driver writes the same width and height it reads, with black where a mapping
// leaves the source; no operator of the module reads the engine's panorama mode.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"
#include "dissolve_chromatic.h"
#include "glass_wave.h"
#include "radial_distortions.h"
#include "rotation_horizon_swirl.h"
#include "shift_mirror_keystone.h"

// Runs a mapping driver whose values are already in MP_GeometricCtx: takes the scratch block
// (MP_OUTOFMEMORY, nothing written, when it cannot be had), prepares the geometry sets of geometryRow
// (MP_OUTOFMEMORY when that fails), runs the table pass of `table` when given, chooses plain or full from the
// combo row, runs the band passes (progress after passes 0, 8, 16, ... unless another cadence is given) into
// the scratch block and copies it into dst (skipped while the abort flag is set). Null images or record:
// MP_ZEROPOINTER; a width or height below 1: MP_SUCCESS with nothing allocated.
int MP_GeometricRun(int width, int height, const unsigned short* src, unsigned short* dst, MP_Params* params,
                    int comboRow, int geometryRow, MP_SliceWorker table, MP_SliceWorker plain, MP_SliceWorker full,
                    MP_ProgressCadence cadence = MP_ProgressCadence::EveryEighthPass);

// The module's registration, called from MP_RegisterArtisticFamily(); false for a key the table lacks.
bool MP_RegisterGeometricDrivers();
