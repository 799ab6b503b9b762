// The Retinex operators on the 24-megapixel image (6000 x 4000) and its 1-megapixel preview (1224 x 816), at
// one thread and all threads:
//   MP_calcPixelRetinex, five scales        within 2x of cv::TonemapReinhard at 24 MP ("x_reinhard")
//   MP_calcPixelLumRetinex, five scales     at least 2x faster than the channel Retinex ("x_retinex" below 0.5)
//   one scale of the multi-scale pass       three channels, row and column passes, within 1x of
//     at sigma 2 and sigma 102              cv::GaussianBlur with sigma 5 ("x_gauss"): the recursive filter
//                                           costs the same whatever the scale
// The OpenCV operations run on the same image converted to CV_32FC3 outside the timed loop, measured best of
// three in the same process. Every case reports megapixels per second ("MP/s"). Real time: the work runs on
// pool threads. The first run of a case is not timed (it pays the page faults of the planes).

#include "dispatch.h"
#include "driver_frame.h"
#include "hdr.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

const MP_DriverFn kDrivers[2] = {MP_MT_calcPixelRetinex, MP_MT_calcPixelLumRetinex};

std::unique_ptr<MP_Params> record()
{
    auto p = tessaro_bench::plainRecord(1.0f);
    p->p[0][0] = 1.0f;   // five scales
    p->p[1][0] = 0.8f;
    p->p[2][0] = 0.3f;
    for (int i = 0; i < 6; ++i) p->p[5][2 * i] = 0.2f * float(i), p->p[5][2 * i + 1] = 1.0f;
    p->p[6][1] = 100.0f;
    return p;
}

// range(0): size, range(1): key (0 Retinex, 1 LumRetinex), range(2): threads (0 = all).
void BM_Retinex(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = tessaro_bench::threadsFor(state.range(2));
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
    const std::vector<unsigned short> src = tessaro_bench::gradientWithNoise(s);
    std::vector<unsigned short> dst(src.size());
    auto p = record();
    auto runWith = [&](MP_DriverFn driver) {
        MP_Params local = *p;
        return driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &local);
    };
    const MP_DriverFn driver = kDrivers[state.range(1)];
    if (runWith(driver) != 0) {
        state.SkipWithError("the driver refused its buffers");
        return;
    }
    const double ours = tessaro_bench::bestOfThreeMs([&] { runWith(driver); });
    if (state.range(1) == 1)
        state.counters["x_retinex"] = ours / tessaro_bench::bestOfThreeMs([&] { runWith(kDrivers[0]); });
#ifdef HDR_BENCH_OPENCV_PHOTO
    const cv::Mat f = tessaro_bench::asFloat(src, s);
    cv::Mat out;
    state.counters["x_reinhard"] =
        ours / tessaro_bench::bestOfThreeMs([&] { cv::createTonemapReinhard()->process(f, out); });
#endif
    for (auto _ : state) {
        runWith(driver);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    MP_FrameSetThreadCount(0);
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Retinex)
    ->ArgNames({"size", "key", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One scale of the multi-scale pass on three planes: the row pass into the intermediate plane, the column pass
// back, as the pass plans them (one band of rows or columns per thread, two line buffers per band).
struct ScalePass {
    int width = 0, height = 0;
    float* input = nullptr;
    float* intermediate = nullptr;
    MP_GaussCoefs coefs{};
};
ScalePass g_scale;

void RowSlice(TaskFuncParams t)
{
    const ScalePass& c = g_scale;
    for (int y = t.start; y < t.end; ++y) {
        const std::size_t first = std::size_t(y) * c.width;
        MP_GaussRecursiveRow(c.input + first, c.intermediate + first, t.fptr1, t.fptr2, c.width, c.coefs);
    }
}

void ColumnSlice(TaskFuncParams t)
{
    MP_GaussRecursiveColumns(g_scale.intermediate, g_scale.input, g_scale.width, g_scale.height, t.start, t.end,
                             g_scale.coefs);
}

void runBands(MP_SliceWorker worker, int n, int threads, std::vector<std::vector<float>>& lines)
{
    TaskFuncParams block{};
    for (const MP_Band& band : MP_SimpleBandPlan(n, threads)) {
        block.start = band.start;
        block.end = band.end;
        block.fptr1 = lines[2 * std::size_t(band.index)].data();
        block.fptr2 = lines[2 * std::size_t(band.index) + 1].data();
        MP_MT_StartTask(worker, block);
    }
    MP_MT_WaitForTasks();
}

// range(0): size, range(1): sigma, range(2): threads (0 = all).
void BM_RetinexScale(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = std::min(tessaro_bench::threadsFor(state.range(2)), 32);
    tessaro_bench::useThreads(threads);
    const std::size_t n = std::size_t(s.width) * s.height;
    std::vector<std::vector<float>> planes(3, std::vector<float>(n));
    for (auto& plane : planes)
        for (std::size_t i = 0; i < n; ++i) plane[i] = 1.0f + float((i * 2654435761u) >> 24);
    std::vector<float> intermediate(n);
    std::vector<std::vector<float>> lines(2 * std::size_t(threads),
                                          std::vector<float>(std::size_t(std::max(s.width, s.height)) + 3));
    g_scale.width = s.width;
    g_scale.height = s.height;
    g_scale.intermediate = intermediate.data();
    MP_calcGaussRecursiveCoefs(&g_scale.coefs, float(state.range(1)));
    auto runOnce = [&] {
        for (auto& plane : planes) {
            g_scale.input = plane.data();
            runBands(RowSlice, s.height, threads, lines);
            runBands(ColumnSlice, s.width, threads, lines);
        }
    };
    runOnce();
#ifdef HDR_BENCH_OPENCV_PHOTO
    const std::vector<unsigned short> src = tessaro_bench::gradientWithNoise(s);
    const cv::Mat f = tessaro_bench::asFloat(src, s);
    cv::Mat out;
    const double ours = tessaro_bench::bestOfThreeMs(runOnce);
    state.counters["x_gauss"] =
        ours / tessaro_bench::bestOfThreeMs([&] { cv::GaussianBlur(f, out, cv::Size(0, 0), 5.0); });
#endif
    for (auto _ : state) {
        runOnce();
        benchmark::DoNotOptimize(planes[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(double(n) * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RetinexScale)
    ->ArgNames({"size", "sigma", "threads"})
    ->ArgsProduct({{0}, {2, 102}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}   // namespace
