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

// One row of width values `step` samples apart (1 for a plane, 3 for one channel of an interleaved RGB48
// image), window x - r + 1 .. x + r; columns beyond the edges repeat the edge column or wrap (r <= width - 1,
// so one wrap is enough).
void blurRow(const unsigned short* in, unsigned short* out, int width, std::size_t step, int r, int64_t f, bool wrap)
{
    auto at = [&](int c) -> int64_t {
        if (c < 0)
            return in[static_cast<std::size_t>(wrap ? c + width : 0) * step];
        if (c >= width)
            return in[static_cast<std::size_t>(wrap ? c - width : width - 1) * step];
        return in[static_cast<std::size_t>(c) * step];
    };
    int64_t sum = 0;
    for (int c = -r; c < r; ++c)   // the window of column -1
        sum += at(c);
    for (int x = 0; x < width; ++x) {
        sum += at(x + r) - at(x - r);
        out[static_cast<std::size_t>(x) * step] = windowMean(sum, f);
    }
}

// Every column of `in` into `out` (samples `step` apart in a row, as above), rows beyond the edges repeating
// the edge row; the column sums advance together row by row so the plane is read in memory order.
void blurColumns(const unsigned short* in, unsigned short* out, int width, int height, std::size_t step, int r,
                 int64_t f, int64_t* sums)
{
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t rowSamples = w * step;
    auto row = [&](int y) { return in + static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * rowSamples; };
    std::fill(sums, sums + w, int64_t(0));
    for (int y = -r; y < r; ++y) {
        const unsigned short* s = row(y);
        for (std::size_t x = 0; x < w; ++x)
            sums[x] += s[x * step];
    }
    for (int y = 0; y < height; ++y) {
        const unsigned short* enter = row(y + r);
        const unsigned short* leave = row(y - r);
        unsigned short* o = out + static_cast<std::size_t>(y) * rowSamples;
        for (std::size_t x = 0; x < w; ++x) {
            sums[x] += int64_t(enter[x * step]) - int64_t(leave[x * step]);
            o[x * step] = windowMean(sums[x], f);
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
    // Passes compound only in place, each over the whole plane: the count is read limited to the engine's
    // largest kernel radius, so a record from a file cannot ask for billions of them.
    const int passes = std::min(countOf(std::trunc(double(params->p[1][0]))), MP_MAX_KERNEL_HEIGHT);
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
            std::memmove(destination, source, values * (bytesPerPixel == 6 ? 3 : 1) * sizeof(unsigned short));
        return MP_SUCCESS;
    }
    const int64_t f = 65536 / (2 * int64_t(r));
    const bool wrap = MP_UI_GetPanoramaMode() != 0;
    // Six bytes a pixel is an RGB48 image, as the dispatcher passes one: each of its interleaved channels is
    // blurred as a plane of its own. Any other count is one 16-bit plane.
    const std::size_t step = bytesPerPixel == 6 ? 3 : 1;
    const std::size_t rowSamples = static_cast<std::size_t>(width) * step;
    // Every pass reads the source: into a separate destination each one gives the same plane, so one does.
    const int runs = destination == source ? passes : 1;
    for (int pass = 0; pass < runs; ++pass) {
        for (std::size_t channel = 0; channel < step; ++channel) {
            for (int y = 0; y < height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * rowSamples + channel;
                blurRow(source + at, tmp + at, width, step, r, f, wrap);
            }
            blurColumns(tmp + channel, destination + channel, width, height, step, r, f, columnSums);
        }
    }
    return MP_SUCCESS;
}

bool MP_RegisterWeightMapBlurDriver()
{
    return MP_RegisterDriver("MP_calcPixelHDRlinBlurHorVer", MP_MT_calcPixelHDRlinBlurHorVer);
}
