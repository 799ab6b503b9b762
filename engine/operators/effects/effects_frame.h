#pragma once

// The effects family's frame: the light, weather, painting and structure operators share one static task
// block and one context (one operator runs at a time; its driver fills the context before each pass and the
// tasks only read it), the driver frame's band, table and power-table passes, and the helpers below.
//
// Output rule of the family. A blended task writes, per pixel, the frame's blend sequence of the source s
// and the operator's effect e (geometry weight, layer method, opacity, geometry mix, truncating store), with
// one difference to the other families: where the geometry weight is 0 the source pixel is copied, so a
// pixel the user masked out keeps its value exactly instead of passing through the float round trip.
//
// Random numbers: an operator that scatters seeds MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED) at the start of
// every run and draws only on the driver's thread, before the tasks that use the draws, so equal inputs give
// an equal picture with any thread count and on every run.

#include "blend_rows.h"
#include "driver_frame.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_tasks.h"
#include "structure_share.h"

#include <cstddef>
#include <cstring>

constexpr int MP_EFFECTS_RANDOM_SEED = 0x12345678;

// One element of a lens flare or glow as the tasks draw it: centre, size, bounds and colour weights.
struct MP_LensElement {
    float centre[2];        // (EX, EY) in pixels
    float size;             // s
    float outer;            // O = s^form
    float inner;            // the flare's inner bound ((0.85 s)^form for type 4, else 0)
    float invOuter;         // 1 / O (1 when O <= 0)
    int columns[2];         // the flare's column range trunc(EX - s) .. trunc(EX + s)
    int type;               // profile 1..5
    float share;            // streak share
    float weight[3];        // colour weights: rgb x strength x tint direction
};

// The family's one context. Frame fields used: sourcePixels (source), imagePixels (target of the pass),
// effectImage (the effect image of the shared blend tasks), width, height, layerMethod, opacity,
// geometryNeeded, panorama, powExponent (the power-table exponent).
struct MP_EffectsContext : MP_FrameContext {
    // --- what several operators read ---
    unsigned short* layerImage = nullptr;   // the operator's own layer (star layer, moon layer), RGB48
    const unsigned char* texture8 = nullptr;       // a texture read as 8-bit RGB
    int textureWidth = 0;
    int textureHeight = 0;
    // --- star sky ---
    float skyColour[3] = {};                // sky colour, 0..1 per channel
    float horizon = 0.5f;                   // hy: rows y < H x hy are sky
    // --- moon ---
    float moonRadius = 1.0f;                // R (disc), R2 (glow) while the glow pass runs
    int moonReach = 1;                      // ir (disc), ir2 (glow)
    int moonCentre[2] = {};                 // (cx, cy) in pixels
    float moonLight[3] = {};                // light vector (Lx, Ly, Lz)
    float moonColour[3] = {1.0f, 1.0f, 1.0f};   // moon colour, 0..1 per channel
    float moonGlow[3] = {};                 // glow strength per channel: colour x 65535 x G x 0.25
    float moonGlowPhase = 0.0f;             // (1 - 2 |phase - 0.5|) x 1.5
    float moonIntensity = 0.0f;             // k, 0..1
    int moonIntensity16 = 0;                // trunc(k x 16384)
    // --- lens flare and lens glow ---
    const MP_LensElement* lensElements = nullptr;   // the run's elements, set up by the driver
    int lensElementCount = 0;
    float lensForm = 2.0f;                  // the shape exponent
    float lensStreaks = 10.0f;              // streak count
    float lensStreakStrength = 0.0f;        // streak strength
    // --- rainbow ---
    float bowIntensity = 0.0f;              // I
    float bowWidth = 1.0f;                  // omega
    float bowCuts[2] = {};                  // aL, aR
    float bowCentre[2] = {};                // (cx, cy) in pixels
    float bowRadii2[2] = {};                // rin^2, rout^2
    float bowInvOuter2 = 1.0f;              // 1 / rout^2
    float bowInvSpan = 1.0f;                // 1 / ((2 - omega) - omega)
    // --- polar light ---
    float auroraLine[4] = {};               // X1, Y1, dX, dY in pixels
    float auroraSteps = 1.0f;               // V
    float auroraBrightness = 0.0f;          // Q
    float auroraHeight = 0.0f;              // Hf
    float auroraSpan = 0.0f;                // N
    float auroraFrequency[9] = {};          // f1 .. f9
    float auroraColour[3] = {};             // light colour, 0..1
    // --- reflection ---
    unsigned short* reflectionTarget = nullptr;   // the scratch image the column bands write
    float reflectionStrength = 0.0f;        // k
    float reflectionAngle = 0.0f;           // A
    float reflectionRipple = 0.0f;          // b
    float reflectionHorizon = 1.0f;         // hp
    // --- tilt fog ---
    float fogLine[4] = {};                  // x1, y1, x2, y2 in relative coordinates
    float fogBand = 0.0f;                   // w
    float fogDensity = 0.0f;                // d
    float fogDamping = 0.0f;                // z
    float fogColour[3] = {};                // fog colour, 0..1
    // --- structure overlays ---
    MP_StructureShare structure;            // picture and values of the overlay that runs (structure_frame.h)
};


extern MP_EffectsContext MP_EffectsCtx;
extern TaskFuncParams MP_EffectsBlock;

// Fills the frame header of the context for a run (sizes, source and target, no planes), prepares the geometry
// sets of `geometryRow` and reads the combo row. False when the geometry preparation failed: the driver then
// returns MP_OUTOFMEMORY with nothing written. *blended receives the blend decision.
bool MP_EffectsPrepare(MP_EffectsContext* c, int width, int height, const unsigned short* src, unsigned short* dst,
                       MP_Params* params, int comboRow, int geometryRow, bool* blended);

// The opening of most drivers: the null and size checks, then MP_EffectsPrepare on MP_EffectsCtx. False where the
// driver answers *result at once: MP_ZEROPOINTER for a missing image or record, MP_SUCCESS for an empty image,
// MP_OUTOFMEMORY without the geometry sets.
bool MP_EffectsOpen(int width, int height, const unsigned short* src, unsigned short* dst, MP_Params* params,
                    int comboRow, int geometryRow, bool* blended, int* result);

// The opening of a driver that works with an image-sized scratch block: the null and size checks, the block
// (width x height RGB48) from the engine's scratch buffer, then MP_EffectsPrepare on MP_EffectsCtx. Null where
// the driver answers *result at once: MP_ZEROPOINTER for a missing image or record, MP_SUCCESS for an empty
// image, MP_OUTOFMEMORY without the block or the geometry sets.
unsigned short* MP_EffectsOpenWithScratch(int width, int height, const unsigned short* src, unsigned short* dst,
                                          MP_Params* params, int comboRow, int geometryRow, bool* blended,
                                          int* result);

// An extent pass: the rows b .. b + extent - 1 (b may be negative) in MP_SimpleBandPlan's bands of the frame's
// thread count, shifted by b; each row goes to exactly one task; then wait. No progress is reported.
void MP_EffectsRunExtentPass(MP_SliceWorker worker, TaskFuncParams block, int b, int extent);

// ---- Blended output in row and pixel form ------------------------------------------------------------

// Pixels x0 .. x0 + count - 1 of row y through MP_blendRow, except that a pixel whose geometry weight is 0
// or below keeps its source samples exactly. src and dst point at pixel x0 and may be the same run; the
// effect may read the destination at the pixel being written (a block is read before it is written).
template <class Effect>
inline void MP_EffectsBlendRow(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                               const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    if (blend.geometryNeeded == 0) {
        MP_blendRow(src, dst, x0, count, y, blend, params, static_cast<Effect&&>(effect));
        return;
    }
    constexpr int kRun = MP_BlendBlock::kPixels;
    unsigned short kept[3 * kRun];
    float weight[kRun];
    for (int start = 0; start < count; start += kRun) {
        const int n = count - start < kRun ? count - start : kRun;
        const std::size_t at = 3 * std::size_t(start);
        std::memcpy(kept, src + at, 3 * std::size_t(n) * sizeof(unsigned short));
        MP_blendRow(src + at, dst + at, x0 + start, n, y, blend, params, effect);
        MP_blendWeightRow(x0 + start, n, y, params, weight);
        for (int k = 0; k < n; ++k)
            if (weight[k] <= 0.0f) std::memcpy(dst + at + 3 * std::size_t(k), kept + 3 * k, 3 * sizeof(unsigned short));
    }
}

// The same rule for one pixel at (x, y), for tasks that visit pixels one at a time.
template <class Effect>
inline void MP_EffectsBlendPixel(const unsigned short* src, unsigned short* dst, int x, int y,
                                 const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    if (blend.geometryNeeded != 0 && MP_geometryWeightAt(x, y, params) <= 0.0f) {
        if (dst != src) std::memcpy(dst, src, 3 * sizeof(unsigned short));
        return;
    }
    MP_blendPixel(src, dst, x, y, 0, 0, 0, blend, params, static_cast<Effect&&>(effect));
}

// ---- Walks over a task's rows -----------------------------------------------------------------------------

// Direct form: pixel(s, d, x, y) for every pixel of the task's rows, s and d its samples in sourcePixels and
// imagePixels. Where it returns false it has left the pixel alone: the source pixel is then copied (unless
// the run is in place).
template <class Pixel>
inline void MP_EffectsDirectPixels(const TaskFuncParams& t, Pixel&& pixel)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = std::size_t(x) * 3;
            if (!pixel(s + i, d + i, x, y) && d != s) std::memcpy(d + i, s + i, 3 * sizeof(unsigned short));
        }
    }
}

// Blended form: MP_EffectsBlendRow over each of the task's rows with the context's layer blend; effect(s, x, y)
// gives the effect colour of pixel x of row y from its source colour s.
template <class Effect>
inline void MP_EffectsBlendRows(const TaskFuncParams& t, Effect&& effect)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f s, int x) { return effect(s, x, y); });
    }
}

// ---- Textures ------------------------------------------------------------------------------------------

// The slot a texture slider chooses: base + trunc(v x (width) + 0.05), v limited to 0..1 first (NaN reads 0).
int MP_EffectTextureSlot(int base, int width, float v);

struct MP_EffectTexture {
    const void* data = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return data != nullptr; }
};

// The pixels of `slot` when the registry holds them in the layout the operator reads (bytesPerPixel 3 for
// 8-bit RGB, 6 for RGB48) with a width and height of at least 1; otherwise an empty texture, which the
// operator treats as an empty slot.
MP_EffectTexture MP_EffectsTexture(int slot, int bytesPerPixel);

// ---- Small conversions ---------------------------------------------------------------------------------

// trunc(v) for a value that may come from a record without limits: NaN gives 0, the result stays within
// lo .. hi.
int MP_EffectsTruncLimited(float v, int lo, int hi);
