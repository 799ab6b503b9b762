// sharpen.cpp built on the reference per-pixel paths. The source's gradient run starts workers and uses
// exponents it defines after it: declared here first, the run reaches these copies and not the product's.
#include "reference_prelude.h"

namespace reference {
float MP_GradientSharpenExponent(float v);
float MP_GradientSoftenExponent(float v);
void MP_MT_GradientSoftenContourSlice(TaskFuncParams t);
void MP_MT_GradientBlendSlice(TaskFuncParams t);
void MP_MT_GradientBlendLayerSlice(TaskFuncParams t);
void MP_MT_SharpenSlice(TaskFuncParams t);
void MP_MT_SharpenBlendSlice(TaskFuncParams t);
void MP_MT_SubSharpenSlice(TaskFuncParams t);
void MP_MT_SubSharpenMaskedSlice(TaskFuncParams t);
#include "neighbourhood/sharpen.cpp"
}
