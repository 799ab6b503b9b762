#pragma once

// What other families and the program call of the detail family.

#include "denoise_average.h"
#include "denoise_classic.h"
#include "denoise_minmax.h"
#include "detail_tables.h"
#include "kirlian_fire.h"
#include "light_streaks.h"
#include "smoke_flow.h"
#include "hd_denoise.h"
#include "enhance.h"
#include "kernel_sharpen.h"
#include "shake_reduction.h"
#include "daylight_flash.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterDetailFamily();
