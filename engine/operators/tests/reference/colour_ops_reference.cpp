// colour_ops.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/colour_ops.cpp"
}
