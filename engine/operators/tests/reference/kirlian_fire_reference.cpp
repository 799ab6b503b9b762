// Kirlian glow and fire as they stood while every streak step went into the shared glow sums atomically
// (kirlian_fire_previous.inc, a copy of that source), built on the reference per-pixel paths (the full merges'
// blending sequence). The glow is summed in integers, so both builds give the same bytes whatever the thread
// count and however the streaks are shared among tasks.
#include "reference_prelude.h"

namespace reference {
#include "kirlian_fire_previous.inc"
}
