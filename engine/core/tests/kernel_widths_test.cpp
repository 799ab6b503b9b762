/*
 * Tests the kernel width table and the lookup tables. MP_calcKernelWidths writes odd, symmetric
 * row widths around index 500 of lx, clears every other slot, and sets lx_max. MP_calcLoopstep
 * turns a size and a multiplier into a loop step. MP_getHDKernelLaunchFactor picks a factor from
 * the key and a slider. The global pow tables are rebuilt only when their argument changes, and
 * MP_invalidatePowTables forces the next build to run. Tests that use the global tables call
 * EnsureEngineInitialised first. The signed table is compared with a snapshot taken during static
 * initialisation.
 */
#include "kernel_widths.h"

#include "engine_test_support.h"
#include "mp_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Read before main: nothing can have built the signed table yet.
const bool g_signedTableZeroAtStart = [] {
    // Static initialisation runs before main, so this reads the table before any test can have
    // built it.
    for (short v : MP_SignedPowTable)
        if (v != 0) return false;
    return true;
}();

// Assigns a value-initialised MP_Params, so every field, lx included, starts at zero.
std::unique_ptr<MP_Params> zeroRecord()
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    return p;
}

// This is the spacing the tests use between table indices, t = i * kQ. For index 65535, 65535 *
// 65537 is 2^32 - 1, so t is just under 1 and becomes 1.0f as a float.
constexpr double kQ = 65537.0 / 4294967296.0;

struct WidthCase {
    const char* what;
    int radius;
    float exponent;
    std::vector<short> centreOut;   // lx[500], lx[501], ... ; mirrored below 500; everything else 0
    short lxMax;
};

// Radius 10 lists the widths from the centre outward. A radius of 501 writes no widths but still
// sets lx_max to 501, and a negative radius leaves lx_max at 0.
const WidthCase kWidths[] = {
    {"radius 0, k 1", 0, 1.0f, {1}, 1},
    {"radius 0, k 4", 0, 4.0f, {1}, 1},
    {"radius 0, k 0.01", 0, 0.01f, {1}, 1},
    {"radius 1, k 1", 1, 1.0f, {1, 1}, 1},
    {"radius 10, k 2 (diamond)", 10, 2.0f, {11, 9, 9, 7, 7, 5, 3, 3, 1, 1, 1}, 11},
    {"radius 10, k 1 (disc)", 10, 1.0f, {11, 9, 9, 9, 9, 9, 9, 7, 5, 5, 1}, 11},
    {"radius 501: no widths", 501, 1.0f, {}, 501},
    {"negative radius: nothing", -3, 1.0f, {}, 0},
};

TEST(KernelWidths, WorkedShapes)
{
    for (const WidthCase& c : kWidths) {
        SCOPED_TRACE(c.what);
        auto p = zeroRecord();
        p->kernel_exponent = c.exponent;
        // Fills lx with 77 first, so the test also proves that every slot outside the shape is
        // written back to 0.
        for (short& v : p->lx) v = 77;   // widths of an earlier run must not survive
        MP_calcKernelWidths(c.radius, p.get());
        // Builds 1001 entries, indices 0 to 1000, with 500 as the centre row.
        std::vector<short> expected(1001, 0);
        for (std::size_t i = 0; i < c.centreOut.size(); ++i) {
            expected[500 + i] = c.centreOut[i];
            expected[500 - i] = c.centreOut[i];
        }
        EXPECT_EQ(std::vector<short>(std::begin(p->lx), std::end(p->lx)), expected);
        EXPECT_EQ(p->lx_max, c.lxMax);
    }
}

TEST(KernelWidths, RadiusOf500IsTheLargestWithWidths)
{
    auto p = zeroRecord();
    p->kernel_exponent = 1.0f;
    MP_calcKernelWidths(500, p.get());
    EXPECT_EQ(p->lx[500], 501);   // trunc(500) is even, raised to 501
    EXPECT_EQ(p->lx_max, 501);
    EXPECT_EQ(p->lx[0], 1);
    EXPECT_EQ(p->lx[1000], 1);
}

TEST(KernelWidths, EveryWidthIsOddAndSymmetric)
{
    for (float k : {0.01f, 0.5f, 1.0f, 2.0f, 4.0f, 999.0f}) {
        for (int radius : {2, 17, 63, 250}) {
            SCOPED_TRACE(testing::Message() << "k " << k << " radius " << radius);
            auto p = zeroRecord();
            p->kernel_exponent = k;
            MP_calcKernelWidths(radius, p.get());
            short widest = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                const short h = p->lx[500 + dy];
                // A remainder of 1 also rules out widths of zero or below inside the radius.
                ASSERT_EQ(h % 2, 1) << "dy " << dy;
                ASSERT_EQ(h, p->lx[500 - dy]);
                widest = std::max(widest, h);
            }
            // The row just past the radius must stay empty.
            EXPECT_EQ(p->lx[500 + radius + 1], 0);
            EXPECT_EQ(p->lx_max, widest);
        }
    }
}

TEST(Loopstep, DividesByTheTruncatedMultiplier)
{
    struct Case { const char* what; int loopstep, size; float multiplier; int expected; };
    // The expected values fit size / trunc(multiplier) + loopstep. For example, 100 / 11 = 9, plus
    // 1 gives 10, and 10 / 11 = 0, plus 2 gives 2. A divisor below 1 becomes 1, which gives 101. A
    // huge divisor gives 0 + 1.
    const Case cases[] = {
        {"worked example", 1, 100, 11.375f, 10},
        {"quality 3", 3, 100, 11.375f, 12},
        {"size below the divisor", 2, 10, 11.375f, 2},
        {"tone-mapping multiplier 10.2375", 1, 100, 10.2375f, 11},
        // The multiplier comes from the options file: a divisor below 1 is taken as 1.
        {"multiplier 0.5", 1, 100, 0.5f, 101},
        {"multiplier 0", 1, 100, 0.0f, 101},
        {"negative multiplier", 1, 100, -4.0f, 101},
        {"NaN multiplier", 1, 100, std::numeric_limits<float>::quiet_NaN(), 101},
        {"huge multiplier", 1, 100, 1e30f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = zeroRecord();
        p->cpu_loopstep_mulitplier = c.multiplier;
        EXPECT_EQ(MP_calcLoopstep(c.loopstep, c.size, p.get()), c.expected);
    }
}

TEST(HDKernelLaunchFactor, ByKeyAndSlider)
{
    struct Case { const char* key; float s; int expected; };
    // The slider value goes in p[1][0]. The trailing notes show a derived value before and after
    // truncation. Keys not in the table answer 0.
    const Case cases[] = {
        {"MP_calcPixelHDSharpen", 0.21f, 64},
        {"MP_calcPixelHDSharpen", 0.22f, 32},
        {"MP_calcPixelHDSharpen", 0.0f, 64},
        {"MP_calcPixelDeNoiseHD", 0.4f, 32},        // 3.7 -> 3
        {"MP_calcPixelDeNoiseLumHD", 0.5f, 16},     // 4.6 -> 4
        {"MP_calcPixelDeNoiseLumIterHD", 0.7f, 8},  // 6.4 -> 6
        {"MP_calcPixelHDLumSharpen", 1.0f, 4},      // 9.1 -> 9
        {"MP_calcPixelHDLumSharpen", 0.88f, 4},     // 8.02 -> 8
        {"MP_calcPixelDeNoiseLumU2HD", 0.28f, 16},
        {"MP_calcPixelDeNoiseLumU2HD", 0.29f, 8},
        {"MP_calcPixelU2HDLumSharpen", 0.0f, 16},
        {"MP_calcPixelU2HDLumSharpen", 1.0f, 8},
        {"MP_calcPixelDeNoiseLumUHD", 0.0f, 4},
        {"MP_calcPixelDeNoiseLumUHD", 1.0f, 4},
        {"MP_calcPixelUHDLumSharpen", 0.5f, 4},
        {"MP_calcPixelGreyscale", 0.5f, 0},
        {"MP_calcPixelHDSharpenX", 0.5f, 0},        // a longer name matches no table key
        {"MP_calcPixelhdsharpen", 0.5f, 0},         // case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " s " << c.s);
        auto p = zeroRecord();
        p->p[1][0] = c.s;
        EXPECT_EQ(MP_getHDKernelLaunchFactor(c.key, p.get()), c.expected);
    }
}

TEST(SignedPowTable, ZeroBeforeTheFirstBuild)
{
    EXPECT_TRUE(g_signedTableZeroAtStart);
}

TEST(SignedPowTable, WorkedEntries)
{
    // Index 32768 is t = 0 and index 0 is t = -1. Index 65535 is t = 32767 / 32768, so 32767 * t =
    // 32766.00003, which gives 32766.
    EnsureEngineInitialised();
    MP_calcSignedPowTable(0.5f);   // k = 1: the identity, trunc(32767 t)
    EXPECT_EQ(MP_SignedPowTable[0], -32767);
    EXPECT_EQ(MP_SignedPowTable[32768], 0);
    EXPECT_EQ(MP_SignedPowTable[65535], 32766);
    EXPECT_EQ(MP_SignedPowTable[32768 + 16384], 16383);   // 32767 * 0.5 = 16383.5

    // An argument of 0 zeroes every entry, and a NaN argument below does the same.
    MP_calcSignedPowTable(0.0f);
    for (int i = 0; i < MP_POW_TABLE_SIZE; ++i) ASSERT_EQ(MP_SignedPowTable[i], 0) << i;

    // k = 0.5: 0.5 * sign(t) * |t|^0.75; t = 0.5 gives 0.5 * 0.594604 = 0.297302 -> 9741
    MP_calcSignedPowTable(0.25f);
    EXPECT_EQ(MP_SignedPowTable[32768 + 16384], 9741);
    EXPECT_EQ(MP_SignedPowTable[32768 - 16384], -9741);
    EXPECT_EQ(MP_SignedPowTable[0], -16383);   // t = -1: -0.5 * 32767 = -16383.5

    // k = 3: a gain of 3 clipping at +-1
    MP_calcSignedPowTable(1.5f);
    EXPECT_EQ(MP_SignedPowTable[32768 + 8192], 24575);   // 0.75 * 32767 = 24575.25
    EXPECT_EQ(MP_SignedPowTable[32768 + 16384], 32767);
    EXPECT_EQ(MP_SignedPowTable[0], -32767);

    MP_calcSignedPowTable(std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < MP_POW_TABLE_SIZE; ++i) ASSERT_EQ(MP_SignedPowTable[i], 0) << i;
}

TEST(DampPowTable, BuildsSkipsAndRebuildsByPair)
{
    EnsureEngineInitialised();
    MP_invalidatePowTables();
    // Invalidation comes first, so this build really runs. Entries follow 1 - 0.5 * t^2, using t
    // rounded to float as the table does.
    MP_calcDampPowTable(2.0f, 0.5f);
    for (int i : {0, 1, 1000, 32768, 65535}) {
        const double t = static_cast<float>(i * kQ);
        EXPECT_NEAR(MP_DampPowTable[i], 1.0 - 0.5 * t * t, 1e-6) << i;
    }
    EXPECT_EQ(MP_DampPowTable[0], 1.0f);
    EXPECT_EQ(MP_DampPowTable[65535], 0.5f);

    // The sentinel shows whether a call rebuilt the table. It survives for an unchanged pair, a
    // factor below 0.001, and a NaN factor.
    const float sentinel = -123.0f;
    MP_DampPowTable[1000] = sentinel;
    MP_calcDampPowTable(2.0f, 0.5f);   // same pair: skipped
    EXPECT_EQ(MP_DampPowTable[1000], sentinel);
    MP_calcDampPowTable(2.0f, 0.0005f);   // factor below 0.001: skipped, but stored as the pair
    EXPECT_EQ(MP_DampPowTable[1000], sentinel);
    MP_calcDampPowTable(2.0f, std::numeric_limits<float>::quiet_NaN());   // skipped too
    EXPECT_EQ(MP_DampPowTable[1000], sentinel);
    MP_calcDampPowTable(2.0f, 0.0005f);
    // Rebuilds because the stored pair is now (2, 0.0005), not (2, 0.5).
    MP_calcDampPowTable(2.0f, 0.5f);   // differs from the stored (2, 0.0005): rebuilt
    const double t = static_cast<float>(1000 * kQ);
    EXPECT_NEAR(MP_DampPowTable[1000], 1.0 - 0.5 * t * t, 1e-6);

    // Exponent 0.5 with factor 1 gives 1 - sqrt(t).
    MP_calcDampPowTable(0.5f, 1.0f);   // another shape: 1 - sqrt(t)
    EXPECT_NEAR(MP_DampPowTable[16384], 1.0 - std::sqrt(static_cast<float>(16384 * kQ)), 1e-6);
}

TEST(PowTable, BuildsOncePerArgument)
{
    EnsureEngineInitialised();
    MP_invalidatePowTables();
    MP_calcPowTable(0.5f);   // exponent 0.4995 + 1 + 0.001 = 1.5005
    for (int i : {0, 1, 4096, 32768, 65535}) {
        const double t = static_cast<float>(i * kQ);
        EXPECT_NEAR(MP_PowTable[i], std::pow(t, 1.5005), 1e-6) << i;
    }
    MP_PowTable[4096] = -1.0f;
    MP_calcPowTable(0.5f);   // unchanged argument: no rebuild
    EXPECT_EQ(MP_PowTable[4096], -1.0f);
    MP_calcPowTable(0.0f);   // exponent 1.001
    EXPECT_NEAR(MP_PowTable[4096], std::pow(static_cast<float>(4096 * kQ), 1.001), 1e-6);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN argument never compares equal to the stored one, so every call with it rebuilds.
    MP_calcPowTable(nan);
    MP_PowTable[4096] = -1.0f;
    MP_calcPowTable(nan);   // NaN never equals the stored argument: rebuilt (to NaN entries)
    EXPECT_TRUE(std::isnan(MP_PowTable[4096]));
}

// Other operators fill MP_PowTable with their own curves; after such a write the cached argument must
// not let the next build with an unchanged argument be skipped.
TEST(PowTable, InvalidationAfterAForeignWriteForcesARebuild)
{
    // Builds both tables and records one entry from each, so they can be compared after the
    // overwrite and the rebuild.
    EnsureEngineInitialised();
    MP_calcPowTable(0.25f);
    MP_calcDampPowTable(1.0f, 0.75f);
    const float powEntry = MP_PowTable[20000];
    const float dampEntry = MP_DampPowTable[20000];
    for (int i = 0; i < MP_POW_TABLE_SIZE; ++i) {   // another operator's curve
        MP_PowTable[i] = 0.125f;
        MP_DampPowTable[i] = 0.125f;
    }
    // Without this call, the unchanged arguments below would skip the rebuild and leave 0.125 in
    // place.
    MP_invalidatePowTables();
    MP_calcPowTable(0.25f);
    MP_calcDampPowTable(1.0f, 0.75f);
    EXPECT_EQ(MP_PowTable[20000], powEntry);
    EXPECT_EQ(MP_DampPowTable[20000], dampEntry);

    // Once rebuilt, the caches work again.
    MP_PowTable[20000] = 0.125f;
    MP_calcPowTable(0.25f);
    EXPECT_EQ(MP_PowTable[20000], 0.125f);
}

}   // namespace
