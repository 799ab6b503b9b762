#pragma once
// Test hook of the engine's allocator beside those of mp_alloc.h, for harnesses that judge one input by what
// it made the engine ask for: the largest single MP_Malloc or MP_Calloc request since the last reset, granted
// or not (SIZE_MAX for a count times size beyond size_t). Requests an allocation-failure hook refused before
// looking at their size are not counted.

#include <cstddef>

std::size_t MP_TestLargestRequest();
void MP_TestResetLargestRequest();
