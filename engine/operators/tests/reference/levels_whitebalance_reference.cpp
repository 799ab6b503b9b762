// levels_whitebalance.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

// They take the engine's threshold record: unrenamed, argument-dependent lookup would find the product
// functions too.
#define MP_percentileBins referencePercentileBins
#define MP_percentileThresholds referencePercentileThresholds

namespace reference {
#include "curves/levels_whitebalance.cpp"
}
