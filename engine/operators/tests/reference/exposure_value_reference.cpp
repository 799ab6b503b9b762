// The exposure driver as it stood before its range scan ran in the curve pass (exposure_value_previous.inc,
// a copy of that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "exposure_value_previous.inc"
}
