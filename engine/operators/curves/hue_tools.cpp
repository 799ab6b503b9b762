/*
 * Two point operators over six hue sectors, both reading their six sliders from the frame
 * context's opValue, which the drivers fill. HueShift's driver first fills four tables in a table
 * pass: MP_PowTable x^0.1, MP_CurveTable x^0.6, MP_AuxTable x^0.8 and MP_DiffWeightTable sqrt x.
 * The workers then find each pixel's hue from its squared channels and turn it by the sector's
 * shift. They mix the result, brought back through the square-root table, with the input, weighted
 * by the sector weight times the saturation's x^0.1. HueExpose needs no tables: it scales each
 * pixel by a factor from its sector amount, saturation and luminance.
 */
#include "hue_tools.h"

#include "blend_rows.h"
#include "colour_frame.h"
#include "dispatch.h"
#include "gamma_tables.h"
#include "hsv_step.h"
#include "kernel_widths.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "shared_tables.h"

#include <cmath>

namespace {

using colour_frame::rawTableIndex;

enum Sector { kRed, kYellow, kGreen, kCyan, kBlue, kViolet };

struct SectorOf {
    int sector;
    float distance;   // |H - centre| in degrees, 0..30
};

// Tested in this order; a hue of 330 or more belongs to red, measured from 360.
inline SectorOf sectorOf(float h)
{
    if (h >= 330.0f) return {kRed, 360.0f - h};
    // A hue of 350 falls in red at distance 10; a hue of 330 is at distance 30, the sector's edge.
    if (h < 30.0f) return {kRed, h};
    if (h < 90.0f) return {kYellow, std::fabs(h - 60.0f)};
    if (h < 150.0f) return {kGreen, std::fabs(h - 120.0f)};
    if (h < 210.0f) return {kCyan, std::fabs(h - 180.0f)};
    if (h < 270.0f) return {kBlue, std::fabs(h - 240.0f)};
    return {kViolet, std::fabs(h - 300.0f)};
}

inline const float* sqrtTable() { return MP_DiffWeightTable; }

// The shaped weight of HueShift: linear for red and yellow, x^0.8 for green, x^0.6 for cyan and violet,
// sqrt for blue, the shaped ones looked up at trunc(65535 (1 - d / 30)).
inline float shiftWeight(const SectorOf& s)
{
    // A distance of 15 gives about 0.5, and 30 gives about 0.
    const float linear = 1.0f - s.distance * 0.033333335f;
    switch (s.sector) {
    // These lookups read the tables filled by MP_MT_HueShiftTablesSlice, so they are valid only
    // after that pass.
    case kGreen: return MP_AuxTable[rawTableIndex(65535.0f * linear)];
    case kCyan:
    case kViolet: return MP_CurveTable[rawTableIndex(65535.0f * linear)];
    case kBlue: return sqrtTable()[rawTableIndex(65535.0f * linear)];
    default: return linear;
    }
}

// The turned colour in squared space and the effect strength X of a pixel.
struct Turned {
    float c[3];
    float strength;
};

inline Turned turned(const float* shift, float r, float g, float b)
{
    const MP_HsvDegrees x = MP_hsvDegreesOf(r * r, g * g, b * b);
    const SectorOf s = sectorOf(x.h);
    const float w = shiftWeight(s);
    // The shift comes from the driver as a slider value mapped to -180..180 degrees.
    const float h = MP_wrapHueOnce(x.h + shift[s.sector]);
    const float sat = MP_limitHsvSaturation(x.s);
    Turned out;
    // After the table pass MP_PowTable holds x^0.1, so even low saturation gives a strong effect:
    // 0.5 gives about 0.93.
    out.strength = w * MP_PowTable[rawTableIndex(sat * 65535.0f)];
    // The colour stays in squared space; the workers take square roots through the sqrt table.
    MP_hsvSixthsToRgb(h / 60.0f, sat, x.v, out.c);
    return out;
}

inline float exposeFactor(const float* amount, const MP_Params& p, float r, float g, float b)
{
    const float lum = p.lumr * r + p.lumg * g + p.lumb * b;
    const MP_HsvDegrees x = MP_hsvDegreesOf(r * r, g * g, b * b);
    const SectorOf s = sectorOf(x.h);
    float w = 1.0f - 0.0333333f * s.distance;
    // Clamped so the square root below never sees a negative value.
    w = w < 0.0f ? 0.0f : w;
    const float e = amount[s.sector] * x.s * std::sqrt(w);
    // L / (L + 0.001) brings dark pixels toward 0: L = 0 keeps black, L = 0.001 halves the factor,
    // and L = 1 leaves it almost unchanged.
    return (1.0f + e) * lum / (lum + 0.001f);
}

const float* slidersOf(const TaskFuncParams& t)
{
    return static_cast<const MP_FrameContext*>(t.context)->opValue;
}

}   // namespace

void MP_MT_HueShiftTablesSlice(TaskFuncParams t)
{
    // Four loops, each over the whole range, in the order the tables were always written.
    constexpr double step = 1.5259021893143654e-05;
    for (int i = t.start; i < t.end; ++i) MP_PowTable[i] = static_cast<float>(std::pow(i * step, 0.1));
    for (int i = t.start; i < t.end; ++i) MP_CurveTable[i] = static_cast<float>(std::pow(i * step, 0.6));
    for (int i = t.start; i < t.end; ++i) MP_AuxTable[i] = static_cast<float>(std::pow(i * step, 0.8));
    for (int i = t.start; i < t.end; ++i) MP_DiffWeightTable[i] = static_cast<float>(std::sqrt(i * step));
}

void MP_MT_HueShiftSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const float* shift = slidersOf(t);
    const float* root = sqrtTable();
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float in[3] = {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            const Turned o = turned(shift, in[0], in[1], in[2]);
            // The mix weight on the 16-bit scale: a strength of 1 takes the turned colour
            // completely, and 0 keeps the input.
            const float a = o.strength * 65535.0f;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = MP_FrameStore16(root[rawTableIndex(o.c[ch] * 65535.0f)] * a + in[ch] * (65535.0f - a));
        }
    });
}

void MP_MT_HueShiftBlendSlice(TaskFuncParams t)
{
    const float* shift = slidersOf(t);
    const float* root = sqrtTable();
    MP_PointBlendRows(t, [&](MP_Color3f v, int) {
        const Turned o = turned(shift, v.r, v.g, v.b);
        // The same mix as the plain worker, but on normalised values.
        const float x = o.strength, keep = 1.0f - x;
        return MP_Color3f{x * root[rawTableIndex(o.c[0] * 65535.0f)] + keep * v.r,
                          x * root[rawTableIndex(o.c[1] * 65535.0f)] + keep * v.g,
                          x * root[rawTableIndex(o.c[2] * 65535.0f)] + keep * v.b};
    });
}

void MP_MT_HueExposeSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const float* amount = slidersOf(t);
    const MP_Params& p = *t.params;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float in[3] = {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])};
            const float q = exposeFactor(amount, p, in[0], in[1], in[2]);
            // Clamped to 0..1 before conversion, since positive amounts can push channels past 1.
            for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FloatToUShort(MP_fclamp(in[ch] * q, 0.0f, 1.0f));
        }
    });
}

void MP_MT_HueExposeBlendSlice(TaskFuncParams t)
{
    const float* amount = slidersOf(t);
    const MP_Params& p = *t.params;
    MP_PointBlendRows(t, [&](MP_Color3f v, int) {
        const float q = exposeFactor(amount, p, v.r, v.g, v.b);
        return MP_Color3f{MP_fclamp(v.r * q, 0.0f, 1.0f), MP_fclamp(v.g * q, 0.0f, 1.0f), MP_fclamp(v.b * q, 0.0f, 1.0f)};
    });
}

int MP_MT_calcPixelHueShift(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    const MP_PointWorkers workers{6, 7, MP_MT_HueShiftSlice, MP_MT_HueShiftBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        // A slider value of 0 gives -180 degrees, 0.5 gives 0, and 1 gives +180.
        for (int k = 0; k < 6; ++k) MP_NeighbourhoodCtx.opValue[k] = params->p[k][0] * 360.0f - 180.0f;
        MP_FrameRunTablePass(MP_MT_HueShiftTablesSlice, block);
        // Called after the pass, because the table pass overwrote MP_PowTable.
        MP_invalidatePowTables();   // MP_PowTable holds x^0.1 now
    });
}

int MP_MT_calcPixelHueExpose(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    const MP_PointWorkers workers{6, 7, MP_MT_HueExposeSlice, MP_MT_HueExposeBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams&) {
        // A slider value of 0 gives -1, 0.5 gives 0, and 1 gives +1.
        for (int k = 0; k < 6; ++k) MP_NeighbourhoodCtx.opValue[k] = params->p[k][0] * 2.0f - 1.0f;
    });
}

bool MP_RegisterHueToolsDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelHueShift", MP_MT_calcPixelHueShift);
    // Evaluated before && ok, so the second key is registered even if the first one failed.
    ok = MP_RegisterDriver("MP_calcPixelHueExpose", MP_MT_calcPixelHueExpose) && ok;
    return ok;
}
