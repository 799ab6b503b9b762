// The effects family's edge drawings on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204), at 1, 2, 4 threads and all cores, unit kernel multiplier 1:
//   pencil drawing at the defaults   (R = 25: about 2,600 table look-ups per pixel) within 1.5x of
//                                    cv::bilateralFilter on the luminance as a CV_32FC1 plane, d = 2R + 1
//   comic style at the defaults      within 2x of cv::bilateralFilter with d = R + 1 (its step-2 grid)
//   light drawing at the defaults    ("Glaetten" 0.223: three passes) within 1.5x of as many cv::Sobel pairs
//                                    and two cv::blur passes (CV_16UC3, ksize 2B + 1) between them
//   1 MP preview                     each case's time within 2x of its 24 MP time / 24
// Every case reports its time over OpenCV ("x_opencv", with OpenCV), over a row-pass copy ("x_copy") and
// megapixels per second ("MP/s"). The pencil and comic kernels run on PoCL's CPU device beside their CPU
// drivers ("kernel_ms" against "cpu_ms"; no target: that device is no stand-in for a GPU).

#include "light_comic.h"
#include "opencl_manager.h"
#include "pencil.h"
#include "record_completion.h"

#include "effects_bench_support.h"

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>

namespace {

using namespace effects_bench;

constexpr const char* kPencil = "MP_calcPixelPencilPaint";
constexpr const char* kComic = "MP_calcPixelComicPaint";
constexpr const char* kLight = "MP_calcPixelLightPaint";

// The operator list's defaults with the kernel widths the run entry prepares.
std::unique_ptr<MP_Params> drawingRecord(const char* key, int s)
{
    auto p = record(s, key == kPencil ? 3 : 5);
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    if (key == kPencil) {
        p->p[0][0] = 0.75f;
        p->p[1][0] = 0.5f;
        for (int k = 0; k < 6; ++k) {
            p->p[2][2 * k] = 0.2f * float(k);
            p->p[2][2 * k + 1] = 1.0f;
        }
    } else if (key == kComic) {
        const float rows[4] = {0.5f, 0.2f, 0.15f, 0.48f};
        for (int k = 0; k < 4; ++k) p->p[k][0] = rows[k];
        for (int ch = 0; ch < 3; ++ch) p->p[4][2 + ch] = 0.01f;
    } else {
        const float rows[5] = {0.75f, 0.25f, 0.5f, 0.223f, 0.0f};
        for (int k = 0; k < 5; ++k) p->p[k][0] = rows[k];
    }
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat luminancePlane(const Images& img)
{
    cv::Mat plane(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned short* p = img.src.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 3;
            plane.at<float>(y, x) = (0.3333f * p[0] + 0.3334f * p[1] + 0.3333f * p[2]) / 65535.0f;
        }
    return plane;
}
#endif

void BM_Pencil(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = drawingRecord(kPencil, s);
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat lum = luminancePlane(img);
        cv::Mat out;
        const int d = 2 * MP_PencilPaintRadius(p.get()) + 1;
        const double ours = driverMs(MP_MT_calcPixelPencilPaint, *p, img);
        state.counters["x_opencv"] =
            ours / tessaro_bench::bestOfThreeMs([&] { cv::bilateralFilter(lum, out, d, 0.1, double(d)); });
    }
#endif
    runDriver(state, MP_MT_calcPixelPencilPaint, *p, img);
}

void BM_Comic(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = drawingRecord(kComic, s);
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat lum = luminancePlane(img);
        cv::Mat out;
        const int d = MP_ComicPaintRadius(p.get()) + 1;
        const double ours = driverMs(MP_MT_calcPixelComicPaint, *p, img);
        state.counters["x_opencv"] =
            ours / tessaro_bench::bestOfThreeMs([&] { cv::bilateralFilter(lum, out, d, 0.1, double(d)); });
    }
#endif
    runDriver(state, MP_MT_calcPixelComicPaint, *p, img);
}

void BM_Light(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = drawingRecord(kLight, s);
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat src(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat gx, gy, blurred = src.clone();
        const int passes = int(9.0f * p->p[3][0] + 1.0f);
        const int k = 2 * int(30.0f * kSizes[s].psf) + 1;
        const double ours = driverMs(MP_MT_calcPixelLightPaint, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            cv::Sobel(src, gx, CV_32F, 1, 0);
            cv::Sobel(src, gy, CV_32F, 0, 1);
            for (int i = 0; i + 1 < passes; ++i) {
                cv::blur(blurred, blurred, cv::Size(k, k));
                cv::blur(blurred, blurred, cv::Size(k, k));
            }
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelLightPaint, *p, img);
}

// The kernel through the run entry on PoCL's CPU device, beside the CPU driver at the same thread count.
void BM_DrawingKernel(benchmark::State& state, const char* key)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = drawingRecord(key, s);
    const MP_DriverFn driver = key == kPencil ? MP_MT_calcPixelPencilPaint : MP_MT_calcPixelComicPaint;
    state.counters["cpu_ms"] = driverMs(driver, *p, img);
    OpenCLManager* cl = tessaro_bench::poclProgram();
    if (!cl) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    auto run = [&] {
        MP_Params q = *p;
        cl->runKernel(key, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q, -1, 0.0f, 0.0f, true, true);
    };
    run();
    state.counters["kernel_ms"] = tessaro_bench::bestOfThreeMs(run);
    tessaro_bench::timeRuns(state, run);
    finish(state, img);
}

}   // namespace

BENCHMARK(BM_Pencil)->Apply(Args);
BENCHMARK(BM_Comic)->Apply(Args);
BENCHMARK(BM_Light)->Apply(Args);
BENCHMARK_CAPTURE(BM_DrawingKernel, pencil, kPencil)->Apply(Args);
BENCHMARK_CAPTURE(BM_DrawingKernel, comic, kComic)->Apply(Args);
