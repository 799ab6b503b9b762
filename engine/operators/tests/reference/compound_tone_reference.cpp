// compound_tone.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/compound_tone.cpp"
}
