#include "ornament.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "shared_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kOrnamentCombo = 8, kOrnamentGeometry = 9;
constexpr float kOrnamentPi = 3.1415927f;
constexpr float kDrift = 0.00002f;   // u: the slow sideways drift of every ray per step

const MP_ArtisticContext& ornamentCtx(TaskFuncParams t)
{
    return *static_cast<const MP_ArtisticContext*>(t.context);
}

struct ProfileFree {
    void operator()(float* p) const { MP_Free(p); }
};
using OwnedProfile = std::unique_ptr<float, ProfileFree>;

// The canvas word as the compiler may see it alias the 16-bit cells it holds.
typedef std::uint32_t __attribute__((may_alias)) CanvasWord;

// Raises cell i of the canvas to `value` unless it already holds as much: a compare-and-swap on the aligned
// 32-bit word that holds the cell, so tasks drawing at the same time never lose a larger value.
inline void raiseCell(unsigned short* canvas, std::size_t i, unsigned value)
{
    if (__atomic_load_n(canvas + i, __ATOMIC_RELAXED) >= value) return;
    CanvasWord* word = reinterpret_cast<CanvasWord*>(canvas + (i & ~std::size_t(1)));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    const unsigned shift = (i & 1) ? 0u : 16u;
#else
    const unsigned shift = (i & 1) ? 16u : 0u;
#endif
    std::uint32_t old = __atomic_load_n(word, __ATOMIC_RELAXED);
    for (;;) {
        if (((old >> shift) & 0xFFFFu) >= value) return;
        const std::uint32_t next = (old & ~(0xFFFFu << shift)) | (std::uint32_t(value) << shift);
        if (__atomic_compare_exchange_n(word, &old, next, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) return;
    }
}

// One disc of the ray at (x, y) with radius rad, with its mirror and transposed copies.
void drawDisc(const MP_ArtisticContext& c, float x, float y, float rad)
{
    const int W = c.width, H = c.height;
    const int reach = std::max(W, H);
    unsigned short* canvas = c.maskBuffer;
    const float r2 = rad * rad;
    if (!(r2 > 0.0f)) return;   // a disc of radius 0 covers nothing
    const float scale = 65535.0f / r2;
    const int ir = static_cast<int>(rad + 0.5f);
    const int iy = static_cast<int>(y), ix = static_cast<int>(x);
    const std::size_t w = std::size_t(W);
    for (int row = std::max(0, iy - ir); row <= iy + ir && row < reach; ++row) {
        const float dy = float(row) - y;
        const float dy2 = dy * dy;
        if (!(dy2 < r2)) continue;
        for (int col = std::max(0, ix - ir); col <= ix + ir && col < reach; ++col) {
            const float dx = float(col) - x;
            const float d2 = dx * dx + dy2;
            if (!(d2 < r2)) continue;
            const int index = std::min(static_cast<int>(d2 * scale), 65535);
            const unsigned value = unsigned(MP_IntCurveTable[index]);
            if (value == 0) continue;
            if (col < W && row < H) {
                const std::size_t top = std::size_t(row) * w, bottom = std::size_t(H - 1 - row) * w;
                raiseCell(canvas, top + std::size_t(col), value);
                raiseCell(canvas, top + std::size_t(W - 1 - col), value);
                raiseCell(canvas, bottom + std::size_t(col), value);
                raiseCell(canvas, bottom + std::size_t(W - 1 - col), value);
            }
            if (col < H && row < W) {
                const std::size_t top = std::size_t(col) * w, bottom = std::size_t(H - 1 - col) * w;
                raiseCell(canvas, top + std::size_t(row), value);
                raiseCell(canvas, top + std::size_t(W - 1 - row), value);
                raiseCell(canvas, bottom + std::size_t(row), value);
                raiseCell(canvas, bottom + std::size_t(W - 1 - row), value);
            }
        }
    }
}

// The bodies of the public helpers below; the driver and the workers call these (a call with a record or a
// plan argument would also find the public name through its argument type).
MP_OrnamentPlan makePlan(const MP_Params* params)
{
    MP_OrnamentPlan plan;
    // Length, radius and expansion set how many discs of which size are drawn, fluctuation and attraction how far
    // each step moves them: every slider is read limited to its 0..1, so a record from a file asks for no more
    // work than the sliders' ends.
    plan.length = MP_FrameSlider01(MP_ArtisticRowValue(params, 0, 0.5f));
    const float ps = std::isfinite(params->previewscalingfactor) ? params->previewscalingfactor : 1.0f;
    plan.radius = (49.0f * MP_FrameSlider01(MP_ArtisticRowValue(params, 1, 0.4f)) + 1.0f) * ps;
    plan.expansion = 1.5f * MP_FrameSlider01(MP_ArtisticRowValue(params, 2, 0.35f));
    // A ray value from a file stays within the slider's 1 .. 40 rays.
    plan.rayValue = 39.0f * MP_FrameSlider01(MP_ArtisticRowValue(params, 3, 0.75f)) + 1.1f;
    plan.rays = std::clamp(static_cast<int>(plan.rayValue), 1, 40);
    const float fluctuation = 2.0f * MP_FrameSlider01(MP_ArtisticRowValue(params, 4, 0.5f)) + 0.05f;
    plan.attraction = MP_FrameSlider01(MP_ArtisticRowValue(params, 5, 0.5f));
    plan.variant = static_cast<int>(10000.0f * MP_FrameSlider01(MP_ArtisticRowValue(params, 6, 0.5f)));

    MP_SetRandomSeed(static_cast<int>(0x87654321u));
    for (int k = 0; k <= plan.variant; ++k) {
        const int a = MP_Random();
        const int b = MP_Random();
        MP_SetRandomSeed(a * 65536 + b);
    }
    // "Länge" x "Ausdehnung" from a file could ask for more steps than a profile holds.
    float v = plan.length * 50000.0f * plan.expansion + 1.0f;
    if (!(v >= 1.0f)) v = 1.0f;
    if (v > float(MP_ORNAMENT_MAX_STEPS)) v = float(MP_ORNAMENT_MAX_STEPS);
    plan.stepValue = v;
    plan.steps = static_cast<int>(v);

    const float K0 = 2.0f * fluctuation;
    const float slope[6] = {0.75f, 0.75f, 1.5f, 1.5f, 2.0f, 2.0f};
    const float base[6] = {0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f};
    for (int k = 0; k < 6; ++k) {
        const float r = float(MP_Random()) / 32767.0f;
        plan.frequency[k] = K0 * (slope[k] * r + base[k]);
    }
    return plan;
}

void profiles(const MP_OrnamentPlan& plan, float* radius, float* attraction)
{
    const float step = 1.0f / plan.stepValue;
    const float d = plan.attraction;
    for (int i = 0; i < plan.steps; ++i) {
        const float b = float(i) * step;
        // pi in single precision is a little above pi: the sine of the last steps may come out just below 0.
        const float s = std::max(0.0f, std::sin(kOrnamentPi * b));
        radius[i] = plan.radius * std::sqrt(s);
        attraction[i] = (1.0f - d) + d * (1.0f - std::pow(b, 0.25f));
    }
}

void falloffTable()
{
    const float c = 1.0f / 65535.0f;
    for (int i = 0; i < MP_INT_TABLE_SIZE; ++i) {
        // i x c rounds above 1 near the end: the inner value is kept at 0 there.
        const float inner = std::max(0.0f, 1.0f - std::sqrt(float(i) * c));
        MP_IntCurveTable[i] = static_cast<int>(std::sqrt(inner) * 65535.0f);
    }
}

MP_OrnamentRay raySetup(float expansion, float rayValue, const float frequency[6], int ray)
{
    MP_OrnamentRay r{};
    const float share = float(ray) / rayValue;
    const float g = share * (0.5f * float(ray) + 1.9f) + 1.0f;
    for (int k = 0; k < 6; ++k) r.omega[k] = kOrnamentPi * kDrift * g * frequency[k];
    const float D = expansion * (share + 0.5f);
    r.kx = D / 2.0f;
    r.ky = D / 4.0f;
    return r;
}

void pointOf(const MP_OrnamentRay& ray, int width, int height, float attraction, int s, float* x, float* y)
{
    const float fs = float(s);
    float sx = 0.4f * std::sin(ray.omega[0] * fs);
    sx += 0.2f * std::sin(ray.omega[2] * fs);
    sx += 0.1f * std::sin(ray.omega[4] * fs);
    sx += kDrift * fs;
    float sy = 0.4f * std::sin(ray.omega[1] * fs);
    sy += 0.2f * std::sin(ray.omega[3] * fs);
    sy += 0.1f * std::sin(ray.omega[5] * fs);
    *x = float(width) * ray.kx * sx;
    *y = float(height) * ray.ky * attraction * sy;
}

void bandOf(int steps, int stage, int band, int* first, int* end)
{
    const double S = double(steps), B = double(MP_ORNAMENT_BANDS);
    const double from = double(stage) / 4.0 * S;
    *first = std::min(steps, static_cast<int>(from + S * double(band) / (4.0 * B)));
    *end = std::min(steps, static_cast<int>(from + S * double(band + 1) / (4.0 * B)));
}

}   // namespace

MP_OrnamentPlan MP_OrnamentMakePlan(const MP_Params* params)
{
    return makePlan(params);
}

void MP_OrnamentProfiles(const MP_OrnamentPlan& plan, float* radius, float* attraction)
{
    profiles(plan, radius, attraction);
}

void MP_OrnamentFalloffTable()
{
    falloffTable();
}

MP_OrnamentRay MP_OrnamentRaySetup(float expansion, float rayValue, const float frequency[6], int ray)
{
    return raySetup(expansion, rayValue, frequency, ray);
}

void MP_OrnamentPoint(const MP_OrnamentRay& ray, int width, int height, float attraction, int s, float* x, float* y)
{
    pointOf(ray, width, height, attraction, s, x, y);
}

void MP_OrnamentBand(int steps, int stage, int band, int* first, int* end)
{
    bandOf(steps, stage, band, first, end);
}

void MP_Worker_OrnamentTrace(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ornamentCtx(t);
    const int first = std::max(0, t.start), end = std::min(t.end, c.ornamentSteps);
    for (int i = 0; i < c.ornamentRays; ++i) {
        const MP_OrnamentRay ray = raySetup(c.ornamentExpansion, c.ornamentRayValue, c.ornamentFrequency, i);
        // Every task starts each ray afresh, so its first step is always drawn.
        float lastX = -1.0e8f, lastY = -1.0e8f;
        for (int s = first; s < end; ++s) {
            float x, y;
            pointOf(ray, c.width, c.height, c.ornamentAttraction[s], s, &x, &y);
            if (!(std::fabs(x - lastX) > 0.5f || std::fabs(y - lastY) > 0.5f)) continue;
            drawDisc(c, x, y, c.ornamentRadius[s]);
            lastX = x;
            lastY = y;
        }
    }
}

void MP_Worker_OrnamentPlain(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ornamentCtx(t);
    const int x0 = std::max(0, t.spare1), x1 = std::min(t.spare2, c.width);
    const int c16[3] = {c.ornamentColour16[0], c.ornamentColour16[1], c.ornamentColour16[2]};
    for (int y = 0; y < c.height; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(c.width);
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = first + std::size_t(x);
            const int h = c.maskBuffer[i] >> 2;
            const unsigned short* s = c.sourcePixels + 3 * i;
            unsigned short* d = c.imagePixels + 3 * i;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned short>((int(s[k]) * (16384 - h) + c16[k] * h) >> 14);
        }
    }
}

void MP_Worker_OrnamentFull(TaskFuncParams t)
{
    const MP_ArtisticContext& c = ornamentCtx(t);
    const int x0 = std::max(0, t.spare1), x1 = std::min(t.spare2, c.width);
    const float* colour = c.ornamentColour;
    for (int y = 0; y < c.height; ++y) {
        const std::size_t first = std::size_t(y) * std::size_t(c.width);
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = first + std::size_t(x);
            const float h = float(c.maskBuffer[i]) / 65535.0f;
            MP_FrameBlendPixel(c, t.params, kOrnamentGeometry, x, y, c.sourcePixels + 3 * i, c.imagePixels + 3 * i,
                               [h, colour](MP_Color3f b) {
                                   const float keep = 1.0f - h;
                                   return MP_Color3f{b.r * keep + colour[0] * h, b.g * keep + colour[1] * h,
                                                     b.b * keep + colour[2] * h};
                               });
        }
    }
}

int MP_MT_calcPixelOrnament(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // Whole 32-bit words: the atomic maximum works on the word that holds a cell.
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    const std::size_t canvasBytes = (cells + 1) / 2 * 4;
    unsigned short* canvas = MP_GetBuffer(canvasBytes);
    OwnedProfile radius(static_cast<float*>(MP_Malloc(sizeof(float) * MP_ORNAMENT_MAX_STEPS)));
    OwnedProfile attraction(static_cast<float*>(MP_Malloc(sizeof(float) * MP_ORNAMENT_MAX_STEPS)));
    if (!canvas || !radius || !attraction)
        return MP_OUTOFMEMORY;

    const MP_OrnamentPlan plan = makePlan(params);
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kOrnamentCombo, kOrnamentGeometry, &blended))
        return MP_OUTOFMEMORY;
    std::memset(canvas, 0, canvasBytes);
    profiles(plan, radius.get(), attraction.get());
    falloffTable();

    c.maskBuffer = canvas;
    c.ornamentExpansion = plan.expansion;
    c.ornamentRayValue = plan.rayValue;
    c.ornamentRays = plan.rays;
    c.ornamentSteps = plan.steps;
    std::copy(plan.frequency, plan.frequency + 6, c.ornamentFrequency);
    c.ornamentRadius = radius.get();
    c.ornamentAttraction = attraction.get();
    for (int k = 0; k < 3; ++k) {
        c.ornamentColour[k] = MP_ArtisticRowValue(params, 7, 1.0f, 2 + k);
        c.ornamentColour16[k] = static_cast<int>(MP_FrameSlider01(c.ornamentColour[k]) * 65535.0f);
    }

    TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    for (int stage = 0; stage < 4; ++stage) {
        for (int j = 0; j < MP_ORNAMENT_BANDS; ++j) {
            bandOf(plan.steps, stage, j, &block.start, &block.end);
            block.index = j;
            MP_MT_StartTask(MP_Worker_OrnamentTrace, block);
        }
        MP_MT_WaitForTasks();
        MP_FrameReport(float(stage + 1) * 0.25f);
    }

    // Column strips: every pixel is computed alone, so the strips' count does not show in the result.
    const MP_SliceWorker worker = blended ? MP_Worker_OrnamentFull : MP_Worker_OrnamentPlain;
    const int T = std::max(1, MP_FrameThreadCount());
    const int P = std::max(1, static_cast<int>(double(height) / (64.0 * double(T))));
    int start = 0;
    for (int i = 0; i < P; ++i) {
        for (int j = 0; j < T; ++j) {
            const double e = double(j + 1) * double(width) / (double(T) * double(P)) + double(i) * double(width) / double(P);
            const int end = std::min(width, static_cast<int>(e));
            block.spare1 = start;
            block.spare2 = end;
            block.start = 0;
            block.end = height;
            block.index = j;
            MP_MT_StartTask(worker, block);
            start = std::max(start, end);
        }
        MP_MT_WaitForTasks();
    }
    c.ornamentRadius = nullptr;
    c.ornamentAttraction = nullptr;
    return MP_SUCCESS;
}

bool MP_RegisterOrnamentDrivers()
{
    return MP_RegisterDriver("MP_calcPixelOrnament", MP_MT_calcPixelOrnament);
}
