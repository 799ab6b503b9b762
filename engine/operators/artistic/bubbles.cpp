/*
 * Draws bubbles over the picture in two ways. MP_calcPixelBubble tiles the picture into square
 * cells and averages each cell's colour. It then paints a shaded sphere per cell whose radius
 * grows with the cell's brightness; a float height plane keeps only the highest sphere surface at
 * each pixel. The air and soap drivers share scatterDriver, which copies the source into a working
 * image and scatters 10 to 1000 bubbles from a fixed seed. It adds sprite textures from the bubble
 * texture slots, then copies the result or blends it through the geometry sets. Both paths use
 * MP_ArtisticCtx after MP_ArtisticPrepare.
 */
#include "bubbles.h"

#include "common/log.h"
#include "dispatch.h"
#include "failure_cause.h"
#include "effect_blend.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Row indices for MP_ArtisticPrepare: layer/opacity and geometry rows, 3 and 4 for the cell
// bubbles and 5 and 6 for the scattered ones.
constexpr int kBubbleCombo = 3, kBubbleGeometry = 4;
constexpr int kScatterCombo = 5, kScatterGeometry = 6;
// Size of the scatter buffer; scatter caps its count N at the same 1000.
constexpr int kMaxScattered = 1000;

// The body of MP_ScatterBubbles (a call with the record would also find the public name through its type).
void scatter(const MP_Params* params, bool soap, int spriteWidth, MP_ScatteredBubble* out, int* count);

// Deleter that returns the height plane through MP_Free on every return path.
struct PlaneFree {
    void operator()(float* p) const { MP_Free(p); }
};
using OwnedPlane = std::unique_ptr<float, PlaneFree>;

// A coordinate in pixels as an integer, kept far inside the int range (a position from a file may be huge).
long long pixelOf(float v)
{
    // The !(v > ...) form also sends NaN to the lower bound.
    if (!(v > -1.0e9f)) return -1000000000LL;
    if (v > 1.0e9f) return 1000000000LL;
    return static_cast<long long>(v);
}

// The shaded colour of one sphere pixel.
struct SphereShade {
    float a[3];        // the cell's average, 0..1
    float structure;   // S
    float light[3];
    float lightSquare; // |L|^2
    float cell;        // c
};

// h is the sphere's height, 1 at the centre and falling towards 0 at the rim. Its square root
// serves as the normal's z, and the offsets from the centre are divided by the cell size.
inline MP_Color3f sphereColour(const SphereShade& k, MP_Color3f source, float dx, float dy, float h)
{
    const float z = std::sqrt(h);
    const float nx = dx / k.cell, ny = dy / k.cell;
    const float dot = nx * k.light[0] + ny * k.light[1] + z * k.light[2];
    const float length = std::sqrt(nx * nx + ny * ny + z * z);
    const float d = dot / (length * k.lightSquare);
    // Four squarings give d^16 for a tight highlight, and the + z term darkens towards the rim.
    // With the default light (0.15, -0.15, 1), |L|^2 = 1.045, so the centre gives d ≈ 0.957, d^16
    // ≈ 0.50 and f ≈ 1.50.
    float f = d * d;
    f = f * f;
    f = f * f;
    f = f * f;
    f = f + z;
    // S mixes the source pixel with the cell's average; channels are capped at 1 from above only.
    const float s = k.structure, rest = 1.0f - k.structure;
    return {std::min(1.0f, (source.r * s + k.a[0] * rest) * f), std::min(1.0f, (source.g * s + k.a[1] * rest) * f),
            std::min(1.0f, (source.b * s + k.a[2] * rest) * f)};
}

// All six sprites present as RGB48 pictures.
bool spritesPresent()
{
    // Every slot must hold data with 6 bytes per pixel and a positive size, or the scatter drivers
    // fail.
    for (int k = 0; k < MP_BUBBLE_SPRITES; ++k) {
        const unsigned slot = MP_BUBBLE_FIRST_SLOT + unsigned(k);
        if (!MP_GetTextureData(slot) || MP_GetTextureBytesPerPixel(slot) != 6 || MP_GetTextureWidth(slot) < 1 ||
            MP_GetTextureHeight(slot) < 1)
            return false;
    }
    return true;
}

// Adds one sprite to target (width x height RGB48).
void drawSprite(const MP_ScatteredBubble& b, bool soap, int intensity, int width, int height, unsigned short* target,
                bool panorama)
{
    // The first slot's size sets the scaling for every sprite; each slot's own size only bounds
    // the texel lookup.
    const int tw = MP_GetTextureWidth(MP_BUBBLE_FIRST_SLOT), th = MP_GetTextureHeight(MP_BUBBLE_FIRST_SLOT);
    const int hw = tw >> 1, hh = th >> 1;
    const unsigned slot = unsigned(b.slot);
    const auto* sprite = static_cast<const unsigned short*>(MP_GetTextureData(slot));
    const int spriteWidth = MP_GetTextureWidth(slot), spriteHeight = MP_GetTextureHeight(slot);
    const int R = b.radius;
    // Maps a pixel offset of R to a texel offset of hw - 1 (hh - 1), so the sprite's half-size
    // spans the bubble's radius.
    const float sx = float(hw - 1) / float(R), sy = float(hh - 1) / float(R);
    // Centres are picture fractions; pixelOf keeps far-off ones from overflowing the row and
    // column arithmetic.
    const long long cx = pixelOf(b.x * float(width)), cy = pixelOf(b.y * float(height));
    const long long W = width;
    for (long long yy = std::max(cy - R, 0LL); yy <= std::min(cy + R, (long long)height - 1); ++yy) {
        const int step = static_cast<int>(float(yy - cy) * sy);
        // Soap bubbles read the sprite upside down.
        const int ty = soap ? th - step - hh - 1 : step + hh;
        if (ty < 0 || ty >= spriteHeight) continue;
        const unsigned short* texRow = sprite + std::size_t(ty) * std::size_t(spriteWidth) * 3;
        unsigned short* row = target + std::size_t(yy) * std::size_t(width) * 3;
        long long x0 = cx - R, x1 = cx + R;
        // Outside panorama mode, columns are clipped to the picture; in panorama mode they run
        // past the edges and wrap below.
        if (!panorama) {
            x0 = std::max(x0, 0LL);
            x1 = std::min(x1, W - 1);
        }
        for (long long xx = x0; xx <= x1; ++xx) {
            const int tx = static_cast<int>(float(xx - cx) * sx) + hw;
            if (tx < 0 || tx >= spriteWidth) continue;
            // The double modulo keeps negative columns in 0..W-1: xx = -3 and W = 100 give 97.
            const long long col = panorama ? ((xx % W) + W) % W : xx;
            const unsigned short* t = texRow + std::size_t(tx) * 3;
            unsigned short* p = row + std::size_t(col) * 3;
            if (soap) {
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<unsigned short>(std::min(65535, int(p[k]) + ((int(t[k]) * intensity) >> 14)));
            } else {
                // Air bubbles use one grey value, (R + 2G + B) / 4, skip texels of 128 or less and
                // add the same amount to all channels. With intensity 4914 (0.3 of 16383), a grey
                // of 40000 adds 11997.
                const int v = (int(t[0]) + 2 * int(t[1]) + int(t[2])) >> 2;
                if (v <= 128) continue;
                const int a = (v * intensity) >> 14;
                for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned short>(std::min(65535, int(p[k]) + a));
            }
        }
    }
}

int scatterDriver(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params, bool soap)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // Without its six sprites the operator has nothing to draw: a failure, not a picture passed through.
    if (!spritesPresent()) {
        MP_NoteFailureCause(MP_CAUSE_TEXTURE_MISSING);
        LogPrintf("%s: bubble sprites missing in slots %d..%d (%d)\n",
                  soap ? "MP_calcPixelSoapBubbles" : "MP_calcPixelAirBubbles", MP_BUBBLE_FIRST_SLOT,
                  MP_BUBBLE_FIRST_SLOT + MP_BUBBLE_SPRITES - 1, int(MP_OUTOFMEMORY));
        return MP_OUTOFMEMORY;
    }
    // The row-2 value times 16383 gives the 14-bit gain that drawSprite undoes with >> 14.
    const int intensity = static_cast<int>(MP_FrameSlider01(MP_ArtisticRowValue(params, 2, soap ? 0.5f : 0.3f)) * 16383.0f);

    // The sets first: without the effect image a blended run could not keep them, and must not pass for one.
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kScatterCombo, kScatterGeometry, &blended))
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* effect = MP_GetBuffer(bytes);
    // Without the effect buffer, an unblended run draws straight into dst; only a blended run
    // needs the separate image.
    if (!effect && blended)
        return MP_OUTOFMEMORY;
    if (MP_UI_GetAbort())
        return MP_SUCCESS;
    unsigned short* target = effect ? effect : dst;
    // memmove, since dst may be src; when the target already is src, nothing needs copying.
    if (target != src)
        std::memmove(target, src, bytes);

    // scatter reseeds with the same value before it draws positions.
    MP_SetRandomSeed(static_cast<int>(soap ? 0x86315279u : 0x12345678u));
    {
        std::unique_ptr<MP_ScatteredBubble[]> bubbles(new MP_ScatteredBubble[kMaxScattered]);
        int count = 0;
        scatter(params, soap, MP_GetTextureWidth(MP_BUBBLE_FIRST_SLOT), bubbles.get(), &count);
        const bool panorama = MP_UI_GetPanoramaMode() != 0;
        for (int i = 0; i < count; ++i)
            if (bubbles[i].radius >= 1) drawSprite(bubbles[i], soap, intensity, width, height, target, panorama);
    }
    if (!effect || !blended)
        MP_FrameReport(1.0f);
    if (!effect)
        return MP_SUCCESS;
    // The effect image goes into the context before the blend pass that reads it.
    c.effectImage = effect;
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, params);
    MP_ArtisticFinishEffect(MP_Worker_BlendEffect, block, dst, effect, bytes);
    return MP_SUCCESS;
}

}   // namespace

float MP_BubbleCellSize(float raster, int width, int height, int* cell)
{
    // Raster 0.25 on a 1000 x 800 picture gives g = 0.05 x 0.25 x 800 + 3 = 13 and a cell of 13
    // (trunc of 13.05). g itself scales the sphere radius.
    const float g = 0.05f * MP_ArtisticFinite(raster, 0.25f) * float(std::min(width, height)) + 3.0f;
    const float v = g + 0.05f;
    // A raster from a file may give a cell below one pixel (or none at all).
    *cell = v >= 1.0f ? (v < 1.0e6f ? static_cast<int>(v) : 1000000) : 1;
    return g;
}

void MP_ScatterBubbles(const MP_Params* params, bool soap, int spriteWidth, MP_ScatteredBubble* out, int* count)
{
    scatter(params, soap, spriteWidth, out, count);
}

namespace {

void scatter(const MP_Params* params, bool soap, int spriteWidth, MP_ScatteredBubble* out, int* count)
{
    const float density = 0.99f * MP_ArtisticRowValue(params, 0, 0.495f) + 0.01f;
    const float n = density * 1000.0f;
    // N = 1000 x (0.99 v + 0.01), held in 10..1000 so out never exceeds kMaxScattered; the default
    // 0.495 gives 500.
    const int N = n >= 10.0f ? (n < 1000.0f ? static_cast<int>(n) : 1000) : 10;
    const float k = 0.99f * MP_FrameSlider01(MP_ArtisticRowValue(params, 1, soap ? 0.8f : 0.495f)) + 0.01f;
    const float spread = MP_ArtisticRowValue(params, 3, soap ? 0.85f : 0.1f);
    // Soap spreads over the full row-3 width, air over half of it.
    const float e = soap ? spread : 0.5f * spread;
    const float px = MP_ArtisticRowValue(params, 4, 0.5f), py = MP_ArtisticRowValue(params, 4, 0.5f, 1);
    const float ps = std::isfinite(params->previewscalingfactor) ? params->previewscalingfactor : 1.0f;
    const float tw = float(spriteWidth);
    // 11 random bits as a fraction in 0..1.
    auto unit = []() { return float(MP_Random() & 0x7FF) / 2047.0f; };

    MP_SetRandomSeed(static_cast<int>(soap ? 0x86315279u : 0x12345678u));
    for (int i = 0; i < N; ++i) {
        MP_ScatteredBubble& b = out[i];
        b.x = (unit() - 0.5f) * e + px;
        b.y = (unit() - 0.5f) * e + py;
        // Air bubbles drift for up to 255 steps. y decreases by a growing vy, towards row 0, while
        // vx shrinks by 1% per step. These extra draws also change the random sequence for later
        // bubbles.
        if (!soap) {
            float vx = (unit() - 0.5f) * 0.002f;
            float vy = (unit() + 0.1f) * 0.001f;
            const int steps = MP_Random() & 0xFF;
            for (int s = 0; s < steps; ++s) {
                b.x = b.x + vx;
                b.y = b.y - vy;
                vx = vx * 0.99f;
                vy = vy + 0.0001f;
            }
        }
        // The size is a random fraction below 1 of k x preview scale x sprite width; soap doubles
        // it for the radius.
        const float size = float(MP_Random() & 0xFF) / 256.0f * k * ps * tw;
        const float r = soap ? 2.0f * size : size;
        // A radius below one pixel is skipped by the drawing (it would divide by zero).
        b.radius = r >= 1.0f ? (r < 100000.0f ? static_cast<int>(r) : 100000) : 0;
        b.slot = int(MP_BUBBLE_FIRST_SLOT) + MP_Random() % MP_BUBBLE_SPRITES;
    }
    *count = N;
}

}   // namespace

int MP_MT_calcPixelBubble(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    int cell = 1;
    // g scales the sphere radius; cell is the tile edge in pixels.
    const float g = MP_BubbleCellSize(params->p[0][0], width, height, &cell);
    SphereShade shade{};
    shade.structure = MP_ArtisticRowValue(params, 1, 0.5f);
    // The light's x and y are the row-2 pair less 0.5; z is 1.
    shade.light[0] = MP_ArtisticRowValue(params, 2, 0.65f) - 0.5f;
    shade.light[1] = MP_ArtisticRowValue(params, 2, 0.35f, 1) - 0.5f;
    shade.light[2] = 1.0f;
    shade.lightSquare = shade.light[0] * shade.light[0] + shade.light[1] * shade.light[1] + shade.light[2] * shade.light[2];
    shade.cell = float(cell);

    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    unsigned short* effect = MP_GetBuffer(bytes);
    OwnedPlane plane(static_cast<float*>(MP_Malloc(pixels * sizeof(float))));
    // Both buffers are checked before MP_ArtisticPrepare touches the context.
    if (!effect || !plane)
        return MP_OUTOFMEMORY;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    bool blended = false;
    if (!MP_ArtisticPrepare(&c, width, height, src, dst, params, kBubbleCombo, kBubbleGeometry, &blended))
        return MP_OUTOFMEMORY;
    // The effect starts black and every height at 0, so pixels no sphere reaches stay black, and
    // any sphere pixel (h > 0) beats an untouched one.
    std::memset(effect, 0, bytes);
    std::memset(plane.get(), 0, pixels * sizeof(float));
    float* heights = plane.get();
    const bool geometry = c.geometryNeeded != 0;

    for (int y0 = 0; y0 < height; y0 += cell) {
        if (MP_UI_GetAbort())
            break;
        const int y1 = std::min(y0 + cell, height);
        for (int x0 = 0; x0 < width; x0 += cell) {
            const int x1 = std::min(x0 + cell, width);
            std::uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const unsigned short* s = src + (std::size_t(y) * std::size_t(width) + std::size_t(x0)) * 3;
                for (int x = x0; x < x1; ++x, s += 3)
                    for (int k = 0; k < 3; ++k) sum[k] += s[k];
            }
            // Edge cells may be smaller, so the average divides by the actual pixel count.
            const double count = double(x1 - x0) * double(y1 - y0);
            for (int k = 0; k < 3; ++k) shade.a[k] = float(double(sum[k]) / count) * (1.0f / 65535.0f);
            // The radius grows with the cell's brightness: with g = 13, a mid grey (0.5 per
            // channel) gives R ≈ 8.67, black ≈ 2.17 and white ≈ 15.17.
            const float R = (shade.a[0] + shade.a[1] + shade.a[2] + 0.5f) * 0.3333f * g;
            const float q = R / (2.0f * g);
            const int xc = (x0 + x1) >> 1, yc = (y0 + y1) >> 1;
            // The box reaches cell x q before the cell's origin and cell x (q + 1) after it, to
            // hold a sphere larger than its cell. A cell of 13 and R = 8.67 give q ≈ 0.333 and
            // columns x0 - 4 .. x0 + 16 around a centre at x0 + 6.
            const int reachBefore = static_cast<int>(float(cell) * q);
            const int reachAfter = static_cast<int>(float(cell) * (q + 1.0f));
            const int bx0 = std::max(0, x0 - reachBefore), bx1 = std::min(width, x0 + reachAfter) - 1;
            const int by0 = std::max(0, y0 - reachBefore), by1 = std::min(height, y0 + reachAfter) - 1;
            const float R2 = R * R;
            for (int y = by0; y <= by1; ++y) {
                const float dy = float(y - yc);
                for (int x = bx0; x <= bx1; ++x) {
                    const float dx = float(x - xc);
                    const float d2 = dx * dx + dy * dy;
                    // The negated test also drops NaN.
                    if (!(d2 < R2)) continue;
                    const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                    const float h = 1.0f - std::sqrt(d2) / (R + 0.001f);
                    // Only a higher surface replaces what earlier spheres left, so where spheres
                    // overlap the higher one shows.
                    if (!(h > heights[i])) continue;
                    const unsigned short* s = src + 3 * i;
                    unsigned short* e = effect + 3 * i;
                    if (!blended) {
                        heights[i] = h;
                        const MP_Color3f v = sphereColour(
                            shade, {MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2])}, dx, dy, h);
                        e[0] = MP_FloatToUShort(v.r);
                        e[1] = MP_FloatToUShort(v.g);
                        e[2] = MP_FloatToUShort(v.b);
                        continue;
                    }
                    // A pixel the sets leave out keeps the source and lets a later bubble draw there.
                    if (!geometry || MP_geometryWeightAt(x, y, params) > 0.0f) heights[i] = h;
                    MP_FrameBlendPixel(c, params, kBubbleGeometry, x, y, s, e, [&shade, dx, dy, h](MP_Color3f b) {
                        return sphereColour(shade, b, dx, dy, h);
                    });
                }
            }
        }
        // Progress is reported every eighth cell row.
        if (y0 % (8 * cell) == 0)
            MP_FrameReport(float(y0) / float(height));
    }
    // The black fill runs only for blended runs that were not aborted.
    if (blended && !MP_UI_GetAbort()) {
        // Pixels no bubble covers take black through the same steps.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                // Height 0 marks a pixel that no bubble set, including pixels the sets left out.
                if (heights[i] != 0.0f) continue;
                MP_FrameBlendPixel(c, params, kBubbleGeometry, x, y, src + 3 * i, effect + 3 * i,
                                   [](MP_Color3f) { return MP_Color3f{0.0f, 0.0f, 0.0f}; });
            }
    }
    // The effect image, filled or blended, is copied to dst.
    MP_FrameCopyResult(dst, effect, bytes);
    return MP_SUCCESS;
}

int MP_MT_calcPixelAirBubbles(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                              MP_Params* params)
{
    return scatterDriver(width, height, src, dst, params, false);
}

int MP_MT_calcPixelSoapBubbles(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return scatterDriver(width, height, src, dst, params, true);
}

bool MP_RegisterBubbleDrivers()
{
    // Each later call comes before && ok, so every key is attempted even after an earlier failure.
    bool ok = MP_RegisterDriver("MP_calcPixelBubble", MP_MT_calcPixelBubble);
    ok = MP_RegisterDriver("MP_calcPixelAirBubbles", MP_MT_calcPixelAirBubbles) && ok;
    ok = MP_RegisterDriver("MP_calcPixelSoapBubbles", MP_MT_calcPixelSoapBubbles) && ok;
    return ok;
}
