// The effects family's light operators on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores:
//   lens flare, lens glow at the defaults   within 3x of cv::phase + cv::pow on two float planes of the image
//                                           size, once per element that covers the whole image (2) ("x_opencv")
//   rainbow at the defaults                 within 3x of cv::phase + cv::magnitude on two float planes
//   polar light at the defaults             extent walk, ray pass and blend reported apart ("walk_ms", "rays_ms",
//                                           "blend_ms"); all threads' ray pass at least 0.6 T times faster than
//                                           one thread's (compare the thread rows)
//   reflection at the defaults              within 2x of cv::remap (16-bit RGB, linear, replicated border) with a
//                                           map of the same mirrored rows
//   tilt fog, "Breite" 1                    within 3x of cv::remap of the image
//   1 MP preview                            each case's time within 2x of its 24 MP time / 24
// Every case also reports its time over a row-pass copy ("x_copy") and megapixels per second ("MP/s").

#include "bow_aurora.h"
#include "effects.h"
#include "lens.h"
#include "water_fog.h"

#include "effects_bench_support.h"

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>

namespace {

using namespace effects_bench;

std::unique_ptr<MP_Params> lensRecord(int s, bool flare)
{
    auto p = record(s, 7);
    const float flareRows[5] = {0.6f, 0.5f, 0.5f, 0.15f, 0.2f}, glowRows[5] = {0.6f, 0.5f, 0.5f, 0.2f, 0.3f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = flare ? flareRows[k] : glowRows[k];
    p->p[5][0] = flare ? 0.75f : 0.5f;
    p->p[5][1] = flare ? 0.35f : 0.5f;
    for (int ch = 0; ch < 3; ++ch) p->p[6][2 + ch] = flare ? 1.0f : (ch == 2 ? 0.7f : 0.9f);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// Two float planes of the image size for the per-pixel angle work the operators do.
struct Planes {
    cv::Mat x, y, a, b;
    explicit Planes(const Images& img)
        : x(img.height, img.width, CV_32FC1), y(img.height, img.width, CV_32FC1), a(img.height, img.width, CV_32FC1),
          b(img.height, img.width, CV_32FC1)
    {
        cv::randu(x, -1.0f, 1.0f);
        cv::randu(y, -1.0f, 1.0f);
    }
};
#endif

void BM_Lens(benchmark::State& state, bool flare)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = lensRecord(s, flare);
    const MP_DriverFn driver = flare ? MP_MT_calcPixelLensFlare : MP_MT_calcPixelLensGlow;
#ifdef TESSARO_HAVE_OPENCV
    {
        Planes planes(img);
        const double ours = driverMs(driver, *p, img);
        const double cvMs = tessaro_bench::bestOfThreeMs([&] {
            for (int element = 0; element < 2; ++element) {
                cv::phase(planes.x, planes.y, planes.a);
                cv::pow(planes.a, 1.3, planes.b);
            }
        });
        state.counters["x_opencv"] = ours / cvMs;
    }
#endif
    runDriver(state, driver, *p, img);
}

void BM_Rainbow(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 6);
    const float rows[5] = {0.5f, 0.5f, 0.4f, 0.1f, 0.9f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = rows[k];
    p->p[5][0] = p->p[5][1] = 0.5f;
#ifdef TESSARO_HAVE_OPENCV
    {
        Planes planes(img);
        const double ours = driverMs(MP_MT_calcPixelRegenbogen, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            cv::phase(planes.x, planes.y, planes.a);
            cv::magnitude(planes.x, planes.y, planes.b);
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelRegenbogen, *p, img);
}

std::unique_ptr<MP_Params> polarRecord(int s, float opacity)
{
    auto p = record(s, 6);
    const float rows[4] = {0.5f, 0.25f, 0.7f, 0.3f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = rows[k];
    const float line[4] = {0.1f, 0.15f, 0.9f, 0.35f};
    std::memcpy(p->p[4], line, sizeof line);
    p->p[5][2] = 0.55f;
    p->p[5][3] = 0.98f;
    p->p[5][4] = 0.69f;
    p->p[6][1] = opacity;
    return p;
}

// The walk alone is the run on a picture one pixel wide (every step is skipped, the extent is empty); the blend is
// the difference between a run at 99 % opacity and one at 100 %.
void BM_PolarLight(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = polarRecord(s, 100.0f);
    const auto blended = polarRecord(s, 99.0f);
    const double direct = driverMs(MP_MT_calcPixelPolarLight, *p, img);
    const double walk = tessaro_bench::bestOfThreeMs([&] {
        MP_Params q = *p;
        MP_MT_calcPixelPolarLight(1, img.height, img.src.data(), img.dst.data(), 6, 6, &q);
    });
    state.counters["walk_ms"] = walk;
    state.counters["rays_ms"] = direct - walk;
    state.counters["blend_ms"] = driverMs(MP_MT_calcPixelPolarLight, *blended, img) - direct;
    runDriver(state, MP_MT_calcPixelPolarLight, *p, img);
}

void BM_Reflection(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 4);
    const float rows[3] = {0.5f, 0.25f, 0.25f};
    for (int k = 0; k < 3; ++k) p->p[k][0] = rows[k];
    p->p[3][0] = p->p[3][1] = 0.5f;
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
        const float hy = 0.5f * float(img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                mapX.at<float>(y, x) = float(x);
                mapY.at<float>(y, x) = float(y) >= hy ? std::max(0.0f, 2.0f * hy - float(y)) : float(y);
            }
        const cv::Mat src(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat out;
        const double ours = driverMs(MP_MT_calcPixelReflection, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            cv::remap(src, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelReflection, *p, img);
}

void BM_TiltFog(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    auto p = record(s, 6);
    const float rows[4] = {0.0f, 1.0f, 0.8f, 0.5f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = rows[k];
    const float line[4] = {0.1f, 0.85f, 0.9f, 0.85f};
    std::memcpy(p->p[4], line, sizeof line);
    for (int ch = 0; ch < 3; ++ch) p->p[5][2 + ch] = 0.9f;
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                mapX.at<float>(y, x) = float(x) + 0.5f;
                mapY.at<float>(y, x) = float(y) + 0.5f;
            }
        const cv::Mat src(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat out;
        const double ours = driverMs(MP_MT_calcPixelTiltFog, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            cv::remap(src, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelTiltFog, *p, img);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Lens, flare, true)->Apply(Args);
BENCHMARK_CAPTURE(BM_Lens, glow, false)->Apply(Args);
BENCHMARK(BM_Rainbow)->Apply(Args);
BENCHMARK(BM_PolarLight)->Apply(Args);
BENCHMARK(BM_Reflection)->Apply(Args);
BENCHMARK(BM_TiltFog)->Apply(Args);
