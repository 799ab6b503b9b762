// The constant-weight kernel on the PoCL CPU device against its CPU driver, and the run entry's way back to the
// CPU drivers for weight keys whose kernels the program does not hold.

#include "fusion_test_support.h"

#include "kernel_traits.h"
#include "opencl_test_env.h"
#include "record_completion.h"

namespace {

using namespace fusiontest;

// Adds nothing to FusionTest: each test gets the engine set up with kernel exponent 4, and the
// exponent is restored afterwards.
class FusionDevice : public FusionTest {};

TEST_F(FusionDevice, ConstantWeightKernelWritesTheDriversMap)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    const int w = 67, h = 45;
    const Image src = opkit::Noise(w, h, 4);
    // Both clamp ends are covered: 0 and 1.5 are clamped, and there the CPU driver writes 1 and
    // 65535.
    for (float p2 : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f}) {
        auto p = FusionRecord("MP_calcPixelHDRaverage");
        p->p[2][0] = p2;
        Image in = src;
        // The map starts at 0, which no driver writes, so AllWithin catches any pixel the kernel
        // skips.
        Plane device(std::size_t(w) * h, 0);
        ASSERT_EQ(cl->runProgramKernel("MP_calcPixelHDRaverage", w, h, in.data(), device.data(), 6, 2, p.get()), 0);
        const Plane cpu = RunMap(MP_MT_calcPixelHDRaverage, *p, src, w, h);
        EXPECT_EQ(device, cpu) << p2;
        EXPECT_TRUE(AllWithin(device, 1, 65535));
    }
    EXPECT_EQ(MP_isCPUOnlyKernel("MP_calcPixelHDRaverage"), 1u);
}

TEST_F(FusionDevice, KeysWithoutAKernelEndOnTheirCpuDrivers)
{
    OpenCLManager* cl = nullptr;
    MP_REQUIRE_OPENCL_PROGRAM(cl);
    OpenCLTestSettings settings;
    // The force-CPU flag for the linear key is saved and cleared so that its run goes through the
    // entry's own choice; it is put back after the loop.
    const int forced = MP_GetKernelForceCPU("MP_calcPixelHDRlinear");
    MP_SetKernelForceCPU("MP_calcPixelHDRlinear", 0);
    const int w = 40, h = 31;
    const Image src = opkit::Noise(w, h, 8);
    for (const char* key : {"MP_calcPixelHDRaverage", "MP_calcPixelHDRlinear", "MP_calcPixelHDRfocusstackmse"}) {
        auto p = FusionRecord(key, 0.2f);
        p->p[2][0] = 0.7f;
        Image in = src;
        Plane run(std::size_t(w) * h, 0);
        // The run entry's printing is captured and dropped so that it stays out of the test log.
        testing::internal::CaptureStdout();
        const int result = cl->runKernel(key, w, h, in.data(), run.data(), 6, 2, p.get(), -1, 0.0f, 1.0f, true, true);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0) << key;
        // The CPU driver on the record as the run entry completed it.
        auto q = FusionRecord(key, 0.2f);
        q->p[2][0] = 0.7f;
        // q is a fresh record, completed in the same two steps as the run entry, so the CPU driver
        // sees the same parameters the run did.
        MP_completeKernelParams(key, w, h, q.get(), nullptr);
        MP_calcKernelBorderWidths(key, q.get(), nullptr);
        Image in2 = src;
        Plane cpu(std::size_t(w) * h, 0);
        ASSERT_EQ(MP_UI_CalcKernelCPU(key, w, h, in2.data(), cpu.data(), 6, 2, q.get(), -1, 0.0f, 1.0f), 0);
        EXPECT_EQ(run, cpu) << key;
        EXPECT_TRUE(AllWithin(run, 1, 65535)) << key;
    }
    MP_SetKernelForceCPU("MP_calcPixelHDRlinear", forced);
}

}   // namespace
