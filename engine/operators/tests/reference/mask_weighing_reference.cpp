/*
 * Erodes or dilates a 16-bit grey mask in place, one full pass at a time. Each pass snapshots the
 * mask and replaces every pixel with a weighted mean of itself (weight 1) and those of its eight
 * neighbours that lie above it when growing or below it when shrinking. Edge neighbours weigh 16
 * and corner neighbours 8. At the borders the edge row or column is repeated.
 */
#include "mask_weighing_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

namespace {

template <bool Grow>
unsigned short weighMean(const unsigned short* const rows[3], int left, int x, int right)
{
    const std::uint32_t centre = rows[1][x];
    std::uint32_t sum = centre, weights = 1;
    const auto take = [&](std::uint32_t n, std::uint32_t weight) {
        // The factor is 0 or 1, so an unselected neighbour adds nothing. With centre 100 and only
        // the upper neighbour 200 selected, the result is (100 + 16·200) / 17 = 194.
        const std::uint32_t selected = Grow ? (n > centre) : (n < centre);
        sum += selected * weight * n;
        weights += selected * weight;
    };
    take(rows[0][x], 16);
    take(rows[2][x], 16);
    take(rows[1][left], 16);
    take(rows[1][right], 16);
    take(rows[0][left], 8);
    take(rows[0][right], 8);
    take(rows[2][left], 8);
    take(rows[2][right], 8);
    return static_cast<unsigned short>(sum / weights);
}

template <bool Grow>
void pass(const unsigned short* from, unsigned short* to, int w, int h)
{
    for (int y = 0; y < h; ++y) {
        const unsigned short* const rows[3] = {from + std::size_t(std::max(y - 1, 0)) * w,
                                               from + std::size_t(y) * w,
                                               from + std::size_t(std::min(y + 1, h - 1)) * w};
        unsigned short* out = to + std::size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = weighMean<Grow>(rows, std::max(x - 1, 0), x, std::min(x + 1, w - 1));
    }
}

}   // namespace

void ref_MP_MT_CalcSPGrey16Weigh(int passes, int width, int height, unsigned short* mask, bool grow)
{
    std::vector<unsigned short> from;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    for (int i = 0; i < passes; ++i) {
        // The snapshot makes each pass read only the values left by the pass before it. If passes
        // is zero or less, the mask is left unchanged.
        from.assign(mask, mask + pixels);
        if (grow)
            pass<true>(from.data(), mask, width, height);
        else
            pass<false>(from.data(), mask, width, height);
    }
}

}   // namespace reference
