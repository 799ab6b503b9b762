// The effects family's paintings on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores:
//   oil painting at the defaults (R = 60, step 6)   within 2x of cv::xphoto::oilPainting (size 2R + 1, dynRatio 1)
//                                                   on the image as 8-bit RGB ("x_xphoto"; only with the xphoto
//                                                   module)
//   baroque painting, brush painting                the single-threaded ring seeding and growth on the picture,
//                                                   ms per megapixel ("seed_ms_per_MP"), within 4x of cv::floodFill
//                                                   calls that cover the picture once ("x_floodfill")
//   brush strokes, watercolour strokes (defaults)   strokes per second ("strokes/s"); the all-thread rows at least
//                                                   0.6 T times faster than the one-thread row
//   1 MP preview                                    each case's time within 2x of its 24 MP time / 24
// Every case also reports its time over a row-pass copy ("x_copy") and megapixels per second ("MP/s").

#include "brush.h"
#include "effects.h"
#include "oil.h"
#include "record_completion.h"

#include "effects_bench_support.h"

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#ifdef EFFECTS_BENCH_OPENCV_XPHOTO
#include <opencv2/xphoto/oilpainting.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace effects_bench;

// The record of `key` at its list defaults (rows given), lx prepared as the run entry does.
std::unique_ptr<MP_Params> paintingRecord(const char* key, int s, int comboRow, std::initializer_list<float> rows)
{
    auto p = record(s, comboRow);
    int k = 0;
    for (float v : rows) p->p[k++][0] = v;
    p->unit_kernel_multiplier = 0.5f;
    p->cpu_loopstep_mulitplier = 11.375f;
    p->kernel_exponent = 2.0f;
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// Soft round brush tips (RGB48, coverage in the green sample's high byte) in the first slot of each stroke painter.
void installTips()
{
    constexpr int n = 64;
    for (unsigned slot : {440u, 770u}) {
        if (MP_GetTextureData(slot)) continue;
        MP_AllocTexture(slot, n, n, 6, 0);
        auto* t = static_cast<unsigned short*>(MP_GetTextureData(slot));
        if (!t) continue;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
                const float d = std::sqrt(dx * dx + dy * dy) / 32.0f;
                const int a = d >= 1.0f ? 0 : int(255.0f * (1.0f - d * d));
                unsigned short* px = t + (std::size_t(y) * n + std::size_t(x)) * 3;
                px[0] = px[2] = 0;
                px[1] = static_cast<unsigned short>(a << 8);
            }
    }
}

void BM_Oilpaint(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = paintingRecord("MP_calcPixelOilpaint", s, 1, {0.25f});
#ifdef EFFECTS_BENCH_OPENCV_XPHOTO
    {
        int step = 1;
        const int R = MP_FrameKernelRadius(p.get(), 0.25f, &step, nullptr);
        const cv::Mat src16(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat src8, out;
        src16.convertTo(src8, CV_8UC3, 1.0 / 257.0);
        const double ours = driverMs(MP_MT_calcPixelOilpaint, *p, img);
        state.counters["x_xphoto"] =
            ours / tessaro_bench::bestOfThreeMs([&] { cv::xphoto::oilPainting(src8, out, 2 * R + 1, 1); });
    }
#endif
    runDriver(state, MP_MT_calcPixelOilpaint, *p, img);
}

// The ring seeding with the region growth of either painter, on one thread, over the picture.
double seedingMs(const Images& img, const MP_Params& p, bool baroque)
{
    const int w = img.width, h = img.height;
    const std::size_t pixels = std::size_t(w) * std::size_t(h);
    std::vector<int> labels(pixels);
    std::vector<unsigned short> lum(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        lum[i] = static_cast<unsigned short>((img.src[3 * i] + 2 * img.src[3 * i + 1] + img.src[3 * i + 2]) >> 2);
    return tessaro_bench::bestOfThreeMs([&] {
        std::fill(labels.begin(), labels.end(), -1);
        int region = 0;
        if (baroque) {
            MP_OelbildGrowth g;
            g.width = w;
            g.height = h;
            g.labels = labels.data();
            g.luminance = lum.data();
            g.depthLimit = MP_PaintDepthLimit(p.previewscalingfactor, p.p[1][0]);
            g.tolerance = MP_OelbildTolerance(p.p[2][0]);
            MP_PaintForEachRingPixel(
                w, h,
                [&](int x, int y) {
                    const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
                    if (labels[at] != -1) return;
                    g.region = region++;
                    MP_OelbildGrowRegion(g, x, y, 0, lum[at]);
                },
                [](int, int) {});
        } else {
            MP_PaintingGrowth g;
            g.width = w;
            g.height = h;
            g.labels = labels.data();
            g.source = img.src.data();
            const int dmax = MP_PaintDepthLimit(p.previewscalingfactor, p.p[0][0]);
            const float tol = MP_PaintingTolerance(p.p[1][0]);
            MP_PaintForEachRingPixel(
                w, h,
                [&](int x, int y) {
                    const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
                    if (labels[at] != -1) return;
                    for (int ch = 0; ch < 3; ++ch) g.seed[ch] = img.src[3 * at + std::size_t(ch)];
                    MP_PaintingGrowRegion(g, x, y, region++, 0, dmax, tol);
                },
                [](int, int) {});
        }
        benchmark::DoNotOptimize(region);
    });
}

void BM_Patches(benchmark::State& state, bool baroque)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = baroque ? paintingRecord("MP_calcPixelOelbild", s, 4, {0.2f, 0.5f, 0.3f})
                           : paintingRecord("MP_calcPixelPainting", s, 2, {0.5f, 0.5f});
    if (baroque) p->p[3][0] = p->p[3][1] = 0.2f;
    const double mp = double(img.width) * img.height / 1.0e6;
    const double seed = seedingMs(img, *p, baroque);
    state.counters["seed_ms_per_MP"] = seed / mp;
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat grey(img.height, img.width, CV_32FC1);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const unsigned short* px = &img.src[(std::size_t(y) * img.width + std::size_t(x)) * 3];
                grey.at<float>(y, x) = float((px[0] + 2 * px[1] + px[2]) >> 2);
            }
        cv::Mat mask(img.height + 2, img.width + 2, CV_8UC1);
        const float tol = baroque ? float(MP_OelbildTolerance(0.3f)) : 0.5f * 65535.0f * 0.6f;
        const double fill = tessaro_bench::bestOfThreeMs([&] {
            mask.setTo(0);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    if (!mask.at<unsigned char>(y + 1, x + 1))
                        cv::floodFill(grey, mask, cv::Point(x, y), cv::Scalar(0), nullptr, cv::Scalar(tol),
                                      cv::Scalar(tol), 4 | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        });
        state.counters["x_floodfill"] = seed / fill;
    }
#endif
    runDriver(state, baroque ? MP_MT_calcPixelOelbild : MP_MT_calcPixelPainting, *p, img);
}

// Strokes the painters lay at the defaults with a tip of width 64 (the grid of every layer).
double strokeCount(const Images& img, float psf, bool aqua)
{
    double strokes = 0.0;
    const int tw = 64;
    const int layers = aqua ? int(19.0f * 0.5f + 2.0f) : int(95.0f * 0.5f + 5.0f);
    for (int i = 0; i < layers; ++i) {
        int half, step;
        if (aqua) {
            const float shrink = float(std::pow(1.0 - 0.99 * double(i) / double(layers), 1.5));
            half = std::max(2, int(shrink * float(tw) * psf));
            step = half / 2;
        } else {
            half = std::max(1, int((1.0f - 0.8f * float(i) / float(layers)) * 3.0f * float(tw) * 0.4f * psf));
            step = 2 * half;
        }
        const double rows = std::ceil(double(img.height + 2 * half) / step);
        const double columns = std::ceil(double(img.width + 2 * half) / step);
        strokes += rows * columns;
    }
    return strokes;
}

void BM_Strokes(benchmark::State& state, bool aqua)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    installTips();
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = aqua ? paintingRecord("MP_calcPixelAquaPaintbrush", s, 7, {0.0f, 0.5f, 0.748f, 0.75f, 0.5f, 0.25f, 0.5f})
                        : paintingRecord("MP_calcPixelPaintbrush", s, 7, {0.0f, 0.5f, 0.4f, 0.6f, 0.5f, 0.5f});
    if (!aqua) {
        p->p[6][0] = 0.6f;
        p->p[6][1] = 0.4f;
    }
    runDriver(state, aqua ? MP_MT_calcPixelAquaPaintbrush : MP_MT_calcPixelPaintbrush, *p, img);
    state.counters["strokes/s"] = benchmark::Counter(strokeCount(img, kSizes[s].psf, aqua) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_Oilpaint)->Apply(Args);
BENCHMARK_CAPTURE(BM_Patches, baroque, true)->Apply(Args);
BENCHMARK_CAPTURE(BM_Patches, brush_painting, false)->Apply(Args);
BENCHMARK_CAPTURE(BM_Strokes, brush_strokes, false)->Apply(Args);
BENCHMARK_CAPTURE(BM_Strokes, watercolour, true)->Apply(Args);
