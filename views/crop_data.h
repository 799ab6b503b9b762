#pragma once

// The crop record the crop window hands to its callers (the result writer, the series crop). The crop
// rectangle travels normalised to the image (0..1 on both axes), so one record applies to an image of any
// size. A plain value: copying it copies every field, and it owns its two strings.

#include "helper/maths.h"
#include "helper/ranged_values.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cmath>

// The chosen aspect-ratio preset with its two ratio numbers, and the image's own ratio.
class CAspectRatio
{
public:
    // Stored as an int: preset values run 0..71; the named ones are those the crop record itself uses.
    enum ERatios : int {
        eFREE = 0,
        eORIGINAL = 1,
        eUSER = 2,
        // Photo prints in centimetres.
        ePRINT_10X7, ePRINT_7X10, ePRINT_13X9, ePRINT_9X13, ePRINT_13X10, ePRINT_10X13, ePRINT_15X10,
        ePRINT_10X15, ePRINT_18X13, ePRINT_13X18, ePRINT_19X13, ePRINT_13X19, ePRINT_24X18, ePRINT_18X24,
        ePRINT_30X20, ePRINT_20X30,
        // Medium format.
        eMEDIUM_SMALLEST, eMEDIUM_SMALLEST_PORTRAIT, eMEDIUM_CLASSIC, eMEDIUM_RECTANGULAR,
        eMEDIUM_RECTANGULAR_PORTRAIT, eMEDIUM_LARGE, eMEDIUM_LARGE_PORTRAIT,
        // Pocket and small films.
        ePOCKET_FILM, ePOCKET_FILM_PORTRAIT, eCARTRIDGE_FILM, eHALF_FRAME, eSUBMINIATURE,
        eSUBMINIATURE_PORTRAIT,
        // Portrait ratios.
        ePORTRAIT_2_1, ePORTRAIT_1_2, ePORTRAIT_3_2, ePORTRAIT_2_3, ePORTRAIT_4_3, ePORTRAIT_3_4,
        // Paper formats.
        ePAPER_A4, ePAPER_A4_PORTRAIT, ePAPER_B4, ePAPER_B4_PORTRAIT, ePAPER_C4, ePAPER_C4_PORTRAIT,
        ePAPER_D4, ePAPER_D4_PORTRAIT,
        // Golden ratio.
        eGOLDEN, eGOLDEN_PORTRAIT,
        // Postcards.
        ePOSTCARD, ePOSTCARD_PORTRAIT, ePOSTCARD_LARGE, ePOSTCARD_LARGE_PORTRAIT, ePOSTCARD_US,
        ePOSTCARD_US_PORTRAIT, ePOSTCARD_US_LARGE, ePOSTCARD_US_LARGE_PORTRAIT,
        // Monitors.
        eMONITOR_3_2, eMONITOR_2_3, eMONITOR_4_3, eMONITOR_3_4, eMONITOR_5_3, eMONITOR_3_5, eMONITOR_5_4,
        eMONITOR_4_5, eMONITOR_16_9, eMONITOR_9_16, eMONITOR_16_10, eMONITOR_10_16, eMONITOR_17_10,
        eMONITOR_10_17, eMONITOR_25_16, eMONITOR_16_25,
    };
    static constexpr int kPresetCount = 72;
    static_assert(eMONITOR_16_25 == kPresetCount - 1, "one enumerator per preset");

    // The ratio numbers are typed by the user and read from files: keep them inside what the value boxes
    // can show, so a ratio is never 0 or negative.
    static constexpr float kMinValue = 1.0f;
    static constexpr float kMaxValue = 999.99f;

    // fWidth and fHeight clamped to [1, 999.99]; eRatio stored as given. A non-finite number is refused:
    // the clamp would keep a NaN, so the whole ratio stays as it was.
    void SetValues(float width, float height, ERatios ratio)
    {
        if (!std::isfinite(width) || !std::isfinite(height)) return;
        fWidth = Helper::Clamp(width, kMinValue, kMaxValue);
        fHeight = Helper::Clamp(height, kMinValue, kMaxValue);
        eRatio = ratio;
    }

    // fWidth and fHeight become -1, then, for a preset value, the preset's numbers (the image's own ratio
    // for eORIGINAL) with eRatio = ratio. A value outside the presets leaves -1, -1 and eRatio as it was.
    void SetRatio(ERatios ratio);

    static bool IsPreset(int value) { return value >= 0 && value < kPresetCount; }
    // The preset's description: translation keys joined by "___SPACE___", built once and never translated
    // (the shown text translates each part). Empty outside the presets.
    static QString Description(int value);
    // Whether the preset list draws a separator line before the entry of this value.
    static bool SeparatorBefore(int value);

    // Item data of the preset list: the value travels as this registered type.
    static void RegisterMetaType();
    static QVariant ToVariant(ERatios ratio);
    // The value held by data: the stored enumerator, the int of a built-in number type, else 0.
    static int FromVariant(const QVariant& data);

    ERatios eRatio = eFREE;
    float fOriginalWidth = 1.0f;    // image width / height when that is at least 1, else 1
    float fOriginalHeight = 1.0f;   // 1, or image height / width for a portrait image
    float fWidth = 1.0f;            // 1..999.99
    float fHeight = 1.0f;           // 1..999.99
};

struct SCropData {
    SCropData()
    {
        rectCrop.SetRanges(0.0f, 1.0f, 0.0f, 1.0f);
        aspectRatio.fOriginalWidth = 1.0f;
        aspectRatio.fOriginalHeight = 1.0f;
        aspectRatio.eRatio = CAspectRatio::eFREE;
        Reset();
    }

    // Back to "no crop, no subtitle". The image's own ratio is left alone: only the crop window knows the
    // image and recomputes it.
    void Reset()
    {
        bCropUsed = false;
        rectCrop.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
        fAspect = -1.0f;
        fHelperValue = -1.0f;
        bCenterMark = false;
        bCenterCrop = false;
        bHelperFlipX = false;
        bHelperFlipY = false;
        iHelperType = 0;
        aspectRatio.SetValues(-1.0f, -1.0f, CAspectRatio::eFREE);   // clamped to 1 : 1
        bTextBottom = true;
        bTextBackground = false;
        iTextSize = 1;
        strText.clear();
        strFont = QStringLiteral("Arial");
    }

    bool bCropUsed;
    Helper::CRangedRect<float> rectCrop;   // left, top, right, bottom as fractions of the image, ranges [0, 1]
    float fAspect;                         // width / height of the chosen ratio; not above 0 means free
    float fHelperValue;                    // section-line fraction: 0.38196602 golden, 0.33333334 thirds
    bool bCenterMark;
    bool bCenterCrop;
    bool bHelperFlipX;
    bool bHelperFlipY;
    int iHelperType;                       // 0 none, 1 section lines, 2 golden spiral
    CAspectRatio aspectRatio;
    bool bTextBottom;                      // subtitle at the bottom (true) or at the top
    bool bTextBackground;                  // darkened box behind the subtitle
    int iTextSize;                         // 0 small, 1 medium, 2 large
    QString strText;                       // subtitle; empty: none
    QString strFont;                       // font family of the subtitle
};

Q_DECLARE_METATYPE(CAspectRatio::ERatios)

// What the crop window hands back: cancelled until the user accepts, and the record.
struct SCropResult {
    bool bCancelled = true;
    SCropData cropData;
};
