// The bloom and neon light as they stood while each bloom pixel walked its window alone
// (bloom_neon_previous.inc, a copy of that source), built on the reference per-pixel paths. The source
// defines its workers after the drivers that start them: declared here first, the drivers start these
// copies and not the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_ImageBloomSlice(TaskFuncParams t);
void MP_MT_ImageBloomBlendSlice(TaskFuncParams t);
void MP_MT_NeonLightMaskSlice(TaskFuncParams t);
void MP_MT_NeonLightSlice(TaskFuncParams t);
void MP_MT_NeonLightBlendSlice(TaskFuncParams t);
#include "bloom_neon_previous.inc"
}
