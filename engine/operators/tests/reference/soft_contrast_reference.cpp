// soft_contrast.cpp built on the reference per-pixel paths. The source defines its workers and the guide
// radius after the driver that uses them: declared here first, the driver uses these copies and not the
// product's functions of the same names.
#include "reference_prelude.h"

namespace reference {
int MP_SoftGuideBlurRadius(int width, int height, float rho);
void MP_MT_SoftGuideSlice(TaskFuncParams t);
void MP_MT_SoftDetailGuideSlice(TaskFuncParams t);
void MP_MT_LuminanceContrastSlice(TaskFuncParams t);
void MP_MT_LuminanceContrastBlendSlice(TaskFuncParams t);
void MP_MT_SoftContrastSlice(TaskFuncParams t);
void MP_MT_SoftContrastBlendSlice(TaskFuncParams t);
void MP_MT_SoftDetailSlice(TaskFuncParams t);
void MP_MT_SoftDetailBlendSlice(TaskFuncParams t);
#include "neighbourhood/soft_contrast.cpp"
}
