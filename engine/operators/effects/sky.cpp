/*
 * Paints two night-sky effects into the working image through a full-size RGB48 scratch layer. For
 * the star sky, the driver fills the power table and sets a fixed random seed. It then draws every
 * star into the layer on the calling thread. A composition pass mixes the layer into the rows
 * above the horizon, weighted by how close each pixel's colour direction is to the chosen sky
 * colour. For the moon, the driver shades a textured disc into a cleared layer, adds a glow over a
 * larger radius, and then composes source plus layer with an intensity weight. All tasks read the
 * family context MP_EffectsCtx, which the driver fills before each pass. MP_EffectsPrepare's blend
 * decision picks the direct or blended composition task.
 */
#include "sky.h"

#include "dispatch.h"
#include "effects_frame.h"
#include "kernel_widths.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Combo and geometry rows of the record handed to MP_EffectsPrepare; the moon reads its picture as
// 8-bit RGB from texture slot kMoonSlot.
constexpr int kStarsCombo = 5;
constexpr int kStarsGeometry = 6;
constexpr int kMoonCombo = 6;
constexpr int kMoonGeometry = 7;
constexpr int kMoonSlot = 1;
// The light angle is formed from the single-precision value of pi.
constexpr float kPi = 3.14159265358979f;

// Every task reads the context through t.context at run time, so values the driver stores in
// MP_EffectsCtx after forming the block still reach the later passes.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// ---- Star sky -------------------------------------------------------------------------------------------

// Rows y < m (compared as floats) are sky.
inline bool skyRow(int y, float m) { return float(y) < m; }

// The true remainder of a by n (0 .. n - 1), also for negative a: a star at an edge continues at the
// opposite one.
inline int wrap(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// Draws one star into the layer: the seven draws in their order, the peak colour, the disc.
void drawStar(unsigned short* layer, int width, int height, float m, float size)
{
    // The seven draws per star are taken in this fixed order, with the fifth discarded, so one
    // seed always gives one field. u1 and u2 place the centre; u3 and u4 are the disc's sub-pixel
    // offsets.
    const float u1 = float(MP_Random() & 0x7FFF) / 32767.0f;
    const float u2 = float(MP_Random() & 0x7FFF) / 32767.0f;
    const float u3 = float(MP_Random() & 0x7FFF) / 32767.0f;
    const float u4 = float(MP_Random() & 0x7FFF) / 32767.0f;
    (void)MP_Random();
    // rho is the disc radius in pixels: a 14-bit draw scaled to 0..1, times size x 40, plus 0.001
    // so the falloff's division by rho never meets zero.
    const float rho = float(MP_Random() & 0x3FFF) * (1.0f / 16384.0f) * size * 40.0f + 0.001f;
    const float t = float(MP_Random() & 0x3FFF) / 16383.0f * 2.0f;
    const int cx = static_cast<int>(float(width) * u1);
    const int cy = static_cast<int>(float(height) * u2);

    // Worked values: t = 0 gives tau 0 and peaks 131070 x (0.2, 0.3, 0.5) = (26214, 39321, 65535),
    // a blue star. t = 1 gives tau 1 and every channel clipped to 65535. t = 2 swaps a and b for
    // (65535, 39321, 26214).
    float tau = t, a = 0.2f, b = 0.5f;
    if (!(t < 1.0f)) {
        tau = 2.0f - t;
        a = 0.5f;
        b = 0.2f;
    }
    const float peak[3] = {std::min(65535.0f, 131070.0f * (tau + a * (1.0f - tau))),
                           std::min(65535.0f, 131070.0f * (tau + 0.3f * (1.0f - tau))),
                           std::min(65535.0f, 131070.0f * (tau + b * (1.0f - tau)))};
    // The square walked is dx, dy in [-ir, ir) with ir = trunc(1 + rho); the offsets u3 and u4
    // shift the disc inside it.
    const int ir = static_cast<int>(1.0f + rho);
    const float rho2 = rho * rho;
    for (int dy = -ir; dy < ir; ++dy) {
        // Rows wrap top to bottom, but a wrapped row below the horizon is skipped, so a star never
        // lands on the ground.
        const int row = wrap(cy + dy, height);
        if (!skyRow(row, m)) continue;   // only the sky rows of the layer are cleared and read
        unsigned short* line = layer + std::size_t(row) * std::size_t(width) * 3;
        const float fy = float(dy) + u4;
        for (int dx = -ir; dx < ir; ++dx) {
            const float fx = float(dx) + u3;
            const float d2 = fx * fx + fy * fy;
            // Points with d2 >= rho2, or a NaN distance, lie outside the disc.
            if (!(rho2 > d2)) continue;
            const float f = 1.0f - std::sqrt(d2) / rho;
            // Cubic falloff: 1 at the centre, 0 at the rim, 0.125 at half the radius.
            const float v = f * f * f;
            unsigned short* px = line + std::size_t(wrap(cx + dx, width)) * 3;
            for (int ch = 0; ch < 3; ++ch) {
                const unsigned short s = static_cast<unsigned short>(v * peak[ch]);
                // Overlapping stars keep the brighter value per channel rather than adding up.
                if (s > px[ch]) px[ch] = s;
            }
        }
    }
}

// The sky colour's weight table index trunc((1 - dd) x 65535), wrapped to the table as the 16-bit mask does;
// NaN reads entry 0.
inline int skyIndex(float oneMinusDd)
{
    const float v = oneMinusDd * 65535.0f;
    if (!(v == v)) return 0;
    // Example: dd = 1.2 gives -13107, which the mask turns into 52429; dd = 0 gives 65535.
    return MP_EffectsTruncLimited(v, -131070, 131070) & 0xFFFF;
}

// The effect colour of a sky pixel of base s and star layer value t at the row's fade f.
inline MP_Color3f starColour(const MP_EffectsContext& c, const MP_Params* params, MP_Color3f s,
                             const unsigned short* star, float f)
{
    // Adding 0.001 per channel gives black a direction, so the length is not zero for non-negative
    // channels.
    const float sr = s.r + 0.001f, sg = s.g + 0.001f, sb = s.b + 0.001f;
    const float len = std::sqrt(sr * sr + sg * sg + sb * sb);
    // dd is the mean absolute difference between the pixel's unit colour direction and the
    // normalised sky colour; it is 0 for a pixel of exactly the sky's hue.
    const float dd = (std::fabs(c.skyColour[0] - sr / len) + std::fabs(c.skyColour[1] - sg / len) +
                      std::fabs(c.skyColour[2] - sb / len)) *
                     0.33333f;
    // MP_PowTable holds (i / 65535)^powExponent, so w falls from 1 as the colour leaves the sky's
    // hue, faster for a larger exponent, and is scaled by the row fade f.
    const float w = MP_PowTable[skyIndex(1.0f - dd)] * f;
    const float l = params->lumr * s.r + params->lumg * s.g + params->lumb * s.b;
    // Bright pixels take fewer stars: luminance 1 gives k = 0 and keeps the photograph. The result
    // is the mix k x star + (1 - k) x source, not a sum.
    const float k = w * (1.0f - l * l);
    const float nk = 1.0f - k;
    return {k * MP_UShortToFloat(star[0]) + nk * s.r, k * MP_UShortToFloat(star[1]) + nk * s.g,
            k * MP_UShortToFloat(star[2]) + nk * s.b};
}

// ---- Moon ---------------------------------------------------------------------------------------------------

// The image column of the moon's column cx + dx: brought into the image by one width in panorama mode,
// -1 when it lies outside.
inline int moonColumn(int x, int width, int panorama)
{
    // Example with width 100 in panorama mode: -3 gives 97 and 104 gives 4, while 230 is still
    // outside after one shift and gives -1.
    if (x >= 0 && x < width) return x;
    if (!panorama) return -1;
    x += x < 0 ? width : -width;
    return x >= 0 && x < width ? x : -1;
}

// The disc and the glow share their walk: for every lit pixel of relative row y, fn(layer pixel, dx, r, z,
// shade).
template <class Fn>
void walkMoonRows(const MP_EffectsContext& c, TaskFuncParams t, Fn&& fn)
{
    const float R = c.moonRadius;
    const int ir = c.moonReach;
    const float L2 = c.moonLight[0] * c.moonLight[0] + c.moonLight[1] * c.moonLight[1] +
                     c.moonLight[2] * c.moonLight[2];
    // y counts rows from the moon's centre row; rows off the image are skipped, and moonColumn
    // wraps or drops each column.
    for (int y = t.start; y < t.end; ++y) {
        const int row = c.moonCentre[1] + y;
        if (row < 0 || row >= c.height) continue;
        unsigned short* line = c.layerImage + std::size_t(row) * std::size_t(c.width) * 3;
        for (int dx = -ir; dx < ir; ++dx) {
            const int x = moonColumn(c.moonCentre[0] + dx, c.width, c.panorama);
            if (x < 0) continue;
            // r is the distance from the centre in units of R, and only r < 1 is drawn, so the
            // disc and glow differ only by the radius the driver sets before each pass.
            const float r = std::sqrt(float(dx * dx + y * y)) / R;
            if (!(r < 1.0f)) continue;
            // z = sqrt(1 - r) is the depth of the normal (nx, ny, z): 1 at the centre, 0 at the
            // rim.
            const float z = std::sqrt(1.0f - r);
            const float nx = float(dx) / R, ny = float(y) / R;
            const float dot = c.moonLight[0] * nx + c.moonLight[1] * ny + c.moonLight[2] * z;
            // Only pixels whose normal points against the light vector are lit; the rest keep what
            // the layer holds.
            if (!(dot < 0.0f)) continue;
            const float cosine = dot / std::sqrt(L2 * (nx * nx + ny * ny + z * z));
            // With the cosine in [-1, 0), shade lies in (0.01, 1] and darkens toward the rim as z
            // shrinks.
            const float shade = -cosine * z * 0.99f + 0.01f;
            fn(line + std::size_t(x) * 3, dx, y, r, shade);
        }
    }
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StarsTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    // m = height x horizon. Example: height 1000 and horizon 0.5 give m = 500, and the fade f = (m
    // - y) / m is 1 at row 0, 0.5 at row 250 and near 0 just above the horizon.
    const float m = float(c.height) * c.horizon;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        if (!skyRow(y, m)) {
            // Ground rows take the source unchanged, and the copy is skipped when the run is in
            // place.
            if (d != s) std::memcpy(d, s, rowSamples * sizeof(unsigned short));
            continue;
        }
        const float f = (m - float(y)) / m;
        const unsigned short* star = c.layerImage + at;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t i = std::size_t(x) * 3;
            const MP_Color3f base{MP_UShortToFloat(s[i]), MP_UShortToFloat(s[i + 1]), MP_UShortToFloat(s[i + 2])};
            const MP_Color3f e = starColour(c, t.params, base, star + i, f);
            d[i] = MP_FloatToUShort(e.r);
            d[i + 1] = MP_FloatToUShort(e.g);
            d[i + 2] = MP_FloatToUShort(e.b);
        }
    }
}

void MP_StarsBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const float m = float(c.height) * c.horizon;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        if (!skyRow(y, m)) {
            // The ground keeps the photograph as its effect: only the layer method and the masks act.
            MP_EffectsBlendRow(s, d, 0, c.width, y, blend, t.params, [](MP_Color3f base, int) { return base; });
            continue;
        }
        const float f = (m - float(y)) / m;
        const unsigned short* star = c.layerImage + at;
        MP_EffectsBlendRow(s, d, 0, c.width, y, blend, t.params, [&](MP_Color3f base, int x) {
            return starColour(c, t.params, base, star + std::size_t(x) * 3, f);
        });
    }
}

void MP_MoonDiscTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const float ir = float(c.moonReach);
    const float tw = float(c.textureWidth), th = float(c.textureHeight);
    walkMoonRows(c, t, [&](unsigned short* px, int dx, int y, float, float shade) {
        // The offsets -ir..ir map linearly onto 0..tw and 0..th, so the whole picture spans the
        // disc's square, and dx = 0 samples the texture's middle column.
        const float ty = th * (float(y) / ir * 0.5f + 0.5f);
        const MP_Color3f T = MP_tex2D8intBilinear(tw * (float(dx) / ir * 0.5f + 0.5f), ty, c.textureWidth,
                                                  c.textureHeight, c.texture8);
        const float v[3] = {T.r, T.g, T.b};
        // The disc overwrites the layer pixel with texel x moon colour x 65535 x shade.
        for (int ch = 0; ch < 3; ++ch)
            px[ch] = MP_FrameStore16(v[ch] * c.moonColour[ch] * 65535.0f * shade);
    });
}

void MP_MoonGlowTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    walkMoonRows(c, t, [&](unsigned short* px, int, int, float r, float shade) {
        // This pass runs after the disc with the enlarged radius, so r is measured against the
        // glow radius. The glow is added with a saturating sum over both the disc and the sky
        // around it.
        const float v = c.moonGlowPhase * (1.0f - r) * shade;
        for (int ch = 0; ch < 3; ++ch) {
            const int add = MP_EffectsTruncLimited(v * c.moonGlow[ch], 0, 65535);
            px[ch] = static_cast<unsigned short>(std::min(65535, int(px[ch]) + add));
        }
    });
}

void MP_MoonTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    // The mix is in 14-bit fixed point: k16 = trunc(intensity x 16384), and keep is its complement
    // to 16384.
    const std::uint32_t k16 = std::uint32_t(c.moonIntensity16), keep = 16384u - k16;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        const unsigned short* m = c.layerImage + at;
        unsigned short* d = c.imagePixels + at;
        for (std::size_t i = 0; i < rowSamples; ++i) {
            // v = (keep x s + k16 x (s + m)) >> 14, which is s + k16 x m / 16384. Example: k16 =
            // 8192, s = 30000 and m = 20000 give 40000. With k16 in 0..16384, the two products
            // together stay below 2^32.
            const std::uint32_t v = (keep * s[i] + k16 * (std::uint32_t(s[i]) + m[i])) >> 14;
            d[i] = static_cast<unsigned short>(v < 65535u ? v : 65535u);
        }
    }
}

void MP_MoonBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    // This is MP_MoonTask's mix in floats: s x (1 - k) + (s + layer) x k, capped at 1 per channel.
    const float k = c.moonIntensity, nk = 1.0f - k;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* m = c.layerImage + at;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f s, int x) {
                               const unsigned short* l = m + std::size_t(x) * 3;
                               return MP_Color3f{
                                   std::min(1.0f, s.r * nk + (s.r + MP_UShortToFloat(l[0])) * k),
                                   std::min(1.0f, s.g * nk + (s.g + MP_UShortToFloat(l[1])) * k),
                                   std::min(1.0f, s.b * nk + (s.b + MP_UShortToFloat(l[2])) * k)};
                           });
    }
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelStars(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                         MP_Params* params)
{
    // MP_FrameGuard sets rc and ends the run for a null image or record, or an empty size.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    unsigned short* layer = MP_GetBuffer(MP_FrameImageBytes(width, height, 6));
    if (!layer)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kStarsCombo, kStarsGeometry, &blended))
        return MP_OUTOFMEMORY;
    c.layerImage = layer;
    c.horizon = params->p[3][1];
    // Adding 0.001 to each of p[4][2..4] lets an all-zero choice still normalise.
    const MP_Vector3f n = MP_NormalizeVector(params->p[4][2] + 0.001f, params->p[4][3] + 0.001f,
                                             params->p[4][4] + 0.001f);
    c.skyColour[0] = n.x;
    c.skyColour[1] = n.y;
    c.skyColour[2] = n.z;
    // The exponent runs from 1 (slider 0) to 47 (slider 1); the table pass has to finish before
    // composition, since starColour reads MP_PowTable.
    c.powExponent = MP_FrameSliderRow(params, 2) * 46.0f + 1.0f;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunPowTablePass(block);

    const float m = float(height) * c.horizon;
    int skyRows = 0;
    while (skyRows < height && skyRow(skyRows, m)) ++skyRows;
    std::memset(layer, 0, MP_FrameImageBytes(width, skyRows, 6));

    // The star field on this thread, before any composition task: the same sky for every thread count.
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    const float density = MP_FrameSliderRow(params, 0);
    // The loop runs ceil(density² x 10000) times: density 0.5 gives 2500 stars, and density 0
    // gives none.
    const float stars = density * density * 10000.0f;
    const float size = MP_FrameSliderRow(params, 1) * MP_FrameBoundedPreviewScale(params);
    for (int i = 0; float(i) < stars; ++i) drawStar(layer, width, height, m, size);

    // Composition runs only once every star is drawn, since each band reads the finished layer.
    MP_FrameRunBandPasses(blended ? MP_StarsBlendTask : MP_StarsTask, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

int MP_MT_calcPixelMoon(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                        MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const MP_EffectTexture texture = MP_EffectsTexture(kMoonSlot, 3);
    if (!texture)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* layer = MP_GetBuffer(bytes);
    if (!layer)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kMoonCombo, kMoonGeometry, &blended))
        return MP_OUTOFMEMORY;
    // The whole layer is cleared, since the disc and glow touch only the moon's square while
    // composition reads every pixel.
    std::memset(layer, 0, bytes);
    c.layerImage = layer;
    c.texture8 = static_cast<const unsigned char*>(texture.data);
    c.textureWidth = texture.width;
    c.textureHeight = texture.height;

    // Example: a 1000 x 800 image with slider 0.1 gives R = 0.5 x 800 x 0.1 + 1 = 41, and
    // moonReach = trunc(R + 1) = 42.
    const float R = 0.5f * MP_fmin(float(width), float(height)) * MP_FrameSliderRow(params, 0) + 1.0f;
    // A centre far outside the picture draws nothing; the limits only keep the integer conversion defined.
    const int reachX = 8 * width + 8, reachY = 8 * height + 8;
    c.moonCentre[0] = MP_EffectsTruncLimited(params->p[5][0] * float(width), -reachX, reachX);
    c.moonCentre[1] = MP_EffectsTruncLimited(params->p[5][1] * float(height), -reachY, reachY);
    const float phase = params->p[1][0];
    // The light vector turns with the phase. Phase 0 gives (0, 0, 2): every dot is positive and
    // nothing is lit. Phase 0.5 gives about (0, 0, -2): every dot is negative and the full disc is
    // lit.
    const double phi = 2.0 * double(kPi) * double(phase);
    c.moonLight[0] = float(2.0 * std::sin(phi));
    c.moonLight[1] = float(-0.4 * std::sin(phi));
    c.moonLight[2] = float(2.0 * std::cos(phi));
    const float mu = 2.0f * MP_FrameSliderRow(params, 3);
    // mu in 0..1 runs from white to (255, 240, 96)/255, and above 1 on to (255, 96, 32)/255.
    // Example: mu = 0.5 gives green 247.5/255 and blue 175.5/255.
    if (mu < 1.0f) {
        c.moonColour[0] = 1.0f;
        c.moonColour[1] = (255.0f * (1.0f - mu) + 240.0f * mu) / 255.0f;
        c.moonColour[2] = (255.0f * (1.0f - mu) + 96.0f * mu) / 255.0f;
    } else {
        const float v = mu - 1.0f;
        c.moonColour[0] = 1.0f;
        c.moonColour[1] = (240.0f * (1.0f - v) + 96.0f * v) / 255.0f;
        c.moonColour[2] = (96.0f * (1.0f - v) + 32.0f * v) / 255.0f;
    }
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    c.moonRadius = R;
    c.moonReach = static_cast<int>(R + 1.0f);
    // The pass is given -moonReach and 2 x moonReach, matching the column range walkMoonRows uses.
    MP_EffectsRunExtentPass(MP_MoonDiscTask, block, -c.moonReach, 2 * c.moonReach);

    const float G = 3.0f * MP_FrameSliderRow(params, 4);
    // The glow peaks at 1.5 for phase 0.5 and vanishes at phases 0 and 1.
    c.moonGlowPhase = (1.0f - 2.0f * std::fabs(phase - 0.5f)) * 1.5f;
    for (int ch = 0; ch < 3; ++ch) c.moonGlow[ch] = c.moonColour[ch] * 65535.0f * G * 0.25f;
    // The glow radius is (2G + 1) x R: G = 0 gives R with zero glow, and G = 1 gives 3R. moonReach
    // must follow it before the pass.
    c.moonRadius = (2.0f * G + 1.0f) * R;
    c.moonReach = static_cast<int>(c.moonRadius + 1.0f);
    MP_EffectsRunExtentPass(MP_MoonGlowTask, block, -c.moonReach, 2 * c.moonReach);

    c.moonIntensity = MP_FrameSliderRow(params, 2);
    // The fixed-point weight for MP_MoonTask; moonIntensity itself serves the blended form.
    c.moonIntensity16 = static_cast<int>(c.moonIntensity * 16384.0f);
    MP_FrameRunBandPasses(blended ? MP_MoonBlendTask : MP_MoonTask, block, height,
                          MP_ProgressCadence::EveryEighthPass);
    return MP_SUCCESS;
}

bool MP_RegisterSkyDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelStars", MP_MT_calcPixelStars);
    // The registration is written first in the && so the moon is registered even when the stars
    // failed.
    ok = MP_RegisterDriver("MP_calcPixelMoon", MP_MT_calcPixelMoon) && ok;
    return ok;
}
