// The classic denoise operators on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204) at their operator-list defaults, threads 1 and all, with the
// OpenCV call each is measured against in the same process just before (counter "x opencv": our time /
// OpenCV's best of three):
//   DeNoiseMedian        cv::medianBlur ksize 3 on CV_16UC3                     within 1.5x
//   SubDeNoiseAverage    cv::blur 3 x 3 on CV_16UC3                             within 2x
//   DeNoiseAverage       cv::blur 3 x 3 on CV_16UC3                             within 3x
//                        cv::bilateralFilter d = 3 on CV_32FC3 ("x bilateral")  no slower
//   DeNoiseVariance      cv::bilateralFilter d = 11 on CV_32FC3 ("Radius" 0.2)  within 1.5x
//   DeNoiseGapfill       three cv::medianBlur calls (three passes)              within 2x
//   DeNoiseIterative     reported, no target
//   the median kernel on PoCL, whole image and in strips: reported, no target.
//
// Last argument: threads (0 = all). The engine, the frame, the global pool and OpenCV use that count alike.
// Every case reports megapixels per second ("MP/s"); one untimed run comes first (the scratch block's page
// faults). Real time: the work runs on pool threads.

#include "denoise_average.h"
#include "denoise_classic.h"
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

// Made once per size, outside the timed loops: a smooth colour field with fine noise, every page written.
Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::colourField<0x7FF>); }

enum class Yardstick { None, Median, ThreeMedians, Blur, Bilateral3, Bilateral11 };

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float rows[3];     // rows 0..2 at the operator list's defaults (the sub-average at the chain's full setting)
    int curveRow;      // "Maskierung", flat at 1; -1: none
    int comboRow;      // -1: none
    Yardstick yardstick;
};
const Operator kOperators[] = {
    {"MP_calcPixelDeNoiseMedian", MP_MT_calcPixelDeNoiseMedian, {0.5f, 0.0f, 0.0f}, 1, 2, Yardstick::Median},
    {"MP_calcPixelSubDeNoiseAverage", MP_MT_calcPixelSubDeNoiseAverage, {1.0f, 1.0f, 0.0f}, -1, -1, Yardstick::Blur},
    {"MP_calcPixelDeNoiseAverage", MP_MT_calcPixelDeNoiseAverage, {0.1f, 0.0f, 0.0f}, 1, 2, Yardstick::Blur},
    {"MP_calcPixelDeNoiseVariance", MP_MT_calcPixelDeNoiseVariance, {0.2f, 0.25f, 0.0f}, 2, 3, Yardstick::Bilateral11},
    // "Iterationen" 0.30 gives three passes, the comparison's three median calls.
    {"MP_calcPixelDeNoiseGapfill", MP_MT_calcPixelDeNoiseGapfill, {0.25f, 0.30f, 0.0f}, 3, 4, Yardstick::ThreeMedians},
    {"MP_calcPixelDeNoiseIterative", MP_MT_calcPixelDeNoiseIterative, {0.2f, 0.334f, 0.25f}, 3, 4, Yardstick::None},
};

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    for (int k = 0; k < 3; ++k) p->p[k][0] = op.rows[k];
    if (op.curveRow >= 0) tessaro_bench::setFlatCurve(p->p[op.curveRow]);
    if (op.comboRow >= 0) p->p[op.comboRow][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void runOurs(const Operator& op, Images& img, const MP_Params& p) { tessaro_bench::runDriver(op.driver, img, p); }

#ifdef TESSARO_HAVE_OPENCV
using tessaro_bench::sixteenBit;

cv::Mat floatImage(const Images& img)
{
    cv::Mat m;
    sixteenBit(img).convertTo(m, CV_32FC3, 1.0 / 65535.0);
    return m;
}

std::function<void()> openCvRun(Yardstick yardstick, const Images& img)
{
    auto out = std::make_shared<cv::Mat>();
    switch (yardstick) {
    case Yardstick::Median:
    case Yardstick::ThreeMedians: {
        auto in = std::make_shared<cv::Mat>(sixteenBit(img));
        const int calls = yardstick == Yardstick::Median ? 1 : 3;
        return [in, out, calls] {
            cv::medianBlur(*in, *out, 3);
            for (int i = 1; i < calls; ++i) cv::medianBlur(*out, *out, 3);
        };
    }
    case Yardstick::Blur: {
        auto in = std::make_shared<cv::Mat>(sixteenBit(img));
        return [in, out] { cv::blur(*in, *out, cv::Size(3, 3)); };
    }
    case Yardstick::Bilateral3:
    case Yardstick::Bilateral11: {
        auto in = std::make_shared<cv::Mat>(floatImage(img));
        const int d = yardstick == Yardstick::Bilateral3 ? 3 : 11;
        return [in, out, d] { cv::bilateralFilter(*in, *out, d, 0.1, double(d / 2)); };
    }
    case Yardstick::None:
        break;
    }
    return {};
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
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    double theirs = 0.0, bilateral = 0.0;
    if (op.yardstick != Yardstick::None) theirs = tessaro_bench::bestOfThreeMs(openCvRun(op.yardstick, img));
    if (std::strcmp(op.key, "MP_calcPixelDeNoiseAverage") == 0)
        bilateral = tessaro_bench::bestOfThreeMs(openCvRun(Yardstick::Bilateral3, img));
#endif
    runOurs(op, img, *p);   // untimed: the scratch block's first touch
    for (auto _ : state) {
        runOurs(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(op, img, *p); });
    if (theirs > 0.0) state.counters["x opencv"] = ours / theirs;
    if (bilateral > 0.0) state.counters["x bilateral"] = ours / bilateral;
#endif
}

// The median kernel on PoCL's CPU device through the run entry; range(1) 1 cuts the image into strips.
void BM_MedianKernel(benchmark::State& state)
{
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    auto p = record(kOperators[0], sizeIndex);
    tessaro_bench::timeKernelRuns(state, cl, kOperators[0].key, img, *p, state.range(1) != 0);
    tessaro_bench::countMegapixels(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

void sizesAndStrips(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "strips", {0, 1});
}

}   // namespace

BENCHMARK_CAPTURE(BM_Operator, DeNoiseMedian, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, SubDeNoiseAverage, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseAverage, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseVariance, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseGapfill, 4)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, DeNoiseIterative, 5)->Apply(sizesAndThreads);
BENCHMARK(BM_MedianKernel)->Apply(sizesAndStrips);
