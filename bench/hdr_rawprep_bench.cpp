// The RAW pre-pass operators on the 24-megapixel image (6000 x 4000) and its 1-megapixel preview (1224 x 816),
// threads 1 and all, each beside the OpenCV operations it is measured against in the same process just before,
// on the same CV_16UC3 image:
//   combined pre-pass (smoothing, dark step, the Bradford pair)  "x cv": within 1.5x of cv::blur (3 x 3) plus two
//                                                                cv::transform
//   geometry render, every term active                           "x remap": within 4x of cv::remap (INTER_LINEAR)
//                                                                with its maps made outside the timed loop
//   automatic-zoom search alone                                  "x render": at most 0.1 of the render pass
// Last argument: threads (0 = all). Every case reports megapixels per second ("MP/s"); one untimed run first.

#include "raw_prepass.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::Images;

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::hashedSamples<false>); }

const float kSrgbToXyz[9] = {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f,
                             0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f};
const float kXyzToSrgb[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                             0.0334540f, 0.0719453f, -0.2289914f, 1.4052427f};

std::unique_ptr<MP_Params> emptyRecord()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = 1.0f;
    return p;
}

std::unique_ptr<MP_Params> prePassRecord()
{
    auto p = emptyRecord();
    p->p[0][0] = 0.5f;
    p->p[1][0] = 1.0f;
    p->p[2][0] = 1.05f;
    p->p[2][1] = 1.0f;
    p->p[2][2] = 0.95f;
    std::memcpy(p->p[3], kSrgbToXyz, sizeof kSrgbToXyz);
    std::memcpy(p->p[4], kXyzToSrgb, sizeof kXyzToSrgb);
    return p;
}

// Every term of the mapping away from neutral; the search only where asked.
std::unique_ptr<MP_Params> geometryRecord(bool autoZoom)
{
    auto p = emptyRecord();
    p->p[0][0] = 0.62f;
    p->p[1][0] = 0.4f;
    p->p[2][0] = 0.56f;
    p->p[3][0] = 0.7f;
    p->p[4][0] = 0.05f;
    p->p[5][0] = 0.53f;
    p->p[6][0] = 0.52f;
    p->p[6][1] = 0.48f;
    p->p[7][0] = p->p[7][1] = 0.5f;
    p->p[8][0] = autoZoom ? 1.0f : 0.0f;
    p->p[9][0] = 0.45f;
    p->p[9][1] = 0.55f;
    p->p[9][2] = 0.47f;
    p->p[9][3] = 0.53f;
    return p;
}

void BM_PrePass(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = prePassRecord();
    auto run = [&] {
        MP_Params copy = *p;
        MP_MT_calcPixelCombinedPrePass(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
    };
#ifdef TESSARO_HAVE_OPENCV
    cv::Mat in(img.height, img.width, CV_16UC3, img.src.data()), blurred, xyz, rgb;
    const cv::Matx33f m3(kSrgbToXyz), m4(kXyzToSrgb);
    const double cvMs = tessaro_bench::bestOfThreeMs([&] {
        cv::blur(in, blurred, cv::Size(3, 3));
        cv::transform(blurred, xyz, m3);
        cv::transform(xyz, rgb, m4);
    });
#endif
    run();
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    state.counters["x cv"] = tessaro_bench::bestOfThreeMs(run) / cvMs;
#endif
}

void BM_GeometryRender(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = geometryRecord(false);
    auto run = [&] {
        MP_Params copy = *p;
        MP_MT_calcPixelRAWGeometry(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
    };
#ifdef TESSARO_HAVE_OPENCV
    // The same mapping as remap tables, made once outside the timing.
    const MP_RAWGeometryDerived g = MP_RAWGeometryDerive(img.width, img.height, p.get());
    cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            MP_RAWGeometryMapPoint(float(x), float(y), g, g.zoomOffset + 1.0f, &mapX.at<float>(y, x), &mapY.at<float>(y, x));
    cv::Mat in(img.height, img.width, CV_16UC3, img.src.data()), remapped;
    const double remapMs = tessaro_bench::bestOfThreeMs(
        [&] { cv::remap(in, remapped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar()); });
#endif
    run();
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    state.counters["x remap"] = tessaro_bench::bestOfThreeMs(run) / remapMs;
#endif
}

void BM_GeometrySearch(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto search = geometryRecord(true);
    auto render = geometryRecord(false);
    const double renderMs = tessaro_bench::bestOfThreeMs([&] {
        MP_Params copy = *render;
        MP_MT_calcPixelRAWGeometry(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
    });
    auto run = [&] { benchmark::DoNotOptimize(MP_RAWGeometryFindScale(img.width, img.height, search.get())); };
    run();
    for (auto _ : state) run();
    tessaro_bench::countMegapixels(state, img);
    state.counters["x render"] = tessaro_bench::bestOfThreeMs(run) / renderMs;
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

}   // namespace

BENCHMARK(BM_PrePass)->Apply(sizesAndThreads);
BENCHMARK(BM_GeometryRender)->Apply(sizesAndThreads);
BENCHMARK(BM_GeometrySearch)->Apply(sizesAndThreads);
