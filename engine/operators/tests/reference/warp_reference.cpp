// warp.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"
#include "blend_rows.h"
#include "spline_warp.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace reference {
#include "artistic/warp.cpp"
}
