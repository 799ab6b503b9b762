// tonemap_gradient.cpp built on the reference per-pixel paths, as tonemap_mean_reference.cpp builds the mean
// tone mappers: the row template is read inside the namespace, and the gains, the power table and the workers
// are declared here first, so the drivers start these copies and the mean-gradient gain reads the table this
// build's table worker fills.
#include "reference_prelude.h"

namespace reference {
extern float MP_TMGradPowTable[MP_TM_GRAD_POW_ENTRIES];
float MP_TMGainGradlum(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainConstGradlum(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainSigmoid(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainLumMeanGrad(float M, float A, float Q, float lum0, int L0, float N, float s);
void MP_MT_TMlummeangradTablesSlice(TaskFuncParams t);
void MP_MT_TMgradlumLayerSlice(TaskFuncParams t);
void MP_MT_TMgradlumSlice(TaskFuncParams t);
void MP_MT_TMgradlum3x3Slice(TaskFuncParams t);
void MP_MT_TMconstgradlumLayerSlice(TaskFuncParams t);
void MP_MT_TMconstgradlumSlice(TaskFuncParams t);
void MP_MT_TMconstgradlum3x3Slice(TaskFuncParams t);
void MP_MT_TMsigmoidLayerSlice(TaskFuncParams t);
void MP_MT_TMsigmoidSlice(TaskFuncParams t);
void MP_MT_TMsigmoid3x3Slice(TaskFuncParams t);
void MP_MT_TMlummeangradLayerSlice(TaskFuncParams t);
void MP_MT_TMlummeangradSlice(TaskFuncParams t);
void MP_MT_TMlummeangrad3x3Slice(TaskFuncParams t);
#include "tonemap_gradient.cpp"
}
