#pragma once

// What every benchmark program shares: the thread count a case asks for, and one call that sets the engine, the
// global pool and OpenCV to it alike, so our code and the comparison run with the same threads.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tessaro_bench {

// A benchmark argument of 0 means all cores.
int threadsFor(int64_t arg);

// Initialises the engine with `threads` (again only when the count changes: init prints its start-up lines once
// per count), switches the engine's log lines off, and sizes the global pool and OpenCV's threads alike.
void useThreads(int threads);

// The best of three runs in milliseconds: the yardstick a ratio counter divides by, measured in the same
// process just before the case, so a busy machine moves both sides alike.
template <class Run>
double bestOfThreeMs(const Run& run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// The yardstick of whole-image operators: the best of three row-pass copies of a width x height RGB48 image
// (source read, destination written) in the engine's bands with `threads` threads, in milliseconds.
double rowPassCopyMs(const unsigned short* src, unsigned short* dst, int width, int height, int threads);

}  // namespace tessaro_bench

class OpenCLManager;

namespace tessaro_bench {

// The OpenCL manager with calculation mode 2 (PoCL's CPU device) built once per process, or null when no such
// device with a compiler loads. Every call sets the run entry up for it again: the device's measured
// allocation limit, no forced mode, calculation mode 2, log lines off.
OpenCLManager* poclProgram();

}  // namespace tessaro_bench
