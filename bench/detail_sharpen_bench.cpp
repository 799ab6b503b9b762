// The edge enhancers and adaptive sharpening on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0)
// and its 1-megapixel preview (1224 x 816, factor 0.204), threads 1 and all, with the OpenCV call each is
// measured against in the same process just before (counter "x opencv": our time / OpenCV's best of three):
//   Enhance, ColorEnhance, ArtworkEnhance at "Radius" 0.2, 0.7, 1.0
//        cv::bilateralFilter on the luminance as CV_32FC1, d = 2 (k / step) + 1        within 2x
//   GradientSharpen at its defaults
//        cv::GaussianBlur sigma R / 2 on CV_16UC3, then cv::addWeighted (unsharp mask)  target 3x
//   GradientSmoothing: its broad smoothing step alone (three box passes of together radius S on the
//        luminance plane) against three cv::blur calls of ksize 2S + 1 on CV_16UC1     within 1.5x
//   KernelSharpen, KernelRGBSharpen at their defaults: counter "ms/scale" (the run's time over its processed
//        scales); the colour operator also "x luminance" against the luminance operator: within 3.3x
//   Deconvolution: one pass with the integer kernel the luminance operator estimated at radius 3, 6, 12, 25
//        against cv::filter2D with a (2R + 1)^2 kernel on the luminance as CV_32FC1: within 2x at 3 and 6,
//        reported at 12 and 25
//
// Last argument: threads (0 = all). The engine, the frame, the global pool and OpenCV use that count alike.
// Every case reports megapixels per second ("MP/s"); one untimed run comes first. Real time: the work runs
// on pool threads.

#include "blur_family.h"
#include "driver_frame.h"
#include "enhance.h"
#include "kernel_sharpen.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"
#include "shake_reduction.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <functional>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::Images;

// Made once per size, outside the timed loops: a smooth colour field with fine noise and some edges.
void fill(Images& img)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * img.width + x);
            const unsigned noise = unsigned(i * 2654435761u >> 20) & 0x7FF;
            const unsigned edge = ((x / 97 + y / 61) & 1) ? 9000u : 0u;
            img.src[i] = static_cast<unsigned short>(20000 + 20000 * x / img.width + noise + edge);
            img.src[i + 1] = static_cast<unsigned short>(15000 + 25000 * y / img.height + noise + edge);
            img.src[i + 2] = static_cast<unsigned short>(40000 - 15000 * x / img.width + noise);
        }
    img.copySourceToDestination();
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float rows[6];
    int curveRow;   // "Maskierung", flat at 1; -1: none
    int colourRow;  // "Farbton" (1, 1, 1); -1: none
    int comboRow;
};
const Operator kOperators[] = {
    {"MP_calcPixelEnhance", MP_MT_calcPixelEnhance, {0.7f, 0.6f, 0.1f}, 3, -1, 4},
    {"MP_calcPixelColorEnhance", MP_MT_calcPixelColorEnhance, {0.7f, 0.5f, 0.2f}, -1, 3, 4},
    {"MP_calcPixelArtworkEnhance", MP_MT_calcPixelArtworkEnhance, {0.5f, 0.5f}, -1, -1, 2},
    {"MP_calcPixelGradientSharpen", MP_MT_calcPixelGradientSharpen, {0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f}, -1, -1, 6},
};
constexpr int kGradient = 3;

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex, float radius)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    for (int k = 0; k < 6; ++k) p->p[k][0] = op.rows[k];
    if (radius >= 0.0f) p->p[0][0] = radius;
    if (op.curveRow >= 0) tessaro_bench::setFlatCurve(p->p[op.curveRow]);
    if (op.colourRow >= 0) p->p[op.colourRow][2] = p->p[op.colourRow][3] = p->p[op.colourRow][4] = 1.0f;
    p->p[op.comboRow][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void runOurs(const Operator& op, Images& img, const MP_Params& p) { tessaro_bench::runDriver(op.driver, img, p); }

#ifdef TESSARO_HAVE_OPENCV
using tessaro_bench::sixteenBit;

cv::Mat luminance16(const Images& img)
{
    cv::Mat grey;
    cv::cvtColor(sixteenBit(img), grey, cv::COLOR_RGB2GRAY);
    return grey;
}
#endif

// range(0): size, range(1): threads, range(2): "Radius" x 10 (enhancers) or unused.
void BM_Operator(benchmark::State& state, int opIndex)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    const float radius = opIndex == kGradient ? -1.0f : float(state.range(2)) / 10.0f;
    auto p = record(op, sizeIndex, radius);
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    std::function<void()> theirs;
    auto out = std::make_shared<cv::Mat>();
    if (opIndex == kGradient) {
        auto in = std::make_shared<cv::Mat>(sixteenBit(img));
        const MP_GradientSharpenValues v = MP_GradientSharpenDerive(p.get(), img.width);
        const double sigma = v.radius / 2.0;
        theirs = [in, out, sigma] {
            cv::Mat blurred;
            cv::GaussianBlur(*in, blurred, cv::Size(0, 0), sigma);
            cv::addWeighted(*in, 1.5, blurred, -0.5, 0.0, *out);
        };
    } else {
        auto in = std::make_shared<cv::Mat>();
        luminance16(img).convertTo(*in, CV_32FC1, 1.0 / 65535.0);
        int step = 1;
        const int k = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr);
        const int d = 2 * (k / step) + 1;
        theirs = [in, out, d] { cv::bilateralFilter(*in, *out, d, 0.1, double(d / 2)); };
    }
    const double theirsMs = tessaro_bench::bestOfThreeMs(theirs);
#endif
    runOurs(op, img, *p);   // untimed: the scratch block's first touch
    for (auto _ : state) {
        runOurs(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(op, img, *p); });
    if (theirsMs > 0.0) state.counters["x opencv"] = ours / theirsMs;
#endif
}

// Adaptive sharpening's smoothing step alone, at the default "Glättung".
void BM_GradientSmoothing(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    auto p = record(kOperators[kGradient], sizeIndex, -1.0f);
    const int s = MP_GradientSharpenDerive(p.get(), img.width).smoothing;
    std::vector<unsigned short> plane(std::size_t(img.width) * img.height);
    for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = img.src[3 * i + 1];
    std::vector<unsigned short> work(plane.size());
    auto run = [&] {
        std::memcpy(work.data(), plane.data(), plane.size() * sizeof(unsigned short));
        MP_MT_BlurUnsignedShortBufferKernelSize(s, 3, img.width, img.height, work.data(), work.data(), 2, 2);
    };
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    auto in = std::make_shared<cv::Mat>(img.height, img.width, CV_16UC1, plane.data());
    auto out = std::make_shared<cv::Mat>();
    const int ksize = 2 * s + 1;   // a box's cost does not depend on its size
    const double theirsMs = tessaro_bench::bestOfThreeMs([in, out, ksize] {
        cv::blur(*in, *out, cv::Size(ksize, ksize));
        cv::blur(*out, *out, cv::Size(ksize, ksize));
        cv::blur(*out, *out, cv::Size(ksize, ksize));
    });
#endif
    run();
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    const double ours = tessaro_bench::bestOfThreeMs(run);
    if (theirsMs > 0.0) state.counters["x opencv"] = ours / theirsMs;
#endif
}

// ---- Shake reduction ----------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> shakeRecord(const char* key, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    const float rows[7] = {0.5f, 0.0f, 0.5f, 0.499f, 0.4975f, 0.75f, 0.5f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    p->p[7][1] = 100.0f;
    tessaro_bench::completeRecord(key, sizeIndex, *p);
    return p;
}

double runShakeMs(MP_DriverFn driver, const char* key, int sizeIndex)
{
    Images& img = images(sizeIndex);
    auto p = shakeRecord(key, sizeIndex);
    return tessaro_bench::bestOfThreeMs([&] {
        auto copy = std::make_unique<MP_Params>(*p);
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
    });
}

// range(0): size, range(1): threads; colour: the colour operator.
void BM_Shake(benchmark::State& state, bool colour)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const char* key = colour ? "MP_calcPixelKernelRGBSharpen" : "MP_calcPixelKernelSharpen";
    MP_DriverFn driver = colour ? MP_MT_calcPixelKernelRGBSharpen : MP_MT_calcPixelKernelSharpen;
    auto p = shakeRecord(key, sizeIndex);
    const std::size_t scales = MP_ShakeDerive(p.get(), img.width, img.height).radii.size() * (colour ? 3 : 1);
    auto run = [&] {
        auto copy = std::make_unique<MP_Params>(*p);
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
    };
    run();   // untimed: the scratch block's first touch
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
    const double ms = tessaro_bench::bestOfThreeMs(run);
    state.counters["ms/scale"] = ms / double(std::max<std::size_t>(1, scales));
    if (colour) state.counters["x luminance"] = ms / runShakeMs(MP_MT_calcPixelKernelSharpen, "MP_calcPixelKernelSharpen", sizeIndex);
}

// The integer kernels the luminance operator estimates on the size's image, by radius.
std::map<int, std::vector<int>>& kernelsOf(int sizeIndex)
{
    static std::map<int, std::vector<int>> kernels[2];
    static std::map<int, std::vector<int>>* filling = nullptr;
    if (kernels[sizeIndex].empty()) {
        filling = &kernels[sizeIndex];
        MP_ShakeObserveKernels([](int, int, int radius, const int* d) {
            (*filling)[radius].assign(d, d + MP_SHAKE_CELLS);
        });
        Images& img = images(sizeIndex);
        auto p = shakeRecord("MP_calcPixelKernelSharpen", sizeIndex);
        p->previewscalingfactor = 1.0f;   // radii 25, 12, 6, 3 on both sizes
        MP_MT_calcPixelKernelSharpen(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, p.get());
        MP_ShakeObserveKernels(nullptr);
    }
    return kernels[sizeIndex];
}

// range(0): size, range(1): threads, range(2): radius.
void BM_Deconvolution(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    const int radius = int(state.range(2));
    Images& img = images(sizeIndex);
    std::vector<int> kernel = kernelsOf(sizeIndex)[radius];
    if (kernel.empty()) {
        state.SkipWithError("no kernel estimated at this radius");
        return;
    }
    const std::size_t pixels = std::size_t(img.width) * img.height;
    std::vector<unsigned short> plane(pixels), mask(pixels, 32768);
    for (std::size_t i = 0; i < pixels; ++i) plane[i] = img.src[3 * i + 1];
    std::vector<int> first(MP_SHAKE_SIDE), last(MP_SHAKE_SIDE);
    for (int ky = -MP_SHAKE_REACH; ky <= MP_SHAKE_REACH; ++ky) {
        int f = radius, l = -radius;
        for (int kx = -radius; kx <= radius && std::abs(ky) <= radius; ++kx)
            if (kernel[MP_ShakeCell(ky, kx)] > 0) {
                f = std::min(f, kx);
                l = std::max(l, kx);
            }
        first[ky + MP_SHAKE_REACH] = f;
        last[ky + MP_SHAKE_REACH] = l;
    }
    const int tasks = threads * MP_TasksPerThread;
    std::vector<int> rowSums(std::size_t(tasks) * MP_SHAKE_SIDE);
    MP_KernelSharpenContext& c = MP_KernelSharpenCtx;
    auto run = [&] {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        c.width = img.width;
        c.height = img.height;
        c.kernelRadius = radius;
        c.ksStrength = 1.5f;
        c.ksArtefacts = 0.75f;
        c.ksKernel = kernel.data();
        c.ksFirst = first.data();
        c.ksLast = last.data();
        c.ksRowSums = rowSums.data();
        c.maskBuffer = plane.data();
        c.valueBuffer = mask.data();
        c.sourcePixels = img.dst.data();
        c.imagePixels = img.dst.data();
        const int waves = std::max(1, 2 * (img.height / (threads * 64)));
        for (int i = 0; i < waves; ++i) {
            for (int j = 0; j < tasks; ++j) {
                TaskFuncParams t{};
                t.context = &c;
                t.start = int(std::int64_t(img.height) * i / waves);
                t.end = int(std::int64_t(img.height) * (i + 1) / waves);
                t.index = j;
                t.count = tasks;
                MP_MT_StartTask(MP_MT_KernelSharpenFastSlice, t);
            }
            MP_MT_WaitForTasks();
        }
    };
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    auto in = std::make_shared<cv::Mat>();
    luminance16(img).convertTo(*in, CV_32FC1, 1.0 / 65535.0);
    auto taps = std::make_shared<cv::Mat>(2 * radius + 1, 2 * radius + 1, CV_32FC1);
    for (int ky = -radius; ky <= radius; ++ky)
        for (int kx = -radius; kx <= radius; ++kx)
            taps->at<float>(ky + radius, kx + radius) = float(kernel[MP_ShakeCell(ky, kx)]) / 255.0f;
    auto out = std::make_shared<cv::Mat>();
    const double theirsMs = tessaro_bench::bestOfThreeMs([in, out, taps] { cv::filter2D(*in, *out, -1, *taps); });
#endif
    run();
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    if (theirsMs > 0.0) state.counters["x opencv"] = tessaro_bench::bestOfThreeMs(run) / theirsMs;
#endif
}

void deconvolutionArgs(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0})
            for (int radius : {3, 6, 12, 25}) b->Args({size, threads, radius});
    b->ArgNames({"size", "threads", "radius"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void enhancerArgs(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0})
            for (int radius : {2, 7, 10}) b->Args({size, threads, radius});
    b->ArgNames({"size", "threads", "radius_x10"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads, 0});
    b->ArgNames({"size", "threads", "unused"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Operator, Enhance, 0)->Apply(enhancerArgs);
BENCHMARK_CAPTURE(BM_Operator, ColorEnhance, 1)->Apply(enhancerArgs);
BENCHMARK_CAPTURE(BM_Operator, ArtworkEnhance, 2)->Apply(enhancerArgs);
BENCHMARK_CAPTURE(BM_Operator, GradientSharpen, kGradient)->Apply(sizesAndThreads);
BENCHMARK(BM_GradientSmoothing)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Shake, KernelSharpen, false)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Shake, KernelRGBSharpen, true)->Apply(sizesAndThreads);
BENCHMARK(BM_Deconvolution)->Apply(deconvolutionArgs);
