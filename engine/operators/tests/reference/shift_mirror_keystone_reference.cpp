// geometric/shift_mirror_keystone.cpp built on the reference per-pixel paths. Its worker template header is
// opened here for the first time, inside the namespace, so the full workers blend on the reference paths.
#include "reference_prelude.h"

namespace reference {
#include "artistic/geometric/shift_mirror_keystone.cpp"
}
