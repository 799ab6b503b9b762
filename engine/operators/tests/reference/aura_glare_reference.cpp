// aura_glare.cpp built on the reference per-pixel paths. The source defines its workers after the drivers that
// start them: declared here first, the drivers start these copies and not the product's workers of the same
// names. The four-pass dispatch form is the key's reference driver; the pass-count form is renamed as the
// drivers are, so the record argument cannot pull in the product's by argument-dependent lookup.
#include "reference_prelude.h"

namespace reference {
void MP_MT_VeilingGlareTablesSlice(TaskFuncParams t);
void MP_MT_GaussAuraSlice(TaskFuncParams t);
void MP_MT_GaussAuraBlendSlice(TaskFuncParams t);
void MP_MT_VeilingGlareSlice(TaskFuncParams t);
void MP_MT_VeilingGlareBlendSlice(TaskFuncParams t);
#include "neighbourhood/aura_glare.cpp"
}
