/*
 * Tests the kernel trait queries that take a kernel name: whether a parameter record leaves an
 * operator with nothing to do, how wide a border it needs, its table indices and classes, and
 * whether it must run on the CPU. MP_isCPUOnlyKernel also reads two global settings, the
 * forced-CPU flags and the variant option word. The KernelTraits fixture saves those settings,
 * clears them for each test and restores them afterwards. Tests declared with plain TEST do not
 * touch them. The key lookups are case-sensitive, and a null or unknown key gets fixed default
 * answers. The counts over the whole dispatch table fix the size of each category.
 */
#include "kernel_traits.h"

#include "dispatch.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// The keys of the kernel speed comparison, in the order of its settings file.
const char* const kForcedCpuKeys[] = {
    "MP_calcPixelReExposePicture", "MP_calcPixelSyntheticExposePicture", "MP_calcPixelColorIntensity",
    "MP_calcPixelDeNoiseMedian",   "MP_calcPixelSharpen",                "MP_calcPixelColorSpaceConversion",
    "MP_calcPixelDeNoiseLumHD",    "MP_calcPixelHDLumSharpen",           "MP_calcPixelHDRlumentropy",
    "MP_calcPixelHDRlumrgb",       "MP_calcPixelHDRlinear",              "MP_calcPixelHDRloglinear",
    "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig",
};

// Puts the forced-CPU flags and the variant option word back as they were.
class KernelTraits : public ::testing::Test {
protected:
    // Saves each flag before clearing it, so every test starts with all flags off and variant word
    // 0. ForcedCpuFlagsDecideTheirKeys checks this state first.
    void SetUp() override
    {
        for (size_t i = 0; i < std::size(kForcedCpuKeys); ++i) {
            m_flags[i] = MP_GetKernelForceCPU(kForcedCpuKeys[i]);
            MP_SetKernelForceCPU(kForcedCpuKeys[i], 0);
        }
        m_variant = MP_UI_GetVariantOptions();
        MP_UI_SetVariantOptions(0);
    }
    // Restores the flags and the word, so tests that run later in the same process see the
    // settings they had before this test.
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(kForcedCpuKeys); ++i) MP_SetKernelForceCPU(kForcedCpuKeys[i], m_flags[i]);
        MP_UI_SetVariantOptions(m_variant);
    }

private:
    // Holds one saved flag per key, at the same index as the key in kForcedCpuKeys.
    std::array<int, std::size(kForcedCpuKeys)> m_flags{};
    int m_variant = 0;
};

// Each case gets a fresh record, so fields set by one case's fill cannot carry into the next case.
std::unique_ptr<MP_Params> zeroRecord()
{
    return std::make_unique<MP_Params>();   // value-initialised: every field 0
}

// fill sets only the fields a case needs on a zeroed record. An expected value of 1 means the
// operator runs, and 0 means it is skipped as a no-op.
struct ActiveCase {
    const char* what;
    const char* key;
    void (*fill)(MP_Params&);
    int expected;
};

TEST(KernelActive, NeutralRecordsMakeTheOperatorANoOp)
{
    // Most cases come in pairs: one neutral record and one nudged just past the neutral band.
    // Sharpen with both rows at 0.001 is neutral, so the threshold includes its own value, while
    // 0.0011 makes Sharpen active. LightShadow at 0.999/0.499/0.501 still counts as neutral, but
    // shadows at 0.502 make it active.
    const ActiveCase cases[] = {
        {"Sharpen at the threshold 0.001f itself", "MP_calcPixelSharpen",
         [](MP_Params& r) { r.p[0][0] = 0.001f; r.p[2][0] = 0.001f; }, 0},
        {"Sharpen with a layer opacity just above it", "MP_calcPixelSharpen",
         [](MP_Params& r) { r.p[0][0] = 0.001f; r.p[2][0] = 0.0011f; }, 1},
        {"LightShadow neutral", "MP_calcPixelLightShadow",
         [](MP_Params& r) { r.p[0][0] = 1; r.p[2][0] = 0.5f; r.p[3][0] = 0.5f; }, 0},
        {"LightShadow with shadows moved to 0.502", "MP_calcPixelLightShadow",
         [](MP_Params& r) { r.p[0][0] = 1; r.p[2][0] = 0.502f; r.p[3][0] = 0.5f; }, 1},
        {"LightShadow about 0.5 includes 0.499f", "MP_calcPixelLightShadow",
         [](MP_Params& r) { r.p[0][0] = 0.999f; r.p[2][0] = 0.499f; r.p[3][0] = 0.501f; }, 0},
        {"ColorTemperature at its neutral position", "MP_calcPixelColorTemperature",
         [](MP_Params& r) { r.p[0][0] = 0.3538f; }, 0},
        {"ColorTemperature moved", "MP_calcPixelColorTemperature", [](MP_Params& r) { r.p[0][0] = 0.36f; }, 1},
        {"Whitebalance with a grey colour", "MP_calcPixelWhitebalance",
         [](MP_Params& r) { r.p[0][2] = r.p[0][3] = r.p[0][4] = 0.7f; }, 0},
        {"Whitebalance with a tinted colour", "MP_calcPixelWhitebalance",
         [](MP_Params& r) { r.p[0][2] = r.p[0][3] = 0.7f; r.p[0][4] = 0.71f; }, 1},
        {"GradationLagrange with the points on the diagonal", "MP_calcPixelGradationLagrange",
         [](MP_Params& r) {
             // Puts the six points at (0,0), (0.2,0.2) up to (1,1), all on the identity diagonal.
             for (int i = 0; i < 6; ++i) r.p[0][2 * i] = r.p[0][2 * i + 1] = 0.2f * i;
         },
         0},
        {"GradationLagrange with the last point off it", "MP_calcPixelGradationLagrange",
         [](MP_Params& r) {
             for (int i = 0; i < 6; ++i) r.p[0][2 * i] = r.p[0][2 * i + 1] = 0.2f * i;
             // Moves only the y value of the last point, from 1 to 0.9.
             r.p[0][11] = 0.9f;
         },
         1},
        {"Greyscale always runs, zero record", "MP_calcPixelGreyscale", [](MP_Params&) {}, 1},
        {"Greyscale always runs, neutral-looking record", "MP_calcPixelGreyscale",
         [](MP_Params& r) { for (int k = 0; k < 11; ++k) r.p[k][0] = 0.5f; }, 1},
        {"ColorMix needs p_0 at most 0, not 0.001", "MP_calcPixelColorMix",
         [](MP_Params& r) { r.p[0][0] = 0.0005f; }, 1},
        {"ColorMix at 0", "MP_calcPixelColorMix", [](MP_Params&) {}, 0},
        {"ColorPalette with rows 0..7 at 0.5", "MP_calcPixelColorPalette",
         [](MP_Params& r) { for (int k = 0; k < 8; ++k) r.p[k][0] = 0.5f; }, 0},
        {"ColorPalette with row 7 moved", "MP_calcPixelColorPalette",
         [](MP_Params& r) { for (int k = 0; k < 8; ++k) r.p[k][0] = 0.5f; r.p[7][0] = 0.6f; }, 1},
        {"BWcorrection within 0.4999..0.5001", "MP_calcPixelBWcorrection",
         [](MP_Params& r) { for (int k = 0; k < 8; ++k) r.p[k][0] = 0.5001f; }, 0},
        {"BWcorrection just outside", "MP_calcPixelBWcorrection",
         [](MP_Params& r) { for (int k = 0; k < 8; ++k) r.p[k][0] = 0.5f; r.p[4][0] = 0.5003f; }, 1},
        {"HueExpose with opacity row 6 up", "MP_calcPixelHueExpose",
         [](MP_Params& r) { for (int k = 0; k < 6; ++k) r.p[k][0] = 0.5f; r.p[6][0] = 0.01f; }, 1},
        {"ColorContrast neutral", "MP_calcPixelColorContrast", [](MP_Params& r) { r.p[1][0] = 0.25f; }, 0},
        {"LocalContrast moved", "MP_calcPixelLocalContrast", [](MP_Params& r) { r.p[1][0] = 0.5f; }, 1},
        {"SoftRGBContrast neutral at 0", "MP_calcPixelSoftRGBContrast", [](MP_Params&) {}, 0},
        {"SoftDetail neutral at 0.5", "MP_calcPixelSoftDetail", [](MP_Params& r) { r.p[1][0] = 0.5f; }, 0},
        {"manualbwpoint neutral", "MP_calcPixelmanualbwpoint", [](MP_Params& r) { r.p[1][0] = 1.0f; }, 0},
        {"a key in another case is active", "MP_calcPixelsharpen", [](MP_Params&) {}, 1},
    };
    // SCOPED_TRACE attaches the case text to any failure inside the loop, because every case runs
    // through the same EXPECT.
    for (const ActiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = zeroRecord();
        c.fill(*record);
        EXPECT_EQ(MP_isKernelActive(c.key, record.get()), c.expected);
    }
    auto record = zeroRecord();
    // A null record or a null key both answer 1, so a missing input never causes an operator to be
    // skipped.
    EXPECT_EQ(MP_isKernelActive("MP_calcPixelSharpen", nullptr), 1);
    EXPECT_EQ(MP_isKernelActive(nullptr, record.get()), 1);
}

// p0 goes into p[0][0] and psf into previewscalingfactor. All other fields stay zero.
struct BorderCase {
    const char* what;
    const char* key;
    float p0, psf;
    int expected;
};

// The expected borders are products taken in double and truncated toward zero. For example, 0.5 *
// 500 * 0.5 gives 125, 0.5 * 50 * 0.5 gives 12.5 and becomes 12, and -12.7 becomes -12. Keys with
// no entry answer 500. A non-finite product answers 0. Products beyond the int range are held at
// INT_MAX or INT_MIN. 2147483520 is 2^31 - 128, the largest float below 2^31, so it converts
// exactly.
TEST(KernelBorder, ProductsInDoubleTruncatedTowardZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const BorderCase cases[] = {
        {"LocalContrast p_0 * 500 * psf", "MP_calcPixelLocalContrast", 0.5f, 0.5f, 125},
        {"in double, 0.01f * 500 * 0.2f is 0.99999999 (single precision would give 1)", "MP_calcPixelLocalContrast",
         0.01f, 0.2f, 0},
        {"ChromaticAberration p_0 * 30 * psf", "MP_calcPixelChromaticAberration", 1.0f, 1.0f, 30},
        {"DeNoiseColor p_0 * 50 / 3 * psf", "MP_calcPixelDeNoiseColor", 0.3f, 1.0f, 5},
        {"HDRlinBlurHorVer p_0", "MP_calcPixelHDRlinBlurHorVer", 12.7f, 1.0f, 12},
        {"HDRlinBlurHorVer negative p_0 truncates toward zero", "MP_calcPixelHDRlinBlurHorVer", -12.7f, 1.0f, -12},
        {"HDRlinear p_0 * 50 * psf, 12.5 cut", "MP_calcPixelHDRlinear", 0.5f, 0.5f, 12},
        {"RadialBlur p_0 * 200 * psf", "MP_calcPixelRadialBlur", 0.5f, 1.0f, 100},
        {"StyleOrton 100 * psf", "MP_calcPixelStyleOrton", 0.9f, 0.5f, 50},
        {"Paintbrush 5 * 0.7f = 3.49999...", "MP_calcPixelPaintbrush", 0.0f, 0.7f, 3},
        {"StyleIndianSummer 500 * psf", "MP_calcPixelStyleIndianSummer", 0.0f, 1.0f, 500},
        {"GradationLagrange has no entry", "MP_calcPixelGradationLagrange", 0.5f, 0.5f, 500},
        {"ManualRGBpoint", "MP_calcPixelManualRGBpoint", 0.5f, 0.5f, 0},
        {"BokehBlur", "MP_calcPixelBokehBlur", 0.5f, 0.5f, 256},
        {"Erode", "MP_calcPixelErode", 0.5f, 0.5f, 10},
        {"Sharpen", "MP_calcPixelSharpen", 0.5f, 0.5f, 1},
        {"U2HDLumSharpen", "MP_calcPixelU2HDLumSharpen", 0.5f, 0.5f, 100},
        {"a key in another case", "MP_calcPixelerode", 0.5f, 0.5f, 500},
        {"3-D keys are not in the border list", "MP_calcPixel3dshowz", 0.5f, 0.5f, 500},
        // p_0 comes from preset files: no value may make the int conversion undefined.
        {"NaN p_0 gives no border", "MP_calcPixelLocalContrast", std::nanf(""), 1.0f, 0},
        {"infinite p_0 gives no border", "MP_calcPixelLocalContrast", inf, 1.0f, 0},
        {"infinity times zero psf gives no border", "MP_calcPixelLocalContrast", inf, 0.0f, 0},
        {"huge p_0 held at INT_MAX", "MP_calcPixelLocalContrast", 1e30f, 1.0f, INT_MAX},
        {"huge negative p_0 held at INT_MIN", "MP_calcPixelLocalContrast", -1e30f, 1.0f, INT_MIN},
        {"p_0 just beyond the int range", "MP_calcPixelHDRlinBlurHorVer", 3e9f, 1.0f, INT_MAX},
        {"a product of 2^31 - 128 still fits", "MP_calcPixelHDRlinBlurHorVer", 2147483520.0f, 1.0f, 2147483520},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = zeroRecord();
        record->p[0][0] = c.p0;
        record->previewscalingfactor = c.psf;
        EXPECT_EQ(MP_getKernelBorder(c.key, record.get()), c.expected);
    }
    auto record = zeroRecord();
    // A null record or a null key falls back to 500, the same value as a key with no entry.
    EXPECT_EQ(MP_getKernelBorder("MP_calcPixelErode", nullptr), 500);
    EXPECT_EQ(MP_getKernelBorder(nullptr, record.get()), 500);
}

struct KeyCase {
    const char* what;
    int (*trait)(const char*);
    const char* key;
    int expected;
};

// Wraps the unsigned result in a function of type int(const char*), so it fits the trait pointer
// in KeyCase.
int cpuOnly(const char* key)
{
    return static_cast<int>(MP_isCPUOnlyKernel(key));
}

TEST_F(KernelTraits, KeyTablesAnswerEachKey)
{
    // Each row fixes one table answer. For the index lookups, -1 means the key has no entry. The
    // ImageBloom and TMintense rows expect 0 because the fixture has set the variant word to 0.
    const KeyCase cases[] = {
        {"geometry Mandelbrot", MP_getKernelGeometryIdx, "MP_calcPixelMandelbrot", 6},
        {"geometry Greyscale", MP_getKernelGeometryIdx, "MP_calcPixelGreyscale", 7},
        {"geometry RGBTransform", MP_getKernelGeometryIdx, "MP_calcPixelRGBTransform", 10},
        {"geometry stone: the row its driver prepares", MP_getKernelGeometryIdx, "MP_calcPixelStructureStone", 7},
        {"geometry MaskRemove", MP_getKernelGeometryIdx, "MP_calcPixelMaskRemove", 1},
        {"geometry 3-D key outside the dispatch table", MP_getKernelGeometryIdx, "MP_calcPixel3dshowz", 2},
        {"geometry 3-D rotation", MP_getKernelGeometryIdx, "MP_calcPixel3drotation", 9},
        {"geometry bwpoint has none", MP_getKernelGeometryIdx, "MP_calcPixelbwpoint", -1},
        {"geometry RAW pre-pass has none", MP_getKernelGeometryIdx, "MP_calcPixelCombinedPrePass", -1},
        {"geometry focus stack has none", MP_getKernelGeometryIdx, "MP_calcPixelHDRfocusstackmce", -1},
        {"spline GradationLagrange", MP_getKernelSplineIdx, "MP_calcPixelGradationLagrange", 0},
        {"spline Greyscale", MP_getKernelSplineIdx, "MP_calcPixelGreyscale", -1},
        {"spline MaskLocalContrast", MP_getKernelSplineIdx, "MP_calcPixelMaskLocalContrast", 2},
        {"spline Sharpen", MP_getKernelSplineIdx, "MP_calcPixelSharpen", 1},
        {"spline GradientSoften", MP_getKernelSplineIdx, "MP_calcPixelGradientSoften", 4},
        {"spline StructureDouble", MP_getKernelSplineIdx, "MP_calcPixelStructureDouble", 5},
        {"spline StructureGlow", MP_getKernelSplineIdx, "MP_calcPixelStructureGlow", 7},
        {"spline MaskGradation has none", MP_getKernelSplineIdx, "MP_calcPixelMaskGradation", -1},
        {"class LightShadow", MP_getKernelFilterClass, "MP_calcPixelLightShadow", 1},
        {"class SoftDetail", MP_getKernelFilterClass, "MP_calcPixelSoftDetail", 1},
        {"class Greyscale", MP_getKernelFilterClass, "MP_calcPixelGreyscale", 2},
        {"class RedEyes", MP_getKernelFilterClass, "MP_calcPixelRedEyes", 2},
        {"class Mandelbrot", MP_getKernelFilterClass, "MP_calcPixelMandelbrot", 3},
        {"whole image RAWGeometry", MP_isKernelWholeImage, "MP_calcPixelRAWGeometry", 1},
        {"whole image LightPaint", MP_isKernelWholeImage, "MP_calcPixelLightPaint", 1},
        {"whole image Greyscale", MP_isKernelWholeImage, "MP_calcPixelGreyscale", 0},
        {"mask MaskGradation", MP_isMaskKernel, "MP_calcPixelMaskGradation", 1},
        {"mask MaskDeNoiseLumHD is a denoiser", MP_isMaskKernel, "MP_calcPixelMaskDeNoiseLumHD", 0},
        {"tone mapping LumRetinex", MP_isTMKernel, "MP_calcPixelLumRetinex", 1},
        {"tone mapping TMintense", MP_isTMKernel, "MP_calcPixelTMintense", 1},
        {"tone mapping Greyscale", MP_isTMKernel, "MP_calcPixelGreyscale", 0},
        {"blend OriginalBlend", MP_isOriginalBlendKernel, "MP_calcPixelOriginalBlend", 1},
        {"blend DeNoiseRecover", MP_isOriginalBlendKernel, "MP_calcPixelDeNoiseRecover", 1},
        {"blend DeNoiseFlatten", MP_isOriginalBlendKernel, "MP_calcPixelDeNoiseFlatten", 0},
        {"CPU-only ChromaticAberration", cpuOnly, "MP_calcPixelChromaticAberration", 0},
        {"CPU-only Greyscale", cpuOnly, "MP_calcPixelGreyscale", 1},
        {"CPU-only Warp", cpuOnly, "MP_calcPixelWarp", 0},
        {"CPU-only HDRfocusstackmce", cpuOnly, "MP_calcPixelHDRfocusstackmce", 0},
        {"CPU-only HDRfocusstackpyramidmse", cpuOnly, "MP_calcPixelHDRfocusstackpyramidmse", 1},
        {"CPU-only 3-D key outside the dispatch table", cpuOnly, "MP_calcPixel3dshowz", 0},
        {"CPU-only ImageBloom with variant word 0", cpuOnly, "MP_calcPixelImageBloom", 0},
        {"CPU-only TMintense with variant word 0", cpuOnly, "MP_calcPixelTMintense", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.trait(c.key), c.expected);
    }
    // These are exact float comparisons: 0.9f is the reduced factor and 1.0f is the default for
    // other keys.
    EXPECT_EQ(MP_getKernelLoopstepFactor("MP_calcPixelTMfattal"), 0.9f);
    EXPECT_EQ(MP_getKernelLoopstepFactor("MP_calcPixelTMiterbrillance"), 0.9f);
    EXPECT_EQ(MP_getKernelLoopstepFactor("MP_calcPixelTMsigmoid"), 1.0f);
    EXPECT_EQ(MP_getKernelLoopstepFactor("MP_calcPixelTMintense"), 1.0f);
}

TEST_F(KernelTraits, VariantWordDecidesForImageBloomAndTMintense)
{
    // Variant words 1 and 5 make both keys CPU-only, while 0 and -1 do not. ChromaticAberration
    // and Greyscale give the same answer whatever the word is.
    const std::pair<int, unsigned> words[] = {{1, 1u}, {5, 1u}, {0, 0u}, {-1, 0u}};
    for (const auto& [word, expected] : words) {
        SCOPED_TRACE(word);
        MP_UI_SetVariantOptions(word);
        EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelImageBloom"), expected);
        EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelTMintense"), expected);
        EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelChromaticAberration"), 0u);
        EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelGreyscale"), 1u);
    }
}

TEST_F(KernelTraits, ForcedCpuFlagsDecideTheirKeys)
{
    // Confirms that SetUp cleared every flag before the checks that follow.
    for (const char* key : kForcedCpuKeys) EXPECT_EQ(MP_GetKernelForceCPU(key), 0) << key;
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseLumHD"), 0u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDRlinear"), 0u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDLumSharpen"), 0u);
    // Their flags are read, then a later entry puts these three on the CPU regardless.
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseLumIterHD"), 1u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelColorIntensity"), 1u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelSharpen"), 1u);

    // Setting one flag moves only its own key: HDLumSharpen stays off until its own flag is set.
    MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumHD", 1);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelDeNoiseLumHD"), 1);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseLumHD"), 1u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDLumSharpen"), 0u) << "HDLumSharpen has a flag of its own";

    MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", 1);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDLumSharpen"), 1u);
    MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumHD", 0);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelDeNoiseLumHD"), 0u);
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDLumSharpen"), 1u);

    // Every one of the twelve flag-only keys follows its own flag, and no other key moves with it.
    const char* const flagOnly[] = {
        "MP_calcPixelReExposePicture", "MP_calcPixelSyntheticExposePicture", "MP_calcPixelDeNoiseMedian",
        "MP_calcPixelColorSpaceConversion", "MP_calcPixelHDRlumentropy", "MP_calcPixelHDRlumrgb",
        "MP_calcPixelHDRlinear", "MP_calcPixelHDRloglinear", "MP_calcPixelHDRquadriclinear",
        "MP_calcPixelHDRsatlig"};
    // Clears HDLumSharpen again, so during the loop the only flag set is the one for the current
    // key.
    MP_SetKernelForceCPU("MP_calcPixelHDLumSharpen", 0);
    for (const char* key : flagOnly) {
        SCOPED_TRACE(key);
        MP_SetKernelForceCPU(key, 1);
        EXPECT_EQ(MP_isCPUOnlyKernel(key), 1u);
        int onCpu = 0;
        // 268 is the 267 CPU-only keys counted with all flags off in CountsOverTheDispatchTable,
        // plus the single flagged key. This shows that no other key changes with that flag.
        for (int i = 0; i < MP_GetKernelKeyCount(); ++i) onCpu += MP_isCPUOnlyKernel(MP_GetKernelKey(i)) != 0;
        EXPECT_EQ(onCpu, 268);
        MP_SetKernelForceCPU(key, 0);
        EXPECT_EQ(MP_isCPUOnlyKernel(key), 0u);
    }

    // Only the fourteen keys have a flag.
    MP_SetKernelForceCPU("MP_calcPixelDeNoiseLumIterHD", 1);
    MP_SetKernelForceCPU("MP_calcPixelGreyscale", 1);
    MP_SetKernelForceCPU("MP_calcPixelDeNoise", 1);
    MP_SetKernelForceCPU(nullptr, 1);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelDeNoiseLumIterHD"), 0);
    EXPECT_EQ(MP_GetKernelForceCPU("MP_calcPixelGreyscale"), 0);
    EXPECT_EQ(MP_GetKernelForceCPU(nullptr), 0);
    for (const char* key : kForcedCpuKeys) EXPECT_EQ(MP_GetKernelForceCPU(key), 0) << key;
}

// Counts every key returned by MP_GetKernelKey over the whole table. The three class counts add up
// to 52 + 75 + 171 = 298. Because the ASSERT keeps each class between 1 and 3, that sum is the
// number of keys.
TEST_F(KernelTraits, CountsOverTheDispatchTable)
{
    auto record = zeroRecord();
    // No border form gives 500 for these, so 500 means "no entry".
    record->p[0][0] = 0.3f;
    record->previewscalingfactor = 0.3f;
    int whole = 0, cpu = 0, mask = 0, tm = 0, blend = 0, reduced = 0, withoutBorder = 0;
    // Indexed directly by class value, so slot 0 is never used.
    std::array<int, 4> classes{};
    std::string noBorder;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) {
        const char* key = MP_GetKernelKey(i);
        whole += MP_isKernelWholeImage(key);
        cpu += MP_isCPUOnlyKernel(key) != 0;
        mask += MP_isMaskKernel(key);
        tm += MP_isTMKernel(key);
        blend += MP_isOriginalBlendKernel(key);
        reduced += MP_getKernelLoopstepFactor(key) == 0.9f;
        const int filterClass = MP_getKernelFilterClass(key);
        ASSERT_TRUE(filterClass >= 1 && filterClass <= 3) << key;
        ++classes[filterClass];
        if (MP_getKernelBorder(key, record.get()) == 500) {
            ++withoutBorder;
            // Keeps the last key that answered 500. Since exactly one key does, the check below
            // names that key.
            noBorder = key;
        }
    }
    EXPECT_EQ(whole, 54);
    EXPECT_EQ(cpu, 267);
    EXPECT_EQ(mask, 14);
    EXPECT_EQ(tm, 14);
    EXPECT_EQ(blend, 2);
    EXPECT_EQ(reduced, 10);
    EXPECT_EQ(classes[1], 52);
    EXPECT_EQ(classes[2], 75);
    EXPECT_EQ(classes[3], 171);
    EXPECT_EQ(withoutBorder, 1);
    EXPECT_EQ(noBorder, "MP_calcPixelGradationLagrange");
}

// Keys that differ only in case, including the lowercase prefix, and the null key all get the
// defaults: active, in no category, border 500, indices -1, loop-step factor 1 and filter class 3.
TEST_F(KernelTraits, OtherCaseAndNullKeysGetTheDefaults)
{
    auto record = zeroRecord();
    for (const char* key : {"MP_calcPixelgreyscale", "MP_calcPixelTmfattal", "MP_calcPixelmaskRemove",
                            "MP_calcPixelBwpoint", "MP_calcPixelORIGINALBLEND", "mp_calcPixelRotate",
                            static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(key ? key : "(null)");
        EXPECT_EQ(MP_isKernelActive(key, record.get()), 1);
        EXPECT_EQ(MP_isKernelWholeImage(key), 0);
        EXPECT_EQ(MP_isCPUOnlyKernel(key), 0u);
        EXPECT_EQ(MP_isMaskKernel(key), 0);
        EXPECT_EQ(MP_isTMKernel(key), 0);
        EXPECT_EQ(MP_isOriginalBlendKernel(key), 0);
        EXPECT_EQ(MP_getKernelBorder(key, record.get()), 500);
        EXPECT_EQ(MP_getKernelSplineIdx(key), -1);
        EXPECT_EQ(MP_getKernelGeometryIdx(key), -1);
        EXPECT_EQ(MP_getKernelLoopstepFactor(key), 1.0f);
        EXPECT_EQ(MP_getKernelFilterClass(key), 3);
    }
}

}  // namespace
