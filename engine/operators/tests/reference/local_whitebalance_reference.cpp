// local_whitebalance.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Takes the engine's record type: unrenamed, argument-dependent lookup would find the product function too.
#define MP_LocalWhitebalanceRadiusOf referenceLocalWhitebalanceRadiusOf

namespace reference {
#include "tonal/local_whitebalance.cpp"
}
