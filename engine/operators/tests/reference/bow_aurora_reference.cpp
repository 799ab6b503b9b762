// bow_aurora.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/bow_aurora.cpp"
}
