// The light/shadow driver as it stood before its direct form was vectorised (light_shadow_previous.inc, a copy of
// that source), built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "light_shadow_previous.inc"
}
