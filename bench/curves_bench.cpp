// Curve operators beside a copy of the same image, at the same thread count:
//   GradationLagrange with the linear curve, Sepia with its default tint (target: within 2x of the copy at
//   all threads; the 1-thread figures are reported without a target);
//   ColorSpectrum with one slider moved (about 170 single-precision operations per pixel; target: within
//   8x of the copy at every thread count).
// The lens operators at their operator-list defaults, each with a ratio counter measured in the same process
// (best of three, our time / theirs):
//   Vignette, TiltColor, TiltGamma     "x memcpy": within 2x of a plain memcpy of the image (1-thread figure);
//   CenterLight (three pows a pixel)   "x memcpy": within 6x;
//   Focus                              "x bilateral": within 2x of cv::bilateralFilter on CV_32FC3 with
//                                      d = 2 (r / step) + 1;
//   TiltShift                          "x blur": within 3x of cv::blur (ksize 2r + 1, CV_16UC3) and a blend;
//   ChromaticZoom                      "x remap": within 2x of three cv::remap calls (INTER_LINEAR, one per
//                                      channel plane, maps made once).
// Images: 6000 x 4000 RGB48 (24 megapixels, 144 MB) and its 1224 x 816 preview. The copy is run twice: a
// plain memcpy on the calling thread, and a band copy through the same row passes the operators use.
//
// The blur effects on the same images, each with the frame pinned to the case's thread count:
//   BokehBlur and BokehLight at their defaults with a 64 x 64 disc, and at "Präzision" 0 and 1 and
//   "Unschärfe" 1 (time against both sliders), beside cv::filter2D with the same disc (K x K) on the same
//   reduced image (CV_32FC3 after cv::resize INTER_AREA) plus the resize back (target: within 2x);
//   DirBlur at its defaults beside cv::filter2D with a line kernel of the path's length and angle (within 2x);
//   HorBlur and VerBlur beside cv::blur (2r + 1) x 1 and 1 x (2r + 1) on CV_16UC3 (within 1.5x), with the time
//   at r = 200 against r = 2 as a counter (within 1.5x: the box blur's cost does not grow with r);
//   RadialBlur at its defaults (60 samples a pixel), megapixels and samples per second; no OpenCV twin.
// Ratios against OpenCV ("x_opencv", ours / theirs) are best-of-three times measured in the same process.
//
// Arguments: image (0 = 24 MP, 1 = preview), threads (0 = all: QThread::idealThreadCount()). The engine is
// initialised with that count and the global pool sized to it. Every case reports megapixels per second
// ("MP/s"). Real time: the work runs on pool threads, so the main thread's CPU time would flatter us.

#include "curves/chromatic_zoom.h"
#include "curves/curves.h"
#include "curves/focus.h"
#include "curves/tilt.h"
#include "curves/vignette_centre.h"
#include "mp_math.h"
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

using tessaro_bench::threadsFor;

constexpr auto useThreads = tessaro_bench::useFamilyThreads<MP_RegisterCurvesFamily>;

// Smooth colour gradients with a little grain, made once per size.
void makeSource(const Size& s, std::vector<unsigned short>& v)
{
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

const std::vector<unsigned short>& source(int sizeIndex) { return tessaro_bench::sourceImage(sizeIndex, makeSource); }

std::unique_ptr<MP_Params> record(int comboRow, float previewScale)
{
    auto p = tessaro_bench::plainRecord(previewScale);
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
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = std::make_unique<MP_Params>(params);
    p->previewscalingfactor = s.psf;
    for (auto _ : state) {
        driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
    }
    report(state, s);
}

void BM_Memcpy(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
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
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = record(0, s.psf);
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

// ---- Lens operators ------------------------------------------------------------------------------------------

enum class Yardstick { Memcpy, Bilateral, Blur, Remap };

struct LensCase {
    const char* key;
    MP_DriverFn driver;
    Yardstick yardstick;
};

const LensCase kLensCases[] = {
    {"MP_calcPixelVignette", MP_MT_calcPixelVignette, Yardstick::Memcpy},
    {"MP_calcPixelCenterLight", MP_MT_calcPixelCenterLight, Yardstick::Memcpy},
    {"MP_calcPixelTiltColor", MP_MT_calcPixelTiltColor, Yardstick::Memcpy},
    {"MP_calcPixelTiltGamma", MP_MT_calcPixelTiltGamma, Yardstick::Memcpy},
    {"MP_calcPixelFocus", MP_MT_calcPixelFocus, Yardstick::Bilateral},
    {"MP_calcPixelTiltShift", MP_MT_calcPixelTiltShift, Yardstick::Blur},
    {"MP_calcPixelChromaticZoom", MP_MT_calcPixelChromaticZoom, Yardstick::Remap},
};

// The operator-list defaults of each key (rows before the combo), the combo at method 0 and 100 %, the record
// completed for the image as the dispatcher does.
std::unique_ptr<MP_Params> lensRecord(const LensCase& c, const Size& s)
{
    struct Rows {
        int combo;
        float values[5][5];
    };
    const std::string key = c.key;
    const Rows rows = key == "MP_calcPixelVignette"      ? Rows{5, {{0.45f}, {0.10f}, {0.5f}, {0.5f, 0.5f}, {0, 0, 1, 1, 1}}}
                      : key == "MP_calcPixelCenterLight" ? Rows{4, {{0.6f}, {0.4f}, {0.5f}, {0.5f, 0.5f}}}
                      : key == "MP_calcPixelTiltColor"   ? Rows{4, {{0.5f}, {0.5f}, {0.1f, 0.4f, 0.9f, 0.6f}, {0, 0, 0.9f, 0.8f, 0.45f}}}
                      : key == "MP_calcPixelTiltGamma"   ? Rows{3, {{0.25f}, {0.5f}, {0.1f, 1.0f, 0.9f, 1.0f}}}
                      : key == "MP_calcPixelFocus"       ? Rows{3, {{0.75f}, {0.5f}, {0.5f, 0.5f}}}
                      : key == "MP_calcPixelTiltShift"   ? Rows{4, {{0.35f}, {0.5f}, {0.5f}, {0.1f, 0.4f, 0.9f, 0.6f}}}
                                                         : Rows{5, {{0.5f}, {0.5f}, {0.5f}, {0.0f}, {0.5f, 0.5f}}};
    auto p = record(rows.combo, s.psf);
    for (int r = 0; r < rows.combo; ++r)
        for (int i = 0; i < 5; ++i) p->p[r][i] = rows.values[r][i];
    p->cpu_loopstep_mulitplier = 11.375f;
    p->unit_kernel_multiplier = 0.5f;
    MP_completeKernelParams(c.key, s.width, s.height, p.get(), nullptr);
    p->previewscalingfactor = s.psf;
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// The image as an OpenCV matrix of the given type, on the 0..1 scale for floats.
cv::Mat openCvImage(const std::vector<unsigned short>& v, const Size& s, int type)
{
    cv::Mat m16(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(v.data()));
    if (type == CV_16UC3)
        return m16.clone();
    cv::Mat out;
    m16.convertTo(out, type, 1.0 / 65535.0);
    return out;
}

// What the OpenCV side of a case runs, made once outside the timed loop.
std::function<void()> openCvRun(const LensCase& c, const Size& s, const MP_Params& p)
{
    const std::vector<unsigned short>& src = source(int(&s - tessaro_bench::kImageSizes));
    int step = 1;
    const int r = MP_FrameKernelRadius(&p, p.p[0][0], &step, nullptr);
    switch (c.yardstick) {
    case Yardstick::Bilateral: {
        auto in = std::make_shared<cv::Mat>(openCvImage(src, s, CV_32FC3));
        auto out = std::make_shared<cv::Mat>();
        const int d = 2 * (r / step) + 1;
        return [in, out, d, r] { cv::bilateralFilter(*in, *out, d, 0.1, double(r)); };
    }
    case Yardstick::Blur: {
        auto in = std::make_shared<cv::Mat>(openCvImage(src, s, CV_16UC3));
        auto blurred = std::make_shared<cv::Mat>();
        auto out = std::make_shared<cv::Mat>();
        return [in, blurred, out, r] {
            cv::blur(*in, *blurred, cv::Size(2 * r + 1, 2 * r + 1));
            cv::addWeighted(*in, 0.5, *blurred, 0.5, 0.0, *out);
        };
    }
    case Yardstick::Remap: {
        auto planes = std::make_shared<std::vector<cv::Mat>>();
        cv::split(openCvImage(src, s, CV_16UC3), *planes);
        auto maps = std::make_shared<std::vector<cv::Mat>>();
        for (int k = 0; k < 3; ++k) {
            cv::Mat mx(s.height, s.width, CV_32FC1), my(s.height, s.width, CV_32FC1);
            const float scale = 1.0f + 0.002f * float(k);
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    mx.at<float>(y, x) = 0.5f * float(s.width) + (float(x) - 0.5f * float(s.width)) * scale;
                    my.at<float>(y, x) = 0.5f * float(s.height) + (float(y) - 0.5f * float(s.height)) * scale;
                }
            maps->push_back(mx);
            maps->push_back(my);
        }
        auto out = std::make_shared<std::vector<cv::Mat>>(3);
        return [planes, maps, out] {
            for (int k = 0; k < 3; ++k)
                cv::remap((*planes)[std::size_t(k)], (*out)[std::size_t(k)], (*maps)[std::size_t(2 * k)],
                          (*maps)[std::size_t(2 * k + 1)], cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        };
    }
    case Yardstick::Memcpy:
        break;
    }
    return {};
}
#endif

void BM_Lens(benchmark::State& state, int caseIndex)
{
    const LensCase& c = kLensCases[caseIndex];
    const int sizeIndex = int(state.range(0));
    const Size& s = tessaro_bench::kImageSizes[sizeIndex];
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    const auto p = lensRecord(c, s);
    auto runOurs = [&] {
        MP_Params copy = *p;
        c.driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, &copy);
    };
    tessaro_bench::timeRuns(state, runOurs);
    report(state, s);
    const double ours = tessaro_bench::bestOfThreeMs(runOurs);
    if (c.yardstick == Yardstick::Memcpy) {
        const double copy = tessaro_bench::bestOfThreeMs(
            [&] { std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short)); });
        state.counters["x memcpy"] = ours / copy;
        return;
    }
#ifdef TESSARO_HAVE_OPENCV
    const std::function<void()> theirs = openCvRun(c, s, *p);
    const char* name = c.yardstick == Yardstick::Bilateral ? "x bilateral" : c.yardstick == Yardstick::Blur ? "x blur" : "x remap";
    state.counters[name] = ours / tessaro_bench::bestOfThreeMs(theirs);
#endif
}

// ---- Blur effects ---------------------------------------------------------------------------------------

constexpr int kShapeSize = 64;

// A 64 x 64 disc in the first slot of each bokeh operator's range, made once.
void ensureDiscs()
{
    static const bool made = [] {
        for (unsigned slot : {68u, 660u}) {
            MP_AllocTexture(slot, kShapeSize, kShapeSize, 6, 0);
            auto* t = static_cast<unsigned short*>(MP_GetTextureData(slot));
            if (!t)
                return false;
            for (int v = 0; v < kShapeSize; ++v)
                for (int u = 0; u < kShapeSize; ++u) {
                    const float dx = float(u) - 31.5f, dy = float(v) - 31.5f;
                    unsigned short* px = t + (std::size_t(v) * kShapeSize + std::size_t(u)) * 3;
                    px[0] = px[1] = px[2] = dx * dx + dy * dy <= 29.0f * 29.0f ? 65535 : 0;
                }
        }
        return true;
    }();
    (void)made;
}

struct BlurRun {
    Size size;
    const std::vector<unsigned short>* src;
    std::vector<unsigned short> dst;
};

BlurRun prepareBlur(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    MP_FrameSetThreadCount(threads);
    ensureDiscs();
    BlurRun run{tessaro_bench::kImageSizes[sizeIndex], &source(sizeIndex), {}};
    run.dst.resize(run.src->size());
    return run;
}

void runBlur(BlurRun& run, MP_DriverFn driver, const MP_Params& params)
{
    auto p = std::make_unique<MP_Params>(params);
    unsigned short* src = const_cast<unsigned short*>(run.src->data());
    driver(run.size.width, run.size.height, src, run.dst.data(), 6, 6, p.get());
}

void loopBlur(benchmark::State& state, BlurRun& run, MP_DriverFn driver, const MP_Params& params)
{
    for (auto _ : state) {
        runBlur(run, driver, params);
        benchmark::ClobberMemory();
    }
    report(state, run.size);
    MP_FrameSetThreadCount(0);
}

std::unique_ptr<MP_Params> bokehRecord(bool light, float blur, float precision, float previewScale)
{
    auto p = record(6, previewScale);
    p->p[1][0] = blur;
    p->p[2][0] = 0.5f;
    p->p[3][0] = light ? 0.625f : 0.25f;
    p->p[4][0] = 0.5f;
    p->p[5][0] = precision;
    return p;
}

std::unique_ptr<MP_Params> lineRecord(float glow, float x1, float y1, float x2, float y2, float previewScale)
{
    auto p = record(3, previewScale);
    p->p[0][0] = glow;
    p->p[1][0] = x1;
    p->p[1][1] = y1;
    p->p[1][2] = x2;
    p->p[1][3] = y2;
    setCurve(*p, 2, 1.0f, 1.0f, true);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
cv::Mat asMat(const std::vector<unsigned short>& img, const Size& s)
{
    return cv::Mat(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(img.data()));
}
#endif

// Bokeh: args image, threads, then "Präzision" and "Unschärfe" in percent.
void BM_Bokeh(benchmark::State& state, bool light)
{
    BlurRun run = prepareBlur(state);
    const float precision = float(state.range(2)) / 100.0f, blur = float(state.range(3)) / 100.0f;
    const auto p = bokehRecord(light, blur, precision, run.size.psf);
    MP_DriverFn driver = light ? MP_MT_calcPixelBokehLight : MP_MT_calcPixelBokehBlur;
#ifdef TESSARO_HAVE_OPENCV
    {
        // The same reduced image and the same disc, K x K reduced pixels, normalised.
        const float w = MP_fclamp(precision * 0.2f + 0.3f, 0.01f, 1.0f);
        const int sW = std::max(1, int(float(run.size.width) * w)), sH = std::max(1, int(float(run.size.height) * w));
        const float ks = w * blur * run.size.psf * 5.0f;
        const int k = std::max(1, int(ks * float(kShapeSize)) & ~1);
        cv::Mat disc(k, k, CV_32FC1, cv::Scalar(0.0f));
        cv::circle(disc, cv::Point(k / 2, k / 2), std::max(1, k * 29 / 64), cv::Scalar(1.0f), cv::FILLED);
        disc /= std::max(1.0, cv::sum(disc)[0]);
        const cv::Mat src = asMat(*run.src, run.size);
        cv::Mat small, smallF, blurred, back;
        const double cvMs = tessaro_bench::bestOfThreeMs([&] {
            cv::resize(src, small, cv::Size(sW, sH), 0, 0, cv::INTER_AREA);
            small.convertTo(smallF, CV_32FC3);
            cv::filter2D(smallF, blurred, -1, disc);
            cv::resize(blurred, back, cv::Size(run.size.width, run.size.height), 0, 0, cv::INTER_LINEAR);
        });
        const double ourMs = tessaro_bench::bestOfThreeMs([&] { runBlur(run, driver, *p); });
        state.counters["x_opencv"] = ourMs / cvMs;
    }
#endif
    loopBlur(state, run, driver, *p);
}

void BM_DirBlur(benchmark::State& state)
{
    BlurRun run = prepareBlur(state);
    const auto p = lineRecord(0.8f, 0.4f, 0.55f, 0.6f, 0.45f, run.size.psf);
#ifdef TESSARO_HAVE_OPENCV
    {
        // A line kernel through the path: its length in samples and its angle, normalised.
        const float dx = 0.2f * float(run.size.width) / 4.0f, dy = -0.1f * float(run.size.height) / 4.0f;
        const int len = std::max(1, std::min(int(std::sqrt(dx * dx + dy * dy)), int(500.0f * run.size.psf)));
        const float scale = float(len) / std::sqrt(dx * dx + dy * dy);
        const int kw = std::max(1, int(std::fabs(dx) * scale)) | 1, kh = std::max(1, int(std::fabs(dy) * scale)) | 1;
        cv::Mat kernel(kh, kw, CV_32FC1, cv::Scalar(0.0f));
        cv::line(kernel, cv::Point(0, dy < 0 ? kh - 1 : 0), cv::Point(kw - 1, dy < 0 ? 0 : kh - 1), cv::Scalar(1.0f));
        kernel /= std::max(1.0, cv::sum(kernel)[0]);
        cv::Mat srcF, out;
        asMat(*run.src, run.size).convertTo(srcF, CV_32FC3);
        const double cvMs = tessaro_bench::bestOfThreeMs([&] { cv::filter2D(srcF, out, -1, kernel); });
        const double ourMs = tessaro_bench::bestOfThreeMs([&] { runBlur(run, MP_MT_calcPixelDirBlur, *p); });
        state.counters["x_opencv"] = ourMs / cvMs;
    }
#endif
    loopBlur(state, run, MP_MT_calcPixelDirBlur, *p);
}

// A line of radius r along the axis: extent 8 r + 4 pixels, so the truncation lands on r.
std::unique_ptr<MP_Params> axisRecord(bool horizontal, int r, const Size& s)
{
    const float extent = float(8 * r + 4) / float(horizontal ? s.width : s.height);
    return horizontal ? lineRecord(0.0f, 0.3f, 0.5f, 0.3f + extent, 0.5f, s.psf)
                      : lineRecord(0.0f, 0.5f, 0.3f, 0.5f, 0.3f + extent, s.psf);
}

// Axis blurs: args image, threads, radius.
void BM_AxisBlur(benchmark::State& state, bool horizontal)
{
    BlurRun run = prepareBlur(state);
    const int r = int(state.range(2));
    const auto p = axisRecord(horizontal, r, run.size);
    MP_DriverFn driver = horizontal ? MP_MT_calcPixelHorBlur : MP_MT_calcPixelVerBlur;
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat src = asMat(*run.src, run.size);
        cv::Mat out;
        const cv::Size box = horizontal ? cv::Size(2 * r + 1, 1) : cv::Size(1, 2 * r + 1);
        const double cvMs = tessaro_bench::bestOfThreeMs([&] { cv::blur(src, out, box); });
        const double ourMs = tessaro_bench::bestOfThreeMs([&] { runBlur(run, driver, *p); });
        state.counters["x_opencv"] = ourMs / cvMs;
    }
#endif
    {
        const auto narrow = axisRecord(horizontal, 2, run.size);
        const double narrowMs = tessaro_bench::bestOfThreeMs([&] { runBlur(run, driver, *narrow); });
        const double ourMs = tessaro_bench::bestOfThreeMs([&] { runBlur(run, driver, *p); });
        state.counters["x_radius_2"] = ourMs / narrowMs;
    }
    loopBlur(state, run, driver, *p);
}

void BM_RadialBlur(benchmark::State& state)
{
    BlurRun run = prepareBlur(state);
    auto p = record(2, run.size.psf);
    p->p[0][0] = 0.3f;
    p->p[1][0] = 0.55f;
    loopBlur(state, run, MP_MT_calcPixelRadialBlur, *p);
    const double samples = double(run.size.width) * double(run.size.height) *
                           std::floor(0.3 * 200.0 * double(run.size.psf));
    state.counters["samples/s"] = benchmark::Counter(samples * double(state.iterations()), benchmark::Counter::kIsRate);
}

void bokehArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"image", "threads", "precision", "blur"});
    for (int image : {0, 1})
        for (int threads : {1, 0}) {
            b->Args({image, threads, 50, 50});   // defaults
            b->Args({image, threads, 0, 50});
            b->Args({image, threads, 100, 50});
            b->Args({image, threads, 50, 100});
        }
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void axisArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"image", "threads", "radius"});
    for (int image : {0, 1})
        for (int threads : {1, 0})
            for (int r : {2, 25, 200}) b->Args({image, threads, r});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

// ---- Relief lighting ----------------------------------------------------------------------------------

// The list's defaults with lx for the key's radius, as the record completion makes it.
std::unique_ptr<MP_Params> reliefRecord(const char* key, int sizeIndex, float radius)
{
    const bool reflector = std::strcmp(key, "MP_calcPixelAddReflector") == 0;
    const bool soft = std::strcmp(key, "MP_calcPixelSoftRelief") == 0;
    auto p = record(reflector ? 2 : soft ? 6 : 3, tessaro_bench::kImageSizes[sizeIndex].psf);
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
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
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
        const int r = std::max(1, int(radius * 50.0f * s.psf * 0.5f));
        SlopeTwin twin(src, s, r);
        const double cvMs = tessaro_bench::bestOfThreeMs([&] { twin.run(); });
        state.counters["x_opencv"] = tessaro_bench::bestOfThreeMs(run) / cvMs;
    }
#endif
    tessaro_bench::timeRuns(state, run);
    MP_FrameSetThreadCount(0);
    report(state, s);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "image", "threads", {1, 0});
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
BENCHMARK_CAPTURE(BM_Bokeh, blur, false)->Apply(bokehArgs);
BENCHMARK_CAPTURE(BM_Bokeh, light, true)->Apply(bokehArgs);
BENCHMARK(BM_DirBlur)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_AxisBlur, horizontal, true)->Apply(axisArgs);
BENCHMARK_CAPTURE(BM_AxisBlur, vertical, false)->Apply(axisArgs);
BENCHMARK(BM_RadialBlur)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, Vignette, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, CenterLight, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, TiltColor, 2)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, TiltGamma, 3)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, Focus, 4)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, TiltShift, 5)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Lens, ChromaticZoom, 6)->Apply(sizesAndThreads);
