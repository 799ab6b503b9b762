// The result image of the series, the global weights, the preparation, loading and removing images.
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
#include "white_balance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Fixture for every test below. SetUp saves the MTB size, batch mode and panorama source that
// tests change, and TearDown puts them back, so no test leaks its settings into the next. TearDown
// also turns off allocation failures, clears the calculation-running flag and switches real-time
// mode back on. The two members live for one test each; tests set fields of rawOptions.options to
// choose the preparation steps PrepareHDR and LoadImages run.
class SeriesHdrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        // A budget of 1.0 megapixel; Flat derives its preview size from this budget, so the
        // records it makes match what CalcHDR expects.
        MP_UI_SetPreviewSize(1.0f);
        RuntimeState::SetPreviewMode(true);
        RuntimeState::SetRealTimeMode(true);
        // Saved before any test body runs, because tests such as GlobalWeightMethods and
        // MainWindowCallsAndWeightPreset overwrite these values.
        m_mtb = MP_UI_GetAlignMTBSize();
        m_batch = MP_UI_GetBatchMode();
        m_source = MP_UI_GetPanoramaSource();
    }
    void TearDown() override
    {
        // Allocation failures are turned off first, so restoring the settings below cannot hit an
        // injected failure left by a test that stopped at a failed ASSERT.
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAlignMTBSize(m_mtb);
        MP_UI_SetBatchMode(m_batch);
        MP_UI_SetPanoramaSource(m_source);
        MP_UI_SetCalculationRunning(0);
        // AddLoadedExposureCases turns real-time mode off for one pass; turning it back on keeps
        // the SetUp state for the next test.
        RuntimeState::SetRealTimeMode(true);
    }
    EngineSettingsGuard guard;
    FakeRawOptions rawOptions;
    // The values saved in SetUp and written back in TearDown.
    int m_mtb, m_batch, m_source;
};

// Copies n values into a vector, so EXPECT_EQ compares whole buffers and reports where they differ
// rather than comparing pointers.
std::vector<unsigned short> Pixels(const unsigned short* p, std::size_t n) { return {p, p + n}; }

// A 24-bit bitmap whose packed value has x*7 mod 256 in the top byte, y mod 256 in the middle byte
// and 77 in the low byte. For example, x = 40 gives 280 mod 256 = 24. This gives JPEG files with
// non-uniform content.
FIBITMAP* Gradient(int w, int h)
{
    return MakeBitmap24(w, h, [](int x, int y) { return unsigned(x * 7 % 256) << 16 | unsigned(y % 256) << 8 | 77u; });
}

// Adds one bitmap-backed entry and then picks the master, so tests can call GetMaster right away.
// Because of the ASSERT, a refused entry ends this helper early and fails the calling test.
void AddLoaded(CExposureSeries& series, int w, int h)
{
    SExp entry;
    entry.m_strFileName = NonAsciiDir() + "m.jpg";
    entry.m_pBitmap = Gradient(w, h);
    ASSERT_TRUE(series.AddExposure(entry));
    series.UpdateMaster();
}

// A flat record whose preview has the size the engine's preview budget gives it (so CalcHDR keeps it).
CExposure* Flat(unsigned short grey, float luminance = -1.0f)
{
    // Uses the same 600 x 500 source size that MakeFlatExposure gets below, so the preview size
    // matches the current budget.
    float pw = 0, ph = 0, s = 0;
    MP_UI_CalcPreviewSize(600, 500, MP_UI_GetPreviewSize(), &pw, &ph, &s);
    return MakeFlatExposure(600, 500, int(pw), int(ph), grey, luminance);
}

// Counts exact matches of one kernel key among the recorded runs; several tests use it to tell how
// many times a kernel ran.
int Count(const std::vector<std::string>& keys, const char* key)
{
    return int(std::count(keys.begin(), keys.end(), std::string(key)));
}

}  // namespace

// One loaded 800 x 600 exposure with a panorama source. A preview-mode CalcHDR copies the master's
// preview into the series and then runs exactly one sharpen kernel in place on it. Afterwards the
// global state is back to what it was before: panorama mode, the running flag, preview mode and
// the output curve parameter.
TEST_F(SeriesHdrTest, PreviewModeMakesTheSharpenedCopyOfTheMaster)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    CExposureSeries series;
    AddLoaded(series, 800, 600);
    // Cleared after loading, so only the kernels run by CalcHDR below are counted.
    recorder.clear();
    MP_UI_SetPanoramaSource(1);
    // Read before the run, so the check after the run shows that panorama mode was switched on
    // only for the kernel's duration.
    const int panorama = MP_UI_GetPanoramaMode();
    ASSERT_TRUE(series.CalcHDR(true));
    CExposure* master = series.GetMaster();
    // Preview width times height times three 16-bit channels.
    const std::size_t n = std::size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 3;
    ASSERT_NE(series.m_pPreview, nullptr);
    EXPECT_EQ(Pixels(series.m_pPreview, n), Pixels(master->m_pPreview, n));
    const auto runs = recorder.runs();
    ASSERT_EQ(runs.size(), 1u);
    const KernelRun& r = runs[0];
    EXPECT_EQ(r.key, "MP_calcPixelSharpen");
    // Source and destination are the same buffer, so the sharpen works in place on the copied
    // master preview.
    EXPECT_EQ(r.source, series.m_pPreview);
    EXPECT_EQ(r.destination, series.m_pPreview);
    // 6 bytes per pixel is three 16-bit channels, matching the unsigned short RGB buffers.
    EXPECT_EQ(r.sbpp, 6);
    EXPECT_EQ(r.dbpp, 6);
    EXPECT_EQ(r.width, series.m_iPreviewWidth);
    EXPECT_EQ(r.height, series.m_iPreviewHeight);
    EXPECT_EQ(r.params.p[0][0], 0.4f);
    // Even entries step from 0 to 1 by 0.2, and odd entries are all 1.
    const float points[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.params.p[1][i], points[i]) << i;
    EXPECT_EQ(r.params.p[2][0], 0.0f);
    EXPECT_EQ(r.params.p[2][1], 100.0f);
    EXPECT_EQ(r.progressStep, -1);
    EXPECT_EQ(r.progressStart, 0.0f);
    EXPECT_EQ(r.progressSpan, 0.0f);
    EXPECT_TRUE(r.upload && r.download);
    EXPECT_EQ(r.params.previewscalingfactor, MP_UI_GetPreviewScalingFactor());
    EXPECT_EQ(r.params.loopstep, MP_UI_GetLoopstep());
    EXPECT_EQ(r.params.kernel_exponent, MP_UI_GetKernelExponent());
    float lr, lg, lb;
    MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
    EXPECT_EQ(r.params.lumr, lr);
    EXPECT_EQ(r.params.lumb, lb);
    EXPECT_EQ(r.panoramaMode, 1);   // on during the run for a panorama source
    EXPECT_EQ(MP_UI_GetPanoramaMode(), panorama);
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_EQ(MP_UI_GetOutputCurveParam(), 0.0f);
    // The signed power table from "Intensität" (0.5).
    const float kept = MP_SignedPowTable[1000];
    // Building the table for 0.9 and then for 0.5 again must give back the stored entry. This
    // shows that the table CalcHDR left behind was the one for 0.5.
    MP_calcSignedPowTable(0.9f);
    MP_calcSignedPowTable(0.5f);
    EXPECT_EQ(MP_SignedPowTable[1000], kept);
    // Progress of the last pass.
    const char* texts[] = {"Berechne HDR-Bild", "Erzeuge Gewichtungsmaps", "Fusioniere Belichtungsreihe",
                           "HDR-Berechnung abgeschlossen"};
    // Compared with exact float equality, so the last pass must report exactly these fractions on
    // step 3.
    const float progress[] = {0.0f, 0.01f, 0.7f, 1.0f};
    // Each expected text is searched for among all recorded messages; when one is missing, the
    // failure names that text.
    for (int i = 0; i < 4; ++i) {
        bool found = false;
        for (const auto& rec : sink.records())
            if (rec.message.text == Text(texts[i]) && rec.message.step == 3 && rec.message.progress == progress[i])
                found = true;
        EXPECT_TRUE(found) << texts[i];
    }
}

// In full mode the result image is a bit-for-bit copy of the master's full image. Only one kernel
// is recorded, and it writes the preview buffer, so the full-size copy is made without a sharpen
// run of its own.
TEST_F(SeriesHdrTest, FullModeCopiesTheMasterExactlyInTwoPasses)
{
    KernelRecorder recorder;
    CExposureSeries series;
    AddLoaded(series, 800, 600);
    recorder.clear();
    RuntimeState::SetPreviewMode(false);
    ASSERT_TRUE(series.CalcHDR(true));
    // CalcHDR leaves the preview mode that was set before it as it was.
    EXPECT_FALSE(RuntimeState::IsPreviewMode());
    ASSERT_NE(series.m_pImage, nullptr);
    EXPECT_EQ(Pixels(series.m_pImage, 800 * 600 * 3), Pixels(series.GetMaster()->m_pImage, 800 * 600 * 3));
    const auto keys = recorder.keys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(recorder.runs()[0].destination, series.m_pPreview);
}

// Right after StoreState, CalcHDR(false) computes nothing, returns false and makes no main-window
// call. The next CalcHDR(false) computes once. With true, CalcHDR computes even directly after a
// fresh snapshot.
TEST_F(SeriesHdrTest, SnapshotDecidesWhetherToCompute)
{
    KernelRecorder recorder;
    FakeMainWindow window;
    CExposureSeries series;
    AddLoaded(series, 800, 600);
    recorder.clear();
    series.StoreState();
    EXPECT_FALSE(series.CalcHDR(false));
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(series.CalcHDR(false));
    EXPECT_EQ(recorder.runs().size(), 1u);
    series.StoreState();
    EXPECT_TRUE(series.CalcHDR(true));
}

// Three flat exposures at luminances 0.2, 0.5 and 0.8. The first run calls the main window in the
// order listed. With preset index 1 and the post dock visible, fitPreviewOnce is the last call,
// and the weights are reset to 0.5, the same value that method 1 gives in GlobalWeightMethods. In
// batch mode the preset is not applied, and the 0.9 values remain.
TEST_F(SeriesHdrTest, MainWindowCallsAndWeightPreset)
{
    KernelRecorder recorder;
    FakeMainWindow window;
    CExposureSeries series;
    for (float l : {0.2f, 0.5f, 0.8f}) series.AddBatchExposure(Flat(1000, l));
    series.UpdateMaster();
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(window.calls, QStringList({"EnableResultAction", "CountHdrRun", "updateWindowTitle",
                                          "fitPreviewOnce", "refreshCompareDock"}));
    for (CExposure* e : series.Exposures()) EXPECT_EQ(e->m_fGlobalWeight, 0.5f);   // untouched start value
    for (CExposure* e : series.Exposures()) e->m_fGlobalWeight = 0.9f;
    window.calls.clear();
    window.postDockVisible = true;
    window.presetIndex = 1;
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(window.calls.last(), "fitPreviewOnce");
    for (CExposure* e : series.Exposures()) EXPECT_EQ(e->m_fGlobalWeight, 0.5f);
    for (CExposure* e : series.Exposures()) e->m_fGlobalWeight = 0.9f;
    MP_UI_SetBatchMode(1);
    ASSERT_TRUE(series.CalcHDR(true));
    for (CExposure* e : series.Exposures()) EXPECT_EQ(e->m_fGlobalWeight, 0.9f);
}

// Checks which exposure's preview CalcHDR copies. The grey value identifies the exposure. A master
// wins, and of two masters the later one. Without a master, the last active exposure below
// luminance 0.5 wins, for example 0.45 over 0.2. If none is below 0.5, the middle one wins.
// Inactive exposures are skipped, and with none active the 4242 sentinel is left in place.
TEST_F(SeriesHdrTest, ReferenceChoice)
{
    struct Ex
    {
        float lum;
        bool master, active;
        unsigned short grey;
    };
    struct Case
    {
        const char* name;
        std::vector<Ex> exposures;
        int reference;   // grey value copied, 0: sentinel survives
    };
    const Case cases[] = {
        {"master", {{0.2f, false, true, 11}, {0.6f, true, true, 22}, {0.8f, false, true, 33}}, 22},
        {"last master", {{0.2f, true, true, 11}, {0.6f, true, true, 22}, {0.8f, false, true, 33}}, 22},
        {"last below 0.5", {{0.2f, false, true, 11}, {0.45f, false, true, 22}, {0.8f, false, true, 33}}, 22},
        {"middle", {{0.6f, false, true, 11}, {0.7f, false, true, 22}, {0.8f, false, true, 33}}, 22},
        {"inactive skipped", {{0.2f, false, true, 11}, {0.45f, false, false, 22}, {0.8f, false, true, 33}}, 11},
        {"all inactive", {{0.2f, false, false, 11}, {0.45f, false, false, 22}, {0.8f, false, false, 33}}, 0},
    };
    KernelRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExposureSeries series;
        for (const Ex& x : c.exposures) {
            // No UpdateMaster call is made in this test, so the master flags set here are the ones
            // CalcHDR sees.
            CExposure* e = Flat(x.grey, x.lum);
            e->m_bMaster = x.master;
            e->m_bActive = x.active;
            series.AddBatchExposure(e);
        }
        // The buffers are allocated before CalcHDR so that the sentinel can be written. Because
        // Flat gives the budget's preview size, CalcHDR keeps these buffers instead of making new
        // ones.
        ASSERT_TRUE(series.AllocateBuffers());
        const std::size_t n = std::size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 3;
        // 4242 matches none of the greys 11, 22 or 33, so if it survives, nothing was copied.
        for (std::size_t i = 0; i < n; ++i) series.m_pPreview[i] = 4242;
        // The return value is not checked, because the all-inactive case has nothing to compute.
        series.CalcHDR(true);
        // The first and last values cover both ends of the buffer.
        EXPECT_EQ(series.m_pPreview[0], c.reference ? c.reference : 4242);
        EXPECT_EQ(series.m_pPreview[n - 1], c.reference ? c.reference : 4242);
    }
}

// In full mode, a run with neither result buffer allocates both. After the full image is freed,
// the next run allocates it again and fills it from the master. Its last value, index 600*500*3 -
// 1 = 899999, is the flat grey 1234.
TEST_F(SeriesHdrTest, ResultBuffersAreAllocatedWhenMissing)
{
    KernelRecorder recorder;
    CExposureSeries series;
    series.AddBatchExposure(Flat(1234));
    RuntimeState::SetPreviewMode(false);
    ASSERT_TRUE(series.CalcHDR(true));   // neither: both made
    ASSERT_NE(series.m_pImage, nullptr);
    ASSERT_NE(series.m_pPreview, nullptr);
    // Freed through MP_Free and set to null, so CalcHDR sees a missing full image while the
    // preview is still there.
    MP_Free(series.m_pImage);
    series.m_pImage = nullptr;   // only the preview left
    ASSERT_TRUE(series.CalcHDR(true));
    ASSERT_NE(series.m_pImage, nullptr);
    EXPECT_EQ(series.m_pImage[600 * 500 * 3 - 1], 1234);
}

// When allocation fails, CalcHDR returns false and shows exactly one critical message. Both result
// buffers stay null, no kernel runs, and panorama mode, the running flag and preview mode are
// restored as they would be after a successful run.
TEST_F(SeriesHdrTest, FailedAllocationIsReportedAndTheProcessGoesOn)
{
    KernelRecorder recorder;
    CExposureSeries series;
    series.AddBatchExposure(Flat(1234));
    std::vector<MessageBoxRequest> asked;
    // The hook records every message-box request and answers Ok, so no dialog blocks the test and
    // the number of messages can be checked.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
        asked.push_back(r);
        return QMessageBox::Ok;
    });
    const int panorama = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaSource(1);
    MP_TestFailAllocations(1000000, 0);
    const bool result = series.CalcHDR(true);
    // Failures are turned off right after the call, so the checks below run with normal
    // allocation.
    MP_TestFailAllocations(0, 0);
    EXPECT_FALSE(result);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].icon, QMessageBox::Critical);
    EXPECT_EQ(asked[0].title, Text("Kritischer Fehler"));
    EXPECT_EQ(asked[0].text, Text("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
    EXPECT_EQ(series.m_pImage, nullptr);
    EXPECT_EQ(series.m_pPreview, nullptr);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), panorama);
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_TRUE(recorder.runs().empty());
}

// Luminances 0.2, 0.4 and 0.5, with the 0.4 exposure as master. Expected values include: method 2
// gives 1 - sqrt(0.2) ≈ 0.553, 1 and 1 - sqrt(0.1) ≈ 0.684. Method 5 gives c ≈ 0.561 for both
// non-masters. Method 7 gives sqrt(0.2/0.5) ≈ 0.632, 0.894 and 1. Methods 0 and 9 leave the preset
// 0.9 in place.
TEST_F(SeriesHdrTest, GlobalWeightMethods)
{
    CExposureSeries series;
    const float lums[3] = {0.2f, 0.4f, 0.5f};
    for (float l : lums)
        series.AddBatchExposure(Flat((unsigned short)std::lround(l * 65535.0f), l));
    series.Exposures()[1]->m_bMaster = true;
    // (1/3)^0.75 ≈ 0.4387, so c ≈ 0.561.
    const float c = 1.0f - std::pow(1.0f / 3.0f, 0.75f);
    struct Case
    {
        int method;
        float w[3];
    };
    const Case cases[] = {
        {0, {0.9f, 0.9f, 0.9f}},
        {9, {0.9f, 0.9f, 0.9f}},
        {1, {0.5f, 0.5f, 0.5f}},
        {2, {1.0f - std::sqrt(0.2f), 1.0f, 1.0f - std::sqrt(0.1f)}},
        {5, {c, 1.0f, c}},
        {6, {1.0f, 0.5f, 0.25f}},
        {7, {std::sqrt(0.4f), std::sqrt(0.8f), 1.0f}},
        {8, {std::pow(0.001f, 0.25f), std::pow(0.2f / 0.3f * 0.999f + 0.001f, 0.25f), 1.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        // Every weight is reset to 0.9 before each method, so any method that leaves weights
        // untouched shows 0.9.
        for (CExposure* e : series.Exposures()) e->m_fGlobalWeight = 0.9f;
        // Set to 2 before the call; the log below must show 4 being set during the call, and
        // afterwards the value must be 2 again.
        MP_UI_SetAlignMTBSize(2);
        MP_UI_SetLogOutput(1);
        StdoutCapture out;
        series.CalcGlobalHDRWeights(k.method);
        const std::string text = out.text();
        MP_UI_SetLogOutput(0);
        // A tolerance of 2e-3 allows for rounding in the flat greys and in the luminances measured
        // from them.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(series.Exposures()[std::size_t(i)]->m_fGlobalWeight, k.w[i], 2e-3) << i;
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 2);
        EXPECT_NE(text.find("MP_UI_SetAlignMTBSize: 4"), std::string::npos);
        // The timing line names the method index and ends with a carriage return and line feed.
        EXPECT_NE(text.find(" ms - CalcGlobalHDRWeights, Index " + std::to_string(k.method) + " \r\n"),
                  std::string::npos);
    }
}

// Each case sets the four preparation options and states which steps should run. A shift aligns
// and rebuilds the synthetic image. Optimise runs the optimisation and also rebuilds it.
// De-ghosting runs only when no exposure is passed. Grouping alone runs no correction at all.
TEST_F(SeriesHdrTest, PrepareHdrRunsTheChosenSteps)
{
    KernelRecorder recorder;
    struct Case
    {
        const char* name;
        bool group, shift, optimize, deGhost;
        bool givenExposure;
        bool aligned, optimised, deGhosted;
        bool syntheticRebuilt;
    };
    const Case cases[] = {
        {"group without corrections", true, false, false, false, false, false, false, false, false},
        {"shift", true, true, false, false, false, true, false, false, true},
        {"optimise", false, false, true, false, false, false, true, false, true},
        {"deghost", false, false, false, true, false, false, false, true, false},
        {"deghost with exposure", false, false, false, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rawOptions.options.alignmentGroup = c.group;
        rawOptions.options.alignmentDisplacement = c.shift;
        rawOptions.options.optimizeGroup = c.optimize;
        rawOptions.options.deGhostGroup = c.deGhost;
        CExposureSeries series;
        CExposure* master = Flat(30000);
        // The synthetic record is the one an alignment or optimisation rebuilds by re-exposure.
        CExposure* synthetic = Flat(100);
        synthetic->m_bSynthetic = true;
        series.AddBatchExposure(master);
        series.AddBatchExposure(synthetic);
        series.UpdateMaster();
        const std::size_t pn = std::size_t(master->m_iPreviewWidth) * master->m_iPreviewHeight * 3;
        std::vector<unsigned short> rebuilt(pn);
        // Scales the master's 600 x 500 full image down to its preview size. This is the copy the
        // alignment is expected to put in the preview.
        EXPECT_EQ(MP_ScaleRGB48(float(master->m_iPreviewWidth), float(master->m_iPreviewHeight),
                                float(master->m_iPreviewWidth), 600, 500, 0, 0, 600, 500, master->m_pImage,
                                rebuilt.data()),
                  MP_SUCCESS);
        master->m_pPreview[0] = 1;   // left unfilled: rebuilt from the full image when aligning
        recorder.clear();
        HDRProgressTestSink sink;
        StdoutCapture out;
        // Depending on the case, the master or null is passed; the "deghost with exposure" case
        // shows that passing an exposure stops de-ghosting.
        series.PrepareHDR(c.givenExposure ? master : nullptr, 0);
        const std::string text = out.text();
        // No step may log that it is unavailable.
        EXPECT_EQ(text.find("-> not available"), std::string::npos);
        // The optimisation and the de-ghosting report on their own progress steps.
        EXPECT_EQ(HasMessage(sink.records(), Text("Berechne Belichtungsreihen Optimierung"), 7, 0), c.optimised);
        EXPECT_EQ(HasMessage(sink.records(), Text("Ermittle Geisterbilder"), 8, 0), c.deGhosted);
        // The alignment re-exposes the master and back and rebuilds the synthetic image itself.
        EXPECT_EQ(text.find("Alignment -> Radius: ") != std::string::npos, c.aligned);
        // Worked counts: the shift case expects 1 + 3 = 4 re-expose runs, the optimise case 1 + 0
        // = 1, and both de-ghost cases 0.
        EXPECT_EQ(Count(recorder.keys(), "MP_calcPixelReExposePicture"),
                  (c.syntheticRebuilt ? 1 : 0) + (c.aligned ? 3 : 0));
        // If the corrupted first value was replaced with the scaled full image's value, the
        // preview was rebuilt during alignment.
        EXPECT_EQ(master->m_pPreview[0], c.aligned ? rebuilt[0] : 1);
    }
}

// ---- Loading ----

TEST_F(SeriesHdrTest, LoadTargetSizeRule)
{
    struct Case
    {
        // The first entry's size, the candidate's size and the expected target size; -1 x -1 means
        // no target. Every accepted case targets the first entry's size, not the candidate's.
        int fw, fh, w, h, tw, th;
    };
    const Case cases[] = {
        {0, 0, 800, 600, -1, -1},          // the first entry failed
        {800, 600, 1600, 1200, -1, -1},    // area ratio 0.25
        {800, 600, 800, 640, 800, 600},    // ratio 0.9375, aspect difference 0.0833
        {800, 600, 566, 425, 800, 600},    // ratio just below 2
        {800, 600, 600, 800, -1, -1},      // turned: aspect differs by 0.58
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // A first size of 0 x 0 gives no target whatever the candidate is.
        const LoadTargetSize t = ChooseLoadTargetSize(c.fw, c.fh, c.w, c.h);
        EXPECT_EQ(t.width, c.tw);
        EXPECT_EQ(t.height, c.th);
    }
}

namespace {
// Writes the gradient as a JPEG under the non-ASCII directory and frees the bitmap. A failed save
// is reported through EXPECT, and the path is still returned.
QString WriteJpeg(const char* name, int w, int h)
{
    FIBITMAP* b = Gradient(w, h);
    const QString path = NonAsciiDir() + name;
    EXPECT_TRUE(FreeImage_SaveQString(FIF_JPEG, b, path, JPEG_QUALITYGOOD));
    FreeImage_Unload(b);
    return path;
}
}  // namespace

TEST_F(SeriesHdrTest, LoadingOneImage)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    FakeStatistics statistics;
    const QString path = WriteJpeg("load1.jpg", 800, 600);
    CExposureSeries series;
    VecSExp list(1);
    list[0].m_strFileName = path;
    series.LoadImages(list);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.GetMaster(), series.GetExposure(0));
    EXPECT_TRUE(HasMessage(sink.records(), Text("load1.jpg: Bild wird vorbereitet"), 2, 0));
    bool progress = false;
    for (const auto& r : sink.records())
        if (r.message.text == Text("load1.jpg: Bild wird vorbereitet") && r.message.progress == 1.0f) progress = true;
    EXPECT_TRUE(progress);
    EXPECT_TRUE(HasMessage(sink.records(), Text("Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 2, 1));
    EXPECT_FALSE(HasMessage(sink.records(), Text("Es konnten nicht alle Bilder geladen werden."), 2, 2));
    EXPECT_FALSE(series.IsFirstLoad());
    // The shared buffer must have no users left and must be released once loading is done.
    EXPECT_EQ(CExposureSeries::SharedBufferUseCount(), 0u);
    EXPECT_EQ(CExposureSeries::SharedBuffer(), nullptr);
    ASSERT_EQ(statistics.added.size(), 1u);
    EXPECT_EQ(statistics.added[0].first, "m_iLargestImageLoaded");
    EXPECT_EQ(statistics.added[0].second, 800 * 600);
    EXPECT_EQ(Count(recorder.keys(), "MP_calcPixelSharpen"), 1);   // CalcHDR computed
    ASSERT_NE(series.m_pPreview, nullptr);
}

// A picture under the working minimum is enlarged (a short side of 500); the series keeps the size it had
// in its file, which a host's filter run takes its result back at.
TEST_F(SeriesHdrTest, LoadingKeepsTheFilesSizeOfAnEnlargedPicture)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    const struct
    {
        const char* name;
        int width, height, workingWidth, workingHeight;
    } cases[] = {{"small.jpg", 64, 48, 667, 500}, {"large.jpg", 800, 600, 800, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CExposureSeries series;
        // The source size is empty before any load, so a reported size always comes from a file.
        EXPECT_TRUE(series.LoadedSourceSize().isEmpty());
        VecSExp list(1);
        list[0].m_strFileName = WriteJpeg(c.name, c.width, c.height);
        series.LoadImages(list);
        ASSERT_EQ(series.Count(), 1);
        EXPECT_EQ(series.m_iWidth, c.workingWidth);
        EXPECT_EQ(series.m_iHeight, c.workingHeight);
        EXPECT_EQ(series.LoadedSourceSize(), QSize(c.width, c.height));
    }
}

// Of 800 x 600 followed by 700 x 600, only the first is kept. The refused second bitmap ends up
// null in the caller's list, and the partial-load message is reported.
TEST_F(SeriesHdrTest, LoadingTwoImagesKeepsTheFirstAndUnloadsTheRest)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    const QString a = WriteJpeg("load_a.jpg", 800, 600);
    const QString b = WriteJpeg("load_b.jpg", 700, 600);
    CExposureSeries series;
    VecSExp list(2);
    list[0].m_strFileName = a;
    list[1].m_strFileName = b;
    series.LoadImages(list);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.m_iWidth, 800);
    EXPECT_EQ(list[1].m_pBitmap, nullptr);   // never handed to the entry: unloaded with the remaining results
    EXPECT_TRUE(HasMessage(sink.records(), Text("Es konnten nicht alle Bilder geladen werden."), 2, 2));
}

// An unreadable first file reports an error that starts with its name. The next file, 640 x 520,
// then becomes the series' first image and sets the width.
TEST_F(SeriesHdrTest, LoadingAfterAnUnreadableFile)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    const QString text = NonAsciiDir() + "notes.txt";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just words\n");
    f.close();
    const QString b = WriteJpeg("load_c.jpg", 640, 520);
    CExposureSeries series;
    VecSExp list(2);
    list[0].m_strFileName = text;
    list[1].m_strFileName = b;
    series.LoadImages(list);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.m_iWidth, 640);
    bool loadError = false;
    for (const auto& r : sink.records())
        if (r.message.text.startsWith("notes.txt: ") && r.message.type == 2) loadError = true;
    EXPECT_TRUE(loadError);
    EXPECT_TRUE(HasMessage(sink.records(), Text("Es konnten nicht alle Bilder geladen werden."), 2, 2));
}

// ---- Synthetic exposures and removing ----

TEST_F(SeriesHdrTest, AddLoadedExposureCases)
{
    KernelRecorder recorder;
    CExposureSeries one;
    one.AddBatchExposure(Flat(1000));
    one.UpdateMaster();
    recorder.clear();
    EXPECT_TRUE(one.AddLoadedExposure(nullptr, 0.7f, true, true));
    EXPECT_EQ(one.Count(), 1);
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_TRUE(one.AddLoadedExposure(one.GetMaster(), 0.7f, true, true));   // the master: nothing
    EXPECT_TRUE(recorder.runs().empty());

    // A batch series: a synthetic exposure without a file cannot be rebuilt from it and goes. Removing it
    // recalculates; the real-time step recalculates once more only with the real-time flag on.
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime);
        CExposureSeries series;
        series.AddBatchExposure(Flat(30000));
        CExposure* synthetic = Flat(100);
        synthetic->m_bSynthetic = true;
        series.AddBatchExposure(synthetic);
        series.UpdateMaster();
        // Counted before the call, so a drop of one shows that the synthetic record was destroyed.
        const int before = IExposure::InstanceCount();
        recorder.clear();
        RuntimeState::SetRealTimeMode(realTime);
        series.AddLoadedExposure(synthetic, 0.7f, true, true);
        EXPECT_EQ(series.Count(), 1);
        EXPECT_EQ(IExposure::InstanceCount(), before - 1);
        EXPECT_EQ(Count(recorder.keys(), "MP_calcPixelSharpen"), realTime ? 2 : 1);
        // An exposure that is not in the series: nothing at all.
        std::unique_ptr<CExposure> outsider(Flat(100));
        recorder.clear();
        series.AddLoadedExposure(outsider.get(), 0.7f, true, true);
        EXPECT_EQ(series.Count(), 1);
        EXPECT_TRUE(recorder.runs().empty());
    }
    RuntimeState::SetRealTimeMode(true);
}

// With the third argument false, the master stays: the count is still 3 and no kernel runs. An
// outsider is ignored. Removing a non-master exposure recomputes once. RemoveExposureKeepHDR
// removes the master without deleting it and without recomputing, and the remaining exposure
// becomes master. The last removal, with true, empties the series, and nothing is computed.
TEST_F(SeriesHdrTest, RemovingExposures)
{
    KernelRecorder recorder;
    CExposureSeries series;
    for (float l : {0.2f, 0.5f, 0.8f}) series.AddBatchExposure(Flat(1000, l));
    series.UpdateMaster();
    CExposure* master = series.GetMaster();
    ASSERT_EQ(master, series.Exposures()[1]);
    recorder.clear();
    series.RemoveExposure(master, true, false);
    EXPECT_EQ(series.Count(), 3);
    EXPECT_TRUE(recorder.runs().empty());
    std::unique_ptr<CExposure> outsider(Flat(100));
    series.RemoveExposure(outsider.get(), true, true);
    EXPECT_EQ(series.Count(), 3);
    series.RemoveExposure(series.Exposures()[2], true, false);
    EXPECT_EQ(series.Count(), 2);
    EXPECT_EQ(Count(recorder.keys(), "MP_calcPixelSharpen"), 1);
    recorder.clear();
    series.RemoveExposureKeepHDR(master, false, true);   // forced, kept alive: loses its flag, new master
    // The series no longer holds this record, so the test takes ownership and deletes it.
    std::unique_ptr<CExposure> kept(master);
    EXPECT_FALSE(master->m_bMaster);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series.GetMaster(), series.Exposures()[0]);
    EXPECT_TRUE(recorder.runs().empty());
    series.RemoveExposure(series.Exposures()[0], true, true);
    EXPECT_EQ(series.Count(), 0);
    EXPECT_EQ(series.GetMaster(), nullptr);
    EXPECT_TRUE(recorder.runs().empty());
}

// One JPEG and one 16-bit TIFF through LoadImages on the real engine (operator kernels recorded): the
// result image is the file's pixels.
TEST_F(SeriesHdrTest, EndToEndResultIsTheFilesPixels)
{
    // Writes an 8-bit JPEG and a 16-bit TIFF and loads each into a series. The preview result must
    // equal the master's preview, and a full-mode CalcHDR must copy the master's full image. Each
    // result pixel is then compared with the same file read back by FreeImage.
    KernelRecorder recorder;
    const int w = 800, h = 600;
    FIBITMAP* eight = MakeBitmap24(w, h, [](int x, int y) { return unsigned(x * 255 / w) << 16 | unsigned(y * 255 / h) << 8 | 77u; });
    FIBITMAP* sixteen = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(sixteen, y));
        // The products stay below 65536: 799*81 = 64719, 599*109 = 65291 and 1398*37 = 51726, so
        // no channel wraps.
        for (int x = 0; x < w; ++x) line[x] = FIRGB16{WORD(x * 81), WORD(y * 109), WORD((x + y) * 37)};
    }
    const QString jpg = NonAsciiDir() + "series_e2e.jpg";
    const QString tif = NonAsciiDir() + "series_e2e16.tif";
    ASSERT_TRUE(FreeImage_SaveQString(FIF_JPEG, eight, jpg, JPEG_QUALITYGOOD));
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, sixteen, tif, 0));
    FreeImage_Unload(eight);
    FreeImage_Unload(sixteen);

    struct Case
    {
        QString path;
        FREE_IMAGE_FORMAT fif;
        int flags;
    };
    for (const Case& c : {Case{jpg, FIF_JPEG, 10}, Case{tif, FIF_TIFF, 0}}) {
        SCOPED_TRACE(c.path.toStdString());
        RuntimeState::SetPreviewMode(true);
        recorder.clear();
        CExposureSeries series;
        VecSExp list(1);
        list[0].m_strFileName = c.path;
        series.LoadImages(list);
        ASSERT_EQ(series.Count(), 1);
        CExposure* master = series.GetMaster();
        ASSERT_EQ(master, series.GetExposure(0));
        const std::size_t pn = std::size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 3;
        ASSERT_NE(series.m_pPreview, nullptr);
        EXPECT_EQ(Pixels(series.m_pPreview, pn), Pixels(master->m_pPreview, pn));
        ASSERT_EQ(Count(recorder.keys(), "MP_calcPixelSharpen"), 1);

        RuntimeState::SetPreviewMode(false);
        ASSERT_TRUE(series.CalcHDR(true));
        // Preview mode is switched back on right after the full pass, so the checks and the next
        // iteration start in preview mode.
        RuntimeState::SetPreviewMode(true);
        ASSERT_NE(series.m_pImage, nullptr);
        ASSERT_EQ(series.m_iWidth, w);
        ASSERT_EQ(series.m_iHeight, h);
        EXPECT_EQ(Pixels(series.m_pImage, std::size_t(w) * h * 3), Pixels(master->m_pImage, std::size_t(w) * h * 3));

        FIBITMAP* reference = FreeImage_Load(c.fif, QFile::encodeName(c.path).constData(), c.flags);
        ASSERT_NE(reference, nullptr);
        long mismatches = 0;
        for (int y = 0; y < h; ++y) {
            // FreeImage stores scanlines bottom-up, so row y of the top-down result is scanline h
            // - 1 - y.
            const BYTE* line = FreeImage_GetScanLine(reference, h - 1 - y);
            const unsigned short* row = series.m_pImage + std::size_t(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                unsigned r, g, b;
                if (c.fif == FIF_JPEG) {
                    // An 8-bit sample v is expected as v * 256 in the 16-bit result; for example,
                    // 200 becomes 51200.
                    r = unsigned(line[3 * x + FI_RGBA_RED]) * 256;
                    g = unsigned(line[3 * x + FI_RGBA_GREEN]) * 256;
                    b = unsigned(line[3 * x + FI_RGBA_BLUE]) * 256;
                } else {
                    const FIRGB16& p = reinterpret_cast<const FIRGB16*>(line)[x];
                    r = p.red;
                    g = p.green;
                    b = p.blue;
                }
                // A pixel counts as one mismatch when any of its three channels differs.
                if (row[3 * x] != r || row[3 * x + 1] != g || row[3 * x + 2] != b) ++mismatches;
            }
        }
        FreeImage_Unload(reference);
        EXPECT_EQ(mismatches, 0);
    }
}

// A batch series of two 600 x 500 records refuses a 640 x 520 file before converting it. Its
// bitmap is unloaded and it is not marked consumed, and no shared-buffer user remains. With
// alignment options set, loading the same file into an empty series consumes it and logs the
// alignment.
TEST_F(SeriesHdrTest, LoadingReleasesRefusedBitmapsAndRunsThePreparation)
{
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    const QString other = WriteJpeg("load_other.jpg", 640, 520);
    {
        // A batch series of 600 x 500 refuses the other size before converting: the bitmap is unloaded.
        CExposureSeries series;
        series.AddBatchExposure(Flat(1000));
        series.AddBatchExposure(Flat(2000));
        VecSExp list(1);
        list[0].m_strFileName = other;
        series.LoadImages(list);
        EXPECT_EQ(series.Count(), 2);
        EXPECT_EQ(list[0].m_pBitmap, nullptr);
        EXPECT_FALSE(list[0].m_bConsumed);
        EXPECT_TRUE(HasMessage(sink.records(),
                               Text("load_other.jpg: Die geladene Bilddatei hat nicht die passene Auflösung."), 1, 2));
        EXPECT_EQ(CExposureSeries::SharedBufferUseCount(), 0u);
    }
    // With an alignment correction chosen, loading runs the preparation and with it the alignment.
    rawOptions.options.alignmentGroup = true;
    rawOptions.options.alignmentDisplacement = true;
    CExposureSeries series;
    VecSExp list(1);
    list[0].m_strFileName = other;
    StdoutCapture out;
    series.LoadImages(list);
    const std::string text = out.text();
    ASSERT_EQ(series.Count(), 1);
    EXPECT_TRUE(list[0].m_bConsumed);
    EXPECT_NE(text.find("Alignment -> Radius: "), std::string::npos);
}

// A synthetic record marked as last made at full size is rebuilt once per pass in full mode: first
// from the master's preview, then from its full image. A preview-mode run afterwards rebuilds it
// once more.
TEST_F(SeriesHdrTest, SyntheticExposuresFollowThePassResolution)
{
    KernelRecorder recorder;
    CExposureSeries series;
    series.AddBatchExposure(Flat(30000));
    CExposure* synthetic = Flat(100);
    synthetic->m_bSynthetic = true;
    synthetic->m_bSynthesizedInPreview = false;
    series.AddBatchExposure(synthetic);
    series.UpdateMaster();
    // Set again after UpdateMaster, so the flag is false right before CalcHDR whatever adding and
    // UpdateMaster did to it.
    synthetic->m_bSynthesizedInPreview = false;   // as if last made at full size
    CExposure* master = series.GetMaster();
    recorder.clear();
    RuntimeState::SetPreviewMode(false);
    ASSERT_TRUE(series.CalcHDR(true));   // the preview pass rebuilds it from the preview, the full pass again
    std::vector<const unsigned short*> sources;
    for (const KernelRun& r : recorder.runs())
        if (r.key == "MP_calcPixelReExposePicture") sources.push_back(r.source);
    ASSERT_EQ(sources.size(), 2u);
    // The preview pass runs first and uses the master's preview as its source; the full pass
    // follows and uses the full image.
    EXPECT_EQ(sources[0], master->m_pPreview);
    EXPECT_EQ(sources[1], master->m_pImage);
    recorder.clear();
    RuntimeState::SetPreviewMode(true);
    ASSERT_TRUE(series.CalcHDR(true));   // synthesised at full size last: the preview pass rebuilds it
    EXPECT_EQ(Count(recorder.keys(), "MP_calcPixelReExposePicture"), 1);
}
