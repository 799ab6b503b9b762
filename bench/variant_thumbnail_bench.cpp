// The thumbnail decimation of a browsing run (every second pixel of every second row, high bytes) on a
// 24-megapixel RGB48 display image, against a nearest-neighbour resize to the same size followed by a
// conversion to 8 bits. Target: within 2x of the comparison.

#include "variant_thumbnails.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#if VARIANT_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const std::vector<unsigned short>& DisplayImage()
{
    static const std::vector<unsigned short> image = [] {
        std::vector<unsigned short> pixels(std::size_t(kWidth) * kHeight * 3);
        std::uint32_t state = 12345u;
        for (unsigned short& sample : pixels) {
            state = state * 1664525u + 1013904223u;
            sample = static_cast<unsigned short>(state >> 16);
        }
        return pixels;
    }();
    return image;
}

void BM_VariantThumbnailHalfSize(benchmark::State& state)
{
    const std::vector<unsigned short>& image = DisplayImage();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        MakeVariantThumbnail(image.data(), kWidth, kHeight, 2, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_VariantThumbnailHalfSize)->Unit(benchmark::kMillisecond);

#if VARIANT_BENCH_OPENCV
void BM_OpenCvNearestResizeTo8Bit(benchmark::State& state)
{
    const std::vector<unsigned short>& image = DisplayImage();
    const cv::Mat source(kHeight, kWidth, CV_16UC3, const_cast<unsigned short*>(image.data()));
    cv::Mat half;
    cv::Mat bytes;
    for (auto _ : state) {
        cv::resize(source, half, cv::Size(kWidth / 2, kHeight / 2), 0.0, 0.0, cv::INTER_NEAREST);
        half.convertTo(bytes, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(bytes.data);
    }
}
BENCHMARK(BM_OpenCvNearestResizeTo8Bit)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
