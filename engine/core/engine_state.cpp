/*
 * Holds the engine's process-wide settings and buffers as file-scope globals behind getter and
 * setter pairs, and runs start-up and shutdown. MP_UI_Init copies the textures path, sets the
 * thread count and timer, restores the start values through SetStartValues, rebuilds the lookup
 * tables, empties the texture registry and flag table, registers the drivers and renders the
 * sample image. MP_UI_ReleaseEngine frees the scratch block, textures, geometry buffers, preview
 * cache, mask buffer and working buffers. The log flag and panorama mode are relaxed atomics
 * because worker threads read them; the other globals are plain variables. Memory helpers pick
 * load sizes and count how many images fit into the available memory.
 */
#include "mp_state.h"
#include "iter_contrast_hook.h"

#include "align_settings.h"
#include "cm_hsv_table.h"
#include "dispatch.h"
#include "failure_cause.h"
#include "geometry_sets.h"
#include "common/log.h"
#include "mask_create_buffer.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_tables.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Path buffers hold one more char for the terminator, so a longer path is cut to this many
// characters rather than overrunning the buffer.
constexpr int kMaxPathChars = 2047;
// The widest pixel a texture slot holds (four 32-bit floats).
constexpr int kMaxTextureBytesPerPixel = 16;

// Values the process starts with: init only sets the thread count, the log flag stays set from the
// start so the MTB line of init is printed.
char g_texturesPath[kMaxPathChars + 1] = "";
// Only the default before MP_UI_Init, which replaces it with the caller's count (at least 1);
// MP_UI_GetIdealThreadCount returns this value.
int g_threadCount = 32;
// Read by worker threads (load threads, kernels) while the GUI thread may switch it: atomic, relaxed.
std::atomic<int> g_logOutput{1};

// Calculation and quality.
int g_calcMode = MP_CALCMODE_NONE;
int g_calcForceMode = 0;
// Indexed by mode 0..3 through ValidMode. Entries 2 and 3 decide whether MP_UI_SetCalcMode may
// choose OpenCL on the CPU or the GPU; a value of 0 rules that mode out.
double g_maxMemAllocSize[4] = {0.0, 0.0, 0.0, 0.0};
float g_kernelExponent = 4.0f;
float g_unitKernelMultiplier = 0.5f;
float g_loopstepMultiplier = 0.65f;
float g_tmEdgeProtectExp = 1.0f;
// Set only together with g_tmEdgeProtectExp by MP_UI_SetTMEdgeProtect, so the two stay consistent.
float g_tmEdgeProtectMul = 0.0f;
float g_animCount = 0.0f;
std::atomic<int> g_panoramaMode{0};   // also read by workers, switched by the batch window
int g_variantOptions = 0;
// These sum to exactly 1 and are used whenever MP_UI_SetLuminanceWeights rejects its input.
constexpr float kDefaultLumR = 0.3333f, kDefaultLumG = 0.3334f, kDefaultLumB = 0.3333f;
float g_lumR = kDefaultLumR, g_lumG = kDefaultLumG, g_lumB = kDefaultLumB;
int g_maxPixelPerKernelPack = 8192;
int g_postProcessingActive = 0;
int g_poiMode = 0;
// MP_UI_SetPointOfInterest keeps all three within 0..1; the mode is stored as given.
float g_poiX = 0.5f, g_poiY = 0.5f, g_poiSize = 0.1f;

// Preview and view.
float g_previewSize = 1.0f;
int g_previewSizeMode = 0;
float g_previewScalingFactor = 1.0f;
int g_loadScaleFactor = 1;
int g_displayQuality = 0;
int g_showLimits = 0;
int g_radiusDisplay = 0;
float g_sliderHighlight = 1.0f;
// MP_UI_SetGamma keeps this within 0.01..9.99.
float g_gamma = 2.2f;
int g_thumbnailMode = 0;
float g_thumbnailProgress = 0.0f;
float g_thumbnailElapsed = 0.0f;
int g_sliderDragging = 0;
int g_escapePressed = 0;
float g_realtimeFrameTime = 0.0f;

// Workflow flags.
int g_abort = 0;
int g_batchMode = 0;
int g_calculationRunning = 0;
int g_hdrEditMode = 0;
int g_rawDevOnImport = 1;
int g_savePrompt = 1;
int g_compressionEnabled = 1;
int g_multithreadCompression = 1;
int g_compressionLevel = 1;
int g_undoSave = 1;
int g_commandLineLoad = 0;
int g_isProject = 1;
int g_stencilActive = 1;
int g_selectivePainterActive = 0;
int g_painterWindowOpen = 0;
int g_filmTypePrePost = 1;
int g_tonemappingMultipleMode = 0;
int g_tm3d = 0;

// HDR, alignment and output.
int g_alignMultiPass = 0;
int g_deGhostLocal = 1;
int g_deGhostLocalMethod = 0;
int g_panoramaSource = 0;
int g_outputCurveFlag = 0;
// Kept within 0..31 by MP_UI_SetOutputCurveParam.
float g_outputCurveParam = 1.0f;
int g_iterations = 4;
// Twelve values in the order MP_GetIterContrastSettings hands them out: detailgain, detailexp,
// softdetail, localcontrast, gradation, lscontrast, shadows, lights, balanceshadows,
// balancelights, aura, vibrance. Only the first two are non-zero at start.
float g_iterFloats[12] = {3.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
int g_hdrCalcFlag = 1;
int g_hdrCopyFlag = 0;
int g_sourceIsFloat = 0;
int g_familyScanFlag = 0;

// Interface colours.
int g_backgroundColor = 0x2E2E2E;
int g_buttonColor = 0x2E2E2E;
int g_buttonActiveColor = 0x5E5E5E;
int g_highlightColor = 0x8F8F8F;
int g_textColor = 0xFFFFFF;
float g_styleFactor = 0.0f;
int g_greyColor1 = 0x9F9F9F;
int g_greyColor2 = 0x3F3F3F;
// Constant, so SetStartValues has nothing to restore; MP_UI_GetMixedBackgroundColor blends it with
// the background.
constexpr int kAccentColor = 0xFF8528;

// Buffers.
unsigned short* g_scratch = nullptr;
// Capacity of g_scratch in bytes. MP_GetBuffer only grows the block; the value is 0 after
// MP_ClearBuffer or a failed allocation.
std::uint64_t g_scratchSize = 0;
// The RGB buffer holds 6 bytes per pixel and each grey buffer holds 2. Width and height are
// non-zero only while all three buffers exist.
unsigned short* g_workRGB = nullptr;
unsigned short* g_workGrey1 = nullptr;
unsigned short* g_workGrey2 = nullptr;
int g_workWidth = 0;
int g_workHeight = 0;

// Timer and progress.
double g_timerStart = 0.0;
// Only raised by MP_SetProgress; MP_ResetProgress is the only way back to 0.
float g_progress = 0.0f;

// When non-zero, MemoryBudget returns this instead of asking the system, so tests get a fixed
// budget.
std::uint64_t g_testMemoryBudget = 0;
// Returned by MP_UI_GetLuminanceMapMode; only the test setter changes it.
int g_testLuminanceMapMode = 0;

// Puts the settings back to the values the globals are initialised with, so a second MP_UI_Init
// starts where the first did. It leaves the textures path, thread count, load scale factor,
// float-source flag, sharpen values and all buffers alone; MP_UI_Init handles those separately.
void SetStartValues()
{
    g_calcMode = MP_CALCMODE_NONE;
    g_calcForceMode = 0;
    // With every limit at 0, MP_UI_SetCalcMode falls back to CPU until the limits are set again.
    for (double& limit : g_maxMemAllocSize) limit = 0.0;
    g_kernelExponent = 4.0f;
    g_unitKernelMultiplier = 0.5f;
    g_loopstepMultiplier = 0.65f;
    g_tmEdgeProtectExp = 1.0f;
    g_tmEdgeProtectMul = 0.0f;
    g_animCount = 0.0f;
    g_panoramaMode = 0;
    g_variantOptions = 0;
    g_lumR = kDefaultLumR;
    g_lumG = kDefaultLumG;
    g_lumB = kDefaultLumB;
    g_maxPixelPerKernelPack = 8192;
    g_postProcessingActive = 0;
    g_poiMode = 0;
    g_poiX = 0.5f;
    g_poiY = 0.5f;
    g_poiSize = 0.1f;

    g_previewSize = 1.0f;
    g_previewSizeMode = 0;
    g_previewScalingFactor = 1.0f;
    g_displayQuality = 0;
    g_showLimits = 0;
    g_radiusDisplay = 0;
    g_sliderHighlight = 1.0f;
    g_gamma = 2.2f;
    g_thumbnailMode = 0;
    g_thumbnailProgress = 0.0f;
    g_thumbnailElapsed = 0.0f;
    g_sliderDragging = 0;
    g_escapePressed = 0;
    g_realtimeFrameTime = 0.0f;

    g_abort = 0;
    g_batchMode = 0;
    g_calculationRunning = 0;
    g_hdrEditMode = 0;
    g_rawDevOnImport = 1;
    g_savePrompt = 1;
    g_compressionEnabled = 1;
    g_multithreadCompression = 1;
    g_compressionLevel = 1;
    g_undoSave = 1;
    g_commandLineLoad = 0;
    g_isProject = 1;
    g_stencilActive = 1;
    g_selectivePainterActive = 0;
    g_painterWindowOpen = 0;
    g_filmTypePrePost = 1;
    g_tonemappingMultipleMode = 0;
    g_tm3d = 0;

    // Prints its line: the log flag is still set from process start.
    MP_UI_SetAlignMTBSize(4);
    MP_UI_SetAlignSearchSmooth(1);
    g_alignMultiPass = 0;
    g_deGhostLocal = 1;
    g_deGhostLocalMethod = 0;
    g_panoramaSource = 0;
    g_outputCurveFlag = 0;
    g_outputCurveParam = 1.0f;
    g_iterations = 4;
    g_iterFloats[0] = 3.0f;   // detailgain
    g_iterFloats[1] = 1.0f;   // detailexp
    // Clears the ten slots after detailgain and detailexp.
    for (int i = 2; i < 12; ++i) g_iterFloats[i] = 0.0f;
    g_hdrCalcFlag = 1;
    g_hdrCopyFlag = 0;
    g_familyScanFlag = 0;

    g_backgroundColor = 0x2E2E2E;
    g_buttonColor = 0x2E2E2E;
    g_buttonActiveColor = 0x5E5E5E;
    g_highlightColor = 0x8F8F8F;
    g_textColor = 0xFFFFFF;
    g_styleFactor = 0.0f;
    g_greyColor1 = 0x9F9F9F;
    g_greyColor2 = 0x3F3F3F;

    // Restored last, after the alignment setters, so any line they print depends on the flag as it
    // stood before this call.
    g_logOutput = 1;
}

// The steady clock never jumps with wall-clock changes, so differences of two readings are true
// intervals. The value is returned as a double count of nanoseconds.
double NowNanoseconds()
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The timer functions divide by this and multiply by 1000 to get milliseconds: 2,500,000 ns / 1e9
// * 1000 = 2.5 ms.
constexpr double kCounterFrequency = 1e9;   // the counter counts nanoseconds

// The four entries of g_maxMemAllocSize; for other modes the setters do nothing and the getters
// return 0.
bool ValidMode(int mode) { return mode >= 0 && mode <= 3; }

// Extracts the byte at shift 16 (red), 8 (green) or 0 (blue): Channel(0x2E2E2E, 16) is 0x2E.
int Channel(int color, int shift) { return (color >> shift) & 0xFF; }
// Packs three channels back into 0xRRGGBB; the callers keep each channel within 0..255, so the
// bytes never overlap.
int Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// Bytes that may be allocated without pushing the machine into swap. Linux hands out memory lazily, so
// probing by allocation would always succeed; the kernel's own estimate is the honest answer.
std::uint64_t MemoryBudget()
{
    // A test override takes precedence over any system query.
    if (g_testMemoryBudget > 0) return g_testMemoryBudget;
    // Scans line by line; sscanf returns 1 only for the line whose literal prefix matches and
    // which carries a number, and every other line is skipped.
    if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kb = 0;
        bool found = false;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                found = true;
                break;
            }
        }
        std::fclose(f);
        // The file reports kibibytes, so multiplying by 1024 gives bytes.
        if (found) return static_cast<std::uint64_t>(kb) * 1024u;
    }
    // The fallback when the file is missing or has no MemAvailable line. It returns 0 when both
    // sources fail, and MP_UI_GetMaxImagesInMemory then answers 1.
    struct sysinfo info {};
    if (sysinfo(&info) == 0) return static_cast<std::uint64_t>(info.freeram) * info.mem_unit;
    return 0;
}

}  // namespace

// Each slot stores data, size, bytes per pixel and kind; a width and height of -1 mark it as
// empty. MP_FreeTexture and MP_FreeAllTextures pass whatever pointer a slot holds to MP_Free,
// including one stored by MP_SetTexture.
MP_TextureSlot MP_TextureRegistry[MP_MAX_TEXTURES];
// Same length as the texture registry; it is accessed only through the bounds-checked setter and
// getter.
int MP_FlagTable[MP_MAX_TEXTURES];
// MP_UI_Init resets both sharpen values, because SetStartValues does not touch them.
int MP_SharpenMaxRadius = 50;
int MP_SharpenSizeDivisor = 93;
// MP_SAMPLE_IMAGE_SIZE squared pixels of three 16-bit channels (6 bytes each). MP_UI_Init
// allocates it once and clears it on later inits.
unsigned short* MP_SampleImage = nullptr;

namespace {

// The fractal overview the position picker shows behind the fractal's "Position": the driver comes from the
// dispatch table (the core library does not link the operator families), with the defaults of its list
// entry. The render reports nothing a user sees, and the progress span of the last operator is kept.
void renderSampleImage()
{
    // Looked up by name in the dispatch table; the lookup yields null when no family registered
    // this driver.
    const MP_DriverFn fractal = MP_GetDriver("MP_calcPixelMandelbrot");
    if (!fractal || !MP_SampleImage)
        return;   // without the family the image stays black
    // Zero-filled first, so every parameter not assigned below is 0.
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->p[0][0] = 0.0241f;
    params->p[1][0] = 0.0f;
    params->p[2][0] = 0.25f;
    params->p[3][0] = 0.5f;
    params->p[3][1] = 0.5f;
    params->p[4][2] = 0.5f;
    params->p[4][3] = 0.7f;
    params->p[4][4] = 0.7f;
    params->p[5][0] = 0.0f;
    params->p[5][1] = 100.0f;
    // The global progress context is swapped out for the duration of the render and restored right
    // after, whatever the driver returns.
    const MP_DriverProgress saved = MP_DriverProgressContext;
    MP_DriverProgressContext = MP_DriverProgress{-1, 0.0f, 0.0f};
    const int rc = fractal(MP_SAMPLE_IMAGE_SIZE, MP_SAMPLE_IMAGE_SIZE, MP_SampleImage, MP_SampleImage, 6, 6,
                           params.get());
    MP_DriverProgressContext = saved;
    if (rc != MP_SUCCESS) {
        LogPrintf("MP_UI_Init: the sample image could not be rendered (%d)\n", rc);
        // A failed render can leave a partial picture, so the whole buffer (size squared times 6
        // bytes) goes back to black.
        std::memset(MP_SampleImage, 0, std::size_t(MP_SAMPLE_IMAGE_SIZE) * MP_SAMPLE_IMAGE_SIZE * 6);
    }
}

}   // namespace
// ReleaseEngine frees it and sets it back to null; nothing else in this file touches it.
void* MP_RenderPreviewCache = nullptr;

// ---- Life cycle -------------------------------------------------------------------------------------

void MP_UI_Init(const char* texturesPath, int threads)
{
    // 1. path, thread count, timer start
    g_texturesPath[0] = '\0';
    // With a null path the stored path stays empty.
    if (texturesPath) {
        // strncpy leaves the buffer unterminated when the source has 2047 or more characters. The
        // explicit terminator fixes that: a 3000-character path keeps its first 2047.
        std::strncpy(g_texturesPath, texturesPath, kMaxPathChars);
        g_texturesPath[kMaxPathChars] = '\0';
    }
    // Zero or a negative count becomes 1.
    g_threadCount = std::max(threads, 1);
    g_timerStart = NowNanoseconds();

    // 2. start values (prints the MTB line), then the log flag is set; a second init also starts the random
    //    generator afresh, so a re-initialised engine computes what a new process does
    SetStartValues();
    MP_ResetRandomSeeds();

    // 3. the colour module's HSV table
    MP_CM_CreateHSVTable();

    // 4.
    g_loadScaleFactor = 1;
    // SetStartValues leaves these alone, so init resets them itself.
    g_sourceIsFloat = 0;
    MP_SharpenMaxRadius = 50;
    MP_SharpenSizeDivisor = 93;

    // 5. alignment quality preset 1 (prints its block)
    MP_UI_SetAlignQuality(1);

    // 6. the geometry-set buffers
    MP_freeGeometryBuffers();

    // 7. empty texture registry and flag table
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        MP_Free(MP_TextureRegistry[i].data);   // nothing at the first init; keeps a second one leak-free
        MP_TextureRegistry[i].data = nullptr;
        // -1 is the empty marker that MP_FreeTexture and MP_FreeAllTextures also write.
        MP_TextureRegistry[i].width = -1;
        MP_TextureRegistry[i].height = -1;
        MP_FlagTable[i] = 0;
    }

    // 8. exp, sqrt, fourth root, log2 and short clamp tables
    MP_BuildMathTables();
    // 9.
    MP_BuildDirectionColorTable();
    // 10. linear zoom table
    MP_UI_CalcZoomTable(1);
    // 11.
    MP_BuildColorWheelTable();

    // The operator families register their CPU drivers here, before anything renders through them.
    MP_RunDriverRegistrars();

    // 12. the preview sample image: black, then the fractal overview when its family registered the driver
    if (!MP_SampleImage)
        MP_SampleImage = static_cast<unsigned short*>(
            MP_Calloc(std::size_t(MP_SAMPLE_IMAGE_SIZE) * MP_SAMPLE_IMAGE_SIZE * 3, sizeof(unsigned short)));
    else
        std::memset(MP_SampleImage, 0, std::size_t(MP_SAMPLE_IMAGE_SIZE) * MP_SAMPLE_IMAGE_SIZE * 6);
    // If the allocation failed, MP_SampleImage is still null and renderSampleImage returns without
    // drawing; the next init tries the allocation again.
    renderSampleImage();
}

// Returns the internal buffer, which stays valid for the life of the process; its text changes
// only at the next init.
const char* MP_UI_GetTexturesPath() { return g_texturesPath; }

// Frees the engine's heap data but keeps every setting. The scratch block, textures, preview cache
// and working buffers are set to null after freeing, so a repeated call finds nothing of them left
// to free.
void MP_UI_ReleaseEngine()
{
    // 1. scratch block
    MP_ClearBuffer();
    // 2.
    MP_FreeAllTextures();
    // 3. the geometry-set buffers
    MP_freeGeometryBuffers();
    // 4. the image preview's render cache
    MP_Free(MP_RenderPreviewCache);
    // Null marks the cache as absent for whoever fills it next.
    MP_RenderPreviewCache = nullptr;
    // 5. mask-creation buffer (prints its line while the log flag is exactly 1)
    MP_UI_ReleaseCreateMaskBuffer();
    // 6.
    MP_FreeWorkBuffers();
}

// ---- Calculation mode and memory limits --------------------------------------------------------------

int MP_UI_GetCalcMode() { return g_calcMode; }

// OpenCL modes are chosen only when that device's memory limit is above 0; otherwise the request
// falls down to the next mode. With limits [2] = 2e9 and [3] = 0, a GPU request gives OPENCL_CPU.
// Any value outside the three cases leaves the mode unchanged.
void MP_UI_SetCalcMode(int mode)
{
    switch (mode) {
    case MP_CALCMODE_CPU:
        g_calcMode = MP_CALCMODE_CPU;
        break;
    case MP_CALCMODE_OPENCL_CPU:
        g_calcMode = g_maxMemAllocSize[2] > 0.0 ? MP_CALCMODE_OPENCL_CPU : MP_CALCMODE_CPU;
        break;
    case MP_CALCMODE_OPENCL_GPU:
        if (g_maxMemAllocSize[3] > 0.0)
            g_calcMode = MP_CALCMODE_OPENCL_GPU;
        else if (g_maxMemAllocSize[2] > 0.0)
            g_calcMode = MP_CALCMODE_OPENCL_CPU;
        else
            g_calcMode = MP_CALCMODE_CPU;
        break;
    default:
        break;
    }
}

// Writes the value unchecked, so a test can put back exactly what it saved, including a mode that
// MP_UI_SetCalcMode would refuse.
void MP_TestRestoreCalcMode(int mode) { g_calcMode = mode; }

int MP_UI_GetCalcForceMode() { return g_calcForceMode; }
void MP_UI_SetCalcForceMode(int mode) { g_calcForceMode = mode; }

// Writes outside modes 0..3 are ignored.
void MP_UI_SetMaxMemAllocSize(int mode, double bytes)
{
    if (ValidMode(mode)) g_maxMemAllocSize[mode] = bytes;
}

double MP_UI_GetMaxMemAllocSize(int mode) { return ValidMode(mode) ? g_maxMemAllocSize[mode] : 0.0; }

// The byte limit divided by 12 and then by a million: 2.4e9 bytes gives 200.
double MP_UI_GetMaxPictureSize(int mode)
{
    return ValidMode(mode) ? g_maxMemAllocSize[mode] / 12.0 / 1000000.0 : 0.0;
}

// ---- Calculation and quality settings ---------------------------------------------------------------

int MP_UI_GetIdealThreadCount() { return g_threadCount; }
// The loop step is fixed at 1; there is no setter.
int MP_UI_GetLoopstep() { return 1; }
float MP_UI_GetKernelExponent() { return g_kernelExponent; }
void MP_UI_SetKernelExponent(float exponent) { g_kernelExponent = exponent; }
float MP_UI_GetUnitKernelMultiplier() { return g_unitKernelMultiplier; }
void MP_UI_SetUnitKernelMultiplier(float multiplier) { g_unitKernelMultiplier = multiplier; }
float MP_UI_GetLoopstepMultiplier() { return g_loopstepMultiplier; }
void MP_UI_SetLoopstepMultiplier(float multiplier) { g_loopstepMultiplier = multiplier; }
float MP_UI_GetTMEdgeProtectExp() { return g_tmEdgeProtectExp; }
float MP_UI_GetTMEdgeProtectMul() { return g_tmEdgeProtectMul; }

// The exponent falls as x grows: x = 1 gives 1 - 0.7 = 0.3.
void MP_UI_SetTMEdgeProtect(float x)
{
    g_tmEdgeProtectMul = x;
    g_tmEdgeProtectExp = 1.0f - 0.7f * MP_pow(x, 0.4f);
}

float MP_UI_GetAnimCount() { return g_animCount; }
void MP_UI_SetAnimCount(float count) { g_animCount = count; }
int MP_UI_GetPanoramaMode() { return g_panoramaMode.load(std::memory_order_relaxed); }
// Relaxed ordering makes the value itself race-free, but it orders no other data between threads.
void MP_UI_SetPanoramaMode(int mode) { g_panoramaMode.store(mode, std::memory_order_relaxed); }
int MP_UI_GetVariantOptions() { return g_variantOptions; }
void MP_UI_SetVariantOptions(int options) { g_variantOptions = options; }

// Null outputs are skipped, so a caller may ask for just one weight.
void MP_UI_GetLuminanceWeights(float* r, float* g, float* b)
{
    if (r) *r = g_lumR;
    if (g) *g = g_lumG;
    if (b) *b = g_lumB;
}

void MP_UI_SetLuminanceWeights(float r, float g, float b)
{
    const float sum = r + g + b;
    // Weights that sum to nothing (or to no number at all) would make every luminance 0 or NaN, and a negative
    // one makes the luminance of a saturated colour negative: the image statistics, thumbnails and tables
    // indexed by luminance would follow. They become the defaults, as the options window reads them.
    if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b) || r < 0.0f || g < 0.0f || b < 0.0f ||
        !std::isfinite(sum) || !(sum > 0.0f)) {
        r = kDefaultLumR;
        g = kDefaultLumG;
        b = kDefaultLumB;
    } else {
        // Scaled so the weights sum to 1: (2, 1, 1) has sum 4 and becomes 0.5, 0.25, 0.25.
        r /= sum;
        g /= sum;
        b /= sum;
    }
    g_lumR = r;
    g_lumG = g;
    g_lumB = b;
}

int MP_UI_GetMaxPixelPerKernelPack() { return g_maxPixelPerKernelPack; }
void MP_UI_SetMaxPixelPerKernelPack(int pixels) { g_maxPixelPerKernelPack = pixels; }
int MP_UI_GetPostProcessingActive() { return g_postProcessingActive; }
void MP_UI_SetPostProcessingActive(int active) { g_postProcessingActive = active; }

void MP_UI_GetPointOfInterest(int* mode, float* x, float* y, float* size)
{
    if (mode) *mode = g_poiMode;
    if (x) *x = g_poiX;
    if (y) *y = g_poiY;
    if (size) *size = g_poiSize;
}

// The mode is stored as given; x, y and size pass through MP_fclamp to 0..1.
void MP_UI_SetPointOfInterest(int mode, float x, float y, float size)
{
    g_poiMode = mode;
    g_poiX = MP_fclamp(x, 0.0f, 1.0f);
    g_poiY = MP_fclamp(y, 0.0f, 1.0f);
    g_poiSize = MP_fclamp(size, 0.0f, 1.0f);
}

// ---- Preview and view settings ----------------------------------------------------------------------

float MP_UI_GetPreviewSize() { return g_previewSize; }
// The preview is never set below 0.1 megapixels; a request of 0.05 stores 0.1.
void MP_UI_SetPreviewSize(float megapixels) { g_previewSize = megapixels < 0.1f ? 0.1f : megapixels; }
int MP_UI_GetPreviewSizeMode() { return g_previewSizeMode; }
void MP_UI_SetPreviewSizeMode(int mode) { g_previewSizeMode = mode; }
float MP_UI_GetPreviewScalingFactor() { return g_previewScalingFactor; }
void MP_UI_SetPreviewScalingFactor(float factor)
{
    g_previewScalingFactor = std::isnan(factor) ? 0.0f : MP_fclamp(factor, 0.0f, 1.0f);   // NaN: the lower bound
}

// Fixed values that do not depend on any setting.
void MP_UI_GetDefaultPreviewSize(float* width, float* height)
{
    if (width) *width = 2048.0f;
    if (height) *height = 1400.0f;
}

// Written by MP_UI_CalcLoadSize and reset to 1 by MP_UI_Init.
int MP_UI_GetLoadScaleFactor() { return g_loadScaleFactor; }
int MP_UI_GetDisplayQuality() { return g_displayQuality; }
void MP_UI_SetDisplayQuality(int quality) { g_displayQuality = quality; }
int MP_UI_GetShowLimits() { return g_showLimits; }
void MP_UI_SetShowLimits(int show) { g_showLimits = show; }
int MP_UI_GetRadiusDisplay() { return g_radiusDisplay; }
void MP_UI_SetRadiusDisplay(int show) { g_radiusDisplay = show; }
float MP_UI_GetSliderHighlight() { return g_sliderHighlight; }
void MP_UI_SetSliderHighlight(float value) { g_sliderHighlight = value; }
float MP_UI_GetGamma() { return g_gamma; }
// A gamma of 0 or 12 is stored as 0.01 or 9.99.
void MP_UI_SetGamma(float gamma) { g_gamma = MP_fclamp(gamma, 0.01f, 9.99f); }
int MP_UI_GetThumbnailMode() { return g_thumbnailMode; }
void MP_UI_SetThumbnailMode(int mode) { g_thumbnailMode = mode; }
float MP_UI_GetThumbnailProgress() { return g_thumbnailProgress; }
void MP_UI_SetThumbnailProgress(float progress) { g_thumbnailProgress = progress; }
float MP_UI_GetThumbnailElapsed() { return g_thumbnailElapsed; }
void MP_UI_SetThumbnailElapsed(float ms) { g_thumbnailElapsed = ms; }
int MP_UI_GetSliderDragging() { return g_sliderDragging; }
void MP_UI_SetSliderDragging(int dragging) { g_sliderDragging = dragging; }
int MP_UI_GetEscapePressed() { return g_escapePressed; }
void MP_UI_SetEscapePressed(int pressed) { g_escapePressed = pressed; }
void MP_UI_SetRealtimeFrameTime(float ms) { g_realtimeFrameTime = ms; }
// Always 0; there is no matching setter.
int MP_UI_GetDeGhostOptimizationState() { return 0; }

// ---- Workflow flags ---------------------------------------------------------------------------------

int MP_UI_GetLogOutput() { return g_logOutput.load(std::memory_order_relaxed); }
void MP_UI_SetLogOutput(int output) { g_logOutput.store(output, std::memory_order_relaxed); }
int MP_UI_GetAbort() { return g_abort; }
void MP_UI_SetAbort(int abort) { g_abort = abort; }
int MP_UI_GetBatchMode() { return g_batchMode; }
void MP_UI_SetBatchMode(int mode) { g_batchMode = mode; }
int MP_UI_GetCalculationRunning() { return g_calculationRunning; }
void MP_UI_SetCalculationRunning(int running) { g_calculationRunning = running; }
int MP_UI_GetHDREditMode() { return g_hdrEditMode; }
void MP_UI_SetHDREditMode(int mode) { g_hdrEditMode = mode; }
int MP_UI_GetRawDevOnImport() { return g_rawDevOnImport; }
void MP_UI_SetRawDevOnImport(int value) { g_rawDevOnImport = value; }
int MP_UI_GetSavePrompt() { return g_savePrompt; }
void MP_UI_SetSavePrompt(int value) { g_savePrompt = value; }
int MP_UI_GetCompressionEnabled() { return g_compressionEnabled; }
void MP_UI_SetCompressionEnabled(int value) { g_compressionEnabled = value; }
int MP_UI_GetMultithreadCompression() { return g_multithreadCompression; }
void MP_UI_SetMultithreadCompression(int value) { g_multithreadCompression = value; }
int MP_UI_GetCompressionLevel() { return g_compressionLevel; }
// Levels outside 0..5 are clamped to the nearer end.
void MP_UI_SetCompressionLevel(int level) { g_compressionLevel = MP_iclamp(level, 0, 5); }
int MP_UI_GetUndoSave() { return g_undoSave; }
void MP_UI_SetUndoSave(int value) { g_undoSave = value; }
int MP_UI_GetCommandLineLoad() { return g_commandLineLoad; }
void MP_UI_SetCommandLineLoad(int value) { g_commandLineLoad = value; }
int MP_UI_GetIsProject() { return g_isProject; }
void MP_UI_SetIsProject(int value) { g_isProject = value; }
int MP_UI_GetStencilActive() { return g_stencilActive; }
void MP_UI_SetStencilActive(int value) { g_stencilActive = value; }
int MP_UI_GetSelectivePainterActive() { return g_selectivePainterActive; }
void MP_UI_SetSelectivePainterActive(int value) { g_selectivePainterActive = value; }
int MP_UI_GetPainterWindowOpen() { return g_painterWindowOpen; }
void MP_UI_SetPainterWindowOpen(int window) { g_painterWindowOpen = window; }
int MP_UI_GetFilmTypePrePost() { return g_filmTypePrePost; }
void MP_UI_SetFilmTypePrePost(int value) { g_filmTypePrePost = value; }
int MP_UI_GetTonemappingMultipleMode() { return g_tonemappingMultipleMode; }
void MP_UI_SetTonemappingMultipleMode(int mode) { g_tonemappingMultipleMode = mode; }
int MP_UI_GetTM3D() { return g_tm3d; }
// Negative values become 0; others are stored as given.
void MP_UI_SetTM3D(int value) { g_tm3d = value < 0 ? 0 : value; }

// ---- HDR, alignment and output settings -------------------------------------------------------------

int MP_UI_GetAlignMultiPass() { return g_alignMultiPass; }
void MP_UI_SetAlignMultiPass(int value) { g_alignMultiPass = value; }
// A fixed exponent with no setter.
float MP_UI_GetLatitudeExponent() { return 1.7f; }
// Returns whatever MP_TestSetLuminanceMapMode stored, 0 by default.
int MP_UI_GetLuminanceMapMode() { return g_testLuminanceMapMode; }
int MP_UI_GetDeGhostLocal() { return g_deGhostLocal; }
void MP_UI_SetDeGhostLocal(int value) { g_deGhostLocal = value; }
int MP_UI_GetDeGhostLocalMethod() { return g_deGhostLocalMethod; }

void MP_UI_SetDeGhostLocalMethod(int method)
{
    g_deGhostLocalMethod = method;
    // Every change writes a line through LogPrintf.
    LogPrintf("DeGhostLocalMethod: %d\n", method);
}

int MP_UI_GetPanoramaSource() { return g_panoramaSource; }
void MP_UI_SetPanoramaSource(int value) { g_panoramaSource = value; }
void MP_UI_SetOutputCurveFlag(int flag) { g_outputCurveFlag = flag; }
float MP_UI_GetOutputCurveParam() { return g_outputCurveParam; }

// Values outside 0..31 are clamped: -2 is stored as 0 and 40 as 31.
void MP_UI_SetOutputCurveParam(float param)
{
    if (param < 0.0f) param = 0.0f;
    if (param > 31.0f) param = 31.0f;
    g_outputCurveParam = param;
}

// Each output pointer may be null and is then skipped. The iteration count comes from
// g_iterations; the twelve floats come from g_iterFloats.
void MP_GetIterContrastSettings(int* iterations, float* detailgain, float* detailexp, float* softdetail,
                                float* localcontrast, float* gradation, float* lscontrast, float* shadows,
                                float* lights, float* balanceshadows, float* balancelights, float* aura,
                                float* vibrance)
{
    if (iterations) *iterations = g_iterations;
    // This order must match g_iterFloats slot by slot, or values land in the wrong output.
    float* outs[12] = {detailgain, detailexp,      softdetail,    localcontrast, gradation, lscontrast,
                       shadows,    lights,         balanceshadows, balancelights, aura,      vibrance};
    for (int i = 0; i < 12; ++i)
        if (outs[i]) *outs[i] = g_iterFloats[i];
}

// Stores all thirteen values without any check, so tests can set any combination.
void MP_TestSetIterContrastSettings(int iterations, float detailgain, float detailexp, float softdetail,
                                    float localcontrast, float gradation, float lscontrast, float shadows,
                                    float lights, float balanceshadows, float balancelights, float aura,
                                    float vibrance)
{
    g_iterations = iterations;
    const float values[12] = {detailgain, detailexp,      softdetail,    localcontrast, gradation, lscontrast,
                              shadows,    lights,         balanceshadows, balancelights, aura,      vibrance};
    for (int i = 0; i < 12; ++i) g_iterFloats[i] = values[i];
}

void MP_UI_SetHDRCalcFlag(int flag) { g_hdrCalcFlag = flag; }
void MP_UI_SetHDRCopyFlag(int flag) { g_hdrCopyFlag = flag; }
void MP_UI_SetSourceIsFloat(int flag) { g_sourceIsFloat = flag; }
void MP_UI_SetFamilyScanFlag(int flag) { g_familyScanFlag = flag; }

// ---- Interface colours ------------------------------------------------------------------------------

int MP_UI_GetBackgroundColor() { return g_backgroundColor; }
void MP_UI_SetBackgroundColor(int color) { g_backgroundColor = color; }
int MP_UI_GetButtonColor() { return g_buttonColor; }
void MP_UI_SetButtonColor(int color) { g_buttonColor = color; }
int MP_UI_GetButtonActiveColor() { return g_buttonActiveColor; }
void MP_UI_SetButtonActiveColor(int color) { g_buttonActiveColor = color; }
void MP_UI_SetHighlightColor(int color) { g_highlightColor = color; }

// Kind 0 halves each channel, kind 2 multiplies by 1.5 and kind 3 by 3, both capped at 255; any
// other kind returns the stored colour. For 0x8F8F8F (143 per channel): kind 0 gives 0x474747,
// kind 2 gives 214 per channel (0xD6D6D6), and kind 3 caps 429 to 0xFFFFFF.
int MP_UI_GetHighlightColor(int kind)
{
    int c[3] = {Channel(g_highlightColor, 16), Channel(g_highlightColor, 8), Channel(g_highlightColor, 0)};
    switch (kind) {
    case 0:
        for (int& v : c) v /= 2;
        break;
    case 2:
        for (int& v : c) v = std::min(v * 150 / 100, 255);
        break;
    case 3:
        for (int& v : c) v = std::min(v * 300 / 100, 255);
        break;
    default:
        return g_highlightColor;
    }
    return Rgb(c[0], c[1], c[2]);
}

// Each channel is 70 % accent plus 30 % background, with integer division. With the default
// background 0x2E2E2E, red is (70 * 255 + 30 * 46) / 100 = 192 and green (70 * 133 + 1380) / 100 =
// 106, giving 0xC06A29.
int MP_UI_GetMixedBackgroundColor()
{
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        c[i] = (70 * Channel(kAccentColor, shift) + 30 * Channel(g_backgroundColor, shift)) / 100;
    }
    return Rgb(c[0], c[1], c[2]);
}

// The percent is clamped to 0..1000, and each channel becomes ((channel + 60) * 50 / 100) *
// percent / 100, capped at 255. Background channel 46 gives 53 at 100 % (0x353535) and 255 at 1000
// %; 0 % gives black.
int MP_UI_GetScaledBackgroundColor(int percent)
{
    percent = MP_iclamp(percent, 0, 1000);
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const int v = ((Channel(g_backgroundColor, 16 - 8 * i) + 60) * 50 / 100) * percent / 100;
        c[i] = std::min(v, 255);
    }
    return Rgb(c[0], c[1], c[2]);
}

int MP_UI_GetTextColor() { return g_textColor; }
void MP_UI_SetTextColor(int color) { g_textColor = color; }
float MP_UI_GetStyleFactor() { return g_styleFactor; }
void MP_UI_SetStyleFactor(float factor) { g_styleFactor = factor; }
int MP_UI_GetGreyColor1() { return g_greyColor1; }
void MP_UI_SetGreyColor1(int color) { g_greyColor1 = color; }
int MP_UI_GetGreyColor2() { return g_greyColor2; }
void MP_UI_SetGreyColor2(int color) { g_greyColor2 = color; }

// ---- Scratch block ----------------------------------------------------------------------------------

unsigned short* MP_GetBuffer(std::uint64_t size)
{
    // A large enough block is returned as is, even if far larger. Asking for 0 bytes while no
    // block exists returns null.
    if (size <= g_scratchSize) return g_scratch;
    // Growing discards the old contents, and pointers from earlier calls no longer point at the
    // block.
    MP_Free(g_scratch);
    g_scratch = static_cast<unsigned short*>(MP_Malloc(static_cast<std::size_t>(size)));
    // A failed request records 0, so a later (smaller) request tries again instead of getting null.
    g_scratchSize = g_scratch ? size : 0;
    return g_scratch;
}

void MP_ClearBuffer()
{
    // Resetting the size as well makes the next MP_GetBuffer allocate anew.
    MP_Free(g_scratch);
    g_scratch = nullptr;
    g_scratchSize = 0;
}

// ---- Working buffers --------------------------------------------------------------------------------

void MP_FreeWorkBuffers()
{
    // All three buffers go together, and the recorded size drops to 0 with them.
    MP_Free(g_workRGB);
    MP_Free(g_workGrey1);
    MP_Free(g_workGrey2);
    g_workRGB = g_workGrey1 = g_workGrey2 = nullptr;
    g_workWidth = 0;
    g_workHeight = 0;
}

void MP_UI_AllocWorkBuffers(int width, int height)
{
    if (g_workRGB && g_workGrey1 && g_workGrey2) return;   // the mask operators check the size themselves
    MP_FreeWorkBuffers();
    // Invalid sizes leave all three buffers null and the size at 0.
    if (width < 1 || height < 1) return;
    // The product is taken in size_t, so 40000 x 40000 gives 1.6e9 pixels (9.6e9 bytes of RGB)
    // without int overflow.
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    g_workRGB = static_cast<unsigned short*>(MP_Malloc(pixels * 6));
    g_workGrey1 = static_cast<unsigned short*>(MP_Malloc(pixels * 2));
    g_workGrey2 = static_cast<unsigned short*>(MP_Malloc(pixels * 2));
    // All or nothing: if any allocation fails, the others are freed too.
    if (!g_workRGB || !g_workGrey1 || !g_workGrey2) {
        MP_FreeWorkBuffers();
        return;
    }
    g_workWidth = width;
    g_workHeight = height;
    std::memset(g_workGrey1, 0xFF, pixels * 2);   // the accumulated mask starts white
}

unsigned short* MP_GetWorkBufferRGB() { return g_workRGB; }
unsigned short* MP_GetWorkBufferGrey1() { return g_workGrey1; }
unsigned short* MP_GetWorkBufferGrey2() { return g_workGrey2; }
int MP_GetWorkBufferWidth() { return g_workWidth; }
int MP_GetWorkBufferHeight() { return g_workHeight; }

// ---- Flag table and texture registry ----------------------------------------------------------------

void MP_UI_SetFlagTableEntry(unsigned index, int value)
{
    // The unsigned comparison also rejects what was a negative int at the call site, since it
    // arrives as a huge value.
    if (index < unsigned(MP_MAX_TEXTURES)) MP_FlagTable[index] = value;
}

int MP_UI_GetFlagTableEntry(unsigned index) { return index < unsigned(MP_MAX_TEXTURES) ? MP_FlagTable[index] : 0; }

// An already empty slot returns early, leaving its fields as they are; otherwise every field is
// reset to the empty state.
void MP_FreeTexture(int index)
{
    if (index < 0 || index >= MP_MAX_TEXTURES) return;
    MP_TextureSlot& slot = MP_TextureRegistry[index];
    if (!slot.data) return;
    MP_Free(slot.data);
    slot.data = nullptr;
    slot.width = -1;
    slot.height = -1;
    slot.kind = -1;
    slot.bytesPerPixel = 0;
}

// The old texture is freed first, so a call with invalid sizes or a failed allocation leaves the
// slot empty.
void MP_AllocTexture(unsigned index, int width, int height, int bytesPerPixel, int kind)
{
    if (index >= unsigned(MP_MAX_TEXTURES)) return;
    MP_FreeTexture(static_cast<int>(index));
    // Bytes per pixel must lie within 1..kMaxTextureBytesPerPixel.
    if (width < 1 || height < 1 || bytesPerPixel < 1 || bytesPerPixel > kMaxTextureBytesPerPixel) return;
    // Two sides near 2^31 times a few bytes pass 2^64: a wrapped product would record a tiny block with
    // the huge size, so such a product allocates nothing.
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(std::size_t(width), std::size_t(height), &bytes) ||
        __builtin_mul_overflow(bytes, std::size_t(bytesPerPixel), &bytes))
        return;
    void* data = MP_Malloc(bytes);
    if (!data) return;
    MP_TextureSlot& slot = MP_TextureRegistry[index];
    slot.data = data;
    slot.width = width;
    slot.height = height;
    slot.bytesPerPixel = bytesPerPixel;
    slot.kind = kind;
}

// Stores the caller's pointer, sizes and bytes per pixel; the kind is left unchanged. Later,
// MP_FreeTexture or MP_FreeAllTextures hands this pointer to MP_Free.
void MP_SetTexture(unsigned index, int width, int height, void* data, int bytesPerPixel)
{
    if (index >= unsigned(MP_MAX_TEXTURES)) return;
    MP_TextureSlot& slot = MP_TextureRegistry[index];
    slot.data = data;
    slot.width = width;
    slot.height = height;
    slot.bytesPerPixel = bytesPerPixel;
}

void MP_FreeAllTextures()
{
    // Resets only data and sizes; kind and bytes per pixel keep their old values.
    for (MP_TextureSlot& slot : MP_TextureRegistry) {
        MP_Free(slot.data);
        slot.data = nullptr;
        slot.width = -1;
        slot.height = -1;
    }
}

void* MP_GetTextureData(unsigned index)
{
    // An out-of-range index yields null and notes the same failure cause as an empty slot.
    void* data = index < unsigned(MP_MAX_TEXTURES) ? MP_TextureRegistry[index].data : nullptr;
    // An operator reads its slot when it needs the picture: an empty one is why it cannot run.
    if (!data) MP_NoteFailureCause(MP_CAUSE_TEXTURE_MISSING);
    return data;
}

int MP_GetTextureWidth(unsigned index)
{
    return index < unsigned(MP_MAX_TEXTURES) ? MP_TextureRegistry[index].width : -1;
}

int MP_GetTextureHeight(unsigned index)
{
    return index < unsigned(MP_MAX_TEXTURES) ? MP_TextureRegistry[index].height : -1;
}

// Returns 0 and notes a missing texture for an out-of-range index, an empty slot or one without a
// positive size.
int MP_GetTextureBytesPerPixel(unsigned index)
{
    const MP_TextureSlot* slot = index < unsigned(MP_MAX_TEXTURES) ? &MP_TextureRegistry[index] : nullptr;
    if (!slot || !slot->data || slot->width < 1 || slot->height < 1) {
        MP_NoteFailureCause(MP_CAUSE_TEXTURE_MISSING);
        return 0;
    }
    return slot->bytesPerPixel;
}

// The total is summed in double, so the products of large slots cannot overflow.
double MP_GetTextureMemory()
{
    double sum = 0.0;
    for (const MP_TextureSlot& slot : MP_TextureRegistry)
        if (slot.data) sum += double(slot.width) * double(slot.height) * double(slot.bytesPerPixel);
    return sum;
}

// ---- Images and memory ------------------------------------------------------------------------------

void MP_UI_CalcLoadSize(int width, int height, int* outWidth, int* outHeight)
{
    // Only images with a side of at least 500 reset and scale the load factor; smaller ones leave
    // it untouched.
    const bool counts = width >= 500 || height >= 500;
    if (counts) g_loadScaleFactor = 1;
    // Halves both sides until each is at most 32767 and the pixel count is at most 536870911. A
    // 40000 x 30000 image becomes 20000 x 15000 and sets the factor to 2. Integer division rounds
    // odd sides down.
    while (width > 32767 || height > 32767 || double(width) * double(height) > 536870911.0) {
        width /= 2;
        height /= 2;
        if (counts) g_loadScaleFactor *= 2;
    }
    if (outWidth) *outWidth = width;
    if (outHeight) *outHeight = height;
}

// The largest n in 2..32 with n copies plus 64 KiB within the memory budget, or 1.
int MP_UI_GetMaxImagesInMemory(int width, int height, int bytesPerPixel)
{
    // Invalid sizes, and byte counts that overflow 64 bits, answer 1.
    if (width < 1 || height < 1 || bytesPerPixel < 1) return 1;
    std::uint64_t s = 0;
    if (__builtin_mul_overflow(std::uint64_t(width), std::uint64_t(height), &s) ||
        __builtin_mul_overflow(s, std::uint64_t(bytesPerPixel), &s))
        return 1;
    const std::uint64_t budget = MemoryBudget();
    constexpr std::uint64_t kReserve = 65536;
    // A budget below the reserve, including 0 from a failed query, answers 1.
    if (budget < kReserve) return 1;
    const std::uint64_t room = budget - kReserve;
    int best = 1;
    // With room = 1,000,000,000 and s = 300,000,000: n = 2 and 3 fit, and n = 4 needs 1.2e9, so
    // the answer is 3.
    for (int n = 2; n <= 32; ++n) {
        if (s > room / std::uint64_t(n)) break;   // n * s > room, without overflowing
        best = n;
    }
    return best;
}

void MP_TestSetMemoryBudget(std::uint64_t bytes) { g_testMemoryBudget = bytes; }
void MP_TestSetLuminanceMapMode(int mode) { g_testLuminanceMapMode = mode; }

// Both outputs are -1 when the path is null or statvfs fails. Null output pointers are skipped.
void MP_UI_GetDiskSpace(const char* path, double* totalMB, double* freeMB)
{
    double total = -1.0, available = -1.0;
    if (path) {
        // A path longer than kMaxPathChars is cut before the query.
        char cut[kMaxPathChars + 1];
        std::strncpy(cut, path, kMaxPathChars);
        cut[kMaxPathChars] = '\0';
        struct statvfs info {};
        if (statvfs(cut, &info) == 0) {
            constexpr double kMiB = 1048576.0;
            // Total size uses all blocks. Free space uses f_bavail, the blocks available to
            // unprivileged users, which can be fewer than the blocks actually free.
            total = double(info.f_blocks) * double(info.f_frsize) / kMiB;
            available = double(info.f_bavail) * double(info.f_frsize) / kMiB;
        }
    }
    if (totalMB) *totalMB = total;
    if (freeMB) *freeMB = available;
}

// ---- Timer ------------------------------------------------------------------------------------------

void MP_StartTimer() { g_timerStart = NowNanoseconds(); }
// Milliseconds since the last MP_StartTimer, or since MP_UI_Init if none was called.
double MP_StopTimer() { return (NowNanoseconds() - g_timerStart) / kCounterFrequency * 1000.0; }
double MP_GetTimestamp() { return NowNanoseconds(); }
// Expects a raw nanosecond value from MP_GetTimestamp: 5,000,000 ns later gives 5 ms.
double MP_GetElapsedMs(double timestamp) { return (NowNanoseconds() - timestamp) / kCounterFrequency * 1000.0; }

// ---- Progress value ---------------------------------------------------------------------------------

void MP_SetProgress(float progress)
{
    // Clamped to 0..1, then kept only if higher. After 0.3, a report of 0.2 is ignored, and 1.5 is
    // stored as 1.
    progress = MP_fclamp(progress, 0.0f, 1.0f);
    if (progress > g_progress) g_progress = progress;   // a NaN compares false and is dropped
}

// Must be called before a new run, or its progress stays hidden until it passes the old maximum.
void MP_ResetProgress() { g_progress = 0.0f; }
// Clamped again on read, so a caller always gets a value within 0..1.
float MP_UI_GetProgress() { return MP_fclamp(g_progress, 0.0f, 1.0f); }

// ---- Luminance presets ------------------------------------------------------------------------------

void MP_GetLuminancePreset(int preset, float* r, float* g, float* b)
{
    float w[3];
    // Only presets 1 to 3 exist; any other number returns with the outputs untouched.
    switch (preset) {
    case 1: w[0] = 0.3333f; w[1] = 0.3333f; w[2] = 0.3333f; break;
    case 2: w[0] = 0.2125f; w[1] = 0.7154f; w[2] = 0.0721f; break;
    case 3: w[0] = 0.299f; w[1] = 0.587f; w[2] = 0.114f; break;
    default: return;
    }
    if (r) *r = w[0];
    if (g) *g = w[1];
    if (b) *b = w[2];
}
