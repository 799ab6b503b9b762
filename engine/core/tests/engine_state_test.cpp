// Engine state: start values, setter rules, calculation mode, buffers, textures, sizes, colours, timer,
// progress and release.
#include "engine_test_support.h"

#include "align_settings.h"
#include "mask_create_buffer.h"
#include "mp_alloc.h"
#include "mp_state.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Read during static initialisation, before main and so before any test can run MP_UI_Init: the values
// the process starts with.
const int kThreadsAtStart = MP_UI_GetIdealThreadCount();
const int kCalcModeAtStart = MP_UI_GetCalcMode();
const int kLogOutputAtStart = MP_UI_GetLogOutput();

// Saves the settings a test changes and puts them back, whatever the test does.
class SettingsGuard {
public:
    // Captures every setting the file's tests change. As a fixture member it is built before SetUp
    // and destroyed after TearDown, so the restore runs even when an ASSERT ends a test early.
    SettingsGuard()
    {
        m_calcMode = MP_UI_GetCalcMode();
        m_forceMode = MP_UI_GetCalcForceMode();
        // One limit per calculation mode 0 to 3; MemoryLimitsAndPictureSize shows other modes are
        // ignored.
        for (int m = 0; m < 4; ++m) m_limits[m] = MP_UI_GetMaxMemAllocSize(m);
        m_previewSize = MP_UI_GetPreviewSize();
        m_previewScaling = MP_UI_GetPreviewScalingFactor();
        m_gamma = MP_UI_GetGamma();
        m_compressionLevel = MP_UI_GetCompressionLevel();
        m_tm3d = MP_UI_GetTM3D();
        m_outputCurveParam = MP_UI_GetOutputCurveParam();
        MP_UI_GetLuminanceWeights(&m_lum[0], &m_lum[1], &m_lum[2]);
        m_edgeExp = MP_UI_GetTMEdgeProtectExp();
        m_edgeMul = MP_UI_GetTMEdgeProtectMul();
        MP_UI_GetPointOfInterest(&m_poiMode, &m_poi[0], &m_poi[1], &m_poi[2]);
        m_logOutput = MP_UI_GetLogOutput();
        m_deGhostMethod = MP_UI_GetDeGhostLocalMethod();
        m_loadScale = MP_UI_GetLoadScaleFactor();
        m_progress = MP_UI_GetProgress();
    }
    ~SettingsGuard()
    {
        for (int m = 0; m < 4; ++m) MP_UI_SetMaxMemAllocSize(m, m_limits[m]);
        RestoreCalcMode();
        MP_UI_SetCalcForceMode(m_forceMode);
        MP_UI_SetPreviewSize(m_previewSize);
        MP_UI_SetPreviewScalingFactor(m_previewScaling);
        MP_UI_SetGamma(m_gamma);
        MP_UI_SetCompressionLevel(m_compressionLevel);
        MP_UI_SetTM3D(m_tm3d);
        MP_UI_SetOutputCurveParam(m_outputCurveParam);
        MP_UI_SetLuminanceWeights(m_lum[0], m_lum[1], m_lum[2]);
        RestoreEdgeProtect();
        MP_UI_SetPointOfInterest(m_poiMode, m_poi[0], m_poi[1], m_poi[2]);
        RestoreDeGhostMethod();
        RestoreLoadScale();
        // Progress only rises between resets (ProgressNeverFallsBetweenResets), so it is reset
        // first; otherwise a saved value below the current one would be ignored.
        MP_ResetProgress();
        MP_SetProgress(m_progress);
        MP_UI_SetLogOutput(m_logOutput);
    }

private:
    void RestoreCalcMode()
    {
        // The setter refuses 0 and checks the limits; mode 0 is the state before start-up sets one.
        MP_TestRestoreCalcMode(m_calcMode);
    }
    void RestoreEdgeProtect()
    {
        // The setter takes only the multiplier and derives the exponent from it (0 gives 1, 1
        // gives 0.3 in SetterRules), so the exponent is checked rather than set.
        MP_UI_SetTMEdgeProtect(m_edgeMul);
        EXPECT_EQ(MP_UI_GetTMEdgeProtectExp(), m_edgeExp) << "edge protection not restored";
    }
    void RestoreDeGhostMethod()
    {
        // Skipped when unchanged, so a test that never touched the method does not cause the
        // setter's print.
        if (MP_UI_GetDeGhostLocalMethod() == m_deGhostMethod) return;
        testing::internal::CaptureStdout();   // the setter always prints
        MP_UI_SetDeGhostLocalMethod(m_deGhostMethod);
        testing::internal::GetCapturedStdout();
    }
    void RestoreLoadScale()
    {
        // Only MP_UI_CalcLoadSize writes the factor: a width of 16384 * f halves log2(f) times.
        MP_UI_CalcLoadSize(16384 * m_loadScale, 1, nullptr, nullptr);
        // For a saved factor of 8 the width is 131072, halved three times to 16384; for a factor
        // of 1 it is 16384 and stays.
        EXPECT_EQ(MP_UI_GetLoadScaleFactor(), m_loadScale);
    }

    int m_calcMode, m_forceMode;
    double m_limits[4];
    float m_previewSize, m_previewScaling, m_gamma;
    int m_compressionLevel, m_tm3d;
    float m_outputCurveParam;
    float m_lum[3];
    float m_edgeExp, m_edgeMul;
    int m_poiMode;
    float m_poi[3];
    int m_logOutput, m_deGhostMethod, m_loadScale;
    float m_progress;
};

// Each test initialises the engine through the shared helper and owns a SettingsGuard, so settings
// changed by one test do not reach the next.
class EngineState : public testing::Test {
protected:
    void SetUp() override { EnsureEngineInitialised(); }
    SettingsGuard m_guard;
};

}  // namespace

TEST(EngineStateBeforeInit, ProcessStartValues)
{
    // These are the values before any MP_UI_Init; once a test has initialised, the getters report
    // other values (see StartValuesAfterInit).
    EXPECT_EQ(kThreadsAtStart, 32);
    EXPECT_EQ(kCalcModeAtStart, MP_CALCMODE_NONE);
    EXPECT_EQ(kLogOutputAtStart, 1);
}

// Gathers every value into a labelled row and checks them in one loop, so each mismatch names its
// setting. Float expectations carry the f suffix: both sides are then the same float widened to
// double. A double literal such as 0.65 would not equal 0.65f.
TEST_F(EngineState, StartValuesAfterInit)
{
    struct Row { const char* what; double got; double expected; };
    float f1 = 0, f2 = 0, f3 = 0;
    int i1 = 0;
    std::vector<Row> rows;
    auto add = [&rows](const char* what, double got, double expected) { rows.push_back({what, got, expected}); };

    // Calculation and quality
    add("calc mode", MP_UI_GetCalcMode(), 0);
    add("calc force mode", MP_UI_GetCalcForceMode(), 0);
    for (int m = 0; m < 4; ++m) add("memory limit", MP_UI_GetMaxMemAllocSize(m), 0);
    add("thread count", MP_UI_GetIdealThreadCount(), std::max(QThread::idealThreadCount(), 1));
    add("loopstep", MP_UI_GetLoopstep(), 1);
    add("kernel exponent", MP_UI_GetKernelExponent(), 4.0f);
    add("unit kernel multiplier", MP_UI_GetUnitKernelMultiplier(), 0.5f);
    add("loopstep multiplier", MP_UI_GetLoopstepMultiplier(), 0.65f);
    add("TM edge protect exponent", MP_UI_GetTMEdgeProtectExp(), 1.0f);
    add("TM edge protect multiplier", MP_UI_GetTMEdgeProtectMul(), 0.0f);
    add("anim count", MP_UI_GetAnimCount(), 0.0f);
    add("panorama mode", MP_UI_GetPanoramaMode(), 0);
    add("variant options", MP_UI_GetVariantOptions(), 0);
    MP_UI_GetLuminanceWeights(&f1, &f2, &f3);
    add("luminance r", f1, 0.3333f);
    add("luminance g", f2, 0.3334f);
    add("luminance b", f3, 0.3333f);
    add("pixels per kernel pack", MP_UI_GetMaxPixelPerKernelPack(), 8192);
    add("post-processing active", MP_UI_GetPostProcessingActive(), 0);
    MP_UI_GetPointOfInterest(&i1, &f1, &f2, &f3);
    add("poi mode", i1, 0);
    add("poi x", f1, 0.5f);
    add("poi y", f2, 0.5f);
    add("poi size", f3, 0.1f);

    // Preview and view
    add("preview size", MP_UI_GetPreviewSize(), 1.0f);
    add("preview size mode", MP_UI_GetPreviewSizeMode(), 0);
    add("preview scaling factor", MP_UI_GetPreviewScalingFactor(), 1.0f);
    MP_UI_GetDefaultPreviewSize(&f1, &f2);
    add("default preview width", f1, 2048);
    add("default preview height", f2, 1400);
    add("load scale factor", MP_UI_GetLoadScaleFactor(), 1);
    add("display quality", MP_UI_GetDisplayQuality(), 0);
    add("show limits", MP_UI_GetShowLimits(), 0);
    add("radius display", MP_UI_GetRadiusDisplay(), 0);
    add("slider highlight", MP_UI_GetSliderHighlight(), 1.0f);
    add("gamma", MP_UI_GetGamma(), 2.2f);
    add("thumbnail mode", MP_UI_GetThumbnailMode(), 0);
    add("thumbnail progress", MP_UI_GetThumbnailProgress(), 0.0f);
    add("thumbnail elapsed", MP_UI_GetThumbnailElapsed(), 0.0f);
    add("slider dragging", MP_UI_GetSliderDragging(), 0);
    add("escape pressed", MP_UI_GetEscapePressed(), 0);
    add("de-ghost optimisation state", MP_UI_GetDeGhostOptimizationState(), 0);

    // Workflow flags
    add("log output", MP_UI_GetLogOutput(), 1);
    add("abort", MP_UI_GetAbort(), 0);
    add("batch mode", MP_UI_GetBatchMode(), 0);
    add("calculation running", MP_UI_GetCalculationRunning(), 0);
    add("HDR edit mode", MP_UI_GetHDREditMode(), 0);
    add("RAW development on import", MP_UI_GetRawDevOnImport(), 1);
    add("save prompt", MP_UI_GetSavePrompt(), 1);
    add("compression enabled", MP_UI_GetCompressionEnabled(), 1);
    add("multithread compression", MP_UI_GetMultithreadCompression(), 1);
    add("compression level", MP_UI_GetCompressionLevel(), 1);
    add("undo save", MP_UI_GetUndoSave(), 1);
    add("command line load", MP_UI_GetCommandLineLoad(), 0);
    add("is project", MP_UI_GetIsProject(), 1);
    add("stencil active", MP_UI_GetStencilActive(), 1);
    add("selective painter active", MP_UI_GetSelectivePainterActive(), 0);
    add("painter window open", MP_UI_GetPainterWindowOpen(), 0);
    add("film type pre/post", MP_UI_GetFilmTypePrePost(), 1);
    add("tone mapping multiple mode", MP_UI_GetTonemappingMultipleMode(), 0);
    add("TM 3D", MP_UI_GetTM3D(), 0);

    // HDR, alignment and output
    add("align MTB size", MP_UI_GetAlignMTBSize(), 4);
    add("align search smoothing", MP_UI_GetAlignSearchSmooth(), 1);
    add("align multi-pass", MP_UI_GetAlignMultiPass(), 0);
    add("latitude exponent", MP_UI_GetLatitudeExponent(), 1.7f);
    add("luminance map mode", MP_UI_GetLuminanceMapMode(), 0);
    add("de-ghost local", MP_UI_GetDeGhostLocal(), 1);
    add("de-ghost local method", MP_UI_GetDeGhostLocalMethod(), 0);
    add("panorama source", MP_UI_GetPanoramaSource(), 0);
    add("output curve param", MP_UI_GetOutputCurveParam(), 1.0f);
    float iter[12];
    // One iteration count plus twelve floats: detail gain and exponent first, then ten settings
    // that all start at 0.
    MP_GetIterContrastSettings(&i1, &iter[0], &iter[1], &iter[2], &iter[3], &iter[4], &iter[5], &iter[6],
                               &iter[7], &iter[8], &iter[9], &iter[10], &iter[11]);
    add("iterations", i1, 4);
    add("detailgain", iter[0], 3.0f);
    add("detailexp", iter[1], 1.0f);
    const char* zeroNames[10] = {"softdetail", "localcontrast",  "gradation",     "lscontrast", "shadows",
                                 "lights",     "balanceshadows", "balancelights", "aura",       "vibrance"};
    for (int k = 0; k < 10; ++k) add(zeroNames[k], iter[k + 2], 0.0f);

    // Colours and constants
    add("background colour", MP_UI_GetBackgroundColor(), 0x2E2E2E);
    add("button colour", MP_UI_GetButtonColor(), 0x2E2E2E);
    add("button active colour", MP_UI_GetButtonActiveColor(), 0x5E5E5E);
    add("highlight colour", MP_UI_GetHighlightColor(1), 0x8F8F8F);
    add("text colour", MP_UI_GetTextColor(), 0xFFFFFF);
    add("style factor", MP_UI_GetStyleFactor(), 0.0f);
    add("grey colour 1", MP_UI_GetGreyColor1(), 0x9F9F9F);
    add("grey colour 2", MP_UI_GetGreyColor2(), 0x3F3F3F);
    add("sharpen max radius", MP_SharpenMaxRadius, 50);
    add("sharpen size divisor", MP_SharpenSizeDivisor, 93);

    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.expected);
    }
    ASSERT_NE(MP_SampleImage, nullptr);   // 250 x 250 RGB48; its pixels belong to the fractal driver
    EXPECT_EQ(MP_RenderPreviewCache, nullptr);
}

// Init's printout must hold the MTB size line, the align quality title and the zoom table line in
// that order, each ending in CR LF.
TEST_F(EngineState, InitPrintsMtbQualityAndZoomLinesInOrder)
{
    const std::string& out = EngineInitOutput();
    const std::size_t mtb = out.find("MP_UI_SetAlignMTBSize: 4\r\n");
    const std::size_t quality = out.find("Align Quality: 1\r\n");
    const std::size_t zoom = out.find("MP_UI_CalcZoomTable: 1\r\n");
    ASSERT_NE(mtb, std::string::npos) << out;
    ASSERT_NE(quality, std::string::npos) << out;
    ASSERT_NE(zoom, std::string::npos) << out;
    EXPECT_LT(mtb, quality);
    EXPECT_LT(quality, zoom);
    // The quality block is opened by the dash line right before its title.
    const std::string dash = "----------------------------------------- \r\n";
    // Guards the subtraction below: quality is an unsigned offset and would wrap if the title sat
    // at the very start of the output.
    ASSERT_GE(quality, dash.size());
    EXPECT_EQ(out.substr(quality - dash.size(), dash.size()), dash);
}

TEST_F(EngineState, InitWithZeroThreadsAndNullPath)
{
    // A second init resets every setting to its start value; put back what start-up would have set.
    const int threads = MP_UI_GetIdealThreadCount();
    const std::string path = MP_UI_GetTexturesPath();
    testing::internal::CaptureStdout();
    // A thread count of 0 is raised to 1 and a null path is stored as an empty one.
    MP_UI_Init(nullptr, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), 1);
    EXPECT_STREQ(MP_UI_GetTexturesPath(), "");
    EXPECT_NE(out.find("MP_UI_SetAlignMTBSize: 4\r\n"), std::string::npos);

    // 3000 characters is longer than the path can hold, so the stored copy is cut to 2047
    // characters; -5 threads are raised to 1 as well.
    const std::string longPath(3000, 'x');
    testing::internal::CaptureStdout();
    MP_UI_Init(longPath.c_str(), -5);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), 1);
    EXPECT_EQ(std::string(MP_UI_GetTexturesPath()), std::string(2047, 'x'));

    testing::internal::CaptureStdout();
    // Re-initialises with the saved path and thread count so later tests see the start-up state
    // again.
    MP_UI_Init(path.c_str(), threads);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), threads);
}

TEST_F(EngineState, SetterRules)
{
    // Each case sets and then reads. Cases run in order on shared state, so the NaN case first
    // sets 0.7. That shows NaN gives 0 rather than leaving the previous case's 0.
    struct Case { const char* what; std::function<void()> set; std::function<float()> get; float expected; };
    const Case cases[] = {
        {"preview size 0.05", [] { MP_UI_SetPreviewSize(0.05f); }, [] { return MP_UI_GetPreviewSize(); }, 0.1f},
        {"preview size 3", [] { MP_UI_SetPreviewSize(3.0f); }, [] { return MP_UI_GetPreviewSize(); }, 3.0f},
        {"preview scaling 1.5", [] { MP_UI_SetPreviewScalingFactor(1.5f); },
         [] { return MP_UI_GetPreviewScalingFactor(); }, 1.0f},
        {"preview scaling -0.2", [] { MP_UI_SetPreviewScalingFactor(-0.2f); },
         [] { return MP_UI_GetPreviewScalingFactor(); }, 0.0f},
        {"preview scaling NaN", [] { MP_UI_SetPreviewScalingFactor(0.7f); MP_UI_SetPreviewScalingFactor(NAN); },
         [] { return MP_UI_GetPreviewScalingFactor(); }, 0.0f},
        {"gamma 0", [] { MP_UI_SetGamma(0.0f); }, [] { return MP_UI_GetGamma(); }, 0.01f},
        {"gamma 12", [] { MP_UI_SetGamma(12.0f); }, [] { return MP_UI_GetGamma(); }, 9.99f},
        {"gamma 1.8", [] { MP_UI_SetGamma(1.8f); }, [] { return MP_UI_GetGamma(); }, 1.8f},
        {"compression level -3", [] { MP_UI_SetCompressionLevel(-3); },
         [] { return float(MP_UI_GetCompressionLevel()); }, 0.0f},
        {"compression level 9", [] { MP_UI_SetCompressionLevel(9); },
         [] { return float(MP_UI_GetCompressionLevel()); }, 5.0f},
        {"TM3D -1", [] { MP_UI_SetTM3D(-1); }, [] { return float(MP_UI_GetTM3D()); }, 0.0f},
        {"TM3D 2", [] { MP_UI_SetTM3D(2); }, [] { return float(MP_UI_GetTM3D()); }, 2.0f},
        {"output curve 40", [] { MP_UI_SetOutputCurveParam(40.0f); }, [] { return MP_UI_GetOutputCurveParam(); },
         31.0f},
        {"output curve -1", [] { MP_UI_SetOutputCurveParam(-1.0f); }, [] { return MP_UI_GetOutputCurveParam(); },
         0.0f},
        {"edge protect 0: exponent", [] { MP_UI_SetTMEdgeProtect(0.0f); },
         [] { return MP_UI_GetTMEdgeProtectExp(); }, 1.0f},
        {"edge protect 0: multiplier", [] { MP_UI_SetTMEdgeProtect(0.0f); },
         [] { return MP_UI_GetTMEdgeProtectMul(); }, 0.0f},
        {"edge protect 1: exponent", [] { MP_UI_SetTMEdgeProtect(1.0f); },
         [] { return MP_UI_GetTMEdgeProtectExp(); }, 0.3f},
        {"edge protect 1: multiplier", [] { MP_UI_SetTMEdgeProtect(1.0f); },
         [] { return MP_UI_GetTMEdgeProtectMul(); }, 1.0f},
    };
    // Ranges shown by the cases: preview size at least 0.1, with 3 kept; preview scaling 0 to 1,
    // with NaN read as 0; gamma 0.01 to 9.99; compression level 0 to 5; TM3D at least 0; output
    // curve parameter 0 to 31.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_EQ(c.get(), c.expected);
    }
}

TEST_F(EngineState, LuminanceWeightsNormaliseOnlyUsableWeights)
{
    // Weights without a positive finite sum would make every luminance 0 or NaN, and a negative weight
    // makes the luminance of a saturated colour negative: they give the defaults.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float in[3]; float out[3]; };
    // Usable weights are divided by their sum: 1, 1, 2 sum to 4 and give 0.25, 0.25, 0.5; 2, 4, 2
    // sum to 8.
    const Case cases[] = {
        {{1, 1, 2}, {0.25f, 0.25f, 0.5f}},
        {{0, 0, 0}, {0.3333f, 0.3334f, 0.3333f}},
        {{1, -1, 0}, {0.3333f, 0.3334f, 0.3333f}},
        {{-1, -1, -1}, {0.3333f, 0.3334f, 0.3333f}},
        {{nan, 0.5f, 0.5f}, {0.3333f, 0.3334f, 0.3333f}},
        {{inf, 1, 1}, {0.3333f, 0.3334f, 0.3333f}},
        {{3e38f, 3e38f, 0}, {0.3333f, 0.3334f, 0.3333f}},   // the sum overflows
        {{-1, 1, 1}, {0.3333f, 0.3334f, 0.3333f}},          // a positive sum does not save a negative weight
        {{-0.5f, 0.8f, 0.7f}, {0.3333f, 0.3334f, 0.3333f}},
        {{0.2f, -1e-30f, 0.8f}, {0.3333f, 0.3334f, 0.3333f}},
        {{0, 1, 3}, {0, 0.25f, 0.75f}},                     // a weight of 0 is usable
        {{2, 4, 2}, {0.25f, 0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in[0] << ", " << c.in[1] << ", " << c.in[2]);
        MP_UI_SetLuminanceWeights(c.in[0], c.in[1], c.in[2]);
        float r = -9, g = -9, b = -9;
        MP_UI_GetLuminanceWeights(&r, &g, &b);
        EXPECT_EQ(r, c.out[0]);
        EXPECT_EQ(g, c.out[1]);
        EXPECT_EQ(b, c.out[2]);
    }
    // The last case left 0.25, 0.5, 0.25, so green reads 0.5.
    float g = -9;
    MP_UI_GetLuminanceWeights(nullptr, &g, nullptr);   // null outputs are skipped
    EXPECT_EQ(g, 0.5f);
}

TEST_F(EngineState, PointOfInterestClampsAndAcceptsNullOutputs)
{
    // x and y are clamped to 0..1 and the size is cut to 1; the mode is stored as given.
    MP_UI_SetPointOfInterest(1, -0.5f, 1.5f, 2.0f);
    int mode = -1;
    float x = -1, y = -1, size = -1;
    MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(size, 1.0f);

    MP_UI_SetPointOfInterest(0, 0.25f, 0.75f, 0.3f);
    float onlyY = -1;
    MP_UI_GetPointOfInterest(nullptr, nullptr, &onlyY, nullptr);
    EXPECT_EQ(onlyY, 0.75f);

    float w = -1;
    // Only the second output is requested; it is 1400, the default height from
    // StartValuesAfterInit.
    MP_UI_GetDefaultPreviewSize(nullptr, &w);
    EXPECT_EQ(w, 1400.0f);
    int iterations = -1;
    MP_GetIterContrastSettings(&iterations, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(iterations, 4);
}

TEST_F(EngineState, CalcModeFollowsTheMemoryLimits)
{
    struct Case { const char* what; double limit2, limit3; int start, request, expected; };
    // A request for mode 3 falls back to the best mode with a limit. Limit 3 gives
    // MP_CALCMODE_OPENCL_GPU, only limit 2 gives MP_CALCMODE_OPENCL_CPU, and neither gives
    // MP_CALCMODE_CPU. Mode 2 needs limit 2. Requests 0, 7 and -1 leave the current mode.
    const Case cases[] = {
        {"3 without OpenCL limits", 0, 0, MP_CALCMODE_OPENCL_GPU, 3, MP_CALCMODE_CPU},
        {"3 with only mode 2", 1e9, 0, MP_CALCMODE_CPU, 3, MP_CALCMODE_OPENCL_CPU},
        {"3 with mode 3", 0, 1e9, MP_CALCMODE_CPU, 3, MP_CALCMODE_OPENCL_GPU},
        {"3 with both", 1e9, 1e9, MP_CALCMODE_CPU, 3, MP_CALCMODE_OPENCL_GPU},
        {"2 without limit 2", 0, 1e9, MP_CALCMODE_OPENCL_GPU, 2, MP_CALCMODE_CPU},
        {"2 with limit 2", 1e9, 0, MP_CALCMODE_CPU, 2, MP_CALCMODE_OPENCL_CPU},
        {"1", 1e9, 1e9, MP_CALCMODE_OPENCL_GPU, 1, MP_CALCMODE_CPU},
        {"0 leaves the mode", 1e9, 1e9, MP_CALCMODE_OPENCL_CPU, 0, MP_CALCMODE_OPENCL_CPU},
        {"7 leaves the mode", 0, 0, MP_CALCMODE_CPU, 7, MP_CALCMODE_CPU},
        {"-1 leaves the mode", 0, 1e9, MP_CALCMODE_OPENCL_GPU, -1, MP_CALCMODE_OPENCL_GPU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reach the start mode first (with both limits set every mode is reachable).
        MP_UI_SetMaxMemAllocSize(2, 1e9);
        MP_UI_SetMaxMemAllocSize(3, 1e9);
        MP_UI_SetCalcMode(c.start);
        ASSERT_EQ(MP_UI_GetCalcMode(), c.start);
        // Limits change only after the start mode is reached, so the request alone is judged
        // against them.
        MP_UI_SetMaxMemAllocSize(2, c.limit2);
        MP_UI_SetMaxMemAllocSize(3, c.limit3);
        MP_UI_SetCalcMode(c.request);
        EXPECT_EQ(MP_UI_GetCalcMode(), c.expected);
    }
}

TEST_F(EngineState, MemoryLimitsAndPictureSize)
{
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(1), 1073741824.0);
    EXPECT_DOUBLE_EQ(MP_UI_GetMaxPictureSize(1), 89.478485333333333);   // 2^30 / 12e6

    // Modes outside 0..3 are ignored and answered with 0 (they would index outside the four limits).
    for (int mode : {-1, 4, 1000}) {
        SCOPED_TRACE(mode);
        MP_UI_SetMaxMemAllocSize(mode, 5e9);
        EXPECT_EQ(MP_UI_GetMaxMemAllocSize(mode), 0.0);
        EXPECT_EQ(MP_UI_GetMaxPictureSize(mode), 0.0);
    }
    // The ignored writes to modes -1, 4 and 1000 left modes 1 and 0 as they were.
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(1), 1073741824.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(0), 0.0);
}

TEST_F(EngineState, ScratchBlockGrowsAndIsReused)
{
    // Starts with no block so the first request must allocate. Sizes are in bytes: a block is
    // reused for any request not larger than it and replaced by a larger one.
    MP_ClearBuffer();
    unsigned short* a = MP_GetBuffer(100);
    ASSERT_NE(a, nullptr);
    a[49] = 0xBEEF;   // 100 bytes hold 50 samples
    EXPECT_EQ(MP_GetBuffer(50), a);
    EXPECT_EQ(MP_GetBuffer(100), a);
    unsigned short* b = MP_GetBuffer(200);
    ASSERT_NE(b, nullptr);
    b[99] = 1;        // the larger block is really that large (the sanitizer build checks)
    EXPECT_EQ(MP_GetBuffer(150), b);
    MP_ClearBuffer();
    // After a clear, a zero-byte request gives null rather than a block.
    EXPECT_EQ(MP_GetBuffer(0), nullptr);
    MP_ClearBuffer();
}

TEST_F(EngineState, ScratchBlockRecoversFromAFailedAllocation)
{
    MP_ClearBuffer();
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_GetBuffer(1000), nullptr);
    MP_TestFailAllocations(0);
    // A failed request must not stay recorded: the next, smaller request gets a block.
    unsigned short* block = MP_GetBuffer(100);
    ASSERT_NE(block, nullptr);
    block[49] = 7;
    // A larger request that fails gives null, and the next one tries again.
    MP_TestFailAllocations(1);
    EXPECT_EQ(MP_GetBuffer(5000), nullptr);
    MP_TestFailAllocations(0);
    EXPECT_NE(MP_GetBuffer(10), nullptr);
    MP_ClearBuffer();
}

TEST_F(EngineState, WorkBuffersAllOrNone)
{
    // Starts with no buffers, because an allocation while all three exist keeps them unchanged.
    MP_FreeWorkBuffers();
    MP_UI_AllocWorkBuffers(50, 50);
    ASSERT_NE(MP_GetWorkBufferRGB(), nullptr);
    ASSERT_NE(MP_GetWorkBufferGrey1(), nullptr);
    ASSERT_NE(MP_GetWorkBufferGrey2(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferWidth(), 50);
    EXPECT_EQ(MP_GetWorkBufferHeight(), 50);
    const unsigned short* grey1 = MP_GetWorkBufferGrey1();
    int notWhite = 0;
    // The first grey plane starts white: every one of its 2500 samples is 65535.
    for (int i = 0; i < 50 * 50; ++i) notWhite += grey1[i] != 65535;
    EXPECT_EQ(notWhite, 0);
    // The three planes are as large as they claim (the sanitizer build checks the last samples).
    MP_GetWorkBufferRGB()[50 * 50 * 3 - 1] = 1;
    MP_GetWorkBufferGrey2()[50 * 50 - 1] = 1;

    unsigned short* rgb = MP_GetWorkBufferRGB();
    MP_UI_AllocWorkBuffers(100, 100);   // all three exist: kept, size not compared
    EXPECT_EQ(MP_GetWorkBufferRGB(), rgb);
    EXPECT_EQ(MP_GetWorkBufferWidth(), 50);
    EXPECT_EQ(MP_GetWorkBufferHeight(), 50);

    MP_FreeWorkBuffers();
    EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferGrey1(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferGrey2(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferWidth(), 0);
    EXPECT_EQ(MP_GetWorkBufferHeight(), 0);

    // The second argument picks which of the three allocations fails, as the trace message numbers
    // it. A failure at any position leaves all three planes null and the size 0 x 0.
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing + 1 << " of 3 fails");
        MP_TestFailAllocations(1, failing);
        MP_UI_AllocWorkBuffers(20, 10);
        MP_TestFailAllocations(0);
        EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
        EXPECT_EQ(MP_GetWorkBufferGrey1(), nullptr);
        EXPECT_EQ(MP_GetWorkBufferGrey2(), nullptr);
        EXPECT_EQ(MP_GetWorkBufferWidth(), 0);
        EXPECT_EQ(MP_GetWorkBufferHeight(), 0);
    }

    for (auto size : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-4, 10}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        // Zero or negative sizes are rejected before any allocation, so the allocation count stays
        // 0.
        MP_TestResetAllocationCount();
        MP_UI_AllocWorkBuffers(size.first, size.second);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
        EXPECT_EQ(MP_GetWorkBufferWidth(), 0);
    }
}

TEST_F(EngineState, FlagTableAndTextureRegistry)
{
    MP_FreeAllTextures();
    struct Case { const char* what; std::function<void()> act; std::function<double()> get; double expected; };
    // Steps run in order on one registry, and steps with an empty action only read what earlier
    // steps left. Slots run from 0 to 1023, and an empty slot reads width and height -1, kind -1
    // and 0 bytes per pixel. Memory sums width * height * bytes per pixel: 4 * 5 * 6 = 120, plus
    // slot 7's 2 * 2 * 3 gives 132, and freeing slot 3 leaves 12.
    const Case cases[] = {
        {"flag 1024 ignored", [] { MP_UI_SetFlagTableEntry(1024, 1); }, [] { return MP_UI_GetFlagTableEntry(1024); }, 0},
        {"flag 1023 stored", [] { MP_UI_SetFlagTableEntry(1023, 5); }, [] { return MP_UI_GetFlagTableEntry(1023); }, 5},
        {"flag 1023 cleared", [] { MP_UI_SetFlagTableEntry(1023, 0); }, [] { return MP_UI_GetFlagTableEntry(1023); }, 0},
        {"width of 5000", [] {}, [] { return MP_GetTextureWidth(5000); }, -1},
        {"height of 5000", [] {}, [] { return MP_GetTextureHeight(5000); }, -1},
        {"data of 5000", [] {}, [] { return MP_GetTextureData(5000) == nullptr; }, 1},
        {"alloc 3: width", [] { MP_AllocTexture(3, 4, 5, 6, 1); }, [] { return MP_GetTextureWidth(3); }, 4},
        {"alloc 3: height", [] {}, [] { return MP_GetTextureHeight(3); }, 5},
        {"alloc 3: data", [] {}, [] { return MP_GetTextureData(3) != nullptr; }, 1},
        {"alloc 3: kind", [] {}, [] { return MP_TextureRegistry[3].kind; }, 1},
        {"alloc 3: bytes per pixel", [] {}, [] { return MP_GetTextureBytesPerPixel(3); }, 6},
        {"bytes per pixel of 5000", [] {}, [] { return MP_GetTextureBytesPerPixel(5000); }, 0},
        {"bytes per pixel of an empty slot", [] {}, [] { return MP_GetTextureBytesPerPixel(4); }, 0},
        {"memory after slot 3", [] {}, [] { return MP_GetTextureMemory(); }, 4 * 5 * 6},
        {"memory after slot 7", [] { MP_AllocTexture(7, 2, 2, 3, 0); }, [] { return MP_GetTextureMemory(); },
         120 + 2 * 2 * 3},
        {"alloc 1024 ignored", [] { MP_AllocTexture(1024, 2, 2, 3, 0); }, [] { return MP_GetTextureMemory(); },
         132},
        {"free -1 ignored", [] { MP_FreeTexture(-1); }, [] { return MP_GetTextureMemory(); }, 132},
        {"free 1024 ignored", [] { MP_FreeTexture(1024); }, [] { return MP_GetTextureMemory(); }, 132},
        {"free 3: data", [] { MP_FreeTexture(3); }, [] { return MP_GetTextureData(3) == nullptr; }, 1},
        {"free 3: width", [] {}, [] { return MP_GetTextureWidth(3); }, -1},
        {"free 3: height", [] {}, [] { return MP_GetTextureHeight(3); }, -1},
        {"free 3: kind", [] {}, [] { return MP_TextureRegistry[3].kind; }, -1},
        {"free 3: bytes per pixel", [] {}, [] { return MP_GetTextureBytesPerPixel(3); }, 0},
        {"memory after free 3", [] {}, [] { return MP_GetTextureMemory(); }, 12},
        {"zero width allocates nothing", [] { MP_AllocTexture(9, 0, 5, 3, 0); },
         [] { return MP_GetTextureData(9) == nullptr; }, 1},
        {"negative bpp allocates nothing", [] { MP_AllocTexture(9, 5, 5, -3, 0); },
         [] { return MP_GetTextureMemory(); }, 12},
        {"17 bytes per pixel allocate nothing", [] { MP_AllocTexture(9, 2, 2, 17, 0); },
         [] { return MP_GetTextureMemory(); }, 12},
        // 1718039348 x 2147418113 x 5 wraps to 4 bytes in 64 bits.
        {"wrapping size allocates nothing", [] { MP_AllocTexture(9, 1718039348, 2147418113, 5, 0); },
         [] { return MP_GetTextureMemory(); }, 12},
        {"wrapping size: no width", [] {}, [] { return MP_GetTextureWidth(9); }, -1},
        {"free all: slot 7 data", [] { MP_FreeAllTextures(); }, [] { return MP_GetTextureData(7) == nullptr; }, 1},
        {"free all: slot 7 width", [] {}, [] { return MP_GetTextureWidth(7); }, -1},
        {"free all: memory", [] {}, [] { return MP_GetTextureMemory(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(c.get(), c.expected);
    }
}

TEST_F(EngineState, FailedTextureAllocationLeavesTheSlotEmpty)
{
    MP_FreeAllTextures();
    // Slot 11 starts occupied, so the failing call has an old block it could keep or lose.
    MP_AllocTexture(11, 8, 8, 6, 2);
    ASSERT_NE(MP_GetTextureData(11), nullptr);
    MP_TestFailAllocations(1);
    MP_AllocTexture(11, 16, 16, 6, 2);
    MP_TestFailAllocations(0);
    // A failed reallocation does not keep the old block: the slot ends empty and total memory is
    // 0.
    EXPECT_EQ(MP_GetTextureData(11), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(11), -1);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
}

TEST_F(EngineState, SetTextureKeepsTheBlockAndTheKind)
{
    MP_FreeAllTextures();
    MP_AllocTexture(20, 2, 2, 6, 3);
    void* first = MP_GetTextureData(20);
    // The loader frees the old pixels itself before it installs new ones.
    MP_Free(first);
    void* pixels = MP_Malloc(4 * 3 * 4);
    // Installs a block the caller allocated. Width, height and bytes per pixel come from this
    // call, while the kind stays 3 from the allocation; memory becomes 4 * 3 * 4 = 48.
    MP_SetTexture(20, 4, 3, pixels, 4);
    EXPECT_EQ(MP_GetTextureData(20), pixels);
    EXPECT_EQ(MP_GetTextureWidth(20), 4);
    EXPECT_EQ(MP_GetTextureHeight(20), 3);
    EXPECT_EQ(MP_TextureRegistry[20].kind, 3);
    EXPECT_EQ(MP_GetTextureMemory(), 48.0);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(20), 4);   // the installed layout, not the allocated one
    MP_SetTexture(1024, 1, 1, nullptr, 1);   // ignored
    MP_FreeAllTextures();                    // the registry owns the installed block
    EXPECT_EQ(MP_GetTextureData(20), nullptr);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(20), 0);
}

TEST_F(EngineState, LoadSizeHalvesUntilItFits)
{
    struct Case { int w, h, outW, outH, factor; };
    MP_UI_CalcLoadSize(16384 * 8, 1, nullptr, nullptr);   // a known factor (8) that (400, 300) must keep
    ASSERT_EQ(MP_UI_GetLoadScaleFactor(), 8);
    // The size halves, and the factor doubles, until the image fits. 32767 x 16384 = 536,854,528
    // pixels pass, while 40000 x 1000 has few pixels yet halves once, so the sides are limited
    // too. Integer halving gives 32767 to 16383 and 16385 to 8192. 400 x 300 and 499 x 499 come
    // back unchanged and keep the previous factor, while 500 x 400 sets it to 1.
    const Case cases[] = {
        {400, 300, 400, 300, 8},
        {40000, 1000, 20000, 500, 2},
        {30000, 30000, 15000, 15000, 2},
        {70000, 70000, 17500, 17500, 4},
        {499, 499, 499, 499, 4},
        {500, 400, 500, 400, 1},
        {32767, 16384, 32767, 16384, 1},        // 536,854,528 pixels: fits
        {32767, 16385, 16383, 8192, 2},         // one row too many
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        int w = -1, h = -1;
        MP_UI_CalcLoadSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
        EXPECT_EQ(MP_UI_GetLoadScaleFactor(), c.factor);
    }
}

TEST_F(EngineState, MaxImagesInMemoryAgainstAFixedBudget)
{
    struct Case { const char* what; int w, h, bpp; std::uint64_t budget; int expected; };
    constexpr std::uint64_t s = 100 * 100 * 6;
    constexpr std::uint64_t big = 100000ull * 100000ull * 8ull;   // 8e10 bytes: beyond 32 bits
    // The count is (budget - 65536) / image size, rounded down and kept within 1 to 32. With s =
    // 60000, a budget of 6 * s + 65535 leaves 359999 after the reserve, which holds 5 whole
    // images. Empty or invalid sizes give 1.
    const Case cases[] = {
        {"32 copies fit", 100, 100, 6, 32 * s + 65536, 32},
        {"far more than 32 fit", 100, 100, 6, 1000 * s, 32},
        {"exactly 5 fit", 100, 100, 6, 5 * s + 65536, 5},
        {"5 fit, 6 miss by a byte", 100, 100, 6, 6 * s + 65535, 5},
        {"2 do not fit", 100, 100, 6, 2 * s + 65535, 1},
        {"budget below the reserve", 100, 100, 6, 1000, 1},
        {"64-bit size: 3 fit", 100000, 100000, 8, 3 * big + 65536, 3},
        {"zero width", 0, 100, 6, 1000 * s, 1},
        {"negative bytes per pixel", 100, 100, -6, 1000 * s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_TestSetMemoryBudget(c.budget);
        EXPECT_EQ(MP_UI_GetMaxImagesInMemory(c.w, c.h, c.bpp), c.expected);
    }
    // Budget 0 returns to the machine's real memory, so only the 1 to 32 range can be checked.
    MP_TestSetMemoryBudget(0);
    const int real = MP_UI_GetMaxImagesInMemory(16, 16, 6);   // the machine's real budget
    EXPECT_GE(real, 1);
    EXPECT_LE(real, 32);
}

TEST_F(EngineState, DiskSpace)
{
    double total = -5, avail = -5;
    // A real folder: total is positive and available space lies between 0 and total.
    MP_UI_GetDiskSpace(QDir::tempPath().toUtf8().constData(), &total, &avail);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(avail, 0.0);
    EXPECT_LE(avail, total);

    total = avail = 0;
    // An unknown folder or a null path sets both outputs to -1.
    MP_UI_GetDiskSpace("/no/such/folder/anywhere", &total, &avail);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(avail, -1.0);

    total = avail = 0;
    MP_UI_GetDiskSpace(nullptr, &total, &avail);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(avail, -1.0);

    double onlyFree = -5;
    // A null total output is skipped while the free space is still written.
    MP_UI_GetDiskSpace(".", nullptr, &onlyFree);
    EXPECT_GE(onlyFree, 0.0);
}

TEST_F(EngineState, DerivedColoursFromTheStartColours)
{
    // These checks need the start colours; SettingsGuard does not save colours, so every test that
    // changes them restores them itself.
    ASSERT_EQ(MP_UI_GetBackgroundColor(), 0x2E2E2E);
    ASSERT_EQ(MP_UI_GetHighlightColor(1), 0x8F8F8F);
    struct Case { const char* what; int got, expected; };
    // Highlight 0x8F is 143: kind 0 halves it to 71 = 0x47, kind 2 gives 214 = 0xD6, kind 3 caps
    // 429 at 255, and other kinds return it as set. Scaled colours are (c + 60) * s / 200 per
    // channel, clamped to 0..255: (46 + 60) * 100 / 200 = 53 = 0x35, and 26 = 0x1A for 50. Mixed
    // red is (70 * 0xFF + 30 * 0x2E) / 100 = 192 = 0xC0.
    const Case cases[] = {
        {"highlight kind 1", MP_UI_GetHighlightColor(1), 0x8F8F8F},
        {"highlight kind 0 (halved)", MP_UI_GetHighlightColor(0), 0x474747},
        {"highlight kind 2 (x1.5)", MP_UI_GetHighlightColor(2), 0xD6D6D6},
        {"highlight kind 3 (x3, capped)", MP_UI_GetHighlightColor(3), 0xFFFFFF},
        {"highlight kind 7", MP_UI_GetHighlightColor(7), 0x8F8F8F},
        {"mixed background", MP_UI_GetMixedBackgroundColor(), 0xC06A29},
        {"scaled 100", MP_UI_GetScaledBackgroundColor(100), 0x353535},
        {"scaled 50", MP_UI_GetScaledBackgroundColor(50), 0x1A1A1A},
        {"scaled 1000", MP_UI_GetScaledBackgroundColor(1000), 0xFFFFFF},
        {"scaled 2000", MP_UI_GetScaledBackgroundColor(2000), 0xFFFFFF},
        {"scaled -5", MP_UI_GetScaledBackgroundColor(-5), 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST_F(EngineState, DerivedColoursPerChannel)
{
    const int background = MP_UI_GetBackgroundColor();
    const int highlight = MP_UI_GetHighlightColor(1);
    MP_UI_SetBackgroundColor(0x102030);
    MP_UI_SetHighlightColor(0x20A0FF);
    // Channels are worked separately: (0x10 + 60) * 50 / 100 = 38, (0x20 + 60) = 46, (0x30 + 60) = 54.
    EXPECT_EQ(MP_UI_GetScaledBackgroundColor(100), (38 << 16) | (46 << 8) | 54);
    // (70 * 0xFF + 30 * 0x10) / 100 = 183, (70 * 0x85 + 30 * 0x20) / 100 = 102, (70 * 0x28 + 30 * 0x30) / 100 = 42
    EXPECT_EQ(MP_UI_GetMixedBackgroundColor(), (183 << 16) | (102 << 8) | 42);
    // Kind 0 halves each channel: 0x20, 0xA0, 0xFF become 0x10, 0x50, 0x7F; kind 2 gives 48, 240
    // and 382 capped at 255.
    EXPECT_EQ(MP_UI_GetHighlightColor(0), 0x10507F);
    EXPECT_EQ(MP_UI_GetHighlightColor(2), (48 << 16) | (240 << 8) | 255);
    // Restored by hand, since the guard does not save colours and
    // DerivedColoursFromTheStartColours asserts the start values.
    MP_UI_SetBackgroundColor(background);
    MP_UI_SetHighlightColor(highlight);
}

TEST_F(EngineState, InterfaceColoursReadBackAsSet)
{
    const int saved[7] = {MP_UI_GetButtonColor(), MP_UI_GetButtonActiveColor(), MP_UI_GetBackgroundColor(),
                          MP_UI_GetTextColor(),   MP_UI_GetHighlightColor(1),  MP_UI_GetGreyColor1(),
                          MP_UI_GetGreyColor2()};
    const float savedFactor = MP_UI_GetStyleFactor();

    // Eight distinct values, so a getter wired to the wrong variable shows.
    MP_UI_SetButtonColor(0x010203);
    MP_UI_SetButtonActiveColor(0x040506);
    MP_UI_SetBackgroundColor(0x070809);
    MP_UI_SetTextColor(0x0A0B0C);
    MP_UI_SetStyleFactor(0.09f);
    MP_UI_SetHighlightColor(0x0D0E0F);
    MP_UI_SetGreyColor1(0x101112);
    MP_UI_SetGreyColor2(0x131415);
    EXPECT_EQ(MP_UI_GetButtonColor(), 0x010203);
    EXPECT_EQ(MP_UI_GetButtonActiveColor(), 0x040506);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x070809);
    EXPECT_EQ(MP_UI_GetTextColor(), 0x0A0B0C);
    EXPECT_EQ(MP_UI_GetStyleFactor(), 0.09f);
    EXPECT_EQ(MP_UI_GetHighlightColor(1), 0x0D0E0F);
    EXPECT_EQ(MP_UI_GetGreyColor1(), 0x101112);
    EXPECT_EQ(MP_UI_GetGreyColor2(), 0x131415);

    MP_UI_SetButtonColor(saved[0]);
    MP_UI_SetButtonActiveColor(saved[1]);
    MP_UI_SetBackgroundColor(saved[2]);
    MP_UI_SetTextColor(saved[3]);
    MP_UI_SetHighlightColor(saved[4]);
    MP_UI_SetGreyColor1(saved[5]);
    MP_UI_SetGreyColor2(saved[6]);
    // Style factor restored last, after all seven colours read back from saved.
    MP_UI_SetStyleFactor(savedFactor);
}

TEST_F(EngineState, ProgressNeverFallsBetweenResets)
{
    // Progress only rises until the next reset and is clamped to 0..1: 0.3 after 0.5 is ignored, 2
    // reads 1, and -1 after a reset reads 0.
    MP_ResetProgress();
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
    MP_SetProgress(0.5f);
    MP_SetProgress(0.3f);
    EXPECT_EQ(MP_UI_GetProgress(), 0.5f);
    MP_SetProgress(2.0f);
    EXPECT_EQ(MP_UI_GetProgress(), 1.0f);
    MP_ResetProgress();
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
    MP_SetProgress(-1.0f);
    EXPECT_EQ(MP_UI_GetProgress(), 0.0f);
}

TEST_F(EngineState, TimerMeasuresMilliseconds)
{
    // Times are in milliseconds: a 20 ms sleep must read at least 20 on both the timer and the
    // timestamp.
    MP_StartTimer();
    const double stamp = MP_GetTimestamp();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(MP_StopTimer(), 20.0);
    EXPECT_GE(MP_GetElapsedMs(stamp), 20.0);
    // A stamp taken at the call gives a non-negative elapsed time.
    EXPECT_GE(MP_GetElapsedMs(MP_GetTimestamp()), 0.0);
}

TEST_F(EngineState, LuminancePresets)
{
    struct Case { int preset; float r, g, b; };
    // Presets 1 to 3 fill all three weights; 0 and 4 leave the outputs at their -7 starting value.
    const Case cases[] = {
        {1, 0.3333f, 0.3333f, 0.3333f},
        {2, 0.2125f, 0.7154f, 0.0721f},
        {3, 0.299f, 0.587f, 0.114f},
        {4, -7.0f, -7.0f, -7.0f},   // writes nothing
        {0, -7.0f, -7.0f, -7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        float r = -7.0f, g = -7.0f, b = -7.0f;
        MP_GetLuminancePreset(c.preset, &r, &g, &b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    float g = 0;
    // Null outputs are skipped while the requested one is still written.
    MP_GetLuminancePreset(2, nullptr, &g, nullptr);
    EXPECT_EQ(g, 0.7154f);
}

TEST_F(EngineState, DeGhostLocalMethodPrintsWhateverTheLogFlag)
{
    // The setter prints its value with a plain LF for each log flag value, including 0, and still
    // stores it.
    for (int log : {0, 1, 2}) {
        SCOPED_TRACE(log);
        MP_UI_SetLogOutput(log);
        testing::internal::CaptureStdout();
        MP_UI_SetDeGhostLocalMethod(3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "DeGhostLocalMethod: 3\n");
        EXPECT_EQ(MP_UI_GetDeGhostLocalMethod(), 3);
    }
}

TEST_F(EngineState, ReleaseFreesEveryBuffer)
{
    // Log output on, so the single line captured below is all that release prints even when
    // logging is enabled.
    MP_UI_SetLogOutput(1);
    ASSERT_NE(MP_GetBuffer(4096), nullptr);
    MP_FreeAllTextures();
    // Textures at both ends of the slot range, 0 and 1023, so release must walk every slot.
    MP_AllocTexture(0, 8, 8, 6, 0);
    MP_AllocTexture(1023, 4, 4, 2, 1);
    ASSERT_EQ(MP_GetTextureMemory(), 8 * 8 * 6 + 4 * 4 * 2);
    // The preview cache is a plain engine allocation that release must free and set to null.
    MP_RenderPreviewCache = MP_Malloc(1000);
    // The mask buffer is handed a 16 x 16 three-sample block from the engine allocator; release
    // clears it.
    MP_SetCreateMaskBuffer(static_cast<unsigned short*>(MP_Calloc(16 * 16 * 3, 2)), 16, 16, 1);
    MP_FreeWorkBuffers();
    MP_UI_AllocWorkBuffers(32, 32);
    ASSERT_NE(MP_GetWorkBufferRGB(), nullptr);

    testing::internal::CaptureStdout();
    MP_UI_ReleaseEngine();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(MP_GetBuffer(0), nullptr);   // recorded size 0 and no block
    EXPECT_EQ(MP_GetTextureData(0), nullptr);
    EXPECT_EQ(MP_GetTextureData(1023), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(0), -1);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    EXPECT_EQ(MP_RenderPreviewCache, nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferState().data, nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferState().width, 0);
    // A released mask buffer reads width 0 and height -1.
    EXPECT_EQ(MP_GetCreateMaskBufferState().height, -1);
    EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferGrey1(), nullptr);
    EXPECT_EQ(MP_GetWorkBufferWidth(), 0);
    // The mask buffer release is the one line printed, with CR LF.
    EXPECT_EQ(out, "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
    // The tables stay: the zoom table still holds its linear weights.
    EXPECT_EQ(MP_ZoomTable[255], 16384);
}
