// light_comic.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "effects/light_comic.cpp"
}
