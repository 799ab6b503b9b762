// Black and white points on a 6000 x 4000 RGB48 image (24 megapixels, 144 MB), read against a plain
// memcpy of the same buffer at the same thread count:
//   manualbwpoint, plain path        within 2x of the copy
//   manualbwpoint, masked (99 %)     reported beside the plain path, no target
//   WeighedBW, defaults              within 4x (histogram plus stretch)
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). The engine is initialised with that
// count and the global pool sized to it. Every case reports megapixels per second ("MP/s"). Real time:
// the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "mp_params.h"
#include "mp_state.h"
#include "tonal/bw_point.h"
#include "tonal/weighted_bw.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Made once, outside the timed loops; every page written so none is first touched while timed.
struct Images {
    std::vector<unsigned short> src, dst;
    Images() : src(std::size_t(kWidth) * kHeight * 3), dst(src.size())
    {
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images()
{
    static Images img;
    return img;
}

std::unique_ptr<MP_Params> record()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    return p;
}

void finish(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images().src.size() * sizeof(unsigned short)) * 2);
}

void BM_Memcpy(benchmark::State& state)
{
    // A single copy uses one thread whatever the count; the count is set all the same, so the rows of
    // this baseline stand beside the drivers' rows of the same count.
    useThreads(threadsFor(state.range(0)));
    Images& img = images();
    for (auto _ : state) {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    finish(state);
}

void BM_ManualBWPoint(benchmark::State& state, float opacity)
{
    useThreads(threadsFor(state.range(0)));
    Images& img = images();
    auto p = record();
    p->p[0][0] = 0.1f;
    p->p[1][0] = 0.9f;
    p->p[2][1] = opacity;   // 100: three look-ups per pixel; 99: the blending path
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MP_MT_calcPixelmanualbwpoint(kWidth, kHeight, img.src.data(), img.dst.data(), 6, 6, p.get()));
        benchmark::ClobberMemory();
    }
    finish(state);
}

void BM_WeighedBW(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    Images& img = images();
    auto p = record();
    p->p[1][1] = 100.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_MT_calcPixelWeighedBW(kWidth, kHeight, img.src.data(), img.dst.data(), 6, 6, p.get()));
        benchmark::ClobberMemory();
    }
    finish(state);
}

} // namespace

BENCHMARK(BM_Memcpy)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManualBWPoint, plain, 100.0f)
    ->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManualBWPoint, masked_opacity99, 99.0f)
    ->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeighedBW)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
