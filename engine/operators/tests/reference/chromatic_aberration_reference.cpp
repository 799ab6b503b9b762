// chromatic_aberration.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Defined and called with the engine's own context type here, so an unrenamed name would also find the
// product function by argument-dependent lookup.
#define MP_MT_RunKernelTablePass referenceRunKernelTablePass

namespace reference {
#include "tonal/chromatic_aberration.cpp"
}
