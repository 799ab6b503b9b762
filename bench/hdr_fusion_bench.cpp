// Fusion, bilateral and focus-stacking weight maps of the 24-megapixel image (6000 x 4000) and its 1-megapixel
// preview (1224 x 816), one thread and all: every key at its defaults, the window methods also at radius rows
// 0.1, 0.5 and 1.0. Reports megapixels per second ("MP/s") and, beside our run in the same process:
//  - "x memcpy": the per-pixel lookups against a memcpy of the source image;
//  - "x opencv" (OpenCV found): the bilateral methods against cv::bilateralFilter on the luminance (CV_32FC1,
//    d = 2 (k / s) + 1, the same samples per pixel), focus stacking of the common routine against cv::Laplacian
//    plus cv::blur over the same window;
//  - "x common": the pyramid routine against the common routine of the same mode;
//  - with OpenCV's photo module: our three weights (entropy, gradient energy and saturation at k = 1) against
//    the three weights of exposure fusion built from the library's blocks ("x mertens weights"), and a full
//    cv::MergeMertens::process of three exposures beside three of our maps ("x mertens process", reported:
//    the library also blends).

#include "driver_frame.h"
#include "hdr.h"
#include "mp_params.h"
#include "record_completion.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

using Size = tessaro_bench::ImageSize;

enum class Kind { Constant, Lookup, Colour, Gradient, Bilateral, FocusLevel, FocusCommon, FocusPyramid };

struct Key {
    const char* key;
    MP_DriverFn driver;
    Kind kind;
    int mode;   // focus routines: 0..3
};

const Key kKeys[] = {
    {"MP_calcPixelHDRaverage", MP_MT_calcPixelHDRaverage, Kind::Constant, 0},
    {"MP_calcPixelFastHDRentropy", MP_MT_calcPixelFastHDRentropy, Kind::Lookup, 0},
    {"MP_calcPixelFastHDRmaxentropy", MP_MT_calcPixelFastHDRmaxentropy, Kind::Lookup, 0},
    {"MP_calcPixelFastHDRabsdist", MP_MT_calcPixelFastHDRabsdist, Kind::Lookup, 0},
    {"MP_calcPixelFastHDRrgbabsdist", MP_MT_calcPixelFastHDRrgbabsdist, Kind::Lookup, 0},
    {"MP_calcPixelFastHDRdistance", MP_MT_calcPixelFastHDRdistance, Kind::Lookup, 0},
    {"MP_calcPixelFastHDRrgrbgb", MP_MT_calcPixelFastHDRrgrbgb, Kind::Colour, 0},
    {"MP_calcPixelHDRdetail", MP_MT_calcPixelHDRdetail, Kind::Gradient, 0},
    {"MP_calcPixelHDRrgbdetail", MP_MT_calcPixelHDRrgbdetail, Kind::Gradient, 0},
    {"MP_calcPixelHDRlinear", MP_MT_calcPixelHDRlinear, Kind::Bilateral, 0},
    {"MP_calcPixelHDRlumrgb", MP_MT_calcPixelHDRlumrgb, Kind::Bilateral, 0},
    {"MP_calcPixelHDRloglinear", MP_MT_calcPixelHDRloglinear, Kind::Bilateral, 0},
    {"MP_calcPixelHDRquadriclinear", MP_MT_calcPixelHDRquadriclinear, Kind::Bilateral, 0},
    {"MP_calcPixelHDRsatlig", MP_MT_calcPixelHDRsatlig, Kind::Bilateral, 0},
    {"MP_calcPixelHDRlumentropy", MP_MT_calcPixelHDRlumentropy, Kind::Bilateral, 0},
    {"MP_calcPixelHDRfocusstacklin", MP_MT_calcPixelHDRfocusstacklin, Kind::FocusLevel, 0},
    {"MP_calcPixelHDRfocusstacklum", MP_MT_calcPixelHDRfocusstacklum, Kind::FocusLevel, 0},
    {"MP_calcPixelHDRfocusstackmce", MP_MT_calcPixelHDRfocusstackmce, Kind::FocusCommon, 0},
    {"MP_calcPixelHDRfocusstackmse", MP_MT_calcPixelHDRfocusstackmse, Kind::FocusCommon, 1},
    {"MP_calcPixelHDRfocusstackvar", MP_MT_calcPixelHDRfocusstackvar, Kind::FocusCommon, 2},
    {"MP_calcPixelHDRfocusstackrgb", MP_MT_calcPixelHDRfocusstackrgb, Kind::FocusCommon, 3},
    {"MP_calcPixelHDRfocusstackpyramidmce", MP_MT_calcPixelHDRfocusstackpyramidmce, Kind::FocusPyramid, 0},
    {"MP_calcPixelHDRfocusstackpyramidmse", MP_MT_calcPixelHDRfocusstackpyramidmse, Kind::FocusPyramid, 1},
    {"MP_calcPixelHDRfocusstackpyramidvar", MP_MT_calcPixelHDRfocusstackpyramidvar, Kind::FocusPyramid, 2},
    {"MP_calcPixelHDRfocusstackpyramidrgb", MP_MT_calcPixelHDRfocusstackpyramidrgb, Kind::FocusPyramid, 3},
};

bool hasWindow(Kind k)
{
    return k == Kind::Gradient || k == Kind::Bilateral || k == Kind::FocusLevel || k == Kind::FocusCommon ||
           k == Kind::FocusPyramid;
}

struct Images {
    int width = 0, height = 0;
    std::vector<unsigned short> src, dst;
};

// A smooth scene with fine noise, so windows see edges and flat parts.
Images& images(int sizeIndex)
{
    static Images cache[2];
    Images& img = cache[sizeIndex];
    if (img.src.empty()) {
        img.width = tessaro_bench::kImageSizes[sizeIndex].width;
        img.height = tessaro_bench::kImageSizes[sizeIndex].height;
        img.src.resize(std::size_t(img.width) * img.height * 3);
        img.dst.resize(std::size_t(img.width) * img.height);
        std::mt19937 gen(7);
        std::uniform_int_distribution<int> noise(-2000, 2000);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int base = (x * 65535 / img.width + y * 30000 / img.height + c * 9000) % 60000;
                    img.src[(std::size_t(y) * img.width + x) * 3 + c] =
                        static_cast<unsigned short>(std::clamp(base + noise(gen), 0, 65535));
                }
    }
    return img;
}

std::unique_ptr<MP_Params> record(const Key& k, float p0)
{
    auto p = tessaro_bench::thirdsRecord();
    p->cpu_loopstep_mulitplier = 11.375f;
    p->unit_kernel_multiplier = 0.5f;
    p->p[0][0] = p0;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[5][0] = 1.0f;
    MP_calcKernelBorderWidths(k.key, p.get(), nullptr);
    return p;
}

void runOurs(const Key& k, Images& img, const MP_Params& p)
{
    MP_Params copy = p;
    k.driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 2, &copy);
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat luminance(const Images& img)
{
    cv::Mat m(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned short* px = &img.src[3 * (std::size_t(y) * img.width + x)];
            m.at<float>(y, x) = (0.3333f * px[0] + 0.3334f * px[1] + 0.3333f * px[2]) / 65535.0f;
        }
    return m;
}
#endif

void BM_Weight(benchmark::State& state, int keyIndex)
{
    const Key& k = kKeys[keyIndex];
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    const float p0 = float(state.range(2)) / 100.0f;
    Images& img = images(sizeIndex);
    auto p = record(k, p0);
    runOurs(k, img, *p);   // untimed: tables, scratch block and pages in place
    for (auto _ : state) {
        runOurs(k, img, *p);
        benchmark::DoNotOptimize(img.dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(double(img.width) * img.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOurs(k, img, *p); });
    if (k.kind == Kind::Lookup) {
        std::vector<unsigned short> copy(img.src.size());
        const double memcpyMs = tessaro_bench::bestOfThreeMs(
            [&] { std::memcpy(copy.data(), img.src.data(), img.src.size() * sizeof(unsigned short)); });
        state.counters["x memcpy"] = ours / memcpyMs;
    }
    if (k.kind == Kind::FocusPyramid) {
        const Key& common = kKeys[17 + k.mode];
        auto q = record(common, p0);
        state.counters["x common"] = ours / tessaro_bench::bestOfThreeMs([&] { runOurs(common, img, *q); });
    }
#ifdef TESSARO_HAVE_OPENCV
    int step = 1;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], 50.0f, &step, nullptr);
    if (k.kind == Kind::Bilateral) {
        const cv::Mat lum = luminance(img);
        cv::Mat out;
        const int d = 2 * (r / step) + 1;
        state.counters["x opencv"] =
            ours / tessaro_bench::bestOfThreeMs([&] { cv::bilateralFilter(lum, out, d, 0.1, double(r)); });
    }
    if (k.kind == Kind::FocusCommon && k.mode == 1) {
        const cv::Mat lum = luminance(img);
        cv::Mat lap, out;
        state.counters["x opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            cv::Laplacian(lum, lap, CV_32F);
            cv::blur(cv::abs(lap), out, cv::Size(2 * r + 1, 2 * r + 1));
        });
    }
#endif
}

#ifdef HDR_BENCH_OPENCV_PHOTO
// Our three weights of an exposure beside exposure fusion's three (contrast from the Laplacian, saturation as the
// per-pixel deviation of the channels, well-exposedness as a Gaussian of the luminance), and a full MergeMertens
// of three exposures beside three weight maps.
void BM_MertensWeights(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    cv::setNumThreads(threads);
    Images& img = images(int(state.range(0)));
    auto entropy = record(kKeys[1], 0.04f), detail = record(kKeys[7], 0.04f), satlig = record(kKeys[13], 0.04f);
    auto ours = [&] {
        runOurs(kKeys[1], img, *entropy);
        runOurs(kKeys[7], img, *detail);
        runOurs(kKeys[13], img, *satlig);
    };
    ours();
    tessaro_bench::timeRuns(state, ours);
    cv::Mat colour(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat f;
    colour.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    auto theirs = [&] {
        cv::Mat grey, lap, contrast, mean, sq, sat, wellExposed;
        cv::cvtColor(f, grey, cv::COLOR_RGB2GRAY);
        cv::Laplacian(grey, lap, CV_32F);
        contrast = cv::abs(lap);
        std::vector<cv::Mat> ch;
        cv::split(f, ch);
        mean = (ch[0] + ch[1] + ch[2]) / 3.0;
        sq = (ch[0] - mean).mul(ch[0] - mean) + (ch[1] - mean).mul(ch[1] - mean) + (ch[2] - mean).mul(ch[2] - mean);
        cv::sqrt(sq / 3.0, sat);
        cv::Mat d = grey - 0.5;
        cv::exp(d.mul(d) / -0.08, wellExposed);
    };
    state.counters["x mertens weights"] = tessaro_bench::bestOfThreeMs(ours) / tessaro_bench::bestOfThreeMs(theirs);
    // Exposure fusion takes 8-bit exposures: a darker, the plain and a brighter copy.
    std::vector<cv::Mat> exposures(3);
    const double gains[3] = {0.5, 1.0, 2.0};
    for (int i = 0; i < 3; ++i)
        f.convertTo(exposures[std::size_t(i)], CV_8UC3, 255.0 * gains[i]);
    cv::Ptr<cv::MergeMertens> merge = cv::createMergeMertens();
    cv::Mat fused;
    // Three of our maps (one per exposure) beside the library's whole fusion.
    state.counters["x mertens process"] = tessaro_bench::bestOfThreeMs([&] {
        for (int i = 0; i < 3; ++i)
            runOurs(kKeys[1], img, *entropy);
    }) / tessaro_bench::bestOfThreeMs([&] { merge->process(exposures, fused); });
}
BENCHMARK(BM_MertensWeights)->ArgNames({"size", "threads"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

const bool kRegistered = [] {
    for (int i = 0; i < int(std::size(kKeys)); ++i) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_Weight/") + kKeys[i].key).c_str(), BM_Weight, i);
        b->ArgNames({"size", "threads", "p0x100"})->Unit(benchmark::kMillisecond)->UseRealTime();
        if (hasWindow(kKeys[i].kind))
            b->ArgsProduct({{0, 1}, {1, 0}, {10, 50, 100}});
        else
            b->ArgsProduct({{0, 1}, {1, 0}, {10}});
    }
    return true;
}();

} // namespace
