// enhance.cpp built on the reference per-pixel paths, with tables and a context of its own.
#include "reference_prelude.h"

namespace reference {
#include "detail/enhance.cpp"
}
