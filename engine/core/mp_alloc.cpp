#include "mp_alloc.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// Atomics: slice workers may allocate per band while a test counts.
std::atomic<int> g_failCount{0};
std::atomic<int> g_succeedFirst{0};
std::atomic<long> g_allocations{0};
std::atomic<int> g_poison{-1};

bool shouldFail()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_failCount.load(std::memory_order_relaxed) <= 0) return false;
    if (g_succeedFirst.load(std::memory_order_relaxed) > 0) {
        g_succeedFirst.fetch_sub(1, std::memory_order_relaxed);
        return false;
    }
    g_failCount.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

// Image-sized blocks are written in full right after they are allocated, and a fresh block costs one page
// fault per 4 KB page: for a 24 MP RGB48 copy that is some 35,000 faults, more than the copy itself. Asking
// for transparent huge pages on the block's 2 MB-aligned interior cuts that by a factor of 512. Advisory only:
// where the kernel declines, nothing changes.
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::size_t kHugePageMinimum = std::size_t(8) << 20;

void adviseHugePages(void* block, std::size_t bytes)
{
    if (!block || bytes < kHugePageMinimum) return;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
}  // namespace

void* MP_Malloc(std::size_t bytes)
{
    if (bytes == 0) return nullptr;
    if (shouldFail()) return nullptr;
    void* block = std::malloc(bytes);
    adviseHugePages(block, bytes);
    const int poison = g_poison.load(std::memory_order_relaxed);
    if (block && poison >= 0) std::memset(block, poison, bytes);
    return block;
}

void* MP_Calloc(std::size_t count, std::size_t size)
{
    if (count == 0 || size == 0) return nullptr;
    if (shouldFail()) return nullptr;
    void* block = std::calloc(count, size);   // calloc itself refuses an overflowing product
    if (block) adviseHugePages(block, count * size);
    return block;
}

void MP_Free(void* block) { std::free(block); }

void MP_TestFailAllocations(int failCount, int succeedFirst)
{
    g_succeedFirst = succeedFirst > 0 ? succeedFirst : 0;
    g_failCount = failCount > 0 ? failCount : 0;
}

long MP_TestAllocationCount() { return g_allocations.load(); }

void MP_TestResetAllocationCount() { g_allocations = 0; }

void MP_TestPoisonAllocations(int byte) { g_poison = (byte >= 0 && byte <= 255) ? byte : -1; }
