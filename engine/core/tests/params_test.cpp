#include "mp_params.h"
#include "opencl_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

// The sizes the kernel source declares its record with; the layout asserts sit in mp_params.h.
static_assert(MP_MAX_PARAMETER == 11);
static_assert(MP_MAX_PARAMETERSETS == 256);
static_assert(MP_MAX_GEOMETRYSETS == 32);
static_assert(MP_MAX_KERNEL_HEIGHT == 500);
static_assert(sizeof(MP_Params::lx) / sizeof(short) == 1001);

namespace {

// A record whose every byte is 0xA5, so a write anywhere shows up against an untouched copy.
std::unique_ptr<MP_Params> patternedRecord()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0xA5, sizeof(MP_Params));
    return p;
}

TEST(ParamsRecord, SetGeometrySetWritesExactlyItsEightFloats)
{
    struct Case {
        const char* what;
        int row, set;
    };
    const Case cases[] = {
        {"row 6, last set", 6, 31},
        {"first row, first set", 0, 0},
        {"last row, last set", 10, 31},
        {"last row, set 5", 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = patternedRecord();
        auto expected = patternedRecord();
        OpenCLManager::setGeometrySet(record.get(), c.row, c.set, 2, 1, 1, 1, 1, 1, 0.25f, 0.5f);

        const float values[8] = {2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.5f};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(record->p[c.row][8 * c.set + i], values[i]) << "entry " << 8 * c.set + i;
            expected->p[c.row][8 * c.set + i] = values[i];
        }
        EXPECT_EQ(std::memcmp(record.get(), expected.get(), sizeof(MP_Params)), 0) << "bytes outside the set changed";
    }
}

TEST(ParamsRecord, SetGeometrySetOutsideTheRecordWritesNothing)
{
    const struct {
        int row, set;
    } cases[] = {{-1, 0}, {11, 0}, {0, -1}, {0, 32}, {11, 32}, {INT_MIN, 0}, {0, INT_MAX}, {5, -32}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", set " + std::to_string(c.set));
        // The record sits inside a larger block, so a write just before or after it is caught too.
        struct Guarded {
            unsigned char before[4096];
            MP_Params record;
            unsigned char after[4096];
        };
        auto block = std::make_unique<Guarded>();
        auto untouched = std::make_unique<Guarded>();
        std::memset(block.get(), 0xA5, sizeof(Guarded));
        std::memset(untouched.get(), 0xA5, sizeof(Guarded));
        OpenCLManager::setGeometrySet(&block->record, c.row, c.set, 2, 1, 1, 1, 1, 1, 0.25f, 0.5f);
        EXPECT_EQ(std::memcmp(block.get(), untouched.get(), sizeof(Guarded)), 0);
    }
}

} // namespace
