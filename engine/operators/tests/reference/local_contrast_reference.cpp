// local_contrast.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "neighbourhood/local_contrast.cpp"
}
