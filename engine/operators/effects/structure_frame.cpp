/*
 * Holds the out-of-line parts of the structure overlays: an HSV hue and saturation shift, a
 * picture lookup with a minimum size, and the common driver. MP_StructureRunOverlay acquires the
 * picture, scratch buffer and temporary before any writing, so a shortage leaves the destination
 * untouched. It fills the context's structure share, then calls the overlay's hooks in a fixed
 * order: beforeGeometry, values, table passes, image pass, copy, afterCopy. A scope guard frees
 * the temporary on every return after its allocation.
 */
#include "structure_frame.h"

#include "mp_alloc.h"
#include "mp_state.h"

#include <cmath>

MP_Color3f MP_StructureColorShift(MP_Color3f c, float hueShift, float saturationShift)
{
    // v is the largest channel and lo the smallest; d = v - lo is forced to 0.001 for a grey so
    // the hue divisions stay finite, and a grey's hue comes out 0.
    float v = c.r > c.g ? c.r : c.g;
    if (c.b > v) v = c.b;
    float lo = c.r < c.g ? c.r : c.g;
    if (c.b < lo) lo = c.b;
    float d = v - lo;
    if (d <= 0.0f) d = 0.001f;
    float h = 0.0f, sa = 0.0f;
    if (v == 0.0f) {
        v = 0.0f;
    } else {
        sa = d / v;
        // The hue comes from the channel holding the maximum. Example (1, 0.5, 0): v = 1, d = 1, h
        // = 0.5 x 60 = 30 degrees, saturation 1.
        if (v == c.r)
            h = (c.g - c.b) / d;
        else if (v == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h *= 60.0f;
        if (h < 0.0f) h += 360.0f;
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    }
    float s2 = sa + saturationShift;
    if (s2 > 1.0f) s2 = 1.0f;
    if (!(s2 >= 0.001f)) s2 = 0.001f;   // also NaN
    // Example: that colour with hueShift 0.5 gives h2 = 210, sector 3.5, i = 3 and f = 0.5, so p =
    // 0, q = 0.5 and the result is (0, 0.5, 1).
    float h2 = h + hueShift * 360.0f;
    // At most one turn is added or removed, so the sector clamp below still bounds i for larger
    // shifts.
    if (h2 < 0.0f) h2 += 360.0f;
    if (h2 >= 360.0f) h2 -= 360.0f;
    if (s2 == 0.0f) return {v, v, v};
    const float sector = h2 * 0.016666666f;
    const float fl = std::floor(sector);
    // A hue shift beyond one turn (a record without limits) or NaN would leave the six sectors.
    const int i = fl >= 0.0f && fl <= 5.0f ? int(fl) : (fl > 5.0f ? 5 : 0);
    const float f = sector - fl;
    const float p = v * (1.0f - s2);
    const float q = v * (1.0f - s2 * f);
    const float t = v * (1.0f - s2 * (1.0f - f));
    switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

MP_EffectTexture MP_StructurePicture(int slot, int bytesPerPixel, int minWidth, int minHeight)
{
    MP_EffectTexture t = MP_EffectsTexture(slot, bytesPerPixel);
    // A picture below the minimum size is reported as an empty texture, which the driver turns
    // into MP_OUTOFMEMORY.
    if (t && (t.width < minWidth || t.height < minHeight)) return MP_EffectTexture{};
    return t;
}

int MP_StructureRunOverlay(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
                           const MP_StructureOverlay& overlay)
{
    if (int rc = MP_SUCCESS; !MP_FrameGuard(width, height, src, dst, params, &rc))
        return rc;

    // Steps 2 to 4: the picture, the scratch buffer and the temporary, or nothing at all.
    const int slot = MP_EffectTextureSlot(overlay.slotBase, overlay.slotSpan, params->p[0][0]);
    const MP_EffectTexture picture = MP_StructurePicture(slot, overlay.pictureBytesPerPixel, overlay.minPictureWidth,
                                                         overlay.minPictureHeight);
    if (!picture)
        return MP_OUTOFMEMORY;
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = nullptr;
    if (overlay.intoScratch) {
        scratch = MP_GetBuffer(bytes);
        if (!scratch)
            return MP_OUTOFMEMORY;
    }
    void* temporary = nullptr;
    if (overlay.temporaryBytesPerTexel > 0) {
        temporary = MP_Malloc(MP_FrameImageBytes(picture.width, picture.height, overlay.temporaryBytesPerTexel));
        if (!temporary)
            return MP_OUTOFMEMORY;
    }
    // From here on, every return frees the temporary.
    struct TemporaryGuard {
        void* block;
        ~TemporaryGuard() { MP_Free(block); }
    } guard{temporary};
    // A cancelled run computes nothing and leaves the destination (and any slot an operator step would
    // write) as it was.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;

    // Step 5: the share, then the operator's own steps before the geometry.
    MP_EffectsContext& c = MP_EffectsCtx;
    auto fillShare = [&] {
        c.structure = MP_StructureShare{};
        MP_StructureShare& s = c.structure;
        if (overlay.pictureBytesPerPixel == 6)
            s.picture16 = static_cast<const unsigned short*>(picture.data);
        else
            s.picture8 = static_cast<const unsigned char*>(picture.data);
        s.pictureWidth = picture.width;
        s.pictureHeight = picture.height;
        s.temporary = temporary;
    };
    fillShare();
    // Source and size are set before beforeGeometry so the operator's step can read them.
    c.sourcePixels = src;
    c.width = width;
    c.height = height;
    if (overlay.beforeGeometry) {
        const int r = overlay.beforeGeometry(c, params);
        if (r != MP_SUCCESS)
            return r;
    }
    // The share as beforeGeometry left it is saved and restored after MP_EffectsPrepare, so the
    // operator's picture, temporary and values reach the tasks whatever that call sets in the
    // context.
    const MP_StructureShare kept = c.structure;

    // Steps 6 to 8: geometry, combo row and blend decision; the operator's values; its table.
    bool blended = false;
    if (!MP_EffectsPrepare(&c, width, height, src, overlay.intoScratch ? scratch : dst, params, overlay.comboRow,
                           overlay.geometryRow, &blended))
        return MP_OUTOFMEMORY;
    c.structure = kept;
    // An 8-bit picture is also exposed as the context's texture for the family's samplers.
    if (overlay.pictureBytesPerPixel == 3) c.texture8 = c.structure.picture8;
    c.textureWidth = picture.width;
    c.textureHeight = picture.height;
    // values runs before the table passes because a power table reads c.powExponent.
    if (overlay.values) overlay.values(c, params);
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, params);
    if (overlay.tableTask) MP_FrameRunTablePass(overlay.tableTask, block);
    if (overlay.powerTable) MP_FrameRunPowTablePass(block);

    // Steps 9 and 10: the image pass, the copy, the operator's closing step.
    MP_FrameRunBandPasses(blended ? overlay.blendTask : overlay.directTask, block, height,
                          MP_ProgressCadence::EveryFourthPass);
    if (overlay.intoScratch) MP_FrameCopyResult(dst, scratch, bytes);
    // A second abort check keeps afterCopy from running after a cancel during the passes.
    if (MP_UI_GetAbort())
        return MP_SUCCESS;   // cancelled while the passes ran: no closing step
    if (overlay.afterCopy)
        return overlay.afterCopy(c, params);
    return MP_SUCCESS;
}
