// local_whitebalance.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Takes the engine's record type: unrenamed, argument-dependent lookup would find the product function too.
#define MP_LocalWhitebalanceRadiusOf referenceLocalWhitebalanceRadiusOf

// The kernel table pass is chromatic_aberration.cpp's, renamed there for the same reason; declared here,
// the call below reaches its reference copy (chromatic_aberration_reference.cpp) and not the product's.
#define MP_MT_RunKernelTablePass referenceRunKernelTablePass

namespace reference {
void MP_MT_RunKernelTablePass(MP_WorkContext* context, int radius, float factor);
#include "tonal/local_whitebalance.cpp"
}
