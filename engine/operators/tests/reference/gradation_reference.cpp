// gradation.cpp built on the reference per-pixel paths. The source defines its workers after the driver
// that starts them: declared here first, the driver starts these copies and not the product's workers of
// the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_GradationGainTableSlice(TaskFuncParams t);
void MP_MT_ColorGradationTablesSlice(TaskFuncParams t);
void MP_MT_GradationGainSlice(TaskFuncParams t);
void MP_MT_GradationGainBlendSlice(TaskFuncParams t);
void MP_MT_AdjustLuminanceSlice(TaskFuncParams t);
void MP_MT_ColorGradationSlice(TaskFuncParams t);
void MP_MT_ColorGradationBlendSlice(TaskFuncParams t);
#include "curves/gradation.cpp"
}
