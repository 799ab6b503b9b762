// Local contrast, its min-max de-noise and the driver frame's pass overhead, on the 24-megapixel image
// (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel preview (1224 x 816, factor 0.204):
//   LocalContrast, defaults                within 2x of cv::bilateralFilter with the same samples per pixel
//   its stages (de-noise, detail mask,     reported beside the whole run; the band passes are the rest
//     tables and kernel table)
//   cv::GaussianBlur, sigma = r            reported beside it, no target
//   DeNoiseMinMax                          within 3x of a plain memcpy of the image
//   empty frame operator, 1 MP             time per pass beside the task runner's empty-worker case
//
// Last argument: threads (0 = all). The engine, the frame and the global pool use that count alike.
// Every case reports megapixels per second ("MP/s"). Real time: the work runs on pool threads.

#include "denoise_minmax.h"
#include "driver_frame.h"
#include "local_contrast.h"
#include "mask_helpers.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"
#include "shared_workers.h"
#include "slice_workers.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Size {
    int width, height;
    float psf;
};
constexpr Size kSizes[2] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

using tessaro_bench::threadsFor;

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
}

// Made once per size, outside the timed loops; every page written before timing.
struct Images {
    int width, height;
    std::vector<unsigned short> src, dst;
    explicit Images(const Size& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>((i * 2654435761u >> 16) & 0x3FFF) + 20000;   // textured mid-grey
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(kSizes[sizeIndex]);
    return *img[sizeIndex];
}

void setFlatCurve(float* row)
{
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * float(i);
        row[2 * i + 1] = 1.0f;
    }
}

std::unique_ptr<MP_Params> localContrastRecord(int sizeIndex)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = kSizes[sizeIndex].psf;
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    setFlatCurve(p->p[2]);
    p->p[3][1] = 100.0f;
    MP_completeKernelParams("MP_calcPixelLocalContrast", kSizes[sizeIndex].width, kSizes[sizeIndex].height, p.get(),
                            nullptr);
    return p;
}

void finish(benchmark::State& state, const Images& img)
{
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Memcpy(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    for (auto _ : state) {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

void BM_LocalContrast(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    for (auto _ : state) {
        MP_MT_calcPixelLocalContrast(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

void BM_LocalContrastDenoiseStage(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    p->p[0][0] = 0.5f;
    setFlatCurve(p->p[1]);
    p->p[2][0] = 0.0f;
    p->p[2][1] = 100.0f;
    std::memset(p->p[3], 0, sizeof p->p[3]);
    for (auto _ : state) {
        MP_MT_calcPixelDeNoiseMinMax(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    MP_ClearBuffer();
    finish(state, img);
}

void BM_LocalContrastMaskStage(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    const std::size_t n = std::size_t(img.width) * img.height;
    std::vector<unsigned short> grey(n), mask(n);
    MP_MT_calcLuminanceB(img.width, img.height, img.src.data(), grey.data(), p.get());
    const int bands = MP_FrameThreadCount() * MP_TasksPerThread;
    const float blur = 20.0f * kSizes[state.range(0)].psf;
    for (auto _ : state) {
        MP_MT_CalcDetailMask(0.8f, 0.0f, 3.29f, true, bands, img.width, img.height, grey.data(), mask.data(), p.get());
        MP_MT_NormalizeMask(mask.data(), img.width, img.height, p.get());
        MP_BlurMask(mask.data(), img.width, img.height, blur);
        MP_MT_NormalizeMask(mask.data(), img.width, img.height, p.get());
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

void BM_LocalContrastTablesStage(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    int step = 1;
    float scale = 0.0f;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, &scale);
    MP_NeighbourhoodContext ctx;
    for (auto _ : state) {
        MP_FrameRunTablePass(MP_MT_LocalContrastTablesSlice, MP_FrameBlock(&MP_NeighbourhoodBlock, &ctx, p.get()));
        MP_FrameRunKernelTablePass(&ctx, p.get(), r, scale);
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

void BM_DeNoiseMinMax(benchmark::State& state)
{
    BM_LocalContrastDenoiseStage(state);
}

// The frame's pass overhead: a worker that does nothing, over the row-pass plan of the image.
void EmptySlice(TaskFuncParams) {}

void BM_EmptyFrameOperator(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    int passes = 0;
    for (auto _ : state) {
        MP_FrameRunBandPasses(EmptySlice, TaskFuncParams{}, img.height, MP_ProgressCadence::None);
        ++passes;
    }
    finish(state, img);
}

#ifdef TESSARO_HAVE_OPENCV
// The image's luminance as a CV_32FC1 plane, 0..1.
cv::Mat luminancePlane(const Images& img)
{
    cv::Mat plane(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned short* px = &img.src[3 * (std::size_t(y) * img.width + x)];
            plane.at<float>(y, x) = (px[0] + px[1] + px[2]) / (3.0f * 65535.0f);
        }
    return plane;
}

void BM_OpenCvBilateral(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    int step = 1;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr);
    const cv::Mat plane = luminancePlane(img);
    cv::Mat out;
    const int d = 2 * (r / step) + 1;   // the same number of samples per pixel as our walk
    for (auto _ : state) {
        cv::bilateralFilter(plane, out, d, 0.1, double(r));
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

void BM_OpenCvGaussian(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], nullptr, nullptr);
    const cv::Mat plane = luminancePlane(img);
    cv::Mat out;
    for (auto _ : state) {
        cv::GaussianBlur(plane, out, cv::Size(0, 0), double(r));
        benchmark::ClobberMemory();
    }
    finish(state, img);
}
#endif

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
    b->ArgNames({"size", "threads"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK(BM_Memcpy)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrast)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastDenoiseStage)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastMaskStage)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastTablesStage)->Apply(sizesAndThreads);
BENCHMARK(BM_DeNoiseMinMax)->Apply(sizesAndThreads);
BENCHMARK(BM_EmptyFrameOperator)->Args({1, 1})->Args({1, 0})->ArgNames({"size", "threads"})->UseRealTime();
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_OpenCvBilateral)->Apply(sizesAndThreads);
BENCHMARK(BM_OpenCvGaussian)->Apply(sizesAndThreads);
#endif

BENCHMARK_MAIN();
