#include "mp_alloc.h"
#include "mp_alloc_requests.h"

#include "failure_cause.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {
// Atomics: slice workers may allocate per band while a test counts.
std::atomic<int> g_failCount{0};
std::atomic<int> g_succeedFirst{0};
std::atomic<long> g_allocations{0};
std::atomic<int> g_poison{-1};
std::atomic<bool> g_keepBlocks{true};
std::atomic<std::size_t> g_byteLimit{0};   // 0: no limit
std::atomic<std::size_t> g_largestRequest{0};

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

bool overLimit(std::size_t bytes)
{
    std::size_t largest = g_largestRequest.load(std::memory_order_relaxed);
    while (bytes > largest && !g_largestRequest.compare_exchange_weak(largest, bytes, std::memory_order_relaxed)) {}
    const std::size_t limit = g_byteLimit.load(std::memory_order_relaxed);
    return limit != 0 && bytes > limit;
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

// ---- Kept image-sized blocks ----------------------------------------------------------------------------
//
// Live image-sized blocks are registered with their size; MP_Free moves one to the kept list instead of
// handing it back. The sum of live and kept bytes stays at or below the most bytes that were live at once
// so far (the peak), so keeping never raises the memory the engine's blocks take beyond what the work itself
// once needed.

struct KeptBlock
{
    void* block;
    std::size_t bytes;
};

constexpr std::size_t kMaxKeptBlocks = 32;

struct BlockState
{
    std::mutex mutex;
    std::unordered_map<void*, std::size_t> live;   // image-sized blocks handed out, with their sizes
    std::vector<KeptBlock> kept;                   // oldest first
    std::size_t liveBytes = 0;
    std::size_t keptBytes = 0;
    std::size_t peak = 0;
};

// Never destroyed: static objects may free their blocks while the program ends.
BlockState& blocks()
{
    static BlockState* state = new BlockState;
    return *state;
}

// A kept block serves a request of at most its size and at least seven eighths of it: a much smaller
// request would hold pages the work does not need.
bool fits(std::size_t kept, std::size_t request) { return kept >= request && kept - request <= kept / 8; }

// Under the lock.
void registerLive(BlockState& b, void* block, std::size_t bytes)
{
    b.live[block] = bytes;
    b.liveBytes += bytes;
    b.peak = std::max(b.peak, b.liveBytes);
}

// Under the lock: the oldest kept block leaves the list, to be freed outside the lock.
void* dropOldestKept(BlockState& b)
{
    void* block = b.kept.front().block;
    b.keptBytes -= b.kept.front().bytes;
    b.kept.erase(b.kept.begin());
    return block;
}

void* takeImageBlock(std::size_t bytes, bool zero)
{
    BlockState& b = blocks();
    std::vector<void*> release;
    void* block = nullptr;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        auto best = b.kept.end();
        for (auto it = b.kept.begin(); it != b.kept.end(); ++it)
            if (fits(it->bytes, bytes) && (best == b.kept.end() || it->bytes < best->bytes)) best = it;
        if (best != b.kept.end()) {
            block = best->block;
            const std::size_t size = best->bytes;
            b.keptBytes -= size;
            b.kept.erase(best);
            registerLive(b, block, size);
        } else {
            while (!b.kept.empty() && b.liveBytes + bytes + b.keptBytes > b.peak) release.push_back(dropOldestKept(b));
        }
    }
    for (void* old : release) std::free(old);
    if (block) {
        if (zero) std::memset(block, 0, bytes);
        return block;
    }

    block = zero ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!block) {
        // Memory is short: what is kept goes back before the request fails.
        MP_ReleaseKeptBlocks();
        block = zero ? std::calloc(1, bytes) : std::malloc(bytes);
        if (!block) return nullptr;
    }
    adviseHugePages(block, bytes);
    std::lock_guard<std::mutex> lock(b.mutex);
    registerLive(b, block, bytes);
    return block;
}

// A refused request is noted, so a failed run can tell the user that memory was short.
void* refused()
{
    MP_NoteFailureCause(MP_CAUSE_OUT_OF_MEMORY);
    return nullptr;
}
}  // namespace

void* MP_Malloc(std::size_t bytes)
{
    if (bytes == 0) return nullptr;
    if (shouldFail() || overLimit(bytes)) return refused();
    void* block = bytes >= MP_ReuseMinimumBytes ? takeImageBlock(bytes, false) : std::malloc(bytes);
    if (!block) return refused();
    const int poison = g_poison.load(std::memory_order_relaxed);
    if (poison >= 0) std::memset(block, poison, bytes);
    return block;
}

void* MP_Calloc(std::size_t count, std::size_t size)
{
    if (count == 0 || size == 0) return nullptr;
    if (shouldFail()) return refused();
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) bytes = SIZE_MAX;
    if (overLimit(bytes)) return refused();
    void* block = bytes >= MP_ReuseMinimumBytes ? takeImageBlock(bytes, true) : std::calloc(count, size);
    return block ? block : refused();
}

void MP_Free(void* block)
{
    if (!block) return;
    const std::size_t usable = malloc_usable_size(block);
    if (usable < MP_ReuseMinimumBytes) {
        std::free(block);
        return;
    }
    BlockState& b = blocks();
    void* release = block;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        const auto it = b.live.find(block);
        // A block of another allocator, or one whose registration is stale (it was freed elsewhere and its
        // address came back from the C allocator with another size), is simply freed.
        if (it != b.live.end()) {
            const std::size_t bytes = it->second;
            b.live.erase(it);
            b.liveBytes -= bytes;
            if (usable >= bytes && g_keepBlocks.load(std::memory_order_relaxed)) {
                b.kept.push_back({block, bytes});
                b.keptBytes += bytes;
                release = b.kept.size() > kMaxKeptBlocks ? dropOldestKept(b) : nullptr;
            }
        }
    }
    std::free(release);
}

void MP_ReleaseKeptBlocks()
{
    BlockState& b = blocks();
    std::vector<KeptBlock> release;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        release.swap(b.kept);
        b.keptBytes = 0;
    }
    for (const KeptBlock& kept : release) std::free(kept.block);
}

void MP_SetBlockKeeping(bool on)
{
    g_keepBlocks = on;
    if (!on) MP_ReleaseKeptBlocks();
}

std::size_t MP_KeptBlockBytes()
{
    BlockState& b = blocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.keptBytes;
}

std::size_t MP_LiveBlockPeakBytes()
{
    BlockState& b = blocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.peak;
}

void MP_TestFailAllocations(int failCount, int succeedFirst)
{
    g_succeedFirst = succeedFirst > 0 ? succeedFirst : 0;
    g_failCount = failCount > 0 ? failCount : 0;
}

void MP_TestLimitAllocationBytes(std::size_t bytes) { g_byteLimit = bytes; }

std::size_t MP_TestLargestRequest() { return g_largestRequest.load(); }

void MP_TestResetLargestRequest() { g_largestRequest = 0; }

long MP_TestAllocationCount() { return g_allocations.load(); }

void MP_TestResetAllocationCount() { g_allocations = 0; }

void MP_TestPoisonAllocations(int byte) { g_poison = (byte >= 0 && byte <= 255) ? byte : -1; }
