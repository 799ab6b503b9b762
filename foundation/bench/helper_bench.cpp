// The whole-image helpers that the selective painter and the crop view run on every image they prepare,
// single-threaded, on a 1024 x 1024 and a 6000 x 4000 image:
// - CopyRGB32ToRGB48 against a plain memcpy of the destination's bytes (the floor for any copy);
// - ConvertToGreyscale against OpenCV's cvtColor(COLOR_BGRA2GRAY) on the same 32-bit image, when OpenCV is
//   found (other weights, the same work per pixel), with OpenCV held to one thread;
// - SetCheckerboard at 6000 x 4000 against CopyRGB32ToRGB48 alone (the drawing is a few rectangle fills).
// SetCheckerboard writes its log line on every call, as it does in the program.

#include "helper/colours.h"
#include "helper/image_buffer.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// A 32-bit image with varied content, made once per size outside the timed loops.
const QImage& SharedImage(int width, int height)
{
    static std::map<std::pair<int, int>, QImage> images;
    QImage& image = images[{width, height}];
    if (image.isNull()) {
        image = QImage(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) line[x] = qRgba(x * 7 & 255, y * 3 & 255, (x + y) & 255, 255 - (x & 127));
        }
    }
    return image;
}

void BM_CopyRGB32ToRGB48(benchmark::State& state)
{
    const QImage& image = SharedImage(int(state.range(0)), int(state.range(1)));
    std::vector<quint16> destination(size_t(image.width()) * image.height() * 3, 1);
    for (auto _ : state) {
        Helper::CopyRGB32ToRGB48(image.size(), destination.data(), image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(destination.size() * sizeof(quint16)));
}

void BM_MemcpyDestinationBytes(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 6;
    std::vector<unsigned char> source(bytes, 3), destination(bytes, 1);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

void BM_ConvertToGreyscale(benchmark::State& state)
{
    QImage image = SharedImage(int(state.range(0)), int(state.range(1))).copy();
    for (auto _ : state) {
        // In place: after the first pass the pixels are grey, which costs the same per pixel.
        benchmark::DoNotOptimize(Helper::ConvertToGreyscale(&image));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(image.width()) * image.height());
}

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvBgraToGray(benchmark::State& state)
{
    cv::setNumThreads(1);
    const QImage& image = SharedImage(int(state.range(0)), int(state.range(1)));
    const cv::Mat source(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()),
                         size_t(image.bytesPerLine()));
    cv::Mat grey(image.height(), image.width(), CV_8UC1);
    for (auto _ : state) {
        cv::cvtColor(source, grey, cv::COLOR_BGRA2GRAY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(image.width()) * image.height());
}
#endif

void BM_SetCheckerboard(benchmark::State& state)
{
    Helper::CRGB48Buffer buffer;
    buffer.Create(QSize(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.SetCheckerboard());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(buffer.Count()) * int64_t(sizeof(quint16)));
}

}  // namespace

BENCHMARK(BM_CopyRGB32ToRGB48)->Args({1024, 1024})->Args({6000, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyDestinationBytes)->Args({1024, 1024})->Args({6000, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToGreyscale)->Args({1024, 1024})->Args({6000, 4000})->Unit(benchmark::kMillisecond);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_OpenCvBgraToGray)->Args({1024, 1024})->Args({6000, 4000})->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_SetCheckerboard)->Args({6000, 4000})->Unit(benchmark::kMillisecond);
