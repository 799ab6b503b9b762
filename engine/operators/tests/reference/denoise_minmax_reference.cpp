// denoise_minmax.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "detail/denoise_minmax.cpp"
}
