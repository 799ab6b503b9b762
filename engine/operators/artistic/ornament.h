#pragma once

// "Ornament" (MP_calcPixelOrnament): rays of soft discs, each ray a wandering curve driven by sums of sines
// with seeded random frequencies, traced into a 16-bit intensity canvas that is mirrored into the four
// corners and across the diagonal; the canvas then mixes one colour into the picture.
//
// Rows: 0 "Länge" (e) · 1 "Radius" (R = (49 v + 1) x preview scale) · 2 "Ausdehnung" (X = 1.5 v) ·
// 3 "Strahlen" (t = 39 v + 1.1, trunc(t) rays) · 4 "Fluktuation" (F = 2 v + 0.05) · 5 "Anziehung" (d) ·
// 6 "Zufall" (n = trunc(10000 v) extra scrambles of the seed) · 7 "Farbe" · 8 layer method, opacity % ·
// 9 geometry sets.
//
// The tracing runs in four stages of 16 bands each, whatever the thread count: every band restarts each
// ray's last drawn point, so the band count is part of the picture, and one preset must give one picture on
// every machine. The tasks of a stage draw into the one canvas at the same time; each cell keeps the maximum
// of everything drawn onto it (an atomic maximum on the 32-bit word that holds it), so the canvas does not
// depend on the order in which the tasks run. The final pass runs over column strips.
//
// The driver call of the frame; MP_OUTOFMEMORY with nothing written when the canvas, a profile or the
// geometry sets cannot be had; MP_ZEROPOINTER for a null image or record, MP_SUCCESS at once for a width or
// height below 1. dst may be src. A slider value that is not finite is read as its element's default; length,
// radius, expansion, rays, fluctuation and attraction beyond 0..1 are read as the slider's end.

#include "artistic_modules.h"
#include "mp_params.h"
#include "mp_tasks.h"

int MP_MT_calcPixelOrnament(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, MP_Params* params);

// Tracing bands per stage: fixed, never the thread count.
constexpr int MP_ORNAMENT_BANDS = 16;
// Largest step count of a ray (the size of each profile).
constexpr int MP_ORNAMENT_MAX_STEPS = 100000;

// The values the driver derives from its rows before it traces (the six random factors drawn from the seeded
// generator, so deriving a plan scrambles the seed as the driver does).
struct MP_OrnamentPlan {
    float length = 0.0f;        // e
    float radius = 0.0f;        // R, pixels
    float expansion = 0.0f;     // X
    float rayValue = 1.1f;      // t
    int rays = 1;               // trunc(t), 1 .. 40
    float attraction = 0.0f;    // d
    int variant = 0;            // n
    float stepValue = 1.0f;     // v = e x 50000 x X + 1, at most 100000
    int steps = 1;              // S = trunc(v)
    float frequency[6] = {};    // f1 .. f6
};

// Reads rows 0 .. 6 and the preview scale, seeds the generator (0x87654321, then n + 1 scrambles) and draws
// the six factors: exactly the driver's sequence.
MP_OrnamentPlan MP_OrnamentMakePlan(const MP_Params* params);

// The two profiles over steps 0 .. S - 1 (radius and attraction each hold at least S floats).
void MP_OrnamentProfiles(const MP_OrnamentPlan& plan, float* radius, float* attraction);

// Fills MP_IntCurveTable with the stroke falloff: trunc(sqrt(1 - sqrt(i / 65535)) x 65535) in single precision.
void MP_OrnamentFalloffTable();

// One ray's constants and the point of its step s on a width x height picture.
struct MP_OrnamentRay {
    float omega[6];
    float kx, ky;
};
MP_OrnamentRay MP_OrnamentRaySetup(float expansion, float rayValue, const float frequency[6], int ray);
void MP_OrnamentPoint(const MP_OrnamentRay& ray, int width, int height, float attraction, int s, float* x, float* y);

// Band of stage k (0..3), band j (0..15) of S steps: [*first, *end).
void MP_OrnamentBand(int steps, int stage, int band, int* first, int* end);

// Tracing task: steps [start, end) of every ray into the context's canvas (maskBuffer).
void MP_Worker_OrnamentTrace(TaskFuncParams t);
// Final workers over the columns [spare1, spare2), all rows.
void MP_Worker_OrnamentPlain(TaskFuncParams t);
void MP_Worker_OrnamentFull(TaskFuncParams t);

// Registers the key; false when the dispatch table lacks it.
bool MP_RegisterOrnamentDrivers();
