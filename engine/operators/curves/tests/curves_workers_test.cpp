/*
 * Tests that MP_MT_calcGammaTables fills MP_PowTable, MP_CurveTable and MP_AuxTable with three
 * powers of x = i / 65535, one exponent per table. One task slice writes only its own index range.
 * The tables overwrite MP_PowTable, so a later MP_calcPowTable with an unchanged argument must
 * rebuild it.
 */
#include "gamma_tables.h"

#include "engine_test_support.h"
#include "kernel_widths.h"
#include "slice_workers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(CurvesGammaTables, ThreePowersIntoThreeTables)
{
    EnsureEngineInitialised();
    MP_MT_calcGammaTables(1.0f, 2.0f, 0.5f);
    // Checks both ends of the table and indices in between.
    for (int i : {0, 1, 100, 32768, 50000, 65535}) {
        SCOPED_TRACE(i);
        const double x = i / 65535.0;
        EXPECT_NEAR(MP_PowTable[i], x, 1e-7);
        EXPECT_NEAR(MP_CurveTable[i], x * x, 1e-7);
        EXPECT_NEAR(MP_AuxTable[i], std::sqrt(x), 1e-7);
    }
    EXPECT_EQ(MP_PowTable[65535], 1.0f);
    EXPECT_EQ(MP_AuxTable[0], 0.0f);
    // An exponent of 0 gives 1 at every index.
    MP_MT_calcGammaTables(0.0f, 1.525f, 4.0f);
    EXPECT_EQ(MP_PowTable[12345], 1.0f);   // x^0
    EXPECT_NEAR(MP_CurveTable[32768], std::pow(32768 / 65535.0, 1.525), 1e-7);
    EXPECT_NEAR(MP_AuxTable[60000], std::pow(60000 / 65535.0, 4.0), 1e-7);
}

// The exponents come from the fields the caller points the task block at; a task writes only its range.
TEST(CurvesGammaTables, SliceWritesOnlyItsRange)
{
    EnsureEngineInitialised();
    MP_MT_calcGammaTables(1.0f, 1.0f, 1.0f);
    // The three exponents go to Pow, Curve and Aux in that order, so exponent 0 sets Aux to 1.
    float exponents[3] = {2.0f, 3.0f, 0.0f};
    TaskFuncParams t{};
    // The range excludes end, so indices 999 and 2000 keep the linear values from the earlier full
    // call.
    t.start = 1000;
    t.end = 2000;
    t.fptr1 = exponents;
    MP_MT_GammaTablesSlice(t);
    const double x = 1500 / 65535.0;
    EXPECT_NEAR(MP_PowTable[1500], x * x, 1e-8);
    EXPECT_NEAR(MP_CurveTable[1500], x * x * x, 1e-9);
    EXPECT_EQ(MP_AuxTable[1500], 1.0f);
    EXPECT_NEAR(MP_PowTable[999], 999 / 65535.0, 1e-7);
    EXPECT_NEAR(MP_PowTable[2000], 2000 / 65535.0, 1e-7);
}

// The gamma tables overwrite MP_PowTable: the next MP_calcPowTable with an unchanged argument rebuilds.
TEST(CurvesGammaTables, MarksThePowTableCacheStale)
{
    EnsureEngineInitialised();
    MP_calcPowTable(0.25f);
    const std::vector<float> before(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE);
    MP_MT_calcGammaTables(3.0f, 1.0f, 1.0f);
    // Asserting a change first means the later equality can only come from a rebuild.
    ASSERT_NE(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
    MP_calcPowTable(0.25f);
    EXPECT_EQ(std::vector<float>(MP_PowTable, MP_PowTable + MP_POW_TABLE_SIZE), before);
}

}   // namespace
