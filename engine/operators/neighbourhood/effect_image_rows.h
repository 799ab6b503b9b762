#pragma once

// The blend of an effect image built beforehand: operators that compute their whole effect first (into the
// context's effectImage, RGB48, width x height) blend it over the source afterwards, row by row.

#include "blend_rows.h"
#include "driver_frame.h"
#include "mp_sample.h"

#include <cstddef>
#include <utility>

// Rows [start, end) of the band: rowBlend(src, dst, x0, count, y, blend, params, effect) for each row, with src
// and dst the row's first samples of sourcePixels and imagePixels and effect(base, x) the effect image's
// colour at column x. rowBlend is the family's row sequence (MP_blendRow, or a form of its own).
template <class RowBlend>
inline void MP_FrameBlendEffectImage(const TaskFuncParams& t, const MP_LayerBlend& blend, RowBlend&& rowBlend)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t row = std::size_t(y) * rowSamples;
        const unsigned short* effect = c.effectImage + row;
        rowBlend(c.sourcePixels + row, c.imagePixels + row, 0, c.width, y, blend, t.params,
                 [effect](MP_Color3f, int x) {
                     const unsigned short* e = effect + 3 * std::size_t(x);
                     return MP_Color3f{MP_UShortToFloat(e[0]), MP_UShortToFloat(e[1]), MP_UShortToFloat(e[2])};
                 });
    }
}

// MP_blendRow as the row sequence of MP_FrameBlendEffectImage.
struct MP_BlendRowSequence {
    template <class... Args>
    void operator()(Args&&... args) const
    {
        MP_blendRow(std::forward<Args>(args)...);
    }
};
