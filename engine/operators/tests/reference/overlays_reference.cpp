// overlays.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"
#include "blend_rows.h"
#include "sampling.h"
#include <algorithm>
#include <cstring>

namespace reference {
#include "artistic/overlays.cpp"
}
