// The colour module's engine:
//   falloff and RGB selection table rebuild of one layer      below 10 ms at all threads
//   one layer on 2048 x 1400 and 6000 x 4000, no pixel         within 2x of the row-pass copy ("x_copy")
//     selected / every pixel selected                          within 8x of it
//   six layers on 2048 x 1400 (a colour-wheel drag)            below 150 ms at all threads
//   the selection and pickability masks on 6000 x 4000         reported
//   MP_CM_CalcColorImage over the 322 x 322 wheel              below 10 ms on one thread
//
// Last argument: threads (0 = all). The engine and the global pool use that count alike. Real time: the work runs
// on pool threads. Image cases report megapixels per second ("MP/s").

#include "cm_effects.h"

#include "bench_support.h"
#include "mp_math.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

struct Size {
    int width, height;
};
constexpr Size kSizes[2] = {{2048, 1400}, {6000, 4000}};   // the module's default preview, a full image

// A smooth colour field with noise: every hue, saturation and value occurs, neighbours differ.
struct Picture {
    int width, height;
    std::vector<unsigned short> src, dst;
    explicit Picture(Size s) : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = 3 * (std::size_t(y) * width + x);
                const unsigned noise = unsigned(i * 2654435761u >> 20) & 1023;
                src[i] = static_cast<unsigned short>(64000 * x / width + noise);
                src[i + 1] = static_cast<unsigned short>(64000 * y / height + noise);
                src[i + 2] = static_cast<unsigned short>(64000 - 64000 * x / width + noise);
            }
        dst = src;
    }
};

Picture& picture(int sizeIndex)
{
    static Picture preview(kSizes[0]), full(kSizes[1]);
    return sizeIndex == 0 ? preview : full;
}

// A red layer with a soft edge, moved to green.
void setRedLayer(MP_CMEffectParams& p, int slot)
{
    p.active[slot] = 1;
    p.hueFrom[slot] = 0.95f;
    p.hueTo[slot] = 0.05f;
    p.satFrom[slot] = 0.8f;
    p.satTo[slot] = 1.0f;
    p.value[slot] = 1.0f;
    p.softness[slot] = 0.5f;
    p.dstHue[slot] = 1.0f / 3.0f;
    p.dstSat[slot] = 0.9f;
    p.dstVal[slot] = 1.0f;
    p.dstSatContrast[slot] = 0.5f;
    p.dstValContrast[slot] = 0.5f;
}

// A crossed saturation range selects no colour; inverted, it selects every one.
void setEmptySelection(MP_CMEffectParams& p, int slot, bool invert)
{
    setRedLayer(p, slot);
    p.satFrom[slot] = 0.9f;
    p.satTo[slot] = 0.2f;
    p.softness[slot] = 0.0f;
    p.invert[slot] = invert ? 1 : 0;
}

void BM_Tables(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    tessaro_bench::timeRuns(state, [] {
        MP_CM_CreateFalloffTable(0.6f);
        MP_CM_CreateRGBTable(0.95f, 0.05f, 0.8f, 1.0f, 0.6f, 0.5f, 0);
    });
}

// Arguments: size index, every pixel selected (0 / 1), threads.
void BM_OneLayer(benchmark::State& state)
{
    const int threads = threadsFor(state.range(2));
    useThreads(threads);
    Picture& pic = picture(int(state.range(0)));
    MP_CMEffectParams p;
    p.width = pic.width;
    p.height = pic.height;
    p.src = pic.src.data();
    p.dst = pic.dst.data();
    setEmptySelection(p, 0, state.range(1) != 0);
    const double copyMs = tessaro_bench::rowPassCopyMs(pic.src.data(), pic.dst.data(), pic.width, pic.height, threads);
    const double ourMs = tessaro_bench::bestOfThreeMs([&] { MP_UI_CalcCMEffects(&p); });
    state.counters["x_copy"] = ourMs / copyMs;
    tessaro_bench::timeRuns(state, [&] { MP_UI_CalcCMEffects(&p); });
    tessaro_bench::countMegapixels(state, pic.width, pic.height);
}

void BM_SixLayers(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    Picture& pic = picture(0);
    MP_CMEffectParams p;
    p.width = pic.width;
    p.height = pic.height;
    p.src = pic.src.data();
    p.dst = pic.dst.data();
    for (int slot = 0; slot < 6; ++slot) {
        setRedLayer(p, slot);
        // Ranges around the circle, so every layer selects and moves a part of the picture.
        p.hueFrom[slot] = std::fmod(0.95f + slot / 6.0f, 1.0f);
        p.hueTo[slot] = std::fmod(0.12f + slot / 6.0f, 1.0f);
        p.satFrom[slot] = 0.3f;
        p.dstHue[slot] = std::fmod(0.1f + slot / 6.0f, 1.0f);
    }
    tessaro_bench::timeRuns(state, [&] { MP_UI_CalcCMEffects(&p); });
    tessaro_bench::countMegapixels(state, pic.width, pic.height);
}

// Arguments: 0 selection mask, 1 pickability mask; threads.
void BM_Masks(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    Picture& pic = picture(1);
    std::vector<unsigned short> mask(std::size_t(pic.width) * pic.height);
    const bool selection = state.range(0) == 0;
    tessaro_bench::timeRuns(state, [&] {
        if (selection)
            MP_CM_CreateGrey16MaskBySelection(0.95f, 0.05f, 0.8f, 1.0f, 0.6f, 0.5f, 0, pic.src.data(), mask.data(),
                                              pic.width, pic.height);
        else
            MP_CM_CreateGrey16MaskByPickablilty(0.1f, 1.0f, 0.1f, 1.0f, pic.src.data(), mask.data(), pic.width,
                                                pic.height);
    });
    tessaro_bench::countMegapixels(state, pic.width, pic.height);
}

// The weights a layer colour wheel computes per refresh: 322 x 322 colours of the wheel's disc, on the calling
// thread.
void BM_WheelWeights(benchmark::State& state)
{
    constexpr int kSide = 322;
    std::vector<float> weights(std::size_t(kSide) * kSide);
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Hue by angle, saturation by distance from the centre, full value.
                const float dx = (x - kSide / 2) / float(kSide / 2), dy = (y - kSide / 2) / float(kSide / 2);
                float hue = std::atan2(dy, dx) / 6.2831855f;
                if (hue < 0.0f) hue += 1.0f;
                if (hue >= 1.0f) hue = 0.0f;
                float r = 0, g = 0, b = 0;
                MP_HSVtoRGB(hue, std::min(1.0f, std::sqrt(dx * dx + dy * dy)), 1.0f, &r, &g, &b);
                weights[std::size_t(y) * kSide + x] =
                    MP_CM_CalcColorImage(r, g, b, 0.95f, 0.05f, 0.8f, 1.0f, 0.6f, 0.5f, 0, 0);
            }
        benchmark::DoNotOptimize(weights.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}

}   // namespace

BENCHMARK(BM_Tables)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLayer)
    ->ArgNames({"size", "all_selected", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixLayers)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Masks)
    ->ArgNames({"pickability", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelWeights)->Unit(benchmark::kMillisecond);
