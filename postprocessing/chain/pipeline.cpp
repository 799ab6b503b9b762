// The processing pipeline: grey conversion, the operator chain and the finishing steps.
//
// Every image operation is one kernel run through RunKernel (the replaceable kernel runner) with a fresh
// record, or one call of a tonal engine routine on the buffer in memory. The upload and read-back flags of
// consecutive kernels are planned from the neighbouring operators, so a run of device kernels keeps its
// image on the device; RunKernel forces the upload again whenever a kernel ended on the CPU.

#include "post_processing.h"

#include "chain_steps.h"
#include "exposure_series.h"
#include "failure_cause.h"
#include "kernel_traits.h"
#include "log.h"
#include "main_window_services.h"
#include "mask_helpers.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "options_window_services.h"
#include "progress.h"
#include "run_rows.h"
#include "stencil_block.h"
#include "statistics.h"
#include "statistics_services.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

using namespace pp_rows;

namespace {

// The pre-smoothing's curve lowers the effect on the brightest tones a little.
constexpr float kSmoothingCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 1.0f};

// Grain area curves: y values at x 0, 0.2 ... 1.0 (all tones, shadows, highlights, both ends).
constexpr float kGrainAreaCurves[4][6] = {
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.05f, 0.15f, 0.4f, 0.85f, 1.0f},
    {1.0f, 0.85f, 0.4f, 0.15f, 0.05f, 0.0f},
    {1.0f, 0.7f, 0.1f, 0.1f, 0.7f, 1.0f},
};

constexpr const char* kColorSpectrum = "MP_calcPixelColorSpectrum";
constexpr const char* kBwPoint = "MP_calcPixelbwpoint";
constexpr const char* kLocalContrast = "MP_calcPixelLocalContrast";
constexpr const char* kDeNoiseLumHD = "MP_calcPixelDeNoiseLumHD";
constexpr const char* kDeNoiseLumUHD = "MP_calcPixelDeNoiseLumUHD";
constexpr const char* kDeNoiseLumU2HD = "MP_calcPixelDeNoiseLumU2HD";
constexpr const char* kDeNoiseLumIterHD = "MP_calcPixelDeNoiseLumIterHD";
constexpr const char* kSubSharpen = "MP_calcPixelSubSharpen";
constexpr const char* kSubDeNoiseAverage = "MP_calcPixelSubDeNoiseAverage";
constexpr const char* kAnalogGrain = "MP_calcPixelAnalogGrain";
constexpr const char* kFractalGrain = "MP_calcPixelFractalGrain";

using Row = std::array<float, MP_MAX_PARAMETERSETS>;

void SetRow(MP_Params* params, int row, const Row& values)
{
    std::copy(values.begin(), values.end(), params->p[row]);
}

void ClearAllRows(MP_Params* params)
{
    for (int r = 0; r < MP_MAX_PARAMETER; ++r) ClearRow(params, r);
}

bool RunsOnCpu(const char* key)
{
    return MP_isCPUOnlyKernel(key) != 0;
}

// The operator's parameters as engine rows; the record has MP_MAX_PARAMETER rows, later parameters are
// not handed to the engine.
std::vector<Row> StagingRows(const SPPOperator& op)
{
    const int count = std::min(op.ParameterCount(), MP_MAX_PARAMETER);
    std::vector<Row> rows(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        std::copy(std::begin(op.parameters[size_t(k)].pfValues), std::end(op.parameters[size_t(k)].pfValues),
                  rows[size_t(k)].begin());
    return rows;
}

// Staging row k, or an all-zero row when the operator has no such parameter.
const Row& StagingRow(const std::vector<Row>& staging, int k)
{
    static const Row kZeroRow{};
    return (k >= 0 && k < int(staging.size())) ? staging[size_t(k)] : kZeroRow;
}

// What the user is told about an operator whose runs returned result (0: applied): the engine's note of why
// it failed, where it made one.
EOperatorFailure FailureOf(int result)
{
    if (result >= 0) return ePPApplied;
    switch (MP_GetFailureCause()) {
    case MP_CAUSE_TEXTURE_MISSING: return ePPTextureMissing;
    case MP_CAUSE_OUT_OF_MEMORY: return ePPOutOfMemory;
    default: return ePPNotCalculated;
    }
}

const char* FailureLogText(EOperatorFailure failure)
{
    switch (failure) {
    case ePPTextureMissing: return "texture missing";
    case ePPOutOfMemory: return "not enough memory";
    default: return "could not be calculated";
    }
}

// Engine copies of the work buffer, freed with the run.
struct EngineBlock
{
    unsigned short* data = nullptr;
    ~EngineBlock() { MP_Free(data); }
    void reset()
    {
        MP_Free(data);
        data = nullptr;
    }
};

unsigned short* CopyOfBuffer(const unsigned short* buffer, int w, int h)
{
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 3 * sizeof(unsigned short);
    auto* copy = static_cast<unsigned short*>(MP_Malloc(bytes));
    if (copy) std::memcpy(copy, buffer, bytes);
    return copy;
}

// Tone-mapping operators: the first pass, m weaker repetitions and, with a 3-D value d, d pairs of sharpen
// and denoise passes and a last sharpen pass. In a main run the operator's span is cut into 2d + 21 slots.
template <class Run>
void RunToneMappingPasses(const char* key, MP_Params* p, const std::vector<Row>& staging, bool mainRun, float start,
                          float span, bool upload, bool download, Run&& run)
{
    const int m = MP_UI_GetTonemappingMultipleMode();
    const int d = MP_UI_GetTM3D();
    const float slot = span / float(2 * d + 21);
    const int step = mainRun ? 5 : -1;
    const float strength = MP_fmax(p->p[3][0], p->p[4][0]);
    if (m > 0) {
        const float x = p->p[1][0];
        p->p[1][0] = x * (1.0f - x) + x * powf(x, 2.71f);
    }
    run(key, p, step, start, slot * float(20 - m), upload, (d > 0 || m != 0) ? false : download);

    // The repetitions run with the plain variant; the word goes back afterwards.
    const int variantOptions = MP_UI_GetVariantOptions();
    MP_UI_SetVariantOptions(0);
    const bool keep = variantOptions != 0;
    for (int r = 1; r <= m; ++r) {
        p->p[0][0] = 0.0f;
        p->p[1][0] = p->p[1][0] * 0.5f + 0.25f;
        p->p[3][0] = 0.0f;
        p->p[4][0] = 0.0f;
        SetRow(p, 7, StagingRow(staging, 7));
        const bool readBack = keep || (r == m && download && d == 0);
        run(key, p, step, start + slot * float(19 - m + r), slot, keep, readBack);
    }
    MP_UI_SetVariantOptions(variantOptions);

    if (d > 0) {
        const float q = (1.7f - float(d - 2) / 18.0f) * float(d);
        int slotIndex = 20;
        for (int c = 1; c <= d; ++c) {
            p->p[0][0] = strength;
            p->p[1][0] = float(c) / q;
            SetRow(p, 2, StagingRow(staging, 7));
            run(kSubSharpen, p, step, start + slot * float(slotIndex++), slot, keep, keep);
            SetRow(p, 2, StagingRow(staging, 7));
            run(kSubDeNoiseAverage, p, step, start + slot * float(slotIndex++), slot, keep, keep);
        }
        SetRow(p, 2, StagingRow(staging, 7));
        run(kSubSharpen, p, step, start + slot * float(slotIndex), slot, keep, keep || download);
    }
}

// The iterative denoise of a main run: i passes of falling strength, as many as keep the strength above
// 0.001 (at most row 2 x 199 + 1, at least one); each pass but the last is blended plainly.
template <class Run>
void RunIterativeDeNoise(const char* key, MP_Params* p, float start, float span, bool upload, bool download,
                         Run&& run)
{
    const float t = p->p[0][0];
    const float most = p->p[2][0] * 199.0f + 1.0f;
    // The row comes from a preset file: a NaN or absurd value must not turn into an undefined integer.
    const int n = std::isfinite(most) ? int(std::clamp(most, 1.0f, 1000000.0f)) : 1;
    int iterations = 1;
    float value = t;
    for (int j = 1; j <= n && value > 0.001f; ++j) {
        iterations = j;
        value *= 0.9659f;
    }
    const float k = p->p[1][0];
    const auto saved = std::make_unique<MP_Params>(*p);
    const float share = span / float(iterations + 1);
    for (int j = 1; j <= iterations; ++j) {
        *p = *saved;
        p->p[0][0] = t * powf(0.9659f, float(j - 1));
        p->p[1][0] = k * powf(0.5f, float(j - 1));
        if (j < iterations) SetRow(p, 4, {0.0f, 100.0f});
        const float at = start + float(j) * share;
        run(key, p, 5, at, share, j == 1 ? upload : false, j == iterations ? download : false);
        HDRProgressThread::SetStepProgress(5, at);
    }
}

}  // namespace

void CPostProcessing::ReadDockOverrides()
{
    // The dock "exists" for a run on another thread when its values were stored for that thread; without
    // them the chain keeps its own values rather than taking the defaults of a dock that was never read.
    const bool haveDock = IsGuiThread() ? PostProcessingDockServices::instance() != nullptr : m_bHasDockSnapshot;
    if (!haveDock) return;
    const SPostProcessingDockValues values = StepValues();
    m_FactorA = values.fGreyValueA;
    m_FactorB = values.fGreyValueB;
    m_FilmType = values.iFilmType;
    m_FilmValue1 = values.fFilmIntensity;
    m_FilmValue2 = values.fFilmGraining;
}

bool CPostProcessing::IsOperatorActive(const SPPOperator& op)
{
    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));
    const int count = std::min(op.ParameterCount(), MP_MAX_PARAMETER);
    for (int k = 0; k < count; ++k)
        std::copy(std::begin(op.parameters[size_t(k)].pfValues), std::end(op.parameters[size_t(k)].pfValues),
                  record->p[k]);
    const QByteArray key = op.sKernel.toUtf8();
    return MP_isKernelActive(key.constData(), record.get()) != 0;
}

bool CPostProcessing::PreviousStepOnCpu(int index) const
{
    for (int i = std::min(index, GetOperatorCount()) - 1; i >= 0; --i) {
        const SPPOperator& op = m_Operators[size_t(i)];
        if (!op.bActive) continue;
        if (op.bCalcBW) return RunsOnCpu(kBwPoint);
        if (IsOperatorActive(op)) return RunsOnCpu(op.sKernel.toUtf8().constData());
        if (op.iprecalcSmooth > 0) return RunsOnCpu(kLocalContrast);
    }
    return true;
}

bool CPostProcessing::NextStepOnCpu(int index) const
{
    for (int i = std::max(index + 1, 0); i < GetOperatorCount(); ++i) {
        const SPPOperator& op = m_Operators[size_t(i)];
        if (!op.bActive) continue;
        // Its first act measures the black/white point of the image in memory: read back before it.
        if (op.bReadBWPoint) return true;
        if (op.iprecalcSmooth > 0) return RunsOnCpu(kLocalContrast);
        if (IsOperatorActive(op)) return RunsOnCpu(op.sKernel.toUtf8().constData());
        if (op.bCalcBW) return RunsOnCpu(kBwPoint);
    }
    return true;
}

void CPostProcessing::Process(int sourceWidth, int sourceHeight, bool thumbnail)
{
    // ---- Prologue ----
    unsigned short* buffer = thumbnail ? GetThumbnailBuffer() : GetResultBuffer();
    const QSize size = thumbnail ? GetThumbnailSize() : GetResultSize();
    if (!buffer || size.width() <= 0 || size.height() <= 0) return;
    const int w = size.width();
    const int h = size.height();
    const bool mainRun = !thumbnail;

    // One snapshot of the dock for the whole run: the assistant steps read it through StepValues().
    m_RunValues = TakeDockValues();
    m_bInRun = true;
    m_bUploadNext = false;
    const SPostProcessingDockValues values = m_RunValues;

    // Every run starts the engine's random generator afresh: a grain that reads it gives the preview, the
    // full-size result and a reopened project the same picture, whatever ran before.
    MP_ResetRandomSeeds();

    MP_UI_SetPostProcessingActive(mainRun ? 1 : 0);
    if (mainRun) {
        if (Logging() && !Dragging()) LogPrintf("BEGIN\n");
        MP_ClearBuffer();
        MP_UI_SetCalculationRunning(1);
        MP_UI_SetAbort(0);
        OnGuiThread(
            [] {
                MainWindowServices* window = MainWindowServices::instance();
                if (!window) return;
                window->fitPreviewOnce();
                window->enableSaveProjectAction();
                if (window->countRecalculation() > 2) window->timelineDeselectAll();
                window->updateWindowTitle();
            },
            false);
    }

    ReadDockOverrides();

    const int panoramaMode = MP_UI_GetPanoramaMode();
    if (w < 500 || h < 500) MP_UI_SetPanoramaMode(0);

    const double startTime = MP_GetTimestamp();
    const bool intensityBlending = std::fabs(values.fGlobalIntensity - 0.5f) > 0.001f;

    // The image as it enters the run serves the original-blend operators and the final luminance blending
    // only: a run with neither does without the copy, which is as large as the image.
    bool needOriginal = values.fLuminanceBlendIntensity > 0.0f;
    for (const SPPOperator& op : m_Operators)
        if (op.bActive && MP_isOriginalBlendKernel(op.sKernel.toUtf8().constData())) needOriginal = true;
    EngineBlock original;
    if (needOriginal) {
        original.data = CopyOfBuffer(buffer, w, h);
        if (!original.data)
            LogPrintf("Post-processing: no memory for the original image; luminance blending is skipped\n");
    }
    // The engine's luminance weights must be the options' before the first kernel reads them. A starter that
    // applied them just before handing the run to its thread spares the wait for the GUI thread, which may
    // itself be waiting for this run to end.
    if (IsGuiThread() || !m_bLuminanceWeightsApplied)
        OnGuiThread(
            [] {
                if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
            },
            true);

    if (mainRun && !GetShowStructure()) {
        OptimizerDeNoise(sourceWidth, sourceHeight, thumbnail, buffer, w, h);
        HDRProgressThread::SetStepProgress(12, 1.0f);
    }
    if (MP_UI_GetFilmTypePrePost() == 0) {
        if (Logging() && !Dragging() && mainRun)
            LogPrintf("Prcoess Filmtype (Pre) --------------------------------------------\n");
        ApplyFilmType(sourceWidth, sourceHeight, thumbnail, buffer, w, h);
    }

    // ---- Grey conversion ----
    if (!Dragging() && mainRun) LogPrintf("Grey Conversion ---------------------------------------------------\n");
    {
        std::unique_ptr<MP_Params> record = NewRecord(sourceWidth, sourceHeight, w, h);
        MP_Params* p = record.get();
        for (int i = 0; i < 8; ++i) SetRow(p, i, {1.0f - values.fSpectrum[size_t(i)]});
        SetRow(p, 8, {0.0f, 100.0f});
        ClearRow(p, 9);
        RunKernel(kColorSpectrum, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, true, true);

        MP_GetLuminanceMinMax(float(w), float(h), buffer, &p->lummin, &p->lummax);
        RunKernel(kBwPoint, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, true, true);

        SetRow(p, 0, {0.15f});
        SetRow(p, 1, {0.25f - 0.25f * std::sqrt(m_FactorB)});
        SetRow(p, 2, kFlatCurve, 12);
        SetRow(p, 3, {0.0f, 100.0f});
        ClearRow(p, 4);
        RunKernel(kLocalContrast, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, true, true);

        const double conversionStart = MP_GetTimestamp();
        const int greyColourSpace = values.iGreyColourSpace;
        MP_MT_GreyConversion(greyColourSpace, m_FactorA * 6.0f, m_FactorB * 2.5f, buffer, buffer, w, h);
        if (greyColourSpace >= 2 && greyColourSpace <= 4) {
            MP_GetLuminanceMinMax(float(w), float(h), buffer, &p->lummin, &p->lummax);
            RunKernel(kBwPoint, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, true, true);
        }
        LogPrintf("%11.4f ms Conversion\n", MP_GetElapsedMs(conversionStart));
    }
    EngineBlock blendCopy;
    if (intensityBlending) {
        blendCopy.data = CopyOfBuffer(buffer, w, h);
        if (!blendCopy.data)
            LogPrintf("Post-processing: no memory for the intensity copy; intensity blending is skipped\n");
    }

    // ---- Operator chain ----
    if (!Dragging() && mainRun && Logging())
        LogPrintf("Post-Processing ---------------------------------------------------\n");
    int activeCount = 0;
    for (const SPPOperator& op : m_Operators)
        if (op.bActive) ++activeCount;
    const float U = float(std::max(activeCount, 1));
    int finished = 0;
    // The operators' marks tell what the last main run did: an operator switched off since is applied again.
    if (mainRun)
        for (SPPOperator& op : m_Operators) op.iLastFailure = ePPApplied;
    const int forceMode = MP_UI_GetCalcForceMode();

    // A depth map for every operator: the series' own when it has one, else one black pixel.
    unsigned short blackPixel[3] = {0, 0, 0};
    int depthWidth = 1, depthHeight = 1;
    unsigned short* depthMap = blackPixel;
    if (m_SourceSeries && m_SourceSeries->GetDepthMapWidth() > 0 && m_SourceSeries->GetDepthMapHeight() > 0 &&
        m_SourceSeries->GetDepthMap()) {
        depthWidth = m_SourceSeries->GetDepthMapWidth();
        depthHeight = m_SourceSeries->GetDepthMapHeight();
        depthMap = m_SourceSeries->GetDepthMap();
    }

    for (int index = 0; index < GetOperatorCount(); ++index) {
        const SPPOperator& op = m_Operators[size_t(index)];
        if (!op.bActive) continue;
        const QByteArray keyBytes = op.sKernel.toUtf8();
        const char* key = keyBytes.constData();
        const float V = float(finished);
        // Every run of this operator (pre-smoothing, passes, black point) leaves its first failure here.
        m_iStepResult = MP_SUCCESS;
        MP_ClearFailureCause();
        EOperatorFailure failure = ePPApplied;

        std::unique_ptr<MP_Params> record = NewRecord(sourceWidth, sourceHeight, w, h);
        MP_Params* p = record.get();
        if (op.ParameterCount() > MP_MAX_PARAMETER)
            LogPrintf("%s - %d parameters, only the first %d reach the engine\n", key, op.ParameterCount(),
                      MP_MAX_PARAMETER);
        const std::vector<Row> staging = StagingRows(op);
        const int g = MP_getKernelGeometryIdx(key);

        if (op.bReadBWPoint) MP_GetLuminanceMinMax(float(w), float(h), buffer, &p->lummin, &p->lummax);

        const bool maskOperator = MP_isMaskKernel(key) != 0;
        if (maskOperator) {
            // The engine keeps buffers that exist whatever their size; a mask of another size would be read
            // and written out of bounds.
            if (MP_GetWorkBufferRGB() && (MP_GetWorkBufferWidth() != w || MP_GetWorkBufferHeight() != h))
                MP_FreeWorkBuffers();
            MP_UI_AllocWorkBuffers(w, h);
            MP_UI_SetCalcForceMode(1);
        }

        const bool ownActive = IsOperatorActive(op);
        const bool smoothing = op.iprecalcSmooth > 0;
        float s = 0.0f;
        if (smoothing) {
            const bool upload = PreviousStepOnCpu(index);
            const bool download =
                ownActive ? RunsOnCpu(key) : (op.bCalcBW ? RunsOnCpu(kBwPoint) : NextStepOnCpu(index));
            SetRow(p, 0, {0.05f});
            SetRow(p, 1, {0.0f});
            SetRow(p, 2, kSmoothingCurve, 12);
            SetRow(p, 3, {0.0f, g >= 1 ? StagingRow(staging, g - 1)[1] : 100.0f});
            if (g >= 0)
                SetRow(p, 4, StagingRow(staging, g));
            else
                ClearRow(p, 4);
            if (mainRun)
                RunKernel(kLocalContrast, w, h, buffer, buffer, p, 5, V / U, 0.5f / U, upload, download);
            else
                RunKernel(kLocalContrast, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, upload, download);
            s = 0.5f;
        }

        // The operator's rows replace the smoothing rows entirely.
        ClearAllRows(p);
        for (int k = 0; k < int(staging.size()); ++k) SetRow(p, k, staging[size_t(k)]);

        if (mainRun) HDRProgressThread::PostMessageWithProgress(5, op.sName, 0, (V + s) / U);

        const bool upload = smoothing ? RunsOnCpu(kLocalContrast) : PreviousStepOnCpu(index);
        const bool download = op.bCalcBW ? RunsOnCpu(kBwPoint) : NextStepOnCpu(index);

        p->depthmapwidth = depthWidth;
        p->depthmapheight = depthHeight;
        p->depthmap = depthMap;

        const int step = mainRun ? 5 : -1;
        const float start = (V + s) / U;
        const float span = (1.0f - s) / U;

        auto run = [&](const char* k, MP_Params* params, int progressStep, float progressStart,
                       float progressSpan, bool up, bool down) {
            return RunKernel(k, w, h, buffer, buffer, params, progressStep, progressStart, progressSpan, up, down);
        };
        if (MP_isTMKernel(key)) {
            RunToneMappingPasses(key, p, staging, mainRun, start, span, upload, download, run);
        } else if (MP_isOriginalBlendKernel(key)) {
            if (original.data) {
                RunKernel(key, w, h, original.data, buffer, p, step, start, span, upload, download);
            } else {
                LogPrintf("%s - skipped: no original image\n", key);
                failure = ePPOutOfMemory;   // the copy of the original was refused
            }
        } else if (mainRun && op.sKernel == QLatin1String(kDeNoiseLumHD)) {
            auto saved = std::make_unique<MP_Params>(*p);
            SetRow(p, 3, {0.0f, 100.0f});
            RunKernel(key, w, h, buffer, buffer, p, step, start, span * 0.75f, upload, false);
            *p = *saved;
            p->p[0][0] *= 0.33333f;
            p->p[1][0] *= 0.5f;
            RunKernel(key, w, h, buffer, buffer, p, step, start + 0.75f * span, span * 0.25f, false, download);
        } else if (mainRun && (op.sKernel == QLatin1String(kDeNoiseLumUHD) ||
                               op.sKernel == QLatin1String(kDeNoiseLumU2HD))) {
            const float first = op.sKernel == QLatin1String(kDeNoiseLumUHD) ? 0.75f : 0.85f;
            const bool handOver = RunsOnCpu(key) != RunsOnCpu(kDeNoiseLumHD);
            auto saved = std::make_unique<MP_Params>(*p);
            SetRow(p, 3, {0.0f, 100.0f});
            RunKernel(key, w, h, buffer, buffer, p, step, start, span * first, upload, handOver);
            *p = *saved;
            p->p[0][0] *= 0.33333f;
            p->p[1][0] = std::clamp(p->p[1][0], 0.0f, 1.0f) * 0.8f + 0.2f;
            RunKernel(kDeNoiseLumHD, w, h, buffer, buffer, p, step, start + first * span, span * (1.0f - first),
                      handOver, download);
        } else if (mainRun && op.sKernel == QLatin1String(kDeNoiseLumIterHD)) {
            RunIterativeDeNoise(key, p, start, span, upload, download, run);
        } else {
            RunKernel(key, w, h, buffer, buffer, p, step, start, span, upload, download);
        }

        if (op.bCalcBW) {
            const bool bwUpload = ownActive ? RunsOnCpu(key) : upload;
            const bool bwDownload = NextStepOnCpu(index);
            ClearAllRows(p);
            MP_GetLuminanceMinMax(float(w), float(h), buffer, &p->lummin, &p->lummax);
            RunKernel(kBwPoint, w, h, buffer, buffer, p, -1, 0.0f, 1.0f, bwUpload, bwDownload);
        }

        if (failure == ePPApplied) failure = FailureOf(m_iStepResult);
        if (failure != ePPApplied) {
            // A failing driver writes nothing; the chain goes on with the next operator.
            LogPrintf("%s - not applied (%d): %s\n", key, m_iStepResult, FailureLogText(failure));
            if (mainRun) m_Operators[size_t(index)].iLastFailure = failure;
        }

        if (mainRun) HDRProgressThread::SetStepProgress(5, (V + 1.0f) / U);

        unsigned short* stored = MP_GetWorkBufferRGB();
        if (stored && MP_GetWorkBufferWidth() == w && MP_GetWorkBufferHeight() == h) {
            // Where the mask is empty the image from before this operator comes back.
            if (!maskOperator) MP_MT_BlendRGB48ByMask(w, h, stored, buffer, MP_GetWorkBufferGrey1());
            std::memcpy(stored, buffer, std::size_t(w) * std::size_t(h) * 3 * sizeof(unsigned short));
        }
        ++finished;
    }
    MP_FreeWorkBuffers();
    MP_UI_SetCalcForceMode(forceMode);

    // ---- Finishing steps ----
    const bool batchMode = MP_UI_GetBatchMode() != 0;
    if (!batchMode && blendCopy.data && mainRun && intensityBlending) {
        if (!Dragging()) LogPrintf("PP-Intensity Blending ---------------------------------------------\n");
        const double blendStart = MP_GetTimestamp();
        MP_MT_CombineBuffers(blendCopy.data, buffer, w, h, 2.0f * values.fGlobalIntensity);
        if (!Dragging()) LogPrintf("%11.4f ms PP-Intensity Blending\n", MP_GetElapsedMs(blendStart));
    }
    blendCopy.reset();

    if (mainRun) HDRProgressThread::SetStepProgress(5, 1.0f);

    if (!batchMode && !Dragging() && mainRun) {
        OnGuiThread(
            [] {
                if (PostProcessingDockServices* dock = PostProcessingDockServices::instance()) dock->UpdatePoiPreview();
            },
            false);
    }
    if (!batchMode && mainRun) {
        // Once per main run, also while a slider is dragged: a mark must not outlive the run that set it.
        OnGuiThread(
            [this] {
                if (PostProcessingDockServices* dock = PostProcessingDockServices::instance())
                    dock->ShowOperatorFailures(this);
            },
            false);
    }

    if (mainRun) {
        if (values.bSelectivePainterOptimizer && !batchMode && MP_UI_GetSelectivePainterActive())
            ApplySelectivePainter(buffer, w, h);
        if (!GetShowStructure()) {
            OptimizerFinish(sourceWidth, sourceHeight, thumbnail, buffer, w, h);
            HDRProgressThread::SetStepProgress(13, 1.0f);
        }
    }

    if (MP_UI_GetFilmTypePrePost() != 0) {
        if (Logging() && !Dragging() && mainRun)
            LogPrintf("Prcoess Filmtype (Post) -------------------------------------------\n");
        ApplyFilmType(sourceWidth, sourceHeight, thumbnail, buffer, w, h);
    }

    if (original.data || !needOriginal) {
        const double blendStart = MP_GetTimestamp();
        const float strength = values.fLuminanceBlendIntensity;
        if (original.data && strength > 0.0f)
            MP_MT_ApplyByKind(w, h, strength, original.data, buffer, values.iLuminanceBlendMethod);
        if (Logging()) LogPrintf("%11.4f ms HSL-Blend\n", MP_GetElapsedMs(blendStart));
    }

    if (values.iColourTone > 0)
        ApplyColourTone(sourceWidth, sourceHeight, thumbnail, buffer, w, h, values.iColourTone, values.fToneOpacity,
                        values.fToneSaturation);

    if (mainRun && values.bNaturalGrain) {
        std::unique_ptr<MP_Params> record = NewRecord(sourceWidth, sourceHeight, w, h);
        MP_Params* p = record.get();
        SetRow(p, 0, {float(values.iNaturalGrainForm) / 17.0f + 0.000001f});
        SetRow(p, 1, {values.fNaturalGrainRandom});
        SetRow(p, 2, {values.fNaturalGrainIso});
        SetRow(p, 3, {values.fNaturalGrainSize});
        const int area = std::clamp(values.iNaturalGrainArea, 0, 3);
        const float* y = kGrainAreaCurves[area];
        SetRow(p, 4, {0.0f, y[0], 0.2f, y[1], 0.4f, y[2], 0.6f, y[3], 0.8f, y[4], 1.0f, y[5]});
        SetRow(p, 5, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
        SetRow(p, 6, {0.0f, 100.0f});
        ClearRow(p, 7);
        RunKernel(kAnalogGrain, w, h, buffer, buffer, p, 5, 0.25f, 0.25f, true, true);
    }

    if (mainRun && values.bFractalGrain) {
        std::unique_ptr<MP_Params> record = NewRecord(sourceWidth, sourceHeight, w, h);
        MP_Params* p = record.get();
        SetRow(p, 0, {values.fFractalGrainIso});
        SetRow(p, 1, {values.fFractalGrainRandom});
        SetRow(p, 2, {values.fFractalGrainQuality});
        SetRow(p, 3, kFlatCurve, 12);
        SetRow(p, 4, {0.0f, 100.0f});
        ClearRow(p, 5);
        RunKernel(kFractalGrain, w, h, buffer, buffer, p, 5, 0.25f, 0.25f, true, true);
    }

    if (!values.bSelectivePainterOptimizer && mainRun && !batchMode && MP_UI_GetSelectivePainterActive())
        ApplySelectivePainter(buffer, w, h);

    if (MP_UI_GetStencilActive()) {
        const double stencilStart = MP_GetTimestamp();
        // The painter owns its table; the run works on a copy taken on the GUI thread.
        auto stencils = std::make_unique<SStencilBlock>();
        bool haveStencils = false;
        OnGuiThread(
            [&] {
                MainWindowServices* window = MainWindowServices::instance();
                const SStencilBlock* block = window ? window->FillStencilParams() : nullptr;
                if (!block) return;
                *stencils = *block;
                haveStencils = true;
            },
            true);
        MP_StencilApplyAllFunction apply = MP_StencilApplyAllSlot();
        if (apply && haveStencils && stencils->count > 0) apply(stencils.get(), buffer, buffer, w, h);
        if (Logging()) LogPrintf("%11.4f ms StencilPainter()\n", MP_GetElapsedMs(stencilStart));
    }

    // ---- Epilogue ----
    original.reset();
    if (mainRun) SetChanged(false);

    MP_UI_SetPanoramaMode(panoramaMode);
    if (Logging() && !Dragging() && mainRun) LogPrintf("END\n");

    const double elapsed = MP_GetElapsedMs(startTime);
    if (MP_UI_GetLogOutput() == 1) LogPrintf("%11.4f ms Process()\n", elapsed);
    const qint64 wholeMs = qint64(elapsed);
    OnGuiThread(
        [wholeMs] {
            if (StatisticsServices* statistics = StatisticsServices::instance())
                statistics->Add(QStringLiteral("m_iHighestPPCalcTime"), wholeMs);
        },
        false);

    if (mainRun) {
        MP_UI_SetCalculationRunning(0);
        if (MP_UI_GetAbort() == 1) {
            MP_ClearBuffer();
            // The user stopped the run: let them start it again.
            OnGuiThread(
                [] {
                    if (MainWindowServices* window = MainWindowServices::instance()) {
                        window->setPreviewRefreshEnabled(true);
                        window->setPreviewRefreshLock(true);
                    }
                },
                false);
        }
        MP_UI_SetAbort(0);
    }
    MP_UI_SetPostProcessingActive(0);
    m_bInRun = false;
}
