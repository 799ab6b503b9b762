/*
 * Builds an edge map of a square RGB48 window: each sample inside a disc of radius r about the
 * centre gets its largest channel difference to twelve neighbours within two pixels, and every
 * other sample gets 65535.
 */
#include "brush_edges_reference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace reference {

void ref_MP_SPBrushEdgeMap(const unsigned short* window, int side, int r, unsigned short* edges)
{
    const int centre = side / 2;
    for (int j = 0; j < side; ++j) {
        unsigned short* out = edges + std::size_t(j) * side;
        const int dj = j - centre;
        // Rows farther than r from the centre row lie wholly outside the disc.
        if (std::abs(dj) > r) {
            std::fill(out, out + side, 65535);
            continue;
        }
        const int h = static_cast<int>(std::sqrt(float(r * r - dj * dj)));
        // h is the disc's half-width on this row, and the limits keep two columns clear for the ±2
        // column neighbours; with side 9, r 3 and the centre row, h is 3 and columns 2 to 6 are
        // measured.
        const int i0 = std::max(2, centre - h), i1 = std::min(side - 2, centre + h);
        std::fill(out, out + i0, 65535);
        std::fill(out + i1, out + side, 65535);
        // Rows above or below the window repeat its first or last row.
        const auto rowAt = [&](int row) { return window + std::size_t(std::clamp(row, 0, side - 1)) * side * 3; };
        const unsigned short* rows[5] = {rowAt(j - 2), rowAt(j - 1), rowAt(j), rowAt(j + 1), rowAt(j + 2)};
        // Each pair picks a row of `rows` (2 is row j) and a column offset from i.
        static constexpr int kNeighbours[12][2] = {{2, -1}, {2, 1}, {2, -2}, {2, 2}, {1, 0}, {3, 0},
                                                   {0, 0},  {4, 0}, {1, -1}, {1, 1}, {3, -1}, {3, 1}};
        for (int i = i0; i < i1; ++i) {
            const unsigned short* p = rows[2] + std::size_t(i) * 3;
            int worst = 0;
            for (const auto& n : kNeighbours) {
                const unsigned short* q = rows[n[0]] + std::size_t(i + n[1]) * 3;
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(q[k])));
            }
            out[i] = static_cast<unsigned short>(worst);
        }
    }
}

}   // namespace reference
