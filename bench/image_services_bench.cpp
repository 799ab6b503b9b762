// Image services on a 6000 x 4000 RGB48 image and a 2048 x 1400 preview: box blurs at radius 1, 10 and
// 100 (the cost per sample should not grow with the radius), the scaler's area average and bilinear
// paths, and the display conversions. When OpenCV is found, the nearest OpenCV operation runs on the
// same image in the same process with the same thread count: cv::blur (BORDER_REPLICATE), cv::resize
// (INTER_AREA / INTER_LINEAR) and convertTo + cvtColor; the display conversions also run against a plain
// memory copy of their source.
//
// Last argument of every benchmark: threads (0 = all: QThread::idealThreadCount()). The engine is
// initialised with that count and the global pool sized to it, as start-up does.

#include "blur_family.h"
#include "display_conversion.h"
#include "mp_state.h"
#include "resampling.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kFullWidth = 6000, kFullHeight = 4000;
constexpr int kPreviewWidth = 2048, kPreviewHeight = 1400;

using tessaro_bench::threadsFor;

// Each case calls this before reaching its buffers, so the engine and the pool run at that case's
// thread count. Note that threadsFor is called again when reporting, so that it can turn 0 into
// the real count.
void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_UI_SetShowLimits(0);
}

// Smooth content with some texture, written once so every page is mapped before a timed loop.
template <class T>
std::vector<T>& sharedImage(int width, int height, int channels, int slot = 0)
{
    // Buffers live until the process exits and are shared by every case that asks for the same
    // key. The slot separates buffers of equal shape, such as a source (slot 0) from its
    // destination (slot 1).
    static std::map<std::tuple<int, int, int, int>, std::unique_ptr<std::vector<T>>> images;
    // On first lookup, operator[] inserts a null pointer, so the check below fills each key
    // exactly once.
    auto& img = images[{width, height, channels, slot}];
    if (!img) {
        img = std::make_unique<std::vector<T>>(std::size_t(width) * height * channels);
        std::vector<T>& v = *img;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    // Unsigned multiplication wraps mod 2^32, which gives well-defined per-sample
                    // noise. Bits 20 to 29 of h add 0 to 1023 on top of the slow ramp.
                    const unsigned h = (unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u) ^ unsigned(c) * 97u;
                    // s lies in 0 to 33790 (0x7FFF plus 0x3FF). Float stores s / 65535, which is
                    // at most about 0.516. Short stores s - 16384, which is -16384 to 17406.
                    const unsigned s = (unsigned(x * 7 + y * 3 + c * 1000) & 0x7FFF) + ((h >> 20) & 0x3FF);
                    // if constexpr picks the conversion at compile time, so each element type
                    // compiles only its own branch.
                    if constexpr (std::is_same_v<T, float>) v[(std::size_t(y) * width + x) * channels + c] = s / 65535.0f;
                    else if constexpr (std::is_same_v<T, short>) v[(std::size_t(y) * width + x) * channels + c] = short(s - 16384);
                    else v[(std::size_t(y) * width + x) * channels + c] = T(s * 2);
                }
    }
    return *img;
}

template <class T>
void setBytes(benchmark::State& state, std::size_t samples, int threads)
{
    // Counts one read and one write of every sample. For example, full RGB48 has 72,000,000
    // samples × 2 bytes × 2, giving 288 MB per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * samples * sizeof(T)));   // read + write
    state.counters["threads"] = double(threads);
}

// ---- Box blurs --------------------------------------------------------------------------------------------

enum class Side { Ours, OpenCv };

// range(0) is the radius and range(1) is the thread argument. The same source and slot-1
// destination serve both sides, so they touch identical memory.
void BM_BoxBlurRGB48(benchmark::State& state, Side side)
{
    const int radius = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    const auto& src = sharedImage<unsigned short>(kFullWidth, kFullHeight, 3);
    auto& dst = sharedImage<unsigned short>(kFullWidth, kFullHeight, 3, 1);
#ifdef TESSARO_HAVE_OPENCV
    // These Mats wrap the shared vectors without copying. const_cast is needed only because the
    // Mat constructor takes a non-const pointer; blur reads cvSrc and writes cvDst.
    const cv::Mat cvSrc(kFullHeight, kFullWidth, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat cvDst(kFullHeight, kFullWidth, CV_16UC3, dst.data());
#endif
    for (auto _ : state) {
        if (side == Side::Ours) {
            MP_MT_BoxBlurRGB48(radius, 1, kFullWidth, kFullHeight, src.data(), dst.data(), 6, 6);
        } else {
#ifdef TESSARO_HAVE_OPENCV
            // A radius r gives a (2r + 1)-square kernel. For example, radius 100 gives 201 × 201.
            // BORDER_REPLICATE extends the edge pixels.
            cv::blur(cvSrc, cvDst, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
#endif
        }
        // Makes the destination writes observable, so the compiler cannot drop the call as dead
        // work.
        benchmark::ClobberMemory();
    }
    setBytes<unsigned short>(state, src.size(), threadsFor(state.range(1)));
}

// A single-channel short image of 24,000,000 samples, blurred through the same two paths.
void BM_BlurShortBufferKernelSize(benchmark::State& state, Side side)
{
    const int radius = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    const auto& src = sharedImage<short>(kFullWidth, kFullHeight, 1);
    auto& dst = sharedImage<short>(kFullWidth, kFullHeight, 1, 1);
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat cvSrc(kFullHeight, kFullWidth, CV_16SC1, const_cast<short*>(src.data()));
    cv::Mat cvDst(kFullHeight, kFullWidth, CV_16SC1, dst.data());
#endif
    for (auto _ : state) {
        if (side == Side::Ours) {
            MP_MT_BlurShortBufferKernelSize(radius, 1, kFullWidth, kFullHeight, src.data(), dst.data(), 2, 2);
        } else {
#ifdef TESSARO_HAVE_OPENCV
            cv::blur(cvSrc, cvDst, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
#endif
        }
        benchmark::ClobberMemory();
    }
    setBytes<short>(state, src.size(), threadsFor(state.range(1)));
}

// A three-channel float image, blurred through the same two paths.
void BM_BlurFloatBuffer(benchmark::State& state, Side side)
{
    const int radius = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    const auto& src = sharedImage<float>(kFullWidth, kFullHeight, 3);
    auto& dst = sharedImage<float>(kFullWidth, kFullHeight, 3, 1);
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat cvSrc(kFullHeight, kFullWidth, CV_32FC3, const_cast<float*>(src.data()));
    cv::Mat cvDst(kFullHeight, kFullWidth, CV_32FC3, dst.data());
#endif
    for (auto _ : state) {
        if (side == Side::Ours) {
            MP_MT_BlurFloatBuffer(radius, 1, kFullWidth, kFullHeight, src.data(), dst.data(), 12, 12);
        } else {
#ifdef TESSARO_HAVE_OPENCV
            cv::blur(cvSrc, cvDst, cv::Size(2 * radius + 1, 2 * radius + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
#endif
        }
        benchmark::ClobberMemory();
    }
    setBytes<float>(state, src.size(), threadsFor(state.range(1)));
}

// ---- Scaling --------------------------------------------------------------------------------------------

// 6000 x 4000 -> 1224 x 816 (both steps about 4.9: area average) or x 1.5 (bilinear).
void BM_ScaleRGB48(benchmark::State& state, Side side, bool area)
{
    useThreads(threadsFor(state.range(0)));
    // In area mode, 6000 / 1224 and 4000 / 816 both come to about 4.90. In bilinear mode the
    // target is 9000 × 6000.
    const int tw = area ? 1224 : kFullWidth * 3 / 2, th = area ? 816 : kFullHeight * 3 / 2;
    const auto& src = sharedImage<unsigned short>(kFullWidth, kFullHeight, 3);
    // The destination is keyed by its own size, so it does not collide with the full-size slot-1
    // blur destination.
    auto& dst = sharedImage<unsigned short>(tw, th, 3, 1);
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat cvSrc(kFullHeight, kFullWidth, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat cvDst(th, tw, CV_16UC3, dst.data());
#endif
    auto ours = [&] {
        // DoNotOptimize keeps the scaler's return value alive, so the call is not elided.
        benchmark::DoNotOptimize(
            MP_MT_ScaleRGB48(tw, th, tw, kFullWidth, kFullHeight, 0, 0, kFullWidth, kFullHeight, src.data(), dst.data()));
    };
#ifdef TESSARO_HAVE_OPENCV
    auto opencv = [&] { cv::resize(cvSrc, cvDst, cv::Size(tw, th), 0, 0, area ? cv::INTER_AREA : cv::INTER_LINEAR); };
    // Our scaler's time as a multiple of OpenCV's best of three at the same thread count (below 1: faster).
    const double yardstick = side == Side::Ours ? tessaro_bench::bestOfThreeMs(opencv) : 0.0;
#endif
    // The loop keeps its own wall-clock total, because the library's measured time is not readable
    // inside the case.
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (side == Side::Ours) {
            ours();
        } else {
#ifdef TESSARO_HAVE_OPENCV
            opencv();
#endif
        }
        benchmark::ClobberMemory();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Bytes are (source + destination samples) × 2 bytes. For area mode: (72,000,000 + 2,996,352)
    // × 2 ≈ 150 MB per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t((src.size() + dst.size()) * 2));
    state.counters["threads"] = double(threadsFor(state.range(0)));
#ifdef TESSARO_HAVE_OPENCV
    // Guards against a missing yardstick and a zero-iteration run before dividing.
    if (side == Side::Ours && yardstick > 0.0 && state.iterations() > 0)
        state.counters["x opencv"] = totalMs / double(state.iterations()) / yardstick;
#endif
}

// ---- Display conversion -----------------------------------------------------------------------------------

enum class Display { Argb, Preview, PreviewGamma, OpenCv, MemCopy };

void BM_Display(benchmark::State& state, Display what)
{
    useThreads(threadsFor(state.range(0)));
    const int w = kPreviewWidth, h = kPreviewHeight;
    const auto& src = sharedImage<unsigned short>(w, h, 3);
    // One unsigned int per pixel, in slot 1, receives every conversion's output, including
    // OpenCV's through cvWords.
    auto& words = sharedImage<unsigned int>(w, h, 1, 1);
    // Slot 2 holds a separate destination for the plain copy, so the copy never overwrites the
    // source.
    auto& copy = sharedImage<unsigned short>(w, h, 3, 2);
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat cvSrc(h, w, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat cvBytes(h, w, CV_8UC3);
    // Views the same 32-bit words as four bytes per pixel, so cvtColor writes straight into the
    // shared output buffer.
    cv::Mat cvWords(h, w, CV_8UC4, words.data());
#endif
    for (auto _ : state) {
        switch (what) {
        case Display::Argb: MP_MT_ConvertRGB48toARGB8888(w, h, src.data(), words.data()); break;
        case Display::Preview:
        case Display::PreviewGamma:
            // Preview and PreviewGamma share this call and differ only in the final flag.
            MP_UI_RenderExposurePreview(w, h, w, w, h, 0, 0, w, h, src.data(), words.data(),
                                        what == Display::PreviewGamma);
            break;
        case Display::OpenCv:
#ifdef TESSARO_HAVE_OPENCV
            // Scaling by 1/256 maps 16-bit to 8-bit: 512 becomes 2, and 65535 gives 255.996, which
            // saturates to 255. The 8-bit intermediate is allocated once, outside the loop.
            cvSrc.convertTo(cvBytes, CV_8UC3, 1.0 / 256.0);
            // Expands three channels to four with channel reordering, writing into the wrapped
            // word buffer.
            cv::cvtColor(cvBytes, cvWords, cv::COLOR_RGB2BGRA);
#endif
            break;
        // Copies 2048 × 1400 × 3 × 2 = 17,203,200 bytes, the floor for any pass over this source.
        case Display::MemCopy: std::memcpy(copy.data(), src.data(), src.size() * sizeof(unsigned short)); break;
        }
        benchmark::ClobberMemory();
    }
    // Reports pixels rather than bytes, 2,867,200 per iteration, because each display path reads
    // and writes different widths.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(w) * h);
    state.counters["threads"] = double(threadsFor(state.range(0)));
}

void blurArgs(benchmark::internal::Benchmark* b)
{
    // Gives 12 cases: 4 thread values × 3 radii. The argument order {radius, threads} matches
    // range(0) and range(1) in the blur cases.
    for (int64_t threads : {1, 2, 4, 0})
        for (int64_t radius : {1, 10, 100}) b->Args({radius, threads});
}

void threadArgs(benchmark::internal::Benchmark* b)
{
    // The thread count is the only argument, so it is range(0) in the scaling and display cases.
    for (int64_t threads : {1, 2, 4, 0}) b->Args({threads});
}

}  // namespace

// Real time: the work runs on pool threads, so the main thread's CPU time would flatter us.
#define TESSARO_IMAGE_BENCH(...) BENCHMARK_CAPTURE(__VA_ARGS__)->UseRealTime()->Unit(benchmark::kMillisecond)

// The cases for this engine are always registered. The OpenCV counterparts below exist only when
// OpenCV is compiled in.
TESSARO_IMAGE_BENCH(BM_BoxBlurRGB48, ours, Side::Ours)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_BlurShortBufferKernelSize, ours, Side::Ours)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_BlurFloatBuffer, ours, Side::Ours)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_ScaleRGB48, area_ours, Side::Ours, true)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_ScaleRGB48, bilinear_ours, Side::Ours, false)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_Display, argb_ours, Display::Argb)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_Display, preview_ours, Display::Preview)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_Display, preview_gamma_ours, Display::PreviewGamma)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_Display, memcpy_source, Display::MemCopy)->Apply(threadArgs);
#ifdef TESSARO_HAVE_OPENCV
TESSARO_IMAGE_BENCH(BM_BoxBlurRGB48, opencv, Side::OpenCv)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_BlurShortBufferKernelSize, opencv, Side::OpenCv)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_BlurFloatBuffer, opencv, Side::OpenCv)->Apply(blurArgs);
TESSARO_IMAGE_BENCH(BM_ScaleRGB48, area_opencv, Side::OpenCv, true)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_ScaleRGB48, bilinear_opencv, Side::OpenCv, false)->Apply(threadArgs);
TESSARO_IMAGE_BENCH(BM_Display, convert_cvtcolor_opencv, Display::OpenCv)->Apply(threadArgs);
#endif
