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

using tessaro_bench::Images;

// Made once per size, outside the timed loops: a smooth colour field with fine noise, every page written.
Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::colourField<0x7FF>); }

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
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[0][0] = op.strength;
    p->p[1][0] = quality;
    if (op.comboRow == 8) {   // the masked operators' list defaults
        p->p[2][0] = 0.5f;
        p->p[3][0] = 0.1f;
        p->p[4][0] = 0.5f;
        p->p[5][0] = op.strength < 0.4f ? 1.0f : 0.0f;
    }
    tessaro_bench::setFlatCurve(p->p[op.curveRow]);
    p->p[op.comboRow][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void runOurs(const Operator& op, Images& img, const MP_Params& p) { tessaro_bench::runDriver(op.driver, img, p); }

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
    tessaro_bench::useEngineThreads(threads);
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
    tessaro_bench::countMegapixels(state, img);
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
    tessaro_bench::useEngineThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    auto p = record(kOperators[kLumHD], sizeIndex, (float(state.range(2)) + 0.5f) / 9.0f);
    runOurs(kOperators[kLumHD], img, *p);
    for (auto _ : state) {
        runOurs(kOperators[kLumHD], img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

// The kernels on PoCL's CPU device through the run entry; range(1) 1 cuts the image into strips.
void BM_Kernel(benchmark::State& state, int opIndex)
{
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    auto p = record(op, sizeIndex, op.quality);
    tessaro_bench::timeKernelRuns(state, cl, op.key, img, *p, state.range(1) != 0);
    tessaro_bench::countMegapixels(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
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
    tessaro_bench::sizesBy(b, "size", "strips", {0, 1});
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
