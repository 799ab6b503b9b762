/*
 * Maps operator keys to driver slots and runs the drivers whose keys match a caller's key. A fixed
 * table of 298 keys, each with its family, gives every key its slot index. Drivers fill slots
 * directly through MP_RegisterDriver, or from registrar callbacks that MP_AddDriverRegistrar
 * queues until MP_RunDriverRegistrars runs them; registrars added after that run at once.
 * MP_UI_CalcKernelCPU stores the progress span, walks the whole table in order and calls every
 * filled slot whose key matches, resetting the random seeds before each call. The remaining
 * functions let callers enumerate the table by index.
 */
#include "dispatch.h"

#include "common/log.h"
#include "mp_math.h"
#include "mp_state.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Nothing in this struct names its slot. The entry's position in kKernelTable is its slot index,
// so moving an entry changes both the walk order and the index that MP_GetKernelKey and
// MP_GetKernelFamily report for it.
struct KernelEntry {
    const char* key;
    MP_KernelFamily family;   // the family whose registrar fills the slot
};

// Every operator key in its fixed order. The order is the walk order of the dispatcher (a leading part
// runs several drivers in this order) and the index of the driver slot.
constexpr KernelEntry kKernelTable[] = {
    {"MP_calcPixelCombinedPrePass", MP_KernelFamily::Hdr},         // 1
    {"MP_calcPixelRAWGeometry", MP_KernelFamily::Hdr},             // 2
    {"MP_calcPixelEnhance", MP_KernelFamily::Detail},              // 3
    {"MP_calcPixelColorEnhance", MP_KernelFamily::Detail},         // 4
    {"MP_calcPixelArtworkEnhance", MP_KernelFamily::Detail},       // 5
    {"MP_calcPixelOilpaint", MP_KernelFamily::Effects},            // 6
    {"MP_calcPixelTMmeandiff", MP_KernelFamily::Hdr},              // 7
    {"MP_calcPixelTMmeanlog", MP_KernelFamily::Hdr},               // 8
    {"MP_calcPixelTMmeanlin", MP_KernelFamily::Hdr},               // 9
    {"MP_calcPixelTMmeanexp", MP_KernelFamily::Hdr},               // 10
    {"MP_calcPixelTMfattal", MP_KernelFamily::Hdr},                // 11
    {"MP_calcPixelTMgradlum", MP_KernelFamily::Hdr},               // 12
    {"MP_calcPixelTMconstgradlum", MP_KernelFamily::Hdr},          // 13
    {"MP_calcPixelTMsigmoid", MP_KernelFamily::Hdr},               // 14
    {"MP_calcPixelTMlummeangrad", MP_KernelFamily::Hdr},           // 15
    {"MP_calcPixelTMintense", MP_KernelFamily::Hdr},               // 16
    {"MP_calcPixelTMitercontrast", MP_KernelFamily::Hdr},          // 17
    {"MP_calcPixelTMiterbrillance", MP_KernelFamily::Hdr},         // 18
    {"MP_calcPixelMaskRemove", MP_KernelFamily::Tonal},            // 19
    {"MP_calcPixelMaskDetail", MP_KernelFamily::Tonal},            // 20
    {"MP_calcPixelMaskNonDetail", MP_KernelFamily::Tonal},         // 21
    {"MP_calcPixelMaskLuminance", MP_KernelFamily::Tonal},         // 22
    {"MP_calcPixelMaskSaturation", MP_KernelFamily::Tonal},        // 23
    {"MP_calcPixelMaskColor", MP_KernelFamily::Tonal},             // 24
    {"MP_calcPixelMaskHighlights", MP_KernelFamily::Tonal},        // 25
    {"MP_calcPixelMaskMidtones", MP_KernelFamily::Tonal},          // 26
    {"MP_calcPixelMaskShadows", MP_KernelFamily::Tonal},           // 27
    {"MP_calcPixelMaskChannelR", MP_KernelFamily::Tonal},          // 28
    {"MP_calcPixelMaskChannelG", MP_KernelFamily::Tonal},          // 29
    {"MP_calcPixelMaskChannelB", MP_KernelFamily::Tonal},          // 30
    {"MP_calcPixelMaskMinMax", MP_KernelFamily::Tonal},            // 31
    {"MP_calcPixelMaskGradation", MP_KernelFamily::Tonal},         // 32
    {"MP_calcPixelDeNoiseAverage", MP_KernelFamily::Detail},       // 33
    {"MP_calcPixelSubDeNoiseAverage", MP_KernelFamily::Detail},    // 34
    {"MP_calcPixelDeNoiseMedian", MP_KernelFamily::Detail},        // 35
    {"MP_calcPixelDeNoiseGapfill", MP_KernelFamily::Detail},       // 36
    {"MP_calcPixelDeNoiseVariance", MP_KernelFamily::Detail},      // 37
    {"MP_calcPixelDeNoiseMinMax", MP_KernelFamily::Detail},        // 38
    {"MP_calcPixelDeNoiseIterative", MP_KernelFamily::Detail},     // 39
    {"MP_calcPixelDeNoiseHD", MP_KernelFamily::Detail},            // 40
    {"MP_calcPixelDeNoiseLumHD", MP_KernelFamily::Detail},         // 41
    {"MP_calcPixelMaskDeNoiseLumHD", MP_KernelFamily::Detail},     // 42
    {"MP_calcPixelDeNoiseLumIterHD", MP_KernelFamily::Detail},     // 43
    {"MP_calcPixelDeNoiseLumUHD", MP_KernelFamily::Detail},        // 44
    {"MP_calcPixelDeNoiseLumU2HD", MP_KernelFamily::Detail},       // 45
    {"MP_calcPixelOriginalBlend", MP_KernelFamily::Tonal},         // 46
    {"MP_calcPixelSyntheticExposePicture", MP_KernelFamily::Hdr},  // 47
    {"MP_calcPixelReExposePicture", MP_KernelFamily::Hdr},         // 48
    {"MP_calcPixelLocalWhitebalance", MP_KernelFamily::Tonal},     // 49
    {"MP_calcPixelColorIntensity", MP_KernelFamily::Tonal},        // 50
    {"MP_calcPixelColorVibrance", MP_KernelFamily::Tonal},         // 51
    {"MP_calcPixelColorMix", MP_KernelFamily::Tonal},              // 52
    {"MP_calcPixelColorTemperature", MP_KernelFamily::Tonal},      // 53
    {"MP_calcPixelDaytime", MP_KernelFamily::Detail},              // 54
    {"MP_calcPixelYeartime", MP_KernelFamily::Detail},             // 55
    {"MP_calcPixelPolfilter", MP_KernelFamily::Tonal},             // 56
    {"MP_calcPixelPastell", MP_KernelFamily::Tonal},               // 57
    {"MP_calcPixelWeighedBW", MP_KernelFamily::Tonal},             // 58
    {"MP_calcPixelHalfWeighedBW", MP_KernelFamily::Tonal},         // 59
    {"MP_calcPixelWeighedRGB", MP_KernelFamily::Tonal},            // 60
    {"MP_calcPixelReduceFog", MP_KernelFamily::Tonal},             // 61
    {"MP_calcPixelFlattenLuminance", MP_KernelFamily::Tonal},      // 62
    {"MP_calcPixelColorTint", MP_KernelFamily::Tonal},             // 63
    {"MP_calcPixelbwpoint", MP_KernelFamily::Tonal},               // 64
    {"MP_calcPixelmanualbwpoint", MP_KernelFamily::Tonal},         // 65
    {"MP_calcPixelautomaticbwpoint", MP_KernelFamily::Tonal},      // 66
    {"MP_calcPixelManualRGBpoint", MP_KernelFamily::Tonal},        // 67
    {"MP_calcPixelLightShadow", MP_KernelFamily::Tonal},           // 68
    {"MP_calcPixelColorLightShadow", MP_KernelFamily::Tonal},      // 69
    {"MP_calcPixelExposureValue", MP_KernelFamily::Tonal},         // 70
    {"MP_calcPixelBalanceShadowLight", MP_KernelFamily::Tonal},    // 71
    {"MP_calcPixelBalanceRGBShadowLight", MP_KernelFamily::Tonal}, // 72
    {"MP_calcPixelChromaticAberration", MP_KernelFamily::Tonal},   // 73
    {"MP_calcPixelLightPaint", MP_KernelFamily::Effects},          // 74
    {"MP_calcPixelComicPaint", MP_KernelFamily::Effects},          // 75
    {"MP_calcPixelPencilPaint", MP_KernelFamily::Effects},         // 76
    {"MP_calcPixelColorPencilPaint", MP_KernelFamily::Effects},    // 77
    {"MP_calcPixelChannelSmooth", MP_KernelFamily::Neighbourhood}, // 78
    {"MP_calcPixelImageSmooth", MP_KernelFamily::Neighbourhood},   // 79
    {"MP_calcPixelGaussSmooth", MP_KernelFamily::Neighbourhood},   // 80
    {"MP_calcPixelGaussAura", MP_KernelFamily::Neighbourhood},     // 81
    {"MP_calcPixelVeilingGlare", MP_KernelFamily::Neighbourhood},  // 82
    {"MP_calcPixelLocalContrast", MP_KernelFamily::Neighbourhood}, // 83
    {"MP_calcPixelMaskLocalContrast", MP_KernelFamily::Neighbourhood}, // 84
    {"MP_calcPixelLocalContour", MP_KernelFamily::Neighbourhood},  // 85
    {"MP_calcPixelColorContrast", MP_KernelFamily::Neighbourhood}, // 86
    {"MP_calcPixelColorClouds", MP_KernelFamily::Neighbourhood},   // 87
    {"MP_calcPixelBalanceChroma", MP_KernelFamily::Neighbourhood}, // 88
    {"MP_calcPixelDeNoiseBanding", MP_KernelFamily::Neighbourhood}, // 89
    {"MP_calcPixelDeNoiseColor", MP_KernelFamily::Neighbourhood},  // 90
    {"MP_calcPixelDeNoiseFlatten", MP_KernelFamily::Neighbourhood}, // 91
    {"MP_calcPixelDeNoiseRecover", MP_KernelFamily::Neighbourhood}, // 92
    {"MP_calcPixelColorSmooth", MP_KernelFamily::Neighbourhood},   // 93
    {"MP_calcPixelSkySmooth", MP_KernelFamily::Neighbourhood},     // 94
    {"MP_calcPixelImageBloom", MP_KernelFamily::Neighbourhood},    // 95
    {"MP_calcPixelNeonLight", MP_KernelFamily::Neighbourhood},     // 96
    {"MP_calcPixelSharpen", MP_KernelFamily::Neighbourhood},       // 97
    {"MP_calcPixelHDSharpen", MP_KernelFamily::Detail},            // 98
    {"MP_calcPixelHDLumSharpen", MP_KernelFamily::Detail},         // 99
    {"MP_calcPixelMaskHDLumSharpen", MP_KernelFamily::Detail},     // 100
    {"MP_calcPixelUHDLumSharpen", MP_KernelFamily::Detail},        // 101
    {"MP_calcPixelU2HDLumSharpen", MP_KernelFamily::Detail},       // 102
    {"MP_calcPixelSubSharpen", MP_KernelFamily::Neighbourhood},    // 103
    {"MP_calcPixelBasicTools", MP_KernelFamily::Neighbourhood},    // 104
    {"MP_calcPixelHighlightProtect", MP_KernelFamily::Neighbourhood}, // 105
    {"MP_calcPixelHighlightRecover", MP_KernelFamily::Neighbourhood}, // 106
    {"MP_calcPixelAddGrain", MP_KernelFamily::Neighbourhood},      // 107
    {"MP_calcPixelFractalGrain", MP_KernelFamily::Neighbourhood},  // 108
    {"MP_calcPixelAnalogGrain", MP_KernelFamily::Neighbourhood},   // 109
    {"MP_calcPixelHSL", MP_KernelFamily::Neighbourhood},           // 110
    {"MP_calcPixelAdjustHSL", MP_KernelFamily::Neighbourhood},     // 111
    {"MP_calcPixelHueShift", MP_KernelFamily::Curves},             // 112
    {"MP_calcPixelHueExpose", MP_KernelFamily::Curves},            // 113
    {"MP_calcPixelVignette", MP_KernelFamily::Curves},             // 114
    {"MP_calcPixelCenterLight", MP_KernelFamily::Curves},          // 115
    {"MP_calcPixelLensCorrection", MP_KernelFamily::Artistic},     // 116
    {"MP_calcPixelChromaticMove", MP_KernelFamily::Artistic},      // 117
    {"MP_calcPixelFocus", MP_KernelFamily::Curves},                // 118
    {"MP_calcPixelBokehBlur", MP_KernelFamily::Curves},            // 119
    {"MP_calcPixelBokehLight", MP_KernelFamily::Curves},           // 120
    {"MP_calcPixelTiltShift", MP_KernelFamily::Curves},            // 121
    {"MP_calcPixelTiltFog", MP_KernelFamily::Effects},             // 122
    {"MP_calcPixelFlash", MP_KernelFamily::Detail},                // 123
    {"MP_calcPixelTiltColor", MP_KernelFamily::Curves},            // 124
    {"MP_calcPixelTiltGamma", MP_KernelFamily::Curves},            // 125
    {"MP_calcPixelBWcorrection", MP_KernelFamily::Tonal},          // 126
    {"MP_calcPixelToneCalibrate", MP_KernelFamily::Tonal},         // 127
    {"MP_calcPixelRGBTransform", MP_KernelFamily::Tonal},          // 128
    {"MP_calcPixelAutoRGBTransform", MP_KernelFamily::Tonal},      // 129
    {"MP_calcPixelRetinex", MP_KernelFamily::Hdr},                 // 130
    {"MP_calcPixelLumRetinex", MP_KernelFamily::Hdr},              // 131
    {"MP_calcPixelHistogramEqualize", MP_KernelFamily::Tonal},     // 132
    {"MP_calcPixelWhitebalance", MP_KernelFamily::Curves},         // 133
    {"MP_calcPixelGradationLagrange", MP_KernelFamily::Curves},    // 134
    {"MP_calcPixelLogGradationLagrange", MP_KernelFamily::Curves}, // 135
    {"MP_calcPixelAdjustLuminance", MP_KernelFamily::Curves},      // 136
    {"MP_calcPixelColorGradation", MP_KernelFamily::Curves},       // 137
    {"MP_calcPixelLogColorGradation", MP_KernelFamily::Curves},    // 138
    {"MP_calcPixelDynamicLuminance", MP_KernelFamily::Tonal},      // 139
    {"MP_calcPixelDoubleDynamicLuminance", MP_KernelFamily::Tonal}, // 140
    {"MP_calcPixelBleachBypass", MP_KernelFamily::Curves},         // 141
    {"MP_calcPixelPosterize", MP_KernelFamily::Artistic},          // 142
    {"MP_calcPixelLightTuner", MP_KernelFamily::Curves},           // 143
    {"MP_calcPixelWaxPaint", MP_KernelFamily::Artistic},           // 144
    {"MP_calcPixelGradientHDSharpen", MP_KernelFamily::Neighbourhood}, // 145
    {"MP_calcPixelGradientSoften", MP_KernelFamily::Neighbourhood}, // 146
    {"MP_calcPixelKirlian", MP_KernelFamily::Detail},              // 147
    {"MP_calcPixelFire", MP_KernelFamily::Detail},                 // 148
    {"MP_calcPixelSmoke", MP_KernelFamily::Detail},                // 149
    {"MP_calcPixelSoftKirlian", MP_KernelFamily::Detail},          // 150
    {"MP_calcPixelFluidKirlian", MP_KernelFamily::Detail},         // 151
    {"MP_calcPixelSoftRelief", MP_KernelFamily::Curves},           // 152
    {"MP_calcPixelOelbild", MP_KernelFamily::Effects},             // 153
    {"MP_calcPixelPaintbrush", MP_KernelFamily::Effects},          // 154
    {"MP_calcPixelAquaPaintbrush", MP_KernelFamily::Effects},      // 155
    {"MP_calcPixelChalkPaint", MP_KernelFamily::Effects},          // 156
    {"MP_calcPixelPlastics", MP_KernelFamily::Artistic},           // 157
    {"MP_calcPixelAddReflector", MP_KernelFamily::Curves},         // 158
    {"MP_calcPixelUnderWater", MP_KernelFamily::Artistic},         // 159
    {"MP_calcPixelColorSolarize", MP_KernelFamily::Artistic},      // 160
    {"MP_calcPixelGreyscale", MP_KernelFamily::Tonal},             // 161
    {"MP_calcPixelColorFilter", MP_KernelFamily::Tonal},           // 162
    {"MP_calcPixelNegative", MP_KernelFamily::Curves},             // 163
    {"MP_calcPixelGammaColor", MP_KernelFamily::Curves},           // 164
    {"MP_calcPixelSigmoidColor", MP_KernelFamily::Curves},         // 165
    {"MP_calcPixelSepia", MP_KernelFamily::Curves},                // 166
    {"MP_calcPixelColorBalance", MP_KernelFamily::Curves},         // 167
    {"MP_calcPixelColorExchange", MP_KernelFamily::Curves},        // 168
    {"MP_calcPixelColorPalette", MP_KernelFamily::Curves},         // 169
    {"MP_calcPixelColorSpectrum", MP_KernelFamily::Curves},        // 170
    {"MP_calcPixelMandelbrot", MP_KernelFamily::Artistic},         // 171
    {"MP_calcPixelC64", MP_KernelFamily::Artistic},                // 172
    {"MP_calcPixelHalftone", MP_KernelFamily::Artistic},           // 173
    {"MP_calcPixelPainting", MP_KernelFamily::Effects},            // 174
    {"MP_calcPixelBubble", MP_KernelFamily::Artistic},             // 175
    {"MP_calcPixelAirbag", MP_KernelFamily::Artistic},             // 176
    {"MP_calcPixelRotate", MP_KernelFamily::Artistic},             // 177
    {"MP_calcPixelChromaticZoom", MP_KernelFamily::Curves},        // 178
    {"MP_calcPixelKaleidoskop", MP_KernelFamily::Artistic},        // 179
    {"MP_calcPixelAddFrame", MP_KernelFamily::Artistic},           // 180
    {"MP_calcPixelTrapez", MP_KernelFamily::Artistic},             // 181
    {"MP_calcPixelOffset", MP_KernelFamily::Artistic},             // 182
    {"MP_calcPixelPerspective", MP_KernelFamily::Artistic},        // 183
    {"MP_calcPixelHorizon", MP_KernelFamily::Artistic},            // 184
    {"MP_calcPixelPointilize", MP_KernelFamily::Artistic},         // 185
    {"MP_calcPixelDissolve", MP_KernelFamily::Artistic},           // 186
    {"MP_calcPixelHorMirror", MP_KernelFamily::Artistic},          // 187
    {"MP_calcPixelVerMirror", MP_KernelFamily::Artistic},          // 188
    {"MP_calcPixelTwirl", MP_KernelFamily::Artistic},              // 189
    {"MP_calcPixelMagnet", MP_KernelFamily::Artistic},             // 190
    {"MP_calcPixelWarp", MP_KernelFamily::Artistic},               // 191
    {"MP_calcPixelDirBlur", MP_KernelFamily::Curves},              // 192
    {"MP_calcPixelHorBlur", MP_KernelFamily::Curves},              // 193
    {"MP_calcPixelVerBlur", MP_KernelFamily::Curves},              // 194
    {"MP_calcPixelDirSharpen", MP_KernelFamily::Curves},           // 195
    {"MP_calcPixelGradientSharpen", MP_KernelFamily::Detail},      // 196
    {"MP_calcPixelKernelSharpen", MP_KernelFamily::Detail},        // 197
    {"MP_calcPixelKernelRGBSharpen", MP_KernelFamily::Detail},     // 198
    {"MP_calcPixelRadialBlur", MP_KernelFamily::Curves},           // 199
    {"MP_calcPixelWaveDistort", MP_KernelFamily::Artistic},        // 200
    {"MP_calcPixelBorder", MP_KernelFamily::Artistic},             // 201
    {"MP_calcPixelColorSpaceConversion", MP_KernelFamily::Curves}, // 202
    {"MP_calcPixelSinCity", MP_KernelFamily::Curves},              // 203
    {"MP_calcPixelInvSinCity", MP_KernelFamily::Curves},           // 204
    {"MP_calcPixelStars", MP_KernelFamily::Effects},               // 205
    {"MP_calcPixelOrnament", MP_KernelFamily::Artistic},           // 206
    {"MP_calcPixelReflection", MP_KernelFamily::Effects},          // 207
    {"MP_calcPixelMoon", MP_KernelFamily::Effects},                // 208
    {"MP_calcPixelGlasStruct", MP_KernelFamily::Artistic},         // 209
    {"MP_calcPixelCubify", MP_KernelFamily::Artistic},             // 210
    {"MP_calcPixelLightBorder", MP_KernelFamily::Effects},         // 211
    {"MP_calcPixelFaultExposure", MP_KernelFamily::Effects},       // 212
    {"MP_calcPixelStructureTone", MP_KernelFamily::Effects},       // 213
    {"MP_calcPixelStructureDust", MP_KernelFamily::Effects},       // 214
    {"MP_calcPixelStructureLight", MP_KernelFamily::Effects},      // 215
    {"MP_calcPixelStructureGlow", MP_KernelFamily::Effects},       // 216
    {"MP_calcPixelStructureSpot", MP_KernelFamily::Effects},       // 217
    {"MP_calcPixelStructureFirework", MP_KernelFamily::Effects},   // 218
    {"MP_calcPixelStructureDouble", MP_KernelFamily::Effects},     // 219
    {"MP_calcPixelStructureFilmframe", MP_KernelFamily::Effects},  // 220
    {"MP_calcPixelStructureProjection", MP_KernelFamily::Effects}, // 221
    {"MP_calcPixelStructureVignette", MP_KernelFamily::Effects},   // 222
    {"MP_calcPixelStructureCloth", MP_KernelFamily::Effects},      // 223
    {"MP_calcPixelStructureLinen", MP_KernelFamily::Effects},      // 224
    {"MP_calcPixelStructureCrack", MP_KernelFamily::Effects},      // 225
    {"MP_calcPixelStructureStone", MP_KernelFamily::Effects},      // 226
    {"MP_calcPixelStructurePaper", MP_KernelFamily::Effects},      // 227
    {"MP_calcPixelStructureMetal", MP_KernelFamily::Effects},      // 228
    {"MP_calcPixelStructureWave", MP_KernelFamily::Effects},       // 229
    {"MP_calcPixelStructurePuzzle", MP_KernelFamily::Effects},     // 230
    {"MP_calcPixelFlags", MP_KernelFamily::Artistic},              // 231
    {"MP_calcPixelMotiv", MP_KernelFamily::Artistic},              // 232
    {"MP_calcPixelHWMotiv", MP_KernelFamily::Artistic},            // 233
    {"MP_calcPixelTessaro", MP_KernelFamily::Artistic},            // 234, served by MP_MT_calcPixelBlackWhite
    {"MP_calcPixelLensFlare", MP_KernelFamily::Effects},           // 235
    {"MP_calcPixelLensGlow", MP_KernelFamily::Effects},            // 236
    {"MP_calcPixelRain", MP_KernelFamily::Effects},                // 237
    {"MP_calcPixelHatching", MP_KernelFamily::Effects},            // 238
    {"MP_calcPixelSnow", MP_KernelFamily::Effects},                // 239
    {"MP_calcPixelAirBubbles", MP_KernelFamily::Artistic},         // 240
    {"MP_calcPixelSoapBubbles", MP_KernelFamily::Artistic},        // 241
    {"MP_calcPixelRegenbogen", MP_KernelFamily::Effects},          // 242
    {"MP_calcPixelPolarLight", MP_KernelFamily::Effects},          // 243
    {"MP_calcPixelPopart", MP_KernelFamily::Artistic},             // 244
    {"MP_calcPixelPsycho", MP_KernelFamily::Artistic},             // 245
    {"MP_calcPixelSoftContrast", MP_KernelFamily::Neighbourhood},  // 246
    {"MP_calcPixelLuminanceContrast", MP_KernelFamily::Neighbourhood}, // 247
    {"MP_calcPixelSoftDetail", MP_KernelFamily::Neighbourhood},    // 248
    {"MP_calcPixelSoftContour", MP_KernelFamily::Neighbourhood},   // 249
    {"MP_calcPixelSoftRGBContrast", MP_KernelFamily::Neighbourhood}, // 250
    {"MP_calcPixelSoftBorderlight", MP_KernelFamily::Neighbourhood}, // 251
    {"MP_calcPixelRemoveArtifacts", MP_KernelFamily::Neighbourhood}, // 252
    {"MP_calcPixelDitherFS", MP_KernelFamily::Neighbourhood},      // 253
    {"MP_calcPixelPolygonize", MP_KernelFamily::Artistic},         // 254
    {"MP_calcPixelpercentbwpoint", MP_KernelFamily::Curves},       // 255
    {"MP_calcPixelErode", MP_KernelFamily::Neighbourhood},         // 256
    {"MP_calcPixelDilate", MP_KernelFamily::Neighbourhood},        // 257
    {"MP_calcPixelDoppler", MP_KernelFamily::Neighbourhood},       // 258
    {"MP_calcPixelRedEyes", MP_KernelFamily::Tonal},               // 259
    {"MP_calcPixelStyleIndianSummer", MP_KernelFamily::Artistic},  // 260
    {"MP_calcPixelStyleButtercream", MP_KernelFamily::Artistic},   // 261
    {"MP_calcPixelStyleHolga", MP_KernelFamily::Artistic},         // 262
    {"MP_calcPixelStyleOrton", MP_KernelFamily::Artistic},         // 263
    {"MP_calcPixelStyleLomo", MP_KernelFamily::Artistic},          // 264
    {"MP_calcPixelStyleDragan", MP_KernelFamily::Artistic},        // 265
    {"MP_calcPixelStyleLithPrint", MP_KernelFamily::Artistic},     // 266
    {"MP_calcPixelStyleInfrared", MP_KernelFamily::Artistic},      // 267
    {"MP_calcPixelStyleHighKey", MP_KernelFamily::Artistic},       // 268
    {"MP_calcPixelStyleLowKey", MP_KernelFamily::Artistic},        // 269
    {"MP_calcPixelFotoMosaik", MP_KernelFamily::Artistic},         // 270
    {"MP_calcPixelThemeMosaik", MP_KernelFamily::Artistic},        // 271
    {"MP_calcPixelStyleCross", MP_KernelFamily::Artistic},         // 272
    {"MP_calcPixelHDRaverage", MP_KernelFamily::Hdr},              // 273
    {"MP_calcPixelFastHDRentropy", MP_KernelFamily::Hdr},          // 274
    {"MP_calcPixelFastHDRdistance", MP_KernelFamily::Hdr},         // 275
    {"MP_calcPixelFastHDRrgrbgb", MP_KernelFamily::Hdr},           // 276
    {"MP_calcPixelHDRlumentropy", MP_KernelFamily::Hdr},           // 277
    {"MP_calcPixelHDRlumrgb", MP_KernelFamily::Hdr},               // 278
    {"MP_calcPixelHDRlinear", MP_KernelFamily::Hdr},               // 279
    {"MP_calcPixelHDRloglinear", MP_KernelFamily::Hdr},            // 280
    {"MP_calcPixelHDRquadriclinear", MP_KernelFamily::Hdr},        // 281
    {"MP_calcPixelHDRsatlig", MP_KernelFamily::Hdr},               // 282
    {"MP_calcPixelFastHDRabsdist", MP_KernelFamily::Hdr},          // 283
    {"MP_calcPixelHDRdetail", MP_KernelFamily::Hdr},               // 284
    {"MP_calcPixelHDRrgbdetail", MP_KernelFamily::Hdr},            // 285
    {"MP_calcPixelFastHDRrgbabsdist", MP_KernelFamily::Hdr},       // 286
    {"MP_calcPixelFastHDRmaxentropy", MP_KernelFamily::Hdr},       // 287
    {"MP_calcPixelHDRfocusstacklin", MP_KernelFamily::Hdr},        // 288
    {"MP_calcPixelHDRfocusstacklum", MP_KernelFamily::Hdr},        // 289
    {"MP_calcPixelHDRfocusstackrgb", MP_KernelFamily::Hdr},        // 290
    {"MP_calcPixelHDRfocusstackvar", MP_KernelFamily::Hdr},        // 291
    {"MP_calcPixelHDRfocusstackmse", MP_KernelFamily::Hdr},        // 292
    {"MP_calcPixelHDRfocusstackmce", MP_KernelFamily::Hdr},        // 293
    {"MP_calcPixelHDRfocusstackpyramidmse", MP_KernelFamily::Hdr}, // 294
    {"MP_calcPixelHDRfocusstackpyramidmce", MP_KernelFamily::Hdr}, // 295
    {"MP_calcPixelHDRfocusstackpyramidrgb", MP_KernelFamily::Hdr}, // 296
    {"MP_calcPixelHDRfocusstackpyramidvar", MP_KernelFamily::Hdr}, // 297
    {"MP_calcPixelHDRlinBlurHorVer", MP_KernelFamily::Hdr},        // 298
};
// std::size derives the count from the table, so the slot array and every bound below follow the
// table. The static_assert then stops the build when an entry is added or removed, until its
// number is changed to match.
constexpr int kKernelCount = int(std::size(kKernelTable));
static_assert(kKernelCount == 298);

// One slot per table entry. No lock: the families fill them at engine initialisation, before any
// operator runs; dispatch only reads them.
MP_DriverFn g_driverSlots[kKernelCount] = {};

// Registrars added before MP_RunDriverRegistrars and not run yet. A function-local static so a registrar
// may be added before main() without depending on the order of static initialisation.
std::vector<MP_DriverRegistrar>& pendingRegistrars()
{
    // Built on the first call. This way the vector exists even when the first push comes from the
    // static initialiser of another translation unit.
    static std::vector<MP_DriverRegistrar> registrars;
    return registrars;
}
// Set only by MP_RunDriverRegistrars and never cleared. It decides whether MP_AddDriverRegistrar
// queues a registrar or runs it at once.
bool g_registrarsRun = false;

// Finds a table index by exact key equality, for registration and lookup. Unlike the matching in
// MP_UI_CalcKernelCPU, a leading part of a key finds nothing here, so MP_RegisterDriver and
// MP_GetDriver need the full key.
int exactIndex(const char* key)
{
    // strcmp must not be given a null pointer, so a null key ends here with -1.
    if (!key) return -1;
    // A linear walk in table order that returns the first equal entry. A key that matches nothing
    // costs all 298 comparisons before returning -1.
    for (int i = 0; i < kKernelCount; ++i)
        if (std::strcmp(kKernelTable[i].key, key) == 0) return i;
    return -1;
}

}  // namespace

// Runs every driver whose table key matches key, in table order, and returns the result of the
// last matched entry. Example: if two entries match, and the first returns an error while the
// second succeeds, the call returns success. width, height, the byte counts and params are passed
// on unchecked.
int MP_UI_CalcKernelCPU(const char* key, int width, int height, unsigned short* src, unsigned short* dst,
                        int srcBytesPerPixel, int dstBytesPerPixel, MP_Params* params, int progressStep,
                        float progressOffset, float progressScale)
{
    // Stored before any check: a caller reading the context after a refused call sees this call's span.
    MP_DriverProgressContext = MP_DriverProgress{progressStep, progressOffset, progressScale};
    // Only key, src and dst are tested. params may be null here and reaches each driver exactly as
    // given.
    if (!key || !src || !dst) return MP_ZEROPOINTER;

    // Measured once and passed to the matcher for each of the 298 entries.
    const size_t length = std::strlen(key);
    // Stays MP_SUCCESS when no entry matches. An unknown key is therefore not reported as an error
    // by this function.
    int result = MP_SUCCESS;
    // Every entry is tested; a match does not end the walk (a leading part runs all its entries).
    for (int i = 0; i < kKernelCount; ++i) {
        // Every entry is tested, even after a match, so each call costs a full walk of the table
        // wherever the key stands in it.
        if (!MP_KernelKeyMatches(kKernelTable[i].key, key, length)) continue;
        // A slot that no registrar filled, or that was emptied by registering nullptr, takes the
        // else branch below.
        const MP_DriverFn driver = g_driverSlots[i];
        if (driver) {
            // An operator's result depends only on its image, its record and the image's settings, never on
            // the seed an earlier operator or a grain dock's draw left behind.
            MP_ResetRandomSeeds();
            // Each matching driver gets the same src, dst and params. Each driver overwrites
            // result, so an earlier entry's error or MP_NODRIVER is replaced when a later entry
            // runs.
            result = driver(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params);
        } else {
            // Its family is not built or not registered: say so rather than pretend the operator ran.
            result = MP_NODRIVER;
            // The line is printed only while log output is on. MP_NODRIVER is stored either way,
            // unless a later matching entry replaces it.
            if (MP_UI_GetLogOutput())
                LogPrintf("MP_UI_CalcKernelCPU: no driver for %s, Err:%d\n", kKernelTable[i].key, MP_NODRIVER);
        }
    }
    return result;
}

// Fills the slot of an exactly matching key and returns true. A null or unknown key changes
// nothing and returns false. A second call for the same key replaces the earlier driver. fn may be
// null, which empties the slot, so dispatch then reports MP_NODRIVER for that entry.
bool MP_RegisterDriver(const char* key, MP_DriverFn fn)
{
    const int index = exactIndex(key);
    if (index < 0) return false;
    // Plain store without a lock. It relies on registration finishing before any operator reads
    // the slots.
    g_driverSlots[index] = fn;
    return true;
}

// Gives the driver stored for an exact key, using the same lookup as MP_RegisterDriver.
MP_DriverFn MP_GetDriver(const char* key)
{
    const int index = exactIndex(key);
    // Null both for a key outside the table and for a key whose slot is still empty. The return
    // value alone does not tell these two cases apart, but MP_GetKernelKey can enumerate the valid
    // keys.
    return index < 0 ? nullptr : g_driverSlots[index];
}

// Queues the registrar before MP_RunDriverRegistrars has run. After that it runs the registrar at
// once on the calling thread, so a family added late still fills its slots. Adding the same
// registrar twice queues it, and runs it, twice.
void MP_AddDriverRegistrar(MP_DriverRegistrar registrar)
{
    // A null registrar is ignored in both phases, so it is never queued and never called.
    if (!registrar) return;
    if (g_registrarsRun)
        registrar();
    else
        pendingRegistrars().push_back(registrar);
}

// Runs the queued registrars once each, in the order they were added.
void MP_RunDriverRegistrars()
{
    g_registrarsRun = true;   // first: a registrar that adds another has it run at once
    // The queue is moved into a local vector, leaving the shared list empty, so a later call runs
    // nothing a second time. Because the flag is already set, a registrar added while this loop
    // runs goes straight to registrar() and not to push_back, and the vector being walked never
    // changes under the loop.
    std::vector<MP_DriverRegistrar> registrars;
    registrars.swap(pendingRegistrars());
    for (const MP_DriverRegistrar registrar : registrars) registrar();
}

// Always 298, the table length. Valid indexes for MP_GetKernelKey and MP_GetKernelFamily are
// 0..297.
int MP_GetKernelKeyCount()
{
    return kKernelCount;
}

const char* MP_GetKernelKey(int index)
{
    // Any index outside 0..297, negatives included, gives null. Otherwise the result is the
    // table's string literal, which lives for the whole program.
    return index >= 0 && index < kKernelCount ? kKernelTable[index].key : nullptr;
}

MP_KernelFamily MP_GetKernelFamily(int index)
{
    // An index outside 0..297 gives MP_KernelFamily::None. No table entry uses None, so a None
    // result means the index was out of range.
    return index >= 0 && index < kKernelCount ? kKernelTable[index].family : MP_KernelFamily::None;
}
