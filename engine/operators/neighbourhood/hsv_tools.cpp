/*
 * Applies hue, saturation and value shifts pixel by pixel. A setup callback passed to MP_PointRun
 * turns the slider rows into opValue slots of MP_NeighbourhoodCtx; a plain or blending worker then
 * runs over the bands. Each worker builds its Shift (and Target) once per task, converts each
 * pixel to degrees HSV, shifts and limits it, and converts it back. HSL weights the shifted colour
 * by MP_CurveTable, filled by the gradation table pass in its setup; AdjustHSL weights the shifts
 * by closeness to the target and reads no curve.
 */
#include "hsv_tools.h"

#include "blend_rows.h"
#include "colour_frame.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "hsv_step.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"
#include "slice_workers.h"

#include <cmath>

namespace {

// kTarget takes three slots, 4..6, for the target's red, green and blue.
enum Slot { kHue = 0, kSaturation = 1, kValue = 2, kTolerance = 3, kTarget = 4 };

struct Shift {
    float dh, ds, dv;
};

// The hue slot holds a fraction of a turn: a slider at 0.75 stores 0.25, which becomes a 90 degree
// shift.
Shift shiftOf(const MP_FrameContext& c)
{
    return {c.opValue[kHue] * 360.0f, c.opValue[kSaturation], c.opValue[kValue]};
}

// The shifted colour of (r, g, b) with the weight 1.
inline void hslShift(const Shift& sh, float r, float g, float b, float* out)
{
    const MP_HsvDegrees x = MP_hsvDegreesOf(r, g, b);
    const float v = MP_fclamp(x.v + sh.dv, 0.0f, 1.0f);
    const float s = MP_limitHsvSaturation(x.s + sh.ds);
    const float h = MP_wrapHueOnce(x.h + sh.dh);
    // 0.016666666 is 1/60, turning degrees into sixths: 90 degrees becomes 1.5, sector 1.
    MP_hsvSixthsToRgb(h * 0.016666666f, s, v, out);
}

// The mask weight of the unchanged pixel, then the mix of the shifted and the source colour.
inline MP_Color3f hslColour(const Shift& sh, const MP_Params& p, float r, float g, float b)
{
    float o[3];
    hslShift(sh, r, g, b, o);
    const float lum = p.lumr * r + p.lumg * g + p.lumb * b;
    // Weights summing above 1 would wrap a bright pixel to the dark end of the curve: limited instead.
    const float w = MP_CurveTable[colour_frame::rawTableIndex(lum * 65535.0f)];
    // w is the share of the shifted colour, taken from the source pixel's luminance. A w of 0.25
    // gives 0.25 shifted plus 0.75 source per channel.
    const float keep = 1.0f - w;
    return {w * o[0] + keep * r, w * o[1] + keep * g, w * o[2] + keep * b};
}

struct Target {
    MP_HsvDegrees hsv;
    float tol;
};

Target targetOf(const MP_FrameContext& c)
{
    const float* t = c.opValue + kTarget;
    return {MP_hsvDegreesOf(t[0], t[1], t[2]), c.opValue[kTolerance]};
}

inline MP_Color3f adjustColour(const Shift& sh, const Target& t, float r, float g, float b)
{
    const MP_HsvDegrees x = MP_hsvDegreesOf(r, g, b);
    // The hue distance is circular: target 10 and pixel 350 give 340, so d = 20. With tol 0.55, a
    // is (1 - 0.056 - 0.55) / 0.45 ≈ 0.88 before the saturation and value factors. Hues 162
    // degrees or more away get 0; at tol 0.95 only hues closer than 18 degrees move.
    const float dist = std::fabs(t.hsv.h - x.h);
    const float d = std::fmin(dist, 360.0f - dist);
    float a = std::fmax(0.0f, (1.0f - d / 360.0f) - t.tol) / (1.0f - t.tol);
    a = a * (1.0f - std::fabs(t.hsv.s - x.s)) * (1.0f - std::fabs(t.hsv.v - x.v));
    const float v = MP_fclamp(x.v + a * sh.dv * 0.25f, 0.0f, 1.0f);
    // The change scales with the pixel's own saturation: S 0.5 with ds 1 and a 1 gives 1.5,
    // limited to 1.
    const float s = MP_limitHsvSaturation(x.s + 2.0f * a * sh.ds * x.s);
    const float h = MP_wrapHueOnce(x.h + a * sh.dh);
    float o[3];
    MP_hsvSixthsToRgb(h * 0.016666666f, s, v, o);
    return {o[0], o[1], o[2]};
}

void storeColour(MP_Color3f e, unsigned short* d)
{
    d[0] = MP_FloatToUShort(e.r);
    d[1] = MP_FloatToUShort(e.g);
    d[2] = MP_FloatToUShort(e.b);
}

// A hue slider of 0.5 means no shift; saturation and value map 0..1 to -1..1, so 0.5 is neutral
// for them too.
void mapShifts(const MP_Params& p)
{
    float* v = MP_NeighbourhoodCtx.opValue;
    v[kHue] = p.p[0][0] - 0.5f;
    v[kSaturation] = p.p[1][0] * 2.0f - 1.0f;
    v[kValue] = p.p[2][0] * 2.0f - 1.0f;
}

}   // namespace

float MP_AdjustHSLTolerance(float v)
{
    // A preset value above the slider range would make the weight divide by 1 - tol = 0 or less.
    const float clamped = !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v;
    // v 0.5 gives 0.5^0.1 ≈ 0.933, so tol ≈ 0.923; v 1 gives 0.95, the largest value the clamp
    // allows.
    return MP_pow(clamped, 0.1f) * 0.4f + 0.55f;
}

void MP_MT_HSLSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Shift sh = shiftOf(c);
    const MP_Params& p = *t.params;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        // The stride of 3 ushorts treats both images as 16-bit RGB, whatever byte counts the
        // driver received.
        for (int x = 0; x < c.width; ++x, s += 3, d += 3)
            storeColour(hslColour(sh, p, MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])), d);
    });
}

void MP_MT_HSLBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Shift sh = shiftOf(c);
    const MP_Params& p = *t.params;
    MP_PointBlendRows(t, [&](MP_Color3f v, int) { return hslColour(sh, p, v.r, v.g, v.b); });
}

void MP_MT_AdjustHSLSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Shift sh = shiftOf(c);
    const Target target = targetOf(c);   // once per task
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3)
            storeColour(adjustColour(sh, target, MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]),
                                     MP_UShortToFloat(s[2])),
                        d);
    });
}

void MP_MT_AdjustHSLBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Shift sh = shiftOf(c);
    const Target target = targetOf(c);
    MP_PointBlendRows(t, [&](MP_Color3f v, int) { return adjustColour(sh, target, v.r, v.g, v.b); });
}

int MP_MT_calcPixelHSL(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                       MP_Params* params)
{
    const MP_PointWorkers workers{4, 5, MP_MT_HSLSlice, MP_MT_HSLBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams& block) {
        mapShifts(*params);
        MP_FrameRunTablePass(MP_MT_GradationTableSlice, block);   // mask curve of row 3 into MP_CurveTable
    });
}

int MP_MT_calcPixelAdjustHSL(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    // The layer and geometry rows sit one lower than HSL's because of the tolerance row. The setup
    // runs no table pass, since adjustColour reads no curve.
    const MP_PointWorkers workers{5, 6, MP_MT_AdjustHSLSlice, MP_MT_AdjustHSLBlendSlice};
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams&) {
        mapShifts(*params);
        float* v = MP_NeighbourhoodCtx.opValue;
        v[kTolerance] = MP_AdjustHSLTolerance(params->p[3][0]);
        v[kTarget] = params->p[4][2];
        v[kTarget + 1] = params->p[4][3];
        v[kTarget + 2] = params->p[4][4];
    });
}

bool MP_RegisterHsvToolsDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelHSL", MP_MT_calcPixelHSL);
    // The registration call stands before && so the second key is still registered when the first
    // fails.
    ok = MP_RegisterDriver("MP_calcPixelAdjustHSL", MP_MT_calcPixelAdjustHSL) && ok;
    return ok;
}
