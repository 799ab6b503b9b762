// The two Retinex operators: the recursive Gaussian and its coefficients, the blur scales, the closed forms on
// uniform images, the mask mix and its blending, the colour map rule, progress, the drivers into caller
// buffers, and what the drivers do with failures, empty sizes, bad rows and a cancel.

#include "hdr_test_support.h"
#include "operator_test_kit.h"
#include "progress_test_kit.h"

#include "dispatch.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "progress.h"
#include "retinex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using opkit::Image;
using opkit::Rgb;

namespace {

struct RetinexKey {
    const char* key;
    MP_DriverFn entry;    // the dispatcher's entry
    MP_DriverFn driver;   // the allocating driver behind it
};

const RetinexKey kKeys[] = {
    {"MP_calcPixelRetinex", MP_MT_calcPixelRetinex, MP_MT_calcRetinex},
    {"MP_calcPixelLumRetinex", MP_MT_calcPixelLumRetinex, MP_MT_calcLumRetinex},
};

// Default weights, mask curve flat at 1, combo (0, 100 %), no geometry; rows 0 scales, 1 amount, 2 restoration.
std::unique_ptr<MP_Params> RetinexRecord(float scales, float amount, float restoration = 0.0f)
{
    auto p = opkit::Record(6);
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    opkit::SetFlatCurve(*p, 5, 1.0f);
    p->p[0][0] = scales;
    p->p[1][0] = amount;
    p->p[2][0] = restoration;
    return p;
}

// Neighbouring pixels that differ in every channel, and three channels apart: rows, columns and scales show.
Image Textured(int width, int height)
{
    Image img(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = 6000 + 700 * x + 900 * y + ((x * 7 + y * 13) % 11) * 1500;
            opkit::SetPixel(img, width, x, y,
                            {static_cast<unsigned short>(std::min(v, 65535)),
                             static_cast<unsigned short>(std::min(v * 3 / 4 + 4000, 65535)),
                             static_cast<unsigned short>(std::max(60000 - v / 2, 0))});
        }
    return img;
}

class Retinex : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureHdrEngine();
        MP_UI_SetVariantOptions(0);
        MP_UI_SetPanoramaMode(0);
        saved = MP_DriverProgressContext;
        MP_DriverProgressContext = {5, 0.0f, 1.0f};
    }
    void TearDown() override { MP_DriverProgressContext = saved; }
    opkit::SettingsGuard guard;
    MP_DriverProgress saved{};
};

}   // namespace

// ---- Registration ------------------------------------------------------------------------------------------

TEST_F(Retinex, KeysReachTheDriversThroughTheirEntries)
{
    const int w = 19, h = 11;
    const Image src = Textured(w, h);
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(MP_GetDriver(k.key), k.entry);
        auto p = RetinexRecord(0.5f, 0.7f, 0.3f);
        Image in = src, viaKey(src.size(), 0x5A5A);
        ASSERT_EQ(MP_UI_CalcKernelCPU(k.key, w, h, in.data(), viaKey.data(), 6, 6, p.get(), 5, 0.0f, 1.0f),
                  MP_SUCCESS);
        EXPECT_EQ(viaKey, opkit::RunOutOfPlace(k.driver, *p, src, w, h));
        EXPECT_NE(viaKey, src);
    }
}

// ---- Building blocks -----------------------------------------------------------------------------------------

TEST_F(Retinex, ScaleBaseAndScales)
{
    struct Case {
        int width, height, S, H;
        std::vector<float> sigma;
    };
    const Case cases[] = {
        {700, 700, 5, 35, {2.0f, 3.09375f, 6.375f, 11.84375f, 19.5f}},
        {4000, 3000, 5, 200, {2.0f, 8.25f, 27.0f, 58.25f, 102.0f}},
        {300, 200, 5, 20, {2.0f, 2.625f, 4.5f, 7.625f, 12.0f}},
        {5000, 100, 5, 250, {2.0f, 9.8125f, 33.25f, 72.3125f, 127.0f}},
        {700, 700, 1, 35, {2.0f}},
        {5000, 100, 1, 250, {2.0f}},
        {700, 700, 3, 35, {2.0f, 6.375f, 19.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", S " + std::to_string(c.S));
        EXPECT_EQ(MP_calcRetinexScaleBase(c.width, c.height), c.H);
        float scales[MP_RETINEX_MAX_SCALES] = {-1, -1, -1, -1, -1};
        MP_calcRetinexScales(scales, c.S, c.H);
        for (std::size_t i = 0; i < c.sigma.size(); ++i) EXPECT_NEAR(scales[i], c.sigma[i], 1e-4) << i;
        for (std::size_t i = c.sigma.size(); i < MP_RETINEX_MAX_SCALES; ++i) EXPECT_EQ(scales[i], -1.0f) << i;
    }
}

TEST_F(Retinex, ScaleCountFromRowZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float row;
        int S;
    } cases[] = {{0.0f, 1}, {0.2f, 1}, {0.25f, 2}, {0.5f, 3}, {0.74f, 3}, {1.0f, 5}, {2.0f, 5},
                 {-1.0f, 1}, {1e30f, 5}, {std::nanf(""), 1}, {inf, 1}, {-inf, 1}};
    for (const auto& c : cases) EXPECT_EQ(MP_RetinexScaleCount(c.row), c.S) << c.row;
}

TEST_F(Retinex, RecursiveGaussianCoefficients)
{
    struct Case {
        float sigma;
        float q;
        std::vector<float> record;   // B, b0, b1, b2, b3 where pinned
    };
    const Case cases[] = {
        {2.0f, 1.153263f, {0.227285f, 6.943974f, 8.560306f, -3.842197f, 0.647603f}},
        {19.5f, 18.285345f, {0.00050950f}},
        {0.3f, 0.1147705f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        MP_GaussCoefs k{};
        MP_calcGaussRecursiveCoefs(&k, c.sigma);
        // q is b3 / 0.422205 to the third root; the record pins it through b1, b2, b3 together.
        const double q = std::cbrt(double(k.b3) / 0.422205);
        EXPECT_NEAR(q, c.q, 1e-5 * c.q);
        const float got[5] = {k.B, k.b0, k.b1, k.b2, k.b3};
        for (std::size_t i = 0; i < c.record.size(); ++i)
            EXPECT_NEAR(got[i], c.record[i], 1e-5 * std::fabs(c.record[i])) << "field " << i;
        EXPECT_NEAR(k.B + (k.b1 + k.b2 + k.b3) / k.b0, 1.0f, 1e-6);
    }
}

TEST_F(Retinex, RecursiveGaussianLine)
{
    MP_GaussCoefs k{};
    MP_calcGaussRecursiveCoefs(&k, 6.375f);
    std::vector<float> w1(104), w2(104);

    // A constant line stays constant.
    std::vector<float> flat(37, 5.5f), out(37, 0.0f);
    MP_GaussRecursiveRow(flat.data(), out.data(), w1.data(), w2.data(), 37, k);
    for (float v : out) EXPECT_NEAR(v, 5.5f, 5.5e-5);

    // One sample comes back as it was.
    float one = 3.7f, oneOut = 0.0f;
    MP_GaussRecursiveLine(&one, &oneOut, w1.data(), w2.data(), 1, 1, k);
    EXPECT_EQ(oneOut, 3.7f);

    // An impulse: peak at the impulse, symmetric, unit sum.
    std::vector<float> impulse(101, 0.0f), response(101, 0.0f);
    impulse[50] = 1.0f;
    MP_GaussRecursiveRow(impulse.data(), response.data(), w1.data(), w2.data(), 101, k);
    EXPECT_EQ(std::max_element(response.begin(), response.end()) - response.begin(), 50);
    double sum = 0.0;
    for (float v : response) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-3);
    for (int d = 1; d <= 50; ++d) EXPECT_NEAR(response[50 - d], response[50 + d], 1e-4) << d;
    EXPECT_GT(response[50 + 6], 0.5f * response[50 + 10]);   // a real spread, not a copy of the impulse
    EXPECT_LT(response[50], 0.1f);

    // The step form on a column gives the row form's values on the same samples.
    const int width = 5, height = 37;
    std::mt19937 random(7);
    std::vector<float> plane(std::size_t(width) * height), row(height), rowOut(height);
    for (float& v : plane) v = 1.0f + float(random() % 25600) / 100.0f;
    for (int y = 0; y < height; ++y) row[y] = plane[std::size_t(y) * width + 2];
    std::vector<float> planeOut(plane.size(), -1.0f);
    MP_GaussRecursiveLine(plane.data() + 2, planeOut.data() + 2, w1.data(), w2.data(), height, width, k);
    MP_GaussRecursiveRow(row.data(), rowOut.data(), w1.data(), w2.data(), height, k);
    for (int y = 0; y < height; ++y) EXPECT_EQ(planeOut[std::size_t(y) * width + 2], rowOut[y]) << y;
    for (int y = 0; y < height; ++y) EXPECT_EQ(planeOut[std::size_t(y) * width + 1], -1.0f) << "column 1 written";
}

// The column pass filters neighbouring columns together; each column must come out as the line filter makes it.
TEST_F(Retinex, ColumnPassEqualsTheLineFilterPerColumn)
{
    std::mt19937 random(11);
    for (const auto& size : {std::pair{37, 23}, std::pair{3, 40}, std::pair{50, 1}, std::pair{17, 2}}) {
        const int width = size.first, height = size.second;
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        for (float sigma : {2.0f, 102.0f}) {
            MP_GaussCoefs k{};
            MP_calcGaussRecursiveCoefs(&k, sigma);
            std::vector<float> plane(std::size_t(width) * height);
            for (float& v : plane) v = 1.0f + float(random() % 25600) / 100.0f;
            std::vector<float> expected(plane.size()), w1(height + 3), w2(height + 3);
            for (int x = 0; x < width; ++x)
                MP_GaussRecursiveLine(plane.data() + x, expected.data() + x, w1.data(), w2.data(), height, width, k);
            std::vector<float> together(plane.size(), -1.0f), split(plane.size(), -1.0f);
            MP_GaussRecursiveColumns(plane.data(), together.data(), width, height, 0, width, k);
            const int cut = std::min(5, width);
            MP_GaussRecursiveColumns(plane.data(), split.data(), width, height, cut, width, k);
            MP_GaussRecursiveColumns(plane.data(), split.data(), width, height, 0, cut, k);
            EXPECT_EQ(together, expected);
            EXPECT_EQ(split, expected);
        }
    }
}

TEST_F(Retinex, MaskIndexOfWhite)
{
    EXPECT_EQ(MP_RetinexMaskIndex(65535, 65535, 65535), 65534);
    const float white = MP_UShortToFloat(65535);
    EXPECT_EQ(MP_RetinexLayerMaskIndex(white, white, white), 65534);
    EXPECT_EQ(MP_RetinexMaskIndex(0, 0, 0), 0);
    EXPECT_EQ(MP_RetinexMaskIndex(30000, 30001, 30002), 30000);
}

// ---- Operators on uniform images -------------------------------------------------------------------------------

// A uniform image gives a uniform result, and the blurred plane equals the input plane at every scale, so one
// scale and five give the same values.
TEST_F(Retinex, UniformImages)
{
    struct Case {
        unsigned short v;
        float restoration;
        unsigned short retinex, lum;
    };
    const Case cases[] = {
        {32768, 0.0f, 41333, 39620}, {32768, 0.5f, 37662, 36374}, {32768, 1.0f, 36193, 35214},
        {16384, 0.0f, 41018, 39368}, {65535, 0.0f, 41492, 39747}, {1000, 0.0f, 32348, 32431},
    };
    const int w = 32, h = 32;
    for (const Case& c : cases) {
        const Image src = opkit::Uniform(w, h, {c.v, c.v, c.v});
        for (float scales : {0.0f, 0.5f, 1.0f}) {
            for (int k = 0; k < 2; ++k) {
                SCOPED_TRACE(std::string(kKeys[k].key) + " v " + std::to_string(c.v) + " restoration " +
                             std::to_string(c.restoration) + " scales " + std::to_string(scales));
                auto p = RetinexRecord(scales, 1.0f, c.restoration);
                const Image out = opkit::RunOutOfPlace(kKeys[k].driver, *p, src, w, h);
                const unsigned short expected = k == 0 ? c.retinex : c.lum;
                for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], expected, 2) << "sample " << i;
            }
        }
    }
}

// ---- Behaviour -------------------------------------------------------------------------------------------------

TEST_F(Retinex, AmountZeroReturnsTheSource)
{
    const int w = 23, h = 17;
    const Image src = opkit::Noise(w, h, 3);
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *RetinexRecord(1.0f, 0.0f, 0.5f), src, w, h), src);
    }
}

// The mask curve times the amount decides how much of the Retinex result a pixel takes: a curve at 0.5 and the
// amount 1 give the same mix as the curve at 1 and the amount 0.5 (Retinex, where A is the row itself), and the
// result lies half way between the source and the full result.
TEST_F(Retinex, MaskCurveTimesAmount)
{
    const int w = 21, h = 13;
    const Image src = Textured(w, h);
    const Image full = opkit::RunOutOfPlace(MP_MT_calcRetinex, *RetinexRecord(0.5f, 1.0f), src, w, h);
    auto halfCurve = RetinexRecord(0.5f, 1.0f);
    opkit::SetFlatCurve(*halfCurve, 5, 0.5f);
    const Image byCurve = opkit::RunOutOfPlace(MP_MT_calcRetinex, *halfCurve, src, w, h);
    const Image byAmount = opkit::RunOutOfPlace(MP_MT_calcRetinex, *RetinexRecord(0.5f, 0.5f), src, w, h);
    EXPECT_EQ(byCurve, byAmount);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(byCurve[i], (int(src[i]) + int(full[i])) / 2, 1) << "sample " << i;
    // LumRetinex takes the amount's 0.8th power: 0.5 gives 0.574.
    const Image lumFull = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *RetinexRecord(0.5f, 1.0f), src, w, h);
    const Image lumHalf = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *RetinexRecord(0.5f, 0.5f), src, w, h);
    const float m = float(std::pow(0.5, 0.8));
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(lumHalf[i], m * float(lumFull[i]) + (1.0f - m) * float(src[i]), 1.0f) << "sample " << i;
}

// Restored values of channels this dark lie below the window of restoration rows 0..1 (everything maps to 0), so
// the window is widened to -5.5 .. 45.5 (Retinex) and -17.5 .. 57.5 (LumRetinex) by a restoration row of 5.
TEST_F(Retinex, LumRetinexFloorsDarkChannelsAtSeven)
{
    const int w = 8, h = 6;
    const Image src = opkit::Uniform(w, h, {0, 3, 6});
    const Rgb lum = opkit::PixelAt(
        opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *RetinexRecord(0.5f, 1.0f, 5.0f), src, w, h), w, 3, 2);
    EXPECT_GT(lum[0], 0);
    EXPECT_EQ(lum[0], lum[1]);
    EXPECT_EQ(lum[1], lum[2]);
    const Rgb chan = opkit::PixelAt(
        opkit::RunOutOfPlace(MP_MT_calcRetinex, *RetinexRecord(0.5f, 1.0f, 5.0f), src, w, h), w, 3, 2);
    EXPECT_NE(chan[0], chan[1]);
    EXPECT_NE(chan[1], chan[2]);
    EXPECT_NE(chan[0], chan[2]);
}

TEST_F(Retinex, GeometryKeepsTheSourceOutsideItsSet)
{
    const int w = 40, h = 24;
    Image src = Textured(w, h);
    opkit::SetPixel(src, w, w - 1, h - 1, {1, 32768, 1});
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto p = RetinexRecord(0.5f, 1.0f, 0.3f);
        const float left[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};   // additive, left half
        std::copy(left, left + 8, p->p[7]);
        const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2 + 1; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                    ASSERT_EQ(out[i], opkit::storeOf(src[i])) << x << "," << y;
                }
        EXPECT_EQ(opkit::PixelAt(out, w, w - 1, h - 1), (Rgb{0, 32767, 0}));
        int changed = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 4; ++x)
                changed += opkit::PixelAt(out, w, x, y) != opkit::PixelAt(src, w, x, y);
        EXPECT_GT(changed, h * w / 8);
    }
}

TEST_F(Retinex, HalfOpacityMixesHalfTheResult)
{
    const int w = 29, h = 14;
    const Image src = Textured(w, h);
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        const Image full = opkit::RunOutOfPlace(k.driver, *RetinexRecord(0.5f, 1.0f, 0.2f), src, w, h);
        auto p = RetinexRecord(0.5f, 1.0f, 0.2f);
        p->p[6][1] = 50.0f;
        const Image half = opkit::RunOutOfPlace(k.driver, *p, src, w, h);
        for (std::size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(half[i], (int(src[i]) + int(full[i])) / 2, 1) << "sample " << i;
    }
}

// The colour map is read only when the option word sets a power bit.
TEST_F(Retinex, ColourMapOnlyWithAPowerBit)
{
    const int w = 40, h = 30;
    Image src(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opkit::SetPixel(src, w, x, y,
                            {static_cast<unsigned short>(1000 + 1500 * x), static_cast<unsigned short>(20000 + 1000 * y),
                             static_cast<unsigned short>(60000 - 1200 * x)});
    auto p = RetinexRecord(0.5f, 1.0f, 0.3f);
    MP_UI_SetVariantOptions(0);
    const Image plain = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *p, src, w, h);
    MP_UI_SetVariantOptions(0x10);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *p, src, w, h), plain);
    MP_UI_SetVariantOptions(0x100);
    const Image mapped = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *p, src, w, h);
    EXPECT_NE(mapped, plain);
    // The channel Retinex has no luminance: the option word changes nothing.
    MP_UI_SetVariantOptions(0);
    const Image channels = opkit::RunOutOfPlace(MP_MT_calcRetinex, *p, src, w, h);
    MP_UI_SetVariantOptions(0x100);
    EXPECT_EQ(opkit::RunOutOfPlace(MP_MT_calcRetinex, *p, src, w, h), channels);
}

TEST_F(Retinex, ThreadCountAndInPlaceDoNotChangeTheResult)
{
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 29);
    for (const RetinexKey& k : kKeys) {
        for (float scales : {0.5f, 1.0f}) {
            SCOPED_TRACE(std::string(k.key) + " scales " + std::to_string(scales));
            auto p = RetinexRecord(scales, 0.8f, 0.4f);
            opkit::SetLinearCurve(*p, 5);
            const Image out = opkit::RunChecked(k.driver, *p, src, w, h);
            EXPECT_NE(out, src);
            p->p[6][0] = 13.0f;   // the layer worker
            p->p[6][1] = 70.0f;
            opkit::RunChecked(k.driver, *p, src, w, h);
        }
    }
}

TEST_F(Retinex, Progress)
{
    struct Case {
        const char* what;
        MP_DriverFn driver;
        float scales;
        std::vector<float> reports;
    };
    std::vector<float> five;
    for (int k = 1; k <= 15; ++k) five.push_back(0.7f * float(k) / 15.0f);
    five.insert(five.end(), {0.7f, 0.8f, 0.9f, 1.0f});
    const Case cases[] = {
        {"Retinex, one scale", MP_MT_calcRetinex, 0.0f, {0.233333f, 0.466667f, 0.7f, 0.7f, 0.8f, 0.9f, 1.0f}},
        {"Retinex, five scales", MP_MT_calcRetinex, 1.0f, five},
        {"LumRetinex, five scales", MP_MT_calcLumRetinex, 1.0f,
         {0.14f, 0.28f, 0.42f, 0.56f, 0.7f, 0.7f, 0.8f, 0.9f, 1.0f}},
    };
    const int w = 130, h = 140;   // several final-mix stripes with 1 thread: none of them reports
    MP_FrameSetThreadCount(1);
    const Image src = Textured(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRProgressTestSink sink;
        opkit::RunOutOfPlace(c.driver, *RetinexRecord(c.scales, 0.6f), src, w, h);
        const std::vector<float> seen = opkit::ReportedProgress(sink, 5);
        ASSERT_EQ(seen.size(), c.reports.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.reports[i], 1e-6) << i;
    }
    // Offset and scale of the running operator.
    MP_DriverProgressContext = {5, 0.2f, 0.5f};
    HDRProgressTestSink sink;
    opkit::RunOutOfPlace(MP_MT_calcRetinex, *RetinexRecord(0.0f, 0.6f), src, w, h);
    const std::vector<float> seen = opkit::ReportedProgress(sink, 5);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_NEAR(seen.front(), 0.2f + 0.5f * 0.7f / 3.0f, 1e-6);
    EXPECT_NEAR(seen.back(), 0.7f, 1e-6);
}

// ---- Drivers into caller buffers -----------------------------------------------------------------------------

TEST_F(Retinex, IntoDriversMatchTheAllocatingOnes)
{
    const int w = 33, h = 21;
    const Image src = Textured(w, h);
    for (int options : {0, 0x100}) {
        MP_UI_SetVariantOptions(options);
        SCOPED_TRACE("options " + std::to_string(options));
        auto p = RetinexRecord(1.0f, 0.9f, 0.6f);
        p->p[6][1] = 80.0f;
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(kKeys[k].key);
            const Image expected = opkit::RunOutOfPlace(kKeys[k].driver, *p, src, w, h);
            Image in = src, out(src.size(), 0x5A5A), result(src.size(), 0x5A5A), map(src.size(), 0x5A5A);
            auto q = std::make_unique<MP_Params>(*p);
            HDRProgressTestSink sink;
            const int rc = k == 0 ? MP_MT_calcRetinexInto(w, h, in.data(), out.data(), 6, 6, q.get(), result.data())
                                  : MP_MT_calcLumRetinexInto(w, h, in.data(), out.data(), 6, 6, q.get(),
                                                             result.data(), map.data());
            EXPECT_EQ(rc, MP_SUCCESS);
            EXPECT_EQ(out, expected);
            EXPECT_EQ(std::count(result.begin(), result.end(), 0x5A5A), 0) << "the result was not all written";
            // The colour map is the caller's work space only where the options ask for it.
            const bool mapWritten = std::count(map.begin(), map.end(), 0x5A5A) == 0;
            EXPECT_EQ(mapWritten, k == 1 && options == 0x100);
            const std::vector<float> seen = opkit::ReportedProgress(sink, 5);
            ASSERT_FALSE(seen.empty());
            EXPECT_NEAR(seen.back(), 0.9f, 1e-6) << "the Into drivers make no closing report";
        }
    }
}

TEST_F(Retinex, IntoDriversRefuseNullBuffers)
{
    const int w = 9, h = 7;
    const Image src = Textured(w, h);
    auto p = RetinexRecord(0.5f, 1.0f);
    Image in = src, out(src.size(), 0x5A5A), buffer(src.size(), 0);
    HDRProgressTestSink sink;
    EXPECT_EQ(MP_MT_calcRetinexInto(w, h, in.data(), out.data(), 6, 6, p.get(), nullptr), MP_OUTOFMEMORY);
    EXPECT_EQ(MP_MT_calcLumRetinexInto(w, h, in.data(), out.data(), 6, 6, p.get(), nullptr, buffer.data()),
              MP_OUTOFMEMORY);
    EXPECT_EQ(MP_MT_calcLumRetinexInto(w, h, in.data(), out.data(), 6, 6, p.get(), buffer.data(), nullptr),
              MP_OUTOFMEMORY);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
    EXPECT_TRUE(sink.records().isEmpty());
}

// ---- Failures, sizes, bad rows, cancel -----------------------------------------------------------------------

// Every allocation of a run made to fail in turn: the result, the sum buffer, the planes and each line buffer.
// The driver answers -1, the destination stays as it was (also with poisoned blocks: no uncomputed result is
// mixed in), and the allocating drivers still make their final report.
TEST_F(Retinex, EveryFailedAllocationLeavesTheDestination)
{
    const int w = 24, h = 18;
    const Image src = Textured(w, h);
    MP_FrameSetThreadCount(3);
    for (const RetinexKey& k : kKeys) {
        auto p = RetinexRecord(0.5f, 1.0f, 0.3f);
        MP_ClearBuffer();
        MP_TestResetAllocationCount();
        opkit::RunOutOfPlace(k.driver, *p, src, w, h);
        const long count = MP_TestAllocationCount();
        ASSERT_GE(count, 1 + 1 + 2 + 6);   // result, sum buffer, two planes, two line buffers per task
        for (long n = 0; n < count; ++n) {
            for (int poison : {-1, 0xAB}) {
                SCOPED_TRACE(std::string(k.key) + " allocation " + std::to_string(n) + " poison " +
                             std::to_string(poison));
                MP_ClearBuffer();
                MP_TestPoisonAllocations(poison);
                HDRProgressTestSink sink;
                MP_TestFailAllocations(1, int(n));
                int result = 0;
                const Image out = opkit::RunOutOfPlace(k.driver, *p, src, w, h, &result);
                MP_TestFailAllocations(0, 0);
                MP_TestPoisonAllocations(-1);
                EXPECT_EQ(result, MP_OUTOFMEMORY);
                EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
                const std::vector<float> seen = opkit::ReportedProgress(sink, 5);
                ASSERT_FALSE(seen.empty());
                EXPECT_EQ(seen.back(), 1.0f);
            }
        }
    }
    // The Into drivers fail the same way in their pass, without the closing report.
    auto p = RetinexRecord(0.5f, 1.0f);
    Image in = src, out(src.size(), 0x5A5A), result(src.size(), 0), map(src.size(), 0);
    MP_ClearBuffer();
    MP_TestFailAllocations(1, 0);
    HDRProgressTestSink sink;
    EXPECT_EQ(MP_MT_calcRetinexInto(w, h, in.data(), out.data(), 6, 6, p.get(), result.data()), MP_OUTOFMEMORY);
    MP_TestFailAllocations(1, 2);
    EXPECT_EQ(MP_MT_calcLumRetinexInto(w, h, in.data(), out.data(), 6, 6, p.get(), result.data(), map.data()),
              MP_OUTOFMEMORY);
    MP_TestFailAllocations(0, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
    EXPECT_TRUE(opkit::ReportedProgress(sink, 5).empty());
}

// LumRetinex with the colour map in use allocates the map first: its failure ends the run like the result's.
TEST_F(Retinex, LumRetinexColourMapFailure)
{
    const int w = 16, h = 10;
    const Image src = Textured(w, h);
    MP_UI_SetVariantOptions(0x100);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n == 0 ? "colour map" : "result");
        HDRProgressTestSink sink;
        MP_TestFailAllocations(1, n);
        int result = 0;
        const Image out = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *RetinexRecord(0.5f, 1.0f), src, w, h, &result);
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(result, MP_OUTOFMEMORY);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
        EXPECT_EQ(opkit::ReportedProgress(sink, 5), std::vector<float>{1.0f});
    }
}

TEST_F(Retinex, EmptySizesAndNullRecord)
{
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        Image img(12, 0x5A5A), out(12, 0x5A5A);
        auto p = RetinexRecord(0.5f, 1.0f);
        for (const auto& size : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-3, 2}}) {
            MP_TestResetAllocationCount();
            HDRProgressTestSink sink;
            EXPECT_EQ(k.driver(size.first, size.second, img.data(), out.data(), 6, 6, p.get()), MP_SUCCESS);
            EXPECT_EQ(MP_TestAllocationCount(), 0);
            EXPECT_TRUE(sink.records().isEmpty());
        }
        EXPECT_EQ(k.driver(2, 2, img.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), 12);
    }
    Image img(12, 1), out(12, 0x5A5A), result(12, 0);
    EXPECT_EQ(MP_MT_calcRetinexInto(2, 2, img.data(), out.data(), 6, 6, nullptr, result.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcLumRetinexInto(2, 2, img.data(), out.data(), 6, 6, nullptr, result.data(), result.data()),
              MP_ZEROPOINTER);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), 12);
}

// Rows from a damaged preset: a value that is not finite counts as 0, the amount is held to 0..1.
TEST_F(Retinex, RowsThatAreNotFiniteOrOutOfRange)
{
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int row;
        float value, same;   // the row value and the value it must act as
    };
    const Case cases[] = {
        {"scales NaN", 0, nan, 0.0f},          {"scales infinite", 0, inf, 0.0f},
        {"amount NaN", 1, nan, 0.0f},          {"amount infinite", 1, inf, 0.0f},
        {"amount above 1", 1, 5.0f, 1.0f},     {"amount below 0", 1, -2.0f, 0.0f},
        {"restoration NaN", 2, nan, 0.0f},     {"restoration -infinite", 2, -inf, 0.0f},
    };
    const int w = 18, h = 12;
    const Image src = Textured(w, h);
    for (const RetinexKey& k : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.key) + ": " + c.what);
            auto bad = RetinexRecord(0.5f, 0.7f, 0.4f), good = RetinexRecord(0.5f, 0.7f, 0.4f);
            bad->p[c.row][0] = c.value;
            good->p[c.row][0] = c.same;
            EXPECT_EQ(opkit::RunOutOfPlace(k.driver, *bad, src, w, h), opkit::RunOutOfPlace(k.driver, *good, src, w, h));
        }
}

// Weights that sum to 0 take the luminance below 1 where green outweighs red; the plane is held at 1 there, which
// is what weights of 0 give, instead of a logarithm that is not finite.
TEST_F(Retinex, LuminancePlaneHeldAtOne)
{
    const int w = 10, h = 8;
    const Image src = opkit::Uniform(w, h, {1000, 30000, 5000});
    auto sumZero = RetinexRecord(0.5f, 1.0f), zero = RetinexRecord(0.5f, 1.0f);
    sumZero->lumr = 1.0f, sumZero->lumg = -1.0f, sumZero->lumb = 0.0f;
    zero->lumr = zero->lumg = zero->lumb = 0.0f;
    const Image out = opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *sumZero, src, w, h);
    EXPECT_EQ(out, opkit::RunOutOfPlace(MP_MT_calcLumRetinex, *zero, src, w, h));
    EXPECT_NE(opkit::PixelAt(out, w, 2, 2), (Rgb{0, 0, 0}));
}

TEST_F(Retinex, AbortBeforeTheCallLeavesTheDestination)
{
    const int w = 20, h = 14;
    const Image src = Textured(w, h);
    for (const RetinexKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        MP_UI_SetAbort(1);
        int result = -5;
        const Image out = opkit::RunOutOfPlace(k.driver, *RetinexRecord(0.5f, 1.0f), src, w, h, &result);
        MP_UI_SetAbort(0);
        EXPECT_EQ(result, MP_SUCCESS);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0x5A5A), std::ptrdiff_t(out.size()));
    }
}
