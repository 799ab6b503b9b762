// The box blur of 16-bit weight maps: fixed-point window means, the asymmetric window, the radius limit,
// panorama wrap, pass compounding, and what it leaves alone.

#include "hdr.h"
#include "hdr_test_support.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Plane = std::vector<unsigned short>;

std::unique_ptr<MP_Params> BlurRecord(float radius, float passes)
{
    auto p = opkit::Record(2);
    p->p[0][0] = radius;
    p->p[1][0] = passes;
    return p;
}

int Blur(int width, int height, Plane& src, Plane& dst, float radius, float passes)
{
    auto p = BlurRecord(radius, passes);
    return MP_MT_calcPixelHDRlinBlurHorVer(width, height, src.data(), dst.data(), 0, 2, p.get());
}

// One pass written the slow way: every window summed afresh, edges repeated (columns wrapped when asked).
Plane NaiveOnePass(const Plane& in, int width, int height, int radius, bool wrap)
{
    const int r = std::min(radius, width - 1);
    const int64_t f = 65536 / (2 * r);
    auto mean = [&](int64_t sum) { return static_cast<unsigned short>(((sum >> 8) * f) >> 8); };
    Plane tmp(in.size()), out(in.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int64_t sum = 0;
            for (int c = x - r + 1; c <= x + r; ++c) {
                const int cc = wrap ? ((c % width) + width) % width : std::clamp(c, 0, width - 1);
                sum += in[static_cast<size_t>(y) * width + cc];
            }
            tmp[static_cast<size_t>(y) * width + x] = mean(sum);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int64_t sum = 0;
            for (int rr = y - r + 1; rr <= y + r; ++rr)
                sum += tmp[static_cast<size_t>(std::clamp(rr, 0, height - 1)) * width + x];
            out[static_cast<size_t>(y) * width + x] = mean(sum);
        }
    return out;
}

Plane Ramp(int width, int height, unsigned seed)
{
    Plane p(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned short>((i * 2654435761u + seed) >> 16);
    return p;
}

class WeightMapBlur : public ::testing::Test {
protected:
    void SetUp() override { EnsureHdrEngine(); }
    opkit::SettingsGuard m_settings;
};

TEST_F(WeightMapBlur, WindowMeansOfTheWorkedPlanes)
{
    {   // The window x - r + 1 .. x + r reaches one further right, so the footprint reaches one further left.
        Plane src(10, 0), dst(10, 7);
        src[5] = 4096;
        ASSERT_EQ(Blur(10, 1, src, dst, 2, 1), 0);
        EXPECT_EQ(dst, (Plane{0, 0, 0, 1024, 1024, 1024, 1024, 0, 0, 0}));
    }
    struct Case {
        unsigned short value;
        float radius;
        unsigned short expected;
    };
    // Constant planes lose a little to the truncating fixed-point mean: 1000 gives 981 after the horizontal
    // pass and 938 after both.
    for (const Case c : {Case{1000, 3, 938}, Case{65535, 1, 65408}, Case{65535, 2, 65472}}) {
        Plane src(32 * 32, c.value), dst(src.size(), 0);
        ASSERT_EQ(Blur(32, 32, src, dst, c.radius, 1), 0);
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [&](unsigned short v) { return v == c.expected; }))
            << c.value << " radius " << c.radius << " gave " << dst[0] << " at the corner";
    }
}

TEST_F(WeightMapBlur, RunningSumsEqualTheSlowWindowEverywhere)
{
    struct Case {
        int width, height;
        float radius;
        int effective;   // the per-pass radius after the width limit
        bool panorama;
    };
    // An 8 x 4 plane with radius 20 blurs with 7 in both directions; the vertical window then reaches past
    // the four rows and repeats the edge rows.
    for (const Case c : {Case{8, 4, 20, 7, false}, Case{37, 23, 5, 5, false}, Case{37, 23, 5, 5, true},
                         Case{16, 40, 9, 9, true}, Case{2, 9, 3, 1, false}}) {
        MP_UI_SetPanoramaMode(c.panorama ? 1 : 0);
        Plane src = Ramp(c.width, c.height, 11), dst(src.size(), 0);
        ASSERT_EQ(Blur(c.width, c.height, src, dst, c.radius, 1), 0);
        EXPECT_EQ(dst, NaiveOnePass(src, c.width, c.height, c.effective, c.panorama))
            << c.width << " x " << c.height << " radius " << c.radius << (c.panorama ? " panorama" : "");
    }
}

TEST_F(WeightMapBlur, PanoramaWrapsColumnsButNeverRows)
{
    MP_UI_SetPanoramaMode(1);
    const int w = 12, h = 12;
    Plane src(w * h, 0), dst(w * h, 0);
    src[5 * w + 0] = 60000;   // at x = 0
    src[0 * w + 5] = 60000;   // at y = 0
    ASSERT_EQ(Blur(w, h, src, dst, 2, 1), 0);
    EXPECT_GT(dst[5 * w + (w - 1)], 0) << "the impulse at x = 0 reaches the last column";
    EXPECT_EQ(dst[(h - 1) * w + 5], 0) << "the impulse at y = 0 never reaches the last row";

    MP_UI_SetPanoramaMode(0);
    ASSERT_EQ(Blur(w, h, src, dst, 2, 1), 0);
    EXPECT_EQ(dst[5 * w + (w - 1)], 0);
}

TEST_F(WeightMapBlur, PassesCompoundOnlyInPlace)
{
    const int w = 30, h = 20;
    const Plane src = Ramp(w, h, 3);
    // Radius 6 in 3 passes is 2 per pass: into a separate plane every pass gives the one-pass result.
    Plane in = src, out(src.size(), 0);
    ASSERT_EQ(Blur(w, h, in, out, 6, 3), 0);
    EXPECT_EQ(in, src) << "the source is never written";
    const Plane once = NaiveOnePass(src, w, h, 2, false);
    EXPECT_EQ(out, once);

    Plane inPlace = src;
    ASSERT_EQ(Blur(w, h, inPlace, inPlace, 6, 3), 0);
    EXPECT_EQ(inPlace, NaiveOnePass(NaiveOnePass(once, w, h, 2, false), w, h, 2, false));
}

TEST_F(WeightMapBlur, NothingToDoLeavesTheDestinationAlone)
{
    struct Case {
        float radius, passes;
    };
    // No passes, no radius, a radius below one per pass, and values that are no count at all.
    for (const Case c : {Case{6, 0}, Case{0, 1}, Case{0.5f, 1}, Case{-4, 1}, Case{6, -2}, Case{1e30f, 0},
                         Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{6, std::numeric_limits<float>::quiet_NaN()}}) {
        Plane src = Ramp(9, 9, 5), dst(src.size(), 4321);
        EXPECT_EQ(Blur(9, 9, src, dst, c.radius, c.passes), 0) << c.radius << ", " << c.passes;
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4321; }))
            << c.radius << ", " << c.passes;
    }
}

TEST_F(WeightMapBlur, AOneColumnPlaneIsCopiedUnchanged)
{
    // The window is limited to width - 1 in both directions, which leaves no window in a single column.
    Plane src = Ramp(1, 17, 9), dst(src.size(), 0);
    ASSERT_EQ(Blur(1, 17, src, dst, 4, 1), 0);
    EXPECT_EQ(dst, src);
}

TEST_F(WeightMapBlur, RefusedScratchWritesNothingAndNullImagesAreRefused)
{
    for (int succeedFirst : {0, 1}) {   // the scratch plane, then the column sums
        Plane src = Ramp(20, 10, 1), dst(src.size(), 777);
        MP_TestFailAllocations(1, succeedFirst);
        const int result = Blur(20, 10, src, dst, 3, 1);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, -1) << succeedFirst;
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 777; }));
    }
    auto p = BlurRecord(3, 1);
    Plane plane(16, 1);
    EXPECT_EQ(MP_MT_calcPixelHDRlinBlurHorVer(4, 4, nullptr, plane.data(), 0, 2, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelHDRlinBlurHorVer(4, 4, plane.data(), nullptr, 0, 2, p.get()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelHDRlinBlurHorVer(4, 4, plane.data(), plane.data(), 0, 2, nullptr), MP_ZEROPOINTER);
}

TEST_F(WeightMapBlur, TheKernelKeyRunsTheDriver)
{
    ASSERT_EQ(MP_GetDriver("MP_calcPixelHDRlinBlurHorVer"), &MP_MT_calcPixelHDRlinBlurHorVer);
    // Through the dispatcher an RGB48 image's first width x height 16-bit values are blurred as one plane.
    const int w = 10, h = 4;
    Plane src(static_cast<size_t>(w) * h * 3, 0), dst(src.size(), 0);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
        src[i] = static_cast<unsigned short>(i * 1000);
    auto p = BlurRecord(2, 1);
    ASSERT_EQ(MP_UI_CalcKernelCPU("MP_calcPixelHDRlinBlurHorVer", w, h, src.data(), dst.data(), 6, 6, p.get(), -1, 0.0f, 1.0f), 0);
    const Plane plane(src.begin(), src.begin() + w * h);
    const Plane expected = NaiveOnePass(plane, w, h, 2, false);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dst.begin()));
}

} // namespace
