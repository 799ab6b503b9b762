/*
 * Draws a lens flare or a lens glow over an RGB48 image. A driver reads the sliders and the light
 * position from the record. It turns one of two constant element tables into the shared element
 * array, with absolute centres, sizes and colour weights, and points the effects context at it.
 * Band passes then run the flare or glow task over the rows. Each pixel starts from its source
 * value and gains the light of every element whose shape covers it, and an optional blend pass
 * follows. Setup must finish before the passes start, and each run rewrites the one global element
 * array.
 */
#include "lens.h"

#include "dispatch.h"
#include "effects.h"
#include "effects_frame.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kCombo = 7;
constexpr int kGeometry = 8;

// position on the axis, size, profile type, streak share, red, green, blue
struct ElementRow {
    // position places the element on the line from the light source (0) through the image centre
    // (1) and beyond; size is a fraction of half the shorter image side.
    float position, size;
    // type picks the falloff in profile(); share is how much of the element the streak pattern
    // modulates, from 0 (none) to 1 (fully).
    int type;
    float share, r, g, b;
};

// Each row is one element drawn by the flare; rows at position 0 sit on the light source itself.
constexpr ElementRow kFlareElements[] = {
    {-0.72f, 0.11f, 3, 0.5f, 0.12f, 0.12f, 0.26f}, {-0.55f, 0.04f, 2, 0.2f, 0.12f, 0.28f, 0.16f},
    {-0.30f, 0.15f, 1, 0.2f, 0.16f, 0.15f, 0.10f}, {0.0f, 2.0f, 2, 1.0f, 0.8f, 0.8f, 0.8f},
    {0.0f, 2.0f, 5, 0.0f, 0.8f, 0.8f, 0.8f},       {0.0f, 0.43f, 4, 0.3f, 0.08f, 0.04f, 0.04f},
    {0.55f, 0.10f, 3, 0.5f, 0.10f, 0.10f, 0.26f},  {0.60f, 0.20f, 3, 0.5f, 0.12f, 0.12f, 0.26f},
    {0.65f, 0.13f, 3, 0.5f, 0.15f, 0.20f, 0.25f},  {0.90f, 0.11f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
    {1.05f, 0.01f, 2, 0.2f, 0.10f, 0.30f, 0.10f},  {1.20f, 0.02f, 2, 0.2f, 0.10f, 0.20f, 0.10f},
    {1.38f, 0.12f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.53f, 0.17f, 3, 0.5f, 0.18f, 0.17f, 0.12f},
    {1.58f, 0.08f, 3, 0.5f, 0.18f, 0.17f, 0.12f},  {1.82f, 0.09f, 3, 0.5f, 0.08f, 0.14f, 0.06f},
    {1.85f, 0.04f, 2, 0.2f, 0.06f, 0.08f, 0.16f},  {2.30f, 0.28f, 3, 0.5f, 0.19f, 0.17f, 0.04f},
    {2.70f, 0.5f, 4, 0.3f, 0.10f, 0.10f, 0.10f},   {3.30f, 0.9f, 4, 0.3f, 0.09f, 0.05f, 0.03f},
};
// The glow uses only the two elements centred on the light source, in white.
constexpr ElementRow kGlowElements[] = {
    {0.0f, 2.0f, 2, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 2.0f, 5, 0.0f, 1.0f, 1.0f, 1.0f},
};
// Sizes the shared element array; the glow table is shorter, so it fits too.
constexpr int kMaxElements = int(sizeof(kFlareElements) / sizeof(kFlareElements[0]));

// Filled by setUpElements and read by the tasks through the context's lensElements pointer.
MP_LensElement g_elements[kMaxElements];

const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// Raises x to e through the double pow and narrows the result back to float.
inline float power(float x, float e) { return float(std::pow(double(x), double(e))); }

// The ring profile of types 1 and 3: rising to the rim, falling steeply beyond 0.9.
inline float ring(float w) { return w < 0.9f ? w / 0.9f : 1.0f - (w - 0.9f) * 10.0f; }

// Maps v, which equals the streak factor m at the element centre and 0 at its rim, to a
// brightness. Type 2 falls off as v squared, and any unlisted type as v to the fourth. Types 1 and
// 3 run the ring on 1 - v, so they are dark at the centre and brightest near the rim, e.g. v =
// 0.55 gives ring(0.45) = 0.5.
inline float profile(int type, float v)
{
    switch (type) {
    case 1:
        return ring(1.0f - v);
    case 2:
        return v * v;
    case 3:
        // v to the power 3/4 through two square roots, so the rim peak (w = 0.9) comes at v of
        // about 0.046, nearer the edge than type 1's v = 0.1.
        return ring(1.0f - std::sqrt(std::sqrt(v * v * v)));
    case 4: {
        const float w = 1.0f - v;
        // Thin ring: only w in [0.9, 1] lights, as a triangle peaking at 1 for w = 0.95; the
        // negated test also turns a NaN v into 0.
        if (!(w >= 0.9f)) return 0.0f;
        return w < 0.95f ? (w - 0.9f) * 20.0f : 1.0f - (w - 0.95f) * 20.0f;
    }
    // Type 5 and any other value.
    default: {
        const float v2 = v * v;
        return v2 * v2;
    }
    }
}

// The element's light added to q at the pixel whose distance measure is d (already known to be inside).
inline void addElement(const MP_EffectsContext& c, const MP_LensElement& e, float dx, float dy, float d, float* q)
{
    // atan2 gives the angle in (-π, π]; with a whole streak count n, sin(n·θ) agrees at both ends,
    // so the streaks join where the angle wraps.
    const float theta = std::atan2(dy, dx);
    // m is 1 where share is 0; with share 1 and streak strength 1 it swings from 0 to 1 around the
    // element, e.g. share 0.5 and sin = -1 give m = 0.5.
    const float m = (1.0f - e.share) + e.share * (std::sin(c.lensStreaks * theta) * c.lensStreakStrength * 0.5f + 0.5f);
    // d times invOuter is below 1 inside the shape, so the base runs from 1 at the centre to 0 at
    // the rim before m scales it.
    const float v = (1.0f - std::sqrt(d * e.invOuter)) * m;
    const float f = profile(e.type, v);
    for (int ch = 0; ch < 3; ++ch) q[ch] += f * e.weight[ch];
}

// Clamps each channel sum into 0..1 before conversion, so stacked elements stop at white.
inline void storeClamped(const float* q, unsigned short* d)
{
    for (int ch = 0; ch < 3; ++ch) {
        const float v = q[ch] < 0.0f ? 0.0f : (q[ch] > 1.0f ? 1.0f : q[ch]);
        d[ch] = MP_FloatToUShort(v);
    }
}

// Sets up the run's elements from the record: centres on the axis, sizes, bounds and colour weights.
void setUpElements(MP_EffectsContext& c, const MP_Params* params, const ElementRow* table, int count, bool flare)
{
    // The flare's strength is twice the glow's for the same slider.
    const float strength = MP_FrameSliderRow(params, 0) * (flare ? 2.0f : 1.0f);
    const float sizeFactor = MP_FrameSliderRow(params, 1);
    // Maps the slider 0..1 to an exponent 0.4..3.6, with 0.5 giving 2; with the measure |dx|^form
    // + |dy|^form, elements are diamonds below 2, circles at 2 and squarer above.
    float form = ((MP_FrameSliderRow(params, 2) - 0.5f) * 0.8f + 0.5f) * 4.0f;
    // Snapping near-2 values to exactly 2 lets the flare task take its squared-distance path,
    // which tests form == 2.0f.
    if (flare && std::fabs(form - 2.0f) < 0.001f) form = 2.0f;
    const float streaks = MP_FrameSliderRow(params, 3);
    c.lensForm = form;
    // Flare streak counts are whole numbers from 3 to 50 (slider 1 gives int(1.01 × 47) + 3 = 50);
    // the glow's count is continuous.
    c.lensStreaks = flare ? float(int((streaks + 0.01f) * 47.0f) + 3) : streaks * 47.0f + 3.0f;
    c.lensStreakStrength = MP_FrameSliderRow(params, 4);

    const float W = float(c.width), H = float(c.height);
    // A light source far outside the picture lights nothing; the limit only keeps the arithmetic finite.
    auto position = [](float v) { return v == v ? (v < -64.0f ? -64.0f : (v > 64.0f ? 64.0f : v)) : 0.0f; };
    // The record holds the light position as fractions of width and height; a NaN falls back to 0.
    const float lx = W * position(params->p[5][0]), ly = H * position(params->p[5][1]);
    // Vector from the light to the image centre, scaled by each element's position.
    const float ax = W / 2.0f - lx, ay = H / 2.0f - ly;
    const float half = 0.5f * MP_fmin(W, H);
    float tint[3];
    // The 0.001 keeps the length nonzero when all three tint values are 0, which then gives an
    // even tint of about 0.577 per channel after normalising.
    for (int ch = 0; ch < 3; ++ch) tint[ch] = MP_FrameSlider01(params->p[6][2 + ch]) + 0.001f;
    const float len = std::sqrt(tint[0] * tint[0] + tint[1] * tint[1] + tint[2] * tint[2]);
    for (int ch = 0; ch < 3; ++ch) tint[ch] /= len;

    for (int i = 0; i < count; ++i) {
        const ElementRow& s = table[i];
        MP_LensElement& e = g_elements[i];
        e.centre[0] = lx + s.position * ax;
        e.centre[1] = ly + s.position * ay;
        e.size = s.size * half * (2.0f * sizeFactor);
        // outer is size^form in the same units as the distance measure, so the tasks compare
        // without taking roots; e.g. size 100 with form 2 gives 10,000.
        e.outer = power(e.size, form);
        // Only the flare's type-4 rings get a hole, of 0.85 times the size; the glow task never
        // tests inner.
        e.inner = flare && s.type == 4 ? power(0.85f * e.size, form) : 0.0f;
        // Column range limited to ±2^28 so the conversion stays in int range even for a source far
        // outside the image.
        e.columns[0] = MP_EffectsTruncLimited(e.centre[0] - e.size, -(1 << 28), 1 << 28);
        e.columns[1] = MP_EffectsTruncLimited(e.centre[0] + e.size, -(1 << 28), 1 << 28);
        // A zero size makes outer 0; 1 avoids the division, and such an element never passes dist
        // < outer.
        e.invOuter = e.outer <= 0.0f ? 1.0f : 1.0f / e.outer;
        e.type = s.type;
        e.share = s.share;
        const float rgb[3] = {s.r, s.g, s.b};
        for (int ch = 0; ch < 3; ++ch) e.weight[ch] = rgb[ch] * strength * tint[ch];
    }
    c.lensElements = g_elements;
    c.lensElementCount = count;
}

int runLens(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params, bool flare)
{
    int result = MP_SUCCESS;
    bool blended = false;
    // On null, result holds the code to return; blended reports whether a blend pass follows.
    unsigned short* scratch =
        MP_EffectsOpenWithScratch(width, height, src, dst, params, kCombo, kGeometry, &blended, &result);
    if (!scratch)
        return result;
    MP_EffectsContext& c = MP_EffectsCtx;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The blend needs the source after the element pass has written the destination, which may be the source.
    if (blended || !flare) std::memcpy(scratch, src, bytes);
    if (flare)
        setUpElements(c, params, kFlareElements, kMaxElements, true);
    else
        setUpElements(c, params, kGlowElements, int(sizeof(kGlowElements) / sizeof(kGlowElements[0])), false);
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Each band runs the element task over its rows, reading the source and writing the
    // destination.
    MP_FrameRunBandPasses(flare ? MP_LensFlareTask : MP_LensGlowTask, block, height, MP_ProgressCadence::EveryPass);
    if (blended) {
        // The blend reads the untouched copy as source and the drawn elements in dst as the effect
        // image.
        c.sourcePixels = scratch;
        c.effectImage = dst;
        MP_FrameRunBandPasses(MP_LensFlareBlendTask, block, height, MP_ProgressCadence::None);
    }
    return MP_SUCCESS;
}

}   // namespace

// For each row, collects the elements whose vertical extent covers that row and caches the
// vertical term of their distance. Then each pixel adds those whose column range and open (inner,
// outer) band contain it. At most kMaxElements are active, which matches the array sizes.
void MP_LensFlareTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const float form = c.lensForm;
    // Exact equality is reachable because setup snaps the flare's form to 2.
    const bool circles = form == 2.0f;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    int active[kMaxElements];
    float py[kMaxElements];
    for (int y = t.start; y < t.end; ++y) {
        const float fy = float(y);
        int n = 0;
        for (int i = 0; i < c.lensElementCount; ++i) {
            const MP_LensElement& e = c.lensElements[i];
            if (e.centre[1] - e.size <= fy && fy <= e.centre[1] + e.size) {
                const float dy = e.centre[1] - fy;
                py[n] = circles ? dy * dy : power(std::fabs(dy), form);
                active[n++] = i;
            }
        }
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i3 = std::size_t(x) * 3;
            float q[3] = {MP_UShortToFloat(s[i3]), MP_UShortToFloat(s[i3 + 1]), MP_UShortToFloat(s[i3 + 2])};
            for (int k = 0; k < n; ++k) {
                const MP_LensElement& e = c.lensElements[active[k]];
                if (x < e.columns[0] || x > e.columns[1]) continue;
                const float dx = e.centre[0] - float(x);
                const float dist = (circles ? dx * dx : power(std::fabs(dx), form)) + py[k];
                // Both bounds are open, and the negated tests also skip a NaN distance.
                if (!(dist < e.outer) || !(dist > e.inner)) continue;
                addElement(c, e, dx, e.centre[1] - fy, dist, q);
            }
            storeClamped(q, d + i3);
        }
    }
}

// Unlike the flare task, this picks elements once per band by overlap with rows [start, end).
// Every pixel of those rows is then tested against them without a column bound or inner limit.
void MP_LensGlowTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const float form = c.lensForm;
    int active[kMaxElements];
    int n = 0;
    for (int i = 0; i < c.lensElementCount; ++i) {
        const MP_LensElement& e = c.lensElements[i];
        if (float(t.start) <= e.centre[1] + e.size && float(t.end) > e.centre[1] - e.size) active[n++] = i;
    }
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const float fy = float(y);
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i3 = std::size_t(x) * 3;
            float q[3] = {MP_UShortToFloat(s[i3]), MP_UShortToFloat(s[i3 + 1]), MP_UShortToFloat(s[i3 + 2])};
            for (int k = 0; k < n; ++k) {
                const MP_LensElement& e = c.lensElements[active[k]];
                const float dx = e.centre[0] - float(x), dy = e.centre[1] - fy;
                // pow is used even at form 2, since the glow's form is not snapped.
                const float dist = power(std::fabs(dx), form) + power(std::fabs(dy), form);
                if (!(dist < e.outer)) continue;
                addElement(c, e, dx, dy, dist, q);
            }
            storeClamped(q, d + i3);
        }
    }
}

// The two unnamed pixel-size arguments are ignored.
int MP_MT_calcPixelLensFlare(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                             MP_Params* params)
{
    return runLens(width, height, src, dst, params, true);
}

int MP_MT_calcPixelLensGlow(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                            MP_Params* params)
{
    return runLens(width, height, src, dst, params, false);
}

bool MP_RegisterLensDrivers()
{
    // Placing the registration call before && ok registers the glow driver even when the flare's
    // registration failed; the result is true only if both succeeded.
    bool ok = MP_RegisterDriver("MP_calcPixelLensFlare", MP_MT_calcPixelLensFlare);
    ok = MP_RegisterDriver("MP_calcPixelLensGlow", MP_MT_calcPixelLensGlow) && ok;
    return ok;
}
