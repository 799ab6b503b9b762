// vignette_centre.cpp built on the reference per-pixel paths. The source defines its workers after the driver
// that starts them: declared here first, the driver starts these copies and not the product's workers of
// the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_VignetteTableSlice(TaskFuncParams t);
void MP_MT_VignetteSlice(TaskFuncParams t);
void MP_MT_VignetteBlendSlice(TaskFuncParams t);
void MP_MT_CenterLightSlice(TaskFuncParams t);
void MP_MT_CenterLightBlendSlice(TaskFuncParams t);
#include "curves/vignette_centre.cpp"
}
