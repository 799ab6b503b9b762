/*
 * Defines the effect blend workers, which all share one row body that blends the context's
 * effectImage over the source with the frame's layer blend. It also maps each worker back to the
 * geometry row its operator prepares. MP_ArtisticFinishEffect either runs the given worker's band
 * passes or, when the frame's blend choice needs no blending, copies the effect straight into the
 * destination.
 */
#include "effect_blend.h"

#include "effect_image_rows.h"

namespace {

// One body for every member: the geometry row only says which sets the driver prepared.
void blendEffectRows(TaskFuncParams t)
{
    MP_FrameBlendEffectImage(t, MP_FrameLayerBlend(*static_cast<const MP_FrameContext*>(t.context)),
                             MP_BlendRowSequence{});
}

}   // namespace

void MP_Worker_BlendEffect(TaskFuncParams t) { blendEffectRows(t); }
void MP_Worker_BlendEffectRow9(TaskFuncParams t) { blendEffectRows(t); }
void MP_Worker_BlendEffectRow5(TaskFuncParams t) { blendEffectRows(t); }
void MP_Worker_BlendEffectRow4(TaskFuncParams t) { blendEffectRows(t); }
void MP_Worker_TileHelper(TaskFuncParams t) { blendEffectRows(t); }
void MP_Worker_BlendEffectRow3(TaskFuncParams t) { blendEffectRows(t); }

// The row is chosen by comparing function pointers; MP_Worker_BlendEffectRow4 and
// MP_Worker_TileHelper both give 4, so the result cannot tell those two apart.
int MP_EffectBlendGeometryRow(MP_SliceWorker worker)
{
    if (worker == MP_Worker_BlendEffect) return 6;
    if (worker == MP_Worker_BlendEffectRow9) return 9;
    if (worker == MP_Worker_BlendEffectRow5) return 5;
    if (worker == MP_Worker_BlendEffectRow4 || worker == MP_Worker_TileHelper) return 4;
    if (worker == MP_Worker_BlendEffectRow3) return 3;
    return -1;
}

void MP_ArtisticFinishEffect(MP_SliceWorker worker, TaskFuncParams block, unsigned short* dst,
                             const unsigned short* effect, std::size_t bytes)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(block.context);
    // On the blending side the worker takes effectImage and imagePixels from the context, so the
    // effect and dst arguments are used only by the copy below.
    if (MP_needsBlendedPath(MP_FrameLayerBlend(c))) {
        MP_FrameRunBandPasses(worker, block, c.height, MP_ProgressCadence::EveryEighthPass);
        return;
    }
    MP_FrameCopyResult(dst, effect, bytes);
}
