// Smoke, soft focus and liquify as they stood while every smoke step went into the shared density sums
// atomically (smoke_flow_previous.inc, a copy of that source), built on the reference per-pixel paths (the
// merges' blending sequence). The density is summed in integers, so both builds give the same bytes whatever
// the thread count and however the trails are shared among tasks.
#include "reference_prelude.h"

namespace reference {
#include "smoke_flow_previous.inc"
}
