// structure_spot_firework.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/structure_spot_firework.cpp"
}
