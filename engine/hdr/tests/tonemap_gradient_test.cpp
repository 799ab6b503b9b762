// The gradient and sigmoid tone mappers: registration, their gains as pure functions, the closed forms on
// uniform images, the mean-gradient power table and the sign of its term, black pixels, and the edge
// protection's index. The frame's invariants (threads and in place, rows 3 and 4, failed buffers, cancel,
// geometry, panorama) run over these keys in tonemap_frame_test.cpp through TMKeyedOperators().

#include "hdr_test_support.h"
#include "operator_test_kit.h"

#include "dispatch.h"
#include "mp_tables.h"
#include "tonemap_gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using opkit::Image;
using opkit::Rgb;

namespace {

struct TMKey {
    const char* key;
    MP_DriverFn driver;
};

const TMKey kGradientKeys[] = {
    {"MP_calcPixelTMgradlum", MP_MT_calcPixelTMgradlum},
    {"MP_calcPixelTMconstgradlum", MP_MT_calcPixelTMconstgradlum},
    {"MP_calcPixelTMsigmoid", MP_MT_calcPixelTMsigmoid},
    {"MP_calcPixelTMlummeangrad", MP_MT_calcPixelTMlummeangrad},
};

class TMGradient : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    opkit::SettingsGuard guard;
};

// A lummeangrad run with the strength slider at `slider`, for the power table it leaves.
void fillGradPowTable(float slider)
{
    const Image src = opkit::Uniform(4, 4, {30000, 30000, 30000});
    auto p = TMRecord("MP_calcPixelTMlummeangrad", 0.02f, slider);
    opkit::RunOutOfPlace(MP_MT_calcPixelTMlummeangrad, *p, src, 4, 4);
}

}   // namespace

TEST_F(TMGradient, KeysReachTheirDrivers)
{
    for (const TMKey& k : kGradientKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.driver);
        Image src = opkit::Uniform(6, 5, {20000, 30000, 40000});
        Image dst(src.size(), 0x5A5A);
        auto p = TMRecord(k.key, 0.02f);
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.key, 6, 5, src.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), 0);
        EXPECT_EQ(std::count(dst.begin(), dst.end(), 0x5A5A), 0);
    }
    // Every keyed tone mapper of the dispatch table has its driver now.
    for (int i = 6; i <= 15; ++i) {
        const char* key = MP_GetKernelKey(i);
        ASSERT_NE(key, nullptr) << i;
        EXPECT_NE(MP_GetDriver(key), nullptr) << key;
    }
}

// The gains on chosen means. N = sqrt(0.751) is the length of a compressed colour of 0.5 in every channel.
TEST_F(TMGradient, GainsAsPureFunctions)
{
    using Gain = float (*)(float, float, float, float, int, float, float);
    const float n = std::sqrt(0.751f);
    struct Case {
        const char* what;
        Gain gain;
        float slider;   // p[1][0]; lummeangrad's power table is built for it first
        float M, A, Q, lum0;
        int L0;
        float N;
        double expected;
    };
    const float half = 32768 * 0.000015259022f;
    const Case cases[] = {
        {"gradlum, flat", MP_TMGainGradlum, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 32767, n, 1.466348},
        {"constgradlum, flat", MP_TMGainConstGradlum, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 32767, n, 1.471059},
        {"lummeangrad, flat (Q 0 adds entry 0)", MP_TMGainLumMeanGrad, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 32767, n, 1.961745},
        {"sigmoid, flat", MP_TMGainSigmoid, 1.0f, half, 0.0f, 0.0f, half, 32768, n, 0.811177},
        {"gradlum, structured (U 0.235294)", MP_TMGainGradlum, 1.0f, 0.6f, 0.2f, 0.0f, 0.5f, 32767, n, 1.392838},
        {"constgradlum, structured", MP_TMGainConstGradlum, 1.0f, 0.6f, 0.2f, 0.0f, 0.5f, 32767, n, 1.076103},
        {"lummeangrad, above its window", MP_TMGainLumMeanGrad, 1.0f, 0.5f, 0.1f, 0.1f, 0.5f, 32767, n, 2.278642},
        {"lummeangrad, below its window", MP_TMGainLumMeanGrad, 1.0f, 0.5f, 0.1f, -0.1f, 0.5f, 32767, n, 1.644849},
        {"sigmoid, above its window", MP_TMGainSigmoid, 1.0f, half, 0.1f, 0.1f, half, 32768, n, 1.890938},
        // Strength 0 is s = 0.001, never 0: 0.999 + 0.001 x the term s multiplies; gradlum keeps U / N.
        {"gradlum, strength 0", MP_TMGainGradlum, 0.0f, 0.6f, 0.2f, 0.0f, 0.5f, 32767, n, 1.036575},
        {"constgradlum, strength 0", MP_TMGainConstGradlum, 0.0f, 0.6f, 0.2f, 0.0f, 0.5f, 32767, n, 1.000076},
        {"sigmoid, strength 0", MP_TMGainSigmoid, 0.0f, half, 0.1f, 0.1f, half, 32768, n, 1.000890},
        {"lummeangrad, strength 0, above", MP_TMGainLumMeanGrad, 0.0f, 0.5f, 0.1f, 0.1f, 0.5f, 32767, n, 1.001061},
        {"lummeangrad, strength 0, below", MP_TMGainLumMeanGrad, 0.0f, 0.5f, 0.1f, -0.1f, 0.5f, 32767, n, 1.000861},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.gain == MP_TMGainLumMeanGrad) fillGradPowTable(c.slider);
        const float s = c.slider + 0.001f;
        EXPECT_NEAR(c.gain(c.M, c.A, c.Q, c.lum0, c.L0, c.N, s), c.expected, 1e-5);
    }
    // The entry the mean-gradient cases read at |Q| = 0.1: trunc(0.1 x 65535) = 6553.
    fillGradPowTable(1.0f);
    EXPECT_NEAR(MP_TMGradPowTable[6553], 0.316580f, 1e-6);
}

// Uniform 32 x 32 images (every channel g) at the radius 0.1 (K0 25, step 3, K 24; plain worker) and 0 (the
// 3 x 3 worker), light compression 0: the flat gains through damping, dark compression and the store.
TEST_F(TMGradient, ClosedFormsOnUniformImages)
{
    struct Case {
        unsigned short g;
        float strength;
        unsigned short expected[4];   // gradlum, constgradlum, sigmoid, lummeangrad
    };
    const Case cases[] = {
        {32768, 1.0f, {40208, 40257, 28337, 42643}},
        {32768, 0.5f, {37115, 37153, 30652, 40364}},
        {16384, 0.5f, {26356, 26431, 23007, 29618}},
        {49152, 0.0f, {49151, 49151, 49145, 49159}},
    };
    const int w = 32, h = 32;
    for (const auto& [radius, tolerance] : {std::pair{0.1f, 2}, std::pair{0.0f, 3}}) {
        for (const Case& c : cases) {
            const Image src = opkit::Uniform(w, h, {c.g, c.g, c.g});
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(std::string(kGradientKeys[k].key) + " g " + std::to_string(c.g) + " strength " +
                             std::to_string(c.strength) + " radius " + std::to_string(radius));
                auto p = TMRecord(kGradientKeys[k].key, radius, c.strength, 0.0f);
                const Image out = opkit::RunOutOfPlace(kGradientKeys[k].driver, *p, src, w, h);
                for (std::size_t i = 0; i < out.size(); ++i)
                    ASSERT_NEAR(out[i], c.expected[k], tolerance) << "sample " << i;
            }
        }
    }
}

TEST_F(TMGradient, PowerTableOfAFullStrengthRun)
{
    std::fill(std::begin(MP_TMGradPowTable), std::end(MP_TMGradPowTable), -1.0f);
    fillGradPowTable(1.0f);
    EXPECT_NEAR(MP_TMGradPowTable[0], 0.0f, 1e-6);
    EXPECT_NEAR(MP_TMGradPowTable[16384], 0.500351f, 1e-6);
    EXPECT_NEAR(MP_TMGradPowTable[65535], 1.0f, 1e-6);
    for (int i = 0; i < MP_TM_GRAD_POW_ENTRIES; ++i) ASSERT_GE(MP_TMGradPowTable[i], 0.0f) << "entry " << i;
}

// A centre darker than its 9 x 9 surround comes out below a uniform image of its own grey, a brighter one
// above: the mean luminance and the signed power of Q both push that way.
TEST_F(TMGradient, MeanGradientFollowsTheSignOfTheDifference)
{
    const int w = 9, h = 9;
    struct Case {
        const char* what;
        unsigned short surround, centre;
        bool above;
    };
    const Case cases[] = {{"darker centre", 45000, 16384, false}, {"brighter centre", 12000, 40000, true}};
    for (float radius : {0.02f, 0.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " radius " + std::to_string(radius));
            auto p = TMRecord("MP_calcPixelTMlummeangrad", radius, 0.8f, 0.0f);
            const Image among = opkit::GreyWithPixel(w, h, c.surround, 4, 4, c.centre);
            const Image alone = opkit::Uniform(w, h, {c.centre, c.centre, c.centre});
            const Rgb a = opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelTMlummeangrad, *p, among, w, h), w, 4, 4);
            const Rgb b = opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelTMlummeangrad, *p, alone, w, h), w, 4, 4);
            for (int ch = 0; ch < 3; ++ch) {
                if (c.above)
                    EXPECT_GT(a[ch], b[ch]);
                else
                    EXPECT_LT(a[ch], b[ch]);
            }
        }
    }
}

// A black pixel stays black among bright neighbours: the gains stay finite (the sigmoid reads the log table's
// 0.001 at L0 = 0, gradlum divides by lum0 + 0.01 and by N >= sqrt(0.001)).
TEST_F(TMGradient, BlackPixelInABrightSurroundStaysBlack)
{
    const int w = 9, h = 9;
    const Image src = opkit::GreyWithPixel(w, h, 60000, 4, 4, 0);
    for (const TMKey& k : kGradientKeys)
        for (float radius : {0.02f, 0.0f})
            for (float strength : {0.0f, 1.0f}) {
                SCOPED_TRACE(std::string(k.key) + " radius " + std::to_string(radius) + " strength " +
                             std::to_string(strength));
                auto p = TMRecord(k.key, radius, strength);
                EXPECT_EQ(opkit::PixelAt(opkit::RunOutOfPlace(k.driver, *p, src, w, h), w, 4, 4), (Rgb{0, 0, 0}));
            }
}

// The edge protection's index is built from the mean absolute difference A: on a ramp a pixel's window is as
// much above as below it (Q about 0) while A is large, so switching the protection on must change the result.
// An index from the signed Q would read entry 0, which keeps the whole effect.
TEST_F(TMGradient, EdgeProtectionIndexComesFromTheAbsoluteDifference)
{
    EXPECT_EQ(MP_TMTableIndex(1.0f * 1.001f), 64) << "the low 16 bits of 65600";
    const int w = 33, h = 9;
    Image ramp(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto g = static_cast<unsigned short>(16000 + 1000 * x);
            opkit::SetPixel(ramp, w, x, y, {g, g, g});
        }
    for (const TMKey& k : kGradientKeys)
        for (float radius : {0.02f, 0.0f}) {
            SCOPED_TRACE(std::string(k.key) + " radius " + std::to_string(radius));
            auto p = TMRecord(k.key, radius, 1.0f, 0.0f);
            const Rgb off = opkit::PixelAt(opkit::RunOutOfPlace(k.driver, *p, ramp, w, h), w, w / 2, h / 2);
            p->tmedgeprotectmul = 1.0f;
            p->tmedgeprotectexp = 0.5f;
            const Rgb on = opkit::PixelAt(opkit::RunOutOfPlace(k.driver, *p, ramp, w, h), w, w / 2, h / 2);
            EXPECT_NE(on, off);
        }
}
