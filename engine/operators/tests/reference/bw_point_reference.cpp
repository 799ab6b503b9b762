// bw_point.cpp built on the reference per-pixel paths. The source defines its table worker after the
// drivers that start it: declared here first, the drivers start this copy and not the product's worker
// of the same name.
#include "reference_prelude.h"

namespace reference {
void MP_MT_BWPointTableSlice(TaskFuncParams block);
#include "tonal/bw_point.cpp"
}
