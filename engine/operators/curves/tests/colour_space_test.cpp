// Colour space conversion in 10-bit fixed point, worked by hand: coefficients trunc(v x 1024), X = (m . RGB) >> 8,
// out = (n . XYZ) >> 12, arithmetic shifts, clamped.

#include "colour_space.h"

#include "curves_test_support.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Matrix = std::array<float, 9>;
constexpr Matrix kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// sRGB (D65) into XYZ and back, as floats.
constexpr Matrix kSrgbToXyz = {0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f,
                               0.0721750f, 0.0193339f, 0.1191920f, 0.9503041f};
constexpr Matrix kXyzToSrgb = {3.2404542f, -1.5371385f, -0.4985314f, -0.9692660f, 1.8760108f,
                               0.0415560f,  0.0556434f, -0.2040259f, 1.0572252f};

std::unique_ptr<MP_Params> matrices(const Matrix& m, const Matrix& n)
{
    auto p = CurvesRecord(1);
    p->p[1][1] = 0.0f;   // no combo row: the driver reads rows 3 and 4 only
    for (int k = 0; k < 9; ++k) {
        p->p[3][k] = m[std::size_t(k)];
        p->p[4][k] = n[std::size_t(k)];
    }
    return p;
}

TEST(ColorSpaceConversion, WorkedExamples)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    Matrix offDiagonal = kIdentity, offNegative = kIdentity, half = kIdentity, redRow = kIdentity;
    offDiagonal[1] = 0.0009f;
    offNegative[5] = -0.0009f;
    half[0] = half[4] = half[8] = 0.5f;
    redRow[1] = -0.5f;
    struct Case {
        const char* what;
        Matrix m, n;
        Rgb in, out;
    };
    const Case cases[] = {
        {"identity", kIdentity, kIdentity, {40001, 123, 65535}, {40001, 123, 65535}},
        {"0.0009 truncates to 0", offDiagonal, kIdentity, {40001, 65535, 7}, {40001, 65535, 7}},
        {"-0.0009 truncates toward zero, not down", kIdentity, offNegative, {1, 65535, 65535}, {1, 65535, 65535}},
        {"diagonal one half", half, kIdentity, {40001, 40000, 0}, {20000, 20000, 0}},
        {"a negative result clamps to 0", kIdentity, redRow, {10000, 40000, 0}, {0, 40000, 0}},
        {"sRGB there and back", kSrgbToXyz, kXyzToSrgb, {40000, 30000, 20000}, {40002, 29925, 19958}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunChecked(MP_MT_calcPixelColorSpaceConversion, *matrices(c.m, c.n), Uniform(3, 2, c.in), 3, 2),
                  Uniform(3, 2, c.out));
    }
    // Identity on every value.
    const Image src = opkit::Noise(37, 19, 5);
    EXPECT_EQ(RunChecked(MP_MT_calcPixelColorSpaceConversion, *matrices(kIdentity, kIdentity), src, 37, 19), src);
}

// Coefficients whose 32-bit sums would wrap: the 64-bit sums clamp to white instead of wrapping to a dark value.
TEST(ColorSpaceConversion, LargeCoefficientsClampInsteadOfWrapping)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    Matrix big = kIdentity;
    big[0] = big[1] = big[2] = 12000.0f;   // 65535 x 3 x 12,288,000 passes 2^31
    const Image out = RunChecked(MP_MT_calcPixelColorSpaceConversion, *matrices(big, kIdentity),
                                 Uniform(2, 2, {65535, 65535, 65535}), 2, 2);
    EXPECT_EQ(out, Uniform(2, 2, {65535, 65535, 65535}));
}

// No layer method, geometry or progress: a combo row or geometry set in the record changes nothing.
TEST(ColorSpaceConversion, NoBlendingNoProgress)
{
    EnsureCurvesEngine();
    CurvesSettingsGuard guard;
    const Image src = opkit::Noise(5, 64 * 9 + 5, 17);
    auto plain = matrices(kSrgbToXyz, kXyzToSrgb);
    auto other = matrices(kSrgbToXyz, kXyzToSrgb);
    other->p[1][0] = 13.0f;
    other->p[1][1] = 20.0f;
    other->p[2][0] = 1.0f;
    other->geometry_needed = 1;
    MP_FrameSetThreadCount(1);
    MP_DriverProgressContext = {1, 0.0f, 1.0f};
    HDRProgressTestSink sink;
    const Image a = RunOutOfPlace(MP_MT_calcPixelColorSpaceConversion, *plain, src, 5, 64 * 9 + 5);
    const Image b = RunOutOfPlace(MP_MT_calcPixelColorSpaceConversion, *other, src, 5, 64 * 9 + 5);
    MP_FrameSetThreadCount(0);
    EXPECT_TRUE(sink.records().empty());
    EXPECT_EQ(a, b);

    unsigned short px[3] = {7, 8, 9};
    EXPECT_EQ(MP_MT_calcPixelColorSpaceConversion(0, 3, px, px, 6, 6, plain.get()), MP_SUCCESS);
    EXPECT_EQ(MP_MT_calcPixelColorSpaceConversion(1, 1, nullptr, px, 6, 6, plain.get()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_MT_calcPixelColorSpaceConversion(1, 1, px, px, 6, 6, nullptr), MP_ZEROPOINTER);
    EXPECT_EQ(px[0], 7);
}

}   // namespace
