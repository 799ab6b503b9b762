// The chroma balance, local contour and colour contrast as they stood while the chroma balance took its pixels
// one at a time (chroma_contour_previous.inc, a copy of that source), built on the reference per-pixel paths
// (the source defines its workers before the drivers that start them, so the drivers start these copies).
#include "reference_prelude.h"

namespace reference {
#include "chroma_contour_previous.inc"
}
