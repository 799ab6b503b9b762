/*
 * Three per-pixel looks share one pattern. A setup step writes per-run values into
 * MP_NeighbourhoodCtx.opValue, a band-split table pass fills MP_PowTable and MP_CurveTable, and
 * band workers then read the pixels and both tables. Bleach bypass tabulates a gain curve and a
 * mask spline. Sin City and its inverse tabulate a grey-curve spline and a fixed colour curve,
 * then mix grey with a strengthened colour according to how far the pixel's colour direction lies
 * from a key colour. After each table pass the power-table cache is marked stale, because both
 * tables were overwritten.
 */
#include "colour_looks.h"

#include "blend_rows.h"
#include "colour_frame.h"
#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "slice_workers.h"

#include <cmath>

namespace {

using colour_frame::rawTableIndex;

// Context slots. Bleach bypass: the six ordinates of the contrast curve, then the colour share v.
// The looks: the key colour.
enum Slot { kOrdinates = 0, kColourShare = 6, kKey = 0 };

// ---- Bleach bypass ----

struct Bleach {
    float v, grey;   // colour share and grey share (1 - v)
};

Bleach bleachOf(const MP_FrameContext& c)
{
    const float v = c.opValue[kColourShare];
    return {v, 1.0f - v};
}

// The curved colour o (each channel at most `top`), then the masked mix with the source.
inline MP_Color3f bleachColour(const Bleach& b, const MP_Params& p, float r, float g, float bl, int q, float top)
{
    // k is the gain at the pixel's luminance. The curved colour o is the channel times k, capped
    // at top: 65535 for raw samples, 1 for blended 0..1 values. w is the grey share of o's
    // luminance, and u is the mask at that luminance. Example: colour share v = 1 gives w = 0 and
    // the result r(1 - u) + u·o. With v = 0 and u = 1, every channel becomes w, a grey.
    const float k = MP_PowTable[q];
    const float o[3] = {std::fmin(r * k, top), std::fmin(g * k, top), std::fmin(bl * k, top)};
    const float w = b.grey * (p.lumr * o[0] + p.lumg * o[1] + p.lumb * o[2]);
    const float u = MP_CurveTable[q];
    const float keep = 1.0f - u;
    return {r * keep + u * (b.v * o[0] + w), g * keep + u * (b.v * o[1] + w), bl * keep + u * (b.v * o[2] + w)};
}

// ---- The colour-key looks ----

struct Look {
    MP_Vector3f key;   // the key colour as a unit vector
};

Look lookOf(const MP_FrameContext& c)
{
    const float* k = c.opValue + kKey;
    // The 0.001 offsets keep a black key from normalising a zero vector.
    return {MP_NormalizeVector(k[0] + 0.001f, k[1] + 0.001f, k[2] + 0.001f)};
}

struct LookParts {
    float distance;   // hue distance to the key, about 0 for the key colour itself
    float grey;       // the grey curve at the pixel's luminance
    float w[3];       // the strengthened colour
};

inline LookParts lookParts(const Look& look, const MP_Params& p, float r, float g, float b)
{
    const float ar = r + 0.001f, ag = g + 0.001f, ab = b + 0.001f;
    const float len = std::sqrt(ar * ar + ag * ag + ab * ab);
    const float nr = ar / len, ng = ag / len, nb = ab / len;
    LookParts out;
    // The distance is the summed absolute difference of the two unit vectors divided by 3. A pixel
    // in the key's direction gives 0; pure red against a pure green key gives about 2 / 3.
    out.distance = (std::fabs(look.key.x - nr) + std::fabs(look.key.y - ng) + std::fabs(look.key.z - nb)) * 0.333333f;
    const float lum = p.lumr * r + p.lumg * g + p.lumb * b;
    // Indices limited to the table, so weights summing above 1 never wrap a bright pixel to the dark end.
    out.grey = MP_PowTable[rawTableIndex(65535.0f * lum)];
    // f rescales the curved channels so their sum equals r + g + b, before each is capped at 1.
    // Example: grey r = g = b = 0.5 gives equal h and f = 1.5 / 3h, so each w is 0.5 and the grey
    // is unchanged. A zero sum keeps f = 1.
    const float h[3] = {MP_CurveTable[rawTableIndex(r * 65535.0f)], MP_CurveTable[rawTableIndex(g * 65535.0f)],
                        MP_CurveTable[rawTableIndex(b * 65535.0f)]};
    const float sum = h[0] + h[1] + h[2];
    const float f = sum > 0.0f ? (r + g + b) / sum : 1.0f;
    for (int i = 0; i < 3; ++i) out.w[i] = std::fmin(h[i] * f, 1.0f);
    return out;
}

inline MP_Color3f sinCityColour(const Look& look, const MP_Params& p, float r, float g, float b)
{
    const LookParts x = lookParts(look, p, r, g, b);
    // Three squarings give s = (1 - distance)^8. Distance 0 keeps the strengthened colour;
    // distance 0.5 gives s = 1/256, almost all grey.
    float s = 1.0f - x.distance;
    s = s * s;
    s = s * s;
    s = s * s;
    const float keep = 1.0f - s;
    return {keep * x.grey + s * x.w[0], keep * x.grey + s * x.w[1], keep * x.grey + s * x.w[2]};
}

inline MP_Color3f invSinCityColour(const Look& look, const MP_Params& p, float r, float g, float b)
{
    const LookParts x = lookParts(look, p, r, g, b);
    // A distance up to 1/6 gives a = 0, so s = 1 and the pixel is fully grey; s = (1 - a)^4.
    // Example: distance 0.5 gives a = 0.4 and s = 0.1296, so mostly colour. The weights sit
    // opposite to Sin City: near the key becomes grey and far keeps colour.
    const float a = std::fmax(1.2f * x.distance - 0.2f, 0.0f);
    float s = 1.0f - a;
    s = s * s;
    s = s * s;
    const float keep = 1.0f - s;
    return {s * x.grey + keep * x.w[0], s * x.grey + keep * x.w[1], s * x.grey + keep * x.w[2]};
}

template <MP_Color3f (*Colour)(const Look&, const MP_Params&, float, float, float)>
void lookPlain(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Look look = lookOf(c);   // once per task
    const MP_Params& p = *t.params;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            // The plain path converts 16-bit samples to floats before the colour function and back
            // afterwards.
            const MP_Color3f e = Colour(look, p, MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2]));
            d[0] = MP_FloatToUShort(e.r);
            d[1] = MP_FloatToUShort(e.g);
            d[2] = MP_FloatToUShort(e.b);
        }
    });
}

template <MP_Color3f (*Colour)(const Look&, const MP_Params&, float, float, float)>
void lookBlend(TaskFuncParams t)
{
    const Look look = lookOf(*static_cast<const MP_FrameContext*>(t.context));
    const MP_Params& p = *t.params;
    MP_PointBlendRows(t, [&](MP_Color3f v, int) { return Colour(look, p, v.r, v.g, v.b); });
}

void splineOfRow(const TaskFuncParams& t, int row, float* table)
{
    // The row stores interleaved pairs, so the even entries go in as the six x positions and the
    // odd entries as the six ordinates. Only entries t.start to t.end of the table are filled.
    const float* r = t.params->p[row];
    MP_calcSplineTable(t.start, t.end, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                       r[11]);
}

}   // namespace

void MP_MT_BleachBypassTablesSlice(TaskFuncParams t)
{
    const float* y = static_cast<const MP_FrameContext*>(t.context)->opValue + kOrdinates;
    MP_calcSplineTable(t.start, t.end, MP_PowTable, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, y[0], y[1], y[2], y[3], y[4],
                       y[5]);
    // The curve divided by x is the gain a pixel's channels take; entry 0 divides by one step instead.
    constexpr float step = 1.0f / 65535.0f;
    // Example: where the curve equals x the gain is 1, so the identity curve leaves pixels
    // unchanged.
    for (int i = t.start; i < t.end; ++i) MP_PowTable[i] = MP_PowTable[i] / ((i == 0 ? 1.0f : float(i)) * step);
    // MP_CurveTable receives the mask spline from row 2, indexed by luminance like the gain.
    splineOfRow(t, 2, MP_CurveTable);
}

void MP_MT_BleachBypassSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Bleach b = bleachOf(c);
    const MP_Params& p = *t.params;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float r = s[0], g = s[1], bl = s[2];
            // The plain path works on raw 0..65535 values, so the luminance itself is the index
            // and 65535 is the cap.
            const int q = rawTableIndex(p.lumr * r + p.lumg * g + p.lumb * bl);
            const MP_Color3f e = bleachColour(b, p, r, g, bl, q, 65535.0f);
            d[0] = MP_FrameStore16(e.r);
            d[1] = MP_FrameStore16(e.g);
            d[2] = MP_FrameStore16(e.b);
        }
    });
}

void MP_MT_BleachBypassBlendSlice(TaskFuncParams t)
{
    const Bleach b = bleachOf(*static_cast<const MP_FrameContext*>(t.context));
    const MP_Params& p = *t.params;
    MP_PointBlendRows(t, [&](MP_Color3f v, int) {
        const float lum = p.lumr * v.r + p.lumg * v.g + p.lumb * v.b;
        // Blended colours are 0..1, so the luminance is scaled by 65535 for the index and the cap
        // is 1.
        return bleachColour(b, p, v.r, v.g, v.b, rawTableIndex(lum * 65535.0f), 1.0f);
    });
}

void MP_MT_SinCityTablesSlice(TaskFuncParams t)
{
    splineOfRow(t, 0, MP_PowTable);
    // k = 1 / (ln 2)^3, so entry 65535 (x = 1) holds 1 and entry 0 holds 0.
    const float k = 1.0f / static_cast<float>(std::pow(std::log(2.0), 3.0));
    for (int i = t.start; i < t.end; ++i) {
        const float l = MP_log(float(i) * (1.0f / 65535.0f) + 1.0f);
        MP_CurveTable[i] = k * MP_pow(l, 3.0f);
    }
}

void MP_MT_SinCitySlice(TaskFuncParams t) { lookPlain<sinCityColour>(t); }
void MP_MT_SinCityBlendSlice(TaskFuncParams t) { lookBlend<sinCityColour>(t); }
void MP_MT_InvSinCitySlice(TaskFuncParams t) { lookPlain<invSinCityColour>(t); }
void MP_MT_InvSinCityBlendSlice(TaskFuncParams t) { lookBlend<invSinCityColour>(t); }

// The two looks differ only in their workers; defined after them, so a build that includes this file in
// another namespace starts that namespace's copies.
static int runLook(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params, MP_SliceWorker plain,
            MP_SliceWorker blending)
{
    // Both looks use the same tables and key slots; 2 and 3 are their layer-method and geometry
    // rows.
    return MP_PointRun(width, height, src, dst, params, MP_PointWorkers{2, 3, plain, blending},
                       [&](const TaskFuncParams& block) {
                           float* key = MP_NeighbourhoodCtx.opValue + kKey;
                           key[0] = params->p[1][2];
                           key[1] = params->p[1][3];
                           key[2] = params->p[1][4];
                           MP_FrameRunTablePass(MP_MT_SinCityTablesSlice, block);
                           MP_invalidatePowTables();   // MP_PowTable holds the grey curve now
                       });
}

int MP_MT_calcPixelBleachBypass(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    const MP_PointWorkers workers{3, 4, MP_MT_BleachBypassSlice, MP_MT_BleachBypassBlendSlice,
                                  MP_ProgressCadence::EveryFourthPass};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        // Example: strength v = 1 gives e = 2 and ordinates 0, 0.04, 0.16, 0.84, 0.96, 1, an
        // S-curve. v = 0 gives e = 1 and the straight line, so the gain is 1.
        const float e = params->p[0][0] + 1.0f;
        const float s2 = MP_pow(0.2f, e), s4 = MP_pow(0.4f, e);
        float* y = MP_NeighbourhoodCtx.opValue + kOrdinates;
        y[0] = 0.0f;
        y[1] = s2;
        y[2] = s4;
        y[3] = 1.0f - s4;
        y[4] = 1.0f - s2;
        y[5] = 1.0f;
        // The colour share is 1 minus the Entfärbung slider; bleachOf derives the grey share from
        // it.
        MP_NeighbourhoodCtx.opValue[kColourShare] = 1.0f - params->p[1][0];
        MP_FrameRunTablePass(MP_MT_BleachBypassTablesSlice, block);
        MP_invalidatePowTables();   // MP_PowTable holds the gain curve now
    });
}

int MP_MT_calcPixelSinCity(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                           MP_Params* params)
{
    return runLook(width, height, src, dst, params, MP_MT_SinCitySlice, MP_MT_SinCityBlendSlice);
}

int MP_MT_calcPixelInvSinCity(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    return runLook(width, height, src, dst, params, MP_MT_InvSinCitySlice, MP_MT_InvSinCityBlendSlice);
}

bool MP_RegisterColourLookDrivers()
{
    // Each call stands before && ok, so every key is attempted even after a failure.
    bool ok = MP_RegisterDriver("MP_calcPixelBleachBypass", MP_MT_calcPixelBleachBypass);
    ok = MP_RegisterDriver("MP_calcPixelSinCity", MP_MT_calcPixelSinCity) && ok;
    ok = MP_RegisterDriver("MP_calcPixelInvSinCity", MP_MT_calcPixelInvSinCity) && ok;
    return ok;
}
