// hue_tools.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "curves/hue_tools.cpp"
}
