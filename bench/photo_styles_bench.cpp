// The photo styles on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel
// preview (1224 x 816, factor 0.204), each at its list defaults, at 1 thread and all threads.
//   every style                           within 1.2x of the sum of its chained drivers' own times in the same run
//                                         ("x_steps"): what the scheme adds (record copies, the chain buffer, the
//                                         final blend or copy) stays small against the steps
//   each step                             its own time, "step<k>_ms" (the drivers own their speed; Dragan and
//                                         Lith-Print run local contrast at radius 500)
//   the preview at all threads            reported against the interactive goal of 50 ms ("ms"), no target
// The step times come from a timing stand-in in each chained key's slot that calls the real driver; the style
// itself runs through its own slot like any operator. Real time: the work runs on pool threads.

#include "artistic.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"
#include "record_completion.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Size {
    int width, height;
    float psf;
};
constexpr Size kSizes[2] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

struct Images {
    int width, height;
    std::vector<unsigned short> src, dst;
    explicit Images(const Size& s) : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<unsigned short>((i * 2654435761u >> 16) & 0x7FFF) + 12000 + static_cast<unsigned short>((i % 3) * 6000);
    }
};

Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(kSizes[sizeIndex]);
    return *img[sizeIndex];
}

// A style at its list defaults: slider rows, its colour or position row, the combo row at 100 %.
struct StyleDefaults {
    const char* key;
    std::vector<float> sliders;
    int extraRow;          // -1: none
    bool colour;           // the extra row is a colour (else a position)
    float extra[3];
    int comboRow;
    std::vector<const char*> steps;   // the chained keys, for the timing stand-ins
};

const StyleDefaults kStyles[] = {
    {"MP_calcPixelStyleButtercream", {0.5f, 0.5f, 0.1f}, 3, true, {0.63f, 0.4f, 0.4f}, 4,
     {"MP_calcPixelLightShadow", "MP_calcPixelColorMix", "MP_calcPixelSepia", "MP_calcPixelLocalContrast",
      "MP_calcPixelBasicTools", "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleHolga", {0.75f, 0.5f, 0.25f}, 3, false, {0.5f, 0.5f}, 4,
     {"MP_calcPixelChromaticMove", "MP_calcPixelFocus", "MP_calcPixelLightShadow", "MP_calcPixelCenterLight",
      "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleOrton", {0.5f, 0.5f, 0.1f}, -1, false, {}, 3,
     {"MP_calcPixelBasicTools", "MP_calcPixelImageSmooth", "MP_calcPixelLocalContrast", "MP_calcPixelSoftRGBContrast",
      "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleLomo", {0.5f, 0.5f, 0.15f}, 3, false, {0.5f, 0.5f}, 4,
     {"MP_calcPixelCenterLight", "MP_calcPixelBasicTools", "MP_calcPixelFocus", "MP_calcPixelGammaColor",
      "MP_calcPixelGradationLagrange", "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleDragan", {0.5f, 0.5f, 0.5f, 0.5f}, -1, false, {}, 4,
     {"MP_calcPixelBleachBypass", "MP_calcPixelLocalContrast", "MP_calcPixelEnhance", "MP_calcPixelSharpen",
      "MP_calcPixelDeNoiseAverage", "MP_calcPixelDynamicLuminance"}},
    {"MP_calcPixelStyleLithPrint", {0.75f, 0.5f, 0.4f}, 3, true, {0.98f, 0.82f, 0.63f}, 4,
     {"MP_calcPixelGradationLagrange", "MP_calcPixelLocalContrast", "MP_calcPixelSepia", "MP_calcPixelImageBloom",
      "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleInfrared", {0.6f, 0.5f, 0.0f}, -1, false, {}, 3,
     {"MP_calcPixelLocalContrast", "MP_calcPixelDynamicLuminance", "MP_calcPixelColorFilter", "MP_calcPixelImageBloom",
      "MP_calcPixelAddGrain"}},
    {"MP_calcPixelStyleHighKey", {0.5f, 0.25f, 0.15f, 0.5f, 0.0f}, -1, false, {}, 5,
     {"MP_calcPixelColorIntensity", "MP_calcPixelLocalContrast", "MP_calcPixelGradationLagrange",
      "MP_calcPixelWeighedBW", "MP_calcPixelColorTint"}},
    {"MP_calcPixelStyleLowKey", {0.5f, 0.25f, 0.4f, 0.5f}, -1, false, {}, 4,
     {"MP_calcPixelColorIntensity", "MP_calcPixelLocalContrast", "MP_calcPixelGradationLagrange",
      "MP_calcPixelWeighedBW"}},
    {"MP_calcPixelStyleCross", {0.5f, 0.5f, 0.5f, 0.55f, 0.2f, 0.3f}, -1, false, {}, 6,
     {"MP_calcPixelColorGradation", "MP_calcPixelDynamicLuminance", "MP_calcPixelAddGrain",
      "MP_calcPixelSoftBorderlight"}},
    {"MP_calcPixelStyleIndianSummer", {0.6f, 0.55f, 0.65f, 0.0f, 0.0f}, -1, false, {}, 5,
     {"MP_calcPixelImageBloom", "MP_calcPixelAddGrain"}},
};

std::unique_ptr<MP_Params> styleRecord(const StyleDefaults& s, int sizeIndex)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = kSizes[sizeIndex].psf;
    p->kernel_exponent = MP_UI_GetKernelExponent();
    for (std::size_t k = 0; k < s.sliders.size(); ++k) p->p[k][0] = s.sliders[k];
    if (s.extraRow >= 0) {
        if (s.colour)
            for (int c = 0; c < 3; ++c) p->p[s.extraRow][2 + c] = s.extra[c];
        else
            p->p[s.extraRow][0] = s.extra[0], p->p[s.extraRow][1] = s.extra[1];
    }
    p->p[s.comboRow][1] = 100.0f;
    MP_completeKernelParams(s.key, kSizes[sizeIndex].width, kSizes[sizeIndex].height, p.get(), nullptr);
    return p;
}

// Timing stand-ins: each chained key's slot holds one that calls the real driver and adds its time to the
// step it ran as (the calls of one style run count up from 0).
constexpr int kSlots = 12;
struct Timing {
    MP_DriverFn real[kSlots] = {};
    std::vector<double> stepMs;
    int call = 0;
};
Timing& timing()
{
    static Timing t;
    return t;
}
template <int N>
int timed(int w, int h, unsigned short* src, unsigned short* dst, int sbpp, int dbpp, MP_Params* p)
{
    Timing& t = timing();
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = t.real[N](w, h, src, dst, sbpp, dbpp, p);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (int(t.stepMs.size()) <= t.call) t.stepMs.resize(std::size_t(t.call) + 1, 0.0);
    t.stepMs[std::size_t(t.call++)] += ms;
    return rc;
}
template <std::size_t... I>
const MP_DriverFn* timedTable(std::index_sequence<I...>)
{
    static const MP_DriverFn fns[] = {timed<int(I)>...};
    return fns;
}

class TimedSlots {
public:
    explicit TimedSlots(const std::vector<const char*>& keys) : m_keys(keys)
    {
        const MP_DriverFn* fns = timedTable(std::make_index_sequence<kSlots>());
        for (std::size_t i = 0; i < m_keys.size() && i < std::size_t(kSlots); ++i) {
            timing().real[i] = MP_GetDriver(m_keys[i]);
            MP_RegisterDriver(m_keys[i], fns[i]);
        }
    }
    ~TimedSlots()
    {
        for (std::size_t i = 0; i < m_keys.size() && i < std::size_t(kSlots); ++i)
            MP_RegisterDriver(m_keys[i], timing().real[i]);
    }

private:
    std::vector<const char*> m_keys;
};

void useThreads(int threads)
{
    MP_AddOperatorFamilyRegistrars();   // the styles reach their steps through the dispatch slots
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
}

void BM_PhotoStyle(benchmark::State& state, int styleIndex)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    const StyleDefaults& s = kStyles[styleIndex];
    Images& img = images(sizeIndex);
    auto params = styleRecord(s, sizeIndex);
    const MP_DriverFn style = MP_GetDriver(s.key);
    if (!style) {
        state.SkipWithError("the style's key has no driver");
        return;
    }
    auto once = [&] {
        MP_Params p = *params;
        style(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    };
    once();   // untimed: tables, scratch and pages in place
    {
        // One timed run with the stand-ins: the steps' own times and the style's total of that run.
        TimedSlots slots(s.steps);
        timing().stepMs.clear();
        timing().call = 0;
        const auto t0 = std::chrono::steady_clock::now();
        once();
        const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double sum = 0.0;
        for (std::size_t k = 0; k < timing().stepMs.size(); ++k) {
            state.counters["step" + std::to_string(k + 1) + "_ms"] = timing().stepMs[k];
            sum += timing().stepMs[k];
        }
        if (sum > 0.0) state.counters["x_steps"] = total / sum;
    }
    double best = 1e300;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        once();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::ClobberMemory();
    }
    state.counters["ms"] = best;
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads"});
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
}

BENCHMARK_CAPTURE(BM_PhotoStyle, Buttercream, 0)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Holga, 1)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Orton, 2)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Lomo, 3)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Dragan, 4)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, LithPrint, 5)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Infrared, 6)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, HighKey, 7)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, LowKey, 8)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, Cross, 9)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhotoStyle, IndianSummer, 10)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

}   // namespace
