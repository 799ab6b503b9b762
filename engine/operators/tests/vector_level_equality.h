#pragma once

// The frame of the equality tests that run a tuned path at each vector level against its plain form: the
// fixture holds the engine to the level under test (and lets the processor decide again afterwards), and the
// suites are instantiated over every level with readable names.

#include "engine_test_support.h"
#include "vector_level.h"

#include <gtest/gtest.h>

#include <string>

class VectorLevelEquality : public ::testing::TestWithParam<MP_VectorLevel> {
protected:
    void SetUp() override
    {
        EnsureEngineInitialised();
        MP_SetVectorLevelLimit(GetParam());
    }
    void TearDown() override { MP_SetVectorLevelLimit(MP_VectorAvx512); }
    // A level the processor lacks would quietly run a narrower build: such a test is skipped instead.
    bool LevelMissing() const { return MP_VectorLevelAvailable() < GetParam(); }
};

inline constexpr MP_VectorLevel kEveryVectorLevel[] = {MP_VectorBaseline, MP_VectorAvx2, MP_VectorAvx512};

inline std::string VectorLevelName(const ::testing::TestParamInfo<MP_VectorLevel>& info)
{
    return info.param == MP_VectorBaseline ? "Baseline" : info.param == MP_VectorAvx2 ? "Avx2" : "Avx512";
}
