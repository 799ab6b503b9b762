// tone_tools.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// The logarithmic curve is colour_ops.cpp's; declared here, the calls below reach its reference copy
// (colour_ops_reference.cpp) and not the product's.

namespace reference {
void MP_calcLogPowExponent(float x, float* e, float* b);
void MP_MT_LogPowTableSlice(TaskFuncParams t);
#include "neighbourhood/tone_tools.cpp"
}
