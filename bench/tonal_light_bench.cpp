// Light/shadow, colour light/shadow, exposure value, shadow/light balance and the channel transforms on a
// 6000 x 4000 RGB48 image (24 megapixels, 144 MB), read against a plain memcpy of the same buffer at the
// same thread count:
//   LightShadow, ColorLightShadow, direct form       within 3x of the copy
//   BalanceShadowLight (sampled histogram + stretch) within 2x
//   ExposureValue (float image written and read)     within 4x
//   RGBTransform without blend                       within 4x
//   WeighedRGB, defaults                             within 8x (three histogram scans, three channel passes)
//   every operator's blended form (opacity 99 %, 4 geometry sets) beside it, no target.
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). The engine is initialised with that
// count and the global pool sized to it. Every case reports megapixels per second ("MP/s"). Real time:
// the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "mp_params.h"
#include "mp_state.h"
#include "tonal/balance.h"
#include "tonal/channel_transform.h"
#include "tonal/exposure_value.h"
#include "tonal/light_shadow.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;

using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Made once, outside the timed loops; every page written so none is first touched while timed.
struct Images {
    std::vector<unsigned short> src, dst;
    Images() : src(std::size_t(kWidth) * kHeight * 3), dst(src.size())
    {
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images()
{
    static Images img;
    return img;
}

// The operator's record at its list defaults: sliders in rows 0.., combo row `comboRow` (opacity 100 %).
// Blended: opacity 99 % and four soft ellipses in the geometry row.
std::unique_ptr<MP_Params> record(std::vector<float> sliders, int comboRow, bool blended)
{
    auto p = tessaro_bench::thirdsRecord();
    for (std::size_t r = 0; r < sliders.size(); ++r) p->p[r][0] = sliders[r];
    p->p[comboRow][1] = blended ? 99.0f : 100.0f;
    if (blended) {
        for (int s = 0; s < 4; ++s) {
            float* set = p->p[comboRow + 1] + 8 * s;
            const float g[8] = {1.0f, 0.2f, 0.2f, 0.3f, 0.5f, 1.0f, 0.2f + 0.2f * s, 0.3f + 0.1f * s};
            std::memcpy(set, g, sizeof(g));
        }
    }
    return p;
}

void finish(benchmark::State& state, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(images().src.size() * sizeof(unsigned short)) * 2);
}

void BM_LightOpsMemcpy(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    Images& img = images();
    for (auto _ : state) {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    finish(state, threads);
}

void runDriver(benchmark::State& state, Driver driver, std::vector<float> sliders, int comboRow, bool blended)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    Images& img = images();
    const auto rec = record(sliders, comboRow, blended);
    for (auto _ : state) {
        MP_Params p = *rec;   // the drivers write the geometry bookkeeping
        driver(kWidth, kHeight, img.src.data(), img.dst.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    finish(state, threads);
}

void BM_LightShadow(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelLightShadow, {0.8f, 0.2f, 0.6f, 0.4f}, 4, blended);
}
void BM_ColorLightShadow(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelColorLightShadow, {0.5f, 0.5f}, 2, blended);
}
void BM_BalanceShadowLight(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelBalanceShadowLight, {0.5f, 0.5f}, 2, blended);
}
void BM_ExposureValue(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelExposureValue, {0.3f, 0.5f}, 2, blended);
}
void BM_RGBTransform(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelRGBTransform, {0.05f, 0.4f, 0.95f, 0.0f, 0.5f, 1.0f, 0.02f, 0.6f, 0.9f}, 9, blended);
}
void BM_WeighedRGB(benchmark::State& s, bool blended)
{
    runDriver(s, MP_MT_calcPixelWeighedRGB, {0.05f, 0.05f, 0.05f}, 3, blended);
}

#define LIGHT_OPS_CASE(fn)                                                                                         \
    BENCHMARK_CAPTURE(fn, direct, false)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(        \
        benchmark::kMillisecond);                                                                                  \
    BENCHMARK_CAPTURE(fn, blended, true)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(        \
        benchmark::kMillisecond)

BENCHMARK(BM_LightOpsMemcpy)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
LIGHT_OPS_CASE(BM_LightShadow);
LIGHT_OPS_CASE(BM_ColorLightShadow);
LIGHT_OPS_CASE(BM_BalanceShadowLight);
LIGHT_OPS_CASE(BM_ExposureValue);
LIGHT_OPS_CASE(BM_RGBTransform);
LIGHT_OPS_CASE(BM_WeighedRGB);

} // namespace
