// exposure_value.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/exposure_value.cpp"
}
