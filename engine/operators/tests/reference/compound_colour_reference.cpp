// compound_colour.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Takes the engine's record: unrenamed, argument-dependent lookup would find the product function too.
#define MP_BWcorrectionMedianBin referenceBWcorrectionMedianBin

namespace reference {
#include "tonal/compound_colour.cpp"
}
