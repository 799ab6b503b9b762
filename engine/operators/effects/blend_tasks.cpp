#include "effects.h"

#include "effect_image_rows.h"

#include <utility>

namespace {

// One body for every member: the row only says which geometry sets the driver prepared.
void blendEffectRows(TaskFuncParams t)
{
    MP_FrameBlendEffectImage(t, MP_FrameLayerBlend(*static_cast<const MP_FrameContext*>(t.context)),
                             [](auto&&... args) { MP_EffectsBlendRow(std::forward<decltype(args)>(args)...); });
}

}   // namespace

void MP_PolarLightBlendTask(TaskFuncParams t) { blendEffectRows(t); }
void MP_LensFlareBlendTask(TaskFuncParams t) { blendEffectRows(t); }
void MP_HatchingBlendTask(TaskFuncParams t) { blendEffectRows(t); }

int MP_EffectsBlendTaskRow(MP_SliceWorker worker)
{
    if (worker == MP_PolarLightBlendTask) return 7;
    if (worker == MP_LensFlareBlendTask) return 8;
    if (worker == MP_HatchingBlendTask) return 5;
    return -1;
}
