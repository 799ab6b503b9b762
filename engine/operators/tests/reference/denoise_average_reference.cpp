// The averaging, sub-average and median denoise as they stood before the median formed eight medians side
// by side (denoise_average_previous.inc, a copy of that source), built on the reference per-pixel paths,
// with tables and a context of their own.
#include "reference_prelude.h"

namespace reference {
#include "denoise_average_previous.inc"
}
