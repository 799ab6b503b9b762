/*
 * Holds the family's one shared context and task block, and the opening steps its drivers take.
 * MP_EffectsOpen and MP_EffectsOpenWithScratch check the images and record, take the scratch block
 * if needed, and call MP_EffectsPrepare. That fills the frame header through the artistic family's
 * preparation, then resets the family's own layer and texture fields. A driver then runs its
 * passes through MP_EffectsRunExtentPass. The remaining helpers turn slider values and registry
 * slots into slots, textures and limited integers.
 */
#include "effects_frame.h"

#include "artistic_modules.h"

#include "mp_state.h"

#include <cmath>

MP_EffectsContext MP_EffectsCtx;
TaskFuncParams MP_EffectsBlock;

bool MP_EffectsPrepare(MP_EffectsContext* c, int width, int height, const unsigned short* src, unsigned short* dst,
                       MP_Params* params, int comboRow, int geometryRow, bool* blended)
{
    // The artistic family's preparation fills the common header alike; this family adds its own fields and
    // reads the panorama mode (the moon continues at the opposite edge in panorama mode).
    if (!MP_ArtisticPrepare(c, width, height, src, dst, params, comboRow, geometryRow, blended))
        return false;
    // MP_EffectsCtx is one static context reused by every operator, so a layer or texture left by
    // an earlier run is cleared here.
    c->layerImage = nullptr;
    c->texture8 = nullptr;
    c->textureWidth = c->textureHeight = 0;
    c->panorama = MP_UI_GetPanoramaMode();
    return true;
}

bool MP_EffectsOpen(int width, int height, const unsigned short* src, unsigned short* dst, MP_Params* params,
                    int comboRow, int geometryRow, bool* blended, int* result)
{
    *result = MP_SUCCESS;
    if (!src || !dst || !params) {
        *result = MP_ZEROPOINTER;
        return false;
    }
    // An empty image leaves *result at MP_SUCCESS, so the driver returns success without writing.
    if (width < 1 || height < 1)
        return false;
    if (!MP_EffectsPrepare(&MP_EffectsCtx, width, height, src, dst, params, comboRow, geometryRow, blended)) {
        *result = MP_OUTOFMEMORY;
        return false;
    }
    return true;
}

unsigned short* MP_EffectsOpenWithScratch(int width, int height, const unsigned short* src, unsigned short* dst,
                                          MP_Params* params, int comboRow, int geometryRow, bool* blended,
                                          int* result)
{
    *result = MP_SUCCESS;
    if (!src || !dst || !params) {
        *result = MP_ZEROPOINTER;
        return nullptr;
    }
    if (width < 1 || height < 1)
        return nullptr;
    // width x height x 6 bytes, one RGB48 image. It is requested before the preparation, so a
    // failed request skips that work.
    unsigned short* scratch = MP_GetBuffer(MP_FrameImageBytes(width, height, 6));
    if (!scratch || !MP_EffectsPrepare(&MP_EffectsCtx, width, height, src, dst, params, comboRow, geometryRow,
                                       blended)) {
        *result = MP_OUTOFMEMORY;
        return nullptr;
    }
    return scratch;
}

void MP_EffectsRunExtentPass(MP_SliceWorker worker, TaskFuncParams block, int b, int extent)
{
    // Bands are planned over 0 .. extent and shifted by b. With b = -10, extent 30 and bands [0,
    // 15) and [15, 30), the tasks get rows -10 .. 5 and 5 .. 20.
    for (const MP_Band& band : MP_SimpleBandPlan(extent, MP_FrameThreadCount())) {
        TaskFuncParams t = block;
        t.start = b + band.start;
        t.end = b + band.end;
        t.index = band.index;
        MP_MT_StartTask(worker, t);
    }
    // The driver waits here, so every band is done before it changes the shared context for the
    // next pass.
    MP_MT_WaitForTasks();
}

int MP_EffectTextureSlot(int base, int width, float v)
{
    // NaN fails v > 0 and reads as 0. With base 10 and width 4, v = 0.5 gives 10 + trunc(2.05) =
    // 12, and v = 1 gives 14.
    const float u = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return base + static_cast<int>(u * float(width) + 0.05f);
}

MP_EffectTexture MP_EffectsTexture(int slot, int bytesPerPixel)
{
    MP_EffectTexture t;
    if (slot < 0 || slot >= MP_MAX_TEXTURES) return t;
    const unsigned s = unsigned(slot);
    // A texture in a different layout comes back empty rather than being read with the wrong pixel
    // size.
    if (MP_GetTextureBytesPerPixel(s) != bytesPerPixel) return t;
    const int w = MP_GetTextureWidth(s), h = MP_GetTextureHeight(s);
    const void* data = MP_GetTextureData(s);
    if (!data || w < 1 || h < 1) return t;
    t.data = data;
    t.width = w;
    t.height = h;
    return t;
}

int MP_EffectsTruncLimited(float v, int lo, int hi)
{
    // Only NaN fails v == v. It returns 0 moved into lo .. hi: lo = 2 gives 2, hi = -3 gives -3.
    if (!(v == v)) return lo > 0 ? lo : (hi < 0 ? hi : 0);
    if (v <= float(lo)) return lo;
    if (v >= float(hi)) return hi;
    // The cast truncates toward zero: -1.5 with lo = -5 gives -1.
    return static_cast<int>(v);
}
