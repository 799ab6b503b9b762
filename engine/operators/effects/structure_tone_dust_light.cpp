/*
 * Draws three structure overlays. Tone and light go through MP_StructureRunOverlay with a
 * per-pixel effect, weighed against the source by the curve table entry for the source luminance.
 * Tone tints with a turned picture, keeping luminance, and bleaches towards middle grey; light
 * adds a colour-shifted picture capped at 1, then runs the automatic bw point operator over the
 * destination. Dust has its own driver: seeded speck positions each stamp one of the picture's 16
 * tiles darker or lighter into the image, and tile row flags let a stamp skip rows without dust.
 */
#include "structure_tone_dust_light.h"

#include "bw_point.h"
#include "dispatch.h"
#include "effects.h"
#include "mp_math.h"
#include "mp_state.h"
#include "sampling.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "spline_warp.h"
#include "statistics.h"
#include "structure_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Per overlay: the first slot and span passed to MP_EffectTextureSlot, then the combo row and the
// geometry row of the record.
constexpr int kToneSlots = 140, kToneSpan = 31, kToneCombo = 8, kToneGeometry = 9;
constexpr int kDustSlots = 61, kDustSpan = 6, kDustCombo = 6, kDustGeometry = 7;
constexpr int kLightSlots = 110, kLightSpan = 29, kLightCombo = 6, kLightGeometry = 7;
// The dust picture holds 4 x 4 speck tiles of this many texels a side; a texel at or above the threshold
// (green) holds no dust.
constexpr int kTile = 128;
// 512 x 512 texels; tile t starts at column 128 x (t % 4) and row 128 x (t / 4).
constexpr int kDustPicture = 4 * kTile;
// Compared against the green channel.
constexpr int kNoDust = 65000;

// Index of the mask table for a luminance in 0..1: trunc(Y x 65535) & 0xFFFF. A luminance far outside 0..1
// (weights from a record without limits) is held where the conversion is defined.
inline int maskIndex(float Y)
{
    // Y = 0.5 gives 32767. A slightly negative Y wraps: -0.01 gives -655, and & 0xFFFF makes that
    // 64881.
    const float v = Y * 65535.0f;
    if (!(v == v)) return 0;
    const float held = v > 1.0e9f ? 1.0e9f : (v < -1.0e9f ? -1.0e9f : v);
    return static_cast<int>(held) & 0xFFFF;
}

// A position value as the driver reads it: NaN gives 0.5, a value far outside the image is held.
inline float positionValue(float v)
{
    // Clamped to -64..64 before it multiplies an image side.
    return v == v ? std::clamp(v, -64.0f, 64.0f) : 0.5f;
}

// ---- Structure tone --------------------------------------------------------------------------------------

// E of the tone for source colour s at (x, y).
MP_Color3f toneEffect(const MP_EffectsContext& c, const MP_Params* params, MP_Color3f s, int x, int y)
{
    const MP_StructureShare& v = c.structure;
    const float Y = MP_StructureLuminance(params, s);
    const float P = v.window;
    // The window u = (x / W x P + (1 - cx)(1 - P)) x tw; with P = 0.95 and cx = 0.5 it runs from
    // 0.025 tw to 0.975 tw across the image. It is read from the turned copy in the temporary, not
    // from picture16.
    const MP_Color3f C = MP_tex2D16intBilinear(
        (float(x) / float(c.width) * P + (1.0f - v.centre[0]) * (1.0f - P)) * float(v.pictureWidth),
        (float(y) / float(c.height) * P + (1.0f - v.centre[1]) * (1.0f - P)) * float(v.pictureHeight),
        v.pictureWidth, v.pictureHeight, static_cast<const unsigned short*>(v.temporary));
    const MP_Color3f Cs = MP_StructureColorShift(C, v.hueShift, v.saturationShift);
    // Tint keeping the luminance.
    const MP_Color3f T{Y * Cs.r, Y * Cs.g, Y * Cs.b};
    const float YT = MP_StructureLuminance(params, T);
    const float k = v.intensity;
    // f brings the tint's luminance to Y and scales it by k, while the source keeps weight 1 - k;
    // a black tint (YT = 0) takes k unscaled.
    const float f = YT > 0.0f ? Y / YT * k : k;
    const MP_Color3f U{T.r * f + s.r * (1.0f - k), T.g * f + s.g * (1.0f - k), T.b * f + s.b * (1.0f - k)};
    // Bleach towards middle grey.
    const float D = MP_StructureLuminance(params, U) + 0.001f;
    const float b = D < 0.5f ? v.bleach[0] : v.bleach[1];
    // g maps luminance D to (D(1 - b) + 0.5 b) x 0.999: D = 0.2 with b = 0.5 gives 0.35 x 0.999
    // and g ≈ 1.75.
    const float g = (D * (1.0f - b) + b * 0.5f) * 0.999f / D;
    const MP_Color3f V{(U.r + 0.001f) * g, (U.g + 0.001f) * g, (U.b + 0.001f) * g};
    // Mask 1 keeps the effect and mask 0 the source.
    const float m = MP_CurveTable[maskIndex(Y)];
    return {V.r * m + s.r * (1.0f - m), V.g * m + s.g * (1.0f - m), V.b * m + s.b * (1.0f - m)};
}

inline float atMostOne(float v) { return v > 1.0f ? 1.0f : v; }
// within01 turns NaN into 0, since both comparisons fail; atMostOne lets NaN through.
inline float within01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// ---- Structure dust ----------------------------------------------------------------------------------------

// The tile row flags: flag[t x 128 + i] = 1 when tile row i of tile t, or the row below it inside the tile,
// holds a texel with dust.
void dustTileRowFlags(const unsigned short* picture, int pictureWidth, unsigned char* flags)
{
    for (int t = 0; t < 16; ++t) {
        bool rowHas[kTile];
        for (int i = 0; i < kTile; ++i) {
            const unsigned short* row =
                picture + (std::size_t(kTile * (t / 4) + i) * std::size_t(pictureWidth) + std::size_t(kTile * (t % 4))) * 3;
            bool has = false;
            // Green below 65000 marks dust; the scan stops at the first such texel.
            for (int u = 0; u < kTile && !has; ++u) has = row[3 * u + 1] < kNoDust;
            rowHas[i] = has;
        }
        // A row also counts when the row below it has dust, because a bilinear sample between rows
        // i and i + 1 reads both; a tile's last row has no row below to check.
        for (int i = 0; i < kTile; ++i) flags[t * kTile + i] = (rowHas[i] || (i < kTile - 1 && rowHas[i + 1])) ? 1 : 0;
    }
}

// ---- Structure light ---------------------------------------------------------------------------------------

MP_Color3f lightEffect(const MP_EffectsContext& c, const MP_Params* params, MP_Color3f s, int x, int y)
{
    const MP_StructureShare& v = c.structure;
    const float Y = MP_StructureLuminance(params, s);
    // Half the picture each way, read unturned from picture16: cx = 0.5 reads 0.25..0.75 of the
    // width, cx = 0 reads 0.5..1 and cx = 1 reads 0..0.5.
    const MP_Color3f C = MP_tex2D16intBilinear(
        (float(x) * (0.5f / float(c.width)) + (1.0f - v.centre[0]) * 0.5f) * float(v.pictureWidth),
        (float(y) / float(c.height) * 0.5f + (1.0f - v.centre[1]) * 0.5f) * float(v.pictureHeight), v.pictureWidth,
        v.pictureHeight, v.picture16);
    MP_Color3f Cs = MP_StructureColorShift(C, v.hueShift, v.saturationShift);
    if (v.saturationShift > 0.0f) {
        // More saturation moves the colour back towards the picture's own by its brightness.
        const float g = (C.r + C.g + C.b) * 0.33333f;
        Cs = {Cs.r * (1.0f - g) + C.r * g, Cs.g * (1.0f - g) + C.g * g, Cs.b * (1.0f - g) + C.b * g};
    }
    const float m = MP_CurveTable[maskIndex(Y)];
    const float k = v.intensity;
    // The light k x Cs is added in full only where the mask is 1; each channel is capped above at
    // 1 but not below.
    return {atMostOne(s.r * (1.0f - m) + (s.r + k * Cs.r) * m), atMostOne(s.g * (1.0f - m) + (s.g + k * Cs.g) * m),
            atMostOne(s.b * (1.0f - m) + (s.b + k * Cs.b) * m)};
}

}   // namespace

float MP_StructureToneWindow(float a)
{
    // A triangle that repeats every quarter turn: a = 0.5, and each quarter turn from it, gives
    // 0.95; a = 0.625 gives 4 x 0.125 = 0.5, the triangle's peak, and a window of 0.95 - 0.425 =
    // 0.525.
    return 0.95f - (0.5f - std::fabs(0.5f - 4.0f * std::fmod(std::fabs(a - 0.5f), 0.25f))) * 0.85f;
}

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StructureToneTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureDirectRows(t, [&](int y) {
        return [&, y](MP_Color3f s, int x) {
            const MP_Color3f e = toneEffect(c, t.params, s, x, y);
            // The direct form clamps to 0..1, and the blend form below caps only above.
            return MP_Color3f{within01(e.r), within01(e.g), within01(e.b)};
        };
    });
}

void MP_StructureToneBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureBlendRows(t, [&](int y) {
        return [&, y](MP_Color3f s, int x) {
            const MP_Color3f e = toneEffect(c, t.params, s, x, y);
            return MP_Color3f{atMostOne(e.r), atMostOne(e.g), atMostOne(e.b)};
        };
    });
}

void MP_StructureDustTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const MP_StructureShare& v = c.structure;
    // hs is the speck's side in pixels. At 4000 wide and size 0.5, s = 3.125 and hs = 400, so half
    // = 200 and q = 0.32 texels per pixel.
    const int hs = static_cast<int>(v.speckScale * 128.0f);
    // A speck smaller than one pixel draws nothing.
    if (hs <= 0) return;
    const float q = 128.0f / float(hs);
    const int half = hs >> 1;
    const float I = v.dustStrength;
    const int F = static_cast<int>(I >= 0.0f ? I * 1024.0f : -I * 1024.0f);
    const bool darker = I >= 0.0f;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    unsigned short* target = c.imagePixels;
    // Specks are drawn in order, so a later speck acts on pixels an earlier one has already
    // changed.
    for (int i = 0; i < v.speckCount; ++i) {
        const int tile = i % 16;
        const int top = v.speckY[i] - half;
        const int left = v.speckX[i] - half;
        // j0 and j1 clip the speck's rows to this task's band [start, end), so rows above the
        // image are never reached and tasks with disjoint bands never write one row.
        const int j0 = std::max(0, t.start - top);
        const int j1 = std::min(hs, t.end - top);
        const float tileX = float(kTile * (tile % 4));
        const float tileY = float(kTile * (tile / 4));
        const unsigned char* flags = v.tileRowFlags + tile * kTile;
        const int u0 = std::max(0, -left);
        // u0 and u1 clip the columns to 0..W.
        const int u1 = std::min(hs, c.width - left);
        for (int j = j0; j < j1; ++j) {
            // Rows whose tile row has no dust, nor the row below it, are skipped before any
            // sampling.
            if (!flags[std::min(kTile - 1, static_cast<int>(float(j) * q))]) continue;
            // ty = j x q + tileY, on the same scale as tx.
            const float ty = 128.0f * float(j) / float(hs) + tileY;
            unsigned short* row = target + std::size_t(top + j) * rowSamples;
            for (int u = u0; u < u1; ++u) {
                const float tx = float(u) * q + tileX;
                const int d = MP_tex2D16intBilinearChannel1Int(tx, ty, v.pictureWidth, v.pictureHeight, v.picture16);
                if (d >= kNoDust) continue;
                unsigned short* px = row + std::size_t(left + u) * 3;
                if (darker) {
                    // Darkening by m / 1024 with m = d F / 65536 - F + 1024. At F = 1024, d = 0
                    // gives m = 0 (black) and d = 32768 gives m = 512 (half).
                    const int m = ((d * F) >> 16) - F + 1024;
                    for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<unsigned short>((int(px[ch]) * m) >> 10);
                } else {
                    for (int ch = 0; ch < 3; ++ch) {
                        const int p = px[ch];
                        // Lightening by F / 1024 of p + 65000 - d plus (1024 - F) / 1024 of p,
                        // capped at 65535; at F = 1024 and d = 0 the result is p + 65000.
                        const int r = (((p + kNoDust - d) * F) >> 10) + (((1024 - F) * p) >> 10);
                        px[ch] = static_cast<unsigned short>(r > 65535 ? 65535 : r);
                    }
                }
            }
        }
    }
}

void MP_StructureLightTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureDirectRows(t, [&](int y) { return [&, y](MP_Color3f s, int x) { return lightEffect(c, t.params, s, x, y); }; });
}

void MP_StructureLightBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureBlendRows(t, [&](int y) { return [&, y](MP_Color3f s, int x) { return lightEffect(c, t.params, s, x, y); }; });
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelStructureTone(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    MP_StructureOverlay o;
    o.slotBase = kToneSlots;
    o.slotSpan = kToneSpan;
    o.pictureBytesPerPixel = 6;
    o.comboRow = kToneCombo;
    o.geometryRow = kToneGeometry;
    o.directTask = MP_StructureToneTask;
    o.blendTask = MP_StructureToneBlendTask;
    // Every pixel reads only its own source pixel, so the pass writes the destination directly.
    o.intoScratch = false;
    o.temporaryBytesPerTexel = 6;
    o.beforeGeometry = [](MP_EffectsContext& c, MP_Params* p) {
        // The picture turned about its centre into the temporary; without it the tint would be unset memory.
        const float a = 1.0f - MP_FrameSliderRow(p, 2);
        MP_StructureShare& s = c.structure;
        return MP_MT_SineWarp(s.pictureWidth, s.pictureHeight, s.picture16,
                              static_cast<unsigned short*>(s.temporary), a, 0.5f, 0.0f, 0.5f, 0.5f, 0);
    };
    o.values = [](MP_EffectsContext& c, const MP_Params* p) {
        MP_StructureShare& s = c.structure;
        s.intensity = MP_FrameSliderRow(p, 1);
        s.window = MP_StructureToneWindow(1.0f - MP_FrameSliderRow(p, 2));
        s.hueShift = MP_FrameSliderRow(p, 3) - 0.5f;
        s.saturationShift = 2.0f * MP_FrameSliderRow(p, 4) - 1.0f;
        s.bleach[0] = MP_FrameSliderRow(p, 5);
        s.bleach[1] = MP_FrameSliderRow(p, 6);
        // The tone reads no position, so its window stays centred.
        s.centre[0] = s.centre[1] = 0.5f;
    };
    o.tableTask = MP_MT_SplineTableSliceRow7;
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

int MP_MT_calcPixelStructureDust(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    // The tile flags read the picture's 16 tiles directly: a smaller picture counts as no picture.
    const MP_EffectTexture picture =
        MP_StructurePicture(MP_EffectTextureSlot(kDustSlots, kDustSpan, params->p[0][0]), 6, kDustPicture, kDustPicture);
    if (!picture)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, dst, params, kDustCombo, kDustGeometry, &blended))
        return MP_OUTOFMEMORY;
    if (MP_UI_GetAbort())
        return MP_SUCCESS;   // nothing would be drawn; the destination keeps what it held
    // The scratch starts as the source, so in the blended path the specks land on the photograph.
    std::memcpy(scratch, src, bytes);

    // The seeded sequence: equal settings give equal dust, each "Zufall" value its own arrangement.
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    // 0..1000 seed steps for slider values 0..1; each step draws two 15-bit values and seeds with
    // r1 x 65536 + r2.
    const int reseeds = static_cast<int>(MP_FrameSliderRow(params, 4) * 1000.0f);
    for (int i = 0; i < reseeds; ++i) {
        const int r1 = MP_Random() & 0x7FFF;
        const int r2 = MP_Random() & 0x7FFF;
        MP_SetRandomSeed(r1 * 65536 + r2);
    }
    std::vector<unsigned char> flags(16 * kTile);
    dustTileRowFlags(static_cast<const unsigned short*>(picture.data), picture.width, flags.data());

    // 1..128 specks for slider values 0..1; 0.5 gives trunc(64.5) = 64.
    const int count = static_cast<int>(MP_FrameSliderRow(params, 1) * 127.0f + 1.0f);
    const float px = positionValue(params->p[5][0]), py = positionValue(params->p[5][1]);
    std::vector<int> xs(static_cast<std::size_t>(count)), ys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A random offset in 0..W plus px x W, wrapped once: with px = 0.5 on 1000 pixels, a draw
        // of 0.8 gives 1300, then 300.
        int x = static_cast<int>(float(MP_Random() & 0x7FFF) / 32767.0f * float(width) + px * float(width));
        if (x >= width) x -= width;
        int y = static_cast<int>(float(MP_Random() & 0x7FFF) / 32767.0f * float(height) + py * float(height));
        if (y >= height) y -= height;
        xs[std::size_t(i)] = x;
        ys[std::size_t(i)] = y;
    }

    unsigned short* target = scratch;
    // Without a blend, the specks are drawn straight into dst, which is first made a copy of src
    // unless both are one buffer.
    if (!blended) {
        if (dst != src) std::memcpy(dst, src, bytes);
        target = dst;
    }
    MP_StructureShare& s = c.structure;
    // The dust fills its share from defaults, so nothing from an earlier structure run remains.
    s = MP_StructureShare{};
    s.picture16 = static_cast<const unsigned short*>(picture.data);
    s.pictureWidth = picture.width;
    s.pictureHeight = picture.height;
    s.speckX = xs.data();
    s.speckY = ys.data();
    s.speckCount = count;
    s.tileRowFlags = flags.data();
    s.speckScale = float(std::max(width, height)) * MP_FrameSliderRow(params, 2) / 640.0f;
    s.dustStrength = 2.0f * MP_FrameSliderRow(params, 3) - 1.0f;
    // The task changes c.imagePixels in place, so it must point at the buffer that already holds
    // the source copy.
    c.imagePixels = target;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    MP_FrameRunBandPasses(MP_StructureDustTask, block, height, MP_ProgressCadence::None);
    // In the blended path, scratch holds the specked image, and the polar light blend task mixes
    // it, through c.effectImage, with src into dst.
    if (blended) {
        c.sourcePixels = src;
        c.effectImage = scratch;
        c.imagePixels = dst;
        MP_FrameRunBandPasses(MP_PolarLightBlendTask, MP_FrameBlock(&MP_EffectsBlock, &c, params), height,
                              MP_ProgressCadence::None);
    }
    return MP_SUCCESS;
}

int MP_MT_calcPixelStructureLight(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    // keptRow outlives both lambdas that capture it by reference, since MP_StructureRunOverlay
    // returns before this driver does.
    float keptRow[MP_MAX_PARAMETERSETS];
    MP_StructureOverlay o;
    o.slotBase = kLightSlots;
    o.slotSpan = kLightSpan;
    o.pictureBytesPerPixel = 6;
    o.comboRow = kLightCombo;
    o.geometryRow = kLightGeometry;
    o.directTask = MP_StructureLightTask;
    o.blendTask = MP_StructureLightBlendTask;
    o.beforeGeometry = [&keptRow](MP_EffectsContext&, MP_Params* p) {
        // The geometry row as received: the stretch prepares its own geometry from it.
        std::memcpy(keptRow, p->p[kLightGeometry], sizeof keptRow);
        return MP_SUCCESS;
    };
    o.values = [](MP_EffectsContext& c, const MP_Params* p) {
        MP_StructureShare& s = c.structure;
        s.intensity = MP_FrameSliderRow(p, 1);
        s.hueShift = MP_FrameSliderRow(p, 2) - 0.5f;
        s.saturationShift = 2.0f * MP_FrameSliderRow(p, 3) - 1.0f;
        // Position from row 4, with NaN read as 0.5.
        s.centre[0] = positionValue(p->p[4][0]);
        s.centre[1] = positionValue(p->p[4][1]);
    };
    o.tableTask = MP_MT_SplineTableSliceRow5;
    o.afterCopy = [&keptRow, width, height, dst](MP_EffectsContext& c, MP_Params* p) {
        // The stretch to the full range works on a record of its own: the caller's settings stay as they are.
        auto stretch = std::make_unique<MP_Params>(*p);
        // All rows are cleared, then row 0 gets the run's layer method and its opacity in percent,
        // and row 1 gets the geometry row as received.
        std::memset(stretch->p, 0, sizeof stretch->p);
        stretch->p[0][0] = float(c.layerMethod);
        stretch->p[0][1] = c.opacity * 100.0f;
        std::memcpy(stretch->p[1], keptRow, sizeof keptRow);
        // The luminance range is measured on dst after the copy and becomes the stretch's lummin
        // and lummax.
        MP_GetLuminanceMinMax(float(width), float(height), dst, &stretch->lummin, &stretch->lummax);
        // Runs in place on dst with 6 bytes per pixel in and out.
        return MP_MT_calcPixelautomaticbwpoint(width, height, dst, dst, 6, 6, stretch.get());
    };
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

bool MP_RegisterStructureToneDustLightDrivers()
{
    // All three drivers are registered even if an earlier one fails; the result is false if any
    // fails.
    bool ok = MP_RegisterDriver("MP_calcPixelStructureTone", MP_MT_calcPixelStructureTone);
    ok = MP_RegisterDriver("MP_calcPixelStructureDust", MP_MT_calcPixelStructureDust) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureLight", MP_MT_calcPixelStructureLight) && ok;
    return ok;
}
