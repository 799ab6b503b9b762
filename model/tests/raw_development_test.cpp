// The RAW development: which operators the development values run and with which records, the frame
// around the chain, the lens geometry on masks and the development of a whole series.

#include "exposure_series.h"
#include "model_test_fixture.h"
#include "raw_chain.h"
#include "series_test_support.h"

#include "common/options_window_services.h"
#include "common/painter_mask_set.h"
#include "engine_test_support.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_state.h"
#include "operator_families.h"
#include "progress.h"
#include "resampling.h"
#include "statistics.h"
#include "values/raw_module_data.h"
#include "values/raw_value_descs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <thread>
#include <vector>

namespace {

using V = SRawModuleData;

// Built once, on first call; the container is static too, so it outlives every use of the defaults
// made from it.
const SRawModuleData& Defaults()
{
    static CRawModuleValueContainer container;
    static const SRawModuleData defaults = BuildDefaults(container);
    return defaults;
}

// One float value of the RAW module and the number it is set to.
struct Setting
{
    V::EValueFloat value;
    float to;
};

// Copies the defaults and applies the settings in list order, so a repeated value takes its last
// number; both flags are then always written, so With({}, true) is the defaults with autofit on
// and panorama off.
SRawModuleData With(std::initializer_list<Setting> settings, bool autofit = false, bool panorama = false)
{
    SRawModuleData data = Defaults();
    for (const Setting& s : settings) *data.GetValue(s.value) = s.to;
    *data.GetFlag(V::eDISTORTION_AUTOFIT) = autofit ? 1 : 0;
    *data.GetFlag(V::ePANORAMA_MODE) = panorama ? 1 : 0;
    return data;
}

// Plans over the whole progress window 0 .. 1 and keeps only the operator keys, in chain order.
std::vector<std::string> PlanKeys(const SRawModuleData& values)
{
    std::vector<std::string> keys;
    for (const SRawChainStep& s : BuildRawChainPlan(values, 0.0f, 1.0f)) keys.push_back(s.key);
    return keys;
}

// Deterministic per seed: a linear congruential step, with x >> 16 taken modulo 48000, keeps every
// sample in 8000 .. 55999, away from both ends of the 16-bit range.
std::vector<unsigned short> Noise(int w, int h, unsigned seed = 7)
{
    std::vector<unsigned short> image(std::size_t(w) * h * 3);
    unsigned x = seed;
    for (unsigned short& s : image) {
        x = x * 1103515245u + 12345u;
        s = static_cast<unsigned short>(8000 + (x >> 16) % 48000);
    }
    return image;
}

// Counts the luminance-weight pushes the chain makes into the engine.
class CountingOptions : public OptionsWindowServices
{
public:
    // Registers itself as the options-window instance for its lifetime, so the chain's
    // ApplyLuminanceWeights calls land here; the destructor unregisters it.
    CountingOptions() { setInstance(this); }
    ~CountingOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
    void ApplyLuminanceWeights() override { ++pushes; }
    int pushes = 0;
};

// A kernel runner that stands in for one key: it records the run and writes a known result; other keys
// are recorded and left alone.
struct StandIn
{
    // The runner is a plain function pointer with no context, so its settings live in statics
    // shared by every StandIn.
    static inline std::string key;
    static inline std::vector<std::string> keys;
    static inline std::vector<unsigned short> result;   // written over the image when non-empty
    static inline int addend = 0;                        // else added to every sample of the image
    static int Run(const char* k, int width, int height, unsigned short*, unsigned short* destination, int, int,
                   MP_Params*, int, float, float, bool, bool)
    {
        keys.push_back(k);
        if (key != k) return 0;
        // Every sample of the width x height RGB image: 8 x 6 gives 144.
        const std::size_t n = std::size_t(width) * height * 3;
        // A short result repeats by i % size; the addend sum is taken in int and capped, so 65000
        // + 1000 writes 65535.
        for (std::size_t i = 0; i < n; ++i)
            destination[i] = result.empty() ? static_cast<unsigned short>(std::min(65535, destination[i] + addend))
                                            : result[i % result.size()];
        return 0;
    }
    explicit StandIn(const char* k, int add = 0, std::vector<unsigned short> image = {})
    {
        key = k;
        keys.clear();
        addend = add;
        result = std::move(image);
        SetModelKernelRunnerForTest(Run);
    }
    // Unhooks the runner by passing nullptr, as KernelRecorder does.
    ~StandIn() { SetModelKernelRunnerForTest(nullptr); }
};

// The runs of a key in a recorder, in order.
std::vector<KernelRun> RunsOf(const KernelRecorder& recorder, const std::string& key)
{
    // Filters a snapshot of the recorder's runs and keeps chain order, so an occurrence index
    // picks the n-th run of the key.
    std::vector<KernelRun> runs;
    for (const KernelRun& r : recorder.runs())
        if (r.key == key) runs.push_back(r);
    return runs;
}

// ---- Which operators run ----------------------------------------------------------------------------------

TEST(RawAdjustChainPlan, ValuesSelectTheirOperators)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        SRawModuleData values;
        std::vector<std::string> keys;
    };
    const std::string lumHD = "MP_calcPixelDeNoiseLumHD", contrast = "MP_calcPixelLocalContrast",
                      tilt = "MP_calcPixelTiltGamma", geometry = "MP_calcPixelRAWGeometry";
    // Each case pairs values with the keys they should plan. The thresholds sit close to the
    // neutral values: temperature 0.3485 plans nothing but 0.35 does, clarity 0.25 nothing but 0.2
    // does, and white balance runs only when a channel differs, here by 0.002. Rotate 0.5002 plans
    // geometry while vertical 0.5002 does not, and autofit alone plans nothing. Noise and smooth
    // each plan two runs, each ND edge its own run, a NaN exposure none, and an exposure far above
    // its range still runs.
    const Case cases[] = {
        {"defaults", With({}), {}},
        {"temperature 0.3485", With({{V::eWHITEBALANCE_TEMPERATURE, 0.3485f}}), {}},
        {"temperature 0.35", With({{V::eWHITEBALANCE_TEMPERATURE, 0.35f}}), {"MP_calcPixelColorTemperature"}},
        {"white balance equal", With({{V::eWHITEBALANCE_RED, 0.7f}, {V::eWHITEBALANCE_GREEN, 0.7f}, {V::eWHITEBALANCE_BLUE, 0.7f}}), {}},
        {"white balance blue apart",
         With({{V::eWHITEBALANCE_RED, 0.7f}, {V::eWHITEBALANCE_GREEN, 0.7f}, {V::eWHITEBALANCE_BLUE, 0.702f}}),
         {"MP_calcPixelWhitebalance"}},
        {"clarity 0.25", With({{V::eDETAIL_CLARITY, 0.25f}}), {}},
        {"clarity 0.2", With({{V::eDETAIL_CLARITY, 0.2f}}), {contrast}},
        {"rotate 0.5002", With({{V::eDISTORTION_ROTATE, 0.5002f}}), {geometry}},
        {"vertical 0.5002", With({{V::eDISTORTION_VERTICAL, 0.5002f}}), {}},
        {"autofit alone", With({}, true), {}},
        {"noise", With({{V::eDENOISE_NOISE, 0.4f}}), {lumHD, lumHD}},
        {"smooth", With({{V::eDENOISE_SMOOTH, 0.4f}}), {contrast, contrast}},
        {"four ND filters",
         With({{V::eFX_ND_TOP, 0.3f}, {V::eFX_ND_BOTTOM, 0.3f}, {V::eFX_ND_LEFT, 0.3f}, {V::eFX_ND_RIGHT, 0.3f}}),
         {tilt, tilt, tilt, tilt}},
        {"whitepoint below 1", With({{V::eEXPOSE_WHITEPOINT, 0.9f}}), {"MP_calcPixelmanualbwpoint"}},
        {"exposure not a number", With({{V::eEXPOSE_EV, nan}}), {}},
        {"exposure far above the range", With({{V::eEXPOSE_EV, 7.0f}}), {"MP_calcPixelExposureValue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole key list is compared, so both the order and the count of runs are checked.
        EXPECT_EQ(PlanKeys(c.values), c.keys);
    }
}

TEST(RawAdjustChainPlan, EveryActiveRowRunsInChainOrderWithItsCost)
{
    // Every value away from its neutral value; quality 0.5 prices the two quality-dependent rows.
    SRawModuleData values = Defaults();
    // Walking the enum by index sets every float value without naming each one.
    for (int e = 0; e < V::kFloatCount; ++e) *values.GetValue(V::EValueFloat(e)) = 0.9f;
    *values.GetValue(V::eWHITEBALANCE_RED) = 0.6f;
    *values.GetValue(V::eDENOISE_QUALITY) = 0.5f;
    // Quality 0.5 gives the denoise and sharpen rows 1.6 times their base costs 995.8 and 678.6;
    // the table below splits the denoise cost 0.75 / 0.25 over its two runs.
    const double lumHD = 1.6 * 995.8, sharpen = 1.6 * 678.6;
    struct Row
    {
        int row;
        const char* key;
        double cost;
    };
    // Row number, key and cost of each planned step in chain order; rows 2 and 5 appear twice, and
    // the four ND runs take rows 36 .. 39.
    const Row expected[] = {
        {1, "MP_calcPixelDeNoiseColor", 341.2}, {2, "MP_calcPixelDeNoiseLumHD", lumHD * 0.75},
        {2, "MP_calcPixelDeNoiseLumHD", lumHD * 0.25}, {3, "MP_calcPixelColorClouds", 1285.4},
        {4, "MP_calcPixelDeNoiseBanding", 1360.8}, {5, "MP_calcPixelLocalContrast", 525.05},
        {5, "MP_calcPixelLocalContrast", 525.05}, {6, "MP_calcPixelDeNoiseMedian", 208.7},
        {7, "MP_calcPixelColorTemperature", 24.7}, {8, "MP_calcPixelWhitebalance", 14.5},
        {9, "MP_calcPixelChromaticZoom", 130}, {10, "MP_calcPixelChromaticAberration", 660.1},
        {11, "MP_calcPixelColorBalance", 17.7}, {12, "MP_calcPixelBWcorrection", 138.6},
        {13, "MP_calcPixelExposureValue", 131.2}, {14, "MP_calcPixelWeighedBW", 16.8},
        {15, "MP_calcPixelHighlightRecover", 131}, {16, "MP_calcPixelBasicTools", 72.9},
        {17, "MP_calcPixelDynamicLuminance", 110.5}, {18, "MP_calcPixelLightShadow", 62.4},
        {19, "MP_calcPixelBalanceShadowLight", 53.3}, {20, "MP_calcPixelmanualbwpoint", 9.4},
        {21, "MP_calcPixelLocalContrast", 845.1}, {22, "MP_calcPixelLocalContrast", 496.2},
        {23, "MP_calcPixelColorVibrance", 65.8}, {24, "MP_calcPixelColorIntensity", 35.4},
        {25, "MP_calcPixelGammaColor", 10.6}, {26, "MP_calcPixelHSL", 39.4},
        {27, "MP_calcPixelColorPalette", 149.1}, {28, "MP_calcPixelColorLightShadow", 32.8},
        {29, "MP_calcPixelVignette", 68.4}, {30, "MP_calcPixelRAWGeometry", 361.2},
        {31, "MP_calcPixelReduceFog", 219.5}, {32, "MP_calcPixelGaussSmooth", 181.7},
        {33, "MP_calcPixelGaussAura", 211.5}, {34, "MP_calcPixelSepia", 10.2},
        {35, "MP_calcPixelAddGrain", 41.9}, {36, "MP_calcPixelTiltGamma", 37.3},
        {37, "MP_calcPixelTiltGamma", 37.3}, {38, "MP_calcPixelTiltGamma", 37.3},
        {39, "MP_calcPixelTiltGamma", 37.3}, {40, "MP_calcPixelHDLumSharpen", sharpen},
    };
    // Progress window 0.25 .. 0.75: each step gets a share of the 0.5 span in proportion to its
    // cost, starting where the costs before it end.
    const std::vector<SRawChainStep> plan = BuildRawChainPlan(values, 0.25f, 0.5f);
    ASSERT_EQ(plan.size(), std::size(expected));
    double total = 0.0;
    for (const Row& r : expected) total += r.cost;
    double done = 0.0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan[i].row, expected[i].row);
        EXPECT_STREQ(plan[i].key, expected[i].key);
        EXPECT_NEAR(plan[i].cost, expected[i].cost, 1e-3);
        EXPECT_NEAR(plan[i].start, 0.25 + 0.5 * done / total, 1e-6);
        EXPECT_NEAR(plan[i].span, 0.5 * expected[i].cost / total, 1e-6);
        done += expected[i].cost;
    }
    // The shares add up, so the last step ends exactly at the window's end, 0.25 + 0.5.
    EXPECT_NEAR(plan.back().start + plan.back().span, 0.75, 1e-6);
}

TEST(RawAdjustChainPlan, NoiseAndSharpenShareTheProgressByTheirCosts)
{
    const SRawModuleData values =
        With({{V::eDENOISE_NOISE, 0.5f}, {V::eDENOISE_SHARPEN, 0.5f}, {V::eDENOISE_QUALITY, 0.0f}});
    const std::vector<SRawChainStep> plan = BuildRawChainPlan(values, 0.2f, 0.5f);
    ASSERT_EQ(plan.size(), 3u);
    const double total = 167.44;   // 0.1 x 995.8 + 0.1 x 678.6
    EXPECT_NEAR(plan[0].cost + plan[1].cost + plan[2].cost, total, 1e-3);
    EXPECT_FLOAT_EQ(plan[0].start, 0.2f);
    // The first denoise run takes 0.75 of the denoise cost 99.58, that is 74.685; the second takes
    // 0.25, that is 24.895.
    EXPECT_NEAR(plan[0].span, 0.5 * 74.685 / total, 1e-6);
    EXPECT_NEAR(plan[1].start, 0.2 + 0.5 * 74.685 / total, 1e-6);
    EXPECT_NEAR(plan[1].span, 0.5 * 24.895 / total, 1e-6);
    // The sharpen step starts after the whole denoise cost: 0.2 + 0.5 x 99.58 / 167.44, about
    // 0.4974.
    EXPECT_NEAR(plan[2].start, 0.2 + 0.5 * 99.58 / total, 1e-6);
    EXPECT_NEAR(plan[2].start + plan[2].span, 0.7, 1e-6);

    // The run reports exactly these shares on its step, and ends the engine's progress at 1.
    EngineSettingsGuard guard;
    KernelRecorder recorder;
    CExposureSeries series;
    std::vector<unsigned short> image = Noise(8, 6);
    // Source and destination are the same buffer; step 22 carries the progress within the window
    // 0.2 .. 0.7 planned above.
    series.CalcRAWAdjustOnBuffer(values, 8, 6, image.data(), image.data(), 22, 0.2f, 0.5f);
    const std::vector<KernelRun> runs = recorder.runs();
    ASSERT_EQ(runs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].progressStep, 22);
        EXPECT_FLOAT_EQ(runs[i].progressStart, plan[i].start);
        EXPECT_FLOAT_EQ(runs[i].progressSpan, plan[i].span);
        EXPECT_EQ(runs[i].source, image.data());
        EXPECT_EQ(runs[i].destination, image.data());
        // Six bytes per pixel: three 16-bit channels.
        EXPECT_EQ(runs[i].sbpp, 6);
        EXPECT_EQ(runs[i].dbpp, 6);
    }
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 1.0f);
}

// ---- The records the operators receive -------------------------------------------------------------------

TEST(RawAdjustChainRows, EachOperatorGetsItsRows)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    series.m_iWidth = 16;
    series.m_iHeight = 12;   // the 8 x 6 image is a half-size preview: s = 0.5
    // Denoise and sharpen strengths are scaled by the root of the preview factor, about 0.7071
    // here.
    const float rootS = std::sqrt(0.5f);
    struct Case
    {
        const char* name;
        SRawModuleData values;
        const char* key;
        int occurrence;
        int row;
        std::vector<float> elements;   // from element 0
    };
    // Six control points (x, y) at x = 0, 0.2 .. 1, all at height 1: a flat curve.
    const std::vector<float> curveF = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    // Quality 0.3 shows up as 0.301 in the first run's row 1 and as half of that, 0.1505, in the
    // second run's.
    const SRawModuleData noise = With({{V::eDENOISE_NOISE, 0.6f}, {V::eDENOISE_QUALITY, 0.3f}});
    const SRawModuleData detail = With({{V::eDETAIL_MICRODETAIL, 0.6f},
                                        {V::eDETAIL_MICRODETAIL_SHADOWS, 0.9f},
                                        {V::eDETAIL_MICRODETAIL_MIDTONES, 0.8f},
                                        {V::eDETAIL_MICRODETAIL_LIGHTS, 0.1f}});
    // The last argument turns autofit on, which row 8 of the geometry record reports as 1.
    const SRawModuleData geometry = With({{V::eDISTORTION_LENS, 0.6f}, {V::eDISTORTION_VERTICAL, 0.4f},
                                          {V::eDISTORTION_HORIZONTAL, 0.45f}, {V::eDISTORTION_ROTATE, 0.55f},
                                          {V::eDISTORTION_ZOOM, 0.7f}, {V::eDISTORTION_ASPECT, 0.3f},
                                          {V::eDISTORTION_SCROLLH, 0.1f}, {V::eDISTORTION_SCROLLV, 0.2f},
                                          {V::eDISTORTION_TRAPEZH, 0.8f}, {V::eDISTORTION_TRAPEZV, 0.75f},
                                          {V::eDISTORTION_STRETCHV, 0.25f}, {V::eDISTORTION_STRETCHH, 0.6f}},
                                         true);
    const SRawModuleData nd = With({{V::eFX_ND_TOP, 0.3f}, {V::eFX_ND_BOTTOM, 0.4f}, {V::eFX_ND_LEFT, 0.6f},
                                    {V::eFX_ND_RIGHT, 0.7f}});
    // Each case names one run of a key (occurrence counted from 0), one row of its record and the
    // elements expected from element 0. Worked examples: clarity 0.3 gives (0.3 - 0.25) x 2 = 0.1;
    // dynamic brightness 0.8 gives opacity (0.8 - 0.5) x 200 = 60; vignette 0.2 gives -0.6^1.5 x
    // 0.35 + 0.5, about 0.337; geometry zoom 0.7 becomes 0.2; trapezoid and stretch values enter
    // as 1 - value; exposure 7 is clamped to 1, fine exposure -1 to 0, and a NaN fine exposure
    // becomes 0.5.
    const Case cases[] = {
        {"denoise first run", noise, "MP_calcPixelDeNoiseLumHD", 0, 0, {std::pow(0.6f, 1.2f) * rootS}},
        {"denoise first quality", noise, "MP_calcPixelDeNoiseLumHD", 0, 1, {0.301f}},
        {"denoise curve", noise, "MP_calcPixelDeNoiseLumHD", 0, 2, curveF},
        {"denoise blend", noise, "MP_calcPixelDeNoiseLumHD", 0, 3, {0, 100}},
        {"denoise second run", noise, "MP_calcPixelDeNoiseLumHD", 1, 0, {std::pow(0.6f, 1.2f) * 0.33333f * rootS}},
        {"denoise second quality", noise, "MP_calcPixelDeNoiseLumHD", 1, 1, {0.1505f}},
        {"hot pixels curve M", With({{V::eDENOISE_HOTPIXEL, 0.3f}}), "MP_calcPixelDeNoiseMedian", 0, 1,
         {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0}},
        {"smooth strength", With({{V::eDENOISE_SMOOTH, 0.5f}}), "MP_calcPixelLocalContrast", 1, 1,
         {0.25f - 0.1875f * std::pow(0.5f, 0.75f)}},
        {"white balance", With({{V::eWHITEBALANCE_RED, 0.7f}, {V::eWHITEBALANCE_GREEN, 0.7f}, {V::eWHITEBALANCE_BLUE, 0.702f}}),
         "MP_calcPixelWhitebalance", 0, 0, {0, 0, 0.7f, 0.7f, 0.702f}},
        {"aberration zoom clamps", With({{V::eCOLOR_CA_GREEN, 1.4f}, {V::eCOLOR_CA_RED, -0.2f}}),
         "MP_calcPixelChromaticZoom", 0, 0, {1.0f}},
        {"aberration zoom red", With({{V::eCOLOR_CA_GREEN, 1.4f}, {V::eCOLOR_CA_RED, -0.2f}}),
         "MP_calcPixelChromaticZoom", 0, 2, {0.0f}},
        {"aberration zoom centre", With({{V::eCOLOR_CA_BLUE, 0.6f}}), "MP_calcPixelChromaticZoom", 0, 4, {0.5f, 0.5f}},
        {"colour balance", With({{V::eCOLORBALANCE_CR, 0.9f}}), "MP_calcPixelColorBalance", 0, 0, {0.7f}},
        {"colour balance magenta", With({{V::eCOLORBALANCE_MG, 0.1f}}), "MP_calcPixelColorBalance", 0, 1, {0.3f}},
        {"gamma", With({{V::eEXPOSE_GAMMA, 0.9f}}), "MP_calcPixelBasicTools", 0, 2, {0.7f}},
        {"dynamic brightness opacity", With({{V::eEXPOSE_DYN_BRIGHTNESS, 0.8f}}), "MP_calcPixelDynamicLuminance",
         0, 2, {0, (0.8f - 0.5f) * 200.0f}},
        {"clarity 0.2", With({{V::eDETAIL_CLARITY, 0.2f}}), "MP_calcPixelLocalContrast", 0, 1, {0.2f}},
        {"clarity 0.3", With({{V::eDETAIL_CLARITY, 0.3f}}), "MP_calcPixelLocalContrast", 0, 1, {(0.3f - 0.25f) * 2.0f}},
        {"micro-detail radius", detail, "MP_calcPixelLocalContrast", 0, 0, {0.1f}},
        {"micro-detail curve clamped", detail, "MP_calcPixelLocalContrast", 0, 2,
         {0, 0.9f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 0.8f + 0.1f / 4.0f, 0.8f, 0.1f + 0.8f / 4.0f, 1, 0.1f}},
        {"colour gamma", With({{V::eCOLOR_GAMMA_RED, 0.4f}}), "MP_calcPixelGammaColor", 0, 0, {0.6f}},
        {"vignette darker", With({{V::eDISTORTION_VIGNETTE, 0.2f}}), "MP_calcPixelVignette", 0, 0,
         {-std::pow(0.6f, 1.5f) * 0.35f + 0.5f}},
        {"vignette lighter", With({{V::eDISTORTION_VIGNETTE, 0.9f}}), "MP_calcPixelVignette", 0, 0,
         {std::pow(0.8f, 1.5f) * 0.35f + 0.5f}},
        {"vignette colour", With({{V::eDISTORTION_VIGNETTE, 0.9f}}), "MP_calcPixelVignette", 0, 4, {0, 0, 1, 1, 1}},
        {"geometry lens", geometry, "MP_calcPixelRAWGeometry", 0, 0, {0.6f}},
        {"geometry rotate", geometry, "MP_calcPixelRAWGeometry", 0, 3, {0.55f}},
        {"geometry zoom", geometry, "MP_calcPixelRAWGeometry", 0, 4, {0.7f - 0.5f}},
        {"geometry scroll", geometry, "MP_calcPixelRAWGeometry", 0, 6, {0.1f, 0.2f}},
        {"geometry centre", geometry, "MP_calcPixelRAWGeometry", 0, 7, {0.5f, 0.5f}},
        {"geometry autofit", geometry, "MP_calcPixelRAWGeometry", 0, 8, {1.0f}},
        {"geometry trapezoids", geometry, "MP_calcPixelRAWGeometry", 0, 9,
         {1.0f - 0.8f, 1.0f - 0.75f, 1.0f - 0.25f, 1.0f - 0.6f}},
        {"blur", With({{V::eFX_GAUSS_BLUR, 0.4f}}), "MP_calcPixelGaussSmooth", 0, 0, {std::pow(0.4f, 1.5f)}},
        {"blur opacity", With({{V::eFX_GAUSS_BLUR, 0.4f}}), "MP_calcPixelGaussSmooth", 0, 1, {0, 40.0f}},
        {"aura", With({{V::eFX_AURA, 0.5f}}), "MP_calcPixelGaussAura", 0, 0, {0.2f}},
        {"aura threshold", With({{V::eFX_AURA, 0.5f}}), "MP_calcPixelGaussAura", 0, 2, {0.1f}},
        {"sepia curve", With({{V::eFX_SEPIA, 0.3f}}), "MP_calcPixelSepia", 0, 0,
         {0, 0.3f, 0.2f, 0.3f, 0.4f, 0.3f, 0.6f, 0.3f, 0.8f, 0.3f, 1, 0.3f}},
        {"sepia colour", With({{V::eFX_SEPIA, 0.3f}}), "MP_calcPixelSepia", 0, 1, {0, 0, 237 / 255.0f, 192 / 255.0f, 120 / 255.0f}},
        {"ND top", nd, "MP_calcPixelTiltGamma", 0, 2, {0.25f, 1.0f, 0.75f, 1.0f}},
        {"ND bottom", nd, "MP_calcPixelTiltGamma", 1, 2, {0.25f, 0.0f, 0.75f, 0.0f}},
        {"ND left", nd, "MP_calcPixelTiltGamma", 2, 2, {1.0f, 0.25f, 1.0f, 0.75f}},
        {"ND right", nd, "MP_calcPixelTiltGamma", 3, 2, {0.0f, 0.25f, 0.0f, 0.75f}},
        {"ND right value", nd, "MP_calcPixelTiltGamma", 3, 0, {0.7f}},
        {"sharpen", With({{V::eDENOISE_SHARPEN, 0.8f}, {V::eDENOISE_QUALITY, 1.0f}}), "MP_calcPixelHDLumSharpen", 0, 0,
         {0.8f * rootS}},
        {"sharpen quality at most 1", With({{V::eDENOISE_SHARPEN, 0.8f}, {V::eDENOISE_QUALITY, 1.0f}}),
         "MP_calcPixelHDLumSharpen", 0, 1, {1.0f}},
        {"exposure limited to the range", With({{V::eEXPOSE_EV, 7.0f}, {V::eEXPOSE_EV_FINE, -1.0f}}),
         "MP_calcPixelExposureValue", 0, 0, {1.0f}},
        {"fine exposure limited to the range", With({{V::eEXPOSE_EV, 7.0f}, {V::eEXPOSE_EV_FINE, -1.0f}}),
         "MP_calcPixelExposureValue", 0, 1, {0.0f}},
        {"fine exposure not a number", With({{V::eEXPOSE_EV, 0.8f}, {V::eEXPOSE_EV_FINE, std::nanf("")}}),
         "MP_calcPixelExposureValue", 0, 1, {0.5f}},
        // One record for the whole chain: the exposure run still sees the blend row the aberration zoom wrote.
        {"shared record", With({{V::eCOLOR_CA_GREEN, 0.6f}, {V::eEXPOSE_EV, 0.7f}}), "MP_calcPixelExposureValue", 0,
         5, {0, 100}},
    };
    // A new recorder per case clears the previous case's runs; recorded runs change no pixels, so
    // the fresh noise image is only the input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KernelRecorder recorder;
        std::vector<unsigned short> image = Noise(8, 6);
        series.CalcRAWAdjustOnBuffer(c.values, 8, 6, image.data(), image.data(), -1, 0.0f, 1.0f);
        const std::vector<KernelRun> runs = RunsOf(recorder, c.key);
        // Asserting first keeps the index in range; a missing run ends the whole test, so later
        // cases are not reached.
        ASSERT_GT(runs.size(), std::size_t(c.occurrence));
        const MP_Params& p = runs[c.occurrence].params;
        // Only the listed elements are compared; the rest of the row is not checked.
        for (std::size_t i = 0; i < c.elements.size(); ++i) EXPECT_FLOAT_EQ(p.p[c.row][i], c.elements[i]) << i;
        // Every record also carries the preview factor and the engine's current loop step and
        // kernel exponent.
        EXPECT_FLOAT_EQ(p.previewscalingfactor, 0.5f);
        EXPECT_EQ(p.loopstep, MP_UI_GetLoopstep());
        EXPECT_FLOAT_EQ(p.kernel_exponent, MP_UI_GetKernelExponent());
    }
}

TEST(RawAdjustChainRows, GeometryRowsAreEmptyAndBrillianceReadsTheImageLuminance)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    KernelRecorder recorder;
    std::vector<unsigned short> image = Noise(8, 6);
    const std::vector<unsigned short> source = image;
    // Colour denoise and brilliance each plan one run, in that order.
    series.CalcRAWAdjustOnBuffer(With({{V::eDENOISE_COLOR, 0.4f}, {V::eEXPOSE_BRILLIANCE, 0.36f}}), 8, 6,
                                 image.data(), image.data(), -1, 0.0f, 1.0f);
    const std::vector<KernelRun> runs = recorder.runs();
    ASSERT_EQ(runs.size(), 2u);
    // The colour-denoise run leaves row 4 of its record at zero throughout.
    for (float e : runs[0].params.p[4]) ASSERT_EQ(e, 0.0f);
    // The average luminance of the untouched input; brilliance 0.36 must then put 0.36 x L^1.5
    // into row 0 of the second record.
    const float L = MP_UI_GetAverageLuminance(8.0f, 6.0f, source.data());
    EXPECT_FLOAT_EQ(runs[1].params.p[0][0], 0.36f * std::pow(L, 1.5f));
    EXPECT_FLOAT_EQ(runs[1].params.previewscalingfactor, 1.0f);   // no series size: a full-size image
}

// ---- The frame of a run -----------------------------------------------------------------------------------

TEST(RawAdjustChainFrame, NeutralValuesCopyTheImageAndRunNothing)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    CountingOptions options;
    KernelRecorder recorder;
    const std::vector<unsigned short> source = Noise(9, 5);
    // Filled with 1 so that a copy is visible: with neutral values the target must end up equal to
    // the source.
    std::vector<unsigned short> target(source.size(), 1);
    series.CalcRAWAdjustOnBuffer(Defaults(), 9, 5, source.data(), target.data(), 22, 0.0f, 1.0f);
    EXPECT_EQ(target, source);
    std::vector<unsigned short> inPlace = source;
    series.CalcRAWAdjustOnBuffer(Defaults(), 9, 5, inPlace.data(), inPlace.data(), 22, 0.0f, 1.0f);
    EXPECT_EQ(inPlace, source);
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_EQ(options.pushes, 6);   // before the chain and after rows 20 and 39, twice
}

TEST(RawAdjustChainFrame, LuminanceWeightsArePushedThreeTimesWhateverRuns)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    KernelRecorder recorder;
    std::vector<unsigned short> image = Noise(4, 4);
    for (const SRawModuleData& values :
         {With({{V::eEXPOSE_BLACKPOINT, 0.1f}, {V::eFX_ND_RIGHT, 0.2f}}), With({{V::eEXPOSE_EV, 0.6f}})}) {
        CountingOptions options;
        series.CalcRAWAdjustOnBuffer(values, 4, 4, image.data(), image.data(), -1, 0.0f, 1.0f);
        EXPECT_EQ(options.pushes, 3);
    }
}

TEST(RawAdjustChainFrame, RefusedInputLeavesTheTargetAlone)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    KernelRecorder recorder;
    const SRawModuleData values = With({{V::eEXPOSE_EV, 0.7f}});
    const std::vector<unsigned short> source = Noise(4, 4);
    struct Case
    {
        const char* name;
        bool nullSource, nullTarget;
        int w, h;
    };
    // Refused inputs: null buffers, a zero or negative side, and 100000 x 100000 x 3 = 3e10
    // samples, beyond INT_MAX 2147483647.
    const Case cases[] = {{"null source", true, false, 4, 4},
                          {"null target", false, true, 4, 4},
                          {"zero width", false, false, 0, 4},
                          {"negative height", false, false, 4, -3},
                          {"samples beyond an int", false, false, 100000, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned short> target(source.size(), 3);
        // Progress is preset to 0.5 so that a refused call can be seen to reset it to 0.
        MP_SetProgress(0.5f);
        series.CalcRAWAdjustOnBuffer(values, c.w, c.h, c.nullSource ? nullptr : source.data(),
                                     c.nullTarget ? nullptr : target.data(), 22, 0.0f, 1.0f);
        // The 16-sample target keeps its 3s: refused input writes nothing, including the oversize
        // case whose sizes far exceed the buffer.
        EXPECT_EQ(target, std::vector<unsigned short>(source.size(), 3));
        EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.0f);
    }
    EXPECT_TRUE(recorder.runs().empty());
}

TEST(RawAdjustChainFrame, EngineStateIsRestoredAndTheRunIsTimed)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    KernelRecorder recorder;
    std::vector<unsigned short> image = Noise(4, 4);
    // Panorama off and log on before the call; the values ask for panorama, so the run must switch
    // it on and back again.
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetLogOutput(1);
    StdoutCapture out;
    series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_EV, 0.7f}}, false, true), 4, 4, image.data(), image.data(), -1,
                                 0.0f, 1.0f);
    const std::string text = out.text();
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].panoramaMode, 1);   // the values' panorama mode during the run
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetLogOutput(), 1);
    // With logging on, the call prints a timing line naming CalcRAWAdjustOnBuffer and ending in
    // ms.
    EXPECT_NE(text.find("CalcRAWAdjustOnBuffer: "), std::string::npos) << text;
    EXPECT_NE(text.find(" ms\n"), std::string::npos) << text;

    MP_UI_SetLogOutput(0);
    StdoutCapture quiet;
    series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_EV, 0.7f}}), 4, 4, image.data(), image.data(), -1, 0.0f, 1.0f);
    // With logging off, no timing line is printed.
    EXPECT_EQ(quiet.text().find("CalcRAWAdjustOnBuffer"), std::string::npos);
}

// Stands in for a failing operator: it first checks that logging was switched off for the chain,
// then throws.
int ThrowingRun(const char*, int, int, unsigned short*, unsigned short*, int, int, MP_Params*, int, float, float,
                bool, bool)
{
    EXPECT_EQ(MP_UI_GetLogOutput(), 0);   // diagnostics are off while the chain runs
    throw std::bad_alloc();
}

TEST(RawAdjustChainFrame, AThrowingOperatorLeavesTheEngineAsItWas)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    std::vector<unsigned short> image = Noise(4, 4);
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetLogOutput(1);
    // Installed directly rather than through a recorder, so it must be removed by hand;
    // EXPECT_THROW does not end the test, so the removal is reached.
    SetModelKernelRunnerForTest(ThrowingRun);
    EXPECT_THROW(series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_EV, 0.7f}}, false, true), 4, 4, image.data(),
                                              image.data(), -1, 0.0f, 1.0f),
                 std::bad_alloc);
    SetModelKernelRunnerForTest(nullptr);
    // Panorama mode and log output are back at their values from before the call, although the
    // chain was left by an exception.
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetLogOutput(), 1);
    // The run's lock went with the exception: the next run is not kept waiting.
    KernelRecorder recorder;
    MP_UI_SetLogOutput(0);
    series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_EV, 0.7f}}), 4, 4, image.data(), image.data(), -1, 0.0f, 1.0f);
    EXPECT_EQ(recorder.runs().size(), 1u);
}

TEST(RawAdjustChainFrame, BrillianceMixesTheRenderingBackByTheRootOfTheValue)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    const int w = 4, h = 2;
    const std::vector<unsigned short> source = Noise(w, h, 3);
    std::vector<unsigned short> rendering(source.size());
    // A falling ramp from 60000 by 2311 per sample; the 24 samples stay positive, the last being
    // 6847.
    for (std::size_t i = 0; i < rendering.size(); ++i) rendering[i] = static_cast<unsigned short>(60000 - 2311 * i);
    const float v = 0.49f;
    // The weight in 14-bit fixed point: sqrt(0.49) x 16384 = 0.7 x 16384 = 11468.8, truncated to
    // 11468.
    const unsigned weight = unsigned(std::sqrt(v) * 16384.0f);
    ASSERT_EQ(weight, 11468u);

    StandIn standIn("MP_calcPixelWeighedBW", 0, rendering);
    std::vector<unsigned short> image = source;
    series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_BRILLIANCE, v}}), w, h, image.data(), image.data(), -1, 0.0f, 1.0f);
    ASSERT_EQ(StandIn::keys, std::vector<std::string>{"MP_calcPixelWeighedBW"});
    for (std::size_t i = 0; i < image.size(); ++i)
        EXPECT_EQ(image[i], (unsigned(source[i]) * (16384 - weight) + unsigned(rendering[i]) * weight) >> 14) << i;

    // Without the scratch copy the image keeps the full rendering.
    image = source;
    // Failing allocations are reset right after the call, so the check and later code allocate
    // normally.
    MP_TestFailAllocations(1000, 0);
    series.CalcRAWAdjustOnBuffer(With({{V::eEXPOSE_BRILLIANCE, v}}), w, h, image.data(), image.data(), -1, 0.0f, 1.0f);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(image, rendering);
}

// The real operators, on the CPU: every family registered before the engine starts.
void StartEngineWithEveryFamily()
{
    MP_AddOperatorFamilyRegistrars();
    EnsureEngineInitialised();
}

TEST(RawAdjustChainEndToEnd, RealOperatorsDevelopInPlaceAsIntoATarget)
{
    StartEngineWithEveryFamily();
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(0);
    CExposureSeries series;
    const int w = 64, h = 48;
    const SRawModuleData values = With({{V::eEXPOSE_EV, 0.6f}, {V::eDISTORTION_ROTATE, 0.6f}});
    const std::vector<unsigned short> source = Noise(w, h);
    std::vector<unsigned short> target(source.size());
    series.CalcRAWAdjustOnBuffer(values, w, h, source.data(), target.data(), -1, 0.0f, 1.0f);
    // The values do change the image, which makes the in-place comparison below meaningful.
    EXPECT_NE(target, source);
    std::vector<unsigned short> inPlace = source;
    series.CalcRAWAdjustOnBuffer(values, w, h, inPlace.data(), inPlace.data(), -1, 0.0f, 1.0f);
    // Developing in place, with source and destination the same buffer, must give exactly the
    // result of developing into a separate target.
    EXPECT_EQ(inPlace, target);
}

TEST(RawAdjustChainEndToEnd, TwoThreadsGetTheirOwnResults)
{
    StartEngineWithEveryFamily();
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(1);
    MP_UI_SetPanoramaMode(0);
    CExposureSeries series;
    const int w = 48, h = 32;
    // The two sets use different operators, and a asks for panorama while the engine has it off.
    const SRawModuleData a = With({{V::eEXPOSE_EV, 0.65f}, {V::eDENOISE_SMOOTH, 0.5f}}, false, true);
    const SRawModuleData b = With({{V::eCOLOR_INTENSITY, 0.8f}, {V::eFX_GAUSS_BLUR, 0.3f}});
    const std::vector<unsigned short> source = Noise(w, h, 11);
    auto develop = [&](const SRawModuleData& values) {
        std::vector<unsigned short> out(source.size());
        series.CalcRAWAdjustOnBuffer(values, w, h, source.data(), out.data(), -1, 0.0f, 1.0f);
        return out;
    };
    // Logging is on, so the capture keeps the timing lines off the console.
    StdoutCapture out;
    // Reference results, made one after the other before any concurrency.
    const std::vector<unsigned short> aAlone = develop(a), bAlone = develop(b);
    std::vector<unsigned short> aThread, bThread;
    // Three rounds of both sets at once; each thread must get exactly its sequential result, so no
    // run may see the other's values or engine modes.
    for (int round = 0; round < 3; ++round) {
        std::thread first([&] { aThread = develop(a); });
        std::thread second([&] { bThread = develop(b); });
        first.join();
        second.join();
        EXPECT_EQ(aThread, aAlone);
        EXPECT_EQ(bThread, bAlone);
    }
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(MP_UI_GetLogOutput(), 1);
}

// ---- Lens geometry on masks -------------------------------------------------------------------------------

TEST(RawGeometryOnMasks, OnlyDistortionValuesCountWithTheirThresholds)
{
    struct Case
    {
        const char* name;
        SRawModuleData values;
        bool geometry;
    };
    // The thresholds differ by value: lens counts from 0.5001 but not at 0.50009, trapezoid from
    // 0.501 but not at 0.5009, zoom 0.5005 does not count, scroll 0.4 does; autofit alone and
    // vignette do not count here.
    const Case cases[] = {
        {"defaults", With({}), false},
        {"autofit only", With({}, true), false},
        {"lens 0.50009", With({{V::eDISTORTION_LENS, 0.50009f}}), false},
        {"lens 0.5001", With({{V::eDISTORTION_LENS, 0.5001f}}), true},
        {"rotate 0.5001", With({{V::eDISTORTION_ROTATE, 0.5001f}}), true},
        {"zoom 0.5005", With({{V::eDISTORTION_ZOOM, 0.5005f}}), false},
        {"trapez 0.5009", With({{V::eDISTORTION_TRAPEZH, 0.5009f}}), false},
        {"trapez 0.501", With({{V::eDISTORTION_TRAPEZH, 0.501f}}), true},
        {"scroll vertical 0.4", With({{V::eDISTORTION_SCROLLV, 0.4f}}), true},
        {"vignette is no geometry", With({{V::eDISTORTION_VIGNETTE, 0.1f}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CExposureSeries::HasRawGeometry(c.values), c.geometry);
    }
}

TEST(RawGeometryOnMasks, TheRecordCarriesTheDistortionValues)
{
    EngineSettingsGuard guard;
    CExposureSeries series;
    // A 64 x 48 series against a 32 x 24 mask gives the fit scale 0.5.
    series.m_iWidth = 64;
    series.m_iHeight = 48;
    KernelRecorder recorder;
    // The mask has one sample per pixel, the work buffer three.
    std::vector<unsigned short> mask(32 * 24, 100), work(32 * 24 * 3);
    const SRawModuleData values = With({{V::eDISTORTION_LENS, 0.6f}, {V::eDISTORTION_VERTICAL, 0.4f},
                                        {V::eDISTORTION_HORIZONTAL, 0.45f}, {V::eDISTORTION_ROTATE, 0.55f},
                                        {V::eDISTORTION_ZOOM, 0.7f}, {V::eDISTORTION_ASPECT, 0.3f},
                                        {V::eDISTORTION_SCROLLH, 0.1f}, {V::eDISTORTION_SCROLLV, 0.2f},
                                        {V::eDISTORTION_TRAPEZH, 0.8f}, {V::eDISTORTION_TRAPEZV, 0.75f},
                                        {V::eDISTORTION_STRETCHV, 0.25f}, {V::eDISTORTION_STRETCHH, 0.6f}});
    series.ApplyRawGeometry(values, 32, 24, mask.data(), work.data(), 1);
    const std::vector<KernelRun> runs = recorder.runs();
    ASSERT_EQ(runs.size(), 1u);
    const KernelRun& r = runs[0];
    EXPECT_EQ(r.key, "MP_calcPixelRAWGeometry");
    EXPECT_EQ(r.source, work.data());
    EXPECT_EQ(r.destination, work.data());
    // The geometry run reports no progress: step -1.
    EXPECT_EQ(r.progressStep, -1);
    const MP_Params& p = r.params;
    // Each entry is {row, element, value}. The distortion values go in as they are, except zoom,
    // which becomes 0.7 - 0.5 = 0.2, and the trapezoid and stretch values, which enter as 1 -
    // value (0.8 gives 0.2); autofit is off here, so row 8 holds 0.
    const float expected[][5] = {{0, 0, 0.6f}, {1, 0, 0.4f},  {2, 0, 0.45f}, {3, 0, 0.55f}, {4, 0, 0.7f - 0.5f},
                                 {5, 0, 0.3f}, {6, 0, 0.1f},  {6, 1, 0.2f},  {7, 0, 0.5f},  {7, 1, 0.5f},
                                 {8, 0, 0.0f}, {9, 0, 0.2f},  {9, 1, 0.25f}, {9, 2, 0.75f}, {9, 3, 1.0f - 0.6f}};
    for (const auto& e : expected) EXPECT_FLOAT_EQ(p.p[int(e[0])][int(e[1])], e[2]) << e[0] << "," << e[1];
    // The preview factor is MP_CalcFitScale of the series and mask sizes, here 0.5.
    EXPECT_FLOAT_EQ(p.previewscalingfactor, MP_CalcFitScale(64, 48, 32, 24));
    EXPECT_FLOAT_EQ(p.previewscalingfactor, 0.5f);
    EXPECT_EQ(p.loopstep, MP_UI_GetLoopstep());
}

TEST(RawGeometryOnMasks, MaskRunsThroughTheFirstChannelOfTheWorkBuffer)
{
    StartEngineWithEveryFamily();
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(0);
    CExposureSeries series;
    series.m_iWidth = 32;
    series.m_iHeight = 24;
    const int w = 32, h = 24;
    // A vertical bar four pixels wide (x 14 .. 17) at 60000 on black, so a rotation visibly moves
    // it.
    std::vector<unsigned short> bar(w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 14; x < 18; ++x) bar[y * w + x] = 60000;
    const SRawModuleData rotate = With({{V::eDISTORTION_ROTATE, 0.6f}});

    // Neutral values leave the mask as it is.
    std::vector<unsigned short> mask = bar, work(w * h * 3, 7);
    series.ApplyRawGeometry(Defaults(), w, h, mask.data(), work.data(), 1);
    EXPECT_EQ(mask, bar);

    mask = bar;
    series.ApplyRawGeometry(rotate, w, h, mask.data(), work.data(), 1);
    // Rotation 0.6 moves the bar, so the mask changes.
    EXPECT_NE(mask, bar);
    // The same kernel on the three-channel spread of the bar: its first channel is the mask, and a
    // grey image stays grey (no channel leaks into another).
    std::vector<unsigned short> rgb(w * h * 3);
    // Copies the bar into all three channels: a grey image.
    for (int i = 0; i < w * h; ++i) rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = bar[i];
    std::vector<unsigned short> untouched(w * h, 5);
    series.ApplyRawGeometry(rotate, w, h, untouched.data(), rgb.data(), 3);
    EXPECT_EQ(untouched, std::vector<unsigned short>(w * h, 5));   // mode 3 does not write the mask
    for (int i = 0; i < w * h; ++i) {
        // Mode 1's result on the mask must equal the first channel of mode 3's result on the
        // spread bar, and all three channels must stay equal.
        ASSERT_EQ(mask[i], rgb[3 * i]) << i;
        ASSERT_EQ(rgb[3 * i + 1], rgb[3 * i]) << i;
        ASSERT_EQ(rgb[3 * i + 2], rgb[3 * i]) << i;
    }

    // No mask: nothing is run and nothing written.
    std::vector<unsigned short> idle(w * h * 3, 9);
    // The recorder shows that no kernel is called when the mask pointer is null, in either mode.
    KernelRecorder recorder;
    series.ApplyRawGeometry(rotate, w, h, nullptr, idle.data(), 1);
    series.ApplyRawGeometry(rotate, w, h, nullptr, idle.data(), 3);
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_EQ(idle, std::vector<unsigned short>(w * h * 3, 9));
}

// ---- Development of the series ----------------------------------------------------------------------------

// A painter seam holding the 38 small buffers of a mask set.
class PainterWindow : public FakeMainWindow
{
public:
    // Makes 14 effect masks, 4 composite masks each with a three-channel composite image, and 16
    // texture masks, all w x h.
    PainterWindow(int w, int h) : width(w), height(h)
    {
        auto mask = [&](unsigned short seed) {
            std::vector<unsigned short> m(std::size_t(w) * h);
            // Distinct contents per mask: seed x 1000 + i, wrapping at 16 bits.
            for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<unsigned short>(seed * 1000 + i);
            return m;
        };
        for (int i = 0; i < 14; ++i) effect.push_back(mask(i));
        for (int i = 0; i < 4; ++i) {
            composite.push_back(mask(20 + i));
            std::vector<unsigned short> image(std::size_t(w) * h * 3);
            // Each composite image gets its own ramp, 30000 + 7k + i.
            for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<unsigned short>(30000 + 7 * k + i);
            compositeImage.push_back(image);
        }
        for (int i = 0; i < 16; ++i) texture.push_back(mask(40 + i));
    }
    bool painterMaskSet(SPainterMaskSetView* out) override
    {
        // With present false the painter reports no mask set.
        if (!present) return false;
        out->width = width;
        out->height = height;
        for (int i = 0; i < 14; ++i) out->effect[i] = effect[i].data();
        for (int i = 0; i < 4; ++i) {
            out->composite[i] = composite[i].data();
            out->compositeImage[i] = compositeImage[i].data();
        }
        for (int i = 0; i < 16; ++i) out->texture[i] = texture[i].data();
        out->effect[3] = nullptr;   // a mask the painter does not hold
        return true;
    }
    // All buffers in a fixed order: effect 0 .. 13, composite 14 .. 17, composite images 18 .. 21,
    // texture 22 .. 37; the tests index by this order.
    std::vector<std::vector<unsigned short>> All() const
    {
        std::vector<std::vector<unsigned short>> all = effect;
        all.insert(all.end(), composite.begin(), composite.end());
        all.insert(all.end(), compositeImage.begin(), compositeImage.end());
        all.insert(all.end(), texture.begin(), texture.end());
        return all;
    }
    int width, height;
    bool present = true;
    std::vector<std::vector<unsigned short>> effect, composite, compositeImage, texture;
};

// The progress values reported for one step, in call order, taken from the sink's SetStepProgress
// records.
std::vector<float> StepProgress(const HDRProgressTestSink& sink, int step)
{
    std::vector<float> values;
    for (const auto& r : sink.records())
        if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == step)
            values.push_back(r.message.progress);
    return values;
}

TEST(RawDevelopment, OnlyRealExposuresAreDevelopedAndSyntheticOnesRebuilt)
{
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(0);
    FakeMainWindow window;
    CExposureSeries series;
    const int w = 12, h = 8, pw = 6, ph = 4;
    CExposure* dark = MakeFlatExposure(w, h, pw, ph, 3000);
    // Marked dark: it must be neither developed nor changed.
    dark->m_bDark = true;
    CExposure* real = MakeFlatExposure(w, h, pw, ph, 20000);
    CExposure* synthetic = MakeFlatExposure(w, h, pw, ph, 40000);
    // Synthetic, with exposure value 1: not developed, but rebuilt from the master afterwards.
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = 1.0f;
    // A ramp on the real exposure, 20000 + 97i, at most 47839 for i = 287, so adding 1000 never
    // saturates.
    for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i) real->m_pImage[i] = static_cast<unsigned short>(20000 + 97 * i);
    series.AddBatchExposure(dark);
    series.AddBatchExposure(real);
    series.AddBatchExposure(synthetic);
    series.UpdateMaster();
    // The real exposure must be the master, since the synthetic one is rebuilt from it.
    ASSERT_EQ(series.GetMaster(), real);
    const std::vector<unsigned short> darkBefore(dark->m_pImage, dark->m_pImage + w * h * 3);
    const std::vector<unsigned short> realBefore(real->m_pImage, real->m_pImage + w * h * 3);

    HDRProgressTestSink sink;
    // Stands in for the exposure operator by adding 1000 to each sample; the re-expose run is
    // recorded and left alone.
    StandIn exposure("MP_calcPixelExposureValue", 1000);
    series.DevelopRaw(With({{V::eEXPOSE_EV, 0.7f}}));
    // One chain run, the real exposure's; then the synthetic one is re-exposed from the developed master.
    EXPECT_EQ(StandIn::keys, (std::vector<std::string>{"MP_calcPixelExposureValue", "MP_calcPixelReExposePicture"}));
    EXPECT_EQ(std::vector<unsigned short>(dark->m_pImage, dark->m_pImage + w * h * 3), darkBefore);
    for (std::size_t i = 0; i < realBefore.size(); ++i) ASSERT_EQ(real->m_pImage[i], realBefore[i] + 1000) << i;
    std::vector<unsigned short> preview(std::size_t(pw) * ph * 3);
    // The preview is expected to be the developed full image scaled down to pw x ph.
    MP_MT_ScaleRGB48(pw, ph, pw, w, h, 0, 0, w, h, real->m_pImage, preview.data());
    EXPECT_EQ(std::vector<unsigned short>(real->m_pPreview, real->m_pPreview + preview.size()), preview);
    EXPECT_EQ(StepProgress(sink, 22), std::vector<float>{1.0f});   // n = 1, no geometry
}

// Reads the progress window's title while the chain runs.
struct TitleProbe
{
    // Statics, because Run is a plain function pointer; the test points them at its own progress
    // scope and title list.
    static inline HDRProgressThread* scope = nullptr;
    static inline std::vector<QString>* titles = nullptr;
    static int Run(const char*, int, int, unsigned short*, unsigned short*, int, int, MP_Params*, int step,
                   float start, float span, bool, bool)
    {
        // Lets pending events be handled first, so the title read reflects the latest update.
        QCoreApplication::processEvents();
        titles->push_back(scope->progressWindow()->windowTitle());
        // The one exposure that runs gets progress step 22 and the first half of it, 0 .. 0.5.
        EXPECT_EQ(step, 22);
        EXPECT_FLOAT_EQ(start, 0.0f);
        EXPECT_FLOAT_EQ(span, 0.5f);
        return 0;
    }
};

TEST(RawDevelopment, TwoExposuresShareTheStepAndAreLogged)
{
    EngineSettingsGuard guard;
    FakeMainWindow window;
    CExposureSeries series;
    CExposure* first = MakeFlatExposure(8, 6, 4, 3, 10000);
    CExposure* second = MakeFlatExposure(8, 6, 4, 3, 30000);
    series.AddBatchExposure(first);
    series.AddBatchExposure(second);
    // The second exposure has no full image to develop but still counts toward the total of 2.
    MP_Free(second->m_pImage);   // one exposure without a full image: skipped, still counted
    second->m_pImage = nullptr;

    HDRProgressThread scope(1, 0);
    // Registers step 22, the step the development reports its progress on.
    HDRProgressThread::RegisterStep(22, false);
    ASSERT_NE(scope.progressWindow(), nullptr);
    HDRProgressTestSink sink;
    std::vector<QString> titlesDuringRuns;
    TitleProbe::scope = &scope;
    TitleProbe::titles = &titlesDuringRuns;
    SetModelKernelRunnerForTest(TitleProbe::Run);
    MP_UI_SetLogOutput(1);
    StdoutCapture out;
    series.DevelopRaw(With({{V::eEXPOSE_EV, 0.7f}}));
    const std::string text = out.text();
    // The runner is removed before any assertion can end the test.
    SetModelKernelRunnerForTest(nullptr);

    EXPECT_EQ(MP_UI_GetLogOutput(), 1);
    ASSERT_EQ(titlesDuringRuns.size(), 1u);
    // During the only run the title shows image 1 of 2; afterwards it shows 2 of 2, although the
    // second image was skipped.
    EXPECT_TRUE(titlesDuringRuns[0].endsWith(QStringLiteral("RAW-Entwicklung 1/2"))) << titlesDuringRuns[0].toStdString();
    EXPECT_TRUE(scope.progressWindow()->windowTitle().endsWith(QStringLiteral("RAW-Entwicklung 2/2")));
    // Each exposure, developed or skipped, advances the step by its share: 0.5, then 1.
    EXPECT_EQ(StepProgress(sink, 22), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_NE(text.find("RAW-Adjust 1/2: "), std::string::npos) << text;
    EXPECT_NE(text.find("RAW-Adjust 2/2: "), std::string::npos) << text;
    EXPECT_NE(text.find(" ms - CalcRAWAdjustSelectivePainterMasks \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("CalcRAWAdjustOnBuffer"), std::string::npos);   // the chain's own line stays quiet

    // With the log flag off the per-image lines go, the mask-step timing stays.
    MP_UI_SetLogOutput(0);
    StdoutCapture quiet;
    // The recorder swaps in a runner that changes nothing, so this second pass only exercises the
    // logging.
    KernelRecorder recorder;
    series.DevelopRaw(With({{V::eEXPOSE_EV, 0.7f}}));
    EXPECT_EQ(quiet.text().find("RAW-Adjust"), std::string::npos);
    EXPECT_NE(quiet.text().find(" ms - CalcRAWAdjustSelectivePainterMasks \r\n"), std::string::npos);
}

TEST(RawDevelopment, GeometryBendsThePainterMasksAfterTheImages)
{
    StartEngineWithEveryFamily();
    EngineSettingsGuard guard;
    const int w = 16, h = 12;
    PainterWindow window(w, h);
    CExposureSeries series;
    series.AddBatchExposure(MakeFlatExposure(w, h, 8, 6, 20000));
    const SRawModuleData values = With({{V::eDISTORTION_ROTATE, 0.6f}});
    const std::vector<std::vector<unsigned short>> before = window.All();

    // What the real kernel makes of each buffer, for comparison.
    std::vector<std::vector<unsigned short>> expected = before;
    {
        // One single-channel work buffer serves all masks; the four composite images (18 .. 21)
        // are bent in place with mode 3.
        std::vector<unsigned short> work(std::size_t(w) * h * 3);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i == 3) continue;   // the missing effect mask
            const bool image = i >= 18 && i < 22;
            if (image) series.ApplyRawGeometry(values, w, h, expected[i].data(), expected[i].data(), 3);
            else series.ApplyRawGeometry(values, w, h, expected[i].data(), work.data(), 1);
        }
    }

    HDRProgressTestSink sink;
    MP_UI_SetLogOutput(1);
    StdoutCapture out;
    series.DevelopRaw(values);
    const std::string text = out.text();
    EXPECT_EQ(MP_UI_GetLogOutput(), 1);

    const std::vector<std::vector<unsigned short>> after = window.All();
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i], expected[i]);
        if (i != 3) {
            // Every buffer the painter holds is changed by the rotation.
            EXPECT_NE(after[i], before[i]);
        }
    }
    const std::vector<float> progress = StepProgress(sink, 22);
    // One value for the image, one per mask slot (14 + 4 + 16 = 34, the missing effect mask
    // included), and a final one.
    ASSERT_EQ(progress.size(), 1u + 34u + 1u);
    EXPECT_FLOAT_EQ(progress[0], 0.7f);   // the image: 0 .. 0.7
    // The masks share 0.7 .. 0.9 in parts 2.4, 1.6 and 3.2 of 36: effect masks step by (2.4 / 36)
    // / 14, composite pairs by a quarter of 1.6 / 36, texture masks by (3.2 / 36) / 16; 2.4 + 1.6
    // + 3.2 = 7.2, and 7.2 / 36 = 0.2.
    for (int i = 0; i < 14; ++i) EXPECT_NEAR(progress[1 + i], 0.7 + (i + 1) * (2.4 / 36) / 14, 1e-6) << i;
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(progress[15 + j], 0.7 + 2.4 / 36 + (j + 1) * (1.6 / 36) * 0.25, 1e-6) << j;
    for (int j = 0; j < 16; ++j)
        EXPECT_NEAR(progress[19 + j], 0.7 + 4.0 / 36 + (j + 1) * (3.2 / 36) / 16, 1e-6) << j;
    // The last texture mask lands on 0.9, and the step is then reported once more at 0.9.
    EXPECT_FLOAT_EQ(progress[34], 0.9f);
    EXPECT_FLOAT_EQ(progress[35], 0.9f);
    EXPECT_NE(text.find("RAWAdjust EffectMask: 13\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RAWAdjust CompositeMask: 3\n"), std::string::npos);
    EXPECT_NE(text.find("RAWAdjust TextureMask: 15\n"), std::string::npos);
}

TEST(RawDevelopment, MasksStayWhenTheyCannotOrNeedNotBeBent)
{
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(1);
    const SRawModuleData rotate = With({{V::eDISTORTION_ROTATE, 0.6f}});
    struct Case
    {
        const char* name;
        SRawModuleData values;
        int maskWidth;
        bool failAllocations;
        bool painter;
        const char* line;
    };
    // Each case leaves the masks alone: no distortion values, a refused work buffer, masks 20 wide
    // for a 16-wide image, or no painter at all; the last two also print why.
    const Case cases[] = {
        {"no geometry", With({{V::eEXPOSE_EV, 0.6f}}), 16, false, true, nullptr},
        {"work buffer refused", rotate, 16, true, true, nullptr},
        {"masks of another image", rotate, 20, false, true, "do not match the image"},
        {"no painter", rotate, 16, false, false, "no selective painter masks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterWindow window(c.maskWidth, 12);
        window.present = c.painter;
        CExposureSeries series;
        series.AddBatchExposure(MakeFlatExposure(16, 12, 8, 6, 20000));
        const std::vector<std::vector<unsigned short>> before = window.All();
        KernelRecorder recorder;
        HDRProgressTestSink sink;
        StdoutCapture out;
        // Reset right after the call, so the checks and later cases allocate normally.
        if (c.failAllocations) MP_TestFailAllocations(1000, 0);
        series.CalcRAWAdjustSelectivePainterMasks(c.values);
        MP_TestFailAllocations(0, 0);
        // No buffer changed, no kernel ran, no progress was reported, and the log flag is intact.
        EXPECT_EQ(window.All(), before);
        EXPECT_TRUE(recorder.runs().empty());
        EXPECT_TRUE(StepProgress(sink, 22).empty());
        if (c.line) EXPECT_NE(out.text().find(c.line), std::string::npos) << out.text();
        EXPECT_EQ(MP_UI_GetLogOutput(), 1);
    }
}

TEST(RawDevelopment, AnOnlySyntheticExposureIsRebuiltNotDeveloped)
{
    EngineSettingsGuard guard;
    MP_UI_SetLogOutput(0);
    FakeMainWindow window;
    CExposureSeries series;
    CExposure* master = MakeFlatExposure(8, 6, 4, 3, 20000);
    CExposure* synthetic = MakeFlatExposure(8, 6, 4, 3, 50000);
    synthetic->m_bSynthetic = true;
    synthetic->m_fExposureValue = -1.0f;
    master->m_bDark = true;   // the master is no candidate either: nothing is developed
    series.AddBatchExposure(master);
    series.AddBatchExposure(synthetic);
    series.UpdateMaster();
    ASSERT_EQ(series.GetMaster(), master);
    KernelRecorder recorder;
    HDRProgressTestSink sink;
    series.DevelopRaw(With({{V::eEXPOSE_EV, 0.7f}}));
    // Only the synthetic exposure's re-expose run happens, and with nothing developed, step 22
    // gets no progress.
    EXPECT_EQ(recorder.keys(), std::vector<std::string>{"MP_calcPixelReExposePicture"});
    EXPECT_TRUE(StepProgress(sink, 22).empty());
}

}  // namespace
