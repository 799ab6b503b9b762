// Black and white point operators: the stretch table's pinned values, the slider mapping, the two image
// paths, the record's lummin/lummax, the scratch-block failures and the OpenCL kernel against the CPU.

#include "tonal_test_support.h"

#include "bw_point.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_test_env.h"
#include "statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Image = std::vector<unsigned short>;
using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

std::unique_ptr<MP_Params> makeRecord()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    return p;
}

// Manual record: sliders in rows 0 and 1, layer method and opacity in row 2, geometry in row 3.
std::unique_ptr<MP_Params> manualRecord(float dark, float light, float method = 0.0f, float opacity = 100.0f)
{
    auto p = makeRecord();
    p->p[0][0] = dark;
    p->p[1][0] = light;
    p->p[2][0] = method;
    p->p[2][1] = opacity;
    return p;
}

std::unique_ptr<MP_Params> rgbRecord(float dr, float lr, float dg, float lg, float db, float lb)
{
    auto p = makeRecord();
    const float v[6] = {dr, lr, dg, lg, db, lb};
    for (int k = 0; k < 6; ++k)
        p->p[k][0] = v[k];
    p->p[6][1] = 100.0f;
    return p;
}

// 256 x 256 pixels: pixel i holds level i in red, 65535 - i in green and (i * 7) mod 65536 in blue, so
// every channel holds every level once.
Image everyLevel()
{
    Image img(size_t(65536) * 3);
    for (int i = 0; i < 65536; ++i) {
        img[size_t(i) * 3] = static_cast<unsigned short>(i);
        img[size_t(i) * 3 + 1] = static_cast<unsigned short>(65535 - i);
        img[size_t(i) * 3 + 2] = static_cast<unsigned short>((i * 7) & 0xFFFF);
    }
    return img;
}

Image grey(const std::vector<int>& levels)
{
    Image img;
    for (int v : levels)
        img.insert(img.end(), {static_cast<unsigned short>(v), static_cast<unsigned short>(v),
                               static_cast<unsigned short>(v)});
    return img;
}

// Geometry set s of row `row`: additive, hard, ellipse, full strength, at (cx, cy) with radii (rx, ry).
void addSet(MP_Params& p, int row, int s, float rx, float ry, float cx, float cy)
{
    float* g = &p.p[row][8 * s];
    g[0] = 1.0f;
    g[1] = rx;
    g[2] = ry;
    g[3] = 1.0f;
    g[4] = 0.5f;
    g[5] = 1.0f;
    g[6] = cx;
    g[7] = cy;
}

class BWPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        m_abort = MP_UI_GetAbort();
        MP_UI_SetAbort(0);
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetAbort(m_abort);
    }
    int m_abort = 0;
};

TEST_F(BWPoint, DefaultSlidersTableIsNotQuiteTheIdentity)
{
    // v is rounded to single precision before the exact product with 65535 is truncated.
    const Image src = grey({0, 1, 2, 32767, 32768, 65535});
    Image dst(src.size(), 7);
    auto p = manualRecord(0.0f, 1.0f);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(6, 1, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get()),
              MP_SUCCESS);
    EXPECT_EQ(p->lummin, 0.0f);
    EXPECT_EQ(p->lummax, 1.0f);
    const unsigned short expected[6] = {0, 0, 1, 32767, 32767, 65535};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dst[size_t(i) * 3], expected[i]);
        EXPECT_EQ(dst[size_t(i) * 3 + 1], expected[i]);
        EXPECT_EQ(dst[size_t(i) * 3 + 2], expected[i]);
    }
}

TEST_F(BWPoint, QuarterSlidersStretchBetween012475And087525)
{
    Image img = everyLevel();
    const Image src = img;
    auto p = manualRecord(0.25f, 0.75f);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(256, 256, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);   // in place
    EXPECT_EQ(p->lummin, 0.12475f);
    EXPECT_FLOAT_EQ(p->lummax, 0.87525f);
    for (size_t i = 0; i < img.size(); ++i) {
        const int v = src[i], out = img[i];
        if (v <= 8176) {
            ASSERT_EQ(out, 0) << "level " << v;
        } else if (v >= 57360) {
            ASSERT_EQ(out, 65535) << "level " << v;
        }
        if (v == 8177) {
            EXPECT_EQ(out, 2);
        }
        if (v == 32768) {
            EXPECT_EQ(out, 32768);
        }
    }
}

TEST_F(BWPoint, WhiteNotAboveBlackGivesTheIdentity)
{
    struct Case {
        const char* what;
        Driver driver;
        float black, white;
    };
    const Case cases[] = {
        {"bwpoint, white below black", MP_MT_calcPixelbwpoint, 0.6f, 0.4f},
        {"bwpoint, white equals black", MP_MT_calcPixelbwpoint, 0.5f, 0.5f},
        {"bwpoint, NaN black", MP_MT_calcPixelbwpoint, std::nanf(""), 0.5f},
        {"half-weighted: (v + v) / 2", MP_MT_calcPixelHalfWeighedbwpoint, 0.6f, 0.4f},
        {"automatic", MP_MT_calcPixelautomaticbwpoint, 0.7f, 0.2f},
    };
    const Image src = everyLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image dst(src.size(), 1);
        auto p = makeRecord();
        p->lummin = c.black;
        p->lummax = c.white;
        p->p[0][1] = 100.0f;   // the automatic driver's combo row
        ASSERT_EQ(c.driver(256, 256, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get()), MP_SUCCESS);
        EXPECT_TRUE(dst == src);
    }
}

TEST_F(BWPoint, HalfWeighedWritesTheIntegerMeanOfSourceAndStretch)
{
    const Image src = everyLevel();
    Image full(src.size()), half(src.size());
    auto p = makeRecord();
    p->lummin = 0.2f;
    p->lummax = 0.7f;
    ASSERT_EQ(MP_MT_calcPixelbwpoint(256, 256, const_cast<unsigned short*>(src.data()), full.data(), 6, 6, p.get()),
              MP_SUCCESS);
    ASSERT_EQ(MP_MT_calcPixelHalfWeighedbwpoint(256, 256, const_cast<unsigned short*>(src.data()), half.data(), 6, 6,
                                                p.get()),
              MP_SUCCESS);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(half[i], (src[i] + full[i]) >> 1) << "sample " << i;
}

TEST_F(BWPoint, OpacityBelowFullTakesTheMaskedPath)
{
    // 99 %: 0.99 x stretched + 0.01 x source. The plain run gives the stretched values; the mix is
    // evaluated here in double, and the driver's single-precision mix may land one level lower.
    const Image src = everyLevel();
    Image plain(src.size()), masked(src.size());
    auto pp = manualRecord(0.25f, 0.75f);
    auto pm = manualRecord(0.25f, 0.75f, 0.0f, 99.0f);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(256, 256, const_cast<unsigned short*>(src.data()), plain.data(), 6, 6,
                                           pp.get()),
              MP_SUCCESS);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(256, 256, const_cast<unsigned short*>(src.data()), masked.data(), 6, 6,
                                           pm.get()),
              MP_SUCCESS);
    for (size_t i = 0; i < src.size(); ++i) {
        const double expected = std::trunc(0.99 * plain[i] + 0.01 * src[i]);
        ASSERT_NEAR(masked[i], expected, 1.0) << "level " << src[i];
    }
    // A black level lifted by the 1 % of source the plain path would not keep.
    EXPECT_EQ(plain[8000 * 3], 0);
    EXPECT_NEAR(masked[8000 * 3], 80, 1);
}

TEST_F(BWPoint, GeometryWeightZeroKeepsTheSourceThroughTheFloatRoundTrip)
{
    // 64 x 64, one hard set around (16, 16): outside it every sample is v or v - 1, inside it is stretched.
    const int w = 64, h = 64;
    Image src(size_t(w) * h * 3);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<unsigned short>(20000 + i * 7);
    Image dst(src.size());
    auto p = manualRecord(0.25f, 0.75f);
    addSet(*p, 3, 0, 0.1f, 0.1f, 0.25f, 0.25f);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(w, h, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_NE(p->geometry_needed, 0);
    int lowered = 0;
    for (int y = 40; y < h; ++y)
        for (int x = 40; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                ASSERT_TRUE(dst[i] == src[i] || dst[i] == src[i] - 1) << x << "," << y;
                lowered += dst[i] == src[i] - 1;
            }
    EXPECT_GT(lowered, 0);   // the round trip does lower some levels
    const size_t centre = (size_t(16) * w + 16) * 3;
    const double stretched = (src[centre] / 65535.0 - 0.12475) / (0.87525 - 0.12475) * 65535.0;
    EXPECT_NEAR(dst[centre], stretched, 2.0);
}

TEST_F(BWPoint, RecordKeepsTheRangeOfTheRun)
{
    const Image src = everyLevel();
    Image dst(src.size());

    auto manual = manualRecord(0.5f, 0.5f);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(256, 256, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                           manual.get()),
              MP_SUCCESS);
    EXPECT_EQ(manual->lummin, 0.2495f);
    EXPECT_FLOAT_EQ(manual->lummax, 0.7505f);

    // The blue pair (rows 4 and 5) stays in the record.
    auto rgb = rgbRecord(0.1f, 0.9f, 0.2f, 0.8f, 0.5f, 0.0f);
    ASSERT_EQ(MP_MT_calcPixelManualRGBpoint(256, 256, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                            rgb.get()),
              MP_SUCCESS);
    EXPECT_EQ(rgb->lummin, 0.499f * 0.5f);
    EXPECT_EQ(rgb->lummax, 0.501f);
}

TEST_F(BWPoint, AutomaticStretchesByTheMeasuredLuminanceRange)
{
    // A grey ramp 10000..50000: the measured minimum and maximum become black and white.
    std::vector<int> levels;
    for (int v = 10000; v <= 50000; v += 400)
        levels.push_back(v);
    Image img = grey(levels);
    const int w = int(levels.size());
    auto p = makeRecord();
    p->p[0][1] = 100.0f;
    MP_GetLuminanceMinMax(float(w), 1.0f, img.data(), &p->lummin, &p->lummax);
    EXPECT_NEAR(p->lummin, 10000.0 / 65535.0, 1e-4);
    EXPECT_NEAR(p->lummax, 50000.0 / 65535.0, 1e-4);
    const double black = p->lummin, white = p->lummax;
    ASSERT_EQ(MP_MT_calcPixelautomaticbwpoint(w, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_LE(img[0], 2);
    EXPECT_GE(img[img.size() - 1], 65533);
    const size_t mid = size_t(w / 2) * 3;   // level 30000, stretched by the measured pair (in double here)
    EXPECT_NEAR(img[mid], (30000.0 / 65535.0 - black) / (white - black) * 65535.0, 1.0);
}

TEST_F(BWPoint, RgbPointTreatsEachChannelByItsOwnPair)
{
    // Grey pixels of every level: at the defaults the three channels come out alike.
    std::vector<int> levels(256);
    for (int i = 0; i < 256; ++i)
        levels[i] = i * 257;
    const Image src = grey(levels);
    Image defaults(src.size()), moved(src.size());
    auto pd = rgbRecord(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(MP_MT_calcPixelManualRGBpoint(256, 1, const_cast<unsigned short*>(src.data()), defaults.data(), 6, 6,
                                            pd.get()),
              MP_SUCCESS);
    for (size_t i = 0; i < src.size(); i += 3) {
        ASSERT_EQ(defaults[i], defaults[i + 1]);
        ASSERT_EQ(defaults[i], defaults[i + 2]);
    }
    // Only "Hellrot" moved: green and blue as in the defaults run, red different.
    auto pm = rgbRecord(0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(MP_MT_calcPixelManualRGBpoint(256, 1, const_cast<unsigned short*>(src.data()), moved.data(), 6, 6,
                                            pm.get()),
              MP_SUCCESS);
    int redChanged = 0;
    for (size_t i = 0; i < src.size(); i += 3) {
        ASSERT_EQ(moved[i + 1], defaults[i + 1]);
        ASSERT_EQ(moved[i + 2], defaults[i + 2]);
        redChanged += moved[i] != defaults[i];
    }
    EXPECT_GT(redChanged, 100);

    // A red range below 0 (values from a file): factor 1, i.e. clamp(v / 65535 - black), not the identity.
    auto pn = rgbRecord(1.0f, -1.0f, 0.0f, 1.0f, 0.0f, 1.0f);   // black 0.499, white 0.002
    const Image probe = grey({0, 30000, 65535});
    Image out(probe.size());
    ASSERT_EQ(MP_MT_calcPixelManualRGBpoint(3, 1, const_cast<unsigned short*>(probe.data()), out.data(), 6, 6,
                                            pn.get()),
              MP_SUCCESS);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 0);                                        // 30000 lies below the black point
    EXPECT_NEAR(out[6], (1.0 - 0.499) * 65535.0, 1.0);           // 32833, not 65535
    EXPECT_EQ(out[7], 65535);                                    // green untouched by red's pair
}

TEST_F(BWPoint, EmptyImageBuildsTheTableAndWritesNothing)
{
    Image dst(12, 4242);
    Image src(12, 1000);
    auto p = makeRecord();
    p->lummin = 0.12475f;
    p->lummax = 0.87525f;
    ASSERT_EQ(MP_MT_calcPixelbwpoint(4, 0, src.data(), dst.data(), 6, 6, p.get()), MP_SUCCESS);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
    const unsigned short* table = MP_GetBuffer(131072);   // the table stays in the scratch block
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[8176], 0);
    EXPECT_EQ(table[8177], 2);
    EXPECT_EQ(table[32768], 32768);
    EXPECT_EQ(table[57360], 65535);
}

TEST_F(BWPoint, WithoutScratchBlockEveryDriverFailsAndChangesNothing)
{
    struct Case {
        const char* what;
        Driver driver;
        int geometryRow;
    };
    const Case cases[] = {
        {"bwpoint", MP_MT_calcPixelbwpoint, -1},
        {"half-weighted", MP_MT_calcPixelHalfWeighedbwpoint, -1},
        {"manual", MP_MT_calcPixelmanualbwpoint, 3},
        {"automatic", MP_MT_calcPixelautomaticbwpoint, 1},
        {"RGB point", MP_MT_calcPixelManualRGBpoint, 7},
    };
    const Image src = grey({100, 20000, 60000, 65535});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = manualRecord(0.3f, 0.6f);
        p->p[0][1] = 100.0f;
        p->p[6][1] = 100.0f;
        p->lummin = 0.25f;
        p->lummax = 0.5f;
        p->geometry_needed = 777;   // a preparation would overwrite it
        if (c.geometryRow >= 0)
            addSet(*p, c.geometryRow, 0, 0.3f, 0.3f, 0.5f, 0.5f);
        Image dst(src.size(), 4242);
        MP_ClearBuffer();
        MP_TestFailAllocations(1);
        EXPECT_EQ(c.driver(4, 1, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get()), MP_OUTOFMEMORY);
        MP_TestFailAllocations(0, 0);
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 4242; }));
        EXPECT_EQ(p->lummin, 0.25f);
        EXPECT_EQ(p->lummax, 0.5f);
        EXPECT_EQ(p->geometry_needed, 777);
    }
}

TEST_F(BWPoint, ScratchRequestsAreOneOrThreeTables)
{
    struct Case {
        const char* what;
        Driver driver;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {"bwpoint", MP_MT_calcPixelbwpoint, 131072},
        {"half-weighted", MP_MT_calcPixelHalfWeighedbwpoint, 131072},
        {"manual", MP_MT_calcPixelmanualbwpoint, 131072},
        {"automatic", MP_MT_calcPixelautomaticbwpoint, 131072},
        {"RGB point", MP_MT_calcPixelManualRGBpoint, 393216},
    };
    Image img = grey({1, 2, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = rgbRecord(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        p->p[0][1] = 100.0f;
        p->p[2][1] = 100.0f;
        MP_ClearBuffer();
        ASSERT_EQ(c.driver(3, 1, img.data(), img.data(), 6, 6, p.get()), MP_SUCCESS);
        // The grow-only block answers a request up to its size without allocating, and no more.
        MP_TestResetAllocationCount();
        MP_GetBuffer(c.bytes);
        EXPECT_EQ(MP_TestAllocationCount(), 0);
        MP_GetBuffer(c.bytes + 1);
        EXPECT_EQ(MP_TestAllocationCount(), 1);
    }
}

TEST_F(BWPoint, NaNParametersReachNoUndefinedConversion)
{
    // NaN sliders: the manual range is NaN, so the identity table; the RGB point's factor-1 rule turns
    // NaN entries into 0 through the store. NaN layer rows fall back to the plain path.
    const Image src = grey({0, 1000, 40000, 65535});
    const float nan = std::nanf("");
    Image dst(src.size());
    auto manual = manualRecord(nan, nan, nan, nan);
    ASSERT_EQ(MP_MT_calcPixelmanualbwpoint(4, 1, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                           manual.get()),
              MP_SUCCESS);
    EXPECT_TRUE(dst == src);
    auto rgb = rgbRecord(nan, nan, nan, nan, nan, nan);
    ASSERT_EQ(MP_MT_calcPixelManualRGBpoint(4, 1, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6,
                                            rgb.get()),
              MP_SUCCESS);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](unsigned short v) { return v == 0; }));
}

// The kernel MP_calcPixelbwpoint launched directly on PoCL's CPU device against the CPU driver.
TEST_F(BWPoint, OpenClKernelMatchesTheCpuDriver)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    struct Case {
        const char* what;
        float black, white;
        int tolerance;
        const char* why;
    };
    const Case cases[] = {
        {"full range", 0.0f, 1.0f, 1, "the kernel divides by 65535, the table multiplies by 65537/2^32"},
        {"manual sliders 0.25 / 0.75", 0.12475f, 0.87525f, 1, "same, and -cl-mad-enable may fuse the stretch"},
        {"black 0.25, white 0.75", 0.25f, 0.75f, 1, "same"},
    };
    const Image src = everyLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makeRecord();
        p->lummin = c.black;
        p->lummax = c.white;
        Image cpu(src.size()), ocl(src.size(), 4242);
        ASSERT_EQ(MP_MT_calcPixelbwpoint(256, 256, const_cast<unsigned short*>(src.data()), cpu.data(), 6, 6, p.get()),
                  MP_SUCCESS);
        ASSERT_EQ(cl->runProgramKernel("MP_calcPixelbwpoint", 256, 256, const_cast<unsigned short*>(src.data()),
                                       ocl.data(), 6, 6, p.get()),
                  0);
        int worst = 0;
        for (size_t i = 0; i < src.size(); ++i)
            worst = std::max(worst, std::abs(int(cpu[i]) - int(ocl[i])));
        EXPECT_LE(worst, c.tolerance) << c.why;
    }

    // Documented difference: white not above black is the identity on the CPU and black on the device.
    auto p = makeRecord();
    p->lummin = 0.6f;
    p->lummax = 0.4f;
    Image cpu(src.size()), ocl(src.size(), 4242);
    ASSERT_EQ(MP_MT_calcPixelbwpoint(256, 256, const_cast<unsigned short*>(src.data()), cpu.data(), 6, 6, p.get()),
              MP_SUCCESS);
    ASSERT_EQ(cl->runProgramKernel("MP_calcPixelbwpoint", 256, 256, const_cast<unsigned short*>(src.data()),
                                   ocl.data(), 6, 6, p.get()),
              0);
    EXPECT_TRUE(cpu == src);
    EXPECT_TRUE(std::all_of(ocl.begin(), ocl.end(), [](unsigned short v) { return v == 0; }));
}

} // namespace
