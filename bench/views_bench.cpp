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

// ---- The engine pictures of the views -------------------------------------------------------------------

#include "curve_preview.h"
#include "mp_state.h"
#include "preview_label.h"
#include "scaled_views.h"

#include <QImage>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kSourceWidth = 6000, kSourceHeight = 4000;   // a 24-megapixel result

const std::vector<unsigned short>& largeSource()
{
    static const std::vector<unsigned short> source = [] {
        std::vector<unsigned short> s(std::size_t(kSourceWidth) * kSourceHeight * 3);
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
        return s;
    }();
    return source;
}

// The picker preview as the dock draws it on every picker change: the image through the curve.
void BM_RenderCurvePreview(benchmark::State& state)
{
    useThreads(threadsFor(0));
    const std::vector<unsigned short>& source = largeSource();
    std::vector<unsigned int> out(230 * 172);
    float points[12] = {0, 0, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.85f, 1, 1};
    for (auto _ : state) {
        MP_UI_RenderCurvePreview(kSourceWidth, kSourceHeight, source.data(), 230, 172, out.data(), points, 0, 0, 0, 0,
                                 1, 0, 0, 0, 1, 0, 0, 0, 0);
        benchmark::DoNotOptimize(out.data());
    }
}

// A whole selector page draws thumbnails of large textures.
void BM_DrawTextureThumbnail(benchmark::State& state)
{
    const int threads = threadsFor(state.range(0));
    useThreads(threads);
    constexpr int slot = 1000;
    MP_AllocTexture(slot, 2048, 2048, 6, 1);
    auto* data = static_cast<unsigned short*>(MP_GetTextureData(slot));
    for (std::size_t i = 0; data && i < std::size_t(2048) * 2048 * 3; ++i) data[i] = static_cast<unsigned short>(i * 7919);
    std::vector<unsigned int> out(256 * 192);
    for (auto _ : state) {
        MP_UI_DrawTextureThumbnail(256, 192, out.data(), slot);
        benchmark::DoNotOptimize(out.data());
    }
    MP_FreeTexture(slot);
    state.counters["threads"] = threads;
}

const QImage& largeArgb()
{
    static const QImage image = [] {
        QImage i(kSourceWidth, kSourceHeight, QImage::Format_ARGB32);
        for (int y = 0; y < i.height(); ++y) {
            auto* line = reinterpret_cast<unsigned int*>(i.scanLine(y));
            for (int x = 0; x < i.width(); ++x) line[x] = 0xFF000000u | unsigned(x * 2654435761u ^ y * 40503u) >> 8;
        }
        return i;
    }();
    return image;
}

// The label's grey conversion of a 24-megapixel pixmap (built once per shown pixmap).
void BM_PreviewGreyImage(benchmark::State& state)
{
    const QImage& image = largeArgb();
    QImage grey;   // reused, as the label's cached grey image is
    PreviewGreyInto(image, &grey);   // first touch of the pages outside the timing, as OpenCV's reused Mat
    for (auto _ : state) {
        PreviewGreyInto(image, &grey);
        benchmark::DoNotOptimize(grey.constBits());
    }
}

#ifdef TESSARO_HAVE_OPENCV
// The same pixels through OpenCV's colour conversion, one thread.
void BM_OpenCvGrey(benchmark::State& state)
{
    cv::setNumThreads(1);
    const QImage& image = largeArgb();
    const cv::Mat in(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.constBits()), image.bytesPerLine());
    cv::Mat grey;
    cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
    for (auto _ : state) {
        cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
        benchmark::DoNotOptimize(grey.data);
    }
}

// The curve preview's work done with OpenCV: an area reduction to 230 x 172 and a lookup table.
void BM_OpenCvCurvePreview(benchmark::State& state)
{
    cv::setNumThreads(1);
    const std::vector<unsigned short>& source = largeSource();
    const cv::Mat in(kSourceHeight, kSourceWidth, CV_16UC3, const_cast<unsigned short*>(source.data()));
    cv::Mat small, grey8, mapped;
    cv::Mat lut(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i) lut.at<unsigned char>(i) = static_cast<unsigned char>(255 - i / 2);
    for (auto _ : state) {
        cv::resize(in, small, cv::Size(230, 172), 0, 0, cv::INTER_AREA);
        small.convertTo(grey8, CV_8U, 1.0 / 256);
        cv::LUT(grey8, lut, mapped);
        benchmark::DoNotOptimize(mapped.data);
    }
}
BENCHMARK(BM_OpenCvGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvCurvePreview)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_RenderCurvePreview)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextureThumbnail)->ArgName("threads")->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewGreyImage)->Unit(benchmark::kMillisecond);
