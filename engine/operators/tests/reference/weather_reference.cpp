// weather.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/weather.cpp"
}
