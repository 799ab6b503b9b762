#pragma once

// Process-wide engine state: calculation settings, workflow flags, interface colours, calculation mode
// and memory limits, the scratch block, the working buffers, the texture registry and flag table, the
// engine timer and the progress value.
//
// Everything here lives for the whole process and has exactly one value. There are no locks: setters
// run between operator runs (on the GUI thread), slice workers only read during a run. Setters store
// their argument unchanged unless their comment says otherwise; getters with out-pointers accept null
// for any of them. MP_UI_Init runs once before any other engine call, MP_UI_ReleaseEngine once at exit.

#include <cstdint>

// Engine result codes. Filters also return -99 (no name) for a width or height that is not positive.
enum MP_ReturnCode : int {
    MP_SUCCESS = 0,
    MP_OUTOFMEMORY = -1,   // a buffer could not be allocated
    MP_ZEROPOINTER = -2,   // a source or destination image pointer is null
    MP_NORESOLUTION = -7,  // an image has no usable size (image and texture loaders)
    MP_NOPATH = -8,        // a path is missing (image and texture loaders)
};

// Where operators run.
enum MP_CalcMode : int {
    MP_CALCMODE_NONE = 0,
    MP_CALCMODE_CPU = 1,
    MP_CALCMODE_OPENCL_CPU = 2,
    MP_CALCMODE_OPENCL_GPU = 3,
};

// ---- Life cycle -------------------------------------------------------------------------------------

// Builds the state in a fixed order (see engine_state.cpp). threads below 1 is stored as 1; the path is
// kept as a copy of at most 2,047 characters (null stores an empty path).
void MP_UI_Init(const char* texturesPath, int threads);
const char* MP_UI_GetTexturesPath();
// Frees scratch block, textures, render cache, mask-creation buffer and working buffers, in that order.
// The lookup tables stay until the process ends.
void MP_UI_ReleaseEngine();

// ---- Calculation mode and memory limits --------------------------------------------------------------

int MP_UI_GetCalcMode();
// 1 -> CPU; 2 -> OpenCL CPU when mode 2 has an allocation limit, else CPU; 3 -> OpenCL GPU when mode 3
// has a limit, else as 2. Any other value leaves the mode unchanged.
void MP_UI_SetCalcMode(int mode);
int MP_UI_GetCalcForceMode();
void MP_UI_SetCalcForceMode(int mode);
// Test hook: puts a saved mode back as it was (the setter cannot return to MP_CALCMODE_NONE).
void MP_TestRestoreCalcMode(int mode);
// Largest single allocation allowed per calculation mode 0..3, in bytes. Other modes are ignored by the
// setter and answered with 0.
void MP_UI_SetMaxMemAllocSize(int mode, double bytes);
double MP_UI_GetMaxMemAllocSize(int mode);
// Megapixels of a float RGB image that fit one allocation: limit / 12 / 1,000,000 (0 for other modes).
double MP_UI_GetMaxPictureSize(int mode);

// ---- Calculation and quality settings ---------------------------------------------------------------

int MP_UI_GetIdealThreadCount();      // 32 before init, then the count given to init (at least 1)
int MP_UI_GetLoopstep();              // always 1, the highest quality
float MP_UI_GetKernelExponent();
void MP_UI_SetKernelExponent(float exponent);
float MP_UI_GetUnitKernelMultiplier();
void MP_UI_SetUnitKernelMultiplier(float multiplier);
float MP_UI_GetLoopstepMultiplier();
void MP_UI_SetLoopstepMultiplier(float multiplier);
float MP_UI_GetTMEdgeProtectExp();
float MP_UI_GetTMEdgeProtectMul();
// Multiplier = x, exponent = 1 - 0.7 * x^0.4.
void MP_UI_SetTMEdgeProtect(float x);
float MP_UI_GetAnimCount();
void MP_UI_SetAnimCount(float count);
int MP_UI_GetPanoramaMode();
void MP_UI_SetPanoramaMode(int mode);
int MP_UI_GetVariantOptions();
void MP_UI_SetVariantOptions(int options);
void MP_UI_GetLuminanceWeights(float* r, float* g, float* b);
// Normalised to sum 1; a negative or non-finite weight, or no positive finite sum, stores the defaults instead.
void MP_UI_SetLuminanceWeights(float r, float g, float b);
int MP_UI_GetMaxPixelPerKernelPack();
void MP_UI_SetMaxPixelPerKernelPack(int pixels);
int MP_UI_GetPostProcessingActive();
void MP_UI_SetPostProcessingActive(int active);
void MP_UI_GetPointOfInterest(int* mode, float* x, float* y, float* size);
// x, y and size are clamped to 0..1.
void MP_UI_SetPointOfInterest(int mode, float x, float y, float size);

// ---- Preview and view settings ----------------------------------------------------------------------

float MP_UI_GetPreviewSize();          // megapixels
void MP_UI_SetPreviewSize(float megapixels);   // below 0.1 becomes 0.1
int MP_UI_GetPreviewSizeMode();
void MP_UI_SetPreviewSizeMode(int mode);
float MP_UI_GetPreviewScalingFactor();
void MP_UI_SetPreviewScalingFactor(float factor);   // clamped to 0..1, NaN gives 0
void MP_UI_GetDefaultPreviewSize(float* width, float* height);   // 2048 x 1400
int MP_UI_GetLoadScaleFactor();        // set only by MP_UI_CalcLoadSize (and init)
int MP_UI_GetDisplayQuality();
void MP_UI_SetDisplayQuality(int quality);
int MP_UI_GetShowLimits();
void MP_UI_SetShowLimits(int show);
int MP_UI_GetRadiusDisplay();
void MP_UI_SetRadiusDisplay(int show);
float MP_UI_GetSliderHighlight();
void MP_UI_SetSliderHighlight(float value);
float MP_UI_GetGamma();
void MP_UI_SetGamma(float gamma);      // clamped to 0.01..9.99
int MP_UI_GetThumbnailMode();
void MP_UI_SetThumbnailMode(int mode);
float MP_UI_GetThumbnailProgress();
void MP_UI_SetThumbnailProgress(float progress);
float MP_UI_GetThumbnailElapsed();
void MP_UI_SetThumbnailElapsed(float ms);
int MP_UI_GetSliderDragging();
void MP_UI_SetSliderDragging(int dragging);
int MP_UI_GetEscapePressed();
void MP_UI_SetEscapePressed(int pressed);
void MP_UI_SetRealtimeFrameTime(float ms);
int MP_UI_GetDeGhostOptimizationState();   // always 0

// ---- Workflow flags ---------------------------------------------------------------------------------

int MP_UI_GetLogOutput();              // engine diagnostics print only while this is non-zero
void MP_UI_SetLogOutput(int output);
int MP_UI_GetAbort();
void MP_UI_SetAbort(int abort);
int MP_UI_GetBatchMode();
void MP_UI_SetBatchMode(int mode);
int MP_UI_GetCalculationRunning();
void MP_UI_SetCalculationRunning(int running);
int MP_UI_GetHDREditMode();
void MP_UI_SetHDREditMode(int mode);
int MP_UI_GetRawDevOnImport();
void MP_UI_SetRawDevOnImport(int value);
int MP_UI_GetSavePrompt();
void MP_UI_SetSavePrompt(int value);
int MP_UI_GetCompressionEnabled();
void MP_UI_SetCompressionEnabled(int value);
int MP_UI_GetMultithreadCompression();
void MP_UI_SetMultithreadCompression(int value);
int MP_UI_GetCompressionLevel();
void MP_UI_SetCompressionLevel(int level);   // clamped to 0..5
int MP_UI_GetUndoSave();
void MP_UI_SetUndoSave(int value);
int MP_UI_GetCommandLineLoad();
void MP_UI_SetCommandLineLoad(int value);
int MP_UI_GetIsProject();
void MP_UI_SetIsProject(int value);
int MP_UI_GetStencilActive();
void MP_UI_SetStencilActive(int value);
int MP_UI_GetSelectivePainterActive();
void MP_UI_SetSelectivePainterActive(int value);
int MP_UI_GetPainterWindowOpen();
void MP_UI_SetPainterWindowOpen(int window);
int MP_UI_GetFilmTypePrePost();
void MP_UI_SetFilmTypePrePost(int value);
int MP_UI_GetTonemappingMultipleMode();
void MP_UI_SetTonemappingMultipleMode(int mode);
int MP_UI_GetTM3D();
void MP_UI_SetTM3D(int value);         // negative values become 0

// ---- HDR, alignment and output settings (MTB size: align_settings.h) ---------------------------------

int MP_UI_GetAlignMultiPass();
void MP_UI_SetAlignMultiPass(int value);
float MP_UI_GetLatitudeExponent();     // 1.7
int MP_UI_GetLuminanceMapMode();       // 0: the program has no setter (MP_TestSetLuminanceMapMode)
int MP_UI_GetDeGhostLocal();
void MP_UI_SetDeGhostLocal(int value);
int MP_UI_GetDeGhostLocalMethod();
void MP_UI_SetDeGhostLocalMethod(int method);   // also prints "DeGhostLocalMethod: %d\n", log flag or not
int MP_UI_GetPanoramaSource();
void MP_UI_SetPanoramaSource(int value);
void MP_UI_SetOutputCurveFlag(int flag);
float MP_UI_GetOutputCurveParam();
void MP_UI_SetOutputCurveParam(float param);   // clamped to 0..31
// Iterative contrast settings, in this order: iterations, detailgain, detailexp, softdetail,
// localcontrast, gradation, lscontrast, shadows, lights, balanceshadows, balancelights, aura, vibrance.
void MP_GetIterContrastSettings(int* iterations, float* detailgain, float* detailexp, float* softdetail,
                                float* localcontrast, float* gradation, float* lscontrast, float* shadows,
                                float* lights, float* balanceshadows, float* balancelights, float* aura,
                                float* vibrance);
void MP_UI_SetHDRCalcFlag(int flag);
void MP_UI_SetHDRCopyFlag(int flag);
void MP_UI_SetSourceIsFloat(int flag);
void MP_UI_SetFamilyScanFlag(int flag);

// ---- Interface colours (0xRRGGBB) --------------------------------------------------------------------

int MP_UI_GetBackgroundColor();
void MP_UI_SetBackgroundColor(int color);
int MP_UI_GetButtonColor();
void MP_UI_SetButtonColor(int color);
int MP_UI_GetButtonActiveColor();
void MP_UI_SetButtonActiveColor(int color);
// kind 0: channels halved; 2: channels * 1.5; 3: channels * 3 (capped at 255); other: the stored colour.
int MP_UI_GetHighlightColor(int kind);
void MP_UI_SetHighlightColor(int color);
int MP_UI_GetMixedBackgroundColor();   // 70 % of the accent 0xFF8528, 30 % of the background
int MP_UI_GetScaledBackgroundColor(int percent);   // percent clamped to 0..1000
int MP_UI_GetTextColor();
void MP_UI_SetTextColor(int color);
float MP_UI_GetStyleFactor();
void MP_UI_SetStyleFactor(float factor);
int MP_UI_GetGreyColor1();
void MP_UI_SetGreyColor1(int color);
int MP_UI_GetGreyColor2();
void MP_UI_SetGreyColor2(int color);

// ---- Scratch block ----------------------------------------------------------------------------------

// A block of at least size bytes shared by the operators. Grow-only: a request not above the recorded
// size returns the current block (null after a clear). A larger request frees the old block first, so
// never keep the pointer across a call that may ask for more. A failed allocation records size 0 and
// returns null, so the next request of any size tries again.
unsigned short* MP_GetBuffer(std::uint64_t size);
void MP_ClearBuffer();

// ---- Working buffers (one RGB48 image and two Grey16 planes) ------------------------------------------

// Allocates the three buffers unless all three exist (their size is then not compared). Either all
// three exist afterwards or none; the first Grey16 plane starts white (65535). A width or height below
// 1 allocates nothing.
void MP_UI_AllocWorkBuffers(int width, int height);
void MP_FreeWorkBuffers();
unsigned short* MP_GetWorkBufferRGB();
unsigned short* MP_GetWorkBufferGrey1();
unsigned short* MP_GetWorkBufferGrey2();
int MP_GetWorkBufferWidth();
int MP_GetWorkBufferHeight();

// ---- Flag table and texture registry (1024 slots each) --------------------------------------------------

constexpr int MP_MAX_TEXTURES = 1024;

struct MP_TextureSlot {
    void* data;          // owned by the registry, freed with MP_Free
    int width;           // -1 when empty
    int height;          // -1 when empty
    int bytesPerPixel;
    int kind;            // -1 after a free
};

extern MP_TextureSlot MP_TextureRegistry[MP_MAX_TEXTURES];
extern int MP_FlagTable[MP_MAX_TEXTURES];

void MP_UI_SetFlagTableEntry(unsigned index, int value);   // ignores index > 1023
int MP_UI_GetFlagTableEntry(unsigned index);               // 0 for index > 1023

// Frees the slot and allocates width * height * bytesPerPixel bytes; on success records the size, bytes
// per pixel and kind. A size below 1, bytes per pixel outside 1..16, a product beyond the 64-bit range or
// a failed allocation leaves the slot empty.
void MP_AllocTexture(unsigned index, int width, int height, int bytesPerPixel, int kind);
// Installs data without copying and without freeing a block already in the slot (the texture loader
// frees the old pixels itself); the registry owns data from then on. The kind is left unchanged.
void MP_SetTexture(unsigned index, int width, int height, void* data, int bytesPerPixel);
void MP_FreeTexture(int index);        // indices outside 0..1023 are ignored; an empty slot stays as it is
void MP_FreeAllTextures();
void* MP_GetTextureData(unsigned index);     // null for index > 1023
int MP_GetTextureWidth(unsigned index);      // -1 for index > 1023
int MP_GetTextureHeight(unsigned index);     // -1 for index > 1023
// Bytes per pixel the slot's pixels were stored with (MP_AllocTexture or MP_SetTexture); 0 for an index
// above 1023 or an empty slot (no data, or a width or height below 1). Readers that expect one layout check
// it, so a texture of another layout is never read past its end.
int MP_GetTextureBytesPerPixel(unsigned index);
double MP_GetTextureMemory();                // bytes held by the filled slots

// ---- Images and memory --------------------------------------------------------------------------------

// The size at which an image is loaded: halved until it fits 32767 per side and 536,870,911 pixels;
// the load scale factor records the reduction when either side is at least 500.
void MP_UI_CalcLoadSize(int width, int height, int* outWidth, int* outHeight);
// How many images of that size fit in memory: the largest n in 2..32 with n copies plus 64 KiB within
// the memory budget (the kernel's MemAvailable estimate), or 1. Sizes below 1 give 1.
int MP_UI_GetMaxImagesInMemory(int width, int height, int bytesPerPixel);
// Test hook: fixes the memory budget MP_UI_GetMaxImagesInMemory uses; 0 returns to the real budget.
void MP_TestSetMemoryBudget(std::uint64_t bytes);
// Test hook: the luminance-map mode MP_UI_GetLuminanceMapMode answers; 0 (the program's value) restores it.
void MP_TestSetLuminanceMapMode(int mode);
// Total and free space of the file system holding path, in units of 2^20 bytes; -1 and -1 when the
// query fails. Null outputs are skipped.
void MP_UI_GetDiskSpace(const char* path, double* totalMB, double* freeMB);

// ---- Timer ------------------------------------------------------------------------------------------

void MP_StartTimer();
double MP_StopTimer();                 // milliseconds since MP_StartTimer (or init)
double MP_GetTimestamp();              // the engine clock's counter (nanoseconds)
double MP_GetElapsedMs(double timestamp);   // milliseconds since a MP_GetTimestamp value

// ---- Progress value ---------------------------------------------------------------------------------

// Clamped to 0..1 and stored only when larger than the stored value: it never falls between resets.
void MP_SetProgress(float progress);
void MP_ResetProgress();
float MP_UI_GetProgress();

// ---- Luminance presets ------------------------------------------------------------------------------

// 1: 0.3333 each; 2: 0.2125, 0.7154, 0.0721; 3: 0.299, 0.587, 0.114; other presets write nothing.
void MP_GetLuminancePreset(int preset, float* r, float* g, float* b);

// ---- Constants and images init provides for other parts ---------------------------------------------------

extern int MP_SharpenMaxRadius;        // 50
extern int MP_SharpenSizeDivisor;      // 93

constexpr int MP_SAMPLE_IMAGE_SIZE = 250;
// 250 x 250 RGB48 preview sample, allocated (black) by init.
extern unsigned short* MP_SampleImage;

// The image preview's cached render block (C allocator, may be null). The preview owns its content;
// MP_UI_ReleaseEngine frees it and nulls the pointer.
extern void* MP_RenderPreviewCache;
