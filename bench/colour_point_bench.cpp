// The per-pixel colour operators of the curves family beside the nearest yardstick, at the same thread count:
//   HueShift, percentbwpoint, Whitebalance, BleachBypass, SinCity and ColorExchange against a plain memcpy of
//   the image (target: within 2x at all threads; the 1-thread figures are reported without a target), and
//   percentbwpoint's serial histogram on its own;
//   ColorBalance against a per-plane table lookup on the image split into 16-bit planes (OpenCV's LUT is 8-bit)
//   (target: within 1.5x);
//   ColorSpaceConversion against cv::transform with the product matrix on CV_32FC3 (target: within 1.5x), and its
//   kernel on PoCL's CPU device (mode 2) through the run entry, reported beside it (an error without a device).
// Images: 6000 x 4000 RGB48 and its 1224 x 816 preview. Arguments: image (0 = 24 MP, 1 = preview), threads
// (0 = all). Every case reports megapixels per second ("MP/s"); the ratio counters ("x memcpy", "x opencv")
// divide our time by the yardstick's best of three, measured in the same process just before. Real time: the
// work runs on pool threads.

#include "curves/curves.h"
#include "colour_balance.h"
#include "colour_looks.h"
#include "colour_space.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "hue_tools.h"
#include "levels_whitebalance.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

using tessaro_bench::threadsFor;

constexpr auto useThreads = tessaro_bench::useFamilyThreads<MP_RegisterCurvesFamily>;

// Colour gradients with grain, made once per size.
void makeSource(const Size& s, std::vector<unsigned short>& v)
{
    v.resize(std::size_t(s.width) * std::size_t(s.height) * 3);
    std::uint32_t seed = 1234u;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float fx = float(x) / float(s.width), fy = float(y) / float(s.height);
            const float rgb[3] = {0.2f + 0.7f * fx, 0.3f + 0.5f * fy * fx, 0.8f - 0.6f * fy};
            const std::size_t i = (std::size_t(y) * std::size_t(s.width) + std::size_t(x)) * 3;
            for (int c = 0; c < 3; ++c)
                v[i + std::size_t(c)] = static_cast<unsigned short>(
                    std::fmin(std::fmax(rgb[c] + float(seed >> 22) / 40000.0f, 0.0f), 1.0f) * 65535.0f);
        }
}

const std::vector<unsigned short>& source(int sizeIndex) { return tessaro_bench::sourceImage(sizeIndex, makeSource); }

std::unique_ptr<MP_Params> record(int comboRow)
{
    auto p = tessaro_bench::plainRecord(1.0f);
    p->p[comboRow][1] = 100.0f;
    return p;
}

void setCurve(MP_Params& p, int row, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y[i];
    }
}

void report(benchmark::State& state, const Size& s)
{
    const double megapixels = double(s.width) * double(s.height) / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(megapixels * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs the driver, reports MP/s and its time over the yardstick's best of three.
template <class Yardstick>
void runAgainst(benchmark::State& state, MP_DriverFn driver, const MP_Params& params, const char* counter,
                Yardstick&& yardstick)
{
    const int sizeIndex = int(state.range(0));
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<unsigned short> dst(src.size());
    auto p = std::make_unique<MP_Params>(params);
    const double reference = tessaro_bench::bestOfThreeMs([&] { yardstick(src, dst, s); });
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        driver(s.width, s.height, const_cast<unsigned short*>(src.data()), dst.data(), 6, 6, p.get());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, s);
    if (state.iterations() > 0 && reference > 0.0) state.counters[counter] = total / double(state.iterations()) / reference;
}

void memcpyYardstick(const std::vector<unsigned short>& src, std::vector<unsigned short>& dst, const Size&)
{
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    benchmark::ClobberMemory();
}

void againstMemcpy(benchmark::State& state, MP_DriverFn driver, const MP_Params& params)
{
    runAgainst(state, driver, params, "x memcpy", memcpyYardstick);
}

void BM_HueShiftMoved(benchmark::State& state)
{
    auto p = record(6);
    for (int k = 0; k < 6; ++k) p->p[k][0] = 0.5f + 0.05f * float(k);
    againstMemcpy(state, MP_MT_calcPixelHueShift, *p);
}

void BM_PercentBWPointDefaults(benchmark::State& state)
{
    auto p = record(3);
    p->p[1][0] = 0.5f;
    p->p[2][0] = 1.0f;
    againstMemcpy(state, MP_MT_calcPixelpercentbwpoint, *p);
}

// The histogram the driver builds on its own thread before its band pass, the same loop on its own.
void BM_PercentBWPointHistogram(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    const std::vector<unsigned short>& src = source(sizeIndex);
    std::vector<std::uint32_t> bins(65536);
    for (auto _ : state) {
        std::fill(bins.begin(), bins.end(), 0u);
        const unsigned short* px = src.data();
        for (std::size_t i = 0, n = std::size_t(s.width) * std::size_t(s.height); i < n; ++i, px += 3) {
            std::int64_t b = (std::int64_t(5460) * px[0] + std::int64_t(5462) * px[1] + std::int64_t(5460) * px[2]) >> 14;
            b = b > 65535 ? 65535 : b;
            ++bins[std::size_t(b)];
        }
        for (int i = 0; i < 65535; ++i) bins[std::size_t(i) + 1] += bins[std::size_t(i)];
        benchmark::DoNotOptimize(bins.data());
    }
    report(state, s);
}

void BM_WhitebalancePicked(benchmark::State& state)
{
    auto p = record(1);
    p->p[0][2] = 0.6f;
    p->p[0][3] = 0.5f;
    p->p[0][4] = 0.4f;
    againstMemcpy(state, MP_MT_calcPixelWhitebalance, *p);
}

void BM_BleachBypassDefaults(benchmark::State& state)
{
    auto p = record(3);
    p->p[0][0] = 0.25f;
    p->p[1][0] = 0.5f;
    setCurve(*p, 2, {1, 1, 1, 1, 1, 1});
    againstMemcpy(state, MP_MT_calcPixelBleachBypass, *p);
}

void BM_SinCityDefaults(benchmark::State& state)
{
    auto p = record(2);
    setCurve(*p, 0, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
    p->p[1][2] = 0.43f;
    p->p[1][3] = 0.2f;
    p->p[1][4] = 0.2f;
    againstMemcpy(state, MP_MT_calcPixelSinCity, *p);
}

void BM_ColorExchangeMoved(benchmark::State& state)
{
    auto p = record(3);
    p->p[0][0] = 0.3f;
    p->p[1][0] = 0.6f;
    p->p[2][0] = 0.2f;
    againstMemcpy(state, MP_MT_calcPixelColorExchange, *p);
}

constexpr float kToXyz[9] = {0.5767309f, 0.185554f, 0.1881852f, 0.2973769f, 0.6273491f,
                             0.0752741f, 0.0270343f, 0.0706872f, 0.9911085f};
constexpr float kToOutput[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                                0.033454f,  0.0719453f,  -0.2289914f, 1.4052427f};

std::unique_ptr<MP_Params> conversionRecord()
{
    auto p = record(1);
    p->p[1][1] = 0.0f;
    std::memcpy(p->p[3], kToXyz, sizeof kToXyz);
    std::memcpy(p->p[4], kToOutput, sizeof kToOutput);
    return p;
}

// The manager with mode 2's program built once, or null without an OpenCL CPU device; log lines off.
OpenCLManager* pocl()
{
    MP_UI_SetLogOutput(0);
    return tessaro_bench::poclDevice();
}

void BM_ColorSpaceConversionPoCL(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    const Size s = tessaro_bench::kImageSizes[sizeIndex];
    useThreads(threadsFor(state.range(1)));
    OpenCLManager* cl = pocl();
    if (!cl) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    const int mode = MP_UI_GetCalcMode();
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    std::vector<unsigned short> img = source(sizeIndex);
    for (auto _ : state) {
        auto p = conversionRecord();
        cl->runKernel("MP_calcPixelColorSpaceConversion", s.width, s.height, img.data(), img.data(), 6, 6, p.get(), -1,
                      0.0f, 1.0f, true, true);
        benchmark::ClobberMemory();
    }
    MP_TestRestoreCalcMode(mode);
    report(state, s);
}

#ifdef TESSARO_HAVE_OPENCV
// The image split into three 16-bit planes, each looked up in its own 65,536-entry table, merged back.
void planeLookup(const std::vector<unsigned short>& src, std::vector<unsigned short>& dst, const Size& s)
{
    static std::vector<unsigned short> tables[3];
    if (tables[0].empty())
        for (int c = 0; c < 3; ++c) {
            tables[c].resize(65536);
            for (int i = 0; i < 65536; ++i)
                tables[c][std::size_t(i)] = static_cast<unsigned short>(65535.0 * std::pow(i / 65535.0, 0.7 + 0.2 * c));
        }
    const cv::Mat in(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat out(s.height, s.width, CV_16UC3, dst.data());
    std::vector<cv::Mat> planes;
    cv::split(in, planes);
    cv::parallel_for_(cv::Range(0, s.height), [&](const cv::Range& rows) {
        for (int c = 0; c < 3; ++c)
            for (int y = rows.start; y < rows.end; ++y) {
                unsigned short* row = planes[std::size_t(c)].ptr<unsigned short>(y);
                for (int x = 0; x < s.width; ++x) row[x] = tables[c][row[x]];
            }
    });
    cv::merge(planes, out);
    benchmark::ClobberMemory();
}

void BM_ColorBalanceMoved(benchmark::State& state)
{
    auto p = record(3);
    p->p[0][0] = 0.6f;
    p->p[1][0] = 0.45f;
    p->p[2][0] = 0.3f;
    runAgainst(state, MP_MT_calcPixelColorBalance, *p, "x opencv", planeLookup);
}

// cv::transform with the product of the two matrices on the image as CV_32FC3 (converted once, outside).
void BM_ColorSpaceConversion(benchmark::State& state)
{
    auto p = conversionRecord();
    const cv::Matx33f m(kToXyz), n(kToOutput);
    const cv::Matx33f product = n * m;
    cv::Mat in32, out32;
    runAgainst(state, MP_MT_calcPixelColorSpaceConversion, *p, "x opencv",
               [&](const std::vector<unsigned short>& src, std::vector<unsigned short>&, const Size& s) {
                   if (in32.empty())
                       cv::Mat(s.height, s.width, CV_16UC3, const_cast<unsigned short*>(src.data()))
                           .convertTo(in32, CV_32FC3, 1.0 / 65535.0);
                   cv::transform(in32, out32, product);
                   benchmark::ClobberMemory();
               });
}
#endif

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "image", "threads", {1, 0});
}

}   // namespace

BENCHMARK(BM_HueShiftMoved)->Apply(sizesAndThreads);
BENCHMARK(BM_PercentBWPointDefaults)->Apply(sizesAndThreads);
BENCHMARK(BM_PercentBWPointHistogram)->Apply(sizesAndThreads);
BENCHMARK(BM_WhitebalancePicked)->Apply(sizesAndThreads);
BENCHMARK(BM_BleachBypassDefaults)->Apply(sizesAndThreads);
BENCHMARK(BM_SinCityDefaults)->Apply(sizesAndThreads);
BENCHMARK(BM_ColorExchangeMoved)->Apply(sizesAndThreads);
BENCHMARK(BM_ColorSpaceConversionPoCL)->Apply(sizesAndThreads);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK(BM_ColorBalanceMoved)->Apply(sizesAndThreads);
BENCHMARK(BM_ColorSpaceConversion)->Apply(sizesAndThreads);
#endif
