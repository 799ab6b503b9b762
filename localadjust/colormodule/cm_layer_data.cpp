/*
 * Holds the state of one colour layer and keeps its derived values consistent. Reset clears the
 * flags and settings, then builds the source through SetSourceColor, SetSource and UpdateCentres,
 * and takes the reset and target values from the result. SetSource turns a centre plus offsets
 * into hue and saturation ranges, and UpdateCentres then recomputes the centres from those ranges.
 */
#include "cm_layer_data.h"

#include "helper/maths.h"

namespace ColorModule {

void SLayerData::Reset()
{
    bActive = false;
    bShowMask = false;
    bSrcParamsShown = false;
    bSrcUnpicked = true;
    bDstUnset = true;
    SrcPoint = QPointF(-1.0, -1.0);
    DstPoint = QPointF(-1.0, -1.0);
    Settings = SLayerSettings{};
    Settings.fSoftness = 0.5f;
    Settings.fDstSatContrast = 0.5f;
    Settings.fDstValContrast = 0.5f;
    // This must come after the Settings reset. For pure red, the source becomes hue 0.95 to 0.05
    // and saturation 0.8 to 1, and the saturation centre is derived as 0.9.
    SetSourceColor(QColor(255, 0, 0), QPointF(-1.0, -1.0));
    SLayerSettings& s = Settings;
    // The reset values are read only after SetSourceColor, so they hold the derived centres rather
    // than the raw colour.
    s.fSrcHueReset = Helper::Clamp(s.fSrcHue, 0.0f, 1.0f);
    s.fSrcSatReset = Helper::Clamp(s.fSrcSat, 0.0f, 1.0f);
    s.fSrcValReset = Helper::Clamp(s.fSrcVal, 0.0f, 1.0f);
    // The target starts at the source centre: a fresh layer moves nothing.
    s.fDstHue = s.fDstHueReset = Helper::Clamp(s.fSrcHue, 0.0f, 1.0f);
    s.fDstSat = s.fDstSatReset = Helper::Clamp(s.fSrcSat, 0.0f, 1.0f);
    s.fDstVal = s.fDstValReset = Helper::Clamp(s.fSrcVal, 0.0f, 1.0f);
}

void SLayerData::SetSourceColor(const QColor& colour, const QPointF& point)
{
    // An achromatic colour reports hue -1; SetSource clamps it to red.
    SetSource(colour.hsvHueF(), colour.hsvSaturationF(), colour.valueF(), -0.05f, 0.05f, -0.2f, 0.2f);
    SrcPoint = point;
}

void SLayerData::SetSource(float hue, float sat, float val, float hueFromOffset, float hueToOffset,
                           float satFromOffset, float satToOffset)
{
    SLayerSettings& s = Settings;
    s.fSrcHue = Helper::Clamp(hue, 0.0f, 1.0f);
    s.fSrcSat = Helper::Clamp(sat, 0.0f, 1.0f);
    s.fSrcVal = Helper::Clamp(val, 0.0f, 1.0f);
    // The offsets wrap around red. For hue 0.02 with offset -0.05, the start becomes 0.97 and lies
    // above the end at 0.07.
    s.fSrcHueFrom = Helper::Clamp(Helper::WrapToRange(s.fSrcHue + hueFromOffset, 0.0f, 1.0f, true), 0.0f, 1.0f);
    s.fSrcHueTo = Helper::Clamp(Helper::WrapToRange(s.fSrcHue + hueToOffset, 0.0f, 1.0f, true), 0.0f, 1.0f);
    // A saturation range reaching down to grey would select the unreliable hues of near-grey pixels.
    s.fSrcSatFrom = Helper::Clamp(s.fSrcSat + satFromOffset, 0.1f, 1.0f);
    s.fSrcSatTo = Helper::Clamp(s.fSrcSat + satToOffset, 0.1f, 1.0f);
    UpdateCentres();
}

void SLayerData::SetDestination(const QColor& colour, const QPointF& point)
{
    Settings.fDstHue = Helper::Clamp(colour.hsvHueF(), 0.0f, 1.0f);
    Settings.fDstSat = Helper::Clamp(colour.hsvSaturationF(), 0.0f, 1.0f);
    DstPoint = point;
}

void SLayerData::UpdateCentres()
{
    SLayerSettings& s = Settings;
    // For a range through red, the end is lifted by one before averaging. From 0.9 to 0.2 gives
    // (0.2 + 1 + 0.9) / 2 = 1.05, which wraps to 0.05.
    if (s.fSrcHueTo < s.fSrcHueFrom)
        s.fSrcHue = Helper::WrapToRange((s.fSrcHueTo + 1.0f + s.fSrcHueFrom) / 2.0f, 0.0f, 1.0f, true);
    else
        s.fSrcHue = (s.fSrcHueFrom + s.fSrcHueTo) / 2.0f;
    s.fSrcSat = (s.fSrcSatFrom + s.fSrcSatTo) / 2.0f;
}

float HueRangeWidth(float from, float to)
{
    from = Helper::Clamp(from, 0.0f, 1.0f);
    to = Helper::Clamp(to, 0.0f, 1.0f);
    // From 0.95 to 0.05 gives 1.05 - 0.95 = 0.1. Equal ends give width 0.
    if (to < from)
        to += 1.0f;
    return Helper::Clamp(to - from, 0.0f, 1.0f);
}

}   // namespace ColorModule
