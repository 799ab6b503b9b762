/*
 * Sets black, middle and white points from percentiles of a luminance histogram and maps each
 * pixel through a three-segment curve, and applies a manual white balance from a picked colour.
 * The percentile driver turns params rows 0..2 into pixel fractions, builds a cumulative histogram
 * of the whole source on the calling thread, finds the first bins reaching those counts, stores
 * them normalised in MP_NeighbourhoodCtx.opValue, then runs one band pass whose slices read them
 * back through pointsOf. The white balance stores its colour in the same opValue slots 0..2
 * (kColour overlaps kBlack), and its slices derive channel gains from them.
 */
#include "levels_whitebalance.h"

#include "blend_rows.h"
#include "dispatch.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "point_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// One bin per 16-bit luminance value.
constexpr int kBins = 65536;
// Holds running totals once buildHistogram ends: entry i counts the pixels whose bin is at most i.
std::uint32_t s_histogram[kBins];

// Context slots: the three points of the percentile curve; the white balance's picked colour.
enum Slot { kBlack = 0, kMiddle = 1, kWhite = 2, kColour = 0 };

// f and g are the reciprocal widths of the upper and lower segments; the added 0.001 keeps them
// finite when two points coincide. Example: black 0.2, middle 0.4 gives g = 1 / 0.201, about
// 4.975.
struct Points {
    float black, middle, white, f, g;
};

Points pointsOf(const MP_FrameContext& c)
{
    const float black = c.opValue[kBlack], middle = c.opValue[kMiddle], white = c.opValue[kWhite];
    return {black, middle, white, 1.0f / (white - middle + 0.001f), 1.0f / (middle - black + 0.001f)};
}

// The three-segment curve as a factor on the pixel's channels; false: the pixel lies below the black point.
inline bool percentileFactor(const Points& pt, float v, float* factor)
{
    // Each segment is a parabola meeting the next, so black maps to 0, middle to 0.5 and white to
    // 1. Example with black 0.2, middle 0.4: v = 0.3 gives a = 0.4975, target 0.124, factor 0.124
    // / 0.301, about 0.41.
    float target;
    if (pt.white <= v) {
        const float o = v - pt.white + 1.0f;
        const float q = 1.0f - o;
        target = 0.5f * (1.0f - q * q) + 0.5f;
    } else if (pt.middle <= v) {
        const float o = 1.0f - pt.f * (v - pt.middle);
        target = 0.5f * (1.0f - o * o) + 0.5f;
    } else if (pt.black <= v) {
        const float a = pt.g * (v - pt.black);
        target = 0.5f * (a * a);
    } else {
        return false;
    }
    *factor = target / (v + 0.001f);
    return true;
}

inline MP_Color3f percentileColour(const Points& pt, const MP_Params& p, float r, float g, float b)
{
    // v uses the same weights as the histogram, so it lies on the scale the points were chosen on.
    const float v = p.lumr * r + p.lumg * g + p.lumb * b;
    float f;
    if (!percentileFactor(pt, v, &f))
        return {0.0f, 0.0f, 0.0f};
    return {MP_fclamp(r * f, 0.0f, 1.0f), MP_fclamp(g * f, 0.0f, 1.0f), MP_fclamp(b * f, 0.0f, 1.0f)};
}

void buildHistogram(const unsigned short* src, std::size_t pixels, const MP_Params& p)
{
    std::memset(s_histogram, 0, sizeof s_histogram);
    // Weights in 14-bit fixed point: 16383 stands for 1, and the shift by 14 undoes it.
    const std::int64_t wr = static_cast<std::int64_t>(p.lumr * 16383.0f);
    const std::int64_t wg = static_cast<std::int64_t>(p.lumg * 16383.0f);
    const std::int64_t wb = static_cast<std::int64_t>(p.lumb * 16383.0f);
    for (std::size_t i = 0; i < pixels; ++i, src += 3) {
        // Kept in 64 bits because three products of 65535 and weights near 16383 exceed the int32
        // range.
        std::int64_t bin = (wr * src[0] + wg * src[1] + wb * src[2]) >> 14;
        // Weights summing above 1 (or below 0) from a file would index past the counters.
        bin = bin < 0 ? 0 : bin > kBins - 1 ? kBins - 1 : bin;
        ++s_histogram[bin];
    }
    // Prefix sum in place; MP_percentileBins relies on these totals never decreasing.
    for (int i = 0; i < kBins - 1; ++i) s_histogram[i + 1] += s_histogram[i];
}

struct Gains {
    float k[3];
};

Gains gainsOf(const MP_FrameContext& c, bool blending)
{
    const float* col = c.opValue + kColour;
    const float r = col[0], g = col[1], b = col[2];
    // The two workers take the mean differently; kept, since stored looks were tuned on both.
    const float d = blending ? (r + g + b) / 3.0f + 1.0f : static_cast<float>(double(r + g + b) * 0.33333 + 1.0);
    Gains out;
    for (int i = 0; i < 3; ++i) {
        const float e = d - col[i];
        out.k[i] = e * e;
    }
    return out;
}

}   // namespace

MP_PercentileThresholds MP_percentileThresholds(std::uint64_t pixels, float fb, float fm, float fw)
{
    // In double against the exact count: a float count rounds up above 2^24 pixels and asked the white
    // point for more pixels than the image has.
    auto count = [pixels](float fraction) {
        const double n = double(pixels) * double(fraction);
        // A fraction of 0, below 0 or NaN asks for no pixels, which bin 0 meets at once.
        if (!(n > 0.0))
            return std::uint64_t(0);
        return n >= double(pixels) ? pixels : static_cast<std::uint64_t>(n);
    };
    return {count(fb), count(fm), count(fw)};
}

MP_PercentileBins MP_percentileBins(const std::uint32_t* cumulative, const MP_PercentileThresholds& t)
{
    MP_PercentileBins b{-1, -1, -1};
    // Scans all bins; as the totals never decrease, the first bin reaching a count is the lowest
    // that does. Example: 1000 pixels and a threshold of 500 picks the first bin whose total is at
    // least 500.
    for (int i = 0; i < kBins; ++i) {
        const std::uint64_t n = cumulative[i];
        if (b.black < 0 && n >= t.black) b.black = i;
        if (b.middle < 0 && n >= t.middle) b.middle = i;
        if (b.white < 0 && n >= t.white) b.white = i;
    }
    if (b.black < 0) b.black = 0;
    if (b.middle < 0) b.middle = 32767;
    if (b.white < 0) b.white = 65535;
    return b;
}

void MP_MT_PercentBWPointSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Points pt = pointsOf(c);   // once per task
    const MP_Params& p = *t.params;
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_Color3f e =
                percentileColour(pt, p, MP_UShortToFloat(s[0]), MP_UShortToFloat(s[1]), MP_UShortToFloat(s[2]));
            d[0] = MP_FloatToUShort(e.r);
            d[1] = MP_FloatToUShort(e.g);
            d[2] = MP_FloatToUShort(e.b);
        }
    });
}

void MP_MT_PercentBWPointBlendSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    const Points pt = pointsOf(c);
    const MP_Params& p = *t.params;
    MP_PointBlendRows(t, [&](MP_Color3f v, int) { return percentileColour(pt, p, v.r, v.g, v.b); });
}

void MP_MT_WhitebalanceSlice(TaskFuncParams t)
{
    const MP_FrameContext& c = *static_cast<const MP_FrameContext*>(t.context);
    // false selects the double mean, whose 0.33333 differs slightly from the blend worker's
    // division by 3.
    const Gains gains = gainsOf(c, false);
    MP_PointRows(t, [&](int, const unsigned short* s, unsigned short* d) {
        for (int x = 0; x < c.width; ++x, s += 3, d += 3)
            for (int ch = 0; ch < 3; ++ch) d[ch] = MP_FloatToUShort(MP_fclamp(MP_UShortToFloat(s[ch]) * gains.k[ch], 0.0f, 1.0f));
    });
}

void MP_MT_WhitebalanceBlendSlice(TaskFuncParams t)
{
    const Gains gains = gainsOf(*static_cast<const MP_FrameContext*>(t.context), true);
    // Not clamped here: the layer method sees the gained colour as it is.
    MP_PointBlendRows(t, [&](MP_Color3f v, int) {
        return MP_Color3f{v.r * gains.k[0], v.g * gains.k[1], v.b * gains.k[2]};
    });
}

int MP_MT_calcPixelpercentbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                  MP_Params* params)
{
    int result = MP_SUCCESS;
    if (!MP_FrameGuard(width, height, src, dst, params, &result))
        return result;
    // Inputs 0..1 give fb in 0..0.33, fm in 0.335..0.665 and fw in 0.67..1, so the fractions stay
    // ordered. Example: all three at 0.5 give about 0.021, 0.5 and 0.948.
    const float p0 = params->p[0][0], p1 = params->p[1][0], p2 = params->p[2][0];
    const float fb = static_cast<float>(std::pow(p0, 4.0f)) * 0.33f;
    const float fm = (1.0f - p1) * 0.33f + 0.335f;
    const float fw = static_cast<float>(std::pow(p2, 0.25f)) * 0.33f + 0.67f;
    bool blended = false;
    const TaskFuncParams block = MP_PointPrepare(width, height, src, dst, params, 3, 4, &blended);
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    // Read from src before any band pass writes, so dst may equal src.
    buildHistogram(src, std::size_t(pixels), *params);
    const MP_PercentileBins bins = MP_percentileBins(s_histogram, MP_percentileThresholds(pixels, fb, fm, fw));
    float* v = MP_NeighbourhoodCtx.opValue;
    // Divides by 65536, so bin 32768 becomes 0.5, on the luminance scale percentileFactor compares
    // against.
    v[kBlack] = float(bins.black) * (1.0f / 65536.0f);
    v[kMiddle] = float(bins.middle) * (1.0f / 65536.0f);
    v[kWhite] = float(bins.white) * (1.0f / 65536.0f);
    MP_FrameRunLuminancePass(blended ? MP_MT_PercentBWPointBlendSlice : MP_MT_PercentBWPointSlice, block, height);
    return MP_SUCCESS;
}

int MP_MT_calcPixelWhitebalance(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                                MP_Params* params)
{
    const MP_PointWorkers workers{1, 2, MP_MT_WhitebalanceSlice, MP_MT_WhitebalanceBlendSlice};
    // The callback copies the picked colour p[0][2..4] into the slots gainsOf reads.
    return MP_PointRun(width, height, src, dst, params, workers, [&](const TaskFuncParams&) {
        float* col = MP_NeighbourhoodCtx.opValue + kColour;
        col[0] = params->p[0][2];
        col[1] = params->p[0][3];
        col[2] = params->p[0][4];
    });
}

bool MP_RegisterLevelsWhitebalanceDrivers()
{
    bool ok = MP_RegisterDriver("MP_calcPixelpercentbwpoint", MP_MT_calcPixelpercentbwpoint);
    // Registration runs first so every key is attempted even after one fails.
    ok = MP_RegisterDriver("MP_calcPixelWhitebalance", MP_MT_calcPixelWhitebalance) && ok;
    return ok;
}
