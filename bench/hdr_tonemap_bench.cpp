// The mean-based tone mappers on the 24-megapixel image (6000 x 4000, previewscalingfactor 1) and its
// 1-megapixel preview (1224 x 816, factor 0.204), at one thread and all threads:
//   each of the four keys at the radius 0.5   within 1.5x of cv::TonemapReinhard at 24 MP, 2x at 1 MP
//     (K0 125 at 24 MP, 25 at 1 MP)            ("x_reinhard"; Drago and Mantiuk reported beside it)
//   the 3 x 3 worker (radius 0), 24 MP         at most 0.25x of cv::TonemapDrago ("x_drago")
//   the frame's fixed cost, 1 MP               luminance, tables and the stripes around an empty window
//                                              (the 3 x 3 worker on a radius row of 0 is the nearest run;
//                                              reported, no target)
//   Fattal at its defaults (radius 0.5,        within 1.5x of Reinhard at 24 MP and 2x at 1 MP; at most 0.1x
//     strength 0.65, light compression 0.25)   of Mantiuk at 24 MP (Mantiuk is measured at 1 MP only here:
//                                              at 24 MP it takes tens of seconds, so compare by hand)
//   the intensity tone mapper, radius 0.5      within 1.5x of Reinhard at 24 MP
//   the gradient and sigmoid tone mappers      within 1.5x of Reinhard at 24 MP and 2x at 1 MP
//     at radius 0.5, strength 0.65, light
//     compression 0.25
//   the sigmoid beside gradlum, same image     within 1.1x of gradlum ("x_gradlum": its gain adds an exp)
//   the fixed-exponent Fattal step, flat       no slower than the keyed Fattal driver ("x_fattal")
//     curve as the iterative tone mapping
//     hands it
// The OpenCV tone mappers run on the same image converted to CV_32FC3 outside the timed loop, measured best
// of three in the same process. Every case reports megapixels per second ("MP/s"). Real time: the work runs
// on pool threads. The first run of a case is not timed (it pays the page faults of the scratch block).

#include "dispatch.h"
#include "driver_frame.h"
#include "hdr.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

struct Key {
    const char* key;
    MP_DriverFn driver;
};
const Key kKeys[10] = {
    {"MP_calcPixelTMmeandiff", MP_MT_calcPixelTMmeandiff},
    {"MP_calcPixelTMmeanlog", MP_MT_calcPixelTMmeanlog},
    {"MP_calcPixelTMmeanlin", MP_MT_calcPixelTMmeanlin},
    {"MP_calcPixelTMmeanexp", MP_MT_calcPixelTMmeanexp},
    {"MP_calcPixelTMfattal", MP_MT_calcPixelTMfattal},
    {"MP_calcPixelTMintense", MP_MT_calcPixelTMintense},
    {"MP_calcPixelTMgradlum", MP_MT_calcPixelTMgradlum},
    {"MP_calcPixelTMconstgradlum", MP_MT_calcPixelTMconstgradlum},
    {"MP_calcPixelTMsigmoid", MP_MT_calcPixelTMsigmoid},
    {"MP_calcPixelTMlummeangrad", MP_MT_calcPixelTMlummeangrad},
};
constexpr int kGradlumIndex = 6;
constexpr int kSigmoidIndex = 8;

std::unique_ptr<MP_Params> record(const char* key, const Size& s, float radius, float strength = 0.5f)
{
    auto p = tessaro_bench::plainRecord(s.psf);
    p->kernel_exponent = 2.0f;
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = 0.25f;
    p->p[3][0] = p->p[4][0] = 0.5f;
    for (int i = 0; i < 6; ++i) p->p[5][2 * i] = 0.2f * float(i), p->p[5][2 * i + 1] = 1.0f;
    p->p[6][1] = 100.0f;
    MP_completeKernelParams(key, s.width, s.height, p.get(), nullptr);
    return p;
}

// range(0): size, range(1): key (0..9), range(2): radius row in hundredths, range(3): threads (0 = all).
void BM_TMMean(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const Key& k = kKeys[state.range(1)];
    const float radius = float(state.range(2)) / 100.0f;
    const int threads = tessaro_bench::threadsFor(state.range(3));
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
    const std::vector<unsigned short> src = tessaro_bench::gradientWithNoise(s);
    std::vector<unsigned short> dst(src.size());
    // Fattal and the gradient family at their defaults' strength 0.65, the mean-based keys at 0.5.
    const bool defaultStrength = state.range(1) == 4 || state.range(1) >= kGradlumIndex;
    auto p = record(k.key, s, radius, defaultStrength ? 0.65f : 0.5f);
    auto runOnce = [&] {
        MP_Params local = *p;
        return k.driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &local);
    };
    if (runOnce() != 0) {
        state.SkipWithError("the driver refused its buffers");
        return;
    }
#ifdef HDR_BENCH_OPENCV_PHOTO
    const cv::Mat f = tessaro_bench::asFloat(src, s);
    cv::Mat out;
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOnce(); });
    const double reinhard = tessaro_bench::bestOfThreeMs([&] { cv::createTonemapReinhard()->process(f, out); });
    const double drago = tessaro_bench::bestOfThreeMs([&] { cv::createTonemapDrago()->process(f, out); });
    state.counters["x_reinhard"] = ours / reinhard;
    state.counters["x_drago"] = ours / drago;
    if (state.range(0) == 1) {   // Mantiuk takes tens of seconds at 24 MP: beside the preview only
        const double mantiuk = tessaro_bench::bestOfThreeMs([&] { cv::createTonemapMantiuk()->process(f, out); });
        state.counters["x_mantiuk"] = ours / mantiuk;
    }
#endif
    if (state.range(1) == kSigmoidIndex) {   // the sigmoid's exponential per pixel, against gradlum's gain
        const Key& g = kKeys[kGradlumIndex];
        auto pg = record(g.key, s, radius, 0.65f);
        const double sigmoid = tessaro_bench::bestOfThreeMs([&] { runOnce(); });
        const double gradlum = tessaro_bench::bestOfThreeMs([&] {
            MP_Params local = *pg;
            g.driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &local);
        });
        state.counters["x_gradlum"] = sigmoid / gradlum;
    }
    for (auto _ : state) {
        runOnce();
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    MP_FrameSetThreadCount(0);
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
// The four keys at the default radius, both sizes, one thread and all.
BENCHMARK(BM_TMMean)
    ->ArgNames({"size", "key", "radius", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}, {50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Fattal and the intensity tone mapper at the default radius.
void BM_TMFattalIntense(benchmark::State& state)
{
    BM_TMMean(state);
}
BENCHMARK(BM_TMFattalIntense)
    ->ArgNames({"size", "key", "radius", "threads"})
    ->ArgsProduct({{0, 1}, {4, 5}, {50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The 3 x 3 worker at 24 MP, and the frame's fixed cost on the preview.
BENCHMARK(BM_TMMean)
    ->ArgNames({"size", "key", "radius", "threads"})
    ->ArgsProduct({{0, 1}, {3}, {0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The gradient, constant-gradient, sigmoid and mean-gradient tone mappers at their defaults.
void BM_TMGradient(benchmark::State& state)
{
    BM_TMMean(state);
}
BENCHMARK(BM_TMGradient)
    ->ArgNames({"size", "key", "radius", "threads"})
    ->ArgsProduct({{0, 1}, {6, 7, 8, 9}, {50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The fixed-exponent Fattal step with the flat curve the iterative tone mapping hands it, in place on its
// working image, beside the keyed driver at the same record. range: size, threads (0 = all).
void BM_TMFattalIter(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
    const std::vector<unsigned short> src = tessaro_bench::gradientWithNoise(s);
    std::vector<unsigned short> work = src;
    std::vector<unsigned short> luminance(std::size_t(s.width) * s.height), map(std::size_t(s.width) * s.height * 3);
    auto p = record("MP_calcPixelTMfattal", s, 0.5f, 0.65f);
    for (int i = 0; i < 6; ++i) p->p[5][2 * i + 1] = 0.4f;
    auto step = [&] {
        MP_Params local = *p;
        return MP_MT_calcTMfattalIter(s.width, s.height, work.data(), work.data(), 6, 6, &local, luminance.data(),
                                      map.data());
    };
    if (step() != 0) {
        state.SkipWithError("the step refused its buffers");
        return;
    }
    std::vector<unsigned short> dst(src.size());
    const double keyed = tessaro_bench::bestOfThreeMs([&] {
        MP_Params local = *p;
        MP_MT_calcPixelTMfattal(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &local);
    });
    const double ours = tessaro_bench::bestOfThreeMs([&] { step(); });
    state.counters["x_fattal"] = ours / keyed;
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    MP_FrameSetThreadCount(0);
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TMFattalIter)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
