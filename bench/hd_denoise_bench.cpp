// The HD non-local-means operators on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204), threads 1 and all, megapixels per second ("MP/s"); one untimed
// run first. With OpenCV's photo module, side by side in the same process (counter "x opencv": our time / the
// OpenCV call's best of three):
//   DeNoiseLumHD at its defaults   cv::fastNlMeansDenoising, luminance as CV_16UC1, NORM_L1, template 5,
//                                  search 7 (the smallest squares around patch radius 2, search radius 3)
//                                                                                         within 1.5x
//   DeNoiseHD at its defaults      three such calls on the three channel planes          within 1.5x
//   DeNoiseLumUHD, DeNoiseLumU2HD at "Qualität" 1.0   search 41 and 101                    reported
// DeNoiseLumHD also per "Qualität" index (0..9). The masked operators report the share of their time spent
// after the filter passes (detail mask, blur, mask blend; "mask share", target at most 0.25 on 24 MP). The four
// kernels run on PoCL through the run entry, whole image and in strips: reported (PoCL is not a GPU).
//
// Last argument: threads (0 = all). The engine, the frame, the global pool and OpenCV use that count alike.

#include "hd_denoise.h"

#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"

#include "bench_support.h"

#include <QThread>

#include <benchmark/benchmark.h>

#ifdef DETAIL_BENCH_OPENCV_PHOTO
#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>
#endif

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Size {
    int width, height;
    float psf;
};
constexpr Size kSizes[2] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
}

// Made once per size, outside the timed loops: a smooth colour field with fine noise, every page written.
struct Images {
    int width, height;
    std::vector<unsigned short> src, dst;
    explicit Images(const Size& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = 3 * (std::size_t(y) * width + x);
                const unsigned noise = unsigned(i * 2654435761u >> 20) & 0x7FF;
                src[i] = static_cast<unsigned short>(20000 + 20000 * x / width + noise);
                src[i + 1] = static_cast<unsigned short>(15000 + 25000 * y / height + noise);
                src[i + 2] = static_cast<unsigned short>(40000 - 15000 * x / width + noise);
            }
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(kSizes[sizeIndex]);
    return *img[sizeIndex];
}

enum class Yardstick { None, Luminance, ThreePlanes, Search41, Search101 };

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float strength;
    float quality;
    int curveRow;
    int comboRow;
    Yardstick yardstick;
};
const Operator kOperators[] = {
    {"MP_calcPixelDeNoiseLumHD", MP_MT_calcPixelDeNoiseLumHD, 0.3f, 0.223f, 2, 3, Yardstick::Luminance},
    {"MP_calcPixelHDLumSharpen", MP_MT_calcPixelHDLumSharpen, 0.5f, 0.223f, 2, 3, Yardstick::None},
    {"MP_calcPixelDeNoiseHD", MP_MT_calcPixelDeNoiseHD, 0.3f, 0.223f, 2, 3, Yardstick::ThreePlanes},
    {"MP_calcPixelDeNoiseLumIterHD", MP_MT_calcPixelDeNoiseLumIterHD, 0.3f, 0.223f, 3, 4, Yardstick::None},
    {"MP_calcPixelDeNoiseLumUHD", MP_MT_calcPixelDeNoiseLumUHD, 0.3f, 1.0f, 2, 3, Yardstick::Search41},
    {"MP_calcPixelDeNoiseLumU2HD", MP_MT_calcPixelDeNoiseLumU2HD, 0.3f, 1.0f, 2, 3, Yardstick::Search101},
    {"MP_calcPixelMaskDeNoiseLumHD", MP_MT_calcPixelMaskDeNoiseLumHD, 0.3f, 0.223f, 7, 8, Yardstick::None},
    {"MP_calcPixelMaskHDLumSharpen", MP_MT_calcPixelMaskHDLumSharpen, 0.5f, 0.223f, 7, 8, Yardstick::None},
};
constexpr int kLumHD = 0;

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex, float quality)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = kSizes[sizeIndex].psf;
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->p[0][0] = op.strength;
    p->p[1][0] = quality;
    if (op.comboRow == 8) {   // the masked operators' list defaults
        p->p[2][0] = 0.5f;
        p->p[3][0] = 0.1f;
        p->p[4][0] = 0.5f;
        p->p[5][0] = op.strength < 0.4f ? 1.0f : 0.0f;
    }
    for (int i = 0; i < 6; ++i) {
        p->p[op.curveRow][2 * i] = 0.2f * float(i);
        p->p[op.curveRow][2 * i + 1] = 1.0f;
    }
    p->p[op.comboRow][1] = 100.0f;
    MP_completeKernelParams(op.key, kSizes[sizeIndex].width, kSizes[sizeIndex].height, p.get(), nullptr);
    return p;
}

void finish(benchmark::State& state, const Images& img)
{
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void runOurs(const Operator& op, Images& img, const MP_Params& p)
{
    auto copy = std::make_unique<MP_Params>(p);
    op.driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
}

#ifdef DETAIL_BENCH_OPENCV_PHOTO
cv::Mat plane(const Images& img, int channel, bool luminance)
{
    cv::Mat m(img.height, img.width, CV_16UC1);
    auto* out = reinterpret_cast<unsigned short*>(m.data);
    const std::size_t n = std::size_t(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned short* s = img.src.data() + 3 * i;
        out[i] = luminance ? static_cast<unsigned short>((s[0] + s[1] + s[2]) / 3) : s[channel];
    }
    return m;
}

std::function<void()> openCvRun(Yardstick yardstick, const Images& img)
{
    const std::vector<float> h = {600.0f};
    switch (yardstick) {
    case Yardstick::Luminance:
    case Yardstick::Search41:
    case Yardstick::Search101: {
        auto in = std::make_shared<cv::Mat>(plane(img, 0, true));
        auto out = std::make_shared<cv::Mat>();
        const int search = yardstick == Yardstick::Luminance ? 7 : (yardstick == Yardstick::Search41 ? 41 : 101);
        return [in, out, h, search] { cv::fastNlMeansDenoising(*in, *out, h, 5, search, cv::NORM_L1); };
    }
    case Yardstick::ThreePlanes: {
        auto in = std::make_shared<std::vector<cv::Mat>>();
        for (int c = 0; c < 3; ++c) in->push_back(plane(img, c, false));
        auto out = std::make_shared<cv::Mat>();
        return [in, out, h] {
            for (const cv::Mat& m : *in) cv::fastNlMeansDenoising(m, *out, h, 5, 7, cv::NORM_L1);
        };
    }
    case Yardstick::None:
        break;
    }
    return {};
}
#endif

void BM_Operator(benchmark::State& state, int opIndex)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    auto p = record(op, sizeIndex, op.quality);
#ifdef DETAIL_BENCH_OPENCV_PHOTO
    double theirs = 0.0;
    if (op.yardstick != Yardstick::None) theirs = tessaro_bench::bestOfThreeMs(openCvRun(op.yardstick, img));
#endif
    runOurs(op, img, *p);   // untimed: the scratch block's first touch
    for (auto _ : state) {
        runOurs(op, img, *p);
        benchmark::ClobberMemory();
    }
    finish(state, img);
    if (op.comboRow == 8) {
        // The filter alone is the luminance HD operator with the same record (same rows 0 and 1, same curve).
        auto filter = record(kOperators[kLumHD], sizeIndex, op.quality);
        filter->p[0][0] = op.strength;
        const double all = tessaro_bench::bestOfThreeMs([&] { runOurs(op, img, *p); });
        const double passes = tessaro_bench::bestOfThreeMs([&] { runOurs(kOperators[kLumHD], img, *filter); });
        if (all > 0.0) state.counters["mask share"] = (all - passes) / all;
    }
#ifdef DETAIL_BENCH_OPENCV_PHOTO
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(op, img, *p); });
    if (theirs > 0.0) state.counters["x opencv"] = ours / theirs;
#endif
}

// DeNoiseLumHD per "Qualität" index: range(2) is the index 0..9.
void BM_LumHDQuality(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    auto p = record(kOperators[kLumHD], sizeIndex, (float(state.range(2)) + 0.5f) / 9.0f);
    runOurs(kOperators[kLumHD], img, *p);
    for (auto _ : state) {
        runOurs(kOperators[kLumHD], img, *p);
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

// The kernels on PoCL's CPU device through the run entry; range(1) 1 cuts the image into strips.
void BM_Kernel(benchmark::State& state, int opIndex)
{
    OpenCLManager* cl = tessaro_bench::poclProgram();
    if (!cl) {
        state.SkipWithError("no OpenCL CPU device with a compiler");
        return;
    }
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    auto p = record(op, sizeIndex, op.quality);
    const double whole = MP_UI_GetMaxMemAllocSize(2);
    if (state.range(1) != 0)   // a quarter of the image's bytes per strip
        MP_UI_SetMaxMemAllocSize(2, double(img.src.size() * sizeof(unsigned short)) / 4.0);
    auto run = [&] {
        MP_Params copy = *p;
        cl->runKernel(op.key, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy, -1, 0.0f, 0.0f, true,
                      true);
    };
    run();
    for (auto _ : state) {
        run();
        benchmark::ClobberMemory();
    }
    MP_UI_SetMaxMemAllocSize(2, whole);
    finish(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
    b->ArgNames({"size", "threads"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void sizesThreadsQualities(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0})
            for (int q = 0; q < 10; ++q) b->Args({size, threads, q});
    b->ArgNames({"size", "threads", "quality"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void sizesAndStrips(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int strips : {0, 1}) b->Args({size, strips});
    b->ArgNames({"size", "strips"});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Operator, DeNoiseLumHD, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, HDLumSharpen, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseHD, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseLumIterHD, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseLumUHD, 4)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseLumU2HD, 5)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, MaskDeNoiseLumHD, 6)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, MaskHDLumSharpen, 7)->Apply(sizesAndThreads);
BENCHMARK(BM_LumHDQuality)->Apply(sizesThreadsQualities);
BENCHMARK_CAPTURE(BM_Kernel, DeNoiseLumHD, 0)->Apply(sizesAndStrips);
BENCHMARK_CAPTURE(BM_Kernel, HDLumSharpen, 1)->Apply(sizesAndStrips);
BENCHMARK_CAPTURE(BM_Kernel, DeNoiseLumUHD, 4)->Apply(sizesAndStrips);
BENCHMARK_CAPTURE(BM_Kernel, DeNoiseLumU2HD, 5)->Apply(sizesAndStrips);
