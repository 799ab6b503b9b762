// HSL with moved sliders and AdjustHSL near a target colour, beside OpenCV's RGB -> HSV -> RGB on CV_32FC3 (after
// one conversion from 16 bits, outside the timing) at the same thread count (target for HSL: within 2x).
// Images: 6000 x 4000 RGB48 and its 1224 x 816 preview. Arguments: image (0 = 24 MP, 1 = preview), threads
// (0 = all). Reports megapixels per second ("MP/s") and, with OpenCV, our time over OpenCV's best of three
// ("x opencv"). Real time: the work runs on pool threads.

#include "dispatch.h"
#include "driver_frame.h"
#include "hsv_tools.h"
#include "mp_params.h"
#include "mp_state.h"
#include "neighbourhood.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

constexpr auto useThreads = tessaro_bench::useFamilyThreads<MP_RegisterNeighbourhoodFamily>;

void makeSource(const Size& s, std::vector<unsigned short>& v)
{
    v.resize(std::size_t(s.width) * std::size_t(s.height) * 3);
    std::uint32_t seed = 99u;
    for (std::size_t i = 0; i < v.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::size_t px = i / 3;
        const float f = float(px % std::size_t(s.width)) / float(s.width);
        v[i] = static_cast<unsigned short>((0.2f + 0.6f * f * float(1 + i % 3) / 3.0f) * 65535.0f + float(seed >> 24));
    }
}

const std::vector<unsigned short>& source(int sizeIndex) { return tessaro_bench::sourceImage(sizeIndex, makeSource); }

std::unique_ptr<MP_Params> hslRecord(bool adjust)
{
    auto p = tessaro_bench::plainRecord(1.0f);
    p->p[0][0] = 0.6f;
    p->p[1][0] = 0.55f;
    p->p[2][0] = 0.45f;
    if (adjust) {
        p->p[3][0] = 0.5f;
        p->p[4][2] = 0.9f;
        p->p[4][3] = 0.4f;
        p->p[4][4] = 0.2f;
        p->p[5][1] = 100.0f;
    } else {
        for (int i = 0; i < 6; ++i) p->p[3][2 * i] = 0.2f * float(i), p->p[3][2 * i + 1] = 1.0f;
        p->p[4][1] = 100.0f;
    }
    return p;
}

void run(benchmark::State& state, MP_DriverFn driver, bool adjust)
{
    const int sizeIndex = int(state.range(0));
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = hslRecord(adjust);
#ifdef TESSARO_HAVE_OPENCV
    cv::Mat in32, hsv, back;
    cv::Mat(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(src.data())).convertTo(in32, CV_32FC3, 1.0 / 65535.0);
    const double reference = tessaro_bench::bestOfThreeMs([&] {
        cv::cvtColor(in32, hsv, cv::COLOR_RGB2HSV);
        cv::cvtColor(hsv, back, cv::COLOR_HSV2RGB);
        benchmark::ClobberMemory();
    });
#endif
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double megapixels = double(s.width) * double(s.height) / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate);
#ifdef TESSARO_HAVE_OPENCV
    if (state.iterations() > 0 && reference > 0.0)
        state.counters["x opencv"] = total / double(state.iterations()) / reference;
#else
    (void)total;
#endif
}

void BM_HSLMoved(benchmark::State& state) { run(state, MP_MT_calcPixelHSL, false); }
void BM_AdjustHSLNearTarget(benchmark::State& state) { run(state, MP_MT_calcPixelAdjustHSL, true); }

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "image", "threads", {1, 0});
}

}   // namespace

BENCHMARK(BM_HSLMoved)->Apply(sizesAndThreads);
BENCHMARK(BM_AdjustHSLNearTarget)->Apply(sizesAndThreads);
