/*
 * Declares the reference drivers under ref_MP_ names in namespace reference, two detail-mask
 * functions in namespace reference_mask, and a table pairing operator keys with drivers; the table
 * and its count are defined outside this header. Almost every driver shares one signature: width,
 * height, source and destination pixel pointers, sbpp, dbpp and the engine's MP_Params record,
 * returning int. That is exactly the pointer type held in OperatorDriver, so a test can walk
 * kOperatorDrivers and call any listed driver by its key. The three declarations with extra buffer
 * parameters do not fit that pointer type and can only be called directly.
 */
#pragma once

// The reference build of every operator driver (tests/reference/*.cpp): the same key, the same record, the
// reference per-pixel paths. The sources' MP_MT_ names are renamed to ref_MP_ there (see the prelude): a
// driver that calls another (the compound operators) thus calls its reference build, and the record
// argument cannot pull in the product driver by argument-dependent lookup.

#include "mp_params.h"

namespace reference {

// Every declaration in this namespace block has the seven-parameter signature that
// OperatorDriver::driver points to. The definitions come from the reference .cpp files, which
// compile the engine's sources inside namespace reference. Adding a driver here without a
// definition in one of those files links only as long as nothing calls it or lists it in
// kOperatorDrivers.
int ref_MP_calcPixelColorTint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRedEyes(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// weighted_bw_reference.cpp also holds the reference copy of MP_MT_TonalBlendStep. The channel
// transform, compound colour and compound tone reference builds all call that step as
// referenceTonalBlendStep, so changing it changes their reference results too.
int ref_MP_calcPixelWeighedBW(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHalfWeighedBW(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next three are built together in colour_ops_reference.cpp. That file
// declares MP_calcLogPowExponent and MP_MT_LogPowTableSlice in namespace reference before
// including the source, so these drivers use that build's curve exponent and table worker.
int ref_MP_calcPixelGreyscale(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorFilter(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorIntensity(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorVibrance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelOriginalBlend(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorMix(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorTemperature(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in chromatic_aberration_reference.cpp, which renames MP_MT_RunKernelTablePass to
// referenceRunKernelTablePass. local_whitebalance_reference.cpp declares and calls that same
// renamed pass, so a change to this build's kernel table pass also moves the local white balance
// driver's reference output.
int ref_MP_calcPixelChromaticAberration(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorLightShadow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelExposureValue(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBalanceShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBalanceRGBShadowLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in local_whitebalance_reference.cpp. That file also renames MP_LocalWhitebalanceRadiusOf,
// because the function takes the engine's record type and argument-dependent lookup would
// otherwise see both builds.
int ref_MP_calcPixelLocalWhitebalance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two come from bw_point_reference.cpp. That file declares
// MP_MT_BWPointTableSlice in namespace reference ahead of the included source, so the drivers
// start that build's table worker and not the engine's worker of the same name.
int ref_MP_calcPixelbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelmanualbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelautomaticbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelManualRGBpoint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPolfilter(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPastell(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in compound_colour_reference.cpp, which renames MP_BWcorrectionMedianBin to
// referenceBWcorrectionMedianBin. The reason is that the function takes the engine's record, so
// argument-dependent lookup would otherwise find the engine's copy as well.
int ref_MP_calcPixelBWcorrection(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelToneCalibrate(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAutoRGBTransform(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelReduceFog(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelFlattenLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHistogramEqualize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDoubleDynamicLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRGBTransform(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in channel_transform_reference.cpp. That file declares both the tonal blend step and
// MP_MT_TonalBlendSlice ahead of the included source, so this driver reaches the reference copies
// in weighted_bw_reference.cpp.
int ref_MP_calcPixelWeighedRGB(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskRemove(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskNonDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskSaturation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskHighlights(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskMidtones(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskShadows(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskChannelR(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskChannelG(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskChannelB(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskMinMax(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskGradation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in denoise_minmax_reference.cpp on the reference per-pixel paths. Its band worker computes
// one pixel's gain at a time.
int ref_MP_calcPixelDeNoiseMinMax(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLogGradationLagrange(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and ColorGradation come from gradation_reference.cpp. That file forward-declares
// MP_MT_AdjustLuminanceSlice, MP_MT_ColorGradationSlice and their table and blend workers inside
// namespace reference, so these drivers start that build's workers.
int ref_MP_calcPixelAdjustLuminance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorGradation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLogColorGradation(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorPalette(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorSpectrum(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelNegative(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSepia(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGammaColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSigmoidColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLuminanceContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftDetail(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBasicTools(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHighlightRecover(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHighlightProtect(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the masked variant below come from local_contrast_reference.cpp. That file
// declares MP_LocalContrastStrength and the table, band and blend workers for both forms ahead of
// the source.
int ref_MP_calcPixelLocalContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskLocalContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelChannelSmooth(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelImageSmooth(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGaussSmooth(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGaussAura(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelVeilingGlare(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelImageBloom(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelNeonLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two are built together in chroma_contour_reference.cpp. In the source
// included there, the workers come before the drivers, so no forward declarations are needed.
int ref_MP_calcPixelBalanceChroma(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLocalContour(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorClouds(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseBanding(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Erode, Dilate and Doppler come from morphology_reference.cpp. That file forward-declares
// MP_MorphologySteps and the erode, dilate, Doppler and blend workers, so the step count and every
// worker are that build's own.
int ref_MP_calcPixelErode(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDilate(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDoppler(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and SkySmooth come from hue_smoothing_reference.cpp. Its forward declarations of
// MP_HueSmoothIndex, MP_SkySmoothIndex and the smoothing workers make the drivers use that build's
// index rules.
int ref_MP_calcPixelColorSmooth(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSkySmooth(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelVignette(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelCenterLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in focus_reference.cpp. There the difference-table, focus and blend workers are declared
// before the included source, because the source defines them after the driver that starts them.
int ref_MP_calcPixelFocus(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTiltShift(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTiltColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTiltGamma(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in chromatic_zoom_reference.cpp. That file also declares MP_ChromaticZoomCoefficient and
// both zoom workers in namespace reference, so the slider-to-coefficient rule is that build's as
// well.
int ref_MP_calcPixelChromaticZoom(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two come from denoise_recover_reference.cpp. That file forward-declares
// eight table, slice and blend workers so that each driver reaches the reference copies.
int ref_MP_calcPixelDeNoiseColor(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseFlatten(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseRecover(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBokehBlur(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBokehLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDirBlur(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHorBlur(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelVerBlur(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDirSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRadialBlur(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseGapfill(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseVariance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// As denoise_classic_reference.cpp notes, this driver's reference build calls the variance
// driver's reference build through the renamed key. Its output therefore depends on
// DeNoiseVariance's reference path, and any change there shows up here too.
int ref_MP_calcPixelDeNoiseIterative(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseHD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHDSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseLumHD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseLumIterHD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseLumUHD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelUHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseLumU2HD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelU2HDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskDeNoiseLumHD(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMaskHDLumSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two come from denoise_average_reference.cpp. That build carries tables
// and a context of its own instead of the engine's.
int ref_MP_calcPixelDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSubDeNoiseAverage(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDeNoiseMedian(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and Fire come from kirlian_fire_reference.cpp. The glow is summed in integers there,
// so the reference and engine results match byte for byte whatever the thread count and however
// the streaks are split among tasks.
int ref_MP_calcPixelKirlian(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelFire(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSmoke(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftKirlian(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelFluidKirlian(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two come from daylight_flash_reference.cpp. There the season operator's
// chained operators are reached through their dispatch slots, so both builds call the same chained
// operators rather than reference copies of them.
int ref_MP_calcPixelDaytime(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelYeartime(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelFlash(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in enhance_reference.cpp, with tables and a context of its own.
int ref_MP_calcPixelEnhance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorEnhance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelArtworkEnhance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGradientSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and KernelRGBSharpen come from kernel_sharpen_reference.cpp, which gives them a
// context of their own.
int ref_MP_calcPixelKernelSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelKernelRGBSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSubSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGradientHDSharpen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGradientSoften(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLightTuner(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftRelief(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAddReflector(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftContour(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftRGBContrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSoftBorderlight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and the next two come from grain_reference.cpp. It declares the amplitude and noise
// helpers, the mask-table workers and the stamp, slice and blend workers ahead of the source, so
// each grain driver starts that build's workers.
int ref_MP_calcPixelAddGrain(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelFractalGrain(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAnalogGrain(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and DitherFS come from dither_reference.cpp. That file declares
// MP_MT_RemoveArtifactsSlice and MP_RemoveArtifactsClean first, so the stage-1 worker and the
// cleaning stage called here are that build's.
int ref_MP_calcPixelRemoveArtifacts(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDitherFS(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);

}   // namespace reference

// The detail mask as it stood before its vector form (tests/reference/mask_helpers_reference.cpp).
namespace reference_mask {
// Declared in reference_mask, not in reference, and under its unrenamed name.
// mask_helpers_reference.cpp compiles its definition inside namespace reference_mask, so a test
// calls reference_mask::MP_MT_CalcDetailMask to run it beside the engine's function of the same
// name. grey is read-only and params is a const pointer here; the result goes to maskOut.
void MP_MT_CalcDetailMask(float strength, float amount, float invertSign, bool buildTable, int bands, int width,
                          int height, const unsigned short* grey, unsigned short* maskOut, const MP_Params* params);
// Takes mask as a non-const pointer and returns nothing, so the normalized result can only go back
// into mask itself.
void MP_MT_NormalizeMask(unsigned short* mask, int width, int height, const MP_Params* params);
}   // namespace reference_mask

namespace reference {

// The reference namespace is reopened after reference_mask. These drivers keep the shared
// seven-parameter signature, so each of them fits OperatorDriver::driver.
int ref_MP_calcPixelHSL(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAdjustHSL(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHueShift(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHueExpose(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelpercentbwpoint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelWhitebalance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelBleachBypass(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSinCity(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelInvSinCity(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in colour_balance_reference.cpp on the reference per-pixel paths.
int ref_MP_calcPixelColorBalance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorExchange(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorSpaceConversion(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMmeandiff(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMmeanlog(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMmeanlin(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMmeanexp(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMfattal(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRetinex(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLumRetinex(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// The extra result buffer gives this function a type that OperatorDriver::driver cannot hold, so
// it cannot appear in kOperatorDrivers and must be called directly.
int ref_MP_calcRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params,
                           unsigned short* result);
// Takes both a result buffer and a colourMap buffer beyond the shared parameters. Like the Retinex
// form above it, it has to be called directly and cannot be reached through the table.
int ref_MP_calcLumRetinexInto(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params,
                              unsigned short* result, unsigned short* colourMap);
int ref_MP_calcPixelTMitercontrast(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMiterbrillance(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMintense(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMgradlum(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMconstgradlum(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMsigmoid(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTMlummeangrad(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Its luminance and colourMap buffers keep it out of the OperatorDriver pointer type, so it is
// called directly and not looked up by key.
int ref_MP_calcTMfattalIter(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params,
                            unsigned short* luminance, unsigned short* colourMap);
int ref_MP_calcPixelBorder(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTessaro(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelColorSolarize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelUnderWater(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMandelbrot(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelC64(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelOffset(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHorMirror(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelVerMirror(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTrapez(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPerspective(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAddFrame(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelWaxPaint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPlastics(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPolygonize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHorizon(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRotate(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTwirl(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// Built in kaleidoscope_painting_cubes_reference.cpp together with Cubify.
int ref_MP_calcPixelKaleidoskop(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPointilize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelCubify(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPosterize(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPopart(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPsycho(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelChromaticMove(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelDissolve(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMagnet(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelAirbag(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLensCorrection(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelGlasStruct(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelWaveDistort(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelStars(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelMoon(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLensFlare(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelLensGlow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRegenbogen(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelPolarLight(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelReflection(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelTiltFog(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSyntheticExposePicture(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelReExposePicture(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelCombinedPrePass(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRAWGeometry(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelRain(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelSnow(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
// This driver and Hatching come from chalk_hatching_reference.cpp. That file includes <atomic>
// before compiling the source inside namespace reference.
int ref_MP_calcPixelChalkPaint(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);
int ref_MP_calcPixelHatching(int width, int height, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* params);

// Key and reference driver of every registered operator, in no particular order.
struct OperatorDriver {
    // Lookup key of the operator. Entries are in no particular order, so finding a driver means
    // scanning the whole table and comparing key strings.
    const char* key;
    // Only signatures with exactly these seven parameters convert to this pointer. That rules out
    // the Into and Iter functions with extra buffers.
    int (*driver)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);
};
// Defined outside this header. Its length is kOperatorDriverCount, so walk indices 0 to
// kOperatorDriverCount - 1 and nothing past that.
extern const OperatorDriver kOperatorDrivers[];
extern const int kOperatorDriverCount;

}   // namespace reference
