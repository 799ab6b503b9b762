// Chroma balance, local contour, colour contrast, colour-cloud and banding denoise, on the 24-megapixel image
// (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel preview (1224 x 816, factor 0.204), at their
// operator-list defaults (the banding denoise's hidden radius at 1.0, the largest neighbourhood):
//   LocalContour, ColorContrast,         within 2x of cv::bilateralFilter on the same image as CV_32FC3 with
//     ColorClouds, DeNoiseBanding        d = 2 (r / step) + 1 (counter "x bilateral": our time / OpenCV's)
//   BalanceChroma (ten iterations)       within 10x of a plain memcpy at all threads (counter "x memcpy");
//                                        the 1-thread figure reported without a target
//   the two denoise kernels on PoCL      reported beside their CPU drivers, no target
//
// Last argument: threads (0 = all). The engine, the frame, the global pool and OpenCV use that count alike.
// Every case reports megapixels per second ("MP/s"). Real time: the work runs on pool threads.

#include "chroma_contour.h"
#include "colour_denoise.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"

#include "bench_support.h"

#include <QThread>

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::threadsFor;

using tessaro_bench::Images;

// Made once per size, outside the timed loops: a smooth colour field with fine texture, every page written.
Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::colourField<0x1FF>); }

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float row0, row1;   // the operator list's defaults
};
const Operator kOperators[] = {
    {"MP_calcPixelBalanceChroma", MP_MT_calcPixelBalanceChroma, 0.5f, 0.49f},
    {"MP_calcPixelLocalContour", MP_MT_calcPixelLocalContour, 0.2f, 0.75f},
    {"MP_calcPixelColorContrast", MP_MT_calcPixelColorContrast, 0.5f, 0.5f},
    {"MP_calcPixelColorClouds", MP_MT_calcPixelColorClouds, 0.5f, 0.5f},
    {"MP_calcPixelDeNoiseBanding", MP_MT_calcPixelDeNoiseBanding, 1.0f, 0.5f},
};

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[0][0] = op.row0;
    p->p[1][0] = op.row1;
    tessaro_bench::setFlatCurve(p->p[2]);
    p->p[3][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void runOurs(const Operator& op, Images& img, MP_Params& p)
{
    MP_Params copy = p;
    op.driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat colourImage(const Images& img)
{
    cv::Mat m(img.height, img.width, CV_32FC3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned short* px = &img.src[3 * (std::size_t(y) * img.width + x)];
            m.at<cv::Vec3f>(y, x) = cv::Vec3f(px[0] / 65535.0f, px[1] / 65535.0f, px[2] / 65535.0f);
        }
    return m;
}

// cv::bilateralFilter with the same samples per row as our walk: d = 2 (r / step) + 1.
std::function<void()> bilateralRun(const Operator& op, int sizeIndex, const Images& img)
{
    auto p = record(op, sizeIndex);
    int step = 1;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr);
    auto in = std::make_shared<cv::Mat>(colourImage(img));
    auto out = std::make_shared<cv::Mat>();
    const int d = 2 * (r / step) + 1;
    return [in, out, d, r] { cv::bilateralFilter(*in, *out, d, 0.1, double(r)); };
}
#endif

void BM_Operator(benchmark::State& state, int opIndex)
{
    const int threads = threadsFor(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    auto p = record(op, sizeIndex);
    for (auto _ : state) {
        runOurs(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(op, img, *p); });
    if (opIndex == 0) {
        const double copy = tessaro_bench::bestOfThreeMs(
            [&] { std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short)); });
        state.counters["x memcpy"] = ours / copy;
    }
#ifdef TESSARO_HAVE_OPENCV
    if (opIndex > 0) {
        cv::setNumThreads(threads);
        const double theirs = tessaro_bench::bestOfThreeMs(bilateralRun(op, sizeIndex, img));
        state.counters["x bilateral"] = ours / theirs;
    }
#endif
}

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvBilateral(benchmark::State& state, int opIndex)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    cv::setNumThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const std::function<void()> run = bilateralRun(kOperators[opIndex], sizeIndex, img);
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
}
#endif

// The kernel of the key on PoCL's CPU device through the run entry (upload, strips where needed, download).
void BM_Kernel(benchmark::State& state, int opIndex)
{
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    auto p = record(op, sizeIndex);
    for (auto _ : state) {
        MP_Params copy = *p;
        cl->runKernel(op.key, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy, -1, 0.0f, 0.0f,
                      true, true);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({0})->Args({1})->ArgNames({"size"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Operator, BalanceChroma, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, LocalContour, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, ColorContrast, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, ColorClouds, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseBanding, 4)->Apply(sizesAndThreads);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK_CAPTURE(BM_OpenCvBilateral, LocalContour, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvBilateral, ColorContrast, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvBilateral, ColorClouds, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvBilateral, DeNoiseBanding, 4)->Apply(sizesAndThreads);
#endif
BENCHMARK_CAPTURE(BM_Kernel, ColorClouds, 3)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Kernel, DeNoiseBanding, 4)->Apply(sizes);
