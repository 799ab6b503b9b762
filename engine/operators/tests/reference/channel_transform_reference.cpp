// channel_transform.cpp built on the reference per-pixel paths.
#include "reference_prelude.h"

namespace reference {
#include "tonal/channel_transform.cpp"
}
