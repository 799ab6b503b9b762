// kirlian_fire.cpp built on the reference per-pixel paths (the full merges' blending sequence). The streak
// glow is summed in integers, so both builds give the same bytes whatever the thread count.
#include "reference_prelude.h"

namespace reference {
#include "detail/kirlian_fire.cpp"
}
