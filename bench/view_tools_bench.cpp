// The three image tool windows' pictures: the panorama view (on a timer, blocks interpolated or every pixel
// on its own), the sequence player's frame (every 50 ms while playing) and film strip (on showing and on
// the blend switch), and the before/after view (on every pan step). Beside each, when OpenCV is there, the
// nearest OpenCV operation on the same pixels as a yardstick.

#include "compare_data.h"
#include "panorama_render.h"
#include "sequence_render.h"
#include "sr_compare_render.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef VIEWS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

// Fills w × h × 3 samples with a multiplicative hash of index plus seed; the cast keeps bits 16 to
// 31 of the product. Because the seed only offsets the index, Noise(w, h, 2) is Noise(w, h, 1)
// shifted by one sample.
std::vector<unsigned short> Noise(int w, int h, unsigned seed)
{
    std::vector<unsigned short> v(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<unsigned short>(((i + seed) * 2654435761u) >> 16);
    return v;
}

// ---- Panorama -------------------------------------------------------------------------------------------

constexpr int kPanoW = 8192, kPanoH = 4096, kViewW = 1696, kViewH = 832;
constexpr float kYaw = -1.2f, kPitch = 0.3f, kZoom = 1.1f;

const std::vector<unsigned short>& Panorama()
{
    static const std::vector<unsigned short> image = Noise(kPanoW, kPanoH, 7);
    return image;
}

// Switches the panorama renderer between block interpolation and per-pixel sampling through global
// UI state; it is set before the timed loop and put back to false afterwards, so a later case
// starts in block mode whichever case ran before.
void BM_PanoramaView(benchmark::State& state, bool perPixel)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    MP_UI_SetPanoramaPerPixel(perPixel);
    const unsigned short* source = Panorama().data();   // made before the timed loop
    std::vector<unsigned int> out(std::size_t(kViewW) * kViewH);
    for (auto _ : state) {
        MP_UI_CalcPanoramaView(kYaw, kPitch, kZoom, kViewW, kViewH, kViewW, kPanoW, kPanoH, source, out.data());
        benchmark::ClobberMemory();
    }
    MP_UI_SetPanoramaPerPixel(false);
    state.counters["threads"] = threads;
    // Items are view pixels, 1696 × 832 = 1,411,072 per iteration, so the items rate compares
    // directly with the OpenCV remap case below.
    state.SetItemsProcessed(state.iterations() * int64_t(kViewW) * kViewH);
}
// Arg 1 is one thread and Arg 0 is all threads, which threadsFor turns into
// QThread::idealThreadCount().
BENCHMARK_CAPTURE(BM_PanoramaView, blocks, false)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PanoramaView, every_pixel, true)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef VIEWS_BENCH_OPENCV
// The same camera's source coordinates per view pixel, made once outside the timed loop.
void PanoramaMaps(cv::Mat& mapX, cv::Mat& mapY)
{
    mapX.create(kViewH, kViewW, CV_32FC1);
    mapY.create(kViewH, kViewW, CV_32FC1);
    // Each view pixel becomes a ray, then longitude and latitude on the equirectangular panorama.
    // a spans about ±0.455 and b about ±0.909 at zoom 1.1. The 0.7 terms are a fixed forward part
    // of the ray, rotated by pitch and yaw.
    const float sy = std::sin(kYaw), cy = std::cos(kYaw), sp = std::sin(kPitch), cp = std::cos(kPitch);
    for (int r = 0; r < kViewH; ++r)
        for (int c = 0; c < kViewW; ++c) {
            const float a = (float(r) / kViewH - 0.5f) / kZoom, b = (2.0f * c / kViewW - 1.0f) / kZoom;
            const float dx = sy * sp * a + cy * b - 0.7f * sy * cp, dy = -cp * a - 0.7f * sp;
            const float dz = -cy * sp * a + sy * b + 0.7f * cy * cp;
            const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
            // atan2 over 2π gives a fraction of a turn; u lies in 0..8192, and adding kPanoW
            // before fmod folds it into [0, 8192), so u = 8192 becomes 0.
            float u = kPanoW * (0.5f - std::atan2(dz, dx) * 0.15915494f);
            u = std::fmod(u + kPanoW, float(kPanoW));
            mapX.at<float>(r, c) = u;
            // asin over π maps latitude ±π/2 to rows 0..4096; a level ray (dy = 0) lands on row
            // 2048.
            mapY.at<float>(r, c) = kPanoH * (0.5f - std::asin(dy / len) * 0.31830987f);
        }
}

void BM_OpenCvPanoramaRemap(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    // OpenCV gets the same thread count as the engine pool, so both sides of the comparison use
    // equal parallelism.
    cv::setNumThreads(threads);
    const cv::Mat src(kPanoH, kPanoW, CV_16UC3, const_cast<unsigned short*>(Panorama().data()));
    cv::Mat mapX, mapY, remapped, eight;
    PanoramaMaps(mapX, mapY);
    for (auto _ : state) {
        // BORDER_WRAP lets samples past an edge wrap to the opposite side. convertTo then scales
        // by 1/256 with rounding and saturation, so 65535 gives 255.
        cv::remap(src, remapped, mapX, mapY, cv::INTER_NEAREST, cv::BORDER_WRAP);
        remapped.convertTo(eight, CV_8U, 1.0 / 256.0);
        benchmark::DoNotOptimize(eight.data);
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kViewW) * kViewH);
}
BENCHMARK(BM_OpenCvPanoramaRemap)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

// ---- Sequence player ------------------------------------------------------------------------------------

constexpr int kSeqW = 6000, kSeqH = 4000, kFrameW = 1500, kFrameH = 860;

void BM_SequenceBlend(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    // These statics are built on the first call only, so later thread-count cases reuse them
    // untimed. Both frames share one constant plane and one constant map.
    static const std::vector<unsigned short> a = Noise(kSeqW, kSeqH, 1), b = Noise(kSeqW, kSeqH, 2);
    static const std::vector<unsigned short> plane(std::size_t(kSeqW) * kSeqH, 40000);
    static const std::vector<short> map(std::size_t(kSeqW) * kSeqH, 1000);
    std::vector<unsigned int> out(std::size_t(kFrameW) * kFrameH);
    for (auto _ : state) {
        MP_UI_RenderSequenceBlend(kSeqW, kSeqH, a.data(), plane.data(), map.data(), b.data(), plane.data(), map.data(),
                                  kFrameW, kFrameH, out.data(), 0.4f, 0.75f, 1);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}
BENCHMARK(BM_SequenceBlend)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Eleven 1200 × 800 images go into one 1500 × 54 strip.
constexpr int kStripImages = 11, kStripSrcW = 1200, kStripSrcH = 800, kStripW = 1500, kStripH = 54;

const std::vector<std::vector<unsigned short>>& StripImages()
{
    static const std::vector<std::vector<unsigned short>> images = [] {
        std::vector<std::vector<unsigned short>> v;
        // The seeds run 0 to 10, so each image is the previous one shifted by one sample.
        for (int i = 0; i < kStripImages; ++i) v.push_back(Noise(kStripSrcW, kStripSrcH, unsigned(i)));
        return v;
    }();
    return images;
}

void BM_ThumbnailStrip(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    // list points into the static vectors, which live for the whole program, so the pointers stay
    // valid across iterations.
    std::vector<const unsigned short*> list;
    for (const auto& image : StripImages()) list.push_back(image.data());
    std::vector<unsigned int> out(std::size_t(kStripW) * kStripH);
    for (auto _ : state) {
        MP_UI_RenderThumbnailStrip(kStripSrcW, kStripSrcH, kStripW, kStripH, kStripImages, list.data(), out.data(), 1);
        benchmark::ClobberMemory();
    }
    // Only the thread count is reported here; no items counter is set for the strip.
    state.counters["threads"] = threads;
}
BENCHMARK(BM_ThumbnailStrip)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef VIEWS_BENCH_OPENCV
// One area-averaged thumbnail of each image: what the strip scales before it places and mixes them.
void BM_OpenCvStripResize(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    cv::setNumThreads(threads);
    // Thumbnail width keeps the 3:2 source shape: 54 × 1200 / 800 = 81 columns.
    const int tw = kStripH * kStripSrcW / kStripSrcH;
    std::vector<cv::Mat> sources;
    for (const auto& image : StripImages())
        sources.emplace_back(kStripSrcH, kStripSrcW, CV_16UC3, const_cast<unsigned short*>(image.data()));
    cv::Mat thumb;
    for (auto _ : state) {
        for (const cv::Mat& src : sources) {
            // One iteration does eleven resizes into the same thumb, whose buffer is reused once
            // its size is set.
            cv::resize(src, thumb, cv::Size(tw, kStripH), 0, 0, cv::INTER_AREA);
            benchmark::DoNotOptimize(thumb.data);
        }
    }
    state.counters["threads"] = threads;
}
BENCHMARK(BM_OpenCvStripResize)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

// ---- Before/after view ----------------------------------------------------------------------------------

constexpr int kProcW = 6000, kProcH = 4000, kOrigW = 3000, kOrigH = 2000, kOutW = 1600, kOutH = 900;

// The original is half the processed size on each side, 3000 × 2000 against 6000 × 4000.
struct SRFixture {
    std::vector<unsigned short> original = Noise(kOrigW, kOrigH, 3), processed = Noise(kProcW, kProcH, 4);
};

const SRFixture& SRImages()
{
    static const SRFixture f;
    return f;
}

void BM_SuperResolutionView(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    std::vector<unsigned int> out(std::size_t(kOutW) * kOutH);
    SSRCompareData d;
    d.pOriginal = const_cast<unsigned short*>(SRImages().original.data());
    d.iOriginalWidth = kOrigW;
    d.iOriginalHeight = kOrigH;
    d.pProcessed = const_cast<unsigned short*>(SRImages().processed.data());
    d.iProcessedWidth = kProcW;
    d.iProcessedHeight = kProcH;
    d.pOutput = out.data();
    d.iOutputWidth = kOutW;
    d.iOutputHeight = kOutH;
    // The divider sits at output column 800, halfway across.
    d.iDividerColumn = kOutW / 2;
    d.fViewLeft = 0.3f;   // one processed pixel per output pixel
    // The view spans 0.3 to 0.3 + 1600/6000 ≈ 0.567 across and 0.4 to 0.625 down, which is exactly
    // 1600 × 900 processed pixels.
    d.fViewRight = 0.3f + float(kOutW) / kProcW;
    d.fViewTop = 0.4f;
    d.fViewBottom = 0.4f + float(kOutH) / kProcH;
    d.iDisplayMode = 1;
    for (auto _ : state) {
        MP_UI_RenderSuperResolutionView(&d);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kOutW) * kOutH);
}
BENCHMARK(BM_SuperResolutionView)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef VIEWS_BENCH_OPENCV
// The original's part of the same region enlarged to the view with nearest samples, then made 8-bit BGRA.
void BM_OpenCvNearestRegion(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    cv::setNumThreads(threads);
    const cv::Mat src(kOrigH, kOrigW, CV_16UC3, const_cast<unsigned short*>(SRImages().original.data()));
    // Same region in original coordinates: x = 900, y = 800, width 1600 × 3000 / 6000 = 800,
    // height 900 × 2000 / 4000 = 450. It fits inside 3000 × 2000 and is enlarged 2× to 1600 × 900.
    const cv::Rect region(int(0.3f * kOrigW), int(0.4f * kOrigH), kOutW * kOrigW / kProcW, kOutH * kOrigH / kProcH);
    cv::Mat scaled, eight, bgra;
    for (auto _ : state) {
        cv::resize(src(region), scaled, cv::Size(kOutW, kOutH), 0, 0, cv::INTER_NEAREST);
        scaled.convertTo(eight, CV_8U, 1.0 / 256.0);
        // Swaps red and blue and adds an opaque alpha channel, giving four bytes per output pixel
        // like the renderer's unsigned int buffer.
        cv::cvtColor(eight, bgra, cv::COLOR_RGB2BGRA);
        benchmark::DoNotOptimize(bgra.data);
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(kOutW) * kOutH);
}
BENCHMARK(BM_OpenCvNearestRegion)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
