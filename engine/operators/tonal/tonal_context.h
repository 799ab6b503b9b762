#pragma once

// The tonal module's one process-wide task block and work context. Only one engine operation runs at a
// time, so every tonal driver fills the fields its workers read before it starts them, and no worker
// writes the context. The common head (width, height, kernel radius, table factor) comes first.
//
// Each operator group owns one section below and adds only there.

#include "mp_tasks.h"

struct MP_TonalContext : MP_WorkContext {
    // --- shared by every group ---
    unsigned short* src = nullptr;
    unsigned short* dst = nullptr;
    int srcBpp = 6;
    int dstBpp = 6;
    MP_Params* params = nullptr;

    // --- statistics and chain steps ---
    const unsigned short* statSrc = nullptr;   // image measured, or `before` of the intensity blend
    int statStep = 1;                          // sampling step of the estimators
    float* statPartials = nullptr;             // one float partial sum per task, indexed by band
    int stepKind = 0;                          // grey colour space 1..4 or HSL blend kind 0..4
    float stepFilter[3] = {0.0f, 0.0f, 0.0f};  // grey conversion filter weights R, G, B
    float stepStrength = 0.0f;                 // HSL blend strength
    int stepFactor13 = 0;                      // intensity blend factor, 13-bit fixed point

    // --- mask helpers and mask operators ---
    const unsigned short* maskFirst = nullptr;  // RGB48 read: the blend's `first`, the operators' source
    unsigned short* maskImage = nullptr;        // RGB48 written: the blend's `second`, the overlay's image
    unsigned short* maskOut = nullptr;          // mask written
    const unsigned short* maskIn = nullptr;     // mask or grey plane read
    int maskFlag = 0;                           // normalisation minimum, overlay weight or operator kind
    int maskRange = 0;                          // normalisation range (maximum - minimum)
    float maskCurveG = 0.0f;                    // offset g of the response curve / detail index
    float maskCurveE = 1.0f;                    // exponent of the response curve
    float maskAmount = 0.0f;                    // "Luminanz addieren" amount a
    float maskInvertSign = 1.0f;                // detail mask: complement when negative
    float maskArg[3] = {0.0f, 0.0f, 0.0f};      // colour (r, g, b) or black/white of MinMax
    int maskBandMin[32] = {};                   // normalisation: per-band minimum
    int maskBandMax[32] = {};                   // normalisation: per-band maximum

    // --- black and white points, weighted black and white point, tonal blend step ---
};

extern MP_TonalContext MP_TonalCtx;
extern TaskFuncParams MP_TonalBlock;
