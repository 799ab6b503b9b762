#pragma once

// The benchmark's report and rating, without the window: the speed of each timed phase, the points, the
// stars, the usage id of a finished run and the report's HTML, all from a statistics record.

#include <QDateTime>
#include <QString>

#include <functional>

// Frames counted per timed phase and their summed computing time in milliseconds.
struct SBenchmarkStatistics
{
    float count[5] = {};
    float sum[5] = {};
};

// Megapixels per second of a phase: 2560 / (sum / count + 0.001) x 512 x 512 / 1,000,000 in double, stored as
// float; 0 without frames. (2560 in the numerator is the rating's own scale, not 1000 ms.)
float BenchmarkSpeed(float count, float sum);
// The sum of the five speeds x 9.80665, stored as float, then x 1.414, stored as float.
float BenchmarkPoints(const SBenchmarkStatistics& statistics);

// One to five stars in quarter steps: whole stars, a partial one (0 none, 25, 50, 75) and empty ones.
struct SBenchmarkRating
{
    int full;
    int partial;
    int empty;
    const char* text;   // " (1/5)" ... " (5/5)"
};
SBenchmarkRating BenchmarkRatingOf(float points);
// The rating's star images as HTML image elements, then its text.
QString BenchmarkStarsHtml(float points);
// The usage id that files a finished run by its points (each bound inclusive).
QString BenchmarkBucketId(float points);

// HTML font sizes by the text-size selector's index (0 small ... 3 very large).
struct SBenchmarkFontSizes
{
    int small, normal, large, title;
};
SBenchmarkFontSizes BenchmarkFontSizes(int textSizeIndex);
// The timed phase 0..4 whose half-open interval [5000 k, 5000 (k + 1)) holds elapsedMs; -1 outside them.
int BenchmarkRunningSlot(double elapsedMs);

// The frames refresh the report at most this often (run time, ms): a rebuild costs as much as a frame's
// drawing, and a figure changing faster than this cannot be read anyway.
constexpr double kBenchmarkReportIntervalMs = 250.0;
// Whether a frame at elapsedMs rebuilds the report, the last build having been at lastBuildMs: never from
// the report's cut-off on; at once for the result (the first frame past the run while it is not shown yet)
// and when the running phase changes (a closed phase shows its final figure, the highlight moves);
// otherwise once the interval has passed or the run clock went back (a new run).
bool BenchmarkReportDue(double elapsedMs, double lastBuildMs, bool resultShown);

// Translates text in context (QCoreApplication::translate by default; tests pass their own).
using BenchmarkTranslator = std::function<QString(const char* context, const char* text)>;
BenchmarkTranslator BenchmarkQtTranslator();

// The system the run is measured on: the operating system, then the OpenCL device when one is named and the
// engine computes on the GPU, else the logical core count.
QString BenchmarkSystemLine(const QString& osName, const QString& deviceName, int calcMode, int threads,
                            const BenchmarkTranslator& translate);

struct SBenchmarkReportInput
{
    SBenchmarkStatistics statistics;
    double elapsedMs = 0.0;
    int textSizeIndex = 0;
    QString osName;
    QString deviceName;
    int calcMode = 0;
    int threads = 1;
    QDateTime now;
};

struct SBenchmarkReport
{
    QString html;
    bool hasResult = false;   // the elapsed time is past the run: the points and stars are in the HTML
    float points = 0.0f;
};

SBenchmarkReport BuildBenchmarkReport(const SBenchmarkReportInput& input, const BenchmarkTranslator& translate);
