// daylight_flash.cpp built on the reference per-pixel paths (the blending sequence of the three blends). The
// season's chained operators are reached through their slots, so both builds call the same ones.
#include "reference_prelude.h"

namespace reference {
#include "detail/daylight_flash.cpp"
}
