// morphology.cpp built on the reference per-pixel paths. The drivers use the step rule and the workers before
// the source defines them: declared here first, they reach these copies and not the product's.
#include "reference_prelude.h"

namespace reference {
int MP_MorphologySteps(float quality);
void MP_MT_ErodeSlice(TaskFuncParams t);
void MP_MT_DilateSlice(TaskFuncParams t);
void MP_MT_MorphologyBlendSlice(TaskFuncParams t);
void MP_MT_DopplerSlice(TaskFuncParams t);
void MP_MT_DopplerBlendSlice(TaskFuncParams t);
#include "neighbourhood/morphology.cpp"
}
