// Chain steps of the tonal family on a 6000 x 4000 RGB48 image (24 megapixels, 144 MB): the grey
// conversion in its RGB (kind 1) and Luma (kind 4) colour spaces side by side with OpenCV's
// cv::cvtColor(COLOR_RGB2GRAY) on the same pixels (a CV_16UC3 header, no copy), and the intensity blend
// MP_MT_CombineBuffers, to be read against the memcpy baseline of this program at the same thread count.
// Our grey conversion writes three samples per pixel, OpenCV's one.
//
// Last argument of every benchmark: threads (0 = all: QThread::idealThreadCount()). The engine is
// initialised with that count, the global pool and OpenCV sized to it. Every case reports megapixels
// per second ("MP/s").

#include "mp_state.h"
#include "tonal/chain_steps.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Textured content, written once so every page is mapped before a timed loop.
std::vector<unsigned short>& sharedImage(int slot)
{
    static std::map<int, std::unique_ptr<std::vector<unsigned short>>> images;
    auto& img = images[slot];
    if (!img) {
        img = std::make_unique<std::vector<unsigned short>>(std::size_t(kWidth) * kHeight * 3);
        std::vector<unsigned short>& v = *img;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<unsigned short>((i * 2654435761u >> 16) ^ (unsigned(slot) * 40503u));
    }
    return *img;
}

void report(benchmark::State& state, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kMegapixels, benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

void BM_GreyConversion(benchmark::State& state, int kind)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const auto& src = sharedImage(0);
    auto& dst = sharedImage(1);
    for (auto _ : state) {
        MP_MT_GreyConversion(kind, 0.0f, 0.0f, src.data(), dst.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

#ifdef TESSARO_HAVE_OPENCV
void BM_GreyOpenCv(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    auto& src = sharedImage(0);
    const cv::Mat cvSrc(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat grey(kHeight, kWidth, CV_16UC1);
    for (auto _ : state) {
        cv::cvtColor(cvSrc, grey, cv::COLOR_RGB2GRAY);
        benchmark::ClobberMemory();
    }
    report(state, threads);
}
#endif

void BM_CombineBuffers(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const auto& before = sharedImage(0);
    auto& after = sharedImage(2);
    for (auto _ : state) {
        // factor 1 leaves `after` as it is, so every iteration does the same work on the same data
        MP_MT_CombineBuffers(before.data(), after.data(), kWidth, kHeight, 1.0f);
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

void threadCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->Arg(0);
    // Real time: the work runs on pool threads, so the main thread's CPU time would flatter us.
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(BM_GreyConversion, rgb_kind1, 1)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_GreyConversion, luma_kind4, 4)->Apply(threadCounts);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_GreyOpenCv)->Apply(threadCounts);
#endif
BENCHMARK(BM_CombineBuffers)->Apply(threadCounts);
