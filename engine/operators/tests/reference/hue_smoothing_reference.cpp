// hue_smoothing.cpp built on the reference per-pixel paths. The source uses its index rules and workers
// before it defines them: declared here first, they reach these copies and not the product's.
#include "reference_prelude.h"

namespace reference {
int MP_HueSmoothIndex(float s);
int MP_SkySmoothIndex(float s);
void MP_MT_HueSmoothTablesSlice(TaskFuncParams t);
void MP_MT_ColorSmoothSlice(TaskFuncParams t);
void MP_MT_SkySmoothSlice(TaskFuncParams t);
void MP_MT_HueSmoothBlendSlice(TaskFuncParams t);
#include "neighbourhood/hue_smoothing.cpp"
}
