// The Fattal tone mapper, its fixed-exponent step and the intensity tone mapper: registration, their closed
// forms on uniform images, the step's tables and buffer contract, and where the neighbourhood counts. What
// every tone mapper shares (store rules, worker choice, windows, failures, invariants) is in
// tonemap_frame_test.cpp, which runs these keys too.

#include "hdr_test_support.h"
#include "operator_test_kit.h"

#include "dispatch.h"
#include "opencl_test_env.h"
#include "record_completion.h"
#include "mp_state.h"
#include "progress.h"
#include "shared_tables.h"
#include "tonemap_fattal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using opkit::Image;
using opkit::Rgb;

namespace {

class TMFattal : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
    }
    opkit::SettingsGuard guard;
};

// The fixed-exponent step with buffers of its own size; *result receives its result.
Image runStep(const MP_Params& params, const Image& src, int w, int h, std::vector<unsigned short>* luminance = nullptr,
              int* result = nullptr)
{
    MP_Params p = params;
    Image in = src;
    Image out(src.size(), 0x5A5A);
    std::vector<unsigned short> lum(std::size_t(w) * h), map(std::size_t(w) * h * 3);
    const int r = MP_MT_calcTMfattalIter(w, h, in.data(), out.data(), 6, 6, &p, lum.data(), map.data());
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS);
    if (luminance)
        *luminance = lum;
    return out;
}

// The record the iterative tone mapping hands the step: the gradation flat at b, method 0 at 100 %, no
// geometry.
std::unique_ptr<MP_Params> stepRecord(float radius, float strength, float b)
{
    auto p = TMRecord("MP_calcPixelTMfattal", radius, strength, 0.25f);
    opkit::SetFlatCurve(*p, 5, b);
    return p;
}

void expectUniform(const Image& out, unsigned short expected, int tolerance)
{
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], expected, tolerance) << "sample " << i;
}

}   // namespace

TEST_F(TMFattal, KeysReachTheirDrivers)
{
    const std::pair<const char*, MP_DriverFn> keys[] = {{"MP_calcPixelTMfattal", MP_MT_calcPixelTMfattal},
                                                        {"MP_calcPixelTMintense", MP_MT_calcPixelTMintense}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.first);
        EXPECT_EQ(MP_GetDriver(k.first), k.second);
        Image src = opkit::Uniform(6, 5, {20000, 30000, 40000});
        Image dst(src.size(), 0x5A5A);
        auto p = TMRecord(k.first, 0.02f);
        EXPECT_EQ(MP_UI_CalcKernelCPU(k.first, 6, 5, src.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f), 0);
        EXPECT_EQ(std::count(dst.begin(), dst.end(), 0x5A5A), 0);
    }
}

// ce = cb (1 - s + s (m / s)^(dl - 0.95)) through the finishing steps, lum0 from the pixel's own colour; the
// 3 x 3 worker (radius 0) takes L0 from the luminance image, one unit off at most in these figures.
TEST_F(TMFattal, FattalClosedFormOnUniformImages)
{
    struct Case {
        unsigned short g;
        unsigned short expected[3];   // p[1][0] = 0, 0.65, 1
    };
    const Case cases[] = {
        {16384, {16370, 26596, 31654}},
        {32768, {32746, 36325, 42656}},
        {49152, {49029, 47001, 53789}},
    };
    const float strengths[3] = {0.0f, 0.65f, 1.0f};
    const int w = 32, h = 32;
    for (const float radius : {0.1f, 0.0f}) {
        for (const Case& c : cases) {
            const Image src = opkit::Uniform(w, h, {c.g, c.g, c.g});
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE("g " + std::to_string(c.g) + " strength " + std::to_string(strengths[k]) + " radius " +
                             std::to_string(radius));
                auto p = TMRecord("MP_calcPixelTMfattal", radius, strengths[k], 0.25f);
                expectUniform(opkit::RunOutOfPlace(MP_MT_calcPixelTMfattal, *p, src, w, h), c.expected[k],
                              radius > 0.0f ? 2 : 3);
            }
        }
    }
}

TEST_F(TMFattal, IntensityOnUniformImages)
{
    struct Case {
        unsigned short g;
        float licomp;
        unsigned short expected[3];   // p[1][0] = 0, 0.65, 1
    };
    const Case cases[] = {
        {32768, 0.0f, {12283, 34423, 40563}},
        {16384, 0.0f, {6970, 25691, 31173}},
        {49152, 0.0f, {21910, 44844, 50738}},
        {49152, 0.25f, {21864, 44760, 50650}},
    };
    const float strengths[3] = {0.0f, 0.65f, 1.0f};
    const int w = 32, h = 32;
    for (const Case& c : cases) {
        const Image src = opkit::Uniform(w, h, {c.g, c.g, c.g});
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("g " + std::to_string(c.g) + " licomp " + std::to_string(c.licomp) + " strength " +
                         std::to_string(strengths[k]));
            auto p = TMRecord("MP_calcPixelTMintense", 0.1f, strengths[k], c.licomp);
            expectUniform(opkit::RunOutOfPlace(MP_MT_calcPixelTMintense, *p, src, w, h), c.expected[k], 2);
        }
    }
}

// The intensity tone mapper's neighbourhood enters only through the edge protection.
TEST_F(TMFattal, IntensityNeighbourhoodCountsOnlyWithEdgeProtection)
{
    const int w = 9, h = 9;
    const Image dark = opkit::GreyWithPixel(w, h, 5000, 4, 4, 30000);
    const Image bright = opkit::Uniform(w, h, {30000, 30000, 30000});
    auto p = TMRecord("MP_calcPixelTMintense", 0.02f, 0.65f, 0.0f);
    auto centre = [&](const Image& src) {
        return opkit::PixelAt(opkit::RunOutOfPlace(MP_MT_calcPixelTMintense, *p, src, w, h), w, 4, 4);
    };
    EXPECT_EQ(centre(dark), centre(bright));
    p->tmedgeprotectmul = 0.5f;
    p->tmedgeprotectexp = 1.0f;
    EXPECT_NE(centre(dark), centre(bright));
}

// ---- The fixed-exponent step -----------------------------------------------------------------------------------

TEST_F(TMFattal, StepOnUniformImages)
{
    struct Case {
        unsigned short g;
        float strength;
        unsigned short expected[3];   // gradation at 0.4, 0.25, 1
    };
    const Case cases[] = {
        {32768, 0.65f, {34165, 33641, 36262}},
        {32768, 1.0f, {36722, 35239, 42654}},
        {16384, 0.65f, {20400, 18894, 26425}},
        {49152, 0.65f, {48297, 48618, 47016}},
    };
    const float heights[3] = {0.4f, 0.25f, 1.0f};
    const int w = 32, h = 32;
    for (const float radius : {0.1f, 0.0f}) {
        for (const Case& c : cases) {
            const Image src = opkit::Uniform(w, h, {c.g, c.g, c.g});
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE("g " + std::to_string(c.g) + " strength " + std::to_string(c.strength) + " B " +
                             std::to_string(heights[k]) + " radius " + std::to_string(radius));
                expectUniform(runStep(*stepRecord(radius, c.strength, heights[k]), src, w, h), c.expected[k],
                              radius > 0.0f ? 2 : 3);
            }
        }
    }
}

TEST_F(TMFattal, StepTables)
{
    const Image src = opkit::Uniform(4, 4, {30000, 30000, 30000});
    runStep(*stepRecord(0.02f, 0.65f, 1.0f), src, 4, 4);
    const float s = 0.65f * 0.999f + 0.001f;
    EXPECT_FLOAT_EQ(MP_TMGainTable[0], 1.0f - s);
    EXPECT_NEAR(MP_TMGainTable[16384], 1.94332f, 1e-4);
    EXPECT_NEAR(MP_TMGainTable[32768], 1.18176f, 1e-4);
    EXPECT_NEAR(MP_TMGainTable[65535], 0.784133f, 1e-4);
    for (int d : {1, 1000, 65535}) {
        EXPECT_EQ(MP_DiffWeightAt(-d), MP_DiffWeightAt(d)) << d;
        EXPECT_NEAR(MP_DiffWeightAt(d), 1.0f / (float(d) / 65535.0f + 0.001f), 1e-3) << d;
    }
    runStep(*stepRecord(0.02f, 1.0f, 1.0f), src, 4, 4);
    EXPECT_NEAR(MP_TMGainTable[65535], 1.0f, 1e-5);
    EXPECT_NEAR(MP_TMGainTable[0], 0.0f, 1e-6);
}

TEST_F(TMFattal, StepNeedsBothBuffers)
{
    const int w = 6, h = 4;
    auto p = stepRecord(0.02f, 0.65f, 1.0f);
    const float set[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};
    std::copy(set, set + 8, p->p[7]);
    Image src = opkit::Noise(w, h, 3);
    std::vector<unsigned short> lum(std::size_t(w) * h, 7), map(std::size_t(w) * h * 3, 7);
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing == 0 ? "no luminance buffer" : "no colour-map buffer");
        MP_Params rec = *p;
        rec.geometry_needed = 0;
        Image out(src.size(), 0x5A5A);
        const int r = MP_MT_calcTMfattalIter(w, h, src.data(), out.data(), 6, 6, &rec,
                                             missing == 0 ? nullptr : lum.data(), missing == 1 ? nullptr : map.data());
        EXPECT_EQ(r, MP_OUTOFMEMORY);
        EXPECT_NE(rec.geometry_needed, 0) << "the geometry sets come first";
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
        EXPECT_EQ(std::count(lum.begin(), lum.end(), 7), std::ptrdiff_t(lum.size()));
        EXPECT_EQ(std::count(map.begin(), map.end(), 7), std::ptrdiff_t(map.size()));
    }
}

// The step leaves the source's luminance image for its caller, reports nothing and works in place.
TEST_F(TMFattal, StepContractWithItsCaller)
{
    const int w = 23, h = 17;
    Image src = opkit::Noise(w, h, 8);
    opkit::SetPixel(src, w, 5, 5, {65535, 65535, 65535});
    auto p = stepRecord(0.05f, 0.65f, 0.4f);
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    HDRProgressTestSink sink;
    std::vector<unsigned short> lum;
    const Image out = runStep(*p, src, w, h, &lum);
    EXPECT_TRUE(sink.records().isEmpty());
    EXPECT_EQ(lum[5 * w + 5], 65527);
    Image inPlace = src;
    std::vector<unsigned short> l2(std::size_t(w) * h), m2(std::size_t(w) * h * 3);
    MP_Params rec = *p;
    ASSERT_EQ(MP_MT_calcTMfattalIter(w, h, inPlace.data(), inPlace.data(), 6, 6, &rec, l2.data(), m2.data()), 0);
    EXPECT_EQ(inPlace, out);
    MP_FrameSetThreadCount(7);
    EXPECT_EQ(runStep(*p, src, w, h), out);
}

// With edge protection on, both the plain and the 3 x 3 worker of the step keep more of the compressed colour
// next to an edge, and nothing changes in the flat parts.
TEST_F(TMFattal, StepEdgeProtection)
{
    const int w = 24, h = 10;
    // Weights whose 14-bit and float forms agree and grey levels that survive the float round trip: the
    // centre the plain worker takes from the colour equals its luminance-image value, so a flat part has no
    // mean difference at all.
    const Image edge = opkit::StepEdge(w, h, 32767, 65535);
    for (const float radius : {0.02f, 0.0f}) {
        SCOPED_TRACE(radius);
        auto p = stepRecord(radius, 0.65f, 1.0f);
        p->lumr = 0.25f;
        p->lumg = 0.5f;
        p->lumb = 0.25f;
        const Image off = runStep(*p, edge, w, h);
        // The range weight of the centre (1000) outweighs the far side of the edge (about 1.5 each), so the
        // mean difference stays small: a low exponent makes its protection visible.
        p->tmedgeprotectmul = 0.5f;
        p->tmedgeprotectexp = 0.25f;
        const Image on = runStep(*p, edge, w, h);
        const int row = h / 2;
        int changed = 0;   // next to the edge
        for (int x = w / 2 - 2; x < w / 2 + 2; ++x) changed += opkit::PixelAt(on, w, x, row) != opkit::PixelAt(off, w, x, row);
        EXPECT_GT(changed, 0);
        EXPECT_EQ(opkit::PixelAt(on, w, 0, row), opkit::PixelAt(off, w, 0, row));
        EXPECT_EQ(opkit::PixelAt(on, w, w - 1, row), opkit::PixelAt(off, w, w - 1, row));
    }
}

// ---- The intensity key on the OpenCL path ---------------------------------------------------------------------

// The kernel source has no intensity kernel: with the option word at 0 the key may go to a device, the run
// entry finds no kernel there and falls back to the CPU driver, with the CPU driver's bytes; with an option
// word above 0 the key is CPU-only and no device is tried.
TEST(TMIntenseOpenCL, FallsBackToTheCpuDriver)
{
    EnsureHdrEngine();
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    opkit::SettingsGuard guard;
    MP_UI_SetPanoramaMode(0);
    const char* key = "MP_calcPixelTMintense";
    const int w = 40, h = 30;
    const Image src = opkit::Noise(w, h, 31);
    for (int options : {0, 1}) {
        SCOPED_TRACE("variant options " + std::to_string(options));
        MP_UI_SetVariantOptions(options);
        auto p = TMRecord(key, 0.1f, 0.65f, 0.25f);
        MP_Params completed = *p;
        MP_completeKernelParams(key, w, h, &completed, nullptr);
        const Image cpu = opkit::RunOutOfPlace(MP_MT_calcPixelTMintense, completed, src, w, h);

        Image image = src;
        MP_Params record = *p;
        testing::internal::CaptureStdout();
        const int result = cl->runKernel(key, w, h, image.data(), image.data(), 6, 6, &record, -1, 0.0f, 0.0f, true,
                                         true);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(image == cpu) << "the run differs from the CPU driver's";
        const std::string missing = "ERROR checkErr: clCreateKernel (-46)\n";
        if (options == 0)
            EXPECT_EQ(out.rfind(missing, 0), 0u) << out;
        else
            EXPECT_EQ(out.find("clCreateKernel"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string(key) + "/CPU/"), std::string::npos) << out;
    }
}
