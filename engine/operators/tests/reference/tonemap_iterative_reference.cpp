// tonemap_iterative.cpp built on the reference paths: its steps are the reference builds of the operators it
// calls where those have one (the Fattal step, the Retinex drivers, vibrance, gradation, balance), and its
// luminance mask and final blend are its own; the drivers reach the steps through their step table, as the
// product build does.
#include "reference_prelude.h"

namespace reference {
#include "tonemap_iterative.cpp"
}
