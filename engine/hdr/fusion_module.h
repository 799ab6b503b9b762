#pragma once

// What the fusion weight, bilateral weight and focus-stacking drivers share: rows, levels, the weight
// encoding, the module's level tables and the runs over the hdr family's task block and context.
//
// A weight x in 0..1 is stored as trunc(x x 65534 + 1), so a weight map never holds 0 (0 would read as a
// missing exposure when the maps are normalised). Every driver clamps x before the store.

#include "hdr_context.h"
#include "mp_params.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

constexpr float MP_FUSION_MUL = 65534.0f;   // weight scale of a stored value
constexpr float MP_FUSION_ADD = 1.0f;       // the stored value of weight 0
constexpr float MP_FUSION_MAX_KERNELSIZE = 50.0f;
constexpr int MP_FUSION_LEVELS = 65536;

// x clamped to 0..1 (a value that is not a number counts as 0) and stored.
inline unsigned short MP_FusionEncode(float x)
{
    const float c = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
    return static_cast<unsigned short>(c * MP_FUSION_MUL + MP_FUSION_ADD);
}
inline unsigned short MP_FusionEncode(double x)
{
    const double c = x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
    return static_cast<unsigned short>(c * 65534.0 + 1.0);
}

// A value meant as a 16-bit level, limited to 0..65535 (not a number: 0), truncated.
inline int MP_FusionLevelOf(double v)
{
    if (!(v > 0.0))
        return 0;
    return v >= 65535.0 ? 65535 : static_cast<int>(v);
}

// Integer luminance weights trunc(scale x lum) of the record; scale 16383 for the level Ya, 16384 for Yb.
struct MP_FusionLumWeights {
    int r, g, b;
};
MP_FusionLumWeights MP_FusionWeights(const MP_Params* params, int scale);

// (wr R + wg G + wb B) >> 14, limited to 0..65535: with luminance weights that sum above 1 (or below 0) the
// sum leaves the tables' range otherwise.
inline int MP_FusionLevel(const MP_FusionLumWeights& w, const unsigned short* px)
{
    const int64_t sum = int64_t(w.r) * px[0] + int64_t(w.g) * px[1] + int64_t(w.b) * px[2];
    const int64_t level = sum >> 14;
    return level < 0 ? 0 : level > 65535 ? 65535 : static_cast<int>(level);
}

// The rows every fusion driver reads, put into the context: width, height, source, destination, delta,
// omega, beta (with the given factor, 1.99 or 1.999), gamma; k and s by the kernel-size rule
// (trunc(p[0][0] x 50 x psf x ukm), limited to 500, rounded down to a multiple of the loop step, at least 1).
void MP_FusionPrepare(MP_HdrContext* c, int width, int height, const unsigned short* source,
                      unsigned short* destination, const MP_Params* params, float powerFactor);

// The three runs of the module, on the hdr family's block and context: a table pass over 0..65535 (one task
// per thread), a single-pass band run and the multi-pass band run of the final weights.
void MP_FusionTablePass(MP_SliceWorker worker, MP_Params* params);
void MP_FusionSinglePass(MP_SliceWorker worker, MP_Params* params, int height);
void MP_FusionBandPasses(MP_SliceWorker worker, MP_Params* params, int height);
// A table pass over `entries` entries, task i of n ending at trunc(i x entries / n).
void MP_FusionTablePassN(MP_SliceWorker worker, MP_Params* params, int entries);

// Level tables of the module (65,536 entries each), rebuilt by every run that reads them.
extern float MP_FusionFloatTable[3][MP_FUSION_LEVELS];
extern int MP_FusionIntTable[MP_FUSION_LEVELS];

// Window rows of the focus and gradient windows around row y (steps of one): max(-k, -y)..min(k, H - 1 - y).
inline void MP_FusionWindowRows(int y, int k, int height, int* y1, int* y2)
{
    *y1 = std::max(-k, -y);
    *y2 = std::min(k, height - 1 - y);
}
// Half-width of window row ky: lx[500 + ky] limited to 0..500.
inline int MP_FusionHalfWidth(const MP_Params* params, int ky)
{
    const int lx = params->lx[MP_MAX_KERNEL_HEIGHT + ky];
    return lx < 0 ? 0 : lx > MP_MAX_KERNEL_HEIGHT ? MP_MAX_KERNEL_HEIGHT : lx;
}

// The bilateral drivers' radial weights: rows and columns -R..R of MP_KernelTable with
// R = min(500, max(k, lx_max)), entry MP_ExpTable[min(65535, (kx^2 + ky^2) / k^2)] (integer quotient), on
// the calling thread. The columns past k are filled too: the walk reaches lx[ky], which was prepared before
// k was rounded to the step.
void MP_FusionFillRadialTable(int k, const MP_Params* params);

// The null and size checks the fusion drivers open with: true where the driver stops there and answers *result
// (MP_ZEROPOINTER for a missing image or record, MP_SUCCESS for an empty image).
inline bool MP_FusionEmptyOrNull(int width, int height, const unsigned short* s, const unsigned short* d,
                                 const MP_Params* p, int* result)
{
    if (!s || !d || !p) {
        *result = MP_ZEROPOINTER;
        return true;
    }
    if (width < 1 || height < 1) {
        *result = MP_SUCCESS;
        return true;
    }
    return false;
}
