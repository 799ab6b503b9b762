#pragma once

// Image measures behind the exposure dock's two checks of a series: the analysis that flags too dark, too
// bright and blurred images, and the significance check that finds images contributing nothing. The
// measures are free functions on raw buffers so they can be checked on tiny synthetic images; the main
// window walks the series and asks the user (main_window_series.cpp).

#include <QString>

#include <cstdint>
#include <vector>

// Mean of width x height unsigned 16-bit values of one plane (0 .. 65535); 0 for an empty plane.
double SumImageValues(const unsigned short* buffer, int width, int height);

// Only every step-th column of every step-th row is visited by the detail and sharpness measures, so a
// 24 MP image costs about as much as a 1 MP one: 1 below 1,000,000 pixels, 2 below 5,000,000, 3 below
// 10,000,000, 4 below 20,000,000, 5 above.
int SeriesMeasureStep(std::int64_t pixelCount);

// Weighted detail of an RGB48 image: per sampled pixel the summed luminance (R + G + B) differences to its
// 8 border-clamped neighbours, normalised by the largest such sum, taken to the eighth root and weighted by
// the 16-bit weight at the pixel; the mean over the sampled pixels. Needs a float scratch of width x height
// entries from the engine's scratch block and returns 0 when that cannot be had; *outOfMemory (when given)
// tells that case apart from an image without detail.
double CalcImageDetail(const unsigned short* image, const unsigned short* weights, int width, int height,
                       bool* outOfMemory = nullptr);

// Relative contrast of the region x1 .. x2 - 1, y1 .. y2 - 1, weighted by the detail mask; pixels too dark
// or too bright to judge (brightness sum 0.05 or below, 0.95 or above) are left out.
double CalcRegionSharpness(const unsigned short* image, const unsigned short* detailMask, int width, int height,
                           int x1, int x2, int y1, int y2);

struct SeriesRect
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The window of an 8 x 8 grid (each window overlapping its neighbours by half a cell on every side) with the
// strictly highest mean of the detail mask; the whole image when no window has any detail. Among equal
// windows the first in row order wins.
SeriesRect MostDetailedRectangle(const unsigned short* detailMask, int width, int height);

// One analysed (non-synthetic) exposure of a series.
struct SeriesAnalysisRecord
{
    int index = 0;              // position in the series, 0-based
    QString name;               // file name
    bool active = true;
    double sharpness = 0.0;     // S
    double luminance = 0.0;     // L, 0 .. 1
    int luminanceClass = 0;     // -2 very dark, -1 dark, 1 very bright, 2 bright
    int sharpnessClass = 0;     // 2 blurred, 1 slightly blurred
};

// Judges every active record by its luminance and by its sharpness against its neighbours in the list
// (active or not), sets the classes and counts the flagged images. Returns the log lines.
QString ClassifySeriesRecords(std::vector<SeriesAnalysisRecord>& records, int* luminanceCount,
                              int* sharpnessCount);

// The HTML report of the analysis box: "<hr>", per flagged image its name and its labels (or the line that
// nothing was found), "<hr>".
QString BuildSeriesAnalysisReport(const std::vector<SeriesAnalysisRecord>& records, int luminanceCount,
                                  int sharpnessCount);

// Threshold below which an exposure counts as unused: 655.35 / max(1, sqrt(activeCount)).
double UnusedImageThreshold(int activeCount);
