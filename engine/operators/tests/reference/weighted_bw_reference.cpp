// weighted_bw.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/weighted_bw.cpp"
}
