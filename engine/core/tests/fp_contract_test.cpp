#include <gtest/gtest.h>

float MP_FpContractProbe(float a, float b, float c);

// The engine pins single-precision rounding points; a fused multiply-add skips the rounding of the
// product. (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: rounded to float the product is 1 + 2^-11 and the sum 0,
// fused it is 2^-24. The probe is built with the engine's flags; on x86-64 it may use the FMA
// instructions, which only a CPU that has them can run.
TEST(FloatingPoint, NoFusedMultiplyAddInEngineCode)
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "this CPU has no fused multiply-add: the probe could not show a contraction";
#endif
    volatile float a = 1.0f + 0x1p-12f, b = 1.0f + 0x1p-12f, c = -(1.0f + 0x1p-11f);
    EXPECT_EQ(MP_FpContractProbe(a, b, c), 0.0f);
}
