// structure_glow.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/structure_glow.cpp"
}
