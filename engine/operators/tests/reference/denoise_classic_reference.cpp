// denoise_classic.cpp built on the reference per-pixel paths (the iterative driver calls the variance
// driver's reference build through the renamed key).
#include "reference_prelude.h"

namespace reference {
#include "detail/denoise_classic.cpp"
}
