// The load-time chain with a recording kernel runner: which kernels run, with which records.
#include "exposure.h"
#include "image_input.h"
#include "model_test_fixture.h"

#include "common/runtime_state.h"
#include "engine_test_support.h"
#include "mp_math.h"
#include "mp_state.h"
#include "progress.h"
#include "resampling.h"
#include "statistics.h"
#include "white_balance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// W and H are the default size of every record Prepared builds, and ExpectCommonRun checks
// full-image kernel runs against exactly these numbers, so a run made over the preview or a
// differently sized record must not reach that branch.
constexpr int W = 600, H = 500;
// Since 26214 / 65535 is exactly 0.4, BrightnessMatchToTheEmbeddedPreview can take 0.4 as the
// image's luminance in its worked formula and look for the log text "RAWlum (0.600000): 0.4".
constexpr unsigned short Grey = 26214;   // 0.4 of the range

// A FIT_RGB16 bitmap of one grey value; `noise` adds a fine pattern of that amplitude.
FIBITMAP* GreyBitmap(int w, int h, unsigned short value, int noise = 0)
{
    // FIT_RGB16 at 48 bits per pixel holds three 16-bit channels per pixel, so each scanline holds
    // 3 * w WORD samples, which the inner loop fills.
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<WORD*>(FreeImage_GetScanLine(b, y));
        // i / 3 is the pixel's column x, so all three channels of a pixel get the same offset ((x
        // * 7 + y * 13) % 5) * noise, from 0 to 4 times noise; for example x = 1, y = 0 gives 7 %
        // 5 = 2, so value + 2 * noise. With noise 0 every sample equals value. The sum is cast to
        // WORD without a clamp, so callers keep value + 4 * noise at or below 65535
        // (HighQualityDenoise: 26214 + 1200 = 27414).
        for (int i = 0; i < 3 * w; ++i) line[i] = WORD(value + ((i / 3 * 7 + y * 13) % 5) * noise);
    }
    return b;
}

// The three switches cleared here, together with default groups, give the "everything off" case,
// where Prepare runs no kernel at all; the other tests start from this and switch on one group, so
// the recorder shows only that group's kernels.
RawLoadOptions Off()
{
    RawLoadOptions o;
    o.jpgPreviewLuminance = false;
    o.normalize = false;
    o.optimize = false;
    return o;
}

class ChainTest : public testing::Test
{
protected:
    // Every test starts in preview mode with a preview size of 1.0 and logging off; tests that
    // change the preview mode (FailedConversionLeavesNoImage, ReExposeFromASource) rely on this
    // known start.
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_UI_SetPreviewSize(1.0f);
        MP_UI_SetLogOutput(0);
        RuntimeState::SetPreviewMode(true);
    }

    // A record prepared from a uniform grey bitmap with the options; the recorder runs no kernel.
    std::unique_ptr<CExposure> Prepared(const RawLoadOptions& options, float previewLuminance,
                                        unsigned short value = Grey, int noise = 0, int width = W, int height = H)
    {
        // Options are set before the bitmap is attached and prepared, so Prepare already sees
        // them. EXPECT rather than ASSERT lets the record be returned even when a step fails, and
        // the test's own checks then report the consequences.
        auto e = std::make_unique<CExposure>();
        e->SetLoadOptions(options);
        FIBITMAP* b = GreyBitmap(width, height, value, noise);
        EXPECT_TRUE(e->SetupFromBitmap("/img/pic.tif", b));
        // Stdout is captured only around Prepare, so `output` holds the log of the latest Prepared
        // call and each call replaces it.
        StdoutCapture capture;
        EXPECT_TRUE(e->Prepare(b, previewLuminance));
        output = capture.text();
        return e;
    }

    const float* Row(const KernelRun& r, int row) { return r.params.p[row]; }

    EngineSettingsGuard guard;
    // Runs accumulate over every Prepared call in one test; tests that prepare more than once
    // either clear the recorder, index from the back, or remember the count before the call.
    KernelRecorder recorder;
    std::string output;
};

// Checks that hold for every recorded kernel: it works in place on 6-byte RGB48 pixels, uploads
// and downloads, and reports no progress. Runs other than re-exposure must also cover the full W x
// H image in m_pImage with the engine's current luminance weights, kernel exponent and loop step
// 1.
void ExpectCommonRun(const KernelRun& r, const CExposure& e)
{
    EXPECT_EQ(r.source, r.destination);
    EXPECT_EQ(r.sbpp, 6);
    EXPECT_EQ(r.dbpp, 6);
    EXPECT_EQ(r.progressStep, -1);
    EXPECT_EQ(r.progressStart, 0.0f);
    EXPECT_EQ(r.progressSpan, 0.0f);
    EXPECT_TRUE(r.upload);
    EXPECT_TRUE(r.download);
    // Re-exposure is exempt from the size and source checks because it also runs on the preview
    // buffer at preview size, as BrightnessMatchToTheEmbeddedPreview shows.
    if (r.key != "MP_calcPixelReExposePicture") {
        EXPECT_EQ(r.source, e.m_pImage);
        EXPECT_EQ(r.width, W);
        EXPECT_EQ(r.height, H);
        float lr, lg, lb;
        MP_UI_GetLuminanceWeights(&lr, &lg, &lb);
        EXPECT_EQ(r.params.lumr, lr);
        EXPECT_EQ(r.params.lumg, lg);
        EXPECT_EQ(r.params.lumb, lb);
        EXPECT_EQ(r.params.kernel_exponent, MP_UI_GetKernelExponent());
        EXPECT_EQ(r.params.loopstep, 1);
    }
}

TEST_F(ChainTest, EverythingOffOnlyConvertsAndFillsThePreview)
{
    // Off() with a preview luminance of -1 asks for no brightness match and no adjustment, so
    // Prepare should only convert the bitmap and scale it into the preview.
    auto e = Prepared(Off(), -1.0f);
    EXPECT_TRUE(recorder.runs().empty());
    // Conversion keeps the 16-bit samples: the first sample of the full image is the bitmap's grey
    // value.
    EXPECT_EQ(e->m_pImage[0], Grey);
    std::vector<unsigned short> preview(std::size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3);
    // The expected preview is rebuilt with MP_MT_ScaleRGB48 at the record's own preview size from
    // the converted image, and then compared sample for sample with m_pPreview.
    EXPECT_EQ(MP_MT_ScaleRGB48(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), float(e->m_iPreviewWidth), W, H,
                               0, 0, W, H, e->m_pImage, preview.data()),
              MP_SUCCESS);
    EXPECT_EQ(std::vector<unsigned short>(e->m_pPreview, e->m_pPreview + preview.size()), preview);
    EXPECT_NE(output.find(" ms - Prepare Exposure \r\n"), std::string::npos) << output;
    // The average luminance is taken from the full image, not from the preview.
    EXPECT_EQ(e->m_fAvgLuminance, MP_UI_GetAverageLuminance(W, H, e->m_pImage));
}

TEST_F(ChainTest, WithoutPreviewLuminanceTheImageIsNormalisedGently)
{
    // Default options with no preview luminance produce exactly one kernel, the shadow/light
    // balance with 0.25 in both of its first rows and 0 to 100 in the third, scaled to the preview
    // fit.
    auto e = Prepared(RawLoadOptions(), -1.0f);
    const auto runs = recorder.runs();
    ASSERT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelBalanceShadowLight"});
    const KernelRun& r = runs[0];
    ExpectCommonRun(r, *e);
    EXPECT_EQ(r.params.p[0][0], 0.25f);
    EXPECT_EQ(r.params.p[1][0], 0.25f);
    EXPECT_EQ(r.params.p[2][0], 0.0f);
    EXPECT_EQ(r.params.p[2][1], 100.0f);
    EXPECT_EQ(r.params.previewscalingfactor, MP_CalcFitScale(W, H, e->m_iPreviewWidth, e->m_iPreviewHeight));
    EXPECT_EQ(r.forceMode, 1);
    // A NaN preview luminance skips the match just as well.
    auto n = Prepared(RawLoadOptions(), std::nanf(""));
    EXPECT_EQ(recorder.runs().back().params.p[0][0], 0.25f);
}

TEST_F(ChainTest, BrightnessMatchToTheEmbeddedPreview)
{
    const int forceBefore = MP_UI_GetCalcForceMode();
    const int logBefore = MP_UI_GetLogOutput();
    // A preview luminance of 0.6 above the image's 0.4 adds a brightness match: re-exposure on the
    // preview and then on the full image, followed by a balance with 0.4 and a weighed
    // black-and-white pass.
    auto e = Prepared(RawLoadOptions(), 0.6f);
    const auto runs = recorder.runs();
    ASSERT_EQ(recorder.keys(), (std::vector<std::string>{"MP_calcPixelReExposePicture", "MP_calcPixelReExposePicture",
                                                         "MP_calcPixelBalanceShadowLight", "MP_calcPixelWeighedBW"}));
    const double current = double(Grey) / 65535.0;   // the image's full luminance
    // Worked number: 0.6 - 0.4 = 0.2, and 0.2 to the power 0.175 is about 0.7545; halved and plus
    // 0.5 this gives about 0.8773, the target exposure of both re-expose runs, which start from
    // 0.5.
    const double v = std::pow(0.6 - current, 0.175) * 0.5 + 0.5;
    EXPECT_NEAR(v, 0.877268, 1e-5);
    // Preview first, then the full image.
    EXPECT_EQ(runs[0].source, e->m_pPreview);
    EXPECT_EQ(runs[0].width, e->m_iPreviewWidth);
    EXPECT_EQ(runs[1].source, e->m_pImage);
    for (int i : {0, 1}) {
        ExpectCommonRun(runs[i], *e);
        EXPECT_EQ(runs[i].params.p[0][0], 0.5f);
        EXPECT_NEAR(runs[i].params.p[1][0], v, 1e-5);
        EXPECT_EQ(runs[i].forceMode, 1);
    }
    ExpectCommonRun(runs[2], *e);
    EXPECT_EQ(runs[2].params.p[0][0], 0.4f);
    EXPECT_EQ(runs[2].params.p[1][0], 0.4f);
    ExpectCommonRun(runs[3], *e);
    EXPECT_EQ(runs[3].params.p[0][0], 0.0f);
    EXPECT_EQ(runs[3].params.p[1][0], 0.0f);
    EXPECT_EQ(runs[3].params.p[1][1], 100.0f);
    EXPECT_EQ(runs[3].params.previewscalingfactor, MP_CalcFitScale(W, H, e->m_iPreviewWidth, e->m_iPreviewHeight));
    // After the match the record's exposure value still reads 0.5, not v.
    EXPECT_EQ(e->m_fExposureValue, 0.5f);
    EXPECT_NE(output.find("RAWlum (0.600000): 0.4"), std::string::npos) << output;
    // Prepare changes force mode and log output while the kernels run (each run saw force mode 1)
    // and must restore both afterwards.
    EXPECT_EQ(MP_UI_GetCalcForceMode(), forceBefore);
    EXPECT_EQ(MP_UI_GetLogOutput(), logBefore);

    // As bright as its preview: re-exposed with 0.5 (no change).
    RawLoadOptions o = RawLoadOptions();
    auto probe = std::make_unique<CExposure>();
    FIBITMAP* b = GreyBitmap(W, H, Grey);
    std::vector<unsigned short> rgb(std::size_t(W) * H * 3);
    CExposure::ConvertBitmapToBuffer(b, rgb.data(), false);
    FreeImage_Unload(b);
    // The full-image luminance of the converted bitmap is measured the way Prepare sees it, so
    // passing it as the preview luminance makes the difference 0, and v = 0 ^ 0.175 * 0.5 + 0.5 =
    // 0.5: a re-exposure that changes nothing.
    const float same = MP_UI_GetAverageLuminanceFull(W, H, rgb.data());
    auto s = Prepared(o, same);
    // The four runs of the first record plus four of this one make eight, so index 4 is this
    // record's first re-exposure.
    EXPECT_EQ(recorder.runs().size(), 8u);
    EXPECT_EQ(recorder.runs()[4].params.p[1][0], 0.5f);
}

TEST_F(ChainTest, ColourSpaceAndDarkAreas)
{
    RawLoadOptions o = Off();
    o.colorspaceGroup = true;
    o.colorspaceIndex = 0;
    // With the colour-space group on, index 0 runs no kernel; only other indices convert.
    Prepared(o, -1.0f);
    EXPECT_TRUE(recorder.runs().empty());

    o.colorspaceIndex = 1;
    auto e = Prepared(o, -1.0f);
    // Index 1 runs one conversion with row 1 of the colour-space table in p[3] and the fixed
    // XYZ-to-sRGB matrix in p[4], at preview scaling 1.
    ASSERT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelColorSpaceConversion"});
    KernelRun r = recorder.runs()[0];
    ExpectCommonRun(r, *e);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r.params.p[3][i], ModelColorspaceMatrices[1][i]) << i;
        EXPECT_EQ(r.params.p[4][i], ModelXYZToSRGBMatrix[i]) << i;
    }
    EXPECT_EQ(r.params.p[0][0], -1.0f);
    EXPECT_EQ(r.params.p[2][0], 1.0f);
    EXPECT_EQ(r.params.p[2][1], 1.0f);
    EXPECT_EQ(r.params.p[2][2], 1.0f);
    EXPECT_EQ(r.params.previewscalingfactor, 1.0f);

    const int panoramaBefore = MP_UI_GetPanoramaMode();
    o.optimizeGroup = true;
    o.optimizeDarkGrey = true;
    // The sink is created before the call, so it holds only this Prepare's messages; a single
    // record shows the colour-space conversion posts none and the dark-area pass posts one at step
    // 2, type 0.
    HDRProgressTestSink sink;
    auto d = Prepared(o, -1.0f);
    ASSERT_EQ(recorder.keys().back(), "MP_calcPixelCombinedPrePass");
    r = recorder.runs().back();
    EXPECT_EQ(r.params.p[1][0], 1.0f);
    // The pre-pass runs with panorama mode 1 while the global panorama mode is restored
    // afterwards.
    EXPECT_EQ(r.panoramaMode, 1);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), panoramaBefore);
    const auto records = sink.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].message.text, QString::fromUtf8("pic.tif: dunkle Bereiche werden optimiert"));
    EXPECT_EQ(records[0].message.step, 2);
    EXPECT_EQ(records[0].message.type, 0);
}

TEST_F(ChainTest, WhiteBalanceTemperatures)
{
    // The mirror swaps the ends of the range (1000 and 16500), leaves about 6484.7 in place, maps
    // 2680 to 13432.25 and passes -1 (automatic) through unchanged.
    EXPECT_FLOAT_EQ(MirrorWhiteBalanceTemperature(2680.0f), 13432.25f);
    EXPECT_NEAR(MirrorWhiteBalanceTemperature(6484.7f), 6484.7f, 0.02f);
    EXPECT_NEAR(MirrorWhiteBalanceTemperature(1000.0f), 16500.0f, 0.01f);
    EXPECT_NEAR(MirrorWhiteBalanceTemperature(16500.0f), 1000.0f, 0.01f);
    EXPECT_EQ(MirrorWhiteBalanceTemperature(-1.0f), -1.0f);   // automatic stays automatic

    struct Case { float temperature; };
    for (const Case c : {Case{2680.0f}, Case{-1.0f}}) {
        SCOPED_TRACE(c.temperature);
        RawLoadOptions o = Off();
        o.whiteBalanceGroup = true;
        o.whiteBalanceTemperature = c.temperature;
        recorder.clear();
        HDRProgressTestSink sink;
        // For both a fixed and an automatic temperature, the white-balance group alone yields one
        // combined pre-pass whose p[2] holds MP_GetWhiteValue, computed from the mirrored
        // temperature on the converted image.
        auto e = Prepared(o, -1.0f, 20000);
        ASSERT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelCombinedPrePass"});
        const KernelRun r = recorder.runs()[0];
        float er, eg, eb;
        MP_GetWhiteValue(MirrorWhiteBalanceTemperature(c.temperature), W, H, e->m_pImage, &er, &eg, &eb);
        EXPECT_EQ(r.params.p[2][0], er);
        EXPECT_EQ(r.params.p[2][1], eg);
        EXPECT_EQ(r.params.p[2][2], eb);
        if (c.temperature < 0) {
            // Measured: the squares of the channel means of a uniform grey image, all equal.
            const float mean = 20000.0f / 65535.0f;
            EXPECT_NEAR(r.params.p[2][0], mean * mean, 1e-4);
            EXPECT_EQ(r.params.p[2][0], r.params.p[2][2]);
        }
        ASSERT_EQ(sink.records().size(), 1);
        EXPECT_EQ(sink.records()[0].message.text, QString::fromUtf8("pic.tif: Weißabgleich wird berechnet"));
        // The log must contain MP_GetWhiteValue's timing line, taken from the output of this
        // Prepare only.
        EXPECT_NE(output.find(" ms MP_GetWhiteValue r:"), std::string::npos);
    }
}

TEST_F(ChainTest, NormalDenoise)
{
    RawLoadOptions o = Off();
    o.denoiseGroup = true;
    HDRProgressTestSink sink;
    // Denoise at the default quality joins the combined pre-pass rather than running a kernel of
    // its own.
    auto e = Prepared(o, -1.0f);
    ASSERT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelCombinedPrePass"});
    const float L = MP_UI_GetAverageLuminance(W, H, e->m_pImage);
    const double s = std::sqrt(double(0.24242425f));
    // Strength is s + (1 - s) * (1 - L) with s = sqrt(0.24242425), about 0.4924, so darker images
    // get a stronger denoise; for L = 0.4 it gives about 0.797.
    EXPECT_NEAR(recorder.runs()[0].params.p[0][0], s + (1.0 - s) * (1.0 - L), 1e-6);
    ASSERT_EQ(sink.records().size(), 1);
    EXPECT_EQ(sink.records()[0].message.text, QString::fromUtf8("pic.tif: Entrauschen wird berechnet"));
    EXPECT_NE(output.find(" ms MP_UI_GetAverageLuminance Lum:"), std::string::npos);
}

TEST_F(ChainTest, HighQualityDenoise)
{
    // Qualities 1 and 2 both switch to the separate HD luminance denoise kernel and differ only in
    // p[1][0] (0.112 against 0.445).
    for (int quality : {1, 2}) {
        SCOPED_TRACE(quality);
        RawLoadOptions o = Off();
        o.denoiseGroup = true;
        o.denoiseQuality = quality;
        recorder.clear();
        HDRProgressTestSink sink;
        // Noise amplitude 300 gives MP_EstimateDeNoise a pattern to measure; on a flat image sigma
        // would be 0 and the strength would collapse to 0.
        auto e = Prepared(o, -1.0f, Grey, 300);
        ASSERT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelDeNoiseLumHD"});
        const KernelRun r = recorder.runs()[0];
        ExpectCommonRun(r, *e);
        const float L = MP_UI_GetAverageLuminance(W, H, e->m_pImage);
        const double sigma = MP_EstimateDeNoise(W, H, e->m_pImage, 2);
        const double a = 0.12 - (1.0 - L) * 0.04;
        ASSERT_GT(sigma, 0.0);   // the pattern gives the estimate something to find
        // a = 0.12 - (1 - L) * 0.04, so a lies between 0.08 and 0.12; the product of the two
        // powers is clamped into 0 to 1 before it becomes p[0][0].
        const double strength = std::clamp(std::pow(0.24242425, a) * std::pow(sigma, 0.75), 0.0, 1.0);
        EXPECT_GT(strength, 0.0);
        EXPECT_NEAR(r.params.p[0][0], strength, 1e-5);
        EXPECT_EQ(r.params.p[1][0], quality > 1 ? 0.445f : 0.112f);
        // p[2] holds six (x, 1) pairs at x = 0, 0.2, ..., 1.0, a flat curve of weight 1 over the
        // whole range.
        const float curve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1.0f, 1};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(r.params.p[2][i], curve[i]) << i;
        EXPECT_EQ(r.params.p[3][0], 0.0f);
        EXPECT_EQ(r.params.p[3][1], 100.0f);
        EXPECT_EQ(r.params.previewscalingfactor, 1.0f);
        // Unlike the normal denoise, the HD path posts no progress message.
        EXPECT_TRUE(sink.records().isEmpty());
    }
}

TEST_F(ChainTest, HotPixels)
{
    RawLoadOptions o = Off();
    o.denoiseGroup = true;
    o.denoiseHotPixel = true;
    const int panoramaBefore = MP_UI_GetPanoramaMode();
    HDRProgressTestSink sink;
    auto e = Prepared(o, -1.0f);
    // Hot-pixel removal runs a median kernel before the combined pre-pass, and posts its own
    // message, hence two sink records.
    ASSERT_EQ(recorder.keys(), (std::vector<std::string>{"MP_calcPixelDeNoiseMedian", "MP_calcPixelCombinedPrePass"}));
    const KernelRun r = recorder.runs()[0];
    ExpectCommonRun(r, *e);
    EXPECT_EQ(r.params.p[0][0], 1.0f);
    EXPECT_EQ(r.params.p[1][2], 0.2f);
    EXPECT_EQ(r.params.p[1][11], 1.0f);
    EXPECT_EQ(r.params.p[2][0], 0.0f);
    EXPECT_EQ(r.params.p[2][1], 100.0f);
    EXPECT_EQ(r.panoramaMode, 1);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), panoramaBefore);
    ASSERT_EQ(sink.records().size(), 2);
    EXPECT_EQ(sink.records()[0].message.text, QString::fromUtf8("pic.tif: Hotpixel werden entfernt"));
}

TEST_F(ChainTest, AlignmentLeavesThePreviewToTheSeries)
{
    RawLoadOptions o = Off();
    o.alignmentGroup = true;
    o.alignmentRotate = true;
    // With rotation correction on, Prepare leaves the preview unfilled (first sample 0); the same
    // group without a correction fills it with the image.
    auto e = Prepared(o, -1.0f);
    EXPECT_EQ(e->m_pPreview[0], 0);
    o.alignmentRotate = false;   // a group without a correction fills it
    auto f = Prepared(o, -1.0f);
    EXPECT_EQ(f->m_pPreview[0], Grey);
}

TEST_F(ChainTest, FailedConversionLeavesNoImage)
{
    auto e = std::make_unique<CExposure>();
    e->SetLoadOptions(Off());
    // FIT_DOUBLE is a type the conversion refuses, so it fails.
    FIBITMAP* b = FreeImage_AllocateT(FIT_DOUBLE, 600, 500, 64);
    ASSERT_TRUE(e->SetupFromBitmap("/img/d.tif", b));
    // ConvertBitmap takes the bitmap by address and unloads it on failure, so b must not be used
    // afterwards.
    EXPECT_FALSE(e->ConvertBitmap(&b, -1.0f));   // b is unloaded
    RuntimeState::SetPreviewMode(false);
    // HasImage must be false in both full-size and preview mode after a failed conversion.
    EXPECT_FALSE(e->HasImage());
    RuntimeState::SetPreviewMode(true);
    EXPECT_FALSE(e->HasImage());
}

TEST_F(ChainTest, BatchItems)
{
    struct Case { int w, h; bool accepted; };
    // A width of 499 is refused even with a tall image, while 500 x 500 is accepted; neither case
    // posts a progress message.
    for (const Case c : {Case{499, 2000, false}, Case{500, 500, true}}) {
        SCOPED_TRACE(c.w);
        HDRProgressTestSink sink;
        CExposureBatch b;
        b.SetLoadOptions(Off());
        FIBITMAP* bitmap = GreyBitmap(c.w, c.h, 1000);
        ASSERT_TRUE(b.SetupFromBitmap("/img/b.tif", bitmap));
        EXPECT_EQ(b.Prepare(bitmap, -1.0f), c.accepted);
        EXPECT_TRUE(sink.records().isEmpty());
        // The bitmap stays the caller's.
        EXPECT_EQ(int(FreeImage_GetWidth(bitmap)), c.w);
        FreeImage_Unload(bitmap);
        if (!c.accepted) continue;
        // In preview mode a batch item keeps only the preview, and its average luminance is taken
        // from the preview at preview size.
        EXPECT_EQ(b.m_pImage, nullptr);   // preview mode frees the full-size buffer
        ASSERT_NE(b.m_pPreview, nullptr);
        EXPECT_EQ(b.m_pPreview[0], 1000);
        EXPECT_EQ(b.m_fAvgLuminance, MP_UI_GetAverageLuminance(float(b.m_iPreviewWidth), float(b.m_iPreviewHeight), b.m_pPreview));
    }
}

TEST_F(ChainTest, ReExposeRunsOnPreviewThenFullImage)
{
    auto e = Prepared(Off(), -1.0f);
    // ReExpose goes from the stored exposure value (0.3) to the new one (0.7), first on the
    // preview and then on the full image, and then stores 0.7.
    e->m_fExposureValue = 0.3f;
    e->ReExpose(0.7f);
    ASSERT_EQ(recorder.runs().size(), 2u);
    EXPECT_EQ(recorder.runs()[0].source, e->m_pPreview);
    EXPECT_EQ(recorder.runs()[1].source, e->m_pImage);
    for (const KernelRun& r : recorder.runs()) {
        EXPECT_EQ(r.key, "MP_calcPixelReExposePicture");
        EXPECT_EQ(r.params.p[0][0], 0.3f);
        EXPECT_EQ(r.params.p[1][0], 0.7f);
    }
    EXPECT_EQ(e->m_fExposureValue, 0.7f);
}

TEST_F(ChainTest, ReExposeFromASource)
{
    auto source = Prepared(Off(), -1.0f);
    struct Case {
        const char* what;
        bool preview;
        int recordWidth, recordHeight;   // 0: a record without buffers
    };
    // Each case checks that ReExposeFrom takes the source's size and preview size, whether the
    // record had no buffers or buffers of another size.
    const Case cases[] = {
        {"fresh record, preview", true, 0, 0},
        {"fresh record, full size", false, 0, 0},
        // Buffers of 12 x 10 must not take a kernel run over 600 x 500 pixels.
        {"record of another size, preview", true, 12, 10},
        {"record of another size, full size", false, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preview mode decides which buffer pair the single re-expose run uses and is recorded
        // in m_bSynthesizedInPreview.
        RuntimeState::SetPreviewMode(c.preview);
        std::unique_ptr<CExposure> synthetic =
            c.recordWidth ? Prepared(Off(), -1.0f, Grey, 0, c.recordWidth, c.recordHeight) : std::make_unique<CExposure>();
        const std::size_t before = recorder.runs().size();
        // With -1 the run goes from 0.5 to 0.5 and the record ends with exposure 0.5; m_bSynthetic
        // marks it as derived from another record.
        ASSERT_TRUE(synthetic->ReExposeFrom(source.get(), -1.0f));
        EXPECT_TRUE(synthetic->m_bSynthetic);
        EXPECT_EQ(synthetic->m_bSynthesizedInPreview, c.preview);
        EXPECT_EQ(synthetic->m_fExposureValue, 0.5f);
        EXPECT_EQ(synthetic->m_iWidth, W);
        EXPECT_EQ(synthetic->m_iHeight, H);
        EXPECT_EQ(synthetic->m_iPreviewWidth, source->m_iPreviewWidth);
        EXPECT_EQ(synthetic->m_iPreviewHeight, source->m_iPreviewHeight);
        ASSERT_EQ(recorder.runs().size(), before + 1);
        const KernelRun r = recorder.runs().back();
        EXPECT_EQ(r.source, c.preview ? source->m_pPreview : source->m_pImage);
        EXPECT_EQ(r.destination, c.preview ? synthetic->m_pPreview : synthetic->m_pImage);
        EXPECT_EQ(r.width, c.preview ? source->m_iPreviewWidth : W);
        EXPECT_EQ(r.height, c.preview ? source->m_iPreviewHeight : H);
        EXPECT_EQ(r.params.p[0][0], 0.5f);
        EXPECT_EQ(r.params.p[1][0], 0.5f);
    }
    CExposure plain;
    // Without a source and without a file to reload, ReExposeFrom fails; Reload shows that the
    // same call succeeds on a record with a loaded file.
    EXPECT_FALSE(plain.ReExposeFrom(nullptr, 0.5f));
}

TEST_F(ChainTest, Reload)
{
    // A non-ASCII directory exercises the QString paths through saving and reloading.
    const QString path = NonAsciiDir() + "reload.tif";
    FIBITMAP* b = GreyBitmap(W, H, 3000);
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, b, path, 0));
    auto e = std::make_unique<CExposure>();
    e->SetLoadOptions(Off());
    ASSERT_TRUE(e->SetupFromBitmap(path, b));
    StdoutCapture quiet;
    ASSERT_TRUE(e->Prepare(b, -1.0f));
    e->m_fExposureValue = 0.8f;
    e->m_bExifLoaded = true;
    // Reload reads the file again, puts the exposure back to 0.5 and clears the EXIF flag, so
    // metadata is read afresh on the next request.
    EXPECT_TRUE(e->Reload());
    EXPECT_EQ(e->m_fExposureValue, 0.5f);
    EXPECT_FALSE(e->m_bExifLoaded);
    EXPECT_EQ(e->m_pImage[0], 3000);

    // Through ReExposeFrom without a source.
    e->m_bSynthetic = true;
    // ReExposeFrom with no source reloads the record's own file and clears m_bSynthetic.
    EXPECT_TRUE(e->ReExposeFrom(nullptr, 0.5f));
    EXPECT_FALSE(e->m_bSynthetic);

    // Another size: refused, buffers untouched.
    FIBITMAP* other = GreyBitmap(W + 10, H, 9000);
    ASSERT_TRUE(FreeImage_SaveQString(FIF_TIFF, other, path, 0));
    FreeImage_Unload(other);
    // The pointer is kept to prove a refused reload neither reallocates nor overwrites the buffer.
    unsigned short* image = e->m_pImage;
    HDRProgressTestSink sink;
    EXPECT_FALSE(e->Reload());
    EXPECT_EQ(e->m_pImage, image);
    EXPECT_EQ(e->m_pImage[0], 3000);
    bool found = false;
    // The size mismatch is reported at step 1 with type 2; the loop only looks for the matching
    // text among all records.
    for (const auto& r : sink.records())
        if (r.message.text == path + QString::fromUtf8(": Die neu geladene Bilddatei hat nicht die passene Auflösung")) {
            found = true;
            EXPECT_EQ(r.message.step, 1);
            EXPECT_EQ(r.message.type, 2);
        }
    EXPECT_TRUE(found);

    // Deleted file.
    QFile::remove(path);
    sink.clear();
    // A file that has disappeared also fails, with its own message.
    EXPECT_FALSE(e->Reload());
    found = false;
    for (const auto& r : sink.records())
        if (r.message.text == path + ": Die Bilddatei konnte nicht neu geladen werden") found = true;
    EXPECT_TRUE(found);
}

TEST(ColourSpaceTableTest, MatricesAndTextsInIndexOrder)
{
    struct Entry { const char* text; float m[9]; };
    // The golden list is compared entry by entry in index order, so inserting or reordering
    // entries in the model's table fails here; colorspaceIndex picks rows by this order, as
    // ColourSpaceAndDarkAreas shows with index 1.
    const Entry golden[MODEL_COLORSPACE_COUNT] = {
        {"Colorspace sRGB", {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f}},
        {"Colorspace Adobe RGB", {0.6097559f, 0.2052401f, 0.149224f, 0.3111242f, 0.625656f, 0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f}},
        {"Colorspace ProPhoto RGB", {0.7976749f, 0.1351917f, 0.0313534f, 0.2880402f, 0.7118741f, 0.0000857f, 0.0f, 0.0f, 0.82521f}},
        {"Colorspace Apple RGB", {0.4755678f, 0.3396722f, 0.14898f, 0.2551812f, 0.6725693f, 0.0722496f, 0.0184697f, 0.1133771f, 0.6933632f}},
        {"Colorspace Best RGB", {0.6326696f, 0.2045558f, 0.1269946f, 0.2284569f, 0.7373523f, 0.0341908f, 0.0f, 0.0095142f, 0.8156958f}},
        {"Colorspace Wide Gamut RGB", {0.6712537f, 0.1745834f, 0.1183829f, 0.3032726f, 0.6637861f, 0.0329413f, 0.0f, 0.040701f, 0.784509f}},
        {"Colorspace Colormatch RGB", {0.4941816f, 0.3204834f, 0.149555f, 0.2521531f, 0.6844869f, 0.06336f, 0.0157886f, 0.0629304f, 0.7464909f}},
        {"Colorspace NTSC RGB", {0.486887f, 0.3062984f, 0.1710347f, 0.1746583f, 0.8247541f, 0.0005877f, -0.0012563f, 0.0169832f, 0.8094831f}},
        {"Colorspace PAL/SECAM RGB", {0.5093439f, 0.3209071f, 0.1339691f, 0.274884f, 0.6581315f, 0.0669845f, 0.0242545f, 0.1087821f, 0.6921735f}},
        {"Colorspace Beta RGB", {0.6457711f, 0.1933511f, 0.1250978f, 0.2783496f, 0.6879702f, 0.0336802f, 0.0037113f, 0.0179861f, 0.8035125f}},
        {"Colorspace Bruce RGB", {0.6502043f, 0.1780774f, 0.1359384f, 0.3202499f, 0.6020711f, 0.0776791f, 0.0f, 0.067839f, 0.757371f}},
        {"Colorspace CIE RGB", {0.5938914f, 0.2729801f, 0.0973485f, 0.2606286f, 0.7349465f, 0.0044249f, 0.0f, 0.0419969f, 0.7832131f}},
        {"Colorspace Don RGB 4", {0.6343706f, 0.1852204f, 0.144629f, 0.3109496f, 0.5915984f, 0.097452f, -0.0011817f, 0.0555518f, 0.7708399f}},
        {"Colorspace ECI RGB", {0.4552773f, 0.36755f, 0.1413926f, 0.2323025f, 0.7077956f, 0.0599019f, 0.0145457f, 0.1049154f, 0.7057489f}},
        {"Colorspace Ekta Space PS5", {0.416329f, 0.3931464f, 0.1547446f, 0.2216999f, 0.7032549f, 0.0750452f, 0.0136576f, 0.0913604f, 0.720192f}},
        {"Colorspace SMPTE-C RGB", {0.7161046f, 0.1009296f, 0.1471858f, 0.2581874f, 0.7249378f, 0.0168748f, 0.0f, 0.0517813f, 0.7734287f}},
        {"Colorspace sRGB-D65", {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f, 0.072175f, 0.0193339f, 0.119192f, 0.9503041f}},
        {"Colorspace Adobe RGB-D65", {0.5767309f, 0.185554f, 0.1881852f, 0.2973769f, 0.6273491f, 0.0752741f, 0.0270343f, 0.0706872f, 0.9911085f}},
        {"Colorspace Apple RGB-D65", {0.4497288f, 0.3162486f, 0.1844926f, 0.2446525f, 0.6720283f, 0.0833192f, 0.0251848f, 0.1411824f, 0.9224628f}},
        {"Colorspace Bruce RGB-D65", {0.4674162f, 0.2944512f, 0.1886026f, 0.2410115f, 0.6835475f, 0.075441f, 0.0219101f, 0.0736128f, 0.9933071f}},
        {"Colorspace PAL/SECAM RGB-D65", {0.430619f, 0.3415419f, 0.1783091f, 0.2220379f, 0.7066384f, 0.0713236f, 0.0201853f, 0.1295504f, 0.9390944f}},
        {"Colorspace SMPTE-C RGB-D65", {0.3935891f, 0.3652497f, 0.1916313f, 0.2124132f, 0.7010437f, 0.0865432f, 0.0187423f, 0.1119313f, 0.9581563f}},
        {"Colorspace NTSC RGB-C", {0.6068909f, 0.1735011f, 0.200348f, 0.2989164f, 0.586599f, 0.1144845f, 0.0f, 0.0660957f, 1.1162243f}},
        {"Colorspace CIE RGB-E", {0.488718f, 0.3106803f, 0.2006017f, 0.1762044f, 0.8129847f, 0.0108109f, 0.0f, 0.0102048f, 0.9897952f}},    };
    for (int i = 0; i < MODEL_COLORSPACE_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(ModelColorspaceTexts[i], golden[i].text);
        // Exact float equality: the table's literals must match these digits.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(ModelColorspaceMatrices[i][k], golden[i].m[k]) << k;
    }
    // One fixed matrix for every index; it is the one the conversion kernel receives in p[4].
    const float fixed[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                            0.033454f,  0.0719453f,  -0.2289914f, 1.4052427f};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(ModelXYZToSRGBMatrix[k], fixed[k]) << k;
}

}  // namespace
