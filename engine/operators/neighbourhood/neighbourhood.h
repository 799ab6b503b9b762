#pragma once

// What other families and the program call of the neighbourhood family.

#include "aura_glare.h"
#include "bloom_neon.h"
#include "driver_frame.h"
#include "local_contrast.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterNeighbourhoodFamily();
