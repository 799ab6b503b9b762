// Overhead of the OpenCL run entry on PoCL's CPU device (mode 2), 6000 x 4000 RGB48, with a plain copy
// kernel added to the program so the kernel itself costs almost nothing:
//  - one run with upload and download against two memory copies of the image (the transfers);
//  - a chain of three runs keeping the image on the device against the same runs transferring each time;
//  - the run cut into strips (limit just above the strip need) against the whole-image run.
// Without an OpenCL CPU device every benchmark reports an error and skips.

#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include <QThread>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
const char* const kKey = "MP_calcPixelBenchCopy";

const char* const kCopyKernel = R"CL(
__kernel void MP_calcPixelBenchCopy(const uint sizex, const uint sizey, __global unsigned short* source,
                                    __global unsigned short* dest, __global const int* params)
{
    const uint x = get_global_id(0), y = get_global_id(1);
    if (x >= sizex || y >= sizey) return;
    const size_t i = ((size_t)y * sizex + x) * 3;
    dest[i] = source[i]; dest[i + 1] = source[i + 1]; dest[i + 2] = source[i + 2];
}
)CL";

// The manager with mode 2 built (once), or null; *limit receives the device's allocation limit.
OpenCLManager* program(double* limit)
{
    static OpenCLManager* cl = nullptr;
    static bool tried = false;
    static double measured = 0.0;
    if (!tried) {
        tried = true;
        MP_UI_Init(".", QThread::idealThreadCount());
        OpenCLManager* candidate = OpenCLManager::getInstance();
        if (candidate->loadLibrary() && candidate->setMaxMemAllocSize(2) == 0) {
            measured = MP_UI_GetMaxMemAllocSize(2);
            OpenCLManager::setTestExtraSource(QString::fromLatin1(kCopyKernel));
            if (measured > 0.0 && candidate->init(2) == 0)
                cl = candidate;
            OpenCLManager::setTestExtraSource(QString());
        }
    }
    MP_UI_SetLogOutput(0);
    MP_UI_SetMaxMemAllocSize(2, measured);
    MP_UI_SetMaxMemAllocSize(3, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    *limit = measured;
    return cl;
}

std::vector<unsigned short>& image(int slot)
{
    static std::vector<unsigned short> images[2];
    if (images[slot].empty()) {
        images[slot].resize(std::size_t(kWidth) * kHeight * 3);
        for (std::size_t i = 0; i < images[slot].size(); ++i)
            images[slot][i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    }
    return images[slot];
}

int runCopy(OpenCLManager* cl, bool upload, bool download)
{
    MP_Params record{};
    return cl->runKernel(kKey, kWidth, kHeight, image(0).data(), image(1).data(), 6, 6, &record, -1, 0.0f, 0.0f,
                         upload, download);
}

// program(), or null with the case marked skipped: no OpenCL CPU device.
OpenCLManager* programOrSkip(benchmark::State& state, double* limit)
{
    OpenCLManager* cl = program(limit);
    if (!cl) state.SkipWithError("no OpenCL CPU device");
    return cl;
}

void BM_OpenCLRunCopy(benchmark::State& state)
{
    double limit = 0.0;
    OpenCLManager* cl = programOrSkip(state, &limit);
    if (!cl) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(runCopy(cl, true, true));
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 6);
}

void BM_TwoImageCopies(benchmark::State& state)
{
    std::vector<unsigned short>& a = image(0);
    std::vector<unsigned short>& b = image(1);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(unsigned short));
        std::memcpy(a.data(), b.data(), a.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 6);
}

void BM_OpenCLChainResident(benchmark::State& state)
{
    double limit = 0.0;
    OpenCLManager* cl = programOrSkip(state, &limit);
    if (!cl) return;
    for (auto _ : state) {
        runCopy(cl, true, false);
        runCopy(cl, false, false);
        benchmark::DoNotOptimize(runCopy(cl, false, true));
    }
}

void BM_OpenCLChainTransfers(benchmark::State& state)
{
    double limit = 0.0;
    OpenCLManager* cl = programOrSkip(state, &limit);
    if (!cl) return;
    for (auto _ : state) {
        runCopy(cl, true, true);
        runCopy(cl, true, true);
        benchmark::DoNotOptimize(runCopy(cl, true, true));
    }
}

// Strip need of the copy key (border 500 before the multiplier): 12 x (2 x 500 + 500) x width bytes.
void BM_OpenCLStrips(benchmark::State& state)
{
    double limit = 0.0;
    OpenCLManager* cl = programOrSkip(state, &limit);
    if (!cl) return;
    const double stripNeed = 12.0 * 1500.0 * kWidth;
    if (limit <= stripNeed) {
        state.SkipWithError("device limit below the strip need");
        return;
    }
    MP_UI_SetMaxMemAllocSize(2, stripNeed + 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(runCopy(cl, true, true));
    MP_UI_SetMaxMemAllocSize(2, limit);
}

}   // namespace

BENCHMARK(BM_OpenCLRunCopy)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoImageCopies)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCLChainResident)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCLChainTransfers)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCLStrips)->UseRealTime()->Unit(benchmark::kMillisecond);
