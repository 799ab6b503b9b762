#pragma once

#include "dispatch.h"
#include "mp_params.h"

#include <memory>
#include <vector>

// hdr tests run with every operator family registered (the hdr drivers call other families' drivers) and
// the engine initialised, once per process.
void EnsureHdrEngine();

// ---- Tone mappers ----------------------------------------------------------------------------------------

// The record the tone-mapping tests start from: the kit's defaults with the key's loop-step multiplier as the
// record completion makes it (17.5 x 0.65 x 0.9 = 10.2375 for the reduced keys, 11.375 for the others), rows 0 radius, 1 strength, 2 light compression, 3 and 4 at 0.5, row 5
// flat at 1, row 6 at method 0 and 100 %, row 7 empty, edge protection off; lx prepared for `key` as the run
// entry prepares it.
std::unique_ptr<MP_Params> TMRecord(const char* key, float radius, float strength = 0.5f, float licomp = 0.25f);
// lx again after row 0 or the loop step changed.
void TMPrepareWidths(const char* key, MP_Params& params);
// Row 0 for a window radius of k0 before the step rounding (unit kernel multiplier 0.5, preview scale 1).
float TMRadiusRow(int k0);

// The keyed tone mappers on the tone-mapping frame. windowed: the result depends on the neighbourhood also
// with edge protection off (the intensity tone mapper's does not).
struct TMOperator {
    const char* key;
    MP_DriverFn driver;
    bool windowed;
};
const std::vector<TMOperator>& TMKeyedOperators();
