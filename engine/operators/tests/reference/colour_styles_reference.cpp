// colour_styles.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// Takes the engine's context and task block: unrenamed, argument-dependent lookup would find the product function too.
#define MP_MT_RunChannelPowTables referenceMT_RunChannelPowTables

namespace reference {
#include "curves/colour_styles.cpp"
}
