// The tilt drivers as they stood before the brightness gradient skipped its power at the default softness
// (tilt_previous.inc, a copy of that source), built on the reference per-pixel paths. The source defines its
// workers after the driver that starts them: declared here first, the driver starts these copies and not the
// product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
float MP_TiltShiftColourExponent(float slider);
float MP_TiltGammaExponent(float slider);
void MP_MT_TiltShiftTablesSlice(TaskFuncParams t);
void MP_MT_TiltGammaIntTableSlice(TaskFuncParams t);
void MP_MT_TiltShiftSlice(TaskFuncParams t);
void MP_MT_TiltShiftBlendSlice(TaskFuncParams t);
void MP_MT_TiltColorSlice(TaskFuncParams t);
void MP_MT_TiltColorBlendSlice(TaskFuncParams t);
void MP_MT_TiltGammaSlice(TaskFuncParams t);
void MP_MT_TiltGammaBlendSlice(TaskFuncParams t);
#include "tilt_previous.inc"
}
