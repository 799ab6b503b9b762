#pragma once

// One colour layer of the colour module as its widgets edit it: which source colours it selects (hue and
// saturation ranges with their centres, a source value, a soft edge) and where it moves them (target hue,
// saturation and value, two contrasts). Colour values are 0..1; a hue range whose end lies below its start
// passes through red. The records are copied by plain assignment (copy and paste of a layer) and never stored
// in a file.

#include <QColor>
#include <QPointF>

namespace ColorModule {

struct SLayerSettings {
    bool bInvert = false;          // move every colour except the selected ones
    float fSrcHue = 0.0f;          // centre of the hue range, derived by UpdateCentres
    float fSrcHueFrom = 0.0f;
    float fSrcHueTo = 0.0f;        // below fSrcHueFrom when the range passes through red
    float fSrcHueReset = 0.0f;
    float fSrcSat = 0.0f;          // centre of the saturation range, derived
    float fSrcSatFrom = 0.0f;      // 0.1..1
    float fSrcSatTo = 0.0f;        // 0.1..1
    float fSrcSatReset = 0.0f;
    float fSrcVal = 0.0f;          // darker colours fade out of the selection; the value shift starts here
    float fSrcValReset = 0.0f;
    float fSoftness = 0.0f;        // width of the soft edge, 0.5 by default
    float fDstHue = 0.0f;
    float fDstHueReset = 0.0f;
    float fDstSat = 0.0f;
    float fDstSatReset = 0.0f;
    float fDstVal = 0.0f;
    float fDstValReset = 0.0f;
    float fDstSatContrast = 0.0f;  // 0.5 neutral
    float fDstValContrast = 0.0f;  // 0.5 neutral

    // Every member equal, floats exactly: the layer widget enables its reset button on a difference.
    bool operator==(const SLayerSettings&) const = default;
};

struct SLayerData {
    bool bActive = false;
    bool bSrcUnpicked = true;      // no source colour picked from the image yet
    bool bDstUnset = true;         // no target colour set yet
    bool bShowMask = false;
    bool bSrcParamsShown = false;
    QPointF SrcPoint{-1.0, -1.0};  // image position of the source pick; (-1, -1) when none
    QPointF DstPoint{-1.0, -1.0};
    SLayerSettings Settings;

    SLayerData() { Reset(); }

    // A fresh layer: selects reds (hue 0.95 to 0.05, saturation 0.8 to 1, value 1) and has the neutral target
    // hue 0, saturation 0.9, value 1.
    void Reset();
    // The source range around the colour's hue (+-0.05) and saturation (+-0.2), its value as source value.
    void SetSourceColor(const QColor& colour, const QPointF& point);
    void SetSource(float hue, float sat, float val, float hueFromOffset, float hueToOffset, float satFromOffset,
                   float satToOffset);
    // The target hue and saturation of the colour (an achromatic colour counts hue 0); the target value stays.
    void SetDestination(const QColor& colour, const QPointF& point);
    // The hue and saturation centres from the ranges.
    void UpdateCentres();
};

// The width of a hue range 0..1 through red when to < from; both ends clamped to 0..1 first.
float HueRangeWidth(float from, float to);

}   // namespace ColorModule
