// The relief lighting drivers as they stood before their interior slope walk took several pixels side by side
// (relief_lighting_previous.inc, a copy of that source), built on the reference per-pixel paths. The source's
// driver starts workers it defines after it: declared here first, the driver starts these copies and not the
// product's.
#include "reference_prelude.h"

namespace reference {
void MP_MT_ReliefGreySlice(TaskFuncParams t);
void MP_MT_ReliefGreyToFloatSlice(TaskFuncParams t);
void MP_MT_LightTunerSlice(TaskFuncParams t);
void MP_MT_LightTunerBlendSlice(TaskFuncParams t);
void MP_MT_SoftReliefSlice(TaskFuncParams t);
void MP_MT_SoftReliefBlendSlice(TaskFuncParams t);
void MP_MT_AddReflectorSlice(TaskFuncParams t);
void MP_MT_AddReflectorBlendSlice(TaskFuncParams t);
#include "relief_lighting_previous.inc"
}
