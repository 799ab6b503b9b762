// Local contrast, its min-max de-noise and the driver frame's pass overhead, on the 24-megapixel image
// (6000 x 4000, previewscalingfactor 1.0) and its 1-megapixel preview (1224 x 816, factor 0.204):
//   LocalContrast, defaults                within 2x of cv::bilateralFilter with the same samples per pixel
//   its stages (de-noise, detail mask,     reported beside the whole run; the band passes are the rest
//     tables and kernel table)
//   cv::GaussianBlur, sigma = r            reported beside it, no target
//   DeNoiseMinMax                          within 3x of a plain memcpy of the image
//   empty frame operator, 1 MP             time per pass beside the task runner's empty-worker case
//   ChannelSmooth, ImageSmooth, defaults   within 2x of cv::bilateralFilter on CV_32FC3, same samples per pixel
//   VeilingGlare, defaults                 within 2x of the same bilateral filter
//   GaussSmooth at 0.1 and 0.5             within 1.5x of four cv::blur rounds (CV_16UC3, ksize 2(m/4) + 1),
//                                          the 0.5 time within 1.5x of the 0.1 time; cv::GaussianBlur beside it
//   GaussAura, defaults                    within 2x of the four cv::blur rounds plus a cv::LUT pass
//   the two smoothing kernels on PoCL      beside their CPU drivers, report only
//   ImageBloom, defaults                   within 2x of cv::bilateralFilter on the CV_32FC1 luminance, same
//                                          samples per pixel; cv::blur (ksize 2r + 1) beside it, no target
//   NeonLight, defaults                    within 2x of the same steps in OpenCV: absdiff and threshold mask,
//                                          two cv::blur passes on CV_16SC1, a LUT power, cv::scaleAdd
//   AddGrain, defaults                     within 2x of cv::randu into CV_16SC1, one cv::blur and cv::add to the
//                                          three channels with saturation
//   FractalGrain, defaults (26 levels)     within 5x of AddGrain ("x_addgrain"); "levels_share" is the part of
//     and 50 octaves (worst case)          the run outside the final grain application
//   AnalogGrain, defaults, 64 x 64 texture within 5x of AddGrain; "stamps_share" likewise
//   DitherFS (serial)                      MP/s beside the memcpy case; "x_opencv" against cv::convertScaleAbs
//                                          quantisation on one thread, report only
//   RemoveArtifacts, defaults              the two stages apart ("stage1_ms", "stage2_ms"); stage 1 within 3x
//                                          of four cv::blur passes of radii 1, 3, 7 and 15 on CV_16UC3
//   the ImageBloom kernel on PoCL          beside its CPU driver, report only
//   SoftContour, SoftRGBContrast,          within 2x of the same guide in OpenCV: cv::transform into CV_16SC1
//     SoftBorderlight, defaults            (CV_16SC3 for the three glow planes), two cv::blur passes of ksize
//                                          2 (R / 2) + 1 with BORDER_REPLICATE
//   Sharpen, defaults                      within 2x of cv::morphologyEx (MORPH_GRADIENT, 3 x 3 rectangle) on
//                                          the CV_16UC1 luminance plus a cv::multiply of the image
//   GradientHDSharpen, defaults            the split between contour pass, local contrast and blend reported
//                                          as counters; no target beyond local contrast's own
//   (ratios: the counter "x_opencv" is our time over OpenCV's, both best of three in the same process)
//
// Last argument: threads (0 = all). The engine, the frame and the global pool use that count alike.
// Every case reports megapixels per second ("MP/s"). Real time: the work runs on pool threads.

#include "aura_glare.h"
#include "bloom_neon.h"
#include "dither.h"
#include "grain.h"
#include "denoise_minmax.h"
#include "driver_frame.h"
#include "kernel_widths.h"
#include "local_contrast.h"
#include "mask_helpers.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"
#include "sharpen.h"
#include "relief_workers.h"
#include "shared_workers.h"
#include "slice_workers.h"
#include "smoothing.h"
#include "soft_contrast.h"
#include "soft_glow.h"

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

using tessaro_bench::threadsFor;

using tessaro_bench::Images;

// Made once per size, outside the timed loops; every page written before timing.
void fill(Images& img)
{
    for (std::size_t i = 0; i < img.src.size(); ++i)
        img.src[i] = static_cast<unsigned short>((i * 2654435761u >> 16) & 0x3FFF) + 20000;   // textured mid-grey
    img.copySourceToDestination();
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

using tessaro_bench::setFlatCurve;

std::unique_ptr<MP_Params> localContrastRecord(int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    setFlatCurve(p->p[2]);
    p->p[3][1] = 100.0f;
    tessaro_bench::completeRecord("MP_calcPixelLocalContrast", sizeIndex, *p);
    return p;
}

void BM_Memcpy(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    for (auto _ : state) {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_LocalContrast(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    for (auto _ : state) {
        MP_MT_calcPixelLocalContrast(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_LocalContrastDenoiseStage(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    p->p[0][0] = 0.5f;
    setFlatCurve(p->p[1]);
    p->p[2][0] = 0.0f;
    p->p[2][1] = 100.0f;
    std::memset(p->p[3], 0, sizeof p->p[3]);
    for (auto _ : state) {
        MP_MT_calcPixelDeNoiseMinMax(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    MP_ClearBuffer();
    tessaro_bench::countMegapixels(state, img);
}

void BM_LocalContrastMaskStage(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    const std::size_t n = std::size_t(img.width) * img.height;
    std::vector<unsigned short> grey(n), mask(n);
    MP_MT_calcLuminanceB(img.width, img.height, img.src.data(), grey.data(), p.get());
    const int bands = MP_FrameThreadCount() * MP_TasksPerThread;
    const float blur = 20.0f * tessaro_bench::kImageSizes[state.range(0)].psf;
    for (auto _ : state) {
        MP_MT_CalcDetailMask(0.8f, 0.0f, 3.29f, true, bands, img.width, img.height, grey.data(), mask.data(), p.get());
        MP_MT_NormalizeMask(mask.data(), img.width, img.height, p.get());
        benchmark::DoNotOptimize(MP_BlurMask(mask.data(), img.width, img.height, blur));
        MP_MT_NormalizeMask(mask.data(), img.width, img.height, p.get());
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_LocalContrastTablesStage(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    int step = 1;
    float scale = 0.0f;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, &scale);
    MP_NeighbourhoodContext ctx;
    for (auto _ : state) {
        MP_FrameRunTablePass(MP_MT_LocalContrastTablesSlice, MP_FrameBlock(&MP_NeighbourhoodBlock, &ctx, p.get()));
        MP_FrameRunKernelTablePass(&ctx, p.get(), r, scale);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_DeNoiseMinMax(benchmark::State& state)
{
    BM_LocalContrastDenoiseStage(state);
}

// The frame's pass overhead: a worker that does nothing, over the row-pass plan of the image.
void EmptySlice(TaskFuncParams) {}

void BM_EmptyFrameOperator(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    int passes = 0;
    for (auto _ : state) {
        MP_FrameRunBandPasses(EmptySlice, TaskFuncParams{}, img.height, MP_ProgressCadence::None);
        ++passes;
    }
    tessaro_bench::countMegapixels(state, img);
}

#ifdef TESSARO_HAVE_OPENCV
// The image's luminance as a CV_32FC1 plane, 0..1.
cv::Mat luminancePlane(const Images& img)
{
    cv::Mat plane(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const unsigned short* px = &img.src[3 * (std::size_t(y) * img.width + x)];
            plane.at<float>(y, x) = (px[0] + px[1] + px[2]) / (3.0f * 65535.0f);
        }
    return plane;
}

void BM_OpenCvBilateral(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    int step = 1;
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], &step, nullptr);
    const cv::Mat plane = luminancePlane(img);
    cv::Mat out;
    const int d = 2 * (r / step) + 1;   // the same number of samples per pixel as our walk
    for (auto _ : state) {
        cv::bilateralFilter(plane, out, d, 0.1, double(r));
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_OpenCvGaussian(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = localContrastRecord(int(state.range(0)));
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], nullptr, nullptr);
    const cv::Mat plane = luminancePlane(img);
    cv::Mat out;
    for (auto _ : state) {
        cv::GaussianBlur(plane, out, cv::Size(0, 0), double(r));
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}
#endif

// ---- Smoothing, aura and veiling glare --------------------------------------------------------------------

enum SmoothOp { kChannelSmooth, kImageSmooth, kVeilingGlare, kGaussSmooth10, kGaussSmooth50, kGaussAura };

const char* smoothKey(int op)
{
    switch (op) {
    case kChannelSmooth: return "MP_calcPixelChannelSmooth";
    case kImageSmooth: return "MP_calcPixelImageSmooth";
    case kVeilingGlare: return "MP_calcPixelVeilingGlare";
    case kGaussAura: return "MP_calcPixelGaussAura";
    default: return "MP_calcPixelGaussSmooth";
    }
}

// The operator list's defaults (GaussSmooth at 0.1 or 0.5), completed for the size as the run entry does.
std::unique_ptr<MP_Params> smoothRecord(int op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    switch (op) {
    case kChannelSmooth:
        p->p[0][0] = p->p[1][0] = p->p[2][0] = p->p[3][0] = 0.5f;
        p->p[4][1] = 100.0f;
        break;
    case kImageSmooth:
    case kVeilingGlare:
        p->p[0][0] = op == kImageSmooth ? 0.5f : 0.75f;
        p->p[1][0] = op == kImageSmooth ? 0.25f : 0.5f;
        setFlatCurve(p->p[2]);
        p->p[3][1] = 100.0f;
        break;
    case kGaussAura:
        p->p[0][0] = 0.2f;
        p->p[1][0] = 0.5f;
        p->p[3][1] = 100.0f;
        break;
    default:
        p->p[0][0] = op == kGaussSmooth10 ? 0.1f : 0.5f;
        p->p[1][1] = 100.0f;
        break;
    }
    tessaro_bench::completeRecord(smoothKey(op), sizeIndex, *p);
    return p;
}

void runSmooth(int op, Images& img, const MP_Params& record)
{
    MP_Params p = record;   // the aura rewrites its caller's rows
    switch (op) {
    case kChannelSmooth:
        MP_MT_calcPixelChannelSmooth(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        break;
    case kImageSmooth:
        MP_MT_calcPixelImageSmooth(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        break;
    case kVeilingGlare:
        MP_MT_calcPixelVeilingGlare(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        break;
    case kGaussAura:
        MP_MT_calcPixelGaussAura(4, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        break;
    default:
        MP_MT_calcPixelGaussSmooth(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        break;
    }
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's nearest operation on the same image: the bilateral filter on CV_32FC3 with as many samples per
// pixel as our walk, or four box-blur rounds of our per-round radius on CV_16UC3 (plus a LUT for the aura).
struct OpenCvTwin {
    cv::Mat in, out, lut;
    int op = 0, d = 1, r = 1, ksize = 1;
    OpenCvTwin(int operation, const Images& img, const MP_Params& p) : op(operation)
    {
        cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
        if (op == kChannelSmooth || op == kImageSmooth || op == kVeilingGlare) {
            int step = 1;
            r = MP_FrameKernelRadius(&p, p.p[0][0], &step, nullptr);
            d = 2 * (r / step) + 1;
            raw.convertTo(in, CV_32FC3, 1.0 / 65535.0);
        } else {
            ksize = 2 * (MP_GaussSmoothRadius(p.p[0][0], img.width, img.height) / 4) + 1;
            in = raw.clone();
            lut = cv::Mat(1, 256, CV_8U);
            for (int i = 0; i < 256; ++i) lut.at<unsigned char>(i) = static_cast<unsigned char>(255 - i);
        }
    }
    void run()
    {
        if (op == kChannelSmooth || op == kImageSmooth || op == kVeilingGlare) {
            cv::bilateralFilter(in, out, d, 0.1, double(r));
            return;
        }
        cv::blur(in, out, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        for (int round = 1; round < 4; ++round)
            cv::blur(out, out, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        if (op == kGaussAura) {
            cv::Mat bytes;
            out.convertTo(bytes, CV_8UC3, 1.0 / 257.0);
            cv::LUT(bytes, lut, bytes);
        }
    }
};
#endif

void BM_Smoothing(benchmark::State& state, int op)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = smoothRecord(op, int(state.range(0)));
#ifdef TESSARO_HAVE_OPENCV
    OpenCvTwin twin(op, img, *p);
    tessaro_bench::compareWithTwin(state, "x_opencv", [&] { runSmooth(op, img, *p); }, [&] { twin.run(); });
#endif
    if (op == kGaussSmooth50) {
        // Cost independent of the radius: against the slider at 0.1 on the same image.
        const auto narrow = smoothRecord(kGaussSmooth10, int(state.range(0)));
        const double narrowMs = tessaro_bench::bestOfThreeMs([&] { runSmooth(kGaussSmooth10, img, *narrow); });
        const double wideMs = tessaro_bench::bestOfThreeMs([&] { runSmooth(op, img, *p); });
        state.counters["x_radius_0_1"] = wideMs / narrowMs;
    }
    for (auto _ : state) {
        runSmooth(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvGaussianForSmoothing(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = smoothRecord(kGaussSmooth50, int(state.range(0)));
    cv::Mat raw(img.height, img.width, CV_16UC3, img.src.data()), out;
    const double sigma = MP_GaussSmoothRadius(p->p[0][0], img.width, img.height) / 2.0;
    for (auto _ : state) {
        cv::GaussianBlur(raw, out, cv::Size(0, 0), sigma);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}
#endif


// The kernel `key` on PoCL through the run entry, whole image, src to dst, with the CPU driver's best of three
// beside it (counter "cpu_driver_ms"). Without the device the case is skipped.
// The two smoothing kernels on PoCL's CPU device (mode 2, program built once), the CPU driver's time beside
// them as a counter. Report only: PoCL is not a GPU.
template <class CpuRun>
void timeKernelOnPocl(benchmark::State& state, const char* key, Images& img, const MP_Params& record,
                      const CpuRun& cpuRun)
{
    OpenCLManager* cl = tessaro_bench::poclDevice();
    if (!cl) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    state.counters["cpu_driver_ms"] = tessaro_bench::bestOfThreeMs(cpuRun);
    const int mode = MP_UI_GetCalcMode();
    for (auto _ : state) {
        MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
        MP_Params q = record;
        benchmark::DoNotOptimize(cl->runKernel(key, img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q,
                                               -1, 0.0f, 0.0f, true, true));
        benchmark::ClobberMemory();
    }
    MP_UI_SetCalcMode(mode);
    tessaro_bench::countMegapixels(state, img);
}

void BM_SmoothingKernelOnPocl(benchmark::State& state, int op)
{
    tessaro_bench::useEngineThreads(QThread::idealThreadCount());
    Images& img = images(int(state.range(0)));
    const auto p = smoothRecord(op, int(state.range(0)));
    timeKernelOnPocl(state, smoothKey(op), img, *p, [&] { runSmooth(op, img, *p); });
}

// ---- Bloom and neon light -----------------------------------------------------------------------------------

enum GlowOp { kImageBloom, kNeonLight };

std::unique_ptr<MP_Params> glowRecord(int op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    if (op == kImageBloom) {
        p->p[2][0] = 0.387097f;
        setFlatCurve(p->p[3]);
    } else {
        p->p[2][0] = 0.1f;
        p->p[3][2] = 1.0f;
        p->p[3][3] = 0.2f;
        p->p[3][4] = 0.2f;
    }
    p->p[4][1] = 100.0f;
    const char* key = op == kImageBloom ? "MP_calcPixelImageBloom" : "MP_calcPixelNeonLight";
    tessaro_bench::completeRecord(key, sizeIndex, *p);
    return p;
}

void runGlow(int op, Images& img, const MP_Params& record)
{
    MP_Params p = record;
    if (op == kImageBloom)
        MP_MT_calcPixelImageBloom(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    else
        MP_MT_calcPixelNeonLight(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's nearest pipeline for each: the bilateral filter of the luminance plane with our samples per pixel
// (bloom), or the neon steps (colour distance mask, two box passes on 16-bit signed, LUT power, scaled add).
struct GlowTwin {
    cv::Mat in, plane, out, mask, lut, dark;
    int op = 0, d = 1, r = 1, ksize = 3;
    GlowTwin(int operation, const Images& img, const MP_Params& p) : op(operation)
    {
        if (op == kImageBloom) {
            int step = 1;
            r = MP_FrameKernelRadius(&p, p.p[0][0], &step, nullptr);
            d = 2 * (r / step) + 1;
            plane = luminancePlane(img);
        } else {
            cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
            in = raw.clone();
            const float R = std::max(float(std::max(img.width, img.height)) * 0.075f * 0.48f - 1.0f, 2.0f);
            ksize = 2 * (int(R) / 2) + 1;
            lut = cv::Mat(1, 256, CV_8U);
            for (int i = 0; i < 256; ++i)
                lut.at<unsigned char>(i) = cv::saturate_cast<unsigned char>(255.0 * std::pow(i / 255.0, 1.1));
        }
    }
    void run()
    {
        if (op == kImageBloom) {
            cv::bilateralFilter(plane, out, d, 0.1, double(r));
            return;
        }
        cv::Mat diff, grey;
        cv::absdiff(in, cv::Scalar(65535, 13107, 13107), diff);
        cv::cvtColor(diff, grey, cv::COLOR_RGB2GRAY);
        cv::threshold(grey, grey, 26214, 32767, cv::THRESH_BINARY_INV);
        grey.convertTo(mask, CV_16SC1);
        cv::blur(mask, mask, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(mask, mask, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::Mat bytes, maskF;
        in.convertTo(bytes, CV_8UC3, 1.0 / 257.0);
        cv::LUT(bytes, lut, dark);
        dark.convertTo(out, CV_32FC3, 1.0 / 255.0);
        mask.convertTo(maskF, CV_32FC1, 2.5 / 32767.0);
        cv::Mat glow;
        cv::cvtColor(maskF, glow, cv::COLOR_GRAY2RGB);
        cv::scaleAdd(glow, 1.0, out, out);
    }
};

void BM_OpenCvBlurForBloom(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = glowRecord(kImageBloom, int(state.range(0)));
    const int r = MP_FrameKernelRadius(p.get(), p->p[0][0], nullptr, nullptr);
    const cv::Mat plane = luminancePlane(img);
    cv::Mat out;
    for (auto _ : state) {
        cv::blur(plane, out, cv::Size(2 * r + 1, 2 * r + 1));
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}
#endif

void BM_Glow(benchmark::State& state, int op)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = glowRecord(op, int(state.range(0)));
#ifdef TESSARO_HAVE_OPENCV
    GlowTwin twin(op, img, *p);
    tessaro_bench::compareWithTwin(state, "x_opencv", [&] { runGlow(op, img, *p); }, [&] { twin.run(); });
#endif
    for (auto _ : state) {
        runGlow(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void BM_ImageBloomKernelOnPocl(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(QThread::idealThreadCount());
    Images& img = images(int(state.range(0)));
    const auto p = glowRecord(kImageBloom, int(state.range(0)));
    timeKernelOnPocl(state, "MP_calcPixelImageBloom", img, *p, [&] { runGlow(kImageBloom, img, *p); });
}

// ---- Soft contour, intense glow, border light ---------------------------------------------------------------

enum SoftGlowOp { kSoftContour, kSoftRGBContrast, kSoftBorderlight };

// The defaults of the operator list; the image is in dst (it is changed in place run after run, which
// leaves the amount of work the same).
std::unique_ptr<MP_Params> softGlowRecord(int op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    const char* key = "MP_calcPixelSoftContour";
    if (op == kSoftContour) {
        p->p[0][0] = 0.498f;
        p->p[1][0] = 0.25f;
        setFlatCurve(p->p[2]);
        p->p[3][1] = 100.0f;
    } else if (op == kSoftRGBContrast) {
        key = "MP_calcPixelSoftRGBContrast";
        p->p[0][0] = 0.5f;
        p->p[1][0] = 0.5f;
        setFlatCurve(p->p[2]);
        p->p[3][1] = 100.0f;
    } else {
        key = "MP_calcPixelSoftBorderlight";
        p->p[0][0] = 0.75f;
        p->p[1][0] = 0.05f;
        for (int k = 2; k <= 5; ++k) p->p[k][0] = 0.25f;
        setFlatCurve(p->p[6]);
        p->p[7][1] = 100.0f;
    }
    tessaro_bench::completeRecord(key, sizeIndex, *p);
    return p;
}

float softGlowRho(int op, const MP_Params& p)
{
    if (op == kSoftContour) return p.p[0][0] * 0.05f + 0.05f;
    if (op == kSoftRGBContrast) return p.p[0][0] * 0.025f + 0.005f;
    return p.p[0][0] * 0.25f + 0.05f;
}

void runSoftGlow(int op, Images& img, const MP_Params& record)
{
    MP_Params p = record;
    if (op == kSoftContour)
        MP_MT_calcPixelSoftContour(img.width, img.height, nullptr, img.dst.data(), 6, 6, &p);
    else if (op == kSoftRGBContrast)
        MP_MT_calcPixelSoftRGBContrast(img.width, img.height, nullptr, img.dst.data(), 6, 6, &p);
    else
        MP_MT_calcPixelSoftBorderlight(img.width, img.height, nullptr, img.dst.data(), 6, 6, &p);
}

#ifdef TESSARO_HAVE_OPENCV
// The same guide in OpenCV: a weighted sum into signed 16-bit (one plane, three for the glow) and two box
// passes of the guide blur's radius.
struct SoftGlowTwin {
    cv::Mat in, guide, weights;
    int ksize = 1;
    SoftGlowTwin(int op, const Images& img, const MP_Params& p)
    {
        cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
        in = raw.clone();
        if (op == kSoftRGBContrast)
            weights = (cv::Mat_<float>(3, 3) << 0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f);
        else if (op == kSoftContour)
            weights = (cv::Mat_<float>(1, 3) << 0.125f, 0.25f, 0.125f);
        else
            weights = (cv::Mat_<float>(1, 3) << 0.16667f, 0.16667f, 0.16667f);
        const int R = MP_SoftGuideBlurRadius(img.width, img.height, softGlowRho(op, p));
        ksize = 2 * (R / 2) + 1;
    }
    void run()
    {
        cv::transform(in, guide, weights);
        guide.convertTo(guide, weights.rows == 3 ? CV_16SC3 : CV_16SC1);
        cv::blur(guide, guide, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(guide, guide, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    }
};
#endif

void BM_SoftGlow(benchmark::State& state, int op)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = softGlowRecord(op, int(state.range(0)));
#ifdef TESSARO_HAVE_OPENCV
    SoftGlowTwin twin(op, img, *p);
    tessaro_bench::compareWithTwin(state, "x_opencv", [&] { runSoftGlow(op, img, *p); }, [&] { twin.run(); });
#endif
    for (auto _ : state) {
        runSoftGlow(op, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

// ---- Grain, artefact removal and dithering --------------------------------------------------------------

enum GrainOp { kAddGrain, kFractalGrain, kFractalGrain50, kAnalogGrain };

std::unique_ptr<MP_Params> grainRecord(int op, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    int curveRow = 2;
    if (op == kAddGrain) {
        p->p[0][0] = 0.5f;
        p->p[1][0] = 0.1f;
    } else if (op == kAnalogGrain) {
        p->p[0][0] = 0.0f;
        p->p[1][0] = 0.125f;
        p->p[2][0] = 0.251f;
        p->p[3][0] = 0.5f;
        p->p[5][2] = p->p[5][3] = p->p[5][4] = 1.0f;
        curveRow = 4;
    } else {
        p->p[0][0] = 0.125f;
        p->p[1][0] = 0.5f;
        p->p[2][0] = op == kFractalGrain50 ? 1.0f : 0.5125f;
        curveRow = 3;
    }
    setFlatCurve(p->p[curveRow]);
    p->p[curveRow + (op == kAnalogGrain ? 2 : 1)][1] = 100.0f;
    return p;
}

int runGrain(int op, Images& img, const MP_Params& record)
{
    MP_Params p = record;
    switch (op) {
    case kAddGrain:
        return MP_MT_calcPixelAddGrain(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    case kAnalogGrain:
        return MP_MT_calcPixelAnalogGrain(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    default:
        return MP_MT_calcPixelFractalGrain(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    }
}

// A 64 x 64 16-bit RGB grain texture in the analog grain's default slot.
void ensureGrainTexture()
{
    if (MP_GetTextureData(900)) return;
    MP_AllocTexture(900, 64, 64, 6, 0);
    auto* t = static_cast<unsigned short*>(MP_GetTextureData(900));
    if (!t) return;
    for (int i = 0; i < 64 * 64 * 3; ++i) t[i] = static_cast<unsigned short>((unsigned(i) * 2654435761u) >> 16);
}

// The final grain application alone (its table pass and band passes) on a plane of "no grain", for the share
// of the run the noise levels or the stamps take.
double grainApplicationMs(int op, Images& img, MP_Params& p)
{
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    const std::size_t n = std::size_t(img.width) * img.height;
    std::vector<unsigned short> plane(op == kAnalogGrain ? 7 * n : n, 32639);   // 32639: no grain
    c.width = img.width;
    c.height = img.height;
    c.sourcePixels = img.src.data();
    c.imagePixels = img.dst.data();
    c.grainAccumulator = plane.data();
    c.grainLayers = plane.data();
    c.grainTint[0] = c.grainTint[1] = c.grainTint[2] = 16384;
    MP_calcGeometrySets(img.width, img.height, op == kAnalogGrain ? 7 : 5, &p);
    TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, &p);
    const double ms = tessaro_bench::bestOfThreeMs([&] {
        MP_FrameRunTablePass(op == kAnalogGrain ? MP_MT_GrainMaskTableSliceRow4 : MP_MT_GrainMaskTableSliceRow3, block);
        MP_FrameRunBandPasses(op == kAnalogGrain ? MP_MT_AnalogGrainSlice : MP_MT_FractalGrainSlice, block, img.height,
                              MP_ProgressCadence::None);
    });
    c.grainAccumulator = nullptr;
    c.grainLayers = nullptr;
    return ms;
}

#ifdef TESSARO_HAVE_OPENCV
// AddGrain's work in OpenCV: uniform noise into a signed plane, one box blur of the driver's radius, the noise
// added to each channel with saturation.
struct AddGrainTwin {
    cv::Mat in, noise, noise3, out;
    int a = 1, ksize = 3;
    AddGrainTwin(const Images& img) : in(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()))
    {
        a = MP_AddGrainAmplitude(img.width, img.height, 0.5f);
        const float r = std::max(float(std::max(img.width, img.height)) * 0.005f * 0.48f - 1.0f, 1.0f);
        ksize = 2 * int(r) + 1;
        noise.create(img.height, img.width, CV_16SC1);
    }
    void run()
    {
        cv::randu(noise, cv::Scalar(-a), cv::Scalar(a));
        cv::blur(noise, noise, cv::Size(ksize, ksize), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::Mat planes[3] = {noise, noise, noise};
        cv::merge(planes, 3, noise3);
        cv::add(in, noise3, out, cv::noArray(), CV_16UC3);
    }
};
#endif

void BM_Grain(benchmark::State& state, int op)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    ensureGrainTexture();
    auto p = grainRecord(op, int(state.range(0)));
    const double ourMs = tessaro_bench::bestOfThreeMs([&] { runGrain(op, img, *p); });
    if (op == kAddGrain) {
#ifdef TESSARO_HAVE_OPENCV
        AddGrainTwin twin(img);
        state.counters["x_opencv"] = ourMs / tessaro_bench::bestOfThreeMs([&] { twin.run(); });
#endif
    } else {
        auto add = grainRecord(kAddGrain, int(state.range(0)));
        state.counters["x_addgrain"] = ourMs / tessaro_bench::bestOfThreeMs([&] { runGrain(kAddGrain, img, *add); });
        const double apply = grainApplicationMs(op, img, *p);
        state.counters[op == kAnalogGrain ? "stamps_share" : "levels_share"] = std::max(0.0, 1.0 - apply / ourMs);
    }
    state.counters["ms_per_MP"] = ourMs / (double(img.width) * img.height / 1.0e6);
    for (auto _ : state) {
        runGrain(op, img, *p);
        benchmark::ClobberMemory();
    }
    MP_ClearBuffer();
    tessaro_bench::countMegapixels(state, img);
}

std::unique_ptr<MP_Params> ditherRecord(bool artefacts, int sizeIndex)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = tessaro_bench::kImageSizes[sizeIndex].psf;
    if (artefacts) {
        p->p[0][0] = 0.3f;
        p->p[1][0] = 0.3f;
        p->p[2][0] = 0.0f;
        p->p[3][1] = 100.0f;
    } else {
        p->p[0][0] = 0.5f;
        p->p[1][1] = 100.0f;
    }
    return p;
}

// DitherFS runs on the calling thread whatever the thread count: one thread only, OpenCV's too.
void BM_DitherFS(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(1);
    Images& img = images(int(state.range(0)));
    auto p = ditherRecord(false, int(state.range(0)));
    auto run = [&] {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        MP_Params q = *p;
        MP_MT_calcPixelDitherFS(img.width, img.height, img.dst.data(), img.dst.data(), 6, 6, &q);
    };
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat in(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat out;
    const double ourMs = tessaro_bench::bestOfThreeMs(run);
    state.counters["x_opencv"] =
        ourMs / tessaro_bench::bestOfThreeMs([&] { cv::convertScaleAbs(in, out, 77.387 / 65535.0, 0.0); });
#endif
    tessaro_bench::timeRuns(state, run);
    MP_ClearBuffer();
    tessaro_bench::countMegapixels(state, img);
}

void BM_RemoveArtifacts(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = ditherRecord(true, int(state.range(0)));
    const std::size_t n = std::size_t(img.width) * img.height;
    std::vector<unsigned short> cleaned(3 * n), map(n);
    auto run = [&] {
        std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
        MP_Params q = *p;
        MP_MT_calcPixelRemoveArtifacts(img.width, img.height, img.dst.data(), img.dst.data(), 6, 6, &q);
    };
    const double wholeMs = tessaro_bench::bestOfThreeMs(run);
    const double stage1Ms = tessaro_bench::bestOfThreeMs([&] {
        MP_Params q = *p;
        MP_RemoveArtifactsClean(img.width, img.height, img.src.data(), cleaned.data(), map.data(), &q);
    });
    state.counters["stage1_ms"] = stage1Ms;
    state.counters["stage2_ms"] = std::max(0.0, wholeMs - stage1Ms);
#ifdef TESSARO_HAVE_OPENCV
    const cv::Mat in(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat out[4];
    state.counters["x_opencv"] = stage1Ms / tessaro_bench::bestOfThreeMs([&] {
        const int radii[4] = {1, 3, 7, 15};
        for (int k = 0; k < 4; ++k)
            cv::blur(in, out[k], cv::Size(2 * radii[k] + 1, 2 * radii[k] + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    });
#endif
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
}

// ---- Sharpening ----------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> sharpenRecord(const char* key, int sizeIndex)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    if (std::strcmp(key, "MP_calcPixelSharpen") == 0) {
        p->p[0][0] = 0.5f;
        setFlatCurve(p->p[1]);
        p->p[2][1] = 100.0f;
    } else {
        p->p[0][0] = 0.125f;
        p->p[1][0] = 0.5f;
        p->p[2][0] = 0.75f;
        p->p[3][0] = 0.223f;
        setFlatCurve(p->p[4]);
        p->p[5][1] = 100.0f;
    }
    tessaro_bench::completeRecord(key, sizeIndex, *p);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's nearest form of the 3 x 3 luminance range: the morphological gradient of the 16-bit luminance,
// then the image scaled per pixel.
struct RangeTwin {
    cv::Mat image, grey, range, gain, out;
    explicit RangeTwin(const Images& img)
    {
        cv::Mat raw(img.height, img.width, CV_16UC3, const_cast<unsigned short*>(img.src.data()));
        image = raw.clone();
        gain = cv::Mat(img.height, img.width, CV_16UC3, cv::Scalar(1, 1, 1));
    }
    void run()
    {
        cv::cvtColor(image, grey, cv::COLOR_RGB2GRAY);
        cv::morphologyEx(grey, range, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
        cv::multiply(image, gain, out);
    }
};
#endif

void BM_Sharpen(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    const auto p = sharpenRecord("MP_calcPixelSharpen", int(state.range(0)));
#ifdef TESSARO_HAVE_OPENCV
    RangeTwin twin(img);
    tessaro_bench::compareWithTwin(state, "x_opencv", [&] { runDriver(MP_MT_calcPixelSharpen, img, *p); },
                                   [&] { twin.run(); });
#endif
    for (auto _ : state) {
        runDriver(MP_MT_calcPixelSharpen, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

// The contour stage alone: power table, float luminance and the contour band passes, as the driver runs them.
void runContourStage(Images& img, const MP_Params& base, std::vector<float>& plane, std::vector<unsigned short>& contour)
{
    MP_Params p = base;
    MP_NeighbourhoodContext& c = MP_NeighbourhoodCtx;
    c.width = img.width;
    c.height = img.height;
    c.kernelRadius = MP_SlopeRadius(&p, p.p[0][0], 50.0f);
    c.loopStep = 1;
    c.powExponent = MP_GradientSharpenExponent(p.p[1][0]);
    c.sourcePixels = img.src.data();
    c.floatPlane = plane.data();
    c.maskBuffer = contour.data();
    c.panorama = 0;
    c.wrapColumns = nullptr;
    const TaskFuncParams block = MP_FrameBlock(&MP_NeighbourhoodBlock, &c, &p);
    MP_FrameRunTablePass(MP_Worker_BuildPowerTable, block);
    MP_FrameRunLuminancePass(MP_Worker_LuminanceToFloat, block, img.height);
    MP_FrameRunBandPasses(MP_Worker_GradientLuminance, block, img.height, MP_ProgressCadence::None);
}

void BM_GradientHDSharpen(benchmark::State& state)
{
    tessaro_bench::useEngineThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = sharpenRecord("MP_calcPixelGradientHDSharpen", sizeIndex);
    // The local contrast run as the driver prepares it.
    auto lc = std::make_unique<MP_Params>(*p);
    std::memcpy(lc->p[2], p->p[4], sizeof lc->p[2]);
    lc->p[0][0] = 0.1f;
    lc->p[1][0] = 1.0f;
    lc->p[3][0] = 0.0f;
    lc->p[3][1] = 100.0f;
    std::memset(lc->p[4], 0, sizeof lc->p[4]);
    MP_calcKernelWidths(int(lc->previewscalingfactor * 50.00000074505806 * lc->unit_kernel_multiplier), lc.get());
    std::vector<float> plane(std::size_t(img.width) * img.height);
    std::vector<unsigned short> contour(plane.size());
    const double contourMs = tessaro_bench::bestOfThreeMs([&] { runContourStage(img, *p, plane, contour); });
    const double lcMs = tessaro_bench::bestOfThreeMs([&] { runDriver(MP_MT_calcPixelLocalContrast, img, *lc); });
    const double wholeMs =
        tessaro_bench::bestOfThreeMs([&] { runDriver(MP_MT_calcPixelGradientHDSharpen, img, *p); });
    state.counters["contour_ms"] = contourMs;
    state.counters["local_contrast_ms"] = lcMs;
    state.counters["blend_and_rest_ms"] = std::max(0.0, wholeMs - contourMs - lcMs);
    for (auto _ : state) {
        runDriver(MP_MT_calcPixelGradientHDSharpen, img, *p);
        benchmark::ClobberMemory();
    }
    tessaro_bench::countMegapixels(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

}   // namespace

BENCHMARK(BM_Memcpy)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrast)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastDenoiseStage)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastMaskStage)->Apply(sizesAndThreads);
BENCHMARK(BM_LocalContrastTablesStage)->Apply(sizesAndThreads);
BENCHMARK(BM_DeNoiseMinMax)->Apply(sizesAndThreads);
BENCHMARK(BM_EmptyFrameOperator)->Args({1, 1})->Args({1, 0})->ArgNames({"size", "threads"})->UseRealTime();
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_OpenCvBilateral)->Apply(sizesAndThreads);
BENCHMARK(BM_OpenCvGaussian)->Apply(sizesAndThreads);
#endif

BENCHMARK_CAPTURE(BM_Smoothing, channel_smooth, kChannelSmooth)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Smoothing, image_smooth, kImageSmooth)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Smoothing, veiling_glare, kVeilingGlare)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Smoothing, gauss_smooth_0_1, kGaussSmooth10)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Smoothing, gauss_smooth_0_5, kGaussSmooth50)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Smoothing, gauss_aura, kGaussAura)->Apply(sizesAndThreads);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_OpenCvGaussianForSmoothing)->Apply(sizesAndThreads);
#endif
BENCHMARK_CAPTURE(BM_SmoothingKernelOnPocl, channel_smooth, kChannelSmooth)
    ->Arg(1)->ArgName("size")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothingKernelOnPocl, image_smooth, kImageSmooth)
    ->Arg(1)->ArgName("size")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Glow, image_bloom, kImageBloom)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Glow, neon_light, kNeonLight)->Apply(sizesAndThreads);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_OpenCvBlurForBloom)->Apply(sizesAndThreads);
#endif
BENCHMARK(BM_ImageBloomKernelOnPocl)->Arg(1)->ArgName("size")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftGlow, soft_contour, kSoftContour)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SoftGlow, soft_rgb_contrast, kSoftRGBContrast)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_SoftGlow, soft_borderlight, kSoftBorderlight)->Apply(sizesAndThreads);

BENCHMARK_CAPTURE(BM_Grain, add_grain, kAddGrain)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Grain, fractal_grain, kFractalGrain)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Grain, fractal_grain_50_octaves, kFractalGrain50)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Grain, analog_grain, kAnalogGrain)->Apply(sizesAndThreads);
BENCHMARK(BM_DitherFS)->Arg(0)->Arg(1)->ArgName("size")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveArtifacts)->Apply(sizesAndThreads);

BENCHMARK(BM_Sharpen)->Apply(sizesAndThreads);
BENCHMARK(BM_GradientHDSharpen)->Apply(sizesAndThreads);

BENCHMARK_MAIN();
