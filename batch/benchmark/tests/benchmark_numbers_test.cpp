// The benchmark's timetable, parameter rows, pan, grey copy, speeds, points, stars, usage ids and report,
// without the window.

#include "benchmark/benchmark_phases.h"
#include "benchmark/benchmark_report.h"
#include "mp_params.h"
#include "mp_state.h"
#include "vector_level.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns the keys into strings so that EXPECT_EQ compares text rather than pointer addresses.
std::vector<std::string> Keys(int phase)
{
    std::vector<std::string> keys;
    for (const char* key : BenchmarkKernelsOf(phase)) keys.emplace_back(key);
    return keys;
}

// Returns the source text unchanged, so the expected HTML contains the untranslated strings.
BenchmarkTranslator Identity()
{
    return [](const char*, const char* text) { return QString::fromUtf8(text); };
}

// No device and CPU mode, so the system line names 8 logical cores; the fixed timestamp keeps the
// date line stable.
SBenchmarkReportInput ReportInput()
{
    SBenchmarkReportInput in;
    in.osName = QStringLiteral("Linux 6.1");
    in.threads = 8;
    in.calcMode = MP_CALCMODE_CPU;
    in.now = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    return in;
}

int Count(const QString& text, const QString& part) { return text.count(part); }

} // namespace

// Each case checks the phase, its keys, the statistics slot and, for timed phases, the pan target.
// The values 0, 5000 and 25000 give phase 0 with no operators and slot -1. 1 ms already counts in
// phase 1. 30000 is phase 6, with two operators but no slot.
TEST(BenchmarkPhases, TheElapsedTimeChoosesOperatorsPanTargetAndStatistics)
{
    struct Case
    {
        double t;
        int phase;
        std::vector<std::string> keys;
        float panTarget;
        int slot;
    };
    const Case cases[] = {
        {1, 1, {"MP_calcPixelPlastics"}, 0.0f, 0},
        {5000, 0, {}, 0.0f, -1},
        {7500, 2, {"MP_calcPixelRotate"}, 512.0f, 1},
        {12000, 3, {"MP_calcPixelLocalContrast"}, 1024.0f, 2},
        {17000, 4, {"MP_calcPixelWarp"}, 1536.0f, 3},
        {24999, 5, {"MP_calcPixelPencilPaint"}, 2048.0f, 4},
        {25000, 0, {}, 0.0f, -1},
        {30000, 6, {"MP_calcPixelRotate", "MP_calcPixelWarp"}, 0.0f, -1},
        {0, 0, {}, 0.0f, -1},
        {-3, 0, {}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(BenchmarkPhaseOf(c.t), c.phase);
        EXPECT_EQ(Keys(c.phase), c.keys);
        EXPECT_EQ(BenchmarkStatisticsSlot(c.t), c.slot);
        if (c.phase >= 1 && c.phase <= 5) {
            EXPECT_EQ(BenchmarkPanTarget(c.phase), c.panTarget);
        }
    }
    // The remaining inner edges, which also run nothing.
    for (double edge : {10000.0, 15000.0, 20000.0}) EXPECT_EQ(BenchmarkPhaseOf(edge), 0) << edge;
}

TEST(BenchmarkPhases, TheSweepAfterTheRunCrossesThePictureAndBack)
{
    // Exact equality pins the float arithmetic of the sweep. At 30000 the sweep is 5000 ms in, and
    // 0.000057 x 5000 = 0.285.
    EXPECT_EQ(BenchmarkSweepPan(30000.0), 2047.0f * (0.5f + 0.5f * std::cos(0.000057f * 5000.0f)));
    EXPECT_NEAR(BenchmarkSweepPan(30000.0), 2005.7f, 0.1f);   // 2047 x (0.5 + 0.5 cos 0.285), by hand
    // Just past 25000 the cosine is 1, so the pan is at column 2047.
    EXPECT_NEAR(BenchmarkSweepPan(25000.001), 2047.0f, 0.01f);
    // At pi / 0.000057 ms into phase 6 the cosine is -1, and the pan is back at column 0.
    EXPECT_NEAR(BenchmarkSweepPan(25000.0 + 3.14159265 / 0.000057), 0.0f, 0.01f);
}

TEST(BenchmarkPhases, ParameterRowsAtOneSecond)
{
    const double t = 1000.0;
    auto fresh = [] {
        // Every cell starts at 7, so any cell still holding 7 was not written.
        auto p = std::make_unique<MP_Params>();
        *p = MP_Params{};
        for (int row = 0; row < MP_MAX_PARAMETER; ++row)
            for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) p->p[row][col] = 7.0f;   // shows what is written
        return p;
    };
    // Row layout checked: column 0 holds 0 and column 1 holds 100.
    auto expectBlend = [](const MP_Params& p, int row) {
        EXPECT_EQ(p.p[row][0], 0.0f);
        EXPECT_EQ(p.p[row][1], 100.0f);
    };
    // Every column of the geometry row must be 0, and ASSERT stops at the first that is not.
    auto expectNoGeometry = [](const MP_Params& p, int row) {
        for (int col = 0; col < MP_MAX_PARAMETERSETS; ++col) ASSERT_EQ(p.p[row][col], 0.0f) << col;
    };
    // Six pairs: 0, 0.2, 0.4, 0.6, 0.8, 1 alternating with 1s.
    auto expectFlat = [](const MP_Params& p, int row) {
        const float flat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
        for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(p.p[row][i], flat[i]) << i;
    };
    {
        SCOPED_TRACE("plastics");
        auto p = fresh();
        BenchmarkSetPhaseRows(1, 0, t, *p);
        EXPECT_EQ(p->p[0][0], 0.6f);
        EXPECT_EQ(p->p[1][0], 0.85f + 0.15f * std::sin(1.7f));
        // sin 1.7 is about 0.99166, and 0.85 + 0.15 x 0.99166 is about 0.99875.
        EXPECT_NEAR(p->p[1][0], 0.99875f, 1e-5f);   // 0.85 + 0.15 x 0.99166
        EXPECT_EQ(p->p[2][0], 0.5f + 0.5f * std::sin(0.9f));
        EXPECT_EQ(p->p[2][1], 0.5f + 0.5f * std::cos(0.9f));
        expectBlend(*p, 3);
        expectNoGeometry(*p, 4);
        EXPECT_EQ(p->p[5][0], 7.0f);   // rows the operator does not read stay as they were
    }
    {
        SCOPED_TRACE("rotate");
        auto p = fresh();
        BenchmarkSetPhaseRows(2, 0, t, *p);
        EXPECT_EQ(p->p[0][0], 0.5f + 0.05f * std::sin(1.7f));
        EXPECT_EQ(p->p[1][0], 0.5f + 0.15f * std::sin(2.5f));
        EXPECT_EQ(p->p[2][0], 0.2f + 0.1f * std::sin(1.1f));
        EXPECT_EQ(p->p[3][0], 0.5f);
        EXPECT_EQ(p->p[3][1], 0.5f);
        expectBlend(*p, 4);
        expectNoGeometry(*p, 5);
    }
    {
        SCOPED_TRACE("local contrast");
        auto p = fresh();
        BenchmarkSetPhaseRows(3, 0, t, *p);
        EXPECT_EQ(p->p[0][0], 0.1f);
        EXPECT_EQ(p->p[1][0], 0.63f + 0.37f * std::sin(3.7f));
        expectFlat(*p, 2);
        expectBlend(*p, 3);
        expectNoGeometry(*p, 4);
    }
    {
        SCOPED_TRACE("warp");
        auto p = fresh();
        BenchmarkSetPhaseRows(4, 0, t, *p);
        EXPECT_EQ(p->p[0][0], 0.18f);
        EXPECT_EQ(p->p[1][0], 0.8f);
        EXPECT_EQ(p->p[2][0], 0.5f - 0.35f * std::sin(0.7f));
        EXPECT_EQ(p->p[2][1], 0.5f - 0.35f * std::cos(0.7f));
        expectFlat(*p, 3);
        expectBlend(*p, 4);
        expectNoGeometry(*p, 5);
    }
    {
        SCOPED_TRACE("pencil drawing");
        auto p = fresh();
        BenchmarkSetPhaseRows(5, 0, t, *p);
        EXPECT_EQ(p->p[0][0], 0.75f);
        EXPECT_EQ(p->p[1][0], 0.5f + 0.25f * std::sin(2.7f));
        const float rates[6] = {1.1f, 1.3f, 1.5f, 1.7f, 1.9f, 2.1f};
        for (int i = 0; i < 6; ++i) {
            // The first value of each pair steps by 0.2, and the second is a sine with its own
            // argument.
            EXPECT_FLOAT_EQ(p->p[2][2 * i], 0.2f * float(i)) << i;
            EXPECT_EQ(p->p[2][2 * i + 1], 0.5f + 0.5f * std::sin(rates[i])) << i;
        }
        expectBlend(*p, 3);
        expectNoGeometry(*p, 4);
    }
    {
        SCOPED_TRACE("after the run: rotate, then warp in the same record");
        // Sines of the float product, as the window computes them (30 s times 0.00051 is not 15.3f in float).
        auto p = fresh();
        const double late = 30000.0;
        BenchmarkSetPhaseRows(6, 0, late, *p);
        EXPECT_EQ(p->p[0][0], 0.5f);
        EXPECT_EQ(p->p[1][0], 0.5f + 0.05f * std::sin(0.00031f * 30000.0f));
        EXPECT_EQ(p->p[2][0], 0.3f + 0.1f * std::sin(0.00043f * 30000.0f));
        EXPECT_EQ(p->p[3][1], 0.5f);
        expectBlend(*p, 4);
        expectNoGeometry(*p, 5);
        // The warp's rows replace the rotate's in the same record. Row 3, which held the rotate's
        // 0.5, now holds the flat values, and the blend and zeroed geometry move down with it.
        BenchmarkSetPhaseRows(6, 1, late, *p);
        EXPECT_EQ(p->p[0][0], 0.4f);
        EXPECT_EQ(p->p[1][0], 0.9f);
        EXPECT_EQ(p->p[2][0], 0.5f + 0.35f * std::sin(0.00051f * 30000.0f));
        EXPECT_EQ(p->p[2][1], 0.5f + 0.35f * std::cos(0.00063f * 30000.0f));
        expectFlat(*p, 3);
        expectBlend(*p, 4);
        expectNoGeometry(*p, 5);
    }
}

TEST(BenchmarkPhases, PanSteps)
{
    struct Case
    {
        const char* what;
        float pan, target, frameMs, next;
    };
    // Examples: 10 ms x 512 x 0.005 = 25.6. At 0.01 ms the 0.0256 step is raised to one column. A
    // 1000 ms frame would step 2560 but stops at 512. Backwards, 10 x (0 - 100) x 0.005 = -5 gives
    // 95. A zero frame time gives no step at all, so the one-column minimum applies only to a
    // nonzero step.
    const Case cases[] = {
        {"proportional step", 0.0f, 512.0f, 10.0f, 25.6f},
        {"a tiny step is raised to one column", 0.0f, 512.0f, 0.01f, 1.0f},
        {"passing the target stops at it", 511.5f, 512.0f, 10.0f, 512.0f},
        {"a long frame overshoots no more", 0.0f, 512.0f, 1000.0f, 512.0f},
        {"backwards", 100.0f, 0.0f, 10.0f, 95.0f},
        {"a tiny backward step is at least one column", 100.0f, 99.9f, 0.01f, 99.9f},
        {"backwards past the target", 0.5f, 0.0f, 10.0f, 0.0f},
        {"at the target", 512.0f, 512.0f, 10.0f, 512.0f},
        {"no frame time, no step", 0.0f, 512.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(BenchmarkNextPan(c.pan, c.target, c.frameMs), c.next);
    }
}

TEST(BenchmarkPhases, GreyCopyTakesTheGreenChannelFromThePannedColumn)
{
    // Green (x x 7 + y x 3) & 255 differs by column and row, so a wrong offset shows. The 530
    // columns cover pan column 3 plus all 512 work columns.
    QImage picture(530, 512, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(200, (x * 7 + y * 3) & 255, 13));
    std::vector<unsigned short> work(512 * 512 * 3, 1);
    // Work column x holds picture column x + 3, with the green byte shifted into the high byte of
    // all three words.
    BenchmarkCopyGreyWindow(picture, 3.9f, work.data());   // column 3: the pan is truncated
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {511, 0}, {17, 300}, {511, 511}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(x).arg(y).toStdString());
        const unsigned short expected = static_cast<unsigned short>((((x + 3) * 7 + y * 3) & 255) << 8);
        const unsigned short* px = &work[(size_t(y) * 512 + x) * 3];
        EXPECT_EQ(px[0], expected);
        EXPECT_EQ(px[1], expected);
        EXPECT_EQ(px[2], expected);
    }

    // Converted pictures give the same copy; columns past a narrow picture are left alone.
    const QImage narrow = picture.copy(0, 0, 300, 512).convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned short> partial(512 * 512 * 3, 1);
    BenchmarkCopyGreyWindow(narrow, 3.0f, partial.data());
    // Work column 296 reads picture column 299, the last one of the 300, with y = 10 adding 30.
    EXPECT_EQ(partial[(10 * 512 + 296) * 3 + 1], static_cast<unsigned short>(((299 * 7 + 30) & 255) << 8));
    // Column 297 would read picture column 300, past the narrow picture, so it keeps its 1.
    EXPECT_EQ(partial[(10 * 512 + 297) * 3 + 1], 1);

    std::vector<unsigned short> untouched(512 * 512 * 3, 1);
    // A null picture leaves every word at 1.
    BenchmarkCopyGreyWindow(QImage(), 0.0f, untouched.data());
    EXPECT_EQ(untouched, std::vector<unsigned short>(512 * 512 * 3, 1));
}

// The window copies from the picture prepared once; every pan, inside and past either edge, gives the
// pixel-by-pixel copy of the picture itself, at every vector level (the copy has a wide form; the pans give
// rows of 512, 509, 472, 50, 9 and no pixels, so the wide form's tail is met too).
TEST(BenchmarkPhases, PreparedPictureCopiesAsThePictureItself)
{
    QImage picture(700, 520, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, (x * 5 + y * 11) & 255, y & 255));
    const SBenchmarkGreyPicture prepared = BenchmarkGreyPicture(picture);
    EXPECT_EQ(prepared.width, 700);
    // The 520 rows are cut to 512.
    EXPECT_EQ(prepared.height, 512);   // rows below the window are never shown
    for (const MP_VectorLevel level : {MP_VectorBaseline, MP_VectorAvx2, MP_VectorAvx512})
    for (float pan : {0.0f, 1.7f, 188.0f, 650.0f, 691.0f, 700.0f, -3.5f, -40.0f, -600.0f}) {
        // Levels above what the machine offers are skipped rather than run again at a lower level.
        if (MP_VectorLevelAvailable() < level) continue;   // a narrower build would run: nothing new to see
        MP_SetVectorLevelLimit(level);
        SCOPED_TRACE(testing::Message() << "level " << level << ", pan " << pan);
        std::vector<unsigned short> expected(512 * 512 * 3, 7), copied(512 * 512 * 3, 7);
        // static_cast truncates toward zero, so -3.5 starts at column -3, not -4, just as the copy
        // must.
        const int x0 = static_cast<int>(pan);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                if (x0 + x < 0 || x0 + x >= picture.width()) continue;
                const auto grey = static_cast<unsigned short>(qGreen(picture.pixel(x0 + x, y)) << 8);
                for (int c = 0; c < 3; ++c) expected[(size_t(y) * 512 + x) * 3 + c] = grey;
            }
        BenchmarkCopyGreyWindow(prepared, pan, copied.data());
        EXPECT_EQ(copied, expected);
    }
    // Puts back the widest limit so the loop's last setting does not carry over into later tests.
    MP_SetVectorLevelLimit(MP_VectorAvx512);
    std::vector<unsigned short> untouched(512 * 512 * 3, 1);
    // An empty prepared picture, like a null QImage, leaves the work untouched.
    BenchmarkCopyGreyWindow(SBenchmarkGreyPicture(), 0.0f, untouched.data());
    EXPECT_EQ(untouched, std::vector<unsigned short>(512 * 512 * 3, 1));
}

TEST(BenchmarkRating, SpeedsAndPoints)
{
    EXPECT_NEAR(BenchmarkSpeed(4.0f, 400.0f), 6.7108f, 1e-4f);   // 2560 / 100.001 x 0.262144
    EXPECT_EQ(BenchmarkSpeed(0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(BenchmarkSpeed(1.0f, 0.0f), 671088.64f, 0.1f);   // 2560 / 0.001 x 0.262144: no division by zero
    SBenchmarkStatistics s;
    s.count[2] = 4.0f;
    s.sum[2] = 400.0f;
    EXPECT_NEAR(BenchmarkPoints(s), 93.056f, 0.001f);   // 6.7108 x 9.80665 x 1.414, phases without frames add 0
    s.count[0] = 2.0f;
    s.sum[0] = 200.0f;
    // 2 frames in 200 ms have the same 100 ms average as phase 2, so the points double to about
    // 186.113.
    EXPECT_NEAR(BenchmarkPoints(s), 186.113f, 0.002f);
}

TEST(BenchmarkRating, StarsAtEachBound)
{
    struct Case
    {
        float points;
        int full, partial, empty;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, 1, 0, 4, " (1/5)"},         {999.99f, 1, 0, 4, " (1/5)"},       {1000.0f, 1, 25, 3, " (1.25/5)"},
        {1299.99f, 1, 25, 3, " (1.25/5)"}, {1300.0f, 1, 50, 3, " (1.5/5)"},    {1700.0f, 1, 75, 3, " (1.75/5)"},
        {2199.99f, 1, 75, 3, " (1.75/5)"}, {2200.0f, 2, 0, 3, " (2/5)"},       {2800.0f, 2, 25, 2, " (2.25/5)"},
        {3500.0f, 2, 50, 2, " (2.5/5)"},   {4300.0f, 2, 75, 2, " (2.75/5)"},   {5200.0f, 3, 0, 2, " (3/5)"},
        {6200.0f, 3, 25, 1, " (3.25/5)"},  {7300.0f, 3, 50, 1, " (3.5/5)"},    {8500.0f, 3, 75, 1, " (3.75/5)"},
        {9800.0f, 4, 0, 1, " (4/5)"},      {11200.0f, 4, 25, 0, " (4.25/5)"},  {12700.0f, 4, 50, 0, " (4.5/5)"},
        {14300.0f, 4, 75, 0, " (4.75/5)"}, {15999.99f, 4, 75, 0, " (4.75/5)"}, {16000.0f, 5, 0, 0, " (5/5)"},
        {1e9f, 5, 0, 0, " (5/5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        const SBenchmarkRating r = BenchmarkRatingOf(c.points);
        EXPECT_EQ(r.full, c.full);
        EXPECT_EQ(r.partial, c.partial);
        EXPECT_EQ(r.empty, c.empty);
        EXPECT_STREQ(r.text, c.text);
        // Checks that every case adds up to five images, counting a partial star as one.
        EXPECT_EQ(c.full + (c.partial ? 1 : 0) + c.empty, 5);
    }
    // 1300 gives one full star, a half star and three empty ones, followed by the text.
    EXPECT_EQ(BenchmarkStarsHtml(1300.0f),
              "<img src=\":images/Star100.png\"><img src=\":images/Star050.png\"><img src=\":images/Star000.png\">"
              "<img src=\":images/Star000.png\"><img src=\":images/Star000.png\"> (1.5/5)");
    EXPECT_EQ(BenchmarkStarsHtml(16000.0f), QString("<img src=\":images/Star100.png\">").repeated(5) + " (5/5)");
}

TEST(BenchmarkRating, BucketIdsAtEachInclusiveBound)
{
    const struct
    {
        float points;
        const char* id;
    } cases[] = {
        {0.0f, "0583_Benchmark_to00500pts"},       {500.0f, "0583_Benchmark_to00500pts"},
        {500.01f, "0584_Benchmark_to01000pts"},    {1000.0f, "0584_Benchmark_to01000pts"},
        {1000.01f, "0585_Benchmark_to01500pts"},   {1500.01f, "0586_Benchmark_to02000pts"},
        {2000.01f, "0587_Benchmark_to03000pts"},   {3000.0f, "0587_Benchmark_to03000pts"},
        {3000.01f, "0588_Benchmark_to04000pts"},   {4000.01f, "0589_Benchmark_to05000pts"},
        {5000.01f, "0590_Benchmark_to07500pts"},   {7500.01f, "0591_Benchmark_to10000pts"},
        {10000.01f, "0592_Benchmark_to12500pts"},  {12500.01f, "0593_Benchmark_to15000pts"},
        {15000.01f, "0594_Benchmark_to20000pts"},  {20000.0f, "0594_Benchmark_to20000pts"},
        {20000.01f, "0595_Benchmark_to25000pts"},  {25000.0f, "0595_Benchmark_to25000pts"},
        {25000.01f, "0596_Benchmark_MOREpts"},
    };
    // Each bound is checked on both sides: exactly the bound keeps the lower id, and 0.01 more
    // moves to the next.
    for (const auto& c : cases) EXPECT_EQ(BenchmarkBucketId(c.points), QLatin1String(c.id)) << c.points;
}

TEST(BenchmarkReport, FontSizesFollowTheTextSizeSelector)
{
    for (int i = 0; i < 4; ++i) {
        const SBenchmarkFontSizes s = BenchmarkFontSizes(i);
        EXPECT_EQ(s.small, i + 2);
        EXPECT_EQ(s.normal, i + 3);
        EXPECT_EQ(s.large, i + 4);
        EXPECT_EQ(s.title, i + 5);
    }
    SBenchmarkReportInput in = ReportInput();
    in.textSizeIndex = 2;
    // Index 2 gives normal size 5 for the heading and title size 7.
    const QString html = BuildBenchmarkReport(in, Identity()).html;
    EXPECT_TRUE(html.contains("<font size=\"5\"><u>")) << html.toStdString();   // heading: normal
    EXPECT_TRUE(html.contains("<font size=\"7\">Benchmark<br/>")) << html.toStdString();   // title
}

TEST(BenchmarkReport, BeforeAnyFrameOnlyHeadingTitleSystemAndDate)
{
    const SBenchmarkReport r = BuildBenchmarkReport(ReportInput(), Identity());
    EXPECT_FALSE(r.hasResult);
    EXPECT_TRUE(r.html.startsWith("<center><font size=\"3\"><u>VERSION_NAME ZALMO ZALMO VERSION_PRO - V"))
        << r.html.toStdString();
    // dd gives the day with a leading zero; the month name depends on the locale, so only the day
    // is checked.
    EXPECT_TRUE(r.html.contains("<font size=\"3\">Linux 6.1 - 8 logical cores<br/>07.")) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains(" 2026 - 14:05:09<br/><br/></font>")) << r.html.toStdString();
    // With no frames, neither phase blocks nor a result appear.
    EXPECT_FALSE(r.html.contains("Megapixel/Sekunde"));
    EXPECT_FALSE(r.html.contains("Ihr Ergebnis"));
    EXPECT_TRUE(r.html.endsWith("</font></center>"));
}

TEST(BenchmarkReport, SystemLineNamesTheDeviceOnlyInGpuMode)
{
    const struct
    {
        const char* device;
        int mode;
        const char* line;
    } cases[] = {
        {"", MP_CALCMODE_CPU, "Linux - 8 logical cores"},
        {"Radeon 9", MP_CALCMODE_OPENCL_GPU, "Linux - Radeon 9"},
        {"Radeon 9", MP_CALCMODE_CPU, "Linux - 8 logical cores"},
        {"Radeon 9", MP_CALCMODE_OPENCL_CPU, "Linux - 8 logical cores"},
        {"", MP_CALCMODE_OPENCL_GPU, "Linux - 8 logical cores"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BenchmarkSystemLine("Linux", c.device, c.mode, 8, Identity()), QLatin1String(c.line)) << c.line;
}

TEST(BenchmarkReport, PhaseSpeedsAndTheRunningPhaseHighlight)
{
    SBenchmarkReportInput in = ReportInput();
    in.statistics.count[0] = 10.0f;
    in.statistics.sum[0] = 1000.0f;   // 100 ms a frame
    in.statistics.count[1] = 1.0f;
    in.statistics.sum[1] = 100.0f;
    // 5000 is slot 1 in the half-open running test, even though BenchmarkStatisticsSlot gives -1
    // there.
    in.elapsedMs = 5000.0;   // the second phase's interval starts here: it is the running one
    const QString html = BuildBenchmarkReport(in, Identity()).html;
    // Both phases average 100 ms a frame, 1000 / 10 and 100 / 1, so both show 6.71.
    const QString first = "<font size=\"3\"><b>Strukturbeleuchtung</b><br/>  6.71 Megapixel/Sekunde<br/></font>"
                          "<font size=\"2\"><br/></font>";
    const QString second = "<font size=\"3\"><b>Geometrie</b><br/><font color=\"#4f0f0f\">  6.71 Megapixel/Sekunde"
                           "<br/></font></font><font size=\"2\"><br/></font>";
    EXPECT_TRUE(html.contains(first + second)) << html.toStdString();
    // Exactly one highlight, on the running phase.
    EXPECT_EQ(Count(html, "#4f0f0f"), 1);
    EXPECT_FALSE(html.contains("Details extrahieren"));   // no frames, no block

    in.elapsedMs = 4999.0;
    const QString earlier = BuildBenchmarkReport(in, Identity()).html;
    // At 4999 the first phase is the running one and carries the highlight.
    EXPECT_TRUE(earlier.contains("<b>Strukturbeleuchtung</b><br/><font color=\"#4f0f0f\">")) << earlier.toStdString();
}

TEST(BenchmarkReport, TheResultAppearsOnlyAfterTheRun)
{
    SBenchmarkReportInput in = ReportInput();
    in.statistics.count[0] = 1.0f;
    // One frame of 9.3085 ms gives about 72.09 MP/s, and x 9.80665 x 1.414 that is about 999.6
    // points.
    in.statistics.sum[0] = 9.3085f;   // 999.59 points: shown rounded to 1000, rated below 1000
    in.elapsedMs = 25000.0;
    // Exactly 25000 is not past the run, so there is no result yet.
    EXPECT_FALSE(BuildBenchmarkReport(in, Identity()).hasResult);
    in.elapsedMs = 25000.5;
    const SBenchmarkReport r = BuildBenchmarkReport(in, Identity());
    ASSERT_TRUE(r.hasResult);
    EXPECT_NEAR(r.points, 999.59f, 0.01f);
    // The two spaces around 1000 come from %6.0f padding and the space appended after it.
    EXPECT_TRUE(r.html.contains("<br/><font size=\"4\"><b>Ihr Ergebnis</b><br/>  1000  VERSION_NAME ZALMO-Marks<br/>"
                                "<img src=\":images/Star100.png\">"))
        << r.html.toStdString();
    EXPECT_EQ(Count(r.html, "Star100"), 1);
    EXPECT_EQ(Count(r.html, "Star000"), 4);
    EXPECT_TRUE(r.html.contains(" (1/5)<br/></font></center>"));
}

TEST(BenchmarkReport, FramesRebuildTheReportAtPhaseEdgesTheResultAndAFewTimesASecond)
{
    const struct
    {
        double t, last;
        bool resultShown, due;
    } cases[] = {
        {100.0, 0.0, false, false},        // inside the interval, same phase
        {249.9, 0.0, false, false},
        {250.0, 0.0, false, true},         // the interval has passed
        {4999.0, 4900.0, false, false},
        {5000.0, 4900.0, false, true},     // phase 2 starts: phase 1's final figure, the highlight moves
        {5001.0, 4999.0, false, true},
        {24999.0, 24990.0, false, false},
        {25000.0, 24990.0, false, true},   // the last phase closes
        {25000.5, 25000.0, false, true},   // the result appears at once
        {25000.5, 25000.0, true, false},
        {25249.9, 25000.0, true, false},   // the time line follows the interval until the cut-off
        {25250.0, 25000.0, false, false},  // the cut-off: never, even without the result shown
        {100.0, 24000.0, false, true},     // a new run
    };
    for (const auto& c : cases)
        EXPECT_EQ(BenchmarkReportDue(c.t, c.last, c.resultShown), c.due) << c.t << " after " << c.last;
}
