#include "vector_level.h"

#include <gtest/gtest.h>

#include <algorithm>

// The equality tests lower the limit to run the narrower forms of the tuned paths on this machine; a limit
// that did not hold (or that raised the level above what the processor has) would let them compare one form
// with itself, or crash on an instruction the processor lacks.
TEST(VectorLevel, LimitCapsTheLevelAndNeverRaisesIt)
{
    const MP_VectorLevel available = MP_VectorLevelAvailable();
    EXPECT_EQ(MP_GetVectorLevel(), available);
    for (MP_VectorLevel limit : {MP_VectorBaseline, MP_VectorAvx2, MP_VectorAvx512}) {
        MP_SetVectorLevelLimit(limit);
        EXPECT_EQ(MP_GetVectorLevel(), std::min(limit, available)) << "limit " << int(limit);
    }
    MP_SetVectorLevelLimit(static_cast<MP_VectorLevel>(-3));   // out of range: the narrowest form
    EXPECT_EQ(MP_GetVectorLevel(), MP_VectorBaseline);
    MP_SetVectorLevelLimit(MP_VectorAvx512);
    EXPECT_EQ(MP_GetVectorLevel(), available);
}
