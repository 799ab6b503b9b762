/*
 * Holds two per-pixel drivers. Colour balance sends each channel through its own lookup table: red
 * through MP_PowTable, green through MP_CurveTable and blue through MP_AuxTable. Colour exchange
 * cross-fades channel pairs with three weights. Each driver gives MP_PointRun a plain worker, a
 * blending worker and a setup step that writes the run's values into MP_NeighbourhoodCtx.opValue;
 * the workers read them back through the frame context. For colour balance the setup step also
 * fills the tables, so every lookup the workers make depends on that step running first.
 */
#include "colour_balance.h"

#include "blend_rows.h"
#include "colour_styles.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "kernel_widths.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "slice_workers.h"

#include <algorithm>
#include <cmath>

namespace {

// The exchange's three fades; each later one reads the results of the earlier ones.
inline void exchange(const float* m, float r, float g, float b, float* out)
{
    // The fades run in order and reuse values already faded: b1 mixes in r1, and g2 and b2 mix g1
    // with b1. Example a = 1, bb = c = 0: r1 = g, g1 = r and blue is unchanged, so red and green
    // swap. With a = 0.5, r1 = g1 = (r + g) / 2.
    const float a = m[0], bb = m[1], c = m[2];
    const float r1 = r * (1.0f - a) + g * a;
    const float g1 = g * (1.0f - a) + r * a;
    const float b1 = b * (1.0f - bb) + r1 * bb;
    const float r2 = r1 * (1.0f - bb) + b * bb;
    const float g2 = g1 * (1.0f - c) + b1 * c;
    const float b2 = b1 * (1.0f - c) + g1 * c;
    out[0] = r2;
    out[1] = g2;
    out[2] = b2;
}

inline unsigned short truncRaw(float v)
{
    // The mixes of values in 0..65535 stay in range; the bounds only guard rows from a file.
    return MP_FrameStore16(v);
}

}   // namespace

// Example: all sliders at 0.5 give g = 1 and distances 0, so every exponent is 1. With v0 = 0 and
// the others at 0.5, g is 1.995, 1, 1, the distances are 0.995, 0, 0 and the exponents are 1.995,
// 0.5025, 0.5025.
void MP_ColorBalanceExponents(float v0, float v1, float v2, float exponents[3])
{
    // 1 - v in single precision, the constants in double, as the per-channel gamma maps its sliders.
    const float g[3] = {static_cast<float>(double(1.0f - v0) * 1.99 + 0.005),
                        static_cast<float>(double(1.0f - v1) * 1.99 + 0.005),
                        static_cast<float>(double(1.0f - v2) * 1.99 + 0.005)};
    const float d[3] = {std::fabs(1.0f - g[0]), std::fabs(1.0f - g[1]), std::fabs(1.0f - g[2])};
    const float e[3] = {g[0] - (d[1] + d[2]) * 0.5f, g[1] - (d[0] + d[2]) * 0.5f, g[2] - (d[0] + d[1]) * 0.5f};
    // The negated test also sends NaN to 0, not only zero or negative exponents; anything above 4
    // becomes 4.
    for (int k = 0; k < 3; ++k) exponents[k] = !(e[k] > 0.0f) ? 0.0f : e[k] > 4.0f ? 4.0f : e[k];
}

// Each channel indexes its own table with its raw 16-bit value, and MP_FloatToUShort turns the
// float entry back into a sample.
void MP_MT_ColorBalanceSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const unsigned short r = s[0], g = s[1], b = s[2];
            d[0] = MP_FloatToUShort(MP_PowTable[r]);
            d[1] = MP_FloatToUShort(MP_CurveTable[g]);
            d[2] = MP_FloatToUShort(MP_AuxTable[b]);
        }
    });
}

void MP_MT_ColorBalanceBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    MP_PointRows(t, [&](int y, const unsigned short* s, unsigned short* d) {
        // Each channel indexes its table with its raw value: read from the source row, whose block the row
        // form reads before it writes any of it.
        MP_blendRow(s, d, 0, c.width, y, blend, t.params, [s](MP_Color3f, int x) {
            const unsigned short* px = s + 3 * x;
            return MP_Color3f{MP_PowTable[px[0]], MP_CurveTable[px[1]], MP_AuxTable[px[2]]};
        });
    });
}

void MP_MT_ColorExchangeSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    // m holds the weights a, b, c that the driver copies from column 0 of rows 0..2 before the
    // band passes.
    const float* m = c.opValue;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            float o[3];
            exchange(m, float(s[0]), float(s[1]), float(s[2]), o);
            d[0] = truncRaw(o[0]);
            d[1] = truncRaw(o[1]);
            d[2] = truncRaw(o[2]);
        }
    });
}

void MP_MT_ColorExchangeBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const float* m = c.opValue;
    // Mixes the colour the blend hands in, not the raw source samples.
    MP_PointBlendRows(t, [m](MP_Color3f v, int) {
        float o[3];
        exchange(m, v.r, v.g, v.b, o);
        return MP_Color3f{o[0], o[1], o[2]};
    });
}

int MP_MT_calcPixelColorBalance(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    // 3 and 4 are the layer-method row and the geometry row listed in the header for this key.
    const MP_PointWorkers workers{3, 4, MP_MT_ColorBalanceSlice, MP_MT_ColorBalanceBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        // The exponents are stored at MP_COLOUR_GROUP2 in opValue before the table pass that fills
        // the three channel tables.
        MP_ColorBalanceExponents(params->p[0][0], params->p[1][0], params->p[2][0],
                                 MP_NeighbourhoodCtx.opValue + MP_COLOUR_GROUP2);
        MP_MT_RunChannelPowTables(&MP_NeighbourhoodCtx, block);
    });
}

int MP_MT_calcPixelColorExchange(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    const MP_PointWorkers workers{3, 4, MP_MT_ColorExchangeSlice, MP_MT_ColorExchangeBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams&) {
        for (int k = 0; k < 3; ++k) MP_NeighbourhoodCtx.opValue[k] = params->p[k][0];
    });
}

bool MP_RegisterColourBalanceDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelColorBalance", MP_MT_calcPixelColorBalance);
    // The call stands before && ok, so each key is still registered after an earlier one fails.
    ok = MP_RegisterDriver("MP_calcPixelColorExchange", MP_MT_calcPixelColorExchange) && ok;
    return ok;
}
