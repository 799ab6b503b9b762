// water_fog.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/water_fog.cpp"
}
