/*
 * Tests the conversions between 16-bit sample levels, floats and bytes: the fixed endpoints,
 * clamping of NaN and out-of-range input, and the round trip from unsigned short to float and
 * back.
 */
#include "mp_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SampleConversion, PinnedValues)
{
    EXPECT_EQ(MP_UShortToFloat(0), 0.0f);
    EXPECT_EQ(MP_UShortToFloat(65535), 1.0f);

    struct Case { const char* what; float x; unsigned short expected; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and values below zero clamp to 0, while values above one and infinity clamp to 65535.
    const Case cases[] = {
        {"round trip of 32768 drops one level (a float product would keep 32768)", MP_UShortToFloat(32768), 32767},
        {"round trip of 1", MP_UShortToFloat(1), 0},
        {"round trip of 2", MP_UShortToFloat(2), 1},
        {"round trip of 0", MP_UShortToFloat(0), 0},
        {"round trip of 32767", MP_UShortToFloat(32767), 32767},
        {"round trip of 65535", MP_UShortToFloat(65535), 65535},
        {"NaN", nan, 0},
        {"below range", -0.5f, 0},
        {"above range", 1.5f, 65535},
        {"infinity", std::numeric_limits<float>::infinity(), 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MP_FloatToUShort(c.x), c.expected);
    }
}

TEST(SampleConversion, RoundTripNeverRisesAndDropsExactly33407Values)
{
    int lower = 0, higher = 0, other = 0;
    // Sweeps all 65536 levels. Each round trip must return v or v - 1, and the counts pin exactly
    // how many levels drop by one.
    for (int v = 0; v <= 65535; ++v) {
        const int back = MP_FloatToUShort(MP_UShortToFloat(static_cast<unsigned short>(v)));
        if (back == v - 1) ++lower;
        else if (back > v) ++higher;
        else if (back != v) ++other;
    }
    EXPECT_EQ(lower, 33407);
    EXPECT_EQ(higher, 0);
    EXPECT_EQ(other, 0);
}

TEST(SampleConversion, ToByte)
{
    EXPECT_EQ(MP_FloatToByte(1.0f), 255);
    // Half scale gives 127, so halfway does not round up.
    EXPECT_EQ(MP_FloatToByte(0.5f), 127);
    EXPECT_EQ(MP_FloatToByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MP_FloatToByte(-1.0f), 0);
    EXPECT_EQ(MP_FloatToByte(3.0f), 255);
}
