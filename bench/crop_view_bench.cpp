// The crop window's preview: a 6000 x 4000 RGB48 result into a 1500 x 900 preview with a crop selection, at
// 1 thread and all threads. It is rendered again on every mouse move of a drag. Beside it, when OpenCV is
// there, the same nearest-sample scale, 8-bit conversion and BGRA expansion done by OpenCV on the same
// pixels (without the dimming), as a yardstick.

#include "crop_view.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#ifdef VIEWS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr int kImageW = 6000, kImageH = 4000;
constexpr int kBufferW = 1500, kBufferH = 900;

const std::vector<unsigned short>& sharedImage()
{
    static const std::vector<unsigned short> image = [] {
        std::vector<unsigned short> v(std::size_t(kImageW) * kImageH * 3);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
        return v;
    }();
    return image;
}

void BM_RenderCropView(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const std::vector<unsigned short>& image = sharedImage();
    std::vector<unsigned int> buffer(std::size_t(kBufferW) * kBufferH);
    for (auto _ : state) {
        MP_UI_RenderCropView(kBufferW, kBufferH, buffer.data(), kImageW, kImageH, image.data(), 0.2f, 0.15f, 0.8f,
                             0.85f, nullptr, nullptr, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kBufferW) * kBufferH);
}

#ifdef VIEWS_BENCH_OPENCV
void BM_OpenCvNearestPreview(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    cv::setNumThreads(threads);
    const std::vector<unsigned short>& image = sharedImage();
    const cv::Mat src(kImageH, kImageW, CV_16UC3, const_cast<unsigned short*>(image.data()));
    // The same fit as the preview: the image fills the buffer's height here.
    const int fitW = static_cast<int>(float(kImageW) * kBufferH / kImageH);
    cv::Mat scaled, eight, bgra;
    for (auto _ : state) {
        cv::resize(src, scaled, cv::Size(fitW, kBufferH), 0, 0, cv::INTER_NEAREST);
        scaled.convertTo(eight, CV_8U, 1.0 / 256.0);
        cv::cvtColor(eight, bgra, cv::COLOR_RGB2BGRA);
        benchmark::DoNotOptimize(bgra.data);
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kBufferW) * kBufferH);
}
BENCHMARK(BM_OpenCvNearestPreview)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_RenderCropView)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
