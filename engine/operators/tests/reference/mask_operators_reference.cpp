// mask_operators.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/mask_operators.cpp"
}
