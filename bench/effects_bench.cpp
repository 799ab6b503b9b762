// The effects family on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel
// preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores:
//   star sky at the defaults        within 8x of a row-pass copy of the image ("x_copy"); all threads at least
//                                   0.6 T times faster than 1 thread (compare the thread rows); the star field
//                                   ("field_ms", drawn on the driver's thread) and the composition
//                                   ("composition_ms", the same run without stars) reported apart
//   star sky, "Dichte" and "Größe" 1   10,000 stars of radius up to 40 (no target; field and composition apart)
//   moon at the defaults            within 2x of the copy
//   shared blend task (opacity 50 %, one geometry set)   within 4x of the copy ("x_copy") and within 1.2x of
//                                   the shared row blend alone on the same images ("x_blendrow")
//   1 MP preview                    each case's time within 2x of its 24 MP time / 24 (compare the size rows)
// Ratios are best of three in the same process, after one untimed run. Every case reports megapixels per
// second ("MP/s"). Real time: the work runs on pool threads.

#include "driver_frame.h"
#include "effect_blend.h"
#include "effects.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "mp_state.h"
#include "sky.h"

#include "effects_bench_support.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace effects_bench;

std::unique_ptr<MP_Params> starsRecord(int sizeIndex, float density, float size)
{
    auto p = record(sizeIndex, 5);
    p->p[0][0] = density;
    p->p[1][0] = size;
    p->p[2][0] = 0.5f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    p->p[4][2] = 0.2f;
    p->p[4][3] = 0.3f;
    p->p[4][4] = 0.5f;
    return p;
}

void BM_Stars(benchmark::State& state, float density, float size)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = starsRecord(s, density, size);
    const auto noStars = starsRecord(s, 0.0f, size);
    driverMs(MP_MT_calcPixelStars, *noStars, img);
    const double composition = driverMs(MP_MT_calcPixelStars, *noStars, img);
    state.counters["composition_ms"] = composition;
    state.counters["field_ms"] = driverMs(MP_MT_calcPixelStars, *p, img) - composition;
    runDriver(state, MP_MT_calcPixelStars, *p, img);
}

void BM_Moon(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 6);
    const float sliders[5] = {0.2f, 0.5f, 0.8f, 0.25f, 0.2f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = sliders[k];
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.2f;
    runDriver(state, MP_MT_calcPixelMoon, *p, img);
}

void BM_PolarLightBlendTask(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 0);
    p->p[0][1] = 50.0f;
    const float set[8] = {1.0f, 0.4f, 0.4f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(p->p[7], set, sizeof set);
    MP_EffectsContext& c = MP_EffectsCtx;
    bool blended = false;
    MP_EffectsPrepare(&c, img.width, img.height, img.src.data(), img.dst.data(), p.get(), 0, 7, &blended);
    c.effectImage = img.effect.data();
    const TaskFuncParams block = MP_FrameBlock(&MP_EffectsBlock, &c, p.get());
    auto once = [&] { MP_FrameRunBandPasses(MP_PolarLightBlendTask, block, img.height, MP_ProgressCadence::None); };
    // The artistic family's effect blend is the shared row blend over the same effect image, nothing else.
    auto rowOnly = [&] { MP_FrameRunBandPasses(MP_Worker_BlendEffect, block, img.height, MP_ProgressCadence::None); };
    once();
    rowOnly();
    const double task = tessaro_bench::bestOfThreeMs(once);
    state.counters["x_copy"] = task / copyMs(img);
    state.counters["x_blendrow"] = task / tessaro_bench::bestOfThreeMs(rowOnly);
    tessaro_bench::timeRuns(state, once);
    finish(state, img);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Stars, defaults, 0.15f, 0.35f)->Apply(Args);
BENCHMARK_CAPTURE(BM_Stars, dense, 1.0f, 1.0f)->Apply(Args);
BENCHMARK(BM_Moon)->Apply(Args);
BENCHMARK(BM_PolarLightBlendTask)->Apply(Args);
