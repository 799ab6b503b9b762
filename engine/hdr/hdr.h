#pragma once

// What the exposure series, image stacking and the program call of the hdr family.

#include "exposure_synthesis.h"
#include "weight_map_blur.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterHdrFamily();
