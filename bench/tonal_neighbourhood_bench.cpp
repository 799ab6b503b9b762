// The neighbourhood colour operators on a 6000 x 4000 RGB48 image (24 megapixels, 144 MB), read beside
// the memcpy baseline of this program (BM_Memcpy) at the same thread count. No common library does the
// same operations, so there is no target:
//   LocalWhitebalance, defaults (radius 0.50, strength 0.50: r = 120 sampled every 12 pixels)
//   ChromaticAberration, radius slider 0.4 and 1.0 (ks 6 and 15 with the engine's multiplier 0.5)
//   ChromaticAberration on PoCL's CPU device through the run entry, whole image and in strips
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). The engine is initialised with that
// count and the global pool sized to it. Every case reports megapixels per second ("MP/s"). Real time:
// the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "dispatch.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"
#include "tonal/chromatic_aberration.h"
#include "tonal/local_whitebalance.h"
#include "tonal/tonal.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using tessaro_bench::threadsFor;

void useThreads(int threads)
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterTonalFamily);
        return true;
    }();
    (void)registered;
    tessaro_bench::useThreads(threads);   // no OpenCV here: its thread count does not matter
}

// Natural-looking content made once: smooth colour gradients, soft blobs, hard edges with a one-pixel
// colour fringe, and a little grain, so both operators find casts, edges and flat areas.
const std::vector<unsigned short>& source()
{
    static const std::vector<unsigned short> img = [] {
        std::vector<unsigned short> v(std::size_t(kWidth) * kHeight * 3);
        std::uint32_t seed = 12345u;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const float grain = float(seed >> 20) / 4096.0f - 0.5f;   // -0.5..0.5
                const float fx = float(x) / kWidth, fy = float(y) / kHeight;
                const float light = 0.35f + 0.3f * std::sin(fx * 7.0f) * std::cos(fy * 5.0f);
                const bool edge = ((x / 400) + (y / 300)) % 2 == 0;
                const float level = (edge ? 1.25f : 0.75f) * light;
                float rgb[3] = {level * (1.0f + 0.2f * fy), level, level * (1.0f - 0.2f * fx)};
                if (x % 400 == 0) { rgb[0] *= 1.4f; rgb[2] *= 0.6f; }   // fringe along vertical edges
                const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
                for (int c = 0; c < 3; ++c) {
                    const float s = std::fmin(std::fmax(rgb[c] + 0.01f * grain, 0.0f), 1.0f);
                    v[i + c] = static_cast<unsigned short>(s * 65535.0f);
                }
            }
        return v;
    }();
    return img;
}

std::vector<unsigned short>& destination()
{
    static std::vector<unsigned short> img(source().size(), 0);
    return img;
}

std::unique_ptr<MP_Params> record(const char* key, float p0, float p1)
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->p[0][0] = p0;
    p->p[1][0] = p1;
    p->p[2][1] = 100.0f;
    MP_completeKernelParams(key, kWidth, kHeight, p.get(), nullptr);
    return p;
}

void finish(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LocalWhitebalance(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    auto p = record("MP_calcPixelLocalWhitebalance", 0.5f, 0.5f);
    std::vector<unsigned short>& src = const_cast<std::vector<unsigned short>&>(source());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MP_MT_calcPixelLocalWhitebalance(kWidth, kHeight, src.data(), destination().data(), 6, 6, p.get()));
        benchmark::ClobberMemory();
    }
    finish(state);
}

void BM_ChromaticAberration(benchmark::State& state, float radius)
{
    useThreads(threadsFor(state.range(0)));
    auto p = record("MP_calcPixelChromaticAberration", radius, 0.5f);
    std::vector<unsigned short>& src = const_cast<std::vector<unsigned short>&>(source());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MP_MT_calcPixelChromaticAberration(kWidth, kHeight, src.data(), destination().data(), 6, 6, p.get()));
        benchmark::ClobberMemory();
    }
    finish(state);
}

// strips: the allocation limit is lowered so the run entry cuts the image into strips of 500 rows.
void BM_ChromaticAberrationDevice(benchmark::State& state, bool strips)
{
    useThreads(QThread::idealThreadCount());
    OpenCLManager* cl = tessaro_bench::poclDevice();
    if (!cl) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    if (strips) MP_UI_SetMaxMemAllocSize(2, 64.0e6);
    std::vector<unsigned short> img = source();
    for (auto _ : state) {
        auto p = record("MP_calcPixelChromaticAberration", 0.4f, 0.5f);
        benchmark::DoNotOptimize(cl->runKernel("MP_calcPixelChromaticAberration", kWidth, kHeight, img.data(),
                                               img.data(), 6, 6, p.get(), -1, 0.0f, 0.0f, true, true));
        benchmark::ClobberMemory();
    }
    finish(state);
}

} // namespace

BENCHMARK(BM_LocalWhitebalance)
    ->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChromaticAberration, radius_0_4, 0.4f)
    ->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChromaticAberration, radius_1_0, 1.0f)
    ->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChromaticAberrationDevice, whole, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChromaticAberrationDevice, strips, true)->UseRealTime()->Unit(benchmark::kMillisecond);
