/*
 * Turns one RGB48 exposure into a 16-bit weight map for exposure fusion, by a constant, by a
 * per-pixel table lookup, by colour spread, or by gradient energy summed over a window. Each
 * driver checks its pointers and size, fills the shared MP_HdrCtx through MP_FusionPrepare, sets
 * its own planes, and then runs its passes in a fixed order. A table pass fills a level table,
 * then the band passes write the destination rows from it. The detail drivers add a single energy
 * pass between the two, so that the window pass can read energy from rows outside its own band.
 * The context, the task block and the module's level tables are shared by every run, and each run
 * rebuilds the tables it reads before its band passes.
 */
#include "fusion_weights.h"

#include "fusion_module.h"

#include "chromatic_aberration.h"
#include "dispatch.h"
#include "mp_state.h"
#include "mp_tables.h"

#include <cmath>
#include <cstring>

// Colour difference keeps P in [0] and Wt in [1]. Gradient energy keeps D in [0] and, for
// luminance, T in [1]. The int table holds Q for colour detail.
float MP_FusionFloatTable[3][MP_FUSION_LEVELS];
int MP_FusionIntTable[MP_FUSION_LEVELS];

// ---- Module --------------------------------------------------------------------------------------------

MP_FusionLumWeights MP_FusionWeights(const MP_Params* params, int scale)
{
    // floor(scale x lum): with lum 0.299, scale 16384 gives floor(4898.8) = 4898 and 16383 gives
    // floor(4898.5) = 4898. A non-finite weight counts as 0.
    auto w = [scale](float lum) {
        const double v = std::floor(double(scale) * double(lum));
        // A weight outside the 16-bit range comes only from a damaged record; keep the products in range.
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, -65536.0, 65536.0)) : 0;
    };
    return {w(params->lumr), w(params->lumg), w(params->lumb)};
}

void MP_FusionPrepare(MP_HdrContext* c, int width, int height, const unsigned short* source,
                      unsigned short* destination, const MP_Params* params, float powerFactor)
{
    c->width = width;
    c->height = height;
    int step = 1;
    // step starts at 1 and holds whatever loop step the kernel-size rule reports. k follows the
    // rule stated in fusion_module.h.
    c->kernelRadius = MP_FrameKernelRadius(params, params->p[0][0], MP_FUSION_MAX_KERNELSIZE, &step, nullptr);
    c->loopStep = step;
    c->sourcePixels = source;
    c->imagePixels = destination;
    c->fusionDaynight = params->p[3][0];
    const float w2 = 2.0f * params->p[2][0];
    // omega = (2p)^3, so p = 0.5 gives 1 and p = 1 gives 8. Weights can pass 1 before
    // MP_FusionEncode clamps them.
    c->fusionWeight = w2 * w2 * w2;   // the weight power is 3
    c->fusionThreshold = 0.0f;
    // beta = (1 - p) x factor + 0.001: p = 0 with 1.99 gives 1.991, and p = 1 gives 0.001. The
    // offset keeps beta above 0, so pow(0, beta) is 0.
    c->fusionPower = (1.0f - params->p[1][0]) * powerFactor + 0.001f;
    c->fusionGlobalEv = params->p[5][0];
    c->fusionLevelCount = 0;
    // Every plane pointer is reset, so a driver sees only the planes it sets after this call.
    c->fusionPlane16 = nullptr;
    c->fusionAccumulation = nullptr;
    c->fusionPairPlane = nullptr;
    c->fusionSquareTable = nullptr;
    c->fusionPlaneA = nullptr;
    c->fusionPlaneB = nullptr;
}

void MP_FusionTablePass(MP_SliceWorker worker, MP_Params* params)
{
    MP_FrameRunTablePass(worker, MP_FrameBlock(&MP_HdrBlock, &MP_HdrCtx, params));
}

void MP_FusionSinglePass(MP_SliceWorker worker, MP_Params* params, int height)
{
    // The single pass finishes every row before any later band pass starts, which the detail
    // window pass needs.
    MP_FrameRunLuminancePass(worker, MP_FrameBlock(&MP_HdrBlock, &MP_HdrCtx, params), height);
}

void MP_FusionBandPasses(MP_SliceWorker worker, MP_Params* params, int height)
{
    MP_FrameRunBandPasses(worker, MP_FrameBlock(&MP_HdrBlock, &MP_HdrCtx, params), height,
                          MP_ProgressCadence::None);
}

void MP_FusionTablePassN(MP_SliceWorker worker, MP_Params* params, int entries)
{
    TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &MP_HdrCtx, params);
    // Task i of n ends at trunc(i x entries / n). For example, 524,288 entries on 8 threads gives
    // bands of 65,536.
    MP_MT_RunPlan(worker, block, MP_TableBandPlan(entries, MP_FrameThreadCount()));
}

void MP_FusionFillRadialTable(int k, const MP_Params* params)
{
    // The reach covers the widest window row. For example, k = 10 with a widest lx of 12 fills
    // rows and columns -12..12.
    const int reach = std::min(MP_MAX_KERNEL_HEIGHT, std::max(k, MP_FrameMaxHalfWidth(params)));
    // k must be at least 1, or the quotient below divides by zero.
    const int64_t k2 = int64_t(k) * k;
    for (int ky = -reach; ky <= reach; ++ky) {
        // The pointer sits at column 0 of row ky. The REACH offset lets negative kx index inside
        // the row.
        float* row = &MP_KernelTable[std::size_t(ky + MP_KERNEL_TABLE_REACH) * MP_KERNEL_TABLE_STRIDE +
                                     MP_KERNEL_TABLE_REACH];
        for (int kx = -reach; kx <= reach; ++kx) {
            // The quotient is an integer. For example, k = 10, kx = 12 and ky = 5 give 169 / 100 =
            // 1, so MP_ExpTable[1]; quotients above 65535 read the last entry.
            const int64_t q = (int64_t(kx) * kx + int64_t(ky) * ky) / k2;
            row[kx] = MP_ExpTable[q > 65535 ? 65535 : q];
        }
    }
}

namespace {

MP_HdrContext& ctxOf(const TaskFuncParams& t) { return *static_cast<MP_HdrContext*>(t.context); }

// The index is computed in size_t, so width x height past the int range still addresses correctly.
inline std::size_t pixelIndex(int x, int y, int width) { return std::size_t(y) * std::size_t(width) + std::size_t(x); }

// ---- Constant weight -------------------------------------------------------------------------------------

} // namespace

void MP_MT_HDRConstantWeightSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    // Rows start..end all get the same encoded constant; the source is never read.
    std::fill(c.imagePixels + std::size_t(t.start) * w, c.imagePixels + std::size_t(t.end) * w, c.fusionConstant);
}

int MP_MT_calcPixelHDRaverage(int width, int height, unsigned short* source, unsigned short* destination, int,
                              int, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    MP_HdrContext& c = MP_HdrCtx;
    MP_FusionPrepare(&c, width, height, source, destination, params, 1.99f);
    // The weight row itself, not its cube: the series' average gives every exposure its plain share.
    c.fusionConstant = MP_FusionEncode(params->p[2][0]);
    MP_FusionBandPasses(MP_MT_HDRConstantWeightSlice, params, height);
    return MP_SUCCESS;
}

// ---- Per-pixel lookups ------------------------------------------------------------------------------------

namespace {

// Entries [start, end) of the weight table from x(level).
template <class X>
void fillWeightTable(const TaskFuncParams& t, X&& x)
{
    // fusionPlane16 is the 128 KiB block that runLookup set before this table pass.
    unsigned short* table = ctxOf(t).fusionPlane16;
    for (int i = t.start; i < t.end; ++i)
        table[i] = MP_FusionEncode(x(i));
}

void entropyTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double w = c.fusionWeight, g = c.fusionGlobalEv, d = c.fusionDaynight;
    fillWeightTable(t, [&](int i) {
        // With g = 1, d = 0.5 and w = 1, a mid level gives about 0.5 x 1, and both black and white
        // give 0.
        const double l = std::pow(i / 65535.0, g);
        return w * g * std::fabs(1.0 - l) * (1.0 - std::fabs(d - l));
    });
}

void maxEntropyTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double w = c.fusionWeight, g = c.fusionGlobalEv, d = c.fusionDaynight;
    fillWeightTable(t, [&](int i) {
        // The 0.001 offset keeps log2 away from 0 for black.
        const double f = std::pow((0.999 * i + 0.001) / 65535.0, g);
        // h = -f log2 f is largest near f = 1/e, at about 0.531.
        const double h = -f * std::log2(f);
        return w * h * (1.0 - std::fabs(d - h));
    });
}

void absDistTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double w = c.fusionWeight, g = c.fusionGlobalEv, d = c.fusionDaynight;
    fillWeightTable(t, [&](int i) {
        const double v = i / 65535.0;
        // With d = 0, g = 1 and w = 1, the weight is (1 - v)^2: black gets 1 and white gets 0.
        return w * (1.0 - std::fabs(d - v)) * g * std::fabs(1.0 + d / 2.0 - v) / (1.0 + d / 2.0);
    });
}

void distanceTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double w = c.fusionWeight, g = c.fusionGlobalEv, d = c.fusionDaynight, b = c.fusionPower;
    fillWeightTable(t, [&](int i) {
        const double l = std::pow(i / 65535.0, g);
        // A level with l = 0.5 gives log2(2) = 1, so m = 1. Levels with l = 0 or 1 give log2(1) =
        // 0, so m = 0.
        const double m = std::pow(std::log2(2.0 - 2.0 * std::fabs(0.5 - l)), b);
        return w * m * (1.0 - std::fabs(d - m));
    });
}

int runLookup(int width, int height, unsigned short* source, unsigned short* destination, MP_Params* params,
              MP_SliceWorker tableSlice, MP_SliceWorker pixelSlice)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The buffer is allocated before the context is prepared, so running out of memory leaves both
    // the destination and the context untouched.
    unsigned short* table = MP_GetBuffer(std::uint64_t(MP_FUSION_LEVELS) * sizeof(unsigned short));
    if (!table)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    MP_FusionPrepare(&c, width, height, source, destination, params, 1.99f);
    c.fusionPlane16 = table;
    // The table must be complete before the band passes index it.
    MP_FusionTablePass(tableSlice, params);
    MP_FusionBandPasses(pixelSlice, params, height);
    return MP_SUCCESS;
}

} // namespace

void MP_MT_HDRLookupLumSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16383);
    const unsigned short* table = c.fusionPlane16;
    const std::size_t first = pixelIndex(0, t.start, c.width), last = pixelIndex(0, t.end, c.width);
    // The fast path needs non-negative weights whose sum is at most 16384. Then the largest sum,
    // 16384 x 65535, is 1,073,725,440, which fits 32 bits, and >> 14 stays at or below 65535.
    if (w.r >= 0 && w.g >= 0 && w.b >= 0 && w.r + w.g + w.b <= 16384) {
        // Weights that sum to at most 1: the level stays within 0..65535 and the sum within 32 bits, so the
        // plain form needs neither the wide sum nor the clamp (same levels).
        const uint32_t wr = uint32_t(w.r), wg = uint32_t(w.g), wb = uint32_t(w.b);
        const unsigned short* src = c.sourcePixels;
        for (std::size_t i = first; i < last; ++i)
            c.imagePixels[i] = table[(wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14];
        return;
    }
    // Any other weights take the 64-bit sum and the clamp in MP_FusionLevel.
    for (std::size_t i = first; i < last; ++i)
        c.imagePixels[i] = table[MP_FusionLevel(w, c.sourcePixels + 3 * i)];
}

void MP_MT_HDRLookupMaxSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const unsigned short* table = c.fusionPlane16;
    const std::size_t first = pixelIndex(0, t.start, c.width), last = pixelIndex(0, t.end, c.width);
    for (std::size_t i = first; i < last; ++i) {
        const unsigned short* px = c.sourcePixels + 3 * i;
        // The brightest channel is already a level in 0..65535 and indexes the table directly; the
        // luminance weights are not read.
        c.imagePixels[i] = table[std::max({px[0], px[1], px[2]})];
    }
}

int MP_MT_calcPixelFastHDRentropy(int width, int height, unsigned short* source, unsigned short* destination, int,
                                  int, MP_Params* params)
{
    return runLookup(width, height, source, destination, params, entropyTableSlice, MP_MT_HDRLookupLumSlice);
}

int MP_MT_calcPixelFastHDRmaxentropy(int width, int height, unsigned short* source, unsigned short* destination,
                                     int, int, MP_Params* params)
{
    return runLookup(width, height, source, destination, params, maxEntropyTableSlice, MP_MT_HDRLookupMaxSlice);
}

int MP_MT_calcPixelFastHDRabsdist(int width, int height, unsigned short* source, unsigned short* destination, int,
                                  int, MP_Params* params)
{
    return runLookup(width, height, source, destination, params, absDistTableSlice, MP_MT_HDRLookupLumSlice);
}

int MP_MT_calcPixelFastHDRrgbabsdist(int width, int height, unsigned short* source, unsigned short* destination,
                                     int, int, MP_Params* params)
{
    // Uses the same table as absdist, indexed by the brightest channel instead of Ya.
    return runLookup(width, height, source, destination, params, absDistTableSlice, MP_MT_HDRLookupMaxSlice);
}

int MP_MT_calcPixelFastHDRdistance(int width, int height, unsigned short* source, unsigned short* destination,
                                   int, int, MP_Params* params)
{
    return runLookup(width, height, source, destination, params, distanceTableSlice, MP_MT_HDRLookupLumSlice);
}

// ---- Colour difference ------------------------------------------------------------------------------------

namespace {

// P[i] = (i / 65535)^beta, Wt[i] = omega (1 - |delta - (i / 65535)^gamma|).
void colourDifferenceTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    float* p = MP_FusionFloatTable[0];
    float* wt = MP_FusionFloatTable[1];
    for (int i = t.start; i < t.end; ++i) {
        const double v = i / 65535.0;
        p[i] = static_cast<float>(std::pow(v, double(c.fusionPower)));
        // For example, d = 0.5, gamma = 1 and v = 0.5 give Wt = omega; black and white give omega
        // / 2.
        wt[i] = static_cast<float>(c.fusionWeight * (1.0 - std::fabs(c.fusionDaynight - std::pow(v, double(c.fusionGlobalEv)))));
    }
}

void colourDifferenceSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    const float* p = MP_FusionFloatTable[0];
    const float* wt = MP_FusionFloatTable[1];
    const std::size_t first = pixelIndex(0, t.start, c.width), last = pixelIndex(0, t.end, c.width);
    for (std::size_t i = first; i < last; ++i) {
        const unsigned short* px = c.sourcePixels + 3 * i;
        // Spread example, with weights 4898, 9617, 1867 and R, G, B = 40000, 20000, 20000: 20000 x
        // 1867 + 20000 x 9617 + 0 = 229,680,000, and >> 14 gives 14018. A grey pixel has spread 0,
        // so P[0] = 0 and it gets the minimum stored weight 1.
        const int r = px[0], g = px[1], b = px[2];
        // Each channel pair weighted by the third channel's luminance weight.
        const int64_t spread = int64_t(std::abs(r - g)) * w.b + int64_t(std::abs(r - b)) * w.g +
                               int64_t(std::abs(g - b)) * w.r;
        const int64_t i1 = spread >> 14;
        const int index = i1 < 0 ? 0 : i1 > 65535 ? 65535 : static_cast<int>(i1);
        c.imagePixels[i] = MP_FusionEncode(p[index] * wt[MP_FusionLevel(w, px)]);
    }
}

} // namespace

int MP_MT_calcPixelFastHDRrgrbgb(int width, int height, unsigned short* source, unsigned short* destination, int,
                                 int, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The tables are static, so this driver allocates nothing and cannot return -1.
    MP_FusionPrepare(&MP_HdrCtx, width, height, source, destination, params, 1.99f);
    MP_FusionTablePass(colourDifferenceTableSlice, params);
    MP_FusionBandPasses(colourDifferenceSlice, params, height);
    return MP_SUCCESS;
}

// ---- Gradient energy --------------------------------------------------------------------------------------

namespace {

// D[i] = (1 - |delta - v|) x 0.2 x omega for both methods; T[i] = v^sqrt(gamma) x 65535 (luminance) or
// Q[i] = trunc(v^(gamma^1.5) x 65535) (colour).
void detailTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    // The power table's exponent is sqrt(gamma); for example, gamma 4 gives v^2.
    const double e = std::sqrt(double(c.fusionGlobalEv));
    for (int i = t.start; i < t.end; ++i) {
        const double v = i / 65535.0;
        MP_FusionFloatTable[0][i] = static_cast<float>((1.0 - std::fabs(c.fusionDaynight - v)) * 0.2 * c.fusionWeight);
        MP_FusionFloatTable[1][i] = static_cast<float>(std::pow(v, e) * 65535.0);
    }
}

void colourDetailTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double e = std::pow(double(c.fusionGlobalEv), 1.5);
    for (int i = t.start; i < t.end; ++i) {
        const double v = i / 65535.0;
        MP_FusionFloatTable[0][i] = static_cast<float>((1.0 - std::fabs(c.fusionDaynight - v)) * 0.2 * c.fusionWeight);
        // v^(gamma^1.5) x 65535 is truncated and clamped into 0..65535.
        MP_FusionIntTable[i] = MP_FusionLevelOf(std::pow(v, e) * 65535.0);
    }
}

// E4(x) = E(x) + .. + E(x + 3) for 0 <= x <= width - 4 of rows [start, end), when the windows are wider than
// the cross.
void fillFourColumnSums(const MP_HdrContext& c, int start, int end)
{
    // With k = 1 the cross reads only E. A width under 4 has no four-column sum at all.
    if (c.kernelRadius <= 1 || c.width < 4)
        return;
    const std::size_t w = std::size_t(c.width);
    for (int y = start; y < end; ++y) {
        const float* e = c.fusionPlaneA + std::size_t(y) * w;
        float* e4 = c.fusionPlaneB + std::size_t(y) * w;
        // E4 exists only for x <= width - 4. The window pass reads E4 only where col + 3 <= x2 <=
        // width - 1.
        for (int x = 0; x + 3 < c.width; ++x)
            e4[x] = e[x] + e[x + 1] + e[x + 2] + e[x + 3];
    }
}

// The four side neighbours of (x, y), clamped into the image.
struct Neighbours {
    std::size_t at[4];
};
inline Neighbours sideNeighbours(int x, int y, int width, int height)
{
    return {{pixelIndex(std::max(x - 1, 0), y, width), pixelIndex(std::min(x + 1, width - 1), y, width),
             pixelIndex(x, std::max(y - 1, 0), width), pixelIndex(x, std::min(y + 1, height - 1), width)}};
}

void detailEnergySlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16383);
    const float* power = MP_FusionFloatTable[1];
    const unsigned short* src = c.sourcePixels;
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = pixelIndex(x, y, c.width);
            // E is the sum of squared differences of T with the four side neighbours. At a border,
            // the clamped neighbour is the pixel itself and adds 0.
            const float centre = power[MP_FusionLevel(w, src + 3 * i)];
            float e = 0.0f;
            for (std::size_t n : sideNeighbours(x, y, c.width, c.height).at) {
                const float d = power[MP_FusionLevel(w, src + 3 * n)] - centre;
                e += d * d;
            }
            c.fusionPlaneA[i] = e;
        }
    fillFourColumnSums(c, t.start, t.end);
}

void colourDetailEnergySlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const int* q = MP_FusionIntTable;
    const unsigned short* src = c.sourcePixels;
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = pixelIndex(x, y, c.width);
            const unsigned short* p = src + 3 * i;
            int e = 0;
            for (std::size_t n : sideNeighbours(x, y, c.width, c.height).at) {
                const unsigned short* o = src + 3 * n;
                // For each neighbour, the largest of the three channel differences in Q is taken,
                // and these are summed over the four neighbours.
                e += std::max({std::abs(q[o[0]] - q[p[0]]), std::abs(q[o[1]] - q[p[1]]), std::abs(q[o[2]] - q[p[2]])});
            }
            c.fusionPlaneA[i] = static_cast<float>(e);
        }
    fillFourColumnSums(c, t.start, t.end);
}

// x = min(1, sqrt(G) / 65535 x D[c]) with c the three-channel mean.
inline unsigned short detailWeight(float g, const unsigned short* px)
{
    // The mean is (r + g + b) x 5461 >> 14, about one third. White gives 196605 x 5461 >> 14 =
    // 65530, so the index and the int product stay in range.
    const int mean = ((px[0] + px[1] + px[2]) * 5461) >> 14;
    // x = sqrt(G) / 65535 x D[mean]; MP_FusionEncode clamps it to 0..1.
    return MP_FusionEncode(std::sqrt(g) / 65535.0f * MP_FusionFloatTable[0][mean]);
}

void detailWindowSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        int y1, y2;
        MP_FusionWindowRows(y, c.kernelRadius, c.height, &y1, &y2);
        for (int x = 0; x < c.width; ++x) {
            float g = 0.0f;
            for (int ky = y1; ky <= y2; ++ky) {
                const int lx = MP_FusionHalfWidth(t.params, ky);
                // The row's span is clipped to the image columns.
                const int x1 = x + std::max(-lx, -x), x2 = x + std::min(lx, c.width - 1 - x);
                const std::size_t row = std::size_t(y + ky) * w;
                const float* e = c.fusionPlaneA + row;
                int col = x1;
                // Spans of 8 or more columns take E4 in steps of 4, then finish with E. For
                // example, x1 = 2 and x2 = 11 read E4[2] and E4[6], then E[10] and E[11].
                if (x2 - x1 + 1 >= 8) {
                    const float* e4 = c.fusionPlaneB + row;
                    for (; col + 3 <= x2; col += 4)
                        g += e4[col];
                }
                for (; col <= x2; ++col)
                    g += e[col];
            }
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            c.imagePixels[i] = detailWeight(g, c.sourcePixels + 3 * i);
        }
    }
}

int runDetail(int width, int height, unsigned short* source, unsigned short* destination, MP_Params* params,
              MP_SliceWorker tableSlice, MP_SliceWorker energySlice)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const std::uint64_t values = std::uint64_t(width) * std::uint64_t(height);
    // Eight bytes per pixel give two float planes: E in A and E4 in B.
    auto* scratch = reinterpret_cast<float*>(MP_GetBuffer(values * 8));
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    MP_FusionPrepare(&c, width, height, source, destination, params, 1.99f);
    c.fusionPlaneA = scratch;
    c.fusionPlaneB = scratch + values;
    MP_FusionTablePass(tableSlice, params);
    MP_FusionSinglePass(energySlice, params, height);
    // k = 1 uses the five-point cross; any larger k uses the windows with their lx half-widths.
    MP_FusionBandPasses(c.kernelRadius == 1 ? MP_MT_HDRDetailCrossSlice : detailWindowSlice, params, height);
    return MP_SUCCESS;
}

} // namespace

void MP_MT_HDRDetailCrossSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = pixelIndex(x, y, c.width);
            // The cross is the centre plus four clamped neighbours. At a border, the centre is
            // counted again for each neighbour clamped onto it.
            float g = c.fusionPlaneA[i];
            for (std::size_t n : sideNeighbours(x, y, c.width, c.height).at)
                g += c.fusionPlaneA[n];
            c.imagePixels[i] = detailWeight(g, c.sourcePixels + 3 * i);
        }
}

int MP_MT_calcPixelHDRdetail(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params)
{
    return runDetail(width, height, source, destination, params, detailTableSlice, detailEnergySlice);
}

int MP_MT_calcPixelHDRrgbdetail(int width, int height, unsigned short* source, unsigned short* destination, int,
                                int, MP_Params* params)
{
    return runDetail(width, height, source, destination, params, colourDetailTableSlice, colourDetailEnergySlice);
}

// ---- Registration -----------------------------------------------------------------------------------------

bool MP_RegisterFusionWeightDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelHDRaverage", MP_MT_calcPixelHDRaverage);
    // The call comes before && ok, so every driver is still registered after an earlier key fails.
    ok = MP_RegisterDriver("MP_calcPixelFastHDRentropy", MP_MT_calcPixelFastHDRentropy) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFastHDRmaxentropy", MP_MT_calcPixelFastHDRmaxentropy) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFastHDRabsdist", MP_MT_calcPixelFastHDRabsdist) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFastHDRrgbabsdist", MP_MT_calcPixelFastHDRrgbabsdist) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFastHDRdistance", MP_MT_calcPixelFastHDRdistance) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFastHDRrgrbgb", MP_MT_calcPixelFastHDRrgrbgb) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRdetail", MP_MT_calcPixelHDRdetail) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRrgbdetail", MP_MT_calcPixelHDRrgbdetail) && ok;
    return ok;   // false: a key the dispatch table does not know
}
