// The light-streak operators (Kirlian glow, fire, smoke, Kirlian soft focus, liquify) on the 24-megapixel image
// (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel preview (1224 x 816, factor 0.204) at their
// operator-list defaults, threads 1 and all. Each run prints its own phase timing lines ("%8.2f ms <phase>"),
// which give the time per phase; the case reports megapixels per second ("MP/s").
// The gradient pass alone is measured beside cv::filter2D of the float luminance with a (2r + 1)^2 kernel, three
// times (its three sums), when OpenCV is found: counter "x opencv" (our time / OpenCV's best of three), reported
// without a target.
//
// Last argument: threads (0 = all). One untimed run comes first (the scratch block's page faults). Real time:
// the work runs on pool threads.

#include "kirlian_fire.h"
#include "light_streaks.h"
#include "smoke_flow.h"

#include "dispatch.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"
#include "record_completion.h"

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

using tessaro_bench::threadsFor;

constexpr auto useThreads = tessaro_bench::useAllFamilyThreads;   // the nested smoothing and contrast drivers

using tessaro_bench::Images;

// A smooth colour field with a few hard-edged blocks (the edges start the streaks) and fine noise.
void fill(Images& img)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * img.width + x);
            const unsigned noise = unsigned(i * 2654435761u >> 20) & 0x3FF;
            const bool block = ((x * 8 / img.width) + (y * 6 / img.height)) % 3 == 0;
            const unsigned lift = block ? 22000u : 0u;
            img.src[i] = static_cast<unsigned short>(12000 + 10000 * x / img.width + noise + lift);
            img.src[i + 1] = static_cast<unsigned short>(9000 + 12000 * y / img.height + noise + lift);
            img.src[i + 2] = static_cast<unsigned short>(20000 - 8000 * x / img.width + noise + lift);
        }
    img.copySourceToDestination();
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float rows[7];
    float colour[3];
    int comboRow;
};
const Operator kOperators[] = {
    {"MP_calcPixelKirlian", MP_MT_calcPixelKirlian, {0.40f, 0.50f, 0.35f, 1.00f, 1.00f, 0.50f, 0.00f}, {1, 1, 1}, 8},
    {"MP_calcPixelFire", MP_MT_calcPixelFire, {0.25f, 0.50f, 0.40f, 0.50f, 0.50f, 0.50f, 0.00f}, {0.7f, 0.22f, 0.05f}, 8},
    {"MP_calcPixelSmoke", MP_MT_calcPixelSmoke, {0.25f, 0.50f, 0.75f, 0.50f, 0.40f, 0.70f, 0.00f}, {0.1f, 0.1f, 0.1f}, 8},
    {"MP_calcPixelSoftKirlian", MP_MT_calcPixelSoftKirlian, {0.40f, 0.495f, 0.25f}, {0, 0, 0}, 3},
    {"MP_calcPixelFluidKirlian", MP_MT_calcPixelFluidKirlian, {0.35f, 0.748f, 0.95f}, {0, 0, 0}, 3},
};

std::unique_ptr<MP_Params> record(const Operator& op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->unit_kernel_multiplier = 0.5f;
    const int sliders = op.comboRow;
    for (int k = 0; k < sliders && k < 7; ++k) p->p[k][0] = op.rows[k];
    if (op.comboRow == 8)
        for (int k = 0; k < 3; ++k) p->p[7][2 + k] = op.colour[k];
    p->p[op.comboRow][1] = 100.0f;
    tessaro_bench::completeRecord(op.key, sizeIndex, *p);
    return p;
}

void BM_Operator(benchmark::State& state, int opIndex)
{
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    const Operator& op = kOperators[opIndex];
    Images& img = images(sizeIndex);
    const auto p = record(op, sizeIndex);
    auto run = [&] {
        auto copy = std::make_unique<MP_Params>(*p);
        op.driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
    };
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
}

// The luminance plane and the gradient waves of the Kirlian record, on the source.
void BM_GradientPass(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = record(kOperators[0], sizeIndex);
    const int r = MP_LightStreakRadius(p.get());
    std::vector<float> plane(std::size_t(img.width) * img.height);
    std::vector<unsigned short> gradient(img.src.size());
    auto run = [&] {
        MP_LightStreakContext& c = MP_LightStreakFreshContext(img.width, img.height);
        c.kernelRadius = r;
        c.sourcePixels = img.src.data();
        c.floatPlane = plane.data();
        c.imagePixels = gradient.data();
        TaskFuncParams block = MP_FrameBlock(&MP_LightStreakBlock, &c, p.get());
        MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloatFixed, block, img.height);
        MP_LightStreakWeightTables(r, p.get());
        MP_LightStreakRunGradientWaves(MP_MT_GradientDataSlice, block, img.height);
    };
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    run();
    cv::Mat lum(img.height, img.width, CV_32FC1, plane.data());
    cv::Mat kernel = cv::Mat::ones(2 * r + 1, 2 * r + 1, CV_32FC1);
    cv::Mat out;
    const double theirs = tessaro_bench::bestOfThreeMs([&] {
        for (int i = 0; i < 3; ++i) cv::filter2D(lum, out, CV_32F, kernel);
    });
#endif
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    const double ours = tessaro_bench::bestOfThreeMs(run);
    if (theirs > 0.0) state.counters["x opencv"] = ours / theirs;
#endif
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Operator, Kirlian, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, Fire, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, Smoke, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, SoftKirlian, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Operator, FluidKirlian, 4)->Apply(sizesAndThreads);
BENCHMARK(BM_GradientPass)->Apply(sizesAndThreads);
