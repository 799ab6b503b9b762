// The family's frame pieces: registration, the three module records, the effect blend workers and the
// finishing step, the shared sine and curve table workers.

#include "artistic.h"

#include "artistic_test_support.h"
#include "dispatch.h"
#include "geometry_sets.h"
#include "kernel_widths.h"
#include "slice_workers.h"
#include "spline_warp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

class ArtisticModules : public ::testing::Test {
protected:
    void SetUp() override { EnsureArtisticEngine(); }
    opkit::SettingsGuard guard;
};

TEST_F(ArtisticModules, EveryKeyOfThisGroupReachesItsDriver)
{
    struct Case {
        const char* key;
        MP_DriverFn driver;
    };
    const Case cases[] = {
        {"MP_calcPixelBorder", MP_MT_calcPixelBorder},
        {"MP_calcPixelTessaro", MP_MT_calcPixelBlackWhite},
        {"MP_calcPixelColorSolarize", MP_MT_calcPixelColorSolarize},
        {"MP_calcPixelUnderWater", MP_MT_calcPixelUnderWater},
        {"MP_calcPixelMandelbrot", MP_MT_calcPixelMandelbrot},
        {"MP_calcPixelC64", MP_MT_calcPixelC64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MP_GetDriver(c.key), c.driver);
        // Through the dispatcher on a tiny picture: the driver ran when a pixel changed from its fill.
        auto p = opkit::Record(5);
        p->p[1][1] = p->p[3][1] = 100.0f;   // the combo rows of the other keys
        Image in = Uniform(5, 4, {40000, 20000, 10000}), out(in.size(), 0x5A5A);
        EXPECT_EQ(MP_UI_CalcKernelCPU(c.key, 5, 4, in.data(), out.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), MP_SUCCESS);
        EXPECT_NE(out, Image(in.size(), 0x5A5A));
    }
}

// Each module's block points at its own context: a blend worker started from one module's block reads that
// module's effect image, whatever the other two contexts hold.
TEST_F(ArtisticModules, EachBlockReadsOnlyItsOwnModule)
{
    const int w = 7, h = 5;
    const Image src = Noise(w, h, 1u);
    const Image effects[3] = {Uniform(w, h, {1000, 2000, 3000}), Uniform(w, h, {40000, 50000, 60000}),
                              Uniform(w, h, {65535, 0, 32768})};
    MP_FrameContext* contexts[3] = {&MP_ArtisticCtx, &MP_StylesCtx, &MP_GeometricCtx};
    TaskFuncParams* blocks[3] = {&MP_ArtisticBlock, &MP_StylesBlock, &MP_GeometricBlock};
    auto p = opkit::Record(0);
    ASSERT_EQ(MP_calcGeometrySets(w, h, 6, p.get()), MP_SUCCESS);
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        Image out(src.size(), 0);
        for (int k = 0; k < 3; ++k) {
            MP_FrameContext& c = *contexts[k];
            c.width = w;
            c.height = h;
            c.sourcePixels = src.data();
            c.imagePixels = out.data();
            c.effectImage = effects[k].data();
            c.layerMethod = 0;
            c.opacity = 1.0f;
            c.geometryNeeded = 0;
        }
        MP_FrameRunBandPasses(MP_Worker_BlendEffect, MP_FrameBlock(blocks[m], contexts[m], p.get()), h,
                              MP_ProgressCadence::None);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb e = PixelAt(effects[m], w, x, y);
                EXPECT_EQ(PixelAt(out, w, x, y), (Rgb{storeOf(e[0]), storeOf(e[1]), storeOf(e[2])}));
            }
    }
}

// One additive set in the member's geometry row and another in the neighbouring row: inside the member's set
// the effect is mixed in at 50 %, outside it the source comes back through the float round trip, the
// neighbouring row's set does nothing, and the worker writes only the rows of its band.
TEST_F(ArtisticModules, EffectBlendMembersUseTheirGeometryRow)
{
    struct Member {
        const char* name;
        MP_SliceWorker worker;
        int row;
    };
    const Member members[] = {
        {"BlendEffect", MP_Worker_BlendEffect, 6},     {"BlendEffectRow9", MP_Worker_BlendEffectRow9, 9},
        {"BlendEffectRow5", MP_Worker_BlendEffectRow5, 5}, {"BlendEffectRow4", MP_Worker_BlendEffectRow4, 4},
        {"TileHelper", MP_Worker_TileHelper, 4},       {"BlendEffectRow3", MP_Worker_BlendEffectRow3, 3},
    };
    const int w = 16, h = 12;
    Image src = Noise(w, h, 7u);
    SetPixel(src, w, 0, 0, {1, 256, 32768});
    const Image effect = Noise(w, h, 8u);
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(MP_EffectBlendGeometryRow(m.worker), m.row);
        auto p = opkit::Record(0);
        p->p[0][1] = 50.0f;
        const float centred[8] = {1.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
        const float corner[8] = {1.0f, 0.3f, 0.3f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f};
        std::memcpy(p->p[m.row], centred, sizeof centred);
        std::memcpy(p->p[m.row + 1], corner, sizeof corner);
        ASSERT_EQ(MP_calcGeometrySets(w, h, MP_EffectBlendGeometryRow(m.worker), p.get()), MP_SUCCESS);
        MP_FrameContext& c = MP_ArtisticCtx;
        c.width = w;
        c.height = h;
        c.sourcePixels = src.data();
        c.effectImage = effect.data();
        ASSERT_TRUE(MP_FrameSetLayerBlend(&c, p.get(), 0));
        Image out(src.size(), 0xBEEF);
        c.imagePixels = out.data();
        TaskFuncParams band = MP_FrameBlock(&MP_ArtisticBlock, &c, p.get());
        band.start = 0;
        band.end = 9;
        m.worker(band);
        for (int x = 0; x < w; ++x)
            for (int y = 9; y < h; ++y) EXPECT_EQ(PixelAt(out, w, x, y), (Rgb{0xBEEF, 0xBEEF, 0xBEEF})) << "canary row";
        EXPECT_GE(MP_calcGeometryMethodOpacity(8, 6, w, h, m.row, p.get()), 1.0f);
        EXPECT_LE(MP_calcGeometryMethodOpacity(0, 0, w, h, m.row, p.get()), 0.0f);
        EXPECT_EQ(PixelAt(out, w, 0, 0), (Rgb{0, 255, 32767}));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < w; ++x) {
                const float g = MP_calcGeometryMethodOpacity(x, y, w, h, m.row, p.get());
                const Rgb s = PixelAt(src, w, x, y), e = PixelAt(effect, w, x, y), o = PixelAt(out, w, x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    if (g >= 1.0f) {
                        EXPECT_NEAR(o[ch], (int(s[ch]) + int(e[ch])) / 2, 1) << x << "," << y;
                    } else if (g <= 0.0f) {
                        EXPECT_EQ(o[ch], storeOf(s[ch])) << x << "," << y;
                    }
                }
            }
    }
    EXPECT_EQ(MP_EffectBlendGeometryRow(MP_Worker_BorderPlain), -1);
}

// The finishing step: a plain run copies the effect, a blending one runs the member, a cancelled plain run
// copies nothing.
TEST_F(ArtisticModules, FinishingStepCopiesOrBlends)
{
    const int w = 9, h = 6;
    const Image src = Noise(w, h, 11u), effect = Noise(w, h, 12u);
    const std::size_t bytes = src.size() * 2;
    MP_ArtisticContext& c = MP_ArtisticCtx;
    auto run = [&](float opacity, bool abort) {
        auto p = opkit::Record(0);
        p->p[0][1] = opacity;
        EXPECT_EQ(MP_calcGeometrySets(w, h, 6, p.get()), MP_SUCCESS);
        Image out(src.size(), 0x1234);
        c.width = w;
        c.height = h;
        c.sourcePixels = src.data();
        c.imagePixels = out.data();
        c.effectImage = effect.data();
        MP_FrameSetLayerBlend(&c, p.get(), 0);
        MP_UI_SetAbort(abort ? 1 : 0);
        MP_ArtisticFinishEffect(MP_Worker_BlendEffect, MP_FrameBlock(&MP_ArtisticBlock, &c, p.get()), out.data(),
                                effect.data(), bytes);
        MP_UI_SetAbort(0);
        return out;
    };
    EXPECT_EQ(run(100.0f, false), effect);
    EXPECT_EQ(run(100.0f, true), Image(src.size(), 0x1234));
    EXPECT_EQ(run(50.0f, true), Image(src.size(), 0x1234));
    const Image half = run(50.0f, false);
    for (std::size_t i = 0; i < src.size(); ++i) EXPECT_NEAR(half[i], (int(src[i]) + int(effect[i])) / 2, 1) << i;
}

TEST_F(ArtisticModules, SineTableStepIsWithinAnUlpOfTheSine)
{
    MP_FrameSetThreadCount(3);
    MP_FrameRunTablePass(MP_Worker_BuildSineTableStep, MP_FrameBlock(&MP_ArtisticBlock, &MP_ArtisticCtx, nullptr));
    const float s = 9.5875264e-05f;
    ASSERT_EQ(s, float(2.0 * 3.14159265358979323846 / 65535.0));
    EXPECT_EQ(MP_OperatorLUT[0], 0.0f);
    for (int i = 0; i < MP_OPERATOR_LUT_SIZE; ++i) {
        const float ref = float(std::sin(double(float(i) * s)));
        const float ulp = std::nextafter(std::fabs(ref), 2.0f) - std::fabs(ref);
        ASSERT_LE(std::fabs(MP_OperatorLUT[i] - ref), ulp) << i;
    }
    EXPECT_NEAR(MP_OperatorLUT[16384], 1.0f, 1e-4f);
    EXPECT_NEAR(MP_OperatorLUT[49152], -1.0f, 1e-4f);
}

TEST_F(ArtisticModules, SineIndexTruncatesTheSinglePrecisionProduct)
{
    const float quarter = -1.5707964f;   // -pi/2 as a float
    EXPECT_EQ(MP_SineTableIndex(quarter), 49152);   // a product in double would give -16383 and 49153
    EXPECT_EQ(MP_SineTableIndex(0.7853982f), 8192);
    MP_FrameRunTablePass(MP_Worker_BuildSineTableStep, MP_FrameBlock(&MP_ArtisticBlock, &MP_ArtisticCtx, nullptr));
    const int n = MP_SineTableIndex(0.7853982f);
    EXPECT_NEAR(MP_OperatorLUT[n & 0xFFFF], 0.70710678f, 1e-4f);
    EXPECT_NEAR(MP_OperatorLUT[(n + 16384) & 0xFFFF], 0.70710678f, 1e-4f);
    EXPECT_NEAR(MP_OperatorLUT[MP_SineTableIndex(quarter)], -1.0f, 1e-4f);
    // Large angles wrap as the mask intends; angles that are not finite read entry 0.
    EXPECT_EQ(MP_SineTableIndex(1.0e6f), int(static_cast<long long>(1.0e6f * 10430.378f) & 0xFFFF));
    EXPECT_EQ(MP_SineTableIndex(-1.0e6f), int(static_cast<long long>(-1.0e6f * 10430.378f) & 0xFFFF));
    EXPECT_EQ(MP_SineTableIndex(std::nanf("")), 0);
    EXPECT_EQ(MP_SineTableIndex(INFINITY), 0);
    EXPECT_EQ(MP_SineTableIndex(3.0e38f), 0);
}

TEST_F(ArtisticModules, SplineRow3FillsTheOperatorTable)
{
    auto p = opkit::Record(0);
    opkit::SetLinearCurve(*p, 3);
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &MP_ArtisticCtx, p.get());
    std::fill(MP_CurveTable, MP_CurveTable + MP_CURVE_TABLE_SIZE, -7.0f);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow3, block);
    // The values of the engine's spline table for the diagonal (its end knots bend it slightly).
    EXPECT_NEAR(MP_OperatorLUT[0], 0.009391f, 2e-6f);
    EXPECT_NEAR(MP_OperatorLUT[16384], 0.249372f, 2e-6f);
    EXPECT_NEAR(MP_OperatorLUT[32768], 0.500008f, 2e-6f);
    EXPECT_NEAR(MP_OperatorLUT[65535], 0.990609f, 2e-6f);
    EXPECT_EQ(MP_CurveTable[32768], -7.0f);   // the curve table is not this worker's
    SetFlatCurve(*p, 3, 0.3f);
    MP_FrameRunTablePass(MP_MT_SplineTableSliceRow3, block);
    for (int i = 0; i < MP_OPERATOR_LUT_SIZE; i += 4099) EXPECT_NEAR(MP_OperatorLUT[i], 0.3f, 1e-6f) << i;
}

}   // namespace
