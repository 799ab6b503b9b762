// The tint and red-eye drivers as they stood before their rows ran in vector blocks (tint_redeye_previous.inc,
// a copy of that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tint_redeye_previous.inc"
}
