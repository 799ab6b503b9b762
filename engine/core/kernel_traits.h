#pragma once

// Kernel traits: questions about an operator answered from its kernel key (and, for two of them, its
// parameter record) out of fixed tables.
//
// Every trait is an ordered list of (key, value) entries. A key matches an entry under the dispatcher's
// rule (the entry's key begins with the given key, case-sensitive); the last matching entry wins, and a
// key that matches no entry, a key in another case and a null key get the trait's default. Callers pass
// complete keys. p_k below is p[k][0] of the record; psf is its previewscalingfactor.

#include "mp_params.h"

// 0 when the record makes the operator change nothing, else 1 (also for a null key or record).
int MP_isKernelActive(const char* key, const MP_Params* params);
// 1 when an OpenCL run must hand the kernel the whole image instead of strips of 500 rows; default 0.
int MP_isKernelWholeImage(const char* key);
// 1 when the operator runs on the CPU only; 0 when a device may take it. Reads the variant option word
// and the forced-CPU flags. Keys outside the dispatch table (the 3-D keys) give 0.
unsigned MP_isCPUOnlyKernel(const char* key);
// 1 for mask, tone-mapping and starting-image blend operators; default 0.
int MP_isMaskKernel(const char* key);
int MP_isTMKernel(const char* key);
int MP_isOriginalBlendKernel(const char* key);
// Rows a strip needs on each side (the radius the kernel widths are built from); default 500, also for a
// null key or record. Products are formed in double in the written order and truncated toward zero; a
// non-finite product gives 0 and one beyond the int range is clamped to it.
int MP_getKernelBorder(const char* key, const MP_Params* params);
// 1 when the key's border is its row-0 slider times a factor (p_0 * factor * psf, p_0 * factor / 3 * psf):
// the slider is then the operator's radius. Default 0, also for a null key.
int MP_isSliderBorderKernel(const char* key);
// The parameter row of the operator's curve points / geometry sets; default -1.
int MP_getKernelSplineIdx(const char* key);
int MP_getKernelGeometryIdx(const char* key);
// Factor on the loopstep multiplier: 0.9 for ten tone-mapping keys, default 1.0.
float MP_getKernelLoopstepFactor(const char* key);
// Operator list class 1, 2 or 3 of the post-processing dock; default 3.
int MP_getKernelFilterClass(const char* key);

// Forced-CPU flags of the kernel speed comparison, one per key of its 14 keys (exact keys, e.g.
// "MP_calcPixelDeNoiseLumHD", whose flag also governs MP_calcPixelDeNoiseLumIterHD), all 0 at start.
// The setter stores any non-zero flag as 1 and ignores other keys; the getter answers them with 0.
void MP_SetKernelForceCPU(const char* key, int flag);
int MP_GetKernelForceCPU(const char* key);
