// Rain, snow, hatching and chalk drawing on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0)
// and its 1-megapixel preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores:
//   rain at the defaults and at the highest density   all threads at least 2.5x faster than 1 thread on 4 or
//                                   more threads (compare the thread rows); the 24 MP default within 4x of a
//                                   row-pass copy of the image ("x_copy")
//   snow, highest density and "Größe" 1 (ten layers of 40,000 flakes)   the flake pass at least 0.6 T times
//                                   faster than 1 thread; flakes per second ("flakes/s")
//   hatching at the defaults        at least 2.5x faster on 4 threads than on 1 (four line bands at most)
//   chalk drawing at the defaults   the smoothing step ("smoothing_ms") apart from the rest of the run
//                                   ("strokes_ms": edges, stamps, texture, compose, final copy); with OpenCV a
//                                   grey dilation of the same reach on an edge plane ("dilate_ms") as the
//                                   yardstick of the stamp pass
//   1 MP preview                    each case within 2x of its 24 MP time / 24 (snow excepted: its flake count
//                                   does not grow with the image)
// Ratios are best of three in the same process, after one untimed run. Real time: the work runs on pool threads.

#include "chalk_hatching.h"
#include "denoise_minmax.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "weather.h"

#include "effects_bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace effects_bench;

// The pictures the snow and the chalk read, made in code: a snow-flake atlas in slot 32 (RGB48) and a chalk
// grain in slot 510 (8-bit RGB).
void installPictures()
{
    if (!MP_GetTextureData(MP_SNOW_ATLAS_SLOT)) {
        MP_AllocTexture(MP_SNOW_ATLAS_SLOT, MP_SNOW_ATLAS_MIN_WIDTH, MP_SNOW_ATLAS_MIN_HEIGHT, 6, 0);
        if (auto* t = static_cast<unsigned short*>(MP_GetTextureData(MP_SNOW_ATLAS_SLOT)))
            for (int y = 0; y < MP_SNOW_ATLAS_MIN_HEIGHT; ++y)
                for (int x = 0; x < MP_SNOW_ATLAS_MIN_WIDTH; ++x) {
                    const int dx = x % 64 - 32, dy = y % 64 - 32;
                    const int v = std::max(0, 65535 - (dx * dx + dy * dy) * 64);
                    t[(std::size_t(y) * MP_SNOW_ATLAS_MIN_WIDTH + std::size_t(x)) * 3 + 1] = static_cast<unsigned short>(v);
                }
    }
    if (!MP_GetTextureData(510)) {
        MP_AllocTexture(510, 256, 256, 3, 0);
        if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(510)))
            for (std::size_t i = 0; i < std::size_t(256) * 256 * 3; ++i)
                t[i] = static_cast<unsigned char>(128 + ((i * 2654435761u) >> 26));
    }
}

void setUp(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    installPictures();
}

void BM_Rain(benchmark::State& state, float density)
{
    setUp(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 4);
    const float sliders[4] = {density, 0.40f, 0.39f, 0.50f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = sliders[k];
    runDriver(state, MP_MT_calcPixelRain, *p, img);
}

void BM_Snow(benchmark::State& state)
{
    setUp(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 3);
    p->p[0][0] = 1.0f;
    p->p[1][0] = 1.0f;
    p->p[2][0] = 0.75f;
    const double flakes = 10.0 * double(int(40000.0f * p->previewscalingfactor));
    const double ms = driverMs(MP_MT_calcPixelSnow, *p, img);
    state.counters["flakes/s"] = flakes / (ms * 1e-3);
    runDriver(state, MP_MT_calcPixelSnow, *p, img);
}

void BM_Hatching(benchmark::State& state)
{
    setUp(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 4);
    const float sliders[4] = {0.495f, 0.70f, 0.28f, 0.50f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = sliders[k];
    runDriver(state, MP_MT_calcPixelHatching, *p, img);
}

void BM_ChalkPaint(benchmark::State& state)
{
    setUp(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 6);
    const float sliders[5] = {0.0f, 0.75f, 0.50f, 1.0f, 0.0f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = sliders[k];
    p->p[5][2] = 0.05f;
    p->p[5][3] = 0.25f;
    p->p[5][4] = 0.2f;

    // The smoothing step as the chalk runs it.
    auto smoothing = std::make_unique<MP_Params>(*p);
    smoothing->p[0][0] = 1.0f;
    for (int k = 0; k < 6; ++k) {
        smoothing->p[1][2 * k] = 0.2f * float(k);
        smoothing->p[1][2 * k + 1] = 1.0f;
    }
    std::memset(smoothing->p[2], 0, sizeof smoothing->p[2]);
    smoothing->p[2][1] = 100.0f;
    std::memset(smoothing->p[3], 0, sizeof smoothing->p[3]);
    const double smoothingMs = driverMs(MP_MT_calcPixelDeNoiseMinMax, *smoothing, img);
    const double totalMs = driverMs(MP_MT_calcPixelChalkPaint, *p, img);
    state.counters["smoothing_ms"] = smoothingMs;
    state.counters["strokes_ms"] = totalMs - smoothingMs;
#ifdef TESSARO_HAVE_OPENCV
    {
        // A grey dilation visits the neighbourhoods the cones of the strongest edges cover.
        const int rmax = int(std::max(7.0f, 0.02f * float(std::max(img.width, img.height))) * 0.75f);
        cv::Mat edges(img.height, img.width, CV_16UC1);
        for (int i = 0; i < img.width * img.height; ++i)
            reinterpret_cast<unsigned short*>(edges.data)[i] = (i * 2654435761u) >> 28 == 0 ? 65535 : 0;
        const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * rmax + 1, 2 * rmax + 1));
        cv::Mat out;
        state.counters["dilate_ms"] = tessaro_bench::bestOfThreeMs([&] { cv::dilate(edges, out, disc); });
    }
#endif
    runDriver(state, MP_MT_calcPixelChalkPaint, *p, img);
}

BENCHMARK_CAPTURE(BM_Rain, defaults, 0.495f)->Apply(Args);
BENCHMARK_CAPTURE(BM_Rain, highest_density, 1.0f)->Apply(Args);
BENCHMARK(BM_Snow)->Apply(Args);
BENCHMARK(BM_Hatching)->Apply(Args);
BENCHMARK(BM_ChalkPaint)->Apply(Args);

}   // namespace
