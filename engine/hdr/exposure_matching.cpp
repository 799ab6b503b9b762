/*
 * Brings one exposure's brightness to a target through a gamma curve or a gain factor, and builds
 * the colour-coded luminance map of a list of exposures. Both matchers search on a quarter-size
 * copy of the preview, scoring each trial parameter with a luminance measure and passing it to an
 * optional test hook. They then apply the best parameter to the full preview and to the image.
 * Parameters travel in an MP_Params record, of which this code reads only p[0][0] and p[1][0].
 * Memory comes from MP_Malloc through Block, which releases it with MP_Free on every exit.
 */
#include "exposure_matching.h"

#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "resampling.h"
#include "statistics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Deleter that pairs MP_Malloc with MP_Free, so a Block releases its memory on every return path.
struct BlockFree {
    void operator()(void* p) const { MP_Free(p); }
};
template <class T>
using Block = std::unique_ptr<T[], BlockFree>;

template <class T>
Block<T> allocate(std::size_t count)
{
    // Allocates count x sizeof(T) bytes; the Block is empty when the allocation is refused, and
    // each caller tests for that.
    return Block<T>(static_cast<T*>(MP_Malloc(count * sizeof(T))));
}

// Atomic, so setting the hook and reading it from matchers on other threads do not race; null
// means no reporting.
std::atomic<MP_ExposureTrialHook> g_trialHook{nullptr};

void reportTrial(float parameter)
{
    // The hook is loaded once, so the hook tested for null is the same one that is called.
    if (MP_ExposureTrialHook hook = g_trialHook.load())
        hook(parameter);
}

// A float sample as a 16-bit value, truncated; a power of a bad record (NaN, below 0) gives 0.
inline unsigned short toSample(float v)
{
    // Written as !(v > 0) so that NaN, zero and negative values all take this branch.
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : static_cast<unsigned short>(v);
}

struct Rgb {
    float r, g, b;
};
// The colour stops of the luminance-map ramp, from lowest to highest mean: magenta, blue, cyan,
// green, yellow, red.
constexpr Rgb kStops[6] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};

// A row that is not a number gives the neutral factor 1, so every product below is a number in 0 .. 11 x 65535.
float gainFactor(const MP_Params& params)
{
    const float row = params.p[1][0];
    if (std::isnan(row))
        return 1.0f;
    // f grows with the row's distance from 0.5: row 0.75 gives f = 6, row 0.25 gives 1/6 and row
    // 0.5 gives 1. Rows within 0..1 keep f within 1..11.
    const float f = 1.0f + 10.0f * std::fabs(2.0f * (row - 0.5f));
    // An infinite row would give an infinite f.
    if (!std::isfinite(f))
        return 1.0f;
    return row < 0.5f ? 1.0f / f : f;
}

// c x f truncated and clipped; f from gainFactor, so the product is finite and not negative.
inline unsigned short gained(unsigned short c, float f)
{
    // The float product is clipped at 65535 before the integer cast, so the cast cannot overflow.
    return static_cast<unsigned short>(static_cast<int32_t>(std::min(static_cast<float>(c) * f, 65535.0f)));
}

std::unique_ptr<MP_Params> trialRecord(float row0, float row1)
{
    auto p = std::make_unique<MP_Params>();
    // Every other field of the trial record is zero.
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = row0;
    p->p[1][0] = row1;
    return p;
}

// The matchers search on a quarter-size copy of the preview.
struct Downscale {
    int width, height;
    Block<unsigned short> pixels;
};

Downscale downscalePreview(int previewWidth, int previewHeight, const unsigned short* preview)
{
    // Each side is a quarter of the preview's, but at least 2: a 10 x 7 preview gives 2 x 2.
    Downscale d{std::max(2, previewWidth / 4), std::max(2, previewHeight / 4), nullptr};
    d.pixels = allocate<unsigned short>(std::size_t(d.width) * std::size_t(d.height) * 3);
    // A copy that could not be scaled is no copy: the matchers then fail as without one.
    if (d.pixels && MP_ScaleRGB48(float(d.width), float(d.height), float(d.width), float(previewWidth),
                                  float(previewHeight), 0.0f, 0.0f, float(previewWidth), float(previewHeight), preview,
                                  d.pixels.get()) != MP_SUCCESS)
        d.pixels.reset();
    return d;
}

} // namespace

void MP_SetExposureTrialHookForTest(MP_ExposureTrialHook hook)
{
    g_trialHook.store(hook);
}

// ---- Luminance map ------------------------------------------------------------------------------------

void MP_CalcLuminanceMapRows(const MP_LuminanceMapRecord* record, int firstRow, int endRow)
{
    // Writes only output rows firstRow up to endRow (exclusive), so one map can be split into
    // bands. Every image is read with the output's width and row offsets.
    if (!record || !record->output || !record->images || record->width <= 0)
        return;
    int n = 0;
    // The image list ends at imageCount or at the first null entry, whichever comes first.
    while (n < record->imageCount && record->images[n])
        ++n;
    if (n == 0 || n > 21845)
        return;   // the mean of no image is not defined; more than 21845 would overflow the sums
    // The band is clipped to 0..height; an empty or inverted band writes nothing.
    const int first = std::max(0, firstRow);
    const int end = std::min(endRow, record->height);
    if (first >= end)
        return;

    // Rebuilt per call: 256 entries are cheaper than any shared state between the bands.
    unsigned short ramp[256][3];
    for (int i = 0; i < 256; ++i) {
        // t runs over 0..5 in steps of 5/256; k picks the pair of stops and f the position between
        // them. For i = 128: t = 2.5, k = 2, f = 0.5, halfway between cyan and green, giving (0,
        // 65535, 32767).
        const float t = static_cast<float>(i) * (1.0f / 256.0f) * 5.0f;
        const int k = std::min(4, static_cast<int>(std::floor(t)));
        const float f = t - static_cast<float>(k);
        const Rgb& a = kStops[k];
        const Rgb& b = kStops[k + 1];
        ramp[i][0] = static_cast<unsigned short>((a.r * (1.0f - f) + b.r * f) * 65535.0f);
        ramp[i][1] = static_cast<unsigned short>((a.g * (1.0f - f) + b.g * f) * 65535.0f);
        ramp[i][2] = static_cast<unsigned short>((a.b * (1.0f - f) + b.b * f) * 65535.0f);
    }
    // n x 3 x 65535 fits in 32 bits for any list the series can hold; the product needs 64.
    const uint64_t share = uint64_t(65536 / n);
    const std::size_t w = static_cast<std::size_t>(record->width);
    for (int y = first; y < end; ++y) {
        const std::size_t rowStart = std::size_t(y) * w * 3;
        unsigned short* out = record->output + rowStart;
        for (std::size_t x = 0; x < w; ++x) {
            uint32_t sum = 0;
            for (int i = 0; i < n; ++i) {
                const unsigned short* px = record->images[i] + rowStart + x * 3;
                sum += uint32_t(px[0]) + px[1] + px[2];
            }
            // (sum / 3) >> 8 is n times the pixel's mean channel on a 0..255 scale, and the share
            // step turns it into the mean over the images. For three images at 65535: 589815 / 3 =
            // 196605, >> 8 = 767, and 767 x 21845 >> 16 = 255.
            const uint64_t v = std::min<uint64_t>((uint64_t((sum / 3) >> 8) * share) >> 16, 255);
            out[x * 3] = ramp[v][0];
            out[x * 3 + 1] = ramp[v][1];
            out[x * 3 + 2] = ramp[v][2];
        }
    }
}

// ---- Exposure gamma and gain --------------------------------------------------------------------------

int MP_ApplyExposureGamma(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                          MP_Params* params)
{
    // src and dst may be the same buffer, since each sample is read before its slot is written.
    // The two int arguments are not used.
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    // One table entry per possible 16-bit sample; if the table is refused, the call returns before
    // dst is touched.
    Block<unsigned short> table = allocate<unsigned short>(65536);
    if (!table)
        return MP_OUTOFMEMORY;
    const float d0 = 1.5f - params->p[0][0];
    const float d1 = 1.5f - params->p[1][0];
    // In effect gamma = (d1 / d0)^1.3. With p[0][0] = 0.5 (d0 = 1), p[1][0] = 0.5 is neutral, 1.0
    // gives about 0.41 (brighter) and 0 gives about 1.69 (darker).
    const float gamma = powf(d1, 1.3f) * (1.0f / powf(d0, 1.3f));
    for (int i = 0; i < 65536; ++i)
        table[i] = toSample(powf(static_cast<float>(i) / 65535.0f, gamma) * 65535.0f);
    const std::size_t n = std::size_t(width) * std::size_t(height) * 3;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = table[src[i]];
    return MP_SUCCESS;
}

int MP_ApplyExposureGain(int width, int height, unsigned short* src, unsigned short* dst, int, int,
                         MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    // The factor is computed once; like the gamma, the gain may run in place.
    const float f = gainFactor(*params);
    const std::size_t n = std::size_t(width) * std::size_t(height) * 3;
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = gained(src[i], f);
    return MP_SUCCESS;
}

float MP_CalcExposureGainLuminance(int width, int height, const unsigned short* image, const MP_Params* params)
{
    if (!image || !params || width <= 0 || height <= 0)
        return 0.0f;
    float lr = 0.0f, lg = 0.0f, lb = 0.0f;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    // The gain is applied on the fly, so image is only read.
    const float f = gainFactor(*params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    double sum = 0.0;
    const unsigned short* px = image;
    for (std::size_t i = 0; i < pixels; ++i, px += 3)
        sum += (double(lr) * gained(px[0], f) + double(lg) * gained(px[1], f) + double(lb) * gained(px[2], f)) / 65535.0;
    return static_cast<float>(sum / double(pixels));
}

// ---- Matchers -----------------------------------------------------------------------------------------

int MP_AlignCompareScaled(int width, int height, int previewWidth, int previewHeight, float current, float target,
                          unsigned short* image, unsigned short* /*spare*/, unsigned short* preview)
{
    if (!image || !preview)
        return MP_ZEROPOINTER;
    if (previewWidth <= 0 || previewHeight <= 0)
        return MP_SUCCESS;
    // The search works only on the quarter-size copy; preview and image change once, at the end.
    Downscale small = downscalePreview(previewWidth, previewHeight, preview);
    const std::size_t samples = std::size_t(small.width) * std::size_t(small.height) * 3;
    Block<unsigned short> trial = allocate<unsigned short>(samples);
    if (!small.pixels || !trial)
        return MP_OUTOFMEMORY;

    // best starts at the current luminance and bestParam at the neutral 0.5, so a trial is kept
    // only when it lands strictly nearer the target.
    float best = current, bestParam = 0.5f;
    if (std::fabs(current - target) > 0.001f) {
        // Bisection on r (the curve's reach from neutral, 64 = the end of the range): seven trials at most.
        int r = 64, m = 64;
        for (;;) {
            // The gamma is applied in place on trial, so trial is reset from the small copy before
            // each trial.
            std::memcpy(trial.get(), small.pixels.get(), samples * sizeof(unsigned short));
            // p lies above 0.5 (brightening) when the target is brighter and below it otherwise;
            // the first trial, with r = 64, uses p = 1.0 or 0.
            const float p = current < target ? 0.5f + float(r) / 128.0f : 0.5f - float(r) / 128.0f;
            auto record = trialRecord(0.5f, p);
            const int applied = MP_ApplyExposureGamma(small.width, small.height, trial.get(), trial.get(), 6, 6, record.get());
            if (applied != MP_SUCCESS)
                return applied;
            reportTrial(p);
            const float t = MP_GetMidtoneWeightedLuminance(float(small.width), float(small.height), trial.get());
            if (std::fabs(t - target) < std::fabs(best - target)) {
                best = t;
                bestParam = p;
            }
            // m halves on each trial (64, 32, ... 1, then 0) and takes the sign that moves r
            // toward the target. For darkening from above where t is still below the target, m =
            // 32, r = 32 and the next p is 0.25.
            m = std::abs(m) == 1 ? 0 : (t < target ? std::abs(m) / 2 : -(std::abs(m) / 2));
            r = current <= target ? r + m : r - m;
            // The loop also stops early once a trial is within 0.001 of the target.
            if (m == 0 || std::fabs(t - target) <= 0.001f)
                break;
        }
    }
    if (bestParam != 0.5f) {
        auto record = trialRecord(0.5f, bestParam);
        // Each application allocates its own table: the preview is kept aside so that a table refused for
        // the image leaves both images as they were.
        const std::size_t previewSamples = std::size_t(previewWidth) * std::size_t(previewHeight) * 3;
        // If this copy is refused, both images are still untouched.
        Block<unsigned short> kept = allocate<unsigned short>(previewSamples);
        if (!kept)
            return MP_OUTOFMEMORY;
        std::memcpy(kept.get(), preview, previewSamples * sizeof(unsigned short));
        // The preview is changed first, then the image. A table refused for the image leaves the
        // image unchanged, and the preview is then restored from kept.
        int rc = MP_ApplyExposureGamma(previewWidth, previewHeight, preview, preview, 6, 6, record.get());
        if (rc == MP_SUCCESS) {
            rc = MP_ApplyExposureGamma(width, height, image, image, 6, 6, record.get());
            if (rc != MP_SUCCESS)
                std::memcpy(preview, kept.get(), previewSamples * sizeof(unsigned short));
        }
        return rc;
    }
    return MP_SUCCESS;
}

int MP_AlignCompareScaledTables(int width, int height, int previewWidth, int previewHeight, float current,
                                float target, unsigned short* image, unsigned short* /*spare*/,
                                unsigned short* preview)
{
    if (!image || !preview)
        return MP_ZEROPOINTER;
    if (previewWidth <= 0 || previewHeight <= 0)
        return MP_SUCCESS;
    Downscale small = downscalePreview(previewWidth, previewHeight, preview);
    // The copy is checked before the already-matched test, so a refused copy is reported even when
    // no change is needed.
    if (!small.pixels)
        return MP_OUTOFMEMORY;
    if (std::fabs(current - target) <= 0.001f)
        return MP_SUCCESS;

    auto record = trialRecord(0.0f, 0.5f);
    int bestK = 5000;      // the neutral gain, beaten only by a strictly smaller error
    // Errors of 1 or more are never accepted, so if no trial comes within 1 of the target, bestK
    // stays 5000 and nothing is applied.
    float bestError = 1.0f;
    auto score = [&](int k) {
        // k in 0..10000 maps to the gain row 0..1, where 5000 gives the neutral factor 1.
        const float p = std::clamp(static_cast<float>(k) / 10000.0f, 0.0f, 1.0f);
        record->p[1][0] = p;
        reportTrial(p);
        const float e = std::fabs(MP_CalcExposureGainLuminance(small.width, small.height, small.pixels.get(), record.get()) - target);
        if (e < bestError) {
            bestError = e;
            bestK = k;
        }
    };
    // Scores k from centre - reach to centre + reach in steps of step, clipped to 0..10000.
    auto sweep = [&](int centre, int reach, int step) {
        const int from = std::max(0, centre - reach), to = std::min(10000, centre + reach);
        for (int k = from; k <= to; k += step)
            score(k);
    };
    // The search runs coarse to fine: 11 trials at step 1000, then up to 19 each at steps 100, 10
    // and 1 around the best so far, so at most 68 trials. A best of 7000 is refined over
    // 6100..7900, then 90 on either side, then 9.
    sweep(0, 10000, 1000);
    sweep(bestK, 900, 100);
    sweep(bestK, 90, 10);
    sweep(bestK, 9, 1);

    const float bestParam = std::clamp(static_cast<float>(bestK) / 10000.0f, 0.0f, 1.0f);
    // Only a non-neutral gain is applied, to the preview first and then the image; the small copy
    // is left as it was.
    if (bestParam != 0.5f) {
        record->p[1][0] = bestParam;
        MP_ApplyExposureGain(previewWidth, previewHeight, preview, preview, 6, 6, record.get());
        MP_ApplyExposureGain(width, height, image, image, 6, 6, record.get());
    }
    return MP_SUCCESS;
}
