// kernel_sharpen.cpp built on the reference per-pixel paths, with a context of its own.
#include "reference_prelude.h"

namespace reference {
#include "detail/kernel_sharpen.cpp"
}
