// Pastel colours (defaults) beside the stages it chains, run alone on the same image: the HSV transform
// pass into a processed image, then SoftContrast on it. The compound adds only the final copy (no blend
// at these settings), so it should stay within 1.5x of its stages' sum; the transform is a full pass of its
// own and is timed inside the stages.
//
// Images: the 6000 x 4000 RGB48 full size (argument 0) and the 1224 x 816 preview (argument 1). Second
// argument: threads (0 = all). Real time, megapixels per second ("MP/s").

#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "neighbourhood/soft_contrast.h"
#include "tonal/compound_colour.h"
#include "tonal/tonal_context.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Size {
    int w, h;
};
constexpr Size kSizes[2] = {{6000, 4000}, {1224, 816}};

struct Images {
    int w, h;
    std::vector<unsigned short> src, dst, processed;
    explicit Images(Size s)
        : w(s.w), h(s.h), src(std::size_t(s.w) * s.h * 3), dst(src.size()), processed(src.size())
    {
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
        std::memcpy(processed.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images(int index)
{
    static Images full(kSizes[0]);
    static Images preview(kSizes[1]);
    return index == 0 ? full : preview;
}

constexpr float kStrength = 0.75f, kDepth = 0.5f, kSize = 0.5f;

std::unique_ptr<MP_Params> pastellRecord()
{
    auto p = tessaro_bench::thirdsRecord();
    p->unit_kernel_multiplier = 0.5f;
    p->p[0][0] = kStrength;
    p->p[1][0] = kDepth;
    p->p[2][0] = kSize;
    p->p[3][1] = 100.0f;
    return p;
}

void finish(benchmark::State& state, const Images& img, int threads)
{
    const double mp = double(img.w) * img.h / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

void BM_Pastell(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useThreads(threads);
    const auto rec = pastellRecord();
    for (auto _ : state) {
        MP_Params p = *rec;
        MP_MT_calcPixelPastell(img.w, img.h, img.src.data(), img.dst.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    finish(state, img, threads);
}

// The chain alone: the transform pass from the source into P, then SoftContrast on P in place.
void BM_PastellStages(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useThreads(threads);
    const auto rec = pastellRecord();
    MP_Params soft = *rec;
    soft.p[0][0] = kSize * kSize * 0.95f + 0.05f;
    soft.p[1][0] = 0.5f - (kDepth * 1.4f + 0.1f) * (kStrength * 0.25f);
    const float flat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    std::memcpy(soft.p[2], flat, sizeof(flat));
    soft.p[3][0] = 0.0f;
    soft.p[3][1] = 100.0f;
    for (auto _ : state) {
        MP_TonalCtx.width = img.w;
        MP_TonalCtx.height = img.h;
        MP_TonalCtx.src = img.src.data();
        MP_TonalCtx.dst = img.processed.data();
        MP_TonalCtx.pastStrength = kStrength;
        TaskFuncParams block{};
        block.context = &MP_TonalCtx;
        MP_MT_RunRowPasses(MP_MT_PastellSlice, block, img.h, MP_ProgressCadence::None);
        MP_Params p = soft;
        MP_MT_calcPixelSoftContrast(img.w, img.h, img.processed.data(), img.processed.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    finish(state, img, threads);
}

// The transform pass on its own, the compound's own hot loop.
void BM_PastellTransform(benchmark::State& state)
{
    Images& img = images(int(state.range(0)));
    const int threads = tessaro_bench::threadsFor(state.range(1));
    tessaro_bench::useThreads(threads);
    for (auto _ : state) {
        MP_TonalCtx.width = img.w;
        MP_TonalCtx.height = img.h;
        MP_TonalCtx.src = img.src.data();
        MP_TonalCtx.dst = img.processed.data();
        MP_TonalCtx.pastStrength = kStrength;
        TaskFuncParams block{};
        block.context = &MP_TonalCtx;
        MP_MT_RunRowPasses(MP_MT_PastellSlice, block, img.h, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
    }
    finish(state, img, threads);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0})
            b->Args({size, threads});
    b->ArgNames({"image", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Pastell)->Apply(sizesAndThreads);
BENCHMARK(BM_PastellStages)->Apply(sizesAndThreads);
BENCHMARK(BM_PastellTransform)->Apply(sizesAndThreads);
