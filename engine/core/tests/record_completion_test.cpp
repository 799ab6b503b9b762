/*
 * Tests MP_completeKernelParams, which fills an MP_Params record from a kernel key, an image size
 * and the engine's global UI settings, and its border step MP_calcKernelBorderWidths. The fixture
 * snapshots every global setting the completion reads in SetUp and writes them back in TearDown,
 * so tests may change them freely without leaking into later tests. Each test starts from a zeroed
 * MP_Params, calls complete() one or more times, and then reads back geometry sets, loopstep
 * multipliers, border widths, spline coefficients or copied settings.
 */
#include "record_completion.h"

#include "engine_test_support.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Every engine setting the completion reads, saved and put back after each test.
class RecordCompletion : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine must be initialised before the UI getters below are called.
        EnsureEngineInitialised();
        MP_UI_GetPointOfInterest(&m_poiMode, &m_poiX, &m_poiY, &m_poiSize);
        m_postProcessing = MP_UI_GetPostProcessingActive();
        m_panorama = MP_UI_GetPanoramaMode();
        m_unitKernel = MP_UI_GetUnitKernelMultiplier();
        m_loopstep = MP_UI_GetLoopstepMultiplier();
        m_tmMul = MP_UI_GetTMEdgeProtectMul();
        m_animCount = MP_UI_GetAnimCount();
        // Every row, count and table starts at zero, which the tests rely on:
        // NullArgumentsChangeNothing expects width to still be 0.
        m_params = std::make_unique<MP_Params>();
        *m_params = MP_Params{};
        // These are the baseline values; BorderAndKernelWidths overrides the preview scaling per
        // case.
        m_params->kernel_exponent = 4.0f;
        m_params->previewscalingfactor = 1.0f;
    }

    void TearDown() override
    {
        // Puts back the same seven settings that SetUp saved, whatever the test set them to.
        MP_UI_SetPointOfInterest(m_poiMode, m_poiX, m_poiY, m_poiSize);
        MP_UI_SetPostProcessingActive(m_postProcessing);
        MP_UI_SetPanoramaMode(m_panorama);
        MP_UI_SetUnitKernelMultiplier(m_unitKernel);
        MP_UI_SetLoopstepMultiplier(m_loopstep);
        MP_UI_SetTMEdgeProtect(m_tmMul);
        MP_UI_SetAnimCount(m_animCount);
    }

    MP_Params& params() { return *m_params; }

    // Returns the border width; when raw is non-null it also receives the raw width.
    int complete(const char* key, int width = 100, int height = 100, int* raw = nullptr)
    {
        return MP_completeKernelParams(key, width, height, m_params.get(), raw);
    }

    // Set s of geometry row g as the eight stored floats.
    std::array<float, 8> set(int g, int s) const
    {
        // Set s is floats 8*s to 8*s+7 of row g, in the field order named in expectSet.
        std::array<float, 8> v;
        std::memcpy(v.data(), &m_params->p[g][8 * s], sizeof v);
        return v;
    }

    static void expectSet(const std::array<float, 8>& got, const std::array<float, 8>& expected)
    {
        static const char* const kFields[8] = {"mode", "radius x", "radius y", "hardness", "shape", "opacity",
                                               "centre x", "centre y"};
        // Compares with an absolute tolerance and streams the field name, so a failure says which
        // of the eight floats is wrong.
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << kFields[i];
    }

private:
    // Saved copies of the global settings, written back in TearDown.
    std::unique_ptr<MP_Params> m_params;
    int m_poiMode = 0;
    float m_poiX = 0, m_poiY = 0, m_poiSize = 0;
    int m_postProcessing = 0;
    int m_panorama = 0;
    float m_unitKernel = 0;
    float m_loopstep = 0;
    float m_tmMul = 0;
    float m_animCount = 0;
};

// The geometry row MP_calcPixelGreyscale reads in these tests.
constexpr int kGreyscaleGeometryRow = 7;

TEST_F(RecordCompletion, GeometryCountIsHighestUsedSetPlusOne)
{
    // The stale 9 must be cleared, because bwpoint has no geometry row.
    params().geometry_needed = 9;
    complete("MP_calcPixelbwpoint");   // no geometry row
    EXPECT_EQ(params().geometry_needed, 0);

    // Only set 5 has a nonzero mode, so the count is 5 + 1 = 6.
    params().p[kGreyscaleGeometryRow][8 * 5] = 1.0f;
    complete("MP_calcPixelGreyscale");
    EXPECT_EQ(params().geometry_needed, 6);

    params().p[kGreyscaleGeometryRow][8 * 2] = 2.0f;   // set 3 between them stays at mode 0
    complete("MP_calcPixelGreyscale");
    EXPECT_EQ(params().geometry_needed, 6);

    // With every set back at mode 0, the earlier count of 3 must not survive.
    params().p[kGreyscaleGeometryRow][8 * 2] = 0.0f;
    params().p[kGreyscaleGeometryRow][8 * 5] = 0.0f;
    params().geometry_needed = 3;
    complete("MP_calcPixelGreyscale");
    EXPECT_EQ(params().geometry_needed, 0);
}

TEST_F(RecordCompletion, PointOfInterestWindow)
{
    // Mode 1 with post-processing on is the only combination that writes window sets; see the next
    // test.
    MP_UI_SetPointOfInterest(1, 0.5f, 0.5f, 0.0f);
    MP_UI_SetPostProcessingActive(1);
    MP_UI_SetPanoramaMode(0);
    complete("MP_calcPixelGreyscale", 100, 100);
    // w = 0.2 * 0.1 = 0.02, r = 1.02: four hard subtractive sets just outside the window.
    expectSet(set(kGreyscaleGeometryRow, 28), {2, 1, 1, 1, 1, 1, 0.5f, 1.52f});
    expectSet(set(kGreyscaleGeometryRow, 29), {2, 1, 1, 1, 1, 1, 0.5f, -0.52f});
    expectSet(set(kGreyscaleGeometryRow, 30), {2, 1, 1, 1, 1, 1, 1.52f, 0.5f});
    expectSet(set(kGreyscaleGeometryRow, 31), {2, 1, 1, 1, 1, 1, -0.52f, 0.5f});
    // The window uses the last four sets (28 to 31), so the count becomes 32.
    EXPECT_EQ(params().geometry_needed, 32);

    // Builds the sets before querying opacity. Pixels inside the 0.02 window keep weight 1, and
    // pixels 40 away are cut to 0.
    ASSERT_EQ(MP_calcGeometrySets(100, 100, kGreyscaleGeometryRow, &params()), 0);
    struct Pixel { int x, y; float weight; };
    const Pixel pixels[] = {{50, 50, 1.0f}, {49, 50, 1.0f}, {10, 50, 0.0f}, {90, 50, 0.0f}, {50, 10, 0.0f}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(MP_calcGeometryMethodOpacity(p.x, p.y, 100, 100, kGreyscaleGeometryRow, &params()), p.weight)
            << p.x << "," << p.y;
}

TEST_F(RecordCompletion, PointOfInterestOnlyWhilePostProcessingRunsAndSwitchedOn)
{
    struct Case { const char* what; int mode, postProcessing; };
    const Case cases[] = {{"post-processing flag 0", 1, 0}, {"point of interest off", 0, 1}, {"mode 2", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetPointOfInterest(c.mode, 0.5f, 0.5f, 0.0f);
        MP_UI_SetPostProcessingActive(c.postProcessing);
        // A distinct, nonzero pattern across the whole row makes any write by the completion
        // visible.
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i) params().p[kGreyscaleGeometryRow][i] = 0.01f * (i % 7);
        const std::vector<float> before(params().p[kGreyscaleGeometryRow],
                                        params().p[kGreyscaleGeometryRow] + MP_MAX_PARAMETERSETS);
        complete("MP_calcPixelGreyscale");
        EXPECT_EQ(std::vector<float>(params().p[kGreyscaleGeometryRow],
                                     params().p[kGreyscaleGeometryRow] + MP_MAX_PARAMETERSETS),
                  before);
    }
}

TEST_F(RecordCompletion, PointOfInterestInPanoramaModeStaysOffTheSeam)
{
    MP_UI_SetPointOfInterest(1, 0.1f, 0.5f, 1.0f);   // w = 0.15
    MP_UI_SetPostProcessingActive(1);
    MP_UI_SetPanoramaMode(1);
    const std::array<float, 8> callers = {1, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    std::memcpy(&params().p[kGreyscaleGeometryRow][8 * 31], callers.data(), sizeof callers);
    complete("MP_calcPixelGreyscale");
    // The set keeps the caller's values because x - w = 0.1 - 0.15 < 0.
    expectSet(set(kGreyscaleGeometryRow, 31), callers);   // x - w < 0: not written
    // Right set: it spans x + w = 0.25 to 1, so its centre is 0.625 and its half-width is 0.375 *
    // 1.001 = 0.375375.
    expectSet(set(kGreyscaleGeometryRow, 30), {2, 0.375375f, 1, 1, 1, 1, 0.625f, 0.5f});
    // The vertical sets still sit at 1 + w = 1.15 from the centre, unlike the horizontal ones,
    // which stay inside 0 to 1.
    expectSet(set(kGreyscaleGeometryRow, 29), {2, 1, 1, 1, 1, 1, 0.1f, 0.5f - 1.15f});
    expectSet(set(kGreyscaleGeometryRow, 28), {2, 1, 1, 1, 1, 1, 0.1f, 0.5f + 1.15f});

    // With room on the left the left set covers 0 .. x - w.
    MP_UI_SetPointOfInterest(1, 0.5f, 0.5f, 1.0f);
    complete("MP_calcPixelGreyscale");
    // 0.5 - 0.15 = 0.35, so the centre is 0.175 and the radius is half of 0.35, widened by 0.1%.
    expectSet(set(kGreyscaleGeometryRow, 31), {2, 0.35f * 1.001f / 2, 1, 1, 1, 1, 0.175f, 0.5f});
    expectSet(set(kGreyscaleGeometryRow, 30), {2, 0.35f * 1.001f / 2, 1, 1, 1, 1, 0.825f, 0.5f});
}

TEST_F(RecordCompletion, LoopstepMultipliers)
{
    MP_UI_SetLoopstepMultiplier(0.65f);
    complete("MP_calcPixelGreyscale");
    // 11.375 is 0.65 times 17.5; the CPU multiplier always matches the GPU one.
    EXPECT_FLOAT_EQ(params().gpu_loopstep_mulitplier, 11.375f);
    EXPECT_EQ(params().cpu_loopstep_mulitplier, params().gpu_loopstep_mulitplier);
    complete("MP_calcPixelTMfattal");   // loopstep factor 0.9
    // 11.375 * 0.9 = 10.2375.
    EXPECT_NEAR(params().gpu_loopstep_mulitplier, 10.2375, 1e-5);
    EXPECT_EQ(params().cpu_loopstep_mulitplier, params().gpu_loopstep_mulitplier);
    complete("MP_calcPixelTMsigmoid");   // factor 1.0
    // Sigmoid's factor of 1 returns to 11.375, which shows the value is recomputed rather than
    // compounded across calls.
    EXPECT_FLOAT_EQ(params().cpu_loopstep_mulitplier, 11.375f);
}

TEST_F(RecordCompletion, BorderAndKernelWidths)
{
    struct Case {
        const char* what;
        const char* key;
        float p0;
        float previewScaling;
        float unitKernel;
        int raw, border;
        short centre, lxMax;
    };
    // The cases share one params record, so the third case also checks that the widths written by
    // the second are cleared.
    const Case cases[] = {
        // border 0 is raised to 1; trunc(1 * 0.5) = 0 is raised to 1 again
        {"Greyscale, border 0", "MP_calcPixelGreyscale", 0.0f, 1.0f, 0.5f, 1, 1, 1, 1},
        // 500 * 0.5 * 0.5 = 125; trunc(125 * 0.5) = 62; centre half-width 62 -> 63
        {"LocalContrast", "MP_calcPixelLocalContrast", 0.5f, 0.5f, 0.5f, 125, 62, 63, 63},
        // 500 * 2 = 1000 exceeds 500: no widths
        {"GradationLagrange, unit multiplier 2", "MP_calcPixelGradationLagrange", 0.0f, 1.0f, 2.0f, 500, 1000, 0,
         501},
        {"LocalContrast, unit multiplier 1", "MP_calcPixelLocalContrast", 0.5f, 0.5f, 1.0f, 125, 125, 125, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetUnitKernelMultiplier(c.unitKernel);
        params().p[0][0] = c.p0;
        params().previewscalingfactor = c.previewScaling;
        // The sentinel -5 proves that raw is written.
        int raw = -5;
        EXPECT_EQ(complete(c.key, 100, 100, &raw), c.border);
        EXPECT_EQ(raw, c.raw);
        EXPECT_EQ(params().lx[500], c.centre);
        EXPECT_EQ(params().lx_max, c.lxMax);
        // lx is indexed around a centre at 500; a border of 1 leaves only entries 499 to 501
        // nonzero.
        if (c.border == 1) {
            EXPECT_EQ(params().lx[499], 1);
            EXPECT_EQ(params().lx[501], 1);
            EXPECT_EQ(params().lx[498], 0);
            EXPECT_EQ(params().lx[502], 0);
        }
        // Past 500 the whole table must be zero, while lx_max becomes 501.
        if (c.border > 500) {
            for (short v : params().lx) ASSERT_EQ(v, 0);
        }
    }
}

// The CPU fallback repeats the border step with the same inputs right before the CPU driver.
TEST_F(RecordCompletion, BorderStepAloneRepeatsTheWidths)
{
    // These are the same inputs as the LocalContrast case of BorderAndKernelWidths: border 62,
    // lx_max 63.
    MP_UI_SetUnitKernelMultiplier(0.5f);
    params().p[0][0] = 0.5f;
    params().previewscalingfactor = 0.5f;
    int raw = 0;
    const int b = complete("MP_calcPixelLocalContrast", 100, 100, &raw);
    const std::vector<short> widths(std::begin(params().lx), std::end(params().lx));
    // Filling lx and lx_max with 3 forces the second call to rewrite every entry.
    for (short& v : params().lx) v = 3;
    params().lx_max = 3;
    int rawAgain = 0;
    EXPECT_EQ(MP_calcKernelBorderWidths("MP_calcPixelLocalContrast", &params(), &rawAgain), b);
    EXPECT_EQ(rawAgain, raw);
    EXPECT_EQ(std::vector<short>(std::begin(params().lx), std::end(params().lx)), widths);
    EXPECT_EQ(params().lx_max, 63);
    // A null raw pointer still returns the same border.
    EXPECT_EQ(MP_calcKernelBorderWidths("MP_calcPixelLocalContrast", &params(), nullptr), b);   // null is fine
}

TEST_F(RecordCompletion, SplineCoefficientsFromTheSplineRow)
{
    // Six (x, y) points on the diagonal.
    const float points[12] = {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
    std::memcpy(params().p[0], points, sizeof points);   // GradationLagrange keeps its curve in row 0
    complete("MP_calcPixelGradationLagrange");
    // The knot array is pushed out past both ends: -0.02 and -0.01 below, 1.01 above.
    EXPECT_FLOAT_EQ(params().xp[0], -0.02f);
    EXPECT_FLOAT_EQ(params().xp[1], -0.01f);
    EXPECT_FLOAT_EQ(params().xp[2], 0.2f);
    EXPECT_FLOAT_EQ(params().xp[5], 0.8f);
    EXPECT_FLOAT_EQ(params().xp[6], 1.01f);
    // The last segment is flat, with a = 1 and b = 0.
    EXPECT_EQ(params().a[6], 1.0f);
    EXPECT_EQ(params().b[6], 0.0f);
    EXPECT_NEAR(params().b[1], 0.93911, 1e-5);
    EXPECT_NEAR(params().d[1], 0.30101, 1e-5);

    // A key without a spline row leaves the coefficients alone.
    params().b[1] = 42.0f;
    complete("MP_calcPixelGreyscale");
    EXPECT_EQ(params().b[1], 42.0f);
}

TEST_F(RecordCompletion, EngineSettingsAndImageSize)
{
    MP_UI_SetPanoramaMode(1);
    MP_UI_SetTMEdgeProtect(1.0f);   // exponent 0.3, multiplier 1
    MP_UI_SetUnitKernelMultiplier(0.75f);
    MP_UI_SetAnimCount(7.0f);
    // Sentinels that the completion must overwrite: y_offset is reset to 0, and width is taken
    // from the call.
    params().y_offset = 250;
    params().width = 1;
    complete("MP_calcPixelGreyscale", 640, 480);
    EXPECT_EQ(params().width, 640);
    EXPECT_EQ(params().height, 480);
    EXPECT_EQ(params().y_offset, 0);
    EXPECT_EQ(params().panoramamode, 1);
    // The exponent is taken from the engine getter; an edge-protect setting of 1.0 yields 0.3.
    EXPECT_EQ(params().tmedgeprotectexp, MP_UI_GetTMEdgeProtectExp());
    EXPECT_NEAR(params().tmedgeprotectexp, 0.3f, 1e-6);
    EXPECT_EQ(params().tmedgeprotectmul, 1.0f);
    EXPECT_EQ(params().unit_kernel_multiplier, 0.75f);
    EXPECT_EQ(params().anim_count, 7.0f);
}

TEST_F(RecordCompletion, NullArgumentsChangeNothing)
{
    // Each null argument makes the call return 0.
    EXPECT_EQ(MP_completeKernelParams(nullptr, 10, 10, &params(), nullptr), 0);
    EXPECT_EQ(MP_completeKernelParams("MP_calcPixelGreyscale", 10, 10, nullptr, nullptr), 0);
    EXPECT_EQ(MP_calcKernelBorderWidths("MP_calcPixelGreyscale", nullptr, nullptr), 0);
    // The null-key call did not even copy the image size.
    EXPECT_EQ(params().width, 0);
}

}   // namespace
