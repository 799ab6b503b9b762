/*
 * Erode, Dilate and Doppler for RGB48 images: each pixel is mixed, by the curve value at its own
 * luminance, with a weighted mean of those neighbours whose luminance differs from its own. Erode
 * and Dilate repeat a 3 x 3 pass 1 to 10 times on a working copy that trades places with the
 * engine's scratch buffer, counting only darker or only brighter neighbours, and can end with a
 * layer blend against the untouched source. Doppler runs once over a window of up to 20 pixels
 * each side, weighting neighbours by how far their luminance lies from the centre's. All drivers
 * fill the global MP_NeighbourhoodCtx, which the workers read, and clear its pointers to run-local
 * data before returning.
 */
#include "morphology.h"

#include "common/log.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "shared_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kInv65535 = 1.5259022e-05f;          // 1/65535 as the pixel formulas hold it
constexpr double kInv65535d = 1.5259021893143654e-05;  // the same in double, for the weight tables
constexpr int kDopplerReach = 20;                    // half-size of Doppler's weight table
// 41 entries per side, for offsets -20..20 around the table's centre [20][20].
constexpr int kDopplerSide = 2 * kDopplerReach + 1;

// Every worker here gets &MP_NeighbourhoodCtx as its task context, via MP_FrameBlock in the
// drivers.
const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// Column of x + dx, or -1 outside the image when the run does not wrap.
inline int windowColumn(const MP_NeighbourhoodContext& c, int x, int dx)
{
    // The table is indexed by x + dx as it stands, which is negative at the left edge for negative
    // dx.
    if (c.wrapColumns)
        return c.wrapColumns[x + dx];
    const int col = x + dx;
    // Example: width 100, x 99, dx 1 gives column 100, so -1, and the caller skips that neighbour.
    return col < 0 || col >= c.width ? -1 : col;
}

// Passes of about 16 rows per thread: four times the frame's count.
int shortBandPasses(int height)
{
    const float threads = float(std::max(MP_FrameThreadCount(), 1));
    // Example: height 2000 on 8 threads gives 2000 / 128 = 15.6, so 15 passes; any height below
    // threads x 16 gives 1.
    return std::max(1, int(std::trunc(float(height) / (threads * 16.0f))));
}

// The private planes of one run (the scratch buffer belongs to the engine) and its wrap table.
struct OwnedPlanes {
    // width x height luminance values, two bytes each, filled by the luminance pass.
    unsigned short* grey = nullptr;
    unsigned short* work = nullptr;
    bool panorama = false;
    MP_FrameWrapTable wrap;
    // Frees grey and work on every return of a driver, failures included; the scratch buffer is
    // not freed here.
    ~OwnedPlanes()
    {
        MP_Free(grey);
        MP_Free(work);
    }
};

// The grey plane and the scratch block of a run (with work also a working copy of the image) and the wrap table
// of a panorama run; null, the failure logged, where any of them is missing.
unsigned short* allocateRun(const char* key, int width, int height, bool work, OwnedPlanes& own)
{
    own.panorama = MP_UI_GetPanoramaMode() != 0;
    // Six bytes per pixel: three 16-bit channels.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    own.grey = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 2)));
    // The scratch block is asked for only once the grey plane exists.
    unsigned short* scratch = own.grey ? MP_GetBuffer(imageBytes) : nullptr;
    if (work)
        own.work = scratch ? static_cast<unsigned short*>(MP_Malloc(imageBytes)) : nullptr;
    if (!own.grey || !scratch || (work && !own.work)) {
        MP_FrameLogFailure(key, "planes not allocated", MP_OUTOFMEMORY);
        return nullptr;
    }
    // The caller turns this null into MP_OUTOFMEMORY.
    if (own.panorama && !MP_FrameBuildWrap(own.wrap, key, width))
        return nullptr;
    return scratch;
}

// The shared context set up for one run over the prepared geometry sets (row 4).
MP_NeighbourhoodContext& runContext(const OwnedPlanes& own, int width, int height, int radius, MP_Params* params)
{
    MP_calcGeometrySets(width, height, 4, params);
    // The one global context: fields this function does not set keep what an earlier run left,
    // which is why each driver sets its own pointers before its passes.
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = width;
    c.height = height;
    c.kernelRadius = radius;
    c.loopStep = 1;
    c.secondImage = nullptr;
    c.panorama = own.panorama;
    c.wrapColumns = own.wrap.columns();
    return c;
}

// ---- Erode and Dilate ---------------------------------------------------------------------------------

template <bool Darker>
void morphologySlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_Params* p = t.params;
    // Nine weights, row-major, already scaled by 1/65535; the scale cancels in the ratio below.
    const float* W = c.morphWeights;
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        const int rowFirst = std::max(0, y - 1);
        const int rowLast = std::min(c.height - 1, y + 1);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * width + std::size_t(x));
            const unsigned short* s = c.sourcePixels + i;
            const float R = s[0], G = s[1], B = s[2];
            // Centre luminance from the raw 16-bit channels, as the index into the curve table.
            const int Lc = MP_FrameTableIndex(p->lumr * R + p->lumg * G + p->lumb * B);
            float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
            for (int row = rowFirst; row <= rowLast; ++row) {
                const int ky = row - y;
                for (int kx = -1; kx <= 1; ++kx) {
                    const int col = windowColumn(c, x, kx);
                    if (col < 0)
                        continue;
                    const std::size_t j = std::size_t(row) * width + std::size_t(col);
                    const int l = c.maskBuffer[j];
                    // Erode counts only strictly darker neighbours, Dilate only strictly brighter
                    // ones; neighbours of equal luminance, the centre among them, never count.
                    if (Darker ? !(l < Lc) : !(l > Lc))
                        continue;
                    const float w = W[(ky + 1) * 3 + kx + 1];
                    const unsigned short* n = c.sourcePixels + 3 * j;
                    sw += w;
                    sr += w * float(n[0]);
                    sg += w * float(n[1]);
                    sb += w * float(n[2]);
                }
            }
            unsigned short* d = c.imagePixels + i;
            // Result = T x mean + (1 - T) x centre. Example: T 0.5, neighbour mean R 1000, centre
            // R 2000 gives 1500.
            if (sw > 0.0f) {
                const float T = MP_CurveTable[Lc];
                const float q = T / sw;
                const float keep = 1.0f - T;
                d[0] = MP_FrameStore16(sr * q + R * keep);
                d[1] = MP_FrameStore16(sg * q + G * keep);
                d[2] = MP_FrameStore16(sb * q + B * keep);
            } else {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
}

int runMorphology(bool erode, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    const char* key = erode ? "MP_calcPixelErode" : "MP_calcPixelDilate";
    // MP_FrameGuard stores the result to return in rc when it stops the run.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows and the 3 x 3 weights.
    const int n = MP_MorphologySteps(params->p[0][0]);
    // k = 0.98 s + 0.5 sets how fast weights fall with distance. Example s 0: k 0.5, so centre 1,
    // edge e^-0.5 ≈ 0.61, corner e^-1 ≈ 0.37 (each over 65535).
    const float s = params->p[1][0] * 0.98f;
    const float k = s + 0.5f;
    float weights[9];
    for (int ky = -1; ky <= 1; ++ky)
        for (int kx = -1; kx <= 1; ++kx)
            weights[(ky + 1) * 3 + kx + 1] = float(std::exp(-double(kx * kx + ky * ky) * double(k)) * kInv65535d);

    // 2. Plane, scratch buffer, working copy.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    OwnedPlanes own;
    // With work true the working copy is allocated too.
    unsigned short* scratch = allocateRun(key, width, height, true, own);
    if (!scratch)
        return MP_OUTOFMEMORY;

    // 3, 4. Geometry and curve.
    MP_NeighbourhoodContext& c = runContext(own, width, height, 1, params);
    c.morphWeights = weights;
    // The blend worker takes its original colour from here.
    c.morphOriginal = src;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // The curve table is built before any band pass reads MP_CurveTable.
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, block);

    // 5, 6. Iterations on the working copy, each with the luminance of what the last one left.
    std::memcpy(own.work, src, imageBytes);
    const int passes = shortBandPasses(height);
    for (int j = 0; j < n; ++j) {
        // Each iteration reads work and writes scratch, so every neighbour read comes from the
        // previous iteration's result.
        c.sourcePixels = own.work;
        c.maskBuffer = own.grey;
        c.imagePixels = scratch;
        block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
        // Luminance is recomputed because work changed in the last iteration.
        MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
        MP_FrameRunBandPassesN(erode ? MP_MT_ErodeSlice : MP_MT_DilateSlice, block, height, passes,
                               MP_ProgressCadence::None);
        // The last result stays in scratch, where the blend or the copy below reads it.
        if (j < n - 1)
            std::memcpy(own.work, scratch, imageBytes);
        // Example n 4: progress 0.25, 0.5, 0.75, 1.
        MP_FrameReport(float(j + 1) / float(n));
    }

    // 7. The final blend mixes with the untouched source, or the result is copied.
    if (MP_FrameSetLayerBlend(&c, params, 3)) {
        c.sourcePixels = scratch;
        c.imagePixels = dst;
        block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
        MP_FrameRunBandPasses(MP_MT_MorphologyBlendSlice, block, height, MP_ProgressCadence::None);
    } else {
        MP_FrameCopyResult(dst, scratch, imageBytes);
    }
    c.wrapColumns = nullptr;   // the table dies with this run
    // weights is a local array; neither pointer may stay in the global context after return.
    c.morphWeights = nullptr;
    c.morphOriginal = nullptr;
    return MP_SUCCESS;
}

// ---- Doppler ------------------------------------------------------------------------------------------

struct DopplerWeights {
    float k[kDopplerSide][kDopplerSide];
    int r;
};

void buildDopplerWeights(const MP_NeighbourhoodContext& c, DopplerWeights* w)
{
    // The clamp keeps every index inside the 41 x 41 table.
    w->r = std::clamp(c.kernelRadius, 0, kDopplerReach);
    const double A = c.dopplerShare;
    const double g2 = double(c.dopplerWidth) * double(c.dopplerWidth);
    for (int ky = -w->r; ky <= w->r; ++ky)
        for (int kx = -w->r; kx <= w->r; ++kx)
            w->k[kDopplerReach + ky][kDopplerReach + kx] =
                float((A * std::exp(-double(kx * kx + ky * ky) / g2) + 1.0 - A) * kInv65535d);
}

inline MP_Color3f dopplerPixel(const MP_NeighbourhoodContext& c, const MP_Params* p, const DopplerWeights& w, int x,
                               int y, MP_Color3f c0)
{
    // c0 is normalised, so it is scaled back to 0..65535 for the table index.
    const int Lc = MP_FrameTableIndex(65535.0f * (p->lumr * c0.r + p->lumg * c0.g + p->lumb * c0.b));
    const std::size_t width = std::size_t(c.width);
    const int rowFirst = std::max(0, y - w.r);
    const int rowLast = std::min(c.height - 1, y + w.r);
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    for (int row = rowFirst; row <= rowLast; ++row) {
        // K points at the row's centre entry, so K[kx] takes kx from -r to r.
        const float* K = w.k[kDopplerReach + row - y] + kDopplerReach;
        for (int kx = -w.r; kx <= w.r; ++kx) {
            const int col = windowColumn(c, x, kx);
            if (col < 0)
                continue;
            const std::size_t j = std::size_t(row) * width + std::size_t(col);
            const int l = c.maskBuffer[j];
            if (l == Lc)
                continue;
            // Neighbours whose luminance lies further from the centre's count more. Example: a
            // difference of 300 weighs three times one of 100 at the same distance.
            const float wt = float(std::abs(l - Lc)) * K[kx];
            const unsigned short* n = c.sourcePixels + 3 * j;
            sw += wt;
            sr += wt * float(n[0]);
            sg += wt * float(n[1]);
            sb += wt * float(n[2]);
        }
    }
    MP_Color3f mean = c0;
    if (sw > 0.0f) {
        // Sums of 16-bit samples over weights that carry 1/65535 give a mean in 0..1.
        const float q = kInv65535 / sw;
        mean = {sr * q, sg * q, sb * q};
    }
    const float T = MP_CurveTable[Lc];
    const float keep = 1.0f - T;
    // Without any differing neighbour mean is c0, so the pixel comes back unchanged.
    return {keep * c0.r + T * mean.r, keep * c0.g + T * mean.g, keep * c0.b + T * mean.b};
}

// Both Doppler workers' walk: pixel(c, weights, x, y, i, c0) with i the pixel's first sample and c0 its
// normalised source colour. A template, so each worker keeps its own inlined loop.
template <typename Pixel>
inline void dopplerPixels(TaskFuncParams t, Pixel pixel)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    // Built on each task's stack at the start of its call.
    DopplerWeights w;
    buildDopplerWeights(c, &w);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * width + std::size_t(x));
            const unsigned short* s = c.sourcePixels + i;
            pixel(c, w, x, y, i, MP_Color3f{s[0] * kInv65535, s[1] * kInv65535, s[2] * kInv65535});
        }
    }
}

}   // namespace

int MP_MorphologySteps(float quality)
{
    // A preset file's huge value would iterate for long, a negative one not at all: the slider's 1..10.
    const float v = quality * 9.0f + 1.01f;
    // Examples: quality 0 gives 1.01, so 1; 0.5 gives 5.51, so 5; 1 gives 10.01, so 10. NaN fails
    // the test and gives 1.
    if (!(v > 1.0f))
        return 1;
    return v >= 10.0f ? 10 : int(v);
}

// ---- Workers -----------------------------------------------------------------------------------------

void MP_MT_ErodeSlice(TaskFuncParams t)
{
    morphologySlice<true>(t);
}

void MP_MT_DilateSlice(TaskFuncParams t)
{
    morphologySlice<false>(t);
}

void MP_MT_MorphologyBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const std::size_t width = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * width + std::size_t(x));
            const unsigned short* e = c.sourcePixels + i;
            // The effect is the finished Erode or Dilate pixel from scratch; the original comes
            // from morphOriginal (src).
            const MP_Color3f effect{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]), MP_UShortToFloat(e[2])};
            MP_FrameBlendPixel(c, t.params, 4, x, y, c.morphOriginal + i, c.imagePixels + i,
                               [&](MP_Color3f) { return effect; });
        }
    }
}

void MP_MT_DopplerSlice(TaskFuncParams t)
{
    dopplerPixels(t, [&](const MP_NeighbourhoodContext& c, const DopplerWeights& w, int x, int y, std::size_t i,
                         MP_Color3f c0) {
        const MP_Color3f o = dopplerPixel(c, t.params, w, x, y, c0);
        unsigned short* d = c.imagePixels + i;
        // o is normalised, hence the scale back to 16 bits.
        d[0] = MP_FrameStore16(o.r * 65535.0f);
        d[1] = MP_FrameStore16(o.g * 65535.0f);
        d[2] = MP_FrameStore16(o.b * 65535.0f);
    });
}

void MP_MT_DopplerBlendSlice(TaskFuncParams t)
{
    dopplerPixels(t, [&](const MP_NeighbourhoodContext& c, const DopplerWeights& w, int x, int y, std::size_t i,
                         MP_Color3f c0) {
        // Original is the src pixel; the effect is computed inside the lambda handed to
        // MP_FrameBlendPixel.
        MP_FrameBlendPixel(c, t.params, 4, x, y, c.sourcePixels + i, c.imagePixels + i,
                           [&](MP_Color3f) { return dopplerPixel(c, t.params, w, x, y, c0); });
    });
}

// ---- Drivers -----------------------------------------------------------------------------------------

int MP_MT_calcPixelErode(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                         MP_Params* params)
{
    return runMorphology(true, width, height, src, dst, params);
}

int MP_MT_calcPixelDilate(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    return runMorphology(false, width, height, src, dst, params);
}

int MP_MT_calcPixelDoppler(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    constexpr const char* key = "MP_calcPixelDoppler";
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // 1. Rows.
    const int u = MP_MorphologySteps(params->p[0][0]);
    const float v = params->p[1][0];
    // Example: u 4, v 1 gives g 4; v 0 gives 2.
    const float g = float(u) * (v * 0.5f + 0.5f);
    // Share of the Gaussian part: v 1 gives 1, v 0.5 about 0.59.
    const float A = float(std::pow(double(v), 0.75));

    // 2. Plane and scratch buffer.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    OwnedPlanes own;
    // One pass reading src directly, so no working copy.
    unsigned short* scratch = allocateRun(key, width, height, false, own);
    if (!scratch)
        return MP_OUTOFMEMORY;

    // 3, 4. Geometry, luminance of src, curve.
    MP_NeighbourhoodContext& c = runContext(own, width, height, u, params);
    c.dopplerWidth = g;
    c.dopplerShare = A;
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.maskBuffer = own.grey;
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    // Luminance of src into grey, which dopplerPixel compares neighbours by.
    MP_FrameRunLuminancePass(MP_MT_LuminanceSliceB, block, height);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, block);

    // 5. Band passes of about 16 rows per thread into the scratch buffer.
    const bool blended = MP_FrameSetLayerBlend(&c, params, 3);
    block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunBandPassesN(blended ? MP_MT_DopplerBlendSlice : MP_MT_DopplerSlice, block, height,
                           shortBandPasses(height),
                           u > 4 ? MP_ProgressCadence::EveryFourthPass : MP_ProgressCadence::EveryEighthPass);

    // 6. Copy.
    MP_FrameCopyResult(dst, scratch, imageBytes);
    c.wrapColumns = nullptr;
    return MP_SUCCESS;
}

bool MP_RegisterMorphologyDrivers()
{
    // Each later call comes before && ok, so all three registrations are tried even after a
    // failure; true only when all three succeed.
    bool ok = MP_RegisterDriver("MP_calcPixelErode", MP_MT_calcPixelErode);
    ok = MP_RegisterDriver("MP_calcPixelDilate", MP_MT_calcPixelDilate) && ok;
    ok = MP_RegisterDriver("MP_calcPixelDoppler", MP_MT_calcPixelDoppler) && ok;
    return ok;
}
