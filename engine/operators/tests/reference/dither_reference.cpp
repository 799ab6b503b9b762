// dither.cpp built on the reference per-pixel paths. The stage-1 worker is declared here first, so the
// driver starts this copy and not the product's worker of the same name.
#include "reference_prelude.h"

namespace reference {
void MP_MT_RemoveArtifactsSlice(TaskFuncParams t);
#include "neighbourhood/dither.cpp"
}
