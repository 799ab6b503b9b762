#pragma once

// What other families and the program call of the effects family: its one registration point and the shared
// blend tasks.

#include "effects_frame.h"
#include "mp_tasks.h"

// The family's one registration point, handed to MP_AddDriverRegistrar before MP_UI_Init.
void MP_RegisterEffectsFamily();

// The shared blend tasks. Per pixel of rows [start, end) of the context's images: s from sourcePixels, e from
// effectImage, the family's blended output (MP_EffectsBlendRow) written to imagePixels with the context's
// layer method and opacity and the geometry sets of the task's row. Each pixel is read before it is written,
// so effectImage may be imagePixels. The members differ only in the geometry row their operators prepare.
void MP_PolarLightBlendTask(TaskFuncParams t);   // geometry row 7
void MP_LensFlareBlendTask(TaskFuncParams t);    // geometry row 8
void MP_HatchingBlendTask(TaskFuncParams t);     // geometry row 5

// The geometry row of a shared blend task; -1 for another worker.
int MP_EffectsBlendTaskRow(MP_SliceWorker worker);
