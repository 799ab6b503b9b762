#pragma once

// What the PoCL device tests of every family share: a kernel run straight on the built program, a run through
// the run entry with the lines it printed, and the difference between two results. The program itself comes
// from MP_REQUIRE_OPENCL_PROGRAM (opencl_test_env.h), built once per test program.

#include "opencl_manager.h"
#include "operator_test_kit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace opkit {

// The kernel of `key` on the built program, src to a destination filled with 0x5A5A (so a sample the kernel
// leaves alone shows), the call checked.
inline Image ProgramRun(OpenCLManager* cl, const char* key, const Image& src, int w, int h, MP_Params record)
{
    Image in = src, out(src.size(), 0x5A5A);
    EXPECT_EQ(cl->runProgramKernel(key, w, h, in.data(), out.data(), 6, 6, &record), 0);
    return out;
}

// The key through the run entry in place on img (it picks the device, or the CPU where a trait says so, and
// cuts strips by the allocation limit), the call checked; what the run printed.
inline std::string EntryRun(OpenCLManager* cl, const char* key, Image& img, int w, int h, MP_Params record)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(cl->runKernel(key, w, h, img.data(), img.data(), 6, 6, &record, -1, 0.0f, 1.0f, true, true), 0);
    return testing::internal::GetCapturedStdout();
}

// The largest sample difference of two results, the sample where it first occurs, and the mean difference.
struct Difference {
    int maxAbs = 0;
    std::size_t where = 0;
    double meanAbs = 0.0;
};

inline Difference Compare(const Image& a, const Image& b)
{
    Difference d;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int diff = std::abs(int(a[i]) - int(b[i]));
        if (diff > d.maxAbs) {
            d.maxAbs = diff;
            d.where = i;
        }
        sum += diff;
    }
    d.meanAbs = a.empty() ? 0.0 : sum / double(a.size());
    return d;
}

}   // namespace opkit
