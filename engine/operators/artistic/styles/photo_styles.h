#pragma once

// Photo styles ("Fotostil: ..."): each gives a whole look by running a fixed chain of other operators' CPU
// drivers on a step record of its own, then blends the chain's result over the source like any operator.
//
// One scheme, read by one chain runner from a table per style:
//  - the record is copied once into a step record Q; each step overwrites only the rows it lists (a
//    geometry row it empties is cleared in all 256 values) and may refill Q's kernel half-widths for a
//    radius of its own; rows a step does not write keep what the previous step left, the widths included;
//  - every step's driver is looked up in its key's dispatch slot before anything else happens: an empty
//    slot returns MP_NODRIVER with nothing allocated or written;
//  - the first step reads the source and writes one chain buffer (width x height x the sixth argument
//    bytes, from MP_Malloc), every later step runs in place on that buffer; the fifth and sixth arguments
//    pass unchanged to every step;
//  - the stored progress scale is divided by the number of steps n and, after each step, the scale as it
//    then stands is added to the offset (a step that changes the span itself, as local contrast does, keeps
//    its change);
//  - a step that fails stops the chain: the buffer is freed, the destination stays untouched and the
//    step's code is returned;
//  - then the geometry sets of the style's geometry row on its own record, the worker choice from its blend
//    row, and either one blend pass of the style's effect blend worker (no progress between passes) or the
//    copy of the buffer into the destination (skipped while the abort flag is set).
// The sliders are read limited to 0..1 (a value that is not finite takes the element's default) before the
// step rows are formed, so every chained driver gets rows in its range. The style's own record changes only
// in the geometry bookkeeping. CPU only; dst may be src; MP_ZEROPOINTER for a null image or record; a width or
// height below 1 does nothing; MP_OUTOFMEMORY when the chain buffer, the geometry sets or the copy of the
// process-wide power table cannot be had (the steps build their own curves there; the caller's table comes
// back when the chain ends). The steps run from the random generator's start state (the grain step hashes the
// global seed), so a style's picture never depends on what ran before it; the caller's seed comes back too.
//
// Rows (combo then geometry last): Buttercream 0 "Intensität" · 1 "Helligkeit" · 2 "Körnung" · 3 colour
// "Farbton" · 4 · 5; Holga the same with 3 position "Zentrum"; Orton 0..2 as Buttercream · 3 · 4; Lomo as Holga;
// Dragan 0 "Intensität" · 1 "Helligkeit" · 2 "Detail" · 3 "Farbe" · 4 · 5; Lith-Print as Buttercream;
// Infrared as Orton; High-Key 0 "Intensität" · 1 "Details" · 2 "Farbe" · 3 "Glättung" · 4 "Bleichen" · 5 · 6;
// Low-Key the same without "Bleichen" · 4 · 5; Cross 0 "Rot" · 1 "Grün" · 2 "Blau" · 3 "Helligkeit" ·
// 4 "Körnung" · 5 "Vignette" · 6 · 7; Indian Summer 0 "Intensität" · 1 "Helligkeit" · 2 "Sättigung" ·
// 3 "Körnung" · 4 "Leuchten" · 5 · 6.
//
// Final blend workers: Row5 for Buttercream, Holga, Lomo, Dragan, Lith-Print and Low-Key; Row4 for Orton and
// Infrared; MP_Worker_BlendEffect (row 6) for High-Key and Indian Summer; Cross ends with the tonal blend step
// (MP_MT_TonalBlendStep, geometry row 7, method and opacity of row 6).
//
// Indian Summer has no chain buffer unless a blend follows: its colour pass (MP_Worker_IndianSummerHue) then
// writes straight into the destination and the glow and grain steps, each run only above 0.001 of its slider,
// work in place there. When one of those steps fails in that case the destination keeps the colour pass and
// the step's code is returned: the one style whose failure cannot leave the destination untouched without an
// allocation of its own. With a blend it behaves like the others. Progress in three shares, a skipped step's
// share included.

#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelStyleButtercream(int width, int height, unsigned short* src, unsigned short* dst,
                                    int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleHolga(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleOrton(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleLomo(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleDragan(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleLithPrint(int width, int height, unsigned short* src, unsigned short* dst,
                                  int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleInfrared(int width, int height, unsigned short* src, unsigned short* dst,
                                 int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleHighKey(int width, int height, unsigned short* src, unsigned short* dst,
                                int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleLowKey(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleCross(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, MP_Params* params);
int MP_MT_calcPixelStyleIndianSummer(int width, int height, unsigned short* src, unsigned short* dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params);

// Indian Summer's colour worker (MP_StylesCtx): rows [start, end) of sourcePixels into the same rows of
// hueTarget (which may be the source). Per pixel, channels x (1 / 65535) in single precision: a pixel whose
// largest channel is blue (ties included) or below 0.001, or whose channels all lie within 0.05 of each other,
// is copied bit for bit; otherwise in HSV a hue h in 50..130 with saturation above 0.1 turns by
// hueShift x h x sqrt(1 - value) (tapered by 1 - (75 - h) / 25 below 75 degrees), and value and saturation
// take valueOffset and saturationOffset (limited to 0..1 and 0.001..1); stored as trunc(channel x 65535).
void MP_Worker_IndianSummerHue(TaskFuncParams t);

// Registers the eleven keys; false for a key the dispatch table lacks.
bool MP_RegisterStylesDrivers();
