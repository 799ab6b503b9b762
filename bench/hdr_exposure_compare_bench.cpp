// Exposure comparison on the 24-megapixel image (6000 x 4000 RGB48) and its 1-megapixel preview
// (1224 x 816): the class-bitmap builders (on the calling thread and in a task group), the global and local
// three-class bitmaps, the orientation check, blur plus comparison, the luminance map over 32 bands, the
// exposure gamma and gain, the weight-map blur and the de-ghost detector on the preview.
//
// Arguments: size (0 = 24 MP, 1 = 1 MP) and threads (0 = all). Every case makes one untimed run first.
// With OpenCV found, the nearest OpenCV operation runs on the same data in the same process with the same
// threads, and the case reports our time as a multiple of its best of three ("x opencv", below 1: we are
// faster); the per-value re-exposures report a multiple of a memcpy of the image ("x memcpy").

#include "hdr.h"
#include "mp_params.h"
#include "mp_state.h"

#include "bench_support.h"

#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#endif

namespace {

using tessaro_bench::threadsFor;

using Size = tessaro_bench::ImageSize;

using Image = std::vector<unsigned short>;
using Bitmap = std::vector<unsigned char>;

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_UI_SetLuminanceWeights(0.3333f, 0.3334f, 0.3333f);
    MP_UI_SetDeGhostLocal(1);
}

// Smooth content with texture, made once per size and slot so every page is mapped before a timed loop.
Image& sharedImage(int width, int height, int slot = 0)
{
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Image>> images;
    auto& img = images[{width, height, slot}];
    if (!img) {
        img = std::make_unique<Image>(std::size_t(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const unsigned h = (unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u) ^ unsigned(c + slot) * 97u;
                    const unsigned s = (unsigned(x * 7 + y * 3 + c * 1000) & 0x7FFF) + ((h >> 20) & 0x3FF);
                    (*img)[(std::size_t(y) * width + x) * 3 + std::size_t(c)] = static_cast<unsigned short>(s * 2);
                }
    }
    return *img;
}

// The four-class bitmap of the shared image (slot 0) or of its second slot.
Bitmap& sharedBitmap(int width, int height, int slot = 0)
{
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Bitmap>> bitmaps;
    auto& b = bitmaps[{width, height, slot}];
    if (!b) {
        b = std::make_unique<Bitmap>(std::size_t(width) * height);
        MP_CreateMTB4(-1, sharedImage(width, height, slot).data(), b->data(), width, height, nullptr, nullptr, nullptr);
    }
    return *b;
}

// Times `ours` (after one untimed run); with a yardstick, reports the mean time as a multiple of the
// yardstick's best of three under `counter`.
template <class Ours, class Yardstick>
void timeAgainst(benchmark::State& state, const char* counter, Ours&& ours, Yardstick&& yardstick, bool haveYardstick)
{
    ours();
    const double reference = haveYardstick ? tessaro_bench::bestOfThreeMs(yardstick) : 0.0;
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ours();
        benchmark::ClobberMemory();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (reference > 0.0 && state.iterations() > 0)
        state.counters[counter] = totalMs / double(state.iterations()) / reference;
}

void reportPixels(benchmark::State& state, const Size& s, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

#ifdef TESSARO_HAVE_OPENCV
constexpr bool kOpenCv = true;
#else
constexpr bool kOpenCv = false;
#endif
#ifdef HDR_BENCH_OPENCV_PHOTO
constexpr bool kOpenCvPhoto = true;
#else
constexpr bool kOpenCvPhoto = false;
#endif

// ---- Class bitmaps ------------------------------------------------------------------------------------

enum class Builder { Four, Six, Global, Local };

void BM_ClassBitmap(benchmark::State& state, Builder builder)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    const int group = int(state.range(2));
    useThreads(threads);
    const Image& img = sharedImage(s.width, s.height);
    Bitmap dst(std::size_t(s.width) * s.height);
    auto ours = [&] {
        switch (builder) {
        case Builder::Four: MP_CreateMTB4(group, img.data(), dst.data(), s.width, s.height, nullptr, nullptr, nullptr); break;
        case Builder::Six: MP_CreateMTB6(group, img.data(), dst.data(), s.width, s.height, nullptr, nullptr, nullptr); break;
        case Builder::Global: MP_CalcMTBThresholds(img.data(), dst.data(), s.width, s.height, nullptr, nullptr); break;
        case Builder::Local: MP_CalcMTBThresholdsLocal(img.data(), dst.data(), s.width, s.height, nullptr, nullptr); break;
        }
    };
#ifdef HDR_BENCH_OPENCV_PHOTO
    // The library's threshold and exclusion bitmaps from the same image in 8 bits per channel: its grey
    // conversion and both bitmaps, as its own alignment computes them.
    cv::Mat img8;
    cv::Mat(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(img.data())).convertTo(img8, CV_8UC3, 1.0 / 256.0);
    cv::Ptr<cv::AlignMTB> align = cv::createAlignMTB();
    cv::Mat grey, tb, eb;
    auto opencv = [&] {
        cv::cvtColor(img8, grey, cv::COLOR_RGB2GRAY);
        align->computeBitmaps(grey, tb, eb);
    };
#else
    auto opencv = [] {};
#endif
    timeAgainst(state, "x opencv", ours, opencv, kOpenCvPhoto && builder != Builder::Local);
    reportPixels(state, s, threads);
}
BENCHMARK_CAPTURE(BM_ClassBitmap, four, Builder::Four)
    ->ArgNames({"size", "threads", "group"})
    ->ArgsProduct({{0, 1}, {1, 0}, {-1, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ClassBitmap, six, Builder::Six)
    ->ArgNames({"size", "threads", "group"})
    ->ArgsProduct({{0, 1}, {1, 0}, {-1, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ClassBitmap, global_three_class, Builder::Global)
    ->ArgNames({"size", "threads", "group"})
    ->ArgsProduct({{0, 1}, {1}, {-1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ClassBitmap, local_three_class, Builder::Local)
    ->ArgNames({"size", "threads", "group"})
    ->ArgsProduct({{0, 1}, {1}, {-1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- Orientation check, blur and comparison -----------------------------------------------------------

void BM_OrientationCheck(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const Bitmap& a = sharedBitmap(s.width, s.height);
    const Bitmap& b = sharedBitmap(s.width, s.height, 1);
    float same = 0, rotated = 0;
    auto ours = [&] { MP_MT_CompareBitmapSymmetry(a.data(), b.data(), s.width, s.height, &same, &rotated); };
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat ma(s.height, s.width, CV_8UC1, const_cast<unsigned char*>(a.data()));
    const cv::Mat mb(s.height, s.width, CV_8UC1, const_cast<unsigned char*>(b.data()));
    cv::Mat turned, equal;
    int counts[2] = {};
    auto opencv = [&] {
        cv::flip(ma, turned, -1);
        cv::compare(mb, ma, equal, cv::CMP_EQ);
        counts[0] = cv::countNonZero(equal);
        cv::compare(mb, turned, equal, cv::CMP_EQ);
        counts[1] = cv::countNonZero(equal);
    };
#else
    auto opencv = [] {};
#endif
    timeAgainst(state, "x opencv", ours, opencv, kOpenCv);
    benchmark::DoNotOptimize(same);
    reportPixels(state, s, threads);
}
BENCHMARK(BM_OrientationCheck)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BlurAndCompare(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    const int group = int(state.range(2));
    useThreads(threads);
    const Bitmap& reference = sharedBitmap(s.width, s.height);
    Bitmap bitmap = sharedBitmap(s.width, s.height, 1), scratch(bitmap.size());
    float score = 0;
    // Blurring in place again and again: the work does not depend on the values.
    auto ours = [&] {
        MP_BlurMTB(group, 2, s.width, s.height, bitmap.data(), scratch.data());
        score = MP_CompareMTB(reference.data(), bitmap.data(), s.width, s.height);
    };
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat mr(s.height, s.width, CV_8UC1, const_cast<unsigned char*>(reference.data()));
    cv::Mat mb = cv::Mat(s.height, s.width, CV_8UC1, const_cast<unsigned char*>(sharedBitmap(s.width, s.height, 1).data())).clone();
    cv::Mat blurred, equal;
    int count = 0;
    auto opencv = [&] {
        cv::blur(mb, blurred, cv::Size(4, 4), cv::Point(1, 1), cv::BORDER_REPLICATE);
        cv::compare(mr, blurred, equal, cv::CMP_EQ);
        count = cv::countNonZero(equal);
    };
#else
    auto opencv = [] {};
#endif
    timeAgainst(state, "x opencv", ours, opencv, kOpenCv);
    benchmark::DoNotOptimize(score);
    reportPixels(state, s, threads);
}
BENCHMARK(BM_BlurAndCompare)
    ->ArgNames({"size", "threads", "group"})
    ->ArgsProduct({{0, 1}, {1, 0}, {-1, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- Luminance map ------------------------------------------------------------------------------------

void BM_LuminanceMap(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const Image& img = sharedImage(s.width, s.height);
    Image& out = sharedImage(s.width, s.height, 2);
    const unsigned short* images[1] = {img.data()};
    MP_LuminanceMapRecord rec;
    rec.width = s.width;
    rec.height = s.height;
    rec.images = images;
    rec.imageCount = 1;
    rec.output = out.data();
    // 32 row bands as pool tasks, as the exposure series runs them.
    auto ours = [&] {
        for (int i = 0; i < 32; ++i) {
            const int first = i * s.height / 32, end = (i + 1) * s.height / 32;
            QThreadPool::globalInstance()->start([&rec, first, end] { MP_CalcLuminanceMapRows(&rec, first, end); });
        }
        QThreadPool::globalInstance()->waitForDone();
    };
#ifdef TESSARO_HAVE_OPENCV
    // The library's colour map on the 8-bit channel mean.
    cv::Mat mean8(s.height, s.width, CV_8UC1);
    for (std::size_t i = 0; i < std::size_t(s.width) * s.height; ++i)
        mean8.data[i] = static_cast<unsigned char>(((unsigned(img[i * 3]) + img[i * 3 + 1] + img[i * 3 + 2]) / 3) >> 8);
    cv::Mat coloured;
    auto opencv = [&] { cv::applyColorMap(mean8, coloured, cv::COLORMAP_JET); };
#else
    auto opencv = [] {};
#endif
    timeAgainst(state, "x opencv", ours, opencv, kOpenCv);
    reportPixels(state, s, threads);
}
BENCHMARK(BM_LuminanceMap)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- Exposure gamma and gain --------------------------------------------------------------------------

void BM_ReExpose(benchmark::State& state, bool gamma)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    useThreads(1);
    Image& img = sharedImage(s.width, s.height, 3);
    Image& copy = sharedImage(s.width, s.height, 4);
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.45f;   // a slight darkening: gain 1 / 2, gamma just above 1
    auto ours = [&] {
        if (gamma)
            MP_ApplyExposureGamma(s.width, s.height, img.data(), copy.data(), 6, 6, p.get());
        else
            MP_ApplyExposureGain(s.width, s.height, img.data(), copy.data(), 6, 6, p.get());
    };
    auto copyImage = [&] { std::memcpy(copy.data(), img.data(), img.size() * sizeof(unsigned short)); };
    timeAgainst(state, "x memcpy", ours, copyImage, true);
    reportPixels(state, s, 1);
}
BENCHMARK_CAPTURE(BM_ReExpose, gamma, true)->ArgNames({"size"})->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReExpose, gain, false)->ArgNames({"size"})->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Weight-map blur against the library's box filter -------------------------------------------------

void BM_WeightMapBlurAgainstOpenCv(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int radius = int(state.range(1));
    useThreads(1);   // the blur runs on the calling thread by design: the single-thread comparison
    std::vector<unsigned short> src(std::size_t(s.width) * s.height), dst(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = float(radius);
    p->p[1][0] = 1.0f;
    auto ours = [&] { MP_MT_calcPixelHDRlinBlurHorVer(s.width, s.height, src.data(), dst.data(), 0, 2, p.get()); };
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat ms(s.height, s.width, CV_16UC1, src.data());
    cv::Mat md(s.height, s.width, CV_16UC1, dst.data());
    // The window x - r + 1 .. x + r: ksize 2r with the anchor at r - 1.
    auto opencv = [&] {
        cv::blur(ms, md, cv::Size(2 * radius, 2 * radius), cv::Point(radius - 1, radius - 1), cv::BORDER_REPLICATE);
    };
#else
    auto opencv = [] {};
#endif
    timeAgainst(state, "x opencv", ours, opencv, kOpenCv);
    reportPixels(state, s, 1);
}
BENCHMARK(BM_WeightMapBlurAgainstOpenCv)
    ->ArgNames({"size", "radius"})
    ->ArgsProduct({{0, 1}, {4, 32}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- De-ghost detection on the preview ----------------------------------------------------------------

void BM_DeGhostDetect(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[1];
    const Size full = tessaro_bench::kImageSizes[0];
    useThreads(1);
    MP_UI_SetPreviewScalingFactor(float(s.width) / float(full.width));
    const Image& reference = sharedImage(s.width, s.height);
    const Image& exposure = sharedImage(s.width, s.height, 1);
    Bitmap referenceBitmap(std::size_t(s.width) * s.height);
    MP_CalcMTBThresholdsLocal(reference.data(), referenceBitmap.data(), s.width, s.height, nullptr, nullptr);
    std::vector<short> previewMap(std::size_t(s.width) * s.height), fullMap(std::size_t(full.width) * full.height);
    auto ours = [&] {
        MP_DeGhostDetect(s.width, s.height, full.width, full.height, exposure.data(), referenceBitmap.data(),
                         previewMap.data(), fullMap.data(), 0.5f);
    };
    // The detector always prints its line; the timing includes it, as it does in the series.
    timeAgainst(state, "", ours, [] {}, false);
    reportPixels(state, s, 1);
}
BENCHMARK(BM_DeGhostDetect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
