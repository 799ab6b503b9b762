// light_shadow.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/light_shadow.cpp"
}
