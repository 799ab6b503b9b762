// underwater_fractal_palette.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "artistic/underwater_fractal_palette.cpp"
}
