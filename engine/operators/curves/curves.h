#pragma once

// What other families and the program call of the curves family: gradation curves, colour styles, the
// colour palette and spectrum, bokeh, line and radial blurs, and relief lighting.

#include "bokeh.h"
#include "colour_palette.h"
#include "colour_styles.h"
#include "gradation.h"
#include "motion_blur.h"
#include "radial_blur.h"
#include "relief_lighting.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterCurvesFamily();
