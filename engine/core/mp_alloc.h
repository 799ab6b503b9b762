#pragma once

// Every engine allocation goes through this allocator (the C allocator underneath: blocks are released
// with MP_Free, and several callers hand blocks on as C memory). Tests use the failure hook to make the
// next allocations fail and to count how many allocations a call makes.

#include <cstddef>

void* MP_Malloc(std::size_t bytes);            // null when bytes is 0 or the allocation fails (or is made to fail)
void* MP_Calloc(std::size_t count, std::size_t size);   // zero-filled; overflow of count * size fails
void MP_Free(void* block);                     // null is allowed

// Test hook: after `succeedFirst` further allocations have succeeded, the next `failCount` allocations
// fail. MP_TestFailAllocations(0, 0) switches it off.
void MP_TestFailAllocations(int failCount, int succeedFirst = 0);
// Test hook: while `byte` is 0..255, every block MP_Malloc returns is filled with it, so a test can show that
// code never reads memory it did not write (fresh pages are often zero by chance). -1 switches it off.
void MP_TestPoisonAllocations(int byte);
// Allocations attempted since the last reset (failed ones included).
long MP_TestAllocationCount();
void MP_TestResetAllocationCount();
