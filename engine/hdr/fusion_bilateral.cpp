/*
 * Computes per-pixel fusion weights from a 16-bit RGB source (three values a pixel) with six
 * drivers: linear, luminance-colour, log-linear, fourth-power, luminance-entropy and
 * saturation-lightness. Each driver opens through openWeightDriver, fills lookup tables and a
 * per-pixel plane in task passes, then runs a band pass that compares every pixel with its four
 * side neighbours (kernel radius 1) or with a stepped window. The band pass turns that comparison
 * into a weighted quotient, scales it by a day-night term and fusionWeight, and encodes it into
 * imagePixels. All passes share the global MP_HdrCtx and the global float, integer and difference
 * tables. A pass may only run after the passes whose tables or planes it reads.
 */
#include "fusion_bilateral.h"

#include "fusion_module.h"

#include "chromatic_aberration.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_tables.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Deleter that frees a block with MP_Free, so a Block is released on every return path, including
// the MP_OUTOFMEMORY returns after it.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
using Block = std::unique_ptr<void, BlockFree>;

// Every slice reads its image sizes, planes and parameters through this reference to the task's
// context.
MP_HdrContext& ctxOf(const TaskFuncParams& t) { return *static_cast<MP_HdrContext*>(t.context); }

// Per-pixel pairs of the pair plane.
struct LevelChroma {
    int level;       // Yb
    float chroma;    // (|R - Yb| + |G - Yb| + |B - Yb|) >> 2
};
// Entry of the log-linear pair plane, filled by logPairSlice from the two float tables at the
// pixel's level.
struct LogPair {
    float raised;    // Lf = v^gamma
    float log;       // lambda = log2 Lf (minus infinity for level 0)
};
// Entry of the saturation-lightness pair plane; satLigSlice compares both fields of the centre
// with those of each sample.
struct MaxRatio {
    int vmax;        // max(R, G, B)
    int ratio;       // trunc(min / max x 65535), 0 for black
};
// Each pair type must fill exactly the 8 bytes a pixel that the pair drivers request from
// openWeightDriver; a larger entry would overrun the plane.
static_assert(sizeof(LevelChroma) == 8 && sizeof(LogPair) == 8 && sizeof(MaxRatio) == 8);

// Shorthands for the two difference tables, indexed by a signed difference; fillDifferenceTables
// writes both signs of each entry.
inline float diffA(int d) { return MP_DiffWeightAt(d); }
inline float diffB(int d) { return MP_DiffPowAt(d); }
// The radial table is indexed row first, so the column offset kx is the second argument.
inline float radial(int kx, int ky) { return MP_KernelTableAt(ky, kx); }

// A quotient of window sums; an empty or non-finite denominator gives weight 0.
inline float quotient(float num, float den)
{
    // The test also rejects NaN, because comparisons with it are false, and infinity. Example: a
    // window whose range weights all underflow to 0 gives weight 0, not a NaN.
    return den > 0.0f && den <= std::numeric_limits<float>::max() ? num / den : 0.0f;
}

// The window of (x, y): rows from -k (or -y at the top) to k (or H - 1 - y), columns from -lx[ky] (or -x) to
// lx[ky] (or W - 1 - x), both in steps of s, so near the top and left edges the offsets start at the edge.
// fn(kx, ky, pixel index of the sample).
template <class Fn>
inline void walkWindow(const MP_HdrContext& c, const MP_Params* params, int x, int y, Fn&& fn)
{
    // k is the window radius and s the step between sampled offsets.
    const int k = c.kernelRadius, s = c.loopStep;
    const int y1 = y - k < 0 ? -y : -k;
    // Example: H = 100, y = 98, k = 3 gives y2 = 1, so the rows stop at the last image row.
    const int y2 = y + k >= c.height - 1 ? c.height - 1 - y : k;
    for (int ky = y1; ky <= y2; ky += s) {
        // The half width depends on the row offset, so each row of the window can have its own
        // width.
        const int lx = MP_FusionHalfWidth(params, ky);
        // Example: W = 10, x = 8, lx = 2 gives x1 = -2 and x2 = 1. With s = 2 and x = 1, the
        // columns are -1 and 1, because stepping starts at the clipped edge.
        const int x1 = x - lx < 0 ? -x : -lx;
        const int x2 = x + lx >= c.width - 1 ? c.width - 1 - x : lx;
        // kx is never below -x, so adding it to the index of (x, y + ky) stays inside that row
        // even though it goes through an unsigned sum.
        const std::size_t row = std::size_t(y + ky) * std::size_t(c.width) + std::size_t(x);
        for (int kx = x1; kx <= x2; kx += s)
            fn(kx, ky, row + std::ptrdiff_t(kx));
    }
}

// The four side neighbours of (x, y), clamped into the image.
inline void sideNeighbours(const MP_HdrContext& c, int x, int y, std::size_t out[4])
{
    // At a border the clamped neighbour is the pixel itself. Example: x = 0 makes out[0] the
    // centre, which then enters the sums with difference 0.
    const std::size_t w = std::size_t(c.width);
    out[0] = std::size_t(y) * w + std::size_t(std::max(x - 1, 0));
    out[1] = std::size_t(y) * w + std::size_t(std::min(x + 1, c.width - 1));
    out[2] = std::size_t(std::max(y - 1, 0)) * w + std::size_t(x);
    out[3] = std::size_t(std::min(y + 1, c.height - 1)) * w + std::size_t(x);
}

// Writes A[+-i] = 1 / (i / 65535 + 0.001) and the method's second difference table B[+-i] = b(i).
template <class B>
inline void fillDifferenceTables(int i, B&& b)
{
    // Example: i = 0 gives 1000 and i = 65535 gives about 0.999, so small level differences weigh
    // the most.
    const float a = static_cast<float>(1.0 / (i / 65535.0 + 0.001));
    const float v = static_cast<float>(b(i));
    // Writing both signs lets callers index by a raw signed difference without taking its absolute
    // value.
    MP_DiffWeightAt(i) = a;
    MP_DiffWeightAt(-i) = a;
    MP_DiffPowAt(i) = v;
    MP_DiffPowAt(-i) = v;
}

// Example: with delta = 0.5, a level v = 0.5 gets omega x scale and v = 0 gets half of that.
inline float dayNight(const MP_HdrContext& c, double v, double scale)
{
    return static_cast<float>(c.fusionWeight * (1.0 - std::fabs(c.fusionDaynight - v)) * scale);
}

template <class Fn>
void forRows(const TaskFuncParams& t, Fn&& fn)
{
    const MP_HdrContext& c = ctxOf(t);
    // A task covers rows t.start to t.end - 1 and all columns; i is the row-major pixel index, and
    // 3 x i is the pixel's triple in the source.
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c.width; ++x)
            fn(x, y, std::size_t(y) * std::size_t(c.width) + std::size_t(x));
}

// ---- Linear ------------------------------------------------------------------------------------------------

void yaPlaneSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    // Weights made with 16383, as in logPairSlice; the other planes use 16384.
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16383);
    forRows(t, [&](int, int, std::size_t i) {
        c.fusionPlane16[i] = static_cast<unsigned short>(MP_FusionLevel(w, c.sourcePixels + 3 * i));
    });
}

// Lt[i] = trunc(v^gamma x 65535); Bp[d] = trunc((|d| / 65535)^beta x 65535); Wt[i] = omega (1 - |delta - Lt / 65535|).
void linearTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    for (int i = t.start; i < t.end; ++i) {
        // The raised level Lt goes to the integer table and feeds the day-night weight below, so
        // that weight follows Lt and not the raw level.
        const int lt = MP_FusionLevelOf(std::pow(i / 65535.0, double(c.fusionGlobalEv)) * 65535.0);
        MP_FusionIntTable[i] = lt;
        const float bp = static_cast<float>(MP_FusionLevelOf(std::pow(i / 65535.0, double(c.fusionPower)) * 65535.0));
        // This driver stores its power table Bp in the B difference table and never writes A.
        MP_DiffPowAt(i) = bp;
        MP_DiffPowAt(-i) = bp;
        MP_FusionFloatTable[0][i] = dayNight(c, lt / 65535.0, 1.0);
    }
}

void linearSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const int* lt = MP_FusionIntTable;
    const unsigned short* ya = c.fusionPlane16;
    forRows(t, [&](int x, int y, std::size_t i) {
        // Differences are taken between raised levels, so both centre and samples go through Lt.
        const int h = lt[ya[i]];
        float xw;
        if (c.kernelRadius == 1) {
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            // The float entries are truncated to integers one by one and summed in 64 bits, so a
            // large window cannot overflow the sum.
            int64_t j = 0;
            for (std::size_t o : n)
                j += static_cast<int64_t>(diffB(lt[ya[o]] - h));
            // Scaled, not averaged: the four-neighbour weight is the sum over 16383.
            xw = float(j) / 16383.0f * MP_FusionFloatTable[0][ya[i]];
        } else {
            int64_t m = 0;
            int count = 0;
            walkWindow(c, t.params, x, y, [&](int, int, std::size_t o) {
                m += static_cast<int64_t>(diffB(lt[ya[o]] - h));
                ++count;
            });
            // The window weight is the mean of Bp / 65535 over the samples, with the day-night
            // term recomputed from h. Example: 9 samples of Bp = 6553 give m = 58977, then 0.9 / 9
            // = 0.1 before the other factors.
            xw = c.fusionWeight * (1.0f - std::fabs(c.fusionDaynight - float(h) / 65535.0f)) *
                 (float(m) / 65535.0f) / float(count);
        }
        c.imagePixels[i] = MP_FusionEncode(xw);
    });
}

// ---- Luminance and colour -----------------------------------------------------------------------------------

void levelChromaSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    auto* plane = static_cast<LevelChroma*>(c.fusionPairPlane);
    forRows(t, [&](int, int, std::size_t i) {
        const unsigned short* px = c.sourcePixels + 3 * i;
        // Yb is the weighted level of the pixel's three values; the chroma is the sum of the three
        // absolute differences from it, divided by 4 by the shift.
        const int yb = MP_FusionLevel(w, px);
        plane[i].level = yb;
        plane[i].chroma = static_cast<float>((std::abs(px[0] - yb) + std::abs(px[1] - yb) + std::abs(px[2] - yb)) >> 2);
    });
}

// A; Pw[i] = (4 v)^beta; Dn[i] = omega (1 - |delta - v|).
void lumRgbTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    for (int i = t.start; i < t.end; ++i) {
        // B is set to 0 for both signs because the luminance-colour band pass reads only A.
        fillDifferenceTables(i, [](int) { return 0.0; });
        const double v = i / 65535.0;
        // Pw is indexed by a level, so Pw[65535] = 4^beta.
        MP_FusionFloatTable[0][i] = static_cast<float>(std::pow(4.0 * v, double(c.fusionPower)));
        MP_FusionFloatTable[1][i] = dayNight(c, v, 1.0);
    }
}

void lumRgbSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const auto* plane = static_cast<const LevelChroma*>(c.fusionPairPlane);
    const float* pw = MP_FusionFloatTable[0];
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb;
    forRows(t, [&](int x, int y, std::size_t i) {
        float xw;
        if (c.kernelRadius == 1) {
            const int l = plane[i].level;
            // q = A[l] is 1 / (l / 65535 + 0.001), so q x chroma scales each neighbour's chroma by
            // the centre's level. Example: l = 0 gives q = 1000.
            const float q = diffA(l);
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            float lumsum = 0.0f, lumd = 0.0f;
            for (std::size_t o : n) {
                const float g = diffA(l - plane[o].level);
                lumsum += pw[MP_FusionLevelOf(q * plane[o].chroma)] * g;
                lumd += g;
            }
            // The result is Dn[l] times the A-weighted mean of Pw over the four neighbours.
            xw = MP_FusionFloatTable[1][l] * quotient(lumsum, lumd);
        } else {
            // The centre's luminance in float from the pixel itself, as the range reference.
            const unsigned short* px = c.sourcePixels + 3 * i;
            // lumr, lumg and lumb are applied in float here, not through the level weights that
            // built the plane.
            const float v = lr * (px[0] / 65535.0f) + lg * (px[1] / 65535.0f) + lb * (px[2] / 65535.0f);
            // q matches A at level 65535 v, computed directly from the float luminance.
            const float q = 1.0f / (v + 0.001f);
            const int o0 = MP_FusionLevelOf(65535.0f * v);
            float lumsum = 0.0f, lumd = 0.0f;
            walkWindow(c, t.params, x, y, [&](int kx, int ky, std::size_t o) {
                const float g = diffA(o0 - plane[o].level) * radial(kx, ky);
                lumsum += pw[MP_FusionLevelOf(q * plane[o].chroma)] * g;
                lumd += g;
            });
            // The day-night term is computed from v directly rather than read from Dn.
            xw = (1.0f - std::fabs(c.fusionDaynight - v)) * quotient(lumsum, lumd) * c.fusionWeight;
        }
        c.imagePixels[i] = MP_FusionEncode(xw);
    });
}

// ---- Log-linear ----------------------------------------------------------------------------------------------

// Tl[i] = v^gamma, Tg[i] = log2 Tl[i].
void logTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    for (int i = t.start; i < t.end; ++i) {
        // i = 0 gives l = 0 for a positive exponent, so its log2 entry is minus infinity.
        const double l = std::pow(i / 65535.0, double(c.fusionGlobalEv));
        MP_FusionFloatTable[0][i] = static_cast<float>(l);
        MP_FusionFloatTable[1][i] = static_cast<float>(std::log2(l));
    }
}

// Q2[j] = ((j / 524287)^2)^beta', plainly the square when beta' is within 0.001 of 1.
void squareTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double b = c.fusionPower;
    // When beta' is within 0.001 of 1, the plain square is used and pow is skipped for every
    // entry.
    const bool plain = std::fabs(1.0 - b) <= 0.001;
    for (int j = t.start; j < t.end; ++j) {
        // j = 524287 maps to u = 1.
        const double u = j / 524287.0;
        c.fusionSquareTable[j] = static_cast<float>(plain ? u * u : std::pow(u * u, b));
    }
}

void logPairSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16383);
    auto* plane = static_cast<LogPair*>(c.fusionPairPlane);
    forRows(t, [&](int, int, std::size_t i) {
        const int ya = MP_FusionLevel(w, c.sourcePixels + 3 * i);
        // Each pixel stores its raised value and its logarithm so the band pass does no pow or log
        // calls.
        plane[i] = {MP_FusionFloatTable[0][ya], MP_FusionFloatTable[1][ya]};
    });
}

// |a - b| of two logarithms; a level-0 pixel's logarithm is minus infinity, and any difference that involves
// one (also minus infinity against itself) counts as infinite.
inline float logDistance(float a, float b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return std::numeric_limits<float>::infinity();
    return std::fabs(a - b);
}

// Square-table index trunc(524287 d) mod 524288; an infinite distance reads entry 0 (which is 0).
inline int squareIndex(float d)
{
    if (!std::isfinite(d))
        return 0;
    const double t = std::floor(524287.0 * double(d));
    // Distances of 1 or more wrap around. Example: d = 1.5 gives floor(786430.5) = 786430, which
    // wraps to 262142 with 524288 entries.
    return static_cast<int>(std::fmod(t, double(MP_FUSION_SQUARE_ENTRIES)));
}

// x^(1/4) by two square roots, x limited to 0..1 first (a value that is not a number counts as 0).
inline float fourthRoot(float x)
{
    // NaN fails both comparisons and becomes 0. Example: 0.0625 gives 0.5.
    const float c = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
    return std::sqrt(std::sqrt(c));
}

void logLinearSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const auto* plane = static_cast<const LogPair*>(c.fusionPairPlane);
    const float* q2 = c.fusionSquareTable;
    forRows(t, [&](int x, int y, std::size_t i) {
        const float lf0 = plane[i].raised, l0 = plane[i].log;
        float lumsum = 0.0f, lumd = 0.0f;
        auto sample = [&](float range, std::size_t o) {
            const float d = logDistance(plane[o].log, l0);
            if (!std::isfinite(d))
                return;   // weight 0, entry 0: adds nothing
            // The range weight falls with the log distance. Example: d = 0 gives 1000 x range.
            const float g = range / (d + 0.001f);
            // lumsum / lumd is the g-weighted mean of the square-table entries at each distance.
            lumsum += q2[squareIndex(d)] * g;
            lumd += g;
        };
        float xw = 0.0f;
        if (c.kernelRadius == 1) {
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            for (std::size_t o : n)
                sample(1.0f, o);
            // Only a centre darker than delta is penalised here.
            if (std::isfinite(lf0))
                xw = (1.0f - std::max(0.0f, c.fusionDaynight - lf0)) * 150.0f * c.fusionWeight * quotient(lumsum, lumd);
        } else {
            walkWindow(c, t.params, x, y, [&](int kx, int ky, std::size_t o) { sample(radial(kx, ky), o); });
            // A centre whose raised value is not finite keeps weight 0.
            if (std::isfinite(lf0))
                xw = c.fusionWeight * (1.0f - std::fabs(c.fusionDaynight - lf0)) * quotient(lumsum, lumd) * 150.0f;
        }
        // xw is limited to 0..1 before the root, so any xw of 1 or more gives the full weight.
        c.imagePixels[i] = MP_FusionEncode(fourthRoot(xw));
    });
}

// ---- Fourth power and luminance entropy (16-bit plane of Y' = Li[Yb]) --------------------------------------

void raisedPlaneSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    forRows(t, [&](int, int, std::size_t i) {
        // Li is read from the integer table, so both drivers that use this slice fill their table
        // pass first.
        c.fusionPlane16[i] = static_cast<unsigned short>(MP_FusionIntTable[MP_FusionLevel(w, c.sourcePixels + 3 * i)]);
    });
}

inline int raisedLevel(const MP_HdrContext& c, int i)
{
    return MP_FusionLevelOf(std::pow(i / 65535.0, double(c.fusionGlobalEv)) * 65535.0);
}

// A; Q4[d] = A[d] (|d| / 65535)^(4 beta); Dn[i] = omega (1 - |delta - v|) x 150; Li[i] = trunc(v^gamma x 65535).
void quadricTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    // With a = A[i] captured and d equal to i, B[d] = A[d] (|d| / 65535)^(4 beta), as in the
    // comment above.
    const double b4 = 4.0 * double(c.fusionPower);
    for (int i = t.start; i < t.end; ++i) {
        const float a = static_cast<float>(1.0 / (i / 65535.0 + 0.001));
        fillDifferenceTables(i, [&](int d) { return double(a) * std::pow(d / 65535.0, b4); });
        MP_FusionFloatTable[0][i] = dayNight(c, i / 65535.0, 150.0);
        MP_FusionIntTable[i] = raisedLevel(c, i);
    }
}

inline float eighthRoot(float x)
{
    const float c = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
    return std::sqrt(std::sqrt(std::sqrt(c)));
}

void quadricSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const unsigned short* yp = c.fusionPlane16;
    const float* dn = MP_FusionFloatTable[0];
    forRows(t, [&](int x, int y, std::size_t i) {
        // e is the raised level Li[Yb] stored in the plane by raisedPlaneSlice.
        const int e = yp[i];
        float lumsum = 0.0f, lumd = 0.0f, xw;
        if (c.kernelRadius == 1) {
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            for (std::size_t o : n) {
                lumsum += diffB(e - yp[o]);
                lumd += diffA(e - yp[o]);
            }
            // Because B[d] = A[d] x p(d), lumsum / lumd is the A-weighted mean of p(d) = (|d| /
            // 65535)^(4 beta), scaled by Dn[e].
            xw = quotient(dn[e], lumd) * lumsum;
        } else {
            walkWindow(c, t.params, x, y, [&](int kx, int ky, std::size_t o) {
                const float w = radial(kx, ky);
                lumd += w * diffA(e - yp[o]);
                // In the window the radial weight multiplies both sums, so it cancels out of
                // nothing and weights the mean as well.
                lumsum += w * diffB(e - yp[o]);
            });
            xw = quotient(lumsum * dn[e], lumd);
        }
        // Example: xw = 0.00390625 gives 0.5 after the eighth root.
        c.imagePixels[i] = MP_FusionEncode(eighthRoot(xw));
    });
}

// A; P01[d] = (|d| / 65535)^0.1; Ent[i] = -v log2(0.999 v + 0.001); Pw2[j] = (2 j / 65535)^beta;
// Dn[i] = omega (1 - |delta - v|); Li.
void lumEntropyTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    for (int i = t.start; i < t.end; ++i) {
        // B holds P01 for both signs; P01 at 0 is 0.
        fillDifferenceTables(i, [](int d) { return std::pow(d / 65535.0, 0.1); });
        const double v = i / 65535.0;
        // Ent is 0 at both v = 0 and v = 1.
        MP_FusionFloatTable[0][i] = static_cast<float>(-v * std::log2(0.999 * v + 0.001));
        // Pw2 covers 0..2 over the index range. Example: j = 65535 gives 2^beta.
        MP_FusionFloatTable[1][i] = static_cast<float>(std::pow(2.0 * i / 65535.0, double(c.fusionPower)));
        MP_FusionFloatTable[2][i] = dayNight(c, v, 1.0);
        MP_FusionIntTable[i] = raisedLevel(c, i);
    }
}

// Pw2 of C = Ent + P01 limited to 0..2.
inline float entropyPower(float ent, float p01)
{
    const float s = ent + p01;
    const float cl = s > 0.0f ? (s < 2.0f ? s : 2.0f) : 0.0f;
    // Index trunc(32767.5 C) makes the entry (2 x 32767.5 C / 65535)^beta, about C^beta. Example:
    // C = 2 reads entry 65535.
    return MP_FusionFloatTable[1][static_cast<int>(32767.5f * cl)];
}

void lumEntropySlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const unsigned short* yp = c.fusionPlane16;
    const float* ent = MP_FusionFloatTable[0];
    forRows(t, [&](int x, int y, std::size_t i) {
        const int l = yp[i];
        float lumsum = 0.0f, lumd = 0.0f, xw;
        if (c.kernelRadius == 1) {
            // The centre counts explicitly with difference 0, so its entropy enters with P01 = 0.
            const float w0 = radial(0, 0) * diffA(0);
            lumsum += entropyPower(ent[l], diffB(0)) * w0;
            lumd += w0;
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            // All four side neighbours use the (1, 0) radial entry.
            const float w1 = radial(1, 0);
            for (std::size_t o : n) {
                const int d = l - yp[o];
                const float g = w1 * diffA(d);
                // Entropy is taken at the neighbour's level, and P01 at its difference from the
                // centre.
                lumsum += entropyPower(ent[yp[o]], diffB(d)) * g;
                lumd += g;
            }
            xw = MP_FusionFloatTable[2][l] * quotient(lumsum, lumd);
        } else {
            walkWindow(c, t.params, x, y, [&](int kx, int ky, std::size_t o) {
                const int d = l - yp[o];
                const float g = radial(kx, ky) * diffA(d);
                lumsum += entropyPower(ent[yp[o]], diffB(d)) * g;
                lumd += g;
            });
            // This branch uses the integer distance floor(65535 delta) - l instead of Dn. Example:
            // delta = 0.5, l = 0 gives 32767 and a factor of about 0.5.
            const double tl = std::floor(65535.0 * double(c.fusionDaynight)) - l;
            // fusionWeight sits inside the numerator, so a zero lumd still gives 0.
            xw = quotient(c.fusionWeight * lumsum * (1.0f - static_cast<float>(std::fabs(tl) / 65535.0)), lumd);
        }
        c.imagePixels[i] = MP_FusionEncode(xw);
    });
}

// ---- Saturation and lightness --------------------------------------------------------------------------------

void satLigPlaneSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const MP_FusionLumWeights w = MP_FusionWeights(t.params, 16384);
    auto* plane = static_cast<MaxRatio*>(c.fusionPairPlane);
    forRows(t, [&](int, int, std::size_t i) {
        const unsigned short* px = c.sourcePixels + 3 * i;
        const int vmax = std::max({px[0], px[1], px[2]});
        const int vmin = std::min({px[0], px[1], px[2]});
        plane[i].vmax = vmax;
        // A black pixel gives ratio 0 without dividing. Example: (100, 50, 200) gives vmax 200 and
        // ratio trunc(0.25 x 65535) = 16383.
        plane[i].ratio = vmax == 0 ? 0 : static_cast<int>(float(vmin) / float(vmax) * 65535.0f);
        // Unlike the pair drivers, this driver also needs a 16-bit level plane, which is a
        // separate block made by its driver.
        c.fusionPlane16[i] = static_cast<unsigned short>(MP_FusionLevel(w, px));
    });
}

// A; Sp[d] = (|d| / 65535)^beta; Dn[i] = omega (1 - |delta - v|) x 10.
void satLigTableSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const double b = c.fusionPower;
    for (int i = t.start; i < t.end; ++i) {
        fillDifferenceTables(i, [&](int d) { return std::pow(d / 65535.0, b); });
        // Dn is scaled by 10 here, against 150 in the fourth-power tables.
        MP_FusionFloatTable[0][i] = dayNight(c, i / 65535.0, 10.0);
    }
}

inline float squareRoot(float x)
{
    return std::sqrt(x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f);
}

void satLigSlice(TaskFuncParams t)
{
    const MP_HdrContext& c = ctxOf(t);
    const auto* plane = static_cast<const MaxRatio*>(c.fusionPairPlane);
    const unsigned short* yb = c.fusionPlane16;
    const float* dn = MP_FusionFloatTable[0];
    forRows(t, [&](int x, int y, std::size_t i) {
        const int l = yb[i];
        const MaxRatio centre = plane[i];
        auto spread = [&](std::size_t o) {
            // Both fields lie in 0..65535, so each difference is a signed value within +-65535.
            return diffB(plane[o].ratio - centre.ratio) + diffB(plane[o].vmax - centre.vmax);
        };
        float xw;
        if (c.kernelRadius == 1) {
            // The centre counts in the denominator only.
            std::size_t n[4];
            sideNeighbours(c, x, y, n);
            float sg = 0.0f, ss = 0.0f;
            for (std::size_t o : n) {
                const float g = diffA(l - yb[o]);
                sg += g;
                ss += g * spread(o);
            }
            const float w1 = radial(1, 0);
            // The centre's weight radial(0, 0) x A(0) enters only lumd; the neighbours' share is
            // w1 times their A sum.
            const float lumd = radial(0, 0) * diffA(0) + w1 * sg;
            xw = dn[l] * quotient(w1 * ss, lumd);
        } else {
            float lumsum = 0.0f, lumd = 0.0f;
            walkWindow(c, t.params, x, y, [&](int kx, int ky, std::size_t o) {
                const float g = radial(kx, ky) * diffA(l - yb[o]);
                lumsum += g * spread(o);
                lumd += g;
            });
            xw = quotient(lumsum * dn[l], lumd);
        }
        c.imagePixels[i] = MP_FusionEncode(squareRoot(xw));
    });
}

// The product is taken in 64 bits so that width x height x bytes does not overflow int.
std::uint64_t valuesOf(int width, int height) { return std::uint64_t(width) * std::uint64_t(height); }

// The opening all the weight drivers share: the null and size guards, the driver's plane of bytesPerPixel a
// pixel from the engine's scratch buffer, and the fusion context prepared with the driver's power factor.
// Null where the driver answers *result at once (MP_ZEROPOINTER, MP_SUCCESS for an empty image, or
// MP_OUTOFMEMORY).
unsigned short* openWeightDriver(int width, int height, unsigned short* source, unsigned short* destination,
                                 MP_Params* params, int bytesPerPixel, float powerFactor, int* result)
{
    // MP_FusionEmptyOrNull sets *result when the driver must stop.
    if (MP_FusionEmptyOrNull(width, height, source, destination, params, result))
        return nullptr;
    unsigned short* plane = MP_GetBuffer(valuesOf(width, height) * std::uint64_t(bytesPerPixel));
    if (!plane) {
        *result = MP_OUTOFMEMORY;
        return nullptr;
    }
    // The context is prepared only once the plane is had, so a failed allocation returns before
    // MP_FusionPrepare runs.
    MP_FusionPrepare(&MP_HdrCtx, width, height, source, destination, params, powerFactor);
    return plane;
}

// The opening of the drivers whose weights need one 16-bit plane: openWeightDriver's plane of two bytes a pixel
// with power factor 1.99, held in the context as fusionPlane16. False where the driver answers *result.
bool openPlane16Driver(int width, int height, unsigned short* source, unsigned short* destination,
                       MP_Params* params, int* result)
{
    unsigned short* plane = openWeightDriver(width, height, source, destination, params, 2, 1.99f, result);
    if (!plane)
        return false;
    MP_HdrCtx.fusionPlane16 = plane;
    return true;
}

} // namespace

int MP_MT_calcPixelHDRlinear(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params)
{
    int result = 0;
    if (!openPlane16Driver(width, height, source, destination, params, &result))
        return result;
    // The Ya plane and the tables come before the band pass that reads both; linearSlice reads no
    // radial table, so none is filled.
    MP_FusionSinglePass(yaPlaneSlice, params, height);
    MP_FusionTablePass(linearTableSlice, params);
    MP_FusionBandPasses(linearSlice, params, height);
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRlumrgb(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params)
{
    int result = 0;
    // Eight bytes a pixel hold one LevelChroma entry.
    unsigned short* plane = openWeightDriver(width, height, source, destination, params, 8, 1.99f, &result);
    if (!plane)
        return result;
    MP_HdrContext& c = MP_HdrCtx;
    c.fusionPairPlane = plane;
    MP_FusionSinglePass(levelChromaSlice, params, height);
    // The radial table must be filled before the band pass, which reads it in the window branch.
    MP_FusionFillRadialTable(c.kernelRadius, params);
    MP_FusionTablePass(lumRgbTableSlice, params);
    MP_FusionBandPasses(lumRgbSlice, params, height);
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRloglinear(int width, int height, unsigned short* source, unsigned short* destination, int,
                                int, MP_Params* params)
{
    int result = 0;
    unsigned short* plane = openWeightDriver(width, height, source, destination, params, 8, 1.999f, &result);
    if (!plane)
        return result;
    // The square table lives in a Block, so it is freed on each return, including an early one.
    Block square(MP_Malloc(std::size_t(MP_FUSION_SQUARE_ENTRIES) * sizeof(float)));
    if (!square)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    c.fusionPairPlane = plane;
    c.fusionSquareTable = static_cast<float*>(square.get());
    // The log tables come before logPairSlice, which copies entries from them.
    MP_FusionTablePass(logTableSlice, params);
    MP_FusionTablePassN(squareTableSlice, params, MP_FUSION_SQUARE_ENTRIES);
    MP_FusionSinglePass(logPairSlice, params, height);
    MP_FusionFillRadialTable(c.kernelRadius, params);
    MP_FusionBandPasses(logLinearSlice, params, height);
    // The table pointer is cleared so the context holds no pointer to the block freed at return.
    c.fusionSquareTable = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRquadriclinear(int width, int height, unsigned short* source, unsigned short* destination,
                                    int, int, MP_Params* params)
{
    int result = 0;
    if (!openPlane16Driver(width, height, source, destination, params, &result))
        return result;
    const MP_HdrContext& c = MP_HdrCtx;
    // The table pass must come first: raisedPlaneSlice reads Li from the integer table.
    MP_FusionTablePass(quadricTableSlice, params);
    MP_FusionSinglePass(raisedPlaneSlice, params, height);
    MP_FusionFillRadialTable(c.kernelRadius, params);
    MP_FusionBandPasses(quadricSlice, params, height);
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRsatlig(int width, int height, unsigned short* source, unsigned short* destination, int, int,
                             MP_Params* params)
{
    int result = 0;
    unsigned short* pairs = openWeightDriver(width, height, source, destination, params, 8, 1.99f, &result);
    if (!pairs)
        return result;
    // The level plane takes two bytes a pixel, in a Block of its own apart from the pair plane.
    Block levels(MP_Malloc(std::size_t(valuesOf(width, height) * 2)));
    if (!levels)
        return MP_OUTOFMEMORY;
    MP_HdrContext& c = MP_HdrCtx;
    c.fusionPairPlane = pairs;
    c.fusionPlane16 = static_cast<unsigned short*>(levels.get());
    MP_FusionSinglePass(satLigPlaneSlice, params, height);
    MP_FusionFillRadialTable(c.kernelRadius, params);
    MP_FusionTablePass(satLigTableSlice, params);
    MP_FusionBandPasses(satLigSlice, params, height);
    // Cleared before the Block frees the plane, so the context does not point into freed memory.
    c.fusionPlane16 = nullptr;
    return MP_SUCCESS;
}

int MP_MT_calcPixelHDRlumentropy(int width, int height, unsigned short* source, unsigned short* destination, int,
                                 int, MP_Params* params)
{
    int result = 0;
    if (!openPlane16Driver(width, height, source, destination, params, &result))
        return result;
    const MP_HdrContext& c = MP_HdrCtx;
    // The table pass fills Li before raisedPlaneSlice reads it.
    MP_FusionTablePass(lumEntropyTableSlice, params);
    MP_FusionSinglePass(raisedPlaneSlice, params, height);
    MP_FusionFillRadialTable(c.kernelRadius, params);
    MP_FusionBandPasses(lumEntropySlice, params, height);
    return MP_SUCCESS;
}

bool MP_RegisterBilateralWeightDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelHDRlinear", MP_MT_calcPixelHDRlinear);
    // The call comes before && ok, so every driver is still registered after a failure, and ok
    // stays false once any registration fails.
    ok = MP_RegisterDriver("MP_calcPixelHDRlumrgb", MP_MT_calcPixelHDRlumrgb) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRloglinear", MP_MT_calcPixelHDRloglinear) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRquadriclinear", MP_MT_calcPixelHDRquadriclinear) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRsatlig", MP_MT_calcPixelHDRsatlig) && ok;
    ok = MP_RegisterDriver("MP_calcPixelHDRlumentropy", MP_MT_calcPixelHDRlumentropy) && ok;
    return ok;   // false: a key the dispatch table does not know
}
