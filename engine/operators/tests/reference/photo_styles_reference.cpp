// styles/photo_styles.cpp built on the reference per-pixel paths. The chained steps run the drivers in their
// keys' dispatch slots, as in the product build.
#include "reference_prelude.h"

namespace reference {
#include "artistic/styles/photo_styles.cpp"
}
