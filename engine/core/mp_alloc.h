#pragma once

// Every engine allocation goes through this allocator (the C allocator underneath: blocks are released
// with MP_Free, and several callers hand blocks on as C memory). Tests use the failure hook to make the
// next allocations fail and to count how many allocations a call makes.

#include <cstddef>

void* MP_Malloc(std::size_t bytes);            // null when bytes is 0 or the allocation fails (or is made to fail)
void* MP_Calloc(std::size_t count, std::size_t size);   // zero-filled; overflow of count * size fails
void MP_Free(void* block);                     // null is allowed

// Image-sized blocks (MP_ReuseMinimumBytes and more) are not handed back to the system by MP_Free but kept for
// the next request of about the same size: a recalculation allocates the same planes again, and every fresh
// page costs a page fault on first touch, which for a plane of a large image takes longer than the
// operator's work on it. The kept blocks never make the engine's blocks take more memory together than the
// most its live blocks have taken at once so far: a request that finds no kept block of its size first
// releases kept blocks until that holds. A kept block is handed out with its old contents (MP_Calloc zeroes
// it).
constexpr std::size_t MP_ReuseMinimumBytes = std::size_t(512) << 10;
void MP_ReleaseKeptBlocks();                   // hands every kept block back to the system
// Keeping is on from the start; off releases the kept blocks and hands every later block back at once
// (where memory matters more than time, and for benchmarks that show what fresh pages cost).
void MP_SetBlockKeeping(bool on);
std::size_t MP_KeptBlockBytes();               // bytes held in kept blocks
std::size_t MP_LiveBlockPeakBytes();           // the most bytes of image-sized blocks live at once so far

// Test hook: after `succeedFirst` further allocations have succeeded, the next `failCount` allocations
// fail. MP_TestFailAllocations(0, 0) switches it off.
void MP_TestFailAllocations(int failCount, int succeedFirst = 0);
// Test hook: while bytes is not 0, any single MP_Malloc or MP_Calloc of more than bytes fails as if memory
// were short, so a file declaring a huge image takes the program's own out-of-memory paths. 0 switches it off.
void MP_TestLimitAllocationBytes(std::size_t bytes);
// Test hook: while `byte` is 0..255, every block MP_Malloc returns is filled with it, so a test can show that
// code never reads memory it did not write (fresh pages are often zero by chance). -1 switches it off.
void MP_TestPoisonAllocations(int byte);
// Allocations attempted since the last reset (failed ones included).
long MP_TestAllocationCount();
void MP_TestResetAllocationCount();
