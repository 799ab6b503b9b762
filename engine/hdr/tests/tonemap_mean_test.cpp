// The four mean-based tone mappers: registration, their closed forms on uniform images, meanlog's ratio
// table, meanlin's signed-root detail, and what the drivers do with failures, empty sizes and a cancel.

#include "hdr_test_support.h"
#include "operator_test_kit.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_tables.h"
#include "progress.h"
#include "tonemap_mean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using opkit::Image;
using opkit::Rgb;

namespace {

struct TMKey {
    const char* key;
    MP_DriverFn driver;
};

const TMKey kMeanKeys[] = {
    {"MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff},
    {"MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog},
    {"MP_calcPixelTMmeanlin", MP_MT_calcPixelTMmeanlin},
    {"MP_calcPixelTMmeanexp", MP_MT_calcPixelTMmeanexp},
};

class TMMean : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    opkit::SettingsGuard guard;
};

}   // namespace

TEST_F(TMMean, KeysReachTheirDrivers)
{
    for (const TMKey& k : kMeanKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        Image src = opkit::Uniform(6, 5, {20000, 30000, 40000});
        Image dst(src.size(), 0x5A5A);
        auto p = TMRecord(k.key, 0.02f);
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, 6, 5, src.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), 0);
        EXPECT_EQ(std::count(dst.begin(), dst.end(), 0x5A5A), 0);
    }
}

// Uniform 32 x 32 images (every channel g) at the radius 0.1 (K0 25, step 3, K 24) and at 0 (K 1, the 3 x 3
// worker), light compression 0: the operators' closed forms through the finishing steps.
TEST_F(TMMean, ClosedFormsOnUniformImages)
{
    struct Case {
        unsigned short g;
        float strength;
        unsigned short expected[4];   // meandiff, meanlog, meanlin, meanexp
    };
    const Case cases[] = {
        {32768, 1.0f, {41939, 42106, 35777, 56118}},
        {32768, 0.5f, {38718, 32777, 34342, 38901}},
        {16384, 0.5f, {26083, 20683, 23868, 25562}},
        {49152, 0.0f, {49207, 49005, 49146, 49142}},
    };
    const int w = 32, h = 32;
    for (float radius : {0.1f, 0.0f}) {
        for (const Case& c : cases) {
            const Image src = opkit::Uniform(w, h, {c.g, c.g, c.g});
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(std::string(kMeanKeys[k].key) + " g " + std::to_string(c.g) + " strength " +
                             std::to_string(c.strength) + " radius " + std::to_string(radius));
                auto p = TMRecord(kMeanKeys[k].key, radius, c.strength, 0.0f);
                const Image out = opkit::RunOutOfPlace(kMeanKeys[k].driver, *p, src, w, h);
                for (std::size_t i = 0; i < out.size(); ++i)
                    ASSERT_NEAR(out[i], c.expected[k], 2) << "sample " << i;
            }
        }
    }
}

// p[1][0] = 0: s = 0.001, k = 0.000999, b = P[65]^k; every ratio lies close to 1, the largest at i = 1
// where P[1] lies below P[0] = 0.001.
TEST_F(TMMean, MeanlogRatioTableAtTheLowestStrength)
{
    const Image src = opkit::Uniform(4, 4, {30000, 30000, 30000});
    auto p = TMRecord("MP_calcPixelTMmeanlog", 0.02f, 0.0f);
    opkit::RunOutOfPlace(MP_MT_calcPixelTMmeanlog, *p, src, 4, 4);
    const float k = 0.001f * 0.999f;
    EXPECT_NEAR(std::pow(MP_Log2Table[65], k), 0.993478f, 1e-5);
    EXPECT_NEAR(MP_TMLogRatioTable[0], 1.000358f, 1e-5);
    const auto [lo, hi] = std::minmax_element(std::begin(MP_TMLogRatioTable), std::end(MP_TMLogRatioTable));
    EXPECT_GE(*lo, 0.99347f - 1e-5f);
    EXPECT_LE(*hi, 1.00418f + 1e-5f);
    EXPECT_EQ(hi - std::begin(MP_TMLogRatioTable), 1);
    EXPECT_NEAR(*hi, 1.00418f, 1e-5);
}

// Brighter neighbours raise t above the mean luminance: the centre comes out darker than in a uniform image
// of its own grey.
TEST_F(TMMean, MeanlinDarkensACentreAmongBrighterNeighbours)
{
    const int w = 9, h = 9;
    const Image among = opkit::GreyWithPixel(w, h, 40000, 4, 4, 16384);
    const Image alone = opkit::Uniform(w, h, {16384, 16384, 16384});
    for (float radius : {0.02f, 0.0f}) {
        SCOPED_TRACE(radius);
        auto p = TMRecord("MP_calcPixelTMmeanlin", radius, 1.0f, 0.0f);
        const Rgb a = opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelTMmeanlin, *p, among, w, h), w, 4, 4);
        const Rgb b = opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelTMmeanlin, *p, alone, w, h), w, 4, 4);
        EXPECT_LT(a[0], b[0]);
    }
}
