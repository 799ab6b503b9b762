#include "blend_rows.h"

// The steps after the effect, per lane exactly the expressions of MP_calcLayerMethodOpacity,
// MP_calcGeometryMethodBlend and MP_FloatToUShort, computed unconditionally and then selected, so the loop
// vectorises: a lane whose value is not taken may compute nonsense, the engine runs with floating-point
// exceptions masked.

#define MP_BLEND_INLINE inline __attribute__((always_inline))

namespace {

constexpr int kN = MP_BlendBlock::kPixels;

// MP_FloatToUShort: 0 for NaN and anything not above 0, 65535 from 1 on, otherwise trunc(x * 65535) formed
// in double. The conversion sees only values inside 0..1.
MP_BLEND_INLINE unsigned short toSample(float x)
{
    const bool inside = (x > 0.0f) & (x < 1.0f);
    const float xs = inside ? x : 0.0f;
    const int v = static_cast<int>(static_cast<double>(xs) * 65535.0);
    const int high = x >= 1.0f ? 65535 : 0;
    return static_cast<unsigned short>(inside ? v : high);
}

MP_BLEND_INLINE float clamp01(float x)
{
    const float low = x < 0.0f ? 0.0f : x;   // NaN falls through both tests
    return x > 1.0f ? 1.0f : low;
}

template <bool Opacity, bool Geometry>
MP_BLEND_INLINE void finish(const MP_BlendBlock& b, int n, float opacity, unsigned short* dst)
{
    unsigned short out[3][kN];
    const float rest = 1.0f - opacity;
    for (int k = 0; k < kN; ++k) {
        const float br = b.br[k], bg = b.bg[k], bb = b.bb[k];
        float er = b.er[k], eg = b.eg[k], eb = b.eb[k];
        if (Opacity) {
            er = opacity * er + rest * br;
            eg = opacity * eg + rest * bg;
            eb = opacity * eb + rest * bb;
        }
        er = clamp01(er);
        eg = clamp01(eg);
        eb = clamp01(eb);
        if (Geometry) {
            const float a = b.a[k];
            const float na = 1.0f - a;
            const float mr = a * er + na * br, mg = a * eg + na * bg, mb = a * eb + na * bb;
            const bool keep = a <= 0.0f;
            er = keep ? br : mr;
            eg = keep ? bg : mg;
            eb = keep ? bb : mb;
        }
        out[0][k] = toSample(er);
        out[1][k] = toSample(eg);
        out[2][k] = toSample(eb);
    }
    for (int k = 0; k < n; ++k) {
        dst[3 * k] = out[0][k];
        dst[3 * k + 1] = out[1][k];
        dst[3 * k + 2] = out[2][k];
    }
}

// One loop for every setting: without an opacity below 1 the mix runs with opacity 1, without geometry the
// geometry mix with weight 1. Both then give e * 1 + b * 0 = e, except that a -0 effect becomes +0, and both
// store as 0; so the bytes are those of the skipped steps, and the one loop is the one the vectoriser takes.
MP_BLEND_INLINE void finishAny(const MP_BlendBlock& b, int n, float opacity, bool geometry, unsigned short* dst)
{
    // opacity < 1 as MP_calcLayerMethodOpacity tests it: NaN and 1 or more leave the effect alone.
    const float o = opacity < 1.0f ? opacity : 1.0f;
    if (geometry) {
        finish<true, true>(b, n, o, dst);
    } else {
        MP_BlendBlock full = b;   // the weights of a run without geometry: all 1
        for (int k = 0; k < kN; ++k) full.a[k] = 1.0f;
        finish<true, true>(full, n, o, dst);
    }
}

void finishBase(const MP_BlendBlock& b, int n, float opacity, bool geometry, unsigned short* dst)
{
    finishAny(b, n, opacity, geometry, dst);
}

__attribute__((target("avx2"))) void finishWide(const MP_BlendBlock& b, int n, float opacity, bool geometry,
                                                unsigned short* dst)
{
    finishAny(b, n, opacity, geometry, dst);
}

using FinishFn = void (*)(const MP_BlendBlock&, int, float, bool, unsigned short*);

FinishFn chooseFinish()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? finishWide : finishBase;
}

const FinishFn g_finish = chooseFinish();

}   // namespace

void MP_finishBlendBlock(const MP_BlendBlock& block, int n, float opacity, bool geometry, unsigned short* dst)
{
    g_finish(block, n, opacity, geometry, dst);
}
