// motion_blur.cpp built on the reference per-pixel paths. The source defines its workers before the drivers that
// start them, so the drivers start these copies and not the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
#include "curves/motion_blur.cpp"
}
