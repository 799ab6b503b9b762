// hsv_tools.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "neighbourhood/hsv_tools.cpp"
}
