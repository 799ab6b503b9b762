// The iterative tone mapping with the held settings (four iterations; radius 0.5, strength 0.5) on the
// 24-megapixel image (6000 x 4000, previewscalingfactor 1) and its 1-megapixel preview (1224 x 816, factor
// 0.204), contrast and brilliance mode, at one thread and all threads:
//   within 0.5x of cv::TonemapMantiuk at 24 MP and 2x at 1 MP ("x_mantiuk"; Mantiuk takes tens of seconds at
//   24 MP, so it is measured there only when the case runs)
//   the share of each step per run: Fattal, detail, luminance mask, final blend ("share_*", fractions of the
//   driver's time; the steps are timed through the driver's step table, the mask and blend on their own)
// The OpenCV tone mapper runs on the same image converted to CV_32FC3 outside the timed loop, measured best of
// three in the same process. Every case reports megapixels per second ("MP/s"). Real time: the work runs on
// pool threads. The first run of a case is not timed.

#include "aura_glare.h"
#include "balance.h"
#include "colour_ops.h"
#include "driver_frame.h"
#include "gradation.h"
#include "hdr.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"
#include "soft_contrast.h"
#include "weighted_bw.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef HDR_BENCH_OPENCV_PHOTO
#include <opencv2/core.hpp>
#include <opencv2/photo.hpp>
#endif

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

std::unique_ptr<MP_Params> record(const char* key, const Size& s)
{
    auto p = tessaro_bench::plainRecord(s.psf);
    p->kernel_exponent = 2.0f;
    p->unit_kernel_multiplier = 0.5f;
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.25f;
    for (int i = 0; i < 6; ++i) p->p[5][2 * i] = 0.2f * float(i), p->p[5][2 * i + 1] = 0.8f;   // the mask runs
    p->p[6][1] = 100.0f;
    MP_completeKernelParams(key, s.width, s.height, p.get(), nullptr);
    return p;
}

// Time spent in the Fattal and detail steps, through timing wrappers in the driver's step table.
double g_fattalMs = 0.0, g_detailMs = 0.0;
template <class F, class... A>
int timed(double& total, F f, A... a)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = f(a...);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return rc;
}
int timedFattal(int w, int h, unsigned short* s, unsigned short* d, int c, int dd, MP_Params* p, unsigned short* a,
                unsigned short* b)
{
    return timed(g_fattalMs, MP_MT_calcTMfattalIter, w, h, s, d, c, dd, p, a, b);
}
int timedSoftDetail(int w, int h, unsigned short* s, unsigned short* d, int c, int dd, MP_Params* p,
                    unsigned short* a, unsigned short* b, unsigned short* e)
{
    return timed(g_detailMs, MP_MT_calcPixelSoftDetailPrecalc, w, h, s, d, c, dd, p, a, b, e);
}
int timedSoftContrast(int w, int h, unsigned short* s, unsigned short* d, int c, int dd, MP_Params* p,
                      unsigned short* a, unsigned short* b, unsigned short* e)
{
    return timed(g_detailMs, MP_MT_calcPixelSoftContrastPrecalc, w, h, s, d, c, dd, p, a, b, e);
}

// range(0): size, range(1): mode (0 contrast, 1 brilliance), range(2): threads (0 = all).
void BM_TMIter(benchmark::State& state)
{
    const Size s = tessaro_bench::kImageSizes[state.range(0)];
    const bool brilliance = state.range(1) == 1;
    const char* key = brilliance ? "MP_calcPixelTMiterbrillance" : "MP_calcPixelTMitercontrast";
    const MP_DriverFn driver = brilliance ? MP_MT_calcPixelTMiterbrillance : MP_MT_calcPixelTMitercontrast;
    const int threads = tessaro_bench::threadsFor(state.range(2));
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
    const std::vector<unsigned short> src = tessaro_bench::gradientWithNoise(s);
    std::vector<unsigned short> dst(src.size());
    auto p = record(key, s);
    auto runOnce = [&] {
        MP_Params local = *p;
        return driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &local);
    };
    if (runOnce() != 0) {
        state.SkipWithError("the driver refused its buffers");
        return;
    }
    const double ours = tessaro_bench::bestOfThreeMs([&] { runOnce(); });

    // Shares: the steps through the timing table, the mask and the blend on their own.
    MP_TMIterSteps steps{MP_MT_calcTMfattalIter, MP_MT_calcLumRetinexInto, MP_MT_calcRetinexInto,
                         MP_MT_calcPixelSoftDetailPrecalc, MP_MT_calcPixelLocalContrastPrecalc,
                         MP_MT_calcPixelColorVibrance, MP_MT_calcPixelGradationLagrange,
                         MP_MT_calcPixelLightShadowPrecalc, MP_MT_calcPixelBalanceShadowLight,
                         MP_MT_calcPixelGaussAuraPrecalc, MP_MT_calcPixelSoftContrastPrecalc};
    steps.fattal = timedFattal;
    steps.softDetail = timedSoftDetail;
    steps.softContrast = timedSoftContrast;
    MP_TestSetTMIterSteps(steps);
    g_fattalMs = g_detailMs = 0.0;
    const auto t0 = std::chrono::steady_clock::now();
    runOnce();
    const double whole = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    MP_TestResetTMIterSteps();
    std::vector<unsigned short> working = dst;
    MP_Params local = *p;
    const double mask = tessaro_bench::bestOfThreeMs(
        [&] { MP_MT_calcLuminanceMask(s.width, s.height, src.data(), working.data(), &local); });
    const double blend = tessaro_bench::bestOfThreeMs([&] {
        MP_MT_TonalBlendStep(s.width, s.height, src.data(), working.data(), dst.data(), 7, &local, false);
    });
    state.counters["share_fattal"] = g_fattalMs / whole;
    state.counters["share_detail"] = g_detailMs / whole;
    state.counters["share_mask"] = mask / whole;
    state.counters["share_blend"] = blend / whole;
#ifdef HDR_BENCH_OPENCV_PHOTO
    const cv::Mat m16(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat f, out;
    m16.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    state.counters["x_mantiuk"] =
        ours / tessaro_bench::bestOfThreeMs([&] { cv::createTonemapMantiuk()->process(f, out); });
#else
    (void)ours;
#endif
    for (auto _ : state) {
        runOnce();
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    MP_FrameSetThreadCount(0);
    state.counters["MP/s"] = benchmark::Counter(double(s.width) * s.height * 1e-6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TMIter)
    ->ArgNames({"size", "mode", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}   // namespace
