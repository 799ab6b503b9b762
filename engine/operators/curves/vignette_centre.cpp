#include "vignette_centre.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "lens_geometry.h"
#include "mp_math.h"
#include "mp_state.h"
#include "point_rows.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kVignetteCombo = 5;
constexpr int kVignetteGeometry = 6;
constexpr int kCentreCombo = 4;
constexpr int kCentreGeometry = 5;

// Brightening divides by t; a t of 0 (far border, high "Schärfe") would make the factor infinite and a zero
// tint channel infinity x 0. The factor stops at 2^24, which already saturates every channel it brightens.
constexpr float kMinDivisor = 1.0f / 16777216.0f;

const MP_NeighbourhoodContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_NeighbourhoodContext*>(t.context);
}

// What one vignette pixel needs besides its channels: computed once per task and per row.
struct Vignette {
    MP_LensMetric metric;
    float P, A, q, lumr, lumg, lumb;
    float tint[3];
    bool neutral;

    Vignette(const MP_NeighbourhoodContext& c, const MP_Params* params)
        : metric(c.width, c.height, c.lensAspect, c.lensCentre[0], c.lensCentre[1]), P(c.vignetteIntensity),
          A(2.0f - std::fabs(c.vignetteIntensity)), q(std::sqrt(std::fabs(2.0f * c.vignetteIntensity))),
          lumr(params->lumr), lumg(params->lumg), lumb(params->lumb), tint{c.lensTint[0], c.lensTint[1], c.lensTint[2]},
          // Exact equality on purpose: every grey tint, whatever its level, leaves the colour alone.
          neutral(c.lensTint[0] == c.lensTint[1] && c.lensTint[1] == c.lensTint[2])
    {
    }

    // t = h^e for the pixel at offsets (dx, dy): h is the cosine of the ray angle for a lens at height A.
    float falloff(float dx, float dy) const
    {
        const float d = std::sqrt(dx * dx + dy * dy + A * A);
        const float h = d > 0.0f ? A / d : 0.0f;
        return MP_PowTable[MP_FrameStore16(h * 65535.0f)];
    }

    // The colour of a pixel with channels v (16-bit scale or 0..1, as the caller holds them) at falloff t.
    MP_Color3f apply(float r, float g, float b, float t) const
    {
        float k = 2.0f * t - 0.5f;
        k = k < 0.0f ? 0.0f : k > 1.0f ? 1.0f : k;
        const float f = P > 0.0f ? 1.0f / MP_fmax(t, kMinDivisor) : t;
        if (neutral) {
            const float s = q * f + 1.0f - q;
            return {r * s, g * s, b * s};
        }
        const float L = lumr * r + lumg * g + lumb * b;
        const float v[3] = {r, g, b};
        float out[3];
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = (1.0f - q) * v[ch] + q * f * (k * v[ch] + (1.0f - k) * L * tint[ch]);
        return {out[0], out[1], out[2]};
    }
};

// The centre light's exponent at distance d from the centre: 1 - u (1 - 2d) inside d < 0.5, (1 + b s)^3 with
// s = 2d - 1 clamped to 0..1 outside.
float centreExponent(float d, float u, float b)
{
    const float o = 1.0f - (2.0f * d - 0.5f);
    if (o > 0.5f) {
        float w = o - 0.5f;
        w = w > 1.0f ? 1.0f : w;
        return 1.0f - u * w;
    }
    float s = 1.0f - (o + 0.5f);
    s = s < 0.0f ? 0.0f : s > 1.0f ? 1.0f : s;
    const float p = 1.0f + b * s;
    return p * p * p;
}

// V^g on the 0..1 scale in double, as a float clamped to 0..1.
float centrePower(float v, float g)
{
    const float out = static_cast<float>(std::pow(static_cast<double>(v), static_cast<double>(g)));
    return out < 0.0f ? 0.0f : out > 1.0f ? 1.0f : out;
}

// The centre light's power for the 16-bit sample s, stored: pow(v, g) as exp(g ln v), with ln v looked up per
// sample and exp from a 64-step table of 2^(j/64) and a fifth-order series on the remainder. That exp is good to
// about 1e-13 relative, and the stored sample moves with the power monotonically; so when the power stretched
// by 1e-10 up and down stores to one sample, the double pow stores to it too. Only the rare power that straddles
// a step between two stored samples, a sample of 0 and an exponent outside (0, 32] take centrePower itself.
class CentrePowers {
public:
    CentrePowers()
    {
        for (int i = 0; i < 65536; ++i) m_log[std::size_t(i)] = std::log(double(MP_UShortToFloat(static_cast<unsigned short>(i))));
        for (int j = 0; j < 64; ++j) m_exp2[std::size_t(j)] = std::exp2(double(j) / 64.0);
    }

    unsigned short stored(unsigned short s, float g) const
    {
        if (s == 0 || !(g > 0.0f && g <= 32.0f)) return plain(s, g);
        const double y = expOf(double(g) * m_log[s]);
        const unsigned short low = store(y * (1.0 - 1e-10)), high = store(y * (1.0 + 1e-10));
        return low == high ? low : plain(s, g);
    }

private:
    static unsigned short plain(unsigned short s, float g) { return MP_FloatToUShort(centrePower(MP_UShortToFloat(s), g)); }

    // What centrePower and the store make of a power y: a float clamped to 0..1, then truncated to 16 bits.
    static unsigned short store(double y)
    {
        float out = static_cast<float>(y);
        out = out < 0.0f ? 0.0f : out > 1.0f ? 1.0f : out;
        return MP_FloatToUShort(out);
    }

    // exp(t) for t <= 0 (g ln v with v <= 1). Below -700 the power is far under the smallest stored step.
    double expOf(double t) const
    {
        if (t < -700.0) return 0.0;
        constexpr double kStepsPerLn = 64.0 / 0.69314718055994530942;   // 64 / ln 2
        constexpr double kLnStepHigh = 0.010830424726009369;            // ln 2 / 64 in 27 bits: k * it is exact
        constexpr double kLnStepLow = -2.9760223436840123e-11;          // the rest of ln 2 / 64
        constexpr double kRoundingShift = 6755399441055744.0;   // 1.5 * 2^52: adding it rounds to an integer
        const double kd = (t * kStepsPerLn + kRoundingShift) - kRoundingShift;
        const int k = static_cast<int>(kd);
        const double r = (t - kd * kLnStepHigh) - kd * kLnStepLow;   // |r| <= ln 2 / 128
        const double series = 1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0)))));
        // 2^floor(k / 64) built from its exponent bits: k >= -64640, so the power stays a normal double.
        const double twoToWhole = std::bit_cast<double>(std::uint64_t(1023 + (k >> 6)) << 52);
        return m_exp2[std::size_t(k & 63)] * series * twoToWhole;
    }

    std::array<double, 65536> m_log;
    std::array<double, 64> m_exp2;
};

const CentrePowers& centrePowers()
{
    static const CentrePowers powers;
    return powers;
}

}   // namespace

void MP_MT_VignetteTableSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const double e = 3.0 * static_cast<double>(c.vignetteSharpness);
    for (int i = t.start; i < t.end && i < MP_POW_TABLE_SIZE; ++i)
        MP_PowTable[i] = static_cast<float>(std::pow(double(i) * 1.5259021893143654e-05, e));
}

void MP_MT_VignetteSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const Vignette v(c, t.params);
    for (int y = t.start; y < t.end; ++y) {
        const float dy = v.metric.dy(y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            const float tf = v.falloff(v.metric.dx(x), dy);
            // Channels count from 1: the tint blend multiplies by them, and black would stay black.
            const MP_Color3f o =
                v.apply(MP_fmax(float(s[0]), 1.0f), MP_fmax(float(s[1]), 1.0f), MP_fmax(float(s[2]), 1.0f), tf);
            d[0] = MP_FrameStore16(o.r);
            d[1] = MP_FrameStore16(o.g);
            d[2] = MP_FrameStore16(o.b);
        }
    }
}

void MP_MT_VignetteBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const Vignette v(c, t.params);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const float dy = v.metric.dy(y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        // Unclamped: the frame's rule clamps after the layer method, so an overshoot can still be blended back.
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        return v.apply(base.r, base.g, base.b, v.falloff(v.metric.dx(x), dy));
                    });
    }
}

void MP_MT_CenterLightSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const CentrePowers& powers = centrePowers();
    const MP_LensMetric metric(c.width, c.height, c.lensAspect, c.lensCentre[0], c.lensCentre[1]);
    for (int y = t.start; y < t.end; ++y) {
        const float dy = metric.dy(y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = 0; x < c.width; ++x) {
            const float dx = metric.dx(x);
            const float g = centreExponent(std::sqrt(dx * dx + dy * dy), c.centreAmount, c.borderAmount);
            const unsigned short* s = c.sourcePixels + row + 3 * std::size_t(x);
            unsigned short* d = c.imagePixels + row + 3 * std::size_t(x);
            for (int ch = 0; ch < 3; ++ch) d[ch] = powers.stored(s[ch], g);
        }
    }
}

void MP_MT_CenterLightBlendSlice(TaskFuncParams t)
{
    const MP_NeighbourhoodContext& c = ctx(t);
    const MP_LensMetric metric(c.width, c.height, c.lensAspect, c.lensCentre[0], c.lensCentre[1]);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    for (int y = t.start; y < t.end; ++y) {
        const float dy = metric.dy(y);
        const std::size_t row = std::size_t(y) * std::size_t(c.width) * 3;
        MP_blendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                    [&](MP_Color3f base, int x) {
                        const float dx = metric.dx(x);
                        const float g = centreExponent(std::sqrt(dx * dx + dy * dy), c.centreAmount, c.borderAmount);
                        return MP_Color3f{centrePower(base.r, g), centrePower(base.g, g), centrePower(base.b, g)};
                    });
    }
}

int MP_MT_calcPixelVignette(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    // The metric divides by min(width, height): an empty image has nothing to measure.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    const float v = params->p[0][0] - 0.5f;
    c.vignetteIntensity = MP_sign(v) * MP_pow(std::fabs(v), 1.0f) * 3.9f;
    const float s = 5.0f * params->p[1][0] + 1.0f;
    c.vignetteSharpness = s * s;
    c.lensAspect = params->p[2][0];
    c.lensCentre[0] = params->p[3][0];
    c.lensCentre[1] = params->p[3][1];
    for (int ch = 0; ch < 3; ++ch) c.lensTint[ch] = params->p[4][2 + ch];
    const bool blended = MP_PointPrepareImages(c, width, height, src, dst, params, kVignetteCombo, kVignetteGeometry);
    const TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params);
    MP_FrameRunTablePass(MP_MT_VignetteTableSlice, block);
    // MP_PowTable now holds this curve, not the cached builder's.
    MP_invalidatePowTables();
    MP_FrameRunBandPasses(blended ? MP_MT_VignetteBlendSlice : MP_MT_VignetteSlice, block, height,
                          MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelCenterLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.centreAmount = 2.0f * params->p[0][0] - 1.0f;
    c.borderAmount = (1.0f - params->p[1][0]) * 2.0f - 1.0f;
    c.lensAspect = params->p[2][0];
    c.lensCentre[0] = params->p[3][0];
    c.lensCentre[1] = params->p[3][1];
    const bool blended = MP_PointPrepareImages(c, width, height, src, dst, params, kCentreCombo, kCentreGeometry);
    if (!blended) (void)centrePowers();   // made here once, not by the first band while the others wait
    MP_FrameRunBandPasses(blended ? MP_MT_CenterLightBlendSlice : MP_MT_CenterLightSlice,
                          MP_FrameBlock(&MP_NeighbourhoodBlock, &c, params), height, MP_ProgressCadence::EveryFourthPass);
    return MP_SUCCESS;
}

bool MP_RegisterVignetteCentreDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelVignette", MP_MT_calcPixelVignette);
    ok = MP_RegisterDriver("MP_calcPixelCenterLight", MP_MT_calcPixelCenterLight) && ok;
    return ok;
}
