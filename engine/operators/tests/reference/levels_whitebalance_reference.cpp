// levels_whitebalance.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "curves/levels_whitebalance.cpp"
}
