// The greyscale, colour filter, colour intensity and vibrance drivers as they stood before their rows ran
// in vector blocks (colour_ops_previous.inc, a copy of that source), built on the reference per-pixel
// paths. The source defines the curve exponent and its table worker after the driver that uses them:
// declared here first, the driver uses these copies and not the product's functions of the same names.
#include "reference_prelude.h"

namespace reference {
void MP_calcLogPowExponent(float x, float* e, float* b);
void MP_MT_LogPowTableSlice(TaskFuncParams t);
#include "colour_ops_previous.inc"
}
