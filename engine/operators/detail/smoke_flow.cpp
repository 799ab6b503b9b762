/*
 * Implements three streak operators on top of the light-streak helpers: smoke, soft Kirlian and
 * fluid Kirlian. Smoke builds flattened gradients and a per-pixel flow field from the gradient and
 * six seeded waves. It traces trails from every second row of the transposed image into density
 * sums, softens the density and mixes a smoke colour over the source where it is dense. Both
 * Kirlian drivers smooth the gradients, trace one flow line per pixel, average the source colours
 * met along it, and blend the averages into dst. All passes share one MP_LightStreakContext whose
 * size and buffer fields the drivers rewrite between passes, swapping width and height while
 * working on a transposed image.
 */
#include "smoke_flow.h"

#include "blur_family.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Record rows of smoke's layer blend and geometry sets; the Kirlian operators use rows 3 and 4
// instead.
constexpr int kSmokeCombo = 8;
constexpr int kSmokeGeometry = 9;
constexpr int kFlowCombo = 3;
constexpr int kFlowGeometry = 4;
constexpr float kSmokeThreshold = 0.001f;
constexpr int kSmokeBandFactor = 8;
constexpr int kSoftBandFactor = 8;
constexpr int kFluidBandFactor = 32;

// When set, the flow field computes its waves per pixel instead of reading them from the phase
// table; both forms use the same phases.
bool s_forceDirectWaves = false;

// Floors the preview scale at 0.0001 so the square root stays positive and initialWeight's
// division by s stays finite.
float boundedScale(const MP_Params* params)
{
    return std::max(MP_FrameBoundedPreviewScale(params), 0.0001f);
}

const MP_LightStreakContext& ctxOf(const TaskFuncParams& t)
{
    return *static_cast<const MP_LightStreakContext*>(t.context);
}

// Called by the drivers instead of the exported names (a second build of this file in another namespace would
// find both through the record argument).
MP_SmokeValues smokeValues(const MP_Params* params)
{
    MP_SmokeValues v{};
    // Example at preview scale 1 with row 0 at 0.4: s = 1, smoothing 10 and soften 26; the decay
    // is then about 0.99607.
    v.s = std::sqrt(boundedScale(params));
    v.smoothing = int(v.s * MP_FrameSliderRow(params, 0) * 25.0f);
    v.soften = 2 * v.smoothing + 6;
    // The hidden row is not read: its default 0.5 stands in for it.
    v.decay = std::sqrt(0.5f) * v.s * 0.01f + 0.989f;
    const float density = 1.2f * MP_FrameSliderRow(params, 2);
    // Example: row 2 at 0.5 gives density 0.6 and, at s = 1, an initial weight of 0.36 x 0.012 +
    // 0.001 = 0.00532; a larger s lowers it.
    v.initialWeight = density * density / v.s * 2.0f * 0.006f + 0.001f;
    // Rows 3 to 6 at 0..1 give wind -1.5..1.5, cohesion 0.02..0.22, swirl 0.1..1.1 and 9..109
    // reseeds.
    v.wind = (2.0f * MP_FrameSliderRow(params, 3) - 1.0f) * 1.5f;
    v.cohesion = (MP_FrameSliderRow(params, 4) + 0.1f) * 0.2f;
    v.swirl = MP_FrameSliderRow(params, 5) + 0.1f;
    v.reseeds = int(MP_FrameSliderRow(params, 6) * 100.0f + 9.0f);
    // Smoke colour comes from record row 7, entries 2..4, and is used as a float colour in the
    // merge.
    for (int k = 0; k < 3; ++k) v.colour[k] = params->p[7][2 + k];
    return v;
}

MP_FlowValues flowValues(const MP_Params* params)
{
    const float s = std::sqrt(boundedScale(params));
    MP_FlowValues v{};
    v.smoothing = int(s * MP_FrameSliderRow(params, 0) * 25.0f);
    // The line length is at least one step. Cohesion maps a row of 0..1 to -1..1, so 0.5 gives no
    // gradient pull.
    v.length = std::max(1, int(s * MP_FrameSliderRow(params, 1) * 100.0f));
    v.cohesion = (MP_FrameSliderRow(params, 2) - 0.5f) * 2.0f;
    return v;
}

constexpr float kWaveScale[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};

// The six waves at phase j: -sin(j f1), cos(j f2), sin(j f3), cos(j f4), sin(j f5), cos(j f6).
inline void wavesAt(float j, const float f[6], float out[6])
{
    out[0] = -std::sin(j * f[0]);
    out[1] = std::cos(j * f[1]);
    out[2] = std::sin(j * f[2]);
    out[3] = std::cos(j * f[3]);
    out[4] = std::sin(j * f[4]);
    out[5] = std::cos(j * f[5]);
}

}   // namespace

void MP_SmokeForceDirectWaves(bool on)
{
    s_forceDirectWaves = on;
}

MP_SmokeValues MP_SmokeValuesOf(const MP_Params* params)
{
    return smokeValues(params);
}

MP_FlowValues MP_FlowValuesOf(const MP_Params* params)
{
    return flowValues(params);
}

void MP_SmokeFrequencies(int width, int height, float swirl, int reseeds, float out[6])
{
    const float pi = 3.14159265358979f;
    const float base = pi * swirl / float(width + height);
    // Starts from a fixed seed on every call, so the frequencies follow from swirl, reseeds and
    // the image size rather than from earlier draws.
    MP_SetRandomSeed(0x12345678);
    for (int i = 0; i < reseeds; ++i) {
        const int r1 = MP_Random();
        const int r2 = MP_Random();
        MP_SetRandomSeed((r1 << 16) + r2);
    }
    for (int k = 0; k < 6; ++k)
        out[k] = (float(MP_Random() % 32767) / 32767.0f + 1.5f) * kWaveScale[k] * base;
}

bool MP_SmokeFlowField(float* field, const unsigned short* gradient, int width, int height, float cohesion,
                       float swirl, const float freq[6], bool withTable)
{
    // Phases run over 0..width + height - 1, which covers a = x + y and e = x - y + height. Each
    // table entry takes 8 floats, 6 of them used.
    const std::size_t phases = std::size_t(width) + std::size_t(height);
    float* table = nullptr;
    if (withTable) {
        table = static_cast<float*>(MP_Malloc(phases * 8 * sizeof(float)));
        // A refused table returns false with the field unwritten; the caller then runs the direct
        // form.
        if (!table) return false;
        for (std::size_t j = 0; j < phases; ++j) wavesAt(float(j), freq, table + 8 * j);
    }
    const std::size_t h = std::size_t(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Both forms take the same phases: a = x + y and e = x - y + h.
            const int a = x + y, e = x - y + height;
            float wa[6], we[6];
            if (table) {
                std::copy(table + 8 * std::size_t(a), table + 8 * std::size_t(a) + 6, wa);
                std::copy(table + 8 * std::size_t(e), table + 8 * std::size_t(e) + 6, we);
            } else {
                wavesAt(float(a), freq, wa);
                wavesAt(float(e), freq, we);
            }
            const unsigned short* j = gradient + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            // The field is stored transposed, 4 floats at x x height + y, matching the row-major
            // layout of the transposed image the trails walk.
            float* f = field + 4 * (std::size_t(x) * h + std::size_t(y));
            // Gradient channels 0 and 2, centred on 0.5, give the cohesion pull; channel 1 is not
            // read here.
            f[0] = cohesion * (MP_UShortToFloat(j[0]) - 0.5f);
            f[1] = cohesion * (MP_UShortToFloat(j[2]) - 0.5f);
            f[2] = swirl * (((wa[0] + we[1]) + we[2]) * 0.333f) * 1.4f;
            f[3] = swirl * (((wa[4] + we[3]) + wa[5]) * 0.333f - 0.2f) * 1.4f;
        }
    MP_Free(table);
    return true;
}

// ---- Smoke -----------------------------------------------------------------------------------------------

namespace {

// Smoke's trails from the start pixels of t, their steps added into density.
template <class Sink>
void smokeStreaks(TaskFuncParams t, Sink& density)
{
    const MP_LightStreakContext& c = ctxOf(t);
    // The transposed image: x' along its rows is the image row, y' the image column.
    const int width = c.width, height = c.height;
    const std::size_t w = std::size_t(width);
    const float decay = c.decay, wind = c.directionFactor;
    // The flow field is indexed like the transposed image, 4 floats per pixel.
    const float* flow = c.secondFloatBuffer;
    // Every second row of the whole image, not of the band: band starts move with the thread count, and the
    // picture must not.
    for (int y = t.start + (t.start & 1); y < t.end; y += 2)
        for (int x = t.index; x < width; x += t.count) {
            const std::size_t i = std::size_t(y) * w + std::size_t(x);
            const unsigned short* j = c.gradientData + 3 * i;
            // Geometry is asked in image coordinates: (y, x) with the untransposed size.
            const float opacity = c.geometryNeeded != 0
                                      ? MP_calcGeometryMethodOpacity(y, x, c.imageWidth, c.imageHeight,
                                                                     kSmokeGeometry, t.params)
                                      : 1.0f;
            // The trail length comes from gradient channel 1; below one step no trail starts.
            const float len =
                MP_LightStreakLength(j[1], c.lengthThreshold, c.lengthQ, c.lengthScale, opacity, c.budget);
            if (len < 1.0f) continue;
            const int n = int(len);
            // tt runs from 0 to (n - 1) / len < 1. A trail therefore adds nothing at its start and
            // the most near its end, each step also scaled by the decayed weight.
            const float dt = 1.0f / len;
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // across (added to py, the image column) starts at gradient channel 0 plus the wind.
            // along (added to px, the image row) starts at -0.8, so trails head toward smaller
            // image rows.
            float across = (MP_UShortToFloat(j[0]) - 0.5f) + wind, along = -0.8f;
            float wt = c.initialWeight, tt = 0.0f;
            for (int p = 0; p < n; ++p) {
                // A trail ends when it leaves the transposed image.
                if (!(px >= 0.0f && px < float(width) && py >= 0.0f && py < float(height))) break;
                const std::size_t at = std::size_t(int(py)) * w + std::size_t(int(px));
                density.addOne(at, wt * tt);
                const float* f = flow + 4 * at;
                const float q = tt * tt;
                // Velocities are damped by 0.998 per step. The wave terms weigh in with tt^4, so
                // they bend trails mostly late, while along gets an extra pull of -0.008 x (1 -
                // tt^2) that is strongest early.
                across = ((across + f[0]) + f[2] * q * q) * 0.998f;
                along = ((f[1] + along) + f[3] * q * q) * 0.998f - (1.0f - q) * 0.008f;
                px += along;
                py += across;
                wt = wt * decay;
                tt += dt;
            }
        }
}

}   // namespace

void MP_MT_SmokeStreakSlice(TaskFuncParams t)
{
    // All tasks add into the shared density sums.
    MP_SharedGlow density{ctxOf(t).glowSums};
    smokeStreaks(t, density);
}

// Adds the same trails into the tile given by the caller instead of the shared sums.
void MP_MT_SmokeStreakTile(TaskFuncParams t, MP_GlowTile& tile)
{
    smokeStreaks(t, tile);
}

void MP_MT_SmokeMergeSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    const MP_LayerBlend blend{c.layerMethod, c.opacity, 0};   // the sets scale the trails, not the merge
    const float* colour = c.streakColour;
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Density is stored transposed, at x x height + y.
            const float d = c.glow[x * h + std::size_t(y)];
            // d = 0 keeps the source and d >= 1/3 gives the pure smoke colour; for example, d =
            // 0.12 gives l = 0.4.
            const float l = std::max(0.0f, 1.0f - std::sqrt(3.0f * d));
            MP_blendPixel(c.sourcePixels + 3 * i, c.imagePixels + 3 * i, int(x), y, c.width, c.height,
                          kSmokeGeometry, blend, t.params, [&](MP_Color3f s) {
                              return MP_Color3f{l * s.r + (1.0f - l) * colour[0], l * s.g + (1.0f - l) * colour[1],
                                                l * s.b + (1.0f - l) * colour[2]};
                          });
        }
}

int MP_MT_calcPixelSmoke(int width, int height, unsigned short* src, unsigned short* dst, int srcBytesPerPixel,
                         int /*dstBytesPerPixel*/, MP_Params* params)
{
    static const char* const key = "MP_calcPixelSmoke";
    // Null arguments fail before anything is allocated; an empty image is a successful no-op.
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_SmokeValues v = smokeValues(params);
    MP_ProgressSpanSaver span;
    MP_StreakPhaseClock clock;
    MP_StreakBlock smoothed, gradient;
    MP_GlowBlock density;
    MP_LightStreakContext* context = nullptr;
    TaskFuncParams block{};
    // Fills the smoothed and gradient blocks, the context and the task block, or returns its
    // failure code.
    int rc = MP_LightStreakFlattenedGradients(key, width, height, src, srcBytesPerPixel, params, kSmokeGeometry, 1,
                                              v.smoothing, smoothed, gradient, density, clock, context, block);
    if (rc != MP_SUCCESS) return rc;
    MP_LightStreakContext& c = *context;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);

    // The plane is done with; the scratch block now holds the flow field.
    float* flow = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(pixels) * 16));
    if (!flow) return MP_LightStreakFailure(key, "no flow field", MP_OUTOFMEMORY);
    float freq[6];
    MP_SmokeFrequencies(width, height, v.swirl, v.reseeds, freq);
    // Tries the table form first unless direct waves are forced; a refused table falls back to
    // per-pixel waves, which give the same field.
    if (s_forceDirectWaves || !MP_SmokeFlowField(flow, gradient.data, width, height, v.cohesion, v.swirl, freq, true))
        MP_SmokeFlowField(flow, gradient.data, width, height, v.cohesion, v.swirl, freq, false);
    clock.line("create alldata vector field");

    // Trails run along rows of the transposed image; the source is transposed into a block of its own.
    c.sourcePixels = gradient.data;
    c.imagePixels = smoothed.data;
    MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, height);
    gradient.reset();
    clock.line("Rotate Buffer");

    density.clear();
    MP_FrameSetLayerBlend(&c, params, kSmokeCombo);   // geometry_needed scales the trail lengths
    // From here the context describes the transposed image: its width is the image height.
    c.width = height;
    c.height = width;
    c.sourcePixels = nullptr;
    c.imagePixels = nullptr;
    c.gradientData = smoothed.data;
    c.secondFloatBuffer = flow;
    c.glowSums = density.sums();
    c.decay = v.decay;
    c.initialWeight = v.initialWeight;
    c.cohesion = v.cohesion;
    c.directionFactor = v.wind;
    // The budget, Q and length scale feed MP_LightStreakLength for each start pixel.
    c.budget = MP_LightStreakBudget(v.initialWeight, v.decay, width);
    c.lengthThreshold = kSmokeThreshold;
    c.lengthQ = MP_LightStreakQ(width, height);
    c.lengthScale = float(width);
    MP_LightStreakRunStreaks(MP_MT_SmokeStreakSlice, MP_MT_SmokeStreakTile, block, width, height, 1, density.sums(),
                             kSmokeBandFactor, 2);
    // Converts the density sums to float; glow keeps the transposed layout.
    c.glow = density.toFloat();
    c.glowSums = nullptr;
    clock.line("calc streaks");
    smoothed.reset();
    c.gradientData = nullptr;
    c.secondFloatBuffer = nullptr;
    clock.line("rotate Back");

    // Passes height before width, matching the transposed layout of glow.
    rc = MP_BlurFloatBufferSmoke(v.soften, 3, height, width, c.glow, c.glow, 4, 4);
    // A negative code is passed on; any other failure reports out of memory.
    if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "density soften failed", rc < 0 ? rc : MP_OUTOFMEMORY);
    clock.line("soften");
    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled: dst keeps its content

    // Returns to the image's own size for the merge, which still reads density at x x height + y.
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    std::copy(v.colour, v.colour + 3, c.streakColour);
    MP_FrameRunLuminancePass(MP_MT_SmokeMergeSlice, block, height);
    clock.line("merge");
    return MP_SUCCESS;
}

// ---- Soft focus and liquify ------------------------------------------------------------------------------

namespace {

enum class Flow { Soft, Fluid };

// One flow line from (x, y) of the traced image: the mean source colour met along it, in 16-bit units.
template <Flow kind>
inline void traceFlowLine(const MP_LightStreakContext& c, int x, int y, int n, float* average)
{
    const int width = c.width, height = c.height;
    const std::size_t w = std::size_t(width);
    long long sum[3] = {0, 0, 0};
    int count = 0;
    // Adds the source pixel at `at` to the sums and gives its gradient data.
    const auto visit = [&](std::size_t at) {
        const unsigned short* s = c.sourcePixels + 3 * at;
        sum[0] += s[0];
        sum[1] += s[1];
        sum[2] += s[2];
        ++count;
        return c.gradientData + 3 * at;
    };
    // Fixed point: positions carry 15 fraction bits, and velocities add the raw channel values
    // around 32767. The drivers pre-scale these values with MP_MT_ScaleGradientsSlice whenever
    // fixedPoint is set.
    if (c.fixedPoint) {
        long long px = MP_StreakFixed(float(x) + 0.5f), py = MP_StreakFixed(float(y) + 0.5f), sx = 0, sy = 0;
        for (int p = 0; p < n; ++p) {
            // Stops at negative coordinates or past the traced image.
            if (px < 0 || py < 0 || (px >> 15) >= width || (py >> 15) >= height) break;
            const std::size_t at = std::size_t(py >> 15) * w + std::size_t(px >> 15);
            const unsigned short* j = visit(at);
            // Soft focus: channel 0 bends x, 2 bends y. Liquify's transposed x' is the image row.
            sx += (long long)(j[kind == Flow::Soft ? 0 : 2]) - 32767;
            sy += (long long)(j[kind == Flow::Soft ? 2 : 0]) - 32767;
            px += sx;
            py += sy;
        }
    } else {
        // Float path: the pull is scaled here. Liquify doubles it on y and drifts x by -0.15 per
        // step.
        const float k = c.cohesion / 65535.0f;
        const float k2 = 2.0f * c.cohesion / 65535.0f;
        float px = float(x) + 0.5f, py = float(y) + 0.5f, sx = 0.0f, sy = 0.0f;
        for (int p = 0; p < n; ++p) {
            // Bounds reach -1 because int() truncates toward 0: px = -0.5 still reads column 0.
            if (!(px > -1.0f && px < float(width) && py > -1.0f && py < float(height))) break;
            const std::size_t at = std::size_t(int(py)) * w + std::size_t(int(px));
            const unsigned short* j = visit(at);
            if (kind == Flow::Soft) {
                sx += k * float(int(j[0]) - 32767);
                sy += k * float(int(j[2]) - 32767);
            } else {
                sx += k * float(int(j[2]) - 32767) - 0.15f;
                sy += k2 * float(int(j[0]) - 32767);
            }
            px += sx;
            py += sy;
        }
    }
    // The first step lies inside the image, so count >= 1 whenever n >= 1; the guard keeps the
    // average finite otherwise.
    const float inv = count > 0 ? 1.0f / float(count) : 1.0f;
    average[0] = float(sum[0]) * inv;
    average[1] = float(sum[1]) * inv;
    average[2] = float(sum[2]) * inv;
}

template <Flow kind>
void flowStreakSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < c.width; x += t.count) {
            float z = 1.0f;
            // Soft focus traces the image itself. Liquify's traced image is transposed, so its
            // geometry is asked at (y, x) with the untransposed size.
            if (c.geometryNeeded != 0)
                z = kind == Flow::Soft
                        ? MP_calcGeometryMethodOpacity(x, y, c.width, c.height, kFlowGeometry, t.params)
                        : MP_calcGeometryMethodOpacity(y, x, c.imageWidth, c.imageHeight, kFlowGeometry, t.params);
            // Scales the line length by the geometry opacity, with at least one step.
            const int n = std::max(1, int(float(c.streakLength) * z));
            // Stores the average at the traced pixel's index; for liquify that is x x height + y
            // of the image, as its merge reads it.
            traceFlowLine<kind>(c, x, y, n, c.secondFloatBuffer + 3 * (std::size_t(y) * w + std::size_t(x)));
        }
}

// The shared part of both drivers up to the smoothed gradient data; the caller owns the blocks.
int flowGradients(const char* key, int width, int height, unsigned short* src, MP_Params* params,
                  const MP_FlowValues& v, MP_StreakBlock& gradient, MP_StreakPhaseClock& clock,
                  MP_LightStreakContext*& context, TaskFuncParams& block)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // The float plane (4 bytes per pixel) comes from the scratch block; the gradient block belongs
    // to the caller.
    float* plane = reinterpret_cast<float*>(MP_GetBuffer(pixels * 4));
    gradient.data = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(width, height, 6)));
    if (!plane || !gradient.data) return MP_LightStreakFailure(key, "buffers not allocated", MP_OUTOFMEMORY);
    MP_calcGeometrySets(width, height, kFlowGeometry, params);
    MP_LightStreakContext& c = MP_LightStreakFreshContext(width, height);
    c.floatPlane = plane;
    block = MP_FrameBlock(&MP_LightStreakBlock, &c, params);
    const int rc = MP_LightStreakGradientPhases(c, block, src, gradient.data, MP_LightStreakRadius(params),
                                                v.smoothing, clock);
    if (rc != MP_SUCCESS) return MP_LightStreakFailure(key, "gradient blur failed", rc);
    c.floatPlane = nullptr;
    c.cohesion = v.cohesion;
    c.streakLength = v.length;
    MP_FrameSetLayerBlend(&c, params, kFlowCombo);
    context = &c;
    return MP_SUCCESS;
}

}   // namespace

void MP_MT_SoftKirlianStreakSlice(TaskFuncParams t)
{
    flowStreakSlice<Flow::Soft>(t);
}

void MP_MT_FluidKirlianStreakSlice(TaskFuncParams t)
{
    flowStreakSlice<Flow::Fluid>(t);
}

void MP_MT_SoftKirlianMergeSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width);
    const MP_LayerBlend blend{c.layerMethod, c.opacity, 0};   // the sets scale the lines, not the merge
    // Averages are in 16-bit units; k brings them to 0..1 for the blend.
    const float k = 1.0f / 65535.0f;
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const float* a = c.secondFloatBuffer + 3 * i;
            MP_blendPixel(c.sourcePixels + 3 * i, c.imagePixels + 3 * i, int(x), y, c.width, c.height, kFlowGeometry,
                          blend, t.params, [&](MP_Color3f) { return MP_Color3f{a[0] * k, a[1] * k, a[2] * k}; });
        }
}

void MP_MT_FluidKirlianMergeSlice(TaskFuncParams t)
{
    const MP_LightStreakContext& c = ctxOf(t);
    const std::size_t w = std::size_t(c.width), h = std::size_t(c.height);
    const float k = 1.0f / 65535.0f;
    for (int y = t.start; y < t.end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            // Liquify's averages are transposed and read at x x height + y.
            const float* a = c.secondFloatBuffer + 3 * (x * h + std::size_t(y));
            MP_FrameBlendPixel(c, t.params, kFlowGeometry, int(x), y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                               [&](MP_Color3f) { return MP_Color3f{a[0] * k, a[1] * k, a[2] * k}; });
        }
}

int MP_MT_calcPixelSoftKirlian(int width, int height, unsigned short* src, unsigned short* dst,
                               int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    static const char* const key = "MP_calcPixelSoftKirlian";
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_FlowValues v = flowValues(params);
    MP_StreakPhaseClock clock;
    MP_StreakBlock gradient;
    MP_LightStreakContext* context = nullptr;
    TaskFuncParams block{};
    int rc = flowGradients(key, width, height, src, params, v, gradient, clock, context, block);
    if (rc != MP_SUCCESS) return rc;
    MP_LightStreakContext& c = *context;
    // Uses 12 bytes per pixel: three floats of the average colour.
    MP_StreakBlock average(MP_FrameImageBytes(width, height, 12));
    if (!average.data) return MP_LightStreakFailure(key, "no average buffer", MP_OUTOFMEMORY);

    // Chooses fixed or float tracing from the image size. In fixed point the gradients are
    // pre-scaled by the cohesion, channels 0 and 2 with no added drift.
    c.fixedPoint = MP_LightStreakFixedPointFor(width, height) ? 1 : 0;
    c.imagePixels = gradient.data;
    if (c.fixedPoint) {
        c.gradientScale[0] = c.gradientScale[2] = v.cohesion;
        c.gradientScale[1] = c.gradientScale[3] = 0.0f;
        MP_FrameRunLuminancePass(MP_MT_ScaleGradientsSlice, block, height);
    }
    clock.line("mul gradients");
    c.secondFloatBuffer = reinterpret_cast<float*>(average.data);
    MP_FrameRunLuminancePass(MP_MT_ClearParticlesSlice, block, height);
    clock.line("clear particles");
    // Lines read colours from src and their pull from the gradient block.
    c.sourcePixels = src;
    c.imagePixels = nullptr;
    c.gradientData = gradient.data;
    MP_LightStreakRunStreakBands(MP_MT_SoftKirlianStreakSlice, block, height, kSoftBandFactor);
    // The gradient is freed before the merge, which needs only the averages.
    gradient.reset();
    c.gradientData = nullptr;
    clock.line("calc streaks");
    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled: dst keeps its content
    c.imagePixels = dst;
    MP_FrameRunLuminancePass(MP_MT_SoftKirlianMergeSlice, block, height);
    clock.line("merge");
    return MP_SUCCESS;
}

int MP_MT_calcPixelFluidKirlian(int width, int height, unsigned short* src, unsigned short* dst,
                                int /*srcBytesPerPixel*/, int /*dstBytesPerPixel*/, MP_Params* params)
{
    static const char* const key = "MP_calcPixelFluidKirlian";
    if (!src || !dst || !params) return MP_ZEROPOINTER;
    if (width < 1 || height < 1) return MP_SUCCESS;
    const MP_FlowValues v = flowValues(params);
    MP_StreakPhaseClock clock(false);
    MP_StreakBlock gradient;
    MP_LightStreakContext* context = nullptr;
    TaskFuncParams block{};
    int rc = flowGradients(key, width, height, src, params, v, gradient, clock, context, block);
    if (rc != MP_SUCCESS) return rc;
    MP_LightStreakContext& c = *context;

    // Flow lines run along rows of the transposed image; source and gradient data are transposed into blocks
    // of their own, so the caller's buffer is never written before the merge.
    const std::size_t imageBytes = MP_FrameImageBytes(width, height, 6);
    MP_StreakBlock rotatedGradient(imageBytes);
    MP_StreakBlock rotatedSource(imageBytes);
    MP_StreakBlock average(MP_FrameImageBytes(width, height, 12));
    if (!rotatedGradient.data || !rotatedSource.data || !average.data)
        return MP_LightStreakFailure(key, "buffers not allocated", MP_OUTOFMEMORY);
    // Chosen from the transposed size, since the lines run over the transposed image.
    c.fixedPoint = MP_LightStreakFixedPointFor(height, width) ? 1 : 0;
    if (c.fixedPoint) {
        // Channel 0 pulls twice as hard; channel 2 carries the upward drift. Values past 16 bits are clamped,
        // not wrapped, so the strongest pull does not turn into the strongest pull the other way.
        c.imagePixels = gradient.data;
        c.gradientScale[0] = 2.0f * v.cohesion;
        c.gradientScale[1] = 0.0f;
        c.gradientScale[2] = v.cohesion;
        c.gradientScale[3] = -0.15f;
        MP_FrameRunLuminancePass(MP_MT_ScaleGradientsSlice, block, height);
    }
    // The scaling ran before these transposes, so the rotated gradient carries the scaled values.
    c.sourcePixels = src;
    c.imagePixels = rotatedSource.data;
    MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, height);
    c.sourcePixels = gradient.data;
    c.imagePixels = rotatedGradient.data;
    MP_FrameRunLuminancePass(MP_MT_TransposeSlice, block, height);
    gradient.reset();

    // The context now describes the transposed image: its width is the image height.
    c.width = height;
    c.height = width;
    c.secondFloatBuffer = reinterpret_cast<float*>(average.data);
    // Passes over width rows, the transposed image's height.
    MP_FrameRunLuminancePass(MP_MT_ClearParticlesSlice, block, width);
    c.sourcePixels = rotatedSource.data;
    c.imagePixels = nullptr;
    c.gradientData = rotatedGradient.data;
    MP_LightStreakRunStreakBands(MP_MT_FluidKirlianStreakSlice, block, width, kFluidBandFactor);
    rotatedGradient.reset();
    rotatedSource.reset();
    c.gradientData = nullptr;
    if (MP_UI_GetAbort()) return MP_SUCCESS;   // cancelled: dst keeps its content

    // Returns to the image's size; the merge reads the averages at x x height + y.
    c.width = width;
    c.height = height;
    c.sourcePixels = src;
    c.imagePixels = dst;
    MP_FrameRunLuminancePass(MP_MT_FluidKirlianMergeSlice, block, height);
    return MP_SUCCESS;
}
