/*
 * Draws the structure spot and firework. An 8-bit picture from the texture registry is widened to
 * RGB48, turned about its centre and placed into a zeroed layer the size of the image, and the
 * image pass then adds that layer onto the photograph. The spot sends the picture through a
 * sharpness curve onto a fixed square canvas and adds layer x colour x intensity in one pass. The
 * firework displaces each placed texel by a seeded jitter table and runs the glow row effect three
 * times, box-blurring the placed rows between passes. Both drivers copy the geometry row before
 * the first preparation and write it back before each later one, then copy the result block into
 * dst last.
 */
#include "structure_glow.h"

#include "blur_family.h"
#include "dispatch.h"
#include "effects_frame.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "sampling.h"
#include "shared_tables.h"
#include "spline_warp.h"
#include "structure_frame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// The context pointer of every task here is the MP_EffectsContext that the drivers hand to
// MP_FrameBlock.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

// ---- Spot -----------------------------------------------------------------------------------------------

constexpr int kSpotCombo = 7;
// The spot's record keeps layer method and opacity in row 7 and the geometry sets in row 8; the
// firework's rows sit one higher.
constexpr int kSpotGeometry = 8;
// The spot's square canvas; the picture's last row and column land on canvas row and column kSpotEdge - 1.
constexpr int kSpotCanvas = 1174;
// With 1174 and 1099, a picture of at most 1099 texels ends 75 texels before the canvas's right
// and bottom edges.
constexpr int kSpotEdge = 1099;

// ---- Firework -------------------------------------------------------------------------------------------

constexpr int kFireworkCombo = 8;
constexpr int kFireworkGeometry = 9;

// Allocations of one run, freed on every way out.
struct RunBuffers {
    // The run's layer, the same size as the image; tasks reach it through c.layerImage.
    unsigned short* layer = nullptr;
    unsigned short* picture = nullptr;   // spot canvas or firework wide texture
    unsigned short* jitter = nullptr;
    // Only the three allocations are freed here; the result block from MP_GetBuffer stays with the
    // engine.
    ~RunBuffers()
    {
        MP_Free(layer);
        MP_Free(picture);
        MP_Free(jitter);
    }
    // The engine's scratch block that receives the result, and this run's layer of the same size; null where
    // either is missing.
    unsigned short* openResult(std::size_t bytes)
    {
        unsigned short* result = MP_GetBuffer(bytes);
        if (!result)
            return nullptr;
        // If the layer allocation fails, null is returned and the scratch block is left to the
        // engine.
        layer = static_cast<unsigned short*>(MP_Malloc(bytes));
        return layer ? result : nullptr;
    }
};

// The context of a structure run with its shared figures reset, prepared over `result` with the kind's combo
// and geometry rows; null where the geometry sets cannot be had.
MP_EffectsContext* prepareStructure(int width, int height, unsigned short* src, unsigned short* result,
                                    MP_Params* params, int combo, int geometry, bool* blended)
{
    // There is one global effects context. Resetting its structure share drops figures left by an
    // earlier structure run, such as placement values or a jitter table pointer, before
    // MP_EffectsPrepare fills the rest.
    MP_EffectsContext& c = MP_EffectsCtx;
    c.structure = MP_StructureShare{};
    return MP_EffectsPrepare(&c, width, height, src, result, params, combo, geometry, blended) ? &c : nullptr;
}

}   // namespace

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StructureSpotPowTableTask(TaskFuncParams t)
{
    // Fills entries [start, end) of MP_IntCurveTable with (i / 65535)^e x 65535, truncated, where
    // e is the spot's sharpness; with e = 2, entry 32768 becomes about 16384.
    const float e = ctx(t).powExponent;
    for (int i = t.start; i < t.end; ++i)
        MP_IntCurveTable[i] = static_cast<int>(std::pow(float(i) / 65535.0f, e) * 65535.0f);
}

void MP_StructureSpotTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_StructureShare& share = c.structure;
    // Fixed point with 15 fraction bits: K = k x 32767 and C = colour x 32767.
    const unsigned K = unsigned(share.spotGain);
    const unsigned C[3] = {unsigned(share.spotColour15[0]), unsigned(share.spotColour15[1]),
                           unsigned(share.spotColour15[2])};
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* s = c.sourcePixels + at;
        const unsigned short* l = c.layerImage + at;
        unsigned short* d = c.imagePixels + at;
        for (std::size_t i = 0; i < rowSamples; i += 3)
            for (int ch = 0; ch < 3; ++ch) {
                // For k = 1, colour 1 and a full layer sample, (32767 x 65535) >> 15 = 65533 and
                // (32767 x 65533) >> 15 = 65531, so a fully lit layer adds almost the whole range;
                // the sum is then capped at 65535.
                const unsigned add = (K * ((C[ch] * l[i + ch]) >> 15)) >> 15;
                const unsigned v = unsigned(s[i + ch]) + add;
                d[i + ch] = static_cast<unsigned short>(v < 65535u ? v : 65535u);
            }
    }
}

void MP_StructureSpotBlendTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    // The float form of the same addition, each channel capped at 1; MP_EffectsBlendRow then mixes
    // it with the source by the layer blend.
    const float k = c.structure.intensity;
    const float* colour = c.structure.spotColour;
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t at = std::size_t(y) * rowSamples;
        const unsigned short* l = c.layerImage + at;
        MP_EffectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params,
                           [&](MP_Color3f s, int x) {
                               const unsigned short* px = l + std::size_t(x) * 3;
                               return MP_Color3f{std::min(1.0f, s.r + MP_UShortToFloat(px[0]) * colour[0] * k),
                                                 std::min(1.0f, s.g + MP_UShortToFloat(px[1]) * colour[1] * k),
                                                 std::min(1.0f, s.b + MP_UShortToFloat(px[2]) * colour[2] * k)};
                           });
    }
}

// Maps each pixel of the placement to a picture coordinate, shifts it by the jitter table's two
// offsets and writes the bilinear picture colour into the layer. A pixel whose coordinate or
// shifted coordinate lies outside the open interval (0, size - 1) is skipped and keeps the layer's
// zero.
void MP_StructureFireworkPlaceTask(TaskFuncParams t)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_StructureShare& share = c.structure;
    const int left = share.placeRect[0], right = share.placeRect[1], top = share.placeRect[2];
    const int bottom = share.placeRect[3];
    const int tw = share.lightPictureSize[0], th = share.lightPictureSize[1];
    // Texels per pixel: a 512-wide picture placed over 1024 pixels gives 0.5.
    const float across = float(tw) / float(right - left);
    const float down = float(th) / float(bottom - top);
    const float innerX = float(tw - 1), innerY = float(th - 1);
    for (int y = t.start; y < t.end; ++y) {
        const float ty = float(y - top) * down;
        // Whole rows outside the picture are skipped; placeColumns already keeps x within 0..W.
        if (!(ty > 0.0f && ty < innerY)) continue;
        unsigned short* row = c.layerImage + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = share.placeColumns[0]; x < share.placeColumns[1]; ++x) {
            const float tx = float(x - left) * across;
            if (!(tx > 0.0f && tx < innerX)) continue;
            unsigned short j0 = 0, j1 = 0;
            MP_tex2D16intBilinearPart(tx, ty, tw, th, share.jitterTable, &j0, &j1);
            // A code of 0x4000 gives 16384 / 32767 x 10 - 5 ≈ 0, and the codes 1..32767 span about
            // -5..+5 texels.
            const float sx = float(j0) / 32767.0f * 10.0f - 5.0f + tx;
            const float sy = float(j1) / 32767.0f * 10.0f - 5.0f + ty;
            if (!(sx > 0.0f && sx < innerX && sy > 0.0f && sy < innerY)) continue;
            unsigned short* px = row + std::size_t(x) * 3;
            MP_tex2D16intBilinearRGBShort(sx, sy, tw, th, share.lightPicture, px, px + 1, px + 2);
        }
    }
}

void MP_StructureFireworkTask(TaskFuncParams t)
{
    // The light overlays' glow row effect written directly; the blended task differs only in the
    // row writer.
    MP_StructureDirectRows(t, MP_LightOverlayGlowRowEffect(ctx(t), t.params, false));
}

void MP_StructureFireworkBlendTask(TaskFuncParams t)
{
    MP_StructureBlendRows(t, MP_LightOverlayGlowRowEffect(ctx(t), t.params, false));
}

// Channels 0 and 1 of each texel get 0x4000 ± d and channel 2 gets 0. The seed starts at the
// effects seed and is stepped reseeds times, so each "Zufall" value gives its own fixed table.
void MP_StructureFireworkJitter(unsigned short* table, int width, int height, int reseeds)
{
    MP_SetRandomSeed(MP_EFFECTS_RANDOM_SEED);
    for (int i = 0; i < reseeds; ++i) {
        const int r1 = MP_Random() & 0xFFFF;
        const int r2 = MP_Random() & 0xFFFF;
        MP_SetRandomSeed(r1 * 32768 + r2);
    }
    const std::size_t texels = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < texels; ++i) {
        unsigned short* texel = table + 3 * i;
        for (int ch = 0; ch < 2; ++ch) {
            // d = reseeds x (0..16383) / 1000. With reseeds 0, d is 0 everywhere and nothing is
            // displaced; with 1000, d reaches 16383, giving codes 1..32767.
            int d = reseeds * (MP_Random() & 0x3FFF) / 1000;
            // A separate draw picks the sign.
            if (MP_Random() & 1) d = -d;
            texel[ch] = static_cast<unsigned short>(0x4000 + d);
        }
        texel[2] = 0;
    }
}

// ---- Drivers -----------------------------------------------------------------------------------------------

// Structure spot. Rows: 0 "Typ" (slots 740..763) · 1 "Größe" · 2 "Winkel" · 3 "Intensität" · 4 "Schärfe" ·
// 5 "Position" · 6 "Farbton" (colour) · 7 layer method, opacity % · 8 geometry sets. A picture wider or higher
// than the canvas's 1099 texels would be set before the canvas: it is refused like a missing one.
int MP_MT_calcPixelStructureSpot(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    // MP_FrameGuard decides the early return, with its code in rc, before anything is read or
    // allocated.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int slot = MP_EffectTextureSlot(740, 23, params->p[0][0]);
    // A slider value v gives size v x 2.99 + 0.01; the placed canvas spans max(W, H) x size
    // pixels.
    const float size = MP_FrameSliderRow(params, 1) * 2.99f + 0.01f;
    const float turn = MP_FrameSliderRow(params, 2) - 0.125f;
    const float k = std::pow(MP_FrameSliderRow(params, 3), 0.8f);
    const float sharpness = 1.0f + 3.0f * std::pow(MP_FrameSliderRow(params, 4), 0.75f);
    const float px = params->p[5][0], py = params->p[5][1];
    const float colour[3] = {MP_FrameSlider01(params->p[6][2]), MP_FrameSlider01(params->p[6][3]),
                             MP_FrameSlider01(params->p[6][4])};
    // The geometry row as received, written back before the second preparation so that preparation
    // reads the received values.
    float keptGeometry[MP_MAX_PARAMETERSETS];
    std::memcpy(keptGeometry, params->p[kSpotGeometry], sizeof keptGeometry);

    const MP_EffectTexture texture = MP_EffectsTexture(slot, 3);
    // A larger picture would begin at a negative canvas row or column, so it returns
    // MP_OUTOFMEMORY like a missing one.
    if (!texture || texture.width > kSpotEdge || texture.height > kSpotEdge)
        return MP_OUTOFMEMORY;
    const int tw = texture.width, th = texture.height;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    RunBuffers buffers;
    unsigned short* result = buffers.openResult(bytes);
    if (!result)
        return MP_OUTOFMEMORY;
    // 1174 x 1174 texels at 6 bytes each, about 8.3 MB.
    const std::size_t canvasBytes = MP_FrameImageBytes(kSpotCanvas, kSpotCanvas, 6);
    buffers.picture = static_cast<unsigned short*>(MP_Malloc(canvasBytes));
    if (!buffers.picture)
        return MP_OUTOFMEMORY;

    bool blended = false;
    MP_EffectsContext* run =
        prepareStructure(width, height, src, result, params, kSpotCombo, kSpotGeometry, &blended);
    if (!run)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = *run;
    MP_StructureShare& share = c.structure;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // The exponent must be set before the table pass, and the canvas fill below reads the table
    // that pass builds.
    c.powExponent = sharpness;
    MP_FrameRunTablePass(MP_StructureSpotPowTableTask, block);

    // The picture through the sharpness curve into the lower right of the canvas, turned about its centre.
    unsigned short* canvas = buffers.picture;
    // Zeroed first, so the canvas outside the picture stays black and adds no light.
    std::memset(canvas, 0, canvasBytes);
    const auto* bytes8 = static_cast<const unsigned char*>(texture.data);
    for (int j = 0; j < th; ++j) {
        const unsigned char* in = bytes8 + std::size_t(j) * std::size_t(tw) * 3;
        // Row j lands on canvas row 1099 - th + j, so a picture 300 texels high fills rows
        // 799..1098.
        unsigned short* out = canvas + (std::size_t(kSpotEdge - th + j) * kSpotCanvas + std::size_t(kSpotEdge - tw)) * 3;
        // Byte b reads table entry b << 8, its place on the 0..65535 scale; 255 reads entry 65280.
        for (int i = 0; i < 3 * tw; ++i) out[i] = static_cast<unsigned short>(MP_IntCurveTable[in[i] << 8]);
    }
    // Turned in place about the canvas centre; on failure dst is still unwritten.
    if (MP_MT_SineWarp(kSpotCanvas, kSpotCanvas, canvas, canvas, turn, 0.5f, 0.0f, 0.5f, 0.5f, 0) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    std::memset(buffers.layer, 0, bytes);
    c.layerImage = buffers.layer;
    share.lightPicture = canvas;
    share.lightPictureSize[0] = share.lightPictureSize[1] = kSpotCanvas;
    // S is image pixels per canvas texel. For 6000 x 4000 at size 1, S ≈ 5.11 and half = 587 x S ≈
    // 3000 pixels, so the 1174-texel canvas spans max(W, H) x size.
    const float S = float(MP_imax(width, height)) * size / float(kSpotCanvas);
    const float half = 587.0f * S;
    // The glow placement task scales the canvas into c.layerImage, set just above, around (W x px,
    // H x py).
    MP_LightOverlayPlace(&c, block, MP_StructureGlowPlaceTask, float(width) * px, float(height) * py, half, half);
    MP_FrameReport(0.4f);

    std::memcpy(params->p[kSpotGeometry], keptGeometry, sizeof keptGeometry);
    // A fresh preparation for the image pass with the restored geometry row; c.layerImage is set
    // again after it, as after the first.
    if (!MP_EffectsPrepare(&c, width, height, src, result, params, kSpotCombo, kSpotGeometry, &blended))
        return MP_OUTOFMEMORY;
    c.layerImage = buffers.layer;
    share.intensity = k;
    // Fixed-point copies for MP_StructureSpotTask; the blended task reads the float intensity and
    // colour.
    share.spotGain = static_cast<int>(k * 32767.0f);
    for (int ch = 0; ch < 3; ++ch) {
        share.spotColour[ch] = colour[ch];
        share.spotColour15[ch] = static_cast<int>(colour[ch] * 32767.0f);
    }
    MP_FrameRunBandPasses(blended ? MP_StructureSpotBlendTask : MP_StructureSpotTask, block, height,
                          MP_ProgressCadence::None);
    MP_FrameReport(0.9f);
    // dst is first written here, so every earlier failure leaves it as it was; the RunBuffers
    // destructor frees layer and canvas afterwards.
    MP_FrameCopyResult(dst, result, bytes);
    MP_FrameReport(1.0f);
    return MP_SUCCESS;
}

// Structure firework. Rows: 0 "Typ" (slots 720..737) · 1 "Größe" · 2 "Winkel" · 3 "Intensität" · 4 "Farbton" ·
// 5 "Sättigung" · 6 "Zufall" · 7 "Position" · 8 layer method, opacity % · 9 geometry sets.
int MP_MT_calcPixelStructureFirework(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                     MP_Params* params)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    const int slot = MP_EffectTextureSlot(720, 17, params->p[0][0]);
    // A slider value v gives size v x 0.39 + 0.01; the placed picture spans max(W, H) x size
    // pixels across.
    const float size = MP_FrameSliderRow(params, 1) * 0.39f + 0.01f;
    const float turn = 1.0f - MP_FrameSliderRow(params, 2);
    const float k = MP_FrameSliderRow(params, 3) * 1.9f;
    const float hueShift = MP_FrameSliderRow(params, 4) - 0.5f;
    const float saturationShift = MP_FrameSliderRow(params, 5) * 2.0f - 1.0f;
    // 0..1000 seed steps for slider values 0..1.
    const int reseeds = static_cast<int>(MP_FrameSliderRow(params, 6) * 1000.0f);
    const float px = params->p[7][0], py = params->p[7][1];
    float keptGeometry[MP_MAX_PARAMETERSETS];
    std::memcpy(keptGeometry, params->p[kFireworkGeometry], sizeof keptGeometry);

    const MP_EffectTexture texture = MP_EffectsTexture(slot, 3);
    if (!texture)
        return MP_OUTOFMEMORY;
    const int tw = texture.width, th = texture.height;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    // The widened picture and the jitter table share one size: tw x th texels of three 16-bit
    // samples.
    const std::size_t pictureBytes = MP_FrameImageBytes(tw, th, 6);
    RunBuffers buffers;
    unsigned short* result = buffers.openResult(bytes);
    if (!result)
        return MP_OUTOFMEMORY;
    buffers.picture = static_cast<unsigned short*>(MP_Malloc(pictureBytes));
    if (!buffers.picture)
        return MP_OUTOFMEMORY;
    buffers.jitter = static_cast<unsigned short*>(MP_Malloc(pictureBytes));
    if (!buffers.jitter)
        return MP_OUTOFMEMORY;

    const auto* bytes8 = static_cast<const unsigned char*>(texture.data);
    const std::size_t samples = std::size_t(tw) * std::size_t(th) * 3;
    // Each byte b becomes b << 8, so 255 gives 65280.
    for (std::size_t i = 0; i < samples; ++i) buffers.picture[i] = static_cast<unsigned short>(bytes8[i] << 8);
    if (MP_MT_SineWarp(tw, th, buffers.picture, buffers.picture, turn, 0.5f, 0.0f, 0.5f, 0.5f, 0) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    bool blended = false;
    MP_EffectsContext* run =
        prepareStructure(width, height, src, result, params, kFireworkCombo, kFireworkGeometry, &blended);
    if (!run)
        return MP_OUTOFMEMORY;
    MP_EffectsContext& c = *run;
    MP_StructureShare& share = c.structure;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    // Exponent 1 + 1.2k for the pow table pass; k reaches 1.9 for slider values 0..1, which gives
    // 3.28.
    c.powExponent = 1.0f + 1.2f * k;
    MP_FrameRunPowTablePass(block);
    // Zeroed so that pixels the placement skips add nothing.
    std::memset(buffers.layer, 0, bytes);

    // Drawn here, before any task, so the jitter is the same for every thread count.
    MP_StructureFireworkJitter(buffers.jitter, tw, th, reseeds);

    c.layerImage = buffers.layer;
    share.lightPicture = buffers.picture;
    share.jitterTable = buffers.jitter;
    share.lightPictureSize[0] = tw;
    share.lightPictureSize[1] = th;
    share.intensity = k;
    share.hueShift = hueShift;
    share.saturationShift = saturationShift;
    // A 1000 x 1000 picture on 6000 x 4000 at size 0.2 gives S = 1.2 and a placement of 1200 x
    // 1200 pixels.
    const float S = float(MP_imax(width, height)) * size / float(tw);
    MP_LightOverlayPlace(&c, block, MP_StructureFireworkPlaceTask, float(width) * px, float(height) * py,
                         float(tw) * 0.5f * S, float(th) * 0.5f * S);
    MP_FrameReport(0.25f);

    // The placed rows. Each softening widens them by the blur radius, so the next blur covers the
    // light the last one spread.
    int tc = share.placeRows[0], bc = share.placeRows[1];
    // The worker follows the first preparation's blend decision; passBlended of later passes is
    // never read.
    const MP_SliceWorker worker = blended ? MP_StructureFireworkBlendTask : MP_StructureFireworkTask;
    const float minSide = MP_fmin(float(width), float(height));
    const float softening[2] = {0.02f, 0.06f};
    // Pass 0 reads src and the later passes read result, so each pass adds onto the previous
    // pass's output in the same block.
    for (int pass = 0; pass < 3; ++pass) {
        std::memcpy(params->p[kFireworkGeometry], keptGeometry, sizeof keptGeometry);
        bool passBlended = false;
        if (!MP_EffectsPrepare(&c, width, height, pass == 0 ? src : result, result, params, kFireworkCombo,
                               kFireworkGeometry, &passBlended))
            return MP_OUTOFMEMORY;
        c.layerImage = buffers.layer;
        // Passes after the first run with layer method 0 in place of the record's method.
        if (pass > 0) c.layerMethod = 0;
        MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::None);
        if (pass < 2) {
            // Soften the placed rows, widened by the blur's reach, so the light spreads in the next pass.
            const int r = static_cast<int>(minSide * softening[pass]);
            tc = std::max(0, tc - r);
            bc = std::min(height, bc + r);
            // Only layer rows tc..bc are blurred, as one band of bc - tc rows with 6 bytes per
            // pixel in and out.
            if (r > 0 && bc > tc) {
                unsigned short* rows = buffers.layer + std::size_t(tc) * std::size_t(width) * 3;
                if (MP_MT_BoxBlurRGB48(r, 3, width, bc - tc, rows, rows, 6, 6) != MP_SUCCESS)
                    return MP_OUTOFMEMORY;
            }
        }
        MP_FrameReport(pass == 0 ? 0.5f : pass == 1 ? 0.75f : 1.0f);
    }
    // Progress already reached 1.0 in the last pass; dst is written only here.
    MP_FrameCopyResult(dst, result, bytes);
    return MP_SUCCESS;
}

bool MP_RegisterStructureSpotFireworkDrivers()
{
    // Both drivers are registered even if the first fails; the result is false if either fails.
    bool ok = MP_RegisterDriver("MP_calcPixelStructureSpot", MP_MT_calcPixelStructureSpot);
    ok = MP_RegisterDriver("MP_calcPixelStructureFirework", MP_MT_calcPixelStructureFirework) && ok;
    return ok;
}
