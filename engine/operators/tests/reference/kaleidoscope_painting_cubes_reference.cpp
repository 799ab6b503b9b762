// kaleidoscope_painting_cubes.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "artistic/kaleidoscope_painting_cubes.cpp"
}
