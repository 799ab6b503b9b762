// Per-pixel colour operators on a 6000 x 4000 RGB48 image (24 megapixels, 144 MB) of natural-looking
// content (soft colour gradients, a sky-like band, fine texture), read against a copy of the same buffer
// at the same thread count:
//   ColorFilter, ColorIntensity (tables built per run), ColorTint, RedEyes, plain path: within 3x of the copy
//   the same four on the masked path (opacity 99 %, four geometry sets): reported beside, no target
//   Greyscale at its defaults: within 3x of OpenCV's cvtColor(RGB2GRAY) on the same CV_16UC3 pixels,
//   with OpenCV's thread count set alike (ours computes hue and saturation per pixel)
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). The engine is initialised with that
// count and the global pool sized to it. Every case reports megapixels per second ("MP/s"). Real time:
// the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "mp_params.h"
#include "mp_state.h"
#include "tonal/colour_ops.h"
#include "tonal/tint_redeye.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Made once, outside the timed loops; every page written so none is first touched while timed.
struct Images {
    std::vector<unsigned short> src, dst;
    Images() : src(std::size_t(kWidth) * kHeight * 3), dst(src.size())
    {
        for (int y = 0; y < kHeight; ++y) {
            const double fy = double(y) / kHeight;
            for (int x = 0; x < kWidth; ++x) {
                const double fx = double(x) / kWidth;
                const double texture = 0.04 * std::sin(x * 0.37 + y * 0.11) * std::sin(y * 0.23);
                double r, g, b;
                if (fy < 0.35) {   // sky: blue, brighter towards the horizon
                    r = 0.35 + 0.4 * fy;
                    g = 0.55 + 0.4 * fy;
                    b = 0.9;
                } else {           // land: greens and browns with soft variation
                    r = 0.35 + 0.25 * std::sin(fx * 7.0 + fy * 3.0);
                    g = 0.45 + 0.2 * std::cos(fx * 5.0 - fy * 4.0);
                    b = 0.2 + 0.1 * std::sin(fx * 11.0);
                }
                const double v[3] = {r + texture, g + texture, b + texture};
                unsigned short* p = &src[(std::size_t(y) * kWidth + x) * 3];
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<unsigned short>(std::fmin(1.0, std::fmax(0.0, v[k])) * 65535.0);
            }
        }
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images()
{
    static Images img;
    return img;
}

// The record the chain builds; `masked` adds opacity 99 % and four geometry sets.
std::unique_ptr<MP_Params> record(int comboRow, bool masked)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    p->p[comboRow][1] = masked ? 99.0f : 100.0f;
    if (masked) {
        for (int s = 0; s < 4; ++s) {
            float* g = &p->p[comboRow + 1][8 * s];
            const float set[8] = {1.0f, 0.2f, 0.25f, 0.3f, 0.5f, 1.0f, 0.2f + 0.2f * s, 0.3f + 0.1f * s};
            std::memcpy(g, set, sizeof set);
        }
    }
    return p;
}

void flatCurve(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = 1.0f;
    }
}

void finish(benchmark::State& state, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images().src.size() * sizeof(unsigned short)) * 2);
}

// The baseline: the buffer copied in one band per thread.
void BM_ColourCopyBaseline(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    Images& img = images();
    std::vector<int> bands(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
        bands[static_cast<std::size_t>(i)] = i;
    const std::size_t total = img.src.size();
    for (auto _ : state) {
        QtConcurrent::blockingMap(bands, [&](int band) {
            const std::size_t begin = total * std::size_t(band) / std::size_t(threads);
            const std::size_t end = total * std::size_t(band + 1) / std::size_t(threads);
            std::memcpy(img.dst.data() + begin, img.src.data() + begin, (end - begin) * sizeof(unsigned short));
        });
        benchmark::ClobberMemory();
    }
    finish(state, threads);
}

enum class Op { Filter, Intensity, Tint, RedEyes, Greyscale };

void BM_ColourOperator(benchmark::State& state, Op op, bool masked)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    Images& img = images();
    std::unique_ptr<MP_Params> p;
    switch (op) {
    case Op::Filter:
        p = record(3, masked);
        p->p[1][0] = 0.30f;
        break;
    case Op::Intensity:
        p = record(2, masked);
        p->p[0][0] = 0.5625f;
        flatCurve(*p, 1);
        break;
    case Op::Tint:
        p = record(2, masked);
        p->p[0][0] = 0.1f;
        flatCurve(*p, 1);
        break;
    case Op::RedEyes:
        p = record(1, masked);
        p->p[0][0] = 0.5f;
        break;
    case Op::Greyscale:
        p = record(6, masked);
        for (int k = 0; k < 6; ++k)
            p->p[k][0] = 0.5f;
        break;
    }
    for (auto _ : state) {
        // Into the second buffer: the source stays the same image in every iteration.
        unsigned short* s = img.src.data();
        unsigned short* d = img.dst.data();
        switch (op) {
        case Op::Filter: MP_MT_calcPixelColorFilter(kWidth, kHeight, s, d, 6, 6, p.get()); break;
        case Op::Intensity: MP_MT_calcPixelColorIntensity(kWidth, kHeight, s, d, 6, 6, p.get()); break;
        case Op::Tint: MP_MT_calcPixelColorTint(kWidth, kHeight, s, d, 6, 6, p.get()); break;
        case Op::RedEyes: MP_MT_calcPixelRedEyes(kWidth, kHeight, s, d, 6, 6, p.get()); break;
        case Op::Greyscale: MP_MT_calcPixelGreyscale(kWidth, kHeight, s, d, 6, 6, p.get()); break;
        }
        benchmark::ClobberMemory();
    }
    finish(state, threads);
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's grey conversion on a header over the same pixels (one grey plane out, where ours writes RGB48).
void BM_GreyscaleOpenCv(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    Images& img = images();
    const cv::Mat src(kHeight, kWidth, CV_16UC3, img.src.data());
    cv::Mat grey(kHeight, kWidth, CV_16UC1);
    for (auto _ : state) {
        cv::cvtColor(src, grey, cv::COLOR_RGB2GRAY);
        benchmark::ClobberMemory();
    }
    finish(state, threads);
}
BENCHMARK(BM_GreyscaleOpenCv)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_ColourCopyBaseline)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, greyscale, Op::Greyscale, false)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, filter_plain, Op::Filter, false)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, filter_masked, Op::Filter, true)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, intensity_plain, Op::Intensity, false)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, intensity_masked, Op::Intensity, true)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, tint_plain, Op::Tint, false)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, tint_masked, Op::Tint, true)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, redeyes_plain, Op::RedEyes, false)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColourOperator, redeyes_masked, Op::RedEyes, true)
    ->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}   // namespace
