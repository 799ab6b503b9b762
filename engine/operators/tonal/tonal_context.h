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
    unsigned short* bwTable = nullptr;          // stretch table(s), 65,536 entries each (R, G, B for the RGB point)
    int bwRGBRule = 0;                          // table rule of the RGB point: factor 1 where the range is empty
    int bwHalf = 0;                             // half-strength stretch: (v + table[v]) >> 1
    int bwMasked = 0;                           // image pass through layer method, opacity and geometry
    int bwGeometryRow = 0;                      // geometry row of the stretch or of the tonal blend step
    int bwLayerMethod = 0;                      // trunc of the combo row's method; 0 = none
    float bwOpacity = 1.0f;                     // 0..1
    int bwGeometryNeeded = 0;                   // the record's geometry_needed after preparation
    const unsigned short* blendProcessed = nullptr;   // processed image P of the tonal blend step
    int* histogram = nullptr;                   // 8 slots of 65,536 counters, one per histogram task

    // --- light and shadow, exposure value, shadow/light balance, channel transforms ---
    float lsLimitH = 1.0f;                      // light/shadow: highlight limit h (0.5..1)
    float lsLimitS = 0.0f;                      // shadow limit s (0..0.5)
    float lsLight = 1.0f;                       // light factor a: the highlight table's exponent is a^2
    float lsShadow = 1.0f;                      // shadow factor b
    float lsExpL = 1.3f;                        // colour light/shadow: exponents eL, eS
    float lsExpS = 1.3f;
    float evEv = 0.0f;                          // exposure: main and fine slider, both -1..1
    float evAdj = 0.0f;
    float evShare = 0.0f;                       // share A of the stretched version
    float evLo = 0.0f;                          // black and white level of the stretch
    float evHi = 1.0f;
    float* evImage = nullptr;                   // the curved source, 3 floats per pixel (scratch buffer)
    float balBlack[3] = {0.0f, 0.0f, 0.0f};     // balance: black point per channel
    float balScale[3] = {1.0f, 1.0f, 1.0f};     // 1 / (white - black) per channel
    float chPoint[9] = {};                      // RGB transform: black, gamma, white for R, then G, then B
    float chLow = 0.0f;                         // weighed RGB: the current channel's low value and scale
    float chScale = 1.0f;
    int chChannel = 0;                          // 0..2
    unsigned short* chOut = nullptr;            // image the channel workers write (destination or processed)
    const unsigned short* lsColourMap = nullptr;   // light/shadow variant path: weights, 32767 = 1
    int lsVariant = 0;                          // variant option word > 0: luminance from the colour map
    int opLayerMethod = 0;                      // combo row: trunc(method), 0 = none
    float opOpacity = 1.0f;                     // 0..1
    int opGeometryNeeded = 0;                   // after MP_calcGeometrySets
    int opGeometryRow = 0;

    // --- local white balance, chromatic aberration ---
    unsigned short* nbPlane = nullptr;          // luminance plane, one 16-bit value per pixel
    unsigned short* nbResult = nullptr;         // result image in the scratch buffer
    const int* nbWrap = nullptr;                // panorama: column of x + dx at nbWrap[x + dx] (offsets -500..)
    int nbStep = 1;                             // sampling step S of the neighbourhood
    float nbStrength = 0.0f;
    int nbLayerMethod = 0;                      // combo row: trunc(method), 0 = none
    float nbOpacity = 1.0f;                     // 0..1
    int nbGeometryNeeded = 0;                   // after MP_calcGeometrySets

    // --- colour operators, tint and red eyes ---
    float colExponent = 0.0f;       // log-power curve exponent e; the vibrance amount A after the tables
    float colFactor = 1.0f;         // log-power curve factor b
    float colWeight[6] = {};        // hue weights (greyscale), filter weights r, g, b (filter), mix colour
    float colAmount = 0.0f;         // colour retention, mix strength, blend intensity, bleach or threshold
    float colGamma[3] = {};         // temperature exponents red, green, blue
    float colOpacity = 1.0f;        // 0..1
    int colLayerMethod = 0;         // combo row: trunc(method), 0 = none
    int colGeometryNeeded = 0;      // after MP_calcGeometrySets
    int colGeometryRow = 0;

    // --- compound tone operators (brightness flattening) ---
    unsigned short* flatGrey = nullptr;         // grey plane: (R + G + B) / 3 per pixel
    unsigned short* flatMask = nullptr;         // flatness mask plane, 65535 = perfectly flat surroundings
    unsigned short* flatProcessed = nullptr;    // processed image, merged in place
    float flatExponent = 1.0f;                  // brightness exponent k of the merge
    const int* flatPower = nullptr;             // trunc((v / 65535)^k * 65535) for every level v

    // --- compound colour operators (pastel colours) ---
    float pastStrength = 0.0f;                  // strength t of the pastel HSV transform
};

extern MP_TonalContext MP_TonalCtx;
extern TaskFuncParams MP_TonalBlock;
