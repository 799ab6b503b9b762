// The wax paint and foil reliefs as they stood before their interior window sums took several pixels side by
// side (relief_previous.inc, a copy of that source), built on the reference per-pixel paths. The copy defines
// its workers before its drivers, so the reference drivers start the reference workers.
#include "reference_prelude.h"

namespace reference {
#include "relief_previous.inc"
}
