// The min-max de-noise as it stood before its plain band worker formed four pixels' gains side by side
// (denoise_minmax_previous.inc, a copy of that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "denoise_minmax_previous.inc"
}
