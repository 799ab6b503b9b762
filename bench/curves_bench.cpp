// Curve operators beside a copy of the same image, at the same thread count:
//   GradationLagrange with the linear curve, Sepia with its default tint (target: within 2x of the copy at
//   all threads; the 1-thread figures are reported without a target);
//   ColorSpectrum with one slider moved (about 170 single-precision operations per pixel; target: within
//   8x of the copy at every thread count).
// Images: 6000 x 4000 RGB48 (24 megapixels, 144 MB) and its 1224 x 816 preview. The copy is run twice: a
// plain memcpy on the calling thread, and a band copy through the same row passes the operators use.
//
// Arguments: image (0 = 24 MP, 1 = preview), threads (0 = all: QThread::idealThreadCount()). The engine is
// initialised with that count and the global pool sized to it. Every case reports megapixels per second
// ("MP/s"). Real time: the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "curves/curves.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "record_completion.h"
#include "mp_params.h"
#include "mp_state.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Size {
    int width, height;
    float previewScale;
};
constexpr Size kSizes[] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

using tessaro_bench::threadsFor;

void useThreads(int threads)
{
    static const bool registered = [] {
        MP_AddDriverRegistrar(MP_RegisterCurvesFamily);
        return true;
    }();
    (void)registered;
    tessaro_bench::useThreads(threads);
    MP_UI_SetVariantOptions(0);
}

// Smooth colour gradients with a little grain, made once per size.
const std::vector<unsigned short>& source(int sizeIndex)
{
    static std::vector<unsigned short> images[2];
    std::vector<unsigned short>& v = images[sizeIndex];
    if (v.empty()) {
        const Size s = kSizes[sizeIndex];
        v.resize(std::size_t(s.width) * std::size_t(s.height) * 3);
        std::uint32_t seed = 4711u;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const float grain = float(seed >> 20) / 4096.0f - 0.5f;
                const float fx = float(x) / float(s.width), fy = float(y) / float(s.height);
                const float light = 0.4f + 0.3f * std::sin(fx * 6.0f) * std::cos(fy * 4.0f);
                const float rgb[3] = {light * (1.0f + 0.3f * fy), light * (1.0f - 0.2f * fx), light * (0.7f + 0.3f * fx)};
                const std::size_t i = (std::size_t(y) * std::size_t(s.width) + std::size_t(x)) * 3;
                for (int c = 0; c < 3; ++c)
                    v[i + std::size_t(c)] = static_cast<unsigned short>(
                        std::fmin(std::fmax(rgb[c] + 0.01f * grain, 0.0f), 1.0f) * 65535.0f);
            }
    }
    return v;
}

std::unique_ptr<MP_Params> record(int comboRow, float previewScale)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = previewScale;
    p->p[comboRow][1] = 100.0f;
    return p;
}

void setCurve(MP_Params& p, int row, float y0, float y5, bool flat)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = flat ? y0 : y0 + (y5 - y0) * 0.2f * float(i);
    }
}

void report(benchmark::State& state, const Size& s)
{
    const double megapixels = double(s.width) * double(s.height) / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate);
}

void runDriver(benchmark::State& state, MP_DriverFn driver, const MP_Params& params)
{
    const int sizeIndex = int(state.range(0));
    const Size s = kSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = std::make_unique<MP_Params>(params);
    p->previewscalingfactor = s.previewScale;
    for (auto _ : state) {
        driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    report(state, s);
}

void BM_Memcpy(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const Size s = kSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    report(state, s);
}

// The copy through the operators' own row passes: the baseline at the same thread count.
struct CopyContext : MP_FrameContext {};
CopyContext g_copy;
TaskFuncParams g_copyBlock{};

void CopySlice(TaskFuncParams t)
{
    const CopyContext& c = *static_cast<const CopyContext*>(t.context);
    const std::size_t row = std::size_t(c.width) * 3;
    std::memcpy(c.imagePixels + std::size_t(t.start) * row, c.sourcePixels + std::size_t(t.start) * row,
                std::size_t(t.end - t.start) * row * sizeof(unsigned short));
}

void BM_BandCopy(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const Size s = kSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = record(0, s.previewScale);
    g_copy.width = s.width;
    g_copy.height = s.height;
    g_copy.sourcePixels = src.data();
    g_copy.imagePixels = dst.data();
    const TaskFuncParams block = MP_FrameBlock(&g_copyBlock, &g_copy, p.get());
    for (auto _ : state) {
        MP_FrameRunBandPasses(CopySlice, block, s.height, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
    }
    report(state, s);
}

void BM_GradationLinear(benchmark::State& state)
{
    auto p = record(1, 1.0f);
    setCurve(*p, 0, 0.0f, 1.0f, false);
    runDriver(state, MP_MT_calcPixelGradationLagrange, *p);
}

void BM_SepiaDefaultTint(benchmark::State& state)
{
    auto p = record(2, 1.0f);
    setCurve(*p, 0, 1.0f, 1.0f, true);
    p->p[1][2] = 0.9f;
    p->p[1][3] = 0.8f;
    p->p[1][4] = 0.6f;
    runDriver(state, MP_MT_calcPixelSepia, *p);
}

void BM_ColorSpectrumOneSlider(benchmark::State& state)
{
    auto p = record(8, 1.0f);
    for (int k = 0; k < 8; ++k) p->p[k][0] = 0.5f;
    p->p[1][0] = 0.8f;   // "Orange"
    runDriver(state, MP_MT_calcPixelColorSpectrum, *p);
}

// ---- Relief lighting ----------------------------------------------------------------------------------

// The list's defaults with lx for the key's radius, as the record completion makes it.
std::unique_ptr<MP_Params> reliefRecord(const char* key, int sizeIndex, float radius)
{
    const bool reflector = std::strcmp(key, "MP_calcPixelAddReflector") == 0;
    const bool soft = std::strcmp(key, "MP_calcPixelSoftRelief") == 0;
    auto p = record(reflector ? 2 : soft ? 6 : 3, kSizes[sizeIndex].previewScale);
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->unit_kernel_multiplier = 0.5f;
    p->cpu_loopstep_mulitplier = 11.375f;
    if (reflector) {
        p->p[0][0] = p->p[0][1] = 0.25f;
        p->p[1][2] = p->p[1][3] = 0.9f;
        p->p[1][4] = 0.6f;
    } else if (soft) {
        p->p[0][0] = radius;
        p->p[1][0] = 0.75f;
        p->p[2][0] = 0.35f;
        p->p[3][0] = 0.5f;
        p->p[4][0] = p->p[4][1] = 0.4f;
        p->p[5][2] = p->p[5][3] = p->p[5][4] = 0.5f;
    } else {
        p->p[0][0] = radius;
        p->p[1][0] = 0.5f;
        p->p[2][0] = p->p[2][1] = 0.4f;
    }
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's nearest form of the light tuner's slope: the luminance correlated with the two slope kernels.
struct SlopeTwin {
    cv::Mat plane, kx, ky, dx, dy;
    SlopeTwin(const std::vector<unsigned short>& src, const Size& s, int r)
    {
        plane = cv::Mat(s.height, s.width, CV_32FC1);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned short* px = &src[3 * (std::size_t(y) * std::size_t(s.width) + std::size_t(x))];
                plane.at<float>(y, x) = float(px[0] + px[1] + px[2]) / (3.0f * 65535.0f);
            }
        kx = cv::Mat(2 * r + 1, 2 * r + 1, CV_32FC1);
        const float r2 = float(r) * float(r);
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                kx.at<float>(j + r, i + r) =
                    (i > 0 ? 1.0f : i < 0 ? -1.0f : 0.0f) * std::exp(-float(i * i) / r2) / (3.1415927f * r2);
        ky = kx.t();
    }
    void run()
    {
        cv::filter2D(plane, dx, CV_32F, kx);
        cv::filter2D(plane, dy, CV_32F, ky);
    }
};
#endif

void BM_Relief(benchmark::State& state, const char* key, float radius)
{
    const int sizeIndex = int(state.range(0));
    const Size s = kSizes[sizeIndex];
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    MP_FrameSetThreadCount(threads);
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    const auto base = reliefRecord(key, sizeIndex, radius);
    const MP_DriverFn driver = MP_GetDriver(key);
    auto run = [&] {
        MP_Params p = *base;
        driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &p);
    };
#ifdef TESSARO_HAVE_OPENCV
    if (std::strcmp(key, "MP_calcPixelLightTuner") == 0) {
        const int r = std::max(1, int(radius * 50.0f * s.previewScale * 0.5f));
        SlopeTwin twin(src, s, r);
        const double cvMs = tessaro_bench::bestOfThreeMs([&] { twin.run(); });
        state.counters["x_opencv"] = tessaro_bench::bestOfThreeMs(run) / cvMs;
    }
#endif
    for (auto _ : state) {
        run();
        benchmark::ClobberMemory();
    }
    MP_FrameSetThreadCount(0);
    report(state, s);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"image", "threads"});
    for (int image : {0, 1})
        for (int threads : {1, 0}) b->Args({image, threads});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}   // namespace

BENCHMARK(BM_Memcpy)->Apply(sizesAndThreads);
BENCHMARK(BM_BandCopy)->Apply(sizesAndThreads);
BENCHMARK(BM_GradationLinear)->Apply(sizesAndThreads);
BENCHMARK(BM_SepiaDefaultTint)->Apply(sizesAndThreads);
BENCHMARK(BM_ColorSpectrumOneSlider)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Relief, light_tuner_defaults, "MP_calcPixelLightTuner", 0.5f)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Relief, light_tuner_radius_1, "MP_calcPixelLightTuner", 1.0f)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Relief, soft_relief_defaults, "MP_calcPixelSoftRelief", 0.5f)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Relief, reflector_defaults, "MP_calcPixelAddReflector", 0.0f)->Apply(sizesAndThreads);
