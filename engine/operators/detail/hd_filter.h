#pragma once

// The non-local-means filter the HD denoise and sharpen operators share: every pixel becomes a weighted mean
// of the pixels of a diamond-shaped search window (radius L), each candidate weighted by how similar the small
// diamond-shaped patch (radius K) around it is to the pixel's own patch. The similarity weight is a lookup in
// MP_HDWeightTable on the patch distance quantised to 16 bits.
//
// Two forms: the chroma form compares each channel on its own and weights each channel of a candidate by that
// channel's similarity; the luminance form compares the luminance of the patches and gives one weight to all
// three channels. Each form either denoises (the mean) or sharpens (the pixel pushed away from the mean: gain
// 1.0 in the chroma form, 1.2 in the luminance form). The result is laid over the source pixel by the
// "Maskierung" curve (MP_CurveTable) at the pixel's luminance and, in the full members, by the layer method,
// opacity and geometry sets of the record.
//
// Images are RGB48; the float images hold v x float(1/65535) per channel (MP_UShortToFloat) and, in the
// luminance form, lumr R + lumg G + lumb B as a fourth float. Results are stored truncated (MP_FloatToUShort).
// One engine operation runs at a time: the driver fills MP_HDCtx and the tables, the workers only read them.

#include "driver_frame.h"

// 65,536 similarity weights: entry i = exp(-(t t) / (h h)), t = float(i) x float(1/65535); entry 0 is 1.
constexpr int MP_HD_WEIGHT_ENTRIES = 65536;
extern float MP_HDWeightTable[MP_HD_WEIGHT_ENTRIES];

// The module context. The frame head carries what the shared workers read; of the filter's fields it holds
// width, height, layer opacity (opacity), layer method (layerMethod), overlay strength (blendStrength), source
// (sourcePixels), destination (imagePixels: the processed image during a masked operator's filter passes),
// luminance mask (maskBuffer), detail mask (valueBuffer) and colour map (secondImage). The rest follows here.
struct MP_HDContext : MP_FrameContext {
    float hdMaskStrength = 1.0f;         // masked operators: f of the mask blend, 1 .. 1.75
    float hdPatchScale = 1.0f;           // a of the patch weights exp(-(dx^2 + dy^2) / a^2); always 1
    float hdNoiseWidth = 0.000001f;      // h of MP_HDWeightTable
    int hdSplineRow = 2;                 // row of the "Maskierung" curve (table member reading the context)
    int hdPatchRadius = 1;               // K
    int hdSearchRadius = 1;              // L
    const unsigned short* hdProcessed = nullptr;   // masked operators: the filtered image for the mask blend
    float* hdFloatImage = nullptr;                 // chroma: 3 floats per pixel; luminance: 4
    float* hdSearchScratch = nullptr;    // luminance: (2L + 1)^2 floats per task, task t at t x (2L + 1)^2
    int hdGeometryRow = 4;               // the record's geometry row (full members)
};

extern MP_HDContext MP_HDCtx;
extern TaskFuncParams MP_HDBlock;

// ---- Derived values ----------------------------------------------------------------------------------------

// Which quality tables a driver uses.
enum class MP_HDTables {
    Standard,   // chroma, luminance HD and masked pairs: K 1, 1, 2 ... 2; L 1..10
    Iter,       // HD iter: K 1; L 1..10
    Wide,       // UHD pair: K 2; L 11..20
    Free        // U2HD pair: K 2; L = trunc(q x 49 + 1.001), 1..50
};

struct MP_HDSettings {
    float noisefaktor;   // p[0][0]^2 x previewscalingfactor
    float h;             // noise width
    int quality;         // 0..9
    int K;               // patch radius
    int L;               // search radius
};

// The quality index trunc(q x 9 + 0.1) of "Qualität" q, q limited to 0..1 first (the tables have 10 entries).
int MP_HDQualityIndex(float q);
// K and L of a table row at "Qualität" q.
void MP_HDRadii(MP_HDTables tables, float q, int* K, int* L);
// h = hf x p0^2 x psf x (1 - sqrt(1 - psf)) + 0.000001, p0 and psf limited to 0..1.
float MP_HDNoiseWidth(float p0, float previewScale, float hf);
// Everything above for a record: row 0 strength, row 1 quality, hf 0.27 (chroma) or 0.09 (luminance).
MP_HDSettings MP_HDDerive(const MP_Params* params, MP_HDTables tables, float hf);

// ---- Workers -----------------------------------------------------------------------------------------------

// Table pass: MP_HDWeightTable from the context's h, then MP_CurveTable from the spline row of the member.
void MP_MT_HDTableSliceRow2(TaskFuncParams t);
void MP_MT_HDTableSliceContextRow(TaskFuncParams t);
void MP_MT_HDTableSliceRow7(TaskFuncParams t);

// Rows [start, end) of the source into the chroma (3 floats) or luminance (4 floats) float image.
void MP_MT_HDFloatSlice(TaskFuncParams t);
void MP_MT_HDFloatLumSlice(TaskFuncParams t);

// Chroma filter, rows [start, end), every column. K and L from the context, limited to 0..20.
void MP_MT_HDChromaDeNoiseSlice(TaskFuncParams t);
void MP_MT_HDChromaDeNoiseFullSlice(TaskFuncParams t);
void MP_MT_HDChromaSharpenSlice(TaskFuncParams t);
void MP_MT_HDChromaSharpenFullSlice(TaskFuncParams t);

// Luminance filter, rows [start, end), columns spare1, spare1 + count, ... below spare2 (the width). One
// member per patch radius; L from the context, limited to 0..100. The task's search scratch is slot spare1 of
// the context's hdSearchScratch (the driver allocates count slots before the pass).
void MP_MT_HDLumDeNoiseSliceK1(TaskFuncParams t);
void MP_MT_HDLumDeNoiseSliceK2(TaskFuncParams t);
void MP_MT_HDLumDeNoiseFullSliceK1(TaskFuncParams t);
void MP_MT_HDLumDeNoiseFullSliceK2(TaskFuncParams t);
void MP_MT_HDLumSharpenSliceK1(TaskFuncParams t);
void MP_MT_HDLumSharpenSliceK2(TaskFuncParams t);
void MP_MT_HDLumSharpenFullSliceK1(TaskFuncParams t);
void MP_MT_HDLumSharpenFullSliceK2(TaskFuncParams t);

// Rows [start, end): F = trunc(f x 256), m = (k F) >> 10, out = s + (((p - s) m) >> 14) (arithmetic shift)
// clamped to 0..65535, with s the source, p the processed image (hdProcessed), k the detail mask
// (valueBuffer) and f hdMaskStrength; into imagePixels.
void MP_MT_HDMaskBlendSlice(TaskFuncParams t);

// Search scratch floats one luminance task needs for search radius L: (2L + 1)^2 (L limited to 0..100).
std::size_t MP_HDSearchScratchFloats(int L);
