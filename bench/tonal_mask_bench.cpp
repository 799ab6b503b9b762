// The chain's blend through the accumulated mask, MP_MT_BlendRGB48ByMask, on a 6000 x 4000 RGB48 image
// (24 megapixels, 144 MB) with a Grey16 mask of the same size, to be read against the memcpy baseline of
// this program at the same thread count (target: within 2x). It reads two images and the mask and
// writes one image.
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). The engine is initialised with that
// count and the global pool sized to it. Reports megapixels per second ("MP/s").

#include "mp_state.h"
#include "tonal/mask_helpers.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Made once, outside the timed loops; every page written so none is first touched while timed.
struct BlendData {
    std::vector<unsigned short> first, second, mask;
    BlendData()
        : first(std::size_t(kWidth) * kHeight * 3), second(first.size()), mask(std::size_t(kWidth) * kHeight)
    {
        for (std::size_t i = 0; i < first.size(); ++i) {
            first[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
            second[i] = static_cast<unsigned short>(i * 40503u);
        }
        // A soft gradient with texture: every weight from black to white occurs.
        for (std::size_t i = 0; i < mask.size(); ++i)
            mask[i] = static_cast<unsigned short>((i % kWidth) * 65535 / (kWidth - 1) ^ (i & 0xFF));
    }
};

BlendData& data()
{
    static BlendData d;
    return d;
}

void BM_BlendRGB48ByMask(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    BlendData& d = data();
    for (auto _ : state) {
        MP_MT_BlendRGB48ByMask(kWidth, kHeight, d.first.data(), d.second.data(), d.mask.data());
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kMegapixels, benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

// Real time: the work runs on pool threads, so the main thread's CPU time would flatter us.
BENCHMARK(BM_BlendRGB48ByMask)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
