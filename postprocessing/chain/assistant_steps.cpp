// The assistants' fixed steps of the pipeline: optimiser, film type, colour toning, selective painter.
//
// Every kernel call gets a fresh record with the common settings (NewRecord) and runs on the work buffer in
// place with upload and read-back set. The dock's values are read once per step (StepValues); what the steps
// hand back to the dock (the optimiser's trends) and the selective painter go to the GUI thread.

#include "post_processing.h"

#include "dock_values.h"
#include "log.h"
#include "main_window_services.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "run_rows.h"
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

using namespace pp_rows;

namespace {

// Progress steps of the optimiser.
constexpr int kDeNoiseProgressStep = 12;
// Step that OptimizerFinish's kernels report into, each over its own weighted slice.
constexpr int kFinishProgressStep = 13;
// Passed to RunKernel for runs that report no progress at all.
constexpr int kNoProgressStep = -1;

// Shares of the optimiser's finishing corrections in progress step 13.
constexpr float kGammaWeight = 0.1f;
constexpr float kContrastWeight = 0.2f;
constexpr float kColorWeight = 0.1f;
// The four weights add up to 1, so with every correction on N is 1. With only gamma and sharpen
// on, N is 0.7: gamma takes 0.1/0.7 ≈ 0.143 of the step and sharpen starts there and takes ≈
// 0.857.
constexpr float kSharpenWeight = 0.6f;


float Clamp01(float v)
{
    return std::min(std::max(v, 0.0f), 1.0f);
}

// In batch mode no trend is sent to the dock.
bool BatchMode()
{
    return MP_UI_GetBatchMode() != 0;
}

// Writes the colour into entries 2 to 4 of a row and leaves entries 0 and 1 as they were.
void SetColour(float* row, float r, float g, float b)
{
    row[2] = r;
    row[3] = g;
    row[4] = b;
}

// A call of one of the dock's trend setters, made on the GUI thread; skipped when the dock has gone by then.
std::function<void()> TrendCall(void (PostProcessingDockServices::*setter)(float), float value)
{
    // Setter and value are captured by value, so the call can run after the caller has returned.
    // The dock is looked up only when the call runs on the GUI thread.
    return [setter, value] {
        if (PostProcessingDockServices* dock = PostProcessingDockServices::instance()) (dock->*setter)(value);
    };
}

// What an optimisation type changes besides the common steps.
struct SOptimizationType
{
    // When it is above 0, OptimizerFinish raises the gamma value z to this power after the common
    // formula. For example, "natural, cool" turns z = 0.48 into about 0.44.
    float gammaExponent;          // 0: none
    // Turns on the light/shadow run after the gamma correction, with light and shadow levels that
    // depend on r.
    bool lightShadow;
    float lightBase, lightPerR;   // light = base + perR * r
    float shadowBase, shadowPerR;
    // Turns on the local-contrast run.
    bool localContrast;
    float lcFactor, lcOffset;     // row 0 = factor * m + offset
    float lcPower, lcMultiplier;  // row 1 = multiplier * v^power
    // Turns on the soft-detail run. Both this and the local-contrast run can be on for one type;
    // they share the contrast slice of the progress step.
    bool softDetail;
    float sdMultiplier, sdAdd;    // row 1 = multiplier * v^0.333 + add
};

// Indexed by the optimisation type combo box.
constexpr SOptimizationType kOptimizationTypes[12] = {
    // natural
    {0.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.8f, 0.2f, 1.4f, 1.0f, false, 0.0f, 0.0f},
    // natural, cool
    {1.1f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.8f, 0.2f, 1.1f, 1.0f, false, 0.0f, 0.0f},
    // natural, warm
    {0.95f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.8f, 0.2f, 1.3f, 1.0f, false, 0.0f, 0.0f},
    // soft
    {0.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.1f, 0.1f, 1.0f, 0.25f, false, 0.0f, 0.0f},
    // fine
    {0.75f, true, 0.5f, -0.4f, 0.5f, -0.1f, true, 0.6f, 0.15f, 1.0f, 1.0f, true, 0.25f, 0.5f},
    // brilliant
    {1.1f, false, 0.0f, 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 1.0f, 0.0f},
    // intense
    {0.0f, true, 0.5f, 0.1f, 0.5f, -0.1f, true, 0.8f, 0.2f, 1.4f, 1.0f, true, 1.0f, 0.0f},
    // muted colours
    {0.9f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.6f, 0.2f, 1.5f, 0.4f, false, 0.0f, 0.0f},
    // colourful
    {0.9f, false, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.8f, 0.2f, 1.4f, 1.0f, false, 0.0f, 0.0f},
    // high key
    {0.4f, true, 0.5f, 0.25f, 0.5f, 0.0f, true, 0.2f, 0.1f, 1.5f, 0.4f, false, 0.0f, 0.0f},
    // low key
    {2.09f, true, 0.5f, 0.0f, 0.5f, -0.4f, true, 0.8f, 0.2f, 1.5f, 0.4f, false, 0.0f, 0.0f},
    // low key, colourful
    {1.8f, true, 0.5f, 0.0f, 0.5f, -0.4f, true, 0.8f, 0.2f, 1.2f, 0.4f, false, 0.0f, 0.0f},
};

// Maps a combo box index to its row of kOptimizationTypes.
const SOptimizationType& OptimizationType(int index)
{
    // The combo box offers exactly these types; anything else (a damaged stored value) is the natural one.
    if (index < 0 || index >= int(std::size(kOptimizationTypes))) index = 0;
    return kOptimizationTypes[index];
}

// One pass of colour toning: the toning amounts along the tones (times the opacity) and which tone colour.
struct SToningPass
{
    // Six curve values handed to SetCurve after each is multiplied by the opacity.
    float amount[6];
    // Selects colours[0] or colours[1] in ApplyColourTone.
    int colour;   // 1 or 2; 0: no pass
};

// Tones 1 to 4 make a single pass with colour 1. Tones 5 to 8 first tone with colour 2 and then
// with colour 1 along mirrored curves.
struct SToning
{
    SToningPass first;
    SToningPass second;
};

// Indexed by tone - 1.
constexpr SToning kTonings[8] = {
    {{{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 1}, {{}, 0}},
    {{{1.0f, 0.9f, 0.7f, 0.3f, 0.1f, 0.0f}, 1}, {{}, 0}},
    {{{0.0f, 0.1f, 0.3f, 0.7f, 0.9f, 1.0f}, 1}, {{}, 0}},
    {{{0.0f, 0.5f, 0.9f, 0.9f, 0.5f, 0.0f}, 1}, {{}, 0}},
    {{{1.0f, 0.9f, 0.7f, 0.3f, 0.1f, 0.0f}, 2}, {{0.0f, 0.35f, 0.6f, 0.75f, 0.9f, 1.0f}, 1}},
    {{{1.0f, 0.6f, 0.2f, 0.05f, 0.02f, 0.0f}, 2}, {{0.0f, 0.05f, 0.1f, 0.3f, 0.8f, 1.0f}, 1}},
    {{{1.0f, 0.9f, 0.65f, 0.36f, 0.09f, 0.0f}, 2}, {{0.0f, 0.09f, 0.36f, 0.65f, 0.9f, 1.0f}, 1}},
    {{{1.0f, 0.8f, 0.1f, 0.1f, 0.8f, 1.0f}, 2}, {{0.0f, 0.14f, 0.85f, 0.85f, 0.14f, 0.0f}, 1}},
};

// Palette values are pushed away from neutral so small slider moves of a film type show.
float ShapePalette(float v)
{
    // Example: 0.75 gives d = 0.25 and 0.25^0.75 ≈ 0.354, so the result is 0.854. An input of 0.5
    // stays 0.5.
    const float d = v - 0.5f;
    const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
    return 0.5f + sign * std::pow(std::fabs(d), 0.75f);
}

} // namespace

void CPostProcessing::OptimizerDeNoise(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer,
                                       int w, int h)
{
    // The values are read once, so every test and formula below sees the same dock state.
    const SPostProcessingDockValues values = StepValues();
    // It runs only on a full-size run, and only when no slider is being dragged, thumbnail mode is
    // off and the denoise correction is ticked. In every other case only the progress step is
    // marked done.
    if (!thumbnail && !Dragging() && MP_UI_GetThumbnailMode() == 0 && values.bOptimizerCorrection[eOptDeNoise]) {
        const float u = values.fOptimizerOpacity;
        if (Logging()) LogPrintf("Optimizer DeNoise -------------------------------------------------\n");

        std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
        const float e = MP_EstimateDeNoise(w, h, buffer, 2);
        const float g = MP_EstimateGamma(w, h, buffer);
        // The noise estimate is measured on the scaled buffer; a smaller preview hides noise, so the scale
        // weighs it.
        const float a = Clamp01(std::sqrt(e) * std::sqrt(params->previewscalingfactor));
        const float b = a * std::pow(g, 0.25f);
        // This equals Clamp01(b)^1.05. With a = 0.1 and g = 0.81, b ≈ 0.095 and d ≈ 0.084.
        const float d = std::sqrt(std::pow(Clamp01(b), 2.1f));

        // The false argument, unlike the painter's true, does not make this thread wait for the
        // dock.
        if (!BatchMode()) OnGuiThread(TrendCall(&PostProcessingDockServices::SetOptimizerDenoiseTrend, d), false);

        // The dock's trend offsets the measured value. With d = 0.084 and a trend of 0.3, the
        // strength is 0.384, and row 0 gets its square, about 0.147.
        const float strength = Clamp01(values.fDenoiseTrend + d);
        params->p[0][0] = strength * strength;
        params->p[1][0] = 0.112f;
        // The curve holds the opacity equally at all six points, so every tone is denoised alike.
        SetCurve(params->p[2], u, u, u, u, u, u);
        SetBlend(params->p[3]);
        RunKernel("MP_calcPixelDeNoiseLumHD", w, h, buffer, buffer, params.get(), kDeNoiseProgressStep, 0.0f, 1.0f,
                  true, true);
    }
    // Reached also when the denoise was skipped, so the progress bar still finishes step 12.
    HDRProgressThread::SetStepProgress(kDeNoiseProgressStep, 1.0f);
}

void CPostProcessing::OptimizerFinish(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer,
                                      int w, int h)
{
    const SPostProcessingDockValues values = StepValues();
    const bool gammaOn = values.bOptimizerCorrection[eOptGamma];
    const bool contrastOn = values.bOptimizerCorrection[eOptContrast];
    const bool colorOn = values.bOptimizerCorrection[eOptColor];
    const bool sharpenOn = values.bOptimizerCorrection[eOptSharpen];
    const float Q = values.fOptimizerOpacity;
    // The opacity times 100, as the black/white-point and blend rows take it.
    const float A = 100.0f * Q;
    const SOptimizationType& type = OptimizationType(values.iOptimizationType);

    // The corrections share step 13 by weight; colour has a share but no step of its own.
    float N = 0.0f;
    if (gammaOn) N += kGammaWeight;
    if (contrastOn) N += kContrastWeight;
    if (colorOn) N += kColorWeight;
    if (sharpenOn) N += kSharpenWeight;
    float o = 0.0f;

    if (gammaOn) {
        if (Logging() && !Dragging() && !thumbnail)
            LogPrintf("Optimizer Gamma ---------------------------------------------------\n");

        std::unique_ptr<MP_Params> bw = NewRecord(sourceWidth, sourceHeight, w, h);
        // The automatic black/white point works from the luminance range measured just before it,
        // and it runs without progress.
        MP_GetLuminanceMinMax(float(w), float(h), buffer, &bw->lummin, &bw->lummax);
        bw->p[0][1] = A;
        RunKernel("MP_calcPixelautomaticbwpoint", w, h, buffer, buffer, bw.get(), kNoProgressStep, 0.0f, 0.0f,
                  true, true);

        // The gamma estimate is taken on the image after the black/white point, so the trend sent
        // to the dock reflects the stretched range.
        const float s = Clamp01(1.0f - MP_EstimateGamma(w, h, buffer));
        if (!thumbnail && !BatchMode())
            OnGuiThread(TrendCall(&PostProcessingDockServices::SetOptimizerGammaTrend, s), false);

        const float r = Clamp01(values.fGammaTrend + s);
        // With r = 0.5: 0.4·0.5 + 0.3 = 0.5, and 0.5^1.07 ≈ 0.476. The range runs from 0.3^1.07 ≈
        // 0.276 at r = 0 to 0.7^1.07 ≈ 0.683 at r = 1.
        float z = std::pow(0.4f * r + 0.3f, 1.07f);
        if (type.gammaExponent > 0.0f) z = std::pow(z, type.gammaExponent);

        std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
        const char* key = nullptr;
        // If z is 0.5 or more, BasicTools gets z in row 2 and a curve that fades the effect
        // towards both tone ends. Below 0.5, DynamicLuminance gets 2z − 0.5: z = 0.476 gives about
        // 0.453.
        if (z >= 0.5f) {
            params->p[0][0] = 0.5f;
            params->p[1][0] = 0.5f;
            params->p[2][0] = z;
            SetCurve(params->p[3], 0.0f, 0.8f * Q, Q, Q, 0.8f * Q, 0.0f);
            SetBlend(params->p[4]);
            key = "MP_calcPixelBasicTools";
        } else {
            params->p[0][0] = 2.0f * z - 0.5f;
            params->p[1][0] = 0.0f;
            SetBlend(params->p[2], A);
            key = "MP_calcPixelDynamicLuminance";
        }
        RunKernel(key, w, h, buffer, buffer, params.get(), kFinishProgressStep, 0.0f, kGammaWeight / N, true, true);
        // The contrast and sharpen slices start after the gamma slice, even though gamma and
        // light/shadow both report over that same slice.
        o = kGammaWeight / N;

        if (type.lightShadow) {
            std::unique_ptr<MP_Params> ls = NewRecord(sourceWidth, sourceHeight, w, h);
            ls->p[0][0] = 1.0f;
            ls->p[1][0] = 0.0f;
            // For the "fine" type with r = 0.5, the light level is 0.5 − 0.2 = 0.3 and the shadow
            // level is 0.5 − 0.05 = 0.45.
            ls->p[2][0] = type.lightBase + type.lightPerR * r;
            ls->p[3][0] = type.shadowBase + type.shadowPerR * r;
            SetBlend(ls->p[4], A);
            RunKernel("MP_calcPixelLightShadow", w, h, buffer, buffer, ls.get(), kFinishProgressStep, 0.0f,
                      kGammaWeight / N, true, true);
        }
    }

    if (contrastOn) {
        if (Logging() && !Dragging() && !thumbnail)
            LogPrintf("Optimizer Contrast ------------------------------------------------\n");

        const float k = MP_EstimateContrast(w, h, buffer, 0.4f);
        // Example: k = 0.04 gives √0.4 ≈ 0.632, then 0.368^0.85 ≈ 0.428. Any k of 0.1 or more
        // gives s = 0, meaning no suggested contrast.
        const float s = std::pow(1.0f - std::sqrt(Clamp01(10.0f * k)), 0.85f);
        if (!thumbnail && !BatchMode())
            OnGuiThread(TrendCall(&PostProcessingDockServices::SetOptimizerContrastTrend, s), false);

        const float v = Clamp01(values.fContrastTrend + s);
        // Megapixels of the full-size image, per 18 megapixels: larger images get a wider local contrast.
        const float psf = MP_CalcFitScale(sourceWidth, sourceHeight, w, h);
        // Example: 1000 × 667 with psf 0.25 gives about 10.67 million pixels, so m ≈ 0.59. From 18
        // million pixels up, m stays at 1.
        const double fullPixels = double(w) * double(h) / double(psf * psf);
        const float m = std::min(float(fullPixels / 1000000.0 / 18.0), 1.0f);

        if (type.localContrast) {
            std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
            // For the natural types this is 0.8m + 0.2, so at m = 0.59 it is about 0.67.
            params->p[0][0] = type.lcFactor * m + type.lcOffset;
            params->p[1][0] = type.lcMultiplier * std::pow(v, type.lcPower);
            SetCurve(params->p[2], 0.0f, 0.69f * Q, 0.95f * Q, 0.95f * Q, 0.69f * Q, 0.0f);
            SetBlend(params->p[3]);
            RunKernel("MP_calcPixelLocalContrast", w, h, buffer, buffer, params.get(), kFinishProgressStep, o,
                      kContrastWeight / N, true, true);
        }
        // It reports over the same slice from o as the local-contrast run.
        if (type.softDetail) {
            std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
            params->p[0][0] = 0.5f;
            params->p[1][0] = type.sdMultiplier * std::pow(v, 0.333f) + type.sdAdd;
            SetCurve(params->p[2], Q, 0.9f * Q, 0.65f * Q, 0.35f * Q, 0.1f * Q, 0.0f);
            SetBlend(params->p[3]);
            RunKernel("MP_calcPixelSoftDetail", w, h, buffer, buffer, params.get(), kFinishProgressStep, o,
                      kContrastWeight / N, true, true);
        }
        // The offset advances by the contrast share even when the type enables neither contrast
        // run.
        o += kContrastWeight / N;
    }

    // As with the denoise, sharpening is left out of thumbnails and out of runs during a drag.
    if (!thumbnail && !Dragging() && sharpenOn) {
        if (Logging()) LogPrintf("Optimizer Sharpen -------------------------------------------------\n");

        // Example: an estimate of 0.01 gives 1 − 0.25 = 0.75, and 0.75^0.65 ≈ 0.829. Any estimate
        // of 0.04 or more gives 0.
        const float s = std::pow(Clamp01(1.0f - MP_EstimateSharpen(w, h, 3, buffer) / 0.04f), 0.65f);
        if (!BatchMode()) OnGuiThread(TrendCall(&PostProcessingDockServices::SetOptimizerSharpenTrend, s), false);

        std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
        params->p[0][0] = Clamp01(values.fSharpenTrend + s);
        params->p[1][0] = 0.112f;
        params->p[2][0] = 0.75f;
        params->p[3][0] = 0.1f;
        params->p[4][0] = 0.5f;
        SetCurve(params->p[7], Q, Q, Q, Q, Q, Q);
        SetBlend(params->p[8]);
        RunKernel("MP_calcPixelMaskHDLumSharpen", w, h, buffer, buffer, params.get(), kFinishProgressStep, o,
                  kSharpenWeight / N, true, true);
    }

    // Marks the step done even when every correction was off.
    HDRProgressThread::SetStepProgress(kFinishProgressStep, 1.0f);
}

void CPostProcessing::ApplyFilmType(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer, int w,
                                    int h)
{
    (void)thumbnail;
    const SFilmTypeTable& table = CurrentFilmTypeTable();
    int id = GetFlags();
    // The id comes from the chain (a preset or project file) and may not exist in this program's table.
    if (id < 0 || id >= table.iCount) id = 0;
    // An id of 0, whether stored or set by the range check, applies no film type, and no kernel
    // runs.
    if (id == 0) return;

    // The entry is copied, so scaling by the intensity leaves the shared table unchanged.
    SFilmType f = table.entries[size_t(id)];
    const float G = GetFilmValue1();
    const auto towardsZero = [G](float v) { return G * v; };
    // Amounts are pulled towards 0 and neutral values towards 0.5. With G = 0.5, a brightness of
    // 0.7 becomes 0.25 + 0.35 = 0.6.
    const auto towardsHalf = [G](float v) { return 0.5f * (1.0f - G) + G * v; };

    f.gradation = towardsZero(f.gradation);
    f.denoisesharp = towardsZero(f.denoisesharp);
    f.infrared = towardsZero(f.infrared);
    f.colorize_i = towardsZero(f.colorize_i);
    f.aura = towardsZero(f.aura);
    f.vignette = towardsZero(f.vignette);
    f.brightness = towardsHalf(f.brightness);
    f.contrast = towardsHalf(f.contrast);
    f.saturation = towardsHalf(f.saturation);
    // Temperature's neutral point is 0.36, not 0.5, matching the test before the temperature run
    // below. At G = 0 it lands on 0.36 and is skipped.
    f.temperature = 0.36f * (1.0f - G) + G * f.temperature;
    float palette[8] = {f.pal_red, f.pal_ora, f.pal_yel, f.pal_grn, f.pal_cya, f.pal_blu, f.pal_pur, f.pal_mag};
    for (float& v : palette) v = ShapePalette(towardsHalf(v));
    // Graining and grain size are not scaled by G, so graining applies at full strength even at
    // zero intensity.
    const float graining = GetFilmValue2();

    // Each film step runs without progress and with upload and read-back, because they run on the
    // CPU image in turn.
    const auto run = [&](const char* key, MP_Params* params) {
        RunKernel(key, w, h, buffer, buffer, params, kNoProgressStep, 0.0f, 0.0f, true, true);
    };
    const auto fresh = [&] { return NewRecord(sourceWidth, sourceHeight, w, h); };

    if (f.infrared > 0.005f) {
        auto params = fresh();
        // With infrared 0.5, y = 0.25 and the six rows are 0.25, 0.45, 0.75, 0.3, 0.25 and 0.25.
        const float y = 0.5f * (1.0f - f.infrared);
        params->p[0][0] = y;
        params->p[1][0] = y + 0.4f * f.infrared;
        params->p[2][0] = y + f.infrared;
        params->p[3][0] = y + 0.1f * f.infrared;
        params->p[4][0] = y;
        params->p[5][0] = y;
        SetBlend(params->p[6]);
        run("MP_calcPixelHueExpose", params.get());
    }
    // After the chain the image is already grey: a colour palette would change nothing but the time.
    if (MP_UI_GetFilmTypePrePost() == 0 &&
        std::any_of(std::begin(palette), std::end(palette), [](float v) { return std::fabs(v - 0.5f) >= 0.001f; })) {
        auto params = fresh();
        // Rows 0 to 7 take the eight palette colours in order, red first.
        for (int i = 0; i < 8; ++i) params->p[i][0] = palette[i];
        SetBlend(params->p[8]);
        run("MP_calcPixelColorPalette", params.get());
    }
    if (std::fabs(f.colorize_i) >= 0.001f) {
        auto params = fresh();
        params->p[0][0] = f.colorize_i;
        SetColour(params->p[1], f.colorize_r, f.colorize_g, f.colorize_b);
        SetBlend(params->p[2]);
        run("MP_calcPixelColorMix", params.get());
    }
    if (std::fabs(f.vignette) >= 0.001f) {
        auto params = fresh();
        // The value 0 maps to 0.5, but that case was skipped just above.
        params->p[0][0] = 0.5f * f.vignette + 0.5f;
        params->p[1][0] = 0.1f;
        params->p[2][0] = 1.0f;
        params->p[3][0] = 0.5f;
        params->p[3][1] = 0.5f;
        SetColour(params->p[4], 1.0f, 1.0f, 1.0f);
        SetBlend(params->p[5]);
        run("MP_calcPixelVignette", params.get());
    }
    if (std::fabs(f.gradation) >= 0.001f) {
        auto params = fresh();
        const float g = f.gradation;
        // With g = 0.1 the curve is 0, 0.1, 0.35, 0.65, 0.9, 1: darker shadows and brighter
        // highlights for a positive g.
        SetCurve(params->p[0], 0.0f, 0.2f - g, 0.4f - 0.5f * g, 0.6f + 0.5f * g, 0.8f + g, 1.0f);
        SetBlend(params->p[1]);
        run("MP_calcPixelGradationLagrange", params.get());
    }
    // Brightness and contrast share one BasicTools run, which is skipped only when both are at
    // 0.5.
    if (std::fabs(f.brightness - 0.5f) >= 0.001f || std::fabs(f.contrast - 0.5f) >= 0.001f) {
        auto params = fresh();
        params->p[0][0] = f.brightness;
        params->p[1][0] = f.contrast;
        params->p[2][0] = 0.5f;
        SetRow(params.get(), 3, kFlatCurve, 12);
        SetBlend(params->p[4]);
        run("MP_calcPixelBasicTools", params.get());
    }
    // A value, a flat curve and the plain blend: the form of the three single-value steps below.
    const auto runSingle = [&](const char* key, float value) {
        auto params = fresh();
        params->p[0][0] = value;
        SetRow(params.get(), 1, kFlatCurve, 12);
        SetBlend(params->p[2]);
        run(key, params.get());
    };
    // The sign picks the kernel: a negative value denoises and a positive value sharpens. Both
    // take the magnitude.
    if (std::fabs(f.denoisesharp) >= 0.001f)
        runSingle(f.denoisesharp < 0.0f ? "MP_calcPixelDeNoiseAverage" : "MP_calcPixelSharpen",
                  std::fabs(f.denoisesharp));
    if (std::fabs(f.saturation - 0.5f) >= 0.001f) runSingle("MP_calcPixelColorIntensity", f.saturation);
    if (std::fabs(f.temperature - 0.36f) >= 0.001f) runSingle("MP_calcPixelColorTemperature", f.temperature);
    if (std::fabs(graining) >= 0.001f) {
        auto params = fresh();
        params->p[0][0] = graining;
        params->p[1][0] = f.grainsize;
        SetCurve(params->p[2], 1.0f, 0.8f, 0.65f, 0.52f, 0.41f, 0.31f);
        SetBlend(params->p[3]);
        run("MP_calcPixelAddGrain", params.get());
    }
    if (std::fabs(f.aura) >= 0.001f) {
        auto params = fresh();
        params->p[0][0] = 0.2f;
        params->p[1][0] = f.aura;
        params->p[2][0] = 0.25f * f.aura;
        SetBlend(params->p[3]);
        run("MP_calcPixelGaussAura", params.get());
    }
    // Black point 0 and white point 1 are the untouched range, and neither is scaled by G.
    if (std::fabs(f.blackpoint) >= 0.001f || std::fabs(f.whitepoint - 1.0f) >= 0.001f) {
        auto params = fresh();
        params->p[0][0] = f.blackpoint;
        params->p[1][0] = f.whitepoint;
        SetBlend(params->p[2]);
        run("MP_calcPixelmanualbwpoint", params.get());
    }
}

void CPostProcessing::ApplyColourTone(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer,
                                      int w, int h, int tone, float opacity, float saturation)
{
    (void)thumbnail;
    // Tone 0 means no toning; any tone outside 1 to 8 also leaves the image unchanged.
    if (tone < 1 || tone > int(std::size(kTonings))) return;
    const SPostProcessingDockValues values = StepValues();

    float colours[2][3];
    // Two colours are derived from the tone angle, then adjusted in place by the saturation.
    ColourSpectrumValues(values.fToneAngle, &colours[0][0], &colours[0][1], &colours[0][2], &colours[1][0],
                         &colours[1][1], &colours[1][2]);
    for (float* c : colours) ColourFilterVector(c[0], c[1], c[2], saturation, &c[0], &c[1], &c[2]);

    const SToning& toning = kTonings[tone - 1];
    // The first pass always comes before the second; a pass whose colour is 0 is skipped.
    for (const SToningPass* pass : {&toning.first, &toning.second}) {
        if (pass->colour == 0) continue;
        std::unique_ptr<MP_Params> params = NewRecord(sourceWidth, sourceHeight, w, h);
        float y[6];
        // Example: tone 2 at opacity 0.5 gives 0.5, 0.45, 0.35, 0.15, 0.05 and 0.
        for (int i = 0; i < 6; ++i) y[i] = pass->amount[i] * opacity;
        SetCurve(params->p[0], y);
        const float* c = colours[pass->colour - 1];
        SetColour(params->p[1], c[0], c[1], c[2]);
        SetBlend(params->p[2]);
        RunKernel("MP_calcPixelSepia", w, h, buffer, buffer, params.get(), kNoProgressStep, 0.0f, 0.0f, true, true);
    }
}

void CPostProcessing::ApplySelectivePainter(unsigned short* buffer, int w, int h)
{
    const double start = MP_GetTimestamp();
    // The painter belongs to the main window and works with its widgets' settings: it runs on the GUI thread,
    // and a run on another thread waits for it.
    if (MainWindowServices::instance()) {
        OnGuiThread(
            [buffer, w, h] {
                // The window is looked up again because the call runs later on the GUI thread, and
                // the window may be gone by then.
                MainWindowServices* window = MainWindowServices::instance();
                if (!window) return;
                int originalWidth = 0;
                int originalHeight = 0;
                // The painter receives the result image with its own size, which need not be w ×
                // h.
                const unsigned short* original = window->getResultImage(&originalWidth, &originalHeight);
                window->runSelectivePainter(buffer, w, h, original, originalWidth, originalHeight);
            },
            true);
    }
    if (Logging()) LogPrintf("%11.4f ms SelectivePainter()\n", MP_GetElapsedMs(start));
}
