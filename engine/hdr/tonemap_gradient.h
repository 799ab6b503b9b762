#pragma once

// The gradient and sigmoid tone mappers: each turns the window's mean luminance M, mean absolute luminance
// difference A and (two of them) mean signed difference Q = mean of L0 - L1 into a gain F on the pixel's
// tone-compressed colour.
//   MP_calcPixelTMgradlum       relative to the pixel's luminance, strongly structured pixels move towards a
//                               colour of their own direction whose length M A / (lum0 + 0.01) sets;
//   MP_calcPixelTMconstgradlum  flat areas scaled towards a luminance of about 0.75, no change as A grows;
//   MP_calcPixelTMsigmoid       the luminance over a logistic curve of its base-2 log, shifted by Q;
//   MP_calcPixelTMlummeangrad   1 / (M + 0.01) plus the signed power |Q|^(1 - s/2) of Q.
// Rows: 0 radius, 1 strength (s = p[1][0] + 0.001, never 0), 2 light compression, 3 and 4 macro and micro
// detail (kept, no effect), 5 gradation curve "Maskierung", 6 layer method and opacity %, 7 geometry sets.
// The drivers return MP_SUCCESS, MP_OUTOFMEMORY (-1) when the luminance image or the colour map cannot be had
// (destination untouched, nothing reported) or MP_ZEROPOINTER for a null image or record. Source and
// destination may be the same image. The gains are not limited: the store's clamp limits the result.

#include "tonemap_frame.h"

struct MP_Params;

int MP_MT_calcPixelTMgradlum(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);
int MP_MT_calcPixelTMconstgradlum(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                  MP_Params* params);
int MP_MT_calcPixelTMsigmoid(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                             MP_Params* params);
int MP_MT_calcPixelTMlummeangrad(int width, int height, unsigned short* src, unsigned short* dst, int c, int d,
                                 MP_Params* params);

// The gains, from the window's means M, A, Q (0..1, -1..1), the centre's lum0 and 16-bit luminance L0, the
// length N = sqrt(r^2 + g^2 + b^2 + 0.001) of the compressed colour and the strength s. Each reads only what
// its formula needs. The sigmoid's reads MP_Log2Table, the mean-gradient one MP_TMGradPowTable as the last
// lummeangrad run left it.
float MP_TMGainGradlum(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainConstGradlum(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainSigmoid(float M, float A, float Q, float lum0, int L0, float N, float s);
float MP_TMGainLumMeanGrad(float M, float A, float Q, float lum0, int L0, float N, float s);

// lummeangrad's power table T[i] = (i/65535)^(1 - 0.5 s); rebuilt by every lummeangrad run.
constexpr int MP_TM_GRAD_POW_ENTRIES = 65536;
extern float MP_TMGradPowTable[MP_TM_GRAD_POW_ENTRIES];

// Table worker over a range of 0..65536: R and S as MP_MT_TMTablesSlice, then T (s read from MP_HdrCtx).
void MP_MT_TMlummeangradTablesSlice(TaskFuncParams t);

// Band workers (rows [start, end) of MP_HdrCtx): layer, plain and 3 x 3 forms of each operator.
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

// Puts the four drivers into their dispatch slots; false when a key is unknown.
bool MP_RegisterTMGradientDrivers();
