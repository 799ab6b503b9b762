// The per-exposure measures of the series analysis on a 24 MP RGB48 image with its detail mask and weight
// map. At this size both visit every fifth row and column. Next to them, when OpenCV is there, its Laplacian
// plus mean and deviation on the same pixels (a CV_16UC3 header over our buffer, no copy) as the yardstick:
// target, each of ours within 2x of that time.

#include "series_measures.h"

#include "engine/core/mp_state.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#ifdef SERIES_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

struct Fixture
{
    std::vector<unsigned short> image;
    std::vector<unsigned short> mask;
    Fixture() : image(std::size_t(kWidth) * kHeight * 3), mask(std::size_t(kWidth) * kHeight)
    {
        // A photograph-like mix of gradients and fine texture, so neither measure runs on flat data.
        std::uint32_t seed = 12345;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const int x = int(i % kWidth), y = int(i / kWidth);
            const unsigned base = unsigned(x * 5 + y * 7) & 0x7FFF;
            for (int c = 0; c < 3; ++c) image[i * 3 + c] = static_cast<unsigned short>(base + ((seed >> (8 * c)) & 0x3FF));
            mask[i] = static_cast<unsigned short>(seed >> 16);
        }
    }
};

const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

void BM_CalcImageDetail(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcImageDetail(f.image.data(), f.mask.data(), kWidth, kHeight));
    MP_ClearBuffer();
}
BENCHMARK(BM_CalcImageDetail)->Unit(benchmark::kMillisecond);

void BM_CalcRegionSharpness(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalcRegionSharpness(f.image.data(), f.mask.data(), kWidth, kHeight, 0, kWidth, 0, kHeight));
}
BENCHMARK(BM_CalcRegionSharpness)->Unit(benchmark::kMillisecond);

#ifdef SERIES_BENCH_OPENCV
void BM_OpenCvLaplacianMeanStdDev(benchmark::State& state)
{
    const Fixture& f = fixture();
    const cv::Mat image(kHeight, kWidth, CV_16UC3, const_cast<unsigned short*>(f.image.data()));
    cv::Mat laplacian;
    for (auto _ : state) {
        cv::Laplacian(image, laplacian, CV_32F);
        cv::Scalar mean, deviation;
        cv::meanStdDev(laplacian, mean, deviation);
        benchmark::DoNotOptimize(deviation[0]);
    }
}
BENCHMARK(BM_OpenCvLaplacianMeanStdDev)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
