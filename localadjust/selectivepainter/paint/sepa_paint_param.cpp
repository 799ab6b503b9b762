/*
 * Builds and converts one mask's brush record. The presets fill the default values, and Reset and
 * InitBrushRange set the pixel range that the relative brush size spans. GetBrushSettings turns
 * the current relative values into the engine's settings. Every relative value passes through
 * Finite01 on the way in and again on the way out, so a stored value outside 0..1, or one that is
 * not a number, never reaches the engine as such.
 */
#include "sepa_paint_param.h"

#include "common/log.h"
#include "helper/colours.h"
#include "helper/maths.h"

#include <cmath>

namespace {

// A value that is not a number would pass a clamp unchanged and reach the engine.
float Finite01(float value) { return std::isnan(value) ? 0.0f : Helper::Clamp(value, 0.0f, 1.0f); }

// Scales rel within min..max after limiting it to 0..1. For example, with min 0.2 and max 0.6, rel
// 0.5 gives 0.4, rel 2 gives 0.6, and a rel that is not a number gives 0.2. The outer clamp keeps
// the result inside the range despite float rounding.
float Map(float min, float max, float rel) { return Helper::Clamp(min + (max - min) * Finite01(rel), min, max); }

// The brush size a size slider at v (1..100) stands for, rounded once to single precision (a float
// subtraction first would land one step lower for v = 50); v = 100 gives slightly more than 1.
float SizeOfSlider(int v) { return float((double(v) - 0.99) / 99.0); }

// The size 1.0001 from a slider at 100 is limited to 1 here, so the composite preset spans the
// whole brush range.
SSePa_PaintValues Preset(float size, float opacity, float edge, float softness, float tolerance)
{
    SSePa_PaintValues v;
    v.m_fBrushSizeRel = Finite01(size);
    v.m_fOpacityRel = Finite01(opacity);
    v.m_fEdgeDetectRel = Finite01(edge);
    v.m_fSoftnessRel = Finite01(softness);
    v.m_fToleranceRel = Finite01(tolerance);
    return v;
}

}  // namespace

CSePa_PaintParam::CSePa_PaintParam(int kind, int index, const SSePa_PaintValues& presetValues)
    : SSePa_ParamBase(kind, index, true), current(presetValues), defaults(presetValues)
{
}

SSePa_PaintValues CSePa_PaintParam::StandardDefaults() { return Preset(SizeOfSlider(50), 0.5f, 0.5f, 0.5f, 0.5f); }

SSePa_PaintValues CSePa_PaintParam::Standard12Defaults()
{
    return Preset(SizeOfSlider(15), 0.75f, 0.0f, 0.5f, 0.505f);
}

SSePa_PaintValues CSePa_PaintParam::Standard13Defaults()
{
    return Preset(SizeOfSlider(75), 0.5f, 0.65f, 1.0f, 0.5f);
}

SSePa_PaintValues CSePa_PaintParam::CompositeDefaults()
{
    return Preset(SizeOfSlider(100), 1.0f, 0.5f, 0.75f, 0.5f);
}

void CSePa_PaintParam::ResetRanges()
{
    fOpacityMin = fEdgeDetectMin = fSoftnessMin = fToleranceMin = 0.0f;
    fOpacityMax = fEdgeDetectMax = fSoftnessMax = fToleranceMax = 1.0f;
}

void CSePa_PaintParam::Reset()
{
    bBrushRangeSet = false;
    bLoaded = false;
    iBrushSizeMin = iBrushSizeMax = kMinBrushPx;
    ResetRanges();
    current = defaults;
}

void CSePa_PaintParam::InitBrushRange(float s)
{
    bBrushRangeSet = true;
    iBrushSizeMin = kMinBrushPx;
    // A size fraction s of 0.3 gives round(307.2) = 307, so the range becomes 2..307. A value that
    // is not a number gives 0 and then the minimum of 2.
    const int max = Helper::RoundToInt((std::isnan(s) ? 0.0f : s) * float(kMaxBrushPx));
    iBrushSizeMax = Helper::Clamp(max, kMinBrushPx, kMaxBrushPx);
    ResetRanges();
}

void CSePa_PaintParam::SetBrushSizeRel(float rel)
{
    LogPrintf("CSePa_PaintParam::SetBrushSizeRel() -> %g\n", double(rel));
    current.m_fBrushSizeRel = Finite01(rel);
}

int CSePa_PaintParam::BrushSizePx() const
{
    return Helper::Interpolate(iBrushSizeMin, iBrushSizeMax, Finite01(current.m_fBrushSizeRel));
}

SSePa_BrushSettings CSePa_PaintParam::GetBrushSettings() const
{
    SSePa_BrushSettings s;
    s.iPickMode = current.m_bPickLuminanceEnabled ? 2 : 1;
    s.iBrushMode = current.m_bRayCastEnabled ? 1 : 2;
    s.iBrushSize = BrushSizePx();
    s.fBrushSize = Helper::Clamp(float(s.iBrushSize) / float(kMaxBrushPx), 0.0f, 1.0f);
    s.fOpacity = Map(fOpacityMin, fOpacityMax, current.m_fOpacityRel);
    s.fEdgeDetect = Map(fEdgeDetectMin, fEdgeDetectMax, current.m_fEdgeDetectRel);
    s.fSoftness = Map(fSoftnessMin, fSoftnessMax, current.m_fSoftnessRel);
    s.fTolerance = Map(fToleranceMin, fToleranceMax, current.m_fToleranceRel);
    return s;
}
