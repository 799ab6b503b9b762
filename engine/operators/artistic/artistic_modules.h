#pragma once

// The three module records of the artistic family: artistic effects, photo styles and geometric transforms.
// Each module owns one static task block and one static context; MP_FrameBlock points a block at its own
// module's context, so a worker of one module never reads another's values. Every context derives from the
// frame's common header (MP_FrameContext), whose fields sit at the same places in every module: the shared
// table workers and the effect blend workers run with any of them.
//
// The contexts hold one section per operator group; a group adds only its own section.
//
// Lookup tables of the family (one table never holds two meanings at once):
//  - MP_OperatorLUT is the per-operation table: a driver fills it in its own table pass and its workers read
//    it within that operation only (sines, curves of row 3, the border's and the reliefs' power tables);
//  - MP_PowTable stays the cached table of MP_calcPowTable: no worker of this family writes it;
//  - MP_CurveTable, MP_AuxTable and MP_IntCurveTable follow the same per-operation rule as MP_OperatorLUT;
//  - a driver that calls another driver reads none of its own table content after that call without
//    filling it again.
//
// Random numbers: an operator that scatters shapes seeds MP_SetRandomSeed with a constant of its own when it
// starts and draws only on the driver's thread, before or between passes, never in a worker; equal
// parameters then give an equal picture on every run and with any thread count.

#include "driver_frame.h"
#include "mp_tasks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// ---- Artistic effects ------------------------------------------------------------------------------------

// Frame fields the groups below use besides the image pointers: Border e in powExponent; the threshold's
// effective radius R in kernelRadius, its step s in loopStep, its 8-bit plane in maskBuffer.
struct MP_ArtisticContext : MP_FrameContext {
    // --- border, black-and-white threshold, colour solarize ---
    float borderWidth = 0.0f;            // Border: f, frame width as a fraction of the larger side
    float borderColour[3] = {};          // Border: frame colour C, 0..1 per channel
    float thresholdWhite = 0.5f;         // Threshold: white-point share w, 0..1
    float solarizeStrength = 1.0f;       // Solarize: k, 0.999 .. 5.999
    // --- under water, escape-time fractal ---
    float waterDepth = 0.0f;             // UnderWater: d0
    int fractalIterations = 256;         // Mandelbrot: N, 16 .. 10000
    float fractalZoom = 1.0f;            // Mandelbrot: Z, 1 .. 100
    float fractalOffset = 0.5f;          // Mandelbrot: colour offset O, 0 .. 2
    float fractalCentre[2] = {};         // Mandelbrot: centre (cx, cy) on the complex plane
    float fractalTint[3] = {1.0f, 1.0f, 1.0f};   // Mandelbrot: tint + 0.001 per channel
    // --- kaleidoscope, abstract painting, cubes ---
    float kaleidoAngle = 0.0f;           // Kaleidoskop: A0 = (-0.5 - 2 / N) x pi, one sector back
    float kaleidoTwist = 0.0f;           // Kaleidoskop: twist rate, radians per pixel of radius
    float kaleidoZoom = 1.0f;            // Kaleidoskop: Z = 1 + v^1.8
    float kaleidoCentre[2] = {};         // Kaleidoskop: (cx, cy) in pixels
    int paintSmoothing = 0;              // Pointilize: s, the own pixel's share in 256ths (0 .. 250)
    const unsigned short* guidePlane = nullptr;   // Pointilize: blurred brightness, one value per pixel
    const unsigned short* passSource = nullptr;   // Kaleidoskop, Pointilize: the pass's source image
    unsigned short* passTarget = nullptr;         // Kaleidoskop, Pointilize: the pass's destination image
    // --- posterize, pop art, psychedelic ---
    float posterStep = 0.302f;           // Posterize, Pop-Art: quantisation step s of the factor table
    int popCopies = 1;                   // Pop-Art: t copies per side, 1 .. 10
    float hueTurn = 0.0f;                // Pop-Art, Psychedelic: hr, degrees
    float saturationShift = 0.0f;        // Pop-Art, Psychedelic: ss, -1 .. 1
    float colourDistance = 1.0f;         // Pop-Art: cd = 10 v + 1; Psychedelic: cd = 10 v
    // --- wax paint and foil reliefs (luminance plane in floatPlane, r in kernelRadius, e in powExponent) ---
    float reliefLight[3] = {0.0f, 0.0f, 0.1f};   // light vector L = (x - 0.5, y - 0.5, 0.1)
    float reliefLightLength = 0.1f;              // |L|
    // --- polygon mosaic (gradient plane in maskBuffer, luminance plane in floatPlane) ---
    const unsigned short* polygonInput = nullptr;   // the picture as it came in (RGB48)
    unsigned short* polygonImage = nullptr;         // the mosaic being built (RGB48)
    const int* polygonIds = nullptr;                // polygon id per pixel
    const unsigned short* polygonColours = nullptr; // mean R, G, B per polygon id
    float polygonStrength = 0.0f;                   // structure a_s or outline a_o, whichever pass runs
    float polygonBorder[3] = {};                    // outline colour C, 0..1 per channel
    // --- photo and theme mosaics, flag and motif overlays, warp ---
    float mosaicTone = 0.0f;                 // mosaics: T, the tint towards the cell average, 0..1
    int tileWidth = 5, tileHeight = 5;       // mosaics: tw, th in pixels
    int tileCount = 0;                       // mosaics: n, tiles in the library
    const unsigned short* tileLibrary = nullptr;   // mosaics: n tiles of tw x th RGB48, one after another
    unsigned short* mosaicImage = nullptr;   // mosaics: the effect image the tiling tasks draw into
    const unsigned char* overlayTexture = nullptr;   // overlays: the 8-bit RGB picture of the slot
    int overlayWidth = 0, overlayHeight = 0;         // overlays: tw, th
    float overlayStrength = 0.0f;            // overlays: k, 0..1
    float overlayScale = 1.0f;               // overlays: the placement scale
    float warpCentre[2] = {};                // Warp: (xc, yc) in pixels, before the per-slice clamp
    float warpLength = 1.0f;                 // Warp: ln = 500 v + 1
    float warpGlow = 0.0f;                   // Warp: gw, 0..1
    // --- ornament (the canvas in maskBuffer: one 16-bit intensity per pixel, padded to whole 32-bit words) ---
    float ornamentExpansion = 0.0f;      // X = 1.5 p[2][0]
    float ornamentRayValue = 1.1f;       // t = 39 p[3][0] + 1.1
    int ornamentRays = 1;                // trunc(t), 1 .. 40
    int ornamentSteps = 1;               // S, steps per ray, 1 .. 100000
    float ornamentFrequency[6] = {};     // f1 .. f6 = 2F x q1 .. q6
    const float* ornamentRadius = nullptr;       // disc radius of each step
    const float* ornamentAttraction = nullptr;   // vertical pull of each step
    float ornamentColour[3] = {};        // colour 0..1 per channel (full worker)
    int ornamentColour16[3] = {};        // trunc(colour x 65535) (plain worker)
};

extern MP_ArtisticContext MP_ArtisticCtx;
extern TaskFuncParams MP_ArtisticBlock;

// ---- Photo styles ------------------------------------------------------------------------------------------

struct MP_StylesContext : MP_FrameContext {
    // --- Indian Summer's colour pass (reads sourcePixels, writes hueTarget) ---
    unsigned short* hueTarget = nullptr;   // the chain buffer, or the destination when no blend follows
    float hueShift = 0.0f;                 // a = "Intensität", 0..1
    float saturationOffset = 0.0f;         // s, -0.2 .. 0.2
    float valueOffset = 0.0f;              // v, -0.2 .. 0.2
};

extern MP_StylesContext MP_StylesCtx;
extern TaskFuncParams MP_StylesBlock;

// ---- Geometric transforms ----------------------------------------------------------------------------------

// The module's workers write the scratch block (imagePixels) and read the source (sourcePixels) anywhere.
struct MP_GeometricContext : MP_FrameContext {
    // --- inverse-mapping frame: centre and zoom of the mappings about a centre ---
    float mapCentre[2] = {};             // (cx, cy) in pixels
    float mapZoom = 1.0f;                // the distance factor: 0.9995 / zoom, or AddFrame's h
    // --- offset, mirrors, keystone, perspective ---
    float shift[2] = {};                 // Offset: (ox, oy), fractions of width and height
    float keystone[4] = {};              // Trapez: k1 .. k4, -1 .. 1
    float mirrorDirection = 0.0f;        // mirrors: r, -1 .. 1
    int mirrorAt = 0;                    // mirrors: m, the mirror column or row
    float perspective[3] = {};           // Perspective: V, Z, iz
    // --- rotation, horizon, swirl ---
    float turnAngle = 0.0f;              // A, radians
    float twist = 0.0f;                  // T, radians per pixel of distance
    float swirlRadius = 0.0f;            // Twirl: R in pixels
    // --- chromatic move, dissolve ---
    float chromaSpread = 0.0f;           // ChromaticMove: b = 8 (Beugung + 0.001)^0.125
    float chromaK[3] = {};               // ChromaticMove: kR, kG, kB
    float opticalCentre[2] = {};         // ChromaticMove, LensCorrection: relative (px, py)
    float dissolveSmoothing = 0.0f;      // Dissolve: m, 0 .. 0.25
    unsigned dissolveStates[16] = {};    // Dissolve: each band's stream state for the pass
    // --- magnet, airbag, lens correction ---
    float radialStrength = 0.0f;         // Magnet: S; LensCorrection: p
    float radialSize = 0.0f;             // Magnet: g
    float radialZoom = 1.0f;             // Magnet, Airbag: z
    float airbagExponent = 1.0f;         // Airbag: e
    float lensSpread = 0.0f;             // LensCorrection: E
    // --- glass pane, wave distortion ---
    float glassScale = 0.1f;             // GlasStruct: s
    float glassRefraction = 0.0f;        // GlasStruct: rf
    float glassLight[2] = {};            // GlasStruct: (lx, ly)
    const unsigned short* glassTexture = nullptr;   // GlasStruct: slot 2, RGB48
    int glassTextureWidth = 0, glassTextureHeight = 0;
    float waveFrequency[2] = {};         // WaveDistort: fx, fy
    float waveAmplitude[2] = {};         // WaveDistort: ax, ay
    float waveZoom = 1.0f;               // WaveDistort: iz
    float waveLuminance[3] = {};         // WaveDistort: lumr, lumg, lumb of the record
    float waveAnimation = 0.0f;          // WaveDistort: a, the record's animation counter
};

extern MP_GeometricContext MP_GeometricCtx;
extern TaskFuncParams MP_GeometricBlock;

// ---- Shared table workers -----------------------------------------------------------------------------------

// Entries [start, end) of MP_OperatorLUT: sin(i x s) with s = 2 pi / 65535 rounded to single precision
// (9.5875264e-05), each value rounded to single precision. Index 16384 is a quarter turn, so the cosine of
// index k is entry (k + 16384) & 0xFFFF (look angles up with MP_SineTableIndex). MP_Worker_BuildSineTable
// forms the angle in double instead; the two tables may differ in the last bit.
void MP_Worker_BuildSineTableStep(TaskFuncParams t);

// Entries [start, end) of MP_OperatorLUT (not MP_CurveTable, unlike the row 1 and row 2 workers): the
// six-point curve of parameter row 3 of the block's record through MP_calcSplineTable.
void MP_MT_SplineTableSliceRow3(TaskFuncParams t);

// ---- Driver helpers -----------------------------------------------------------------------------------------

// A relative slider value for a derived count or size: a value that is not finite is read as the element's
// default `fallback`; finite values pass unchanged (in-range behaviour stays as computed).
inline float MP_ArtisticFinite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// Value `column` of row `row` of the record, read as MP_ArtisticFinite reads it.
inline float MP_ArtisticRowValue(const MP_Params* params, int row, float fallback, int column = 0)
{
    return MP_ArtisticFinite(params->p[row][column], fallback);
}

// A table index trunc(v x 65535) kept within 0..65535 (NaN gives 0).
inline int MP_ArtisticTableIndex(float v)
{
    const float s = v * 65535.0f;
    if (!(s > 0.0f)) return 0;
    return s >= 65535.0f ? 65535 : static_cast<int>(s);
}

// The plane workers' walk: row(s, plane, width, weights) for each row of the task, s the row's source samples,
// plane its values in maskBuffer and weights the record's luminance weights as 14-bit integers
// (trunc(w x 16384)).
struct MP_ArtisticWeights14 {
    std::int64_t r, g, b;
};
template <class Row>
inline void MP_ArtisticPlaneRows(const TaskFuncParams& t, Row&& row)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_ArtisticWeights14 weights{std::int64_t(t.params->lumr * 16384.0f), std::int64_t(t.params->lumg * 16384.0f),
                                       std::int64_t(t.params->lumb * 16384.0f)};
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(c.width);
        row(c.sourcePixels + first * 3, c.maskBuffer + first, c.width, weights);
    }
}

// Fills the frame header's image fields of a module context for a run and prepares the geometry sets of
// `geometryRow`, then reads the combo row. False when the geometry preparation failed (the driver returns
// MP_OUTOFMEMORY with nothing written); otherwise *blended receives the worker choice.
bool MP_ArtisticPrepare(MP_FrameContext* c, int width, int height, const unsigned short* src, unsigned short* dst,
                        MP_Params* params, int comboRow, int geometryRow, bool* blended);
