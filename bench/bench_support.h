#pragma once

// What every benchmark program shares: the thread count a case asks for, and one call that sets the engine, the
// global pool and OpenCV to it alike, so our code and the comparison run with the same threads.

#include <cstdint>

namespace tessaro_bench {

// A benchmark argument of 0 means all cores.
int threadsFor(int64_t arg);

// Initialises the engine with `threads` (again only when the count changes: init prints its start-up lines once
// per count), switches the engine's log lines off, and sizes the global pool and OpenCV's threads alike.
void useThreads(int threads);

}  // namespace tessaro_bench
