// The processing pipeline, mostly through the recording kernel runner: which kernels run in which order, with
// which rows, progress, transfer flags and engine settings, what the finishing steps do to the buffer, what
// reaches the main window, the dock and the console. A few runs go through the real engine (CPU and PoCL).

#include "pipeline_test_support.h"

#include "common/tests/test_doubles.h"

#include "chain_steps.h"
#include "dispatch.h"
#include "dock_values.h"
#include "engine_test_support.h"
#include "exposure_series.h"
#include "kernel_traits.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "opencl_test_env.h"
#include "post_processing_dock.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "operator_definitions.h"
#include "post_processing.h"
#include "progress.h"
#include "stencil_block.h"
#include "stencil_engine.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSlider>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;

// Drives CPostProcessing::Process over small synthetic 16-bit RGB images and checks each run
// against recorded kernel calls or against an expected image built with the engine's own helpers
// (grey conversion, mask blend, buffer combine, luminance blend). Each test first fills the work
// buffer with Prepare, then creates the fakes it needs (recorder, dock, main window, statistics,
// progress sink), which act while they exist, and only then calls Process; Result reads the buffer
// back afterwards. Op and CatalogueOp build operator records, and ChainCalls drops the three
// grey-conversion kernels that open every run. The fixture saves each engine-wide setting in
// SetUp, puts it in a known state and restores it in TearDown; g_stencilCalls and one
// function-local static also carry state between calls.
constexpr const char* kSpectrum = "MP_calcPixelColorSpectrum";
constexpr const char* kBwPoint = "MP_calcPixelbwpoint";
constexpr const char* kLocalContrast = "MP_calcPixelLocalContrast";
constexpr const char* kNegative = "MP_calcPixelNegative";
constexpr const char* kGreyscale = "MP_calcPixelGreyscale";
constexpr const char* kAberration = "MP_calcPixelChromaticAberration";
constexpr const char* kMaskLuminance = "MP_calcPixelMaskLuminance";
constexpr const char* kOriginalBlend = "MP_calcPixelOriginalBlend";
constexpr const char* kToneMapping = "MP_calcPixelTMmeandiff";
constexpr const char* kLumHD = "MP_calcPixelDeNoiseLumHD";
constexpr const char* kLumUHD = "MP_calcPixelDeNoiseLumUHD";
constexpr const char* kLumU2HD = "MP_calcPixelDeNoiseLumU2HD";
constexpr const char* kLumIterHD = "MP_calcPixelDeNoiseLumIterHD";

// Row values that reach the engine as a spline row: the local contrast of the grey conversion gets
// exactly these in row 2, and tests pass them as the spline row of operators.
const std::vector<float> kFlat = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Same as kFlat except the tenth value, 0.8 instead of 1.0; the pre-smoothing run of an operator
// receives this in row 2 instead of the operator's own spline.
const std::vector<float> kSmoothing = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};

// Neighbouring pixels differ in every channel, so a grey conversion, an inversion or a blend shows.
Image ColourImage(int w, int h)
{
    // Three interleaved samples per pixel, so 6 bytes per pixel, as the recorded calls check; the
    // casts to size_t keep w x h x 3 from overflowing int.
    Image img(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned short* px = &img[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            // Each channel is an offset plus a remainder, so red stays in 3000..62999, green in
            // 2000..51999 and blue in 1000..40999, never at 0 or 65535. For pixel (1, 0) red is
            // 3000 + 977 = 3977 and green 2000 + 353 = 2353.
            px[0] = static_cast<unsigned short>(3000 + (x * 977 + y * 131) % 60000);
            px[1] = static_cast<unsigned short>(2000 + (x * 353 + y * 709) % 50000);
            px[2] = static_cast<unsigned short>(1000 + (x * 89 + y * 1201) % 40000);
        }
    return img;
}

Image Snapshot(const unsigned short* data, int w, int h)
{
    // Copies exactly w x h x 3 samples starting at data; the buffer handed in must hold at least
    // that many.
    return Image(data, data + std::size_t(w) * std::size_t(h) * 3);
}

// The recorder inverts the image at every run of key and keeps a copy of what that run wrote.
void InvertKeyAndKeepResult(RecordingRunner& recorder, const char* key, Image* result)
{
    // Captures the two pointers by value, so the key string and the result image must outlive
    // every kernel call the recorder makes; calls of other keys do nothing here, and every call
    // returns 0, which the pipeline takes as success.
    recorder.setAction([key, result](const KernelCall& call, unsigned short* source, unsigned short* destination) {
        if (call.key == QLatin1String(key)) {
            RecordingRunner::Invert(call, source, destination);
            *result = Snapshot(destination, call.width, call.height);
        }
        return 0;
    });
}

bool RowIsZero(const KernelCall& call, int row)
{
    // A row counts as zero only when every one of its entries is exactly 0.0f; no tolerance is
    // applied.
    return std::all_of(call.rows[size_t(row)].begin(), call.rows[size_t(row)].end(), [](float v) { return v == 0.0f; });
}

// The whole row: the values given, then zeros.
void ExpectRow(const KernelCall& call, int row, const std::vector<float>& values)
{
    // All 256 entries are compared, so a value left over past the given ones fails just as a wrong
    // value does.
    SCOPED_TRACE("row " + std::to_string(row));
    for (int i = 0; i < 256; ++i) {
        const float expected = i < int(values.size()) ? values[size_t(i)] : 0.0f;
        EXPECT_EQ(call.row(row, i), expected) << "value " << i;
    }
}

// An operator record with the given parameter rows (kind slider unless kinds says otherwise).
SPPOperator Op(const QString& key, const std::vector<std::vector<float>>& rows, const std::vector<qint32>& kinds = {})
{
    // Builds a bare record: no catalogue lookup, so the pre-smoothing, black/white and calc-BW
    // flags keep whatever SPPOperator starts with unless the caller sets them.
    SPPOperator op;
    op.sKernel = key;
    // The hash is computed from the same key, so kernel name and hash of the record agree.
    op.uiKernelHash = SPPOperator::HashKernel(key);
    // The name is what the progress messages carry for this operator;
    // InactiveOperatorRunsNothingAndIsNotCounted compares against it.
    op.sName = QStringLiteral("Name of ") + key;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // A missing kind falls back to a slider, so Op(key, rows) alone gives all-slider
        // parameters.
        SPPParameter parameter(k < kinds.size() ? kinds[k] : qint32(eSLIDER));
        // Only the given values are copied; an empty row such as {} adds a parameter without
        // writing any value.
        std::copy(rows[k].begin(), rows[k].end(), parameter.pfValues);
        op.AddParameter(parameter);
    }
    return op;
}

// An operator of the catalogue: its parameter kinds from the definition, values as given (missing ones 0).
SPPOperator CatalogueOp(const char* key, const std::vector<std::vector<float>>& rows)
{
    // EXPECT rather than ASSERT so the helper can still return a record; without a definition the
    // operator is built as Op would build it, all sliders.
    const SOperatorDefinition* definition = CurrentOperatorCatalogue()->Find(QString::fromLatin1(key));
    EXPECT_NE(definition, nullptr) << key;
    std::vector<qint32> kinds;
    std::vector<std::vector<float>> values = rows;
    if (definition) {
        for (const SParameterElement& element : definition->parameters) kinds.push_back(element.eKind);
        // Pads missing rows with empty ones or drops rows beyond the definition, so the record has
        // exactly as many parameters as the catalogue defines.
        values.resize(kinds.size());
    }
    SPPOperator op = Op(QString::fromLatin1(key), values, kinds);
    if (definition) {
        // Copies the definition's flags so the record triggers the same extra steps
        // (pre-smoothing, black/white measuring and calculation) as the catalogue operator would.
        op.iprecalcSmooth = definition->iprecalcSmooth;
        op.bReadBWPoint = definition->bReadBWPoint;
        op.bCalcBW = definition->bCalcBW;
    }
    return op;
}

// Every call of the operator part of the run: the calls after the three grey-conversion kernels.
std::vector<KernelCall> ChainCalls(const RecordingRunner& recorder)
{
    const auto& calls = recorder.calls();
    // Clamping to the call count keeps begin() + first inside the vector: with 2 recorded calls
    // first is 2 and the result is empty.
    const std::ptrdiff_t first = std::min<std::ptrdiff_t>(3, std::ptrdiff_t(calls.size()));
    return std::vector<KernelCall>(calls.begin() + first, calls.end());
}

std::vector<QString> Keys(const std::vector<KernelCall>& calls)
{
    std::vector<QString> keys;
    for (const KernelCall& c : calls) keys.push_back(c.key);
    return keys;
}

// Converts through Latin-1 so the result compares element by element with the QString keys the
// recorder stores.
std::vector<QString> KeysOf(const std::vector<const char*>& keys)
{
    std::vector<QString> out;
    for (const char* k : keys) out.push_back(QString::fromLatin1(k));
    return out;
}

// Lets a test write Keys({kNegative, kGreyscale}) to get the expected key list in one expression.
std::vector<QString> Keys(std::initializer_list<const char*> keys)
{
    return KeysOf(std::vector<const char*>(keys));
}

// Keeps the records of one progress step in the order they arrived; the chain's own progress is
// step 5 in these tests.
std::vector<HDRProgressTestSink::Record> ProgressOf(const HDRProgressTestSink& sink, int step)
{
    std::vector<HDRProgressTestSink::Record> out;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.message.step == step) out.push_back(r);
    return out;
}

// Every engine setting a run reads or writes, set to a known state and restored afterwards.
class PipelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine must exist before its settings are read below.
        EnsurePipelineEngine();
        // Every setting a test or a run may change is saved, including the calculation-running,
        // post-processing-active and calc-mode values that SetUp does not set but runs and tests
        // do change.
        m_Log = MP_UI_GetLogOutput();
        m_Dragging = MP_UI_GetSliderDragging();
        m_Batch = MP_UI_GetBatchMode();
        m_Thumbnail = MP_UI_GetThumbnailMode();
        m_Abort = MP_UI_GetAbort();
        m_Running = MP_UI_GetCalculationRunning();
        m_Active = MP_UI_GetPostProcessingActive();
        m_Panorama = MP_UI_GetPanoramaMode();
        m_Force = MP_UI_GetCalcForceMode();
        m_Mode = MP_UI_GetCalcMode();
        m_FilmPrePost = MP_UI_GetFilmTypePrePost();
        m_TMMode = MP_UI_GetTonemappingMultipleMode();
        m_TM3D = MP_UI_GetTM3D();
        m_Variant = MP_UI_GetVariantOptions();
        m_Stencil = MP_UI_GetStencilActive();
        m_Painter = MP_UI_GetSelectivePainterActive();
        m_LumHDForce = MP_GetKernelForceCPU(kLumHD);

        // Baseline for every test: no console output, no dragging, batch, thumbnail, abort or
        // panorama off, no forced calc mode, film type flag 1, stencil step on, selective painter
        // off, HD denoise not forced onto the CPU.
        MP_UI_SetLogOutput(0);
        MP_UI_SetSliderDragging(0);
        MP_UI_SetBatchMode(0);
        MP_UI_SetThumbnailMode(0);
        MP_UI_SetAbort(0);
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetCalcForceMode(0);
        MP_UI_SetFilmTypePrePost(1);
        MP_UI_SetTonemappingMultipleMode(0);
        MP_UI_SetTM3D(0);
        MP_UI_SetVariantOptions(0);
        MP_UI_SetStencilActive(1);
        MP_UI_SetSelectivePainterActive(0);
        MP_SetKernelForceCPU(kLumHD, 0);
    }

    void TearDown() override
    {
        // Allocation failures are switched off first, so freeing the buffers and the next test's
        // allocations are not refused.
        MP_TestFailAllocations(0, 0);
        // Unregisters any stencil apply function a test installed, so RecordStencils or the
        // engine's function does not run in later tests.
        MP_RegisterStencilApplyAll(nullptr);
        // Both the pipeline's and the engine's work buffers are released, so the next Prepare
        // starts from nothing.
        CPostProcessing::FreeWorkBuffers();
        MP_FreeWorkBuffers();
        MP_UI_SetLogOutput(m_Log);
        MP_UI_SetSliderDragging(m_Dragging);
        MP_UI_SetBatchMode(m_Batch);
        MP_UI_SetThumbnailMode(m_Thumbnail);
        MP_UI_SetAbort(m_Abort);
        MP_UI_SetCalculationRunning(m_Running);
        MP_UI_SetPostProcessingActive(m_Active);
        MP_UI_SetPanoramaMode(m_Panorama);
        MP_UI_SetCalcForceMode(m_Force);
        // The calc mode goes back through the test hook, matching how tests set it with
        // MP_TestRestoreCalcMode.
        MP_TestRestoreCalcMode(m_Mode);
        MP_UI_SetFilmTypePrePost(m_FilmPrePost);
        MP_UI_SetTonemappingMultipleMode(m_TMMode);
        MP_UI_SetTM3D(m_TM3D);
        MP_UI_SetVariantOptions(m_Variant);
        MP_UI_SetStencilActive(m_Stencil);
        MP_UI_SetSelectivePainterActive(m_Painter);
        MP_SetKernelForceCPU(kLumHD, m_LumHDForce);
    }

    // Prepares the main (or thumbnail) work buffer at the image's own size and returns a copy of it.
    static Image Prepare(const Image& img, int w, int h, bool thumbnail = false)
    {
        // QSize(0, 0) is passed as the second size; thumbnail selects which of the two buffers is
        // filled.
        EXPECT_TRUE(CPostProcessing::PrepareSource(img.data(), QSize(w, h), QSize(0, 0), thumbnail));
        unsigned short* buffer = thumbnail ? CPostProcessing::GetThumbnailBuffer() : CPostProcessing::GetResultBuffer();
        const QSize size = thumbnail ? CPostProcessing::GetThumbnailSize() : CPostProcessing::GetResultSize();
        EXPECT_NE(buffer, nullptr);
        EXPECT_EQ(size, QSize(w, h));
        // On a failed prepare the copy is empty, which every caller turns into a stopped test with
        // ASSERT_FALSE(...empty()).
        if (!buffer || size != QSize(w, h)) return Image();
        return Snapshot(buffer, w, h);
    }
    // Reads the buffer Process wrote into; a missing buffer gives an empty image, so a comparison
    // fails instead of reading through null.
    static Image Result(int w, int h, bool thumbnail = false)
    {
        unsigned short* buffer = thumbnail ? CPostProcessing::GetThumbnailBuffer() : CPostProcessing::GetResultBuffer();
        return buffer ? Snapshot(buffer, w, h) : Image();
    }

private:
    // One saved value per setting, written in SetUp and written back in TearDown.
    int m_Log = 0, m_Dragging = 0, m_Batch = 0, m_Thumbnail = 0, m_Abort = 0, m_Running = 0, m_Active = 0;
    int m_Panorama = 0, m_Force = 0, m_Mode = 0, m_FilmPrePost = 0, m_TMMode = 0, m_TM3D = 0, m_Variant = 0;
    int m_Stencil = 0, m_Painter = 0, m_LumHDForce = 0;
};

// ---- Grey conversion ------------------------------------------------------------------------------------

TEST_F(PipelineTest, EmptyChainRunsTheThreeGreyConversionKernels)
{
    const int w = 64, h = 48;
    const Image input = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(input.empty());
    RecordingRunner recorder;
    HDRProgressTestSink sink;
    CPostProcessing chain;
    // Process is told 128 x 96 while the buffer is 64 x 48: the kernels still see the buffer's
    // size and get the ratio as previewscalingfactor.
    chain.Process(128, 96, false);

    // With no operators only the grey conversion runs: spectrum, black/white point, local
    // contrast, in that order.
    ASSERT_EQ(recorder.keys(), Keys({kSpectrum, kBwPoint, kLocalContrast}));
    const KernelCall& spectrum = recorder.calls()[0];
    // The spectrum gets 0.5 in each of its first eight rows, {0, 100} in row 8 and nothing after.
    for (int r = 0; r < 8; ++r) ExpectRow(spectrum, r, {0.5f});
    ExpectRow(spectrum, 8, {0.0f, 100.0f});
    EXPECT_TRUE(RowIsZero(spectrum, 9));
    for (const KernelCall& c : recorder.calls()) {
        SCOPED_TRACE(c.key.toStdString());
        // Grey-conversion kernels report no progress step of their own (-1) and run in place on
        // the work buffer.
        EXPECT_EQ(c.progressStep, -1);
        EXPECT_EQ(c.width, w);
        EXPECT_EQ(c.height, h);
        EXPECT_EQ(c.source, c.destination);
        EXPECT_EQ(c.sourceBytesPerPixel, 6);
        EXPECT_EQ(c.destinationBytesPerPixel, 6);
        EXPECT_EQ(c.previewscalingfactor, 0.5f);   // 64 of 128
        EXPECT_TRUE(c.upload);
        EXPECT_TRUE(c.download);
    }

    // The black/white call carries the luminance range of the prepared input, since the recorder
    // left the image untouched before it.
    float lo = 0.0f, hi = 0.0f;
    MP_GetLuminanceMinMax(float(w), float(h), input.data(), &lo, &hi);
    EXPECT_EQ(recorder.calls()[1].lummin, lo);
    EXPECT_EQ(recorder.calls()[1].lummax, hi);
    EXPECT_LT(lo, hi);

    const KernelCall& contrast = recorder.calls()[2];
    ExpectRow(contrast, 0, {0.15f});
    ExpectRow(contrast, 1, {0.25f});
    ExpectRow(contrast, 2, kFlat);
    ExpectRow(contrast, 3, {0.0f, 100.0f});
    EXPECT_TRUE(RowIsZero(contrast, 4));

    // The recorder changes no pixel, so the buffer ends as the pipeline's own grey conversion of
    // the input with colour space 1 and zero hue and strength.
    Image expected = input;
    MP_MT_GreyConversion(1, 0.0f, 0.0f, expected.data(), expected.data(), w, h);
    EXPECT_EQ(Result(w, h), expected);

    // Even with an empty chain the run finishes step 5 with a set-progress report at 1.0.
    const auto step5 = ProgressOf(sink, 5);
    ASSERT_FALSE(step5.empty());
    EXPECT_EQ(step5.back().call, HDRProgressTestSink::SetStepProgressCall);
    EXPECT_EQ(step5.back().message.progress, 1.0f);
}

TEST_F(PipelineTest, GreyConversionFollowsTheDockValues)
{
    struct Case
    {
        const char* what;
        int colourSpace;
        float a, b, spectrum;
        float hue, strength;          // expected grey conversion arguments
        float contrastRow1;           // 0.25 - 0.25 sqrt(b)
        int bwPointCalls;
    };
    // Worked values: hue = a x 6 (0.5 gives 3.0, 0.2 gives 1.2), strength = b x 2.5 (0.36 gives
    // 0.9), row 1 = 0.25 - 0.25 x sqrt(0.36) = 0.1 or 0.25 for b = 0. Colour space 1 measures the
    // black/white point once, the others twice.
    const Case cases[] = {
        {"HSL with a colour filter", 3, 0.5f, 0.36f, 0.3f, 3.0f, 0.9f, 0.1f, 2},
        {"RGB measures once", 1, 0.5f, 0.36f, 0.5f, 3.0f, 0.9f, 0.1f, 1},
        {"Luma", 4, 0.2f, 0.0f, 0.5f, 1.2f, 0.0f, 0.25f, 2},
    };
    const int w = 40, h = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image input = Prepare(ColourImage(w, h), w, h);
        ASSERT_FALSE(input.empty());
        FakeDock dock;
        dock.values.iGreyColourSpace = c.colourSpace;
        dock.values.fGreyValueA = c.a;
        dock.values.fGreyValueB = c.b;
        dock.values.fSpectrum.fill(c.spectrum);
        RecordingRunner recorder;
        CPostProcessing chain;
        chain.Process(w, h, false);

        EXPECT_EQ(recorder.callsOf(kBwPoint).size(), std::size_t(c.bwPointCalls));
        ASSERT_FALSE(recorder.callsOf(kSpectrum).empty());
        // The spectrum rows carry 1 minus the dock value: 0.3 becomes 0.7, 0.5 stays 0.5.
        for (int r = 0; r < 8; ++r) EXPECT_FLOAT_EQ(recorder.callsOf(kSpectrum)[0].row(r), 1.0f - c.spectrum);
        ASSERT_FALSE(recorder.callsOf(kLocalContrast).empty());
        EXPECT_NEAR(recorder.callsOf(kLocalContrast)[0].row(1), c.contrastRow1, 1e-6f);
        Image expected = input;
        // The run multiplies in single precision: 0.36f x 2.5f is one step above 0.9f, which moves a pixel.
        const float hue = c.a * 6.0f, strength = c.b * 2.5f;
        // Checks the table against the float products the test passes on; the conversion below
        // gets the exact products, not the rounded table values.
        EXPECT_NEAR(hue, c.hue, 1e-6f);
        EXPECT_NEAR(strength, c.strength, 1e-6f);
        MP_MT_GreyConversion(c.colourSpace, hue, strength, expected.data(), expected.data(), w, h);
        EXPECT_EQ(Result(w, h), expected);
        // The second black/white call measures the image after the grey conversion, so its range
        // equals the range of the expected converted image.
        if (c.bwPointCalls == 2) {
            float lo = 0.0f, hi = 0.0f;
            MP_GetLuminanceMinMax(float(w), float(h), expected.data(), &lo, &hi);
            EXPECT_EQ(recorder.callsOf(kBwPoint)[1].lummin, lo);
            EXPECT_EQ(recorder.callsOf(kBwPoint)[1].lummax, hi);
        }
    }
}

TEST_F(PipelineTest, EmptyChainThroughTheRealEngineGivesGrey)
{
    const int w = 48, h = 32;
    const Image input = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(input.empty());
    // Forces the CPU so the real engine runs without an OpenCL device.
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    {
        RecordingRunner recorder;
        recorder.runEngine(true);
        CPostProcessing chain;
        chain.Process(w, h, false);
    }
    const Image result = Result(w, h);

    // The oracle: the black/white point stretch alone (the spectrum at 0.5 and the local contrast of the
    // conversion are no-ops the engine skips), then the plain grey conversion.
    Image expected = input;
    auto record = std::make_unique<MP_Params>();
    // Starts from an all-zero record, then fills only the fields the black/white kernel reads.
    std::memset(record.get(), 0, sizeof(MP_Params));
    record->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&record->lumr, &record->lumg, &record->lumb);
    record->kernel_exponent = MP_UI_GetKernelExponent();
    // 1.0 because Process got the buffer's own size here.
    record->previewscalingfactor = 1.0f;
    MP_GetLuminanceMinMax(float(w), float(h), expected.data(), &record->lummin, &record->lummax);
    // Runs the black/white kernel on the CPU in place, with no progress step and the full 0..1
    // progress span.
    ASSERT_EQ(MP_UI_CalcKernelCPU(kBwPoint, w, h, expected.data(), expected.data(), 6, 6, record.get(), -1, 0.0f, 1.0f),
              0);
    MP_MT_GreyConversion(1, 0.0f, 0.0f, expected.data(), expected.data(), w, h);
    ASSERT_EQ(result.size(), expected.size());
    EXPECT_EQ(result, expected);
    // Every pixel must have three equal channels, i.e. the result is grey.
    for (std::size_t i = 0; i < result.size(); i += 3) {
        ASSERT_EQ(result[i], result[i + 1]) << "pixel " << i / 3;
        ASSERT_EQ(result[i], result[i + 2]) << "pixel " << i / 3;
    }
    EXPECT_NE(result, input);
}

TEST_F(PipelineTest, ReadDockOverrides)
{
    // No dock exists yet, so ReadDockOverrides keeps every value set on the chain.
    CPostProcessing chain;
    chain.SetFactorA(0.1f);
    chain.SetFactorB(0.2f);
    chain.SetFlags(3);
    chain.SetFilmValues(0.3f, 0.4f);
    chain.ReadDockOverrides();
    EXPECT_EQ(chain.GetFactorA(), 0.1f);
    EXPECT_EQ(chain.GetFactorB(), 0.2f);
    EXPECT_EQ(chain.GetFlags(), 3);
    EXPECT_EQ(chain.GetFilmValue1(), 0.3f);
    EXPECT_EQ(chain.GetFilmValue2(), 0.4f);

    // With a dock, factor A and B come from the grey values, flags from the film type, and the two
    // film values from intensity and graining.
    FakeDock dock;
    dock.values.fGreyValueA = 0.7f;
    dock.values.fGreyValueB = 0.25f;
    dock.values.iFilmType = 5;
    dock.values.fFilmIntensity = 0.6f;
    dock.values.fFilmGraining = 0.9f;
    chain.ReadDockOverrides();
    EXPECT_EQ(chain.GetFactorA(), 0.7f);
    EXPECT_EQ(chain.GetFactorB(), 0.25f);
    EXPECT_EQ(chain.GetFlags(), 5);
    EXPECT_EQ(chain.GetFilmValue1(), 0.6f);
    EXPECT_EQ(chain.GetFilmValue2(), 0.9f);

    // On another thread the dock's widgets are out of reach: the values stored for that thread count, and
    // without them the chain keeps its own, even while a dock exists.
    struct ThreadCase
    {
        const char* what;
        bool dock, snapshot;
        float expectedA;
    };
    // Only the snapshot decides: 0.45 whenever one was set, otherwise the chain's own 0.1; the
    // thread dock's 0.9 never shows.
    const ThreadCase threadCases[] = {
        {"snapshot, no dock", false, true, 0.45f},
        {"dock, no snapshot", true, false, 0.1f},
        {"dock and snapshot", true, true, 0.45f},
        {"neither", false, false, 0.1f},
    };
    for (const ThreadCase& c : threadCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<FakeDock> threadDock;
        if (c.dock) {
            threadDock = std::make_unique<FakeDock>();
            threadDock->values.fGreyValueA = 0.9f;
        }
        CPostProcessing other;
        other.SetFactorA(0.1f);
        if (c.snapshot) {
            SPostProcessingDockValues values;
            values.fGreyValueA = 0.45f;
            other.SetDockValuesSnapshot(values);
        }
        // QThread::create runs the lambda on a new thread; wait() joins it before the value is
        // read, and other outlives the thread because of that wait.
        std::unique_ptr<QThread> thread(QThread::create([&] { other.ReadDockOverrides(); }));
        thread->start();
        thread->wait();
        EXPECT_EQ(other.GetFactorA(), c.expectedA);
    }
}

// ---- Operators ----------------------------------------------------------------------------------------

TEST_F(PipelineTest, InactiveOperatorRunsNothingAndIsNotCounted)
{
    const int w = 32, h = 24;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    RecordingRunner recorder;
    HDRProgressTestSink sink;
    CPostProcessing chain;
    SPPOperator first = Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}});
    // Inactive although it asks for pre-smoothing, calc-BW and a black/white read: none of these
    // extra steps runs for it either.
    SPPOperator off = Op(kMaskLuminance, {{0.5f}, {}, {}, {}, {}, {0.0f, 100.0f}, {}});
    off.bActive = false;
    off.iprecalcSmooth = 95;
    off.bCalcBW = true;
    off.bReadBWPoint = true;
    SPPOperator last = Op(kGreyscale, {{0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}});
    chain.Operators() = {first, off, last};
    chain.Process(w, h, false);

    EXPECT_EQ(Keys(ChainCalls(recorder)), Keys({kNegative, kGreyscale}));
    // Without a mask operator no call is made in forced mode.
    for (const KernelCall& c : recorder.calls()) EXPECT_EQ(c.forceMode, 0) << c.key.toStdString();
    // No RGB work buffer of the engine is left after the run.
    EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);

    // Two active operators: halves of step 5.
    const auto chainCalls = ChainCalls(recorder);
    ASSERT_EQ(chainCalls.size(), 2u);
    EXPECT_EQ(chainCalls[0].progressStep, 5);
    EXPECT_EQ(chainCalls[0].progressStart, 0.0f);
    EXPECT_EQ(chainCalls[0].progressSpan, 0.5f);
    EXPECT_EQ(chainCalls[1].progressStart, 0.5f);
    EXPECT_EQ(chainCalls[1].progressSpan, 0.5f);

    std::vector<std::pair<HDRProgressTestSink::Call, float>> step5;
    std::vector<QString> names;
    for (const auto& r : ProgressOf(sink, 5)) {
        step5.push_back({r.call, r.message.progress});
        if (r.call == HDRProgressTestSink::PostMessageWithProgressCall) {
            names.push_back(r.message.text);
            EXPECT_EQ(r.message.type, 0);
        }
    }
    // Per active operator: a message with progress at its start, a set-progress at its end; then
    // one more set-progress at 1.0 when the step finishes.
    const std::vector<std::pair<HDRProgressTestSink::Call, float>> expected = {
        {HDRProgressTestSink::PostMessageWithProgressCall, 0.0f},
        {HDRProgressTestSink::SetStepProgressCall, 0.5f},
        {HDRProgressTestSink::PostMessageWithProgressCall, 0.5f},
        {HDRProgressTestSink::SetStepProgressCall, 1.0f},
        {HDRProgressTestSink::SetStepProgressCall, 1.0f},
    };
    EXPECT_EQ(step5, expected);
    // Only the active operators' names are posted, in chain order.
    EXPECT_EQ(names, (std::vector<QString>{first.sName, last.sName}));
}

TEST_F(PipelineTest, ReadBwPointAndCalcBw)
{
    const int w = 32, h = 24;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    RecordingRunner recorder;
    // Each call also measures the image it gets, so the record's range can be compared with it.
    std::vector<std::pair<float, float>> measured;
    // measured[i] is the range of call i's source, so it lines up with calls: 0-2 grey conversion,
    // 3 the darkening, 4 the calc-BW step, 5 the reading operator.
    recorder.setAction([&](const KernelCall& call, unsigned short* source, unsigned short* destination) {
        float lo = 0.0f, hi = 0.0f;
        MP_GetLuminanceMinMax(float(call.width), float(call.height), source, &lo, &hi);
        measured.push_back({lo, hi});
        if (call.key == QLatin1String(kNegative)) {
            // Darkens the image to half, so the range before and after differ.
            const std::size_t n = std::size_t(call.width) * std::size_t(call.height) * 3;
            // Halving every sample lowers the maximum, so a range taken before and one taken after
            // the darkening differ.
            for (std::size_t i = 0; i < n; ++i) destination[i] = static_cast<unsigned short>(source[i] / 2);
        }
        return 0;
    });
    CPostProcessing chain;
    SPPOperator darken = Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}});
    darken.bCalcBW = true;
    SPPOperator reader = Op(kGreyscale, {{0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}});
    reader.bReadBWPoint = true;
    chain.Operators() = {darken, reader};
    chain.Process(w, h, false);

    const auto calls = recorder.calls();
    ASSERT_EQ(Keys(ChainCalls(recorder)), Keys({kNegative, kBwPoint, kGreyscale}));
    // Calc-BW adds a black/white run right after the operator, with all eleven rows zero and no
    // progress step of its own.
    const KernelCall& bw = calls[4];
    for (int r = 0; r < 11; ++r) EXPECT_TRUE(RowIsZero(bw, r)) << r;
    EXPECT_EQ(bw.progressStep, -1);
    // Its range is the one of the image it received, i.e. measured after the darkening.
    EXPECT_EQ(bw.lummin, measured[4].first);
    EXPECT_EQ(bw.lummax, measured[4].second);
    EXPECT_LT(measured[4].second, measured[3].second);   // measured after the darkening
    // The reading operator's range equals a measurement of its own source.
    const KernelCall& read = calls[5];
    EXPECT_EQ(read.lummin, measured[5].first);
    EXPECT_EQ(read.lummax, measured[5].second);
    EXPECT_GT(read.lummax, 0.0f);
    // Without bReadBWPoint the record carries no range.
    EXPECT_EQ(calls[3].lummin, 0.0f);
    EXPECT_EQ(calls[3].lummax, 0.0f);
}

TEST_F(PipelineTest, PreSmoothingBeforeTheOperator)
{
    const int w = 32, h = 24;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    RecordingRunner recorder;
    CPostProcessing chain;
    // Confirms the geometry row of local contrast is row 4, the position of eGEO in the kinds
    // below.
    ASSERT_EQ(MP_getKernelGeometryIdx(kLocalContrast), 4);
    // A few non-zero entries make a copied geometry row visible.
    std::vector<float> geometry(16, 0.0f);
    geometry[0] = 1.0f;
    geometry[1] = 0.3f;
    geometry[6] = 0.5f;
    SPPOperator op = Op(kLocalContrast, {{0.4f}, {0.7f}, kFlat, {0.0f, 60.0f}, geometry},
                        {eSLIDER, eSLIDER, eSPLINE, eCOMBO, eGEO});
    // A pre-smoothing value makes the chain run a local-contrast smoothing before the operator.
    op.iprecalcSmooth = 95;
    SPPOperator second = Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}});
    chain.Operators() = {op, second};
    chain.Process(w, h, false);

    const auto calls = ChainCalls(recorder);
    ASSERT_EQ(Keys(calls), Keys({kLocalContrast, kLocalContrast, kNegative}));
    const KernelCall& smoothing = calls[0];
    // The smoothing run builds its own rows (0.05, 0, kSmoothing) and takes over the operator's
    // blend row and geometry row at rows 3 and 4.
    ExpectRow(smoothing, 0, {0.05f});
    ExpectRow(smoothing, 1, {0.0f});
    ExpectRow(smoothing, 2, kSmoothing);
    ExpectRow(smoothing, 3, {0.0f, 60.0f});
    ExpectRow(smoothing, 4, geometry);
    EXPECT_EQ(smoothing.progressStep, 5);
    // Two active operators each get half of step 5; the smoothing takes the first half of the
    // first operator's share.
    EXPECT_EQ(smoothing.progressStart, 0.0f);
    EXPECT_EQ(smoothing.progressSpan, 0.25f);   // 0.5 of U = 2

    // The operator's own run: its parameters, nothing left of the smoothing rows, s = 0.5.
    const KernelCall& own = calls[1];
    ExpectRow(own, 0, {0.4f});
    ExpectRow(own, 1, {0.7f});
    ExpectRow(own, 2, kFlat);
    ExpectRow(own, 3, {0.0f, 60.0f});
    ExpectRow(own, 4, geometry);
    for (int r = 5; r < 11; ++r) EXPECT_TRUE(RowIsZero(own, r)) << r;
    EXPECT_EQ(own.progressStart, 0.25f);    // (0 + 0.5) / 2
    EXPECT_EQ(own.progressSpan, 0.25f);     // (1 - 0.5) / 2
    // The second operator is unaffected: it starts at 0.5 and spans 0.5.
    EXPECT_EQ(calls[2].progressStart, 0.5f);
    EXPECT_EQ(calls[2].progressSpan, 0.5f);

    // An operator with fewer rows than the smoothing used: none of the smoothing rows reach its own run.
    ASSERT_EQ(MP_getKernelGeometryIdx("MP_calcPixelautomaticbwpoint"), 1);
    SPPOperator small = Op("MP_calcPixelautomaticbwpoint", {{0.0f, 80.0f}, geometry}, {eCOMBO, eGEO});
    small.iprecalcSmooth = 95;
    chain.Operators() = {small};
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    recorder.clear();
    chain.Process(w, h, false);
    const auto smallCalls = ChainCalls(recorder);
    ASSERT_EQ(Keys(smallCalls), Keys({kLocalContrast, "MP_calcPixelautomaticbwpoint"}));
    // The smoothing places the operator's blend and geometry rows at its own rows 3 and 4, while
    // the operator's run gets them back at rows 0 and 1 with rows 2-10 zero.
    ExpectRow(smallCalls[0], 3, {0.0f, 80.0f});
    ExpectRow(smallCalls[0], 4, geometry);
    ExpectRow(smallCalls[1], 0, {0.0f, 80.0f});
    ExpectRow(smallCalls[1], 1, geometry);
    for (int r = 2; r < 11; ++r) EXPECT_TRUE(RowIsZero(smallCalls[1], r)) << r;
}

TEST_F(PipelineTest, OnlyElevenParametersReachTheEngine)
{
    const int w = 16, h = 16;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    std::vector<std::vector<float>> rows;
    // Fourteen rows, row k being {0.01 (k + 1), k}, so each row is distinct and the three beyond
    // the eleventh are recognisable.
    for (int k = 0; k < 14; ++k) rows.push_back({0.01f * float(k + 1), float(k)});
    SPPOperator op = Op(kNegative, rows);
    EXPECT_TRUE(CPostProcessing::IsOperatorActive(op));
    // Local contrast is a no-op with strength 0.25 and no blend, whatever later parameters hold.
    std::vector<std::vector<float>> contrastRows = {{0.5f}, {0.25f}, kFlat, {0.0f, 0.0f}, {}};
    // Rows 5 to 15 at 1.0 do not make it active; changing row 1 to 0.6 below does.
    for (int k = 5; k < 16; ++k) contrastRows.push_back({1.0f});
    EXPECT_FALSE(CPostProcessing::IsOperatorActive(Op(kLocalContrast, contrastRows)));
    contrastRows[1] = {0.6f};
    EXPECT_TRUE(CPostProcessing::IsOperatorActive(Op(kLocalContrast, contrastRows)));

    RecordingRunner recorder;
    CPostProcessing chain;
    // The second operator makes the negative one not the last, so both run.
    chain.Operators() = {op, Op(kGreyscale, {{0.5f}})};
    MP_UI_SetLogOutput(0);
    testing::internal::CaptureStdout();
    chain.Process(w, h, false);
    const std::string out = testing::internal::GetCapturedStdout();

    const auto calls = ChainCalls(recorder);
    ASSERT_EQ(calls.size(), 2u);
    // Rows 0-10 arrive exactly as given; rows 11-13 are dropped.
    for (int r = 0; r < 11; ++r) ExpectRow(calls[0], r, rows[size_t(r)]);
    // The rest of the record stays as built: nothing was written past the eleven rows.
    static bool s_lxUntouched = false;
    SetModelKernelRunnerForTest([](const char* k, int, int, unsigned short*, unsigned short*, int, int,
                                   MP_Params* params, int, float, float, bool, bool) {
        if (std::strcmp(k, kNegative) == 0)
            s_lxUntouched = params->lx_max == 0 &&
                            std::all_of(std::begin(params->lx), std::end(params->lx), [](short v) { return v == 0; });
        return 0;
    });
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    chain.Process(w, h, false);
    // The hook is taken away before the check so later runs use the normal runner again.
    SetModelKernelRunnerForTest(nullptr);
    EXPECT_TRUE(s_lxUntouched);

    // Counts captured lines that start with the kernel key: exactly one, with console output
    // switched off.
    const std::string key = kNegative;
    std::size_t lines = 0;
    for (const std::string& line : MP_TestLines(out))
        if (line.rfind(key, 0) == 0) ++lines;
    EXPECT_EQ(lines, 1u) << out;
}

TEST_F(PipelineTest, DepthMapIsOneBlackPixelWithoutASeriesMap)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    CExposureSeries series;   // starts without a depth map (0 x 0, no data)
    // Both without a series and with a series that has no map, the operator gets a 1 x 1 map whose
    // first sample is 0.
    for (bool withSeries : {false, true}) {
        SCOPED_TRACE(withSeries ? "series without a map" : "no series");
        RecordingRunner recorder;
        CPostProcessing chain;
        chain.SetSourceSeries(withSeries ? &series : nullptr);
        chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
        chain.Process(w, h, false);
        const auto calls = ChainCalls(recorder);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].depthmapwidth, 1);
        EXPECT_EQ(calls[0].depthmapheight, 1);
        ASSERT_NE(calls[0].depthmap, nullptr);
        EXPECT_EQ(calls[0].depthmapFirst, 0);
    }
}

TEST_F(PipelineTest, DepthMapOfTheSeriesReachesEveryOperator)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    CExposureSeries series;
    // 8 x 6 samples valued 1000 + i, so the first sample, which the call reports, is 1000.
    auto* map = static_cast<unsigned short*>(MP_Malloc(std::size_t(8) * 6 * sizeof(unsigned short)));
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 8 * 6; ++i) map[i] = static_cast<unsigned short>(1000 + i);
    series.SetDepthMapForTest(8, 6, map);
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.SetSourceSeries(&series);
    // Two operators: each receives the same map pointer and size, not only the first.
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}}), Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
    chain.Process(w, h, false);
    const auto calls = ChainCalls(recorder);
    ASSERT_EQ(calls.size(), 2u);
    for (const KernelCall& call : calls) {
        EXPECT_EQ(call.depthmapwidth, 8);
        EXPECT_EQ(call.depthmapheight, 6);
        EXPECT_EQ(call.depthmap, map);
        EXPECT_EQ(call.depthmapFirst, 1000);
    }
    // A map with a size but no data is no map.
    series.SetDepthMapForTest(8, 6, nullptr);
    recorder.clear();
    chain.Process(w, h, false);
    for (const KernelCall& call : ChainCalls(recorder)) {
        EXPECT_EQ(call.depthmapwidth, 1);
        EXPECT_EQ(call.depthmapFirst, 0);
    }
}

// One chain run over several series in turn (the batch window's entries): each run reads the series handed
// over last, and handing over none goes back to the black pixel.
TEST_F(PipelineTest, StencilSourceDecidesWhichSeriesTheNextRunReads)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    // Allocates width x height samples valued first + i, so each map has its own first sample.
    auto mapOf = [](int width, int height, unsigned short first) {
        auto* map = static_cast<unsigned short*>(MP_Malloc(std::size_t(width) * height * sizeof(unsigned short)));
        for (int i = 0; i < width * height; ++i) map[i] = static_cast<unsigned short>(first + i);
        return map;
    };
    // Both are batch entries; each gets a map of a different size so the call shows which one was
    // read.
    CExposureSeries first(CExposureSeries::Role::BatchEntry), second(CExposureSeries::Role::BatchEntry);
    unsigned short* firstMap = mapOf(8, 6, 1000);
    unsigned short* secondMap = mapOf(4, 3, 7000);
    ASSERT_NE(firstMap, nullptr);
    ASSERT_NE(secondMap, nullptr);
    first.SetDepthMapForTest(8, 6, firstMap);
    second.SetDepthMapForTest(4, 3, secondMap);

    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
    struct Case
    {
        CExposureSeries* series;
        int width;
        const unsigned short* map;
        int firstValue;
    };
    // Three runs of the same chain: the first series, the second, then none, which gives width 1
    // and first sample 0; the pointer is only compared when there is one.
    for (const Case& c : {Case{&first, 8, firstMap, 1000}, Case{&second, 4, secondMap, 7000},
                          Case{nullptr, 1, nullptr, 0}}) {
        RecordingRunner recorder;
        // SetStencilSource also sets what GetSourceSeries returns, as the next line checks.
        chain.SetStencilSource(c.series);
        EXPECT_EQ(chain.GetSourceSeries(), c.series);
        chain.Process(w, h, false);
        const auto calls = ChainCalls(recorder);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].depthmapwidth, c.width);
        if (c.map) EXPECT_EQ(calls[0].depthmap, c.map);
        EXPECT_EQ(calls[0].depthmapFirst, c.firstValue);
    }
}

// ---- Masks ----------------------------------------------------------------------------------------------

TEST_F(PipelineTest, MaskOperatorRestrictsTheLaterOperators)
{
    const int w = 24, h = 16;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    // Working buffers left at another size by someone else.
    MP_UI_AllocWorkBuffers(10, 10);
    MP_UI_SetCalcForceMode(0);

    // Per kernel call: the key, its source before, its destination after, whether the engine's
    // work buffers have the run's size, whether the mask buffer was all white on entry, and the
    // stored RGB image.
    struct Seen
    {
        QString key;
        Image before;
        Image after;
        bool buffersOfRunSize = false;
        bool maskAllWhite = false;
        Image stored;
    };
    std::vector<Seen> seen;
    // Left half 0, right half 0xFFFF: the left half must keep the image from before each later
    // operator.
    Image mask(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[std::size_t(y) * std::size_t(w) + std::size_t(x)] = x < w / 2 ? 0 : 0xFFFF;

    RecordingRunner recorder;
    recorder.setAction([&](const KernelCall& call, unsigned short* source, unsigned short* destination) {
        Seen s;
        s.key = call.key;
        s.before = Snapshot(source, w, h);
        // The buffers left at 10 x 10 must have been replaced by ones at 24 x 16 before the mask
        // operator runs.
        s.buffersOfRunSize = MP_GetWorkBufferRGB() && MP_GetWorkBufferWidth() == w && MP_GetWorkBufferHeight() == h;
        if (s.buffersOfRunSize) {
            const unsigned short* grey = MP_GetWorkBufferGrey1();
            s.maskAllWhite = std::all_of(grey, grey + std::size_t(w) * std::size_t(h),
                                         [](unsigned short v) { return v == 0xFFFF; });
            s.stored = Snapshot(MP_GetWorkBufferRGB(), w, h);
        }
        // Stands in for the mask kernel by writing the mask into the grey buffer; the two negative
        // operators invert.
        if (call.key == QLatin1String(kMaskLuminance) && s.buffersOfRunSize)
            std::copy(mask.begin(), mask.end(), MP_GetWorkBufferGrey1());
        else if (call.key == QLatin1String(kNegative))
            RecordingRunner::Invert(call, source, destination);
        s.after = Snapshot(destination, w, h);
        seen.push_back(s);
        return 0;
    });
    CPostProcessing chain;
    chain.Operators() = {Op(kMaskLuminance, {{0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}}),
                         Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}}),
                         Op(kNegative, {{0.7f}, {0.0f, 100.0f}, {}})};
    chain.Process(w, h, false);

    // Six calls: three grey-conversion kernels and three operators, the mask operator at index 3.
    ASSERT_EQ(seen.size(), 6u);
    ASSERT_EQ(seen[3].key, QString::fromLatin1(kMaskLuminance));
    EXPECT_TRUE(seen[3].buffersOfRunSize);
    // The mask buffer is all white when the mask operator starts, so nothing is hidden before it.
    EXPECT_TRUE(seen[3].maskAllWhite);
    // Once the chain has a mask operator every operator call runs in force mode 1; the
    // grey-conversion calls stay at 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(recorder.calls()[size_t(i)].forceMode, i < 3 ? 0 : 1) << i;

    // After the mask operator the stored image is its result; after each later operator the buffer is
    // the blend of the image before it and its result through the mask, and that becomes the stored image.
    EXPECT_EQ(seen[4].stored, seen[3].after);
    for (int i : {4, 5}) {
        SCOPED_TRACE(i);
        // Blends the operator's output with its input through the mask, then compares with what
        // the next operator received, or with the final buffer after the last one.
        Image blended = seen[size_t(i)].after;
        MP_MT_BlendRGB48ByMask(w, h, seen[size_t(i)].before.data(), blended.data(), mask.data());
        const Image next = i == 4 ? seen[5].before : Result(w, h);
        EXPECT_EQ(next, blended);
        // Left half: the image from before the operator, exactly.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t at = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(c);
                    ASSERT_EQ(next[at], seen[size_t(i)].before[at]) << x << "," << y;
                }
        // The right half changed, so the blend did let the operator through there.
        EXPECT_NE(next, seen[size_t(i)].before);
        if (i == 4) {
            EXPECT_EQ(seen[5].stored, blended);
        }
    }
    // After the run the RGB work buffer is gone and the force mode is back to 0.
    EXPECT_EQ(MP_GetWorkBufferRGB(), nullptr);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
}

// ---- Tone mapping and denoise ------------------------------------------------------------------------------

TEST_F(PipelineTest, ToneMappingPasses)
{
    const int w = 16, h = 12;
    ASSERT_TRUE(MP_isTMKernel(kToneMapping));
    // x is row 1 of the operator; with repetitions the first run gets x (1 - x) + x x^2.71
    // instead, which for 0.6 is 0.24 + 0.6 x 0.2505 ≈ 0.390.
    const float x = 0.6f;
    const std::vector<float> row7 = {0.11f, 0.22f, 0.33f};
    SPPOperator op = Op(kToneMapping, {{0.3f}, {x}, {0.5f}, {0.4f}, {0.2f}, {0.0f, 100.0f}, {}, row7});
    const float firstRow1 = x * (1.0f - x) + x * std::pow(x, 2.71f);

    struct Case
    {
        int m, d;
        std::vector<const char*> keys;
        std::vector<int> firstSlot, slotCount;
        int slotTotal;
    };
    // m extra tone-mapping runs and d = 2 five sub-passes. Progress slots: with m = 0 the single
    // run starts at 0/21 and spans 20/21; with m = 2 the first takes 18/21 and each further pass
    // 1/21, out of 25 when the sub-passes are added.
    const Case cases[] = {
        {0, 0, {kToneMapping}, {0}, {20}, 21},
        {2, 0, {kToneMapping, kToneMapping, kToneMapping}, {0, 18, 19}, {18, 1, 1}, 21},
        {2, 2,
         {kToneMapping, kToneMapping, kToneMapping, "MP_calcPixelSubSharpen", "MP_calcPixelSubDeNoiseAverage",
          "MP_calcPixelSubSharpen", "MP_calcPixelSubDeNoiseAverage", "MP_calcPixelSubSharpen"},
         {0, 18, 19, 20, 21, 22, 23, 24},
         {18, 1, 1, 1, 1, 1, 1, 1},
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m) + ", d " + std::to_string(c.d));
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
        MP_UI_SetTonemappingMultipleMode(c.m);
        MP_UI_SetTM3D(c.d);
        // Variant options 3 must reach the first run and still be set after the run.
        MP_UI_SetVariantOptions(3);
        RecordingRunner recorder;
        CPostProcessing chain;
        chain.Operators() = {op};
        chain.Process(w, h, false);
        EXPECT_EQ(MP_UI_GetVariantOptions(), 3);

        const auto calls = ChainCalls(recorder);
        ASSERT_EQ(Keys(calls), KeysOf(c.keys));
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i));
            EXPECT_EQ(calls[i].progressStep, 5);
            EXPECT_NEAR(calls[i].progressStart, float(c.firstSlot[i]) / float(c.slotTotal), 1e-6f);
            EXPECT_NEAR(calls[i].progressSpan, float(c.slotCount[i]) / float(c.slotTotal), 1e-6f);
        }
        const KernelCall& first = calls[0];
        EXPECT_EQ(first.variantOptions, 3);
        EXPECT_NEAR(first.row(1), c.m > 0 ? firstRow1 : x, 1e-6f);
        EXPECT_EQ(first.row(0), 0.3f);
        // The first run reads back only when no further pass follows it.
        EXPECT_EQ(first.download, c.m == 0 && c.d == 0);
        float previous = first.row(1);
        for (int r = 1; r <= c.m; ++r) {
            const KernelCall& repetition = calls[size_t(r)];
            SCOPED_TRACE("repetition " + std::to_string(r));
            // Each repetition halves the previous row 1 and adds 0.25: 0.390 gives 0.445, then
            // 0.473.
            EXPECT_NEAR(repetition.row(1), previous / 2.0f + 0.25f, 1e-6f);
            previous = repetition.row(1);
            // Repetitions clear rows 0, 3 and 4 and the variant word but keep row 7 as the
            // operator had it.
            EXPECT_EQ(repetition.row(0), 0.0f);
            EXPECT_EQ(repetition.row(3), 0.0f);
            EXPECT_EQ(repetition.row(4), 0.0f);
            ExpectRow(repetition, 7, row7);
            EXPECT_EQ(repetition.variantOptions, 0);
            EXPECT_TRUE(repetition.upload);     // the variant word was not 0
            EXPECT_TRUE(repetition.download);
        }
        if (c.d == 2) {
            // q = (1.7 - 0/18) x 2 = 3.4; strength a = max(0.4, 0.2).
            const float expectedRow1[] = {0.294118f, 0.294118f, 0.588235f, 0.588235f};
            for (int i = 0; i < 4; ++i) {
                const KernelCall& pass = calls[size_t(3 + i)];
                SCOPED_TRACE(pass.key.toStdString());
                // Every sub-pass gets the strength in row 0 and the operator's row 7 in its row 2.
                EXPECT_EQ(pass.row(0), 0.4f);
                EXPECT_NEAR(pass.row(1), expectedRow1[i], 1e-6f);
                ExpectRow(pass, 2, row7);
            }
            ExpectRow(calls[7], 2, row7);
            EXPECT_TRUE(calls[7].download);
        }
    }
}

TEST_F(PipelineTest, TwoPassDenoise)
{
    const int w = 16, h = 12;
    struct Case
    {
        const char* key;
        float row1;
        bool thumbnail;
        bool forceLumHdCpu;
        std::vector<const char*> keys;
        float firstShare;
        float secondRow1;
    };
    // On the main buffer each kernel runs twice, the second pass always the HD one; on the
    // thumbnail only once. firstShare is the first pass's part of the progress and secondRow1 the
    // row 1 the HD pass gets.
    const Case cases[] = {
        {kLumHD, 0.4f, false, false, {kLumHD, kLumHD}, 0.75f, 0.2f},
        {kLumUHD, 0.5f, false, false, {kLumUHD, kLumHD}, 0.75f, 0.6f},
        {kLumUHD, 1.4f, false, false, {kLumUHD, kLumHD}, 0.75f, 1.0f},
        {kLumUHD, 0.5f, false, true, {kLumUHD, kLumHD}, 0.75f, 0.6f},
        {kLumU2HD, -0.5f, false, false, {kLumU2HD, kLumHD}, 0.85f, 0.2f},
        {kLumHD, 0.4f, true, false, {kLumHD}, 1.0f, 0.0f},
        {kLumUHD, 0.5f, true, false, {kLumUHD}, 1.0f, 0.0f},
        {kLumU2HD, 0.5f, true, false, {kLumU2HD}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.thumbnail ? " thumbnail" : " main") +
                     (c.forceLumHdCpu ? ", HD on the CPU" : ""));
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, c.thumbnail).empty());
        // HD forced onto the CPU is the only case where the image must cross between the two
        // passes.
        MP_SetKernelForceCPU(kLumHD, c.forceLumHdCpu ? 1 : 0);
        // A mixed OpenCL and CPU mode, so the transfer flags are planned rather than all set.
        MP_TestRestoreCalcMode(MP_CALCMODE_OPENCL_CPU);
        RecordingRunner recorder;
        CPostProcessing chain;
        const std::vector<float> blend = {5.0f, 70.0f};
        // The blend row is row 3; it must reach the thumbnail run and the second main pass.
        chain.Operators() = {Op(c.key, {{0.6f}, {c.row1}, {0.3f}, blend, {}})};
        chain.Process(w, h, c.thumbnail);
        const auto calls = ChainCalls(recorder);
        ASSERT_EQ(Keys(calls), KeysOf(c.keys));
        if (c.thumbnail) {
            // A thumbnail run reports no progress step and uses the operator's own blend row
            // directly.
            EXPECT_EQ(calls[0].progressStep, -1);
            ExpectRow(calls[0], 3, blend);
            continue;
        }
        // The first pass reads back and the second uploads only when a non-HD first pass is
        // followed by an HD pass forced onto the CPU.
        const bool handOver = c.key != std::string(kLumHD) && c.forceLumHdCpu;
        const KernelCall& first = calls[0];
        // The first pass gets the neutral blend row {0, 100}, so the operator's blend applies
        // once, in the second pass.
        ExpectRow(first, 3, {0.0f, 100.0f});
        EXPECT_EQ(first.row(0), 0.6f);
        EXPECT_EQ(first.row(1), c.row1);
        EXPECT_EQ(first.progressStart, 0.0f);
        EXPECT_NEAR(first.progressSpan, c.firstShare, 1e-6f);
        EXPECT_TRUE(first.upload);
        EXPECT_EQ(first.download, handOver);
        const KernelCall& second = calls[1];
        ExpectRow(second, 3, blend);
        // The second pass gets a third of the strength: 0.6 x 0.33333 ≈ 0.2.
        EXPECT_NEAR(second.row(0), 0.6f * 0.33333f, 1e-6f);
        EXPECT_NEAR(second.row(1), c.secondRow1, 1e-6f);
        EXPECT_EQ(second.row(2), 0.3f);
        EXPECT_NEAR(second.progressStart, c.firstShare, 1e-6f);
        EXPECT_NEAR(second.progressSpan, 1.0f - c.firstShare, 1e-6f);
        EXPECT_EQ(second.upload, handOver);
        EXPECT_TRUE(second.download);
    }
}

TEST_F(PipelineTest, IterativeDenoise)
{
    const int w = 16, h = 12;
    struct Case
    {
        float t, row2;
        int runs;
    };
    // t = 0.01 gives 67 runs, t = 0.005 with row 2 at 0.5 gives 47, and t = 0.5 or 0 a single run.
    const Case cases[] = {{0.01f, 1.0f, 67}, {0.005f, 0.5f, 47}, {0.5f, 0.0f, 1}, {0.0f, 1.0f, 1}};
    const float k = 0.8f;
    const std::vector<float> ownRow4 = {3.0f, 40.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t) + ", row 2 " + std::to_string(c.row2));
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
        MP_TestRestoreCalcMode(MP_CALCMODE_OPENCL_CPU);   // no kernel ends on the CPU: the plan shows
        RecordingRunner recorder;
        HDRProgressTestSink sink;
        CPostProcessing chain;
        // Row 4 is the operator's blend row; it must reach only the last run.
        chain.Operators() = {Op(kLumIterHD, {{c.t}, {k}, {c.row2}, {0.25f}, ownRow4, {}})};
        chain.Process(w, h, false);
        const auto calls = ChainCalls(recorder);
        ASSERT_EQ(calls.size(), std::size_t(c.runs));
        for (int j = 1; j <= c.runs; ++j) {
            const KernelCall& run = calls[size_t(j - 1)];
            SCOPED_TRACE("run " + std::to_string(j));
            EXPECT_EQ(run.key, QString::fromLatin1(kLumIterHD));
            // Row 0 shrinks by 0.9659 per run and row 1 halves: with k = 0.8 run 2 gets 0.4 and
            // run 3 gets 0.2; rows 2 and 3 stay.
            EXPECT_NEAR(run.row(0), c.t * std::pow(0.9659, j - 1), 1e-7 + 1e-5 * c.t);
            EXPECT_NEAR(run.row(1), k * std::pow(0.5, j - 1), 1e-7);
            EXPECT_EQ(run.row(2), c.row2);
            EXPECT_EQ(run.row(3), 0.25f);
            // Earlier runs get the neutral blend row {0, 100}.
            ExpectRow(run, 4, j < c.runs ? std::vector<float>{0.0f, 100.0f} : ownRow4);
            // Run j starts at j/(runs + 1) and spans 1/(runs + 1): a single run starts at 0.5 and
            // spans 0.5.
            EXPECT_NEAR(run.progressStart, float(j) / float(c.runs + 1), 1e-5f);
            EXPECT_NEAR(run.progressSpan, 1.0f / float(c.runs + 1), 1e-6f);
            // Only the first run uploads and only the last reads back, so the image stays on the
            // device between runs.
            EXPECT_EQ(run.upload, j == 1);
            EXPECT_EQ(run.download, j == c.runs);
        }
        // One set-progress report below 1.0 per run.
        std::size_t progressAtStarts = 0;
        for (const auto& r : ProgressOf(sink, 5))
            if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.progress < 1.0f) ++progressAtStarts;
        EXPECT_EQ(progressAtStarts, std::size_t(c.runs));
    }
    // A thumbnail run: once, as it is.
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, true).empty());
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.Operators() = {Op(kLumIterHD, {{0.01f}, {k}, {1.0f}, {0.25f}, ownRow4, {}})};
    chain.Process(w, h, true);
    ASSERT_EQ(ChainCalls(recorder).size(), 1u);
    EXPECT_EQ(ChainCalls(recorder)[0].row(0), 0.01f);
}

// ---- Device planning --------------------------------------------------------------------------------------

TEST_F(PipelineTest, UploadAndReadBackArePlannedFromTheNeighbours)
{
    const int w = 16, h = 12;
    // The greyscale kernel is CPU-only and the aberration kernel is not, so transfers around the
    // aberration runs follow from these neighbours.
    ASSERT_EQ(MP_isCPUOnlyKernel(kGreyscale), 1u);
    ASSERT_EQ(MP_isCPUOnlyKernel(kAberration), 0u);
    const SPPOperator grey = Op(kGreyscale, {{0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}});
    const SPPOperator aberration = Op(kAberration, {{0.4f}, {0.5f}, {0.0f, 100.0f}, {}});
    SPPOperator off = grey;
    off.bActive = false;
    // Active in the chain but a no-op for the engine: passed over like an inactive one.
    const SPPOperator noOp = Op(kLocalContrast, {{0.5f}, {0.25f}, kFlat, {0.0f, 0.0f}, {}});
    ASSERT_FALSE(CPostProcessing::IsOperatorActive(noOp));

    struct Case
    {
        const char* what;
        std::vector<SPPOperator> ops;
        bool fallBack;                 // the first aberration run ends on the CPU
        std::vector<std::pair<bool, bool>> aberrationFlags;
    };
    // Flags are (upload, download) of the two aberration runs: the first uploads after the CPU
    // greyscale and keeps the image for its aberration neighbour, the second reads back before the
    // CPU greyscale. A fallback of the first forces the second to upload again.
    const Case cases[] = {
        {"neighbours", {grey, aberration, aberration, grey}, false, {{true, false}, {false, true}}},
        {"inactive and no-op between", {grey, aberration, off, noOp, aberration, grey}, false,
         {{true, false}, {false, true}}},
        {"first one fell back to the CPU", {grey, aberration, aberration, grey}, true, {{true, false}, {true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
        MP_TestRestoreCalcMode(MP_CALCMODE_OPENCL_CPU);
        RecordingRunner recorder;
        int aberrations = 0;
        // aberrations counts aberration calls; its post-increment lets only the first one see 0,
        // and any other aberration call resets the mode to OpenCL CPU.
        recorder.setAction([&](const KernelCall& call, unsigned short*, unsigned short*) {
            if (call.key == QLatin1String(kAberration) && aberrations++ == 0 && c.fallBack)
                MP_TestRestoreCalcMode(MP_CALCMODE_CPU);
            else if (call.key == QLatin1String(kAberration))
                MP_TestRestoreCalcMode(MP_CALCMODE_OPENCL_CPU);
            return 0;
        });
        CPostProcessing chain;
        chain.Operators() = c.ops;
        chain.Process(w, h, false);
        const auto runs = recorder.callsOf(kAberration);
        ASSERT_EQ(runs.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].upload, c.aberrationFlags[i].first);
            EXPECT_EQ(runs[i].download, c.aberrationFlags[i].second);
        }
        // The answers themselves, per operator index.
        if (c.ops.size() == 4) {
            // Indices follow {grey, aberration, aberration, grey}; the CPU-only greyscale makes
            // the previous step of index 1 and the next step of index 2 count as CPU, and the
            // answer for index 3's next step is CPU too.
            EXPECT_TRUE(chain.PreviousStepOnCpu(0));
            EXPECT_TRUE(chain.PreviousStepOnCpu(1));
            EXPECT_FALSE(chain.PreviousStepOnCpu(2));
            EXPECT_FALSE(chain.NextStepOnCpu(0));
            EXPECT_FALSE(chain.NextStepOnCpu(1));
            EXPECT_TRUE(chain.NextStepOnCpu(2));
            EXPECT_TRUE(chain.NextStepOnCpu(3));
        }
    }

    // A calc-BW step and a pre-smoothing count as the operator's last and first step.
    CPostProcessing chain;
    // Calc-BW after operator 0 and pre-smoothing before operator 2 put CPU steps on both sides of
    // operator 1.
    SPPOperator calcBw = aberration;
    calcBw.bCalcBW = true;
    SPPOperator smoothed = aberration;
    smoothed.iprecalcSmooth = 95;
    chain.Operators() = {calcBw, aberration, smoothed};
    EXPECT_TRUE(chain.PreviousStepOnCpu(1));    // bwpoint runs on the CPU
    EXPECT_TRUE(chain.NextStepOnCpu(1));        // local contrast runs on the CPU
    EXPECT_FALSE(chain.NextStepOnCpu(0));

    // An operator that first measures the image in memory (its black/white point) needs it read back.
    SPPOperator readsBw = aberration;
    readsBw.bReadBWPoint = true;
    chain.Operators() = {aberration, readsBw};
    EXPECT_TRUE(chain.NextStepOnCpu(0));
}

// Runs every kernel with upload and read-back set, whatever the pipeline planned.
int RunWithEveryTransfer(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                         int sbpp, int dbpp, MP_Params* params, int step, float start, float span, bool, bool)
{
    // The two planned flags are ignored and replaced by true, so every run uploads and reads back.
    return OpenCLManager::getInstance()->runKernel(key, width, height, source, destination, sbpp, dbpp, params, step,
                                                   start, span, true, true);
}

TEST_F(PipelineTest, DeviceChainKeepsTheImageOnTheDeviceWithTheSameResult)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 64, h = 48;
    const Image input = ColourImage(w, h);
    CPostProcessing chain;
    // Two aberration runs next to each other, so the planned flags keep the image on the device
    // between them.
    chain.Operators() = {CatalogueOp(kAberration, {{0.4f}, {0.8f}, {0.0f, 100.0f}, {}}),
                         CatalogueOp(kAberration, {{0.6f}, {0.5f}, {0.0f, 100.0f}, {}})};

    ASSERT_FALSE(Prepare(input, w, h).empty());
    // Captures output across both runs so the device the kernels used can be checked.
    testing::internal::CaptureStdout();
    std::vector<std::pair<bool, bool>> planned;
    {
        RecordingRunner recorder;
        recorder.runEngine(true);
        chain.Process(w, h, false);
        // Keeps the planned transfer flags of the resident run for the comparison below.
        for (const KernelCall& c : recorder.callsOf(kAberration)) planned.push_back({c.upload, c.download});
    }
    const Image resident = Result(w, h);

    ASSERT_FALSE(Prepare(input, w, h).empty());
    // The same input again, now with every transfer forced.
    SetModelKernelRunnerForTest(&RunWithEveryTransfer);
    chain.Process(w, h, false);
    SetModelKernelRunnerForTest(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    const Image transferred = Result(w, h);

    EXPECT_EQ(planned, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    // The console names the kernel with /OCL_CPU, showing it ran through OpenCL on the CPU device.
    EXPECT_NE(out.find("MP_calcPixelChromaticAberration/OCL_CPU"), std::string::npos) << out;
    ASSERT_EQ(resident.size(), transferred.size());
    // Keeping the image on the device must give the same samples as transferring it each time.
    EXPECT_EQ(resident, transferred);
}

// ---- Intensity blending, panorama -----------------------------------------------------------------------------

TEST_F(PipelineTest, IntensityBlending)
{
    const int w = 20, h = 16;
    struct Case
    {
        const char* what;
        float intensity;
        bool thumbnail, batch;
        bool blended;
        int extraAllocations;     // the blend copy, against a run at 0.5
    };
    // 0.5 is neutral; 0.502 blends; 0.5009 is within the threshold and does not; thumbnail and
    // batch runs do not blend but still make one more allocation than the neutral run.
    const Case cases[] = {
        {"neutral", 0.5f, false, false, false, 0},
        {"0.502", 0.502f, false, false, true, 1},
        {"within the threshold", 0.5009f, false, false, false, 0},
        {"thumbnail", 0.7f, true, false, false, 1},
        {"batch", 0.7f, false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetBatchMode(c.batch ? 1 : 0);
        // Pass 0 at 0.5 gives the baseline allocation count, pass 1 at the case's intensity the
        // count compared with it.
        long counts[2] = {0, 0};
        Image beforeChain, afterChain;
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, c.thumbnail).empty());
            FakeDock dock;
            dock.values.fGlobalIntensity = pass == 0 ? 0.5f : c.intensity;
            RecordingRunner recorder;
            recorder.setAction([&](const KernelCall& call, unsigned short* source, unsigned short* destination) {
                if (call.key == QLatin1String(kNegative)) {
                    beforeChain = Snapshot(source, w, h);
                    RecordingRunner::Invert(call, source, destination);
                    afterChain = Snapshot(destination, w, h);
                }
                return 0;
            });
            CPostProcessing chain;
            chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
            MP_TestResetAllocationCount();
            chain.Process(w, h, c.thumbnail);
            counts[pass] = MP_TestAllocationCount();
        }
        EXPECT_EQ(counts[1] - counts[0], c.extraAllocations);
        Image expected = afterChain;
        // The combine factor is 1.004 for intensity 0.502, twice the intensity in this case.
        if (c.blended) MP_MT_CombineBuffers(beforeChain.data(), expected.data(), w, h, 1.004f);
        EXPECT_EQ(Result(w, h, c.thumbnail), expected);
        if (c.blended) {
            EXPECT_NE(expected, afterChain);
        }
    }
}

TEST_F(PipelineTest, PanoramaModeIsOffForSmallBuffers)
{
    struct Case
    {
        int w, h;
        int during;
    };
    // The panorama setting reaches the kernels only when both sides are at least 500: 499 x 600
    // and 600 x 499 run with it off.
    for (const Case& c : {Case{499, 600, 0}, Case{600, 499, 0}, Case{500, 500, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // A flat grey image is enough; only the flag is checked.
        ASSERT_FALSE(Prepare(Image(std::size_t(c.w) * std::size_t(c.h) * 3, 30000), c.w, c.h).empty());
        MP_UI_SetPanoramaMode(1);
        RecordingRunner recorder;
        CPostProcessing chain;
        chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
        chain.Process(c.w, c.h, false);
        // Four calls: the three grey-conversion kernels and the negative one; each carries the
        // flag.
        ASSERT_EQ(recorder.calls().size(), 4u);
        for (const KernelCall& call : recorder.calls())
            EXPECT_EQ(call.panoramaMode, c.during) << call.key.toStdString();
        // The setting is back at 1 after the run.
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
    }
}

// ---- Finishing steps -----------------------------------------------------------------------------------------

TEST_F(PipelineTest, LuminanceBlending)
{
    const int w = 20, h = 16;
    for (float strength : {0.0f, 0.4f}) {
        SCOPED_TRACE(strength);
        // The prepared image is the original the luminance blending reads.
        const Image original = Prepare(ColourImage(w, h), w, h);
        ASSERT_FALSE(original.empty());
        FakeDock dock;
        dock.values.fLuminanceBlendIntensity = strength;
        dock.values.iLuminanceBlendMethod = 2;
        Image afterChain;
        RecordingRunner recorder;
        InvertKeyAndKeepResult(recorder, kNegative, &afterChain);
        CPostProcessing chain;
        chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
        chain.Process(w, h, false);
        Image expected = afterChain;
        // Strength 0 leaves the chain's output as it is; 0.4 blends it with the original by method
        // 2.
        if (strength > 0.0f) MP_MT_ApplyByKind(w, h, 0.4f, original.data(), expected.data(), 2);
        EXPECT_EQ(Result(w, h), expected);
        if (strength > 0.0f) {
            EXPECT_NE(expected, afterChain);
        }
    }
}

TEST_F(PipelineTest, LuminanceBlendingReadsTheDocksControls)
{
    const int w = 20, h = 16;
    const Image original = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(original.empty());
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    {
        // Suppresses the dock's console output while it is built.
        StdoutCapture quiet;
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
    }
    // The new dock becomes the services instance the pipeline reads.
    ASSERT_EQ(PostProcessingDockServices::instance(), dock.get());
    // Combo index 2 and slider value 40 must give the same blend as method 2 at strength 0.4
    // through the dock values.
    dock->LuminanceBlendCombo()->setCurrentIndex(2);
    dock->LuminanceBlendSlider()->InnerSlider()->setValue(40);
    Image afterChain;
    RecordingRunner recorder;
    InvertKeyAndKeepResult(recorder, kNegative, &afterChain);
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
    chain.Process(w, h, false);
    Image expected = afterChain;
    MP_MT_ApplyByKind(w, h, 0.4f, original.data(), expected.data(), 2);
    EXPECT_NE(expected, afterChain);
    EXPECT_EQ(Result(w, h), expected);
}

TEST_F(PipelineTest, NaturalGrain)
{
    const int w = 16, h = 12;
    // The six y values of row 4 for each of the four iNaturalGrainArea settings, at x = 0, 0.2,
    // ... 1.
    const std::vector<float> areas[4] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, 0.05f, 0.15f, 0.4f, 0.85f, 1.0f},
        {1.0f, 0.85f, 0.4f, 0.15f, 0.05f, 0.0f},
        {1.0f, 0.7f, 0.1f, 0.1f, 0.7f, 1.0f},
    };
    for (int area = 0; area < 4; ++area) {
        SCOPED_TRACE(area);
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
        FakeDock dock;
        dock.values.bNaturalGrain = true;
        dock.values.iNaturalGrainForm = 15;
        dock.values.fNaturalGrainRandom = 0.3f;
        dock.values.fNaturalGrainIso = 0.25f;
        dock.values.fNaturalGrainSize = 0.6f;
        dock.values.iNaturalGrainArea = area;
        RecordingRunner recorder;
        CPostProcessing chain;
        chain.Process(w, h, false);
        const auto grain = recorder.callsOf("MP_calcPixelAnalogGrain");
        ASSERT_EQ(grain.size(), 1u);
        const KernelCall& g = grain[0];
        EXPECT_NEAR(g.row(0), 0.88235394f, 1e-7f);   // 15/17 + 0.000001
        EXPECT_EQ(g.row(1), 0.3f);
        EXPECT_EQ(g.row(2), 0.25f);
        EXPECT_EQ(g.row(3), 0.6f);
        const std::vector<float>& y = areas[area];
        // The area curve arrives as x, y pairs with the x values fixed.
        ExpectRow(g, 4, {0.0f, y[0], 0.2f, y[1], 0.4f, y[2], 0.6f, y[3], 0.8f, y[4], 1.0f, y[5]});
        ExpectRow(g, 5, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
        ExpectRow(g, 6, {0.0f, 100.0f});
        EXPECT_TRUE(RowIsZero(g, 7));
        EXPECT_EQ(g.progressStep, 5);
        // The grain runs inside step 5, from 0.25 over 0.25.
        EXPECT_EQ(g.progressStart, 0.25f);
        EXPECT_EQ(g.progressSpan, 0.25f);
    }
    // On a thumbnail neither grain runs, even with both switched on: only the grey-conversion
    // kernels appear.
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, true).empty());
    FakeDock dock;
    dock.values.bNaturalGrain = true;
    dock.values.bFractalGrain = true;
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.Process(w, h, true);
    EXPECT_EQ(recorder.keys(), Keys({kSpectrum, kBwPoint, kLocalContrast}));
}

TEST_F(PipelineTest, FractalGrain)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    FakeDock dock;
    dock.values.bFractalGrain = true;
    dock.values.fFractalGrainIso = 0.125f;
    dock.values.fFractalGrainRandom = 0.7f;
    dock.values.fFractalGrainQuality = 0.9f;
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.Process(w, h, false);
    const auto grain = recorder.callsOf("MP_calcPixelFractalGrain");
    ASSERT_EQ(grain.size(), 1u);
    // Rows: iso, randomness, quality, then kFlat and the neutral blend row, and nothing after.
    ExpectRow(grain[0], 0, {0.125f});
    ExpectRow(grain[0], 1, {0.7f});
    ExpectRow(grain[0], 2, {0.9f});
    ExpectRow(grain[0], 3, kFlat);
    ExpectRow(grain[0], 4, {0.0f, 100.0f});
    EXPECT_TRUE(RowIsZero(grain[0], 5));
    EXPECT_EQ(grain[0].progressStep, 5);
    EXPECT_EQ(grain[0].progressStart, 0.25f);
    EXPECT_EQ(grain[0].progressSpan, 0.25f);
}

// Notes how many kernels had run when the selective painter was called.
class PainterOrderWindow : public FakePipelineMainWindow
{
public:
    explicit PainterOrderWindow(const RecordingRunner& recorder) : m_Recorder(recorder) {}
    void runSelectivePainter(unsigned short* buffer, int width, int height, const unsigned short* original,
                             int originalWidth, int originalHeight) override
    {
        // Counted before calling the base, so the number is the kernels that ran before the
        // painter.
        kernelsBefore.push_back(m_Recorder.calls().size());
        FakePipelineMainWindow::runSelectivePainter(buffer, width, height, original, originalWidth, originalHeight);
    }
    std::vector<std::size_t> kernelsBefore;

private:
    // Held by reference: the recorder must outlive the window.
    const RecordingRunner& m_Recorder;
};

TEST_F(PipelineTest, SelectivePainterRunsOnceAtItsPlace)
{
    const int w = 16, h = 12;
    struct Case
    {
        const char* what;
        bool optimizerButton;
        bool thumbnail, batch;
        int engineFlag;
        int runs;
        bool afterGrain;
    };
    // The painter runs only on a main, non-batch run with the engine flag at 1; the dock's
    // optimiser button decides whether it follows the grain or comes right after the chain's
    // operator.
    const Case cases[] = {
        {"button unchecked: after the grain", false, false, false, 1, 1, true},
        {"button checked: before the optimiser's finish", true, false, false, 1, 1, false},
        {"thumbnail", false, true, false, 1, 0, false},
        {"thumbnail, button checked", true, true, false, 1, 0, false},
        {"batch", false, false, true, 1, 0, false},
        {"batch, button checked", true, false, true, 1, 0, false},
        {"engine flag 0", false, false, false, 0, 0, false},
        {"engine flag 0, button checked", true, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, c.thumbnail).empty());
        MP_UI_SetBatchMode(c.batch ? 1 : 0);
        MP_UI_SetSelectivePainterActive(c.engineFlag);
        FakeDock dock;
        dock.values.bSelectivePainterOptimizer = c.optimizerButton;
        dock.values.bNaturalGrain = true;
        RecordingRunner recorder;
        PainterOrderWindow window(recorder);
        CPostProcessing chain;
        chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
        chain.Process(w, h, c.thumbnail);
        ASSERT_EQ(window.kernelsBefore.size(), std::size_t(c.runs));
        if (c.runs == 0) continue;
        const auto keys = recorder.keys();
        const auto grainAt = std::find(keys.begin(), keys.end(), QStringLiteral("MP_calcPixelAnalogGrain"));
        ASSERT_NE(grainAt, keys.end());
        const std::size_t grainIndex = std::size_t(grainAt - keys.begin());
        if (c.afterGrain)
            EXPECT_GT(window.kernelsBefore[0], grainIndex);
        else
            EXPECT_EQ(window.kernelsBefore[0], 4u);   // right after the chain's only operator
        ASSERT_EQ(window.painterRuns.size(), 1u);
        // The painter works on the result buffer at the run's size.
        EXPECT_EQ(window.painterRuns[0].buffer, CPostProcessing::GetResultBuffer());
        EXPECT_EQ(window.painterRuns[0].width, w);
        EXPECT_EQ(window.painterRuns[0].height, h);
    }
}

struct StencilCall
{
    // Everything the apply function received, with the stencil count read at call time.
    const SStencilBlock* block;
    unsigned short* target;
    const unsigned short* source;
    int width, height;
    std::uint32_t count;
};
// File-level because RecordStencils is registered as a plain function pointer and cannot capture.
std::vector<StencilCall> g_stencilCalls;

void RecordStencils(const SStencilBlock* block, unsigned short* target, const unsigned short* source, int width,
                    int height)
{
    // A null block records a count of 0.
    g_stencilCalls.push_back({block, target, source, width, height, block ? block->count : 0u});
    // Writes the first sample so the result comparison shows the apply function ran on the result
    // buffer.
    target[0] = 12345;   // a visible mark
}

TEST_F(PipelineTest, Stencils)
{
    const int w = 16, h = 12;
    // Two stencils but only dstx[0] set; none keeps its defaults and stands for an empty table.
    SStencilBlock two;
    two.count = 2;
    two.dstx[0] = 0.5f;
    SStencilBlock none;
    struct Case
    {
        const char* what;
        int engineFlag;
        bool window;
        const SStencilBlock* block;
        bool registered;
        int calls;
    };
    // Only a main window with a non-empty table, a registered apply function and the engine flag
    // at 1 lead to a call.
    const Case cases[] = {
        {"no main window", 1, false, nullptr, true, 0},
        {"no stencil painter", 1, true, nullptr, true, 0},
        {"two stencils", 1, true, &two, true, 1},
        {"empty table", 1, true, &none, true, 0},
        {"no apply function", 1, true, &two, false, 0},
        {"engine flag 0", 0, true, &two, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image input = Prepare(ColourImage(w, h), w, h);
        ASSERT_FALSE(input.empty());
        MP_UI_SetStencilActive(c.engineFlag);
        // Console output on, so the stencil timing line can appear.
        MP_UI_SetLogOutput(1);
        MP_RegisterStencilApplyAll(c.registered ? &RecordStencils : nullptr);
        g_stencilCalls.clear();
        std::unique_ptr<FakePipelineMainWindow> window;
        if (c.window) {
            window = std::make_unique<FakePipelineMainWindow>();
            window->stencils = c.block;
        }
        RecordingRunner recorder;
        CPostProcessing chain;
        testing::internal::CaptureStdout();
        chain.Process(w, h, false);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(g_stencilCalls.size(), std::size_t(c.calls));
        // A "%11.4f ms" timing line for the stencil step, printed whenever the engine flag is 1,
        // even when nothing was applied.
        const std::regex timed(R"(^ *[0-9]+\.[0-9]{4} ms StencilPainter\(\)$)");
        bool printed = false;
        for (const std::string& line : MP_TestLines(out)) printed = printed || std::regex_match(line, timed);
        EXPECT_EQ(printed, c.engineFlag == 1) << out;
        Image expected = input;
        // Apart from the apply function's mark the result is the plain grey conversion.
        MP_MT_GreyConversion(1, 0.0f, 0.0f, expected.data(), expected.data(), w, h);
        if (c.calls == 1) {
            EXPECT_EQ(g_stencilCalls[0].target, CPostProcessing::GetResultBuffer());
            EXPECT_EQ(g_stencilCalls[0].source, CPostProcessing::GetResultBuffer());
            EXPECT_EQ(g_stencilCalls[0].width, w);
            EXPECT_EQ(g_stencilCalls[0].height, h);
            EXPECT_EQ(g_stencilCalls[0].count, 2u);
            expected[0] = 12345;
        }
        EXPECT_EQ(Result(w, h), expected);
    }
}

TEST_F(PipelineTest, StencilsApplyWithTheEngine)
{
    // The engine's apply function as start-up installs it: the painter's one stencil is soft-copied onto the
    // grey-converted picture, reading from the picture itself.
    const int w = 16, h = 12;
    SStencilBlock one;
    one.count = 1;
    one.dstx[0] = 0.25f;
    one.dsty[0] = 0.5f;
    one.srcx[0] = 0.75f;
    one.srcy[0] = 0.25f;
    one.radius[0] = 0.25f;   // 3 px
    const Image input = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(input.empty());
    // The engine's apply function instead of the recording one.
    MP_RegisterStencilApplyAll(&MP_StencilApplyBlock);
    FakePipelineMainWindow window;
    window.stencils = &one;
    RecordingRunner recorder;
    CPostProcessing chain;
    chain.Process(w, h, false);
    Image expected = input;
    MP_MT_GreyConversion(1, 0.0f, 0.0f, expected.data(), expected.data(), w, h);
    const Image grey = expected;
    // The painter's one stencil applied by hand to the grey image, with its values in the order
    // this call takes them; the result must match exactly.
    ASSERT_EQ(MP_StencilSoftCopy(0.25f, 0.5f, 0.25f, 0.75f, 0.25f, w, h, expected.data(), expected.data()), 0);
    ASSERT_NE(expected, grey);   // the copy shows
    EXPECT_EQ(Result(w, h), expected);
}

// ---- Epilogue, main window, console ---------------------------------------------------------------------

TEST_F(PipelineTest, EpilogueAndMainWindowBookkeeping)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    // Both buffers are prepared because the test runs the same chain on the thumbnail and on the
    // main buffer.
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, true).empty());
    FakePipelineMainWindow window;
    FakePipelineStatistics statistics;
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};

    // Thumbnail: no main window, no progress, changed stays; post-processing inactive throughout.
    {
        RecordingRunner recorder;
        HDRProgressTestSink sink;
        std::vector<int> active;
        recorder.setAction([&](const KernelCall&, unsigned short*, unsigned short*) {
            active.push_back(MP_UI_GetPostProcessingActive());
            return 0;
        });
        // A thumbnail run leaves the changed flag set and post-processing inactive both during its
        // kernels and afterwards.
        chain.SetChanged(true);
        MP_UI_SetPostProcessingActive(1);
        chain.Process(w, h, true);
        EXPECT_TRUE(chain.IsChanged());
        // Stencils apply to thumbnails too; nothing else of the main window is asked.
        EXPECT_EQ(window.callNames, std::vector<QString>{"FillStencilParams"});
        EXPECT_TRUE(sink.records().isEmpty());
        ASSERT_FALSE(active.empty());
        EXPECT_TRUE(std::all_of(active.begin(), active.end(), [](int a) { return a == 0; }));
        EXPECT_EQ(MP_UI_GetPostProcessingActive(), 0);
    }

    // Main runs: bookkeeping each time, DeselectAll from the third on.
    // The stencil step (engine flag 1) asks for the painter's table after the bookkeeping.
    const std::vector<QString> plain = {"fitPreviewOnce", "enableSaveProjectAction", "countRecalculation",
                                        "updateWindowTitle", "FillStencilParams"};
    const std::vector<QString> deselecting = {"fitPreviewOnce", "enableSaveProjectAction", "countRecalculation",
                                              "timelineDeselectAll", "updateWindowTitle", "FillStencilParams"};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        window.callNames.clear();
        statistics.added.clear();
        RecordingRunner recorder;
        std::vector<int> active;
        recorder.setAction([&](const KernelCall&, unsigned short*, unsigned short*) {
            active.push_back(MP_UI_GetPostProcessingActive());
            return 0;
        });
        chain.SetChanged(true);
        // The timer brackets Process so the recorded calculation time can be bounded by the wall
        // time.
        QElapsedTimer timer;
        timer.start();
        chain.Process(w, h, false);
        const qint64 wallMs = timer.elapsed();
        // A main run clears the changed flag and leaves post-processing and calculation-running at
        // 0.
        EXPECT_FALSE(chain.IsChanged());
        EXPECT_EQ(window.callNames, run < 3 ? plain : deselecting);
        // During the main run's kernels post-processing is marked active.
        EXPECT_TRUE(std::all_of(active.begin(), active.end(), [](int a) { return a == 1; }));
        EXPECT_EQ(MP_UI_GetPostProcessingActive(), 0);
        EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);
        // One statistic per main run, m_iHighestPPCalcTime, between 0 and the wall time of the
        // run.
        ASSERT_EQ(statistics.added.size(), 1u);
        EXPECT_EQ(statistics.added[0].first, QStringLiteral("m_iHighestPPCalcTime"));
        EXPECT_GE(statistics.added[0].second, 0);
        EXPECT_LE(statistics.added[0].second, wallMs);
    }

    // A stop during the run: the refresh button comes back, locked, and the flag is cleared.
    window.callNames.clear();
    RecordingRunner recorder;
    recorder.setAction([](const KernelCall& call, unsigned short*, unsigned short*) {
        // The stop is requested while the chain's operator runs.
        if (call.key == QLatin1String(kNegative)) MP_UI_SetAbort(1);
        return 0;
    });
    chain.Process(w, h, false);
    ASSERT_GE(window.callNames.size(), 2u);
    // The last two main-window calls re-enable and lock the refresh button.
    const std::vector<QString> tail(window.callNames.end() - 2, window.callNames.end());
    EXPECT_EQ(tail, (std::vector<QString>{"setRefreshEnabled(true)", "setRefreshLock(true)"}));
    EXPECT_EQ(MP_UI_GetAbort(), 0);
    // Every main-window call, including those of the stopped run, happened on the GUI thread.
    EXPECT_TRUE(window.allOnGuiThread);
}

TEST_F(PipelineTest, ConsoleLines)
{
    const int w = 16, h = 12;
    const std::string greyHeader = "Grey Conversion ---------------------------------------------------";
    const std::string chainHeader = "Post-Processing ---------------------------------------------------";
    const std::string preHeader = "Prcoess Filmtype (Pre) --------------------------------------------";
    const std::string postHeader = "Prcoess Filmtype (Post) -------------------------------------------";
    const std::string blendHeader = "PP-Intensity Blending ---------------------------------------------";
    // Every header is 67 characters long.
    for (const std::string* header : {&greyHeader, &chainHeader, &preHeader, &postHeader, &blendHeader})
        ASSERT_EQ(header->size(), 67u) << *header;

    struct Case
    {
        const char* what;
        bool thumbnail;
        int log, dragging, filmPosition;
        float intensity;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string conversion = "ms Conversion", process = "ms Process()", hsl = "ms HSL-Blend",
                      stencil = "ms StencilPainter()", blend = "ms PP-Intensity Blending";
    // Log flag 1 prints BEGIN, END and the headers, with the film header following the film
    // position; flag 2 prints no Process() timing. Dragging and thumbnail runs keep the timings
    // but no headers; without logging only the grey header and conversion time remain; an
    // intensity away from 0.5 prints its header and timing unless dragging.
    const Case cases[] = {
        {"main, logging", false, 1, 0, 1, 0.5f,
         {"BEGIN", "END", greyHeader, conversion, chainHeader, postHeader, hsl, stencil, process},
         {preHeader, blendHeader, blend}},
        {"main, log flag 2", false, 2, 0, 0, 0.5f,
         {"BEGIN", "END", greyHeader, conversion, chainHeader, preHeader, hsl, stencil},
         {postHeader, process}},
        {"main, no logging", false, 0, 0, 1, 0.5f, {greyHeader, conversion},
         {"BEGIN", "END", chainHeader, postHeader, hsl, stencil, process}},
        {"main, dragging", false, 1, 1, 1, 0.5f, {conversion, hsl, stencil, process},
         {"BEGIN", "END", greyHeader, chainHeader, postHeader}},
        {"thumbnail, logging", true, 1, 0, 1, 0.5f, {conversion, hsl, stencil, process},
         {"BEGIN", "END", greyHeader, chainHeader, postHeader}},
        {"thumbnail, no logging", true, 0, 0, 0, 0.5f, {conversion}, {greyHeader, preHeader, hsl, process}},
        {"intensity blending", false, 0, 0, 1, 0.7f, {blendHeader, blend}, {}},
        {"intensity blending while dragging", false, 0, 1, 1, 0.7f, {}, {blendHeader, blend}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h, c.thumbnail).empty());
        MP_UI_SetLogOutput(c.log);
        MP_UI_SetSliderDragging(c.dragging);
        MP_UI_SetFilmTypePrePost(c.filmPosition);
        FakeDock dock;
        dock.values.fGlobalIntensity = c.intensity;
        RecordingRunner recorder;
        CPostProcessing chain;
        testing::internal::CaptureStdout();
        chain.Process(w, h, c.thumbnail);
        const std::string out = testing::internal::GetCapturedStdout();
        // Output is switched off again before parsing, so assertion output is not mixed in.
        MP_UI_SetLogOutput(0);
        const std::vector<std::string> lines = MP_TestLines(out);
        // Timed lines are "%11.4f ms " + text; headers and markers stand alone on their line.
        auto has = [&](const std::string& text) {
            if (text.rfind("ms ", 0) == 0) {
                // Escapes parentheses and dots so texts such as "ms Process()" match literally.
                const std::string escaped = std::regex_replace(text, std::regex(R"([().])"), R"(\$&)");
                const std::regex timed("^ *[0-9]+\\.[0-9]{4} " + escaped + "$");
                return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                    // The %11.4f field is at least 11 characters wide, so a shorter line cannot be
                    // a timing line.
                    return l.size() >= 11 + text.size() && std::regex_match(l, timed);
                });
            }
            // Headers and markers must be a whole line.
            return std::find(lines.begin(), lines.end(), text) != lines.end();
        };
        for (const std::string& text : c.present) EXPECT_TRUE(has(text)) << text << "\n" << out;
        for (const std::string& text : c.absent) EXPECT_FALSE(has(text)) << text << "\n" << out;
    }
}

// ---- Threads ------------------------------------------------------------------------------------------------

TEST_F(PipelineTest, RunOnAnotherThreadUsesTheSnapshotAndTheGuiThread)
{
    const int w = 16, h = 12;
    const Image input = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(input.empty());
    MP_UI_SetBatchMode(1);
    FakeDock dock;
    // Dock and snapshot differ in colour space (1 against 3), so the run shows which one it read.
    dock.values.iGreyColourSpace = 1;
    FakePipelineMainWindow window;
    FakePipelineStatistics statistics;
    RecordingRunner recorder;
    HDRProgressTestSink sink;
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
    SPostProcessingDockValues snapshot;
    snapshot.iGreyColourSpace = 3;
    snapshot.fGreyValueA = 0.5f;
    snapshot.fGreyValueB = 0.36f;
    snapshot.fSpectrum.fill(0.3f);
    chain.SetDockValuesSnapshot(snapshot);
    // Counts only from here, so dock queries made while setting up do not count.
    dock.valuesCalls = 0;

    // The GUI thread runs an event loop until the worker finishes, so calls queued for the main
    // window can be delivered while the run is going.
    std::unique_ptr<QThread> thread(QThread::create([&] { chain.Process(w, h, false); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    // Delivers anything queued after the loop ended.
    QCoreApplication::processEvents();

    EXPECT_EQ(dock.valuesCalls, 0);
    // Two black/white calls, the pattern of the snapshot's colour space 3, not of the dock's 1.
    ASSERT_EQ(recorder.keys(), Keys({kSpectrum, kBwPoint, kLocalContrast, kBwPoint, kNegative}));
    for (const KernelCall& c : recorder.calls()) EXPECT_FALSE(c.onGuiThread) << c.key.toStdString();
    // Spectrum 0.3 from the snapshot arrives as 1 - 0.3 = 0.7; row 1 of the contrast is 0.25 -
    // 0.25 x sqrt(0.36) = 0.1.
    EXPECT_FLOAT_EQ(recorder.calls()[0].row(0), 0.7f);
    EXPECT_NEAR(recorder.calls()[2].row(1), 0.1f, 1e-6f);
    EXPECT_EQ(chain.GetFactorA(), 0.5f);
    EXPECT_EQ(chain.GetFactorB(), 0.36f);
    // The same bookkeeping as a main run on the GUI thread, made from the worker.
    EXPECT_EQ(window.callNames,
              (std::vector<QString>{"fitPreviewOnce", "enableSaveProjectAction", "countRecalculation",
                                    "updateWindowTitle", "FillStencilParams"}));
    EXPECT_TRUE(window.allOnGuiThread);
    EXPECT_EQ(statistics.added.size(), 1u);
    EXPECT_FALSE(chain.IsChanged());
}

// ---- Failures --------------------------------------------------------------------------------------------------

TEST_F(PipelineTest, TheImageIsCopiedOnlyWhereOriginalBlendingReadsIt)
{
    struct Case
    {
        const char* what;
        float luminanceBlending;
        bool blendOperator;
        long copies;   // image-sized blocks of the run
    };
    // One copy of the image serves both readers; without either nothing is copied.
    const Case cases[] = {
        {"neither", 0.0f, false, 0},
        {"luminance blending", 0.4f, false, 1},
        {"an original-blend operator", 0.0f, true, 1},
        {"both", 0.4f, true, 1},
    };
    const int w = 16, h = 12;
    // One recorder for all cases, cleared before each run.
    RecordingRunner recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
        FakeDock dock;
        dock.values.fLuminanceBlendIntensity = c.luminanceBlending;
        CPostProcessing chain;
        chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
        if (c.blendOperator) chain.Operators().push_back(Op(kOriginalBlend, {{0.3f}, kFlat, {0.0f, 100.0f}, {}}));
        recorder.clear();
        MP_TestResetAllocationCount();
        chain.Process(w, h, false);
        // The fake runner allocates nothing: every allocation of the run is the pipeline's own copy.
        EXPECT_EQ(MP_TestAllocationCount(), c.copies);
        EXPECT_EQ(recorder.callsOf(kOriginalBlend).size(), c.blendOperator ? 1u : 0u);
    }
}

// The detail recovery through the real engine: the run hands it the copy of the image taken at the start as its
// unprocessed image and the darkened working image as its current one. The same step given the current image
// as both gives another result (the current image back), so what it wrote came from the copy.
TEST_F(PipelineTest, DetailRecoveryReadsTheStartOfRunCopy)
{
    // Built from the catalogue so the operator carries the definition's flags.
    const char* const recover = "MP_calcPixelDeNoiseRecover";
    const int w = 48, h = 32;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    // The CPU only, so both the run and the check below go through the CPU kernels.
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}}),
                         CatalogueOp(recover, {{1.0f}, {1.0f}, kFlat, {0.0f, 100.0f}, {}})};
    Image current, unprocessed, recovered, fromCurrent;
    int recoveries = 0;
    {
        RecordingRunner recorder;
        recorder.runEngine(true);
        // Actions run after the engine: the inversion's destination is the current image the recovery reads.
        recorder.setAction([&](const KernelCall& call, unsigned short* source, unsigned short* destination) {
            // After the engine ran the inversion, its destination holds the current image.
            if (call.key == QLatin1String(kNegative)) current = Snapshot(destination, w, h);
            if (call.key != QLatin1String(recover)) return 0;
            ++recoveries;
            // The recovery reads from a separate source, the copy, and writes to the current
            // image.
            EXPECT_NE(source, destination);
            unprocessed = Snapshot(source, w, h);
            recovered = Snapshot(destination, w, h);
            // The same record, with the current image in both places.
            auto p = std::make_unique<MP_Params>();
            std::memset(p.get(), 0, sizeof(MP_Params));
            for (int r = 0; r < 11; ++r)
                for (int i = 0; i < 256; ++i) p->p[r][i] = call.row(r, i);
            p->loopstep = call.loopstep;
            p->previewscalingfactor = call.previewscalingfactor;
            MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
            p->kernel_exponent = MP_UI_GetKernelExponent();
            // Source and destination both start as the current image.
            Image a = current;
            fromCurrent = current;
            EXPECT_EQ(OpenCLManager::getInstance()->runKernel(recover, w, h, a.data(), fromCurrent.data(), 6, 6,
                                                              p.get(), -1, 0.0f, 1.0f, true, true),
                      0);
            return 0;
        });
        chain.Process(w, h, false);
    }
    ASSERT_EQ(recoveries, 1);
    ASSERT_FALSE(current.empty());
    EXPECT_NE(unprocessed, current);   // the copy is not the darkened image
    EXPECT_NE(recovered, current);     // the recovery moved pixels towards the copy's luminance
    EXPECT_NE(recovered, fromCurrent);
    // Given the current image twice the step returns it (up to the 16-bit round trip).
    for (std::size_t i = 0; i < current.size(); ++i)
        ASSERT_LE(std::abs(int(fromCurrent[i]) - int(current[i])), 1) << "sample " << i;
}

TEST_F(PipelineTest, FailedOriginalCopySkipsWhatNeedsIt)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    FakeDock dock;
    dock.values.fLuminanceBlendIntensity = 0.4f;
    dock.values.iLuminanceBlendMethod = 2;
    Image afterChain;
    RecordingRunner recorder;
    InvertKeyAndKeepResult(recorder, kNegative, &afterChain);
    CPostProcessing chain;
    chain.Operators() = {Op(kOriginalBlend, {{0.3f}, kFlat, {0.0f, 100.0f}, {}}),
                         Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};
    // The second argument selects the allocation by zero-based position.
    MP_TestFailAllocations(1, 0);   // the original copy is the run's first allocation
    chain.Process(w, h, false);
    // Later runs of this test allocate normally again.
    MP_TestFailAllocations(0, 0);
    // The original-blend operator is left out; the negative one still runs.
    EXPECT_EQ(Keys(ChainCalls(recorder)), Keys({kNegative}));
    EXPECT_EQ(Result(w, h), afterChain);   // no luminance blending

    // With the copy the blend operator reads it.
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    recorder.clear();
    chain.Process(w, h, false);
    const auto blends = recorder.callsOf(kOriginalBlend);
    ASSERT_EQ(blends.size(), 1u);
    // With the copy, the blend operator reads the copy and writes to the result buffer.
    EXPECT_NE(blends[0].source, blends[0].destination);
    EXPECT_EQ(blends[0].destination, CPostProcessing::GetResultBuffer());
}

TEST_F(PipelineTest, FailedBlendCopySkipsOnlyTheIntensityBlending)
{
    const int w = 16, h = 12;
    FakeDock dock;
    dock.values.fGlobalIntensity = 0.7f;
    dock.values.fLuminanceBlendIntensity = 0.4f;
    dock.values.iLuminanceBlendMethod = 2;
    Image original, afterChain;
    long allocationsBeforeChain = 0;
    RecordingRunner recorder;
    recorder.setAction([&](const KernelCall& call, unsigned short* source, unsigned short* destination) {
        if (call.key == QLatin1String(kNegative)) {
            // The count when the chain's operator runs is the number of allocations made before
            // the chain.
            allocationsBeforeChain = MP_TestAllocationCount();
            RecordingRunner::Invert(call, source, destination);
            afterChain = Snapshot(destination, w, h);
        }
        return 0;
    });
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}})};

    // A first run finds the blend copy: the last allocation before the chain.
    original = Prepare(ColourImage(w, h), w, h);
    ASSERT_FALSE(original.empty());
    MP_TestResetAllocationCount();
    chain.Process(w, h, false);
    // At least two: the original copy and the blend copy.
    ASSERT_GE(allocationsBeforeChain, 2);

    original = Prepare(ColourImage(w, h), w, h);
    MP_TestResetAllocationCount();
    // Refuses the allocation at position count - 1, the last one the first run made before the
    // chain.
    MP_TestFailAllocations(1, int(allocationsBeforeChain) - 1);
    chain.Process(w, h, false);
    MP_TestFailAllocations(0, 0);
    Image expected = afterChain;
    // The luminance blending still applies; only the intensity blending at 0.7 is missing.
    MP_MT_ApplyByKind(w, h, 0.4f, original.data(), expected.data(), 2);
    EXPECT_EQ(Result(w, h), expected);
}

TEST_F(PipelineTest, KernelErrorsDoNotStopTheChain)
{
    const int w = 16, h = 12;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    FakePipelineStatistics statistics;
    RecordingRunner recorder;
    recorder.setAction([](const KernelCall& call, unsigned short*, unsigned short*) {
        // A failure code from the first operator.
        return call.key == QLatin1String(kNegative) ? -1 : 0;
    });
    CPostProcessing chain;
    chain.Operators() = {Op(kNegative, {{0.5f}, {0.0f, 100.0f}, {}}),
                         Op(kGreyscale, {{0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}})};
    chain.SetChanged(true);
    chain.Process(w, h, false);
    // The second operator still runs, and the run finishes its bookkeeping and clears its flags as
    // usual.
    EXPECT_EQ(Keys(ChainCalls(recorder)), Keys({kNegative, kGreyscale}));
    EXPECT_FALSE(chain.IsChanged());
    EXPECT_EQ(statistics.added.size(), 1u);
    EXPECT_EQ(MP_UI_GetPostProcessingActive(), 0);
    EXPECT_EQ(MP_UI_GetCalculationRunning(), 0);
}

// ---- Failed operators are marked ----------------------------------------------------------------------------

constexpr const char* kBokeh = "MP_calcPixelBokehBlur";
// The refusing runner refuses this kernel's memory below.
constexpr const char* kGauss = "MP_calcPixelGaussSmooth";

// An operator whose texture slot is empty and one whose memory is refused are left out and marked with their
// reason; the operators around them are applied as if the two were not in the chain; the dock hears of it once
// per main run and never from a thumbnail run.
TEST_F(PipelineTest, FailedOperatorsAreMarkedAndTheChainGoesOn)
{
    const int w = 40, h = 30;
    const Image input = ColourImage(w, h);
    // The CPU only, so both chains run the real CPU kernels.
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_FreeTexture(68);   // the first bokeh shape
    const SPPOperator negative = CatalogueOp(kNegative, {{0.0f, 100.0f}, {}});
    const SPPOperator bokeh = CatalogueOp(kBokeh, {{0.0f}, {0.5f}, {0.5f}, {0.25f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}});
    const SPPOperator gauss = CatalogueOp(kGauss, {{0.3f}, {0.0f, 100.0f}, {}});
    const SPPOperator grey = CatalogueOp(kGreyscale, {{0.9f}, {0.2f}, {0.5f}, {0.4f}, {0.5f}, {0.7f}, {0.0f, 100.0f}, {}});
    FakeDock dock;

    // The reference: the chain with only the two operators that can succeed.
    CPostProcessing applied;
    applied.Operators() = {negative, grey};
    ASSERT_FALSE(Prepare(input, w, h).empty());
    applied.Process(w, h, false);
    const Image expected = Result(w, h);

    CPostProcessing chain;
    chain.Operators() = {negative, bokeh, gauss, grey};
    RefusingRunner refusing(kGauss);
    // Two recalculations: marks and the single report must come back the same each time.
    for (int recalculation = 0; recalculation < 2; ++recalculation) {
        SCOPED_TRACE(recalculation);
        dock.failureReports.clear();
        ASSERT_FALSE(Prepare(input, w, h).empty());
        chain.Process(w, h, false);
        EXPECT_EQ(Result(w, h), expected);
        std::vector<qint32> marks;
        for (const SPPOperator& op : chain.Operators()) marks.push_back(op.iLastFailure);
        EXPECT_EQ(marks, (std::vector<qint32>{ePPApplied, ePPTextureMissing, ePPOutOfMemory, ePPApplied}));
        EXPECT_EQ(dock.failureReports, (std::vector<const CPostProcessing*>{&chain}));
    }

    // A thumbnail run neither marks nor reports; a main run without the failures takes the marks away.
    dock.failureReports.clear();
    // Nothing is refused any more, and the texture is filled with 200 so the bokeh has a shape to
    // use.
    refusing.refuse(nullptr);
    MP_AllocTexture(68, 8, 8, 6, 0);
    ASSERT_NE(MP_GetTextureData(68), nullptr);
    std::memset(MP_GetTextureData(68), 200, 8 * 8 * 6);
    ASSERT_FALSE(Prepare(input, w, h, true).empty());
    chain.Process(w, h, true);
    EXPECT_TRUE(dock.failureReports.empty());
    // The thumbnail run left the mark of the last main run in place.
    EXPECT_EQ(chain.Operators()[1].iLastFailure, ePPTextureMissing);
    ASSERT_FALSE(Prepare(input, w, h).empty());
    chain.Process(w, h, false);
    for (const SPPOperator& op : chain.Operators()) EXPECT_EQ(op.iLastFailure, ePPApplied) << op.sKernel.toStdString();
    EXPECT_EQ(dock.failureReports.size(), 1u);
    // With bokeh and Gauss applied the result differs from the reference.
    EXPECT_NE(Result(w, h), expected);
    // The texture is freed again at the end of the test.
    MP_FreeTexture(68);
}

// Any other failure code reads "could not be calculated"; an operator switched off loses its mark.
TEST_F(PipelineTest, OtherFailuresAndSwitchedOffOperators)
{
    const int w = 16, h = 12;
    FakeDock dock;
    RecordingRunner recorder;
    recorder.setAction([](const KernelCall& call, unsigned short*, unsigned short*) {
        return call.key == QLatin1String(kNegative) ? MP_NODRIVER : 0;
    });
    CPostProcessing chain;
    // Kinds given explicitly, a combo and a geometry row.
    chain.Operators() = {Op(kNegative, {{0.0f, 100.0f}, {}}, {eCOMBO, eGEO})};
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    chain.Process(w, h, false);
    EXPECT_EQ(chain.Operators()[0].iLastFailure, ePPNotCalculated);
    chain.Operators()[0].bActive = false;
    ASSERT_FALSE(Prepare(ColourImage(w, h), w, h).empty());
    chain.Process(w, h, false);
    EXPECT_EQ(chain.Operators()[0].iLastFailure, ePPApplied);
    // One report per main run, including the run that cleared the mark.
    EXPECT_EQ(dock.failureReports.size(), 2u);
}

// ---- Thumbnail and main run agree -----------------------------------------------------------------------------

TEST_F(PipelineTest, ThumbnailRunEqualsMainRunOfTheSameSize)
{
    const int w = 40, h = 30;
    const Image input = ColourImage(w, h);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    CPostProcessing chain;
    SPPOperator contrast = CatalogueOp(kLocalContrast, {{0.2f}, {0.8f}, kFlat, {0.0f, 100.0f}, {}});
    // Pre-smoothing, an automatic black/white point, a mask and calc-BW: extra steps that have to
    // behave the same on both buffers.
    contrast.iprecalcSmooth = 95;
    SPPOperator automatic = CatalogueOp("MP_calcPixelautomaticbwpoint", {{0.0f, 100.0f}, {}});
    SPPOperator mask = CatalogueOp(kMaskLuminance, {{0.5f}, {0.3f}, {0.5f}, {0.5f}, {0.5f}, {0.0f, 100.0f}, {}});
    SPPOperator negative = CatalogueOp(kNegative, {{0.0f, 100.0f}, {}});
    negative.bCalcBW = true;
    SPPOperator grey = CatalogueOp(kGreyscale, {{0.9f}, {0.2f}, {0.5f}, {0.4f}, {0.5f}, {0.7f}, {0.0f, 100.0f}, {}});
    chain.Operators() = {contrast, automatic, grey, mask, negative};
    FakeDock dock;
    // Dock and chain settings that change the grey conversion, so both runs share them.
    dock.values.iGreyColourSpace = 2;
    chain.SetFactorA(0.3f);

    ASSERT_FALSE(Prepare(input, w, h, true).empty());
    chain.Process(w, h, true);
    const Image thumbnail = Result(w, h, true);
    ASSERT_FALSE(Prepare(input, w, h).empty());
    chain.Process(w, h, false);
    const Image main = Result(w, h);
    ASSERT_EQ(thumbnail.size(), main.size());
    EXPECT_EQ(thumbnail, main);
    EXPECT_NE(main, input);
}

TEST_F(PipelineTest, GrainIsTheSameWhateverTheRandomGeneratorHeldBefore)
{
    // The grain hashes the engine's global random seed into its noise, and any earlier operator or a draw of
    // the grain dock moves that seed: every run starts the generator afresh, so a preview, the full-size
    // result and a reopened project show the same grain.
    const int w = 40, h = 30;
    const Image input = ColourImage(w, h);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    CPostProcessing chain;
    chain.Operators() = {CatalogueOp("MP_calcPixelAddGrain", {{0.6f}, {0.1f}, kFlat, {0.0f, 100.0f}, {}})};
    std::vector<Image> results;
    // Three different seeds left in the generator before each run, one of them the generator's
    // start value.
    for (const int seed : {1, 987654321, int(MP_RandomStartSeed)}) {
        SCOPED_TRACE(seed);
        ASSERT_FALSE(Prepare(input, w, h).empty());
        MP_SetRandomSeed(seed);
        chain.Process(w, h, false);
        results.push_back(Result(w, h));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);

    // The fixture would show a grain that followed the seed: the driver called on its own, outside the run
    // entry, reads the seed it finds and differs.
    const MP_DriverFn addGrain = MP_GetDriver("MP_calcPixelAddGrain");
    ASSERT_NE(addGrain, nullptr);
    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));
    // A record with rows 0-3 as the operator above, p[3][1] = 100 giving the {0, 100} row.
    record->previewscalingfactor = 1.0f;
    record->p[0][0] = 0.6f;
    record->p[1][0] = 0.1f;
    std::copy(kFlat.begin(), kFlat.end(), record->p[2]);
    record->p[3][1] = 100.0f;
    Image one = input, other = input, dispatched = input;
    MP_SetRandomSeed(1);
    // Called directly, the driver reads the seed it finds, so two seeds give different grain.
    ASSERT_EQ(addGrain(w, h, one.data(), one.data(), 6, 6, record.get()), MP_SUCCESS);
    MP_SetRandomSeed(987654321);
    ASSERT_EQ(addGrain(w, h, other.data(), other.data(), 6, 6, record.get()), MP_SUCCESS);
    // Through the run entry the seed left behind does not reach it: the generator's start state does.
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelAddGrain", w, h, dispatched.data(), dispatched.data(), 6, 6,
                                  record.get(), -1, 0.0f, 1.0f),
              MP_SUCCESS);
    // Resetting to the start seed and calling the driver directly gives what the run entry
    // produced.
    MP_SetRandomSeed(int(MP_RandomStartSeed));
    Image fromStart = input;
    ASSERT_EQ(addGrain(w, h, fromStart.data(), fromStart.data(), 6, 6, record.get()), MP_SUCCESS);
    EXPECT_NE(one, other);
    EXPECT_EQ(dispatched, fromStart);
}

}  // namespace
