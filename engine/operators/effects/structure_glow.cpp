/*
 * Runs the structure glow, light border and fault exposure, three drivers that share one routine
 * and differ only in how they read their sliders, size the picture and pick tasks. The routine
 * widens a texture slot's 8-bit RGB picture to 16 bits and turns it. It then places the picture
 * bilinearly over a rectangle of an otherwise black layer and glows that layer into the photograph
 * twice: first as placed, then after a box blur of the layer. All state passes through the module
 * context MP_EffectsCtx, which the driver fills before each pass and the row tasks only read. The
 * mask-curve and power tables are built before either glow pass.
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
#include "shared_workers.h"
#include "slice_workers.h"
#include "spline_warp.h"
#include "structure_frame.h"

#include <cstddef>
#include <cstring>

namespace {

// Rows of the three operators' records: the combo and the geometry sets (the mask curve, row 7, is read by
// MP_MT_SplineTableSliceRow7).
constexpr int kComboRow = 8;
// runOverlay copies this row before the first prepare and writes the copy back before each glow
// pass, so every prepare starts from the record's own geometry sets.
constexpr int kGeometryRow = 9;

// The cast relies on t.context pointing at an MP_EffectsContext.
const MP_EffectsContext& ctx(TaskFuncParams t)
{
    return *static_cast<const MP_EffectsContext*>(t.context);
}

void glowRows(TaskFuncParams t)
{
    // The glow rule with the mask curve on, written straight into each row. The blended variant
    // below hands the same rule to MP_StructureBlendRows; the driver picks it when the first
    // prepare reports blending.
    MP_StructureDirectRows(t, MP_LightOverlayGlowRowEffect(ctx(t), t.params, true));
}

void glowBlendRows(TaskFuncParams t)
{
    MP_StructureBlendRows(t, MP_LightOverlayGlowRowEffect(ctx(t), t.params, true));
}

// Places rows [start, end) over the columns [x0, x1); `testColumns` keeps a column only inside the picture's
// inner area.
void placeRows(TaskFuncParams t, int x0, int x1, bool testColumns)
{
    const MP_EffectsContext& c = ctx(t);
    const MP_StructureShare& share = c.structure;
    const int left = share.placeRect[0], right = share.placeRect[1], top = share.placeRect[2];
    const int bottom = share.placeRect[3];
    const int tw = share.lightPictureSize[0], th = share.lightPictureSize[1];
    // Picture texels per destination column, taken from the unclamped rectangle edges: a 512-texel
    // picture over a rectangle 1024 pixels wide gives 0.5, so x = left + 200 samples texel 100.
    const float across = float(tw) / float(right - left);
    for (int y = t.start; y < t.end; ++y) {
        // Row y maps from the rectangle's top..bottom onto 0..th. Rows outside [0, th - 1) stay
        // black, and so does a NaN, because the test is negated.
        const float ty = float(y - top) / float(bottom - top) * float(th);
        if (!(ty >= 0.0f && ty < float(th - 1))) continue;
        unsigned short* row = c.layerImage + std::size_t(y) * std::size_t(c.width) * 3;
        for (int x = x0; x < x1; ++x) {
            const float tx = float(x - left) * across;
            // The glow's task trims columns the same way, keeping only those strictly inside 0..tw
            // - 1.
            if (testColumns && !(tx > 0.0f && tx < float(tw - 1))) continue;
            unsigned short* px = row + std::size_t(x) * 3;
            MP_tex2D16intBilinearRGBShort(tx, ty, tw, th, share.lightPicture, px, px + 1, px + 2);
        }
    }
}

// What tells the three operators apart.
enum class Overlay { Glow, Border, Fault };

struct OverlayValues {
    // Texture slot chosen from row 0's value within the operator's slot range.
    int slot;
    float turn;            // a
    float intensity;       // k
    float halo;            // pass 1 intensity: k (glow) or A (border, fault)
    float haloOpacity;     // pass 1 opacity: o (glow) or 1
    int haloRadius;        // the layer's blur radius
    int haloPasses;
    float hueShift, saturationShift;
    float size;            // glow t, border and fault l
    float position[2];     // glow px, py
};

OverlayValues readValues(Overlay kind, const MP_Params* p, int width, int height)
{
    // Value-initialised, so fields a kind does not set stay 0. The glow leaves haloOpacity 0,
    // which runOverlay never reads for it; border and fault leave position 0, unused since they
    // centre on the image.
    OverlayValues v{};
    const float minSide = MP_fmin(float(width), float(height));
    if (kind == Overlay::Glow) {
        v.slot = MP_EffectTextureSlot(600, 23, p->p[0][0]);
        // A slider of 0 gives 0.01 and 1 gives 2.5: the picture's width as a multiple of the
        // image's longer side (see S in runOverlay).
        v.size = MP_FrameSliderRow(p, 1) * 2.49f + 0.01f;
        v.turn = 1.0f - MP_FrameSliderRow(p, 2);
        v.intensity = MP_FrameSliderRow(p, 3);
        v.halo = v.intensity;
        v.hueShift = MP_FrameSliderRow(p, 4) - 0.5f;
        v.saturationShift = MP_FrameSliderRow(p, 5) * 2.0f - 1.0f;
        v.position[0] = p->p[6][0];
        v.position[1] = p->p[6][1];
        // The halo radius is 48% of the shorter side: a 1000 x 800 image gives 384 pixels, blurred
        // in 3 passes.
        v.haloRadius = static_cast<int>(minSide * 0.48f);
        v.haloPasses = 3;
        return v;
    }
    v.slot = kind == Overlay::Border ? MP_EffectTextureSlot(630, 23, p->p[0][0])
                                     : MP_EffectTextureSlot(680, 9, p->p[0][0]);
    // Border and fault scale the image-sized rectangle by 1 to 1.5 for a slider of 0 to 1; only
    // the fault clamps the result to that range.
    v.size = 1.0f + 0.5f * MP_FrameSliderRow(p, 1);
    if (kind == Overlay::Fault) v.size = MP_fclamp(v.size, 1.0f, 1.5f);
    v.turn = 0.5f - MP_FrameSliderRow(p, 2);
    v.intensity = MP_FrameSliderRow(p, 3);
    v.halo = 3.0f * MP_FrameSliderRow(p, 4);
    v.haloOpacity = 1.0f;
    v.hueShift = MP_FrameSliderRow(p, 5) - 0.5f;
    v.saturationShift = MP_FrameSliderRow(p, 6) * 2.0f - 1.0f;
    // The radius grows with the second pass's intensity. A shorter side of 800 and a slider of 0.5
    // give A = 1.5 and int(800 x 0.15 x 1.5) = 180; a slider of 0 gives radius 0 and no blur.
    v.haloRadius = static_cast<int>(minSide * 0.3f * 0.5f * v.halo);
    v.haloPasses = 4;
    return v;
}

// Allocations of one run, freed on every way out.
struct RunBuffers {
    unsigned short* layer = nullptr;
    unsigned short* wide = nullptr;
    ~RunBuffers()
    {
        MP_Free(layer);
        MP_Free(wide);
    }
};

void placeRectangle(MP_EffectsContext* c, TaskFuncParams block, MP_SliceWorker worker, float cx, float cy, float hw,
                    float hh)
{
    MP_StructureShare& share = c->structure;
    // Far-off positions only need to stay defined: the limits keep every difference within an int.
    constexpr int kReach = 1 << 28;
    const int left = MP_EffectsTruncLimited(cx - hw, -kReach, kReach);
    const int right = MP_EffectsTruncLimited(cx + hw, -kReach, kReach);
    const int top = MP_EffectsTruncLimited(cy - hh, -kReach, kReach);
    const int bottom = MP_EffectsTruncLimited(cy + hh, -kReach, kReach);
    // Clamps an edge into [0, hi]. hi is the width or height itself because the right and bottom
    // edges are exclusive.
    const auto limit = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    // The unclamped edges stay in the share because placeRows measures texel positions from them.
    // With width 1000, cx 500 and hw 600 the edges are -100 and 1100 while columns run 0..1000, so
    // column 0 samples 100 pixels into the picture.
    share.placeRect[0] = left;
    share.placeRect[1] = right;
    share.placeRect[2] = top;
    share.placeRect[3] = bottom;
    share.placeColumns[0] = limit(left, c->width);
    share.placeColumns[1] = limit(right, c->width);
    share.placeRows[0] = limit(top, c->height);
    share.placeRows[1] = limit(bottom, c->height);
    // An empty rectangle places nothing (its scale would divide by zero): the layer stays black.
    if (right <= left || bottom <= top || share.placeRows[1] <= share.placeRows[0]) return;
    // The clamped columns also travel in the block's spare fields for MP_FaultExposurePlaceTask;
    // the glow's task reads them from the share.
    block.spare1 = share.placeColumns[0];
    block.spare2 = share.placeColumns[1];
    // The worker covers only the clamped rows, given as a start row and a count.
    MP_EffectsRunExtentPass(worker, block, share.placeRows[0], share.placeRows[1] - share.placeRows[0]);
}

}   // namespace

void MP_LightOverlayPlace(MP_EffectsContext* c, TaskFuncParams block, MP_SliceWorker worker, float cx, float cy,
                          float hw, float hh)
{
    // Exposes the placement unchanged to code outside this file.
    placeRectangle(c, block, worker, cx, cy, hw, hh);
}

// ---- Tasks -------------------------------------------------------------------------------------------------

void MP_StructureGlowPlaceTask(TaskFuncParams t)
{
    const MP_StructureShare& share = ctx(t).structure;
    placeRows(t, share.placeColumns[0], share.placeColumns[1], true);
}

void MP_FaultExposurePlaceTask(TaskFuncParams t)
{
    // Columns come from spare1 and spare2 and are not tested against the picture's area.
    placeRows(t, t.spare1, t.spare2, false);
}

void MP_StructureGlowTask(TaskFuncParams t) { glowRows(t); }
void MP_StructureGlowBlendTask(TaskFuncParams t) { glowBlendRows(t); }
// The fault exposure's tasks run the glow rule unchanged, mask curve included.
void MP_FaultExposureTask(TaskFuncParams t) { glowRows(t); }
void MP_FaultExposureBlendTask(TaskFuncParams t) { glowBlendRows(t); }

namespace {

// The drivers' steps; after the tasks, so that each build of this file starts its own.
int runOverlay(Overlay kind, int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params)
{
    // A frame the guard rejects returns the code the guard set, before anything is allocated.
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;
    OverlayValues v = readValues(kind, params, width, height);
    float keptGeometry[MP_MAX_PARAMETERSETS];
    std::memcpy(keptGeometry, params->p[kGeometryRow], sizeof keptGeometry);

    // A slot without a 3-channel picture ends the run as out of memory; nothing has been allocated
    // yet.
    const MP_EffectTexture texture = MP_EffectsTexture(v.slot, 3);
    if (!texture)
        return MP_OUTOFMEMORY;
    const int tw = texture.width, th = texture.height;
    // RGB48 bytes, 6 per pixel; the same size serves the scratch result and the layer.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* result = MP_GetBuffer(bytes);
    if (!result)
        return MP_OUTOFMEMORY;
    RunBuffers buffers;
    buffers.layer = static_cast<unsigned short*>(MP_Malloc(bytes));
    if (!buffers.layer)
        return MP_OUTOFMEMORY;
    buffers.wide = static_cast<unsigned short*>(MP_Malloc(MP_FrameImageBytes(tw, th, 6)));
    if (!buffers.wide)
        return MP_OUTOFMEMORY;

    // The picture on the 16-bit scale (255 becomes 65280), turned about its centre in place.
    const auto* bytes8 = static_cast<const unsigned char*>(texture.data);
    const std::size_t texels = std::size_t(tw) * std::size_t(th) * 3;
    for (std::size_t i = 0; i < texels; ++i) buffers.wide[i] = static_cast<unsigned short>(bytes8[i] << 8);
    if (MP_MT_SineWarp(tw, th, buffers.wide, buffers.wide, v.turn, 0.5f, 0.0f, 0.5f, 0.5f, 0) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    // The module-wide context allows one run at a time. Its share is reset so nothing from an
    // earlier run carries over.
    MP_EffectsContext& c = MP_EffectsCtx;
    c.structure = MP_StructureShare{};
    bool blended = false;
    // The first prepare reads src and writes result. Its blended flag alone picks the worker for
    // both glow passes.
    if (!MP_EffectsPrepare(&c, width, height, src, result, params, kComboRow, kGeometryRow, &blended))
        return MP_OUTOFMEMORY;
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);

    // The mask curve of row 7, then the power table Q[i] = (i / 65535)^gamma.
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow7, block);
    // The power table's exponent grows with intensity: 0 gives 1, 0.5 gives 1.6, 1 gives 2.2.
    c.powExponent = 1.0f + 1.2f * v.intensity;
    MP_FrameRunPowTablePass(block);

    // The layer starts black so pixels the placement skips add no light.
    std::memset(buffers.layer, 0, bytes);
    float cx, cy, hw, hh;
    if (kind == Overlay::Glow) {
        // The glow's picture width spans v.size times the longer image side. For 1920 x 1080 with
        // size 1 and a 512-texel picture, S = 3.75 and hw = 960; the height scales by the same S.
        const float S = float(MP_imax(width, height)) * v.size / float(tw);
        hw = float(tw) * 0.5f * S;
        hh = float(th) * 0.5f * S;
        cx = float(width) * v.position[0];
        cy = float(height) * v.position[1];
    } else {
        // Border and fault centre a rectangle of the image's size times v.size. At 1.5 a
        // 1000-pixel width gives hw 750, so the picture overhangs each side by 250 pixels.
        hw = float(width) * v.size * 0.5f;
        hh = float(height) * v.size * 0.5f;
        cx = float(width) * 0.5f;
        cy = float(height) * 0.5f;
    }
    MP_StructureShare& share = c.structure;
    // Layer, picture, size and shifts must be in the context before placement and glow, because
    // the tasks read them from there.
    c.layerImage = buffers.layer;
    share.lightPicture = buffers.wide;
    share.lightPictureSize[0] = tw;
    share.lightPictureSize[1] = th;
    share.hueShift = v.hueShift;
    share.saturationShift = v.saturationShift;
    placeRectangle(&c, block, kind == Overlay::Fault ? MP_FaultExposurePlaceTask : MP_StructureGlowPlaceTask, cx, cy, hw,
                   hh);
    MP_FrameReport(0.25f);

    const MP_SliceWorker worker = kind == Overlay::Fault ? (blended ? MP_FaultExposureBlendTask : MP_FaultExposureTask)
                                                         : (blended ? MP_StructureGlowBlendTask : MP_StructureGlowTask);
    for (int pass = 0; pass < 2; ++pass) {
        std::memcpy(params->p[kGeometryRow], keptGeometry, sizeof keptGeometry);
        bool passBlended = false;
        // Pass 0 glows the source into result; pass 1 reads result, so the halo glows over the
        // sharp pass.
        if (!MP_EffectsPrepare(&c, width, height, pass == 0 ? src : result, result, params, kComboRow, kGeometryRow,
                               &passBlended))
            return MP_OUTOFMEMORY;
        c.layerImage = buffers.layer;
        if (pass == 0) {
            share.intensity = v.intensity;
        } else {
            // The halo pass fixes layerMethod 0 and, for border and fault, opacity 1. These are
            // set after the prepare, so they override what it derived from the combo row.
            c.layerMethod = 0;
            share.intensity = v.halo;
            if (kind != Overlay::Glow) c.opacity = v.haloOpacity;
        }
        // The fault exposure runs its worker once over all rows; the others use the frame's band
        // passes without progress reports.
        if (kind == Overlay::Fault)
            MP_EffectsRunExtentPass(worker, block, 0, height);
        else
            MP_FrameRunBandPasses(worker, block, height, MP_ProgressCadence::None);
        if (pass == 0) {
            MP_FrameReport(0.5f);
            // The halo: the whole layer blurred once; a radius of 0 leaves it as it is.
            if (v.haloRadius > 0 &&
                MP_MT_BoxBlurRGB48(v.haloRadius, v.haloPasses, width, height, buffers.layer, buffers.layer, 6, 6) !=
                    MP_SUCCESS)
                return MP_OUTOFMEMORY;
            MP_FrameReport(0.75f);
        }
    }
    MP_FrameReport(1.0f);
    // Only a finished run reaches the destination; every earlier failure returns with dst
    // untouched.
    MP_FrameCopyResult(dst, result, bytes);
    return MP_SUCCESS;
}

}   // namespace

// ---- Drivers -----------------------------------------------------------------------------------------------

// Structure glow. Rows: 0 "Typ" (slots 600..623) · 1 "Größe" · 2 "Winkel" · 3 "Intensität" · 4 "Farbton" ·
// 5 "Sättigung" · 6 "Position" · 7 "Maskierung" · 8 layer method, opacity % · 9 geometry sets.
int MP_MT_calcPixelStructureGlow(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return runOverlay(Overlay::Glow, width, height, src, dst, params);
}

// Light border. Rows: 0 "Typ" (slots 630..653) · 1 "Größe" · 2 "Winkel" · 3 "Intensität" · 4 "Aura" ·
// 5 "Farbton" · 6 "Sättigung" · 7 "Maskierung" · 8 layer method, opacity % · 9 geometry sets.
int MP_MT_calcPixelLightBorder(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                               MP_Params* params)
{
    return runOverlay(Overlay::Border, width, height, src, dst, params);
}

// Fault exposure: the light border's rows, slots 680..689.
int MP_MT_calcPixelFaultExposure(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                 MP_Params* params)
{
    return runOverlay(Overlay::Fault, width, height, src, dst, params);
}

bool MP_RegisterStructureGlowDrivers()
{
    // Every registration runs even after a failure, because the call is evaluated before `&& ok`.
    // The result is false if any registration failed.
    bool ok = MP_RegisterDriver("MP_calcPixelStructureGlow", MP_MT_calcPixelStructureGlow);
    ok = MP_RegisterDriver("MP_calcPixelLightBorder", MP_MT_calcPixelLightBorder) && ok;
    ok = MP_RegisterDriver("MP_calcPixelFaultExposure", MP_MT_calcPixelFaultExposure) && ok;
    return ok;
}
