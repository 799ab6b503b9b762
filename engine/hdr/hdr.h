#pragma once

// What the exposure series, image stacking and the program call of the hdr family.

#include "exposure_synthesis.h"
#include "weight_map_blur.h"
#include "deghost.h"
#include "exposure_matching.h"
#include "focus_stack.h"
#include "fusion_bilateral.h"
#include "fusion_weights.h"
#include "threshold_bitmaps.h"
#include "align_transforms.h"
#include "align_global.h"
#include "align_grid.h"
#include "tonemap_mean.h"
#include "tonemap_fattal.h"
#include "raw_prepass.h"
#include "retinex.h"
#include "tonemap_iterative.h"
#include "tonemap_gradient.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterHdrFamily();
