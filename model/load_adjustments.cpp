// The load-time adjustment chain of an exposure record, its preparation, reload and re-exposure.
#include "exposure.h"

#include "image_input.h"
#include "image_loader.h"

#include "common/log.h"
#include "common/runtime_state.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "progress.h"
#include "resampling.h"
#include "statistics.h"
#include "white_balance.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>
#include <memory>

// Display names of the colour spaces, in the same order as the rows of ModelColorspaceMatrices;
// ConvertBitmap picks both by options.colorspaceIndex.
const char* const ModelColorspaceTexts[MODEL_COLORSPACE_COUNT] = {
    "Colorspace sRGB", "Colorspace Adobe RGB", "Colorspace ProPhoto RGB", "Colorspace Apple RGB",
    "Colorspace Best RGB", "Colorspace Wide Gamut RGB", "Colorspace Colormatch RGB", "Colorspace NTSC RGB",
    "Colorspace PAL/SECAM RGB", "Colorspace Beta RGB", "Colorspace Bruce RGB", "Colorspace CIE RGB",
    "Colorspace Don RGB 4", "Colorspace ECI RGB", "Colorspace Ekta Space PS5", "Colorspace SMPTE-C RGB",
    "Colorspace sRGB-D65", "Colorspace Adobe RGB-D65", "Colorspace Apple RGB-D65", "Colorspace Bruce RGB-D65",
    "Colorspace PAL/SECAM RGB-D65", "Colorspace SMPTE-C RGB-D65", "Colorspace NTSC RGB-C", "Colorspace CIE RGB-E"};

// Nine floats per colour space, copied into record row p[3] of the combined pass. Row 0 is used
// when the colour-space group is off or the index is out of range, and only a nonzero index sets
// the colour-space bit of the step mask.
const float ModelColorspaceMatrices[MODEL_COLORSPACE_COUNT][9] = {
    {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f},
    {0.6097559f, 0.2052401f, 0.149224f, 0.3111242f, 0.625656f, 0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f},
    {0.7976749f, 0.1351917f, 0.0313534f, 0.2880402f, 0.7118741f, 0.0000857f, 0.0f, 0.0f, 0.82521f},
    {0.4755678f, 0.3396722f, 0.14898f, 0.2551812f, 0.6725693f, 0.0722496f, 0.0184697f, 0.1133771f, 0.6933632f},
    {0.6326696f, 0.2045558f, 0.1269946f, 0.2284569f, 0.7373523f, 0.0341908f, 0.0f, 0.0095142f, 0.8156958f},
    {0.6712537f, 0.1745834f, 0.1183829f, 0.3032726f, 0.6637861f, 0.0329413f, 0.0f, 0.040701f, 0.784509f},
    {0.4941816f, 0.3204834f, 0.149555f, 0.2521531f, 0.6844869f, 0.06336f, 0.0157886f, 0.0629304f, 0.7464909f},
    {0.486887f, 0.3062984f, 0.1710347f, 0.1746583f, 0.8247541f, 0.0005877f, -0.0012563f, 0.0169832f, 0.8094831f},
    {0.5093439f, 0.3209071f, 0.1339691f, 0.274884f, 0.6581315f, 0.0669845f, 0.0242545f, 0.1087821f, 0.6921735f},
    {0.6457711f, 0.1933511f, 0.1250978f, 0.2783496f, 0.6879702f, 0.0336802f, 0.0037113f, 0.0179861f, 0.8035125f},
    {0.6502043f, 0.1780774f, 0.1359384f, 0.3202499f, 0.6020711f, 0.0776791f, 0.0f, 0.067839f, 0.757371f},
    {0.5938914f, 0.2729801f, 0.0973485f, 0.2606286f, 0.7349465f, 0.0044249f, 0.0f, 0.0419969f, 0.7832131f},
    {0.6343706f, 0.1852204f, 0.144629f, 0.3109496f, 0.5915984f, 0.097452f, -0.0011817f, 0.0555518f, 0.7708399f},
    {0.4552773f, 0.36755f, 0.1413926f, 0.2323025f, 0.7077956f, 0.0599019f, 0.0145457f, 0.1049154f, 0.7057489f},
    {0.416329f, 0.3931464f, 0.1547446f, 0.2216999f, 0.7032549f, 0.0750452f, 0.0136576f, 0.0913604f, 0.720192f},
    {0.7161046f, 0.1009296f, 0.1471858f, 0.2581874f, 0.7249378f, 0.0168748f, 0.0f, 0.0517813f, 0.7734287f},
    {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f, 0.072175f, 0.0193339f, 0.119192f, 0.9503041f},
    {0.5767309f, 0.185554f, 0.1881852f, 0.2973769f, 0.6273491f, 0.0752741f, 0.0270343f, 0.0706872f, 0.9911085f},
    {0.4497288f, 0.3162486f, 0.1844926f, 0.2446525f, 0.6720283f, 0.0833192f, 0.0251848f, 0.1411824f, 0.9224628f},
    {0.4674162f, 0.2944512f, 0.1886026f, 0.2410115f, 0.6835475f, 0.075441f, 0.0219101f, 0.0736128f, 0.9933071f},
    {0.430619f, 0.3415419f, 0.1783091f, 0.2220379f, 0.7066384f, 0.0713236f, 0.0201853f, 0.1295504f, 0.9390944f},
    {0.3935891f, 0.3652497f, 0.1916313f, 0.2124132f, 0.7010437f, 0.0865432f, 0.0187423f, 0.1119313f, 0.9581563f},
    {0.6068909f, 0.1735011f, 0.200348f, 0.2989164f, 0.586599f, 0.1144845f, 0.0f, 0.0660957f, 1.1162243f},
    {0.488718f, 0.3106803f, 0.2006017f, 0.1762044f, 0.8129847f, 0.0108109f, 0.0f, 0.0102048f, 0.9897952f}};

// Copied into record row p[4] on every conversion, whatever colour space is chosen.
const float ModelXYZToSRGBMatrix[9] = {3.1338561f,  -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                                       0.033454f,   0.0719453f,  -0.2289914f, 1.4052427f};

namespace {

// The production runner forwards every argument unchanged to the OpenCL manager's singleton.
int EngineRunKernel(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                    int sbpp, int dbpp, MP_Params* params, int step, float start, float span, bool upload,
                    bool download)
{
    return OpenCLManager::getInstance()->runKernel(key, width, height, source, destination, sbpp, dbpp, params,
                                                   step, start, span, upload, download);
}

// Atomic so that a test can set it while conversion threads read it; null means EngineRunKernel is
// used.
std::atomic<ModelKernelRunner> g_kernelRunner{nullptr};

// A zero-filled record on the heap (it is about 14 KB).
std::unique_ptr<MP_Params> NewRecord()
{
    // Zeroing the whole record means each step only sets the rows it uses and every other
    // parameter reads as 0.
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    return params;
}

// Flat curve of six points, x then y.
void SetFlatCurve(float* row)
{
    // Every y is 1.0 over x from 0 to 1 in steps of 0.2.
    const float curve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    std::memcpy(row, curve, sizeof(curve));
}

// Saves an engine setting and puts it back when the scope ends.
struct PanoramaModeScope
{
    // The default member initializer runs before the constructor body, so saved holds the mode
    // that was in effect before the scope switched it to 1.
    int saved = MP_UI_GetPanoramaMode();
    PanoramaModeScope() { MP_UI_SetPanoramaMode(1); }
    ~PanoramaModeScope() { MP_UI_SetPanoramaMode(saved); }
};

}  // namespace

void SetModelKernelRunnerForTest(ModelKernelRunner runner) { g_kernelRunner.store(runner); }

// Mirrors a temperature on the 1000 to 16500 K scale around the point where b equals m, about 6485
// K, which stays unchanged.
float MirrorWhiteBalanceTemperature(float kelvin)
{
    // "Automatic" (negative) must reach the engine as it is: the engine then measures the image.
    if (kelvin < 0.0f) return kelvin;
    // For 1000 K, b = 0, so e = 0.64614815 + 0.35385185 = 1.0, which gives 16500 K. For 16500 K, b
    // = 1, so e = m - m = 0, which gives 1000 K.
    const float b = (kelvin - 1000.0f) / 15500.0f;
    const float m = 0.35385185f;
    float e;
    if (b < m)
        e = (m - b) / m * 0.64614815f + m;
    else
        e = m - (b - m) / 0.64614815f * m;
    return e * 15500.0f + 1000.0f;
}

int RunModelKernel(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                   int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params)
{
    // A standalone call: progress step -1 with zero start and span, and both transfer flags true.
    return RunKernelThroughRunner(key, width, height, source, destination, sourceBytesPerPixel,
                                  destinationBytesPerPixel, params, -1, 0.0f, 0.0f, true, true);
}

int RunKernelThroughRunner(const char* key, int width, int height, unsigned short* source,
                           unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                           MP_Params* params, int progressStep, float progressStart, float progressSpan, bool upload,
                           bool download)
{
    // The runner is read once, so the whole call uses one runner even if a test swaps it
    // meanwhile.
    ModelKernelRunner runner = g_kernelRunner.load();
    if (!runner) runner = EngineRunKernel;
    return runner(key, width, height, source, destination, sourceBytesPerPixel, destinationBytesPerPixel, params,
                  progressStep, progressStart, progressSpan, upload, download);
}

// Runs in place: the same buffer is source and destination, with 6 bytes per pixel on both sides;
// the kernel's return value is dropped.
void CExposure::RunKernel(const char* key, int width, int height, unsigned short* buffer, MP_Params* params)
{
    ModelKernelRunner runner = g_kernelRunner.load();
    if (!runner) runner = EngineRunKernel;
    runner(key, width, height, buffer, buffer, 6, 6, params, -1, 0.0f, 0.0f, true, true);
}

// Luminance weights and the kernel exponent come from the engine's current UI state, so every
// record built in one conversion shares them.
void CExposure::FillCommonSettings(MP_Params* params, int loopstep, float previewScalingFactor) const
{
    params->loopstep = loopstep;
    MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = previewScalingFactor;
    params->kernel_exponent = MP_UI_GetKernelExponent();
}

// Step texts go to progress slot 2, prefixed by the file name and translated in the "IExposure"
// context.
void CExposure::PostStepMessage(const char* text)
{
    HDRProgressThread::PostMessage(2, GetFileName() + ": " + QCoreApplication::translate("IExposure", text), 0);
}

// ---- Preparation ------------------------------------------------------------------------------------

bool CExposure::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    const double start = MP_GetTimestamp();
    // A failed allocation ends here with the bitmap unloaded; ConvertBitmap itself frees and
    // allocates the buffers again.
    if (!AllocateBuffers()) {
        if (bitmap) FreeImage_Unload(bitmap);
        return false;
    }
    if (!ConvertBitmap(&bitmap, previewLuminance)) return false;
    // Measured after every load-time step, over the full-size image.
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    LogPrintf("%11.4f ms - Prepare Exposure \r\n", MP_GetElapsedMs(start));
    return true;
}

bool CExposureBatch::Prepare(FIBITMAP* bitmap, float previewLuminance)
{
    if (!ConvertBitmap(&bitmap, previewLuminance)) return false;
    // The batch record measures its preview buffer, the one ConvertBitmap always fills.
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iPreviewWidth), float(m_iPreviewHeight), m_pPreview);
    return true;
}

bool CExposure::ConvertBitmap(FIBITMAP** bitmapRef, float previewLuminance)
{
    // Conversions are serialised across threads; being recursive, the mutex lets the same thread
    // lock it again.
    std::lock_guard<std::recursive_mutex> lock(ConversionMutex());
    FIBITMAP* bitmap = bitmapRef ? *bitmapRef : nullptr;
    // One copy of the options, so every step of this conversion sees the same settings.
    const RawLoadOptions options = LoadOptions();

    // 1.-2. Fresh buffers, then the pixels; the bitmap is consumed whatever happens.
    FreeImageBuffers();
    if (!AllocateBuffers()) {
        if (bitmap) FreeImage_Unload(bitmap);
        return false;
    }
    const bool converted = ConvertBitmapToBuffer(bitmap, m_pImage, true);
    if (bitmap) FreeImage_Unload(bitmap);
    if (!converted) {
        // Nothing usable: leave no image rather than a blank one.
        FreeImageBuffers();
        return false;
    }

    // 3. Brightness match to the embedded preview, normalisation, black and white point.
    MatchRawLuminance(previewLuminance);

    // 4. High-quality denoise.
    if (options.denoiseGroup && options.denoiseQuality > 0) {
        auto params = NewRecord();
        FillCommonSettings(params.get(), 1, 1.0f);
        const float sigma = MP_EstimateDeNoise(m_iWidth, m_iHeight, m_pImage, 2);
        float a = 0.1f;
        if (options.denoiseDark) {
            const float lum = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
            // With an average luminance of 0.5 the exponent is 0.12 - 0.5 * 0.04 = 0.10; a black
            // image gives 0.08 and a white one 0.12.
            a = 0.12f - (1.0f - lum) * 0.04f;
        }
        // For example, slider 1 and sigma 0.0625 give 1 * 0.0625^0.75 = 0.125; the result is
        // clamped to 0..1.
        float strength = MP_pow(options.denoiseSlider, a) * MP_pow(sigma, 0.75f);
        strength = MP_fmin(MP_fmax(strength, 0.0f), 1.0f);
        if (MP_UI_GetLogOutput()) LogPrintf("DeNoiseLumHD -> sigma: %f -> %f\n", double(sigma), double(strength));
        params->p[0][0] = strength;
        // Quality 1 uses 0.112; every quality above 1 uses 0.445.
        params->p[1][0] = options.denoiseQuality > 1 ? 0.445f : 0.112f;
        SetFlatCurve(params->p[2]);
        params->p[3][0] = 0.0f;
        params->p[3][1] = 100.0f;
        RunKernel("MP_calcPixelDeNoiseLumHD", m_iWidth, m_iHeight, m_pImage, params.get());
    }

    // 5. The record of the remaining steps.
    auto r = NewRecord();
    FillCommonSettings(r.get(), 1, 1.0f);
    // A bit mask of the steps chosen for the combined pass: 1 dark areas, 2 white balance, 4
    // normal denoise, 8 colour space.
    int counter = 0;

    // 6. Hot pixels.
    if (options.denoiseGroup && options.denoiseHotPixel) {
        // Panorama mode is 1 only while the median kernel runs; the scope restores the previous
        // mode at the closing brace.
        PanoramaModeScope panorama;
        PostStepMessage("Hotpixel werden entfernt");
        auto hot = NewRecord();
        FillCommonSettings(hot.get(), 1, 1.0f);
        hot->p[0][0] = 1.0f;
        SetFlatCurve(hot->p[1]);
        hot->p[2][0] = 0.0f;
        hot->p[2][1] = 100.0f;
        RunKernel("MP_calcPixelDeNoiseMedian", m_iWidth, m_iHeight, m_pImage, hot.get());
    }

    // 7. Dark areas.
    r->p[1][0] = 0.0f;
    if (options.optimizeGroup && options.optimizeDarkGrey) {
        PostStepMessage("dunkle Bereiche werden optimiert");
        counter = 1;
        r->p[1][0] = 1.0f;
    }

    // 8. White balance.
    r->p[2][0] = r->p[2][1] = r->p[2][2] = 1.0f;
    if (options.whiteBalanceGroup) {
        PostStepMessage("Weißabgleich wird berechnet");
        counter += 2;
        const double start = MP_GetTimestamp();
        // A negative temperature passes the mirror unchanged, so the engine measures the image
        // itself.
        const float kelvin = MirrorWhiteBalanceTemperature(options.whiteBalanceTemperature);
        MP_GetWhiteValue(kelvin, float(m_iWidth), float(m_iHeight), m_pImage, &r->p[2][0], &r->p[2][1], &r->p[2][2]);
        LogPrintf("%11.4f ms MP_GetWhiteValue r:%f g:%f b:%f", MP_GetElapsedMs(start), double(r->p[2][0]),
                  double(r->p[2][1]), double(r->p[2][2]));
    }

    // 9. Normal denoise.
    r->p[0][0] = -1.0f;
    if (options.denoiseGroup && options.denoiseQuality == 0) {
        PostStepMessage("Entrauschen wird berechnet");
        counter += 4;
        // A slider of 0.25 gives 0.5; with the dark option and an average luminance of 0.4 this
        // becomes 0.5 + 0.5 * 0.6 = 0.8.
        r->p[0][0] = std::sqrt(options.denoiseSlider);
        if (options.denoiseDark) {
            const double start = MP_GetTimestamp();
            const float lum = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
            r->p[0][0] += (1.0f - r->p[0][0]) * (1.0f - lum);
            LogPrintf("%11.4f ms MP_UI_GetAverageLuminance Lum:%f -> Schärfe:%f", MP_GetElapsedMs(start),
                      double(lum), double(r->p[0][0]));
        }
    }

    // 10. Colour space.
    int colorspace = 0;
    // An index outside 0..MODEL_COLORSPACE_COUNT-1 falls back to row 0 instead of reading past the
    // table.
    if (options.colorspaceGroup && options.colorspaceIndex >= 0 && options.colorspaceIndex < MODEL_COLORSPACE_COUNT)
        colorspace = options.colorspaceIndex;
    std::memcpy(r->p[3], ModelColorspaceMatrices[colorspace], 9 * sizeof(float));
    std::memcpy(r->p[4], ModelXYZToSRGBMatrix, 9 * sizeof(float));
    if (colorspace != 0) counter += 8;

    // 11. One pass for everything chosen.
    if (counter == 8) {
        RunKernel("MP_calcPixelColorSpaceConversion", m_iWidth, m_iHeight, m_pImage, r.get());
    } else if (counter > 0) {
        PanoramaModeScope panorama;
        RunKernel("MP_calcPixelCombinedPrePass", m_iWidth, m_iHeight, m_pImage, r.get());
    }

    // 12. The series fills the preview after its alignment.
    if (options.alignmentWanted()) return true;
    // The preview is scaled down from the adjusted full-size image; on failure no buffers are
    // left.
    if (MP_MT_ScaleRGB48(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth), float(m_iWidth),
                         float(m_iHeight), 0.0f, 0.0f, float(m_iWidth), float(m_iHeight), m_pImage, m_pPreview) !=
        MP_SUCCESS) {
        // A preview that was never written must not be shown: as with a failed conversion, no image.
        FreeImageBuffers();
        return false;
    }
    return true;
}

bool CExposureBatch::ConvertBitmap(FIBITMAP** bitmapRef, float previewLuminance)
{
    std::lock_guard<std::recursive_mutex> lock(ConversionMutex());
    FIBITMAP* bitmap = bitmapRef ? *bitmapRef : nullptr;
    FreeImageBuffers();
    // The batch path rejects a missing bitmap, one without pixels, or one with a side under 500
    // pixels, before any allocation.
    if (!bitmap || !FreeImage_HasPixels(bitmap)) return false;
    if (FreeImage_GetWidth(bitmap) < 500 || FreeImage_GetHeight(bitmap) < 500) return false;
    if (!AllocateBuffers()) return false;
    if (!ConvertBitmapToBuffer(bitmap, m_pImage, true)) {
        FreeImageBuffers();
        return false;
    }
    MatchRawLuminance(previewLuminance);
    // The batch record has only this brightness match; none of CExposure's adjustment steps run
    // here.
    if (MP_ScaleRGB48(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth), float(m_iWidth),
                      float(m_iHeight), 0.0f, 0.0f, float(m_iWidth), float(m_iHeight), m_pImage, m_pPreview) !=
        MP_SUCCESS) {
        FreeImageBuffers();
        return false;
    }
    // In preview mode only the preview is kept, so the full-size buffer is released at once.
    if (RuntimeState::IsPreviewMode()) FreeFullSizeBuffer();
    return true;
}

// ---- Brightness ---------------------------------------------------------------------------------------

void CExposure::MatchRawLuminance(float previewLuminance)
{
    const RawLoadOptions options = LoadOptions();
    // The force mode and log output are set for the kernels below and put back at the end on both
    // paths.
    const int savedForceMode = MP_UI_GetCalcForceMode();
    const int savedLog = MP_UI_GetLogOutput();
    MP_UI_SetCalcForceMode(1);
    MP_UI_SetLogOutput(0);

    if (options.jpgPreviewLuminance && previewLuminance >= 0.0f) {   // NaN fails the test too
        // The re-exposure starts from 0.5, so the kernel moves the image from neutral to v.
        m_fExposureValue = 0.5f;
        const float current = MP_UI_GetAverageLuminanceFull(float(m_iWidth), float(m_iHeight), m_pImage);
        const float d = previewLuminance - current;
        const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
        // A preview brighter by 0.1 gives 0.1^0.175, about 0.668, so v is about 0.834; darker by
        // 0.1 gives about 0.166, and equal brightness gives 0.5, which means no change.
        float v = MP_pow(std::fabs(d), 0.175f) * (sign * 0.5f) + 0.5f;
        v = MP_fmin(MP_fmax(v, 0.01f), 1.0f);
        ReExpose(v);
        // After the match, the brightened image counts as neutral again for later re-exposures.
        m_fExposureValue = 0.5f;
        LogPrintf("RAWlum (%f): %f -> %f (%f)\r\n", double(previewLuminance), double(current),
                  double(m_fAvgLuminance), double(v));
        // Normalisation after a brightness match uses 0.4, and 0.25 without one.
        if (options.normalize) BalanceShadowLight(0.4f);
        if (options.optimize) {
            auto params = NewRecord();
            // The loop step and the fit scale of the full image to the preview come from the
            // engine, unlike the fixed 1 and 1.0 of ConvertBitmap's records.
            FillCommonSettings(params.get(), MP_UI_GetLoopstep(),
                               MP_CalcFitScale(m_iWidth, m_iHeight, m_iPreviewWidth, m_iPreviewHeight));
            params->p[0][0] = 0.0f;
            params->p[1][0] = 0.0f;
            params->p[1][1] = 100.0f;
            RunKernel("MP_calcPixelWeighedBW", m_iWidth, m_iHeight, m_pImage, params.get());
        }
    } else if (options.normalize) {
        BalanceShadowLight(0.25f);
    }

    MP_UI_SetLogOutput(savedLog);
    MP_UI_SetCalcForceMode(savedForceMode);
}

void CExposure::BalanceShadowLight(float amount)
{
    auto params = NewRecord();
    FillCommonSettings(params.get(), MP_UI_GetLoopstep(),
                       MP_CalcFitScale(m_iWidth, m_iHeight, m_iPreviewWidth, m_iPreviewHeight));
    params->p[0][0] = amount;
    params->p[1][0] = amount;
    params->p[2][0] = 0.0f;
    params->p[2][1] = 100.0f;
    RunKernel("MP_calcPixelBalanceShadowLight", m_iWidth, m_iHeight, m_pImage, params.get());
}

void CExposure::ReExpose(float exposureValue)
{
    auto params = NewRecord();
    params->p[0][0] = m_fExposureValue;
    params->p[1][0] = exposureValue;
    // Both buffers go from the current exposure value to the new one, so repeated calls chain from
    // the last value.
    if (m_pPreview) RunKernel("MP_calcPixelReExposePicture", m_iPreviewWidth, m_iPreviewHeight, m_pPreview, params.get());
    if (m_pImage) RunKernel("MP_calcPixelReExposePicture", m_iWidth, m_iHeight, m_pImage, params.get());
    m_fExposureValue = exposureValue;
    // Measured over the full-size image, even when only the preview exists.
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
}

bool CExposure::ReExposeFrom(const CExposure* source, float exposureValue)
{
    if (!source) {
        // Without a source the record returns to its file: it clears the synthetic flag and
        // reloads, or fails when there is no path.
        if (m_strFilePath.isEmpty()) return false;
        m_bSynthetic = false;
        return Reload();
    }
    const bool preview = RuntimeState::IsPreviewMode();
    // The kernel runs over the source's size: a record of another size takes the source's first.
    const bool sameSize = m_iWidth == source->m_iWidth && m_iHeight == source->m_iHeight &&
                          m_iPreviewWidth == source->m_iPreviewWidth && m_iPreviewHeight == source->m_iPreviewHeight;
    // The buffers are allocated at the source's sizes, so the kernel below never reads or writes
    // past either buffer.
    if (!m_pImage || !sameSize) {
        if (!AllocateAtSizeOf(*source)) return false;
    }
    m_bSynthetic = true;
    // A negative value stands for the neutral 0.5.
    m_fExposureValue = exposureValue < 0.0f ? 0.5f : exposureValue;
    m_bSynthesizedInPreview = preview;
    auto params = NewRecord();
    MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
    params->p[0][0] = 0.5f;
    params->p[1][0] = m_fExposureValue;
    // Only one buffer pair is processed: the previews in preview mode, otherwise the full-size
    // images.
    const int w = preview ? m_iPreviewWidth : m_iWidth;
    const int h = preview ? m_iPreviewHeight : m_iHeight;
    unsigned short* target = preview ? m_pPreview : m_pImage;
    unsigned short* from = preview ? source->m_pPreview : source->m_pImage;
    if (!target || !from) return false;
    ModelKernelRunner runner = g_kernelRunner.load();
    if (!runner) runner = EngineRunKernel;
    // Unlike RunKernel, this reads the source's buffer and writes this record's, with 6 bytes per
    // pixel on both sides.
    runner("MP_calcPixelReExposePicture", w, h, from, target, 6, 6, params.get(), -1, 0.0f, 0.0f, true, true);
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(w), float(h), target);
    return true;
}

bool CExposure::Reload()
{
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    const RawLoadOptions options = LoadOptions();
    FIBITMAP* bitmap = nullptr;
    float previewLuminance = -1.0f;
    {
        // The loader is scoped so its threads are deleted before the conversion; the bitmap it
        // leaves behind is now owned here.
        CImageLoader loader(options);
        loader.AddFile(m_strFilePath, 1);
        loader.Run();
        if (!loader.m_Results.empty()) {
            bitmap = loader.m_Results.front();
            previewLuminance = loader.m_PreviewLuminances.front();
        }
    }
    // The reloaded bitmap is rescaled by the same options, so its size can match the one the
    // record was made with.
    bitmap = RescaleByOptions(bitmap, 0.0f, 0, 0, options);
    // The flag is cleared before the checks, so it is false even when the reload fails.
    m_bExifLoaded = false;
    if (!bitmap) {
        HDRProgressThread::PostMessage(
            1, m_strFilePath + ": " +
                   QCoreApplication::translate("IExposure", "Die Bilddatei konnte nicht neu geladen werden"),
            2);
        return false;
    }
    // The record's buffers keep their size, so a file that has changed size on disk is refused and
    // its bitmap unloaded.
    if (int(FreeImage_GetWidth(bitmap)) != m_iWidth || int(FreeImage_GetHeight(bitmap)) != m_iHeight) {
        HDRProgressThread::PostMessage(
            1, m_strFilePath + ": " +
                   QCoreApplication::translate("IExposure",
                                               "Die neu geladene Bilddatei hat nicht die passene Auflösung"),
            2);
        FreeImage_Unload(bitmap);
        return false;
    }
    // ConvertBitmap unloads the bitmap itself, on success and on failure.
    if (!ConvertBitmap(&bitmap, previewLuminance)) return false;
    const double start = MP_GetTimestamp();
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    LogPrintf("%11.4f ms MP_UI_GetAverageLuminance\n", MP_GetElapsedMs(start));
    // The freshly converted image is the neutral exposure again.
    m_fExposureValue = 0.5f;
    return true;
}
