// The series at work: the worker pool, geometry, preview size, the result image, weights, preparation,
// loading and removing images.
#include "alignment_thread.h"
#include "exposure_series.h"
#include "image_input.h"
#include "series_test_support.h"

#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "align_settings.h"
#include "engine_test_support.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "scale_grey16.h"
#include "white_balance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

class SeriesRunsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Engine set-up runs for each test, before any setting below is read.
        EnsureEngineInitialised();
        MP_UI_SetPreviewSize(1.0f);
        RuntimeState::SetPreviewMode(true);
        RuntimeState::SetRealTimeMode(true);
        // The six values read here are written back in TearDown, so a test that changes the MTB
        // size, preview mode, scaling, multithread flag, batch mode or panorama source does not
        // affect the next one.
        m_mtb = MP_UI_GetAlignMTBSize();
        m_sizeMode = MP_UI_GetPreviewSizeMode();
        m_scaling = MP_UI_GetPreviewScalingFactor();
        m_multithread = MP_UI_GetMultithreadCompression();
        m_batch = MP_UI_GetBatchMode();
        m_source = MP_UI_GetPanoramaSource();
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        // Removes the task body PoolRunsInWholeBatches installs, so later pools run their own
        // tasks.
        CAlignmentThread::SetTaskBodyForTest(nullptr);
        MP_UI_SetAlignMTBSize(m_mtb);
        MP_UI_SetPreviewSizeMode(m_sizeMode);
        MP_UI_SetPreviewScalingFactor(m_scaling);
        MP_UI_SetMultithreadCompression(m_multithread);
        MP_UI_SetBatchMode(m_batch);
        MP_UI_SetPanoramaSource(m_source);
        // Real-time mode goes back to the value SetUp gives it; it is not one saved before the
        // test.
        RuntimeState::SetRealTimeMode(true);
    }
    EngineSettingsGuard guard;
    // Registers itself as the RawLoadOptionsProvider instance for the test's lifetime, with the
    // load-time corrections off.
    FakeRawOptions rawOptions;
    // The settings read in SetUp, restored in TearDown.
    int m_mtb, m_sizeMode, m_multithread, m_batch, m_source;
    float m_scaling;
};

// A record whose pixel (x, y) channel c holds 1000 * y + 10 * x + c (wrapping), distinct weights too.
CExposure* MakePatternExposure(int w, int h, int pw, int ph)
{
    // Starting from a flat record gives buffers of w x h and pw x ph, which the pattern then
    // overwrites.
    CExposure* e = MakeFlatExposure(w, h, pw, ph, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                e->m_pImage[(std::size_t(y) * w + x) * 3 + c] = (unsigned short)(1000 * y + 10 * x + c);
            e->m_pWeightMap[std::size_t(y) * w + x] = short(100 * y + x);
        }
    // The preview gets its own sequence, 7i + 3, so preview results are checked apart from the
    // full image.
    for (std::size_t i = 0; i < std::size_t(pw) * ph * 3; ++i) e->m_pPreview[i] = (unsigned short)(7 * i + 3);
    return e;
}

// Copies n values into a vector so EXPECT_EQ compares whole buffers and prints where they differ.
std::vector<unsigned short> Pixels(const unsigned short* p, std::size_t n) { return {p, p + n}; }

// A series of one exposure made from a bitmap the way loading makes it.
}  // namespace

// ---- Worker pool ----

TEST_F(SeriesRunsTest, PoolRunsInWholeBatches)
{
    struct Case
    {
        // flag is the multithread compression setting, requested the size passed to the pool,
        // tasks the number added, batch the m_iMaxThreads the pool should choose.
        int flag, requested, tasks, batch;
    };
    // With the flag off, a request of 8 gives batches of one task; with it on, a request of 40
    // gives batches of 32.
    for (const Case c : {Case{0, 8, 8, 1}, Case{1, 40, 40, 32}}) {
        SCOPED_TRACE(c.requested);
        MP_UI_SetMultithreadCompression(c.flag);
        std::atomic<int> finished{0}, running{0}, maxRunning{0};
        std::mutex mutex;
        std::vector<int> finishedAtStart(std::size_t(c.tasks), -1);
        // The hook replaces each task's work: it counts the tasks running at once, notes how many
        // had finished when this one started, and sleeps 2 ms so the tasks of a batch overlap.
        CAlignmentThread::SetTaskBodyForTest([&](CAlignmentThread* t) {
            const int now = ++running;
            int seen = maxRunning.load();
            // Raises maxRunning to now without a lock; a failed compare_exchange_weak reloads
            // seen, and the loop stops once the stored maximum is at least now.
            while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {}
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Each task writes only its own slot, the m_iExposureIndex set when it was added.
                finishedAtStart[std::size_t(t->m_iExposureIndex)] = finished.load();
            }
            QThread::msleep(2);
            --running;
            ++finished;
        });
        CAlignmentThreadPool pool(c.requested);
        EXPECT_EQ(pool.m_iMaxThreads, c.batch);
        for (int i = 0; i < c.tasks; ++i) pool.AddTask(99)->m_iExposureIndex = i;
        pool.Run();
        EXPECT_EQ(finished.load(), c.tasks);
        EXPECT_LE(maxRunning.load(), c.batch);
        // A task of batch k starts only once every task of the batches before it has ended.
        for (int i = 0; i < c.tasks; ++i) EXPECT_GE(finishedAtStart[std::size_t(i)], (i / c.batch) * c.batch) << i;
        // With batches of 32, task 35 must see between 32 and 63 finished; with batches of 1, task
        // i must see exactly i, so the run is strictly sequential.
        for (int i = 0; i < c.tasks; ++i) EXPECT_LT(finishedAtStart[std::size_t(i)], (i / c.batch + 1) * c.batch) << i;
    }
}

TEST_F(SeriesRunsTest, NewTaskHasItsInitialValuesAndUnknownCodesDoNothing)
{
    CAlignmentThreadPool pool(4);
    CAlignmentThread* t = pool.AddTask(99);
    // Code 99 is not handled by the pool; these checks pin down the values AddTask gives a new
    // task.
    EXPECT_EQ(t->m_iTask, 99);
    EXPECT_EQ(t->m_iResult, 0);
    EXPECT_EQ(t->m_fMatchAfter, 1.0f);
    EXPECT_EQ(t->m_fMatchBefore, 0.0f);
    EXPECT_EQ(t->m_iExposureIndex, -1);
    EXPECT_EQ(t->m_iSlot, -1);
    EXPECT_EQ(t->m_fDeGhostLevel, 0.5f);
    EXPECT_EQ(t->m_fCompareLow, 0.5f);
    EXPECT_EQ(t->m_fCompareHigh, 0.5f);
    EXPECT_EQ(t->m_pExposure, nullptr);
    EXPECT_EQ(t->m_pReference, nullptr);
    EXPECT_EQ(t->m_pParams, nullptr);
    EXPECT_EQ(t->m_pBuffer, nullptr);
    EXPECT_EQ(t->m_iWidth, 0);
    EXPECT_EQ(t->m_iLeft + t->m_iTop + t->m_iRight + t->m_iBottom, 0);
    EXPECT_EQ(t->m_fQuality + t->m_fRadius + t->m_fFactor, 0.0f);
    EXPECT_TRUE(t->m_strPath.isEmpty());
    pool.Run();
    EXPECT_TRUE(t->isFinished());
    // Running the unknown code finishes the thread and leaves the result 0.
    EXPECT_EQ(t->m_iResult, 0);
}

TEST_F(SeriesRunsTest, PoolGeometryCodesCallTheRecord)
{
    struct Case
    {
        int code;
        void (CExposure::*direct)();
    };
    // Codes 20 to 23 must do what RotateLeft, RotateRight, Mirror and Flip do when called directly
    // on a second record b.
    for (const Case c : {Case{20, &CExposure::RotateLeft}, Case{21, &CExposure::RotateRight},
                         Case{22, &CExposure::Mirror}, Case{23, &CExposure::Flip}}) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<CExposure> a(MakePatternExposure(64, 48, 16, 12));
        std::unique_ptr<CExposure> b(MakePatternExposure(64, 48, 16, 12));
        (b.get()->*c.direct)();
        CAlignmentThreadPool pool(2);
        pool.AddTask(c.code)->m_pExposure = a.get();
        pool.Run();
        EXPECT_EQ(a->m_iWidth, b->m_iWidth);
        EXPECT_EQ(Pixels(a->m_pImage, 64 * 48 * 3), Pixels(b->m_pImage, 64 * 48 * 3));
    }
    // Codes 4 and 28 crop; code 28 must match Crop with its last argument true, code 4 with it
    // false.
    for (int code : {4, 28}) {
        SCOPED_TRACE(code);
        std::unique_ptr<CExposure> a(MakePatternExposure(64, 48, 16, 12));
        std::unique_ptr<CExposure> b(MakePatternExposure(64, 48, 16, 12));
        // Cropping from (4, 6) to (40, 30) leaves 36 x 24 pixels, the size compared below.
        b->Crop(4, 6, 40, 30, code == 28);
        CAlignmentThreadPool pool(2);
        CAlignmentThread* t = pool.AddTask(code);
        t->m_pExposure = a.get();
        t->m_iLeft = 4;
        t->m_iTop = 6;
        t->m_iRight = 40;
        t->m_iBottom = 30;
        pool.Run();
        EXPECT_EQ(a->m_iWidth, 36);
        EXPECT_EQ(a->m_iPreviewWidth, b->m_iPreviewWidth);
        EXPECT_EQ(Pixels(a->m_pImage, 36 * 24 * 3), Pixels(b->m_pImage, 36 * 24 * 3));
        // The previews are compared at the size the direct crop gave b.
        EXPECT_EQ(Pixels(a->m_pPreview, std::size_t(b->m_iPreviewWidth) * b->m_iPreviewHeight * 3),
                  Pixels(b->m_pPreview, std::size_t(b->m_iPreviewWidth) * b->m_iPreviewHeight * 3));
    }
}

TEST_F(SeriesRunsTest, PoolPreviewRebuildAndLoad)
{
    // Codes 5 and 19 must both rebuild the 16 x 12 preview and weight preview from the full 64 x
    // 48 record.
    for (int code : {5, 19}) {
        SCOPED_TRACE(code);
        std::unique_ptr<CExposure> e(MakePatternExposure(64, 48, 16, 12));
        std::vector<unsigned short> image(16 * 12 * 3), weights(16 * 12);
        EXPECT_EQ(MP_ScaleRGB48(16, 12, 16, 64, 48, 0, 0, 64, 48, e->m_pImage, image.data()), MP_SUCCESS);
        // The weight map is read as 16-bit unsigned for the grey scaler.
        MP_ScaleGrey16(16, 12, 16, 64, 48, 0, 0, 64, 48, reinterpret_cast<unsigned short*>(e->m_pWeightMap),
                       weights.data());
        CAlignmentThreadPool pool(2);
        pool.AddTask(code)->m_pExposure = e.get();
        pool.Run();
        EXPECT_EQ(Pixels(e->m_pPreview, 16 * 12 * 3), image);
        EXPECT_EQ(Pixels(reinterpret_cast<unsigned short*>(e->m_pWeightMapPreview), 16 * 12), weights);
    }
    // A 20 x 10 PNG is saved in the directory NonAsciiDir returns, for code 29 to load by path.
    FIBITMAP* b = MakeBitmap24(20, 10, [](int, int) { return 0x102030u; });
    const QString path = NonAsciiDir() + "pool29.png";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_PNG, b, path, 0));
    FreeImage_Unload(b);
    CAlignmentThreadPool pool(2);
    CAlignmentThread* t = pool.AddTask(29);
    t->m_strPath = path;
    pool.Run();
    // Code 29 leaves the bitmap in m_pBitmap with preview luminance -1; the test unloads it
    // itself.
    ASSERT_NE(t->m_pBitmap, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(t->m_pBitmap), 20u);
    EXPECT_EQ(t->m_fPreviewLuminance, -1.0f);
    FreeImage_Unload(t->m_pBitmap);
}

// ---- Geometry and preview size ----

TEST_F(SeriesRunsTest, ResizeCropsEveryExposure)
{
    CExposureSeries series;
    CExposure* e = MakePatternExposure(500, 600, 50, 60);
    series.AddBatchExposure(e);
    ASSERT_TRUE(series.AllocateBuffers());
    // Pixel (10, 20) channel 0 holds 1000 * 20 + 10 * 10 = 20100, which after the crop must sit at
    // (0, 0).
    const unsigned short old = e->m_pImage[(20 * 500 + 10) * 3];
    EXPECT_EQ(series.Resize(10, 20, 110, 220, false), 0);
    EXPECT_EQ(series.m_iWidth, 100);
    EXPECT_EQ(series.m_iHeight, 200);
    float pw = 0, ph = 0, s = 0;
    // The expected preview size comes from the calculation at the current preview size.
    MP_UI_CalcPreviewSize(100, 200, MP_UI_GetPreviewSize(), &pw, &ph, &s);
    EXPECT_EQ(series.m_iPreviewWidth, int(pw));
    EXPECT_EQ(series.m_iPreviewHeight, int(ph));
    EXPECT_EQ(e->m_iWidth, 100);
    EXPECT_EQ(e->m_pImage[0], old);
    ASSERT_NE(series.m_pImage, nullptr);
    ASSERT_NE(series.m_pPreview, nullptr);
    series.m_pImage[100 * 200 * 3 - 1] = 1;   // reallocated at the new size
    // Like the full image, the preview buffer must hold the new preview size; writing its last
    // element checks that.
    series.m_pPreview[std::size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 3 - 1] = 1;
    // The shared work buffer must cover at least the new 100 x 200 image.
    EXPECT_GE(IExposure::WorkBufferPixels(), 100 * 200);
}

TEST_F(SeriesRunsTest, RotationsMirrorsAndFlipsRoundTrip)
{
    CExposureSeries series;
    CExposure* e = MakePatternExposure(640, 480, 64, 48);
    series.AddBatchExposure(e);
    const auto original = Pixels(e->m_pImage, 640 * 480 * 3);
    struct Case
    {
        const char* name;
        void (CExposureSeries::*op)();
        int times;
    };
    const Case cases[] = {{"RotateLeft", &CExposureSeries::RotateLeft, 4},
                          {"RotateRight", &CExposureSeries::RotateRight, 4},
                          {"Mirror", &CExposureSeries::Mirror, 2},
                          {"Flip", &CExposureSeries::Flip, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logging is on and output captured only around the first call of each case, so the thread
        // count and timing lines come from that call.
        MP_UI_SetLogOutput(1);
        StdoutCapture out;
        (series.*c.op)();
        const std::string text = out.text();
        MP_UI_SetLogOutput(0);
        // The expected count is MP_UI_GetMaxImagesInMemory's result for the arguments given.
        EXPECT_NE(text.find("Using up to " + std::to_string(MP_UI_GetMaxImagesInMemory(660, 500, 6)) +
                            " threads at 64BIT"),
                  std::string::npos) << text;
        EXPECT_NE(text.find(std::string(" ms ") + c.name), std::string::npos);
        // After one quarter turn, full and preview sizes swap: 640 x 480 becomes 480 x 640 and 64
        // x 48 becomes 48 x 64.
        if (c.times == 4) {
            EXPECT_EQ(series.m_iWidth, 480);
            EXPECT_EQ(series.m_iHeight, 640);
            EXPECT_EQ(series.m_iPreviewWidth, 48);
            EXPECT_EQ(series.m_iPreviewHeight, 64);
        }
        // The remaining calls complete four quarter turns or two mirrors, so each case leaves the
        // series as it found it and the next starts from the original pixels.
        for (int i = 1; i < c.times; ++i) (series.*c.op)();
        EXPECT_EQ(series.m_iWidth, 640);
        EXPECT_EQ(Pixels(e->m_pImage, 640 * 480 * 3), original);
    }
}

TEST_F(SeriesRunsTest, RecalcPreviewSizesFollowsTheBudget)
{
    CExposureSeries series;
    CExposure* e = MakePatternExposure(800, 600, 80, 60);
    series.AddBatchExposure(e);
    MP_UI_SetPreviewSize(0.12f);
    // The record's preview must follow the 0.12 setting, like the series'.
    series.RecalcPreviewSizes();
    float pw = 0, ph = 0, s = 0;
    MP_UI_CalcPreviewSize(800, 600, 0.12f, &pw, &ph, &s);
    EXPECT_EQ(series.m_iPreviewWidth, int(pw));
    EXPECT_EQ(e->m_iPreviewWidth, int(pw));
    EXPECT_EQ(e->m_iPreviewHeight, int(ph));
}

TEST_F(SeriesRunsTest, UpdatePreviewSizeTable)
{
    KernelRecorder recorder;
    FakeMainWindow window;
    // The viewing area consulted by modes 1 and 2; their log lines reduce this 1000 x 700.
    window.area = QSize(1000, 700);
    struct Case
    {
        int mode;
        float expected;   // the engine's preview size afterwards; < 0: unchanged
        const char* reduced;
    };
    // Mode 0 leaves the preview size alone; modes 1 and 2 set it to the values shown and log the
    // reduced area.
    for (const Case c : {Case{0, -1.0f, nullptr}, Case{1, 0.651751f, "1000,700 -> 989,659"},
                         Case{2, 0.3f, "1000,700 -> 494,329"}}) {
        SCOPED_TRACE(c.mode);
        MP_UI_SetPreviewSize(0.12f);
        MP_UI_SetPreviewSizeMode(c.mode);
        MP_UI_SetPreviewScalingFactor(0.123f);
        const float before = MP_UI_GetPreviewSizeMode() ? 0.12f : MP_UI_GetPreviewSize();
        CExposureSeries series;
        // The 40 x 30 previews are far below the size the setting gives for 6000 x 4000, so
        // UpdatePreviewSize must rebuild them.
        CExposure* master = MakeFlatExposure(6000, 4000, 40, 30, 20000);
        CExposure* synthetic = MakeFlatExposure(6000, 4000, 40, 30, 100);
        synthetic->m_bSynthetic = true;
        // The synthetic record's exposure value must reach the kernel as p[1][0].
        synthetic->m_fExposureValue = 0.75f;
        series.AddBatchExposure(synthetic);
        series.AddBatchExposure(master);
        series.UpdateMaster();
        recorder.clear();
        StdoutCapture out;
        series.UpdatePreviewSize();
        const std::string text = out.text();
        if (c.expected < 0) {
            EXPECT_EQ(MP_UI_GetPreviewSize(), before);
        } else {
            EXPECT_FLOAT_EQ(MP_UI_GetPreviewSize(), c.expected);
            EXPECT_NE(text.find(c.reduced), std::string::npos) << text;
        }
        // UpdatePreviewSize leaves the scaling factor as it was.
        EXPECT_EQ(MP_UI_GetPreviewScalingFactor(), 0.123f);
        EXPECT_NE(text.find("Previews neu erzeugen: 40,30 -> "), std::string::npos);
        float pw = 0, ph = 0, s = 0;
        MP_UI_CalcPreviewSize(6000, 4000, MP_UI_GetPreviewSize(), &pw, &ph, &s);
        EXPECT_EQ(master->m_iPreviewWidth, int(pw));
        EXPECT_EQ(series.m_iPreviewWidth, int(pw));
        // Task 5 rebuilt the master's preview from its full image.
        std::vector<unsigned short> rebuilt(std::size_t(pw) * std::size_t(ph) * 3);
        EXPECT_EQ(MP_ScaleRGB48(float(int(pw)), float(int(ph)), float(int(pw)), 6000, 4000, 0, 0, 6000, 4000,
                                master->m_pImage, rebuilt.data()),
                  MP_SUCCESS);
        EXPECT_EQ(Pixels(master->m_pPreview, rebuilt.size()), rebuilt);
        const auto runs = recorder.runs();
        ASSERT_EQ(runs.size(), 1u);
        // Exactly one kernel run: the master's full image re-exposed into the synthetic record's,
        // 6000 wide, with p[0][0] 0.5, no progress step, and both upload and download.
        EXPECT_EQ(runs[0].key, "MP_calcPixelReExposePicture");
        EXPECT_EQ(runs[0].width, 6000);
        EXPECT_EQ(runs[0].source, master->m_pImage);
        EXPECT_EQ(runs[0].destination, synthetic->m_pImage);
        EXPECT_EQ(runs[0].params.p[0][0], 0.5f);
        EXPECT_EQ(runs[0].params.p[1][0], 0.75f);
        EXPECT_EQ(runs[0].progressStep, -1);
        EXPECT_TRUE(runs[0].upload && runs[0].download);
        // The same size again: nothing is rebuilt.
        StdoutCapture again;
        // At an unchanged size, no rebuild is logged.
        series.UpdatePreviewSize();
        EXPECT_EQ(again.text().find("Previews neu erzeugen"), std::string::npos);
        // An exposure without a full image: nothing at all.
        master->m_pPreview[0] = 1;
        // With the sentinel in the preview and the full image freed, a size change to 0.5 in mode
        // 0 must neither log a rebuild nor touch the preview.
        MP_UI_SetPreviewSize(0.5f);
        MP_UI_SetPreviewSizeMode(0);
        MP_Free(master->m_pImage);
        master->m_pImage = nullptr;
        StdoutCapture none;
        series.UpdatePreviewSize();
        EXPECT_EQ(none.text().find("Previews neu erzeugen"), std::string::npos);
        EXPECT_EQ(master->m_pPreview[0], 1);
    }
}
