// colour_ops.cpp built on the reference per-pixel paths. The source defines the curve exponent and its
// table worker after the driver that uses them: declared here first, the driver uses these copies and not
// the product's functions of the same names.
#include "reference_prelude.h"

namespace reference {
void MP_calcLogPowExponent(float x, float* e, float* b);
void MP_MT_LogPowTableSlice(TaskFuncParams t);
#include "tonal/colour_ops.cpp"
}
