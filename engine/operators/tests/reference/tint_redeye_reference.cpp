// tint_redeye.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/tint_redeye.cpp"
}
