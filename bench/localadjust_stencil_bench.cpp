// The stencil engine:
//   200 stencils of radius 0.05 applied on 6000 x 4000 at 1 thread     what the chain pays per run; target 300 ms
//   one source search at 1600 x 1067 (the painter's preview) for       radius 0.025 at all threads: 250 ms
//     radii 0.009, 0.025 and 0.05, 1 thread and all
//   50 stencils searched again at 1600 x 1067                          "recalculate all" of a busy picture
//   the variation view at 1600 x 1067 and 6000 x 4000                  1600 x 1067 at all threads: 40 ms
//   with OpenCV: cv::matchTemplate (squared differences, ring mask)    a rough reference for the search: it
//     over the same preview for radius 0.025                           scores every position fully, without
//                                                                      the early stop or the hue term
//
// Last argument: threads (0 = all). The search prints its line on every call (as in the program); run with
// stdout redirected to keep the table readable. Real time: the work runs on pool threads.

#include "stencil_engine.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useEngineThreads;

constexpr int kPreviewWidth = 1600, kPreviewHeight = 1067;
constexpr int kFullWidth = 6000, kFullHeight = 4000;

// A smooth scene with fine grain on it: the search's early stop sees realistic error sums, not pure noise.
const std::vector<unsigned short>& picture(int width, int height)
{
    static std::map<std::pair<int, int>, std::vector<unsigned short>> made;
    std::vector<unsigned short>& img = made[{width, height}];
    if (img.empty()) {
        img.resize(std::size_t(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double u = double(x) / width, v = double(y) / height;
                const double base = 0.5 + 0.25 * std::sin(9.0 * u + 4.0 * v) + 0.15 * std::cos(17.0 * v - 5.0 * u);
                const std::uint32_t h = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
                const double grain = double((h * 2654435761u) >> 20) / 4096.0 - 0.5;
                for (int k = 0; k < 3; ++k) {
                    const double c = base * (1.0 - 0.12 * k) + 0.04 * grain;
                    img[(std::size_t(y) * width + x) * 3 + k] =
                        static_cast<unsigned short>(std::clamp(c, 0.0, 1.0) * 65535.0);
                }
            }
    }
    return img;
}

// n stencils on a grid, sources at the centre (the search moves them).
struct Stencils {
    std::vector<float> dstx, dsty, srcx, srcy, radius;
    Stencils(int n, float r) : dstx(n), dsty(n), srcx(n, 0.5f), srcy(n, 0.5f), radius(n, r)
    {
        const int side = int(std::ceil(std::sqrt(double(n))));
        for (int i = 0; i < n; ++i) {
            dstx[i] = (float(i % side) + 0.5f) / float(side);
            dsty[i] = (float(i / side) + 0.5f) / float(side);
            srcx[i] = std::fmod(dstx[i] + 0.37f, 1.0f);
            srcy[i] = std::fmod(dsty[i] + 0.21f, 1.0f);
        }
    }
};

void report(benchmark::State& state, int threads) { state.counters["threads"] = double(threads); }

void BM_StencilApplyAll(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    const std::vector<unsigned short>& src = picture(kFullWidth, kFullHeight);
    std::vector<unsigned short> img(src.size());
    const Stencils s(200, 0.05f);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(img.data(), src.data(), src.size() * sizeof(unsigned short));
        state.ResumeTiming();
        MP_StencilApplyAll(200, s.dstx.data(), s.dsty.data(), s.radius.data(), s.srcx.data(), s.srcy.data(),
                           kFullWidth, kFullHeight, img.data(), img.data());
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

// range(0): radius in thousandths, range(1): threads.
void BM_StencilSearch(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useEngineThreads(threads);
    const std::vector<unsigned short>& img = picture(kPreviewWidth, kPreviewHeight);
    const Stencils s(1, float(state.range(0)) / 1000.0f);
    float x = 0.0f, y = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_StencilFindBestMatch(1.0f, 1, 0, s.dstx.data(), s.dsty.data(), s.radius.data(),
                                                         kPreviewWidth, kPreviewHeight, img.data(), &x, &y));
    }
    report(state, threads);
}

void BM_StencilRematch50(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    const std::vector<unsigned short>& img = picture(kPreviewWidth, kPreviewHeight);
    const Stencils s(50, 0.025f);
    float x = 0.0f, y = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            benchmark::DoNotOptimize(MP_StencilFindBestMatch(1.0f, 50, i, s.dstx.data(), s.dsty.data(),
                                                             s.radius.data(), kPreviewWidth, kPreviewHeight,
                                                             img.data(), &x, &y));
    }
    report(state, threads);
}

// range(0): 0 preview, 1 full size; range(1): threads.
void BM_StencilVariation(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useEngineThreads(threads);
    const int w = state.range(0) ? kFullWidth : kPreviewWidth, h = state.range(0) ? kFullHeight : kPreviewHeight;
    const std::vector<unsigned short>& src = picture(w, h);
    std::vector<unsigned short> dst(src.size());
    for (auto _ : state) {
        MP_StencilRenderVariation(0.5f, w, h, src.data(), dst.data());
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

#ifdef TESSARO_HAVE_OPENCV
// Squared differences of the ring (outer quarter of the radius) over the whole preview, grey 32-bit float.
void BM_StencilSearchOpenCv(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    const std::vector<unsigned short>& img = picture(kPreviewWidth, kPreviewHeight);
    cv::Mat rgb(kPreviewHeight, kPreviewWidth, CV_16UC3, const_cast<unsigned short*>(img.data()));
    cv::Mat grey16, grey;
    cv::cvtColor(rgb, grey16, cv::COLOR_RGB2GRAY);
    grey16.convertTo(grey, CV_32F);
    const int r = int(0.025f * float(kPreviewHeight));
    const cv::Mat templ = grey(cv::Rect(kPreviewWidth / 2 - r, kPreviewHeight / 2 - r, 2 * r + 1, 2 * r + 1)).clone();
    cv::Mat mask = cv::Mat::zeros(templ.size(), CV_32F);
    cv::circle(mask, cv::Point(r, r), r, cv::Scalar(1.0), -1);
    cv::circle(mask, cv::Point(r, r), r * 3 / 4, cv::Scalar(0.0), -1);
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(grey, templ, result, cv::TM_SQDIFF, mask);
        double minVal = 0.0;
        cv::Point minLoc;
        cv::minMaxLoc(result, &minVal, nullptr, &minLoc);
        benchmark::DoNotOptimize(minLoc);
    }
    report(state, threads);
}
#endif

void radiiAndThreads(benchmark::internal::Benchmark* b)
{
    for (int r : {9, 25, 50})
        for (int threads : {1, 0}) b->Args({r, threads});
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
}

BENCHMARK(BM_StencilApplyAll)->Arg(1)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StencilSearch)->Apply(radiiAndThreads)->ArgNames({"radius_thousandths", "threads"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StencilRematch50)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StencilVariation)->Apply(sizesAndThreads)->ArgNames({"full_size", "threads"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_StencilSearchOpenCv)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

} // namespace
