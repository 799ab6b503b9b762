#include "aura_glare.h"

#include "blur_family.h"
#include "bw_point.h"
#include "smoothing.h"
#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "neighbourhood.h"
#include "neighbourhood_test_support.h"
#include "operator_test_kit.h"
#include "progress.h"
#include "record_completion.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace {

using opkit::Image;
using opkit::Rgb;

const char* const kAura = "MP_calcPixelGaussAura";
const char* const kGlare = "MP_calcPixelVeilingGlare";

std::unique_ptr<MP_Params> auraRecord(float radius, float intensity, float darken)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = intensity;
    p->p[2][0] = darken;
    return p;
}

std::unique_ptr<MP_Params> glareRecord(int w, int h, float radius, float strength, float curve = 1.0f)
{
    auto p = opkit::Record(3);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    opkit::SetFlatCurve(*p, 2, curve);
    MP_completeKernelParams(kGlare, w, h, p.get(), nullptr);
    return p;
}

// Noise within 8000..56000: the automatic black/white point has a range to stretch.
Image midNoise(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(8000, 56000);
    Image img(std::size_t(w) * h * 3);
    for (unsigned short& v : img) v = static_cast<unsigned short>(d(gen));
    return img;
}

// The aura's last step as the oracle: the luminance range measured on the image, then the automatic
// black/white point with the record the aura leaves behind (rows zero, opacity 100, geometry row 1 = row 4).
Image stretched(Image img, int w, int h, const float* geometryRow, float* lummin = nullptr, float* lummax = nullptr)
{
    auto p = opkit::Record(0);
    std::memcpy(p->p[1], geometryRow, sizeof p->p[1]);
    MP_GetLuminanceMinMax(float(w), float(h), img.data(), &p->lummin, &p->lummax);
    EXPECT_EQ(MP_MT_calcPixelautomaticbwpoint(w, h, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    if (lummin) *lummin = p->lummin;
    if (lummax) *lummax = p->lummax;
    return img;
}

int maxDifference(const Image& a, const Image& b)
{
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

class AuraGlare : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNeighbourhoodEngine();
        m_progress = MP_DriverProgressContext;
        MP_DriverProgressContext = {-1, 0.0f, 1.0f};
    }
    void TearDown() override { MP_DriverProgressContext = m_progress; }
    opkit::SettingsGuard m_guard;
    MP_DriverProgress m_progress{};
};

// ---- Aura ------------------------------------------------------------------------------------------------

TEST_F(AuraGlare, AuraWithoutIntensityIsTheStretchedRoundTrip)
{
    const int w = 37, h = 29;
    const Image src = midNoise(w, h, 37);
    auto p = auraRecord(0.2f, 0.0f, 0.0f);
    // A set in row 4 that is switched off (mode 0): no geometry, but a row worth carrying over.
    const float set[8] = {0.0f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.2f, 0.9f};
    std::memcpy(p->p[4], set, sizeof set);
    float rawRow4[MP_MAX_PARAMETERSETS];
    std::memcpy(rawRow4, p->p[4], sizeof rawRow4);

    Image in = src, out(src.size(), 0x5A5A);
    ASSERT_EQ(MP_MT_calcPixelGaussAura(4, w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
    Image roundTrip = src;
    for (unsigned short& v : roundTrip) v = opkit::storeOf(v);
    float lummin = 0.0f, lummax = 0.0f;
    EXPECT_EQ(out, stretched(roundTrip, w, h, rawRow4, &lummin, &lummax));
    EXPECT_NE(out, roundTrip);   // the stretch did something

    // The caller's record now holds the black/white point's: rows zero but the opacity and the old row 4.
    for (int row = 0; row < MP_MAX_PARAMETER; ++row)
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k) {
            const float want = row == 0 && k == 1 ? 100.0f : row == 1 ? rawRow4[k] : 0.0f;
            ASSERT_EQ(p->p[row][k], want) << "row " << row << ", slot " << k;
        }
    EXPECT_EQ(p->lummin, lummin);
    EXPECT_EQ(p->lummax, lummax);
}

TEST_F(AuraGlare, AuraAtFullIntensityIsTheScreenStretched)
{
    // 8 x 8 at radius 1.0: m = 3, below four passes, so the blur copies the source and the aura of x is the
    // screen of x with itself, 2x - x^2.
    const int w = 8, h = 8;
    const Image src = midNoise(w, h, 8);
    auto p = auraRecord(1.0f, 1.0f, 0.0f);
    const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelGaussAuraDispatch, *p, src, w, h);
    Image screen = src;
    for (unsigned short& v : screen) {
        const double x = double(v) / 65535.0;
        v = static_cast<unsigned short>((2.0 * x - x * x) * 65535.0);
    }
    const float noGeometry[MP_MAX_PARAMETERSETS] = {};
    // Single-precision screen against the double one: a level before the stretch, two after it.
    EXPECT_LE(maxDifference(out, stretched(screen, w, h, noGeometry)), 2);
}

TEST_F(AuraGlare, DispatchRunsFourPasses)
{
    // 64 x 64 at 0.5: m = 12, three pixels a round with four passes, six with two.
    const int w = 64, h = 64;
    const Image src = midNoise(w, h, 64);
    auto run = [&](int passes) {
        auto p = auraRecord(0.5f, 0.8f, 0.3f);
        Image in = src, out(src.size());
        EXPECT_EQ(MP_MT_calcPixelGaussAura(passes, w, h, in.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
        return out;
    };
    auto p = auraRecord(0.5f, 0.8f, 0.3f);
    Image in = src, viaDispatch(src.size());
    ASSERT_EQ(MP_UI_CalcKernelCPU(kAura, w, h, in.data(), viaDispatch.data(), 6, 6, p.get(), -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(viaDispatch, run(4));
    EXPECT_NE(viaDispatch, run(2));
}

TEST_F(AuraGlare, PrecalculatedAuraOnTheCallersPlanes)
{
    const int w = 41, h = 33;
    const Image src = midNoise(w, h, 41);
    auto driverRecord = auraRecord(0.6f, 0.7f, 0.4f);
    opkit::RunChecked(MP_MT_calcPixelGaussAuraDispatch, *driverRecord, src, w, h);   // threads, in place
    Image in = src, viaDriver(src.size());
    ASSERT_EQ(MP_MT_calcPixelGaussAura(2, w, h, in.data(), viaDriver.data(), 6, 6, driverRecord.get()), MP_SUCCESS);

    Image blurPlane(src.size(), 1), tmp(src.size(), 2);
    auto p = auraRecord(0.6f, 0.7f, 0.4f);
    // The blur on the caller's planes allocates only its column sums: the aura adds no allocation of its own.
    Image scratchBlur(src.size());
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_MT_BoxBlurRGB48Tmp(MP_GaussSmoothRadius(0.6f, w, h), 2, w, h, src.data(), scratchBlur.data(), 6, 6,
                                    tmp.data()),
              MP_SUCCESS);
    const long blurAllocations = MP_TestAllocationCount();
    Image img = src;   // in place, as tone mapping calls it
    MP_TestResetAllocationCount();
    ASSERT_EQ(MP_MT_calcPixelGaussAuraPrecalc(2, w, h, img.data(), img.data(), 6, 6, p.get(), blurPlane.data(),
                                              tmp.data()),
              MP_SUCCESS);
    EXPECT_EQ(MP_TestAllocationCount(), blurAllocations);
    EXPECT_EQ(img, viaDriver);
    EXPECT_EQ(blurPlane, scratchBlur);   // the caller's plane holds the blur

    // Without either plane: -1, nothing written.
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing == 0 ? "no blur plane" : "no work buffer");
        auto q = auraRecord(0.6f, 0.7f, 0.4f);
        Image a = src, b(src.size(), 0x5A5A);
        EXPECT_EQ(MP_MT_calcPixelGaussAuraPrecalc(2, w, h, a.data(), b.data(), 6, 6, q.get(),
                                                  missing == 0 ? nullptr : blurPlane.data(),
                                                  missing == 1 ? nullptr : tmp.data()),
                  MP_OUTOFMEMORY);
        EXPECT_EQ(b, Image(src.size(), 0x5A5A));
    }
}

TEST_F(AuraGlare, AuraFailures)
{
    const int w = 30, h = 20;
    const Image src = midNoise(w, h, 30);
    auto run = [&](Image& out) {
        auto p = auraRecord(1.0f, 0.5f, 0.0f);   // m = 9: the blur has work to do
        Image in = src;
        return MP_MT_calcPixelGaussAura(4, w, h, in.data(), out.data(), 6, 6, p.get());
    };
    // A run with the scratch block dropped: its last allocation is the black/white point's scratch block.
    MP_ClearBuffer();
    MP_TestResetAllocationCount();
    Image complete(src.size());
    ASSERT_EQ(run(complete), MP_SUCCESS);
    const int allocations = int(MP_TestAllocationCount());
    ASSERT_GE(allocations, 3);   // blurred plane, the blur's buffer, the scratch block
    struct Case {
        const char* what;
        int succeedFirst;
        bool dstUntouched;
    };
    const Case cases[] = {
        {"blurred plane", 0, true},
        {"the blur's own buffer", 1, true},
        // The aura is written, unstretched, and the run says it did not finish.
        {"black/white point scratch", allocations - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_ClearBuffer();
        Image out(src.size(), 0x5A5A);
        MP_TestFailAllocations(100, c.succeedFirst);
        const int rc = run(out);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        if (c.dstUntouched) {
            EXPECT_EQ(out, Image(src.size(), 0x5A5A));
        } else {
            EXPECT_NE(out, Image(src.size(), 0x5A5A));
            EXPECT_NE(out, complete);
        }
    }
}

TEST_F(AuraGlare, AuraReportsAfterEveryFourthPass)
{
    // One thread, 576 rows: nine band passes of 64 rows; reports after passes 0, 4 and 8.
    MP_FrameSetThreadCount(1);
    const int w = 8, h = 576;
    const Image src = midNoise(w, h, 576);
    MP_DriverProgressContext = {3, 0.2f, 0.5f};
    HDRProgressTestSink sink;
    auto p = auraRecord(0.2f, 0.5f, 0.0f);
    opkit::RunOutOfPlace(MP_MT_calcPixelGaussAuraDispatch, *p, src, w, h);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);
    const float ends[3] = {64.0f, 320.0f, 576.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].message.step, 3);
        EXPECT_FLOAT_EQ(records[i].message.progress, 0.2f + 0.5f * ends[i] / float(h));
    }
}

// ---- Veiling glare ---------------------------------------------------------------------------------------

TEST_F(AuraGlare, GlareFiveByFiveFixture)
{
    Image src = opkit::Uniform(5, 5, {20000, 20000, 20000});
    for (int k = 0; k < 3; ++k) src[3 * 12 + k] = 30000;
    const auto p = glareRecord(5, 5, 0.0f, 0.5f);   // exponent 0.75
    const Image out = opkit::RunChecked(MP_MT_calcPixelVeilingGlare, *p, src, 5, 5);
    const std::pair<Rgb, int> checks[] = {{opkit::PixelAt(out, 5, 2, 2), 32332},
                                          {opkit::PixelAt(out, 5, 1, 2), 19774},
                                          {opkit::PixelAt(out, 5, 1, 1), 19851}};
    for (const auto& [got, want] : checks)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want, 2) << "channel " << k;   // float sum order
}

TEST_F(AuraGlare, GlareNeutralSettingsAndUniformImages)
{
    const int w = 67, h = 45;
    const Image noise = opkit::Noise(w, h, 5);
    // It computes into the scratch block: in place and with any thread count the same bytes.
    EXPECT_NE(opkit::RunChecked(MP_MT_calcPixelVeilingGlare, *glareRecord(w, h, 0.05f, 0.6f), noise, w, h), noise);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelVeilingGlare, *glareRecord(w, h, 0.3f, 0.0f), noise, w, h), noise);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelVeilingGlare, *glareRecord(w, h, 0.3f, 0.8f, 0.0f), noise, w, h),
              noise);
    for (unsigned short v : {0, 12345, 65535}) {
        const Image flat = opkit::Uniform(23, 17, {v, v, v});
        for (float s : {0.25f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "value " << v << ", strength " << s);
            const Image out = opkit::RunOutOfPlace(MP_MT_calcPixelVeilingGlare, *glareRecord(23, 17, 0.1f, s), flat,
                                                   23, 17);
            // At strength 1 the difference truncates to 0 and only the exact mix E x 1 + v x 0 remains.
            if (s == 1.0f) {
                EXPECT_EQ(out, flat);
            } else {
                EXPECT_LE(maxDifference(out, flat), 1);
            }
        }
    }
}

TEST_F(AuraGlare, GlareFailuresLeaveDstUntouched)
{
    const int w = 20, h = 14;
    const Image src = opkit::Noise(w, h, 20);
    for (int succeedFirst : {0, 1}) {
        SCOPED_TRACE(succeedFirst == 0 ? "grey plane" : "scratch block");
        MP_ClearBuffer();
        auto p = glareRecord(w, h, 0.1f, 0.5f);
        Image in = src, out(src.size(), 0x5A5A);
        MP_TestFailAllocations(100, succeedFirst);
        const int rc = MP_MT_calcPixelVeilingGlare(w, h, in.data(), out.data(), 6, 6, p.get());
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(rc, MP_OUTOFMEMORY);
        EXPECT_EQ(out, Image(src.size(), 0x5A5A));
    }
}

TEST_F(AuraGlare, GlareKeepsAPixelWithoutNeighbours)
{
    const Image src = {1000, 30000, 65535, 20000, 40000, 50000, 7, 8, 9};
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcPixelVeilingGlare, *glareRecord(1, 3, 0.75f, 1.0f), src, 1, 3), src);
}

TEST_F(AuraGlare, GlareReportsAfterEveryPass)
{
    MP_FrameSetThreadCount(1);
    const int w = 6, h = 192;   // three band passes
    const Image src = opkit::Noise(w, h, 6);
    MP_DriverProgressContext = {2, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    opkit::RunOutOfPlace(MP_MT_calcPixelVeilingGlare, *glareRecord(w, h, 0.02f, 0.5f), src, w, h);
    const QList<HDRProgressTestSink::Record> records = sink.records();
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(records[i].message.progress, float(64 * (i + 1)) / float(h));
}

}   // namespace
