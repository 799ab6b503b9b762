#include "effects.h"

#include "mp_sample.h"

namespace {

// One body for every member: the row only says which geometry sets the driver prepared.
void blendEffectRows(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        const unsigned short* effect = c.effectImage + row;
        MP_EffectsBlendRow(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                           [effect](MP_Color3f, int x) {
                               const unsigned short* e = effect + 3 * std::size_t(x);
                               return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]),
                                                 MP_UShortToFloat(e[2])};
                           });
    }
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
