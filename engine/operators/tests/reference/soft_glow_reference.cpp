// soft_glow.cpp built on the reference per-pixel paths. The source defines its workers after the driver that
// starts them: declared here first, the driver starts these copies and not the product's workers of the same
// names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_SoftContourGuideSlice(TaskFuncParams t);
void MP_MT_SoftContourSlice(TaskFuncParams t);
void MP_MT_SoftContourBlendSlice(TaskFuncParams t);
void MP_MT_SoftRGBGuideSlice(TaskFuncParams t);
void MP_MT_SoftRGBContrastSlice(TaskFuncParams t);
void MP_MT_SoftRGBContrastBlendSlice(TaskFuncParams t);
void MP_MT_BorderGuideSlice(TaskFuncParams t);
void MP_MT_SoftBorderlightSlice(TaskFuncParams t);
void MP_MT_SoftBorderlightBlendSlice(TaskFuncParams t);
#include "neighbourhood/soft_glow.cpp"
}
