// The engine allocator's kept blocks: which requests a freed image-sized block serves, what it holds then,
// and the bound that keeps the kept blocks within the memory the work itself once needed.

#include "mp_alloc.h"
#include "mp_alloc_requests.h"

#include "failure_cause.h"
#include "mp_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;

class KeptBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_SetBlockKeeping(true);
        MP_ReleaseKeptBlocks();
    }
    void TearDown() override
    {
        MP_TestFailAllocations(0, 0);
        MP_TestLimitAllocationBytes(0);
        MP_TestPoisonAllocations(-1);
        MP_SetBlockKeeping(true);
        MP_ReleaseKeptBlocks();
    }
};

TEST_F(KeptBlocks, AFreedBlockServesRequestsOfAboutItsSize)
{
    struct Case {
        const char* what;
        std::size_t request;
        bool sameBlock;
    };
    const std::size_t size = 8 * kMB;
    const Case cases[] = {
        {"the same size", size, true},
        {"seven eighths of it", size - size / 8, true},
        {"a little less than seven eighths", size - size / 8 - 1, false},
        {"one byte more", size + 1, false},
        {"half of it", size / 2, false},
    };
    // Three such blocks live at once first: the kept block then stays beside any of the requests, so a
    // request it does not serve gets a block of its own (never its address again).
    void* lift[3] = {MP_Malloc(size), MP_Malloc(size), MP_Malloc(size)};
    for (void* l : lift) MP_Free(l);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_ReleaseKeptBlocks();
        void* block = MP_Malloc(size);
        ASSERT_NE(block, nullptr);
        MP_Free(block);
        EXPECT_EQ(MP_KeptBlockBytes(), size);
        void* again = MP_Malloc(c.request);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again == block, c.sameBlock);
        EXPECT_EQ(MP_KeptBlockBytes(), c.sameBlock ? 0u : size);
        std::memset(again, 1, c.request);   // the whole request is usable
        MP_Free(again);
    }
}

TEST_F(KeptBlocks, SmallBlocksAreNotKept)
{
    void* block = MP_Malloc(MP_ReuseMinimumBytes - 1);
    ASSERT_NE(block, nullptr);
    MP_Free(block);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
}

TEST_F(KeptBlocks, CallocZeroesAndPoisonFillsAKeptBlock)
{
    const std::size_t size = 2 * kMB;
    auto* block = static_cast<unsigned char*>(MP_Malloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, size);
    MP_Free(block);
    auto* zeroed = static_cast<unsigned char*>(MP_Calloc(size / 4, 4));
    ASSERT_EQ(zeroed, block);   // the kept block, not a fresh one
    bool allZero = true;
    for (std::size_t i = 0; i < size; ++i) allZero = allZero && zeroed[i] == 0;
    EXPECT_TRUE(allZero);

    std::memset(zeroed, 0x5A, size);
    MP_Free(zeroed);
    MP_TestPoisonAllocations(0xC3);
    auto* poisoned = static_cast<unsigned char*>(MP_Malloc(size));
    ASSERT_EQ(poisoned, block);
    bool allPoison = true;
    for (std::size_t i = 0; i < size; ++i) allPoison = allPoison && poisoned[i] == 0xC3;
    EXPECT_TRUE(allPoison);
    MP_Free(poisoned);
}

TEST_F(KeptBlocks, ARequestToFailFailsEvenWhenABlockIsKept)
{
    void* block = MP_Malloc(kMB);
    ASSERT_NE(block, nullptr);
    MP_Free(block);
    MP_TestFailAllocations(1, 0);
    EXPECT_EQ(MP_Malloc(kMB), nullptr);
    EXPECT_EQ(MP_KeptBlockBytes(), kMB);
    void* next = MP_Calloc(kMB, 1);   // the hook failed one request only
    EXPECT_EQ(next, block);
    MP_Free(next);
}

// The largest request is what one input made the engine ask for, whether it was granted or refused.
TEST_F(KeptBlocks, TheLargestRequestIsRecordedGrantedOrNot)
{
    MP_TestResetLargestRequest();
    MP_TestLimitAllocationBytes(kMB);
    void* granted = MP_Malloc(1000);
    MP_Free(granted);
    EXPECT_EQ(MP_TestLargestRequest(), 1000u);
    EXPECT_EQ(MP_Calloc(3, kMB), nullptr);
    EXPECT_EQ(MP_TestLargestRequest(), 3 * kMB);
    granted = MP_Malloc(10);
    MP_Free(granted);
    EXPECT_EQ(MP_TestLargestRequest(), 3 * kMB) << "a smaller request keeps the largest";
    EXPECT_EQ(MP_Calloc(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(MP_TestLargestRequest(), SIZE_MAX) << "a product beyond size_t counts as the most";
    MP_TestResetLargestRequest();
    EXPECT_EQ(MP_TestLargestRequest(), 0u);
}

// The byte limit refuses each request above it, however it is asked for, and leaves smaller ones alone.
TEST_F(KeptBlocks, ALimitRefusesOnlyRequestsAboveIt)
{
    MP_TestLimitAllocationBytes(kMB);
    void* atLimit = MP_Malloc(kMB);
    EXPECT_NE(atLimit, nullptr);
    MP_Free(atLimit);   // now kept: the limit must still refuse a larger request it could serve
    EXPECT_EQ(MP_Malloc(kMB + 1), nullptr);
    EXPECT_EQ(MP_Calloc(kMB / 2 + 1, 2), nullptr);
    EXPECT_EQ(MP_Calloc(std::size_t(1) << 40, 1), nullptr);
    MP_TestLimitAllocationBytes(0);
    void* after = MP_Malloc(kMB + 1);
    EXPECT_NE(after, nullptr);
    MP_Free(after);
}

TEST_F(KeptBlocks, LiveAndKeptBlocksStayWithinTheLargestLiveSumSoFar)
{
    // Sizes above every sum the program reached before, so this test sets the largest sum itself.
    const std::size_t unit = (MP_LiveBlockPeakBytes() / kMB + 2) * kMB;
    void* a = MP_Malloc(unit);
    void* b = MP_Malloc(unit);
    ASSERT_TRUE(a && b);
    const std::size_t peak = MP_LiveBlockPeakBytes();
    ASSERT_GE(peak, 2 * unit);
    MP_Free(a);
    MP_Free(b);
    EXPECT_EQ(MP_KeptBlockBytes(), 2 * unit);

    // A request no kept block serves: a block of the same total size could be made next to both kept
    // ones only beyond the largest sum, so kept blocks are given back first.
    void* c = MP_Malloc(2 * unit);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
    EXPECT_EQ(MP_LiveBlockPeakBytes(), peak);
    MP_Free(c);
    EXPECT_EQ(MP_KeptBlockBytes(), 2 * unit);

    // c does not serve half its size, and beside a new block it would pass the sum: it goes.
    void* d = MP_Malloc(unit);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
    void* e = MP_Malloc(unit);
    ASSERT_NE(e, nullptr);
    MP_Free(d);
    EXPECT_EQ(MP_KeptBlockBytes(), unit);   // beside e: within the sum
    void* f = MP_Malloc(unit);
    EXPECT_EQ(f, d);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
    EXPECT_EQ(MP_LiveBlockPeakBytes(), peak);
    MP_Free(e);
    MP_Free(f);
}

TEST_F(KeptBlocks, KeepingOffGivesEveryBlockBack)
{
    void* block = MP_Malloc(kMB);
    ASSERT_NE(block, nullptr);
    MP_Free(block);
    EXPECT_EQ(MP_KeptBlockBytes(), kMB);
    MP_SetBlockKeeping(false);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
    block = MP_Malloc(kMB);
    ASSERT_NE(block, nullptr);
    MP_Free(block);
    EXPECT_EQ(MP_KeptBlockBytes(), 0u);
}

// What a failed run can tell from the engine's note: a refused allocation and an empty texture slot are noted,
// the refusal outranks the texture, and neither a request for nothing nor a filled slot notes anything.
TEST(FailureCause, RefusalsAndEmptySlotsAreNoted)
{
    const unsigned empty = 1000, filled = 1001;
    MP_FreeTexture(int(empty));
    MP_AllocTexture(filled, 2, 2, 6, 0);
    ASSERT_NE(MP_GetTextureData(filled), nullptr);
    struct Case {
        const char* what;
        void (*act)();
        int cause;
    };
    const Case cases[] = {
        {"nothing", [] {}, MP_CAUSE_NONE},
        {"a request for no bytes", [] { MP_Free(MP_Malloc(0)); }, MP_CAUSE_NONE},
        {"a filled slot read", [] { MP_GetTextureData(1001); MP_GetTextureBytesPerPixel(1001); }, MP_CAUSE_NONE},
        {"an empty slot read", [] { MP_GetTextureData(1000); }, MP_CAUSE_TEXTURE_MISSING},
        {"an empty slot's layout asked", [] { MP_GetTextureBytesPerPixel(1000); }, MP_CAUSE_TEXTURE_MISSING},
        {"a slot beyond the registry", [] { MP_GetTextureData(5000); }, MP_CAUSE_TEXTURE_MISSING},
        {"a refused allocation", [] {
             MP_TestFailAllocations(1, 0);
             MP_Free(MP_Malloc(64));
         }, MP_CAUSE_OUT_OF_MEMORY},
        {"a refused zeroed allocation", [] {
             MP_TestFailAllocations(1, 0);
             MP_Free(MP_Calloc(8, 8));
         }, MP_CAUSE_OUT_OF_MEMORY},
        {"an overflowing zeroed allocation", [] { MP_Free(MP_Calloc(std::size_t(1) << 62, 16)); }, MP_CAUSE_OUT_OF_MEMORY},
        {"refusal after an empty slot", [] {
             MP_GetTextureData(1000);
             MP_TestFailAllocations(1, 0);
             MP_Free(MP_Malloc(64));
         }, MP_CAUSE_OUT_OF_MEMORY},
        {"empty slot after a refusal", [] {
             MP_TestFailAllocations(1, 0);
             MP_Free(MP_Malloc(64));
             MP_GetTextureData(1000);
         }, MP_CAUSE_OUT_OF_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_ClearFailureCause();
        c.act();
        MP_TestFailAllocations(0, 0);
        EXPECT_EQ(MP_GetFailureCause(), c.cause);
    }
    MP_ClearFailureCause();
    MP_NoteFailureCause(7);   // no such cause
    EXPECT_EQ(MP_GetFailureCause(), MP_CAUSE_NONE);
    MP_FreeTexture(int(filled));
}

}  // namespace
