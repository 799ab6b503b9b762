/*
 * Checks the layout of the shared lookup tables. The difference accessors map a signed difference
 * from -65536 to 65535 onto a 131072-entry array by adding 65536. The seven named tables each
 * occupy their own byte range of the expected length.
 */
#include "shared_tables.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(SharedTables, DifferenceTablesCoverEverySignedDifference)
{
    // d = -65536 is the first entry and d = 65535 the last: both layouts of the writers stay inside.
    EXPECT_EQ(&MP_DiffWeightAt(-65536), &MP_DiffWeightTable[0]);
    EXPECT_EQ(&MP_DiffWeightAt(65535), &MP_DiffWeightTable[MP_DIFF_TABLE_SIZE - 1]);
    // Index 65536 for d = 0 shows the pow accessor adds the same offset of 65536 as the weight
    // accessor.
    EXPECT_EQ(&MP_DiffPowAt(0), &MP_DiffPowTable[65536]);
    EXPECT_EQ(MP_DIFF_TABLE_SIZE, 131072);
    // The accessor returns a reference, so a write through it lands in the table itself: -1 +
    // 65536 = 65535.
    MP_DiffWeightAt(-1) = 3.5f;
    EXPECT_EQ(MP_DiffWeightTable[65535], 3.5f);
}

TEST(SharedTables, EachNameHasItsOwnStorage)
{
    // Writing one table must never change another: no two names overlap.
    struct Range {
        const char* name;
        std::uintptr_t begin, end;
    };
    // Each range is half-open in bytes, with end one past the last byte of the table.
    auto range = [](const char* n, const void* b, std::size_t bytes) {
        return Range{n, reinterpret_cast<std::uintptr_t>(b), reinterpret_cast<std::uintptr_t>(b) + bytes};
    };
    const Range ranges[] = {
        range("diff weight", MP_DiffWeightTable, sizeof MP_DiffWeightTable),
        range("diff pow", MP_DiffPowTable, sizeof MP_DiffPowTable),
        range("int curve", MP_IntCurveTable, sizeof MP_IntCurveTable),
        range("int aux", MP_IntAuxTable, sizeof MP_IntAuxTable),
        range("slope", MP_SlopeWeightTable, sizeof MP_SlopeWeightTable),
        range("slope abs", MP_SlopeWeightAbsTable, sizeof MP_SlopeWeightAbsTable),
        range("inverse luminance", MP_InvLumTable, sizeof MP_InvLumTable),
    };
    for (const Range& a : ranges)
        for (const Range& b : ranges)
            if (&a != &b) {
                // Ranges that only touch, one's end equal to the other's begin, still count as
                // separate.
                EXPECT_TRUE(a.end <= b.begin || b.end <= a.begin) << a.name << " / " << b.name;
            }
    EXPECT_EQ(sizeof MP_IntCurveTable / sizeof(int), 65536u);
    EXPECT_EQ(sizeof MP_SlopeWeightTable / sizeof(float), 1001u);
    EXPECT_EQ(sizeof MP_InvLumTable / sizeof(float), 65536u);
}

}   // namespace
