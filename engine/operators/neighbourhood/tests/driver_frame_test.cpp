// The driver frame, shown with a test-only operator: a kernel-weighted mean of each channel over the
// neighbourhood walk, computed into the scratch buffer and copied at the end.

#include "driver_frame.h"

#include "chromatic_aberration.h"
#include "engine_test_support.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "neighbourhood_test_support.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Tests the neighbourhood driver frame by running MeanDriver, a test-only operator that averages
// each channel with kernel weights over the frame's walk, and by calling the frame's planning,
// table, walk, progress and cancel helpers directly. MeanDriver follows the frame's order: it
// finds the radius and step, gets the scratch buffer, builds the wrap table in panorama mode and
// computes the geometry sets. It then fills the shared context g_mean, builds the kernel table,
// picks the plain or blending slice, runs the band passes and copies scratch to dst. The plan
// tests hand the frame slice functions that count rows, pixels or entries in global atomics, which
// each test points at its own vector first. FrameTest saves and restores the global engine state
// that the tests change.
constexpr int kComboRow = 1;
// Parameter row that MeanDriver hands to both MP_calcGeometrySets and MP_FrameBlendPixel, and that
// WorkerChoice fills with one geometry set.
constexpr int kGeometryRow = 2;

// Gives every test the same record. With method 0, opacity 100 % in row kComboRow and no geometry
// set, WorkerChoice shows this record picks the plain worker.
MP_Params baseParams()
{
    MP_Params p;
    // Zeroes the whole record, so every field not set below, including the slider p[0][0] and all
    // geometry rows, starts at 0.
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 4.0f;
    p.cpu_loopstep_mulitplier = 11.375f;
    p.unit_kernel_multiplier = 0.5f;
    p.p[kComboRow][1] = 100.0f;
    return p;
}

// Frame context that also carries generalOnly, which columns() reads to force the general walk at
// every column.
struct MeanContext : MP_FrameContext {
    bool generalOnly = false;   // skip the interior fast path
};
// The one context that every MeanDriver call overwrites and that the slices read through
// t.context. Calls therefore run one at a time.
MeanContext g_mean;
// Block storage that MP_FrameBlock fills, giving the slices their TaskFuncParams.
TaskFuncParams g_meanBlock{};

// Sums weight and weighted channels for each sample the walk visits, with the weight taken from
// MP_KernelTableAt(ky, kx). It returns the weighted mean in 0..65535 units. For example, weights 1
// and 3 on red 0 and 400 give 1200 / 4 = 300.
template <bool Interior>
MP_Color3f meanAt(const MeanContext& c, const MP_Params* p, int x, int y)
{
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    auto add = [&](int kx, int ky, int col, int row) {
        const float w = MP_KernelTableAt(ky, kx);
        // Pixel offset 3 × (row × width + col) is formed in size_t, so large images do not
        // overflow int.
        const unsigned short* px = c.sourcePixels + 3 * (std::size_t(row) * c.width + col);
        sw += w;
        sr += w * float(px[0]);
        sg += w * float(px[1]);
        sb += w * float(px[2]);
    };
    if (Interior)
        MP_FrameWalkInterior(c, p, x, y, add);
    else
        MP_FrameWalk(c, p, x, y, add);
    // Written as a negated comparison so that a zero sum and a NaN sum both give black rather than
    // a division.
    if (!(sw > 0.0f))
        return {0.0f, 0.0f, 0.0f};
    return {sr / sw, sg / sw, sb / sw};
}

// Asks the frame for the interior column range [a, b) for this width and the largest half width.
// Only columns in that range take the interior walk, and none do when generalOnly is set.
template <class Fn>
void columns(const MeanContext& c, const MP_Params* p, Fn&& fn)
{
    int a, b;
    MP_FrameInteriorColumns(c.width, MP_FrameMaxHalfWidth(p), &a, &b);
    for (int x = 0; x < c.width; ++x) {
        const bool interior = !c.generalOnly && x >= a && x < b;
        fn(x, interior);
    }
}

// Writes each row from t.start to t.end into c.imagePixels, the scratch buffer, and never into the
// source. Neighbours read later in the pass therefore see the original pixels, which is why
// in-place and out-of-place runs agree.
void MeanPlainSlice(TaskFuncParams t)
{
    const MeanContext& c = *static_cast<const MeanContext*>(t.context);
    for (int y = t.start; y < t.end; ++y)
        columns(c, t.params, [&](int x, bool interior) {
            const MP_Color3f m = interior ? meanAt<true>(c, t.params, x, y) : meanAt<false>(c, t.params, x, y);
            unsigned short* d = c.imagePixels + 3 * (std::size_t(y) * c.width + x);
            d[0] = MP_FrameStore16(m.r);
            d[1] = MP_FrameStore16(m.g);
            d[2] = MP_FrameStore16(m.b);
        });
}

// Lets MP_FrameBlendPixel combine source and scratch for each pixel. The lambda ignores its
// argument and returns the mean scaled to 0..1 by dividing by 65535.
void MeanBlendSlice(TaskFuncParams t)
{
    const MeanContext& c = *static_cast<const MeanContext*>(t.context);
    for (int y = t.start; y < t.end; ++y)
        columns(c, t.params, [&](int x, bool interior) {
            const std::size_t i = 3 * (std::size_t(y) * c.width + x);
            MP_FrameBlendPixel(c, t.params, kGeometryRow, x, y, c.sourcePixels + i, c.imagePixels + i,
                               [&](MP_Color3f) {
                                   const MP_Color3f m = interior ? meanAt<true>(c, t.params, x, y)
                                                                 : meanAt<false>(c, t.params, x, y);
                                   return MP_Color3f{m.r / 65535.0f, m.g / 65535.0f, m.b / 65535.0f};
                               });
        });
}

// Rows: 0 radius slider · 1 layer method, opacity % · 2 geometry sets. lx prepared by the caller.
int MeanDriver(int width, int height, unsigned short* src, unsigned short* dst, MP_Params* params,
               MP_ProgressCadence cadence = MP_ProgressCadence::EveryPass, bool generalOnly = false)
{
    // An empty image returns success at once, before any buffer, table or context is touched.
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    int step = 1;
    float scale = 0.0f;
    // Radius and step come from slider row 0. Scale is the factor that the kernel table pass
    // applies to squared distance.
    const int r = MP_FrameKernelRadius(params, params->p[0][0], &step, &scale);
    // Six bytes per pixel, three 16-bit channels, formed in 64 bits by MP_FrameImageBytes.
    const std::size_t bytes = MP_FrameImageBytes(width, height, 6);
    unsigned short* scratch = MP_GetBuffer(bytes);
    if (!scratch)
        return MP_OUTOFMEMORY;
    MP_FrameWrapTable wrap;
    const int panorama = MP_UI_GetPanoramaMode() != 0;
    // The wrap table is built only in panorama mode. A failed build returns MP_OUTOFMEMORY before
    // any pass runs.
    if (panorama && !wrap.build(width))
        return MP_OUTOFMEMORY;
    // Geometry sets are computed into params before MP_FrameSetLayerBlend reads them to choose the
    // worker.
    MP_calcGeometrySets(width, height, kGeometryRow, params);
    MeanContext& c = g_mean;
    c.width = width;
    c.height = height;
    c.loopStep = step;
    // Builds MP_KernelTable for radius r and scale, and sets c.kernelRadius to r, as the kernel
    // table test checks. Width, height and loopStep are already set on the context at this point.
    MP_FrameRunKernelTablePass(&c, params, r, scale);
    c.sourcePixels = src;
    c.imagePixels = scratch;
    c.panorama = panorama;
    c.wrapColumns = wrap.columns();
    c.generalOnly = generalOnly;
    // Blending is chosen when the method is not 0, the opacity is below 100 % or a geometry set
    // exists.
    const bool blended = MP_FrameSetLayerBlend(&c, params, kComboRow);
    MP_FrameRunBandPasses(blended ? MeanBlendSlice : MeanPlainSlice, MP_FrameBlock(&g_meanBlock, &c, params), height,
                          cadence);
    // The wrap table is destroyed on return, so the shared context must not keep a pointer into
    // it.
    c.wrapColumns = nullptr;
    // Copies scratch to dst. The cancel test shows dst keeps its contents when abort is set.
    MP_FrameCopyResult(dst, scratch, bytes);
    return MP_SUCCESS;
}

// Seeded, so every run gives the same uniform 0..65535 values in all three channels.
std::vector<unsigned short> noiseImage(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, 65535);
    std::vector<unsigned short> img(std::size_t(width) * height * 3);
    for (auto& v : img) v = static_cast<unsigned short>(d(gen));
    return img;
}

// Restores the engine settings and the frame's thread count a test changes.
class FrameTest : public ::testing::Test {
protected:
    // Saves panorama mode, the abort flag and the progress context, which several tests change.
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_panorama = MP_UI_GetPanoramaMode();
        m_abort = MP_UI_GetAbort();
        m_progress = MP_DriverProgressContext;
    }
    // Restores what SetUp saved, resets the thread count with 0 and clears the scratch buffer that
    // MP_GetBuffer handed out.
    void TearDown() override
    {
        MP_UI_SetPanoramaMode(m_panorama);
        MP_UI_SetAbort(m_abort);
        MP_FrameSetThreadCount(0);
        MP_DriverProgressContext = m_progress;
        MP_ClearBuffer();
    }
    int m_panorama = 0;
    int m_abort = 0;
    MP_DriverProgress m_progress{};
};

// ---- Radius and step --------------------------------------------------------------------------------------

TEST_F(FrameTest, KernelRadiusStepAndWeightScale)
{
    struct Case {
        const char* what;
        float slider, psf, ukm;
        int r, step;
        float scale;
    };
    // In every row, scale is 65535 / (2 r²), for example 65535 / (2 × 120²) = 65535 / 28800. The
    // radius is cut back to the step grid as raw − raw mod step: 125 on step 12 gives 120, and 500
    // on step 46 gives 460.
    const Case cases[] = {
        {"slider 0 still gives radius 1", 0.0f, 1.0f, 0.5f, 1, 1, 32767.5f},
        {"125 rounded down to the step grid", 0.5f, 1.0f, 0.5f, 120, 12, 65535.0f / 28800.0f},
        {"half preview scale", 0.5f, 0.5f, 0.5f, 60, 6, 65535.0f / 7200.0f},
        {"1000 limited to 500 before the step", 1.0f, 1.0f, 2.0f, 460, 46, 65535.0f / 423200.0f},
        {"a preset slider above 1 is limited too", 3.0f, 1.0f, 0.5f, 460, 46, 65535.0f / 423200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = baseParams();
        p.previewscalingfactor = c.psf;
        p.unit_kernel_multiplier = c.ukm;
        int step = -1;
        float scale = -1.0f;
        EXPECT_EQ(MP_FrameKernelRadius(&p, c.slider, &step, &scale), c.r);
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(scale, c.scale);
    }
    MP_Params p = baseParams();
    int step = 0;
    float scale = 0.0f;
    MP_FrameKernelRadius(&p, 0.5f, &step, &scale);
    // Checks the same default-record case against the decimal value of 65535 / 28800.
    EXPECT_NEAR(scale, 2.2755208f, 1e-6f);
}

TEST_F(FrameTest, KernelRadiusSurvivesBadRecords)
{
    struct Case {
        const char* what;
        float slider;
        int loopstep;
        float multiplier;
        int r, step;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad slider, NaN, infinite or negative, ends at radius 1 and step 1 instead of an error.
    const Case cases[] = {
        {"NaN slider", nan, 1, 11.375f, 1, 1},
        {"infinite slider", inf, 1, 11.375f, 1, 1},
        {"negative slider", -0.5f, 1, 11.375f, 1, 1},
        {"loopstep 0 with radius 0: step at least 1", 0.0f, 0, 11.375f, 1, 1},
        // 10 = trunc(0.04 * 250); step 1 + 10 / 1; 10 - 10 mod 11 = 0, which becomes 1
        {"multiplier below 1 counts as 1", 0.04f, 1, 0.5f, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = baseParams();
        p.loopstep = c.loopstep;
        p.cpu_loopstep_mulitplier = c.multiplier;
        int step = -1;
        // Passes nullptr for scale, so MP_FrameKernelRadius must accept a missing scale pointer.
        const int r = MP_FrameKernelRadius(&p, c.slider, &step, nullptr);
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(r, c.r);
    }
}

// ---- Plans -----------------------------------------------------------------------------------------------

std::atomic<int> g_tasks{0};
// Row counters for the slice being tested. Each test points this at its own vector and sets it
// back to nullptr at the end.
std::vector<std::atomic<int>>* g_rowHits = nullptr;

// Counts the tasks started and marks each row in [t.start, t.end). A count above 1 in any row
// means overlapping bands.
void CountRowsSlice(TaskFuncParams t)
{
    g_tasks.fetch_add(1);
    for (int y = t.start; y < t.end; ++y) (*g_rowHits)[y].fetch_add(1);
}

void NoOpSliceForSplit(TaskFuncParams) {}

TEST_F(FrameTest, BandPassesCoverEveryRowOnceAndSkipEmptyBands)
{
    struct Case {
        int threads, height, passes, maxTasks;
    };
    // {threads, height, passes, tasks}. The counts fit max(1, trunc(height / (64 × threads)))
    // passes, for example 5000 rows on 32 threads gives 2. Five rows on 16 threads start only 5
    // tasks because empty bands are skipped.
    const Case cases[] = {{32, 100, 1, 32}, {32, 5000, 2, 64}, {16, 5, 1, 5}, {1, 581, 9, 9}, {3, 67, 1, 3}};
    // Progress step 0, offset 0, scale 1, so the reports are the plain fraction of rows done.
    MP_DriverProgressContext = {0, 0.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, height " << c.height);
        MP_FrameSetThreadCount(c.threads);
        std::vector<std::atomic<int>> hits(c.height);
        g_rowHits = &hits;
        g_tasks = 0;
        HDRProgressTestSink sink;
        MP_FrameRunBandPasses(CountRowsSlice, TaskFuncParams{}, c.height, MP_ProgressCadence::EveryPass);
        EXPECT_EQ(sink.records().size(), c.passes);   // one report per pass
        EXPECT_EQ(g_tasks.load(), c.maxTasks);
        for (int y = 0; y < c.height; ++y) ASSERT_EQ(hits[y].load(), 1) << "row " << y;
    }
    g_rowHits = nullptr;
}

// The split passes: every row once, bands cut into chunks of at least the given rows (at most 16 a band,
// none with one thread), and the reports of the plain band passes, value for value.
TEST_F(FrameTest, SplitBandPassesCoverEveryRowOnceWithTheReportsOfTheBandPasses)
{
    struct Case {
        int threads, height, minimumRows, tasks;
    };
    const Case cases[] = {
        {8, 866, 4, 128},    // one pass of 8 bands of 108 rows: 27 chunks each, limited to 16
        {8, 866, 40, 16},    // 2 chunks of 54 rows each
        {8, 20, 4, 8},       // bands of 2 or 3 rows stay whole
        {1, 581, 4, 9},      // one thread: the 9 passes' bands as they are
        {3, 5000, 7, 702},   // 26 passes of 3 bands of 64 or 65 rows: 9 chunks each
        {16, 5, 4, 5},       // more threads than rows
    };
    // A nonzero offset and a scale below 1 make the comparison with the plain passes check the
    // mapped values, not only the fractions.
    MP_DriverProgressContext = {2, 0.1f, 0.8f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, height " << c.height);
        MP_FrameSetThreadCount(c.threads);
        HDRProgressTestSink plainSink;
        // Reference run: the plain band passes with a no-op slice give the reports that the split
        // passes must repeat.
        MP_FrameRunBandPasses(NoOpSliceForSplit, TaskFuncParams{}, c.height, MP_ProgressCadence::EveryPass);
        const auto plain = plainSink.records();
        std::vector<std::atomic<int>> hits(c.height);
        g_rowHits = &hits;
        g_tasks = 0;
        HDRProgressTestSink sink;
        MP_FrameRunSplitBandPasses(CountRowsSlice, TaskFuncParams{}, c.height, MP_ProgressCadence::EveryPass,
                                   c.minimumRows);
        EXPECT_EQ(g_tasks.load(), c.tasks);
        for (int y = 0; y < c.height; ++y) ASSERT_EQ(hits[y].load(), 1) << "row " << y;
        const auto split = sink.records();
        ASSERT_EQ(split.size(), plain.size());
        for (qsizetype i = 0; i < split.size(); ++i) {
            EXPECT_EQ(split[i].message.step, plain[i].message.step);
            EXPECT_EQ(split[i].message.progress, plain[i].message.progress);
        }
    }
    g_rowHits = nullptr;
}

// ---- Column-split passes ------------------------------------------------------------------------------

std::vector<std::atomic<int>>* g_pixelHits = nullptr;
int g_splitWidth = 0;
std::atomic<int> g_badSplit{0};

// Flags a task whose index lies outside [0, count) or whose count differs from threads ×
// MP_TasksPerThread. It then marks the columns index, index + count, and so on, in each row of its
// band.
void CountPixelsSlice(TaskFuncParams t)
{
    g_tasks.fetch_add(1);
    if (t.index < 0 || t.index >= t.count || t.count != MP_FrameThreadCount() * MP_TasksPerThread)
        g_badSplit.fetch_add(1);
    for (int y = t.start; y < t.end; ++y)
        for (int x = t.index; x < g_splitWidth; x += t.count)
            (*g_pixelHits)[std::size_t(y) * std::size_t(g_splitWidth) + std::size_t(x)].fetch_add(1);
}

// Every pixel exactly once through the j, j + C, ... column split; tasks owning no column are not started,
// and the passes report end / height after each of them.
TEST_F(FrameTest, ColumnSplitPassesCoverEveryPixelOnce)
{
    struct Case {
        int width, height, threads;
        int tasks;                      // started
        std::vector<float> reports;     // progress after each pass, offset 0, scale 1
    };
    // {width, height, threads, tasks started, reports}. Two columns on 8 threads start 2 tasks,
    // because tasks whose index is at or past the width own no column.
    const Case cases[] = {
        {67, 45, 1, 1, {1.0f}},
        {67, 45, 3, 3, {1.0f}},
        {67, 45, 8, 8, {1.0f}},
        {5, 301, 3, 3, {1.0f}},                                    // 301 / 192: one pass
        {2, 7, 8, 2, {1.0f}},                                      // two columns: two tasks
        {1, 1, 3, 1, {1.0f}},
        {13, 200, 1, 3, {66.0f / 200.0f, 133.0f / 200.0f, 1.0f}},   // P = 3: rows 0..66..133..200
        {9, 1031, 8, 16, {515.0f / 1031.0f, 1.0f}},                 // P = 2 of 8 tasks
    };
    MP_DriverProgressContext = {0, 0.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.threads << " threads");
        MP_FrameSetThreadCount(c.threads);
        std::vector<std::atomic<int>> hits(std::size_t(c.width) * std::size_t(c.height));
        g_pixelHits = &hits;
        g_splitWidth = c.width;
        g_tasks = 0;
        g_badSplit = 0;
        HDRProgressTestSink sink;
        MP_FrameRunColumnSplitPasses(CountPixelsSlice, TaskFuncParams{}, c.width, c.height,
                                     MP_ProgressCadence::EveryPass);
        EXPECT_EQ(g_tasks.load(), c.tasks);
        EXPECT_EQ(g_badSplit.load(), 0);
        for (std::size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].load(), 1) << "pixel " << i;
        const auto reports = sink.records();
        ASSERT_EQ(reports.size(), qsizetype(c.reports.size()));
        for (qsizetype i = 0; i < reports.size(); ++i)
            EXPECT_FLOAT_EQ(reports[i].message.progress, c.reports[std::size_t(i)]) << "pass " << i;
    }
    g_pixelHits = nullptr;

    // Nothing starts for an empty image.
    g_tasks = 0;
    // A zero width and then a zero height: neither call may start a task.
    MP_FrameRunColumnSplitPasses(CountPixelsSlice, TaskFuncParams{}, 0, 10, MP_ProgressCadence::EveryPass);
    MP_FrameRunColumnSplitPasses(CountPixelsSlice, TaskFuncParams{}, 10, 0, MP_ProgressCadence::EveryPass);
    EXPECT_EQ(g_tasks.load(), 0);
}

std::vector<std::atomic<int>>* g_entryHits = nullptr;
std::atomic<int> g_maxEnd{0};

// Marks each entry in [t.start, t.end) and raises g_maxEnd to t.end. On failure
// compare_exchange_weak reloads seen, and the loop stops once seen is at least t.end.
void CountEntriesSlice(TaskFuncParams t)
{
    for (int i = t.start; i < t.end; ++i) (*g_entryHits)[i].fetch_add(1);
    int seen = g_maxEnd.load();
    while (t.end > seen && !g_maxEnd.compare_exchange_weak(seen, t.end)) {
    }
    g_tasks.fetch_add(1);
}

// The table pass must touch entries 0..65535 once each, in one task per thread, and end exactly at
// 65536.
TEST_F(FrameTest, TablePassWritesEveryEntryOnceUpTo65536)
{
    for (int threads : {1, 3, 7, 32}) {
        SCOPED_TRACE(threads);
        MP_FrameSetThreadCount(threads);
        std::vector<std::atomic<int>> hits(65536);
        g_entryHits = &hits;
        g_maxEnd = 0;
        g_tasks = 0;
        MP_FrameRunTablePass(CountEntriesSlice, TaskFuncParams{});
        EXPECT_EQ(g_maxEnd.load(), 65536);
        EXPECT_EQ(g_tasks.load(), threads);
        for (int i = 0; i < 65536; ++i) ASSERT_EQ(hits[i].load(), 1) << "entry " << i;
    }
    g_entryHits = nullptr;
}

TEST_F(FrameTest, LuminancePassIsOnePassOfCBands)
{
    MP_FrameSetThreadCount(4);
    std::vector<std::atomic<int>> hits(1000);
    g_rowHits = &hits;
    g_tasks = 0;
    MP_FrameRunLuminancePass(CountRowsSlice, TaskFuncParams{}, 1000);   // the band plan would make 3 passes
    EXPECT_EQ(g_tasks.load(), 4 * MP_TasksPerThread);
    for (int y = 0; y < 1000; ++y) ASSERT_EQ(hits[y].load(), 1);
    g_rowHits = nullptr;
}

// ---- Kernel table ----------------------------------------------------------------------------------------

TEST_F(FrameTest, KernelTablePassCoversTheHalfWidthsWithTheWeightsOfR)
{
    MP_Params p = baseParams();
    MP_calcKernelWidths(125, &p);
    ASSERT_EQ(p.lx_max, 125);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN marks every entry that the pass leaves untouched.
    std::fill(std::begin(MP_KernelTable), std::end(MP_KernelTable), nan);
    MP_FrameContext c;
    const float scale = 65535.0f / 28800.0f;
    MP_FrameRunKernelTablePass(&c, &p, 120, scale);
    EXPECT_EQ(c.kernelRadius, 120);   // r again before the band passes
    for (int ky = -125; ky <= 125; ++ky)
        for (int kx = -125; kx <= 125; ++kx) {
            // Expected weight is MP_ExpTable at trunc((kx² + ky²) × scale), capped at 65535. For
            // example, (0, 125) gives 15625 × 65535 / 28800 = 35555.0, and (125, 125) gives 71110,
            // which is capped.
            const double product = double(kx * kx + ky * ky) * double(scale);
            const int index = product >= 65535.0 ? 65535 : int(product);
            ASSERT_EQ(MP_KernelTableAt(ky, kx), MP_ExpTable[index]) << ky << ", " << kx;
        }
    EXPECT_EQ(MP_KernelTableAt(0, 125), MP_ExpTable[35555]);
    EXPECT_EQ(MP_KernelTableAt(125, 125), MP_ExpTable[65535]);
    // Entries just past lx_max 125 stay NaN. The pass fills the half widths up to lx_max, not up
    // to r 120.
    EXPECT_TRUE(std::isnan(MP_KernelTableAt(0, 126)));
    EXPECT_TRUE(std::isnan(MP_KernelTableAt(126, 0)));
    EXPECT_TRUE(std::isnan(MP_KernelTableAt(-126, -126)));
}

// ---- Walk ------------------------------------------------------------------------------------------------

TEST_F(FrameTest, WalkBounds)
{
    int a = 0, b = 0;
    // Arguments: position, radius, step, size, then a flag. At row 5 with the flag 0, the top
    // bound −5 rises to the first grid offset from −120, which is 0. With the flag 1 it stays at
    // −5.
    MP_FrameWalkRows(5, 120, 12, 1000, 0, &a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 120);
    MP_FrameWalkRows(5, 120, 12, 1000, 1, &a, &b);
    EXPECT_EQ(a, -5);   // off the grid
    EXPECT_EQ(b, 120);
    MP_FrameWalkRows(995, 120, 12, 1000, 0, &a, &b);
    // Bottom bound is clipped to the last row, 999 − 995 = 4, without snapping to the grid.
    EXPECT_EQ(b, 4);
    EXPECT_EQ(a, -120);
    MP_FrameWalkColumns(3, 125, 12, 1000, 0, &a, &b);
    // −3 rises to −125 + 12 × 11 = 7, the first grid column at or above it. With the flag 1 the
    // bound stays at −125.
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 125);
    MP_FrameWalkColumns(3, 125, 12, 1000, 1, &a, &b);
    EXPECT_EQ(a, -125);
    EXPECT_EQ(b, 125);
    MP_FrameWalkColumns(990, 125, 12, 1000, 0, &a, &b);
    // The right bound is 999 − 990 = 9, clipped and not snapped, although the grid from −125 would
    // give 7.
    EXPECT_EQ(b, 9);
}

TEST_F(FrameTest, WrapTableIsATrueModuloForNarrowImages)
{
    // Widths 1 and 3 make ±500 span many multiples of the width, so every entry must be a true
    // modulo in [0, width).
    for (int width : {1, 3, 37, 1200}) {
        SCOPED_TRACE(width);
        MP_FrameWrapTable wrap;
        ASSERT_TRUE(wrap.build(width));
        for (int x = 0; x < width; ++x)
            for (int dx = -500; dx <= 500; dx += 7) {
                const int expected = (((x + dx) % width) + width) % width;
                ASSERT_EQ(wrap.columns()[x + dx], expected);
            }
    }
    // Forces an allocation failure, after which build must report false and leave columns() null.
    MP_TestFailAllocations(1);
    MP_FrameWrapTable failing;
    EXPECT_FALSE(failing.build(10));
    EXPECT_EQ(failing.columns(), nullptr);
    MP_TestFailAllocations(0, 0);
}

// Offsets an interior pixel samples, by plain arithmetic: rows -r, -r + step, ..., columns -lx, -lx + step...
bool sampledOffset(const MP_Params& p, int r, int step, int kx, int ky)
{
    // A row offset is sampled only on the grid −r, −r + step, and so on. For example, r 12 and
    // step 2 reject ky −11 because (−11 + 12) mod 2 is 1.
    if (ky < -r || ky > r || (ky + r) % step != 0)
        return false;
    // lx is stored with offset 500, so ky from −500 to 500 indexes it.
    const int lx = p.lx[500 + ky];
    return kx >= -lx && kx <= lx && (kx + lx) % step == 0;
}

TEST_F(FrameTest, ImpulseFootprintShowsExactlyTheWalkOffsets)
{
    const int w = 61, h = 61, px = 30, py = 30;
    MP_Params p = baseParams();
    p.p[0][0] = 12.0f / 250.0f;   // r = trunc(12) -> step 2, r 12
    MP_calcKernelWidths(12, &p);
    int step = 0;
    const int r = MP_FrameKernelRadius(&p, p.p[0][0], &step, nullptr);
    ASSERT_EQ(r, 12);
    ASSERT_EQ(step, 2);
    // dst starts at 7, so a pixel the driver never wrote would fail the "> 0" check for offsets
    // that are not sampled.
    std::vector<unsigned short> src(std::size_t(w) * h * 3, 0), dst(src.size(), 7);
    src[3 * (py * w + px)] = 65535;
    ASSERT_EQ(MeanDriver(w, h, src.data(), dst.data(), &p), MP_SUCCESS);
    // Pixel (x, y) sees the impulse when the impulse lies at offset (px - x, py - y) of its walk.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool expected = sampledOffset(p, r, step, px - x, py - y);
            // Only red is checked. The impulse is red alone, and every other source value is 0.
            ASSERT_EQ(dst[3 * (y * w + x)] > 0, expected) << x << ", " << y;
        }
}

TEST_F(FrameTest, PanoramaWrapsColumnsButNeverRows)
{
    const int w = 40, h = 30;
    MP_Params p = baseParams();
    // Radius 3 keeps both impulses within reach of the pixels checked below.
    p.p[0][0] = 3.0f / 250.0f;
    MP_calcKernelWidths(3, &p);
    std::vector<unsigned short> src(std::size_t(w) * h * 3, 0);
    src[3 * (10 * w + (w - 1))] = 65535;   // right edge, row 10
    src[3 * (0 * w + 20)] = 65535;          // top edge, column 20
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MP_UI_SetPanoramaMode(mode);
        std::vector<unsigned short> dst(src.size(), 0);
        ASSERT_EQ(MeanDriver(w, h, src.data(), dst.data(), &p), MP_SUCCESS);
        EXPECT_EQ(dst[3 * (10 * w + 0)] > 0, mode == 1);   // leftmost column sees the rightmost
        EXPECT_EQ(dst[3 * ((h - 1) * w + 20)], 0);          // the bottom row never sees the top
        // Row 1 lies within radius 3 of the top impulse, so it must see it in both modes.
        EXPECT_GT(dst[3 * (1 * w + 20)], 0);
    }
}

TEST_F(FrameTest, FastPathEqualsGeneralWalk)
{
    const int w = 37, h = 23;
    const std::vector<unsigned short> src = noiseImage(w, h, 11);
    for (int radius : {3, 12, 60}) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "r " << radius << " panorama " << mode);
            MP_UI_SetPanoramaMode(mode);
            MP_Params p = baseParams();
            p.p[0][0] = float(radius) / 250.0f;
            MP_calcKernelWidths(radius, &p);
            std::vector<unsigned short> fast(src.size()), general(src.size());
            std::vector<unsigned short> in = src;
            ASSERT_EQ(MeanDriver(w, h, in.data(), fast.data(), &p), MP_SUCCESS);
            // Same source and record, but with generalOnly set, so every column takes
            // MP_FrameWalk. The outputs must match bit for bit.
            ASSERT_EQ(MeanDriver(w, h, in.data(), general.data(), &p, MP_ProgressCadence::EveryPass, true),
                      MP_SUCCESS);
            EXPECT_EQ(fast, general);
        }
    }
}

TEST_F(FrameTest, OneThreadEqualsManyAndInPlaceEqualsOutOfPlace)
{
    const int w = 67, h = 45;
    const std::vector<unsigned short> src = noiseImage(w, h, 5);
    MP_Params p = baseParams();
    p.p[0][0] = 0.04f;   // r 10 (step 1 + 10/11 = 1)
    MP_calcKernelWidths(10, &p);
    MP_FrameSetThreadCount(1);
    std::vector<unsigned short> in = src, one(src.size());
    ASSERT_EQ(MeanDriver(w, h, in.data(), one.data(), &p), MP_SUCCESS);
    MP_FrameSetThreadCount(7);
    std::vector<unsigned short> many(src.size());
    ASSERT_EQ(MeanDriver(w, h, in.data(), many.data(), &p), MP_SUCCESS);
    EXPECT_EQ(one, many);
    std::vector<unsigned short> inPlace = src;
    // Source and destination are the same buffer. It gives the same result because the passes
    // write to scratch and only the final copy touches dst.
    ASSERT_EQ(MeanDriver(w, h, inPlace.data(), inPlace.data(), &p), MP_SUCCESS);
    EXPECT_EQ(inPlace, one);
    // Guards against a driver that merely copies its input.
    EXPECT_NE(one, src);
}

// ---- Worker choice and output rule -------------------------------------------------------------------------

TEST_F(FrameTest, WorkerChoice)
{
    struct Case {
        const char* what;
        float method, opacity;
        bool geometry;
        bool blended;
    };
    const Case cases[] = {
        {"method 0, 100 %, no geometry", 0.0f, 100.0f, false, false},
        {"opacity 99 % alone", 0.0f, 99.0f, false, true},
        {"method 1 alone", 1.0f, 100.0f, false, true},
        {"one geometry set", 0.0f, 100.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = baseParams();
        p.p[kComboRow][0] = c.method;
        p.p[kComboRow][1] = c.opacity;
        if (c.geometry) {
            // Eight values of one geometry set in kGeometryRow, enough to turn blending on by
            // itself.
            const float set[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
            std::copy(set, set + 8, p.p[kGeometryRow]);
        }
        ASSERT_EQ(MP_calcGeometrySets(20, 20, kGeometryRow, &p), MP_SUCCESS);
        MP_FrameContext ctx;
        EXPECT_EQ(MP_FrameSetLayerBlend(&ctx, &p, kComboRow), c.blended);
        // MP_FrameChooseWorker must agree with the flag that MP_FrameSetLayerBlend returned.
        EXPECT_EQ(MP_FrameChooseWorker(ctx, MeanPlainSlice, MeanBlendSlice),
                  c.blended ? MeanBlendSlice : MeanPlainSlice);
    }
}

TEST_F(FrameTest, PixelOutsideTheGeometryIsWrittenThroughTheTruncatingRoundTrip)
{
    const int w = 6;
    MP_Params p = baseParams();
    p.p[0][0] = 0.0f;   // r 1
    MP_calcKernelWidths(1, &p);
    // One small hard set far in the corner: the pixels of this row weigh 0.
    const float set[8] = {1.0f, 0.01f, 0.01f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f};
    std::copy(set, set + 8, p.p[kGeometryRow]);
    const unsigned short in[6] = {0, 1, 256, 32767, 32768, 65535};
    // Values pass through a truncating conversion: 1 becomes 0, 256 becomes 255 and 32768 becomes
    // 32767, while 0, 32767 and 65535 survive.
    const unsigned short out[6] = {0, 0, 255, 32767, 32767, 65535};
    std::vector<unsigned short> tall(3 * w * 100, 0);
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < 3; ++k) tall[3 * (50 * w + x) + k] = in[x];   // row 50, far from the corner set
    std::vector<unsigned short> tallDst(tall.size(), 1234);
    ASSERT_EQ(MeanDriver(w, 100, tall.data(), tallDst.data(), &p), MP_SUCCESS);
    // Confirms the geometry path was active, since the result is only meaningful when blending
    // ran.
    ASSERT_NE(p.geometry_needed, 0);
    for (int x = 0; x < w; ++x) {
        SCOPED_TRACE(in[x]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tallDst[3 * (50 * w + x) + k], out[x]);
    }
}

// ---- Progress and cancel -----------------------------------------------------------------------------------

void NoOpSlice(TaskFuncParams) {}

TEST_F(FrameTest, ProgressReportsAfterPassesOfTheCadence)
{
    MP_FrameSetThreadCount(1);
    // One thread, so each of the 9 passes is one band.
    const int height = 64 * 9 + 5;   // 9 passes of one band
    MP_DriverProgressContext = {3, 0.25f, 0.5f};
    struct Case {
        MP_ProgressCadence cadence;
        int every;
    };
    for (const Case& c : {Case{MP_ProgressCadence::EveryPass, 1}, Case{MP_ProgressCadence::EveryFourthPass, 4},
                          Case{MP_ProgressCadence::EveryEighthPass, 8}}) {
        SCOPED_TRACE(c.every);
        HDRProgressTestSink sink;
        MP_FrameRunBandPasses(NoOpSlice, TaskFuncParams{}, height, c.cadence);
        std::vector<float> expected;
        // Reports come after passes 0, every, 2 × every, and so on. Pass i ends at trunc(height ×
        // (i + 1) / 9) up to rounding, so with every 4 the ends are 64, 322 and 581.
        for (int i = 0; i < 9; i += c.every) {
            const int end = int(std::trunc(double(height) / 9.0 + double(i) / 9.0 * height));
            expected.push_back(0.25f + 0.5f * float(end) / float(height));
        }
        const auto records = sink.records();
        ASSERT_EQ(records.size(), qsizetype(expected.size()));
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].call, HDRProgressTestSink::UpdateProgressCall);
            EXPECT_EQ(records[i].message.step, 3);
            EXPECT_NEAR(records[i].message.progress, expected[std::size_t(i)], 1e-6f);
        }
    }
    HDRProgressTestSink sink;
    // Forty rows make a single pass, which still reports once at offset + scale.
    MP_FrameRunBandPasses(NoOpSlice, TaskFuncParams{}, 40, MP_ProgressCadence::EveryEighthPass);
    ASSERT_EQ(sink.records().size(), 1);
    EXPECT_FLOAT_EQ(sink.records()[0].message.progress, 0.75f);   // offset + scale
}

TEST_F(FrameTest, CancelledRunLeavesDstAlone)
{
    const int w = 16, h = 16;
    const std::vector<unsigned short> src = noiseImage(w, h, 3);
    MP_Params p = baseParams();
    MP_calcKernelWidths(1, &p);
    std::vector<unsigned short> in = src, dst(src.size(), 4321);
    MP_UI_SetAbort(1);
    // Cancelling is not an error: the driver still returns MP_SUCCESS.
    EXPECT_EQ(MeanDriver(w, h, in.data(), dst.data(), &p), MP_SUCCESS);
    MP_UI_SetAbort(0);
    EXPECT_EQ(dst, std::vector<unsigned short>(src.size(), 4321));
    EXPECT_EQ(in, src);
}

TEST_F(FrameTest, ImageBytesAreFormedIn64Bits)
{
    // 100000 × 100000 × 6 = 6 × 10¹⁰, beyond the 32-bit range. Zero or negative sizes give 0
    // bytes.
    EXPECT_EQ(MP_FrameImageBytes(100000, 100000, 6), std::size_t(60000000000ULL));
    EXPECT_EQ(MP_FrameImageBytes(0, 10, 6), 0u);
    EXPECT_EQ(MP_FrameImageBytes(10, -1, 6), 0u);
}

}   // namespace

// ---- Shared table workers -------------------------------------------------------------------------------

namespace {

TEST_F(FrameTest, PowTableSliceAndCacheInvalidation)
{
    MP_Params p = baseParams();
    MP_FrameContext ctx;
    ctx.powExponent = 1.0f;
    // Builds the cached curve first, so the check below can tell whether the pass marked that
    // cache stale.
    MP_calcPowTable(0.25f);   // the cached builder's curve, to be replaced and marked stale
    MP_FrameRunPowTablePass(MP_FrameBlock(&g_meanBlock, &ctx, &p));
    // Exponent 1 gives the linear table, i / 65535, with 1.5259022e-05 standing for 1 / 65535.
    for (int i : {0, 1, 1000, 32768, 65535}) EXPECT_EQ(MP_PowTable[i], float(i) * 1.5259022e-05f) << i;
    ctx.powExponent = 2.0f;
    MP_FrameRunPowTablePass(MP_FrameBlock(&g_meanBlock, &ctx, &p));
    EXPECT_NEAR(MP_PowTable[65535], 1.0f, 1e-6f);
    // Exponent 2: (32768 / 65535)² is about 0.25.
    EXPECT_NEAR(MP_PowTable[32768], 0.25f, 1e-4f);
    // Unchanged arguments would skip the build, but the pass marked the cache stale: the builder's curve
    // comes back, (i / 65535)^(1.001 + 0.999 x).
    MP_calcPowTable(0.25f);
    EXPECT_NEAR(MP_PowTable[32768], std::pow(32768.0 / 65535.0, 1.001 + 0.999 * 0.25), 1e-5);
}

TEST_F(FrameTest, SplineTableSliceRow2)
{
    MP_Params p = baseParams();
    // Row 2 holds points at height 1.0 and row 1 holds points at 0.3, so the result shows which
    // row the slice read.
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = 0.2f * float(i);
        p.p[2][2 * i + 1] = 1.0f;
        p.p[1][2 * i] = 0.2f * float(i);
        p.p[1][2 * i + 1] = 0.3f;
    }
    MP_FrameContext ctx;
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow2, MP_FrameBlock(&g_meanBlock, &ctx, &p));
    for (int i : {0, 7, 32768, 65535}) EXPECT_EQ(MP_CurveTable[i], 1.0f) << i;
}

}   // namespace

namespace {

// Columns beyond r but within lx[500 + ky] get the weight of their distance, whatever the table held.
TEST_F(FrameTest, NoStaleKernelEntryReachesAnImage)
{
    const int w = 300, h = 40;
    const std::vector<unsigned short> src = noiseImage(w, h, 17);
    MP_Params p = baseParams();
    p.p[0][0] = 0.5f;   // r 125 -> step 12, r 120; lx prepared for 125
    MP_calcKernelWidths(125, &p);
    std::vector<std::vector<unsigned short>> results;
    for (float fill : {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1e30f}) {
        // Each fill puts a different value into every entry. Identical outputs show that the
        // driver's kernel table pass rewrites every entry the walk reads.
        std::fill(std::begin(MP_KernelTable), std::end(MP_KernelTable), fill);
        std::vector<unsigned short> in = src, out(src.size());
        ASSERT_EQ(MeanDriver(w, h, in.data(), out.data(), &p), MP_SUCCESS);
        results.push_back(out);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    // Guards against a run that leaves the image unchanged, which would make the equal results
    // trivially true.
    EXPECT_NE(results[0], src);
}

}   // namespace
