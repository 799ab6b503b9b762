// The caption shadow of the result writer on a 2000 x 300 text box (a long subtitle on a wide result), at
// 1, 2 and all threads: it runs on the GUI thread for every save with a subtitle, so its bands should scale.

#include "text_shadow.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr int kTextWidth = 2000, kTextHeight = 300;
constexpr int kMargin = 100;   // image around the caption, so the widened area stays inside the crop
constexpr int W = kTextWidth + 2 * kMargin, H = kTextHeight + 2 * kMargin;

struct Fixture {
    std::vector<unsigned short> image, mask;
    int minX = W, maxX = -1, minY = H, maxY = -1;
};

// Glyph-like strokes: vertical bars and two horizontal lines per 40-pixel cell, so windows see every share
// of text from none to full, as letters give.
const Fixture& sharedFixture()
{
    static const Fixture f = [] {
        Fixture r;
        r.image.resize(std::size_t(W) * H * 3);
        r.mask.assign(std::size_t(W) * H * 3, 0);
        for (std::size_t i = 0; i < r.image.size(); ++i) r.image[i] = static_cast<unsigned short>(20000 + i % 40000);
        for (int y = kMargin; y < kMargin + kTextHeight; ++y)
            for (int x = kMargin; x < kMargin + kTextWidth; ++x) {
                const int cx = (x - kMargin) % 40, cy = (y - kMargin) % 60;
                if (cx < 5 || (cx >= 20 && cx < 24) || cy < 4 || (cy >= 28 && cy < 32)) {
                    const std::size_t i = (std::size_t(y) * W + x) * 3;
                    r.mask[i] = r.mask[i + 1] = r.mask[i + 2] = 65535;
                    r.minX = std::min(r.minX, x);
                    r.maxX = std::max(r.maxX, x);
                    r.minY = std::min(r.minY, y);
                    r.maxY = std::max(r.maxY, y);
                }
            }
        return r;
    }();
    return f;
}

void BM_PaintTextShadow(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    const Fixture& f = sharedFixture();
    std::vector<unsigned short> image = f.image;   // darkened in place; the work does not depend on the values
    for (auto _ : state) {
        MP_UI_PaintTextShadow(image.data(), f.mask.data(), W, W, H, f.minX, f.maxX, f.minY, f.maxY, 0, W, 0, H);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    const int64_t areaPixels = int64_t(f.maxX - f.minX + 10) * (f.maxY - f.minY + 10);
    state.SetItemsProcessed(state.iterations() * areaPixels);
}

}  // namespace

// Real time: the bands run on pool threads, so the main thread's CPU time would flatter us.
BENCHMARK(BM_PaintTextShadow)->ArgName("threads")->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
