/*
 * Implements the double exposure, film frame, projection and vignette overlays. Each driver fills
 * an MP_StructureOverlay with its texture slot range, combo and geometry rows, direct and blended
 * row tasks and a values callback, then hands it to MP_StructureRunOverlay. The values callbacks
 * write slider-derived numbers into the context's structure share. The tasks read those numbers
 * back per pixel, together with the share's 8-bit picture and its size. The double exposure also
 * relies on the mask table from row 5, and the vignette on the power table built at its exponent.
 */
#include "structure_overlay.h"

#include "dispatch.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "resampling.h"
#include "sampling.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "structure_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Per driver: the first texture slot, the slot count, and the combo and geometry rows of its
// record.
constexpr int kDoubleSlots = 280, kDoubleSpan = 11, kDoubleCombo = 6, kDoubleGeometry = 7;
constexpr int kFrameSlots = 300, kFrameSpan = 29, kFrameCombo = 2, kFrameGeometry = 3;
constexpr int kProjectionSlots = 340, kProjectionSpan = 5, kProjectionCombo = 4, kProjectionGeometry = 5;
constexpr int kVignetteSlots = 240, kVignetteSpan = 20, kVignetteCombo = 4, kVignetteGeometry = 5;

// A NaN position fails v == v and becomes 0.5; any other value is held in [-64, 64].
inline float positionValue(float v) { return v == v ? std::clamp(v, -64.0f, 64.0f) : 0.5f; }
inline float atMostOne(float v) { return v > 1.0f ? 1.0f : v; }
// NaN fails both tests and gives 0.
inline float within01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// trunc(v) & 0xFFFF for a table index, v held where the conversion is defined.
inline int tableIndex(float v)
{
    // NaN gives index 0. The clamp keeps the int conversion defined and the mask wraps: 70000
    // gives 4464, and -1 gives 65535.
    if (!(v == v)) return 0;
    const float held = v > 1.0e9f ? 1.0e9f : (v < -1.0e9f ? -1.0e9f : v);
    return static_cast<int>(held) & 0xFFFF;
}

// ---- Double exposure -------------------------------------------------------------------------------------

// What both forms need of pixel (x, y): the mask weight m and the picture after saturation and contrast.
struct DoubleSample {
    float m;
    MP_Color3f D;
};

DoubleSample doubleSample(const MP_EffectsContext& c, const MP_Params* params, MP_Color3f s, int x, int y)
{
    const MP_StructureShare& v = c.structure;
    // Mask weight from the curve table at the pixel's luminance, scaled to 0..65535.
    const float m = MP_CurveTable[tableIndex(65535.0f * MP_StructureLuminance(params, s))];
    // Samples half the picture in each direction, offset by the centre. With centre 0.5 the x
    // coordinate runs from 0.25 to just under 0.75 of the picture width; centre 0 shifts that to
    // 0.5..1 and centre 1 to 0..0.5.
    const MP_Color3f S = MP_tex2D8intBilinear(
        ((1.0f - v.centre[0]) * 0.5f + float(x) * (0.5f / float(c.width))) * float(v.pictureWidth),
        (float(y) / float(c.height) * 0.5f + (1.0f - v.centre[1]) * 0.5f) * float(v.pictureHeight), v.pictureWidth,
        v.pictureHeight, v.picture8);
    // Only the saturation shifts; the hue stays.
    const MP_Color3f Ss = MP_StructureColorShift(S, 0.0f, v.saturationShift);
    const float ct = v.contrast;
    // Contrast about mid-grey: ct = 2 turns 0.75 into 1 and 0.25 into 0, while ct = 0 gives flat
    // 0.5.
    return {m, {ct * (Ss.r - 0.5f) + 0.5f, ct * (Ss.g - 0.5f) + 0.5f, ct * (Ss.b - 0.5f) + 0.5f}};
}

// ---- Projection ------------------------------------------------------------------------------------------

MP_Color3f projectionEffect(const MP_EffectsContext& c, int x, int y)
{
    const MP_StructureShare& v = c.structure;
    const float u = float(x) * (1.0f / float(c.width));
    const float w = float(y) / float(c.height);
    float B = 0.0f, Z = 0.0f;
    // The picture supplies two values per pixel, B and Z.
    MP_tex2D8intBilinear2(u * float(v.pictureWidth), w * float(v.pictureHeight), v.pictureWidth, v.pictureHeight,
                          v.picture8, &B, &Z);
    // Z shrinks the source lookup towards the centre. With perspective 0, Z = 0 keeps full size
    // and Z = 1 halves it, so u = 1 looks up su = 0.75.
    const float f = 1.0f / (v.perspective + Z + 1.0f);
    float su = f * (u - 0.5f) + 0.5f;
    float sv = f * (w - 0.5f) + 0.5f;
    // Turning flips both axes, a half turn of the looked-up source.
    if (v.turned) {
        su = 1.0f - su;
        sv = 1.0f - sv;
    }
    MP_Color3f I{0.0f, 0.0f, 0.0f};
    // Lookups that fall outside the source stay black.
    if (su >= 0.0f && su < 1.0f && sv >= 0.0f && sv < 1.0f)
        I = MP_tex2D16intBilinear(su * float(c.width), sv * float(c.height), c.width, c.height, c.sourcePixels);
    // shade falls from 1 at Z = 0 to 0.5 at Z = 1 and scales the k-weighted mix of B and the
    // source.
    const float shade = (1.0f - Z) * 0.5f + 0.5f;
    const float k = v.intensity;
    return {shade * (B * (1.0f - k) + I.r * k), shade * (B * (1.0f - k) + I.g * k), shade * (B * (1.0f - k) + I.b * k)};
}

// ---- Vignette --------------------------------------------------------------------------------------------

// The row part of the vignette's warp: wy = +-|ty|^e with ty = 2 (y / H - 0.5).
float vignetteRowWarp(const MP_EffectsContext& c, int y)
{
    // For example y = 3H/4 gives ty = 0.5 and, with e = 2, wy = 0.25; the sign keeps rows above
    // the middle negative.
    const float ty = 2.0f * (float(y) / float(c.height) - 0.5f);
    const float e = c.structure.value[0];
    return ty >= 0.0f ? std::pow(ty, e) : -std::pow(-ty, e);
}

// The factor F = 1 - k + k V at column x of a row with warp wy.
float vignetteFactor(const MP_EffectsContext& c, float wy, int x)
{
    const MP_StructureShare& v = c.structure;
    const float tx = 2.0f * (float(x) / float(c.width) - 0.5f);
    // The column part applies the same signed power through MP_PowTable, which the driver builds
    // with powExponent = e.
    const float wx = tx >= 0.0f ? MP_PowTable[tableIndex(tx * 65535.0f)] : -MP_PowTable[tableIndex(-tx * 65535.0f)];
    // The warped position covers 75% of the picture, shifted by up to 25% by the centre; with
    // centre 0.5 coordinates stay within 0.125..0.875. Channel 1 is read and scaled by 1/65535.
    const float V = float(MP_tex2D8intBilinearChannel1(
                        ((wx * 0.5f + 0.5f) * 0.75f + (1.0f - v.centre[0]) * 0.25f) * float(v.pictureWidth),
                        ((wy * 0.5f + 0.5f) * 0.75f + (1.0f - v.centre[1]) * 0.25f) * float(v.pictureHeight),
                        v.pictureWidth, v.pictureHeight, v.picture8)) *
                    (1.0f / 65535.0f);
    const float k = v.intensity;
    // V = 1 gives F = 1 for any k. With k = -2 and V = 0, F = 3, so a negative intensity brightens
    // where the picture is dark.
    return 1.0f - k + k * V;
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StructureDoubleTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const float k = c.structure.intensity;
    MP_StructureDirectRows(t, [&](int y) {
        return [&, y](MP_Color3f s, int x) {
            const DoubleSample d = doubleSample(c, t.params, s, x, y);
            // V is the picture mixed in at weight k and clamped to [0, 1]; the result moves s
            // towards V by the mask weight m.
            const MP_Color3f V{within01(k * d.D.r + s.r * (1.0f - k)), within01(k * d.D.g + s.g * (1.0f - k)),
                               within01(k * d.D.b + s.b * (1.0f - k))};
            return MP_Color3f{s.r * (1.0f - d.m) + V.r * d.m, s.g * (1.0f - d.m) + V.g * d.m,
                              s.b * (1.0f - d.m) + V.b * d.m};
        };
    });
}

void MP_StructureDoubleBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const float k = c.structure.intensity;
    MP_StructureBlendRows(t, [&](int y) {
        return [&, y](MP_Color3f s, int x) {
            const DoubleSample d = doubleSample(c, t.params, s, x, y);
            // The blended form uses the same mix but only caps at 1.
            auto mix = [&](float sc, float Dc) { return atMostOne(sc * (1.0f - d.m) + d.m * (sc * (1.0f - k) + Dc * k)); };
            return MP_Color3f{mix(s.r, d.D.r), mix(s.g, d.D.g), mix(s.b, d.D.b)};
        };
    });
}

void MP_StructureFilmframeTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const MP_StructureShare& v = c.structure;
    // The direct form holds k in [0, 1]. The picture multiplies the source, so k = 1 gives s x S
    // and k = 0 leaves s.
    const float k = within01(v.intensity);
    MP_StructureDirectRows(t, [&](int y) {
        // The picture row is worked out once per image row.
        const float ty = float(y) / float(c.height) * float(v.pictureHeight);
        return [&, ty](MP_Color3f s, int x) {
            const MP_Color3f S = MP_tex2D8intBilinear(float(x) * (1.0f / float(c.width)) * float(v.pictureWidth), ty,
                                                      v.pictureWidth, v.pictureHeight, v.picture8);
            return MP_Color3f{k * S.r * s.r + s.r * (1.0f - k), k * S.g * s.g + s.g * (1.0f - k),
                              k * S.b * s.b + s.b * (1.0f - k)};
        };
    });
}

void MP_StructureFilmframeBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const MP_StructureShare& v = c.structure;
    const float k = v.intensity;
    MP_StructureBlendRows(t, [&](int y) {
        const float ty = float(y) / float(c.height) * float(v.pictureHeight);
        return [&, ty](MP_Color3f s, int x) {
            const MP_Color3f S = MP_tex2D8intBilinear(float(x) * (1.0f / float(c.width)) * float(v.pictureWidth), ty,
                                                      v.pictureWidth, v.pictureHeight, v.picture8);
            return MP_Color3f{s.r * (1.0f - k) + k * s.r * S.r, s.g * (1.0f - k) + k * s.g * S.g,
                              s.b * (1.0f - k) + k * s.b * S.b};
        };
    });
}

void MP_StructureProjectionTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    // The source colour argument is ignored: projectionEffect samples c.sourcePixels itself at the
    // warped position.
    MP_StructureDirectRows(t, [&](int y) { return [&, y](MP_Color3f, int x) { return projectionEffect(c, x, y); }; });
}

void MP_StructureProjectionBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureBlendRows(t, [&](int y) { return [&, y](MP_Color3f, int x) { return projectionEffect(c, x, y); }; });
}

void MP_StructureVignetteTask(TaskFuncParams t)
{
    // The factor acts on the 16-bit samples themselves, so a factor of 1 keeps every sample exactly.
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        // The row warp is worked out once per row; each column then adds its own.
        const float wy = vignetteRowWarp(c, y);
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        unsigned short* d = c.imagePixels + at;
        for (int x = 0; x < c.width; ++x) {
            const float F = vignetteFactor(c, wy, x);
            const std::size_t i = std::size_t(x) * 3;
            for (int ch = 0; ch < 3; ++ch) d[i + ch] = MP_FrameStore16(F * float(s[i + ch]));
        }
    }
}

void MP_StructureVignetteBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = MP_StructureContextOf(t);
    MP_StructureBlendRows(t, [&](int y) {
        const float wy = vignetteRowWarp(c, y);
        return [&, wy](MP_Color3f s, int x) {
            const float F = vignetteFactor(c, wy, x);
            // The blended form clamps each channel of the normalised colour to [0, 1].
            return MP_Color3f{within01(F * s.r), within01(F * s.g), within01(F * s.b)};
        };
    });
}

// ---- Drivers -----------------------------------------------------------------------------------------------

int MP_MT_calcPixelStructureDouble(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                   MP_Params* params)
{
    MP_StructureOverlay o;
    o.slotBase = kDoubleSlots;
    o.slotSpan = kDoubleSpan;
    o.comboRow = kDoubleCombo;
    o.geometryRow = kDoubleGeometry;
    o.directTask = MP_StructureDoubleTask;
    o.blendTask = MP_StructureDoubleBlendTask;
    // The temporary holds the resampled photograph as RGB48, 6 bytes per texel.
    o.temporaryBytesPerTexel = 6;
    o.beforeGeometry = [width, height, src](MP_EffectsContext& c, MP_Params* p) {
        // The first slot shows the photograph itself: resampled to the slot's size, high bytes into the slot.
        if (MP_EffectTextureSlot(kDoubleSlots, kDoubleSpan, p->p[0][0]) != kDoubleSlots) return MP_SUCCESS;
        MP_StructureShare& s = c.structure;
        auto* temporary = static_cast<unsigned short*>(s.temporary);
        const std::size_t samples = std::size_t(s.pictureWidth) * std::size_t(s.pictureHeight) * 3;
        // A scaling that did not happen leaves the temporary unwritten: the slot keeps its picture then.
        if (MP_MT_ScaleRGB48(float(s.pictureWidth), float(s.pictureHeight), float(s.pictureWidth), float(width),
                             float(height), 0.0f, 0.0f, float(width), float(height), src, temporary) != MP_SUCCESS)
            return MP_OUTOFMEMORY;
        auto* slot = static_cast<unsigned char*>(MP_GetTextureData(unsigned(kDoubleSlots)));
        // The high byte takes 16 bits down to 8: 65535 becomes 255.
        for (std::size_t i = 0; i < samples; ++i) slot[i] = static_cast<unsigned char>(temporary[i] >> 8);
        return MP_SUCCESS;
    };
    o.values = [](MP_EffectsContext& c, const MP_Params* p) {
        MP_StructureShare& s = c.structure;
        // Intensity 0..0.75, contrast 0..2 and saturation shift -1..1 for sliders 0..1; the centre
        // comes from row 4's pair.
        s.intensity = 0.75f * MP_FrameSliderRow(p, 1);
        s.contrast = 2.0f * MP_FrameSliderRow(p, 2);
        s.saturationShift = 2.0f * MP_FrameSliderRow(p, 3) - 1.0f;
        s.centre[0] = positionValue(p->p[4][0]);
        s.centre[1] = positionValue(p->p[4][1]);
    };
    // The mask table from row 5 supplies doubleSample's weight m.
    o.tableTask = MP_MT_MaskTableSliceRow5;
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

int MP_MT_calcPixelStructureFilmframe(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                      MP_Params* params)
{
    MP_StructureOverlay o;
    o.slotBase = kFrameSlots;
    o.slotSpan = kFrameSpan;
    o.comboRow = kFrameCombo;
    o.geometryRow = kFrameGeometry;
    o.directTask = MP_StructureFilmframeTask;
    o.blendTask = MP_StructureFilmframeBlendTask;
    // Only the intensity is read; the picture comes from the slot.
    o.values = [](MP_EffectsContext& c, const MP_Params* p) { c.structure.intensity = MP_FrameSliderRow(p, 1); };
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

int MP_MT_calcPixelStructureProjection(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                       MP_Params* params)
{
    MP_StructureOverlay o;
    o.slotBase = kProjectionSlots;
    o.slotSpan = kProjectionSpan;
    o.comboRow = kProjectionCombo;
    o.geometryRow = kProjectionGeometry;
    o.directTask = MP_StructureProjectionTask;
    o.blendTask = MP_StructureProjectionBlendTask;
    o.values = [](MP_EffectsContext& c, const MP_Params* p) {
        MP_StructureShare& s = c.structure;
        // Intensity runs 0.1..0.9. Perspective runs from 1 - sqrt(0.1), about 0.68, at slider 0
        // down to 0 at slider 1.
        s.intensity = 0.8f * MP_FrameSliderRow(p, 1) + 0.1f;
        s.perspective = 1.0f - std::sqrt(0.9f * MP_FrameSliderRow(p, 2) + 0.1f);
        s.turned = MP_FrameSliderRow(p, 3) > 0.5f ? 1 : 0;
    };
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

int MP_MT_calcPixelStructureVignette(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                     MP_Params* params)
{
    MP_StructureOverlay o;
    o.slotBase = kVignetteSlots;
    o.slotSpan = kVignetteSpan;
    o.comboRow = kVignetteCombo;
    o.geometryRow = kVignetteGeometry;
    o.directTask = MP_StructureVignetteTask;
    o.blendTask = MP_StructureVignetteBlendTask;
    o.values = [](MP_EffectsContext& c, const MP_Params* p) {
        MP_StructureShare& s = c.structure;
        // Intensity runs -2..2 and e runs 1..2. The same e becomes the power table's exponent, so
        // columns and rows warp alike.
        s.intensity = 4.0f * MP_FrameSliderRow(p, 1) - 2.0f;
        s.value[0] = MP_FrameSliderRow(p, 2) + 1.0f;   // the rounding exponent e
        s.centre[0] = positionValue(p->p[3][0]);
        s.centre[1] = positionValue(p->p[3][1]);
        c.powExponent = s.value[0];
    };
    // Asks the run to build MP_PowTable, which vignetteFactor reads.
    o.powerTable = true;
    return MP_StructureRunOverlay(width, height, src, dst, params, o);
}

bool MP_RegisterStructureOverlayDrivers()
{
    // Every registration runs even after a failure, because the call is evaluated before `&& ok`.
    bool ok = MP_RegisterDriver("MP_calcPixelStructureDouble", MP_MT_calcPixelStructureDouble);
    ok = MP_RegisterDriver("MP_calcPixelStructureFilmframe", MP_MT_calcPixelStructureFilmframe) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureProjection", MP_MT_calcPixelStructureProjection) && ok;
    ok = MP_RegisterDriver("MP_calcPixelStructureVignette", MP_MT_calcPixelStructureVignette) && ok;
    return ok;
}
