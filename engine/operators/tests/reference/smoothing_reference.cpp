// The smoothing drivers as they stood while the channel smoothing walked every pixel's window alone
// (smoothing_previous.inc, a copy of that source), built on the reference per-pixel paths. The source defines
// its workers after the drivers that start them: declared here first, the drivers start these copies and not
// the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
void MP_MT_ChannelSmoothDiffTableSlice(TaskFuncParams t);
void MP_MT_ChannelSmoothSlice(TaskFuncParams t);
void MP_MT_ChannelSmoothBlendSlice(TaskFuncParams t);
void MP_MT_ImageSmoothSlice(TaskFuncParams t);
void MP_MT_ImageSmoothBlendSlice(TaskFuncParams t);
void MP_MT_GaussSmoothSlice(TaskFuncParams t);
void MP_MT_GaussSmoothBlendSlice(TaskFuncParams t);
#include "smoothing_previous.inc"
}
