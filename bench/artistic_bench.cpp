// The artistic family's first operators on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0)
// and its 1-megapixel preview (1224 x 816, factor 0.204), at 1 thread and all threads:
//   UnderWater (plain), Border             within 1.5x of a row-pass copy of the same image ("x_copy")
//   Solarize                               within 3x of that copy
//   effect blend worker (method 3,         within 3x of cv::addWeighted on the same two images ("x_opencv")
//     opacity 50 %, one geometry set)
//   Threshold at radius 0.5 and 0.1        all threads at least 0.7 T times faster than 1 thread (compare the
//                                          two thread rows); cv::adaptiveThreshold on the 8-bit plane beside it
//                                          ("opencv_ms", another statistic, no target)
//   palette blocks                         within 3x of cv::resize INTER_AREA by 1/(2s) x 1/s on one thread
//   fractal, "Iterationen" 0.02, 0.5, 1,   all threads at least 0.6 T times faster than 1 thread
//     "Zoom" 0 and 1
//   kaleidoscope, N = 3 and 16          per rotation pass ("ms_per_pass") within 1.5x of cv::remap with the same
//                                          polar map precomputed (BORDER_WRAP) and cv::max ("x_opencv")
//   abstract painting, "Pinsel" 0.5, 1   per painting pass within 2x of cv::dilate 3 x 3 on the 16-bit guide
//                                          plane alone ("x_opencv")
//   Posterize                              within 1.5x of the row-pass copy
//   Pop-Art, Psychedelic                   within 2x of cv::cvtColor to HSV and back on a float copy ("x_opencv")
//   cubes                                  the sprite drawing on the driver's thread at 24 MP, a baseline
// The geometric module's distortions, plain worker, against cv::remap (INTER_LINEAR, CV_16UC3) with the same
// mapping precomputed as two CV_32FC1 maps ("x_remap"):
//   magnet, airbag, lens correction        within 1.5x
//   glass pane, wave distortion            within 2x (a texture fetch or three table reads per pixel more)
//   chromatic move                         within 1.5x of cv::split, three single-channel remaps, cv::merge
//   dissolve at "Radius" 0.02, 0.5, 1 with the time per pass within 1.5x of one remap with a random +-3 map
//     4, 8 and 32 threads                  ("x_remap_per_pass"); 16 fixed bands, so 32 threads are no faster
//                                          than 16
//   wax paint and foil, "Radius" 0.2,      the plain relief at r = 5 within 2x of two cv::filter2D calls
//     0.5, 1 (r = 5, 12, 25; r = 50 at     (the horizontal and vertical weight kernels of the same window,
//     multiplier 1), plain and full          CV_32F, on the luminance plane: "x_filter2d"); larger radii reported
//                                          beside it (OpenCV then takes its DFT path), no target
//   foil on PoCL's CPU device             beside the CPU driver at the same thread count ("cpu_ms"), no target
//   Polygonize, "Feinheit" 0, 0.5, 1,      the whole operator at the defaults within 3x of its own relief step
//     "Aufloesen" 0 and 0.5                ("x_relief"); the merge at N = 200 with D > 0 reported
// Ornament, bubbles and halftone dots:
//   Ornament at "Länge" 0.5 and 1        all threads at least 0.5 x min(T, 16) times faster than 1 thread (16
//                                          tracing bands per stage); "variant" 0 is the driver (atomic maximum
//                                          on the one canvas), 1 the bench-only tracer with one canvas per task
//                                          merged by maximum afterwards
//   Bubble, air and soap bubbles         the drawing on the driver's thread at 24 MP, 1 thread, a baseline
//   Halftone                             the dots within 3x of a plain pass that reads every pixel once
//                                          ("x_read")
// Ratios are best of three in the same process, after one untimed run. Every case reports megapixels per
// second ("MP/s"). Real time: the work runs on pool threads.

#include "artistic.h"
#include "geometric.h"
#include "driver_frame.h"
#include "geometry_sets.h"
#include "mp_params.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"
#include "spline_warp.h"
#include "texture_drawing.h"
#include "mp_tasks.h"
#include "shared_tables.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::Images;

// A textured source, and in `spare` the effect image the blends mix in.
void fill(Images& img)
{
    img.spare.resize(img.src.size());
    for (std::size_t i = 0; i < img.src.size(); ++i) {
        img.src[i] = static_cast<unsigned short>((i * 2654435761u >> 16) & 0x7FFF) + 12000;
        img.spare[i] = static_cast<unsigned short>((i * 40503u) >> 3);
    }
    img.copySourceToDestination();
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

std::unique_ptr<MP_Params> record(int sizeIndex, int comboRow)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[comboRow][1] = 100.0f;
    return p;
}

// The yardstick of the point operators: a row-pass copy of the image.
double rowPassCopyMs(Images& img)
{
    return tessaro_bench::rowPassCopyMs(img.src.data(), img.dst.data(), img.width, img.height, MP_FrameThreadCount());
}

// A driver on the image; "x_copy" its best of three over the row-pass copy's.
void runDriver(benchmark::State& state, MP_DriverFn driver, MP_Params& params, Images& img)
{
    auto once = [&] {
        MP_Params p = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    };
    once();   // untimed: tables, scratch and pages in place
    state.counters["x_copy"] = tessaro_bench::bestOfThreeMs(once) / rowPassCopyMs(img);
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_UnderWater(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 1);
    p->p[0][0] = 0.3f;
    runDriver(state, MP_MT_calcPixelUnderWater, *p, img);
}

void BM_Border(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 3);
    p->p[0][0] = 0.4f;
    p->p[1][0] = 0.05f;
    p->p[2][2] = p->p[2][3] = p->p[2][4] = 1.0f;
    runDriver(state, MP_MT_calcPixelBorder, *p, img);
}

void BM_Solarize(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 1);
    p->p[0][0] = 0.2f;
    runDriver(state, MP_MT_calcPixelColorSolarize, *p, img);
}

void BM_EffectBlend(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 5);
    p->p[5][0] = 3.0f;
    p->p[5][1] = 50.0f;
    const float set[8] = {1.0f, 0.4f, 0.4f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::memcpy(p->p[6], set, sizeof set);
    MP_calcGeometrySets(img.width, img.height, 6, p.get());
    MP_ArtisticContext& c = MP_ArtisticCtx;
    c.width = img.width;
    c.height = img.height;
    c.sourcePixels = img.src.data();
    c.imagePixels = img.dst.data();
    c.effectImage = img.spare.data();
    MP_FrameSetLayerBlend(&c, p.get(), 5);
    const TaskFuncParams block = MP_FrameBlock(&MP_ArtisticBlock, &c, p.get());
    auto once = [&] { MP_FrameRunBandPasses(MP_Worker_BlendEffect, block, img.height, MP_ProgressCadence::None); };
    once();
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
        const cv::Mat b(img.height, img.width, CV_16UC3, img.spare.data());
        cv::Mat out;
        cv::addWeighted(a, 0.5, b, 0.5, 0.0, out);
        state.counters["x_opencv"] = tessaro_bench::bestOfThreeMs(once) /
                                     tessaro_bench::bestOfThreeMs([&] { cv::addWeighted(a, 0.5, b, 0.5, 0.0, out); });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Threshold(benchmark::State& state, float radius)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 3);
    p->p[0][0] = radius;
    p->p[1][0] = 0.5f;
    for (int i = 0; i < 6; ++i) p->p[2][2 * i] = 0.2f * float(i), p->p[2][2 * i + 1] = 1.0f;
    MP_completeKernelParams("MP_calcPixelTessaro", img.width, img.height, p.get(), nullptr);
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelBlackWhite(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
#ifdef TESSARO_HAVE_OPENCV
    {
        // Another statistic on the same 8-bit plane: the mean of a (2R + 1) square.
        cv::Mat plane(img.height, img.width, CV_8UC1);
        for (int i = 0; i < img.width * img.height; ++i)
            plane.data[i] = static_cast<unsigned char>(
                ((img.src[3 * std::size_t(i)] * 5460LL + img.src[3 * std::size_t(i) + 1] * 5462LL +
                  img.src[3 * std::size_t(i) + 2] * 5460LL) >> 22) & 255);
        const int R = std::max(1, MP_ArtisticCtx.kernelRadius);
        cv::Mat out;
        state.counters["opencv_ms"] = tessaro_bench::bestOfThreeMs([&] {
            cv::adaptiveThreshold(plane, out, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, 2 * R + 1, 0);
        });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Palette(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(1);
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 1);
    p->p[0][0] = 0.2222f;   // s = 3
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelC64(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat out;
        state.counters["x_opencv"] =
            tessaro_bench::bestOfThreeMs(once) / tessaro_bench::bestOfThreeMs([&] {
                cv::resize(a, out, cv::Size(), 1.0 / 6.0, 1.0 / 3.0, cv::INTER_AREA);
            });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Fractal(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 5);
    p->p[0][0] = float(state.range(2)) / 100.0f;
    p->p[1][0] = float(state.range(3));
    p->p[2][0] = 0.25f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    p->p[4][2] = 0.5f;
    p->p[4][3] = p->p[4][4] = 0.7f;
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelMandelbrot(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

// ---- Geometric distortions ----------------------------------------------------------------------------------

#ifdef TESSARO_HAVE_OPENCV
// One cv::remap of the source with maps from `position` (destination pixel -> source position).
double remapMs(Images& img, const std::function<void(int, int, float&, float&)>& position)
{
    cv::Mat mx(img.height, img.width, CV_32FC1), my(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) position(x, y, mx.at<float>(y, x), my.at<float>(y, x));
    const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat out;
    cv::remap(a, out, mx, my, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    return tessaro_bench::bestOfThreeMs([&] { cv::remap(a, out, mx, my, cv::INTER_LINEAR, cv::BORDER_CONSTANT); });
}
#endif

// A glass texture in slot 2 of the shipped size, once.
void ensureGlassTexture()
{
    if (MP_GetTextureBytesPerPixel(2) == 6) return;
    MP_AllocTexture(2, 993, 993, 6, 0);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(2));
    if (!t) return;
    for (std::size_t i = 0; i < std::size_t(993) * 993 * 3; ++i)
        t[i] = static_cast<unsigned short>(32768 + ((i * 2654435761u >> 20) & 0x1FFF) - 4096);
}

enum Distortion { Magnet, Airbag, Lens, Glass, Wave, Chromatic };

void BM_Distortion(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const double W = img.width, H = img.height, cx = W / 2, cy = H / 2, mn = std::min(W, H);
    std::unique_ptr<MP_Params> p;
    MP_DriverFn driver = nullptr;
    std::function<void(int, int, float&, float&)> position;
    switch (Distortion(state.range(2))) {
    case Magnet:
        p = record(s, 4);
        p->p[0][0] = 0.9f;
        p->p[1][0] = 0.6f;
        p->p[3][0] = p->p[3][1] = 0.5f;
        driver = MP_MT_calcPixelMagnet;
        position = [=](int x, int y, float& sx, float& sy) {
            const double dx = cx - x, dy = cy - y, I = std::sqrt(dx * dx + dy * dy), R = mn * 0.6;
            const double N = I < R && I > 0 ? (1 - std::pow(std::fabs(2 * (I / R - 0.5)), 8)) * R * 0.04 / I : 0;
            sx = float(x + N * dx);
            sy = float(y + N * dy);
        };
        break;
    case Airbag:
        p = record(s, 3);
        p->p[0][0] = 0.6f;
        p->p[2][0] = p->p[2][1] = 0.5f;
        driver = MP_MT_calcPixelAirbag;
        position = [=](int x, int y, float& sx, float& sy) {
            const double o = (x - cx) / W, l = (y - cy) / H, r = std::sqrt(o * o + l * l);
            const double f = std::pow(2 * r, 1.3) / (r + 0.0001);
            sx = float(cx + W * o * f);
            sy = float(cy + H * l * f);
        };
        break;
    case Lens:
        p = record(s, 2);
        p->p[0][0] = 0.8f;
        p->p[1][0] = p->p[1][1] = 0.5f;
        driver = MP_MT_calcPixelLensCorrection;
        position = [=](int x, int y, float& sx, float& sy) {
            const double U = (x - cx) / mn, V = (y - cy) / mn, Z = 1.2 / std::sqrt(U * U + V * V + 1.0);
            sx = float(cx + (x - cx) * Z);
            sy = float(cy + (y - cy) * Z);
        };
        break;
    case Glass:
        ensureGlassTexture();
        p = record(s, 3);
        p->p[0][0] = 0.2f;
        p->p[1][0] = 0.5f;
        p->p[2][0] = 0.9f;
        p->p[2][1] = 0.1f;
        driver = MP_MT_calcPixelGlasStruct;
        position = [=](int x, int y, float& sx, float& sy) {
            sx = float(x + 0.01 * W * std::sin(x * 0.05));
            sy = float(y + 0.01 * H * std::cos(y * 0.05));
        };
        break;
    case Wave:
        p = record(s, 6);
        for (int row = 0; row < 4; ++row) p->p[row][0] = 0.3f;
        for (int i = 0; i < 6; ++i) p->p[5][2 * i] = 0.2f * float(i), p->p[5][2 * i + 1] = 0.5f;
        driver = MP_MT_calcPixelWaveDistort;
        position = [=](int x, int y, float& sx, float& sy) {
            sx = float(x + 0.03 * W * std::sin(5.65 / W * (x + y)));
            sy = float(y + 0.03 * H * std::cos(5.65 / H * (y - x)));
        };
        break;
    case Chromatic:
        p = record(s, 5);
        p->p[0][0] = 0.3f;
        p->p[1][0] = 1.0f;
        p->p[4][0] = p->p[4][1] = 0.5f;
        driver = MP_MT_calcPixelChromaticMove;
        break;
    }
    auto once = [&] {
        MP_Params q = *p;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
#ifdef TESSARO_HAVE_OPENCV
    if (position) {
        state.counters["x_remap"] = tessaro_bench::bestOfThreeMs(once) / remapMs(img, position);
    } else {
        // Three channels enlarged by their own factors: split, one remap per channel, merge.
        std::vector<cv::Mat> mx(3), my(3);
        for (int ch = 0; ch < 3; ++ch) {
            mx[ch].create(img.height, img.width, CV_32FC1);
            my[ch].create(img.height, img.width, CV_32FC1);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const double U = (x - cx) / mn, V = (y - cy) / mn, E = 6.6 + 0.2 * ch;
                    const double f = E / std::sqrt(U * U + V * V + E * E);
                    mx[ch].at<float>(y, x) = float(cx + (x - cx) * f);
                    my[ch].at<float>(y, x) = float(cy + (y - cy) * f);
                }
        }
        const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
        std::vector<cv::Mat> planes, moved(3);
        cv::Mat out;
        auto opencv = [&] {
            cv::split(a, planes);
            for (int ch = 0; ch < 3; ++ch)
                cv::remap(planes[std::size_t(ch)], moved[std::size_t(ch)], mx[std::size_t(ch)], my[std::size_t(ch)],
                          cv::INTER_LINEAR, cv::BORDER_CONSTANT);
            cv::merge(moved, out);
        };
        opencv();
        state.counters["x_remap"] = tessaro_bench::bestOfThreeMs(once) / tessaro_bench::bestOfThreeMs(opencv);
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Dissolve(benchmark::State& state)
{
    const int threads = int(state.range(1));
    tessaro_bench::useEngineThreads(threads);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 3);
    p->p[0][0] = float(state.range(2)) / 100.0f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.25f;
    const float passes = p->p[0][0] * 49.0f * p->previewscalingfactor + 1.0f;
    const int N = std::max(1, std::min(50, int(passes)));
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelDissolve(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
    state.counters["passes"] = N;
#ifdef TESSARO_HAVE_OPENCV
    std::uint32_t seed = 12345u;
    const double perPass = tessaro_bench::bestOfThreeMs(once) / N;
    state.counters["x_remap_per_pass"] = perPass / remapMs(img, [&seed](int x, int y, float& sx, float& sy) {
        seed = seed * 214013u + 2531011u;
        sx = float(x + int((seed >> 16) % 7) - 3);
        sy = float(y + int((seed >> 24) % 7) - 3);
    });
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void distortionCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "operator"});
    for (int op = Magnet; op <= Chromatic; ++op)
        for (int size : {0, 1})
            for (int threads : {1, 0}) b->Args({size, threads, op});
}

void dissolveCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "radius_pct"});
    for (int radius : {2, 50, 100})
        for (int threads : {4, 8, 16, 32}) b->Args({1, threads, radius});
}

// ---- Reliefs and the polygon mosaic ----------------------------------------------------------------------------

// The relief record: "Radius" radiusPct / 100, "Schaerfe" / "Transparenz" 0.5, the list's light, lx for the
// key as the run entry fills it; full = opacity 99 (the blending worker).
std::unique_ptr<MP_Params> reliefRecord(const char* key, int sizeIndex, int radiusPct, float multiplier, bool full)
{
    auto p = record(sizeIndex, 3);
    const bool wax = std::strcmp(key, "MP_calcPixelWaxPaint") == 0;
    p->p[0][0] = float(radiusPct) / 100.0f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = wax ? 0.4f : 0.75f;
    p->p[2][1] = wax ? 0.4f : 0.25f;
    p->p[3][1] = full ? 99.0f : 100.0f;
    p->unit_kernel_multiplier = multiplier;
    tessaro_bench::completeRecord(key, sizeIndex, *p);
    p->unit_kernel_multiplier = multiplier;
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// Two filter2D calls on the float luminance plane with the relief's horizontal and vertical weight kernels.
double filter2dMs(const Images& img, const MP_Params& p, int r)
{
    cv::Mat plane(img.height, img.width, CV_32F);
    for (int i = 0; i < img.width * img.height; ++i)
        plane.at<float>(i) = float((img.src[3 * std::size_t(i)] * 5460LL + img.src[3 * std::size_t(i) + 1] * 5462LL +
                                    img.src[3 * std::size_t(i) + 2] * 5460LL) >> 14) / 65535.0f;
    cv::Mat kx = cv::Mat::zeros(2 * r + 1, 2 * r + 1, CV_32F), ky = kx.clone();
    for (int dy = -r; dy <= r; ++dy) {
        const int lx = std::min(r, std::max(0, int(p.lx[500 + dy])));
        for (int dx = -lx; dx <= lx; ++dx) {
            kx.at<float>(dy + r, dx + r) = float(r) * float((dx > 0) - (dx < 0)) / float(std::abs(dx) + 1);
            ky.at<float>(dy + r, dx + r) = float(r) * float((dy > 0) - (dy < 0)) / float(std::abs(dy) + 1);
        }
    }
    cv::Mat sx, sy;
    return tessaro_bench::bestOfThreeMs([&] {
        cv::filter2D(plane, sx, CV_32F, kx);
        cv::filter2D(plane, sy, CV_32F, ky);
    });
}
#endif

// Arguments: size, threads, radius in percent, unit kernel multiplier in percent, full worker.
void BM_Relief(benchmark::State& state, const char* key)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const float multiplier = float(state.range(3)) / 100.0f;
    auto p = reliefRecord(key, s, int(state.range(2)), multiplier, state.range(4) != 0);
    const MP_DriverFn driver = std::strcmp(key, "MP_calcPixelWaxPaint") == 0 ? MP_MT_calcPixelWaxPaint
                                                                            : MP_MT_calcPixelPlastics;
    auto once = [&] {
        MP_Params q = *p;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
#ifdef TESSARO_HAVE_OPENCV
    {
        const float psf = tessaro_bench::kImageSizes[s].psf;
        const int r = std::max(1, int(float(state.range(2)) / 100.0f * 50.0f * psf * multiplier));
        state.counters["x_filter2d"] = tessaro_bench::bestOfThreeMs(once) / filter2dMs(img, *p, r);
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

// The foil kernel on PoCL's CPU device; the CPU driver at the same thread count beside it.
void BM_FoilDevice(benchmark::State& state)
{
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = reliefRecord("MP_calcPixelPlastics", s, int(state.range(1)), 0.5f, false);
    auto device = [&] {
        MP_Params q = *p;
        cl->runKernel("MP_calcPixelPlastics", img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q, -1,
                      0.0f, 0.0f, true, true);
    };
    device();
    {
        auto cpu = [&] {
            MP_Params q = *p;
            MP_MT_calcPixelPlastics(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
        };
        cpu();
        state.counters["cpu_ms"] = tessaro_bench::bestOfThreeMs(cpu);
    }
    tessaro_bench::timeRuns(state, device);
    tessaro_bench::countMegapixels(state, img);
}

// Arguments: size, threads, "Feinheit" in percent, "Aufloesen" in percent. The other rows at the list defaults.
void BM_Polygonize(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 8);
    p->p[0][0] = 0.0f;
    p->p[1][0] = float(state.range(2)) / 100.0f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 1.0f;
    p->p[4][0] = 0.25f;
    p->p[6][0] = float(state.range(3)) / 100.0f;
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 0.1f;
    MP_completeKernelParams("MP_calcPixelPolygonize", img.width, img.height, p.get(), nullptr);
    auto once = [&] {
        MP_Params q = *p;
        img.dst = img.src;
        MP_MT_calcPixelPolygonize(img.width, img.height, nullptr, img.dst.data(), 6, 6, &q);
    };
    once();
    {
        // Its relief step alone: the wax relief of the record copy on the finished picture.
        MP_Params wax = *p;
        wax.p[0][0] = 0.25f;
        wax.p[1][0] = 0.5f;
        wax.p[2][0] = wax.p[2][1] = 0.42f;
        wax.p[3][0] = 0.0f;
        wax.p[3][1] = 100.0f;
        std::memset(wax.p[4], 0, sizeof wax.p[4]);
        MP_calcKernelWidths(int(wax.previewscalingfactor * 12.5f * wax.unit_kernel_multiplier), &wax);
        const double relief = tessaro_bench::bestOfThreeMs([&] {
            MP_Params q = wax;
            MP_MT_calcPixelWaxPaint(img.width, img.height, img.dst.data(), img.dst.data(), 6, 6, &q);
        });
        state.counters["x_relief"] = tessaro_bench::bestOfThreeMs(once) / relief;
    }
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void reliefCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "radius_pct", "ukm_pct", "full"});
    for (int size : {0, 1})
        for (int threads : {1, 0})
            for (int full : {0, 1}) {
                for (int radius : {20, 50, 100}) b->Args({size, threads, radius, 50, full});
                b->Args({size, threads, 100, 100, full});
            }
}

void foilDeviceCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "radius_pct"});
    for (int size : {0, 1})
        for (int radius : {20, 50, 100}) b->Args({size, radius});
}

void polygonizeCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "fineness_pct", "merge_pct"});
    for (int size : {0, 1})
        for (int threads : {1, 0})
            for (int fineness : {0, 50, 100})
                for (int merge : {0, 50}) b->Args({size, threads, fineness, merge});
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads"});
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size"});
    b->Args({0});
    b->Args({1});
}

void fractalCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "iterations_pct", "zoom"});
    for (int iterations : {2, 50, 100})
        for (int zoom : {0, 1})
            for (int threads : {1, 0}) b->Args({1, threads, iterations, zoom});
}

void BM_KaleidoscopePass(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 5);
    p->p[0][0] = float(state.range(2)) / 100.0f;   // 0: N = 3, 100: N = 16
    p->p[1][0] = 0.5f;
    p->p[4][0] = p->p[4][1] = 0.5f;
    const int n = MP_KaleidoscopeSectors(p->p[0][0]);
    std::vector<unsigned short> a(img.src.size()), b(img.src.size());
    auto once = [&] { MP_KaleidoscopeRotations(img.width, img.height, img.src.data(), a.data(), b.data(), p.get()); };
    once();
    const double perPass = tessaro_bench::bestOfThreeMs(once) / double(n - 1);
    state.counters["ms_per_pass"] = perPass;
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                MP_KaleidoscopeSamplePoint(MP_ArtisticCtx, x, y, &mapX.at<float>(y, x), &mapY.at<float>(y, x));
        const cv::Mat in(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat sampled, out;
        state.counters["x_opencv"] = perPass / tessaro_bench::bestOfThreeMs([&] {
            cv::remap(in, sampled, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_WRAP);
            cv::max(in, sampled, out);
        });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_PaintingPass(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 2);
    p->p[0][0] = float(state.range(2)) / 100.0f;
    p->previewscalingfactor = 1.0f;   // the pass count of the full-size picture on both sizes
    const int n = MP_PointilizePasses(p->p[0][0], 1.0f);
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelPointilize(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
    const double perPass = tessaro_bench::bestOfThreeMs(once) / double(n);
    state.counters["ms_per_pass"] = perPass;
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat plane(img.height, img.width, CV_16UC1), out;
        for (int i = 0; i < img.width * img.height; ++i)
            plane.at<unsigned short>(i) = static_cast<unsigned short>(img.src[3 * std::size_t(i)] >> 1);
        const cv::Mat kernel = cv::Mat::ones(3, 3, CV_8U);
        state.counters["x_opencv"] = perPass / tessaro_bench::bestOfThreeMs([&] { cv::dilate(plane, out, kernel); });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Posterize(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 1);
    p->p[0][0] = 0.48f;
    runDriver(state, MP_MT_calcPixelPosterize, *p, img);
}

// Pop-Art and Psychedelic against the HSV round trip of OpenCV on a float copy.
void runHsvDriver(benchmark::State& state, MP_DriverFn driver, MP_Params& params, Images& img)
{
    auto once = [&] {
        MP_Params q = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat in(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat f, hsv, back;
        in.convertTo(f, CV_32FC3, 1.0 / 65535.0);
        state.counters["x_opencv"] = tessaro_bench::bestOfThreeMs(once) / tessaro_bench::bestOfThreeMs([&] {
            cv::cvtColor(f, hsv, cv::COLOR_RGB2HSV);
            cv::cvtColor(hsv, back, cv::COLOR_HSV2RGB);
        });
    }
#endif
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void BM_Popart(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 5);
    p->p[0][0] = 0.12f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[4][0] = 1.0f;
    runHsvDriver(state, MP_MT_calcPixelPopart, *p, img);
}

void BM_Psycho(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 4);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.25f;
    for (int i = 0; i < 6; ++i) p->p[3][2 * i] = 0.2f * float(i), p->p[3][2 * i + 1] = 1.0f;
    runHsvDriver(state, MP_MT_calcPixelPsycho, *p, img);
}

// The whole cubes driver; the sprite drawing runs on the driver's thread, so the thread rows show its share.
void BM_Cubes(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    for (const texturegen::TextureRecipe& r : texturegen::textureList())
        if (std::strcmp(r.fileName, "2d_cubes.dat") == 0) {
            const texturegen::Pixels px = texturegen::render(r);
            MP_AllocTexture(3, r.width, r.height, 6, 0);
            if (void* t = MP_GetTextureData(3)) std::memcpy(t, px.data(), px.size() * sizeof(px[0]));
        }
    Images& img = images(int(state.range(0)));
    auto p = record(int(state.range(0)), 4);
    p->p[0][0] = 0.43f;
    p->p[2][0] = 0.125f;
    for (int i = 0; i < 6; ++i) p->p[3][2 * i] = 0.2f * float(i), p->p[3][2 * i + 1] = 1.0f;
    runDriver(state, MP_MT_calcPixelCubify, *p, img);
}

void passCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "slider_pct"});
    for (int size : {0, 1})
        for (int slider : {0, 100})
            for (int threads : {1, 0}) b->Args({size, threads, slider});
}

void paintingCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "brush_pct"});
    for (int size : {0, 1})
        for (int brush : {50, 100})
            for (int threads : {1, 0}) b->Args({size, threads, brush});
}

// ---- Ornament, bubbles, halftone dots -----------------------------------------------------------------

std::unique_ptr<MP_Params> ornamentRecord(int sizeIndex, float length)
{
    auto p = record(sizeIndex, 8);
    p->p[0][0] = length;
    p->p[1][0] = 0.4f;
    p->p[2][0] = 0.35f;
    p->p[3][0] = 0.75f;
    p->p[4][0] = 0.5f;
    p->p[5][0] = 0.5f;
    p->p[6][0] = 0.5f;
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 1.0f;
    return p;
}

// The bench-only tracer: each of the 16 bands of a stage draws into a canvas of its own with plain writes,
// and the canvases are merged by maximum after the stage (the driver's alternative, for comparison).
struct SplitCanvases {
    int width = 0, height = 0;
    MP_OrnamentPlan plan;
    std::vector<float> radius, attraction;
    std::vector<std::vector<unsigned short>> canvases;
    std::vector<unsigned short> merged;
};
SplitCanvases* gSplit = nullptr;

void splitTraceBand(TaskFuncParams t)
{
    SplitCanvases& s = *gSplit;
    const int W = s.width, H = s.height;
    std::vector<unsigned short>& canvas = s.canvases[std::size_t(t.index)];
    auto put = [&](int x, int y, unsigned short v) {
        unsigned short& c = canvas[std::size_t(y) * std::size_t(W) + std::size_t(x)];
        if (c < v) c = v;
    };
    for (int i = 0; i < s.plan.rays; ++i) {
        const MP_OrnamentRay ray = MP_OrnamentRaySetup(s.plan.expansion, s.plan.rayValue, s.plan.frequency, i);
        float lx = -1.0e8f, ly = -1.0e8f;
        for (int st = t.start; st < t.end; ++st) {
            float x, y;
            MP_OrnamentPoint(ray, W, H, s.attraction[std::size_t(st)], st, &x, &y);
            if (!(std::fabs(x - lx) > 0.5f || std::fabs(y - ly) > 0.5f)) continue;
            lx = x;
            ly = y;
            const float rad = s.radius[std::size_t(st)], r2 = rad * rad;
            if (!(r2 > 0.0f)) continue;
            const float scale = 65535.0f / r2;
            const int ir = int(rad + 0.5f);
            for (int row = std::max(0, int(y) - ir); row <= int(y) + ir && row < std::max(W, H); ++row) {
                const float dy2 = (float(row) - y) * (float(row) - y);
                if (!(dy2 < r2)) continue;
                for (int col = std::max(0, int(x) - ir); col <= int(x) + ir && col < std::max(W, H); ++col) {
                    const float d2 = (float(col) - x) * (float(col) - x) + dy2;
                    if (!(d2 < r2)) continue;
                    const auto v = static_cast<unsigned short>(MP_IntCurveTable[std::min(int(d2 * scale), 65535)]);
                    if (col < W && row < H) {
                        put(col, row, v);
                        put(W - 1 - col, row, v);
                        put(col, H - 1 - row, v);
                        put(W - 1 - col, H - 1 - row, v);
                    }
                    if (col < H && row < W) {
                        put(row, col, v);
                        put(W - 1 - row, col, v);
                        put(row, H - 1 - col, v);
                        put(W - 1 - row, H - 1 - col, v);
                    }
                }
            }
        }
    }
}

void splitMergeRows(TaskFuncParams t)
{
    SplitCanvases& s = *gSplit;
    const std::size_t from = std::size_t(t.start) * std::size_t(s.width), to = std::size_t(t.end) * std::size_t(s.width);
    for (const std::vector<unsigned short>& c : s.canvases)
        for (std::size_t i = from; i < to; ++i) s.merged[i] = std::max(s.merged[i], c[i]);
}

void BM_Ornament(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const int sz = int(state.range(0));
    Images& img = images(sz);
    auto p = ornamentRecord(sz, float(state.range(2)) / 100.0f);
    if (state.range(3) == 0) {
        auto once = [&] {
            MP_Params q = *p;
            MP_MT_calcPixelOrnament(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
        };
        once();
        tessaro_bench::timeRuns(state, once);
        tessaro_bench::countMegapixels(state, img);
        return;
    }
    SplitCanvases split;
    split.width = img.width;
    split.height = img.height;
    split.plan = MP_OrnamentMakePlan(p.get());
    split.radius.resize(std::size_t(split.plan.steps));
    split.attraction.resize(std::size_t(split.plan.steps));
    MP_OrnamentProfiles(split.plan, split.radius.data(), split.attraction.data());
    MP_OrnamentFalloffTable();
    const std::size_t cells = std::size_t(img.width) * std::size_t(img.height);
    split.canvases.assign(MP_ORNAMENT_BANDS, std::vector<unsigned short>(cells));
    split.merged.assign(cells, 0);
    gSplit = &split;
    TaskFuncParams block{};
    for (auto _ : state) {
        std::fill(split.merged.begin(), split.merged.end(), 0);
        for (int stage = 0; stage < 4; ++stage) {
            for (auto& c : split.canvases) std::fill(c.begin(), c.end(), 0);
            for (int j = 0; j < MP_ORNAMENT_BANDS; ++j) {
                MP_OrnamentBand(split.plan.steps, stage, j, &block.start, &block.end);
                block.index = j;
                MP_MT_StartTask(splitTraceBand, block);
            }
            MP_MT_WaitForTasks();
            MP_MT_RunSimplePass(splitMergeRows, block, img.height);
        }
        benchmark::DoNotOptimize(split.merged.data());
    }
    gSplit = nullptr;
    tessaro_bench::countMegapixels(state, img);
}

void ornamentCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads", "length_pct", "variant"});
    for (int size : {0, 1})
        for (int length : {50, 100})
            for (int variant : {0, 1})
                for (int threads : {1, 0}) b->Args({size, threads, length, variant});
}

// Slots 40 .. 45 with the shipped bubble sprites, once.
void ensureBubbleSprites()
{
    unsigned slot = 40;
    for (const texturegen::TextureRecipe& r : texturegen::textureList()) {
        if (std::strncmp(r.fileName, "2d_bubble", 9) != 0 || slot > 45) continue;
        if (MP_GetTextureBytesPerPixel(slot) != 6) {
            const texturegen::Pixels px = texturegen::render(r);
            MP_AllocTexture(slot, r.width, r.height, 6, 0);
            if (void* d = MP_GetTextureData(slot)) std::memcpy(d, px.data(), px.size() * sizeof(px[0]));
        }
        ++slot;
    }
}

// The drawing operators on the driver's thread at 24 MP: 0 Bubble-Tea, 1 air bubbles, 2 soap bubbles.
void BM_BubbleDrawing(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(1);
    ensureBubbleSprites();
    Images& img = images(0);
    const int which = int(state.range(0));
    auto p = record(0, which == 0 ? 3 : 5);
    MP_DriverFn driver = MP_MT_calcPixelBubble;
    if (which == 0) {
        p->p[0][0] = 0.25f;
        p->p[1][0] = 0.5f;
        p->p[2][0] = 0.65f;
        p->p[2][1] = 0.35f;
    } else {
        driver = which == 1 ? MP_MT_calcPixelAirBubbles : MP_MT_calcPixelSoapBubbles;
        p->p[0][0] = 0.495f;
        p->p[1][0] = which == 1 ? 0.495f : 0.8f;
        p->p[2][0] = which == 1 ? 0.3f : 0.5f;
        p->p[3][0] = which == 1 ? 0.1f : 0.85f;
        p->p[4][0] = p->p[4][1] = 0.5f;
    }
    auto once = [&] {
        MP_Params q = *p;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    once();
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

// Halftone's dots on one thread against one plain pass that reads every pixel once ("x_read").
void BM_HalftoneDots(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(1);
    const int sz = int(state.range(0));
    Images& img = images(sz);
    auto p = record(sz, 3);
    p->p[0][0] = float(state.range(1)) / 100.0f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    auto once = [&] {
        MP_Params q = *p;
        MP_MT_calcPixelHalftone(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    };
    auto readOnce = [&] {
        std::uint64_t sum = 0;
        const unsigned short* s = img.src.data();
        for (std::size_t i = 0; i < img.src.size(); i += 3) sum += (unsigned(s[i]) + 2u * s[i + 1] + s[i + 2]) >> 2;
        benchmark::DoNotOptimize(sum);
    };
    once();
    state.counters["x_read"] = tessaro_bench::bestOfThreeMs(once) / tessaro_bench::bestOfThreeMs(readOnce);
    tessaro_bench::timeRuns(state, once);
    tessaro_bench::countMegapixels(state, img);
}

void halftoneCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "size_pct"});
    for (int size : {0, 1})
        for (int pct : {0, 49, 100}) b->Args({size, pct});
}

BENCHMARK(BM_UnderWater)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Border)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solarize)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectBlend)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Threshold, radius_0_5, 0.5f)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Threshold, radius_0_1, 0.1f)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette)->Apply(sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fractal)->Apply(fractalCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleidoscopePass)->Apply(passCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintingPass)->Apply(paintingCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Posterize)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Popart)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Psycho)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cubes)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distortion)->Apply(distortionCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dissolve)->Apply(dissolveCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Relief, wax, "MP_calcPixelWaxPaint")->Apply(reliefCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Relief, foil, "MP_calcPixelPlastics")->Apply(reliefCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoilDevice)->Apply(foilDeviceCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polygonize)->Apply(polygonizeCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ornament)->Apply(ornamentCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BubbleDrawing)->ArgName("operator")->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalftoneDots)->Apply(halftoneCases)->UseRealTime()->Unit(benchmark::kMillisecond);

}   // namespace
