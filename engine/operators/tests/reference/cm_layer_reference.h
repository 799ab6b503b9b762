#pragma once

// The colour module's layer pass in its per-pixel form: each selected pixel converted to HSV, moved, converted
// back and blended on its own, one row after the other on the calling thread. It reads the RGB selection table
// as it stands.

#include "cm_effects.h"

namespace reference {

void ref_MP_CM_CalcCMLayer(const unsigned short* src, unsigned short* dst, int width, int height,
                           const MP_CMLayerMoves& moves, bool firstLayer);

}   // namespace reference
