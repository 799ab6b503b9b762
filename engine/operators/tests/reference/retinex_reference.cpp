// retinex.cpp built on the reference per-pixel paths: the layer worker blends through the pixel-by-pixel
// reference sequence. Every function the drivers call is defined in the source before its first use, so the
// copies here call each other and not the product's of the same names.
#include "reference_prelude.h"

namespace reference {
#include "retinex.cpp"
}
