#pragma once

// The operator driver frame: what every pixel-radius and per-pixel operator of the neighbourhood, curve,
// detail and (later) artistic families shares. A driver reads its rows, forms radius and step, builds its
// tables in table passes, fills its module's context and runs its band worker over row passes; the frame
// gives each of those steps once, so no family writes a second band plan, walk or output rule.
//
// Module pairs. Every module owns one static task block and one static context; the runners below take
// the pair as arguments, so a runner never reaches a hidden module. The neighbourhood and curve families
// share MP_NeighbourhoodBlock / MP_NeighbourhoodCtx; the detail family has MP_DetailBlock / MP_DetailCtx
// (detail_tables.h). A module context derives from MP_FrameContext, whose fields sit at the same places in
// every module, so the shared slice workers run with any module's context.
//
// Conventions shared by all functions here:
//  - images are interleaved RGB48 without padding, planes one 16-bit value per pixel, same order;
//  - a channel v is normalised as MP_UShortToFloat(v) and written back through MP_FloatToUShort
//    (truncated, never rounded; NaN gives 0);
//  - one engine operation runs at a time: drivers fill the context, workers only read it;
//  - runners start tasks through MP_MT_StartTask, so nothing starts while the abort flag is set.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_params.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "slice_workers.h"

#include <cstddef>

// Largest kernel reach: the half-size of lx and of the radial kernel table.
constexpr int MP_FRAME_MAX_RADIUS = MP_MAX_KERNEL_HEIGHT;
// Entries of a table pass (0..65535; the plan runs to 65536, not 65535).
constexpr int MP_FRAME_TABLE_ENTRIES = 65536;
// Free operation values every frame context carries for operators that need no named field.
constexpr int MP_FRAME_OP_VALUES = 16;

// The common context header of every module. The shared-worker fields (width, height, kernelRadius,
// kernelTableFactor, blendStrength, geometryRow, sourcePixels, imagePixels, maskBuffer, valueBuffer,
// secondImage) come first, from MP_SharedWorkerContext; the frame adds the rest here, once:
//   source -> sourcePixels, destination -> imagePixels, grey/luminance plane -> maskBuffer,
//   mask plane -> valueBuffer, weight image -> secondImage.
struct MP_FrameContext : MP_SharedWorkerContext {
    MP_FrameContext() : MP_SharedWorkerContext{} {}   // the shared head starts zeroed, also on the stack
    int loopStep = 1;                    // step of the neighbourhood walk (>= 1)
    float* floatPlane = nullptr;         // width x height floats (float luminance workers)
    float powExponent = 1.0f;            // exponent of the power-table workers (pow exponent, smoothing)
    float auxExponent = 1.0f;            // second exponent of a table worker
    int layerMethod = 0;                 // trunc of the combo row's method; 0 = none
    float opacity = 1.0f;                // combo row's opacity, 0..1
    int geometryNeeded = 0;              // the record's geometry_needed after MP_calcGeometrySets
    int panorama = 0;                    // panorama mode of the run: neighbourhoods wrap horizontally
    const int* wrapColumns = nullptr;    // panorama: column of x + dx at wrapColumns[x + dx]; null = off
    float opValue[MP_FRAME_OP_VALUES] = {};   // mapped slider values of operators without named fields
    int opInt[8] = {};                   // their integer values
    // The effect image of operators that build their effect first and blend it over the source afterwards
    // (RGB48, width x height); the weight image stays in secondImage.
    const unsigned short* effectImage = nullptr;
};

// The neighbourhood module (neighbourhood and curve families). Group sections follow the frame header;
// each operator group adds only its own section.
struct MP_NeighbourhoodContext : MP_FrameContext {
    // --- local contrast ---
    float lcStrength = 0.0f;             // s, -1.25 .. 7.5
    // --- colour palette and colour spectrum ---
    float colAmount[8] = {};             // s_k = 2 p[k][0] - 1
    // --- smoothing, aura and veiling glare ---
    float smoothStrength[3] = {};        // channel smoothing: strengths of R, G, B, 0..1
    float auraAmount = 0.0f;             // aura: screen amount k (unscaled row 1)
    float glareStrength = 0.0f;          // veiling glare: strength s, 0..1
    const unsigned short* blurredImage = nullptr;   // Gaussian smoothing and aura: the blurred RGB48 image
    // --- bloom and neon light ---
    float bloomStrength = 0.0f;          // image bloom: strength a = 0.5 v
    float bloomTemperature[3] = {};      // image bloom: white of the temperature (tr, tg, tb)
    float neonGain = 0.0f;               // neon light: glow strength g / 32767
    float neonColour[3] = {};            // neon light: glow colour, 0..1 per channel
    // --- chroma balance, local contour, colour contrast ---
    float chromaStrength = 0.0f;         // BalanceChroma v x 0.1; LocalContour (v - 0.5) x 3; ColorContrast s
    int chromaIterations = 1;            // BalanceChroma's iteration count, 1..20
    float chromaPower = 1.0f;            // BalanceChroma's logarithmic curve: power and scale (table worker)
    float chromaScale = 1.0f;
    // --- colour-cloud and banding denoise ---
    float denoiseStrength = 0.0f;        // s, 0..1: the detail curve's exponent
    // --- grey morphology and double image ---
    const float* morphWeights = nullptr;            // Erode/Dilate: 3 x 3 weights, row-major, centre at 4
    const unsigned short* morphOriginal = nullptr;  // Erode/Dilate: the caller's src for the final blend
    float dopplerWidth = 1.0f;                      // Doppler: Gaussian width g
    float dopplerShare = 0.0f;                      // Doppler: Gaussian share A
    // --- colour denoise, flat-area denoise, detail recovery ---
    float detailStrength = 0.0f;                    // s, 0..1
    const unsigned short* currentImage = nullptr;   // detail recovery: the current image the workers read
    // --- hue-selective smoothing ---
    float hueTarget[3] = {1.0f, 1.0f, 1.0f};        // target colour, 0..1 per channel
    // --- lens operators placed by a centre or a line ---
    float lensCentre[2] = {0.5f, 0.5f};  // Vignette, CenterLight, Focus: centre in 0..1 of the image size
    float lensAspect = 0.0f;             // Vignette, CenterLight: 0 = circle, 1 = the picture's shape
    float lensTint[3] = {1.0f, 1.0f, 1.0f};   // Vignette, TiltColor: tint, 0..1 per channel
    float vignetteIntensity = 0.0f;      // Vignette: P, -1.95 .. 1.95 (0 = unchanged)
    float vignetteSharpness = 1.0f;      // Vignette: w, the table exponent is 3 w
    float centreAmount = 0.0f;           // CenterLight: u, exponent lowered by u at the centre
    float borderAmount = 0.0f;           // CenterLight: b, exponent (1 + b)^3 from d = 1 outwards
    float focusVig = 0.0f;               // Focus: vig, 0 .. 1.99 (the sharp area shrinks as it grows)
    float tiltLine[4] = {};              // TiltShift, TiltColor, TiltGamma: x1, y1, x2, y2 in 0..1
    float tiltBand = 0.0f;               // TiltColor: b = 2 p[0][0]
    float tiltIntensity = 0.0f;          // TiltColor: i
    float tiltSoftness = 0.0f;           // TiltGamma: w = 2 p[1][0]
    float zoomScale = 1.0f;              // ChromaticZoom: common scale S, 1 .. 1.015
    float zoomCentre[2] = {};            // ChromaticZoom: centre in pixels
    float zoomCoeff[3] = {};             // ChromaticZoom: z of red, green, blue
    // --- bokeh blur and light bokeh ---
    const unsigned char* bokehMask = nullptr;       // aperture mask, bokehTexHeight rows of bokehTexWidth bytes
    const int* bokehSpanFirst = nullptr;            // per mask row: first column above 8, or the width
    const int* bokehSpanLast = nullptr;             // per mask row: last column above 8, or 0
    const float* bokehScratch = nullptr;            // reduced image: R, G, B (16-bit scale) and glow weight
    const unsigned short* bokehReducedSource = nullptr;   // reduced source, sW x sH RGB48
    unsigned short* bokehReduced = nullptr;         // reduced result, sW x sH RGB48
    int bokehTexWidth = 0, bokehTexHeight = 0;      // tw, th
    int bokehReducedWidth = 1, bokehReducedHeight = 1;   // sW, sH
    float bokehKernelScale = 0.0f;                  // ks = w x blur x preview scale x 5, 0..5
    float bokehSaturationMix = 0.0f;                // a: 1 grey, 0 unchanged, -1 doubled saturation
    float bokehGlowAmount = 0.0f;                   // light bokeh's amount o in the final pass
    // --- directional, axis and radial blurs ---
    float blurGlow = 0.0f;                          // glow g (blurs) or strength k (motion sharpening)
    float blurLine[4] = {};                         // X1, Y1, X2, Y2 in pixels
    int radialSamples = 0;                          // radial blur: samples n per pixel
    float radialAngle = 0.0f;                       // radial blur: alpha, radians
    // --- grain ---
    const short* grainNoise = nullptr;              // AddGrain: the smoothed noise plane, one value per pixel
    const unsigned short* grainAccumulator = nullptr;   // FractalGrain: accumulator, 32639 is no grain
    short* grainOctave = nullptr;                   // FractalGrain: the octave's noise plane (noise tasks)
    unsigned short* grainLayers = nullptr;          // AnalogGrain: seven layer samples per pixel
    const unsigned short* grainTexture = nullptr;   // AnalogGrain: the texture's green plane
    int grainTextureWidth = 0;
    int grainTextureHeight = 0;
    int grainTint[3] = {};                          // AnalogGrain: k_C = trunc(tint_C x 16384)
    int grainAmplitude = 0;                         // AddGrain a; FractalGrain octave amplitude d
    int grainOctaveWidth = 0;                       // FractalGrain: D x F of the current octave
    int grainOctaveHeight = 0;
    unsigned grainSeeds[8] = {};                    // stream seeds each task copies (FractalGrain, AnalogGrain)
    float grainSize = 1.0f;                         // AnalogGrain: S
    float grainStrength = 0.0f;                     // AnalogGrain: A
    // --- artefact removal ---
    unsigned short* artefactMap = nullptr;          // trunc((1 - var) x 65535) per pixel
    const int* artefactColumns = nullptr;           // 5 x width clamped column offsets, read at x + kx + 2 width
    float artefactWeights[10] = {};                 // ring weights wt[0..d]
    int artefactLevel = 1;                          // d, 1..9
    // --- min/max sharpening, gradient-guided sharpen and soften ---
    float sharpenStrength = 0.0f;                   // Sharpen a, SubSharpen B, gradient blend strength a
    float sharpenPull = 0.0f;                       // SubSharpen: p[1][0], the limit pull before its 14-bit form
    const unsigned short* gradientImage = nullptr;  // gradient operators: the local-contrast image (RGB48)
    // --- relief lighting (light tuner, soft relief, photo reflector) ---
    float reliefLight[3] = {};                      // light vector (lx, ly, lz)
    float reliefColour[3] = {};                     // SoftRelief: tint T; AddReflector: reflector colour C
    float reliefTintAmount = 0.0f;                  // SoftRelief: tint amount m
};

extern MP_NeighbourhoodContext MP_NeighbourhoodCtx;
extern TaskFuncParams MP_NeighbourhoodBlock;

// ---- Radius, step and walk bounds --------------------------------------------------------------------

// Kernel radius of a pixel-radius slider: r = trunc(slider * 500 * previewscalingfactor *
// unit_kernel_multiplier), limited to 500 (a larger product would walk outside lx and the kernel table; a
// product that is not finite gives 1); step = MP_calcLoopstep(loopstep, r, params), at least 1;
// r -= r mod step; r = 1 when below 1; weight scale = 65535 / (2 r^2) as a float. step and weightScale may
// be null. A null record gives r = 1, step 1.
int MP_FrameKernelRadius(const MP_Params* params, float slider, int* step, float* weightScale);
// The same rule with another maximum: r = trunc(slider * factor * previewscalingfactor *
// unit_kernel_multiplier), then as above (MP_FrameKernelRadius is this with factor 500).
int MP_FrameKernelRadius(const MP_Params* params, float slider, float factor, int* step, float* weightScale);

// Rows of the walk around row y: ky from *y1 to *y2 in steps of `step`. y1 = -r raised by step while
// y + y1 < 0 (panorama: y1 = -y exactly when y - r < 0, off the step grid); y2 = r, or height - 1 - y when
// y + r >= height - 1. Rows never wrap.
void MP_FrameWalkRows(int y, int r, int step, int height, int panorama, int* y1, int* y2);
// Columns of one walk row around column x with half-width lx: without panorama x1 = -lx raised by step
// while x + x1 < 0, x2 = lx or width - 1 - x when x + lx >= width - 1; in panorama mode -lx..lx unclipped
// (the reader wraps each column).
void MP_FrameWalkColumns(int x, int lx, int step, int width, int panorama, int* x1, int* x2);
// Half-width of walk row ky from the record: lx[500 + ky], limited to 0..500 so a walk never leaves the
// kernel table (the widths of a radius of 500 reach 501).
inline int MP_FrameRowHalfWidth(const MP_Params* params, int ky)
{
    const int lx = params->lx[MP_FRAME_MAX_RADIUS + ky];
    return lx < 0 ? 0 : lx > MP_FRAME_MAX_RADIUS ? MP_FRAME_MAX_RADIUS : lx;
}
// The reach the walk's columns can have: lx_max limited to 0..500.
int MP_FrameMaxHalfWidth(const MP_Params* params);

// Columns of a row that a fast worker may walk without clipping or wrapping: [*interiorStart, *interiorEnd).
// The left zone is the first lx_max columns, the right zone the last lx_max + 1 (or everything after the
// left zone on a narrow row); the interior may be empty (*interiorEnd <= *interiorStart).
void MP_FrameInteriorColumns(int width, int lxMax, int* interiorStart, int* interiorEnd);

// The general walk for pixel (x, y) over the context's radius and step: fn(kx, ky, column, row) for every
// sampled neighbour, column already wrapped in panorama mode (panorama set; wrapColumns must then be
// built), row clipped.
template <class Fn>
inline void MP_FrameWalk(const MP_FrameContext& c, const MP_Params* params, int x, int y, Fn&& fn)
{
    const int panorama = c.panorama != 0 && c.wrapColumns != nullptr;
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, c.loopStep, c.height, panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += c.loopStep) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        int x1, x2;
        MP_FrameWalkColumns(x, lx, c.loopStep, c.width, panorama, &x1, &x2);
        const int row = y + ky;
        if (panorama) {
            for (int kx = x1; kx <= x2; kx += c.loopStep) fn(kx, ky, c.wrapColumns[x + kx], row);
        } else {
            for (int kx = x1; kx <= x2; kx += c.loopStep) fn(kx, ky, x + kx, row);
        }
    }
}

// The same walk for a pixel of the interior columns (MP_FrameInteriorColumns): no column clipping, no wrap.
// Rows are clipped as in the general walk. Gives exactly the samples of MP_FrameWalk there.
template <class Fn>
inline void MP_FrameWalkInterior(const MP_FrameContext& c, const MP_Params* params, int x, int y, Fn&& fn)
{
    int y1, y2;
    MP_FrameWalkRows(y, c.kernelRadius, c.loopStep, c.height, c.panorama, &y1, &y2);
    for (int ky = y1; ky <= y2; ky += c.loopStep) {
        const int lx = MP_FrameRowHalfWidth(params, ky);
        const int row = y + ky;
        for (int kx = -lx; kx <= lx; kx += c.loopStep) fn(kx, ky, x + kx, row);
    }
}

// ---- Panorama wrap table ------------------------------------------------------------------------------

// One read-only table per run, built before any task: columns()[x + dx] = (x + dx) mod width (a true
// modulo) for 0 <= x < width and |dx| <= 500, whatever the width.
class MP_FrameWrapTable {
public:
    MP_FrameWrapTable() = default;
    ~MP_FrameWrapTable();
    MP_FrameWrapTable(const MP_FrameWrapTable&) = delete;
    MP_FrameWrapTable& operator=(const MP_FrameWrapTable&) = delete;
    bool build(int width);                // false when it cannot be allocated (or width < 1)
    const int* columns() const { return m_storage ? m_storage + MP_FRAME_MAX_RADIUS : nullptr; }

private:
    int* m_storage = nullptr;
};

// ---- Runs ---------------------------------------------------------------------------------------------

// Thread count T the frame plans with: the engine's count, or the test/benchmark override when one is set.
int MP_FrameThreadCount();
// Tests and benchmarks pin T (1 thread against N); 0 returns to the engine's count.
void MP_FrameSetThreadCount(int threads);

// Sets block.params and block.context from the pair and returns a copy ready for a runner.
TaskFuncParams MP_FrameBlock(TaskFuncParams* block, MP_FrameContext* context, MP_Params* params);

// Band passes: the row-pass plan of `height` (C = T x tasks per thread bands per pass, passes =
// max(1, trunc(height / (T x 64)))), a wait after each pass, progress after passes i with i mod P = 0 from
// MP_DriverProgressContext. A height of 0 or less starts nothing.
void MP_FrameRunBandPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence);
// The band passes of MP_RowPassPlanN(height, T, passes): for drivers with shorter bands than the frame's.
void MP_FrameRunBandPassesN(MP_SliceWorker worker, TaskFuncParams block, int height, int passes,
                            MP_ProgressCadence cadence);
// Block passes (MP_BlockPassPlan with T threads): workers get rows [start, end) and columns [spare1, spare2).
void MP_FrameRunBlockPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                            MP_ProgressCadence cadence);
// The same passes, waits and progress reports, but every band of a pass cut into chunks of at least
// minimumRows rows (at most 16 chunks; none with one thread), each its own task: for workers whose cost
// per row varies so much that equal bands leave threads idle. Chunks keep their band's index.
void MP_FrameRunSplitBandPasses(MP_SliceWorker worker, TaskFuncParams block, int height, MP_ProgressCadence cadence,
                                 int minimumRows);
// Passes that split columns instead of rows, for workers whose cost per pixel depends on its neighbourhood's
// content rather than on its row: P = max(1, trunc(height / (T x 64))) passes, pass i over the rows
// trunc(height x (i / P)) .. trunc(height x ((i + 1) / P)) (i / P in single precision), each pass started as
// C = T x tasks-per-thread tasks over the same rows with index j and count C, task j taking the columns j,
// j + C, j + 2C, ... (tasks beyond the width, which would own no column, are not started; a pass without
// rows starts none). A wait after every pass, progress by the cadence with end / height. Nothing starts for
// a width or height below 1.
void MP_FrameRunColumnSplitPasses(MP_SliceWorker worker, TaskFuncParams block, int width, int height,
                                  MP_ProgressCadence cadence);
// One table pass over 0..65536 in T bands (end = trunc(j x 65536 / T)), then wait.
void MP_FrameRunTablePass(MP_SliceWorker worker, TaskFuncParams block);
// One pass of C bands over the rows (the luminance pass), then wait.
void MP_FrameRunLuminancePass(MP_SliceWorker worker, TaskFuncParams block, int height);
// Kernel-table pass: R = min(500, max(r, lx_max)) held as the context's radius during the pass, the
// weight scale of r as its table factor; afterwards the context holds r again (kernelRadius = r).
void MP_FrameRunKernelTablePass(MP_FrameContext* context, const MP_Params* params, int r, float weightScale);

// The null and size checks nearly every driver opens with: false, *result the driver's answer (MP_ZEROPOINTER
// for a missing image or record, MP_SUCCESS for an empty image: nothing to do), where the driver stops there.
inline bool MP_FrameGuard(int width, int height, const unsigned short* src, const unsigned short* dst,
                          const MP_Params* params, int* result)
{
    if (!src || !dst || !params) {
        *result = MP_ZEROPOINTER;
        return false;
    }
    if (width < 1 || height < 1) {
        *result = MP_SUCCESS;
        return false;
    }
    return true;
}

// Points the context at a run's images: its size, src into dst, `mask` as the mask plane (null for none), walk
// step 1, no second image, no panorama wrap.
inline void MP_FrameSetImages(MP_FrameContext& c, int width, int height, const unsigned short* src,
                              unsigned short* dst, unsigned short* mask)
{
    c.width = width;
    c.height = height;
    c.loopStep = 1;
    c.sourcePixels = src;
    c.imagePixels = dst;
    c.maskBuffer = mask;
    c.secondImage = nullptr;
    c.panorama = 0;
    c.wrapColumns = nullptr;
}

// Reads the combo row `comboRow` and the record's geometry_needed into the context (call after
// MP_calcGeometrySets) and answers the worker choice: true = the blending worker.
bool MP_FrameSetLayerBlend(MP_FrameContext* context, const MP_Params* params, int comboRow);
inline MP_LayerBlend MP_FrameLayerBlend(const MP_FrameContext& c)
{
    return {c.layerMethod, c.opacity, c.geometryNeeded};
}
// The worker of the run: blending when a layer method, an opacity below 1 or a geometry set asks for it.
inline MP_SliceWorker MP_FrameChooseWorker(const MP_FrameContext& c, MP_SliceWorker plain, MP_SliceWorker blending)
{
    return MP_needsBlendedPath(MP_FrameLayerBlend(c)) ? blending : plain;
}

// The output rule of a blending worker for pixel (x, y) with a fixed geometry row: geometry weight first
// (o <= 0 writes color0 through the truncating round trip), effect(color0), layer method and opacity with
// each channel clamped, geometry mix when o < 1, trunc(x 65535). src and dst may be the same pixel.
template <class Effect>
inline void MP_FrameBlendPixel(const MP_FrameContext& c, const MP_Params* params, int geometryRow, int x, int y,
                               const unsigned short* src, unsigned short* dst, Effect&& effect)
{
    MP_blendPixel(src, dst, x, y, c.width, c.height, geometryRow, MP_FrameLayerBlend(c), params,
                  static_cast<Effect&&>(effect));
}

// pixel(i, px) for every pixel of the slice's rows, i = y x width + x and px its samples in imagePixels: the
// workers that change the image in place read and write there.
template <class Pixel>
inline void MP_FrameInPlaceRows(const MP_FrameContext& c, const TaskFuncParams& t, Pixel&& pixel)
{
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c.width);
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = row + std::size_t(x);
            pixel(i, c.imagePixels + 3 * i);
        }
    }
}

// A slider value as a driver reads it from a record that may come from a preset file: limited to 0..1, a value
// that is not a number read as 0.
inline float MP_FrameSlider01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Slider row `row` of the record, read as MP_FrameSlider01 reads a value.
inline float MP_FrameSliderRow(const MP_Params* params, int row) { return MP_FrameSlider01(params->p[row][0]); }

// The record's preview scale for drivers whose loop counts grow with it: limited to 0..16 (not a number reads
// as 0), so a preset cannot ask for unbounded work per pixel.
inline float MP_FrameBoundedPreviewScale(const MP_Params* params)
{
    const float s = params->previewscalingfactor;
    return s > 0.0f ? (s < 16.0f ? s : 16.0f) : 0.0f;
}

// A value on the 16-bit scale stored truncated, clamped to 0..65535; NaN gives 0.
inline unsigned short MP_FrameStore16(float v)
{
    if (!(v > 0.0f)) return 0;
    return v >= 65535.0f ? 65535 : static_cast<unsigned short>(v);
}

// Index of a 65,536-entry table read at a value on the 16-bit scale: trunc, limited to 0..65535, NaN 0.
// Luminance weights summing above 1 would otherwise read past the table.
inline int MP_FrameTableIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// Progress report from the driver's thread: offset + scale x fraction with the stored span.
void MP_FrameReport(float fraction);

// The geometry sets of row `row` prepared for a width x height run (MP_calcGeometrySets); false, with the failure
// logged under `key`, where they could not be: the driver then answers MP_OUTOFMEMORY, since without the
// tables every weight would answer 0 and the run would change nothing.
bool MP_FramePrepareGeometry(const char* key, int width, int height, int row, MP_Params* params);

// The wrap table of a panorama run built for `width`; false, with the failure logged under `key`, where it could
// not be (the driver then answers MP_OUTOFMEMORY).
bool MP_FrameBuildWrap(MP_FrameWrapTable& wrap, const char* key, int width);

// The band passes of a windowed neighbourhood driver over `height` rows with `cadence`: the walk's loop step and
// panorama wrap set, the layer method of comboRow read, and the plain or the blending worker as the record asks.
// The wrap table is forgotten afterwards: it dies with the run.
void MP_FrameRunWindowBandPasses(MP_NeighbourhoodContext& c, MP_Params* params, int step, bool panorama,
                                 const MP_FrameWrapTable& wrap, int comboRow, MP_SliceWorker plain,
                                 MP_SliceWorker blending, int height, MP_ProgressCadence cadence);

// The one log line of a driver's failure, "<key>: <what> (<code>)", while log output is on.
void MP_FrameLogFailure(const char* key, const char* what, int code);

// The final copy of a driver that computed into scratch: skipped while the abort flag is set, so a
// cancelled run leaves dst as it was. bytes is a 64-bit count.
void MP_FrameCopyResult(unsigned short* dst, const unsigned short* scratch, std::size_t bytes);

// ---- Shared table workers -------------------------------------------------------------------------------

// Entries [start, end) of MP_PowTable: (i x 1.5259022e-05)^e with e the context's powExponent (standard
// pow, stored as a float). Run it through MP_FrameRunPowTablePass, which marks the power-table cache stale.
void MP_MT_PowTableSlice(TaskFuncParams t);
// Entries [start, end) of MP_CurveTable: the six-point curve of parameter row 2 of the block's record.
void MP_MT_SplineTableSliceRow2(TaskFuncParams t);
// One table pass of MP_MT_PowTableSlice, then MP_invalidatePowTables(): the cached builder must not serve
// this curve as its own.
void MP_FrameRunPowTablePass(TaskFuncParams block);

// Byte count of a width x height image of bytesPerPixel, formed in 64 bits; 0 for a size below 1.
std::size_t MP_FrameImageBytes(int width, int height, int bytesPerPixel);
