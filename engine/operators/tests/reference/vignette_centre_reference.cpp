// The vignette and centre light drivers as they stood before the centre light's plain form took its powers
// from a logarithm table and a tabled exp (vignette_centre_previous.inc, a copy of that source), built on the
// reference per-pixel paths. The source defines its workers after the driver that starts them: declared here
// first, the driver starts these copies and not the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_VignetteTableSlice(TaskFuncParams t);
void MP_MT_VignetteSlice(TaskFuncParams t);
void MP_MT_VignetteBlendSlice(TaskFuncParams t);
void MP_MT_CenterLightSlice(TaskFuncParams t);
void MP_MT_CenterLightBlendSlice(TaskFuncParams t);
#include "vignette_centre_previous.inc"
}
