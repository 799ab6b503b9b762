/*
 * Redirects the shared per-pixel blending, layer-method and colour-space calls of the operator
 * sources to the `reference::` templates and the `ref_`-prefixed drivers. Every engine header is
 * included before any of the `#define` lines, so the declarations in those headers keep their
 * product names. Only the code that follows (`reference_operators.h`, the painting and structure
 * headers, and the operator source that includes this prelude) sees the renamed calls. As a
 * result, the reference and product definitions of the same drivers can coexist in one program.
 * The wrappers below sit on `reference::blendPixel` and add the frame, colour-frame and
 * effects-family handling of geometry opacity. Order matters throughout: each group's headers come
 * before its defines, and each wrapper is defined before the macro that points at it.
 */
#pragma once

// Included first by every reference build of an operator source: the headers those sources include (so
// none of them is opened inside the reference namespace), the reference paths, and the names that send
// the operator code to them. What the operator computes stays its own; only the shared per-pixel paths
// that were tuned for speed are swapped for their reference forms.

#include "artistic.h"
#include "artistic_modules.h"
#include "aura_glare.h"
#include "balance.h"
#include "bilateral_walk.h"
#include "bloom_neon.h"
#include "blur_family.h"
#include "bokeh.h"
#include "border_threshold_solarize.h"
#include "bow_aurora.h"
#include "bw_point.h"
#include "channel_transform.h"
#include "chroma_contour.h"
#include "chromatic_aberration.h"
#include "colour_denoise.h"
#include "colour_frame.h"
#include "colour_map.h"
#include "colour_ops.h"
#include "colour_ops2.h"
#include "colour_palette.h"
#include "colour_styles.h"
#include "common/log.h"
#include "compound_colour.h"
#include "compound_tone.h"
#include "denoise_average.h"
#include "denoise_classic.h"
#include "denoise_minmax.h"
#include "denoise_recover.h"
#include "driver_frame.h"
#include "detail_tables.h"
#include "dispatch.h"
#include "dissolve_chromatic.h"
#include "dither.h"
#include "enhance.h"
#include "effect_blend.h"
#include "effects.h"
#include "effects_frame.h"
#include "exposure_synthesis.h"
#include "exposure_value.h"
#include "failure_cause.h"
#include "gamma_tables.h"
#include "geometric.h"
#include "geometry_sets.h"
#include "glass_wave.h"
#include "gradation.h"
#include "hdr_context.h"
#include "grain.h"
#include "hd_denoise.h"
#include "hdr.h"
#include "tonemap_frame.h"
#include "tonemap_mean.h"
#include "tonemap_fattal.h"
#include "retinex.h"
#include "tonemap_iterative.h"
#include "tonemap_gradient.h"
#include "hue_smoothing.h"
#include "kernel_sharpen.h"
#include "colour_balance.h"
#include "colour_looks.h"
#include "colour_space.h"
#include "hsv_tools.h"
#include "hue_tools.h"
#include "kirlian_fire.h"
#include "lens.h"
#include "light_streaks.h"
#include "smoke_flow.h"
#include "daylight_flash.h"
#include "levels_whitebalance.h"
#include "kaleidoscope_painting_cubes.h"
#include "kernel_widths.h"
#include "layer_methods.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "local_whitebalance.h"
#include "log.h"
#include "luminance_plane.h"
#include "mask_helpers.h"
#include "mask_operators.h"
#include "minmax_window.h"
#include "morphology.h"
#include "motion_blur.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "mp_tables.h"
#include "mp_tasks.h"
#include "resampling.h"
#include "rotation_horizon_swirl.h"
#include "posterize_popart_psycho.h"
#include "progress.h"
#include "radial_blur.h"
#include "raw_prepass.h"
#include "radial_distortions.h"
#include "resampling.h"
#include "sampling.h"
#include "relief_lighting.h"
#include "relief.h"
#include "polygonize.h"
#include "relief_workers.h"
#include "shared_tables.h"
#include "shift_mirror_keystone.h"
#include "sky.h"
#include "sharpen.h"
#include "shake_reduction.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "smoothing.h"
#include "soft_contrast.h"
#include "soft_glow.h"
#include "soft_guide.h"
#include "sp_erode.h"
#include "spline_warp.h"
#include "statistics.h"
#include "tint_redeye.h"
#include "tonal.h"
#include "tonal_context.h"
#include "tone_tools.h"
#include "underwater_fractal_palette.h"
#include "weighted_bw.h"
#include "sampling.h"
#include "lens_geometry.h"
#include "vignette_centre.h"
#include "water_fog.h"
#include "tilt.h"
#include "focus.h"
#include "chromatic_zoom.h"
#include "white_balance.h"
#include "photo_styles.h"
#include "structure_frame.h"
#include "structure_relief.h"
#include "pencil.h"
#include "light_comic.h"
#include "ornament.h"
#include "bubbles.h"
#include "halftone.h"
#include "structure_frame.h"
#include "structure_glow.h"
#include "weather.h"
#include "chalk_hatching.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "blend_rows.h"
#include "reference_paths.h"

namespace reference {

// The neighbourhood frame's pixel rule on the reference sequence.
template <class Effect>
inline void frameBlendPixel(const MP_FrameContext& c, const MP_Params* params, int geometryRow, int x, int y,
                            const unsigned short* src, unsigned short* dst, Effect&& effect)
{
    // Passes the frame's width, height and geometry row, so geometry opacity is measured in frame
    // coordinates rather than with the zeroed values the effects family uses.
    // `static_cast<Effect&&>` forwards the callable with its original value category, as
    // `std::forward` would, so a temporary lambda stays an rvalue.
    blendPixel(src, dst, x, y, c.width, c.height, geometryRow, MP_FrameLayerBlend(c), params,
               static_cast<Effect&&>(effect));
}

// The colour frame's sequence for a base that is not the source pixel, as it stood.
template <class Effect>
inline void blendFromBase(MP_Color3f base, unsigned short* dst, int x, int y, const MP_TonalContext& c,
                          Effect&& effect)
{
    // A weight of 1 means the effect is applied at full geometry strength; the weight is only
    // computed when the context asks for geometry.
    float a = 1.0f;
    if (c.colGeometryNeeded != 0) {
        a = MP_calcGeometryMethodOpacity(x, y, c.width, c.height, c.colGeometryRow, c.params);
        // A fully masked pixel writes the base colour itself and returns before the effect runs,
        // so the effect callable is never invoked for such pixels. The output is the base, not the
        // source pixel, because the caller chose a different base for this path.
        if (a <= 0.0f) {
            dst[0] = MP_FloatToUShort(base.r);
            dst[1] = MP_FloatToUShort(base.g);
            dst[2] = MP_FloatToUShort(base.b);
            return;
        }
    }
    // The effect sees the base colour; the layer method and its opacity then mix the effect's
    // result back against that same base.
    MP_Color3f e = effect(base);
    e = calcLayerMethodOpacity(base, e, c.colLayerMethod, c.colOpacity);
    // Geometry is applied last, on top of the layer-opacity result. With `colGeometryNeeded` at 0,
    // `a` stays 1 and this step is skipped entirely, leaving the layer-opacity result as the
    // output.
    if (c.colGeometryNeeded != 0)
        e = MP_calcGeometryMethodBlend(base, e, a);
    // Only three samples are written, one per channel, so `dst` must point at a three-sample
    // pixel; each float channel is converted back through `MP_FloatToUShort`.
    dst[0] = MP_FloatToUShort(e.r);
    dst[1] = MP_FloatToUShort(e.g);
    dst[2] = MP_FloatToUShort(e.b);
}

// The effects family's output rule on the reference sequence: a pixel the geometry masks out is copied.
template <class Effect>
inline void effectsBlendPixel(const unsigned short* src, unsigned short* dst, int x, int y, const MP_LayerBlend& blend,
                              const MP_Params* params, Effect&& effect)
{
    // Width, height and geometry row are passed as 0, so the mask weight depends on the pixel
    // position and the parameters only; `MP_geometryWeightAt` below uses the same zeroed form.
    if (blend.geometryNeeded != 0 && MP_calcGeometryMethodOpacity(x, y, 0, 0, 0, params) <= 0.0f) {
        // The copy is skipped when the pixel is processed in place. `memcpy` on identical source
        // and destination is overlapping and therefore undefined, and the pixel already holds its
        // own value.
        if (dst != src) std::memcpy(dst, src, 3 * sizeof(unsigned short));
        return;
    }
    // A pixel with geometry off, or with a positive weight, goes through the shared reference
    // sequence with the same zeroed frame values.
    blendPixel(src, dst, x, y, 0, 0, 0, blend, params, static_cast<Effect&&>(effect));
}

// Applies `effectsBlendPixel` to `count` consecutive pixels of row `y`. `src` and `dst` point at
// the first pixel of the run, column `x0`, not at the row start. For example, `x0` = 10 and
// `count` = 3 visits columns 10, 11 and 12 at sample offsets 0, 3 and 6. A `count` of 0 or less
// writes nothing.
template <class Effect>
inline void effectsBlendRow(const unsigned short* src, unsigned short* dst, int x0, int count, int y,
                            const MP_LayerBlend& blend, const MP_Params* params, Effect&& effect)
{
    for (int k = 0; k < count; ++k) {
        const int x = x0 + k;
        // The row effect takes the column as a second argument, which the per-pixel rule does not
        // supply, so the lambda binds `x`. The reference capture is only used inside this call,
        // while `x` is still alive.
        effectsBlendPixel(src + 3 * k, dst + 3 * k, x, y, blend, params,
                          [&](MP_Color3f base) { return effect(base, x); });
    }
}

}   // namespace reference

// These defines come after the templates above, so the names inside `namespace reference` are not
// rewritten by them.
#define MP_blendPixel reference::blendPixel
#define MP_blendRow reference::blendRow
#define MP_FrameBlendPixel reference::frameBlendPixel
#define MP_EffectsBlendRow reference::effectsBlendRow
#define MP_EffectsBlendPixel reference::effectsBlendPixel
// Has to follow the template's definition. Defined earlier, it would turn the definition inside
// `namespace reference` into `reference::reference::blendFromBase`.
#define blendFromBase reference::blendFromBase
// Both spellings lead to one reference function, so operator sources using either name take the
// same path.
#define MP_applyLayerMethodOpacity reference::calcLayerMethodOpacity
#define MP_calcLayerMethodOpacity reference::calcLayerMethodOpacity
#define MP_calcLayerMethod reference::calcLayerMethod
// A function-like macro, so it only expands where the name is followed by an argument list. It
// uses the same zeroed width, height and geometry row as `effectsBlendPixel`, so both agree on
// which pixels are masked out.
#define MP_geometryWeightAt(x, y, params) MP_calcGeometryMethodOpacity(x, y, 0, 0, 0, params)
// The HSV and HSL conversions are swapped as well, so colour-space round trips inside operators
// also run on the reference forms.
#define MP_RGBtoHSV reference::RGBtoHSV
#define MP_HSVtoRGB reference::HSVtoRGB
#define MP_RGBtoHSL reference::RGBtoHSL
#define MP_HSLtoRGB reference::HSLtoRGB

// Every driver under its reference name.
#define MP_MT_calcPixelColorTint ref_MP_calcPixelColorTint
// Each driver keeps its spelling in the operator source and gets the prefix `ref_` in the compiled
// symbol. Since the engine headers above were read before these lines, their product declarations
// are left untouched and both builds can be linked together.
#define MP_MT_calcPixelRedEyes ref_MP_calcPixelRedEyes
#define MP_MT_calcPixelWeighedBW ref_MP_calcPixelWeighedBW
#define MP_MT_calcPixelHalfWeighedBW ref_MP_calcPixelHalfWeighedBW
#define MP_MT_calcPixelGreyscale ref_MP_calcPixelGreyscale
#define MP_MT_calcPixelColorFilter ref_MP_calcPixelColorFilter
#define MP_MT_calcPixelColorIntensity ref_MP_calcPixelColorIntensity
#define MP_MT_calcPixelColorVibrance ref_MP_calcPixelColorVibrance
#define MP_MT_calcPixelOriginalBlend ref_MP_calcPixelOriginalBlend
#define MP_MT_calcPixelColorMix ref_MP_calcPixelColorMix
#define MP_MT_calcPixelColorTemperature ref_MP_calcPixelColorTemperature
#define MP_MT_calcPixelChromaticAberration ref_MP_calcPixelChromaticAberration
#define MP_MT_calcPixelLightShadow ref_MP_calcPixelLightShadow
#define MP_MT_calcPixelColorLightShadow ref_MP_calcPixelColorLightShadow
#define MP_MT_calcPixelExposureValue ref_MP_calcPixelExposureValue
#define MP_MT_calcPixelSyntheticExposePicture ref_MP_calcPixelSyntheticExposePicture
#define MP_MT_calcPixelReExposePicture ref_MP_calcPixelReExposePicture
#define MP_MT_calcPixelCombinedPrePass ref_MP_calcPixelCombinedPrePass
#define MP_MT_calcPixelRAWGeometry ref_MP_calcPixelRAWGeometry
// The geometry's helpers take the engine's own types, so argument-dependent lookup would also find the product
// builds: their reference builds get names of their own.
#define MP_RAWGeometryDerive ref_MP_RAWGeometryDerive
// These names follow the existing comment's rule: helpers that take engine types get reference
// names too.
#define MP_RAWGeometryMapPoint ref_MP_RAWGeometryMapPoint
#define MP_RAWGeometryFindScale ref_MP_RAWGeometryFindScale
#define MP_MT_calcPixelBalanceShadowLight ref_MP_calcPixelBalanceShadowLight
#define MP_MT_calcPixelBalanceRGBShadowLight ref_MP_calcPixelBalanceRGBShadowLight
#define MP_MT_calcPixelLocalWhitebalance ref_MP_calcPixelLocalWhitebalance
#define MP_MT_calcPixelbwpoint ref_MP_calcPixelbwpoint
#define MP_MT_calcPixelmanualbwpoint ref_MP_calcPixelmanualbwpoint
#define MP_MT_calcPixelautomaticbwpoint ref_MP_calcPixelautomaticbwpoint
#define MP_MT_calcPixelManualRGBpoint ref_MP_calcPixelManualRGBpoint
#define MP_MT_calcPixelPolfilter ref_MP_calcPixelPolfilter
#define MP_MT_calcPixelPastell ref_MP_calcPixelPastell
#define MP_MT_calcPixelBWcorrection ref_MP_calcPixelBWcorrection
#define MP_MT_calcPixelToneCalibrate ref_MP_calcPixelToneCalibrate
#define MP_MT_calcPixelAutoRGBTransform ref_MP_calcPixelAutoRGBTransform
#define MP_MT_calcPixelReduceFog ref_MP_calcPixelReduceFog
#define MP_MT_calcPixelFlattenLuminance ref_MP_calcPixelFlattenLuminance
#define MP_MT_calcPixelHistogramEqualize ref_MP_calcPixelHistogramEqualize
#define MP_MT_calcPixelDynamicLuminance ref_MP_calcPixelDynamicLuminance
#define MP_MT_calcPixelDoubleDynamicLuminance ref_MP_calcPixelDoubleDynamicLuminance
#define MP_MT_calcPixelRGBTransform ref_MP_calcPixelRGBTransform
#define MP_MT_calcPixelWeighedRGB ref_MP_calcPixelWeighedRGB
#define MP_MT_calcPixelMaskRemove ref_MP_calcPixelMaskRemove
#define MP_MT_calcPixelMaskDetail ref_MP_calcPixelMaskDetail
#define MP_MT_calcPixelMaskNonDetail ref_MP_calcPixelMaskNonDetail
#define MP_MT_calcPixelMaskLuminance ref_MP_calcPixelMaskLuminance
#define MP_MT_calcPixelMaskSaturation ref_MP_calcPixelMaskSaturation
#define MP_MT_calcPixelMaskColor ref_MP_calcPixelMaskColor
#define MP_MT_calcPixelMaskHighlights ref_MP_calcPixelMaskHighlights
#define MP_MT_calcPixelMaskMidtones ref_MP_calcPixelMaskMidtones
#define MP_MT_calcPixelMaskShadows ref_MP_calcPixelMaskShadows
#define MP_MT_calcPixelMaskChannelR ref_MP_calcPixelMaskChannelR
#define MP_MT_calcPixelMaskChannelG ref_MP_calcPixelMaskChannelG
#define MP_MT_calcPixelMaskChannelB ref_MP_calcPixelMaskChannelB
#define MP_MT_calcPixelMaskMinMax ref_MP_calcPixelMaskMinMax
#define MP_MT_calcPixelMaskGradation ref_MP_calcPixelMaskGradation
#define MP_MT_calcPixelDeNoiseMinMax ref_MP_calcPixelDeNoiseMinMax
#define MP_MT_calcPixelGradationLagrange ref_MP_calcPixelGradationLagrange
#define MP_MT_calcPixelLogGradationLagrange ref_MP_calcPixelLogGradationLagrange
#define MP_MT_calcPixelAdjustLuminance ref_MP_calcPixelAdjustLuminance
#define MP_MT_calcPixelColorGradation ref_MP_calcPixelColorGradation
#define MP_MT_calcPixelLogColorGradation ref_MP_calcPixelLogColorGradation
#define MP_MT_calcPixelColorPalette ref_MP_calcPixelColorPalette
#define MP_MT_calcPixelColorSpectrum ref_MP_calcPixelColorSpectrum
#define MP_MT_calcPixelNegative ref_MP_calcPixelNegative
#define MP_MT_calcPixelSepia ref_MP_calcPixelSepia
#define MP_MT_calcPixelGammaColor ref_MP_calcPixelGammaColor
#define MP_MT_calcPixelSigmoidColor ref_MP_calcPixelSigmoidColor
#define MP_MT_calcPixelLuminanceContrast ref_MP_calcPixelLuminanceContrast
#define MP_MT_calcPixelSoftContrast ref_MP_calcPixelSoftContrast
#define MP_MT_calcPixelSoftDetail ref_MP_calcPixelSoftDetail
#define MP_MT_calcPixelBasicTools ref_MP_calcPixelBasicTools
#define MP_MT_calcPixelHighlightRecover ref_MP_calcPixelHighlightRecover
#define MP_MT_calcPixelHighlightProtect ref_MP_calcPixelHighlightProtect
#define MP_MT_calcPixelLocalContrast ref_MP_calcPixelLocalContrast
#define MP_MT_calcPixelMaskLocalContrast ref_MP_calcPixelMaskLocalContrast
#define MP_MT_calcPixelChannelSmooth ref_MP_calcPixelChannelSmooth
#define MP_MT_calcPixelImageSmooth ref_MP_calcPixelImageSmooth
#define MP_MT_calcPixelGaussSmooth ref_MP_calcPixelGaussSmooth
// The pairing is crossed here. The dispatch name maps to `ref_MP_calcPixelGaussAura`, while
// `MP_MT_calcPixelGaussAura` maps to `ref_MP_calcPixelGaussAuraPasses`, so a change to either
// product name must keep this mapping.
#define MP_MT_calcPixelGaussAuraDispatch ref_MP_calcPixelGaussAura
#define MP_MT_calcPixelGaussAura ref_MP_calcPixelGaussAuraPasses
#define MP_MT_calcPixelVeilingGlare ref_MP_calcPixelVeilingGlare
#define MP_MT_calcPixelImageBloom ref_MP_calcPixelImageBloom
#define MP_MT_calcPixelNeonLight ref_MP_calcPixelNeonLight
#define MP_MT_calcPixelBalanceChroma ref_MP_calcPixelBalanceChroma
#define MP_MT_calcPixelLocalContour ref_MP_calcPixelLocalContour
#define MP_MT_calcPixelColorContrast ref_MP_calcPixelColorContrast
#define MP_MT_calcPixelColorClouds ref_MP_calcPixelColorClouds
#define MP_MT_calcPixelDeNoiseBanding ref_MP_calcPixelDeNoiseBanding
#define MP_MT_calcPixelErode ref_MP_calcPixelErode
#define MP_MT_calcPixelDilate ref_MP_calcPixelDilate
#define MP_MT_calcPixelDoppler ref_MP_calcPixelDoppler
#define MP_MT_calcPixelColorSmooth ref_MP_calcPixelColorSmooth
#define MP_MT_calcPixelSkySmooth ref_MP_calcPixelSkySmooth
#define MP_MT_calcPixelVignette ref_MP_calcPixelVignette
#define MP_MT_calcPixelCenterLight ref_MP_calcPixelCenterLight
#define MP_MT_calcPixelFocus ref_MP_calcPixelFocus
#define MP_MT_calcPixelTiltShift ref_MP_calcPixelTiltShift
#define MP_MT_calcPixelTiltColor ref_MP_calcPixelTiltColor
#define MP_MT_calcPixelTiltGamma ref_MP_calcPixelTiltGamma
#define MP_MT_calcPixelChromaticZoom ref_MP_calcPixelChromaticZoom
#define MP_MT_calcPixelDeNoiseColor ref_MP_calcPixelDeNoiseColor
#define MP_MT_calcPixelDeNoiseFlatten ref_MP_calcPixelDeNoiseFlatten
#define MP_MT_calcPixelDeNoiseRecover ref_MP_calcPixelDeNoiseRecover
#define MP_MT_calcPixelBokehBlur ref_MP_calcPixelBokehBlur
#define MP_MT_calcPixelBokehLight ref_MP_calcPixelBokehLight
#define MP_MT_calcPixelDirBlur ref_MP_calcPixelDirBlur
#define MP_MT_calcPixelHorBlur ref_MP_calcPixelHorBlur
#define MP_MT_calcPixelVerBlur ref_MP_calcPixelVerBlur
#define MP_MT_calcPixelDirSharpen ref_MP_calcPixelDirSharpen
#define MP_MT_calcPixelRadialBlur ref_MP_calcPixelRadialBlur
#define MP_MT_calcPixelDeNoiseGapfill ref_MP_calcPixelDeNoiseGapfill
#define MP_MT_calcPixelDeNoiseVariance ref_MP_calcPixelDeNoiseVariance
#define MP_MT_calcPixelDeNoiseIterative ref_MP_calcPixelDeNoiseIterative
#define MP_MT_calcPixelDeNoiseHD ref_MP_calcPixelDeNoiseHD
#define MP_MT_calcPixelHDSharpen ref_MP_calcPixelHDSharpen
#define MP_MT_calcPixelDeNoiseLumHD ref_MP_calcPixelDeNoiseLumHD
#define MP_MT_calcPixelHDLumSharpen ref_MP_calcPixelHDLumSharpen
#define MP_MT_calcPixelDeNoiseLumIterHD ref_MP_calcPixelDeNoiseLumIterHD
#define MP_MT_calcPixelDeNoiseLumUHD ref_MP_calcPixelDeNoiseLumUHD
#define MP_MT_calcPixelUHDLumSharpen ref_MP_calcPixelUHDLumSharpen
#define MP_MT_calcPixelDeNoiseLumU2HD ref_MP_calcPixelDeNoiseLumU2HD
#define MP_MT_calcPixelU2HDLumSharpen ref_MP_calcPixelU2HDLumSharpen
#define MP_MT_calcPixelMaskDeNoiseLumHD ref_MP_calcPixelMaskDeNoiseLumHD
#define MP_MT_calcPixelMaskHDLumSharpen ref_MP_calcPixelMaskHDLumSharpen
#define MP_MT_calcPixelDeNoiseAverage ref_MP_calcPixelDeNoiseAverage
#define MP_MT_calcPixelSubDeNoiseAverage ref_MP_calcPixelSubDeNoiseAverage
#define MP_MT_calcPixelDeNoiseMedian ref_MP_calcPixelDeNoiseMedian
#define MP_MT_calcPixelKirlian ref_MP_calcPixelKirlian
#define MP_MT_calcPixelFire ref_MP_calcPixelFire
#define MP_MT_calcPixelSmoke ref_MP_calcPixelSmoke
#define MP_MT_calcPixelSoftKirlian ref_MP_calcPixelSoftKirlian
#define MP_MT_calcPixelFluidKirlian ref_MP_calcPixelFluidKirlian
#define MP_MT_calcPixelDaytime ref_MP_calcPixelDaytime
#define MP_MT_calcPixelYeartime ref_MP_calcPixelYeartime
#define MP_MT_calcPixelFlash ref_MP_calcPixelFlash
#define MP_MT_calcPixelEnhance ref_MP_calcPixelEnhance
#define MP_MT_calcPixelColorEnhance ref_MP_calcPixelColorEnhance
#define MP_MT_calcPixelArtworkEnhance ref_MP_calcPixelArtworkEnhance
#define MP_MT_calcPixelGradientSharpen ref_MP_calcPixelGradientSharpen
// Helpers rather than drivers are renamed here as well, so the reference driver's calls to them
// reach the reference builds and not the product's.
#define MP_GradientSharpenDerive ref_MP_GradientSharpenDerive
#define MP_GradientSharpenAverage ref_MP_GradientSharpenAverage
#define MP_MT_calcPixelKernelSharpen ref_MP_calcPixelKernelSharpen
#define MP_MT_calcPixelKernelRGBSharpen ref_MP_calcPixelKernelRGBSharpen
// The shake helpers are renamed as a group so every stage of the reference path resolves to the
// `ref_` definitions together.
#define MP_ShakeDerive ref_MP_ShakeDerive
#define MP_ShakeNormalise ref_MP_ShakeNormalise
#define MP_ShakeTaper ref_MP_ShakeTaper
#define MP_ShakeObserveKernels ref_MP_ShakeObserveKernels
#define MP_MT_calcPixelSharpen ref_MP_calcPixelSharpen
#define MP_MT_calcPixelSubSharpen ref_MP_calcPixelSubSharpen
#define MP_MT_calcPixelGradientHDSharpen ref_MP_calcPixelGradientHDSharpen
#define MP_MT_calcPixelGradientSoften ref_MP_calcPixelGradientSoften
#define MP_MT_calcPixelLightTuner ref_MP_calcPixelLightTuner
#define MP_MT_calcPixelSoftRelief ref_MP_calcPixelSoftRelief
#define MP_MT_calcPixelAddReflector ref_MP_calcPixelAddReflector
#define MP_MT_calcPixelSoftContour ref_MP_calcPixelSoftContour
#define MP_MT_calcPixelSoftRGBContrast ref_MP_calcPixelSoftRGBContrast
#define MP_MT_calcPixelSoftBorderlight ref_MP_calcPixelSoftBorderlight
#define MP_MT_calcPixelAddGrain ref_MP_calcPixelAddGrain
#define MP_MT_calcPixelFractalGrain ref_MP_calcPixelFractalGrain
#define MP_MT_calcPixelAnalogGrain ref_MP_calcPixelAnalogGrain
#define MP_MT_calcPixelRemoveArtifacts ref_MP_calcPixelRemoveArtifacts
#define MP_MT_calcPixelDitherFS ref_MP_calcPixelDitherFS
// Another helper mixed among the drivers; it takes the `ref_` prefix the same way.
#define MP_RemoveArtifactsClean ref_MP_RemoveArtifactsClean
#define MP_MT_calcPixelHSL ref_MP_calcPixelHSL
#define MP_MT_calcPixelAdjustHSL ref_MP_calcPixelAdjustHSL
#define MP_MT_calcPixelHueShift ref_MP_calcPixelHueShift
#define MP_MT_calcPixelHueExpose ref_MP_calcPixelHueExpose
#define MP_MT_calcPixelpercentbwpoint ref_MP_calcPixelpercentbwpoint
#define MP_MT_calcPixelWhitebalance ref_MP_calcPixelWhitebalance
#define MP_MT_calcPixelBleachBypass ref_MP_calcPixelBleachBypass
#define MP_MT_calcPixelSinCity ref_MP_calcPixelSinCity
#define MP_MT_calcPixelInvSinCity ref_MP_calcPixelInvSinCity
#define MP_MT_calcPixelColorBalance ref_MP_calcPixelColorBalance
#define MP_MT_calcPixelColorExchange ref_MP_calcPixelColorExchange
#define MP_MT_calcPixelColorSpaceConversion ref_MP_calcPixelColorSpaceConversion
#define MP_MT_calcPixelTMmeandiff ref_MP_calcPixelTMmeandiff
#define MP_MT_calcPixelTMmeanlog ref_MP_calcPixelTMmeanlog
#define MP_MT_calcPixelTMmeanlin ref_MP_calcPixelTMmeanlin
#define MP_MT_calcPixelTMmeanexp ref_MP_calcPixelTMmeanexp
#define MP_MT_calcPixelTMfattal ref_MP_calcPixelTMfattal
#define MP_MT_calcPixelTMintense ref_MP_calcPixelTMintense
#define MP_MT_calcPixelTMgradlum ref_MP_calcPixelTMgradlum
#define MP_MT_calcPixelTMconstgradlum ref_MP_calcPixelTMconstgradlum
#define MP_MT_calcPixelTMsigmoid ref_MP_calcPixelTMsigmoid
#define MP_MT_calcPixelTMlummeangrad ref_MP_calcPixelTMlummeangrad
// The iteration entry points of the tone mappers are renamed alongside the per-pixel drivers, so
// an operator's inner loop stays on the reference build.
#define MP_MT_calcTMfattalIter ref_MP_calcTMfattalIter
#define MP_MT_calcPixelRetinex ref_MP_calcPixelRetinex
#define MP_MT_calcPixelLumRetinex ref_MP_calcPixelLumRetinex
// The Retinex functions that take engine records: renamed so argument-dependent lookup cannot reach the product's.
#define MP_calcGaussRecursiveCoefs ref_MP_calcGaussRecursiveCoefs
// The recursive Gauss pieces are each renamed, so line, row and column passes all stay within the
// reference build.
#define MP_GaussRecursiveLine ref_MP_GaussRecursiveLine
#define MP_GaussRecursiveRow ref_MP_GaussRecursiveRow
#define MP_GaussRecursiveColumns ref_MP_GaussRecursiveColumns
#define MP_MT_calcMultiScaleRetinex ref_MP_calcMultiScaleRetinex
#define MP_MT_calcMultiScaleLumRetinex ref_MP_calcMultiScaleLumRetinex
#define MP_MT_calcRetinex ref_MP_calcRetinex
#define MP_MT_calcLumRetinex ref_MP_calcLumRetinex
#define MP_MT_calcRetinexInto ref_MP_calcRetinexInto
#define MP_MT_calcLumRetinexInto ref_MP_calcLumRetinexInto
#define MP_MT_calcPixelTMitercontrast ref_MP_calcPixelTMitercontrast
#define MP_MT_calcPixelTMiterbrillance ref_MP_calcPixelTMiterbrillance
#define MP_MT_calcTMiter ref_MP_calcTMiter
#define MP_MT_calcLuminanceMask ref_MP_calcLuminanceMask
// The step-count hooks are renamed too. A test that sets steps through these names in a reference
// build affects the `ref_` pair, not the product's.
#define MP_TestSetTMIterSteps ref_MP_TestSetTMIterSteps
#define MP_TestResetTMIterSteps ref_MP_TestResetTMIterSteps
#define MP_MT_calcPixelBorder ref_MP_calcPixelBorder
// The target does not follow the usual pattern of swapping `MP_MT_` for `ref_MP_`, so a search by
// that pattern will not find this driver.
#define MP_MT_calcPixelBlackWhite ref_MP_calcPixelTessaro
#define MP_MT_calcPixelColorSolarize ref_MP_calcPixelColorSolarize
#define MP_MT_calcPixelUnderWater ref_MP_calcPixelUnderWater
#define MP_MT_calcPixelMandelbrot ref_MP_calcPixelMandelbrot
#define MP_MT_calcPixelC64 ref_MP_calcPixelC64
#define MP_MT_calcPixelOffset ref_MP_calcPixelOffset
#define MP_MT_calcPixelHorMirror ref_MP_calcPixelHorMirror
#define MP_MT_calcPixelVerMirror ref_MP_calcPixelVerMirror
#define MP_MT_calcPixelTrapez ref_MP_calcPixelTrapez
#define MP_MT_calcPixelPerspective ref_MP_calcPixelPerspective
#define MP_MT_calcPixelAddFrame ref_MP_calcPixelAddFrame
#define MP_MT_calcPixelHorizon ref_MP_calcPixelHorizon
#define MP_MT_calcPixelRotate ref_MP_calcPixelRotate
#define MP_MT_calcPixelTwirl ref_MP_calcPixelTwirl
#define MP_MT_calcPixelKaleidoskop ref_MP_calcPixelKaleidoskop
#define MP_MT_calcPixelPointilize ref_MP_calcPixelPointilize
#define MP_MT_calcPixelCubify ref_MP_calcPixelCubify
#define MP_MT_calcPixelPosterize ref_MP_calcPixelPosterize
#define MP_MT_calcPixelPopart ref_MP_calcPixelPopart
#define MP_MT_calcPixelPsycho ref_MP_calcPixelPsycho
#define MP_MT_calcPixelChromaticMove ref_MP_calcPixelChromaticMove
#define MP_MT_calcPixelDissolve ref_MP_calcPixelDissolve
#define MP_MT_calcPixelMagnet ref_MP_calcPixelMagnet
#define MP_MT_calcPixelAirbag ref_MP_calcPixelAirbag
#define MP_MT_calcPixelLensCorrection ref_MP_calcPixelLensCorrection
#define MP_MT_calcPixelGlasStruct ref_MP_calcPixelGlasStruct
#define MP_MT_calcPixelWaveDistort ref_MP_calcPixelWaveDistort
#define MP_MT_calcPixelWaxPaint ref_MP_calcPixelWaxPaint
#define MP_MT_calcPixelPlastics ref_MP_calcPixelPlastics
#define MP_MT_calcPixelPolygonize ref_MP_calcPixelPolygonize
#define MP_MT_calcPixelStars ref_MP_calcPixelStars
#define MP_MT_calcPixelMoon ref_MP_calcPixelMoon
#define MP_MT_calcPixelLensFlare ref_MP_calcPixelLensFlare
#define MP_MT_calcPixelLensGlow ref_MP_calcPixelLensGlow
#define MP_MT_calcPixelRegenbogen ref_MP_calcPixelRegenbogen
#define MP_MT_calcPixelPolarLight ref_MP_calcPixelPolarLight
#define MP_MT_calcPixelReflection ref_MP_calcPixelReflection
#define MP_MT_calcPixelTiltFog ref_MP_calcPixelTiltFog
#define MP_MT_calcPixelFotoMosaik ref_MP_calcPixelFotoMosaik
#define MP_MT_calcPixelThemeMosaik ref_MP_calcPixelThemeMosaik
#define MP_MT_calcPixelFlags ref_MP_calcPixelFlags
#define MP_MT_calcPixelMotiv ref_MP_calcPixelMotiv
#define MP_MT_calcPixelHWMotiv ref_MP_calcPixelHWMotiv
#define MP_MT_calcPixelWarp ref_MP_calcPixelWarp

// The photo styles and the structure, painting, bubble, halftone and weather drivers get the same
// prefix swap.
#define MP_MT_calcPixelStyleButtercream ref_MP_calcPixelStyleButtercream
#define MP_MT_calcPixelStyleHolga ref_MP_calcPixelStyleHolga
#define MP_MT_calcPixelStyleOrton ref_MP_calcPixelStyleOrton
#define MP_MT_calcPixelStyleLomo ref_MP_calcPixelStyleLomo
#define MP_MT_calcPixelStyleDragan ref_MP_calcPixelStyleDragan
#define MP_MT_calcPixelStyleLithPrint ref_MP_calcPixelStyleLithPrint
#define MP_MT_calcPixelStyleInfrared ref_MP_calcPixelStyleInfrared
#define MP_MT_calcPixelStyleHighKey ref_MP_calcPixelStyleHighKey
#define MP_MT_calcPixelStyleLowKey ref_MP_calcPixelStyleLowKey
#define MP_MT_calcPixelStyleCross ref_MP_calcPixelStyleCross
#define MP_MT_calcPixelStyleIndianSummer ref_MP_calcPixelStyleIndianSummer
#define MP_MT_calcPixelStructureCloth ref_MP_calcPixelStructureCloth
#define MP_MT_calcPixelStructureLinen ref_MP_calcPixelStructureLinen
#define MP_MT_calcPixelStructureCrack ref_MP_calcPixelStructureCrack
#define MP_MT_calcPixelStructureStone ref_MP_calcPixelStructureStone
#define MP_MT_calcPixelStructurePaper ref_MP_calcPixelStructurePaper
#define MP_MT_calcPixelStructureMetal ref_MP_calcPixelStructureMetal
#define MP_MT_calcPixelStructureWave ref_MP_calcPixelStructureWave
#define MP_MT_calcPixelStructurePuzzle ref_MP_calcPixelStructurePuzzle
#define MP_MT_calcPixelPencilPaint ref_MP_calcPixelPencilPaint
#define MP_MT_calcPixelColorPencilPaint ref_MP_calcPixelColorPencilPaint
#define MP_MT_calcPixelLightPaint ref_MP_calcPixelLightPaint
#define MP_MT_calcPixelComicPaint ref_MP_calcPixelComicPaint
#define MP_MT_calcPixelOrnament ref_MP_calcPixelOrnament
#define MP_MT_calcPixelBubble ref_MP_calcPixelBubble
#define MP_MT_calcPixelAirBubbles ref_MP_calcPixelAirBubbles
#define MP_MT_calcPixelSoapBubbles ref_MP_calcPixelSoapBubbles
#define MP_MT_calcPixelHalftone ref_MP_calcPixelHalftone
#define MP_MT_calcPixelStructureGlow ref_MP_calcPixelStructureGlow
#define MP_MT_calcPixelLightBorder ref_MP_calcPixelLightBorder
#define MP_MT_calcPixelFaultExposure ref_MP_calcPixelFaultExposure
#define MP_MT_calcPixelStructureSpot ref_MP_calcPixelStructureSpot
#define MP_MT_calcPixelStructureFirework ref_MP_calcPixelStructureFirework
#define MP_MT_calcPixelRain ref_MP_calcPixelRain
#define MP_MT_calcPixelSnow ref_MP_calcPixelSnow
#define MP_MT_calcPixelChalkPaint ref_MP_calcPixelChalkPaint
#define MP_MT_calcPixelHatching ref_MP_calcPixelHatching

#include "reference_operators.h"

// The oil, brush and stroke paintings.
#include "brush.h"
#include "oil.h"
// These defines follow `reference_operators.h` and the two painting headers, so they affect only
// code included after this point. The declarations in `brush.h` and `oil.h` keep their product
// names.
#define MP_MT_calcPixelOilpaint ref_MP_calcPixelOilpaint
#define MP_MT_calcPixelOelbild ref_MP_calcPixelOelbild
#define MP_MT_calcPixelPainting ref_MP_calcPixelPainting
#define MP_MT_calcPixelPaintbrush ref_MP_calcPixelPaintbrush
#define MP_MT_calcPixelAquaPaintbrush ref_MP_calcPixelAquaPaintbrush
// The structure overlays: their headers, the blended form on the reference sequence, their drivers.
#include "structure_frame.h"
#include "structure_overlay.h"
#include "structure_tone_dust_light.h"

namespace reference {

// Task body that runs rows `t.start` up to but not including `t.end`. It requires `t.context` to
// point at an `MP_EffectsContext`. `rowEffect` is called once per row with `y` and must return a
// callable taking the base colour and the column.
template <class RowEffect>
inline void structureBlendRows(TaskFuncParams t, RowEffect&& rowEffect)
{
    const MP_EffectsContext& c = *static_cast<const MP_EffectsContext*>(t.context);
    // Blend settings come from the context once per task, not once per row, and are shared by
    // every row this task handles.
    const MP_LayerBlend blend = MP_FrameLayerBlend(c);
    // The sizes are computed in `std::size_t` so row offsets cannot overflow `int`. For example,
    // width 20000 and row 40000 give 20000 × 3 × 40000 = 2.4e9 samples, above `INT_MAX`.
    const std::size_t rowSamples = std::size_t(c.width) * 3;
    for (int y = t.start; y < t.end; ++y) {
        // Rows are tightly packed, so source and image pixels share one offset for the same row.
        const std::size_t at = std::size_t(y) * rowSamples;
        // Each call covers a full row: it starts at column 0 with `count` equal to the width.
        // Pixels come from `sourcePixels` and results go into `imagePixels`, with masked-out
        // pixels copied from the source.
        effectsBlendRow(c.sourcePixels + at, c.imagePixels + at, 0, c.width, y, blend, t.params, rowEffect(y));
    }
}

}   // namespace reference

// Defined after `namespace reference` closes, so the template above keeps its own name; structure
// drivers included later reach it under the engine's spelling.
#define MP_StructureBlendRows reference::structureBlendRows
#define MP_MT_calcPixelStructureTone ref_MP_calcPixelStructureTone
#define MP_MT_calcPixelStructureDust ref_MP_calcPixelStructureDust
#define MP_MT_calcPixelStructureLight ref_MP_calcPixelStructureLight
#define MP_MT_calcPixelStructureDouble ref_MP_calcPixelStructureDouble
#define MP_MT_calcPixelStructureFilmframe ref_MP_calcPixelStructureFilmframe
#define MP_MT_calcPixelStructureProjection ref_MP_calcPixelStructureProjection
#define MP_MT_calcPixelStructureVignette ref_MP_calcPixelStructureVignette
