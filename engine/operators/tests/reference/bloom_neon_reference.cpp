// bloom_neon.cpp built on the reference per-pixel paths. The source defines its workers after the drivers that
// start them: declared here first, the drivers start these copies and not the product's workers of the same
// names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_ImageBloomSlice(TaskFuncParams t);
void MP_MT_ImageBloomBlendSlice(TaskFuncParams t);
void MP_MT_NeonLightMaskSlice(TaskFuncParams t);
void MP_MT_NeonLightSlice(TaskFuncParams t);
void MP_MT_NeonLightBlendSlice(TaskFuncParams t);
#include "neighbourhood/bloom_neon.cpp"
}
