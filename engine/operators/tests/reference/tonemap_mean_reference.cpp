// tonemap_mean.cpp built on the reference per-pixel paths. The tone mappers' row template
// (tonemap_template.h) is not in the prelude, so it is read here inside the namespace, after the prelude's
// names: the layer workers blend through the pixel-by-pixel reference sequence. The frame's finishing steps
// and table workers (tonemap_frame.cpp) are plain scalar code with no tuned form, shared by both builds. The
// ratio table and the workers are declared here first, so the drivers start these copies and not the
// product's of the same names.
#include "reference_prelude.h"

namespace reference {
extern float MP_TMLogRatioTable[MP_TM_LOG_RATIO_ENTRIES];
void MP_MT_TMmeanlogTablesSlice(TaskFuncParams t);
void MP_MT_TMmeandiffLayerSlice(TaskFuncParams t);
void MP_MT_TMmeandiffSlice(TaskFuncParams t);
void MP_MT_TMmeandiff3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanlogLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanlogSlice(TaskFuncParams t);
void MP_MT_TMmeanlog3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanlinLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanlinSlice(TaskFuncParams t);
void MP_MT_TMmeanlin3x3Slice(TaskFuncParams t);
void MP_MT_TMmeanexpLayerSlice(TaskFuncParams t);
void MP_MT_TMmeanexpSlice(TaskFuncParams t);
void MP_MT_TMmeanexp3x3Slice(TaskFuncParams t);
#include "tonemap_mean.cpp"
}
