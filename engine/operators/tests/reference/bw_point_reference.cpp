// The black/white point drivers as they stood before the blended form went through per-channel tables
// (bw_point_previous.inc, a copy of that source), built on the reference per-pixel paths. The source defines its
// table worker after the drivers that start it: declared here first, the drivers start this copy and not the
// product's worker of the same name.
#include "reference_prelude.h"

namespace reference {
void MP_MT_BWPointTableSlice(TaskFuncParams block);
#include "bw_point_previous.inc"
}
