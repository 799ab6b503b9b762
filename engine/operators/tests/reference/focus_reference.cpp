// focus.cpp built on the reference per-pixel paths. The source defines its workers after the driver
// that starts them: declared here first, the driver starts these copies and not the product's workers of
// the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_FocusDiffTableSlice(TaskFuncParams t);
void MP_MT_FocusSlice(TaskFuncParams t);
void MP_MT_FocusBlendSlice(TaskFuncParams t);
#include "curves/focus.cpp"
}
