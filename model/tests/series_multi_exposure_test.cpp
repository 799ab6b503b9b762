// The series' runs on several exposures: latitude optimisation, de-ghosting, the congruence weights, the
// luminance map of the result, the match score, and the whole preparation on a series with a moving object.

#include "exposure_series.h"
#include "alignment_thread.h"
#include "series_fixtures.h"
#include "series_test_support.h"

#include "common/runtime_state.h"
#include "align_settings.h"
#include "blur_family.h"
#include "deghost.h"
#include "engine_test_support.h"
#include "exposure_matching.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"
#include "progress.h"
#include "statistics.h"
#include "threshold_bitmaps.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace series_fixtures;

namespace {

// ---- Observing the pool's tasks -------------------------------------------------------------------------

struct TaskRecord
{
    // The task code the pool ran; the tests below expect 11 for latitude matching, 10 for ghost
    // detection, 9 for a weight-map blur and 24 for a luminance-map band.
    int code = 0;
    CExposure* exposure = nullptr;
    int index = -1;
    // The first pair is the full size, the second the preview size: latitude and detection tasks
    // carry 600 x 400 or 1200 x 800 in the first pair and half that in the second.
    int width = 0, height = 0, width2 = 0, height2 = 0;
    const unsigned short* reference = nullptr;
    const unsigned short* candidate = nullptr;
    const unsigned short* referencePreview = nullptr;
    const unsigned short* candidatePreview = nullptr;
    const unsigned short* weights = nullptr;
    const unsigned short* weights2 = nullptr;
    const void* bitmap = nullptr;
    // Latitude tasks carry the exposure's measured mid-tone luminance in low and its target in
    // high; level is the sharpness a detection was handed.
    float level = 0.0f, low = 0.0f, high = 0.0f;
    // row0 and row1 hold p[0][0] and p[1][0] of the task's parameters and mean something only when
    // hasParams is set; for a blur task row0 is the kernel width checked against
    // DeGhostBlurKernel.
    bool hasParams = false;
    float row0 = 0.0f, row1 = 0.0f;
    // The half-open row band [first, end) a luminance-map task covers; with 10 rows and 32 bands,
    // many bands are empty.
    int first = 0, end = 0;
    // The job and its image list are copied while the task runs, so they can be read after the run
    // has ended.
    MP_LuminanceMapRecord job;
    std::vector<const unsigned short*> jobImages;
    std::vector<unsigned char> bitmapBytes;   // the reference bitmap a detection task was handed
    int finishedBefore = 0;   // tasks of the run that had ended when this one began
    // Engine settings as the running task saw them; comparing them with the values after the run
    // shows what the run changes only for its own duration.
    int mtbSize = 0, logOutput = 0, deGhostLocal = 0;
};

// Replaces the pool's task bodies for its lifetime and records every task. result(task) gives the result a
// task reports (0 when not given). hold(task) > 1 keeps a task waiting until that many tasks have begun
// since the ones before it ended, so tasks that the pool starts together are seen together; a pool that
// starts fewer lets them go after two seconds, and the batch sizes then show it.
class TaskRecorder
{
public:
    using Answer = std::function<int(const CAlignmentThread&)>;
    // A null result answer reports 0 for every task, and a null hold answer holds each task for 1,
    // which lets it go at once.
    explicit TaskRecorder(Answer result = nullptr, Answer hold = nullptr)
        : m_result(std::move(result)), m_hold(std::move(hold))
    {
        // The body captures this, so the recorder has to live longer than every pool run it
        // watches.
        CAlignmentThread::SetTaskBodyForTest([this](CAlignmentThread* t) { Body(t); });
    }
    // Unhooking here gives later code the real task bodies back; TearDown unhooks again in case a
    // test returns early.
    ~TaskRecorder() { CAlignmentThread::SetTaskBodyForTest(nullptr); }

    // A copy taken under the lock, in the order the tasks finished rather than the order they were
    // added.
    std::vector<TaskRecord> Records() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_records;
    }
    std::vector<TaskRecord> Records(int code) const
    {
        std::vector<TaskRecord> out;
        for (const TaskRecord& r : Records())
            if (r.code == code) out.push_back(r);
        return out;
    }

private:
    // Copies every input of the thread before waiting and sets the result only after the hold, so
    // the tasks of one batch are all recorded with the same finishedBefore.
    void Body(CAlignmentThread* t)
    {
        TaskRecord r;
        r.code = t->m_iTask;
        r.exposure = t->m_pExposure;
        r.index = t->m_iExposureIndex;
        r.width = t->m_iWidth;
        r.height = t->m_iHeight;
        r.width2 = t->m_iWidth2;
        r.height2 = t->m_iHeight2;
        r.reference = t->m_pReference;
        r.candidate = t->m_pCandidate;
        r.referencePreview = t->m_pReferencePreview;
        r.candidatePreview = t->m_pCandidatePreview;
        r.weights = t->m_pWeights;
        r.weights2 = t->m_pWeights2;
        r.bitmap = t->m_pReferenceBitmap;
        r.level = t->m_fDeGhostLevel;
        r.low = t->m_fCompareLow;
        r.high = t->m_fCompareHigh;
        // Tasks without parameters leave hasParams false and the rows at 0.
        if (t->m_pParams) {
            r.hasParams = true;
            r.row0 = t->m_pParams->p[0][0];
            r.row1 = t->m_pParams->p[1][0];
        }
        r.first = t->m_iFirst;
        r.end = t->m_iEnd;
        // Whenever a job is set it is read as a luminance-map record, and its image pointers are
        // copied out of it.
        if (const auto* job = static_cast<const MP_LuminanceMapRecord*>(t->m_pJob)) {
            r.job = *job;
            r.jobImages.assign(job->images, job->images + job->imageCount);
        }
        // One byte per preview pixel: a 600 x 400 detection copies 240000 bytes, which DeGhost
        // tests compare with a bitmap they compute themselves.
        if (t->m_pReferenceBitmap && t->m_iWidth2 > 0 && t->m_iHeight2 > 0) {
            const auto* b = static_cast<const unsigned char*>(t->m_pReferenceBitmap);
            r.bitmapBytes.assign(b, b + std::size_t(t->m_iWidth2) * t->m_iHeight2);
        }
        r.mtbSize = MP_UI_GetAlignMTBSize();
        r.logOutput = MP_UI_GetLogOutput();
        r.deGhostLocal = MP_UI_GetDeGhostLocal();
        {
            // finishedBefore is taken under the same lock that counts the entries, so a batch's
            // tasks agree on it.
            std::unique_lock<std::mutex> lock(m_mutex);
            r.finishedBefore = m_finished;
            ++m_entered;
            m_changed.notify_all();
            const int hold = m_hold ? m_hold(*t) : 1;
            // Waits until hold tasks have begun since finishedBefore. With hold 3 and nothing
            // finished, the third entry wakes all three; a pool that starts only two lets them go
            // after two seconds, and the record then shows two batches.
            m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_entered - r.finishedBefore >= hold; });
        }
        // Called outside the lock, so a result answer may read the thread freely.
        t->m_iResult = m_result ? m_result(*t) : 0;
        // Appending and counting under one lock makes every later task's finishedBefore include
        // this one.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.push_back(r);
        ++m_finished;
    }

    Answer m_result, m_hold;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // m_entered counts tasks that have begun, m_finished tasks that have been recorded; neither is
    // ever reset while the recorder lives.
    int m_entered = 0, m_finished = 0;
    std::vector<TaskRecord> m_records;
};

// The batch sizes of a set of tasks from one pool, in order.
std::vector<int> BatchSizes(const std::vector<TaskRecord>& tasks)
{
    // The map is ordered by finishedBefore, so the sizes come out in the order the batches began;
    // for example two tasks at 0 and two at 2 give {2, 2}.
    std::map<int, int> groups;
    for (const TaskRecord& r : tasks) ++groups[r.finishedBefore];
    std::vector<int> sizes;
    for (const auto& g : groups) sizes.push_back(g.second);
    return sizes;
}

// ---- Progress and output ----------------------------------------------------------------------------------

std::vector<float> StepProgress(const HDRProgressTestSink& sink, int step)
{
    // Only SetStepProgress calls of the step count; texts sent in other calls are left out.
    std::vector<float> values;
    for (const auto& r : sink.records())
        if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == step)
            values.push_back(r.message.progress);
    return values;
}

// The texts and progress values a step's messages carried, in order.
std::vector<std::pair<QString, float>> StepMessages(const HDRProgressTestSink& sink, int step)
{
    // Every call type counts here, as long as it carries a text.
    std::vector<std::pair<QString, float>> messages;
    for (const auto& r : sink.records())
        if (r.message.step == step && !r.message.text.isEmpty())
            messages.emplace_back(r.message.text, r.message.progress);
    return messages;
}

// Counts matches that do not overlap: "aa" occurs twice in "aaaa".
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The message a refused allocation produces; the tests expect it with message type 2.
const QString kMemoryText = Text("Es steht nicht genug Arbeitsspeicher zur Verfügung.");

// A record counts only when text, step and type all match.
int CountMessages(const HDRProgressTestSink& sink, const QString& text, int step, int type)
{
    int n = 0;
    for (const auto& r : sink.records())
        if (r.message.text == text && r.message.step == step && r.message.type == type) ++n;
    return n;
}

// ---- Images ----------------------------------------------------------------------------------------------

using Pixels = std::vector<unsigned short>;
// A null buffer gives an empty copy, so a missing image compares unequal to any real one.
Pixels Copy(const unsigned short* p, std::size_t samples) { return p ? Pixels(p, p + samples) : Pixels(); }
// Three samples a pixel, as every image here holds.
Pixels PreviewOf(const CExposure* e)
{
    return Copy(e->m_pPreview, std::size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3);
}
Pixels ImageOf(const CExposure* e) { return Copy(e->m_pImage, std::size_t(e->m_iWidth) * e->m_iHeight * 3); }
std::vector<short> MapOf(const short* map, int width, int height)
{
    return map ? std::vector<short>(map, map + std::size_t(width) * height) : std::vector<short>();
}
// An empty map, such as one copied from a null pointer, counts as all zero.
bool AllZero(const std::vector<short>& map)
{
    return std::all_of(map.begin(), map.end(), [](short v) { return v == 0; });
}

// Measures the preview rather than the full image, as the latitude targets printed in the log are
// measured.
float MidtoneLuminance(const CExposure* e)
{
    return MP_GetMidtoneWeightedLuminance(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), e->m_pPreview);
}

// Every 2 x 2 block of the full image holds its preview pixel: the two were changed by the same curve.
bool FullImageMatchesPreview(const CExposure* e)
{
    // Preview pixel (3, 5) is compared with full-image pixels (6, 10), (7, 10), (6, 11) and (7,
    // 11): d / 2 picks the row and d % 2 the column. The full image must be at least twice the
    // preview in each direction.
    for (int y = 0; y < e->m_iPreviewHeight; ++y)
        for (int x = 0; x < e->m_iPreviewWidth; ++x) {
            const unsigned short* p = e->m_pPreview + (std::size_t(y) * e->m_iPreviewWidth + x) * 3;
            for (int d = 0; d < 4; ++d) {
                const unsigned short* f =
                    e->m_pImage + (std::size_t(2 * y + d / 2) * e->m_iWidth + 2 * x + d % 2) * 3;
                // 6 bytes are the three 16-bit samples of a pixel.
                if (std::memcmp(f, p, 6) != 0) return false;
            }
        }
    return true;
}

// The engine state every run touches, put back after each test.
class MultiExposureFixture : public testing::Test
{
protected:
    // Saves the settings that runs or tests change so TearDown can restore them, then fixes equal
    // luminance weights, log output off and a preview at half size in preview mode, so the
    // expected figures below hold.
    void SetUp() override
    {
        EnsureEngineInitialised();
        m_scaling = MP_UI_GetPreviewScalingFactor();
        m_mtb = MP_UI_GetAlignMTBSize();
        m_source = MP_UI_GetPanoramaSource();
        m_local = MP_UI_GetDeGhostLocal();
        m_method = MP_UI_GetDeGhostLocalMethod();
        MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
        MP_UI_SetLogOutput(0);
        MP_UI_SetPreviewScalingFactor(0.5f);
        RuntimeState::SetPreviewMode(true);
    }
    void TearDown() override
    {
        // Undoes every test hook first, because an ASSERT can leave a test with the hook still
        // set, a memory budget in place or allocations still failing.
        CAlignmentThread::SetTaskBodyForTest(nullptr);
        MP_TestFailAllocations(0, 0);
        MP_TestSetMemoryBudget(0);
        MP_TestSetLuminanceMapMode(0);
        MP_UI_SetPreviewScalingFactor(m_scaling);
        MP_UI_SetAlignMTBSize(m_mtb);
        MP_UI_SetPanoramaSource(m_source);
        MP_UI_SetDeGhostLocal(m_local);
        MP_UI_SetDeGhostLocalMethod(m_method);
        // The calculation flag is cleared whether or not the run cleared it.
        MP_UI_SetCalculationRunning(0);
    }

    // Each factor makes one ramp record, named ramp_0.tif, ramp_1.tif and so on in factor order.
    std::unique_ptr<CExposureSeries> RampSeries(const std::vector<float>& factors)
    {
        auto series = std::make_unique<CExposureSeries>();
        for (std::size_t i = 0; i < factors.size(); ++i)
            series->AddBatchExposure(MakeRampExposure(QStringLiteral("ramp_%1.tif").arg(i), factors[i]));
        return series;
    }
    // Three ramp exposures whose luminances make the middle one the master.
    std::unique_ptr<CExposureSeries> RampSeriesWithMaster(const std::vector<float>& factors = {0.5f, 1.0f, 2.0f})
    {
        auto series = std::make_unique<CExposureSeries>();
        const float recorded[3] = {0.1f, 0.3f, 0.9f};
        for (std::size_t i = 0; i < factors.size(); ++i) {
            CExposure* e = MakeRampExposure(QStringLiteral("ramp_%1.tif").arg(i), factors[i]);
            e->m_fAvgLuminance = recorded[i];
            series->AddBatchExposure(e);
        }
        series->UpdateMaster();
        return series;
    }
    // Switching to the ghost series' preview size and picking the middle exposure as master are
    // both expected to succeed.
    std::unique_ptr<CExposureSeries> GhostSeries(bool batch = false)
    {
        EXPECT_TRUE(UseGhostPreviewSize());
        std::unique_ptr<CExposureSeries> series(MakeGhostSeries(batch));
        EXPECT_EQ(series->GetMaster(), series->Exposures()[1]);
        return series;
    }

    EngineSettingsGuard guard;
    // Tests set fields of rawOptions.options to turn on the local bitmaps, the optimisation and
    // the de-ghosting that the runs read.
    FakeRawOptions rawOptions;
    // The settings as they were before the test, put back by TearDown.
    float m_scaling = 0.0f;
    int m_mtb = 0, m_source = 0, m_local = 0, m_method = 0;
};

class SeriesLatitudeTest : public MultiExposureFixture
{
};
class SeriesDeGhostTest : public MultiExposureFixture
{
};
class SeriesCongruenceWeightsTest : public MultiExposureFixture
{
};
class SeriesLuminanceMapTest : public MultiExposureFixture
{
};
class SeriesMultiExposureMatchScoreTest : public MultiExposureFixture
{
};
class SeriesMultiExposureEndToEndTest : public MultiExposureFixture
{
};

}  // namespace

// ---- Latitude optimisation ----------------------------------------------------------------------------------

TEST_F(SeriesLatitudeTest, TargetsByBrightnessRank)
{
    // measured is each exposure's mid-tone luminance before the run, target the luminance it is
    // matched to, and widened whether the run prints the widening line.
    struct Case
    {
        const char* name;
        std::vector<float> factors;
        float measured[3];
        float target[3];
        bool widened;
    };
    const Case cases[] = {
        {"spread series", {0.5f, 1.0f, 2.0f}, {0.140007f, 0.280006f, 0.494735f}, {0.140007f, 0.249188f, 0.494735f},
         false},
        {"narrow series is widened", {0.9f, 1.0f, 1.1f}, {0.252014f, 0.280006f, 0.307993f},
         {0.100548f, 0.221437f, 0.493315f}, true},
        // The first exposure is the middle one by brightness: ranked, it is darkened only to the middle
        // target, where series order would have taken it down to the darkest.
        {"not in brightness order", {1.0f, 0.5f, 2.0f}, {0.280006f, 0.140007f, 0.494735f},
         {0.249188f, 0.140007f, 0.494735f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = RampSeries(c.factors);
        std::vector<Pixels> images, previews;
        for (int i = 0; i < 3; ++i) {
            const CExposure* e = series->Exposures()[std::size_t(i)];
            EXPECT_NEAR(MidtoneLuminance(e), c.measured[i], 2e-6) << i;
            images.push_back(ImageOf(e));
            previews.push_back(PreviewOf(e));
        }
        // The run's log goes to standard output; the capture gathers it, so figures can be read
        // back from the text.
        StdoutCapture out;
        series->OptimizeLatitude();
        const std::string text = out.text();
        EXPECT_EQ(text.find("Belichtungsdistanz vergrößern Min: ") != std::string::npos, c.widened);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const CExposure* e = series->Exposures()[std::size_t(i)];
            // A target within 1e-5 of the measured value means that exposure is expected to be
            // left alone.
            const bool own = std::fabs(c.target[i] - c.measured[i]) < 1e-5f;
            if (own) {
                // A target equal to the exposure's own luminance leaves it byte for byte as it was, and its
                // recorded luminance too.
                EXPECT_EQ(ImageOf(e), images[std::size_t(i)]);
                EXPECT_EQ(PreviewOf(e), previews[std::size_t(i)]);
                // The 0.25 the ramp records start with; an untouched exposure keeps it.
                EXPECT_EQ(e->m_fAvgLuminance, 0.25f);
            } else {
                EXPECT_NEAR(MidtoneLuminance(e), c.target[i], 0.005f);
                EXPECT_NE(PreviewOf(e), previews[std::size_t(i)]);
                EXPECT_TRUE(FullImageMatchesPreview(e));
                // A changed exposure gets its recorded luminance measured again over the full 600
                // x 400 image.
                EXPECT_EQ(e->m_fAvgLuminance, MP_UI_GetAverageLuminance(600.0f, 400.0f, e->m_pImage));
            }
            char line[96];
            // The log prints the measured value with four decimals and the target after "dlum: ":
            // "ramp_1.tif: 0.2800 dlum: " is followed by 0.249188, which stod parses.
            std::snprintf(line, sizeof line, "ramp_%d.tif: %6.4f dlum: ", i, double(c.measured[i]));
            const std::size_t at = text.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_NEAR(std::stod(text.substr(at + std::strlen(line))), c.target[i], 2e-6);
        }
    }
}

TEST_F(SeriesLatitudeTest, LinesOfASpreadSeries)
{
    auto series = RampSeries({0.5f, 1.0f, 2.0f});
    StdoutCapture out;
    series->OptimizeLatitude();
    const std::string text = out.text();
    const char* const lines[] = {"____________________________________________________________\n"
                                 "OptimizeLatitude (GammaCorrction)-> Exponent: 1.7\n",
                                 "Bilder:3 Min: 0.140007 Max:0.494735\n",
                                 "ramp_0.tif: 0.1400 dlum: 0.140007\n",
                                 "ramp_1.tif: 0.2800 dlum: 0.249188\n",
                                 "ramp_2.tif: 0.4947 dlum: 0.494735\n",
                                 "ramp_0.tif: 0.1400\n",
                                 " ms OptimizeLatitude Full\n"};
    // Each line is searched from where the previous one was found, so the lines must appear in
    // this order.
    std::size_t from = 0;
    for (const char* line : lines) {
        const std::size_t at = text.find(line, from);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) from = at;
    }
    // A spread series is never widened.
    EXPECT_EQ(text.find("Belichtungsdistanz"), std::string::npos);
}

// The budget is 65536 + 1260000 + 1000 bytes. The hold of 3 makes the three tasks wait for one
// another, so batch sizes of {3} prove they ran at the same time.
TEST_F(SeriesLatitudeTest, TasksProgressAndTheLogFlag)
{
    // Room for exactly three 300 x 200 images of 7 bytes a pixel: the three tasks run as one batch.
    MP_TestSetMemoryBudget(65536 + 3 * 300 * 200 * 7 + 1000);
    ASSERT_EQ(MP_UI_GetMaxImagesInMemory(300, 200, 7), 3);
    for (int logBefore : {0, 1}) {
        SCOPED_TRACE(logBefore);
        auto series = RampSeries({0.5f, 1.0f, 2.0f});
        MP_UI_SetLogOutput(logBefore);
        HDRProgressTestSink sink;
        std::vector<TaskRecord> tasks;
        {
            TaskRecorder recorder(nullptr, [](const CAlignmentThread&) { return 3; });
            StdoutCapture out;
            series->OptimizeLatitude();
            tasks = recorder.Records();
        }
        // The log flag is switched off during the run (logOutput 0 below) and comes back as it
        // was.
        EXPECT_EQ(MP_UI_GetLogOutput(), logBefore);
        ASSERT_EQ(tasks.size(), 3u);
        EXPECT_EQ(BatchSizes(tasks), std::vector<int>({3}));
        const float targets[3] = {0.140007f, 0.249188f, 0.494735f};
        for (int i = 0; i < 3; ++i) {
            CExposure* e = series->Exposures()[std::size_t(i)];
            const auto it = std::find_if(tasks.begin(), tasks.end(), [e](const TaskRecord& r) { return r.exposure == e; });
            ASSERT_NE(it, tasks.end()) << i;
            EXPECT_EQ(it->code, 11);
            // Each task gets its own exposure's full image and preview, with no candidate; width2
            // and height2 are the half-size preview.
            EXPECT_EQ(it->reference, e->m_pImage);
            EXPECT_EQ(it->referencePreview, e->m_pPreview);
            EXPECT_EQ(it->candidate, nullptr);
            EXPECT_EQ(it->candidatePreview, nullptr);
            EXPECT_EQ(it->width, 600);
            EXPECT_EQ(it->height, 400);
            EXPECT_EQ(it->width2, 300);
            EXPECT_EQ(it->height2, 200);
            EXPECT_EQ(it->low, MidtoneLuminance(e));
            EXPECT_NEAR(it->high, targets[i], 2e-6);
            EXPECT_EQ(it->logOutput, 0);   // off while the run lasts
        }
        const std::vector<float> progress = StepProgress(sink, 7);
        // Preparation spends 0.1 in three equal steps (0.0333, 0.0667, 0.1), and the three
        // matchings share 0.7 more: 0.3333, 0.5667 and then 0.8.
        const std::vector<float> expected = {1 * 0.1f / 3, 2 * 0.1f / 3, 0.1f, 0.7f / 3 + 0.1f, 1.4f / 3 + 0.1f, 0.8f};
        ASSERT_EQ(progress.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(progress[k], expected[k], 1e-6) << k;
        const auto messages = StepMessages(sink, 7);
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0], std::make_pair(Text("Berechne Belichtungsreihen Optimierung"), 0.0f));
        EXPECT_EQ(messages[1], std::make_pair(Text("Belichtungen werden ermittelt"), 0.0f));
        EXPECT_EQ(messages[2], std::make_pair(Text("Belichtungsreihen Optimierung abgeschlossen"), 1.0f));
    }
}

TEST_F(SeriesLatitudeTest, FewerThanThreeMeasuredExposuresChangeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<float> factors;
        int synthetic;   // index of the synthetic exposure, -1 none
    };
    const Case cases[] = {{"two exposures", {0.5f, 2.0f}, -1}, {"three with one synthetic", {0.5f, 1.0f, 2.0f}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool observed : {false, true}) {
            auto series = RampSeries(c.factors);
            if (c.synthetic >= 0) series->Exposures()[std::size_t(c.synthetic)]->m_bSynthetic = true;
            std::vector<Pixels> before;
            for (const CExposure* e : series->Exposures()) before.push_back(ImageOf(e));
            HDRProgressTestSink sink;
            StdoutCapture out;
            // Runs once with the real task bodies and once recorded, which shows that no task is
            // started at all.
            std::unique_ptr<TaskRecorder> recorder(observed ? new TaskRecorder : nullptr);
            series->OptimizeLatitude();
            if (recorder) EXPECT_TRUE(recorder->Records().empty());
            for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ImageOf(series->Exposures()[i]), before[i]) << i;
            EXPECT_TRUE(HasMessage(sink.records(), Text("Belichtungsreihen Optimierung abgeschlossen"), 7, 0));
            // The finished message is still sent, with no memory message of type 2.
            EXPECT_EQ(CountMessages(sink, kMemoryText, 7, 2), 0);
        }
    }
}

TEST_F(SeriesLatitudeTest, RefusedMemoryIsReported)
{
    struct Case
    {
        const char* name;
        bool scratchRefused;
        int taskResult;   // what the matching reports when it runs
    };
    // Memory refused in either of two places: the scratch block refused before any task runs, or
    // every matching task reporting MP_OUTOFMEMORY.
    const Case cases[] = {{"scratch block refused", true, 0}, {"matcher refused its buffers", false, MP_OUTOFMEMORY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = RampSeries({0.5f, 1.0f, 2.0f});
        std::vector<Pixels> before;
        for (const CExposure* e : series->Exposures()) before.push_back(ImageOf(e));
        HDRProgressTestSink sink;
        StdoutCapture out;
        std::unique_ptr<TaskRecorder> recorder;
        if (c.taskResult != 0)
            recorder = std::make_unique<TaskRecorder>([&](const CAlignmentThread&) { return c.taskResult; });
        if (c.scratchRefused) {
            // The buffer is cleared before the failure is armed, so the run has to allocate its
            // scratch block anew and meets the refusal.
            MP_ClearBuffer();
            MP_TestFailAllocations(1, 0);
        }
        series->OptimizeLatitude();
        // Disarmed at once, so the checks below can allocate again.
        MP_TestFailAllocations(0, 0);
        // With a recorder, all three matchings still ran, yet none of their results is applied.
        if (recorder) EXPECT_EQ(recorder->Records().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ImageOf(series->Exposures()[i]), before[i]) << i;
            EXPECT_EQ(series->Exposures()[i]->m_fAvgLuminance, 0.25f) << i;
        }
        // Either refusal gives exactly one memory message, and the finished message is still sent.
        EXPECT_EQ(CountMessages(sink, kMemoryText, 7, 2), 1);
        EXPECT_TRUE(HasMessage(sink.records(), Text("Belichtungsreihen Optimierung abgeschlossen"), 7, 0));
    }
}

TEST_F(SeriesLatitudeTest, HostileSeries)
{
    // Black and white ramps: luminance 0, mid-tone weights 0. Nothing may turn into a target that is not a
    // number, and the black exposure (whose target is its own luminance) stays as it was.
    {
        auto series = std::make_unique<CExposureSeries>();
        CExposure* black = NewRecord(QStringLiteral("black.tif"), kRampWidth, kRampHeight, kRampPreviewWidth,
                                     kRampPreviewHeight);
        series->AddBatchExposure(black);
        series->AddBatchExposure(MakeRampExposure(QStringLiteral("ramp.tif"), 1.0f));
        CExposure* white = MakeRampExposure(QStringLiteral("white.tif"), 1.0f);
        FillGrey(white, [](int, int) { return (unsigned short)65535; });
        series->AddBatchExposure(white);
        const Pixels blackBefore = ImageOf(black);
        TaskRecorder recorder;
        StdoutCapture out;
        series->OptimizeLatitude();
        const std::string text = out.text();
        // A target that is not a number would print as "nan" in the log.
        EXPECT_EQ(text.find("nan"), std::string::npos);
        for (const TaskRecord& r : recorder.Records()) EXPECT_TRUE(std::isfinite(r.high));
        EXPECT_EQ(ImageOf(black), blackBefore);
    }
    {
        // Beside one fitting exposure: one from a differently sized file and one whose preview is missing.
        auto series = std::make_unique<CExposureSeries>();
        series->AddBatchExposure(MakeRampExposure(QStringLiteral("real.tif"), 0.5f));
        // 300 x 200 against the ramps' 600 x 400.
        series->AddBatchExposure(NewRecord(QStringLiteral("small.tif"), 300, 200, 150, 100));
        CExposure* noPreview = MakeRampExposure(QStringLiteral("other_1.tif"), 2.0f);
        // The preview goes back through MP_Free, the allocator it came from, and the pointer is
        // cleared so the record no longer points at it.
        MP_Free(noPreview->m_pPreview);
        noPreview->m_pPreview = nullptr;
        series->AddBatchExposure(noPreview);
        ASSERT_EQ(series->Count(), 3);
        TaskRecorder recorder;
        StdoutCapture out;
        series->OptimizeLatitude();
        const std::string text = out.text();
        // Only the real ramp remains measured, so Bilder:1 is printed and no matching runs; each
        // unfit exposure is named once in the log.
        EXPECT_TRUE(recorder.Records().empty());   // one measured exposure is left
        EXPECT_NE(text.find("Bilder:1 "), std::string::npos);
        EXPECT_EQ(CountOf(text, "small.tif"), 1);
        EXPECT_EQ(CountOf(text, "other_1.tif"), 1);
    }
}

// ---- De-ghosting ------------------------------------------------------------------------------------------

TEST_F(SeriesDeGhostTest, TasksOfTheGhostSeries)
{
    auto series = GhostSeries();
    CExposure* const* e = series->Exposures().data();
    // Room for two full-size bitmaps but only one full-size map: the detections run together, the
    // full-size blurs one at a time, the preview blurs together.
    MP_TestSetMemoryBudget(65536 + 1200 * 800 * 5 / 2);
    ASSERT_EQ(MP_UI_GetMaxImagesInMemory(1200, 800, 1), 2);
    ASSERT_EQ(MP_UI_GetMaxImagesInMemory(1200, 800, 2), 1);
    ASSERT_GE(MP_UI_GetMaxImagesInMemory(600, 400, 2), 2);
    // Deliberately different values: the run is expected to raise the bitmap size to 4 only while
    // its tasks run, and to leave local de-ghosting at 1 and the local method at 0 afterwards.
    MP_UI_SetAlignMTBSize(2);
    MP_UI_SetDeGhostLocal(0);
    MP_UI_SetDeGhostLocalMethod(2);
    rawOptions.options.useLocalMTB = true;
    for (int log : {0, 1}) {
        SCOPED_TRACE(log);
        MP_UI_SetLogOutput(log);
        HDRProgressTestSink sink;
        StdoutCapture out;
        std::vector<TaskRecord> tasks;
        {
            // Every detection reports 1, marks found. A full-size blur holds for 1 and so starts
            // alone, while the other tasks hold for 2 and are seen in pairs.
            TaskRecorder recorder([](const CAlignmentThread& t) { return t.m_iTask == 10 ? 1 : 0; },
                                  [](const CAlignmentThread& t) { return t.m_iTask == 9 && t.m_iWidth == 1200 ? 1 : 2; });
            series->DeGhost(0.4949495f);
            tasks = recorder.Records();
        }
        const std::string text = out.text();
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 2);
        EXPECT_EQ(MP_UI_GetDeGhostLocal(), 1);
        EXPECT_EQ(MP_UI_GetDeGhostLocalMethod(), 0);
        const std::string head = "____________________________________________________________\nAutomatic De-Ghosting\n";
        EXPECT_NE(text.find(head), std::string::npos);
        EXPECT_NE(text.find("DeGhostLocalMethod: 0\n"), std::string::npos);
        EXPECT_NE(text.find("Find best exposure:\nBest Exposure is 1: 0\n"), std::string::npos);
        EXPECT_NE(text.find(" ms Reference MTB\n"), std::string::npos);
        EXPECT_NE(text.find(" ms CalcDeGhostWeights()\n"), std::string::npos);
        // The two blur timings are printed only when the log flag is on.
        EXPECT_EQ(text.find(" ms CalcDeGhostBlur()-Fullsize\n") != std::string::npos, log == 1);
        EXPECT_EQ(text.find(" ms CalcDeGhostBlur()-Preview\n") != std::string::npos, log == 1);

        // The master's local threshold bitmap, computed here at preview size; every detection is
        // expected to receive exactly these bytes.
        std::vector<unsigned char> reference(600 * 400);
        ASSERT_EQ(MP_CalcMTBThresholdsLocal(e[1]->m_pPreview, reference.data(), 600, 400, nullptr, nullptr), 0);
        std::vector<TaskRecord> detect, fullBlur, previewBlur;
        for (const TaskRecord& r : tasks)
            (r.code == 10 ? detect : r.width == 1200 ? fullBlur : previewBlur).push_back(r);
        ASSERT_EQ(detect.size(), 2u);
        EXPECT_EQ(BatchSizes(detect), std::vector<int>({2}));
        for (int i : {0, 2}) {
            SCOPED_TRACE(i);
            const auto d = std::find_if(detect.begin(), detect.end(), [&](const TaskRecord& r) { return r.index == i; });
            ASSERT_NE(d, detect.end());
            EXPECT_EQ(d->code, 10);
            EXPECT_EQ(d->width, 1200);
            EXPECT_EQ(d->height, 800);
            EXPECT_EQ(d->width2, 600);
            EXPECT_EQ(d->height2, 400);
            EXPECT_EQ(d->candidate, e[i]->m_pPreview);
            EXPECT_EQ(d->bitmapBytes, reference);
            EXPECT_EQ(d->weights2, reinterpret_cast<unsigned short*>(e[i]->m_pWeightMapPreview));
            EXPECT_EQ(d->weights, reinterpret_cast<unsigned short*>(e[i]->m_pWeightMap));
            EXPECT_EQ(d->level, 0.4949495f);
            EXPECT_EQ(d->mtbSize, 4);
            EXPECT_EQ(d->deGhostLocal, 1);
            for (const auto* blurs : {&fullBlur, &previewBlur}) {
                const bool full = blurs == &fullBlur;
                const auto b = std::find_if(blurs->begin(), blurs->end(), [&](const TaskRecord& r) { return r.index == i; });
                ASSERT_NE(b, blurs->end()) << full;
                EXPECT_EQ(b->code, 9);
                EXPECT_EQ(b->weights, reinterpret_cast<unsigned short*>(full ? e[i]->m_pWeightMap : e[i]->m_pWeightMapPreview));
                EXPECT_EQ(b->height, full ? 800 : 400);
                ASSERT_TRUE(b->hasParams);
                // The kernel widths match DeGhostBlurKernel at each size for this sharpness, and
                // p[1][0] is 2 for both.
                EXPECT_NEAR(b->row0, full ? 150.15636f : 74.578178f, 2e-4f);
                EXPECT_EQ(b->row1, 2.0f);
            }
        }
        ASSERT_EQ(fullBlur.size(), 2u);
        ASSERT_EQ(previewBlur.size(), 2u);
        EXPECT_EQ(BatchSizes(fullBlur), std::vector<int>({1, 1}));
        EXPECT_EQ(BatchSizes(previewBlur), std::vector<int>({2}));
        // Four tasks, the two detections and the two full-size blurs, have ended before any
        // preview blur begins.
        for (const TaskRecord& r : previewBlur) EXPECT_GE(r.finishedBefore, 4);   // full size first

        const auto messages = StepMessages(sink, 8);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], std::make_pair(Text("Ermittle Geisterbilder"), 0.0f));
        EXPECT_EQ(messages[1], std::make_pair(Text("Glätte Geisterbildbereiche"), 0.7f));
        // Detection ends at 0.2, and smoothing is announced at 0.7 and completes at 1.0.
        EXPECT_EQ(StepProgress(sink, 8), std::vector<float>({0.2f, 1.0f}));
    }
}

TEST_F(SeriesDeGhostTest, DetectionMarksTheMovedObject)
{
    auto series = GhostSeries();
    CExposure* const* e = series->Exposures().data();
    rawOptions.options.useLocalMTB = true;
    StdoutCapture out;
    series->DeGhost(0.4949495f);
    const std::string text = out.text();
    // One line per compared exposure: exposures 0 and 2 against the reference.
    EXPECT_EQ(CountOf(text, "DeGhost MinError: 0.150303 - mtb45: 0.450000 / mtb55: 0.550000 \r\n"), 2);
    // The reference's maps stay zero; the others are marked, with values between -32767 and 0 and
    // the deepest below -17000.
    EXPECT_TRUE(AllZero(MapOf(e[1]->m_pWeightMap, 1200, 800)));
    EXPECT_TRUE(AllZero(MapOf(e[1]->m_pWeightMapPreview, 600, 400)));
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        for (const auto& map : {MapOf(e[i]->m_pWeightMap, 1200, 800), MapOf(e[i]->m_pWeightMapPreview, 600, 400)}) {
            EXPECT_LT(*std::min_element(map.begin(), map.end()), -17000);
            EXPECT_GE(*std::min_element(map.begin(), map.end()), -32767);
            EXPECT_LE(*std::max_element(map.begin(), map.end()), 0);
        }
    }
}

namespace {
// One blur task (code 9) on a map through the pool; its result.
int RunBlurTask(std::vector<short>& map, int width, int height, MP_Params* params)
{
    // A pool of one thread with a single code 9 task; the map goes through the task's unsigned
    // short pointer, which holds the signed samples as they are.
    CAlignmentThreadPool pool(1);
    CAlignmentThread* task = pool.AddTask(9);
    task->m_pWeights = reinterpret_cast<unsigned short*>(map.data());
    task->m_iWidth = width;
    task->m_iHeight = height;
    task->m_pParams = params;
    pool.Run();
    return task->m_iResult;
}
}  // namespace

TEST_F(SeriesDeGhostTest, WeightMapBlurTask)
{
    // A stamp at the left edge reaches the right edge only when the panorama source wraps the edges.
    for (int source : {0, 1}) {
        SCOPED_TRACE(source);
        MP_UI_SetPanoramaSource(source);
        for (const auto& size : {std::make_pair(200, 100), std::make_pair(100, 50)}) {
            const int w = size.first, h = size.second;
            std::vector<short> map(std::size_t(w) * h, 0);
            // A stamp near the left edge at mid height; the kernel width is twice h / 5, so 40 for
            // the 200 x 100 map.
            MP_PaintWeightStamp(w, h, 2.0f, float(h / 2), map.data(), float(h / 5), -1.0f);
            MP_Params params{};
            params.p[0][0] = float(h / 5) * 2.0f;
            params.p[1][0] = 2.0f;
            EXPECT_EQ(RunBlurTask(map, w, h, &params), 0);
            // Column 1 lies inside the stamp; column w - 1 turns negative only when the edges
            // wrap.
            EXPECT_LT(map[std::size_t(h / 2) * w + 1], -1000);   // the blurred stamp
            EXPECT_EQ(map[std::size_t(h / 2) * w + w - 1] < 0, source == 1);
        }
    }
    // The blur floors negative averages: a saturated map comes back partly at -32768, which the task puts
    // back into the maps' range.
    MP_UI_SetPanoramaSource(0);
    const int w = 40, h = 20;
    std::vector<short> map(std::size_t(w) * h, short(-32767));
    MP_Params params{};
    params.p[0][0] = 2.0f;
    params.p[1][0] = 2.0f;
    std::vector<short> raw(map.size());
    // The blur run directly on the map gives the raw result, which reaches -32768 somewhere.
    ASSERT_EQ(MP_BlurShortBuffer(w, h, map.data(), raw.data(), 2, 2, &params), 0);
    ASSERT_EQ(*std::min_element(raw.begin(), raw.end()), -32768);
    EXPECT_EQ(RunBlurTask(map, w, h, &params), 0);
    // The task's output equals the raw blur with every -32768 raised to -32767, and every other
    // sample unchanged.
    for (std::size_t i = 0; i < map.size(); ++i) ASSERT_EQ(map[i], std::max<short>(raw[i], -32767)) << i;
}

TEST_F(SeriesDeGhostTest, BlurKernelOfTheSeriesSize)
{
    struct Case
    {
        int width, height;
        float sharpness, kernel;
    };
    // Bigger images and lower sharpness give wider kernels: 6000 x 4000 goes from 56.6 at
    // sharpness 1 to 1439 at 0. Swapping width and height gives the same size class, as the 800 x
    // 1200 case shows.
    const Case cases[] = {{6000, 4000, 1.0f, 56.6f},          {6000, 4000, 0.0f, 1439.0f},
                          {1200, 800, 0.4949495f, 150.15636f}, {600, 400, 0.4949495f, 74.578178f},
                          {800, 1200, 0.8f, 65.816f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.sharpness);
        EXPECT_NEAR(CExposureSeries::DeGhostBlurKernel(c.width, c.height, c.sharpness), c.kernel, 2e-4f);
    }
}

TEST_F(SeriesDeGhostTest, NothingToCompareWithTheReference)
{
    struct Case
    {
        const char* name;
        std::vector<float> factors;
        bool synthetic;   // all but the first synthetic
    };
    const Case cases[] = {{"one exposure", {1.0f}, false}, {"the master and synthetic exposures", {1.0f, 0.5f, 2.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = RampSeries(c.factors);
        // Marking the second and third exposures synthetic leaves only the master able to be
        // compared.
        for (std::size_t i = 1; i < c.factors.size(); ++i) series->Exposures()[i]->m_bSynthetic = c.synthetic;
        series->UpdateMaster();
        for (CExposure* x : series->Exposures()) {
            // Known fill values, -5 and -7, show whether the maps were touched.
            std::fill(x->m_pWeightMap, x->m_pWeightMap + 600 * 400, short(-5));
            std::fill(x->m_pWeightMapPreview, x->m_pWeightMapPreview + 300 * 200, short(-7));
        }
        HDRProgressTestSink sink;
        StdoutCapture out;
        TaskRecorder recorder;
        series->DeGhost(0.5f);
        const std::string text = out.text();
        EXPECT_TRUE(recorder.Records().empty());
        for (CExposure* x : series->Exposures()) {
            const auto full = MapOf(x->m_pWeightMap, 600, 400), preview = MapOf(x->m_pWeightMapPreview, 300, 200);
            EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](short v) { return v == -5; }));
            EXPECT_TRUE(std::all_of(preview.begin(), preview.end(), [](short v) { return v == -7; }));
        }
        // Exposure 0 is the reference in both cases, no task runs, and the maps keep their fills;
        // progress still goes to 0.2 and 1.0.
        EXPECT_NE(text.find("Find best exposure:\nBest Exposure is 0: 0\n"), std::string::npos);
        EXPECT_NE(text.find(" ms CalcDeGhostWeights()\n"), std::string::npos);
        EXPECT_EQ(StepMessages(sink, 8).size(), 2u);
        EXPECT_EQ(StepProgress(sink, 8), std::vector<float>({0.2f, 1.0f}));
    }
}

TEST_F(SeriesDeGhostTest, SharpnessZeroStampsNothing)
{
    auto series = GhostSeries();
    rawOptions.options.useLocalMTB = true;
    StdoutCapture out;
    series->DeGhost(0.0f);
    // The detection runs (and marks the object: at sharpness 0 the stamps have no depth).
    EXPECT_EQ(CountOf(out.text(), "DeGhost MinError: 0.180000 - mtb45: 0.450000 / mtb55: 0.550000 \r\n"), 2);
    for (const CExposure* x : series->Exposures()) {
        EXPECT_TRUE(AllZero(MapOf(x->m_pWeightMap, 1200, 800)));
        EXPECT_TRUE(AllZero(MapOf(x->m_pWeightMapPreview, 600, 400)));
    }
}

TEST_F(SeriesDeGhostTest, MarksFollowEachTaskResult)
{
    struct Case
    {
        int result0, result2;   // what the detection of exposures 0 and 2 reports
        bool memoryMessage;
    };
    // The results the two detections report; only MP_OUTOFMEMORY should bring the memory message.
    const Case cases[] = {{1, 0, false}, {0, 1, false}, {1, 1, false}, {0, 0, false}, {MP_OUTOFMEMORY, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result0 << "," << c.result2);
        auto series = RampSeriesWithMaster();
        ASSERT_EQ(series->GetMaster(), series->Exposures()[1]);
        HDRProgressTestSink sink;
        StdoutCapture out;
        // Only detections get the case's results; blurs report 0.
        TaskRecorder recorder([&](const CAlignmentThread& t) {
            return t.m_iTask == 10 ? (t.m_iExposureIndex == 0 ? c.result0 : c.result2) : 0;
        });
        series->DeGhost(0.5f);
        std::vector<const unsigned short*> blurred;
        for (const TaskRecord& r : recorder.Records(9)) blurred.push_back(r.weights);
        std::vector<const unsigned short*> expected;
        for (int i : {0, 2})
            if ((i == 0 ? c.result0 : c.result2) == 1) {
                expected.push_back(reinterpret_cast<unsigned short*>(series->Exposures()[std::size_t(i)]->m_pWeightMap));
                expected.push_back(
                    reinterpret_cast<unsigned short*>(series->Exposures()[std::size_t(i)]->m_pWeightMapPreview));
            }
        // Sorted, because the pool's order of tasks is not compared.
        std::sort(blurred.begin(), blurred.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(blurred, expected);
        EXPECT_EQ(CountMessages(sink, kMemoryText, 8, 2), c.memoryMessage ? 1 : 0);
    }
}

TEST_F(SeriesDeGhostTest, HostileInput)
{
    struct Case
    {
        const char* name;
        float sharpness;
        float level;            // the sharpness the detections get
        int reference;          // "Best Exposure is"
        std::vector<int> detected;   // exposures given a detection task
        std::function<void(CExposureSeries&)> change;
    };
    // Sharpness not a number or infinite falls back to 0.4949495, and values out of range are
    // clamped to 0 or 1. The detections and the blur kernels get that level.
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    // The new exposure's luminance, 0.9, equals the removed one's, so it sorts last at index 2,
    // and a fresh master is chosen.
    auto swapIn = [](CExposureSeries& s, CExposure* replacement) {
        // A series sorted by luminance keeps the order of equal ones: the replacement goes last.
        CExposure* last = s.Exposures()[2];
        s.RemoveExposureKeepHDR(last, true, true);
        replacement->m_fAvgLuminance = 0.9f;
        s.AddBatchExposure(replacement);
        s.UpdateMaster();
    };
    const Case cases[] = {
        {"not a number", nan, 0.4949495f, 1, {0, 2}, nullptr},
        {"infinite", inf, 0.4949495f, 1, {0, 2}, nullptr},
        {"below 0", -3.0f, 0.0f, 1, {0, 2}, nullptr},
        {"above 1", 7.0f, 1.0f, 1, {0, 2}, nullptr},
        {"every exposure a master", 0.5f, 0.5f, 2, {0, 1},
         [](CExposureSeries& s) {
             for (CExposure* x : s.Exposures()) x->m_bMaster = true;
         }},
        {"an exposure of another size", 0.5f, 0.5f, 1, {0},
         [&](CExposureSeries& s) { swapIn(s, NewRecord(QStringLiteral("small.tif"), 300, 200, 150, 100)); }},
        {"an exposure without a preview", 0.5f, 0.5f, 1, {0},
         [&](CExposureSeries& s) {
             CExposure* x = MakeRampExposure(QStringLiteral("bare.tif"), 2.0f);
             MP_Free(x->m_pPreview);
             x->m_pPreview = nullptr;
             swapIn(s, x);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = RampSeriesWithMaster();
        if (c.change) c.change(*series);
        ASSERT_EQ(series->Count(), 3);
        std::vector<std::vector<short>> maps;
        for (const CExposure* x : series->Exposures())
            maps.push_back(MapOf(x->m_pWeightMap, x->m_iWidth, x->m_iHeight));
        StdoutCapture out;
        TaskRecorder recorder([](const CAlignmentThread& t) { return t.m_iTask == 10 ? 1 : 0; });
        series->DeGhost(c.sharpness);
        const std::string text = out.text();
        EXPECT_NE(text.find("Best Exposure is " + std::to_string(c.reference) + ": 0\n"), std::string::npos);
        std::vector<int> detected;
        for (const TaskRecord& r : recorder.Records(10)) {
            detected.push_back(r.index);
            EXPECT_EQ(r.level, c.level);
        }
        std::sort(detected.begin(), detected.end());
        EXPECT_EQ(detected, c.detected);
        for (const TaskRecord& r : recorder.Records(9)) {
            EXPECT_TRUE(std::isfinite(r.row0));
            // Each blur's kernel is computed from the clamped level, never from the raw input.
            EXPECT_NEAR(r.row0, CExposureSeries::DeGhostBlurKernel(r.width, r.height, c.level), 1e-3f);
        }
        // The unfit exposure at index 2 is named once in the log and its map is left as it was.
        if (c.detected.size() == 1) {
            // The exposure that does not fit: one line, and its map as it was.
            const CExposure* unfit = series->Exposures()[2];
            EXPECT_EQ(CountOf(text, unfit->GetFileName().toStdString()), 1);
            EXPECT_EQ(MapOf(unfit->m_pWeightMap, unfit->m_iWidth, unfit->m_iHeight), maps[2]);
        }
    }
}

TEST_F(SeriesDeGhostTest, BatchRecordsInPreviewModeHaveOnlyThePreviewMap)
{
    auto series = GhostSeries(true);
    rawOptions.options.useLocalMTB = true;
    // Batch records made in preview mode own no full-size map; de-ghosting fills only the preview
    // map and leaves the full map null.
    for (const CExposure* x : series->Exposures()) ASSERT_EQ(x->m_pWeightMap, nullptr);
    StdoutCapture out;
    series->DeGhost(0.4949495f);
    const CExposure* const* e = series->Exposures().data();
    EXPECT_TRUE(AllZero(MapOf(e[1]->m_pWeightMapPreview, 600, 400)));
    for (int i : {0, 2}) {
        const auto map = MapOf(e[i]->m_pWeightMapPreview, 600, 400);
        EXPECT_LT(*std::min_element(map.begin(), map.end()), -17000) << i;
        EXPECT_EQ(e[i]->m_pWeightMap, nullptr);
    }
}

// ---- Global weights by congruence -------------------------------------------------------------------------

namespace {

using GreyOf = std::function<unsigned short(int x, int y)>;

// A series of records with 64 x 48 previews (128 x 96 full images) of the given greys; recorded luminances
// that make exposure `master` the master.
std::unique_ptr<CExposureSeries> SmallSeries(const std::vector<GreyOf>& greys, int master,
                                             const std::vector<bool>& synthetic = {})
{
    // 128 x 96 full images with 64 x 48 previews; the greys fill both.
    auto series = std::make_unique<CExposureSeries>();
    for (std::size_t i = 0; i < greys.size(); ++i) {
        CExposure* e = NewRecord(QStringLiteral("small_%1.tif").arg(i), 128, 96, 64, 48);
        FillGrey(e, greys[i]);
        // Ascending, so the series keeps its order; the master's is the one nearest the series' base.
        e->m_fAvgLuminance = greys.size() == 3 ? (i == 0 ? 0.1f : i == 1 ? 0.3f : 0.9f) : (i == 0 ? 0.1f : 0.9f);
        e->m_bSynthetic = i < synthetic.size() && synthetic[i];
        series->AddBatchExposure(e);
    }
    series->UpdateMaster();
    EXPECT_EQ(series->GetMaster(), series->Exposures()[std::size_t(master)]);
    return series;
}

GreyOf Flat(double level)
{
    // The level becomes a 16-bit grey, rounded: 0.2 gives 13107.
    return [v = (unsigned short)std::lround(level * 65535.0)](int, int) { return v; };
}

// 0.5 + 0.5 (2 |0.5 - L|)^0.25 of an exposure's preview.
float LuminanceFactor(const CExposure* e)
{
    // For L = 0.2: 2 x 0.3 = 0.6, and 0.6^0.25 = 0.8801, so the factor is 0.5 + 0.4401 = 0.9401,
    // the figure checked at the end of WeightTable.
    const float l = MP_MT_GetAverageLuminance(64.0f, 48.0f, e->m_pPreview);
    return 0.5f + 0.5f * std::pow(2.0f * std::fabs(0.5f - l), 0.25f);
}

}  // namespace

TEST_F(SeriesCongruenceWeightsTest, WeightTable)
{
    const GreyOf ramp = [](int x, int) { return (unsigned short)(1000 * x); };
    const GreyOf mirror = [](int x, int) { return (unsigned short)(1000 * (63 - x)); };
    const GreyOf halfRamp = [](int x, int) { return (unsigned short)(500 * x + 300); };
    struct Case
    {
        const char* name;
        std::vector<GreyOf> greys;
        int master;
        std::vector<bool> synthetic;
        std::vector<float> method3;
        std::vector<float> similarity4;   // method 4 divided by the exposure's luminance factor (1: master)
    };
    // Method 3 gives the bitmap similarity alone. Method 4 also multiplies by the luminance
    // factor, except for the master and synthetic exposures, which keep a factor of 1.
    const Case cases[] = {
        {"flat greys", {Flat(0.2), Flat(0.4), Flat(0.5)}, 1, {}, {1, 1, 1}, {1, 1, 1}},
        {"ramp and its mirror", {ramp, mirror}, 0, {}, {1, 0.00390625f}, {1, 0.00390625f}},
        {"ramp and its darker copy", {ramp, halfRamp}, 0, {}, {1, 1}, {1, 1}},
        {"a synthetic exposure", {ramp, mirror}, 0, {false, true}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto series = SmallSeries(c.greys, c.master, c.synthetic);
        for (int method : {3, 4}) {
            SCOPED_TRACE(method);
            // Each weight starts at 0.9, so a weight that was never written would show.
            for (CExposure* e : series->Exposures()) e->m_fGlobalWeight = 0.9f;
            MP_UI_SetAlignMTBSize(2);
            StdoutCapture out;
            series->CalcGlobalHDRWeights(method);
            const std::string text = out.text();
            // Printed with the log output off.
            EXPECT_NE(text.find("____________________________________________________________\nGlobal HDR Weights\n"),
                      std::string::npos);
            // The bitmap size may change during the run but is put back to 2.
            EXPECT_EQ(MP_UI_GetAlignMTBSize(), 2);
            for (std::size_t i = 0; i < c.greys.size(); ++i) {
                const CExposure* e = series->Exposures()[i];
                const bool fixed = e == series->GetMaster() || e->m_bSynthetic;
                const float expected = method == 3 ? c.method3[i] : c.similarity4[i] * (fixed ? 1.0f : LuminanceFactor(e));
                EXPECT_NEAR(e->m_fGlobalWeight, expected, 1e-6f) << i;
            }
        }
    }
    // The worked figure of the flat series: 0.5 + 0.5 x 0.6^0.25 for the grey of 0.2.
    auto flat = SmallSeries({Flat(0.2), Flat(0.4), Flat(0.5)}, 1);
    StdoutCapture out;
    flat->CalcGlobalHDRWeights(4);
    EXPECT_NEAR(flat->Exposures()[0]->m_fGlobalWeight, 0.940056f, 2e-6f);
}

TEST_F(SeriesCongruenceWeightsTest, NoWeightChangesWithoutMasterOrMemory)
{
    const GreyOf mirror = [](int x, int) { return (unsigned short)(1000 * (63 - x)); };
    // -1 is a series without a master; 0 to 2 each refuse one of the three bitmap allocations.
    // Refusal 1 runs method 3, the others method 4.
    for (int refused = -1; refused < 3; ++refused) {
        SCOPED_TRACE(refused);
        auto series = SmallSeries({Flat(0.2), Flat(0.4), mirror}, 1);
        std::unique_ptr<CExposureSeries> noMaster;
        if (refused < 0) {
            // A series whose master was never chosen.
            noMaster = std::make_unique<CExposureSeries>();
            for (int i = 0; i < 2; ++i) {
                CExposure* e = NewRecord(QStringLiteral("n_%1.tif").arg(i), 128, 96, 64, 48);
                FillGrey(e, mirror);
                noMaster->AddBatchExposure(e);
            }
        }
        CExposureSeries& s = noMaster ? *noMaster : *series;
        for (CExposure* e : s.Exposures()) e->m_fGlobalWeight = 0.9f;
        MP_UI_SetAlignMTBSize(2);
        StdoutCapture out;
        if (refused >= 0) MP_TestFailAllocations(1, refused);   // one of the three bitmaps
        s.CalcGlobalHDRWeights(refused == 1 ? 3 : 4);
        MP_TestFailAllocations(0, 0);
        const std::string text = out.text();
        // Each case leaves every weight at 0.9 and restores the bitmap size; only the series
        // without a master prints the error line.
        for (const CExposure* e : s.Exposures()) EXPECT_EQ(e->m_fGlobalWeight, 0.9f);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 2);
        EXPECT_EQ(CountOf(text, "CExposureSeries::CalcGlobalHDRWeights -> "), refused < 0 ? 1 : 0);
    }
}

// ---- Luminance map ----------------------------------------------------------------------------------------

namespace {

// kGuard is the number of extra samples behind each result buffer.
constexpr int kMapWidth = 64, kMapHeight = 10, kGuard = 30;

// Three flat exposures whose full images and previews are both 64 x 10, the middle one the master.
std::unique_ptr<CExposureSeries> MapSeries(const unsigned short greys[3], const bool active[3])
{
    auto series = std::make_unique<CExposureSeries>();
    const float recorded[3] = {0.1f, 0.3f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        CExposure* e = MakeFlatExposure(kMapWidth, kMapHeight, kMapWidth, kMapHeight, greys[i], recorded[i]);
        e->m_bActive = active[i];
        series->AddBatchExposure(e);
    }
    series->UpdateMaster();
    return series;
}

// Result buffers with guard samples behind them, every sample 4242.
void GuardedResults(CExposureSeries& series)
{
    // Both result buffers are swapped for guarded ones of the same size through the MP allocator,
    // with every sample set to 4242, so a write past the image, or no write at all, shows.
    for (unsigned short** buffer : {&series.m_pImage, &series.m_pPreview}) {
        MP_Free(*buffer);
        *buffer = static_cast<unsigned short*>(MP_Malloc((std::size_t(kMapWidth) * kMapHeight * 3 + kGuard) * 2));
        std::fill(*buffer, *buffer + std::size_t(kMapWidth) * kMapHeight * 3 + kGuard, (unsigned short)4242);
    }
}

// Whether every pixel of a result is the colour, and the guard behind it untouched.
bool Filled(const unsigned short* result, const std::array<unsigned short, 3>& colour)
{
    const std::size_t n = std::size_t(kMapWidth) * kMapHeight;
    for (std::size_t i = 0; i < n; ++i)
        if (result[3 * i] != colour[0] || result[3 * i + 1] != colour[1] || result[3 * i + 2] != colour[2]) return false;
    // The guard must still hold 4242 behind the 640 pixels.
    return std::all_of(result + 3 * n, result + 3 * n + kGuard, [](unsigned short v) { return v == 4242; });
}

}  // namespace

TEST_F(SeriesLuminanceMapTest, FalseColourOfTheActiveExposures)
{
    KernelRecorder recorder;   // the preview's sharpening changes nothing here
    // Mode 1 makes CalcHDR produce the false-colour luminance map from the active exposures.
    MP_TestSetLuminanceMapMode(1);
    struct Case
    {
        const char* name;
        unsigned short greys[3];
        bool active[3];
        std::array<unsigned short, 3> colour;
    };
    const Case cases[] = {
        {"black, middle grey and white", {0, 32768, 65535}, {true, true, true}, {0, 65535, 34047}},
        {"three darker greys", {10000, 20000, 30000}, {true, true, true}, {0, 33023, 65535}},
        {"one active exposure", {32768, 0, 65535}, {true, false, false}, {0, 65535, 32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool preview : {true, false}) {
            SCOPED_TRACE(preview ? "preview" : "full");
            auto series = MapSeries(c.greys, c.active);
            GuardedResults(*series);
            RuntimeState::SetPreviewMode(preview);
            // The log is switched on to count the map's timing lines: one pass in preview mode, a
            // preview pass and a full pass otherwise.
            MP_UI_SetLogOutput(1);
            HDRProgressTestSink sink;
            StdoutCapture out;
            ASSERT_TRUE(series->CalcHDR(true));
            MP_UI_SetLogOutput(0);
            EXPECT_TRUE(Filled(series->m_pPreview, c.colour));
            if (!preview) EXPECT_TRUE(Filled(series->m_pImage, c.colour));
            EXPECT_EQ(CountMessages(sink, Text("Erzeuge Luminanz-Karte"), 3, 0), 1);
            EXPECT_TRUE(HasMessage(sink.records(), Text("Erzeuge Luminanz-Karte"), 3, 0));
            bool at094 = false;
            for (const auto& r : sink.records())
                if (r.message.text == Text("Erzeuge Luminanz-Karte")) at094 = r.message.progress == 0.94f;
            EXPECT_TRUE(at094);
            EXPECT_EQ(CountOf(out.text(), " ms Luminance Map\n"), preview ? 1 : 2);
        }
    }
    // Preview mode is put back by hand here.
    RuntimeState::SetPreviewMode(true);
}

TEST_F(SeriesLuminanceMapTest, WithoutTheModeOrActiveExposures)
{
    KernelRecorder recorder;
    const unsigned short greys[3] = {10000, 20000, 30000};
    {
        // Mode 0: the result is the copy of the reference.
        const bool active[3] = {true, true, true};
        auto series = MapSeries(greys, active);
        GuardedResults(*series);
        ASSERT_TRUE(series->CalcHDR(true));
        // Without the mode, the preview becomes the master's grey of 20000 in all three channels.
        EXPECT_TRUE(Filled(series->m_pPreview, {20000, 20000, 20000}));
    }
    {
        // No active exposure: nothing to map, the result as it was.
        MP_TestSetLuminanceMapMode(1);
        const bool active[3] = {false, false, false};
        auto series = MapSeries(greys, active);
        GuardedResults(*series);
        HDRProgressTestSink sink;
        series->CalcHDR(true);
        // With no active exposure the guarded buffers keep 4242 and no map message is sent.
        EXPECT_TRUE(Filled(series->m_pPreview, {4242, 4242, 4242}));
        EXPECT_EQ(CountMessages(sink, Text("Erzeuge Luminanz-Karte"), 3, 0), 0);
    }
}

TEST_F(SeriesLuminanceMapTest, ThirtyTwoRowBandsPerPass)
{
    KernelRecorder recorder;
    MP_TestSetLuminanceMapMode(1);
    const unsigned short greys[3] = {10000, 20000, 30000};
    const bool active[3] = {true, false, true};
    auto series = MapSeries(greys, active);
    RuntimeState::SetPreviewMode(false);
    std::vector<TaskRecord> tasks;
    {
        TaskRecorder observer;
        ASSERT_TRUE(series->CalcHDR(true));
        tasks = observer.Records();
    }
    RuntimeState::SetPreviewMode(true);
    // Two passes of 32 bands each; only exposures 0 and 2 are active and are handed to the bands.
    ASSERT_EQ(tasks.size(), 64u);
    const CExposure* const* e = series->Exposures().data();
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview pass" : "full pass");
        const unsigned short* output = preview ? series->m_pPreview : series->m_pImage;
        std::vector<int> rows(kMapHeight, 0);
        int bands = 0;
        std::vector<std::pair<int, int>> seen;
        for (const TaskRecord& r : tasks) {
            if (r.job.output != output) continue;
            ++bands;
            EXPECT_EQ(r.code, 24);
            EXPECT_EQ(r.job.width, kMapWidth);
            EXPECT_EQ(r.job.height, kMapHeight);
            const std::vector<const unsigned short*> images = preview
                ? std::vector<const unsigned short*>{e[0]->m_pPreview, e[2]->m_pPreview}
                : std::vector<const unsigned short*>{e[0]->m_pImage, e[2]->m_pImage};
            EXPECT_EQ(r.jobImages, images);
            seen.emplace_back(r.first, r.end);
            for (int y = r.first; y < r.end; ++y) ++rows[std::size_t(y)];
        }
        EXPECT_EQ(bands, 32);
        EXPECT_EQ(rows, std::vector<int>(kMapHeight, 1));
        std::sort(seen.begin(), seen.end());
        std::vector<std::pair<int, int>> expected;
        // Band i covers rows i x 10 / 32 up to (i + 1) x 10 / 32, so band 3 is (0, 1) and bands 0
        // to 2 are empty; together they cover each row exactly once.
        for (int i = 0; i < 32; ++i) expected.emplace_back(i * kMapHeight / 32, (i + 1) * kMapHeight / 32);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
    }
}

// ---- Match score ----------------------------------------------------------------------------------------------

namespace {

// A record of a smooth picture (64 x 48 preview, 128 x 96 full), as photographs are at the scale of the
// bitmaps' blur: waves of the given frequencies, times the factor, moved right by shift pixels.
CExposure* WaveRecord(const QString& name, float fx, float fy, float factor, int shift = 0, int width = 128)
{
    // The grey is (15360 + 7000 x wave) x factor: from 8360 to 22360 before the factor, so 44720
    // at most for factor 2, within 16 bits.
    CExposure* e = NewRecord(name, width, 96, width / 2, 48);
    FillGrey(e, [&](int x, int y) {
        const float wave = std::sin(float(x - shift) * fx) * std::cos(float(y) * fy);
        return (unsigned short)((15360.0f + 7000.0f * wave) * factor);
    });
    return e;
}
constexpr float kFx = 0.21f, kFy = 0.17f;

// Exposure i gets factor 0.5, 1 or 2 and capture time times[i], where -1 means none.
std::unique_ptr<CExposureSeries> MatchSeries(const std::vector<std::int64_t>& times = {-1, -1, -1})
{
    auto series = std::make_unique<CExposureSeries>();
    const float factors[3] = {0.5f, 1.0f, 2.0f};
    for (std::size_t i = 0; i < times.size(); ++i) {
        CExposure* e = WaveRecord(QStringLiteral("m_%1.tif").arg(i), kFx, kFy, factors[i]);
        e->m_iTimeStamp = times[i];
        series->AddBatchExposure(e);
    }
    return series;
}

}  // namespace

TEST_F(SeriesMultiExposureMatchScoreTest, SimilarityOfTheCandidate)
{
    auto series = MatchSeries();
    struct Case
    {
        const char* name;
        CExposure* candidate;
        float low, high;
    };
    std::unique_ptr<CExposure> same(WaveRecord(QStringLiteral("c.tif"), kFx, kFy, 1.0f));
    std::unique_ptr<CExposure> shifted(WaveRecord(QStringLiteral("c.tif"), kFx, kFy, 1.0f, 3));
    std::unique_ptr<CExposure> unrelated(WaveRecord(QStringLiteral("c.tif"), 0.09f, 0.31f, 1.0f));
    std::unique_ptr<CExposure> wider(WaveRecord(QStringLiteral("c.tif"), kFx, kFy, 1.0f, 0, 130));
    std::unique_ptr<CExposure> jpeg(WaveRecord(QStringLiteral("c.jpg"), kFx, kFy, 1.0f));
    std::unique_ptr<CExposure> upper(WaveRecord(QStringLiteral("c.TIF"), kFx, kFy, 1.0f));
    const Case cases[] = {
        {"the same picture", same.get(), 0.9f, 1.0f},
        {"the picture moved by three pixels", shifted.get(), 0.0f, 0.85f},
        // Unrelated pictures agree about as often as independent bitmaps of four classes: a quarter.
        {"an unrelated picture", unrelated.get(), 0.15f, 0.45f},
        {"another size", wider.get(), 0.0f, 0.0f},
        {"another extension", jpeg.get(), 0.0f, 0.0f},
        {"the extension in other case", upper.get(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float score = series->MatchScore(c.candidate);
        EXPECT_GE(score, c.low);
        EXPECT_LE(score, c.high);
    }
    EXPECT_LT(series->MatchScore(shifted.get()), series->MatchScore(same.get()) - 0.1f);
}

TEST_F(SeriesMultiExposureMatchScoreTest, CaptureTimeOutsideTheSeries)
{
    struct Case
    {
        std::vector<std::int64_t> series;
        std::int64_t candidate;
        float factor;   // of the score at a time inside the series
    };
    // Against capture times 1000 to 1200: a candidate inside the range keeps its score, one at
    // 1800 or 400 is scaled by the square root of 0.5, and one at 2400 or beyond scores 0.
    const Case cases[] = {
        {{1000, 1100, 1200}, 1150, 1.0f},
        {{1000, 1100, 1200}, 1200, 1.0f},
        {{1000, 1100, 1200}, 1800, std::sqrt(0.5f)},
        {{1000, 1100, 1200}, 400, std::sqrt(0.5f)},
        {{1000, 1100, 1200}, 2400, 0.0f},
        {{1000, 1100, 1200}, 9000, 0.0f},
        {{1000, 1100, 1200}, -1, 1.0f},          // no capture time
        {{-1, 1100, -1}, 1700, std::sqrt(0.5f)},  // only the known times count
        {{1000, 1100}, 2400, 1.0f},               // two exposures: time is not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.candidate << " against " << c.series.size() << " exposures");
        auto series = MatchSeries(c.series);
        std::unique_ptr<CExposure> candidate(WaveRecord(QStringLiteral("c.tif"), kFx, kFy, 1.0f));
        candidate->m_iTimeStamp = -1;
        // The score without a capture time is the base that each case's factor multiplies.
        const float plain = series->MatchScore(candidate.get());
        ASSERT_GT(plain, 0.9f);
        candidate->m_iTimeStamp = c.candidate;
        EXPECT_NEAR(series->MatchScore(candidate.get()), plain * c.factor, 1e-6f);
    }
}

TEST_F(SeriesMultiExposureMatchScoreTest, RefusedBitmapScoresNothing)
{
    auto series = MatchSeries();
    std::unique_ptr<CExposure> candidate(WaveRecord(QStringLiteral("c.tif"), kFx, kFy, 1.0f));
    for (int refused = 0; refused < 3; ++refused) {
        SCOPED_TRACE(refused);
        MP_UI_SetAlignMTBSize(2);
        StdoutCapture out;
        // Whichever of the three bitmaps is refused, the score is 0 and the bitmap size comes back
        // as 2.
        MP_TestFailAllocations(1, refused);
        const float score = series->MatchScore(candidate.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(score, 0.0f);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 2);
    }
}

// ---- The whole preparation on the ghost series ----------------------------------------------------------

namespace {

// Distance of (x, y) from the nearest of the object's three squares, in preview pixels times scale.
double DistanceFromSquares(int x, int y, int scale)
{
    // The distance to the nearest pixel of any square, 0 inside one: a square from column 10 of
    // size 5 lies 20 - 14 = 6 columns from x = 20.
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const int left = kGhostObjectLeft[i] * scale, top = kGhostObjectTop * scale, size = kGhostObjectSize * scale;
        const double dx = x < left ? left - x : x >= left + size ? x - (left + size - 1) : 0;
        const double dy = y < top ? top - y : y >= top + size ? y - (top + size - 1) : 0;
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

// The sequence player's weight of a map value: the plain weight 32768 moved by twice the signed power curve.
std::int64_t PlayerWeight(short map)
{
    // The map value is shifted by 32768 to index the table, so -32768 reads entry 0 and 32767
    // entry 65535; weights below 0 are raised to 0.
    const std::int64_t w = 32768 + 2 * std::int64_t(MP_SignedPowTable[int(map) + 32768]);
    return w < 0 ? 0 : w;
}

// The weighted mean of the three previews' first channel at a preview pixel.
double WeightedMean(const CExposureSeries& series, int x, int y)
{
    // The first channel only; with every weight 0 the mean is 0.
    double sum = 0.0, weights = 0.0;
    for (const CExposure* e : series.Exposures()) {
        const std::size_t at = std::size_t(y) * kGhostPreviewWidth + x;
        const double w = double(PlayerWeight(e->m_pWeightMapPreview[at]));
        sum += w * e->m_pPreview[3 * at];
        weights += w;
    }
    return weights > 0.0 ? sum / weights : 0.0;
}

}  // namespace

TEST_F(SeriesMultiExposureEndToEndTest, TheGhostIsRemoved)
{
    MP_AddOperatorFamilyRegistrars();
    auto series = GhostSeries();
    CExposure* const* e = series->Exposures().data();
    // Turns on the latitude optimisation and de-ghosting, so PrepareHDR runs both before CalcHDR.
    rawOptions.options.optimizeGroup = true;
    rawOptions.options.optimizeExposure = true;
    rawOptions.options.deGhostGroup = true;
    rawOptions.options.useLocalMTB = true;
    rawOptions.options.deGhostSharpness = 0.4949495f;
    rawOptions.options.deGhostIntensity = 0.5f;
    const Pixels image0 = ImageOf(e[0]), preview0 = PreviewOf(e[0]), image2 = ImageOf(e[2]), preview2 = PreviewOf(e[2]);
    const float before = MidtoneLuminance(e[1]);
    // The master's luminance starts near 0.2456 and must move towards 0.2311, not past it.
    EXPECT_NEAR(before, 0.2456f, 5e-4f);
    {
        StdoutCapture out;
        series->PrepareHDR(nullptr, 0);
        ASSERT_TRUE(series->CalcHDR(true));
    }

    // The darkest and the brightest exposure already have their targets; the master moved towards its own.
    EXPECT_EQ(ImageOf(e[0]), image0);
    EXPECT_EQ(PreviewOf(e[0]), preview0);
    EXPECT_EQ(ImageOf(e[2]), image2);
    EXPECT_EQ(PreviewOf(e[2]), preview2);
    const float after = MidtoneLuminance(e[1]);
    EXPECT_LT(after, before);
    EXPECT_LT(std::fabs(after - 0.2311f), std::fabs(before - 0.2311f));

    // The reference keeps its weight everywhere; the others lose theirs where the object is in either of
    // them, and nowhere far from it.
    EXPECT_TRUE(AllZero(MapOf(e[1]->m_pWeightMap, kGhostWidth, kGhostHeight)));
    EXPECT_TRUE(AllZero(MapOf(e[1]->m_pWeightMapPreview, kGhostPreviewWidth, kGhostPreviewHeight)));
    for (int i : {0, 2}) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "exposure " << i << (scale == 1 ? " preview" : " full"));
            const int w = scale == 1 ? kGhostPreviewWidth : kGhostWidth, h = scale == 1 ? kGhostPreviewHeight : kGhostHeight;
            const short* map = scale == 1 ? e[i]->m_pWeightMapPreview : e[i]->m_pWeightMap;
            // onObject is the highest map value over the pixels where the object is in exposure i
            // or in the reference; farOff counts marks more than 180 pixels, scaled, from every
            // square.
            short highest = -32768, lowest = 32767, onObject = -32768;
            long farOff = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const short v = map[std::size_t(y) * w + x];
                    highest = std::max(highest, v);
                    lowest = std::min(lowest, v);
                    if (InGhostObject(i, x / scale, y / scale) || InGhostObject(1, x / scale, y / scale))
                        onObject = std::max(onObject, v);
                    if (v != 0 && DistanceFromSquares(x, y, scale) > 180.0 * scale) ++farOff;
                }
            EXPECT_LE(onObject, -17000);
            EXPECT_LE(highest, 0);
            EXPECT_GE(lowest, -32767);
            EXPECT_EQ(farOff, 0);
        }
    }

    // With the player's weights the object appears once, where the reference has it.
    long ghostPixels = 0, changedWithoutMaps = 0;
    std::vector<double> deGhosted;
    for (int i : {0, 1, 2})
        for (int y = kGhostObjectTop; y < kGhostObjectTop + kGhostObjectSize; ++y)
            for (int x = kGhostObjectLeft[i]; x < kGhostObjectLeft[i] + kGhostObjectSize; ++x) {
                const std::size_t at = std::size_t(y) * kGhostPreviewWidth + x;
                // Exposure 0 must weigh nothing on squares 0 and 1, and on square 2 only where
                // square 1 also lies; exposure 2 must weigh nothing on squares 1 and 2.
                if (i != 2 || InGhostObject(1, x, y)) EXPECT_EQ(PlayerWeight(e[0]->m_pWeightMapPreview[at]), 0);
                if (i != 0) EXPECT_EQ(PlayerWeight(e[2]->m_pWeightMapPreview[at]), 0);
                // At the reference's square, only the reference has weight, so the mean is its own
                // pixel.
                if (i == 1) EXPECT_EQ(WeightedMean(*series, x, y), double(e[1]->m_pPreview[3 * at]));
                if (i == 0) deGhosted.push_back(WeightedMean(*series, x, y));
            }
    // With the masks cleared, more than half of square 0's pixels take a different mean, so the
    // object is hidden there because of the weight maps.
    series->ClearExposureMasks();
    std::size_t k = 0;
    for (int y = kGhostObjectTop; y < kGhostObjectTop + kGhostObjectSize; ++y)
        for (int x = kGhostObjectLeft[0]; x < kGhostObjectLeft[0] + kGhostObjectSize; ++x, ++k) {
            ++ghostPixels;
            if (WeightedMean(*series, x, y) != deGhosted[k]) ++changedWithoutMaps;
        }
    EXPECT_GT(changedWithoutMaps, ghostPixels / 2);
}
