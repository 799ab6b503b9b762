// colour_balance.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "curves/colour_balance.cpp"
}
