#pragma once

// The selective painter's effect pass: painted Grey16 masks turned into local adjustments of an RGB48 image.
//
// MP_UI_CalcSPEffects copies the window of pSource into pDest, then runs the composite masks, the texture masks
// and the fourteen local effects in the fixed order 7, 0, 12, 13, 1, 2, 8, 9, 5, 3, 4, 10, 11, 6 (Blur first,
// Sharpen last), each in place on pDest. The window is the whole image, or with a brush position (iBrushX and
// iBrushY both >= 0) the part around the brush: trunc(512 x fBrushScale) mask pixels to each side, clipped to
// the mask, then scaled to output pixels. Masks keep their own resolution and are read through two
// nearest-neighbour lookup tables. Effect e runs when pMask[e] is set, bActive[e] is exactly 1 and fIntensity[e]
// is above 0; an intensity above 1 counts as 1 (the 14-bit weights would overflow) and one that is not a number
// skips the effect. A negative or non-finite fBrushScale with a brush position gives an empty window.
//
// Weights: S = trunc(intensity x 16384) (x 0.75 for Details_Neg, x 0.5 for Beauty), per pixel w = (m x S) >> 16
// and f = ((m x S) >> 14) / 65535; a mask value 0 leaves the pixel alone. Float effects are single precision,
// every conversion truncates.
//
// Results: MP_SUCCESS; MP_ZEROPOINTER for a null record, pOriginal, pSource or pDest; MP_NORESOLUTION for an
// output or mask size below 1 (both before anything is allocated or written); MP_OUTOFMEMORY when a scratch
// block cannot be had (nothing written, every block released). A blur that fails for want of memory skips its
// effect. While the log flag is on, one timing line per effect that ran (none for the two contrast effects) and
// a closing line for the whole call.

#include "sp_effect_params.h"

#include "mp_tasks.h"

int MP_UI_CalcSPEffects(MP_SPEffectParams* params);

// The chain's side: runs the pass on `image` in place with a copy of the painter's prepared record, the brush
// window off and `original` as the unprocessed image. An original of another size is resampled to the image size
// first (into a block of its own). `prepared` is not changed. MP_ZEROPOINTER for a null record, image or original,
// MP_NORESOLUTION for a size below 1, MP_OUTOFMEMORY when the resampled original cannot be had (image untouched);
// otherwise the pass's result.
int MP_SPApplyToImage(const MP_SPEffectParams* prepared, unsigned short* image, int width, int height,
                      const unsigned short* original, int originalWidth, int originalHeight);

// "MP_SUCCESS", "MP_OUTOFMEMORY", "MP_ZEROPOINTER", "MP_NORESOLUTION", "MP_NOPATH"; "___UNKNOWN___" for any other code.
const char* MP_SPResultName(int code);

// The masks' nearest-neighbour lookup: entry i of [0, outSize) = trunc(maskSize x i / outSize), at most
// maskSize - 1; both sizes at least 1.
void MP_SPFillMaskLookup(int* table, int outSize, int maskSize);

// Luminance map of pDest into `out` (row stride iWidth): ((R + G + B) x 5461) >> 14 over columns
// [max(0, X0 - margin), min(iWidth, X1 + margin)) and the rows likewise. Row bands on the task runner; the band
// worker reads the column range from spare1 and spare2.
void MP_CalcSPLuminanceMap(const MP_SPEffectParams* params, unsigned short* out, int X0, int Y0, int X1, int Y1,
                           int margin);
void MP_MT_CalcSPLuminanceSlice(TaskFuncParams t);

// The next effect driver to run its rows first copies each row of its window from `source` into pDest, just
// before it works on that row (`source` and pDest must not share memory); null withdraws the request. Every
// effect reads pDest at its own pixel only, so this gives the bytes of a copy of the whole window beforehand
// with one pass over the rows instead of two. Pending: requested and not yet taken by a driver.
void MP_SPCopyWindowRowsFirst(const unsigned short* source);
bool MP_SPWindowRowsCopyPending();

// The effect drivers: each runs its effect over the output window [X0, X1) x [Y0, Y1) of pDest as row bands and
// waits for them. `columns` and `rows` are the mask lookup tables; `work` is the work buffer the effect reads
// (the blurred source for Blur, a luminance map for the others), already filled.
void MP_CalcSPEffects_OriginalBlend(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                    const int* columns, const int* rows);
void MP_CalcSPEffects_Expose(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                             const int* columns, const int* rows);
void MP_CalcSPEffects_Expose_Neg(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columns, const int* rows);
void MP_CalcSPEffects_ColorIntensity(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                     const int* columns, const int* rows);
void MP_CalcSPEffects_ColorIntensity_Neg(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                         const int* columns, const int* rows);
void MP_CalcSPEffects_ColorShift(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                 const int* columns, const int* rows);
void MP_CalcSPEffects_Contrast(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                               const int* columns, const int* rows);
void MP_CalcSPEffects_Contrast_Neg(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                   const int* columns, const int* rows);
void MP_CalcSPEffects_Redeyes(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows);
void MP_CalcSPEffects_Sharpen(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows, const unsigned short* work);
void MP_CalcSPEffects_Blur(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                           const int* columns, const int* rows, const unsigned short* work);
void MP_CalcSPEffects_Details(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                              const int* columns, const int* rows, const unsigned short* work);
void MP_CalcSPEffects_Details_Neg(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                                  const int* columns, const int* rows, const unsigned short* work);
void MP_CalcSPEffects_Beauty(const MP_SPEffectParams* p, int effect, int X0, int Y0, int X1, int Y1,
                             const int* columns, const int* rows, const unsigned short* work);

// Intensity as the pass uses it: not a number -> 0, above 1 -> 1.
float MP_SPEffectiveIntensity(float intensity);

// The window of one call, in output pixels, and the scratch the per-mask steps share with the effects.
struct MP_SPWindow {
    int X0, Y0, X1, Y1;
    const int* columns;          // mask column of each output column
    const int* rows;             // mask row of each output row
    unsigned short* work;        // iWidth x iHeight x 3 words
    int* contentCode;            // what `work` holds: -1 nothing, 1 map, 2 blurred source, 3/4/5 blurred maps
    unsigned short* compact;     // blurred-map rectangle of a brush window, or null
    bool copySource = false;     // pDest does not hold the window's source pixels yet: the step copies them first
};

// The composite mask k and texture mask t over the window; the pass calls them only when their mask runs (mask
// set, active exactly 1, intensity above 0, and for a texture a slot 0..1023). A texture mask whose slot holds no
// 8-bit RGB texture is skipped. The first texture mask of a call leaves its blurred luminance map (radius
// trunc(longest side x 0.02), 2 passes, built 2 pixels beyond it) and the gradient in the work buffer, content
// code 5, which the later texture masks and Beauty reuse.
void MP_SPRunCompositeMask(const MP_SPEffectParams* params, int k, const MP_SPWindow& window);
void MP_SPRunTextureMask(const MP_SPEffectParams* params, int t, const MP_SPWindow& window);
