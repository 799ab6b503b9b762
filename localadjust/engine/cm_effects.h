#pragma once

// The colour module's engine: up to six colour layers, each selecting a range of source colours by hue,
// saturation and value with a soft edge, and moving the selected pixels towards a target colour.
//
// Shared by every function below: images are RGB48 (three unsigned 16-bit channels per pixel, interleaved, no
// row padding), masks Grey16; a 16-bit value x stands for x * (1 / 65535) in single precision; floats become
// 16-bit values by truncation toward zero, a NaN becoming 0 and everything held to 0..65535 first. A hue is a
// fraction of the colour circle (0 red, 1/3 green, 2/3 blue).
//
// A layer is reduced to two process-wide tables before it touches a pixel: the falloff table (weight per 16-bit
// value, fading out colours darker than the source value) and the RGB selection table (weight per colour cell,
// the top seven bits of each channel). The tables describe one layer at a time, and every operation that reads
// them rebuilds them first. They and the work context of the slice workers are process-wide, so one colour-module
// operation runs at a time. Work is split into tasks on the engine's task runner; the results do not depend on
// the thread count.
//
// Results: MP_SUCCESS; MP_ZEROPOINTER (-2) for a null record or image; MP_NORESOLUTION (-7) for a width or height
// below 1. On a failure nothing is written. The buffers themselves must hold width x height pixels: the record
// carries no buffer sizes to check them against.

#include "cm_hsv_table.h"

// The input of one calculation. Slot i of the arrays holds the i-th layer of the module's layer list.
struct MP_CMEffectParams {
    static constexpr int kLayers = 6;
    // What a calculation produces: the module's result image, or the image a layer's mask is built on.
    enum EDataUsage { eRESULT = 2, eMASK = 3 };

    int width = 0;
    int height = 0;
    const unsigned short* src = nullptr;   // RGB48 source
    unsigned short* dst = nullptr;         // RGB48 result, same size; may equal src
    int active[kLayers] = {};              // non-zero: the slot is calculated
    float hueFrom[kLayers] = {};
    float hueTo[kLayers] = {};             // below hueFrom when the range passes through red
    float satFrom[kLayers] = {};
    float satTo[kLayers] = {};
    float value[kLayers] = {};             // source value: darker colours fade out of the selection
    float softness[kLayers] = {};          // width of the soft edge around the hue and saturation ranges
    int invert[kLayers] = {};              // 1: the layer moves every colour except the selected ones
    float dstHue[kLayers] = {};
    float dstSat[kLayers] = {};
    float dstVal[kLayers] = {};
    float dstSatContrast[kLayers] = {};    // 0.5 neutral
    float dstValContrast[kLayers] = {};    // 0.5 neutral
    int usage = eRESULT;                   // EDataUsage

    // Zeroes the sizes, the pointers and every per-slot array; the usage stays.
    void Clear();
    // Equal content: every slot array, the pointers and the sizes. The usage is not compared, so the module can
    // tell that a record of one usage needs no new calculation.
    bool operator==(const MP_CMEffectParams& other) const;
};

constexpr int MP_CM_FALLOFF_ENTRIES = 65536;

// Weight 0..1 per 16-bit value for the last source value prepared.
extern float MP_CM_FalloffTable[MP_CM_FALLOFF_ENTRIES];
// Selection weight 0..65535 per colour cell, same index as MP_CM_HSVTable: (R >> 9) * 16384 + (G >> 9) * 128 +
// (B >> 9).
extern unsigned short MP_CM_RGBTable[MP_CM_HSV_TABLE_CELLS];

// Entry a = 1 - e^4 with e = (value - a / 65535) / max(value, 0.001) below the source value, else 1: the weight
// falls along a quartic curve to 0 at black.
void MP_CM_CreateFalloffTable(float value);

// The selection weight of every colour cell for one layer, read from the HSV table; expects the falloff table of
// the same value. The soft edge spans softness / 2 in saturation and softness / (4 pi) in hue.
void MP_CM_CreateRGBTable(float hueFrom, float hueTo, float satFrom, float satTo, float value, float softness,
                          int invert);

// The moves of one layer, derived from its record slot.
struct MP_CMLayerMoves {
    float hueShift;
    float satShift;
    float valShift;
    float satContrast;   // factor: 1 neutral
    float valContrast;   // factor: 1 neutral
};
MP_CMLayerMoves MP_CM_LayerMoves(const MP_CMEffectParams& params, int slot);

// One layer over the image with the RGB selection table as it stands: selected pixels are converted to HSV,
// moved, converted back and blended with their own colour by their weight. The first layer reads src and copies
// the unselected pixels to dst; a later one reads dst and leaves them. Returns as MP_UI_CalcCMEffects.
int MP_CM_CalcCMLayer(const unsigned short* src, unsigned short* dst, int width, int height,
                      const MP_CMLayerMoves& moves, bool firstLayer);

// Applies the active slots 0 to 5 in order, each on the result of the one before. Without an active slot dst
// becomes a copy of src. While the engine's log flag is on it prints the time since the last successful call
// (always, even before failing), per active slot the RGB table's and the layer's time, and the whole time.
int MP_UI_CalcCMEffects(const MP_CMEffectParams* params);

// Writes the selection weight of one layer for every pixel into the Grey16 mask dst (65535 fully selected, after
// the inversion). Leaves both tables describing this selection.
int MP_CM_CreateGrey16MaskBySelection(float hueFrom, float hueTo, float satFrom, float satTo, float value,
                                      float softness, int invert, const unsigned short* src, unsigned short* dst,
                                      int width, int height);

// Writes 0 into the Grey16 mask dst for every pixel whose colour can be picked (saturation within
// [satMin, satMax] and value within [valMin, valMax]), 65535 for every other pixel. A grey pixel counts a small
// saturation (chroma 0.001), black saturation and value 0.
int MP_CM_CreateGrey16MaskByPickablilty(float satMin, float satMax, float valMin, float valMax,
                                        const unsigned short* src, unsigned short* dst, int width, int height);

// The selection weight 0..1 of one colour (channels 0..1) under the same rule as the tables, computed directly,
// without the seven-bit quantisation. With debug non-zero it prints the colour and the ranges it was weighed
// against.
float MP_CM_CalcColorImage(float r, float g, float b, float hueFrom, float hueTo, float satFrom, float satTo,
                           float value, float softness, int invert, int debug);
