#pragma once

// Edge enhancers: each pixel's luminance is compared with an edge-preserving (bilateral) average of its
// neighbourhood on the luminance plane, and the pixel's colour is scaled by the result. The edge enhancer
// keeps macro and micro detail apart, the hue edge enhancer acts only on pixels whose hue lies near a chosen
// colour, and the artistic enhancer uses a window that is practically unweighted in space.
//
// Shared by the three drivers:
//  - radius and step through MP_FrameKernelRadius (k limited to 500 before the step is formed);
//  - the luminance plane lives in the scratch block (MP_GetBuffer, width x height x 2 bytes; not freed);
//  - the source is read only at each pixel's own position, so dst may equal src;
//  - every run rebuilds the radial kernel table, MP_DiffWeightTable (A[d] = 1 / (|d| / 65535 + 0.001) at +-d)
//    and, as its operator needs, MP_DiffPowTable, the module's root and hue tables and MP_CurveTable; a caller
//    that runs an enhancer in the middle of its own run rebuilds its own tables afterwards;
//  - progress after every pass of the main band passes;
//  - a pixel whose neighbourhood holds no sample (a step beyond the radius at the image border) keeps its
//    own colour through the normal composition rather than dividing by zero;
//  - returns MP_SUCCESS, MP_ZEROPOINTER for a null image or record, MP_OUTOFMEMORY (-1, nothing written)
//    without a scratch block; a width or height below 1 returns MP_SUCCESS with nothing written.

#include "driver_frame.h"

// The module's context: the frame header (width, height, kernelRadius = k, loopStep, kernelTableFactor = the
// radial scale, opacity, layerMethod, sourcePixels, imagePixels, maskBuffer = luminance plane), then these.
struct MP_EnhanceContext : MP_FrameContext {
    float edgeMicro = 0.0f;                 // edge enhancer: micro detail M = p[2][0]
    float edgeMacro = 0.0f;                 // edge enhancer: macro detail D = p[1][0]
    float hueTarget[3] = {1.0f, 1.0f, 1.0f};   // hue enhancer: target colour red, green, blue (row 3)
    float hueMicro = 0.0f;                  // hue enhancer: micro detail M = p[2][0]
    float exponent = 1.0f;                  // hue and artistic enhancers: exponent e of the signed power table
    int walkReach = 0;                      // columns a walk row may reach: the interior starts beyond it
};

extern MP_EnhanceContext MP_EnhanceCtx;
extern TaskFuncParams MP_EnhanceBlock;

// The signed root table of the edge enhancer, R[d] = -sqrt(d / 65535) for d >= 0 and R[-d] = -R[d], and the
// hue-match table (i / 65535)^24. The root table has MP_DiffPowTable's layout (entry d at d + 65536).
constexpr int MP_ENHANCE_ROOT_TABLE_SIZE = 131072;
constexpr int MP_ENHANCE_ROOT_TABLE_ORIGIN = 65536;
extern float MP_EnhanceRootTable[MP_ENHANCE_ROOT_TABLE_SIZE];
constexpr int MP_HUE_MATCH_TABLE_SIZE = 65536;
extern float MP_HueMatchTable[MP_HUE_MATCH_TABLE_SIZE];

// Rows: 0 "Radius" · 1 "Makrodetail" D · 2 "Mikrodetail" M · 3 "Maskierung" gradation curve · 4 layer method,
// opacity % · 5 geometry sets. The style operators call this driver directly.
int MP_MT_calcPixelEnhance(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" · 1 "Makrodetail" (exponent e = 1 - 0.5 p) · 2 "Mikrodetail" M · 3 colour "Farbton"
// (columns 2..4) · 4 layer method, opacity % · 5 geometry sets.
int MP_MT_calcPixelColorEnhance(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
// Rows: 0 "Radius" (radial scale 1 / k^2) · 1 "Detail" (exponent e = 0.5 - 0.5 p + 0.001) · 2 layer method,
// opacity % · 3 geometry sets.
int MP_MT_calcPixelArtworkEnhance(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Table workers over 0..65536, each entry i with its mirror -i: A and R with MP_CurveTable from row 3 (edge);
// P, A and the hue-match table (hue); P and A (artistic).
void MP_MT_EnhanceTableSlice(TaskFuncParams t);
void MP_MT_ColorEnhanceTableSlice(TaskFuncParams t);
void MP_MT_ArtworkEnhanceTableSlice(TaskFuncParams t);
// Band workers over rows [start, end): the full forms (geometry, layer method, opacity) and the fast forms
// (enhanced colour clamped to 0..1), which walk interior columns without clipping or wrapping.
void MP_MT_EnhanceSlice(TaskFuncParams t);
void MP_MT_ColorEnhanceSlice(TaskFuncParams t);
void MP_MT_ArtworkEnhanceSlice(TaskFuncParams t);
void MP_MT_EnhanceFastSlice(TaskFuncParams t);
void MP_MT_ColorEnhanceFastSlice(TaskFuncParams t);
void MP_MT_ArtworkEnhanceFastSlice(TaskFuncParams t);

bool MP_RegisterEnhanceDrivers();
