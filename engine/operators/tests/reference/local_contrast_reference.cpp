// The local contrast driver as it stood before its plain band worker summed the neighbourhoods of eight
// pixels side by side (local_contrast_previous.inc, a copy of that source), built on the reference per-pixel
// paths. The source defines its workers after the driver that starts them: declared here first, the driver
// starts these copies and not the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
float MP_LocalContrastStrength(float slider);
void MP_MT_LocalContrastTablesSlice(TaskFuncParams t);
void MP_MT_MaskLocalContrastTablesSlice(TaskFuncParams t);
void MP_MT_LocalContrastSlice(TaskFuncParams t);
void MP_MT_LocalContrastBlendSlice(TaskFuncParams t);
void MP_MT_MaskLocalContrastBlendSlice(TaskFuncParams t);
#include "local_contrast_previous.inc"
}
