// The variant browser's frame: the whole grid is redrawn every 16 to 100 ms while the window is open. Frames of
// 30, 150 and 512 landscape variants at the view size of a 1920 x 1080 screen, each variant a half-size thumbnail
// of a 1-megapixel display image, as the preset browser makes them. Reports milliseconds per frame and the
// frame-time class the browser would choose for that cost.

#include "widget_bench_support.h"
#include "algorithm_browser_rules.h"
#include "hdr_algorithm_browser.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

void EnsureApplication()
{
    static const bool once = [] {
        tessaro_bench::ensureApplication("algorithm_browser_bench");   // lives for the whole program
        return true;
    }();
    (void)once;
}

// Half of a 1155 x 866 display image, 8-bit RGB with neighbouring pixels that differ.
const std::vector<unsigned char>& Thumbnail(int width, int height)
{
    static std::vector<unsigned char> pixels = [width, height] {
        std::vector<unsigned char> p(std::size_t(width) * height * 3);
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<unsigned char>((i * 37) ^ (i >> 7));
        return p;
    }();
    return pixels;
}

void BM_BrowserFrame(benchmark::State& state)
{
    EnsureApplication();
    const int count = static_cast<int>(state.range(0));
    constexpr int kWidth = 1155 / 2;
    constexpr int kHeight = 866 / 2;
    const std::vector<unsigned char>& image = Thumbnail(kWidth, kHeight);

    HDRAlgorithmBrowser browser;
    browser.m_iViewWidth = 1728;   // the view of a 1920 x 1080 screen, whatever screen this runs on
    browser.m_iViewHeight = 864;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        browser.SetVariant(image.data(), i, kWidth, kHeight);   // one image for all: only per-variant costs grow
        names << QStringLiteral("portrait Variante %1").arg(i);
    }
    browser.SetVariantCount(count);
    browser.SetNames(names);
    browser.m_fFrameTime = 16.66f;
    for (int i = 0; i < 300; ++i) browser.calcView();   // every variant grown in: the steady frame

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) browser.calcView();
    const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double meanMs = state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_ms"] = meanMs;
    // The timer class the browser's calibration would pick for this cost (16.66, 33.33, 50, 66.66 or 100).
    state.counters["frame_time_class_ms"] = AlgorithmBrowserRules::FrameTimeClass(static_cast<float>(meanMs * 1.5));
}
BENCHMARK(BM_BrowserFrame)->Arg(30)->Arg(150)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
