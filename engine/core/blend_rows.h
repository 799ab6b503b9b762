#pragma once

// The blending sequence of MP_blendPixel over a run of pixels of one row, for the point operators.
//
// Per pixel the result is the byte MP_blendPixel writes: geometry weight (a <= 0 keeps the source through
// the float round trip and skips the effect), effect, layer method, opacity, clamp, geometry mix, 16-bit
// store. What is the same for the whole run (method, opacity, whether geometry sets are active) is decided
// once per block instead of per pixel. The block keeps its samples in the order of the image (r, g, b of
// pixel 0, then pixel 1, ...), so the conversion of the base colour in and the steps after the effect out
// are straight loops over samples: the same exactly rounded operations in the same order, in vector code
// (an AVX2 build on processors that have it, chosen at run time; the baseline build everywhere else).
//
// Only for effects that read nothing but their own pixel: a block of pixels is read before any of it is
// written, so in place (src == dst) works, but an effect reading a neighbour would see it unchanged.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_params.h"
#include "mp_sample.h"

#include <algorithm>
#include <cstddef>

struct MP_BlendBlock {
    static constexpr int kPixels = 64;
    float base[3 * kPixels];     // base colour, sample order
    float effect[3 * kPixels];   // effect after the layer method, sample order
    float a[kPixels];            // geometry weight per pixel (read only with geometry)
};

// The lanes of a block past pixel n - 1 set to 0: the finish works on whole blocks (and stores n pixels), so
// it never reads a lane nobody wrote.
inline void MP_clearBlendTail(MP_BlendBlock& b, int n)
{
    for (int i = 3 * n; i < 3 * MP_BlendBlock::kPixels; ++i) b.base[i] = b.effect[i] = 0.0f;
    for (int k = n; k < MP_BlendBlock::kPixels; ++k) b.a[k] = 0.0f;
}

// base[i] = MP_UShortToFloat(src[i]) for the 3 * n samples of n pixels.
void MP_loadBlendBase(const unsigned short* src, int n, float* base);

// MP_geometryWeightRow (n at most 256), in vector code where the processor allows.
void MP_blendWeightRow(int x0, int n, int y, const MP_Params* params, float* a);

// Opacity mix (when opacity < 1), clamp to 0..1, geometry mix (when `geometry`) and store of pixels
// 0 .. n - 1 of the block as interleaved 16-bit triples at dst.
void MP_finishBlendBlock(const MP_BlendBlock& block, int n, float opacity, bool geometry, unsigned short* dst);

// The block walk both row sequences share: per block of up to kPixels pixels the tail cleared, the base colours
// loaded, the geometry weights computed (where geometry is on), fill(b, n, start) for the effect colours of the
// block's n pixels from column x0 + start, then the finish into dst. Always inlined, so the fill is built for
// the instruction set of the row loop that calls it.
template <class Fill>
inline __attribute__((always_inline)) void MP_blendBlocks(const unsigned short* src, unsigned short* dst, int x0,
                                                          int count, int y, const MP_LayerBlend& blend,
                                                          const MP_Params* params, Fill&& fill)
{
    MP_BlendBlock b;
    const bool geometry = blend.geometryNeeded != 0;
    for (int start = 0; start < count; start += MP_BlendBlock::kPixels) {
        const int n = std::min(MP_BlendBlock::kPixels, count - start);
        if (n < MP_BlendBlock::kPixels) MP_clearBlendTail(b, n);
        MP_loadBlendBase(src + 3 * static_cast<std::ptrdiff_t>(start), n, b.base);
        if (geometry) MP_blendWeightRow(x0 + start, n, y, params, b.a);
        fill(b, n, start);
        MP_finishBlendBlock(b, n, blend.opacity, geometry, dst + 3 * static_cast<std::ptrdiff_t>(start));
    }
}

// Pixels x0 .. x0 + count - 1 of row y: src and dst point at pixel x0's samples. effect(base, x) returns the
// operator's colour for the pixel at column x.
template <class Effect>
inline void MP_blendRow(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                        const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    const bool geometry = blend.geometryNeeded != 0;
    const int method = blend.method;
    MP_blendBlocks(src, dst, x0, count, y, blend, params, [&](MP_BlendBlock& b, int n, int start) __attribute__((always_inline)) {
        for (int k = 0; k < n; ++k) {
            float* e3 = b.effect + 3 * k;
            if (geometry && b.a[k] <= 0.0f) {   // the source is kept; the effect is not computed
                e3[0] = e3[1] = e3[2] = 0.0f;
                continue;
            }
            const MP_Color3f base{b.base[3 * k], b.base[3 * k + 1], b.base[3 * k + 2]};
            MP_Color3f e = effect(base, x0 + start + k);
            if (method > 0) e = MP_calcLayerMethod(base, e, method);
            e3[0] = e.r;
            e3[1] = e.g;
            e3[2] = e.b;
        }
    });
}

// The same sequence for effects computed a block of pixels at a time: effect(base, out, n, x) writes the
// colours of pixels x .. x + n - 1 into out[0 .. 3n - 1] from their base colours base[0 .. 3n - 1] (both in
// sample order). The effect is computed for every pixel of the block, kept ones too (their result is not
// used: the finish stores the base), so it must be free of side effects; the layer method runs only for the
// pixels that are not kept, as in the pixel sequence. Always inlined, so a vector effect is built for the
// instruction set of the row loop that calls it.
template <class BlockEffect>
inline __attribute__((always_inline)) void MP_blendRowBlock(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                             const MP_LayerBlend& blend, const MP_Params* params, BlockEffect&& effect)
{
    const bool geometry = blend.geometryNeeded != 0;
    const int method = blend.method;
    MP_blendBlocks(src, dst, x0, count, y, blend, params,
                   [&](MP_BlendBlock& b, int n, int start) __attribute__((always_inline)) {
                       effect(static_cast<const float*>(b.base), static_cast<float*>(b.effect), n, x0 + start);
                       if (method <= 0)
                           return;
                       for (int k = 0; k < n; ++k) {
                           if (geometry && b.a[k] <= 0.0f) continue;
                           float* e3 = b.effect + 3 * k;
                           const MP_Color3f base{b.base[3 * k], b.base[3 * k + 1], b.base[3 * k + 2]};
                           const MP_Color3f e = MP_calcLayerMethod(base, MP_Color3f{e3[0], e3[1], e3[2]}, method);
                           e3[0] = e.r;
                           e3[1] = e.g;
                           e3[2] = e.b;
                       }
                   });
}

// ---- Effects that work channel by channel ------------------------------------------------------------
//
// Where channel c's effect depends on nothing but the pixel's channel c sample (a curve, a stretch, a
// per-channel table) and the layer method keeps the channels apart, the whole sequence up to the geometry
// mix depends on one 16-bit value per channel. It is then worked out once per run for all 65,536 values
// and the pixels only look it up: the same operations on the same values, so the same bytes.

// Layer methods whose result channel c depends on channel c of base and effect alone (those that mix in
// a mean or convert to HSV/HSL do not).
bool MP_isChannelwiseMethod(int method);

// A blend that may go through the tables: no method that mixes channels.
inline bool MP_channelwiseBlend(const MP_LayerBlend& blend) { return MP_isChannelwiseMethod(blend.method); }

struct MP_ChannelBlendTables {
    static constexpr int kEntries = 65536;
    unsigned short stored[3][kEntries];   // the stored sample where the geometry weight is 1 (or there is none)
    float mixed[3][kEntries];             // with geometry: after method, opacity and clamp, before the mix
};

// Entries v = start .. end - 1 (inside 0 .. 65535) for channel effects e[c][v - start], written to `stored`
// and, with geometry, to `mixed`. Safe to call for disjoint ranges from several tasks.
void MP_fillChannelBlendTables(MP_ChannelBlendTables& tables, int start, int end, const float* const effect[3],
                               const MP_LayerBlend& blend);

// Pixels 0 .. count - 1 of row y through tables filled for the whole range of values.
void MP_channelBlendRow(const MP_ChannelBlendTables& tables, const unsigned short* src, unsigned short* dst,
                        int count, int y, const MP_LayerBlend& blend, const MP_Params* params);
