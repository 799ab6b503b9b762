// Colour denoise, flat-area denoise, detail recovery, hue-selective smoothing, grey morphology and the double
// image, on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel preview
// (1224 x 816, factor 0.204), at their operator-list defaults:
//   DeNoiseColor, DeNoiseRecover,      within 2x of cv::bilateralFilter on the same image as CV_32FC3 with
//     ColorSmooth                      d = 2 (r / step) + 1 (counter "x bilateral": our time / OpenCV's)
//   DeNoiseFlatten                     within 3x of cv::blur of the luminance plane (CV_16UC1) with the same
//                                      window, 2 r + 1 (counter "x blur")
//   Erode, Dilate, per iteration       within 3x of cv::erode / cv::dilate with a 3 x 3 rectangle on CV_16UC3
//                                      (other semantics, a speed reference; counter "x morphology")
//   Doppler                            within 3x of cv::filter2D with a 7 x 7 kernel on CV_32FC3 ("x filter2D")
//
// Last argument: threads (0 = all). The engine, the frame, the global pool and OpenCV use that count alike.
// Every case reports megapixels per second ("MP/s"). Real time: the work runs on pool threads.

#include "denoise_recover.h"
#include "driver_frame.h"
#include "hue_smoothing.h"
#include "morphology.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"

#include "bench_support.h"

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

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
#endif
}

using tessaro_bench::Images;

// Made once per size, outside the timed loops: a smooth colour field with fine texture, every page written.
// `spare` is the same field darkened, the detail recovery's current image.
void fill(Images& img)
{
    tessaro_bench::colourField<0x1FF>(img);
    img.spare.resize(img.src.size());
    for (std::size_t i = 0; i < img.src.size(); ++i) img.spare[i] = static_cast<unsigned short>(img.src[i] * 3 / 4);
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

enum Op { kDeNoiseColor, kDeNoiseFlatten, kDeNoiseRecover, kColorSmooth, kErode, kDilate, kDoppler };

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float row0, row1;   // the operator list's defaults
    bool curve;         // row 2 is the masking curve (else ColorSmooth's colour)
};
const Operator kOperators[] = {
    {"MP_calcPixelDeNoiseColor", MP_MT_calcPixelDeNoiseColor, 1.0f, 1.0f, true},
    {"MP_calcPixelDeNoiseFlatten", MP_MT_calcPixelDeNoiseFlatten, 1.0f, 0.75f, true},
    {"MP_calcPixelDeNoiseRecover", MP_MT_calcPixelDeNoiseRecover, 1.0f, 0.5f, true},
    {"MP_calcPixelColorSmooth", MP_MT_calcPixelColorSmooth, 0.5f, 0.5f, false},
    {"MP_calcPixelErode", MP_MT_calcPixelErode, 0.112f, 0.75f, true},
    {"MP_calcPixelDilate", MP_MT_calcPixelDilate, 0.112f, 0.75f, true},
    {"MP_calcPixelDoppler", MP_MT_calcPixelDoppler, 0.223f, 0.3f, true},
};

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[0][0] = op.row0;
    p->p[1][0] = op.row1;
    if (op.curve) {
        tessaro_bench::setFlatCurve(p->p[2]);
    } else {
        p->p[2][2] = p->p[2][3] = p->p[2][4] = 1.0f;
    }
    p->p[3][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void runOurs(int opIndex, Images& img, const MP_Params& p)
{
    MP_Params copy = p;
    if (opIndex == kDeNoiseRecover) {
        // The recovery reads and overwrites the current image: start every run from the same one.
        std::memcpy(img.dst.data(), img.spare.data(), img.spare.size() * sizeof(unsigned short));
    }
    kOperators[opIndex].driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat colourImage(const Images& img)
{
    cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data())), m;
    raw.convertTo(m, CV_32FC3, 1.0 / 65535.0);
    return m;
}

// OpenCV's nearest operation for each: the bilateral filter with our samples per row, a box blur of the grey
// plane over our window, a 3 x 3 grey erosion or dilation, a 7 x 7 convolution.
std::function<void()> openCvRun(int opIndex, int sizeIndex, const Images& img, const char** counter)
{
    auto p = record(kOperators[opIndex], sizeIndex);
    auto out = std::make_shared<cv::Mat>();
    int step = 1;
    switch (opIndex) {
    case kDeNoiseColor:
    case kDeNoiseRecover:
    case kColorSmooth: {
        const int r = opIndex == kDeNoiseColor     ? MP_DeNoiseColorRadius(p.get(), &step, nullptr)
                      : opIndex == kDeNoiseRecover ? MP_DeNoiseRecoverRadius(p.get(), &step, nullptr)
                                                   : MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr);
        auto in = std::make_shared<cv::Mat>(colourImage(img));
        const int d = 2 * (r / step) + 1;
        *counter = "x bilateral";
        return [in, out, d, r] { cv::bilateralFilter(*in, *out, d, 0.1, double(r)); };
    }
    case kDeNoiseFlatten: {
        const int r = MP_DeNoiseFlattenRadius(p.get(), &step, nullptr);
        auto grey = std::make_shared<cv::Mat>();
        cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
        cv::cvtColor(raw, *grey, cv::COLOR_RGB2GRAY);
        *counter = "x blur";
        return [grey, out, r] { cv::blur(*grey, *out, cv::Size(2 * r + 1, 2 * r + 1)); };
    }
    case kErode:
    case kDilate: {
        auto in = std::make_shared<cv::Mat>(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
        const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
        const bool erode = opIndex == kErode;
        *counter = "x morphology";
        return [in, out, kernel, erode] {
            if (erode)
                cv::erode(*in, *out, kernel);
            else
                cv::dilate(*in, *out, kernel);
        };
    }
    default: {
        auto in = std::make_shared<cv::Mat>(colourImage(img));
        const cv::Mat kernel = cv::Mat::ones(7, 7, CV_32F) / 49.0f;
        *counter = "x filter2D";
        return [in, out, kernel] { cv::filter2D(*in, *out, -1, kernel); };
    }
    }
}
#endif

void BM_SelectiveMean(benchmark::State& state, int opIndex)
{
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = record(kOperators[opIndex], sizeIndex);
    for (auto _ : state) {
        runOurs(opIndex, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
    double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(opIndex, img, *p); });
    if (opIndex == kErode || opIndex == kDilate)
        ours /= double(MP_MorphologySteps(p->p[0][0]));   // the target is per iteration
#ifdef TESSARO_HAVE_OPENCV
    const char* counter = "x opencv";
    const std::function<void()> theirs = openCvRun(opIndex, sizeIndex, img, &counter);
    state.counters[counter] = ours / tessaro_bench::bestOfThreeMs(theirs);
#endif
}

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvForSelectiveMean(benchmark::State& state, int opIndex)
{
    useThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const char* counter = nullptr;
    const std::function<void()> run = openCvRun(opIndex, sizeIndex, img, &counter);
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
}
#endif

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

}   // namespace

BENCHMARK_CAPTURE(BM_SelectiveMean, DeNoiseColor, kDeNoiseColor)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, DeNoiseFlatten, kDeNoiseFlatten)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, DeNoiseRecover, kDeNoiseRecover)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, ColorSmooth, kColorSmooth)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, Erode, kErode)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, Dilate, kDilate)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SelectiveMean, Doppler, kDoppler)->Apply(sizesAndThreads);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK_CAPTURE(BM_OpenCvForSelectiveMean, DeNoiseColor, kDeNoiseColor)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvForSelectiveMean, DeNoiseFlatten, kDeNoiseFlatten)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvForSelectiveMean, Erode, kErode)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_OpenCvForSelectiveMean, Doppler, kDoppler)->Apply(sizesAndThreads);
#endif
