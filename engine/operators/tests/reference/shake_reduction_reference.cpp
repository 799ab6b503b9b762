// shake_reduction.cpp built on the reference per-pixel paths, with its tables and the module's context of its
// own.
#include "reference_prelude.h"

namespace reference {
#include "detail/shake_reduction.cpp"
}
