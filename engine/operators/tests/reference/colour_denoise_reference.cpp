// colour_denoise.cpp built on the reference per-pixel paths (the source defines its workers before the
// drivers that start them, so the drivers start these copies).
#include "reference_prelude.h"

namespace reference {
#include "neighbourhood/colour_denoise.cpp"
}
