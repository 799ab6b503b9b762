// The selective painter's effect pass, MP_UI_CalcSPEffects, on a 6000 x 4000 RGB48 image with 7200 x 4800 masks:
//   each effect alone at intensity 1.0 and full mask   integer effects within 3x of one memcpy of the image
//   all fourteen together                               reported beside them
//   a brush-window call (fBrushScale 0.1, brush in      below 5 % of the whole-image call with Details ("x_whole"
//     the middle) with Details active                   is the window call's time over the whole call's)
//   one composite mask, plain and with a layer method   the plain one within 3x of one memcpy of the image
//                                                       ("x_memcpy"); "x_plain" is its time over the pass's
//                                                       per-pixel forms (single-threaded window copy, a fetch
//                                                       call per pixel), timed in turns with it; "x_earlier"
//                                                       its time over its earlier tuned form ("earlier_ms":
//                                                       the vertical fetch step per pixel)
//   one texture mask (1024 x 1024 texture) at quality   quality 4 within 12x of quality 0
//     0 and 4
//   a brush-window call (fBrushScale 0.1) with one      below 5 % of the whole-image call ("x_whole"): map, blur
//     texture mask                                        and gradient are built for the window only
//   memcpy of the image                                 the yardstick
//
// Last argument: threads (0 = all). The engine, the band frame and the global pool use that count alike. Every
// case reports megapixels per second ("MP/s") of the output image. Real time: the work runs on pool threads.

#include "sp_effects.h"
#include "sp_test_hooks.h"

#include "mp_state.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kMaskWidth = 7200, kMaskHeight = 4800;
constexpr double kMegapixels = kWidth * double(kHeight) / 1.0e6;
constexpr int kAll = -1;
constexpr int kNone = -2;   // no effect: the mask cases alone

using tessaro_bench::threadsFor;
using tessaro_bench::useEngineThreads;

// Made once, outside the timed loops; every page written.
struct PassData {
    std::vector<unsigned short> original, source, dest, mask;
    PassData()
        : original(std::size_t(kWidth) * kHeight * 3), source(original.size()), dest(original.size()),
          mask(std::size_t(kMaskWidth) * kMaskHeight, 65535)
    {
        for (std::size_t i = 0; i < source.size(); ++i) {
            source[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
            original[i] = static_cast<unsigned short>(i * 40503u);
        }
    }
};

PassData& data()
{
    static PassData d;
    return d;
}

MP_SPEffectParams record(PassData& d, int effect)
{
    MP_SPEffectParams p;
    std::memset(&p, 0, sizeof(p));
    p.iBrushX = -1;
    p.iBrushY = -1;
    p.iWidth = kWidth;
    p.iHeight = kHeight;
    p.pOriginal = d.original.data();
    p.pSource = d.source.data();
    p.pDest = d.dest.data();
    p.iMaskWidth = kMaskWidth;
    p.iMaskHeight = kMaskHeight;
    for (int e = 0; e < MP_SP_EFFECT_COUNT; ++e) {
        if (effect != kAll && e != effect) continue;
        p.pMask[e] = d.mask.data();
        p.bActive[e] = 1;
        p.fIntensity[e] = 1.0f;
    }
    return p;
}

void report(benchmark::State& state, int threads)
{
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kMegapixels, benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

// The timed loop of every pass case.
void timePass(benchmark::State& state, int threads, MP_SPEffectParams& p)
{
    for (auto _ : state) {
        MP_UI_CalcSPEffects(&p);
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

// range(0): effect index (-1 = all fourteen), range(1): threads.
void BM_EffectPass(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useEngineThreads(threads);
    PassData& d = data();
    MP_SPEffectParams p = record(d, int(state.range(0)));
    timePass(state, threads, p);
}

// A stroke's recalculation (fBrushScale 0.1, brush in the middle) of `whole`, against the whole-image call at the
// same thread count ("x_whole").
void brushWindow(benchmark::State& state, int threads, const MP_SPEffectParams& whole)
{
    MP_SPEffectParams wholeCall = whole;
    const double wholeMs = tessaro_bench::bestOfThreeMs([&] { MP_UI_CalcSPEffects(&wholeCall); });
    MP_SPEffectParams p = whole;
    p.iBrushX = kMaskWidth / 2;
    p.iBrushY = kMaskHeight / 2;
    p.fBrushScale = 0.1f;
    const double windowMs = tessaro_bench::bestOfThreeMs([&] { MP_UI_CalcSPEffects(&p); });
    timePass(state, threads, p);
    state.counters["x_whole"] = windowMs / wholeMs;
}

void BM_BrushWindowDetails(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    brushWindow(state, threads, record(data(), eFX_DETAILS));
}

// One composite mask over the whole image; range(0): layer method (0 = plain), range(1): threads.
void BM_CompositeMask(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useEngineThreads(threads);
    PassData& d = data();
    static const std::vector<unsigned short> picture = [] {
        std::vector<unsigned short> img(std::size_t(kMaskWidth) * kMaskHeight * 3);
        for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>(i * 40503u >> 3);
        return img;
    }();
    MP_SPEffectParams p = record(d, kNone);
    p.pComMask[0] = d.mask.data();
    p.pComImage[0] = picture.data();
    p.bComActive[0] = 1;
    p.fComIntensity[0] = 1.0f;
    p.fComZoom[0] = 1.0f;
    p.fComLuminance[0] = 1.2f;
    p.fComAspect[0] = 1.0f;
    p.iComLayerFX[0] = int(state.range(0));
    // The tuned pass against its per-pixel forms and against its earlier tuned forms, in turns so that a busy
    // machine slows all alike.
    const auto timedMs = [&](bool plain, bool earlier) {
        MP_SPTestUsePlainForms(plain);
        MP_SPTestUseEarlierTunedForms(earlier);
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_CalcSPEffects(&p);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        MP_SPTestUsePlainForms(false);
        MP_SPTestUseEarlierTunedForms(false);
        return ms;
    };
    double plainMs = 1e300, earlierMs = 1e300, tunedMs = 1e300;
    for (int i = 0; i < 5; ++i) {
        plainMs = std::min(plainMs, timedMs(true, false));
        earlierMs = std::min(earlierMs, timedMs(false, true));
        tunedMs = std::min(tunedMs, timedMs(false, false));
    }
    const double memcpyMs = tessaro_bench::bestOfThreeMs(
        [&] { std::memcpy(d.dest.data(), d.source.data(), d.source.size() * sizeof(unsigned short)); });
    timePass(state, threads, p);
    state.counters["plain_ms"] = plainMs;
    state.counters["tuned_ms"] = tunedMs;
    state.counters["x_plain"] = tunedMs / plainMs;
    state.counters["earlier_ms"] = earlierMs;
    state.counters["x_earlier"] = tunedMs / earlierMs;
    state.counters["x_memcpy"] = tunedMs / memcpyMs;
}

// A 1024 x 1024 texture in a user slot, filled once.
constexpr int kTextureSlot = 800;
void installTexture()
{
    static const bool installed = [] {
        MP_AllocTexture(kTextureSlot, 1024, 1024, 3, 0);
        auto* bytes = static_cast<unsigned char*>(MP_GetTextureData(kTextureSlot));
        for (std::size_t i = 0; bytes && i < std::size_t(1024) * 1024 * 3; ++i)
            bytes[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
        return true;
    }();
    (void)installed;
}

MP_SPEffectParams textureRecord(PassData& d, int quality)
{
    installTexture();
    MP_SPEffectParams p = record(d, kNone);
    p.pTxtMask[0] = d.mask.data();
    p.bTxtActive[0] = 1;
    p.fTxtIntensity[0] = 1.0f;
    p.iTxtTextureIdx[0] = kTextureSlot;
    p.iTxtTextureQuality[0] = quality;
    p.fTxtScale[0] = 2.0f;
    p.fTxtLuminance[0] = 1.0f;
    p.fTxtGammaR[0] = p.fTxtGammaG[0] = p.fTxtGammaB[0] = 0.5f;
    p.fTxtColorSource[0] = 0.7f;
    p.fTxtSpecularity[0] = 32.0f;
    p.fTxtImageStructure[0] = 1.0f;
    p.fTxtDistortH[0] = 0.3f;
    return p;
}

// One texture mask over the whole image; range(0): quality, range(1): threads.
void BM_TextureMask(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useEngineThreads(threads);
    PassData& d = data();
    MP_SPEffectParams p = textureRecord(d, int(state.range(0)));
    timePass(state, threads, p);
}

// A stroke's recalculation with one texture mask: the map, blur and gradient are built for the window only.
void BM_BrushWindowTexture(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    brushWindow(state, threads, textureRecord(data(), 0));
}

void BM_Memcpy(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useEngineThreads(threads);
    PassData& d = data();
    for (auto _ : state) {
        std::memcpy(d.dest.data(), d.source.data(), d.source.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    report(state, threads);
}

void effectsAndThreads(benchmark::internal::Benchmark* b)
{
    for (int e = kAll; e < MP_SP_EFFECT_COUNT; ++e)
        for (int threads : {1, 0}) b->Args({e, threads});
}

BENCHMARK(BM_EffectPass)->Apply(effectsAndThreads)->ArgNames({"effect", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushWindowDetails)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeMask)->ArgsProduct({{0, 3}, {1, 0}})->ArgNames({"method", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureMask)->ArgsProduct({{0, 4}, {1, 0}})->ArgNames({"quality", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushWindowTexture)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
