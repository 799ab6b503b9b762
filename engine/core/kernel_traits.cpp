/*
 * Answers fixed per-kernel questions for the image pipeline from constant tables keyed by kernel
 * name. It reports whether a parameter record leaves a kernel with nothing to do, and whether the
 * kernel needs the whole image or runs only on the CPU. It also gives how wide a border it reads,
 * and which spline row, geometry row, filter class and loop-step factor it uses. Each query
 * measures the key once and walks one table with MP_KernelKeyMatches: membership queries stop at
 * the first hit, while value queries keep the last matching row so a later row overrides an
 * earlier one. The only mutable state is the forced-CPU flag array, written by
 * MP_SetKernelForceCPU and read by MP_isCPUOnlyKernel through its ForcedFlag rows, so a flag
 * change shows up at the next query. A null key gives each query its fallback answer instead of a
 * lookup.
 */
#include "kernel_traits.h"

#include "dispatch.h"
#include "mp_state.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// A name paired with an integer answer, used by kSplineRows, kGeometryRows and kFilterClasses;
// lastValue scans these so that the final matching row decides the value.
struct IntEntry {
    // Kernel name passed as the entry argument of MP_KernelKeyMatches; every row in the tables
    // here sets it to a literal.
    const char* key;
    // The answer for a matching key: a spline row, a geometry row or a filter class, depending on
    // which table holds the entry.
    int value;
};

// How an entry of the CPU-only list decides.
enum class CpuOnlyRule {
    ForcedFlag,    // the forced-CPU flag at index `flag` of kForcedCpuKeys
    Device,        // 0: an OpenCL device may take it
    VariantWord,   // 1 while the variant option word is above 0 (the kernel has no variant path)
    CpuOnly,       // 1
};
// One row of kCpuOnlyEntries: the key, the rule MP_isCPUOnlyKernel applies when the key matches,
// and, for ForcedFlag rows, the slot of g_forceCpuFlags to read.
struct CpuOnlyEntry {
    const char* key;
    CpuOnlyRule rule;
    // Read only for ForcedFlag rows and left 0 in the others. Two rows may share a slot:
    // DeNoiseLumHD and DeNoiseLumIterHD both read slot 6, and only the name DeNoiseLumHD can set
    // that slot through MP_SetKernelForceCPU.
    int flag;
};

// Border forms; each product is formed in double in this written order.
enum class BorderForm {
    Fixed,     // factor
    Psf,       // factor * psf
    P0Psf,     // p_0 * factor * psf
    P0Third,   // p_0 * factor / 3 * psf
    P0,        // p_0
};
// One row of kBorderEntries. MP_getKernelBorder keeps the last matching row and evaluates its form
// with the record's p_0 and preview scale, while MP_isSliderBorderKernel looks only at that row's
// form.
struct BorderEntry {
    const char* key;
    BorderForm form;
    // The constant of the form. Fixed rows return it unchanged, Psf, P0Psf and P0Third rows
    // multiply it in, and P0 rows never read it, so their 0 has no effect.
    int factor;
};

// The lists, in the order they are checked (the last matching entry wins).
constexpr const char* kWholeImageKeys[] = {
    "MP_calcPixelRAWGeometry", "MP_calcPixelRotate", "MP_calcPixelChromaticZoom", "MP_calcPixelKaleidoskop",
    "MP_calcPixelAddFrame", "MP_calcPixelTrapez", "MP_calcPixelOffset", "MP_calcPixelPerspective",
    "MP_calcPixelHorizon", "MP_calcPixelPointilize", "MP_calcPixelDissolve", "MP_calcPixelHorMirror",
    "MP_calcPixelVerMirror", "MP_calcPixelTwirl", "MP_calcPixelVignette", "MP_calcPixelMagnet",
    "MP_calcPixelWarp", "MP_calcPixelDirBlur", "MP_calcPixelHorBlur", "MP_calcPixelVerBlur",
    "MP_calcPixelDirSharpen", "MP_calcPixelGradientSharpen", "MP_calcPixelKernelSharpen",
    "MP_calcPixelKernelRGBSharpen", "MP_calcPixelAirbag", "MP_calcPixelFocus", "MP_calcPixelBorder",
    "MP_calcPixelRadialBlur", "MP_calcPixelLensCorrection", "MP_calcPixelChromaticMove",
    "MP_calcPixelUnderWater", "MP_calcPixelWaveDistort", "MP_calcPixelCenterLight", "MP_calcPixelTiltFog",
    "MP_calcPixelFlash", "MP_calcPixelTiltColor", "MP_calcPixelTiltGamma", "MP_calcPixelTiltShift",
    "MP_calcPixelMandelbrot", "MP_calcPixelPopart", "MP_calcPixelOelbild", "MP_calcPixelPaintbrush",
    "MP_calcPixelAquaPaintbrush", "MP_calcPixelChalkPaint", "MP_calcPixelKirlian", "MP_calcPixelFire",
    "MP_calcPixelSmoke", "MP_calcPixelSoftKirlian", "MP_calcPixelFluidKirlian", "MP_calcPixelGaussSmooth",
    "MP_calcPixelGaussAura", "MP_calcPixelFotoMosaik", "MP_calcPixelThemeMosaik", "MP_calcPixelLightPaint",
};
// Pins the entry count so that adding or dropping a key without updating the number stops the
// build; the static_asserts after the other tables do the same.
static_assert(std::size(kWholeImageKeys) == 54);

// Keys for which MP_isMaskKernel returns 1; only membership counts, so their order here does not
// matter.
constexpr const char* kMaskKeys[] = {
    "MP_calcPixelMaskRemove", "MP_calcPixelMaskDetail", "MP_calcPixelMaskNonDetail", "MP_calcPixelMaskLuminance",
    "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor", "MP_calcPixelMaskHighlights",
    "MP_calcPixelMaskMidtones", "MP_calcPixelMaskShadows", "MP_calcPixelMaskChannelR",
    "MP_calcPixelMaskChannelG", "MP_calcPixelMaskChannelB", "MP_calcPixelMaskMinMax",
    "MP_calcPixelMaskGradation",
};
static_assert(std::size(kMaskKeys) == 14);

// Keys for which MP_isTMKernel returns 1. Ten of them are also in kLoopstepReducedKeys; TMsigmoid,
// TMintense, Retinex and LumRetinex are not.
constexpr const char* kTMKeys[] = {
    "MP_calcPixelTMmeandiff", "MP_calcPixelTMmeanlog", "MP_calcPixelTMmeanlin", "MP_calcPixelTMmeanexp",
    "MP_calcPixelTMfattal", "MP_calcPixelTMgradlum", "MP_calcPixelTMconstgradlum", "MP_calcPixelTMsigmoid",
    "MP_calcPixelTMlummeangrad", "MP_calcPixelTMintense", "MP_calcPixelTMitercontrast",
    "MP_calcPixelTMiterbrillance", "MP_calcPixelRetinex", "MP_calcPixelLumRetinex",
};
static_assert(std::size(kTMKeys) == 14);

// Keys for which MP_isOriginalBlendKernel returns 1.
constexpr const char* kOriginalBlendKeys[] = {
    "MP_calcPixelOriginalBlend", "MP_calcPixelDeNoiseRecover",
};
static_assert(std::size(kOriginalBlendKeys) == 2);

// Keys for which MP_getKernelLoopstepFactor returns 0.9 instead of 1.0; a membership list, so the
// order is free.
constexpr const char* kLoopstepReducedKeys[] = {
    "MP_calcPixelTMfattal", "MP_calcPixelTMgradlum", "MP_calcPixelTMconstgradlum", "MP_calcPixelTMmeanlog",
    "MP_calcPixelTMmeanexp", "MP_calcPixelTMlummeangrad", "MP_calcPixelTMmeanlin", "MP_calcPixelTMmeandiff",
    "MP_calcPixelTMitercontrast", "MP_calcPixelTMiterbrillance",
};
static_assert(std::size(kLoopstepReducedKeys) == 10);

// Rules for MP_isCPUOnlyKernel, scanned to the end with the last matching row deciding.
// MP_calcPixelWarp matches only its Device row and reports 0. MP_calcPixelRAWGeometry matches only
// a CpuOnly row and reports 1. A name that matches no row here reports 0.
constexpr CpuOnlyEntry kCpuOnlyEntries[] = {
    // the forced-CPU flags; ColorIntensity, Sharpen and DeNoiseLumIterHD are set to 1 again below
    {"MP_calcPixelReExposePicture", CpuOnlyRule::ForcedFlag, 0},
    {"MP_calcPixelSyntheticExposePicture", CpuOnlyRule::ForcedFlag, 1},
    {"MP_calcPixelColorIntensity", CpuOnlyRule::ForcedFlag, 2},
    {"MP_calcPixelDeNoiseMedian", CpuOnlyRule::ForcedFlag, 3},
    {"MP_calcPixelSharpen", CpuOnlyRule::ForcedFlag, 4},
    {"MP_calcPixelColorSpaceConversion", CpuOnlyRule::ForcedFlag, 5},
    {"MP_calcPixelDeNoiseLumHD", CpuOnlyRule::ForcedFlag, 6},
    {"MP_calcPixelDeNoiseLumIterHD", CpuOnlyRule::ForcedFlag, 6},
    {"MP_calcPixelHDLumSharpen", CpuOnlyRule::ForcedFlag, 7},
    {"MP_calcPixelHDRlumentropy", CpuOnlyRule::ForcedFlag, 8},
    {"MP_calcPixelHDRlumrgb", CpuOnlyRule::ForcedFlag, 9},
    {"MP_calcPixelHDRlinear", CpuOnlyRule::ForcedFlag, 10},
    {"MP_calcPixelHDRloglinear", CpuOnlyRule::ForcedFlag, 11},
    {"MP_calcPixelHDRquadriclinear", CpuOnlyRule::ForcedFlag, 12},
    {"MP_calcPixelHDRsatlig", CpuOnlyRule::ForcedFlag, 13},
    // may run on an OpenCL device
    {"MP_calcPixelDeNoiseLumUHD", CpuOnlyRule::Device, 0},
    {"MP_calcPixelDeNoiseLumU2HD", CpuOnlyRule::Device, 0},
    {"MP_calcPixelChromaticAberration", CpuOnlyRule::Device, 0},
    {"MP_calcPixelComicPaint", CpuOnlyRule::Device, 0}, {"MP_calcPixelPencilPaint", CpuOnlyRule::Device, 0},
    {"MP_calcPixelChannelSmooth", CpuOnlyRule::Device, 0}, {"MP_calcPixelImageSmooth", CpuOnlyRule::Device, 0},
    {"MP_calcPixelColorClouds", CpuOnlyRule::Device, 0}, {"MP_calcPixelDeNoiseBanding", CpuOnlyRule::Device, 0},
    {"MP_calcPixelPlastics", CpuOnlyRule::Device, 0}, {"MP_calcPixelWarp", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstacklin", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstacklum", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstackrgb", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstackvar", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstackmse", CpuOnlyRule::Device, 0},
    {"MP_calcPixelHDRfocusstackmce", CpuOnlyRule::Device, 0},
    // on a device only while the variant option word is 0 or negative
    {"MP_calcPixelTMintense", CpuOnlyRule::VariantWord, 0},
    {"MP_calcPixelImageBloom", CpuOnlyRule::VariantWord, 0},
    // every other key of the dispatch table runs on the CPU only
    {"MP_calcPixelCombinedPrePass", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelRAWGeometry", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelEnhance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorEnhance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelArtworkEnhance", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelOilpaint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMmeandiff", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTMmeanlog", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMmeanlin", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTMmeanexp", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMfattal", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTMgradlum", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMconstgradlum", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTMsigmoid", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMlummeangrad", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMitercontrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTMiterbrillance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskRemove", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMaskDetail", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskNonDetail", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskLuminance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskSaturation", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMaskColor", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskHighlights", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskMidtones", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMaskShadows", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskChannelR", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMaskChannelG", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskChannelB", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMaskMinMax", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskGradation", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseAverage", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSubDeNoiseAverage", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseGapfill", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseVariance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseMinMax", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseIterative", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseHD", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskDeNoiseLumHD", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseLumIterHD", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelOriginalBlend", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLocalWhitebalance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorIntensity", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorVibrance", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelColorMix", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorTemperature", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelDaytime", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelYeartime", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPolfilter", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelPastell", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelWeighedBW", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHalfWeighedBW", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelWeighedRGB", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelReduceFog", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFlattenLuminance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorTint", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelbwpoint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelmanualbwpoint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelautomaticbwpoint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelManualRGBpoint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLightShadow", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorLightShadow", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelExposureValue", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBalanceShadowLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBalanceRGBShadowLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLightPaint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorPencilPaint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGaussSmooth", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelGaussAura", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelVeilingGlare", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLocalContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskLocalContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLocalContour", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBalanceChroma", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseColor", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseFlatten", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDeNoiseRecover", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorSmooth", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSkySmooth", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelNeonLight", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMaskHDLumSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelUHDLumSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelU2HDLumSharpen", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSubSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBasicTools", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHighlightProtect", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHighlightRecover", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelAddGrain", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFractalGrain", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelAnalogGrain", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHSL", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelAdjustHSL", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHueShift", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHueExpose", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelVignette", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelCenterLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLensCorrection", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelChromaticMove", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelFocus", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBokehBlur", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelBokehLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTiltShift", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTiltFog", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFlash", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTiltColor", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTiltGamma", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelBWcorrection", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelToneCalibrate", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelRGBTransform", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelAutoRGBTransform", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelRetinex", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLumRetinex", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHistogramEqualize", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelWhitebalance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGradationLagrange", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLogGradationLagrange", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelAdjustLuminance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorGradation", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLogColorGradation", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDynamicLuminance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDoubleDynamicLuminance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBleachBypass", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPosterize", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLightTuner", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelWaxPaint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGradientHDSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGradientSoften", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelKirlian", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFire", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSmoke", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftKirlian", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelFluidKirlian", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftRelief", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelOelbild", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelPaintbrush", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelAquaPaintbrush", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelChalkPaint", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelAddReflector", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelUnderWater", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelColorSolarize", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGreyscale", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelColorFilter", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelNegative", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelGammaColor", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSigmoidColor", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSepia", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorBalance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorExchange", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorPalette", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelColorSpectrum", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelMandelbrot", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelC64", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHalftone", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelPainting", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelBubble", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelAirbag", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelRotate", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelChromaticZoom", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelKaleidoskop", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelAddFrame", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTrapez", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelOffset", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPerspective", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHorizon", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPointilize", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDissolve", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHorMirror", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelVerMirror", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelTwirl", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMagnet", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelDirBlur", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHorBlur", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelVerBlur", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDirSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelGradientSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelKernelSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelKernelRGBSharpen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelRadialBlur", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelWaveDistort", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelBorder", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSinCity", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelInvSinCity", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelStars", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelOrnament", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelReflection", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMoon", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelGlasStruct", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelCubify", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelLightBorder", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFaultExposure", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureTone", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureDust", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureGlow", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureSpot", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureFirework", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureDouble", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureFilmframe", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureProjection", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureVignette", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureCloth", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureLinen", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureCrack", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureStone", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructurePaper", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureMetal", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructureWave", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStructurePuzzle", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelFlags", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelMotiv", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHWMotiv", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelTessaro", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelLensFlare", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLensGlow", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelRain", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHatching", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSnow", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelAirBubbles", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSoapBubbles", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelRegenbogen", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPolarLight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelPopart", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelPsycho", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelLuminanceContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftDetail", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelSoftContour", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftRGBContrast", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelSoftBorderlight", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelRemoveArtifacts", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelDitherFS", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelPolygonize", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelpercentbwpoint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelErode", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelDilate", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelDoppler", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelRedEyes", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleIndianSummer", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleButtercream", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleHolga", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelStyleOrton", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleLomo", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelStyleDragan", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleLithPrint", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleInfrared", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleHighKey", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelStyleLowKey", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFotoMosaik", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelThemeMosaik", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelStyleCross", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHDRaverage", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRentropy", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRdistance", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRrgrbgb", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRabsdist", CpuOnlyRule::CpuOnly, 0}, {"MP_calcPixelHDRdetail", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRrgbdetail", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRrgbabsdist", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelFastHDRmaxentropy", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRfocusstackpyramidmse", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRfocusstackpyramidmce", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRfocusstackpyramidrgb", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRfocusstackpyramidvar", CpuOnlyRule::CpuOnly, 0},
    {"MP_calcPixelHDRlinBlurHorVer", CpuOnlyRule::CpuOnly, 0},
};
static_assert(std::size(kCpuOnlyEntries) == 301);

// Border rules for MP_getKernelBorder and MP_isSliderBorderKernel. A key that matches no row gets
// a border of 500 and is not counted as a slider-border kernel. The grouping comments give the
// resulting formula for each block, with trunc meaning conversion toward zero.
constexpr BorderEntry kBorderEntries[] = {
    // 0
    {"MP_calcPixelRAWGeometry", BorderForm::Fixed, 0}, {"MP_calcPixelOriginalBlend", BorderForm::Fixed, 0},
    {"MP_calcPixelSyntheticExposePicture", BorderForm::Fixed, 0},
    {"MP_calcPixelReExposePicture", BorderForm::Fixed, 0}, {"MP_calcPixelColorIntensity", BorderForm::Fixed, 0},
    {"MP_calcPixelColorVibrance", BorderForm::Fixed, 0}, {"MP_calcPixelColorMix", BorderForm::Fixed, 0},
    {"MP_calcPixelColorTemperature", BorderForm::Fixed, 0}, {"MP_calcPixelDaytime", BorderForm::Fixed, 0},
    {"MP_calcPixelYeartime", BorderForm::Fixed, 0}, {"MP_calcPixelPastell", BorderForm::Fixed, 0},
    {"MP_calcPixelWeighedBW", BorderForm::Fixed, 0}, {"MP_calcPixelHalfWeighedBW", BorderForm::Fixed, 0},
    {"MP_calcPixelWeighedRGB", BorderForm::Fixed, 0}, {"MP_calcPixelFlattenLuminance", BorderForm::Fixed, 0},
    {"MP_calcPixelColorTint", BorderForm::Fixed, 0}, {"MP_calcPixelbwpoint", BorderForm::Fixed, 0},
    {"MP_calcPixelmanualbwpoint", BorderForm::Fixed, 0}, {"MP_calcPixelautomaticbwpoint", BorderForm::Fixed, 0},
    {"MP_calcPixelManualRGBpoint", BorderForm::Fixed, 0}, {"MP_calcPixelLightShadow", BorderForm::Fixed, 0},
    {"MP_calcPixelColorLightShadow", BorderForm::Fixed, 0}, {"MP_calcPixelExposureValue", BorderForm::Fixed, 0},
    {"MP_calcPixelBalanceShadowLight", BorderForm::Fixed, 0},
    {"MP_calcPixelBalanceRGBShadowLight", BorderForm::Fixed, 0},
    {"MP_calcPixelLightPaint", BorderForm::Fixed, 0}, {"MP_calcPixelGaussSmooth", BorderForm::Fixed, 0},
    {"MP_calcPixelGaussAura", BorderForm::Fixed, 0}, {"MP_calcPixelBalanceChroma", BorderForm::Fixed, 0},
    {"MP_calcPixelNeonLight", BorderForm::Fixed, 0}, {"MP_calcPixelBasicTools", BorderForm::Fixed, 0},
    {"MP_calcPixelHighlightProtect", BorderForm::Fixed, 0},
    {"MP_calcPixelHighlightRecover", BorderForm::Fixed, 0}, {"MP_calcPixelAddGrain", BorderForm::Fixed, 0},
    {"MP_calcPixelFractalGrain", BorderForm::Fixed, 0}, {"MP_calcPixelAnalogGrain", BorderForm::Fixed, 0},
    {"MP_calcPixelHSL", BorderForm::Fixed, 0}, {"MP_calcPixelAdjustHSL", BorderForm::Fixed, 0},
    {"MP_calcPixelHueShift", BorderForm::Fixed, 0}, {"MP_calcPixelHueExpose", BorderForm::Fixed, 0},
    {"MP_calcPixelVignette", BorderForm::Fixed, 0}, {"MP_calcPixelCenterLight", BorderForm::Fixed, 0},
    {"MP_calcPixelLensCorrection", BorderForm::Fixed, 0}, {"MP_calcPixelChromaticMove", BorderForm::Fixed, 0},
    {"MP_calcPixelTiltFog", BorderForm::Fixed, 0}, {"MP_calcPixelFlash", BorderForm::Fixed, 0},
    {"MP_calcPixelTiltColor", BorderForm::Fixed, 0}, {"MP_calcPixelTiltGamma", BorderForm::Fixed, 0},
    {"MP_calcPixelBWcorrection", BorderForm::Fixed, 0}, {"MP_calcPixelToneCalibrate", BorderForm::Fixed, 0},
    {"MP_calcPixelRGBTransform", BorderForm::Fixed, 0}, {"MP_calcPixelAutoRGBTransform", BorderForm::Fixed, 0},
    {"MP_calcPixelRetinex", BorderForm::Fixed, 0}, {"MP_calcPixelLumRetinex", BorderForm::Fixed, 0},
    {"MP_calcPixelHistogramEqualize", BorderForm::Fixed, 0}, {"MP_calcPixelWhitebalance", BorderForm::Fixed, 0},
    {"MP_calcPixelLogGradationLagrange", BorderForm::Fixed, 0},
    {"MP_calcPixelAdjustLuminance", BorderForm::Fixed, 0}, {"MP_calcPixelColorGradation", BorderForm::Fixed, 0},
    {"MP_calcPixelLogColorGradation", BorderForm::Fixed, 0},
    {"MP_calcPixelDynamicLuminance", BorderForm::Fixed, 0},
    {"MP_calcPixelDoubleDynamicLuminance", BorderForm::Fixed, 0},
    {"MP_calcPixelBleachBypass", BorderForm::Fixed, 0}, {"MP_calcPixelPosterize", BorderForm::Fixed, 0},
    {"MP_calcPixelChalkPaint", BorderForm::Fixed, 0}, {"MP_calcPixelUnderWater", BorderForm::Fixed, 0},
    {"MP_calcPixelColorSolarize", BorderForm::Fixed, 0}, {"MP_calcPixelGreyscale", BorderForm::Fixed, 0},
    {"MP_calcPixelColorFilter", BorderForm::Fixed, 0}, {"MP_calcPixelNegative", BorderForm::Fixed, 0},
    {"MP_calcPixelGammaColor", BorderForm::Fixed, 0}, {"MP_calcPixelSigmoidColor", BorderForm::Fixed, 0},
    {"MP_calcPixelSepia", BorderForm::Fixed, 0}, {"MP_calcPixelColorBalance", BorderForm::Fixed, 0},
    {"MP_calcPixelColorExchange", BorderForm::Fixed, 0}, {"MP_calcPixelColorPalette", BorderForm::Fixed, 0},
    {"MP_calcPixelColorSpectrum", BorderForm::Fixed, 0}, {"MP_calcPixelMandelbrot", BorderForm::Fixed, 0},
    {"MP_calcPixelC64", BorderForm::Fixed, 0}, {"MP_calcPixelHalftone", BorderForm::Fixed, 0},
    {"MP_calcPixelPainting", BorderForm::Fixed, 0}, {"MP_calcPixelBubble", BorderForm::Fixed, 0},
    {"MP_calcPixelAirbag", BorderForm::Fixed, 0}, {"MP_calcPixelRotate", BorderForm::Fixed, 0},
    {"MP_calcPixelChromaticZoom", BorderForm::Fixed, 0}, {"MP_calcPixelKaleidoskop", BorderForm::Fixed, 0},
    {"MP_calcPixelAddFrame", BorderForm::Fixed, 0}, {"MP_calcPixelTrapez", BorderForm::Fixed, 0},
    {"MP_calcPixelOffset", BorderForm::Fixed, 0}, {"MP_calcPixelPerspective", BorderForm::Fixed, 0},
    {"MP_calcPixelHorizon", BorderForm::Fixed, 0}, {"MP_calcPixelPointilize", BorderForm::Fixed, 0},
    {"MP_calcPixelDissolve", BorderForm::Fixed, 0}, {"MP_calcPixelHorMirror", BorderForm::Fixed, 0},
    {"MP_calcPixelVerMirror", BorderForm::Fixed, 0}, {"MP_calcPixelTwirl", BorderForm::Fixed, 0},
    {"MP_calcPixelMagnet", BorderForm::Fixed, 0}, {"MP_calcPixelWaveDistort", BorderForm::Fixed, 0},
    {"MP_calcPixelBorder", BorderForm::Fixed, 0}, {"MP_calcPixelColorSpaceConversion", BorderForm::Fixed, 0},
    {"MP_calcPixelSinCity", BorderForm::Fixed, 0}, {"MP_calcPixelInvSinCity", BorderForm::Fixed, 0},
    {"MP_calcPixelStars", BorderForm::Fixed, 0}, {"MP_calcPixelOrnament", BorderForm::Fixed, 0},
    {"MP_calcPixelReflection", BorderForm::Fixed, 0}, {"MP_calcPixelMoon", BorderForm::Fixed, 0},
    {"MP_calcPixelGlasStruct", BorderForm::Fixed, 0}, {"MP_calcPixelCubify", BorderForm::Fixed, 0},
    {"MP_calcPixelLightBorder", BorderForm::Fixed, 0}, {"MP_calcPixelFaultExposure", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureTone", BorderForm::Fixed, 0}, {"MP_calcPixelStructureDust", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureLight", BorderForm::Fixed, 0}, {"MP_calcPixelStructureGlow", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureSpot", BorderForm::Fixed, 0}, {"MP_calcPixelStructureFirework", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureDouble", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureFilmframe", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureProjection", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureVignette", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureCloth", BorderForm::Fixed, 0}, {"MP_calcPixelStructureLinen", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureCrack", BorderForm::Fixed, 0}, {"MP_calcPixelStructureStone", BorderForm::Fixed, 0},
    {"MP_calcPixelStructurePaper", BorderForm::Fixed, 0}, {"MP_calcPixelStructureMetal", BorderForm::Fixed, 0},
    {"MP_calcPixelStructureWave", BorderForm::Fixed, 0}, {"MP_calcPixelStructurePuzzle", BorderForm::Fixed, 0},
    {"MP_calcPixelFlags", BorderForm::Fixed, 0}, {"MP_calcPixelMotiv", BorderForm::Fixed, 0},
    {"MP_calcPixelHWMotiv", BorderForm::Fixed, 0}, {"MP_calcPixelLensFlare", BorderForm::Fixed, 0},
    {"MP_calcPixelLensGlow", BorderForm::Fixed, 0}, {"MP_calcPixelRain", BorderForm::Fixed, 0},
    {"MP_calcPixelHatching", BorderForm::Fixed, 0}, {"MP_calcPixelSnow", BorderForm::Fixed, 0},
    {"MP_calcPixelAirBubbles", BorderForm::Fixed, 0}, {"MP_calcPixelSoapBubbles", BorderForm::Fixed, 0},
    {"MP_calcPixelRegenbogen", BorderForm::Fixed, 0}, {"MP_calcPixelPolarLight", BorderForm::Fixed, 0},
    {"MP_calcPixelPopart", BorderForm::Fixed, 0}, {"MP_calcPixelPsycho", BorderForm::Fixed, 0},
    {"MP_calcPixelSoftContrast", BorderForm::Fixed, 0}, {"MP_calcPixelLuminanceContrast", BorderForm::Fixed, 0},
    {"MP_calcPixelSoftDetail", BorderForm::Fixed, 0}, {"MP_calcPixelSoftContour", BorderForm::Fixed, 0},
    {"MP_calcPixelSoftRGBContrast", BorderForm::Fixed, 0}, {"MP_calcPixelSoftBorderlight", BorderForm::Fixed, 0},
    {"MP_calcPixelRemoveArtifacts", BorderForm::Fixed, 0}, {"MP_calcPixelDitherFS", BorderForm::Fixed, 0},
    {"MP_calcPixelpercentbwpoint", BorderForm::Fixed, 0}, {"MP_calcPixelRedEyes", BorderForm::Fixed, 0},
    {"MP_calcPixelFotoMosaik", BorderForm::Fixed, 0}, {"MP_calcPixelThemeMosaik", BorderForm::Fixed, 0},
    {"MP_calcPixelHDRaverage", BorderForm::Fixed, 0}, {"MP_calcPixelFastHDRentropy", BorderForm::Fixed, 0},
    {"MP_calcPixelFastHDRdistance", BorderForm::Fixed, 0}, {"MP_calcPixelFastHDRrgrbgb", BorderForm::Fixed, 0},
    {"MP_calcPixelFastHDRabsdist", BorderForm::Fixed, 0},
    {"MP_calcPixelFastHDRrgbabsdist", BorderForm::Fixed, 0},
    {"MP_calcPixelFastHDRmaxentropy", BorderForm::Fixed, 0},
    // 1
    {"MP_calcPixelMaskRemove", BorderForm::Fixed, 1}, {"MP_calcPixelMaskDetail", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskNonDetail", BorderForm::Fixed, 1}, {"MP_calcPixelMaskLuminance", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskSaturation", BorderForm::Fixed, 1}, {"MP_calcPixelMaskColor", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskHighlights", BorderForm::Fixed, 1}, {"MP_calcPixelMaskMidtones", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskShadows", BorderForm::Fixed, 1}, {"MP_calcPixelMaskChannelR", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskChannelG", BorderForm::Fixed, 1}, {"MP_calcPixelMaskChannelB", BorderForm::Fixed, 1},
    {"MP_calcPixelMaskMinMax", BorderForm::Fixed, 1}, {"MP_calcPixelMaskGradation", BorderForm::Fixed, 1},
    {"MP_calcPixelDeNoiseMedian", BorderForm::Fixed, 1}, {"MP_calcPixelDeNoiseGapfill", BorderForm::Fixed, 1},
    {"MP_calcPixelDeNoiseMinMax", BorderForm::Fixed, 1}, {"MP_calcPixelSharpen", BorderForm::Fixed, 1},
    {"MP_calcPixelSubSharpen", BorderForm::Fixed, 1},
    // 2
    {"MP_calcPixelCombinedPrePass", BorderForm::Fixed, 2}, {"MP_calcPixelDeNoiseAverage", BorderForm::Fixed, 2},
    {"MP_calcPixelSubDeNoiseAverage", BorderForm::Fixed, 2},
    // 10
    {"MP_calcPixelErode", BorderForm::Fixed, 10}, {"MP_calcPixelDilate", BorderForm::Fixed, 10},
    {"MP_calcPixelDoppler", BorderForm::Fixed, 10},
    // 25
    {"MP_calcPixelGradientSharpen", BorderForm::Fixed, 25}, {"MP_calcPixelKernelSharpen", BorderForm::Fixed, 25},
    {"MP_calcPixelKernelRGBSharpen", BorderForm::Fixed, 25},
    // 80
    {"MP_calcPixelDeNoiseHD", BorderForm::Fixed, 80}, {"MP_calcPixelDeNoiseLumHD", BorderForm::Fixed, 80},
    {"MP_calcPixelMaskDeNoiseLumHD", BorderForm::Fixed, 80},
    {"MP_calcPixelDeNoiseLumIterHD", BorderForm::Fixed, 80},
    {"MP_calcPixelDeNoiseLumUHD", BorderForm::Fixed, 80}, {"MP_calcPixelHDSharpen", BorderForm::Fixed, 80},
    {"MP_calcPixelHDLumSharpen", BorderForm::Fixed, 80}, {"MP_calcPixelMaskHDLumSharpen", BorderForm::Fixed, 80},
    {"MP_calcPixelUHDLumSharpen", BorderForm::Fixed, 80},
    // 100
    {"MP_calcPixelDeNoiseLumU2HD", BorderForm::Fixed, 100},
    {"MP_calcPixelU2HDLumSharpen", BorderForm::Fixed, 100},
    // 256
    {"MP_calcPixelBokehBlur", BorderForm::Fixed, 256}, {"MP_calcPixelBokehLight", BorderForm::Fixed, 256},
    // trunc(100 * psf)
    {"MP_calcPixelStyleOrton", BorderForm::Psf, 100}, {"MP_calcPixelStyleLomo", BorderForm::Psf, 100},
    // trunc(25 * psf)
    {"MP_calcPixelPencilPaint", BorderForm::Psf, 25}, {"MP_calcPixelColorPencilPaint", BorderForm::Psf, 25},
    {"MP_calcPixelKirlian", BorderForm::Psf, 25}, {"MP_calcPixelFire", BorderForm::Psf, 25},
    {"MP_calcPixelSmoke", BorderForm::Psf, 25}, {"MP_calcPixelSoftKirlian", BorderForm::Psf, 25},
    {"MP_calcPixelFluidKirlian", BorderForm::Psf, 25}, {"MP_calcPixelAddReflector", BorderForm::Psf, 25},
    // trunc(5 * psf)
    {"MP_calcPixelPaintbrush", BorderForm::Psf, 5}, {"MP_calcPixelAquaPaintbrush", BorderForm::Psf, 5},
    // trunc(50 * psf)
    {"MP_calcPixelStyleButtercream", BorderForm::Psf, 50},
    // trunc(500 * psf)
    {"MP_calcPixelDirBlur", BorderForm::Psf, 500}, {"MP_calcPixelHorBlur", BorderForm::Psf, 500},
    {"MP_calcPixelVerBlur", BorderForm::Psf, 500}, {"MP_calcPixelDirSharpen", BorderForm::Psf, 500},
    {"MP_calcPixelStyleIndianSummer", BorderForm::Psf, 500}, {"MP_calcPixelStyleDragan", BorderForm::Psf, 500},
    {"MP_calcPixelStyleLithPrint", BorderForm::Psf, 500}, {"MP_calcPixelStyleInfrared", BorderForm::Psf, 500},
    {"MP_calcPixelStyleHighKey", BorderForm::Psf, 500}, {"MP_calcPixelStyleLowKey", BorderForm::Psf, 500},
    {"MP_calcPixelStyleCross", BorderForm::Psf, 500},
    // trunc(80 * psf)
    {"MP_calcPixelStyleHolga", BorderForm::Psf, 80},
    // trunc(p_0 * 200 * psf)
    {"MP_calcPixelRadialBlur", BorderForm::P0Psf, 200},
    // trunc(p_0 * 30 * psf)
    {"MP_calcPixelChromaticAberration", BorderForm::P0Psf, 30},
    // trunc(p_0 * 50 * psf)
    {"MP_calcPixelDeNoiseVariance", BorderForm::P0Psf, 50},
    {"MP_calcPixelDeNoiseIterative", BorderForm::P0Psf, 50}, {"MP_calcPixelComicPaint", BorderForm::P0Psf, 50},
    {"MP_calcPixelDeNoiseFlatten", BorderForm::P0Psf, 50}, {"MP_calcPixelDeNoiseRecover", BorderForm::P0Psf, 50},
    {"MP_calcPixelLightTuner", BorderForm::P0Psf, 50}, {"MP_calcPixelWaxPaint", BorderForm::P0Psf, 50},
    {"MP_calcPixelGradientHDSharpen", BorderForm::P0Psf, 50},
    {"MP_calcPixelGradientSoften", BorderForm::P0Psf, 50}, {"MP_calcPixelSoftRelief", BorderForm::P0Psf, 50},
    {"MP_calcPixelOelbild", BorderForm::P0Psf, 50}, {"MP_calcPixelPlastics", BorderForm::P0Psf, 50},
    {"MP_calcPixelPolygonize", BorderForm::P0Psf, 50}, {"MP_calcPixelHDRlumentropy", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRlumrgb", BorderForm::P0Psf, 50}, {"MP_calcPixelHDRlinear", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRloglinear", BorderForm::P0Psf, 50}, {"MP_calcPixelHDRquadriclinear", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRsatlig", BorderForm::P0Psf, 50}, {"MP_calcPixelHDRdetail", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRrgbdetail", BorderForm::P0Psf, 50}, {"MP_calcPixelHDRfocusstacklin", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstacklum", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackrgb", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackvar", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackmse", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackmce", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackpyramidmse", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackpyramidmce", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackpyramidrgb", BorderForm::P0Psf, 50},
    {"MP_calcPixelHDRfocusstackpyramidvar", BorderForm::P0Psf, 50},
    // trunc(p_0 * 50 / 3 * psf)
    {"MP_calcPixelDeNoiseColor", BorderForm::P0Third, 50},
    // trunc(p_0 * 500 * psf)
    {"MP_calcPixelEnhance", BorderForm::P0Psf, 500}, {"MP_calcPixelColorEnhance", BorderForm::P0Psf, 500},
    {"MP_calcPixelArtworkEnhance", BorderForm::P0Psf, 500}, {"MP_calcPixelOilpaint", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMmeandiff", BorderForm::P0Psf, 500}, {"MP_calcPixelTMmeanlog", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMmeanlin", BorderForm::P0Psf, 500}, {"MP_calcPixelTMmeanexp", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMfattal", BorderForm::P0Psf, 500}, {"MP_calcPixelTMgradlum", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMconstgradlum", BorderForm::P0Psf, 500}, {"MP_calcPixelTMsigmoid", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMlummeangrad", BorderForm::P0Psf, 500}, {"MP_calcPixelTMintense", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMitercontrast", BorderForm::P0Psf, 500},
    {"MP_calcPixelTMiterbrillance", BorderForm::P0Psf, 500},
    {"MP_calcPixelLocalWhitebalance", BorderForm::P0Psf, 500}, {"MP_calcPixelPolfilter", BorderForm::P0Psf, 500},
    {"MP_calcPixelReduceFog", BorderForm::P0Psf, 500}, {"MP_calcPixelChannelSmooth", BorderForm::P0Psf, 500},
    {"MP_calcPixelImageSmooth", BorderForm::P0Psf, 500}, {"MP_calcPixelVeilingGlare", BorderForm::P0Psf, 500},
    {"MP_calcPixelLocalContrast", BorderForm::P0Psf, 500},
    {"MP_calcPixelMaskLocalContrast", BorderForm::P0Psf, 500},
    {"MP_calcPixelLocalContour", BorderForm::P0Psf, 500}, {"MP_calcPixelColorContrast", BorderForm::P0Psf, 500},
    {"MP_calcPixelColorClouds", BorderForm::P0Psf, 500}, {"MP_calcPixelDeNoiseBanding", BorderForm::P0Psf, 500},
    {"MP_calcPixelColorSmooth", BorderForm::P0Psf, 500}, {"MP_calcPixelSkySmooth", BorderForm::P0Psf, 500},
    {"MP_calcPixelImageBloom", BorderForm::P0Psf, 500}, {"MP_calcPixelFocus", BorderForm::P0Psf, 500},
    {"MP_calcPixelTiltShift", BorderForm::P0Psf, 500}, {"MP_calcPixelWarp", BorderForm::P0Psf, 500},
    {"MP_calcPixelTessaro", BorderForm::P0Psf, 500},
    // trunc(p_0)
    {"MP_calcPixelHDRlinBlurHorVer", BorderForm::P0, 0},
};
static_assert(std::size(kBorderEntries) == 297);

// Spline rows for MP_getKernelSplineIdx, grouped by value. No group uses 6, and a key absent from
// every group gets -1.
constexpr IntEntry kSplineRows[] = {
    // 0
    {"MP_calcPixelGradationLagrange", 0}, {"MP_calcPixelLogGradationLagrange", 0},
    {"MP_calcPixelColorGradation", 0}, {"MP_calcPixelLogColorGradation", 0}, {"MP_calcPixelSepia", 0},
    // 1
    {"MP_calcPixelDeNoiseAverage", 1}, {"MP_calcPixelDeNoiseMedian", 1}, {"MP_calcPixelDeNoiseMinMax", 1},
    {"MP_calcPixelOriginalBlend", 1}, {"MP_calcPixelColorIntensity", 1}, {"MP_calcPixelColorVibrance", 1},
    {"MP_calcPixelColorTemperature", 1}, {"MP_calcPixelDaytime", 1}, {"MP_calcPixelColorTint", 1},
    {"MP_calcPixelSharpen", 1},
    // 2
    {"MP_calcPixelDeNoiseVariance", 2}, {"MP_calcPixelDeNoiseHD", 2}, {"MP_calcPixelDeNoiseLumHD", 2},
    {"MP_calcPixelDeNoiseLumUHD", 2}, {"MP_calcPixelDeNoiseLumU2HD", 2}, {"MP_calcPixelPencilPaint", 2},
    {"MP_calcPixelColorPencilPaint", 2}, {"MP_calcPixelImageSmooth", 2}, {"MP_calcPixelVeilingGlare", 2},
    {"MP_calcPixelLocalContrast", 2}, {"MP_calcPixelMaskLocalContrast", 2}, {"MP_calcPixelLocalContour", 2},
    {"MP_calcPixelColorContrast", 2}, {"MP_calcPixelColorClouds", 2}, {"MP_calcPixelBalanceChroma", 2},
    {"MP_calcPixelDeNoiseBanding", 2}, {"MP_calcPixelDeNoiseColor", 2}, {"MP_calcPixelDeNoiseFlatten", 2},
    {"MP_calcPixelDeNoiseRecover", 2}, {"MP_calcPixelHDSharpen", 2}, {"MP_calcPixelHDLumSharpen", 2},
    {"MP_calcPixelUHDLumSharpen", 2}, {"MP_calcPixelU2HDLumSharpen", 2}, {"MP_calcPixelBleachBypass", 2},
    {"MP_calcPixelDirBlur", 2}, {"MP_calcPixelHorBlur", 2}, {"MP_calcPixelVerBlur", 2},
    {"MP_calcPixelDirSharpen", 2}, {"MP_calcPixelSoftContrast", 2}, {"MP_calcPixelSoftDetail", 2},
    {"MP_calcPixelSoftContour", 2}, {"MP_calcPixelSoftRGBContrast", 2}, {"MP_calcPixelSoftBorderlight", 2},
    {"MP_calcPixelErode", 2}, {"MP_calcPixelDilate", 2}, {"MP_calcPixelDoppler", 2},
    // 3
    {"MP_calcPixelEnhance", 3}, {"MP_calcPixelDeNoiseGapfill", 3}, {"MP_calcPixelDeNoiseIterative", 3},
    {"MP_calcPixelDeNoiseLumIterHD", 3}, {"MP_calcPixelImageBloom", 3}, {"MP_calcPixelBasicTools", 3},
    {"MP_calcPixelHSL", 3}, {"MP_calcPixelWarp", 3}, {"MP_calcPixelPsycho", 3},
    {"MP_calcPixelLuminanceContrast", 3},
    // 4
    {"MP_calcPixelGradientHDSharpen", 4}, {"MP_calcPixelGradientSoften", 4},
    // 5
    {"MP_calcPixelTMmeandiff", 5}, {"MP_calcPixelTMmeanlog", 5}, {"MP_calcPixelTMmeanlin", 5},
    {"MP_calcPixelTMmeanexp", 5}, {"MP_calcPixelTMfattal", 5}, {"MP_calcPixelTMgradlum", 5},
    {"MP_calcPixelTMconstgradlum", 5}, {"MP_calcPixelTMsigmoid", 5}, {"MP_calcPixelTMlummeangrad", 5},
    {"MP_calcPixelTMintense", 5}, {"MP_calcPixelTMitercontrast", 5}, {"MP_calcPixelTMiterbrillance", 5},
    {"MP_calcPixelRetinex", 5}, {"MP_calcPixelLumRetinex", 5}, {"MP_calcPixelWaveDistort", 5},
    {"MP_calcPixelStructureLight", 5}, {"MP_calcPixelStructureDouble", 5},
    // 7
    {"MP_calcPixelMaskDeNoiseLumHD", 7}, {"MP_calcPixelMaskHDLumSharpen", 7}, {"MP_calcPixelLightBorder", 7},
    {"MP_calcPixelFaultExposure", 7}, {"MP_calcPixelStructureTone", 7}, {"MP_calcPixelStructureGlow", 7},
};
static_assert(std::size(kSplineRows) == 86);

// Geometry rows for MP_getKernelGeometryIdx, grouped by value. This is the only table here that
// lists the 3-D keys such as MP_calcPixel3dshowz. Those keys therefore get 0 from
// MP_isCPUOnlyKernel, 500 from MP_getKernelBorder and 3 from MP_getKernelFilterClass.
constexpr IntEntry kGeometryRows[] = {
    // 1
    {"MP_calcPixelMaskRemove", 1}, {"MP_calcPixelautomaticbwpoint", 1}, {"MP_calcPixelNegative", 1},
    // 2
    {"MP_calcPixelOilpaint", 2}, {"MP_calcPixelYeartime", 2}, {"MP_calcPixelWeighedBW", 2},
    {"MP_calcPixelHalfWeighedBW", 2}, {"MP_calcPixelReduceFog", 2}, {"MP_calcPixelGaussSmooth", 2},
    {"MP_calcPixelHistogramEqualize", 2}, {"MP_calcPixelWhitebalance", 2}, {"MP_calcPixelGradationLagrange", 2},
    {"MP_calcPixelLogGradationLagrange", 2}, {"MP_calcPixelPosterize", 2}, {"MP_calcPixelUnderWater", 2},
    {"MP_calcPixelColorSolarize", 2}, {"MP_calcPixelC64", 2}, {"MP_calcPixelDitherFS", 2},
    {"MP_calcPixelRedEyes", 2}, {"MP_calcPixel3dshowz", 2},
    // 3
    {"MP_calcPixelArtworkEnhance", 3}, {"MP_calcPixelDeNoiseAverage", 3}, {"MP_calcPixelDeNoiseMedian", 3},
    {"MP_calcPixelDeNoiseMinMax", 3}, {"MP_calcPixelOriginalBlend", 3}, {"MP_calcPixelLocalWhitebalance", 3},
    {"MP_calcPixelColorIntensity", 3}, {"MP_calcPixelColorVibrance", 3}, {"MP_calcPixelColorMix", 3},
    {"MP_calcPixelColorTemperature", 3}, {"MP_calcPixelDaytime", 3}, {"MP_calcPixelColorTint", 3},
    {"MP_calcPixelmanualbwpoint", 3}, {"MP_calcPixelColorLightShadow", 3}, {"MP_calcPixelExposureValue", 3},
    {"MP_calcPixelBalanceShadowLight", 3}, {"MP_calcPixelChromaticAberration", 3}, {"MP_calcPixelSharpen", 3},
    {"MP_calcPixelLensCorrection", 3}, {"MP_calcPixelAutoRGBTransform", 3}, {"MP_calcPixelDynamicLuminance", 3},
    {"MP_calcPixelDoubleDynamicLuminance", 3}, {"MP_calcPixelAddReflector", 3}, {"MP_calcPixelSepia", 3},
    {"MP_calcPixelPainting", 3}, {"MP_calcPixelAddFrame", 3}, {"MP_calcPixelOffset", 3},
    {"MP_calcPixelPointilize", 3}, {"MP_calcPixelHorMirror", 3}, {"MP_calcPixelVerMirror", 3},
    {"MP_calcPixelRadialBlur", 3}, {"MP_calcPixelSinCity", 3}, {"MP_calcPixelInvSinCity", 3},
    {"MP_calcPixelStructureFilmframe", 3}, {"MP_calcPixelFlags", 3}, {"MP_calcPixelMotiv", 3},
    {"MP_calcPixelHWMotiv", 3}, {"MP_calcPixel3dsmooth", 3}, {"MP_calcPixel3dstereo", 3},
    // 4
    {"MP_calcPixelDeNoiseVariance", 4}, {"MP_calcPixelDeNoiseHD", 4}, {"MP_calcPixelDeNoiseLumHD", 4},
    {"MP_calcPixelDeNoiseLumUHD", 4}, {"MP_calcPixelDeNoiseLumU2HD", 4}, {"MP_calcPixelPolfilter", 4},
    {"MP_calcPixelPastell", 4}, {"MP_calcPixelWeighedRGB", 4}, {"MP_calcPixelPencilPaint", 4},
    {"MP_calcPixelColorPencilPaint", 4}, {"MP_calcPixelImageSmooth", 4}, {"MP_calcPixelGaussAura", 4},
    {"MP_calcPixelVeilingGlare", 4}, {"MP_calcPixelLocalContrast", 4}, {"MP_calcPixelLocalContour", 4},
    {"MP_calcPixelColorContrast", 4}, {"MP_calcPixelColorClouds", 4}, {"MP_calcPixelBalanceChroma", 4},
    {"MP_calcPixelDeNoiseBanding", 4}, {"MP_calcPixelDeNoiseColor", 4}, {"MP_calcPixelDeNoiseFlatten", 4},
    {"MP_calcPixelDeNoiseRecover", 4}, {"MP_calcPixelColorSmooth", 4}, {"MP_calcPixelSkySmooth", 4},
    {"MP_calcPixelHDSharpen", 4}, {"MP_calcPixelHDLumSharpen", 4}, {"MP_calcPixelUHDLumSharpen", 4},
    {"MP_calcPixelU2HDLumSharpen", 4}, {"MP_calcPixelHighlightProtect", 4}, {"MP_calcPixelHighlightRecover", 4},
    {"MP_calcPixelAddGrain", 4}, {"MP_calcPixelFocus", 4}, {"MP_calcPixelTiltGamma", 4},
    {"MP_calcPixelColorGradation", 4}, {"MP_calcPixelLogColorGradation", 4}, {"MP_calcPixelBleachBypass", 4},
    {"MP_calcPixelLightTuner", 4}, {"MP_calcPixelWaxPaint", 4}, {"MP_calcPixelSoftKirlian", 4},
    {"MP_calcPixelFluidKirlian", 4}, {"MP_calcPixelPlastics", 4}, {"MP_calcPixelColorFilter", 4},
    {"MP_calcPixelGammaColor", 4}, {"MP_calcPixelColorBalance", 4}, {"MP_calcPixelColorExchange", 4},
    {"MP_calcPixelHalftone", 4}, {"MP_calcPixelBubble", 4}, {"MP_calcPixelAirbag", 4},
    {"MP_calcPixelHorizon", 4}, {"MP_calcPixelDissolve", 4}, {"MP_calcPixelDirBlur", 4},
    {"MP_calcPixelHorBlur", 4}, {"MP_calcPixelVerBlur", 4}, {"MP_calcPixelDirSharpen", 4},
    {"MP_calcPixelBorder", 4}, {"MP_calcPixelGlasStruct", 4}, {"MP_calcPixelTessaro", 4},
    {"MP_calcPixelSnow", 4}, {"MP_calcPixelSoftContrast", 4}, {"MP_calcPixelSoftDetail", 4},
    {"MP_calcPixelSoftContour", 4}, {"MP_calcPixelSoftRGBContrast", 4}, {"MP_calcPixelRemoveArtifacts", 4},
    {"MP_calcPixelpercentbwpoint", 4}, {"MP_calcPixelErode", 4}, {"MP_calcPixelDilate", 4},
    {"MP_calcPixelDoppler", 4}, {"MP_calcPixelStyleOrton", 4}, {"MP_calcPixelStyleInfrared", 4},
    {"MP_calcPixelFotoMosaik", 4}, {"MP_calcPixelThemeMosaik", 4}, {"MP_calcPixel3dfocallength", 4},
    {"MP_calcPixel3ddepthfog", 4},
    // 5
    {"MP_calcPixelEnhance", 5}, {"MP_calcPixelColorEnhance", 5}, {"MP_calcPixelDeNoiseGapfill", 5},
    {"MP_calcPixelDeNoiseIterative", 5}, {"MP_calcPixelDeNoiseLumIterHD", 5},
    {"MP_calcPixelFlattenLuminance", 5}, {"MP_calcPixelLightShadow", 5}, {"MP_calcPixelChannelSmooth", 5},
    {"MP_calcPixelImageBloom", 5}, {"MP_calcPixelNeonLight", 5}, {"MP_calcPixelBasicTools", 5},
    {"MP_calcPixelFractalGrain", 5}, {"MP_calcPixelHSL", 5}, {"MP_calcPixelCenterLight", 5},
    {"MP_calcPixelTiltShift", 5}, {"MP_calcPixelTiltColor", 5}, {"MP_calcPixelOelbild", 5},
    {"MP_calcPixelRotate", 5}, {"MP_calcPixelTrapez", 5}, {"MP_calcPixelPerspective", 5},
    {"MP_calcPixelTwirl", 5}, {"MP_calcPixelMagnet", 5}, {"MP_calcPixelWarp", 5}, {"MP_calcPixelReflection", 5},
    {"MP_calcPixelCubify", 5}, {"MP_calcPixelStructureProjection", 5}, {"MP_calcPixelStructureVignette", 5},
    {"MP_calcPixelStructureCloth", 5}, {"MP_calcPixelStructureLinen", 5}, {"MP_calcPixelStructureCrack", 5},
    {"MP_calcPixelStructurePaper", 5}, {"MP_calcPixelStructureWave", 5}, {"MP_calcPixelStructurePuzzle", 5},
    {"MP_calcPixelRain", 5}, {"MP_calcPixelHatching", 5}, {"MP_calcPixelPsycho", 5},
    {"MP_calcPixelLuminanceContrast", 5}, {"MP_calcPixelStyleButtercream", 5}, {"MP_calcPixelStyleHolga", 5},
    {"MP_calcPixelStyleLomo", 5}, {"MP_calcPixelStyleDragan", 5}, {"MP_calcPixelStyleLithPrint", 5},
    {"MP_calcPixelStyleLowKey", 5},
    // 6
    {"MP_calcPixelMaskDetail", 6}, {"MP_calcPixelMaskNonDetail", 6}, {"MP_calcPixelMaskLuminance", 6},
    {"MP_calcPixelMaskSaturation", 6}, {"MP_calcPixelMaskHighlights", 6}, {"MP_calcPixelMaskMidtones", 6},
    {"MP_calcPixelMaskShadows", 6}, {"MP_calcPixelMaskChannelR", 6}, {"MP_calcPixelMaskChannelG", 6},
    {"MP_calcPixelMaskChannelB", 6}, {"MP_calcPixelMaskGradation", 6}, {"MP_calcPixelLightPaint", 6},
    {"MP_calcPixelComicPaint", 6}, {"MP_calcPixelAdjustHSL", 6}, {"MP_calcPixelVignette", 6},
    {"MP_calcPixelChromaticMove", 6}, {"MP_calcPixelBokehBlur", 6}, {"MP_calcPixelBokehLight", 6},
    {"MP_calcPixelGradientHDSharpen", 6}, {"MP_calcPixelGradientSoften", 6}, {"MP_calcPixelMandelbrot", 6},
    {"MP_calcPixelChromaticZoom", 6}, {"MP_calcPixelKaleidoskop", 6}, {"MP_calcPixelStars", 6},
    {"MP_calcPixelStructureMetal", 6}, {"MP_calcPixelAirBubbles", 6},
    {"MP_calcPixelSoapBubbles", 6}, {"MP_calcPixelPopart", 6}, {"MP_calcPixelStyleIndianSummer", 6},
    {"MP_calcPixelStyleHighKey", 6}, {"MP_calcPixel3dlight", 6}, {"MP_calcPixel3dsnowcover", 6},
    // 7
    {"MP_calcPixelTMmeandiff", 7}, {"MP_calcPixelTMmeanlog", 7}, {"MP_calcPixelTMmeanlin", 7},
    {"MP_calcPixelTMmeanexp", 7}, {"MP_calcPixelTMfattal", 7}, {"MP_calcPixelTMgradlum", 7},
    {"MP_calcPixelTMconstgradlum", 7}, {"MP_calcPixelTMsigmoid", 7}, {"MP_calcPixelTMlummeangrad", 7},
    {"MP_calcPixelTMintense", 7}, {"MP_calcPixelTMitercontrast", 7}, {"MP_calcPixelTMiterbrillance", 7},
    {"MP_calcPixelMaskColor", 7}, {"MP_calcPixelMaskMinMax", 7}, {"MP_calcPixelManualRGBpoint", 7},
    {"MP_calcPixelBalanceRGBShadowLight", 7}, {"MP_calcPixelAnalogGrain", 7}, {"MP_calcPixelHueShift", 7},
    {"MP_calcPixelHueExpose", 7}, {"MP_calcPixelTiltFog", 7}, {"MP_calcPixelRetinex", 7},
    {"MP_calcPixelLumRetinex", 7}, {"MP_calcPixelSoftRelief", 7}, {"MP_calcPixelChalkPaint", 7},
    {"MP_calcPixelGreyscale", 7}, {"MP_calcPixelSigmoidColor", 7}, {"MP_calcPixelGradientSharpen", 7},
    {"MP_calcPixelWaveDistort", 7}, {"MP_calcPixelMoon", 7}, {"MP_calcPixelStructureDust", 7},
    {"MP_calcPixelStructureLight", 7}, {"MP_calcPixelStructureDouble", 7}, {"MP_calcPixelRegenbogen", 7},
    {"MP_calcPixelPolarLight", 7}, {"MP_calcPixelStyleCross", 7}, {"MP_calcPixel3dstructure", 7},
    {"MP_calcPixelStructureStone", 7},
    // 8
    {"MP_calcPixelToneCalibrate", 8}, {"MP_calcPixelPaintbrush", 8}, {"MP_calcPixelAquaPaintbrush", 8},
    {"MP_calcPixelKernelSharpen", 8}, {"MP_calcPixelKernelRGBSharpen", 8}, {"MP_calcPixelStructureSpot", 8},
    {"MP_calcPixelLensFlare", 8}, {"MP_calcPixelLensGlow", 8}, {"MP_calcPixelSoftBorderlight", 8},
    // 9
    {"MP_calcPixelMaskDeNoiseLumHD", 9}, {"MP_calcPixelMaskLocalContrast", 9},
    {"MP_calcPixelMaskHDLumSharpen", 9}, {"MP_calcPixelFlash", 9}, {"MP_calcPixelBWcorrection", 9},
    {"MP_calcPixelAdjustLuminance", 9}, {"MP_calcPixelKirlian", 9}, {"MP_calcPixelFire", 9},
    {"MP_calcPixelSmoke", 9}, {"MP_calcPixelColorPalette", 9}, {"MP_calcPixelColorSpectrum", 9},
    {"MP_calcPixelOrnament", 9}, {"MP_calcPixelLightBorder", 9}, {"MP_calcPixelFaultExposure", 9},
    {"MP_calcPixelStructureTone", 9}, {"MP_calcPixelStructureGlow", 9}, {"MP_calcPixelStructureFirework", 9},
    {"MP_calcPixelPolygonize", 9}, {"MP_calcPixel3draytrace", 9}, {"MP_calcPixel3ddof", 9},
    {"MP_calcPixel3drotation", 9},
    // 10
    {"MP_calcPixelRGBTransform", 10},
};
static_assert(std::size(kGeometryRows) == 275);

// Only classes 1 and 2 are listed; MP_getKernelFilterClass gives 3 to every other key, so class 3
// needs no rows.
constexpr IntEntry kFilterClasses[] = {
    // 1
    {"MP_calcPixelTMitercontrast", 1}, {"MP_calcPixelTMiterbrillance", 1}, {"MP_calcPixelMaskRemove", 1},
    {"MP_calcPixelMaskDetail", 1}, {"MP_calcPixelMaskNonDetail", 1}, {"MP_calcPixelMaskColor", 1},
    {"MP_calcPixelMaskHighlights", 1}, {"MP_calcPixelMaskMidtones", 1}, {"MP_calcPixelMaskShadows", 1},
    {"MP_calcPixelMaskMinMax", 1}, {"MP_calcPixelMaskGradation", 1}, {"MP_calcPixelDeNoiseMedian", 1},
    {"MP_calcPixelDeNoiseMinMax", 1}, {"MP_calcPixelDeNoiseLumHD", 1}, {"MP_calcPixelMaskDeNoiseLumHD", 1},
    {"MP_calcPixelColorIntensity", 1}, {"MP_calcPixelColorVibrance", 1}, {"MP_calcPixelColorTemperature", 1},
    {"MP_calcPixelWeighedBW", 1}, {"MP_calcPixelReduceFog", 1}, {"MP_calcPixelmanualbwpoint", 1},
    {"MP_calcPixelLightShadow", 1}, {"MP_calcPixelColorLightShadow", 1}, {"MP_calcPixelChromaticAberration", 1},
    {"MP_calcPixelGaussAura", 1}, {"MP_calcPixelLocalContrast", 1}, {"MP_calcPixelMaskLocalContrast", 1},
    {"MP_calcPixelColorClouds", 1}, {"MP_calcPixelDeNoiseBanding", 1}, {"MP_calcPixelSkySmooth", 1},
    {"MP_calcPixelImageBloom", 1}, {"MP_calcPixelHDLumSharpen", 1}, {"MP_calcPixelMaskHDLumSharpen", 1},
    {"MP_calcPixelBasicTools", 1}, {"MP_calcPixelHighlightRecover", 1}, {"MP_calcPixelAddGrain", 1},
    {"MP_calcPixelHSL", 1}, {"MP_calcPixelVignette", 1}, {"MP_calcPixelBWcorrection", 1},
    {"MP_calcPixelToneCalibrate", 1}, {"MP_calcPixelRGBTransform", 1}, {"MP_calcPixelAutoRGBTransform", 1},
    {"MP_calcPixelRetinex", 1}, {"MP_calcPixelLumRetinex", 1}, {"MP_calcPixelGradationLagrange", 1},
    {"MP_calcPixelColorGradation", 1}, {"MP_calcPixelDynamicLuminance", 1}, {"MP_calcPixelSepia", 1},
    {"MP_calcPixelColorBalance", 1}, {"MP_calcPixelBorder", 1}, {"MP_calcPixelSoftContrast", 1},
    {"MP_calcPixelSoftDetail", 1},
    // 2
    {"MP_calcPixelEnhance", 2}, {"MP_calcPixelColorEnhance", 2}, {"MP_calcPixelTMmeandiff", 2},
    {"MP_calcPixelTMmeanlog", 2}, {"MP_calcPixelTMmeanlin", 2}, {"MP_calcPixelTMmeanexp", 2},
    {"MP_calcPixelTMfattal", 2}, {"MP_calcPixelTMgradlum", 2}, {"MP_calcPixelTMconstgradlum", 2},
    {"MP_calcPixelTMsigmoid", 2}, {"MP_calcPixelTMlummeangrad", 2}, {"MP_calcPixelTMintense", 2},
    {"MP_calcPixelMaskLuminance", 2}, {"MP_calcPixelMaskSaturation", 2}, {"MP_calcPixelMaskChannelR", 2},
    {"MP_calcPixelMaskChannelG", 2}, {"MP_calcPixelMaskChannelB", 2}, {"MP_calcPixelDeNoiseAverage", 2},
    {"MP_calcPixelDeNoiseGapfill", 2}, {"MP_calcPixelDeNoiseIterative", 2}, {"MP_calcPixelDeNoiseHD", 2},
    {"MP_calcPixelDeNoiseLumIterHD", 2}, {"MP_calcPixelOriginalBlend", 2}, {"MP_calcPixelLocalWhitebalance", 2},
    {"MP_calcPixelPolfilter", 2}, {"MP_calcPixelPastell", 2}, {"MP_calcPixelWeighedRGB", 2},
    {"MP_calcPixelFlattenLuminance", 2}, {"MP_calcPixelbwpoint", 2}, {"MP_calcPixelautomaticbwpoint", 2},
    {"MP_calcPixelManualRGBpoint", 2}, {"MP_calcPixelExposureValue", 2}, {"MP_calcPixelBalanceShadowLight", 2},
    {"MP_calcPixelBalanceRGBShadowLight", 2}, {"MP_calcPixelComicPaint", 2}, {"MP_calcPixelPencilPaint", 2},
    {"MP_calcPixelColorPencilPaint", 2}, {"MP_calcPixelGaussSmooth", 2}, {"MP_calcPixelVeilingGlare", 2},
    {"MP_calcPixelColorContrast", 2}, {"MP_calcPixelDeNoiseColor", 2}, {"MP_calcPixelSharpen", 2},
    {"MP_calcPixelHDSharpen", 2}, {"MP_calcPixelAnalogGrain", 2}, {"MP_calcPixelAdjustHSL", 2},
    {"MP_calcPixelHueShift", 2}, {"MP_calcPixelHueExpose", 2}, {"MP_calcPixelLensCorrection", 2},
    {"MP_calcPixelFocus", 2}, {"MP_calcPixelTiltColor", 2}, {"MP_calcPixelTiltGamma", 2},
    {"MP_calcPixelWhitebalance", 2}, {"MP_calcPixelLogGradationLagrange", 2},
    {"MP_calcPixelLogColorGradation", 2}, {"MP_calcPixelLightTuner", 2}, {"MP_calcPixelAddReflector", 2},
    {"MP_calcPixelGreyscale", 2}, {"MP_calcPixelColorFilter", 2}, {"MP_calcPixelNegative", 2},
    {"MP_calcPixelColorExchange", 2}, {"MP_calcPixelColorPalette", 2}, {"MP_calcPixelRotate", 2},
    {"MP_calcPixelChromaticZoom", 2}, {"MP_calcPixelTrapez", 2}, {"MP_calcPixelOffset", 2},
    {"MP_calcPixelPerspective", 2}, {"MP_calcPixelHorizon", 2}, {"MP_calcPixelHorMirror", 2},
    {"MP_calcPixelVerMirror", 2}, {"MP_calcPixelGradientSharpen", 2}, {"MP_calcPixelKernelSharpen", 2},
    {"MP_calcPixelKernelRGBSharpen", 2}, {"MP_calcPixelLuminanceContrast", 2},
    {"MP_calcPixelSoftBorderlight", 2}, {"MP_calcPixelRedEyes", 2},
};
static_assert(std::size(kFilterClasses) == 127);

// Names that MP_SetKernelForceCPU and MP_GetKernelForceCPU accept. Position i is slot i of
// g_forceCpuFlags and the flag number written in ForcedFlag rows of kCpuOnlyEntries, so reordering
// this list means renumbering those rows.
constexpr const char* kForcedCpuKeys[] = {
    "MP_calcPixelReExposePicture", "MP_calcPixelSyntheticExposePicture", "MP_calcPixelColorIntensity",
    "MP_calcPixelDeNoiseMedian", "MP_calcPixelSharpen", "MP_calcPixelColorSpaceConversion",
    "MP_calcPixelDeNoiseLumHD", "MP_calcPixelHDLumSharpen", "MP_calcPixelHDRlumentropy", "MP_calcPixelHDRlumrgb",
    "MP_calcPixelHDRlinear", "MP_calcPixelHDRloglinear", "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig",
};
// g_forceCpuFlags is sized from this list, so this count also fixes the number of flag slots.
static_assert(std::size(kForcedCpuKeys) == 14);

// Forced-CPU flags, index as in kForcedCpuKeys. Plain ints: set between operator runs, read before one.
int g_forceCpuFlags[std::size(kForcedCpuKeys)] = {};

// Membership test behind the boolean queries: returns 1 at the first entry MP_KernelKeyMatches
// accepts and 0 for a null key or no match. N is deduced from the array reference, so the loop
// always covers the whole list.
template <size_t N>
int inList(const char* key, const char* const (&list)[N])
{
    if (!key) return 0;
    // Measured once and handed to the matcher for every entry, rather than measured again for each
    // comparison.
    const size_t length = std::strlen(key);
    for (const char* entry : list)
        if (MP_KernelKeyMatches(entry, key, length)) return 1;
    return 0;
}

// Value lookup: unlike inList it never stops early, keeping the value of the last matching entry.
// It returns fallback when the key is null or nothing matches. With kFilterClasses and fallback 3,
// MP_calcPixelSharpen yields 2 and an unlisted name yields 3.
template <size_t N>
int lastValue(const char* key, const IntEntry (&list)[N], int fallback)
{
    if (!key) return fallback;
    const size_t length = std::strlen(key);
    // Starts at the fallback so that a scan with no match returns it unchanged.
    int value = fallback;
    for (const IntEntry& entry : list)
        if (MP_KernelKeyMatches(entry.key, key, length)) value = entry.value;
    return value;
}

// Maps a name to its slot in kForcedCpuKeys by exact strcmp equality rather than
// MP_KernelKeyMatches, returning -1 for null or unknown names. The fourteen names are distinct, so
// at most one slot can match.
int forcedCpuIndex(const char* key)
{
    if (!key) return -1;
    for (size_t i = 0; i < std::size(kForcedCpuKeys); ++i)
        if (std::strcmp(kForcedCpuKeys[i], key) == 0) return int(i);
    return -1;
}

// ---- No-op tests. Every comparison is between the single-precision parameter and a single-precision
// constant: 0.001 as a double would make a slider left at exactly 0.001f count as moved.

float p(const MP_Params& r, int row)
{
    // Column 0 of the given row; p(r, 0) is the same value MP_getKernelBorder reads as p_0. Most
    // tests below go through it, while curveOnDiagonal and whitebalanceNeutral read the columns of
    // row 0 directly.
    return r.p[row][0];
}
// Counts any value at or below 0.001f, negatives included, as unmoved.
bool small(float v)
{
    return v <= 0.001f;
}
// Float window of about ±0.001 around one half: 0.4995f passes, 0.498f and 0.502f do not.
bool aboutHalf(float v)
{
    return v >= 0.499f && v <= 0.501f;
}
// The difference is formed in float and passed to the float overload of std::fabs, so nothing is
// widened to double. Example: v = 0.5008f against target 0.5f differs by about 0.0008 and passes.
bool nearlyEqual(float v, float target)
{
    return std::fabs(v - target) <= 0.001f;
}
// True only when every row from first to last inclusive is about half; it returns false at the
// first row outside the window. The callers pass first 0 with last 1, 2, 5 or 7.
bool rowsAboutHalf(const MP_Params& r, int first, int last)
{
    for (int k = first; k <= last; ++k)
        if (!aboutHalf(p(r, k))) return false;
    return true;
}

// Each two-row test below is named after the rows it needs small; && stops at the first row above
// 0.001f.
bool rows0And2Small(const MP_Params& r) { return small(p(r, 0)) && small(p(r, 2)); }
bool rows0And3Small(const MP_Params& r) { return small(p(r, 0)) && small(p(r, 3)); }
bool rows0And1Small(const MP_Params& r) { return small(p(r, 0)) && small(p(r, 1)); }
bool rows1And2Small(const MP_Params& r) { return small(p(r, 1)) && small(p(r, 2)); }
bool rows1And3Small(const MP_Params& r) { return small(p(r, 1)) && small(p(r, 3)); }
bool rows1And4Small(const MP_Params& r) { return small(p(r, 1)) && small(p(r, 4)); }
// Needs all five rows at their neutral spots: row 0 at 0.999f or above, rows 1 and 4 small, rows 2
// and 3 about half. Any one row moved keeps the kernel active.
bool lightShadowNeutral(const MP_Params& r)
{
    return p(r, 0) >= 0.999f && small(p(r, 1)) && aboutHalf(p(r, 2)) && aboutHalf(p(r, 3)) && small(p(r, 4));
}
// Row 1 must sit at 0.999f or above while rows 0 and 2 are small.
bool manualBwPointNeutral(const MP_Params& r)
{
    return small(p(r, 0)) && p(r, 1) >= 0.999f && small(p(r, 2));
}
// These two share the rows 0 to 2 at half and differ only in which row, 3 or 4, must be small.
bool threeHalvesRow3Small(const MP_Params& r) { return rowsAboutHalf(r, 0, 2) && small(p(r, 3)); }
bool threeHalvesRow4Small(const MP_Params& r) { return rowsAboutHalf(r, 0, 2) && small(p(r, 4)); }
// Row 0 must be zero or negative, which is stricter than small: a row-0 value of 0.0005f passes
// small but keeps ColorMix active.
bool colorMixNeutral(const MP_Params& r) { return p(r, 0) <= 0.0f && small(p(r, 2)); }
// Eight rows about half and row 8 small; used by both ColorPalette and ColorSpectrum.
bool eightHalvesRow8Small(const MP_Params& r) { return rowsAboutHalf(r, 0, 7) && small(p(r, 8)); }
// Six rows about half and row 6 small; used by both HueShift and HueExpose.
bool sixHalvesRow6Small(const MP_Params& r) { return rowsAboutHalf(r, 0, 5) && small(p(r, 6)); }
bool twoHalvesRow2Small(const MP_Params& r) { return rowsAboutHalf(r, 0, 1) && small(p(r, 2)); }
// Needs columns 2, 3 and 4 of row 0 to agree pairwise within 0.001 and row 1 (column 0) to be
// small.
bool whitebalanceNeutral(const MP_Params& r)
{
    const float red = r.p[0][2], green = r.p[0][3], blue = r.p[0][4];
    // The red-blue test is not implied by the other two. Red 0.5000, green 0.5009 and blue 0.5018
    // pass both neighbour checks but differ by 0.0018 end to end, so the kernel stays active.
    return nearlyEqual(red, green) && nearlyEqual(green, blue) && nearlyEqual(red, blue) && small(p(r, 1));
}
bool radialBlurNeutral(const MP_Params& r)
{
    // Row 1 must be about half while rows 0 and 2 are small.
    return small(p(r, 0)) && aboutHalf(p(r, 1)) && small(p(r, 2));
}
bool colorTemperatureNeutral(const MP_Params& r)
{
    // Row 0 must be within 0.001 of the fixed position below, and row 2 small.
    return nearlyEqual(p(r, 0), 0.353851854801178f) && small(p(r, 2));   // the neutral temperature position
}
// Row 0 holds six pairs in columns 0 to 11. The kernel counts as unchanged only when each pair
// (0,1), (2,3) … (10,11) agrees within 0.001 and row 1 is small. The loop returns at the first
// pair that differs.
bool curveOnDiagonal(const MP_Params& r)
{
    for (int i = 0; i < 6; ++i)
        if (!nearlyEqual(r.p[0][2 * i], r.p[0][2 * i + 1])) return false;
    return small(p(r, 1));
}
bool bwCorrectionNeutral(const MP_Params& r)
{
    for (int k = 0; k <= 7; ++k)
        if (p(r, k) < 0.4999f || p(r, k) > 0.5001f) return false;
    return small(p(r, 8));
}
// These three differ only in the row-1 target, 0.5, 0.0 or 0.25; each also needs row 3 to be
// small.
bool row1HalfRow3Small(const MP_Params& r) { return nearlyEqual(p(r, 1), 0.5f) && small(p(r, 3)); }
bool row1ZeroRow3Small(const MP_Params& r) { return nearlyEqual(p(r, 1), 0.0f) && small(p(r, 3)); }
bool row1QuarterRow3Small(const MP_Params& r) { return nearlyEqual(p(r, 1), 0.25f) && small(p(r, 3)); }

// Pairs a key with a test of its parameter record; MP_isKernelActive treats a true result as the
// kernel having nothing to do.
struct InactiveEntry {
    const char* key;
    // Gets the whole record, so one test can read any row or column it needs.
    bool (*unchanged)(const MP_Params&);   // true: the record makes the operator a no-op
};
// Table for MP_isKernelActive. Keys whose neutral settings have the same shape share one test; HSL
// and BasicTools, for instance, both use threeHalvesRow4Small. Each key appears once, and a key
// not listed is always reported active.
constexpr InactiveEntry kInactiveEntries[] = {
    {"MP_calcPixelSharpen", rows0And2Small}, {"MP_calcPixelDeNoiseAverage", rows0And2Small},
    {"MP_calcPixelDeNoiseMedian", rows0And2Small}, {"MP_calcPixelDeNoiseMinMax", rows0And2Small},
    {"MP_calcPixelAddGrain", rows0And3Small},
    {"MP_calcPixelLightShadow", lightShadowNeutral},
    {"MP_calcPixelmanualbwpoint", manualBwPointNeutral},
    {"MP_calcPixelColorTint", rows0And2Small},
    {"MP_calcPixelRedEyes", rows0And1Small},
    {"MP_calcPixelLocalWhitebalance", rows1And2Small},
    {"MP_calcPixelColorBalance", threeHalvesRow3Small},
    {"MP_calcPixelColorMix", colorMixNeutral},
    {"MP_calcPixelColorPalette", eightHalvesRow8Small}, {"MP_calcPixelColorSpectrum", eightHalvesRow8Small},
    {"MP_calcPixelHSL", threeHalvesRow4Small},
    {"MP_calcPixelHueShift", sixHalvesRow6Small}, {"MP_calcPixelHueExpose", sixHalvesRow6Small},
    {"MP_calcPixelColorLightShadow", twoHalvesRow2Small},
    {"MP_calcPixelWhitebalance", whitebalanceNeutral},
    {"MP_calcPixelImageBloom", rows1And4Small},
    {"MP_calcPixelRadialBlur", radialBlurNeutral},
    {"MP_calcPixelBasicTools", threeHalvesRow4Small},
    {"MP_calcPixelColorTemperature", colorTemperatureNeutral},
    {"MP_calcPixelImageSmooth", rows1And3Small},
    {"MP_calcPixelGradationLagrange", curveOnDiagonal}, {"MP_calcPixelLogGradationLagrange", curveOnDiagonal},
    {"MP_calcPixelBWcorrection", bwCorrectionNeutral},
    {"MP_calcPixelSoftContrast", row1HalfRow3Small}, {"MP_calcPixelSoftDetail", row1HalfRow3Small},
    {"MP_calcPixelLocalContour", row1HalfRow3Small},
    {"MP_calcPixelSoftRGBContrast", row1ZeroRow3Small},
    {"MP_calcPixelLocalContrast", row1QuarterRow3Small}, {"MP_calcPixelColorContrast", row1QuarterRow3Small},
};

// A border from a product that may come from a preset file: a NaN or infinite product gives no border
// and a huge one is held at the int range, since converting either to int is undefined.
int truncatedBorder(double product)
{
    if (!std::isfinite(product)) return 0;
    // 2147483648.0 is 2^31, one past INT_MAX, so clamping starts there; 2147483647.9 still
    // converts, to 2147483647.
    if (product >= 2147483648.0) return INT_MAX;
    // The bound is -2^31 - 1, so a product just above it still converts: -2147483648.7 becomes
    // -2147483648, which is INT_MIN.
    if (product <= -2147483649.0) return INT_MIN;
    // A negative p_0 therefore gives a negative border: p_0 = -0.1 with factor 50 and scale 1
    // yields -5.
    return static_cast<int>(product);   // toward zero, as the strip sizes were designed
}

}  // namespace

// Returns 0 only when the key matches an entry whose test finds the record neutral. A null key or
// record, an unlisted key or any moved value gives 1, so in doubt the kernel runs.
int MP_isKernelActive(const char* key, const MP_Params* params)
{
    if (!key || !params) return 1;
    const size_t length = std::strlen(key);
    for (const InactiveEntry& entry : kInactiveEntries)
        if (MP_KernelKeyMatches(entry.key, key, length) && entry.unchanged(*params)) return 0;
    return 1;
}

int MP_isKernelWholeImage(const char* key)
{
    // 1 when the key is in kWholeImageKeys, else 0, including for a null key.
    return inList(key, kWholeImageKeys);
}

// Gives 1 when the kernel must run on the CPU and 0 when a device may take it. The answer comes
// from the last matching row of kCpuOnlyEntries, as the switch below evaluates it.
unsigned MP_isCPUOnlyKernel(const char* key)
{
    if (!key) return 0;
    const size_t length = std::strlen(key);
    unsigned result = 0;   // a key outside the dispatch table (the 3-D keys) may go to a device
    for (const CpuOnlyEntry& entry : kCpuOnlyEntries) {
        // Rows that do not match leave result as it is, so an earlier matching row's answer
        // survives only if no later row matches.
        if (!MP_KernelKeyMatches(entry.key, key, length)) continue;
        switch (entry.rule) {
        // Reads the current flag each time, so a flag set with MP_SetKernelForceCPU is seen by the
        // next call. The setter stores only 0 or 1, so the cast yields 0u or 1u.
        case CpuOnlyRule::ForcedFlag: result = static_cast<unsigned>(g_forceCpuFlags[entry.flag]); break;
        case CpuOnlyRule::Device: result = 0; break;
        // Queries the option word on every call with a matching row. MP_calcPixelTMintense
        // therefore reports 1 while the word is 2 and 0 once it is 0 or negative.
        case CpuOnlyRule::VariantWord: result = MP_UI_GetVariantOptions() > 0 ? 1u : 0u; break;
        case CpuOnlyRule::CpuOnly: result = 1; break;
        }
    }
    // Example: MP_calcPixelDeNoiseLumHD matches only its ForcedFlag row, so it returns whatever
    // slot 6 holds, 0 until a caller sets it.
    return result;
}

int MP_isMaskKernel(const char* key)
{
    // 1 when the key is in kMaskKeys, else 0.
    return inList(key, kMaskKeys);
}

int MP_isTMKernel(const char* key)
{
    // 1 when the key is in kTMKeys, else 0.
    return inList(key, kTMKeys);
}

int MP_isOriginalBlendKernel(const char* key)
{
    // 1 when the key is in kOriginalBlendKeys, else 0.
    return inList(key, kOriginalBlendKeys);
}

// Evaluates the last matching border row with the record's p_0 and preview scale. Fixed rows
// ignore the record, and every computed product goes through truncatedBorder.
int MP_getKernelBorder(const char* key, const MP_Params* params)
{
    // A null key or record gets the same 500 as an unlisted key, since no p_0 or scale can be
    // read.
    if (!key || !params) return 500;
    const size_t length = std::strlen(key);
    const BorderEntry* last = nullptr;
    for (const BorderEntry& entry : kBorderEntries)
        if (MP_KernelKeyMatches(entry.key, key, length)) last = &entry;
    if (!last) return 500;

    // p_0 is widened from float to double before any product is formed.
    const double p0 = params->p[0][0];
    const double psf = params->previewscalingfactor;
    const double factor = last->factor;
    switch (last->form) {
    // Returns the integer constant directly without reading the record: MP_calcPixelSharpen gives
    // 1 and MP_calcPixelBokehBlur gives 256.
    case BorderForm::Fixed: return last->factor;
    // Example: MP_calcPixelPencilPaint with scale 0.5 gives 25 * 0.5 = 12.5, truncated to 12.
    case BorderForm::Psf: return truncatedBorder(factor * psf);
    // Example: MP_calcPixelRadialBlur with p_0 = 0.5 and scale 0.25 gives 0.5 * 200 * 0.25 = 25.
    case BorderForm::P0Psf: return truncatedBorder(p0 * factor * psf);
    // Example: MP_calcPixelDeNoiseColor with p_0 = 0.5 and scale 1.5 gives 0.5 * 50 = 25, then 25
    // / 3 ≈ 8.33, then ≈ 12.5, truncated to 12.
    case BorderForm::P0Third: return truncatedBorder(p0 * factor / 3.0 * psf);
    // Example: MP_calcPixelHDRlinBlurHorVer with p_0 = 3.7 gets 3; its factor is never read.
    case BorderForm::P0: return truncatedBorder(p0);
    }
    // Reached only for a form value outside the five enumerators, since every case returns.
    return 500;
}

// Gives 1 when the last matching border row multiplies p_0 by the preview scale (P0Psf or
// P0Third). Fixed, Psf and P0 rows give 0, as do unknown and null keys.
// MP_calcPixelHDRlinBlurHorVer thus gives 0 even though its border follows p_0.
int MP_isSliderBorderKernel(const char* key)
{
    if (!key) return 0;
    const size_t length = std::strlen(key);
    const BorderEntry* last = nullptr;
    for (const BorderEntry& entry : kBorderEntries)
        if (MP_KernelKeyMatches(entry.key, key, length)) last = &entry;
    return last && (last->form == BorderForm::P0Psf || last->form == BorderForm::P0Third) ? 1 : 0;
}

int MP_getKernelSplineIdx(const char* key)
{
    // -1 for an unlisted or null key. Examples: MP_calcPixelSepia gives 0 and MP_calcPixelWarp
    // gives 3.
    return lastValue(key, kSplineRows, -1);
}

int MP_getKernelGeometryIdx(const char* key)
{
    // -1 for an unlisted or null key. Examples: MP_calcPixelSepia gives 3 and
    // MP_calcPixelRGBTransform gives 10.
    return lastValue(key, kGeometryRows, -1);
}

float MP_getKernelLoopstepFactor(const char* key)
{
    // MP_calcPixelTMfattal gets 0.9, while MP_calcPixelTMsigmoid, a TM kernel that is not in the
    // reduced list, gets 1.0. A null key also gets 1.0.
    return inList(key, kLoopstepReducedKeys) ? 0.9f : 1.0f;
}

int MP_getKernelFilterClass(const char* key)
{
    // 3 for any key outside kFilterClasses and for a null key, so only classes 1 and 2 need rows.
    return lastValue(key, kFilterClasses, 3);
}

// Stores 1 for any nonzero flag (7 becomes 1) and 0 for zero. Unknown, null or inexactly spelled
// names change nothing. The stored value feeds every ForcedFlag row reading that slot on the next
// MP_isCPUOnlyKernel call.
void MP_SetKernelForceCPU(const char* key, int flag)
{
    // Exact-name lookup, so a name that MP_KernelKeyMatches would accept elsewhere can still miss
    // here.
    const int index = forcedCpuIndex(key);
    if (index >= 0) g_forceCpuFlags[index] = flag != 0 ? 1 : 0;
}

int MP_GetKernelForceCPU(const char* key)
{
    const int index = forcedCpuIndex(key);
    // Returns the stored 0 or 1. An unknown or null name reads as 0, the same as a known name
    // whose flag was never set.
    return index >= 0 ? g_forceCpuFlags[index] : 0;
}
