// smoke_flow.cpp built on the reference per-pixel paths (the merges' blending sequence). Smoke's density is
// summed in integers, so both builds give the same bytes whatever the thread count.
#include "reference_prelude.h"

namespace reference {
#include "detail/smoke_flow.cpp"
}
