// The geometry painter's picture and the compare view are re-rendered on every mouse event over them.
//   - MP_UI_RenderThumbnail of a 6000 x 4000 result into 1500 x 860: no overlay, an overlay without sets, one set
//     and 32 sets, at 1 thread and all; beside it OpenCV's cv::resize(INTER_LINEAR) of the same CV_16UC3 pixels
//     plus a blend with a mask (cv::addWeighted). Target: within 2x with no set, within 4x with 32 sets.
//   - MP_UI_RenderCompare at 282 x 282 and 1000 x 1000, view gamma off and on, luminance mode 1, with the
//     gamma table build on its own; beside it cv::LUT plus cv::resize(INTER_NEAREST). Target: within 2x with
//     the gamma off.

#include "compare_render.h"
#include "thumbnail_render.h"

#include "bench_support.h"
#include "mp_state.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr int kSourceWidth = 6000, kSourceHeight = 4000;
constexpr int kThumbWidth = 1500, kThumbHeight = 860;

const std::vector<unsigned short>& Source()
{
    static const std::vector<unsigned short> pixels = [] {
        std::vector<unsigned short> v(size_t(kSourceWidth) * kSourceHeight * 3);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
        return v;
    }();
    return pixels;
}

// count sets spread over the picture, alternating positive and negative.
std::vector<float> Row(int count)
{
    std::vector<float> row(256, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* s = row.data() + 8 * i;
        s[0] = i % 2 == 0 ? 1.0f : 2.0f;
        s[1] = 0.05f + 0.01f * float(i % 7);
        s[2] = 0.08f;
        s[3] = 0.5f;
        s[4] = 0.5f;
        s[5] = 1.0f;
        s[6] = 0.1f + 0.8f * float(i % 8) / 7.0f;
        s[7] = 0.1f + 0.8f * float(i / 8) / 3.0f;
    }
    return row;
}

// range(0): threads (0 all); range(1): -1 no overlay, else the number of sets in the overlay.
void BM_RenderThumbnail(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const int sets = int(state.range(1));
    const std::vector<float> row = Row(sets < 0 ? 0 : sets);
    std::vector<unsigned> dst(size_t(kThumbWidth) * kThumbHeight);
    const unsigned short* source = Source().data();   // made once, outside the timing
    for (auto _ : state) {
        MP_UI_RenderThumbnail(kThumbWidth, kThumbHeight, dst.data(), kSourceWidth, kSourceHeight, source,
                              sets < 0 ? nullptr : row.data(), sets < 0 ? 0 : 256, 0.5f);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kThumbWidth) * kThumbHeight);
}

// range(0): threads; range(1): size; range(2): gamma on.
void BM_RenderCompare(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const int size = int(state.range(1));
    const int gamma = int(state.range(2));
    std::vector<unsigned> dst(size_t(size) * size);
    const auto& source = Source();
    for (auto _ : state) {
        MP_UI_RenderCompare(size, size, dst.data(), kSourceWidth, kSourceHeight, source.data(), source.data(), gamma,
                            gamma, 0.5f, 0.0f, 0.5f, 1.0f, 0, 1.0f / 22.0f, 21.0f / 22.0f, 1, 1);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(size) * size);
}

// What a render with the view gamma on spends on its table alone: 65,536 powers.
void BM_GammaTable(benchmark::State& state)
{
    std::vector<int> table(65536);
    const double g = double(MP_UI_GetGamma() > 0.0f ? MP_UI_GetGamma() : 2.2f);
    for (auto _ : state) {
        for (int i = 0; i < 65536; ++i)
            table[size_t(i)] = int(65535.0 * std::pow(double(i) / 65535.0, g));
        benchmark::DoNotOptimize(table.data());
    }
}

#ifdef TESSARO_HAVE_OPENCV
void BM_ThumbnailOpenCV(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const cv::Mat from(kSourceHeight, kSourceWidth, CV_16UC3, const_cast<unsigned short*>(Source().data()));
    cv::Mat to(kThumbHeight, kThumbWidth, CV_16UC3);
    const cv::Mat mask(kThumbHeight, kThumbWidth, CV_16UC3, cv::Scalar(30000, 30000, 30000));
    cv::Mat blended;
    for (auto _ : state) {
        cv::resize(from, to, to.size(), 0, 0, cv::INTER_LINEAR);
        cv::addWeighted(to, 0.5, mask, 0.5, 0.0, blended);
        benchmark::DoNotOptimize(blended.data);
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kThumbWidth) * kThumbHeight);
}

void BM_CompareOpenCV(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const int size = int(state.range(1));
    const cv::Mat from(kSourceHeight, kSourceWidth, CV_16UC3, const_cast<unsigned short*>(Source().data()));
    cv::Mat small(size, size, CV_16UC3);
    cv::Mat eight;
    cv::Mat lut(1, 256, CV_8UC1);
    for (int i = 0; i < 256; ++i)
        lut.at<unsigned char>(i) = static_cast<unsigned char>(255 - i);
    cv::Mat out;
    for (auto _ : state) {
        cv::resize(from, small, small.size(), 0, 0, cv::INTER_NEAREST);
        small.convertTo(eight, CV_8UC3, 1.0 / 256.0);
        cv::LUT(eight, lut, out);
        benchmark::DoNotOptimize(out.data);
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(size) * size);
}
#endif

}  // namespace

BENCHMARK(BM_RenderThumbnail)
    ->ArgNames({"threads", "sets"})
    ->ArgsProduct({{1, 0}, {-1, 0, 1, 32}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCompare)
    ->ArgNames({"threads", "size", "gamma"})
    ->ArgsProduct({{1, 0}, {282, 1000}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GammaTable)->Unit(benchmark::kMillisecond);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_ThumbnailOpenCV)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareOpenCV)
    ->ArgNames({"threads", "size"})
    ->ArgsProduct({{1, 0}, {282, 1000}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#endif
