// The weight-map box blur on one 16-bit plane of the 24-megapixel image (6000 x 4000) and of its 1-megapixel
// preview (1224 x 816), in place as the exposure series' alignment task calls it, radius 4 to 64 in one and
// three passes. Single-threaded by design (the series runs one plane per pool thread), so no thread argument;
// the running sums make the time independent of the radius, which the radius column shows. Reports
// megapixels per second ("MP/s").

#include "hdr.h"
#include "mp_params.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

void BM_WeightMapBlur(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    tessaro_bench::useThreads(1);
    std::vector<unsigned short> plane(std::size_t(s.width) * s.height);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = float(state.range(1));
    p->p[1][0] = float(state.range(2));
    if (MP_MT_calcPixelHDRlinBlurHorVer(s.width, s.height, plane.data(), plane.data(), 0, 2, p.get()) != 0) {
        state.SkipWithError("the blur refused its scratch blocks");
        return;
    }
    for (auto _ : state) {
        MP_MT_calcPixelHDRlinBlurHorVer(s.width, s.height, plane.data(), plane.data(), 0, 2, p.get());
        benchmark::DoNotOptimize(plane.data());
        benchmark::ClobberMemory();
    }
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WeightMapBlur)
    ->ArgNames({"size", "radius", "passes"})
    ->ArgsProduct({{0, 1}, {4, 64}, {1}})
    ->Args({0, 12, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
