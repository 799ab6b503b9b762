/*
 * Turns a statistics record of per-phase frame counts and summed frame times into figures and
 * HTML. BenchmarkSpeed gives a phase's megapixels per second, BenchmarkPoints sums the five speeds
 * and scales them, and the points pick both the star rating and the usage bucket id.
 * BuildBenchmarkReport assembles the heading, the system line with date, one block per phase that
 * has frames, and, once the run is over, the result with its stars. BenchmarkReportDue decides
 * from run times alone when a frame rebuilds the report; it uses the half-open
 * BenchmarkRunningSlot so that a phase change forces a rebuild.
 */
#include "benchmark_report.h"

#include "benchmark_phases.h"
#include "common/program_version.h"
#include "mp_state.h"

#include <QCoreApplication>
#include <QLocale>

float BenchmarkSpeed(float count, float sum)
{
    // The negated comparison also returns 0 for a NaN count, not only for zero or negative ones,
    // so a phase without frames adds nothing to the points.
    if (!(count > 0.0f)) return 0.0f;
    const double average = static_cast<double>(sum) / static_cast<double>(count);
    // Example: 4 frames in 400 ms give an average of 100, and 2560 / 100.001 x 262144 / 1e6 is
    // about 6.7108. The added 0.001 keeps a zero sum finite: 1 frame and a sum of 0 give 2560 /
    // 0.001 x 0.262144, about 671088.64.
    return static_cast<float>(2560.0 / (average + static_cast<double>(0.001f)) * 512.0 * 512.0 / 1000000.0);
}

float BenchmarkPoints(const SBenchmarkStatistics& s)
{
    float total = 0.0f;
    for (int k = 0; k < kBenchmarkTimedPhases; ++k) total += BenchmarkSpeed(s.count[k], s.sum[k]);
    // Each product is rounded to float before the next factor is applied, so folding both factors
    // into one double product could change the last digits. For example, one phase at 6.7108 gives
    // about 93.056.
    const float scaled = static_cast<float>(static_cast<double>(total) * static_cast<double>(9.80665f));
    return static_cast<float>(static_cast<double>(scaled) * static_cast<double>(1.414f));
}

SBenchmarkRating BenchmarkRatingOf(float points)
{
    struct Row
    {
        float below;
        SBenchmarkRating rating;
    };
    // Ordered by rising exclusive upper bound, and the first bound the points fall below picks the
    // rating: 999.99 gives one star, while exactly 1000 gives 1.25. In every row, the whole stars,
    // the partial one (counted as one) and the empty ones add up to five.
    static const Row kRows[] = {
        {1000.0f, {1, 0, 4, " (1/5)"}},      {1300.0f, {1, 25, 3, " (1.25/5)"}},
        {1700.0f, {1, 50, 3, " (1.5/5)"}},   {2200.0f, {1, 75, 3, " (1.75/5)"}},
        {2800.0f, {2, 0, 3, " (2/5)"}},      {3500.0f, {2, 25, 2, " (2.25/5)"}},
        {4300.0f, {2, 50, 2, " (2.5/5)"}},   {5200.0f, {2, 75, 2, " (2.75/5)"}},
        {6200.0f, {3, 0, 2, " (3/5)"}},      {7300.0f, {3, 25, 1, " (3.25/5)"}},
        {8500.0f, {3, 50, 1, " (3.5/5)"}},   {9800.0f, {3, 75, 1, " (3.75/5)"}},
        {11200.0f, {4, 0, 1, " (4/5)"}},     {12700.0f, {4, 25, 0, " (4.25/5)"}},
        {14300.0f, {4, 50, 0, " (4.5/5)"}},  {16000.0f, {4, 75, 0, " (4.75/5)"}},
    };
    for (const Row& row : kRows)
        if (points < row.below) return row.rating;
    // Points of 16000 or more.
    return {5, 0, 0, " (5/5)"};
}

QString BenchmarkStarsHtml(float points)
{
    const SBenchmarkRating r = BenchmarkRatingOf(points);
    auto image = [](const char* name) { return QStringLiteral("<img src=\":images/%1.png\">").arg(QLatin1String(name)); };
    QString html;
    for (int i = 0; i < r.full; ++i) html += image("Star100");
    // At most one partial image is added, chosen by the quarter value; a partial of 0 adds none,
    // which keeps the five-image total.
    if (r.partial == 25) html += image("Star025");
    if (r.partial == 50) html += image("Star050");
    if (r.partial == 75) html += image("Star075");
    for (int i = 0; i < r.empty; ++i) html += image("Star000");
    return html + QLatin1String(r.text);
}

QString BenchmarkBucketId(float points)
{
    struct Row
    {
        float upTo;
        const char* id;
    };
    // Unlike the rating table, these bounds are inclusive: exactly 500 still files under the first
    // id, and 500.01 files under the next.
    static const Row kRows[] = {
        {500.0f, "0583_Benchmark_to00500pts"},   {1000.0f, "0584_Benchmark_to01000pts"},
        {1500.0f, "0585_Benchmark_to01500pts"},  {2000.0f, "0586_Benchmark_to02000pts"},
        {3000.0f, "0587_Benchmark_to03000pts"},  {4000.0f, "0588_Benchmark_to04000pts"},
        {5000.0f, "0589_Benchmark_to05000pts"},  {7500.0f, "0590_Benchmark_to07500pts"},
        {10000.0f, "0591_Benchmark_to10000pts"}, {12500.0f, "0592_Benchmark_to12500pts"},
        {15000.0f, "0593_Benchmark_to15000pts"}, {20000.0f, "0594_Benchmark_to20000pts"},
        {25000.0f, "0595_Benchmark_to25000pts"},
    };
    for (const Row& row : kRows)
        if (points <= row.upTo) return QLatin1String(row.id);
    // Anything above 25000 points.
    return QStringLiteral("0596_Benchmark_MOREpts");
}

// Each step of the selector raises all four sizes by one. The window's default index 1 gives small
// 3, normal 4, large 5, title 6.
SBenchmarkFontSizes BenchmarkFontSizes(int i) { return {i + 2, i + 3, i + 4, i + 5}; }

int BenchmarkRunningSlot(double t)
{
    for (int k = 0; k < kBenchmarkTimedPhases; ++k)
        if (t >= k * kBenchmarkPhaseMs && t < (k + 1) * kBenchmarkPhaseMs) return k;
    return -1;
}

bool BenchmarkReportDue(double t, double last, bool resultShown)
{
    // From 25250 ms on the report is frozen, even if the result was never shown.
    if (t >= kBenchmarkReportMs) return false;
    // The first frame past 25000 while no result is shown rebuilds at once, so the points appear
    // without waiting for the interval.
    if (t > kBenchmarkRunMs && !resultShown) return true;
    // A change of slot, e.g. last 4900 and t 5000, rebuilds so that the closed phase shows its
    // final speed and the highlight moves. Past the run both sides are -1, so this never fires
    // there.
    if (BenchmarkRunningSlot(t) != BenchmarkRunningSlot(last)) return true;
    // t < last means the run clock went back, as after a new show. Otherwise 250 ms must have
    // passed: at 250 since a build at 0 the report is due, at 249.9 it is not.
    return t < last || t - last >= kBenchmarkReportIntervalMs;
}

BenchmarkTranslator BenchmarkQtTranslator()
{
    return [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
}

QString BenchmarkSystemLine(const QString& osName, const QString& deviceName, int calcMode, int threads,
                            const BenchmarkTranslator& translate)
{
    // The device is named only when a name is present and the mode is the OpenCL GPU one. OpenCL
    // on the CPU, plain CPU mode and an empty name all fall back to the thread count.
    if (!deviceName.isEmpty() && calcMode == MP_CALCMODE_OPENCL_GPU) return osName + QStringLiteral(" - ") + deviceName;
    return osName + translate("Benchmark", " - %1 logical cores").arg(threads);
}

SBenchmarkReport BuildBenchmarkReport(const SBenchmarkReportInput& in, const BenchmarkTranslator& translate)
{
    // QT_TRANSLATE_NOOP only marks these strings for extraction. The translation itself happens at
    // each build through translate with the same context, indexed by slot.
    static const char* const kPhaseNames[kBenchmarkTimedPhases] = {
        QT_TRANSLATE_NOOP("Benchmark", "Strukturbeleuchtung"), QT_TRANSLATE_NOOP("Benchmark", "Geometrie"),
        QT_TRANSLATE_NOOP("Benchmark", "Details extrahieren"), QT_TRANSLATE_NOOP("Benchmark", "Leuchten"),
        QT_TRANSLATE_NOOP("Benchmark", "Skizze")};
    const SBenchmarkFontSizes size = BenchmarkFontSizes(in.textSizeIndex);
    auto font = [](int s) { return QStringLiteral("<font size=\"%1\">").arg(s); };
    const QString displayName = translate("Program", "VERSION_NAME ZALMO");

    SBenchmarkReport report;
    QString& r = report.html;
    r += QStringLiteral("<center>");
    r += font(size.normal) + QStringLiteral("<u>") + displayName + QLatin1Char(' ') +
         translate("Program", "ZALMO VERSION_PRO") + QStringLiteral(" - ") + ProgramVersionText() +
         QStringLiteral("</u><br/><br/></font>");
    r += font(size.title) + translate("Benchmark", "Benchmark") +
         QStringLiteral("<br/></font>");
    // The date uses the default locale with a full month name, and the time uses Qt::TextDate.
    // Both come from in.now, so a fixed date source gives a fixed line.
    r += font(size.normal) + BenchmarkSystemLine(in.osName, in.deviceName, in.calcMode, in.threads, translate) +
         QStringLiteral("<br/>") + QLocale().toString(in.now.date(), QStringLiteral("dd.MMMM yyyy")) +
         QStringLiteral(" - ") + in.now.time().toString(Qt::TextDate) + QStringLiteral("<br/><br/></font>");

    const int running = BenchmarkRunningSlot(in.elapsedMs);
    for (int k = 0; k < kBenchmarkTimedPhases; ++k) {
        // A phase without frames gets no block at all, so before the first frame only the heading,
        // title, system line and date appear.
        if (!(in.statistics.count[k] > 0.0f)) continue;
        r += font(size.normal) + QStringLiteral("<b>") + translate("Benchmark", kPhaseNames[k]) + QStringLiteral("</b><br/>");
        // Only the running phase's figure, which is still changing, is wrapped in a colour font
        // element. A closed phase shows its final speed uncoloured.
        if (k == running) r += QStringLiteral("<font color=\"#4f0f0f\">");
        // %6.2f pads to six characters: 6.7108 shows as two spaces followed by 6.71.
        r += QString::asprintf("%6.2f ", static_cast<double>(BenchmarkSpeed(in.statistics.count[k], in.statistics.sum[k]))) +
             translate("Statistic", "Megapixel/Sekunde") + QStringLiteral("<br/>");
        if (k == running) r += QStringLiteral("</font>");
        r += QStringLiteral("</font>") + font(size.small) + QStringLiteral("<br/></font>");
    }

    // The test is strictly past 25000, so exactly 25000 shows no result. hasResult tells
    // UpdateReport that the usage ids for a finished run may be sent.
    if (in.elapsedMs > kBenchmarkRunMs) {
        report.hasResult = true;
        report.points = BenchmarkPoints(in.statistics);
        r += QStringLiteral("<br/>") + font(size.large) + QStringLiteral("<b>") +
             translate("Benchmark", "Ihr Ergebnis") + QStringLiteral("</b><br/>");
        // %6.0f rounds for display only: 999.59 points print as 1000, while the stars, taken from
        // the unrounded value, stay at one.
        r += QString::asprintf("%6.0f ", static_cast<double>(report.points)) + QLatin1Char(' ') + displayName +
             QLatin1Char('-') + translate("Benchmark", "Marks") + QStringLiteral("<br/>");
        r += BenchmarkStarsHtml(report.points) + QStringLiteral("<br/>");
    }
    r += QStringLiteral("</font></center>");
    return report;
}
