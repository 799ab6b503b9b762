// The fourteen local effects of the selective painter's pass: one driver each, all sharing one band frame (mask
// lookup, weights, untouched pixels where the mask is 0) and one process-wide band context.

#include "sp_effects.h"

#include "driver_frame.h"
#include "mp_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The one context every band of the running effect reads; runEffect refills it on each call and
// waits for all bands before returning, so only one effect may run at a time.
struct SPEffectContext : MP_WorkContext {
    const MP_SPEffectParams* params;
    const unsigned short* mask;
    int X0, X1;
    // Maps each output column x to its mask column; rows does the same for output rows.
    const int* columns;
    const int* rows;
    // For Blur an RGB image laid out like pDest; for Sharpen, Details and Soften one value per
    // pixel, width x height entries.
    const unsigned short* work;
    // trunc(intensity x strength x 16384); intensity 1 with strength 0.75 gives 12288.
    std::uint32_t S;   // 14-bit intensity
    const unsigned short* copyFrom;   // the window's rows are first copied from here into pDest, or null
};

// Process-wide, so two passes must not overlap.
SPEffectContext g_effectCtx{};
// Taken and cleared by runEffect only once its checks pass; a driver that returns earlier leaves
// it pending.
const unsigned short* g_copyRowsFrom = nullptr;   // for the next driver that runs its rows

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// trunc(65535 x v) for v in [0, 1].
inline unsigned short toWord(float v)
{
    // v = 0.5 gives 32767.5, truncated to 32767.
    const float s = 65535.0f * clamp01(v);
    return static_cast<unsigned short>(static_cast<int>(s));
}

inline float unit(int ch) { return static_cast<float>(ch) / 65535.0f; }

// The per-pixel data every effect may use.
struct Pixel {
    unsigned short* px;   // RGB of pDest
    int x, y;
    // With m = 65535 and S = 16384, ms = 1073725440, so w = 16383 and f = 65535 / 65535 = 1.0.
    std::uint32_t w;      // (m S) >> 16, 0..16383
    float f;              // ((m S) >> 14) / 65535
};

// Rows [t.start, t.end) of the window; pixels whose mask value is 0 are skipped.
template <class Effect>
void EffectSlice(TaskFuncParams t)
{
    const auto& c = *static_cast<const SPEffectContext*>(t.context);
    const MP_SPEffectParams& p = *c.params;
    const std::size_t maskStride = std::size_t(p.iMaskWidth);
    for (int y = t.start; y < t.end; ++y) {
        // The mask may differ in size from the image; rows[y] picks the mask row for output row y.
        const unsigned short* maskRow = c.mask + std::size_t(c.rows[y]) * maskStride;
        // pDest is interleaved RGB, three words per pixel; y is an absolute image row, not
        // relative to Y0.
        unsigned short* row = p.pDest + std::size_t(y) * std::size_t(c.width) * 3;
        if (c.copyFrom) {
            // Every effect reads pDest at its own pixel only, so the row's copy may come just before it.
            const std::size_t at = (std::size_t(y) * std::size_t(c.width) + std::size_t(c.X0)) * 3;
            // Only the window's columns [X0, X1) are copied; the rest of the row in pDest is not
            // touched.
            std::memcpy(p.pDest + at, c.copyFrom + at, std::size_t(c.X1 - c.X0) * 3 * sizeof(unsigned short));
        }
        for (int x = c.X0; x < c.X1; ++x) {
            const std::uint32_t m = maskRow[c.columns[x]];
            // Unpainted pixels keep what pDest holds, which is the copied source value when
            // copyFrom is set.
            if (m == 0)
                continue;
            const std::uint32_t ms = m * c.S;   // at most 65535 x 16384: fits 32 bits
            Pixel px{row + std::size_t(x) * 3, x, y, ms >> 16, static_cast<float>(ms >> 14) / 65535.0f};
            Effect::apply(c, px);
        }
    }
}

// Checks the inputs, fills the shared context, splits the window's rows into bands, runs one task
// per band and waits for all of them.
template <class Effect>
void runEffect(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1, const int* columns,
               const int* rows, const unsigned short* work, float strength)
{
    if (!p || !p->pDest || effect < 0 || effect >= MP_SP_EFFECT_COUNT || !p->pMask[effect] || !columns || !rows)
        return;
    // An empty window returns without consuming a pending row copy.
    if (X1 <= X0 || Y1 <= Y0)
        return;
    g_effectCtx.width = p->iWidth;
    g_effectCtx.height = p->iHeight;
    g_effectCtx.params = p;
    g_effectCtx.mask = p->pMask[effect];
    g_effectCtx.X0 = X0;
    g_effectCtx.X1 = X1;
    g_effectCtx.columns = columns;
    g_effectCtx.rows = rows;
    g_effectCtx.work = work;
    const float intensity = MP_SPEffectiveIntensity(p->fIntensity[effect]);
    g_effectCtx.S = static_cast<std::uint32_t>(static_cast<int>(intensity * strength * 16384.0f));
    // Hands the pending copy to this run and clears it, so the copy happens once, for this effect
    // only.
    g_effectCtx.copyFrom = g_copyRowsFrom;
    g_copyRowsFrom = nullptr;

    TaskFuncParams block{};
    block.context = &g_effectCtx;
    // Band bounds are relative to the window; adding Y0 below makes them image rows.
    for (const MP_Band& band : MP_SimpleBandPlan(Y1 - Y0, MP_FrameThreadCount())) {
        if (band.end <= band.start)
            continue;
        block.start = Y0 + band.start;
        block.end = Y0 + band.end;
        block.index = band.index;
        MP_MT_StartTask(EffectSlice<Effect>, block);
    }
    // The wait must come before copyFrom is reset, since running bands still read the context.
    MP_MT_WaitForTasks();
    g_effectCtx.copyFrom = nullptr;
}

// pOriginal has the same interleaved RGB layout and size as pDest.
const unsigned short* originalAt(const SPEffectContext& c, const Pixel& q)
{
    return c.params->pOriginal + (std::size_t(q.y) * std::size_t(c.width) + std::size_t(q.x)) * 3;
}

// Moves each channel toward the original by w / 16384; w = 8192 gives an even mix, and even w =
// 16383 keeps 1/16384 of the current value.
struct OriginalBlend {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        const unsigned short* o = originalAt(c, q);
        for (int k = 0; k < 3; ++k)
            q.px[k] = static_cast<unsigned short>((o[k] * q.w + q.px[k] * (16384u - q.w)) >> 14);
    }
};

// Darkens: the target is (0.999 x)^4, mixed in by f; x = 0.5 gives 0.4995^4, about 0.0622, so at f
// = 1 the channel becomes about 4079.
struct Expose {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        for (int k = 0; k < 3; ++k) {
            const float x = unit(q.px[k]);
            const float d = 0.999f * x;
            q.px[k] = toWord(q.f * (d * d * d * d) + x * (1.0f - q.f));
        }
    }
};

// Mixes in, by f, the MP_FourthRootTable entry at trunc(65535 (0.001 + 0.999 x)); the min keeps x
// = 1 from indexing past 65535 through float rounding.
struct ExposeNeg {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        for (int k = 0; k < 3; ++k) {
            const float x = unit(q.px[k]);
            const int i = std::min(65535, static_cast<int>(65535.0f * (0.001f + 0.999f * x)));
            q.px[k] = toWord(q.f * MP_FourthRootTable[i] + x * (1.0f - q.f));
        }
    }
};

struct ColorIntensity {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        // A is the integer mean of the three channels.
        const int A = static_cast<int>((unsigned(q.px[0]) + q.px[1] + q.px[2]) / 3u);
        for (int k = 0; k < 3; ++k) {
            const int ch = q.px[k];
            // Signed product, arithmetic shift: a channel below the mean moves down by the floor.
            const int v = ch + 2 * (((ch - A) * static_cast<int>(q.w)) >> 14);
            q.px[k] = static_cast<unsigned short>(std::clamp(v, 0, 65535));
        }
    }
};

// Pulls every channel toward the mean A by w / 16384, taking saturation out; the products stay
// below 2^31.
struct ColorIntensityNeg {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        const std::uint32_t A = (unsigned(q.px[0]) + q.px[1] + q.px[2]) / 3u;
        for (int k = 0; k < 3; ++k)
            q.px[k] = static_cast<unsigned short>(((16384u - q.w) * q.px[k] + A * q.w) >> 14);
    }
};

struct ColorShift {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        const unsigned short* o = originalAt(c, q);
        // h reaches at most 4 x 16383 / 65535, just under 1.
        const float h = static_cast<float>(4 * q.w) / 65535.0f;
        const float sum = static_cast<float>(int(q.px[0]) + q.px[1] + q.px[2]);
        const float sumO = static_cast<float>(int(o[0]) + o[1] + o[2]);
        // Scales the original's colour to the current brightness; the 0.001 keeps a black original
        // from dividing by zero.
        const float v = h * (sum + 0.001f) / (sumO + 0.001f);
        for (int k = 0; k < 3; ++k) {
            // All terms are non-negative, so only the upper cap is needed.
            const float r = static_cast<float>(q.px[k]) * (1.0f - h) + static_cast<float>(o[k]) * v;
            q.px[k] = static_cast<unsigned short>(r >= 65535.0f ? 65535 : static_cast<int>(r));
        }
    }
};

// Scales each channel's distance from 32767 by g / 16384: 1 to 2 when Up, 1 down to 0 otherwise.
template <bool Up>
struct Contrast {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        const int g = Up ? int(q.w) + 16384 : 16384 - int(q.w);
        for (int k = 0; k < 3; ++k) {
            // Example Up with w = 8192: g = 24576, ch = 50000 gives (17233 x 24576) >> 14 = 25849,
            // plus 32767 = 58616.
            const int v = (((int(q.px[k]) - 32767) * g) >> 14) + 32767;
            q.px[k] = static_cast<unsigned short>(std::clamp(v, 0, 65535));
        }
    }
};

// Only the red channel changes: where red is over half the mean of green and blue it is pulled
// toward that mean, then blended with the old red by w.
struct Redeyes {
    static void apply(const SPEffectContext&, Pixel& q)
    {
        const int R = q.px[0];
        float r = unit(R);
        const float qgb = unit(q.px[1]) + unit(q.px[2]);
        float a = qgb * 0.5f;
        // Black green and blue would make the ratio divide by zero.
        if (a <= 0.0f)
            a = 0.001f;
        const float t = r / a;
        if (t > 0.5000001f) {
            // Example r = 0.8, g = b = 0.2: a = 0.2, t = 4, u = min(1, 2.625) = 1, so r becomes
            // 0.2.
            const float u = std::min(1.0f, (t - 0.5000001f) * 0.75f);
            r = r * (1.0f - u) + qgb * u * 0.5f;
        }
        r = clamp01(r);
        const std::uint32_t red = static_cast<std::uint32_t>(static_cast<int>(65535.0f * r));
        q.px[0] = static_cast<unsigned short>((q.w * red + std::uint32_t(R) * (16384u - q.w)) >> 14);
    }
};

// Mixes each channel toward the blurred image at the same pixel by w / 16384.
struct Blur {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        const unsigned short* b = c.work + (std::size_t(q.y) * std::size_t(c.width) + std::size_t(q.x)) * 3;
        for (int k = 0; k < 3; ++k)
            q.px[k] = static_cast<unsigned short>((q.px[k] * (16384u - q.w) + b[k] * q.w) >> 14);
    }
};

// Reads work as one value per pixel, not as RGB.
inline int mapAt(const SPEffectContext& c, int x, int y)
{
    return c.work[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
}

struct Sharpen {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        const int Lc = mapAt(c, q.x, q.y);
        int mn = Lc, mx = Lc;
        // The 3x3 neighbourhood in the map, with coordinates clamped so edge pixels reuse their
        // border.
        for (int dy = -1; dy <= 1; ++dy) {
            const int yy = std::clamp(q.y + dy, 0, c.height - 1);
            for (int dx = -1; dx <= 1; ++dx) {
                const int v = mapAt(c, std::clamp(q.x + dx, 0, c.width - 1), yy);
                mn = std::min(mn, v);
                mx = std::max(mx, v);
            }
        }
        // A flat neighbourhood leaves the pixel as it is; so does a black centre, whose local contrast
        // divides by zero.
        if (mx <= mn || Lc == 0)
            return;
        // A range of 1000 gives 30000 / 65535, about 0.458; ranges of 3277 and more reach the 1.5
        // cap.
        const float k = std::min(1.5f, static_cast<float>((mx - mn) * 30) / 65535.0f);
        const float qq = static_cast<float>(Lc - (mn >> 1)) /
                         ((static_cast<float>(Lc) / 65535.0f) * static_cast<float>((mx >> 1) - (mn >> 1) + 32768));
        // At f = 0 the gain is exactly 1; at f = 1 it is qq k + 1 - k.
        const float g = (1.0f - q.f) + q.f * (qq * k + 1.0f - k);
        for (int ch = 0; ch < 3; ++ch) {
            const float x = unit(q.px[ch]);
            const float xg = x * g;
            // Output is 1.5 x g - 0.5 x, so g = 1 leaves the channel unchanged.
            q.px[ch] = toWord(xg + (xg - x) * 0.5f);
        }
    }
};

// The common end of the three blurred-map effects: the gain is applied through the ratio of mean brightness, so
// the hue stays.
inline void finishWithGain(Pixel& q, const float x[3], float D, float gain)
{
    float y[3];
    for (int k = 0; k < 3; ++k)
        y[k] = clamp01(x[k] * gain);
    // Example x = (0.4, 0.5, 0.6), D = 0.5, gain 1.2: y = (0.48, 0.6, 0.72), mean 0.6, ratio about
    // 1.198, so all three channels scale alike.
    const float ratio = ((y[0] + y[1] + y[2]) * 0.33333f) / (D + 0.001f);
    for (int k = 0; k < 3; ++k)
        q.px[k] = toWord(x[k] * ratio);
}

inline void channelsAtLeastOneLevel(const Pixel& q, float x[3])
{
    // Keeps every channel at least one level, so D is never 0.
    for (int k = 0; k < 3; ++k)
        x[k] = std::max(unit(q.px[k]), 1.0f / 65535.0f);
}

// At f = 0, E = 1, F = D, H = 1 and the gain is 1, so a pixel changes only with weight.
struct Details {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        float x[3];
        channelsAtLeastOneLevel(q, x);
        const float f = q.f;
        const float D = (x[0] + x[1] + x[2]) * 0.33333f;
        // The reciprocal of the map value at the pixel; the 0.001 keeps a 0 map value finite.
        const float i = 1.0f / (static_cast<float>(mapAt(c, q.x, q.y)) / 65535.0f + 0.001f);
        float E = f * D * i + 1.0f - f;
        E = E * (E * D * i * f + 1.0f - f);
        const float F = std::min(1.0f, E * D);
        const float H = 1.0f - std::fabs(D - F);
        // G is 1 at D = 0.5 and 0 at D = 0 or 1, so the effect fades toward black and white.
        const float G = 1.0f - 4.0f * ((0.5f - D) * (0.5f - D));
        const float gain = 1.0f - G + G * (1.0f - H + H * E);
        finishWithGain(q, x, D, gain);
    }
};

// Details_Neg and Beauty: the same softening, they differ only in strength.
struct Soften {
    static void apply(const SPEffectContext& c, Pixel& q)
    {
        float x[3];
        channelsAtLeastOneLevel(q, x);
        const float f = q.f;
        const float D = (x[0] + x[1] + x[2]) * 0.333333f;
        const float i = 1.0f / (static_cast<float>(mapAt(c, q.x, q.y)) / 65535.0f + 0.001f);
        const float H = 1.0f + f - f * D * i;
        // M is 1 at mid brightness and falls linearly to 0 at both ends; at f = 0, H = 1 and the
        // gain is 1.
        const float M = 1.0f - 2.0f * std::fabs(0.5f - D);
        const float gain = 1.0f - M + M * H * (1.0f + f - f * H * D * i);
        finishWithGain(q, x, D, gain);
    }
};

} // namespace

// Arms the row copy for the next driver whose checks pass.
void MP_SPCopyWindowRowsFirst(const unsigned short* source) { g_copyRowsFrom = source; }

// Stays true when no driver has taken the copy, for instance after a driver returned early.
bool MP_SPWindowRowsCopyPending() { return g_copyRowsFrom != nullptr; }

void MP_CalcSPEffects_OriginalBlend(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                    const int* columns, const int* rows)
{
    // Without pOriginal nothing runs, and any pending row copy stays pending.
    if (p && p->pOriginal)
        runEffect<OriginalBlend>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Expose(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1, const int* columns,
                             const int* rows)
{
    runEffect<Expose>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Expose_Neg(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                 const int* columns, const int* rows)
{
    runEffect<ExposeNeg>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_ColorIntensity(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                     const int* columns, const int* rows)
{
    runEffect<ColorIntensity>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_ColorIntensity_Neg(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                         const int* columns, const int* rows)
{
    runEffect<ColorIntensityNeg>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_ColorShift(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                 const int* columns, const int* rows)
{
    if (p && p->pOriginal)
        runEffect<ColorShift>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Contrast(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                               const int* columns, const int* rows)
{
    runEffect<Contrast<true>>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Contrast_Neg(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                   const int* columns, const int* rows)
{
    runEffect<Contrast<false>>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Redeyes(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows)
{
    runEffect<Redeyes>(p, e, X0, Y0, X1, Y1, columns, rows, nullptr, 1.0f);
}

void MP_CalcSPEffects_Sharpen(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows, const unsigned short* work)
{
    // Each map-based driver needs work; without it the pass is skipped and the copy stays pending.
    if (work)
        runEffect<Sharpen>(p, e, X0, Y0, X1, Y1, columns, rows, work, 1.0f);
}

void MP_CalcSPEffects_Blur(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1, const int* columns,
                           const int* rows, const unsigned short* work)
{
    if (work)
        runEffect<Blur>(p, e, X0, Y0, X1, Y1, columns, rows, work, 1.0f);
}

void MP_CalcSPEffects_Details(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows, const unsigned short* work)
{
    if (work)
        runEffect<Details>(p, e, X0, Y0, X1, Y1, columns, rows, work, 1.0f);
}

void MP_CalcSPEffects_Details_Neg(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1,
                                  const int* columns, const int* rows, const unsigned short* work)
{
    // Strength 0.75 scales S, so this is Soften at three quarters of the weight Beauty would have
    // at 0.5.
    if (work)
        runEffect<Soften>(p, e, X0, Y0, X1, Y1, columns, rows, work, 0.75f);
}

void MP_CalcSPEffects_Beauty(const MP_SPEffectParams* p, int e, int X0, int Y0, int X1, int Y1, const int* columns,
                             const int* rows, const unsigned short* work)
{
    if (work)
        runEffect<Soften>(p, e, X0, Y0, X1, Y1, columns, rows, work, 0.5f);
}
