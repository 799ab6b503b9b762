/*
 * Computes the parameters of a sigmoid curve, draws that curve as an ARGB plot, and turns one
 * exposure's image, luminance and detail planes into a weighted result. The result is either a
 * 16-bit RGB plane or a 96-bit float FreeImage bitmap. Both exposure paths read the record through
 * exposureContext, which cuts the row range to the image, and weigh each pixel by exposureWeight.
 * MP_ApplyOutputCurveToExposure works in 31-bit fixed point and returns silently on bad input.
 * MP_ApplyOutputCurve writes weighted float colours while tracking the darkest and brightest
 * channel mean, then stretches that range to 0..1 and applies the view gamma in a second pass over
 * the same rows.
 */
#include "dynamics_curve.h"

#include "common/log.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "progress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Releases through MP_Free so that MallocPtr can own arrays that came from MP_Malloc and free them
// when they leave scope.
struct FreeDeleter {
    void operator()(void* p) const { MP_Free(p); }
};
template <typename T>
using MallocPtr = std::unique_ptr<T[], FreeDeleter>;

template <typename T>
MallocPtr<T> allocRow(std::size_t count)
{
    // Returns count * sizeof(T) bytes, not initialised; every caller tests the result for null
    // before using it.
    return MallocPtr<T>(static_cast<T*>(MP_Malloc(count * sizeof(T))));
}

// Everything the exposure services read from one record, checked once.
struct ExposureContext {
    int width = 0;
    int height = 0;
    int firstRow = 0;
    int endRow = 0;
    const unsigned short* image = nullptr;
    const unsigned short* luminance = nullptr;
    const short* detail = nullptr;
};

// Negative sizes become 0 and the row range is cut to 0..height, so a negative firstRow or an
// endRow past the image is harmless. An empty range leaves firstRow >= endRow, which both callers
// test. Slot pointers are taken as they are and may be null.
ExposureContext exposureContext(const MP_ExposureRecord& record, int firstRow, int endRow)
{
    ExposureContext c;
    c.width = std::max(record.width, 0);
    c.height = std::max(record.height, 0);
    c.firstRow = std::max(firstRow, 0);
    c.endRow = std::min(endRow, c.height);
    c.image = static_cast<const unsigned short*>(record.slot[MP_EXPOSURE_SLOT_IMAGE].pointer);
    c.luminance = static_cast<const unsigned short*>(record.slot[MP_EXPOSURE_SLOT_LUMINANCE].pointer);
    c.detail = static_cast<const short*>(record.slot[MP_EXPOSURE_SLOT_DETAIL].pointer);
    return c;
}

// Luminance plus twice the detail curve: the exposure's weight before normalisation.
int exposureWeight(unsigned short luminance, short detail)
{
    // detail spans -32768..32767, so adding 32768 gives table index 0..65535; the table entry is
    // doubled before the luminance is added.
    return int(luminance) + 2 * int(MP_SignedPowTable[int(detail) + 32768]);
}

void reportProgress(int step, float progress)
{
    HDRProgressThread::UpdateProgress(step, progress);
}

} // namespace

// ---- Dynamics curve -----------------------------------------------------------------------------------------

void MP_CalcSigmoidParams(float x, float* p, float* q, float* lo, float* hi)
{
    // Worked numbers: x = 0.5 gives slope 0.1 and factor 0.871; x = 0 gives slope 0.8 and factor
    // 1.732; x = 1 gives slope 0.8 and factor 0.01.
    const float slope = std::fabs(x - 0.5f) * 2.0f * 0.7f + 0.1f;
    const float factor = 1.732f - x * 1.722f;
    if (p) *p = slope;
    if (q) *q = factor;
    // lo and hi are the logistic 1 / (1 + factor * e^(-slope * t)) at t = -5 and t = 5, the ends
    // of the plotted range. Null outputs are skipped.
    if (lo) *lo = 1.0f / (1.0f + factor * MP_exp(5.0f * slope));
    if (hi) *hi = 1.0f / (1.0f + factor * MP_exp(-5.0f * slope));
}

int MP_UI_DrawSigmoidCurve(unsigned int* buffer, int width, int height, int stride, float x)
{
    if (!buffer) return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0) return MP_SUCCESS;

    float p = 0.0f, q = 0.0f, lo = 0.0f, hi = 0.0f;
    MP_CalcSigmoidParams(x, &p, &q, &lo, &hi);
    auto row = [&](int y) { return buffer + std::ptrdiff_t(y) * std::ptrdiff_t(stride); };

    const unsigned int background = 0xFF000000u | (static_cast<unsigned int>(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    for (int y = 0; y < height; ++y) std::fill(row(y), row(y) + width, background);

    constexpr unsigned int kGrid = 0xFF808080u;
    const float lastRow = static_cast<float>(height - 1), lastColumn = static_cast<float>(width - 1);
    for (int i = 0; i <= 4; ++i) {
        // i = 0 is the bottom row and i = 4 the top; with height 101 the grid rows are 100, 75,
        // 50, 25 and 0. Only every second pixel is set, which gives a dotted line.
        const int y = static_cast<int>(lastRow - static_cast<float>(i) * lastRow * 0.25f);   // truncate
        if (y < 0 || y >= height) continue;
        for (int xPos = 0; xPos < width; xPos += 2) row(y)[xPos] = kGrid;
    }
    for (int j = 0; j <= 4; ++j) {
        const int column = static_cast<int>(static_cast<float>(j) * lastColumn * 0.25f);   // truncate
        if (column < 0 || column >= width) continue;
        for (int y = 0; y < height; y += 2) row(y)[column] = kGrid;
    }

    for (int k = 0; k < width; ++k) {
        // Column k maps linearly onto t = -5..5, so with width 101 column 50 is t = 0; a one-pixel
        // width uses t = -5.
        const float t = width > 1 ? static_cast<float>(k) / lastColumn * 10.0f - 5.0f : -5.0f;
        // The curve itself is evaluated in double against the single-precision lo and hi, so at t = 5 it
        // usually ends a hair below hi and the last column stops one pixel short of the top edge.
        const double s = 1.0 / (1.0 + double(q) * std::exp(-double(p) * double(t)));
        const double v = (s - double(lo)) / (double(hi) - double(lo));
        // v runs from 0 at lo to 1 at hi. With height 100, v = 0.5 gives n = 50 and fills rows
        // 50..99 of the column from the bottom.
        const double scaled = v * double(height);
        int n = 0;
        if (scaled >= double(height)) n = height;
        else if (scaled > 0.0) n = static_cast<int>(scaled);   // truncate; a NaN stays 0
        // The column colour ramps from black at column 0 towards white at the right edge.
        const unsigned int grey = static_cast<unsigned int>(static_cast<float>(k) / static_cast<float>(width) * 255.0f);
        const unsigned int colour = 0xFF000000u + grey * 0x010101u;
        for (int y = height - n; y < height; ++y) row(y)[k] = colour;
    }
    return MP_SUCCESS;
}

// ---- Exposure blend -------------------------------------------------------------------------------------

void MP_ApplyOutputCurveToExposure(MP_ExposureRecord* record, int firstRow, int endRow)
{
    if (!record) return;
    auto* output = static_cast<unsigned short*>(record->slot[MP_EXPOSURE_SLOT_OUTPUT].pointer);
    const ExposureContext c = exposureContext(*record, firstRow, endRow);
    // A missing plane, a zero width, an empty row range or a failed allocation returns with the
    // output unwritten.
    if (!output || !c.image || !c.luminance || !c.detail || c.width == 0 || c.firstRow >= c.endRow) return;

    // Weight sum over the exposures and the exposure's own weight, per pixel of a row. The record holds one
    // exposure, so both are the same t; the division keeps the weights of several exposures summing to 2^31.
    MallocPtr<std::uint32_t> sums = allocRow<std::uint32_t>(std::size_t(c.width));
    MallocPtr<std::uint32_t> weights = allocRow<std::uint32_t>(std::size_t(c.width));
    if (!sums || !weights) return;

    const std::size_t w = std::size_t(c.width);
    for (int r = c.firstRow; r < c.endRow; ++r) {
        const std::size_t rowStart = std::size_t(r) * w;
        for (std::size_t x = 0; x < w; ++x) {
            // The floor of 32 keeps the divisor below positive and nonzero, whatever the detail
            // term adds.
            const int t = std::max(exposureWeight(c.luminance[rowStart + x], c.detail[rowStart + x]), 32);
            sums[x] = std::uint32_t(t);
            weights[x] = std::uint32_t(t);
        }
        for (std::size_t x = 0; x < w; ++x) {
            // weight = t * floor(2^31 / t) never exceeds 2^31, so v never exceeds the input
            // sample. For example, t = 1000 gives norm 2147483 and a weight 648 short of 2^31, so
            // a sample of 65535 comes out as 65534.
            const std::uint32_t norm = std::uint32_t(2147483648u / sums[x]);
            const std::uint64_t weight = std::uint64_t(weights[x]) * norm;   // at most 2^31
            for (int ch = 0; ch < 3; ++ch) {
                const std::size_t i = (rowStart + x) * 3 + std::size_t(ch);
                const std::uint64_t v = (std::uint64_t(c.image[i]) * weight) >> 31;
                output[i] = static_cast<unsigned short>(std::min<std::uint64_t>(v, 65535u));
            }
        }
    }
}

// ---- 32-bit result ----------------------------------------------------------------------------------------

int MP_ApplyOutputCurve(MP_ExposureRecord* record, int firstRow, int endRow, int progressStep)
{
    if (!record) return MP_ZEROPOINTER;
    FIBITMAP* bitmap = static_cast<FIBITMAP*>(record->slot[MP_EXPOSURE_SLOT_BITMAP].pointer);
    if (!bitmap) return MP_ZEROPOINTER;
    const ExposureContext c = exposureContext(*record, firstRow, endRow);
    // The bitmap's rows are written with the record's width: any other bitmap would be written past.
    if (FreeImage_GetImageType(bitmap) != FIT_RGBF || FreeImage_GetBPP(bitmap) != 96 ||
        int(FreeImage_GetWidth(bitmap)) != record->width || int(FreeImage_GetHeight(bitmap)) != record->height)
        return MP_NORESOLUTION;

    const std::size_t w = std::size_t(c.width);
    {
        // Allocated before anything is written: a result without its first pass would be a white image.
        MallocPtr<float> sums = allocRow<float>(w);
        MallocPtr<float> weights = allocRow<float>(w);
        MallocPtr<float> colours = allocRow<float>(w * 3);
        // Logged while the log flag is set. This return happens before any pixel of the bitmap
        // changes.
        if (!sums || !weights || !colours) {
            if (MP_UI_GetLogOutput()) LogPrintf("MP_ApplyOutputCurve: out of memory for %d pixels per row\n", c.width);
            return MP_OUTOFMEMORY;
        }

        // Without all three planes every row is written black, and it still feeds the minimum and
        // maximum search.
        const bool havePlanes = c.image && c.luminance && c.detail;
        float minimum = 100000.0f, maximum = 0.0f;
        const float q = 1.0f / 65535.0f;
        for (int r = c.firstRow; r < c.endRow; ++r) {
            // Progress is reported every 128 rows: the first pass covers 0..0.4 of the step and
            // the second 0.4..0.8.
            if (r % 128 == 0)
                reportProgress(progressStep, static_cast<float>(r) / static_cast<float>(c.height) * 0.4f);
            const std::size_t rowStart = std::size_t(r) * w;
            std::fill(colours.get(), colours.get() + w * 3, 0.0f);
            if (havePlanes) {
                for (std::size_t x = 0; x < w; ++x) {
                    // The weight is scaled by 1/65535 and floored at that same value, so sums is
                    // never zero. With one exposure, weights / sums is 1.
                    const float own =
                        MP_fmax(static_cast<float>(exposureWeight(c.luminance[rowStart + x], c.detail[rowStart + x])) * q, q);
                    sums[x] = own;
                    weights[x] = own;
                }
                for (std::size_t x = 0; x < w; ++x) {
                    const float weight = sums[x] > 0.0f ? weights[x] * (1.0f / sums[x]) : weights[x];
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::size_t i = x * 3 + std::size_t(ch);
                        colours[i] = static_cast<float>(c.image[rowStart * 3 + i]) * q * weight;
                    }
                }
            }
            // FreeImage stores rows bottom-up, so image row r is scan line height - 1 - r.
            auto* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, c.height - 1 - r));
            for (std::size_t x = 0; x < w; ++x) {
                const float red = colours[x * 3], green = colours[x * 3 + 1], blue = colours[x * 3 + 2];
                line[x].red = red;
                line[x].green = green;
                line[x].blue = blue;
                // The range is taken from each pixel's channel mean, not from single channels.
                // After stretching, one channel can therefore fall below 0 (cut later) or rise
                // above 1.
                const float mean = (red + green + blue) / 3.0f;
                minimum = MP_fmin(minimum, mean);
                maximum = MP_fmax(maximum, mean);
            }
        }
        sums.reset();
        weights.reset();
        colours.reset();
        reportProgress(progressStep, 0.25f);

        // A flat image has no range to spread: it keeps its brightness and only takes the gamma.
        const bool normalise = maximum > minimum;
        // Worked example: minimum 0.2 and maximum 0.6 give k = 2.5, so 0.4 becomes 0.5 before the
        // gamma. An empty row range leaves minimum 100000 above maximum 0, so normalise is false
        // and no row is touched.
        const float k = normalise ? 1.0f / (maximum - minimum) : 1.0f;
        const float gamma = MP_UI_GetGamma();
        for (int r = c.firstRow; r < c.endRow; ++r) {
            if (r % 128 == 0)
                reportProgress(progressStep, static_cast<float>(r) / static_cast<float>(c.height) * 0.4f + 0.4f);
            // The scan line is read as 3 * width floats, the same storage as width FIRGBF pixels;
            // negative values are cut to 0 before MP_pow.
            auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, c.height - 1 - r));
            for (std::size_t i = 0; i < w * 3; ++i) {
                float v = normalise ? (line[i] - minimum) * k : line[i];
                if (v < 0.0f) v = 0.0f;
                line[i] = MP_pow(v, gamma);
            }
        }
    }
    reportProgress(progressStep, 0.8f);
    return MP_SUCCESS;
}
