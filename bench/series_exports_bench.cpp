// The synthetic exposure series and the web animation on a 6000 x 4000 RGB48 image: the gamma mapping of
// every sample through the 65536-entry table against a memcpy of the same 144 MB (target: within 3x), the
// table build alone, and the composition of one wipe frame against the memcpy (target: within 1.5x).

#include "export/exposure_series_export.h"
#include "export/web_animation.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int64_t kPixels = int64_t(kWidth) * kHeight;
constexpr int64_t kImageBytes = kPixels * 6;

// Two different images made once, outside every timed loop.
const std::vector<unsigned short>& Image(int which)
{
    static const std::vector<unsigned short> images[2] = {
        [] {
            std::vector<unsigned short> img(std::size_t(kPixels) * 3);
            for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>((i * 37) & 0xFFFF);
            return img;
        }(),
        [] {
            std::vector<unsigned short> img(std::size_t(kPixels) * 3);
            for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<unsigned short>((i * 101) & 0xFFFF);
            return img;
        }()};
    return images[which];
}

void BM_SeriesExportsMemcpy(benchmark::State& state)
{
    const std::vector<unsigned short>& source = Image(0);
    std::vector<unsigned short> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), std::size_t(kImageBytes));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}
BENCHMARK(BM_SeriesExportsMemcpy)->Unit(benchmark::kMillisecond);

void BM_GammaTableBuild(benchmark::State& state)
{
    std::vector<unsigned short> table(65536);
    for (auto _ : state) {
        CExposureSeriesExport::BuildGammaTable(1.8422f, table.data());
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_GammaTableBuild)->Unit(benchmark::kMicrosecond);

void BM_GammaMapping(benchmark::State& state)
{
    tessaro_bench::useThreads(tessaro_bench::threadsFor(state.range(0)));
    const std::vector<unsigned short>& source = Image(0);
    std::vector<unsigned short> target(source.size());
    std::vector<unsigned short> table(65536);
    CExposureSeriesExport::BuildGammaTable(1.8422f, table.data());
    for (auto _ : state) {
        CExposureSeriesExport::MapThroughTable(source.data(), target.data(), kWidth, kHeight, table.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}
BENCHMARK(BM_GammaMapping)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);   // 0: all cores

// Frame 2 wipes the after image in over two fifths of every row: two row-segment copies per row.
void BM_WipeFrameComposition(benchmark::State& state)
{
    tessaro_bench::useThreads(tessaro_bench::threadsFor(state.range(0)));
    const std::vector<unsigned short>& before = Image(0);
    const std::vector<unsigned short>& after = Image(1);
    std::vector<unsigned short> target(before.size());
    for (auto _ : state) {
        CWebAnimation::ComposeFrame(before.data(), after.data(), target.data(), kWidth, kHeight, 2);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}
BENCHMARK(BM_WipeFrameComposition)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
