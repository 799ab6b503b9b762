#include "weight_map_blur.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};

// trunc of a record value as a count; anything that is not a finite number in int range counts as 0 or
// as the largest count, so no conversion is undefined.
int countOf(double v)
{
    if (!(v > 0.0))
        return 0;
    return v >= 2147483647.0 ? 2147483647 : static_cast<int>(v);
}

// ((sum >> 8) * f) >> 8: the fixed-point mean of the window, f = 65536 / (2r) truncated.
inline unsigned short windowMean(int64_t sum, int64_t f)
{
    return static_cast<unsigned short>(((sum >> 8) * f) >> 8);
}

// One row, width values, window x - r + 1 .. x + r; columns beyond the edges repeat the edge column or
// wrap (r <= width - 1, so one wrap is enough).
void blurRow(const unsigned short* in, unsigned short* out, int width, int r, int64_t f, bool wrap)
{
    auto at = [&](int c) -> int64_t {
        if (c < 0)
            return in[wrap ? c + width : 0];
        if (c >= width)
            return in[wrap ? c - width : width - 1];
        return in[c];
    };
    int64_t sum = 0;
    for (int c = -r; c < r; ++c)   // the window of column -1
        sum += at(c);
    for (int x = 0; x < width; ++x) {
        sum += at(x + r) - at(x - r);
        out[x] = windowMean(sum, f);
    }
}

// Every column of `in` into `out`, rows beyond the edges repeating the edge row; the column sums advance
// together row by row so the plane is read in memory order.
void blurColumns(const unsigned short* in, unsigned short* out, int width, int height, int r, int64_t f,
                 int64_t* sums)
{
    const std::size_t w = static_cast<std::size_t>(width);
    auto row = [&](int y) { return in + static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * w; };
    std::fill(sums, sums + w, int64_t(0));
    for (int y = -r; y < r; ++y) {
        const unsigned short* s = row(y);
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += s[x];
    }
    for (int y = 0; y < height; ++y) {
        const unsigned short* enter = row(y + r);
        const unsigned short* leave = row(y - r);
        unsigned short* o = out + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            sums[x] += int64_t(enter[x]) - int64_t(leave[x]);
            o[x] = windowMean(sums[x], f);
        }
    }
}

} // namespace

int MP_MT_calcPixelHDRlinBlurHorVer(int width, int height, unsigned short* source, unsigned short* destination,
                                    int /*ignored*/, int bytesPerPixel, MP_Params* params)
{
    if (!source || !destination || !params)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    const int passes = countOf(std::trunc(double(params->p[1][0])));
    const int radius = passes < 1 ? 0 : countOf(std::trunc(double(params->p[0][0]) / double(params->p[1][0])));

    const std::size_t values = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t scratchBytes = values * static_cast<std::size_t>(std::max(bytesPerPixel, 2));
    std::unique_ptr<void, BlockFree> scratch(MP_Malloc(scratchBytes));
    std::unique_ptr<void, BlockFree> sums(MP_Malloc(static_cast<std::size_t>(width) * sizeof(int64_t)));
    if (!scratch || !sums)
        return MP_OUTOFMEMORY;
    if (radius < 1 || passes < 1)
        return MP_SUCCESS;

    auto* tmp = static_cast<unsigned short*>(scratch.get());
    auto* columnSums = static_cast<int64_t*>(sums.get());
    // A one-column plane has no horizontal neighbours, and the window is limited to width - 1 in both
    // directions: the blur is the identity there (the fixed-point factor would divide by zero).
    const int r = std::min(radius, width - 1);
    if (r < 1) {
        if (destination != source)
            std::memmove(destination, source, values * sizeof(unsigned short));
        return MP_SUCCESS;
    }
    const int64_t f = 65536 / (2 * int64_t(r));
    const bool wrap = MP_UI_GetPanoramaMode() != 0;
    const std::size_t w = static_cast<std::size_t>(width);
    // Every pass reads the source: into a separate destination each one gives the same plane, so one does.
    const int runs = destination == source ? passes : 1;
    for (int pass = 0; pass < runs; ++pass) {
        for (int y = 0; y < height; ++y)
            blurRow(source + static_cast<std::size_t>(y) * w, tmp + static_cast<std::size_t>(y) * w, width, r, f, wrap);
        blurColumns(tmp, destination, width, height, r, f, columnSums);
    }
    return MP_SUCCESS;
}

bool MP_RegisterWeightMapBlurDriver()
{
    return MP_RegisterDriver("MP_calcPixelHDRlinBlurHorVer", MP_MT_calcPixelHDRlinBlurHorVer);
}
