// denoise_recover.cpp built on the reference per-pixel paths. The drivers use the workers before the source defines
// them: declared here first, they reach these copies and not the product's.
#include "reference_prelude.h"

namespace reference {
void MP_MT_DeNoiseColorTableSlice(TaskFuncParams t);
void MP_MT_DeNoiseColorSlice(TaskFuncParams t);
void MP_MT_DeNoiseColorBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenTableSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenSlice(TaskFuncParams t);
void MP_MT_DeNoiseFlattenBlendSlice(TaskFuncParams t);
void MP_MT_DeNoiseRecoverSlice(TaskFuncParams t);
void MP_MT_DeNoiseRecoverBlendSlice(TaskFuncParams t);
#include "neighbourhood/denoise_recover.cpp"
}
