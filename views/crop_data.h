#pragma once

// The crop record the crop window hands to its callers (the result writer, the series crop). The crop
// rectangle travels normalised to the image (0..1 on both axes), so one record applies to an image of any
// size. A plain value: copying it copies every field, and it owns its two strings.

#include "helper/maths.h"
#include "helper/ranged_values.h"

#include <QString>

// The chosen aspect-ratio preset with its two ratio numbers, and the image's own ratio.
class CAspectRatio
{
public:
    // Stored as an int: preset values run 0..71; the named ones are those the crop record itself uses.
    enum ERatios : int {
        eFREE = 0,
        eORIGINAL = 1,
        eUSER = 2,
    };

    // The ratio numbers are typed by the user and read from files: keep them inside what the value boxes
    // can show, so a ratio is never 0 or negative.
    static constexpr float kMinValue = 1.0f;
    static constexpr float kMaxValue = 999.99f;

    // fWidth and fHeight clamped to [1, 999.99]; eRatio stored as given.
    void SetValues(float width, float height, ERatios ratio)
    {
        fWidth = Helper::Clamp(width, kMinValue, kMaxValue);
        fHeight = Helper::Clamp(height, kMinValue, kMaxValue);
        eRatio = ratio;
    }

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
