// The mask helpers as they stood before the detail mask summed four interior pixels' neighbourhoods in
// vector lanes (mask_helpers_previous.inc, a copy of that source), under reference_mask:: so the test can
// run both forms of the detail mask side by side.
#include "mask_helpers.h"

#include "blur_family.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "slice_workers.h"
#include "tonal_context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace reference_mask {
#include "mask_helpers_previous.inc"
}
