#pragma once

// The record one run of the selective painter's effect pass works from. The painter fills it from its masks and
// paint parameters; the post-processing chain copies the painter's prepared record and points it at its own image.
// It lives in memory only (never written to a file), so ints and floats are 32 bits and pointers native.
//
// Ranges are those the preparer produces; the pass relies on them except where noted in sp_effects.h.

// Local effects, by the index a standard mask's layer effect carries.
enum MP_SPEffect {
    eFX_ORIGINALBLEND = 0,       // blend towards the unprocessed image
    eFX_EXPOSE = 1,              // darken by a fourth power
    eFX_EXPOSE_NEG = 2,          // brighten by a fourth root
    eFX_COLORINTENSITY = 3,      // more saturation
    eFX_COLORINTENSITY_NEG = 4,  // less saturation
    eFX_COLORSHIFT = 5,          // colour from the unprocessed image, brightness kept
    eFX_SHARPEN = 6,             // local-contrast sharpening
    eFX_BLUR = 7,                // blend towards a box-blurred image
    eFX_DETAILS = 8,             // detail enhancement against a blurred luminance
    eFX_DETAILS_NEG = 9,         // detail softening
    eFX_CONTRAST = 10,           // contrast up around mid grey
    eFX_CONTRAST_NEG = 11,       // contrast down around mid grey
    eFX_REDEYES = 12,            // red pulled towards the mean of green and blue
    eFX_BEAUTY = 13,             // skin softening
};

constexpr int MP_SP_EFFECT_COUNT = 14;
constexpr int MP_SP_COMPOSITE_COUNT = 4;
constexpr int MP_SP_TEXTURE_COUNT = 16;
constexpr int MP_SP_TEXTURE_SLOTS = 1024;   // a texture mask runs only for a registry slot below this

struct MP_SPEffectParams {
    int iBrushX;                  // brush centre in mask pixels; a negative value in either means the whole image
    int iBrushY;
    float fBrushScale;            // the window reaches trunc(512 x factor) mask pixels to each side of the centre
    int iWidth;                   // output size, also of pOriginal, pSource and pDest
    int iHeight;
    const unsigned short* pOriginal;   // RGB48, the chain's unprocessed input at output size
    const unsigned short* pSource;     // RGB48, copied into pDest over the window first; Blur blurs it
    unsigned short* pDest;             // RGB48, changed in place; may be pSource
    int iMaskWidth;               // size of every mask and composite image
    int iMaskHeight;

    const unsigned short* pMask[MP_SP_EFFECT_COUNT];   // Grey16, null = effect off
    int bActive[MP_SP_EFFECT_COUNT];                   // the effect runs only when exactly 1
    float fIntensity[MP_SP_EFFECT_COUNT];              // 0..1; runs only above 0

    const unsigned short* pComMask[MP_SP_COMPOSITE_COUNT];
    const unsigned short* pComImage[MP_SP_COMPOSITE_COUNT];   // RGB48, iMaskWidth x iMaskHeight
    int bComActive[MP_SP_COMPOSITE_COUNT];
    float fComIntensity[MP_SP_COMPOSITE_COUNT];
    float fComZoom[MP_SP_COMPOSITE_COUNT];        // 0.5..1.5
    float fComScrollH[MP_SP_COMPOSITE_COUNT];     // -1..1
    float fComScrollV[MP_SP_COMPOSITE_COUNT];     // -1..1
    int bComTiling[MP_SP_COMPOSITE_COUNT];        // repeat the composite image
    float fComLuminance[MP_SP_COMPOSITE_COUNT];   // 0.1..1.9
    int bComAutoAspect[MP_SP_COMPOSITE_COUNT];    // aspect from the composite image's own size
    float fComAspect[MP_SP_COMPOSITE_COUNT];      // 0.1..1.9
    int iComOriginalWidth[MP_SP_COMPOSITE_COUNT];    // size of the composite image as loaded
    int iComOriginalHeight[MP_SP_COMPOSITE_COUNT];
    int iComLayerFX[MP_SP_COMPOSITE_COUNT];       // layer method, 0 = plain

    const unsigned short* pTxtMask[MP_SP_TEXTURE_COUNT];
    int bTxtActive[MP_SP_TEXTURE_COUNT];
    float fTxtIntensity[MP_SP_TEXTURE_COUNT];
    int iTxtTextureIdx[MP_SP_TEXTURE_COUNT];      // texture registry slot, 0..1023
    int iTxtTextureQuality[MP_SP_TEXTURE_COUNT];  // 0..4
    int iTxtReserved[MP_SP_TEXTURE_COUNT];        // not read
    float fTxtScale[MP_SP_TEXTURE_COUNT];         // 1..20
    float fTxtScaleH[MP_SP_TEXTURE_COUNT];        // -1..1 (this and the next five)
    float fTxtScaleV[MP_SP_TEXTURE_COUNT];
    float fTxtPerspectiveH[MP_SP_TEXTURE_COUNT];
    float fTxtPerspectiveV[MP_SP_TEXTURE_COUNT];
    float fTxtOffsetH[MP_SP_TEXTURE_COUNT];
    float fTxtOffsetV[MP_SP_TEXTURE_COUNT];
    float fTxtLuminance[MP_SP_TEXTURE_COUNT];     // 0..2
    float fTxtContrast[MP_SP_TEXTURE_COUNT];      // -1..1
    float fTxtGammaR[MP_SP_TEXTURE_COUNT];        // 0..1 (and the next two)
    float fTxtGammaG[MP_SP_TEXTURE_COUNT];
    float fTxtGammaB[MP_SP_TEXTURE_COUNT];
    float fTxtColorSource[MP_SP_TEXTURE_COUNT];   // 0..1
    float fTxtSpecularity[MP_SP_TEXTURE_COUNT];   // 1..256
    float fTxtImageStructure[MP_SP_TEXTURE_COUNT];   // 0..2
    float fTxtDistortH[MP_SP_TEXTURE_COUNT];      // -1..1
    float fTxtDistortV[MP_SP_TEXTURE_COUNT];
    int iTxtLayerFX[MP_SP_TEXTURE_COUNT];         // layer method, 0 = plain
};
