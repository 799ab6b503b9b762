#pragma once

// The hdr module's task block and context. Each operator group keeps its own section of fields here; a
// group's band workers read only the frame's common header and their own section.

#include "driver_frame.h"
#include "raw_prepass.h"
#include "retinex.h"

struct MP_HdrContext : MP_FrameContext {
    // --- fusion weights and focus stacking ---
    // The frame header holds the first fields of this module: width, height, kernelRadius (k), loopStep (s),
    // sourcePixels (the RGB48 exposure) and imagePixels (the weight map written).
    float fusionDaynight = 0.0f;                // delta, row 3
    float fusionWeight = 1.0f;                  // omega = (2 p[2][0])^3
    float fusionThreshold = 0.0f;               // focus stacking: tau, subtracted before the clamp
    float fusionPower = 1.0f;                   // beta = (1 - p[1][0]) x 1.99 + 0.001 (1.999 log-linear)
    float fusionGlobalEv = 1.0f;                // gamma, row 5
    int fusionLevelCount = 0;                   // focus pyramid: levels accumulated (3), or the repeat of a map
    unsigned short* fusionPlane16 = nullptr;    // weight table (lookups) or a 16-bit level plane
    int* fusionAccumulation = nullptr;          // focus pyramid: per-pixel sum of the level maps
    void* fusionPairPlane = nullptr;            // bilateral: two 32-bit values per pixel (int or float)
    float* fusionSquareTable = nullptr;         // log-linear: 524,288 squared log differences
    float* fusionPlaneA = nullptr;              // gradient energy E, or the focus measure plane (M, Rb pairs)
    float* fusionPlaneB = nullptr;              // gradient energy E4 (four-column sums of E)
    unsigned short fusionConstant = 1;          // constant weight: the encoded value every pixel gets
    // --- local tone mappers (the tone-mapping frame and its operators) ---
    float tmStrength = 0.0f;             // the operator's strength s
    float tmMicrodetail = 0.0f;          // p[4][0], kept with the run, read by no formula
    float tmDetail = 0.0f;               // p[3][0], kept with the run, read by no formula
    float tmLicomp = 0.0f;               // p[2][0]: exponent and onset of the tone compression
    float tmLumWeights[3] = {};          // the record's luminance weights (damping)
    int tmEdgeProtect = 0;               // 1 when tmedgeprotectmul >= 0.001
    float tmOpValue[8] = {};             // an operator's own values, as its policy names them
    // --- exposure synthesis (source at sourcePixels, destination at imagePixels) ---
    float synSigma = 0.0f;                  // synthetic exposure: strength, 0..1 from the distance to 0.5
    float synExponent = 1.0f;               // synthetic exposure: e, the table holds luminance^(e - 1)
    float reInverseOld = 1.0f;              // re-exposure: 1 / a of the old exposure value
    float reNew = 1.0f;                     // re-exposure: b of the new one
    unsigned short* reTable = nullptr;      // re-exposure: 65,536 entries, one call's heap block
    // --- threshold bitmaps: the 180-degree orientation check ---
    const unsigned char* symmetryA = nullptr;   // the bitmap compared as it is and turned
    const unsigned char* symmetryB = nullptr;   // the bitmap whose rows the bands split
    long long* symmetryCounts = nullptr;        // two per band (same, rotated); -1 until the band ran
    // --- RAW pre-pass (source at sourcePixels, scratch at imagePixels, window radius in kernelRadius) ---
    float preSmoothing = -1.0f;                 // d; negative switches the smoothing off
    float preWhite[3] = {1.0f, 1.0f, 1.0f};     // white value vR, vG, vB
    float preDark = 0.0f;                       // delta, weight of the dark-area step
    // --- RAW geometry (source at sourcePixels, scratch at imagePixels) ---
    MP_RAWGeometryDerived rawGeometry;          // the rows' derived values
    float rawScale = 1.0f;                      // zoom of the pass: trial scale S, or p[4][0] + f
    int* rawSlots = nullptr;                    // frame test: MP_RAW_GEOMETRY_SLOTS counts in the driver's buffer
    // --- Retinex (source at sourcePixels, destination at imagePixels, the Retinex result at secondImage) ---
    float* rtxInput = nullptr;            // input plane: the channel or luminance, blurred in place scale by scale
    float* rtxIntermediate = nullptr;     // the row pass's output, the column pass's input
    float* rtxSums = nullptr;             // three floats per pixel: log sums, then the restored values
    unsigned short* rtxResult = nullptr;  // the Retinex result the normalisation writes
    const unsigned short* rtxColourMap = nullptr;   // LumRetinex: per-pixel weights, null = the record's
    MP_GaussCoefs rtxCoefs{};             // the current scale's coefficients
    int rtxChannel = 0;                   // channel of the pass (0..2)
    int rtxLineLength = 0;                // samples per line of the blur pass
    int rtxLineStep = 1;                  // floats between samples of a line
    int rtxLineStride = 0;                // floats between first samples of adjacent lines
    float rtxWeight = 1.0f;               // w = 1 / S
    float rtxLow = 0.0f;                  // window low end
    float rtxWindowScale = 1.0f;          // 65535 / window width
    float rtxAmount = 0.0f;               // A, the mask table's factor
};

extern MP_HdrContext MP_HdrCtx;
extern TaskFuncParams MP_HdrBlock;
