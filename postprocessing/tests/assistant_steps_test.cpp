// The assistants' steps of the pipeline, called directly with a recording kernel runner and a fake dock: which
// kernels run, in which order, with which rows, progress and flags, and what goes back to the dock.

#include "pipeline_test_support.h"

#include "dock_values.h"
#include "mp_state.h"
#include "post_processing.h"
#include "progress.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The engine flags the steps read, put back as they were after every test.
class EngineFlagsGuard
{
public:
    // Saves the five engine flags before zeroing them, so each test starts with logging, slider
    // dragging, batch mode, thumbnail mode and film pre/post all off, whatever an earlier test
    // left behind.
    EngineFlagsGuard()
        : m_Log(MP_UI_GetLogOutput()), m_Dragging(MP_UI_GetSliderDragging()), m_Batch(MP_UI_GetBatchMode()),
          m_Thumbnail(MP_UI_GetThumbnailMode()), m_FilmPrePost(MP_UI_GetFilmTypePrePost())
    {
        // Because every flag starts at 0, a case that sets a flag only has to set it back to 0
        // after its call, which is what the loops below do.
        MP_UI_SetLogOutput(0);
        MP_UI_SetSliderDragging(0);
        MP_UI_SetBatchMode(0);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetFilmTypePrePost(0);
    }
    // Writes back the values saved at construction. As the fixture's first member, the guard is
    // built before the runner, dock, sink and chain and destroyed after them.
    ~EngineFlagsGuard()
    {
        MP_UI_SetLogOutput(m_Log);
        MP_UI_SetSliderDragging(m_Dragging);
        MP_UI_SetBatchMode(m_Batch);
        MP_UI_SetThumbnailMode(m_Thumbnail);
        MP_UI_SetFilmTypePrePost(m_FilmPrePost);
    }

private:
    // Flag values as read when the guard was built, in the order of the getters.
    int m_Log, m_Dragging, m_Batch, m_Thumbnail, m_FilmPrePost;
};

// Three unsigned shorts per pixel (6 bytes, as ExpectInPlace requires) with every sample equal.
// The size is multiplied in size_t so large sizes cannot overflow int.
std::vector<unsigned short> UniformImage(int w, int h, unsigned short value)
{
    return std::vector<unsigned short>(std::size_t(w) * std::size_t(h) * 3, value);
}

// A horizontal ramp with a fixed pseudo-random grain of +-amplitude on every sample.
std::vector<unsigned short> GrainyImage(int w, int h, int amplitude)
{
    // One sample per channel per pixel, filled row by row, then pixel, then channel, so the image
    // has the same layout as UniformImage.
    std::vector<unsigned short> image(std::size_t(w) * std::size_t(h) * 3);
    // A fixed seed gives the same grain on every run, so the expected numbers stay stable.
    std::uint32_t state = 12345u;
    std::size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // A linear congruential step; unsigned 32-bit arithmetic wraps modulo 2^32 by
                // definition.
                state = state * 1664525u + 1013904223u;
                // Takes the upper 16 bits and reduces them to 0..2a, then shifts them to -a..a.
                // With amplitude 60 that gives 121 possible values, from -60 to 60.
                const int grain = int((state >> 16) % std::uint32_t(2 * amplitude + 1)) - amplitude;
                // The base runs from 20000 at x = 0 to just under 40000 at the right edge, and the
                // channels are offset by 0, 1000 and 2000. With the largest amplitude used here
                // (300) the range is about 19700 to 42300, well inside unsigned short.
                image[i++] = static_cast<unsigned short>(20000 + (x * 20000) / w + grain + c * 1000);
            }
    return image;
}

// The row of a six-point curve with these y values.
std::vector<float> Curve(float y0, float y1, float y2, float y3, float y4, float y5)
{
    // x positions 0, 0.2, ..., 1.0 interleaved with the given y values: 12 floats, x first.
    return {0.0f, y0, 0.2f, y1, 0.4f, y2, 0.6f, y3, 0.8f, y4, 1.0f, y5};
}

// The two-value row most kernel calls are expected to carry right after their parameter rows when
// no opacity is folded into it.
const std::vector<float> kPlainBlend = {0.0f, 100.0f};
// Curve(1, 1, 1, 1, 1, 1) written out.
const std::vector<float> kFlatCurve = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Under ExpectRow an empty expectation means all 256 values of the row must be 0.
const std::vector<float> kEmptyRow = {};

// Row `row` starts with `expected` and is 0 after it.
void ExpectRow(const KernelCall& call, int row, const std::vector<float>& expected, float tolerance = 1e-6f)
{
    // Failures then name the row and the kernel key, since one test checks many rows of many
    // calls.
    SCOPED_TRACE("row " + std::to_string(row) + " of " + call.key.toStdString());
    // Every one of the 256 values is checked, so a row whose values go on past the expected prefix
    // fails as surely as one with a wrong value.
    for (std::size_t i = 0; i < 256; ++i) {
        const float want = i < expected.size() ? expected[i] : 0.0f;
        EXPECT_NEAR(call.row(row, int(i)), want, tolerance) << "value " << i;
    }
}

// Every call of these steps works on the buffer in place with both transfer flags set.
void ExpectInPlace(const KernelCall& call, unsigned short* buffer, int w, int h)
{
    // Tags failures with the kernel key, since several calls go through this helper in one case.
    SCOPED_TRACE(call.key.toStdString());
    EXPECT_EQ(call.source, buffer);
    EXPECT_EQ(call.destination, buffer);
    EXPECT_EQ(call.width, w);
    EXPECT_EQ(call.height, h);
    // 6 bytes per pixel on both sides matches the three unsigned shorts per pixel of the test
    // images.
    EXPECT_EQ(call.sourceBytesPerPixel, 6);
    EXPECT_EQ(call.destinationBytesPerPixel, 6);
    // Both flags are required, meaning the call must both send the buffer and read the result
    // back.
    EXPECT_TRUE(call.upload);
    EXPECT_TRUE(call.download);
}

// Converts with Latin-1 so the result compares element by element with RecordingRunner::keys().
std::vector<QString> Keys(std::initializer_list<const char*> keys)
{
    std::vector<QString> out;
    for (const char* k : keys) out.push_back(QString::fromLatin1(k));
    return out;
}

// Splits captured stdout into lines and drops a trailing '\r'. A final newline adds no empty last
// line: "a\nb\n" gives {"a", "b"}, while "a\n\nb" keeps the empty middle line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        // Moves past the newline. When the last line had none, start becomes size + 1 and the loop
        // ends.
        start = end + 1;
    }
    return lines;
}

// Matches whole lines only, so a header followed by other text on the same line does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// The four optimiser section headers, each padded with dashes to 67 characters, which
// OptimizerHeaders checks first.
const std::string kDeNoiseHeader = "Optimizer DeNoise -------------------------------------------------";
const std::string kGammaHeader = "Optimizer Gamma ---------------------------------------------------";
const std::string kContrastHeader = "Optimizer Contrast ------------------------------------------------";
const std::string kSharpenHeader = "Optimizer Sharpen -------------------------------------------------";

class AssistantStepsTest : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so every test can call the chain's steps directly.
    static void SetUpTestSuite() { EnsurePipelineEngine(); }

    // The SetStepProgress values reported for a step, in order.
    std::vector<float> StepProgress(int step) const
    {
        // Picks the sink's SetStepProgress records for one step, in order. The tests expect
        // exactly {1.0}: a single report that the step is finished.
        std::vector<float> out;
        for (const HDRProgressTestSink::Record& r : progress.records())
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == step)
                out.push_back(r.message.progress);
        return out;
    }

    // Clears only what the steps record (kernel calls, progress, the four trend lists).
    // dock.values and the dock's values counter are kept, so settings made before a loop hold for
    // all of its cases.
    void Reset()
    {
        runner.clear();
        progress.clear();
        dock.denoiseTrends.clear();
        dock.gammaTrends.clear();
        dock.contrastTrends.clear();
        dock.sharpenTrends.clear();
    }

    void SetCorrections(bool deNoise, bool gamma, bool contrast, bool color, bool sharpen)
    {
        // The order is DeNoise, Gamma, Contrast, Color, Sharpen; every call below passes the flags
        // in this order.
        dock.values.bOptimizerCorrection = {deNoise, gamma, contrast, color, sharpen};
    }

    void SetTrends(float trend)
    {
        // Sets the four trends the optimiser steps read from the dock to the same value.
        dock.values.fDenoiseTrend = trend;
        dock.values.fGammaTrend = trend;
        dock.values.fContrastTrend = trend;
        dock.values.fSharpenTrend = trend;
    }

    // Declared first so the flags are zeroed before the other members exist and restored after
    // they are gone.
    EngineFlagsGuard flags;
    RecordingRunner runner;
    FakeDock dock;
    HDRProgressTestSink progress;
    // The object under test; each step is called on it directly instead of through a full pipeline
    // run.
    CPostProcessing chain;
};

// ---- Optimiser denoise -----------------------------------------------------------------------------------

TEST_F(AssistantStepsTest, OptimizerDeNoiseRunsOnlyInAnUndisturbedMainRunAndAlwaysEndsStep12)
{
    // thumbnail is the argument to the step; dragging, thumbnailMode and batch are engine flags;
    // runs and trendReported are the expected outcome.
    struct Case
    {
        const char* name;
        bool thumbnail;
        int dragging;
        int thumbnailMode;
        bool checked;
        int batch;
        bool runs;
        bool trendReported;
    };
    // Only the main run and batch mode run the kernel, and batch mode still keeps its trend from
    // the dock. Each other case drops exactly one condition from the main run.
    const Case cases[] = {
        {"main run", false, 0, 0, true, 0, true, true},
        {"thumbnail run", true, 0, 0, true, 0, false, false},
        {"slider dragged", false, 1, 0, true, 0, false, false},
        {"engine in thumbnail mode", false, 0, 1, true, 0, false, false},
        {"DeNoise not checked", false, 0, 0, false, 0, false, false},
        {"batch mode", false, 0, 0, true, 1, true, false},
    };
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetCorrections(c.checked, false, false, false, false);
        // Set just before the call and cleared just after, so later cases and the later assertions
        // never see a stale flag.
        MP_UI_SetSliderDragging(c.dragging);
        MP_UI_SetThumbnailMode(c.thumbnailMode);
        MP_UI_SetBatchMode(c.batch);
        // Source size and buffer size are equal here, which gives a preview scale of 1.
        chain.OptimizerDeNoise(w, h, c.thumbnail, image.data(), w, h);
        MP_UI_SetSliderDragging(0);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetBatchMode(0);

        // The kernel list must be exactly the one DeNoise kernel or empty; a skipped run must call
        // nothing at all.
        EXPECT_EQ(runner.keys(), c.runs ? Keys({"MP_calcPixelDeNoiseLumHD"}) : std::vector<QString>());
        EXPECT_EQ(dock.denoiseTrends.size(), c.trendReported ? 1u : 0u);
        // Step 12 is closed with one report of 1.0 in every case, including the ones that skip the
        // kernel.
        EXPECT_EQ(StepProgress(12), std::vector<float>{1.0f});
    }
}

TEST_F(AssistantStepsTest, OptimizerDeNoiseRecord)
{
    // A flat image has no noise: the estimate d is 0 and the strength is the trend alone, squared.
    struct Case
    {
        float trend;
        float strength;
    };
    // The expected strengths fit the trend clamped to 0..1 and then squared: 0.6 gives 0.36, -0.5
    // gives 0, and 1.7 is capped to 1 and gives 1.
    const Case cases[] = {{0.6f, 0.36f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}};
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    SetCorrections(true, false, false, false, false);
    // Shows up as row 2, a flat curve at 0.7, not in the blend row, which stays at {0, 100}.
    dock.values.fOptimizerOpacity = 0.7f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trend);
        Reset();
        dock.values.fDenoiseTrend = c.trend;
        // A 128x96 source for a 64x48 buffer, so the call must carry previewscalingfactor 0.5.
        chain.OptimizerDeNoise(128, 96, false, image.data(), w, h);

        ASSERT_EQ(runner.calls().size(), 1u);
        const KernelCall& call = runner.calls()[0];
        EXPECT_EQ(call.key, "MP_calcPixelDeNoiseLumHD");
        ExpectInPlace(call, image.data(), w, h);
        // The single kernel call gets all of step 12, from 0 with a span of 1.
        EXPECT_EQ(call.progressStep, 12);
        EXPECT_FLOAT_EQ(call.progressStart, 0.0f);
        EXPECT_FLOAT_EQ(call.progressSpan, 1.0f);
        EXPECT_FLOAT_EQ(call.previewscalingfactor, 0.5f);
        ExpectRow(call, 0, {c.strength});
        // Row 1 is expected at 0.112 for every trend.
        ExpectRow(call, 1, {0.112f});
        ExpectRow(call, 2, Curve(0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f));
        ExpectRow(call, 3, kPlainBlend);
        // Rows 4 to 10 must be all zero.
        for (int r = 4; r < 11; ++r) ExpectRow(call, r, kEmptyRow);
        ASSERT_EQ(dock.denoiseTrends.size(), 1u);
        // What goes back to the dock is the noise estimate d (0 for a flat image), not the
        // strength sent to the kernel.
        EXPECT_EQ(dock.denoiseTrends[0], 0.0f);
    }
}

TEST_F(AssistantStepsTest, OptimizerDeNoiseWeighsTheNoiseEstimateByThePreviewScale)
{
    const int w = 64, h = 48;
    std::vector<unsigned short> image = GrainyImage(w, h, 60);
    // The test computes the estimate and the gamma figure with the same engine functions on the
    // same buffer, then rebuilds the expected result below.
    const double e = MP_EstimateDeNoise(w, h, image.data(), 2);
    const double g = MP_EstimateGamma(w, h, image.data());
    ASSERT_GT(e, 0.0);
    SetCorrections(true, false, false, false, false);
    dock.values.fDenoiseTrend = 0.1f;

    std::vector<float> reported;
    // Scale 4 means a 256x192 source for the 64x48 buffer, so psf is 0.25 and sqrt(psf) halves a
    // compared with scale 1.
    for (int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        Reset();
        chain.OptimizerDeNoise(w * scale, h * scale, false, image.data(), w, h);
        const double psf = 1.0 / scale;
        // The expected model: a = min(sqrt(e) * sqrt(psf), 1), b = min(a * g^0.25, 1), d =
        // (b^2.1)^0.5 = b^1.05. Halving a (with no cap reached) multiplies d by 0.5^1.05, about
        // 0.483.
        const double a = std::min(std::sqrt(e) * std::sqrt(psf), 1.0);
        const double b = std::min(a * std::pow(g, 0.25), 1.0);
        const double d = std::sqrt(std::pow(b, 2.1));
        // If a reached the cap of 1, the preview scale would stop showing in d and the comparison
        // after the loop would prove nothing.
        ASSERT_LT(a, 1.0) << "the fixture must not saturate the estimate";
        ASSERT_EQ(dock.denoiseTrends.size(), 1u);
        EXPECT_NEAR(dock.denoiseTrends[0], d, 1e-5);
        ASSERT_EQ(runner.calls().size(), 1u);
        // Row 0 is expected as min(trend + d, 1) squared; with trend 0.1 and d = 0.3 that is 0.4^2
        // = 0.16.
        const double strength = std::min(0.1 + d, 1.0);
        EXPECT_NEAR(runner.calls()[0].row(0), strength * strength, 1e-5);
        reported.push_back(dock.denoiseTrends[0]);
    }
    // Scale 1 (index 0) must report more noise than scale 4 (index 1).
    EXPECT_GT(reported[0], reported[1]) << "a smaller preview must weigh the noise less";
}

// ---- Optimiser finish ------------------------------------------------------------------------------------

TEST_F(AssistantStepsTest, OptimizerFinishWithoutStepsRunsNothingAndEndsStep13)
{
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    // With only DeNoise on (which belongs to step 12), or with only Color added, OptimizerFinish
    // is expected to call no kernel.
    for (bool colorOnly : {false, true}) {
        SCOPED_TRACE(colorOnly ? "only Color" : "nothing");
        Reset();
        SetCorrections(true, false, false, colorOnly, false);
        chain.OptimizerFinish(w, h, false, image.data(), w, h);
        EXPECT_TRUE(runner.calls().empty());
        // Step 13 still gets its single closing report of 1.0.
        EXPECT_EQ(StepProgress(13), std::vector<float>{1.0f});
    }
}

TEST_F(AssistantStepsTest, OptimizerFinishSharesStep13ByTheWeightsOfTheCorrectionsOn)
{
    // A step of -1 marks a call that is not tied to step 13; its start and span are not checked.
    struct Expected
    {
        const char* key;
        int step;
        float start;
        float span;
    };
    struct Case
    {
        const char* name;
        bool gamma, contrast, color, sharpen;
        int type;
        std::vector<Expected> calls;
    };
    // N is the sum of the weights of the corrections that are on. The cases fit Gamma 0.1,
    // Contrast 0.2, Color 0.1 and Sharpen 0.6. Each pass starts at the sum of the weights before
    // it divided by N: with N = 0.9, contrast starts at 0.1/0.9 ≈ 0.111, and sharpen starts at
    // 0.3/0.9 ≈ 0.333 and spans 0.6/0.9 ≈ 0.667.
    const float n9 = 0.9f, n7 = 0.7f;
    const std::vector<Case> cases = {
        {"gamma, contrast, sharpen (N = 0.9)", true, true, false, true, 0,
         {{"MP_calcPixelautomaticbwpoint", -1, 0.0f, 0.0f},
          {"MP_calcPixelBasicTools", 13, 0.0f, 0.1f / n9},
          {"MP_calcPixelLocalContrast", 13, 0.1f / n9, 0.2f / n9},
          {"MP_calcPixelMaskHDLumSharpen", 13, 0.3f / n9, 0.6f / n9}}},
        {"all four (N = 1)", true, true, true, true, 0,
         {{"MP_calcPixelautomaticbwpoint", -1, 0.0f, 0.0f},
          {"MP_calcPixelBasicTools", 13, 0.0f, 0.1f},
          {"MP_calcPixelLocalContrast", 13, 0.1f, 0.2f},
          {"MP_calcPixelMaskHDLumSharpen", 13, 0.3f, 0.6f}}},
        {"contrast and sharpen (N = 0.8)", false, true, false, true, 0,
         {{"MP_calcPixelLocalContrast", 13, 0.0f, 0.25f},
          {"MP_calcPixelMaskHDLumSharpen", 13, 0.25f, 0.75f}}},
        {"gamma and sharpen, low key (N = 0.7)", true, false, false, true, 10,
         {{"MP_calcPixelautomaticbwpoint", -1, 0.0f, 0.0f},
          {"MP_calcPixelDynamicLuminance", 13, 0.0f, 0.1f / n7},
          {"MP_calcPixelLightShadow", 13, 0.0f, 0.1f / n7},
          {"MP_calcPixelMaskHDLumSharpen", 13, 0.1f / n7, 0.6f / n7}}},
        {"type 4: both contrast passes share one slot", false, true, false, false, 4,
         {{"MP_calcPixelLocalContrast", 13, 0.0f, 1.0f},
          {"MP_calcPixelSoftDetail", 13, 0.0f, 1.0f}}},
    };
    // With Color on, N is 1 and the listed spans add up to only 0.9; no listed call takes Color's
    // 0.1. In the low-key case DynamicLuminance and LightShadow share Gamma's slot, and with type
    // 4 both contrast passes share the whole step.
    const int w = 64, h = 48;
    std::vector<unsigned short> image = GrainyImage(w, h, 200);
    // Trends at 1 for every correction, so no case depends on the trend.
    SetTrends(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetCorrections(false, c.gamma, c.contrast, c.color, c.sharpen);
        dock.values.iOptimizationType = c.type;
        // The counter is not cleared by Reset, so the test measures its growth over one call.
        const int valuesBefore = dock.valuesCalls;
        chain.OptimizerFinish(w, h, false, image.data(), w, h);

        // OptimizerFinish must read the dock values exactly once, so all passes of one step work
        // from the same settings.
        EXPECT_EQ(dock.valuesCalls - valuesBefore, 1) << "one consistent set of values per step";
        ASSERT_EQ(runner.calls().size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const KernelCall& call = runner.calls()[i];
            SCOPED_TRACE(c.calls[i].key);
            EXPECT_EQ(call.key, c.calls[i].key);
            ExpectInPlace(call, image.data(), w, h);
            EXPECT_EQ(call.progressStep, c.calls[i].step);
            // Calls with step -1 (the automatic black and white point) carry no progress range
            // worth checking.
            if (c.calls[i].step >= 0) {
                EXPECT_NEAR(call.progressStart, c.calls[i].start, 1e-6);
                EXPECT_NEAR(call.progressSpan, c.calls[i].span, 1e-6);
            }
        }
        EXPECT_EQ(StepProgress(13), std::vector<float>{1.0f});
    }
}

TEST_F(AssistantStepsTest, OptimizerGamma)
{
    // key is the gamma kernel expected as the second call; light and shadow are LightShadow's rows
    // 2 and 3, expected only when lightShadow is set.
    struct Case
    {
        const char* name;
        int type;
        float trend;
        const char* key;           // the gamma pass
        float value;               // BasicTools row 2 (z) or DynamicLuminance row 0 (2z - 0.5)
        bool lightShadow;
        float light, shadow;
    };
    // z = (0.4 r + 0.3)^1.07, then ^ the type's exponent; r = 1 with trend 1, r = 0 with trend -1.
    const Case cases[] = {
        {"natural, r = 1: z = 0.7^1.07", 0, 1.0f, "MP_calcPixelBasicTools", 0.682739f, false, 0.0f, 0.0f},
        {"low key, r = 1: z = 0.450394", 10, 1.0f, "MP_calcPixelDynamicLuminance", 0.400788f, true, 0.5f, 0.1f},
        {"natural, r = 0: z = 0.3^1.07 = 0.275753", 0, -1.0f, "MP_calcPixelDynamicLuminance", 0.051505f, false, 0.0f,
         0.0f},
        {"high key, r = 1: z = 0.858424", 9, 1.0f, "MP_calcPixelBasicTools", 0.858424f, true, 0.75f, 0.5f},
        {"fine, r = 0: z = 0.380531", 4, -1.0f, "MP_calcPixelDynamicLuminance", 0.261062f, true, 0.5f, 0.5f},
        {"intense, r = 1", 6, 1.0f, "MP_calcPixelBasicTools", 0.682739f, true, 0.6f, 0.4f},
    };
    // A uniform image keeps the measured need the same in every case, so only type and trend
    // change the rows.
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 40000);
    float lumMin = 0.0f, lumMax = 0.0f;
    // The black and white point call is expected to carry the same minimum and maximum luminance
    // this function gives for the buffer.
    MP_GetLuminanceMinMax(float(w), float(h), image.data(), &lumMin, &lumMax);
    SetCorrections(false, true, false, false, false);
    // The opacity appears as {0, 80} in the bwpoint's row 0, DynamicLuminance's row 2 and
    // LightShadow's row 4, and as the 0.8 scale of BasicTools' curve.
    dock.values.fOptimizerOpacity = 0.8f;   // A = 80
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        dock.values.iOptimizationType = c.type;
        dock.values.fGammaTrend = c.trend;
        chain.OptimizerFinish(w, h, false, image.data(), w, h);

        ASSERT_EQ(runner.calls().size(), c.lightShadow ? 3u : 2u);
        // The black and white point always comes first, outside step 13.
        const KernelCall& bw = runner.calls()[0];
        EXPECT_EQ(bw.key, "MP_calcPixelautomaticbwpoint");
        EXPECT_EQ(bw.progressStep, -1);
        EXPECT_FLOAT_EQ(bw.lummin, lumMin);
        EXPECT_FLOAT_EQ(bw.lummax, lumMax);
        ExpectRow(bw, 0, {0.0f, 80.0f});
        for (int r = 1; r < 11; ++r) ExpectRow(bw, r, kEmptyRow);

        const KernelCall& pass = runner.calls()[1];
        EXPECT_EQ(pass.key, c.key);
        // Across these cases, z of 0.68 or more picks BasicTools, which takes z as is, and z of
        // 0.45 or less picks DynamicLuminance. For example z = 0.450394 gives 2 * 0.450394 - 0.5 =
        // 0.400788.
        if (pass.key == "MP_calcPixelBasicTools") {
            ExpectRow(pass, 0, {0.5f});
            ExpectRow(pass, 1, {0.5f});
            ExpectRow(pass, 2, {c.value}, 1e-5f);
            // Curve(0, 0.8, 1, 1, 0.8, 0) scaled by the opacity of 0.8.
            ExpectRow(pass, 3, Curve(0.0f, 0.64f, 0.8f, 0.8f, 0.64f, 0.0f));
            ExpectRow(pass, 4, kPlainBlend);
            for (int r = 5; r < 11; ++r) ExpectRow(pass, r, kEmptyRow);
        } else {
            ExpectRow(pass, 0, {c.value}, 1e-5f);
            ExpectRow(pass, 1, kEmptyRow);
            ExpectRow(pass, 2, {0.0f, 80.0f});
            for (int r = 3; r < 11; ++r) ExpectRow(pass, r, kEmptyRow);
        }
        // Types 10, 9, 4 and 6 add LightShadow in these cases, type 0 does not; when present it
        // takes all of step 13.
        if (c.lightShadow) {
            const KernelCall& ls = runner.calls()[2];
            EXPECT_EQ(ls.key, "MP_calcPixelLightShadow");
            ExpectRow(ls, 0, {1.0f});
            ExpectRow(ls, 1, kEmptyRow);
            ExpectRow(ls, 2, {c.light}, 1e-6f);
            ExpectRow(ls, 3, {c.shadow}, 1e-6f);
            ExpectRow(ls, 4, {0.0f, 80.0f});
            EXPECT_EQ(ls.progressStep, 13);
            EXPECT_FLOAT_EQ(ls.progressStart, 0.0f);
            EXPECT_FLOAT_EQ(ls.progressSpan, 1.0f);
        }
        // The measured need is 1 - the mean brightness: 1 - 40000/65535.
        ASSERT_EQ(dock.gammaTrends.size(), 1u);
        // The same figure for every case, since it depends only on the image: 1 - 40000/65535 =
        // 0.389639.
        EXPECT_NEAR(dock.gammaTrends[0], 0.389639f, 1e-4);
    }
}

TEST_F(AssistantStepsTest, OptimizerContrastOnA600x500Image)
{
    // sourceWidth and sourceHeight are passed as the source size for the 600x500 buffer, setting
    // the preview scale in the m of the comment below.
    struct Case
    {
        const char* name;
        int type;
        float trend;
        int sourceWidth, sourceHeight;
        bool localContrast;
        float lcRow0, lcRow1;
        bool softDetail;
        float sdRow1;
    };
    // m = 600 * 500 / scale^2 / 1e6 / 18, at most 1.
    const Case cases[] = {
        {"natural, scale 1: m = 0.3/18", 0, 1.0f, 600, 500, true, 0.213333f, 1.0f, false, 0.0f},
        {"brilliant: soft detail only", 5, 1.0f, 600, 500, false, 0.0f, 0.0f, true, 1.0f},
        {"fine: both passes", 4, 1.0f, 600, 500, true, 0.16f, 1.0f, true, 0.75f},
        {"soft", 3, 1.0f, 600, 500, true, 0.1016667f, 0.25f, false, 0.0f},
        {"fine, v = 0", 4, -1.0f, 600, 500, true, 0.16f, 0.0f, true, 0.5f},
        {"natural, scale 0.5: m = 1.2/18", 0, 1.0f, 1200, 1000, true, 0.253333f, 1.0f, false, 0.0f},
        {"natural, scale 0.05: m capped at 1", 0, 1.0f, 12000, 10000, true, 1.0f, 1.0f, false, 0.0f},
    };
    // A 600x500 buffer so that m has a workable size: at scale 1, 600 * 500 / 1e6 = 0.3.
    const int w = 600, h = 500;
    std::vector<unsigned short> image = GrainyImage(w, h, 300);
    SetCorrections(false, false, true, false, false);
    dock.values.fOptimizerOpacity = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        dock.values.iOptimizationType = c.type;
        dock.values.fContrastTrend = c.trend;
        // 1200x1000 gives scale 0.5 and m = 0.3 / 0.25 / 18 = 1.2/18; 12000x10000 gives scale 0.05
        // and 120/18, capped at 1.
        chain.OptimizerFinish(c.sourceWidth, c.sourceHeight, false, image.data(), w, h);

        std::vector<KernelCall> lc = runner.callsOf("MP_calcPixelLocalContrast");
        std::vector<KernelCall> sd = runner.callsOf("MP_calcPixelSoftDetail");
        // Only the two contrast kernels may run; Gamma and Sharpen are off.
        EXPECT_EQ(runner.calls().size(), lc.size() + sd.size());
        ASSERT_EQ(lc.size(), c.localContrast ? 1u : 0u);
        ASSERT_EQ(sd.size(), c.softDetail ? 1u : 0u);
        if (c.localContrast) {
            // When LocalContrast runs it must come first, before any SoftDetail pass.
            EXPECT_EQ(runner.calls()[0].key, "MP_calcPixelLocalContrast");
            ExpectInPlace(lc[0], image.data(), w, h);
            // For the natural type, row 0 fits 0.2 + 0.8 m: 0.3/18 gives 0.213333, 1.2/18 gives
            // 0.253333 and the capped m = 1 gives 1.0.
            ExpectRow(lc[0], 0, {c.lcRow0}, 1e-6f);
            ExpectRow(lc[0], 1, {c.lcRow1}, 1e-6f);
            ExpectRow(lc[0], 2, Curve(0.0f, 0.345f, 0.475f, 0.475f, 0.345f, 0.0f));
            ExpectRow(lc[0], 3, kPlainBlend);
            for (int r = 4; r < 11; ++r) ExpectRow(lc[0], r, kEmptyRow);
        }
        if (c.softDetail) {
            ExpectInPlace(sd[0], image.data(), w, h);
            ExpectRow(sd[0], 0, {0.5f});
            // For the fine type, row 1 fits 0.5 + 0.25 v: v = 1 at trend 1 gives 0.75, and v = 0
            // at trend -1 gives 0.5.
            ExpectRow(sd[0], 1, {c.sdRow1}, 1e-6f);
            ExpectRow(sd[0], 2, Curve(0.5f, 0.45f, 0.325f, 0.175f, 0.05f, 0.0f));
            ExpectRow(sd[0], 3, kPlainBlend);
            for (int r = 4; r < 11; ++r) ExpectRow(sd[0], r, kEmptyRow);
        }
        // One contrast trend per case, whichever passes ran.
        EXPECT_EQ(dock.contrastTrends.size(), 1u);
    }
}

TEST_F(AssistantStepsTest, OptimizerSharpen)
{
    const int w = 64, h = 48;
    // A flat image needs all the sharpening: the estimate is 0, so the reported need is 1.
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    // Only Sharpen is on, so a running case makes exactly one call.
    SetCorrections(false, false, false, false, true);
    // Appears as the flat 0.6 curve of row 7.
    dock.values.fOptimizerOpacity = 0.6f;
    struct Case
    {
        const char* name;
        float trend;
        bool thumbnail;
        int dragging;
        bool runs;
        float row0;
    };
    // row0 fits the need (1 here) plus the trend, capped at 1: 1 + 1 = 2 caps to 1, 1 - 1 = 0, 1 -
    // 0.25 = 0.75. Unlike DeNoise, it is not squared.
    const Case cases[] = {
        {"trend 1", 1.0f, false, 0, true, 1.0f},
        {"trend -1", -1.0f, false, 0, true, 0.0f},
        {"trend -0.25", -0.25f, false, 0, true, 0.75f},
        {"thumbnail run", 1.0f, true, 0, false, 0.0f},
        {"slider dragged", 1.0f, false, 1, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        dock.values.fSharpenTrend = c.trend;
        MP_UI_SetSliderDragging(c.dragging);
        chain.OptimizerFinish(w, h, c.thumbnail, image.data(), w, h);
        MP_UI_SetSliderDragging(0);
        // Step 13 is closed whether or not the sharpen pass ran.
        EXPECT_EQ(StepProgress(13), std::vector<float>{1.0f});
        if (!c.runs) {
            EXPECT_TRUE(runner.calls().empty());
            EXPECT_TRUE(dock.sharpenTrends.empty());
            continue;
        }
        ASSERT_EQ(runner.calls().size(), 1u);
        const KernelCall& call = runner.calls()[0];
        EXPECT_EQ(call.key, "MP_calcPixelMaskHDLumSharpen");
        ExpectInPlace(call, image.data(), w, h);
        EXPECT_EQ(call.progressStep, 13);
        EXPECT_FLOAT_EQ(call.progressStart, 0.0f);
        EXPECT_FLOAT_EQ(call.progressSpan, 1.0f);
        // Only row 0 follows the trend; rows 1 to 6 are fixed.
        const float rows[7] = {c.row0, 0.112f, 0.75f, 0.1f, 0.5f, 0.0f, 0.0f};
        for (int r = 0; r < 7; ++r) ExpectRow(call, r, {rows[r]});
        ExpectRow(call, 7, Curve(0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f));
        ExpectRow(call, 8, kPlainBlend);
        ExpectRow(call, 9, kEmptyRow);
        ASSERT_EQ(dock.sharpenTrends.size(), 1u);
        // The reported need is 1 for every trend, since the flat image alone sets it.
        EXPECT_FLOAT_EQ(dock.sharpenTrends[0], 1.0f);
    }
}

TEST_F(AssistantStepsTest, TrendSettersOnlyInMainRunsOutsideBatchMode)
{
    struct Case
    {
        const char* name;
        bool thumbnail;
        int batch;
        bool reported;
        std::vector<QString> finishKeys;
    };
    // Batch mode changes no kernel call, only the reporting. A thumbnail run drops the Sharpen
    // pass (and DeNoise, checked below) but keeps Gamma and Contrast.
    const std::vector<Case> cases = {
        {"main run", false, 0, true,
         Keys({"MP_calcPixelautomaticbwpoint", "MP_calcPixelBasicTools", "MP_calcPixelLocalContrast",
               "MP_calcPixelMaskHDLumSharpen"})},
        {"main run in batch mode", false, 1, false,
         Keys({"MP_calcPixelautomaticbwpoint", "MP_calcPixelBasicTools", "MP_calcPixelLocalContrast",
               "MP_calcPixelMaskHDLumSharpen"})},
        // Gamma and contrast still correct a thumbnail; they only keep their estimate to themselves.
        {"thumbnail run", true, 0, false,
         Keys({"MP_calcPixelautomaticbwpoint", "MP_calcPixelBasicTools", "MP_calcPixelLocalContrast"})},
    };
    const int w = 64, h = 48;
    std::vector<unsigned short> image = GrainyImage(w, h, 200);
    SetCorrections(true, true, true, false, true);
    // Trends at 1, so the steps would add to, not cancel, the measured need.
    SetTrends(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MP_UI_SetBatchMode(c.batch);
        chain.OptimizerDeNoise(w, h, c.thumbnail, image.data(), w, h);
        // Counted and then cleared, so finishKeys holds only OptimizerFinish's calls.
        const std::size_t deNoiseCalls = runner.calls().size();
        runner.clear();
        chain.OptimizerFinish(w, h, c.thumbnail, image.data(), w, h);
        MP_UI_SetBatchMode(0);

        // DeNoise runs in batch mode too; only the thumbnail run skips it.
        EXPECT_EQ(deNoiseCalls, c.thumbnail ? 0u : 1u);
        EXPECT_EQ(runner.keys(), c.finishKeys);
        const std::size_t expected = c.reported ? 1u : 0u;
        EXPECT_EQ(dock.denoiseTrends.size(), expected);
        EXPECT_EQ(dock.gammaTrends.size(), expected);
        EXPECT_EQ(dock.contrastTrends.size(), expected);
        EXPECT_EQ(dock.sharpenTrends.size(), expected);
        // Every reported trend, whatever the correction, must lie within 0..1.
        for (const std::vector<float>* trends :
             {&dock.denoiseTrends, &dock.gammaTrends, &dock.contrastTrends, &dock.sharpenTrends})
            for (float t : *trends) {
                EXPECT_GE(t, 0.0f);
                EXPECT_LE(t, 1.0f);
            }
    }
}

TEST_F(AssistantStepsTest, WithoutADockTheStepsUseTheStoredValuesAndReportNothing)
{
    const int w = 64, h = 48;
    std::vector<unsigned short> image = GrainyImage(w, h, 200);
    // Only the corrections and the gamma trend are set; every other field keeps its default.
    SPostProcessingDockValues stored;
    stored.bOptimizerCorrection = {true, true, true, false, true};
    stored.fGammaTrend = 1.0f;
    chain.SetDockValuesSnapshot(stored);
    // With no dock installed, the steps can only read the stored snapshot.
    PostProcessingDockServices::setInstance(nullptr);
    chain.OptimizerDeNoise(w, h, false, image.data(), w, h);
    chain.OptimizerFinish(w, h, false, image.data(), w, h);
    // The fixture's dock is reinstalled and the snapshot cleared before the assertions, so a
    // failed check cannot leave them changed for the next test.
    PostProcessingDockServices::setInstance(&dock);
    chain.ClearDockValuesSnapshot();

    // The kernel list follows the stored corrections: DeNoise, then Gamma with its black and white
    // point, Contrast and Sharpen.
    EXPECT_EQ(runner.keys(), Keys({"MP_calcPixelDeNoiseLumHD", "MP_calcPixelautomaticbwpoint", "MP_calcPixelBasicTools",
                                   "MP_calcPixelLocalContrast", "MP_calcPixelMaskHDLumSharpen"}));
    // The dock was not installed during the calls, so none of its trend lists may grow.
    EXPECT_TRUE(dock.denoiseTrends.empty());
    EXPECT_TRUE(dock.gammaTrends.empty());
    EXPECT_TRUE(dock.contrastTrends.empty());
    EXPECT_TRUE(dock.sharpenTrends.empty());
}

TEST_F(AssistantStepsTest, OptimizerHeaders)
{
    struct Case
    {
        const char* name;
        int log;
        int dragging;
        bool thumbnail;
        std::vector<std::string> printed;
    };
    // Headers are printed only with logging on in an undisturbed main run; dragging or a thumbnail
    // run prints none of the four.
    const std::vector<Case> cases = {
        {"main run, logging", 1, 0, false, {kDeNoiseHeader, kGammaHeader, kContrastHeader, kSharpenHeader}},
        {"main run, not logging", 0, 0, false, {}},
        {"slider dragged", 1, 1, false, {}},
        {"thumbnail run", 1, 0, true, {}},
    };
    const std::vector<std::string> all = {kDeNoiseHeader, kGammaHeader, kContrastHeader, kSharpenHeader};
    // Guards the constants themselves: each header is 67 characters long.
    for (const std::string& header : all) EXPECT_EQ(header.size(), 67u);
    const int w = 64, h = 48;
    std::vector<unsigned short> image = GrainyImage(w, h, 200);
    SetCorrections(true, true, true, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MP_UI_SetLogOutput(c.log);
        MP_UI_SetSliderDragging(c.dragging);
        // The capture covers both steps, so all four headers are looked for in one output.
        testing::internal::CaptureStdout();
        chain.OptimizerDeNoise(w, h, c.thumbnail, image.data(), w, h);
        chain.OptimizerFinish(w, h, c.thumbnail, image.data(), w, h);
        const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
        MP_UI_SetLogOutput(0);
        MP_UI_SetSliderDragging(0);
        for (const std::string& header : all) {
            // A header not listed for the case must be absent, so extra headers fail as well as
            // missing ones.
            const bool expected = std::find(c.printed.begin(), c.printed.end(), header) != c.printed.end();
            EXPECT_EQ(Contains(lines, header), expected) << header;
        }
    }
}

// ---- Film type -------------------------------------------------------------------------------------------

SFilmType NeutralFilm()
{
    // Brightness, contrast, saturation and the eight palette values sit at 0.5, temperature at
    // 0.36, whitepoint at 1 and grain size at 0.5; other fields keep SFilmType's defaults. With no
    // graining, the test expects no call for this film.
    SFilmType f;
    f.brightness = f.contrast = f.saturation = 0.5f;
    f.pal_red = f.pal_ora = f.pal_yel = f.pal_grn = f.pal_cya = f.pal_blu = f.pal_pur = f.pal_mag = 0.5f;
    f.temperature = 0.36f;
    f.whitepoint = 1.0f;
    f.grainsize = 0.5f;
    return f;
}

// Every value away from neutral.
SFilmType BusyFilm()
{
    SFilmType f;
    f.gradation = 0.1f;
    f.brightness = 0.9f;
    f.contrast = 0.2f;
    f.denoisesharp = 0.4f;
    f.saturation = 0.8f;
    f.temperature = 0.6f;
    f.grainstrength = 0.25f;
    f.grainsize = 0.7f;
    f.pal_red = 0.8f;
    f.pal_ora = 0.6f;
    f.pal_yel = 0.7f;
    f.pal_grn = 0.3f;
    f.pal_cya = 0.4f;
    f.pal_blu = 0.1f;
    f.pal_pur = 0.2f;
    f.pal_mag = 0.9f;
    f.infrared = 0.5f;
    f.colorize_i = 0.6f;
    f.colorize_r = 0.9f;
    f.colorize_g = 0.5f;
    f.colorize_b = 0.1f;
    f.aura = 0.3f;
    f.vignette = 0.4f;
    f.blackpoint = 0.05f;
    f.whitepoint = 0.9f;
    return f;
}

// The ids index dock.filmTypes.entries. kFilmCount is both the table's count and the first id past
// it.
enum EFilmId { kFilmNone = 0, kFilmNeutral, kFilmInfrared, kFilmRedPalette, kFilmBusy, kFilmSmooth, kFilmCrisp,
               kFilmCount };

TEST_F(AssistantStepsTest, FilmType)
{
    // Entry 0 holds a film that would trigger every pass, so reading it would show up as calls.
    dock.filmTypes.entries[kFilmNone] = BusyFilm();   // id 0 means "none", whatever the file holds there
    dock.filmTypes.entries[kFilmNeutral] = NeutralFilm();
    dock.filmTypes.entries[kFilmInfrared] = NeutralFilm();
    dock.filmTypes.entries[kFilmInfrared].infrared = 0.7f;
    dock.filmTypes.entries[kFilmRedPalette] = NeutralFilm();
    dock.filmTypes.entries[kFilmRedPalette].pal_red = 0.8f;
    dock.filmTypes.entries[kFilmBusy] = BusyFilm();
    dock.filmTypes.entries[kFilmSmooth] = NeutralFilm();
    dock.filmTypes.entries[kFilmSmooth].denoisesharp = -0.2f;
    dock.filmTypes.entries[kFilmCrisp] = NeutralFilm();
    dock.filmTypes.entries[kFilmCrisp].denoisesharp = 0.2f;
    // The entry at the count is busy too, so an id check that reaches it would show up as calls.
    dock.filmTypes.entries[kFilmCount] = BusyFilm();   // past the count: never read
    dock.filmTypes.iCount = kFilmCount;

    // The full chain in its expected order, with ColorPalette second.
    const std::vector<QString> twelve =
        Keys({"MP_calcPixelHueExpose", "MP_calcPixelColorPalette", "MP_calcPixelColorMix", "MP_calcPixelVignette",
              "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools", "MP_calcPixelSharpen",
              "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature", "MP_calcPixelAddGrain",
              "MP_calcPixelGaussAura", "MP_calcPixelmanualbwpoint"});

    using Check = std::function<void(const RecordingRunner&)>;
    struct Case
    {
        const char* name;
        int id;
        float intensity;
        float graining;
        int prePost;
        std::vector<QString> keys;
        Check check;
    };
    // A case with check set has its rows inspected only when the key list matched.
    const std::vector<Case> cases = {
        {"id 0", kFilmNone, 1.0f, 0.3f, 0, {}, nullptr},
        {"all neutral, no graining", kFilmNeutral, 1.0f, 0.0f, 0, {}, nullptr},
        {"all neutral, graining 0.3", kFilmNeutral, 1.0f, 0.3f, 0, Keys({"MP_calcPixelAddGrain"}),
         [](const RecordingRunner& r) {
             const KernelCall& c = r.calls()[0];
             ExpectRow(c, 0, {0.3f});
             ExpectRow(c, 1, {0.5f});
             ExpectRow(c, 2, Curve(1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f));
             ExpectRow(c, 3, kPlainBlend);
             ExpectRow(c, 4, kEmptyRow);
         }},
        {"infrared 0.7, intensity 1", kFilmInfrared, 1.0f, 0.0f, 0, Keys({"MP_calcPixelHueExpose"}),
         [](const RecordingRunner& r) {
             const KernelCall& c = r.calls()[0];
             // Each infrared row at intensity 0.5 is 0.5 + (row - 0.5) * 0.5: 0.15 gives 0.325,
             // 0.43 gives 0.465 and 0.85 gives 0.675.
             const float rows[6] = {0.15f, 0.43f, 0.85f, 0.22f, 0.15f, 0.15f};
             for (int i = 0; i < 6; ++i) ExpectRow(c, i, {rows[i]});
             ExpectRow(c, 6, kPlainBlend);
             ExpectRow(c, 7, kEmptyRow);
         }},
        {"infrared 0.7, intensity 0.5", kFilmInfrared, 0.5f, 0.0f, 0, Keys({"MP_calcPixelHueExpose"}),
         [](const RecordingRunner& r) {
             const float rows[6] = {0.325f, 0.465f, 0.675f, 0.36f, 0.325f, 0.325f};
             for (int i = 0; i < 6; ++i) ExpectRow(r.calls()[0], i, {rows[i]});
         }},
        {"red palette 0.8 before the chain", kFilmRedPalette, 1.0f, 0.0f, 0, Keys({"MP_calcPixelColorPalette"}),
         [](const RecordingRunner& r) {
             const KernelCall& c = r.calls()[0];
             // 0.5 + (0.8 - 0.5)^0.75 = 0.5 + 0.40536.
             ExpectRow(c, 0, {0.905360f}, 1e-5f);   // 0.5 + 0.3^0.75
             for (int i = 1; i < 8; ++i) ExpectRow(c, i, {0.5f});
             ExpectRow(c, 8, kPlainBlend);
             ExpectRow(c, 9, kEmptyRow);
         }},
        {"red palette 0.8 after the chain", kFilmRedPalette, 1.0f, 0.0f, 1, {}, nullptr},
        {"intensity 0: only graining and the black and white points", kFilmBusy, 0.0f, 0.3f, 0,
         Keys({"MP_calcPixelAddGrain", "MP_calcPixelmanualbwpoint"}),
         [](const RecordingRunner& r) {
             // Intensity 0 removes every pass but the grain (graining 0.3, grain size 0.7) and the
             // black and white points (0.05 and 0.9), which do not scale by intensity.
             ExpectRow(r.calls()[0], 0, {0.3f});
             ExpectRow(r.calls()[0], 1, {0.7f});
             ExpectRow(r.calls()[1], 0, {0.05f});
             ExpectRow(r.calls()[1], 1, {0.9f});
             ExpectRow(r.calls()[1], 2, kPlainBlend);
             ExpectRow(r.calls()[1], 3, kEmptyRow);
         }},
        {"denoisesharp -0.2", kFilmSmooth, 1.0f, 0.0f, 0, Keys({"MP_calcPixelDeNoiseAverage"}),
         [](const RecordingRunner& r) {
             // A negative denoisesharp runs DeNoiseAverage with its magnitude, 0.2; a positive one
             // runs Sharpen with the value itself.
             ExpectRow(r.calls()[0], 0, {0.2f});
             ExpectRow(r.calls()[0], 1, kFlatCurve);
             ExpectRow(r.calls()[0], 2, kPlainBlend);
             ExpectRow(r.calls()[0], 3, kEmptyRow);
         }},
        {"denoisesharp +0.2", kFilmCrisp, 1.0f, 0.0f, 0, Keys({"MP_calcPixelSharpen"}),
         [](const RecordingRunner& r) { ExpectRow(r.calls()[0], 0, {0.2f}); }},
        {"every condition met", kFilmBusy, 1.0f, 0.3f, 0, twelve, nullptr},
        {"every condition met, after the chain", kFilmBusy, 1.0f, 0.3f, 1,
         Keys({"MP_calcPixelHueExpose", "MP_calcPixelColorMix", "MP_calcPixelVignette",
               "MP_calcPixelGradationLagrange", "MP_calcPixelBasicTools", "MP_calcPixelSharpen",
               "MP_calcPixelColorIntensity", "MP_calcPixelColorTemperature", "MP_calcPixelAddGrain",
               "MP_calcPixelGaussAura", "MP_calcPixelmanualbwpoint"}),
         nullptr},
        {"every value at intensity 0.5", kFilmBusy, 0.5f, 0.3f, 0, twelve,
         [](const RecordingRunner& r) {
             // Most values move halfway from neutral, x to 0.5 + (x - 0.5) * 0.5: brightness 0.9
             // gives 0.7, contrast 0.2 gives 0.35 and saturation 0.8 gives 0.65. Temperature moves
             // toward 0.36: 0.36 + 0.24 * 0.5 = 0.48.
             const std::vector<KernelCall>& c = r.calls();
             // infrared 0.25: y = 0.375
             const float hue[6] = {0.375f, 0.475f, 0.625f, 0.4f, 0.375f, 0.375f};
             for (int i = 0; i < 6; ++i) ExpectRow(c[0], i, {hue[i]});
             // red 0.8 -> 0.65 -> 0.5 + 0.15^0.75; blue 0.1 -> 0.3 -> 0.5 - 0.2^0.75
             ExpectRow(c[1], 0, {0.741029f}, 1e-5f);
             ExpectRow(c[1], 5, {0.200930f}, 1e-5f);
             // ColorMix's row 0 is colorize_i halved (0.6 to 0.3), and row 1 carries colorize r, g
             // and b unscaled after two zeros.
             ExpectRow(c[2], 0, {0.3f});
             ExpectRow(c[2], 1, {0.0f, 0.0f, 0.9f, 0.5f, 0.1f});
             ExpectRow(c[2], 2, kPlainBlend);
             ExpectRow(c[2], 3, kEmptyRow);
             ExpectRow(c[3], 0, {0.6f});
             ExpectRow(c[3], 1, {0.1f});
             ExpectRow(c[3], 2, {1.0f});
             ExpectRow(c[3], 3, {0.5f, 0.5f});
             ExpectRow(c[3], 4, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
             ExpectRow(c[3], 5, kPlainBlend);
             ExpectRow(c[3], 6, kEmptyRow);
             ExpectRow(c[4], 0, Curve(0.0f, 0.15f, 0.375f, 0.625f, 0.85f, 1.0f));
             ExpectRow(c[4], 1, kPlainBlend);
             ExpectRow(c[4], 2, kEmptyRow);
             ExpectRow(c[5], 0, {0.7f});
             ExpectRow(c[5], 1, {0.35f});
             ExpectRow(c[5], 2, {0.5f});
             ExpectRow(c[5], 3, kFlatCurve);
             ExpectRow(c[5], 4, kPlainBlend);
             ExpectRow(c[5], 5, kEmptyRow);
             // Sharpen gets denoisesharp halved, 0.4 to 0.2.
             ExpectRow(c[6], 0, {0.2f});
             ExpectRow(c[7], 0, {0.65f});
             ExpectRow(c[7], 1, kFlatCurve);
             ExpectRow(c[8], 0, {0.48f});
             ExpectRow(c[8], 2, kPlainBlend);
             // Grain values stay as given at intensity 0.5, as at intensity 0.
             ExpectRow(c[9], 0, {0.3f});
             ExpectRow(c[9], 1, {0.7f});
             ExpectRow(c[10], 0, {0.2f});
             ExpectRow(c[10], 1, {0.15f});
             ExpectRow(c[10], 2, {0.0375f});
             ExpectRow(c[10], 3, kPlainBlend);
             ExpectRow(c[10], 4, kEmptyRow);
             ExpectRow(c[11], 0, {0.05f});
             ExpectRow(c[11], 1, {0.9f});
         }},
        // An id the table does not hold (a preset or project from elsewhere) is no film type.
        {"id at the table's count", kFilmCount, 1.0f, 0.3f, 0, {}, nullptr},
        {"id past the table", 600, 1.0f, 0.3f, 0, {}, nullptr},
        {"negative id", -3, 1.0f, 0.3f, 0, {}, nullptr},
    };
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Selects the film id and the intensity and graining before the step reads them.
        chain.SetFlags(c.id);
        chain.SetFilmValues(c.intensity, c.graining);
        MP_UI_SetFilmTypePrePost(c.prePost);
        // 128x96 for a 64x48 buffer, so every call must carry previewscalingfactor 0.5.
        chain.ApplyFilmType(128, 96, false, image.data(), w, h);
        MP_UI_SetFilmTypePrePost(0);

        EXPECT_EQ(runner.keys(), c.keys);
        // The check lambdas index calls by position, so their rows would be checked against the
        // wrong kernels once the key list differs.
        if (runner.keys() != c.keys) continue;
        for (const KernelCall& call : runner.calls()) {
            ExpectInPlace(call, image.data(), w, h);
            // The film passes are not tied to any progress step.
            EXPECT_EQ(call.progressStep, -1);
            EXPECT_FLOAT_EQ(call.previewscalingfactor, 0.5f);
        }
        if (c.check) c.check(runner);
    }
}

// ---- Colour toning ---------------------------------------------------------------------------------------

TEST_F(AssistantStepsTest, ColourTone)
{
    // ColourFilterVector of the wheel's corners: red (1, 0.1, 0.1) and cyan (0.1, 1, 1).
    const std::vector<float> redSat1 = {0.0f, 0.0f, 0.990585f, 0.096804f, 0.096804f};
    // The same red corner as redSat1, at saturation 0.
    const std::vector<float> redSat0 = {0.0f, 0.0f, 0.586212f, 0.572868f, 0.572868f};
    const std::vector<float> cyanSat1 = {0.0f, 0.0f, 0.068937f, 0.705425f, 0.705425f};
    // A pass's curve is row 0 and its colour row 1 of one MP_calcPixelSepia call.
    struct Pass
    {
        std::vector<float> curve;
        std::vector<float> colour;   // empty: not checked
    };
    struct Case
    {
        const char* name;
        int tone;
        float opacity;
        float saturation;
        float angle;
        std::vector<Pass> passes;
    };
    // Tones outside 1..8 run nothing. Tones 1 to 4 make one pass; tones 5 to 8 make two, cyan
    // first, then red.
    const std::vector<Case> cases = {
        {"tone 0", 0, 0.5f, 1.0f, 0.0f, {}},
        {"tone 9", 9, 0.5f, 1.0f, 0.0f, {}},
        {"tone -1", -1, 0.5f, 1.0f, 0.0f, {}},
        {"tone 1", 1, 0.4f, 1.0f, 0.0f, {{Curve(0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f), redSat1}}},
        {"tone 2, saturation 0", 2, 0.5f, 0.0f, 0.0f, {{Curve(0.5f, 0.45f, 0.35f, 0.15f, 0.05f, 0.0f), redSat0}}},
        {"tone 3", 3, 0.5f, 1.0f, 0.0f, {{Curve(0.0f, 0.05f, 0.15f, 0.35f, 0.45f, 0.5f), redSat1}}},
        {"tone 4", 4, 0.5f, 1.0f, 0.0f, {{Curve(0.0f, 0.25f, 0.45f, 0.45f, 0.25f, 0.0f), redSat1}}},
        {"tone 5", 5, 0.5f, 1.0f, 0.0f,
         {{Curve(0.5f, 0.45f, 0.35f, 0.15f, 0.05f, 0.0f), cyanSat1},
          {Curve(0.0f, 0.175f, 0.3f, 0.375f, 0.45f, 0.5f), redSat1}}},
        {"tone 6", 6, 0.5f, 1.0f, 0.0f,
         {{Curve(0.5f, 0.3f, 0.1f, 0.025f, 0.01f, 0.0f), cyanSat1},
          {Curve(0.0f, 0.025f, 0.05f, 0.15f, 0.4f, 0.5f), redSat1}}},
        {"tone 7", 7, 1.0f, 1.0f, 0.0f,
         {{Curve(1.0f, 0.9f, 0.65f, 0.36f, 0.09f, 0.0f), cyanSat1},
          {Curve(0.0f, 0.09f, 0.36f, 0.65f, 0.9f, 1.0f), redSat1}}},
        {"tone 8", 8, 1.0f, 1.0f, 0.0f,
         {{Curve(1.0f, 0.8f, 0.1f, 0.1f, 0.8f, 1.0f), cyanSat1},
          {Curve(0.0f, 0.14f, 0.85f, 0.85f, 0.14f, 0.0f), redSat1}}},
        // The tone colours follow the dock's angle: half a turn swaps them.
        {"tone 1 at angle 0.5", 1, 1.0f, 1.0f, 0.5f, {{Curve(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f), cyanSat1}}},
    };
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Saturation and opacity in the dock differ from every case's arguments, so a step that
        // read the dock would give wrong rows; the angle comes from the dock.
        dock.values.fToneAngle = c.angle;
        dock.values.fToneSaturation = 0.3f;   // the step uses the saturation it is given
        dock.values.fToneOpacity = 0.9f;
        // Called with the thumbnail flag set; the toning passes are expected all the same.
        chain.ApplyColourTone(w, h, true, image.data(), w, h, c.tone, c.opacity, c.saturation);

        ASSERT_EQ(runner.calls().size(), c.passes.size());
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            SCOPED_TRACE("pass " + std::to_string(i + 1));
            const KernelCall& call = runner.calls()[i];
            EXPECT_EQ(call.key, "MP_calcPixelSepia");
            ExpectInPlace(call, image.data(), w, h);
            EXPECT_EQ(call.progressStep, -1);
            // In tone 7 the two curves mirror each other: the cyan pass goes 1, 0.9, 0.65, ... and
            // the red pass 0, 0.09, 0.36, ....
            ExpectRow(call, 0, c.passes[i].curve);
            ExpectRow(call, 1, c.passes[i].colour, 1e-5f);
            ExpectRow(call, 2, kPlainBlend);
            for (int r = 3; r < 11; ++r) ExpectRow(call, r, kEmptyRow);
        }
    }
}

// ---- Selective painter -----------------------------------------------------------------------------------

TEST_F(AssistantStepsTest, SelectivePainterRunsThroughTheMainWindow)
{
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    // A 128x96 original, distinct from the 64x48 buffer, so the pointers checked below cannot be
    // confused.
    std::vector<unsigned short> original = UniformImage(128, 96, 20000);
    FakePipelineMainWindow window;
    window.resultImage = original.data();
    window.resultWidth = 128;
    window.resultHeight = 96;

    // No kernel runner is involved; all the work goes through the main window.
    chain.ApplySelectivePainter(image.data(), w, h);

    EXPECT_TRUE(runner.calls().empty());
    // The result image must be fetched before the painter runs, and both calls must happen on the
    // GUI thread.
    EXPECT_EQ(window.callNames, (std::vector<QString>{"getResultImage", "runSelectivePainter"}));
    EXPECT_TRUE(window.allOnGuiThread);
    ASSERT_EQ(window.painterRuns.size(), 1u);
    EXPECT_EQ(window.painterRuns[0].buffer, image.data());
    EXPECT_EQ(window.painterRuns[0].width, w);
    EXPECT_EQ(window.painterRuns[0].height, h);
    // The buffer and its size are passed through as given, and the original is the result image's
    // pointer.
    EXPECT_EQ(window.painterRuns[0].original, original.data());
}

TEST_F(AssistantStepsTest, SelectivePainterTimeLine)
{
    // Optional leading spaces, a number with four decimals, then " ms SelectivePainter()", filling
    // the whole line.
    const QRegularExpression timeLine(QStringLiteral("^ *\\d+\\.\\d{4} ms SelectivePainter\\(\\)$"));
    const int w = 16, h = 16;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    struct Case
    {
        const char* name;
        int log;
        bool window;
        bool printed;
        std::size_t painterRuns;
    };
    const Case cases[] = {
        {"logging", 1, true, true, 1},
        {"not logging", 0, true, false, 1},
        {"no main window, logging", 1, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case has no window, to show the time line is printed even when there is
        // nothing to run the painter.
        std::unique_ptr<FakePipelineMainWindow> window;
        if (c.window) window = std::make_unique<FakePipelineMainWindow>();
        MP_UI_SetLogOutput(c.log);
        testing::internal::CaptureStdout();
        chain.ApplySelectivePainter(image.data(), w, h);
        const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
        MP_UI_SetLogOutput(0);

        int matches = 0;
        for (const std::string& line : lines)
            if (timeLine.match(QString::fromStdString(line)).hasMatch()) {
                ++matches;
                // The number, with its leading spaces, must take at least 11 characters before "
                // ms ".
                EXPECT_GE(line.find(" ms "), 11u) << "the time is at least 11 characters wide";
            }
        EXPECT_EQ(matches, c.printed ? 1 : 0);
        if (window) {
            EXPECT_EQ(window->painterRuns.size(), c.painterRuns);
            // Without a result image the painter still runs, with no original.
            if (!window->painterRuns.empty()) {
                // This window has no result image set, so the painter gets no original.
                EXPECT_EQ(window->painterRuns[0].original, nullptr);
            }
        }
    }
}


// A dock that also notes whether each trend arrived on the GUI thread.
class ThreadNotingDock : public FakeDock
{
public:
    // Notes whether the trend arrived on the application's thread, then passes it on so the fake
    // still records it.
    void SetOptimizerSharpenTrend(float v) override
    {
        sharpenOnGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        FakeDock::SetOptimizerSharpenTrend(v);
    }
    std::vector<bool> sharpenOnGuiThread;
};

TEST_F(AssistantStepsTest, StepsOnAnotherThreadReachTheDockAndTheMainWindowOnTheGuiThread)
{
    ThreadNotingDock threadDock;   // installs itself over the fixture's dock for this test
    FakePipelineMainWindow window;
    const int w = 64, h = 48;
    std::vector<unsigned short> image = UniformImage(w, h, 30000);
    SPostProcessingDockValues stored;
    stored.bOptimizerCorrection = {false, false, false, false, true};
    // The values the worker reads are set up front, so it never has to read the dock itself.
    chain.SetDockValuesSnapshot(stored);   // what the starter of a worker thread stores on the GUI thread

    // Written by the worker and read by the loop below on the GUI thread.
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        chain.OptimizerFinish(w, h, false, image.data(), w, h);
        chain.ApplySelectivePainter(image.data(), w, h);
        done = true;
    }));
    worker->start();
    // The painter call waits for this thread's event loop; the trend is queued to it.
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker->wait();
    // Delivers any event still queued after the worker finished, such as the sharpen trend, before
    // the checks.
    QCoreApplication::processEvents();
    chain.ClearDockValuesSnapshot();

    EXPECT_EQ(runner.keys(), Keys({"MP_calcPixelMaskHDLumSharpen"}));
    ASSERT_EQ(runner.calls().size(), 1u);
    // The kernel itself ran on the worker, not on the GUI thread.
    EXPECT_FALSE(runner.calls()[0].onGuiThread);
    // Exactly one sharpen trend, delivered on the GUI thread.
    EXPECT_EQ(threadDock.sharpenOnGuiThread, std::vector<bool>{true});
    EXPECT_EQ(window.painterRuns.size(), 1u);
    EXPECT_TRUE(window.allOnGuiThread);
    // The counter belongs to threadDock, which is reset by no Reset call, so 0 means no step read
    // the dock values at all.
    EXPECT_EQ(threadDock.valuesCalls, 0) << "the dock's widgets are never read from the worker";
}

} // namespace
