#include "tonal/mask_helpers.h"

#include "blur_family.h"
#include "colour_map.h"
#include "mp_alloc.h"
#include "mp_sample.h"
#include "mp_state.h"
#include "tonal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Plane = std::vector<unsigned short>;

class MaskHelpers : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureTonalEngine();
        m_pano = MP_UI_GetPanoramaMode();
        m_variant = MP_UI_GetVariantOptions();
        MP_UI_SetPanoramaMode(0);
        MP_UI_SetVariantOptions(0);
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_UI_SetPanoramaMode(m_pano);
        MP_UI_SetVariantOptions(m_variant);
    }
    int m_pano = 0, m_variant = 0;
};

// Neighbouring values differ; odd sizes so bands do not divide evenly.
Plane ramp(int w, int h, int lo, int hi)
{
    Plane p(std::size_t(w) * h);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned short>(lo + (i * 7919) % std::size_t(hi - lo + 1));
    return p;
}

// ---- Normalise, invert, minimum ----------------------------------------------------------------------

TEST_F(MaskHelpers, NormaliseStretchesToTheTopValue65532)
{
    Plane m = ramp(67, 45, 1000, 2000);
    m[0] = 1000;
    m[1] = 2000;
    m[2] = 1500;
    const Plane in = m;
    MP_MT_NormalizeMask(m.data(), 67, 45, nullptr);
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[1], 65532);
    EXPECT_EQ(m[2], 32764);   // (500 x 16383 / 1000) x 4 = 8191 x 4
    for (std::size_t i = 0; i < m.size(); ++i)
        ASSERT_EQ(m[i], (std::int64_t(in[i]) - 1000) * 16383 / 1000 * 4) << i;

    Plane constant(67 * 45, 1234);
    MP_MT_NormalizeMask(constant.data(), 67, 45, nullptr);
    EXPECT_EQ(constant, Plane(67 * 45, 1234));
}

TEST_F(MaskHelpers, InvertTwiceRestoresAndZeroDoesNothing)
{
    const Plane in = ramp(33, 17, 0, 65535);
    Plane m = in;
    MP_MT_InvertMask(m.data(), 33, 17, 0, nullptr);
    EXPECT_EQ(m, in);
    MP_MT_InvertMask(m.data(), 33, 17, 1, nullptr);
    for (std::size_t i = 0; i < m.size(); ++i)
        ASSERT_EQ(m[i], 65535 - in[i]);
    MP_MT_InvertMask(m.data(), 33, 17, -3, nullptr);
    EXPECT_EQ(m, in);
}

TEST_F(MaskHelpers, MaskMinKeepsThePerPixelMinimum)
{
    const Plane a = ramp(19, 13, 0, 65535), b = ramp(19, 13, 3000, 40000);
    Plane m = a;
    MP_MT_MaskMin(m.data(), b.data(), 19, 13, nullptr);
    for (std::size_t i = 0; i < m.size(); ++i)
        ASSERT_EQ(m[i], std::min(a[i], b[i]));
}

// ---- Blend by mask -------------------------------------------------------------------------------------

TEST_F(MaskHelpers, BlendByMask)
{
    const int w = 7, h = 5;
    std::vector<unsigned short> first(w * h * 3), second(w * h * 3);
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = static_cast<unsigned short>(i * 997 % 65536);
        second[i] = static_cast<unsigned short>(65535 - i * 331 % 65536);
    }
    struct Case {
        const char* what;
        unsigned short mask;
        int (*expected)(int first, int second);
    };
    const Case cases[] = {
        {"white: (second x 16383 + first) >> 14", 65535, [](int f, int s) { return (s * 16383 + f) >> 14; }},
        {"black takes first", 0, [](int f, int) { return f; }},
        {"half: m = 8192", 32768, [](int f, int s) { return (s + f) / 2; }},
        {"three below white still 16383", 65532, [](int f, int s) { return (s * 16383 + f) >> 14; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned short> out = second;
        const Plane mask(w * h, c.mask);
        MP_MT_BlendRGB48ByMask(w, h, first.data(), out.data(), mask.data());
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], c.expected(first[i], second[i])) << i;
    }

    SCOPED_TRACE("a null buffer changes nothing");
    std::vector<unsigned short> out = second;
    const Plane mask(w * h, 0);
    MP_MT_BlendRGB48ByMask(w, h, nullptr, out.data(), mask.data());
    MP_MT_BlendRGB48ByMask(w, h, first.data(), out.data(), nullptr);
    MP_MT_BlendRGB48ByMask(w, h, first.data(), nullptr, mask.data());
    EXPECT_EQ(out, second);
}

// ---- Luminance mask --------------------------------------------------------------------------------------

TEST_F(MaskHelpers, LuminanceMaskPlainOrWeightedByTheColourMap)
{
    MP_Params rec{};
    rec.lumr = 0.3333f;
    rec.lumg = 0.3334f;
    rec.lumb = 0.3333f;
    const std::vector<unsigned short> red = {65535, 0, 0, 65535, 0, 0};
    const std::vector<unsigned short> map = {32701, 32, 32, 32701, 32, 32};
    Plane out(2, 1);
    MP_MT_CalcLuminanceMask(red.data(), nullptr, out.data(), 2, 1, &rec);
    EXPECT_EQ(out, (Plane{21839, 21839}));   // 65535 x trunc(0.3333 x 16384) >> 14
    // A map without a positive option word is not used.
    MP_MT_CalcLuminanceMask(red.data(), map.data(), out.data(), 2, 1, &rec);
    EXPECT_EQ(out, (Plane{21839, 21839}));
    MP_UI_SetVariantOptions(0x100);
    MP_MT_CalcLuminanceMask(red.data(), map.data(), out.data(), 2, 1, &rec);
    EXPECT_EQ(out, (Plane{65401, 65401}));   // (65535 x 32701) >> 15
}

// ---- Blur ----------------------------------------------------------------------------------------------

TEST_F(MaskHelpers, BlurPassesFollowTheRadius)
{
    // The radius, truncated, is the blur family's kernel; one pass up to radius 1, two above. (The two
    // family members share the kernel between passes differently: each is its own oracle.)
    const int w = 23, h = 19;
    const Plane in = ramp(w, h, 0, 65535);
    auto boxBlur = [&](int kernel, int passes, bool tmp) {
        Plane p = in, work(std::size_t(w) * h);
        const int rc = tmp ? MP_MT_BlurUnsignedShortBufferKernelSizeTmp(kernel, passes, w, h, p.data(), p.data(), 2,
                                                                        2, work.data())
                           : MP_MT_BlurUnsignedShortBufferKernelSize(kernel, passes, w, h, p.data(), p.data(), 2, 2);
        EXPECT_EQ(rc, 0);
        return p;
    };
    struct Case {
        const char* what;
        float radius;
        int kernel, passes;   // 0 passes: unchanged
    };
    const Case cases[] = {
        {"0.5 does nothing", 0.5f, 0, 0},
        {"NaN does nothing", std::nanf(""), 0, 0},
        {"1.0: one pass", 1.0f, 1, 1},
        {"1.5: two passes of kernel 1", 1.5f, 1, 2},
        {"4: two passes of kernel 4", 4.0f, 4, 2},
        {"5.9: two passes of kernel 5", 5.9f, 5, 2},
    };
    ASSERT_NE(boxBlur(1, 1, false), in);
    ASSERT_NE(boxBlur(4, 2, false), boxBlur(4, 1, false));   // the pass count shows
    ASSERT_NE(boxBlur(4, 2, true), boxBlur(4, 1, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plane m = in;
        EXPECT_EQ(MP_BlurMask(m.data(), w, h, c.radius), MP_SUCCESS);
        EXPECT_EQ(m, c.passes ? boxBlur(c.kernel, c.passes, false) : in);
        Plane t = in, temp(std::size_t(w) * h);
        EXPECT_EQ(MP_BlurMaskTmp(t.data(), w, h, c.radius, temp.data()), MP_SUCCESS);
        EXPECT_EQ(t, c.passes ? boxBlur(c.kernel, c.passes, true) : in);
    }
}

// A blur whose memory is refused says so and leaves the mask as it was, in each form; a null mask is an
// error, an empty one has nothing to blur.
TEST_F(MaskHelpers, BlurReportsRefusedMemoryAndLeavesTheMask)
{
    const int w = 23, h = 17;
    const Plane in = ramp(w, h, 0, 65535);
    Plane temp(std::size_t(w) * h);
    struct Form {
        const char* what;
        bool panorama, tmp;
    };
    for (const Form& f : {Form{"plain", false, false}, Form{"borrowed buffer", false, true},
                          Form{"panorama", true, false}}) {
        SCOPED_TRACE(f.what);
        MP_UI_SetPanoramaMode(f.panorama ? 1 : 0);
        auto blur = [&](unsigned short* m, float radius) {
            return f.tmp ? MP_BlurMaskTmp(m, w, h, radius, temp.data()) : MP_BlurMask(m, w, h, radius);
        };
        Plane blurred = in;
        MP_TestResetAllocationCount();
        ASSERT_EQ(blur(blurred.data(), 3.0f), MP_SUCCESS);
        ASSERT_NE(blurred, in);
        const long allocations = MP_TestAllocationCount();
        if (!f.tmp) EXPECT_GT(allocations, 0);
        for (long k = 0; k < allocations; ++k) {
            SCOPED_TRACE(::testing::Message() << "allocation " << k << " refused");
            Plane m = in;
            MP_TestFailAllocations(1, int(k));
            const int rc = blur(m.data(), 3.0f);
            MP_TestFailAllocations(0, 0);
            EXPECT_EQ(rc, MP_OUTOFMEMORY);
            EXPECT_EQ(m, in);
        }
        EXPECT_EQ(blur(nullptr, 3.0f), MP_ZEROPOINTER);
        EXPECT_EQ(f.tmp ? MP_BlurMaskTmp(blurred.data(), 0, h, 3.0f, temp.data())
                        : MP_BlurMask(blurred.data(), w, 0, 3.0f),
                  MP_SUCCESS);
    }
    MP_UI_SetPanoramaMode(0);
}

TEST_F(MaskHelpers, PanoramaBlurWrapsAround)
{
    const int w = 16, h = 4;
    Plane in(w * h, 0);
    for (int y = 0; y < h; ++y)
        in[y * w] = 65535;   // bright left column
    Plane plain = in;
    ASSERT_EQ(MP_BlurMask(plain.data(), w, h, 2.0f), MP_SUCCESS);
    MP_UI_SetPanoramaMode(1);
    Plane pano = in;
    ASSERT_EQ(MP_BlurMask(pano.data(), w, h, 2.0f), MP_SUCCESS);
    for (int y = 0; y < h; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(plain[y * w + w - 1], 0);
        EXPECT_GT(pano[y * w + w - 1], 0);   // spread across the seam into the right border
        EXPECT_GT(pano[y * w + 1], 0);
    }
}

// ---- Overlay -------------------------------------------------------------------------------------------

TEST_F(MaskHelpers, OverlayShowsTheMaskAsGrey)
{
    const int w = 9, h = 3;
    std::vector<unsigned short> img(w * h * 3);
    for (std::size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(i * 2311 % 65536);
    const Plane mask = ramp(w, h, 0, 65535);

    for (int weight : {-5, 0, 2}) {
        SCOPED_TRACE(weight);
        std::vector<unsigned short> out = img;
        MP_MT_OverlayMaskOnImage(out.data(), mask.data(), w, h, weight, nullptr);
        EXPECT_EQ(out, img);
    }

    std::vector<unsigned short> out = img;
    MP_MT_OverlayMaskOnImage(out.data(), mask.data(), w, h, 16384, nullptr);
    int lower = 0;
    for (int p = 0; p < w * h; ++p) {
        for (int k = 0; k < 3; ++k) {
            const int v = out[p * 3 + k], m = mask[p];
            ASSERT_TRUE(v == m || v == m - 1) << p << " " << v << " " << m;
            lower += v == m - 1;
        }
    }
    EXPECT_GT(lower, 0);   // the float scale does take levels down

    // Half weight: (8192 x mask + 8192 x c) >> 14, or one below.
    out = img;
    MP_MT_OverlayMaskOnImage(out.data(), mask.data(), w, h, 8192, nullptr);
    for (int p = 0; p < w * h; ++p) {
        for (int k = 0; k < 3; ++k) {
            const int exact = (8192 * mask[p] + 8192 * img[p * 3 + k]) >> 14;
            ASSERT_TRUE(out[p * 3 + k] == exact || out[p * 3 + k] == exact - 1) << p;
        }
    }
    // White stays white, black stays black through the scale.
    std::vector<unsigned short> ends = {0, 0, 0, 65535, 65535, 65535};
    const Plane endMask = {0, 65535};
    MP_MT_OverlayMaskOnImage(ends.data(), endMask.data(), 2, 1, 16384, nullptr);
    EXPECT_EQ(ends, (std::vector<unsigned short>{0, 0, 0, 65535, 65535, 65535}));
}

// ---- Detail mask ---------------------------------------------------------------------------------------

// The power curve's table entry, from plain arithmetic.
int tableValue(int index, float strength)
{
    const float s = strength * 0.99f;
    const float p = 0.8f - 0.799f * std::sqrt(s);
    const float f = float(std::pow(double(index) / 524288.0, double(p)));
    return int(double(f) * 65535.0);
}

float offsetG(float s) { return ((1.0f - s) * 0.99f + 0.01f) * 0.0001f; }

TEST_F(MaskHelpers, DetailMaskOfAFlatPlane)
{
    const int w = 13, h = 11;
    const Plane flat(w * h, 30000);
    Plane out(w * h, 7);
    MP_MT_CalcDetailMask(0.5f, 0.0f, 1.0f, true, 4, w, h, flat.data(), out.data(), nullptr);
    // No variance: index trunc(g x 524288) with g of the scaled strength 0.495.
    const int idx = int(offsetG(0.495f) * 524288.0f);
    EXPECT_EQ(idx, 26);
    const int expected = tableValue(idx, 0.5f);
    EXPECT_EQ(MP_TestDetailTableEntry(idx), expected);
    EXPECT_EQ(out, Plane(w * h, expected));
}

// The table is built again only for a new exponent, or after a build that did not write every entry: a
// cancelled run starts no task, so its table would still hold the entries of the exponent before.
TEST_F(MaskHelpers, DetailTableIsBuiltAgainAfterACancelledBuild)
{
    const int w = 6, h = 5;
    const Plane grey = ramp(w, h, 1000, 60000);
    Plane out(w * h, 7), fresh(w * h, 9);
    const int idx = 4000;
    MP_MT_CalcDetailMask(0.2f, 0.0f, 1.0f, true, 2, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(MP_TestDetailTableEntry(idx), tableValue(idx, 0.2f));
    MP_MT_CalcDetailMask(0.2f, 0.0f, 1.0f, true, 2, w, h, grey.data(), out.data(), nullptr);   // kept table
    EXPECT_EQ(MP_TestDetailTableEntry(idx), tableValue(idx, 0.2f));

    MP_UI_SetAbort(1);
    MP_MT_CalcDetailMask(0.7f, 0.0f, 1.0f, true, 2, w, h, grey.data(), out.data(), nullptr);
    MP_UI_SetAbort(0);
    EXPECT_EQ(MP_TestDetailTableEntry(idx), tableValue(idx, 0.2f));   // nothing was written
    MP_MT_CalcDetailMask(0.7f, 0.0f, 1.0f, true, 2, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(MP_TestDetailTableEntry(idx), tableValue(idx, 0.7f));
    ASSERT_NE(tableValue(idx, 0.7f), tableValue(idx, 0.2f));

    // Back to the first exponent: its entries again, and the mask a first build gives.
    MP_MT_CalcDetailMask(0.2f, 0.0f, 1.0f, true, 2, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(MP_TestDetailTableEntry(idx), tableValue(idx, 0.2f));
    MP_MT_CalcDetailMask(0.5f, 0.0f, 1.0f, true, 2, w, h, grey.data(), fresh.data(), nullptr);
    MP_MT_CalcDetailMask(0.2f, 0.0f, 1.0f, true, 2, w, h, grey.data(), fresh.data(), nullptr);
    EXPECT_EQ(out, fresh);
}

TEST_F(MaskHelpers, DetailMaskAmountAndInversion)
{
    const int w = 5, h = 4;
    struct Case {
        const char* what;
        unsigned short level;
        float amount, invertSign;
        int lift;   // added to the table value
        bool complement;
    };
    const Case cases[] = {
        {"a > 0 lifts the highlights", 50000, 0.5f, 1.0f, 17232, false},    // 0.5 x 2 x (50000 - 32768)
        {"a > 0 leaves the shadows", 10000, 0.5f, 1.0f, 0, false},
        {"a < 0 lifts the shadows", 10000, -0.5f, 1.0f, 22767, false},     // -0.5 x (20000 - 65534)
        {"a < 0 leaves the highlights", 50000, -0.5f, 1.0f, 0, false},     // 2 x 32767 - 65534 = 0
        {"limited to 65535", 65535, 4.0f, 1.0f, 1000000, false},
        {"negative sign writes complements", 50000, 0.5f, -1.0f, 17232, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Plane flat(w * h, c.level);
        Plane out(w * h);
        MP_MT_CalcDetailMask(0.3f, c.amount, c.invertSign, true, 3, w, h, flat.data(), out.data(), nullptr);
        int v = std::min(65535, tableValue(int(offsetG(0.3f * 0.99f) * 524288.0f), 0.3f) + c.lift);
        if (c.complement)
            v = 65535 - v;
        EXPECT_EQ(out, Plane(w * h, static_cast<unsigned short>(v)));
    }
}

TEST_F(MaskHelpers, DetailMaskWithoutRebuildUsesTheLastTable)
{
    const Plane flat(6 * 6, 20000);
    Plane out(6 * 6);
    MP_MT_CalcDetailMask(0.2f, 0.0f, 1.0f, true, 2, 6, 6, flat.data(), out.data(), nullptr);
    // No rebuild: the strength is not scaled for the offset, and the table is still the one of 0.2.
    MP_MT_CalcDetailMask(0.9f, 0.0f, 1.0f, false, 2, 6, 6, flat.data(), out.data(), nullptr);
    const int idx = int(offsetG(0.9f) * 524288.0f);
    EXPECT_EQ(out, Plane(6 * 6, static_cast<unsigned short>(tableValue(idx, 0.2f))));
    EXPECT_NE(tableValue(idx, 0.2f), tableValue(idx, 0.9f));
}

TEST_F(MaskHelpers, DetailMaskVarianceOfAnInteriorPixel)
{
    // 3 x 3 of 0 with 36000 in the middle. Centre pixel: mean = 36000 x 0.11111111; weighted squares
    // 12 x mean^2 + 4 x (36000 - mean)^2 over 65535^2 x 16 = 0.0624. Pinned within a level: the index
    // is formed in single precision.
    Plane grey(9, 0);
    grey[4] = 36000;
    Plane out(9);
    MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 1, 3, 3, grey.data(), out.data(), nullptr);
    const double mean = 36000.0 * 0.11111111;
    const double var = (12.0 * mean * mean + 4.0 * (36000.0 - mean) * (36000.0 - mean)) / (65535.0 * 65535.0 * 16.0);
    const double g = offsetG(0.0f);
    const int idx = int((g + (1.0 - g) * var) * 524288.0);
    EXPECT_NEAR(out[4], tableValue(idx, 0.0f), 1);
    EXPECT_GT(out[4], out[0]);   // the corners see less variance
}

TEST_F(MaskHelpers, DetailMaskOnNarrowPlanes)
{
    // One column [0, 65535]: each pixel has itself (weight 4) and, by row repetition, the other value
    // or itself above and below (weight 2 each); no left or right neighbour. Row 0: values 0, 0, 65535
    // with weights 2, 4, 2; mean 21845, squares 6 x 21845^2 + 2 x 43690^2 over 65535^2 x 8 = 0.194444.
    const Plane column = {0, 65535};
    const double g = offsetG(0.0f);
    const double var = (6.0 * 21845.0 * 21845.0 + 2.0 * 43690.0 * 43690.0) / (65535.0 * 65535.0 * 8.0);
    const int idx = int((g + (1.0 - g) * var) * 524288.0);
    for (int pano : {0, 1}) {
        SCOPED_TRACE(pano);
        // In panorama mode the wrap lands on the same column: nine values, weights 4, 8, 4, same variance.
        MP_UI_SetPanoramaMode(pano);
        Plane out(2, 7);
        MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 2, 1, 2, column.data(), out.data(), nullptr);
        EXPECT_NEAR(out[0], tableValue(idx, 0.0f), 1);
        EXPECT_NEAR(out[1], tableValue(idx, 0.0f), 1);

        // A single pixel has no variance.
        const Plane one = {40000};
        Plane single(1, 7);
        MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 4, 1, 1, one.data(), single.data(), nullptr);
        EXPECT_EQ(single[0], tableValue(int(offsetG(0.0f) * 524288.0f), 0.0f));
    }
}

TEST_F(MaskHelpers, DetailMaskEdgeColumnsAndPanoramaWrap)
{
    // Left column bright, the rest dark: without wrap the right edge column sees only dark values
    // (flat), with wrap it sees the bright column as its right neighbour.
    const int w = 8, h = 3;
    Plane grey(w * h, 1000);
    for (int y = 0; y < h; ++y)
        grey[y * w] = 60000;
    Plane plain(w * h), pano(w * h);
    MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 2, w, h, grey.data(), plain.data(), nullptr);
    MP_UI_SetPanoramaMode(1);
    MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 2, w, h, grey.data(), pano.data(), nullptr);
    const int flat = tableValue(int(offsetG(0.0f) * 524288.0f), 0.0f);
    EXPECT_EQ(plain[w - 1], flat);
    EXPECT_GT(pano[w - 1], flat);
    EXPECT_GT(plain[0], flat);   // the bright column itself differs from its right neighbour

    Plane untouched(4, 9);
    MP_MT_CalcDetailMask(0.0f, 0.0f, 1.0f, true, 2, 2, 2, nullptr, untouched.data(), nullptr);
    EXPECT_EQ(untouched, Plane(4, 9));
}

TEST_F(MaskHelpers, DetailMaskWithBrokenParameters)
{
    // Values from preset files: strengths outside 0..1, NaN and huge amounts must give defined values.
    const int w = 9, h = 7;
    const Plane grey = ramp(w, h, 0, 65535);
    Plane base(w * h), out(w * h);
    MP_MT_CalcDetailMask(0.4f, 0.0f, 1.0f, true, 3, w, h, grey.data(), base.data(), nullptr);

    MP_MT_CalcDetailMask(0.4f, std::nanf(""), 1.0f, true, 3, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(out, base);   // a NaN amount adds nothing
    MP_MT_CalcDetailMask(0.4f, 1e30f, 1.0f, true, 3, w, h, grey.data(), out.data(), nullptr);
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(out[i], grey[i] > 32768 ? 65535 : base[i]) << i;
    MP_MT_CalcDetailMask(0.4f, -1e30f, 1.0f, true, 0, w, h, grey.data(), out.data(), nullptr);   // bands < 1: one
    for (int i = 0; i < w * h; ++i)
        ASSERT_EQ(out[i], grey[i] < 32767 ? 65535 : base[i]) << i;
    // More bands than rows: one per row, the same mask (a count near INT_MAX must still return).
    out.assign(w * h, 7);
    MP_MT_CalcDetailMask(0.4f, 0.0f, 1.0f, true, INT_MAX, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(out, base);

    // A NaN strength makes the whole curve NaN, stored as 0.
    MP_MT_CalcDetailMask(std::nanf(""), 0.0f, 1.0f, true, 3, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(out, Plane(w * h, 0));
    EXPECT_EQ(MP_TestDetailTableEntry(1000), 0);
    // Strength 3: negative exponent, entries beyond 1.0 (entry 0 infinite) are limited to 65535.
    MP_MT_CalcDetailMask(3.0f, 0.0f, 1.0f, true, 3, w, h, grey.data(), out.data(), nullptr);
    EXPECT_EQ(MP_TestDetailTableEntry(0), 65535);
    EXPECT_EQ(MP_TestDetailTableEntry(1000), 65535);
}

// ---- The colour map's detail-masked path runs these helpers ------------------------------------------------

TEST_F(MaskHelpers, ColourMapDetailPathRunsEndToEnd)
{
    // Power 1, radius fraction 0.025 and detail-mask fraction 0.025: the map of a uniform colour is one
    // triple everywhere, whatever the detail mask makes of a flat image.
    const int w = 48, h = 40;
    std::vector<unsigned short> img(std::size_t(w) * h * 3), map(img.size(), 0);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        img[i] = 30000;
        img[i + 1] = 20000;
        img[i + 2] = 10000;
    }
    MP_UI_SetVariantOptions(0x11100);
    MP_TMcalcColmap(0.25f, img.data(), map.data(), w, h, 0, 0);
    for (std::size_t i = 0; i < map.size(); i += 3) {
        ASSERT_EQ(map[i], map[0]) << i;
        ASSERT_EQ(map[i + 1], map[1]) << i;
        ASSERT_EQ(map[i + 2], map[2]) << i;
    }
    // Weights in the ratio of the channels (plus 0.001 each), summing to about 32767.
    EXPECT_GT(map[0], map[1]);
    EXPECT_GT(map[1], map[2]);
    EXPECT_NEAR(map[0] + map[1] + map[2], 32767, 400);

    // The detail mask of a flat image is a constant well below white: the result mixes the sharp and the
    // blurred map and so differs from both (which it would not if the detail path were skipped).
    auto mapWith = [&](int options) {
        std::vector<unsigned short> m(img.size(), 0);
        MP_UI_SetVariantOptions(options);
        MP_TMcalcColmap(0.25f, img.data(), m.data(), w, h, 0, 0);
        return m;
    };
    const auto sharp = mapWith(0x100), blurredMap = mapWith(0x1100);
    EXPECT_NE(sharp[0], blurredMap[0]);
    EXPECT_NE(map, sharp);
    EXPECT_NE(map, blurredMap);
}

} // namespace
