#pragma once

// Every mask's own brush settings: the current and default relative values, the brush diameter range that
// follows the image size, and their conversion into the settings the engine's brush, pick and fill take.
//
// Parameter codes (iCode): 5 standard, 6 composite, 7 texture, 8 depth mask, 0 the fallback record.

#include "sepa_params.h"

struct SSePa_PaintValues
{
    bool operator==(const SSePa_PaintValues&) const = default;

    // The seven keys in the group the caller opened; a missing or unreadable key keeps the current value and
    // the relative values are limited to 0..1.
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);

    bool m_bRayCastEnabled = false;        // brush mode: rays instead of the edge-limited fill
    bool m_bPickLuminanceEnabled = false;  // pick by luminance instead of colour
    float m_fBrushSizeRel = 0.0f;          // 0..1 within the record's brush diameter range
    float m_fOpacityRel = 0.0f;
    float m_fEdgeDetectRel = 0.0f;
    float m_fSoftnessRel = 0.0f;
    float m_fToleranceRel = 0.0f;           // of picks
};

// What the engine is handed: eight 32-bit words.
struct SSePa_BrushSettings
{
    int iPickMode = 1;    // 1 colour, 2 luminance
    int iBrushMode = 2;   // 1 rays, 2 fill
    int iBrushSize = 0;   // diameter in image pixels
    float fBrushSize = 0.0f;   // iBrushSize / 1024, the engine's brush window
    float fOpacity = 0.0f;
    float fEdgeDetect = 0.0f;
    float fSoftness = 0.0f;
    float fTolerance = 0.0f;
};

class CSePa_PaintParam : public SSePa_ParamBase
{
public:
    static constexpr int kMinBrushPx = 2;
    static constexpr int kMaxBrushPx = 1024;   // the engine's brush window

    // The range is 2..2 and not set; the current values are a copy of the defaults.
    CSePa_PaintParam(int kind, int index, const SSePa_PaintValues& defaults);

    // The four presets; each value is limited to 0..1.
    static SSePa_PaintValues StandardDefaults();
    static SSePa_PaintValues Standard12Defaults();
    static SSePa_PaintValues Standard13Defaults();
    static SSePa_PaintValues CompositeDefaults();

    // Range back to 2..2 and not set, not loaded, the relative ranges 0..1, the current values to the defaults.
    void Reset();
    // For an image whose default brush size is s (0..1 of the engine's window): 2..round(s x 1024), at
    // least 2 and at most 1024; marks the range set.
    void InitBrushRange(float s);
    // Logs the value as given and stores it limited to 0..1 (a value that is not a number as 0).
    void SetBrushSizeRel(float rel);
    // The current values within the record's ranges; relative values outside 0..1 give the range's ends and
    // a value that is not a number its start.
    SSePa_BrushSettings GetBrushSettings() const;
    // The brush diameter in pixels of the current size.
    int BrushSizePx() const;

    bool bBrushRangeSet = false;
    // The current values came from a project: saved again even while the range is not set.
    bool bLoaded = false;
    int iBrushSizeMin = kMinBrushPx;
    int iBrushSizeMax = kMinBrushPx;
    float fOpacityMin = 0.0f, fOpacityMax = 1.0f;
    float fEdgeDetectMin = 0.0f, fEdgeDetectMax = 1.0f;
    float fSoftnessMin = 0.0f, fSoftnessMax = 1.0f;
    float fToleranceMin = 0.0f, fToleranceMax = 1.0f;
    SSePa_PaintValues current;
    SSePa_PaintValues defaults;

private:
    void ResetRanges();
};
