// tone_tools.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "neighbourhood/tone_tools.cpp"
}
