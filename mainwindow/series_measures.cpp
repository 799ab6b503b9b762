/*
 * Measures an exposure series for its analysis report: mean values, a detail score, a weighted
 * sharpness of a region and the most detailed part of a detail mask. It also classifies each image
 * by brightness, and by its sharpness compared with its neighbours. Images are 16-bit RGB buffers
 * with three values per pixel, row by row; masks and weights hold one 16-bit value per pixel.
 * Large images are sampled on a grid whose step grows with the pixel count. ClassifySeriesRecords
 * fills the classes that BuildSeriesAnalysisReport then turns into HTML.
 */
#include "series_measures.h"

#include "engine/core/mp_state.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Sum of the three channels, 0 to 196605; the 64-bit index keeps offsets in large images from
// overflowing int.
inline int lumaAt(const unsigned short* image, int width, int x, int y)
{
    const unsigned short* p = image + (std::int64_t(y) * width + x) * 3;
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// Sum of |lum(x, y) - lum(neighbour)| over the 8 neighbours, the border clamped to the nearest pixel.
inline int neighbourDifference(const unsigned short* image, int width, int height, int x, int y)
{
    const int centre = lumaAt(image, width, x, y);
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        const int ny = std::clamp(y + dy, 0, height - 1);
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            // Clamping makes a border pixel compare with itself for neighbours outside the image,
            // which adds zero.
            const int nx = std::clamp(x + dx, 0, width - 1);
            sum += std::abs(centre - lumaAt(image, width, nx, ny));
        }
    }
    return sum;
}

// Report strings are looked up under the CExposureSeries translation context.
QString tr(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

}  // namespace

// Returns the mean, not the sum, of the first width*height values, and 0 for a null buffer or an
// empty size.
double SumImageValues(const unsigned short* buffer, int width, int height)
{
    if (!buffer || width <= 0 || height <= 0) return 0.0;
    const std::int64_t count = std::int64_t(width) * height;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < count; ++i) sum += buffer[i];
    return double(sum) / double(count);
}

// Sampling step for a pixel count: every pixel below 1 million, every 5th row and column at 20
// million and over. Example: 4000 x 3000 (12 million) gets step 4.
int SeriesMeasureStep(std::int64_t pixelCount)
{
    if (pixelCount < 1000000) return 1;
    if (pixelCount < 5000000) return 2;
    if (pixelCount < 10000000) return 3;
    if (pixelCount < 20000000) return 4;
    return 5;
}

// In a first pass, stores neighbour differences at the sampled pixels in scratch and finds their
// maximum. The second pass averages the eighth root of each difference divided by that maximum,
// weighted by weights, over the samples. The root lifts small values: a ratio of 0.0039 becomes
// about 0.5. Sets *outOfMemory when the scratch buffer cannot be had.
double CalcImageDetail(const unsigned short* image, const unsigned short* weights, int width, int height,
                       bool* outOfMemory)
{
    if (outOfMemory) *outOfMemory = false;
    if (!image || !weights || width <= 0 || height <= 0) return 0.0;
    const std::int64_t pixels = std::int64_t(width) * height;
    auto* scratch = reinterpret_cast<float*>(MP_GetBuffer(std::uint64_t(pixels) * sizeof(float)));
    if (!scratch) {
        if (outOfMemory) *outOfMemory = true;
        return 0.0;
    }
    const int step = SeriesMeasureStep(pixels);

    float maximum = 0.0f;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            const float sum = float(neighbourDifference(image, width, height, x, y));
            scratch[std::int64_t(y) * width + x] = sum;
            maximum = std::max(maximum, sum);
        }
    // A flat image has maximum 0; the small value avoids dividing by zero, and all ratios are then
    // 0.
    if (maximum <= 0.0f) maximum = 0.001f;

    double total = 0.0;
    std::int64_t count = 0;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            const std::int64_t at = std::int64_t(y) * width + x;
            const double eighthRoot = std::sqrt(std::sqrt(std::sqrt(double(scratch[at]) / maximum)));
            total += eighthRoot * weights[at];
            ++count;
        }
    return total / double(std::max<std::int64_t>(1, count));
}

// Weighted mean of local contrast divided by brightness over the sampled pixels of the clamped
// region. Brightness u is the channel sum over 65535 (0 to 3); pixels with u at or below 0.05 or
// at or above 0.95 are skipped. Example: three channels of 10000 give u of about 0.458, which is
// kept.
double CalcRegionSharpness(const unsigned short* image, const unsigned short* detailMask, int width, int height,
                           int x1, int x2, int y1, int y2)
{
    if (!image || !detailMask || width <= 0 || height <= 0) return 0.0;
    x1 = std::max(0, x1);
    y1 = std::max(0, y1);
    x2 = std::min(width, x2);
    y2 = std::min(height, y2);
    const int step = SeriesMeasureStep(std::int64_t(width) * height);
    double total = 0.0;
    double weightSum = 0.0;
    for (int y = y1; y < y2; y += step)
        for (int x = x1; x < x2; x += step) {
            const double u = lumaAt(image, width, x, y) / 65535.0;
            // The neighbour difference normalised per channel (3) and per neighbour (8).
            const double p = neighbourDifference(image, width, height, x, y) / 65535.0 / 3.0 / 8.0;
            const double q = std::max(0.00001, u);
            if (q <= 0.05 || q >= 0.95) continue;
            const double w = detailMask[std::int64_t(y) * width + x] / 65535.0;
            weightSum += w;
            total += p / q * w;
        }
    // Dividing by at least 1 makes a region without counted pixels return 0.
    return total / std::max(1.0, weightSum);
}

// Splits the mask into an 8x8 grid of cells, each widened by a sixteenth of the size on every side
// so neighbours overlap, and returns the cell with the highest mean. Example: height 800 gives
// rows 0..150 for the first row of cells and rows 250..450 for the fourth. Returns the whole image
// when there is no mask or no cell's mean exceeds 0.
SeriesRect MostDetailedRectangle(const unsigned short* detailMask, int width, int height)
{
    SeriesRect best{0, 0, width, height};
    if (!detailMask || width <= 0 || height <= 0) return best;
    double bestMean = 0.0;
    for (int i = 0; i < 8; ++i) {
        const int top = std::max(0, i * height / 8 - height / 16);
        const int bottom = std::min(height, (i + 1) * height / 8 + height / 16);
        for (int j = 0; j < 8; ++j) {
            const int left = std::max(0, j * width / 8 - width / 16);
            const int right = std::min(width, (j + 1) * width / 8 + width / 16);
            if (right <= left || bottom <= top) continue;
            double sum = 0.0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) sum += detailMask[std::int64_t(y) * width + x] / 65535.0;
            const double mean = sum / (double(right - left) * double(bottom - top));
            // A strict comparison lets the first cell in row order win ties.
            if (mean > bestMean) {
                bestMean = mean;
                best = {left, top, right, bottom};
            }
        }
    }
    return best;
}

// Resets the classes of all records, then classifies the active ones and returns one plain-text
// line for each. Luminance below 0.01 gives -2 and below 0.02 gives -1. Above 0.93 gives 1 and
// above 0.86 gives 2. The counts of records with each kind of class go out through the optional
// pointers.
QString ClassifySeriesRecords(std::vector<SeriesAnalysisRecord>& records, int* luminanceCount,
                              int* sharpnessCount)
{
    int lumCount = 0;
    int sharpCount = 0;
    QString log;
    for (SeriesAnalysisRecord& record : records) {
        record.luminanceClass = 0;
        record.sharpnessClass = 0;
    }
    const int count = int(records.size());
    for (int n = 0; n < count; ++n) {
        SeriesAnalysisRecord& record = records[std::size_t(n)];
        if (!record.active) continue;
        log += QString::asprintf("%03d: %s", record.index + 1, record.name.toLocal8Bit().constData());

        const double l = record.luminance;
        if (l < 0.01) {
            log += QStringLiteral(" - sehr dunkel");
            record.luminanceClass = -2;
        } else if (l < 0.02) {
            log += QStringLiteral(" - dunkel");
            record.luminanceClass = -1;
        } else if (l > 0.93) {
            log += QStringLiteral(" - sehr hell");
            record.luminanceClass = 1;
        } else if (l > 0.86) {
            log += QStringLiteral(" - hell");
            record.luminanceClass = 2;
        }
        if (record.luminanceClass != 0) ++lumCount;

        // A neighbour without measurable sharpness says nothing about this image.
        const double s = record.sharpness;
        // Neighbours are taken in list order, inactive ones included.
        const bool previousCounts = n > 0 && records[std::size_t(n - 1)].sharpness > 0.001;
        const bool nextCounts = n + 1 < count && records[std::size_t(n + 1)].sharpness > 0.001;
        const double h = previousCounts ? records[std::size_t(n - 1)].sharpness : 0.0;
        const double lo = nextCounts ? records[std::size_t(n + 1)].sharpness : 0.0;
        if (s > 0.001 && (previousCounts || nextCounts)) {
            // Example: s 0.1, previous 0.25 and next 0.2 pass 2x and 1.75x, giving class 2. With
            // next at 0.15 only the 1.5x and 1.25x tests pass, giving class 1.
            if ((!previousCounts || h > 2.0 * s) && (!nextCounts || lo > 1.75 * s)) {
                log += QStringLiteral(" - unscharf");
                record.sharpnessClass = 2;
            } else if ((!previousCounts || h > 1.5 * s) && (!nextCounts || lo > 1.25 * s)) {
                log += QStringLiteral(" - leicht unscharf");
                record.sharpnessClass = 1;
            }
        }
        if (record.sharpnessClass != 0) ++sharpCount;
        log += QStringLiteral(" \r\n");
    }
    if (luminanceCount) *luminanceCount = lumCount;
    if (sharpnessCount) *sharpnessCount = sharpCount;
    return log;
}

// Lists, between horizontal rules, each record with a nonzero class: its name underlined, then its
// translated labels. When both counts are zero, a single no-findings line is written instead.
QString BuildSeriesAnalysisReport(const std::vector<SeriesAnalysisRecord>& records, int luminanceCount,
                                  int sharpnessCount)
{
    QString html = QStringLiteral("<hr>");
    if (luminanceCount > 0 || sharpnessCount > 0) {
        for (const SeriesAnalysisRecord& record : records) {
            if (record.luminanceClass == 0 && record.sharpnessClass == 0) continue;
            html += QStringLiteral("<br/><u>") + record.name + QStringLiteral("</u><br/>");
            switch (record.luminanceClass) {
            case -2: html += tr("Analyse: Lum -2"); break;
            case -1: html += tr("Analyse: Lum -1"); break;
            case 1: html += tr("Analyse: Lum 1"); break;
            case 2: html += tr("Analyse: Lum 2"); break;
            default: break;
            }
            if (record.luminanceClass != 0 && record.sharpnessClass != 0) html += QStringLiteral(" - ");
            if (record.sharpnessClass == 1) html += tr("Analyse: Sharp 1");
            if (record.sharpnessClass == 2) html += tr("Analyse: Sharp 2");
            html += QStringLiteral("<br/>");
        }
    } else {
        html += QStringLiteral("<br/>")
                + tr("Es wurden keine Auffälligkeiten in den aktiven Bildern der Belichtungsreihe gefunden.")
                + QStringLiteral("<br/>");
    }
    html += QStringLiteral("<hr>");
    return html;
}

// 1% of 65535 divided by the square root of the active count, taken as at least 1. Example: 4
// active images give 327.675, while 0 or a negative count gives 655.35.
double UnusedImageThreshold(int activeCount)
{
    return 655.35 / std::max(1.0, std::sqrt(double(std::max(0, activeCount))));
}
