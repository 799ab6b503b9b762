#pragma once

// What other families and the program call of the artistic family: the module records, the effect blend
// workers (MP_Worker_TileHelper finishes the effects family's snow too), the shared table workers, the wax
// relief driver (called directly by the mosaic and the painting operators), the relief and gradient workers and
// the family's one registration point.

#include "artistic_modules.h"
#include "border_threshold_solarize.h"
#include "effect_blend.h"
#include "kaleidoscope_painting_cubes.h"
#include "posterize_popart_psycho.h"
#include "polygonize.h"
#include "relief.h"
#include "relief_workers.h"
#include "underwater_fractal_palette.h"
#include "photo_styles.h"
#include "mosaics.h"
#include "overlays.h"
#include "warp.h"
#include "ornament.h"
#include "bubbles.h"
#include "halftone.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterArtisticFamily();
