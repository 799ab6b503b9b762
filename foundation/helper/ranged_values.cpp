/*
 * Maps a normalised float rectangle onto a pixel rectangle, taking the result's ranges from the
 * pixel rectangle's left and top ranges.
 */
#include "helper/ranged_values.h"

namespace Helper {

template <>
CRangedRect<int> CRangedRect<int>::FromNormalized(const CRangedRect<int>& pixel, const CRangedRect<float>& normalised)
{
    CRangedRect<int> result;
    result.SetHorizontalRange(pixel.TopLeft().X().Min(), pixel.TopLeft().X().Max());
    result.SetVerticalRange(pixel.TopLeft().Y().Min(), pixel.TopLeft().Y().Max());
    // Negative extents count as 0; left 10, right 110 and normalised left 0.25 give edge 10 + 25 =
    // 35, then clamped.
    const float w = static_cast<float>(pixel.Right() - pixel.Left() > 0 ? pixel.Right() - pixel.Left() : 0);
    const float h = static_cast<float>(pixel.Bottom() - pixel.Top() > 0 ? pixel.Bottom() - pixel.Top() : 0);
    result.SetValues(pixel.Left() + RoundToInt(w * normalised.Left()),
                     pixel.Top() + RoundToInt(h * normalised.Top()),
                     pixel.Left() + RoundToInt(w * normalised.Right()),
                     pixel.Top() + RoundToInt(h * normalised.Bottom()));
    return result;
}

}  // namespace Helper
