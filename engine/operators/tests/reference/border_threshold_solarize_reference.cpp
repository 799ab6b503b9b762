// border_threshold_solarize.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "artistic/border_threshold_solarize.cpp"
}
