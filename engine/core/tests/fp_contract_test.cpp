#include <gtest/gtest.h>

float MP_FpContractProbe(float a, float b, float c);

// The engine pins single-precision rounding points; a fused multiply-add skips the rounding of the
// product. (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: rounded to float the product is 1 + 2^-11 and the sum 0,
// fused it is 2^-24.
TEST(FloatingPoint, NoFusedMultiplyAddInEngineCode)
{
    volatile float a = 1.0f + 0x1p-12f, b = 1.0f + 0x1p-12f, c = -(1.0f + 0x1p-11f);
    EXPECT_EQ(MP_FpContractProbe(a, b, c), 0.0f);
    const float local = a * b + c;   // the test programs carry the same flags
    EXPECT_EQ(local, 0.0f);
}
