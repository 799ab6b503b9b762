#pragma once

// Light of the hour and of the season, and lightning: time of day recolours and darkens by the hour under a
// luminance mask, season chains three colour operators with values of the day of the year, flash paints a
// seeded branching bolt and its aura. One task block and one context for the three, one run at a time.

#include "driver_frame.h"

#include <functional>

struct MP_DaylightContext : MP_FrameContext {
    // --- time of day ---
    int lumWeight[3] = {};               // 14-bit luminance weights trunc(w x 16384) of the record
    int factor[3] = {};                  // F_c = 16384 + g - trunc(gain_c x 16384)
    float exponentE = 1.0f;              // brightness exponent of the power table
    float exponentA = 1.0f;              // normalising exponent of the gamma table
    // --- flash ---
    float scale = 1.0f;                  // factor of the float buffer in an addition
    const float* floatBuffer = nullptr;  // three floats per pixel
};

// ---- Time of day -------------------------------------------------------------------------------------

// Values of an hour slider (clamped to 0..1, not a number read as 0): h = v x 24 x 0.9999, i = trunc(h),
// f = h - i, brightness B and temperature T interpolated in the hour tables, E = (1 - 0.5 B) x 1.99 + 0.005
// (squared when >= 1), the gains MP_KelvinToRGB(T x 15500 + 1000), g = trunc(mean gain x 16384) and F_c.
struct MP_DaytimeValues {
    float h;
    int i;
    float f;
    float brightness;
    float exponentE;
    float temperature;
    float kelvin;
    float gain[3];
    int g;
    int factor[3];
};
MP_DaytimeValues MP_DaytimeValuesOf(float slider);

// Time of day ("Tageszeit").
// Rows: 0 "Uhrzeit" (0..1 = 0..24 h) · 1 "Maskierung" spline over luminance (1 = full effect) · 2 layer method,
// opacity % · 3 geometry sets. The image's average luminance sets the normalising curve (A = 1 at 0.5).
// Allocates nothing; 0 for an empty image (nothing written). In place allowed.
int MP_MT_calcPixelDaytime(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, MP_Params* params);

// Table indices [start, end): mask (trunc(spline x 32767), ints), power (trunc(65535 (i / 65535)^E), ints) and
// gamma (65535 (i / 65535)^A, floats) tables from the context's exponents and row 1 of the block's record.
void MP_MT_DaytimeTableSlice(TaskFuncParams t);
// Rows [start, end): the integer pixel map from the context's source into its destination.
void MP_MT_DaytimeSlice(TaskFuncParams t);
// The same map normalised and blended over the source (layer method, opacity, geometry row 3).
void MP_MT_DaytimeBlendSlice(TaskFuncParams t);

// The tables of the latest time-of-day run (65536 entries each); tests read them.
const int* MP_DaytimeMaskTableData();
const int* MP_DaytimePowTableData();
const float* MP_DaytimeGammaTableData();

// ---- Season ------------------------------------------------------------------------------------------

// Values of a day slider (clamped to 0..1): s = v x 4 x 0.9999, k = trunc(s), f = s - k and the ten season
// values (1 - f) table[k] + f table[k + 1]: the eight palette hues, the temperature, the highlights.
struct MP_SeasonValues {
    float s;
    int k;
    float f;
    float value[10];
};
MP_SeasonValues MP_SeasonValuesOf(float slider);

// Season ("Jahreszeit").
// Rows: 0 "Tag" (0..1 = 1 January .. 31 December) · 1 layer method, opacity % · 2 geometry sets.
// Runs the drivers in the slots of "MP_calcPixelColorPalette" (source into an intermediate image),
// "MP_calcPixelColorTemperature" and "MP_calcPixelLightShadow" (both in place on it), then blends the
// intermediate image over the source or copies it. A chained driver's failure (MP_NODRIVER for an empty slot)
// is returned with dst untouched; -1 when the intermediate image cannot be allocated; 0 for an empty image.
int MP_MT_calcPixelYeartime(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Rows [start, end): the context's effect image (the chained result) blended over its source into its
// destination with the layer method, opacity and geometry row 2.
void MP_MT_YeartimeBlendSlice(TaskFuncParams t);

// ---- Flash -------------------------------------------------------------------------------------------

// Values a flash run derives from its record on a width x height image (every slider clamped to 0..1).
struct MP_FlashValues {
    float radiusFactor;   // b = "Breite" x 15 + 1
    float energy;         // e
    float branching;      // t
    float aura;           // a
    float dyn;            // 2 x "Dynamik"
    int reseeds;          // n = trunc("Variation" x 1000), 0..1000
    float line[4];        // x1, y1, x2, y2, each v x 1.04 - 0.02
    float colour[3];
    int auraRadius;       // ra = trunc(min(width, height) x 0.45 x a x preview scale)
};
MP_FlashValues MP_FlashValuesOf(const MP_Params* params, int width, int height);

// Flash ("Blitz").
// Rows: 0 "Breite" · 1 "Energie" · 2 "Teilung" (branching) · 3 "Aura" · 4 "Dynamik" · 5 "Variation" (selects the
// bolt) · 6 line "Position" (start and end) · 7 colour "Farbton" · 8 layer method, opacity % · 9 geometry sets
// (scale the discs). Prints five timing lines. -1 when the float buffer (the scratch block), the intermediate
// image or the aura blur's memory is missing (after progress 1.0; dst untouched); 0 for an empty image.
int MP_MT_calcPixelFlash(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, MP_Params* params);

// Rows [start, end): out = trunc(65535 min(1, in / 65535 + scale x buffer)) per sample, from the context's
// source into its destination (the same image allowed).
void MP_MT_AddFloatBufferSlice(TaskFuncParams t);
// Rows [start, end): the effect image over the source with the layer method and opacity only.
void MP_MT_FlashBlendSlice(TaskFuncParams t);

// One streak and, recursively, its branches added into `buffer` (three floats per pixel); positions and steps
// in units of sqrt(preview scale) pixels; the engine's random generator draws on the calling thread. The
// depth counter limits the nesting to 300 streaks.
void MP_calcFlashStreak(float* buffer, int mainStreak, float dyn, float radius, float energy, float decay, float p0,
                        float pInc, float x, float y, float dx, float dy, float red, float green, float blue,
                        int width, int height, MP_Params* params);

// Tests only: called for every streak (with the depth counter after its increase) and every disc painted
// (its pixel, radius W and intensity X). Empty functions switch the trace off.
struct MP_FlashTrace {
    std::function<void(int depth)> streak;
    std::function<void(long long col, long long row, float radius, float intensity)> disc;
};
void MP_FlashSetTrace(MP_FlashTrace trace);

// Registers the three drivers; false for a key the dispatch table does not know.
bool MP_RegisterDaylightDrivers();
