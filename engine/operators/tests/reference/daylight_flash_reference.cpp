// The time of day, season and flash operators as they stood before the time-of-day pixel map read 16-bit copies
// of its tables (daylight_flash_previous.inc, a copy of that source), built on the reference per-pixel paths
// (the blending sequence of the three blends). The season's chained operators are reached through their slots,
// so both builds call the same ones.
#include "reference_prelude.h"

namespace reference {
#include "daylight_flash_previous.inc"
}
