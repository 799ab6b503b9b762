#pragma once

// The local tone mappers' row workers and driver sequence, written once as templates over an operator
// policy. A policy says which sums its workers gather, how it maps the strength slider, which tables it
// builds, where its buffers come from and what its formula makes of the window's means; the frame does
// everything else. Each operator instantiates the three workers (layer, plain, 3 x 3) under its own names
// and calls MP_TMRunDriver with them.
//
// A policy derives from MP_TMPolicyDefaults and overrides what differs:
//   kColourSums         the workers sum the neighbours' source colours (means in MP_TMWindow::colora); such an
//                       operator writes into a scratch image (kBuffers ScratchOutput);
//   kBuffers            where the luminance image, the colour map and the output come from (MP_TMBuffers);
//   kColourStart        start of each colour sum in the plain and layer workers (the 3 x 3 one starts at 0);
//   kSignedRoot         the workers sum wgt x sign x sqrt(|L0 - L1| / 65535), negative where L1 > L0;
//   kSignedDiff         the workers sum wgt x (L0 - L1), signed (mean in MP_TMWindow::lumsigned);
//   kGaussian           spatial scale 65535 / (2 K^2) (else 1 / K^2, all weights close to 1);
//   kLayerGradationFromLum0  the layer worker reads the gradation at trunc(lum0 x 65535) instead of L0;
//   kCentreFromColour   the plain and layer workers take the centre's luminance from the pixel's own colour
//                       (the record's weights, or the colour map's entries / 32767 where it is in use) instead
//                       of the luminance image;
//   kBox3Weights        the 3 x 3 worker weighs its neighbours with the constant spatial weights kBox3Direct and
//                       kBox3Diagonal instead of the kernel table's;
//   kDampTableOnlyWhenOn  the edge protection's table is asked for only when the protection is on;
//   float Strength(float slider)                 s from p[1][0];
//   void Tables(TaskFuncParams block)            the operator's table passes (s is in the context already);
//   MP_Color3f Formula(const MP_HdrContext&, const MP_TMWindow&)  the operator's colour before the finish.
//
// Reads the context MP_HdrCtx through the task block; one tone-mapping run at a time.

#include "blend_rows.h"
#include "chromatic_aberration.h"
#include "colour_map.h"
#include "driver_frame.h"
#include "hdr_context.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "shared_tables.h"
#include "slice_workers.h"
#include "tonemap_frame.h"

#include <cstddef>

enum class MP_TMVariant { Layer, Plain, Box3 };

// Where a run's images come from. At most one of them is the engine's shared scratch block.
enum class MP_TMBuffers {
    SharedLuminance,   // luminance image from the shared block, colour map from the heap, output the destination
    SharedColourMap,   // luminance image from the heap, colour map from the shared block, output the destination
    ScratchOutput,     // both from the heap, output into the shared block, copied to the destination at the end
};

// The three workers of one operator.
struct MP_TMWorkers {
    MP_SliceWorker layer;
    MP_SliceWorker plain;
    MP_SliceWorker box;
};

// The weighted sums of one pixel's window, in 16-bit units.
struct MP_TMSums {
    float lumd = 0.0f;         // sum of the weights
    float sumL = 0.0f;         // sum of wgt x L1
    float sumDist = 0.0f;      // sum of wgt x |L0 - L1|
    float colour[3] = {};      // sums of wgt x R1, G1, B1 (colour-summing operators)
    float signedRoot = 0.0f;   // sum of wgt x sign x Q[|L0 - L1|] (signed-root operators)
    float signedDiff = 0.0f;   // sum of wgt x (L0 - L1) (signed-difference operators)
};

// What an operator's formula sees of one pixel.
struct MP_TMWindow {
    MP_Color3f color0;     // the source colour, 0..1
    MP_Color3f color0b;    // the tone-compressed source colour
    int L0;                // the centre's luminance, 16-bit
    float lum0;            // L0 x (1/65535)
    MP_TMSums sums;        // the raw sums (lumd > 0)
    float lumsum;          // weighted mean luminance, 0..1
    float lumdist;         // weighted mean absolute luminance difference, 0..1
    MP_Color3f colora;     // weighted mean colour, 0..1 (colour-summing operators)
    float lumsigned;       // weighted mean signed difference L0 - L1, -1..1 (signed-difference operators)
};

struct MP_TMPolicyDefaults {
    static constexpr bool kColourSums = false;
    static constexpr float kColourStart = 0.0f;
    static constexpr bool kSignedRoot = false;
    static constexpr bool kSignedDiff = false;
    static constexpr bool kGaussian = true;
    static constexpr bool kLayerGradationFromLum0 = false;
    static constexpr MP_TMBuffers kBuffers = MP_TMBuffers::SharedLuminance;
    static constexpr bool kCentreFromColour = false;
    static constexpr bool kBox3Weights = false;
    static constexpr float kBox3Direct = 0.0f;
    static constexpr float kBox3Diagonal = 0.0f;
    static constexpr bool kDampTableOnlyWhenOn = false;
};

// The centre of pixel i with colour color0: L0 and lum0 from the luminance image, or from the colour itself
// for a policy that asks for it (L0 = trunc(lum0 x 65535), held to 0..65535 so it stays a table index
// whatever the weights).
template <class P>
inline int MP_TMCentre(const MP_HdrContext& c, MP_Color3f color0, std::size_t i, float* lum0)
{
    if constexpr (P::kCentreFromColour) {
        float wr = c.tmLumWeights[0], wg = c.tmLumWeights[1], wb = c.tmLumWeights[2];
        if (c.secondImage) {
            const unsigned short* m = c.secondImage + 3 * i;
            constexpr float kMapUnit = 1.0f / 32767.0f;
            wr = float(m[0]) * kMapUnit;
            wg = float(m[1]) * kMapUnit;
            wb = float(m[2]) * kMapUnit;
        }
        const float l = color0.r * wr + color0.g * wg + color0.b * wb;
        *lum0 = l;
        const float v = l * 65535.0f;
        return v > 0.0f ? (v < 65535.0f ? int(v) : 65535) : 0;
    } else {
        const int L0 = c.maskBuffer[i];
        *lum0 = float(L0) * MP_TM_INV65535;
        return L0;
    }
}

// One neighbour of luminance L1 (pixel index i1) with spatial weight w into the sums.
template <class P>
inline void MP_TMAddSample(MP_TMSums& s, const MP_HdrContext& c, float w, int L0, int L1, std::size_t i1)
{
    const int d = L1 >= L0 ? L1 - L0 : L0 - L1;
    const float wgt = w * MP_DiffWeightTable[d + MP_DIFF_TABLE_ORIGIN];
    s.lumd += wgt;
    s.sumL += wgt * float(L1);
    s.sumDist += wgt * float(d);
    if constexpr (P::kColourSums) {
        const unsigned short* p = c.sourcePixels + 3 * i1;
        s.colour[0] += wgt * float(p[0]);
        s.colour[1] += wgt * float(p[1]);
        s.colour[2] += wgt * float(p[2]);
    }
    if constexpr (P::kSignedRoot) {
        const float q = wgt * MP_SqrtTable[d];
        s.signedRoot += L1 > L0 ? -q : q;
    }
    if constexpr (P::kSignedDiff)
        s.signedDiff += wgt * float(L0 - L1);   // the difference is exact as an integer, then weighted
}

// The stepped window of the plain and layer workers (rows clipped, columns clipped or wrapped).
template <class P>
inline MP_TMSums MP_TMGatherWindow(const MP_HdrContext& c, const MP_Params* params, int x, int y, int L0,
                                   bool interior)
{
    MP_TMSums s;
    if constexpr (P::kColourSums)
        s.colour[0] = s.colour[1] = s.colour[2] = P::kColourStart;
    const unsigned short* lum = c.maskBuffer;
    const std::size_t w = std::size_t(c.width);
    auto add = [&](int kx, int ky, int column, int row) {
        const std::size_t i = std::size_t(row) * w + std::size_t(column);
        MP_TMAddSample<P>(s, c, MP_KernelTableAt(ky, kx), L0, lum[i], i);
    };
    if (interior)
        MP_FrameWalkInterior(c, params, x, y, add);
    else
        MP_FrameWalk(c, params, x, y, add);
    return s;
}

// The fixed 3 x 3 window of K = 1: rows clamped; columns clamped, or wrapped in panorama mode.
template <class P>
inline MP_TMSums MP_TMGather3x3(const MP_HdrContext& c, int x, int y, int L0)
{
    MP_TMSums s;
    const int w = c.width;
    const int last = w - 1;
    int columns[3];
    for (int k = 0; k < 3; ++k) {
        const int column = x - 1 + k;
        if (c.panorama)
            columns[k] = column < 0 ? column + w : column > last ? column - w : column;
        else
            columns[k] = column < 0 ? 0 : column > last ? last : column;
        if (columns[k] < 0 || columns[k] > last)   // one column wide: every neighbour is the pixel itself
            columns[k] = x;
    }
    for (int ky = -1; ky <= 1; ++ky) {
        int row = y + ky;
        row = row < 0 ? 0 : row >= c.height ? c.height - 1 : row;
        const std::size_t base = std::size_t(row) * std::size_t(w);
        for (int kx = -1; kx <= 1; ++kx) {
            const std::size_t i = base + std::size_t(columns[kx + 1]);
            float w;
            if constexpr (P::kBox3Weights)
                w = kx == 0 && ky == 0 ? 1.0f : kx == 0 || ky == 0 ? P::kBox3Direct : P::kBox3Diagonal;
            else
                w = MP_KernelTableAt(ky, kx);
            MP_TMAddSample<P>(s, c, w, L0, c.maskBuffer[i], i);
        }
    }
    return s;
}

// Steps 3 to 6 of the pixel: means, tone compression, the operator's formula, damping and dark
// compression, edge protection. A window without a sample counts as one holding only the pixel itself.
template <class P>
inline MP_Color3f MP_TMPixel(const MP_HdrContext& c, MP_Color3f color0, int L0, float lum0, MP_TMSums s,
                             const unsigned short* own)
{
    MP_TMWindow w;
    w.color0 = color0;
    w.L0 = L0;
    w.lum0 = lum0;
    if (!(s.lumd > 0.0f)) {
        s = MP_TMSums{};
        s.lumd = 1.0f;
        s.sumL = float(L0);
        s.colour[0] = float(own[0]);
        s.colour[1] = float(own[1]);
        s.colour[2] = float(own[2]);
    }
    w.sums = s;
    const float n = (1.0f / s.lumd) * MP_TM_INV65535;
    w.lumsum = s.sumL * n;
    w.lumdist = s.sumDist * n;
    w.colora = {s.colour[0] * n, s.colour[1] * n, s.colour[2] * n};
    w.lumsigned = s.signedDiff * n;
    w.color0b = MP_calcTMtonecompression(color0, w.lum0, c.tmLicomp);
    MP_Color3f e = P::Formula(c, w);
    const MP_Color3f lumkonv{c.tmLumWeights[0], c.tmLumWeights[1], c.tmLumWeights[2]};
    e = MP_calcTMdampdarkcompression(w.color0b, e, lumkonv, MP_TM_DAMPBRIGHTNESS, w.lum0);
    if (c.tmEdgeProtect) {
        const float ep = MP_DampPowTable[MP_TMTableIndex(w.lumdist * c.tmStrength)];
        const float keep = 1.0f - ep;
        e = {w.color0b.r * keep + e.r * ep, w.color0b.g * keep + e.g * ep, w.color0b.b * keep + e.b * ep};
    }
    return e;
}

// Rows [start, end) of one variant.
template <class P, MP_TMVariant V>
void MP_TMRunRows(TaskFuncParams t)
{
    const MP_HdrContext& c = *static_cast<const MP_HdrContext*>(t.context);
    const MP_Params* params = t.params;
    const std::size_t width = std::size_t(c.width);
    int interiorStart = 0, interiorEnd = 0;
    if constexpr (V != MP_TMVariant::Box3)
        MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(params), &interiorStart, &interiorEnd);
    auto interior = [&](int x) { return x >= interiorStart && x < interiorEnd; };
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * width;
        const unsigned short* src = c.sourcePixels + 3 * row;
        unsigned short* out = c.imagePixels + 3 * row;
        if constexpr (V == MP_TMVariant::Layer) {
            MP_blendRow(src, out, 0, c.width, y, MP_FrameLayerBlend(c), params, [&](MP_Color3f color0, int x) {
                const std::size_t i = row + std::size_t(x);
                float lum0;
                const int L0 = MP_TMCentre<P>(c, color0, i, &lum0);
                const MP_Color3f e = MP_TMPixel<P>(c, color0, L0, lum0,
                                                   MP_TMGatherWindow<P>(c, params, x, y, L0, interior(x)),
                                                   c.sourcePixels + 3 * i);
                const float v = P::kLayerGradationFromLum0 ? MP_CurveTable[MP_TMTableIndex(lum0)] : MP_CurveTable[L0];
                const float u = 1.0f - v;
                return MP_Color3f{color0.r * u + e.r * v, color0.g * u + e.g * v, color0.b * u + e.b * v};
            });
            continue;
        }
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            const unsigned short* s16 = src + 3 * std::size_t(x);
            const MP_Color3f color0{MP_UShortToFloat(s16[0]), MP_UShortToFloat(s16[1]), MP_UShortToFloat(s16[2])};
            unsigned short* o = out + 3 * std::size_t(x);
            if constexpr (V == MP_TMVariant::Plain) {
                float lum0;
                const int L0 = MP_TMCentre<P>(c, color0, i, &lum0);
                const MP_Color3f e =
                    MP_TMPixel<P>(c, color0, L0, lum0, MP_TMGatherWindow<P>(c, params, x, y, L0, interior(x)), s16);
                const float v = MP_CurveTable[L0];
                const float u = 1.0f - v;
                o[0] = MP_FloatToUShort(color0.r * u + e.r * v);
                o[1] = MP_FloatToUShort(color0.g * u + e.g * v);
                o[2] = MP_FloatToUShort(color0.b * u + e.b * v);
            } else {
                // The 3 x 3 worker always takes the centre from the luminance image and mixes on the 16-bit scale.
                const int L0 = c.maskBuffer[i];
                const MP_Color3f e =
                    MP_TMPixel<P>(c, color0, L0, float(L0) * MP_TM_INV65535, MP_TMGather3x3<P>(c, x, y, L0), s16);
                const float v = MP_CurveTable[L0];
                const float effect = v * 65535.0f;
                const float keep = 65535.0f - effect;
                o[0] = MP_FrameStore16(color0.r * keep + e.r * effect);
                o[1] = MP_FrameStore16(color0.g * keep + e.g * effect);
                o[2] = MP_FrameStore16(color0.b * keep + e.b * effect);
            }
        }
    }
}

// Heap blocks of one run, freed on every way out.
struct MP_TMHeapBlocks {
    void* blocks[4] = {};
    int count = 0;
    void* take(std::size_t bytes)
    {
        void* p = MP_Malloc(bytes);
        if (p)
            blocks[count++] = p;
        return p;
    }
    ~MP_TMHeapBlocks()
    {
        for (int k = 0; k < count; ++k)
            MP_Free(blocks[k]);
    }
};

// Steps 3 to 9 of a run on images the caller has: colour map (where the option word sets a power bit),
// luminance image, spatial weights, tables, context, worker choice and the row passes with the given progress
// cadence. out is the destination or a scratch image; wrapColumns the run's wrap table in panorama mode, else
// null. The geometry sets of row 7 must be prepared.
template <class P>
void MP_TMRunPasses(int width, int height, unsigned short* src, unsigned short* out, unsigned short* luminance,
                    unsigned short* colourMap, int srcBytes, int dstBytes, MP_Params* params, int radius, int step,
                    float scale, const int* wrapColumns, MP_TMWorkers workers, MP_ProgressCadence cadence)
{
    // Colour map, only where the option word asks for channel weights (a power bit).
    const int options = MP_UI_GetVariantOptions();
    const bool useMap = options > 0 && (options & 0xF00) != 0;
    if (useMap)
        MP_TMcalcColmap(params->p[0][0], src, colourMap, width, height, srcBytes, dstBytes);

    // Luminance image.
    MP_HdrContext& c = MP_HdrCtx;
    c.width = width;
    c.height = height;
    c.loopStep = step;
    c.sourcePixels = src;
    c.imagePixels = out;
    c.maskBuffer = luminance;
    c.valueBuffer = nullptr;
    c.secondImage = useMap ? colourMap : nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
    TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    MP_FrameRunLuminancePass(MP_MT_LuminanceBlendSlice, block, height);

    // Spatial weights for every column the walk can reach.
    MP_FrameRunKernelTablePass(&c, params, radius, scale);

    // Tables: the operator's (they may read s), then the tone compression's and the edge protection's powers.
    c.tmStrength = P::Strength(MP_FrameSliderRow(params, 1));
    c.tmLicomp = MP_FrameSliderRow(params, 2);
    block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    P::Tables(block);
    MP_calcPowTable(c.tmLicomp);
    const bool edgeProtect = params->tmedgeprotectmul >= 0.001f;
    if (edgeProtect || !P::kDampTableOnlyWhenOn)
        MP_calcDampPowTable(params->tmedgeprotectexp, params->tmedgeprotectmul);

    // The rest of the context.
    c.tmDetail = params->p[3][0];
    c.tmMicrodetail = params->p[4][0];
    c.tmLumWeights[0] = params->lumr;
    c.tmLumWeights[1] = params->lumg;
    c.tmLumWeights[2] = params->lumb;
    c.tmEdgeProtect = edgeProtect ? 1 : 0;
    c.panorama = wrapColumns ? 1 : 0;
    c.wrapColumns = wrapColumns;

    // Worker choice, then the stripes.
    const bool blended = MP_FrameSetLayerBlend(&c, params, MP_TM_COMBO_ROW);
    const MP_SliceWorker worker = blended ? workers.layer : radius == 1 ? workers.box : workers.plain;
    block = MP_FrameBlock(&MP_HdrBlock, &c, params);
    MP_FrameRunBandPasses(worker, block, height, cadence);
    c.wrapColumns = nullptr;   // the table dies with the run
}

// Radius, step and spatial scale of a run (the policy's scale).
template <class P>
inline int MP_TMRadius(MP_Params* params, int* step, float* scale)
{
    float gaussian = 0.0f;
    const int radius = MP_FrameKernelRadius(params, params->p[0][0], step, &gaussian);
    *scale = P::kGaussian ? gaussian : 1.0f / float(radius * radius);
    return radius;
}

// The opening every keyed tone-mapping run shares: the null and size checks, then P's radius, step and scale
// and the geometry sets of row 7. False where the driver stops there and answers *result (MP_ZEROPOINTER for a
// null image or record, MP_SUCCESS for an empty image, MP_OUTOFMEMORY where the geometry sets cannot be had).
template <class P>
inline bool MP_TMOpenRun(int width, int height, const unsigned short* src, const unsigned short* dst,
                         MP_Params* params, int* step, float* scale, int* radius, int* result)
{
    *result = MP_SUCCESS;
    if (!src || !dst || !params) {
        *result = MP_ZEROPOINTER;
        return false;
    }
    if (width < 1 || height < 1)
        return false;
    *radius = MP_TMRadius<P>(params, step, scale);
    if (MP_calcGeometrySets(width, height, MP_TM_GEOMETRY_ROW, params) == MP_OUTOFMEMORY) {
        *result = MP_OUTOFMEMORY;
        return false;
    }
    return true;
}

// The keyed driver sequence. Returns MP_SUCCESS, MP_OUTOFMEMORY when a buffer or the geometry preparation
// cannot be had (the destination untouched, nothing reported) or MP_ZEROPOINTER for a null image or record; a
// width or height below 1 returns MP_SUCCESS at once. A cancelled run returns MP_SUCCESS and writes no
// further rows (a scratch result is not copied).
template <class P>
int MP_TMRunDriver(int width, int height, unsigned short* src, unsigned short* dst, int srcBytes, int dstBytes,
                   MP_Params* params, MP_TMWorkers workers)
{
    // Radius, step and scale; the geometry sets of row 7.
    int step = 1, radius = 0, result = MP_SUCCESS;
    float scale = 1.0f;
    if (!MP_TMOpenRun<P>(width, height, src, dst, params, &step, &scale, &radius, &result))
        return result;

    // Buffers, each checked as it is taken.
    const std::size_t planeBytes = MP_FrameImageBytes(width, height, 2);
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    MP_TMHeapBlocks heap;
    unsigned short* luminance = nullptr;
    unsigned short* colourMap = nullptr;
    unsigned short* scratch = nullptr;
    switch (P::kBuffers) {
    case MP_TMBuffers::ScratchOutput:
        if (!(luminance = static_cast<unsigned short*>(heap.take(planeBytes))))
            return MP_OUTOFMEMORY;
        if (!(colourMap = static_cast<unsigned short*>(heap.take(imageBytes))))
            return MP_OUTOFMEMORY;
        if (!(scratch = MP_GetBuffer(imageBytes)))
            return MP_OUTOFMEMORY;
        break;
    case MP_TMBuffers::SharedColourMap:
        if (!(luminance = static_cast<unsigned short*>(heap.take(planeBytes))))
            return MP_OUTOFMEMORY;
        if (!(colourMap = MP_GetBuffer(imageBytes)))
            return MP_OUTOFMEMORY;
        break;
    case MP_TMBuffers::SharedLuminance:
        if (!(luminance = MP_GetBuffer(planeBytes)))
            return MP_OUTOFMEMORY;
        if (!(colourMap = static_cast<unsigned short*>(heap.take(imageBytes))))
            return MP_OUTOFMEMORY;
        break;
    }
    MP_FrameWrapTable wrap;
    if (MP_UI_GetPanoramaMode() != 0 && !wrap.build(width))
        return MP_OUTOFMEMORY;

    MP_TMRunPasses<P>(width, height, src, scratch ? scratch : dst, luminance, colourMap, srcBytes, dstBytes, params,
                      radius, step, scale, wrap.columns(), workers, MP_ProgressCadence::EveryPass);

    // A scratch result goes to the destination (not after a cancel).
    if (scratch)
        MP_FrameCopyResult(dst, scratch, imageBytes);
    return MP_SUCCESS;
}
