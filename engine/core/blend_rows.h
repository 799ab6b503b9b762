#pragma once

// The blending sequence of MP_blendPixel over a run of pixels of one row, for the point operators.
//
// Per pixel the result is the byte MP_blendPixel writes: geometry weight (a <= 0 keeps the source through
// the float round trip and skips the effect), effect, layer method, opacity, clamp, geometry mix, 16-bit
// store. What is the same for the whole run (method, opacity, whether geometry sets are active) is decided
// once per block instead of per pixel, and the steps after the effect, the same exactly rounded operations
// in the same order, run over a block of pixels at a time in vector code (an AVX2 build on processors that
// have it, chosen at run time; the baseline build everywhere else).
//
// Only for effects that read nothing but their own pixel: a block of pixels is read before any of it is
// written, so in place (src == dst) works, but an effect reading a neighbour would see it unchanged.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_params.h"
#include "mp_sample.h"

#include <algorithm>

struct MP_BlendBlock {
    static constexpr int kPixels = 64;
    float br[kPixels], bg[kPixels], bb[kPixels];   // base colour
    float er[kPixels], eg[kPixels], eb[kPixels];   // effect after the layer method
    float a[kPixels];                              // geometry weight (read only with geometry)
};

// Opacity mix (when opacity < 1), clamp to 0..1, geometry mix (when `geometry`) and store of pixels
// 0 .. n - 1 of the block as interleaved 16-bit triples at dst.
void MP_finishBlendBlock(const MP_BlendBlock& block, int n, float opacity, bool geometry, unsigned short* dst);

// Pixels x0 .. x0 + count - 1 of row y: src and dst point at pixel x0's samples. effect(base, x) returns the
// operator's colour for the pixel at column x.
template <class Effect>
inline void MP_blendRow(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                        const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    MP_BlendBlock b;
    const bool geometry = blend.geometryNeeded != 0;
    const int method = blend.method;
    for (int start = 0; start < count; start += MP_BlendBlock::kPixels) {
        const int n = std::min(MP_BlendBlock::kPixels, count - start);
        const unsigned short* s = src + 3 * static_cast<std::ptrdiff_t>(start);
        for (int k = 0; k < n; ++k, s += 3) {
            const MP_Color3f base{MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            b.br[k] = base.r;
            b.bg[k] = base.g;
            b.bb[k] = base.b;
            const int x = x0 + start + k;
            if (geometry) {
                const float a = MP_geometryWeightAt(x, y, params);
                b.a[k] = a;
                if (a <= 0.0f) {   // the source is kept; the effect is not computed
                    b.er[k] = b.eg[k] = b.eb[k] = 0.0f;
                    continue;
                }
            }
            MP_Color3f e = effect(base, x);
            if (method > 0) e = MP_calcLayerMethod(base, e, method);
            b.er[k] = e.r;
            b.eg[k] = e.g;
            b.eb[k] = e.b;
        }
        MP_finishBlendBlock(b, n, blend.opacity, geometry, dst + 3 * static_cast<std::ptrdiff_t>(start));
    }
}
