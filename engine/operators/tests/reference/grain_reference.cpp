// The grains as they stood while AnalogGrain stamped one task per layer into interleaved layers
// (grain_previous.inc, a copy of that source), built on the reference per-pixel paths. The source defines
// some workers after the drivers that start them: declared here first, the drivers start these copies and
// not the product's workers of the same names.
#include "reference_prelude.h"

namespace reference {
int MP_AddGrainAmplitude(int width, int height, float strength);
int MP_AddGrainNoise(int x, int y, int seed, int amplitude);
void MP_MT_GrainMaskTableSliceRow2(TaskFuncParams t);
void MP_MT_GrainMaskTableSliceRow3(TaskFuncParams t);
void MP_MT_GrainMaskTableSliceRow4(TaskFuncParams t);
void MP_MT_AddGrainNoiseSlice(TaskFuncParams t);
void MP_MT_AddGrainSlice(TaskFuncParams t);
void MP_MT_AddGrainBlendSlice(TaskFuncParams t);
void MP_MT_FractalGrainNoiseSlice(TaskFuncParams t);
void MP_MT_FractalGrainAccumulateSlice(TaskFuncParams t);
void MP_MT_FractalGrainSlice(TaskFuncParams t);
void MP_MT_FractalGrainBlendSlice(TaskFuncParams t);
void MP_MT_AnalogGrainStampSlice(TaskFuncParams t);
void MP_MT_AnalogGrainSlice(TaskFuncParams t);
void MP_MT_AnalogGrainBlendSlice(TaskFuncParams t);
#include "grain_previous.inc"
}
