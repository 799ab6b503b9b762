#pragma once

// The selective painter's composite mask in its per-pixel form: every pixel works out its composite position and
// calls the engine's bilinear fetch, reading the curve from the shared table as ints, one row after the other on
// the calling thread.

#include "sp_effect_params.h"

namespace reference {

void ref_MP_CalcSPComposite(const MP_SPEffectParams* params, int k, int X0, int Y0, int X1, int Y1,
                            const int* columns, const int* rows);

// The effect pass's mask lookup with a division per entry, in extended precision.
void ref_MP_SPFillMaskLookup(int* table, int outSize, int maskSize);

}   // namespace reference
