// chromatic_zoom.cpp built on the reference per-pixel paths. The source defines its workers after the driver
// that starts them: declared here first, the driver starts these copies and not the product's workers of
// the same names.
#include "reference_prelude.h"

namespace reference {
float MP_ChromaticZoomCoefficient(float slider);
void MP_MT_ChromaticZoomSlice(TaskFuncParams t);
void MP_MT_ChromaticZoomBlendSlice(TaskFuncParams t);
#include "curves/chromatic_zoom.cpp"
}
