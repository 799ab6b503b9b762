// tonemap_fattal.cpp built on the reference per-pixel paths, as tonemap_mean_reference.cpp builds the mean
// tone mappers: the row template is read inside the namespace, and the tables and workers are declared here
// first so the drivers start these copies.
#include "reference_prelude.h"

namespace reference {
extern float MP_TMGainTable[MP_TM_GAIN_ENTRIES];
void MP_MT_TMfattalIterTableSlice(TaskFuncParams t);
void MP_MT_TMfattalLayerSlice(TaskFuncParams t);
void MP_MT_TMfattalSlice(TaskFuncParams t);
void MP_MT_TMfattal3x3Slice(TaskFuncParams t);
void MP_MT_TMfattalIterLayerSlice(TaskFuncParams t);
void MP_MT_TMfattalIterSlice(TaskFuncParams t);
void MP_MT_TMfattalIter3x3Slice(TaskFuncParams t);
void MP_MT_TMintenseLayerSlice(TaskFuncParams t);
void MP_MT_TMintenseSlice(TaskFuncParams t);
void MP_MT_TMintense3x3Slice(TaskFuncParams t);
#include "tonemap_fattal.cpp"
}
