// chalk_hatching.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

#include <atomic>

namespace reference {
#include "effects/chalk_hatching.cpp"
}
