// Speed of the per-pixel colour-space conversions and of the tables the engine builds at every start.
//
// The conversions run single-threaded over float RGB buffers of 1 MP and 6000 x 4000, with values spread
// over the whole cube, pixel by pixel (BM_ColourSpace) and through the row forms (BM_ColourSpaceRows); when
// OpenCV is available, cv::cvtColor runs on the same buffers (CV_32FC3, one thread) side by side, and the
// row cases report their ratio to it. Compare time per pixel (items per second).

#include "align_settings.h"
#include "colour_space_rows.h"
#include "cm_hsv_table.h"
#include "mp_math.h"
#include "mp_state.h"
#include "mp_tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// The input buffers of one image size: RGB spread over the cube, and its HSV and HSL forms as inputs of the
// inverse conversions (so they see real colours, every sector). Only one size is kept at a time: the
// 6000 x 4000 set alone takes about 1 GB.
struct ColourBuffers
{
    int width = 0;
    int height = 0;
    std::vector<float> rgb, hsv, hsl;
#ifdef TESSARO_HAVE_OPENCV
    std::vector<float> cvHsv, cvHls;   // OpenCV's float layouts: hue in degrees, HLS order
#endif
    std::size_t pixels() const { return std::size_t(width) * std::size_t(height); }
};

const ColourBuffers& colourBuffers(int width, int height)
{
    static ColourBuffers buffers;
    if (buffers.width == width && buffers.height == height) return buffers;

    buffers = ColourBuffers{};
    buffers.width = width;
    buffers.height = height;
    const std::size_t n = buffers.pixels() * 3;
    buffers.rgb.resize(n);
    buffers.hsv.resize(n);
    buffers.hsl.resize(n);
    std::mt19937 random(20261214u);   // fixed seed: every run sees the same colours
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (float& c : buffers.rgb) c = unit(random);
    for (std::size_t i = 0; i < n; i += 3) {
        const float* p = &buffers.rgb[i];
        MP_RGBtoHSV(p[0], p[1], p[2], &buffers.hsv[i], &buffers.hsv[i + 1], &buffers.hsv[i + 2]);
        MP_RGBtoHSL(p[0], p[1], p[2], &buffers.hsl[i], &buffers.hsl[i + 1], &buffers.hsl[i + 2]);
    }
#ifdef TESSARO_HAVE_OPENCV
    buffers.cvHsv.resize(n);
    buffers.cvHls.resize(n);
    for (std::size_t i = 0; i < n; i += 3) {
        buffers.cvHsv[i] = buffers.hsv[i] * 360.0f;
        buffers.cvHsv[i + 1] = buffers.hsv[i + 1];
        buffers.cvHsv[i + 2] = buffers.hsv[i + 2];
        buffers.cvHls[i] = buffers.hsl[i] * 360.0f;
        buffers.cvHls[i + 1] = buffers.hsl[i + 2];
        buffers.cvHls[i + 2] = buffers.hsl[i + 1];
    }
#endif
    return buffers;
}

enum class Conversion { RgbToHsv, HsvToRgb, RgbToHsl, HslToRgb };

const std::vector<float>& ourInput(const ColourBuffers& b, Conversion conversion)
{
    switch (conversion) {
    case Conversion::HsvToRgb: return b.hsv;
    case Conversion::HslToRgb: return b.hsl;
    default: return b.rgb;
    }
}

void runOurs(Conversion conversion, const float* src, float* dst, std::size_t pixels)
{
    switch (conversion) {
    case Conversion::RgbToHsv:
        for (std::size_t i = 0; i < pixels * 3; i += 3)
            MP_RGBtoHSV(src[i], src[i + 1], src[i + 2], &dst[i], &dst[i + 1], &dst[i + 2]);
        break;
    case Conversion::HsvToRgb:
        for (std::size_t i = 0; i < pixels * 3; i += 3)
            MP_HSVtoRGB(src[i], src[i + 1], src[i + 2], &dst[i], &dst[i + 1], &dst[i + 2]);
        break;
    case Conversion::RgbToHsl:
        for (std::size_t i = 0; i < pixels * 3; i += 3)
            MP_RGBtoHSL(src[i], src[i + 1], src[i + 2], &dst[i], &dst[i + 1], &dst[i + 2]);
        break;
    case Conversion::HslToRgb:
        for (std::size_t i = 0; i < pixels * 3; i += 3)
            MP_HSLtoRGB(src[i], src[i + 1], src[i + 2], &dst[i], &dst[i + 1], &dst[i + 2]);
        break;
    }
}

void BM_ColourSpace(benchmark::State& state, Conversion conversion)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const ColourBuffers& b = colourBuffers(width, height);
    const std::vector<float>& src = ourInput(b, conversion);
    std::vector<float> dst(src.size(), 0.0f);
    for (auto _ : state) {
        runOurs(conversion, src.data(), dst.data(), b.pixels());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.pixels()));
    state.SetBytesProcessed(state.iterations() * int64_t(2 * src.size() * sizeof(float)));
}

void runRows(Conversion conversion, const float* src, float* dst, std::size_t pixels)
{
    switch (conversion) {
    case Conversion::RgbToHsv: MP_RGBtoHSVRow(src, dst, pixels); break;
    case Conversion::HsvToRgb: MP_HSVtoRGBRow(src, dst, pixels); break;
    case Conversion::RgbToHsl: MP_RGBtoHSLRow(src, dst, pixels); break;
    case Conversion::HslToRgb: MP_HSLtoRGBRow(src, dst, pixels); break;
    }
}

#ifdef TESSARO_HAVE_OPENCV
int openCvCode(Conversion conversion)
{
    switch (conversion) {
    case Conversion::RgbToHsv: return cv::COLOR_RGB2HSV;
    case Conversion::HsvToRgb: return cv::COLOR_HSV2RGB;
    case Conversion::RgbToHsl: return cv::COLOR_RGB2HLS;
    default: return cv::COLOR_HLS2RGB;
    }
}

const std::vector<float>& openCvInput(const ColourBuffers& b, Conversion conversion)
{
    switch (conversion) {
    case Conversion::HsvToRgb: return b.cvHsv;
    case Conversion::HslToRgb: return b.cvHls;
    default: return b.rgb;
    }
}

// Best of three runs of OpenCV's conversion on one thread, in milliseconds: the yardstick of the ratio
// counters, measured in the same process just before the case it is compared with.
double openCvMilliseconds(const ColourBuffers& b, Conversion conversion)
{
    cv::setNumThreads(1);
    const std::vector<float>& input = openCvInput(b, conversion);
    std::vector<float> out(input.size(), 0.0f);
    const cv::Mat src(b.height, b.width, CV_32FC3, const_cast<float*>(input.data()));
    cv::Mat dst(b.height, b.width, CV_32FC3, out.data());
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        cv::cvtColor(src, dst, openCvCode(conversion));
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}
#endif

// The row forms over the same buffers. Counter "x OpenCV" (with OpenCV): our time per run over OpenCV's
// best of three on the same buffer, one thread each; the aim is at most 2.
void BM_ColourSpaceRows(benchmark::State& state, Conversion conversion)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const ColourBuffers& b = colourBuffers(width, height);
    const std::vector<float>& src = ourInput(b, conversion);
    std::vector<float> dst(src.size(), 0.0f);
#ifdef TESSARO_HAVE_OPENCV
    const double openCv = openCvMilliseconds(b, conversion);
#endif
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        runRows(conversion, src.data(), dst.data(), b.pixels());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
#ifdef TESSARO_HAVE_OPENCV
    state.counters["x OpenCV"] = total / double(state.iterations()) / openCv;
#endif
    state.counters["AVX2"] = MP_ColourRowsWideVectorsActive() ? 1.0 : 0.0;
    state.SetItemsProcessed(state.iterations() * int64_t(b.pixels()));
    state.SetBytesProcessed(state.iterations() * int64_t(2 * src.size() * sizeof(float)));
}

#ifdef TESSARO_HAVE_OPENCV
void BM_ColourSpaceOpenCv(benchmark::State& state, Conversion conversion)
{
    cv::setNumThreads(1);   // the same single thread as ours
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const ColourBuffers& b = colourBuffers(width, height);
    const std::vector<float>* input = &b.rgb;
    int code = cv::COLOR_RGB2HSV;
    switch (conversion) {
    case Conversion::RgbToHsv: code = cv::COLOR_RGB2HSV; break;
    case Conversion::HsvToRgb: code = cv::COLOR_HSV2RGB; input = &b.cvHsv; break;
    case Conversion::RgbToHsl: code = cv::COLOR_RGB2HLS; break;
    case Conversion::HslToRgb: code = cv::COLOR_HLS2RGB; input = &b.cvHls; break;
    }
    std::vector<float> out(input->size(), 0.0f);
    // Headers over our buffers, no copies; cvtColor writes into out because size and type already match.
    const cv::Mat src(height, width, CV_32FC3, const_cast<float*>(input->data()));
    cv::Mat dst(height, width, CV_32FC3, out.data());
    for (auto _ : state) {
        cv::cvtColor(src, dst, code);
        benchmark::DoNotOptimize(dst.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.pixels()));
    state.SetBytesProcessed(state.iterations() * int64_t(2 * input->size() * sizeof(float)));
}
#endif

// Single thread on the calling thread, so CPU time and real time agree; real time keeps the comparison
// honest should either side ever use more threads.
#define TESSARO_COLOUR_BENCH(fn, name, conversion)                                                          \
    BENCHMARK_CAPTURE(fn, name, conversion)                                                                 \
        ->Args({1000, 1000})                                                                                \
        ->Args({6000, 4000})                                                                                \
        ->UseRealTime()                                                                                     \
        ->Unit(benchmark::kMillisecond)

TESSARO_COLOUR_BENCH(BM_ColourSpace, RGBtoHSV, Conversion::RgbToHsv);
TESSARO_COLOUR_BENCH(BM_ColourSpace, HSVtoRGB, Conversion::HsvToRgb);
TESSARO_COLOUR_BENCH(BM_ColourSpace, RGBtoHSL, Conversion::RgbToHsl);
TESSARO_COLOUR_BENCH(BM_ColourSpace, HSLtoRGB, Conversion::HslToRgb);
TESSARO_COLOUR_BENCH(BM_ColourSpaceRows, RGBtoHSV, Conversion::RgbToHsv);
TESSARO_COLOUR_BENCH(BM_ColourSpaceRows, HSVtoRGB, Conversion::HsvToRgb);
TESSARO_COLOUR_BENCH(BM_ColourSpaceRows, RGBtoHSL, Conversion::RgbToHsl);
TESSARO_COLOUR_BENCH(BM_ColourSpaceRows, HSLtoRGB, Conversion::HslToRgb);
#ifdef TESSARO_HAVE_OPENCV
TESSARO_COLOUR_BENCH(BM_ColourSpaceOpenCv, RGB2HSV, Conversion::RgbToHsv);
TESSARO_COLOUR_BENCH(BM_ColourSpaceOpenCv, HSV2RGB, Conversion::HsvToRgb);
TESSARO_COLOUR_BENCH(BM_ColourSpaceOpenCv, RGB2HLS, Conversion::RgbToHsl);
TESSARO_COLOUR_BENCH(BM_ColourSpaceOpenCv, HLS2RGB, Conversion::HslToRgb);
#endif

#undef TESSARO_COLOUR_BENCH

// --- Start-up tables ---------------------------------------------------------------------------------------
// The table-building steps of MP_UI_Init (HSV table, the 65,536-entry maths tables and the clamp table,
// direction colours, zoom table, colour wheel), each alone and all in init's order.

enum class InitTables { HsvTable, MathTables, DirectionColors, ZoomTable, ColorWheel, All };

void buildTables(InitTables which)
{
    switch (which) {
    case InitTables::HsvTable: MP_CM_CreateHSVTable(); break;
    case InitTables::MathTables: MP_BuildMathTables(); break;
    case InitTables::DirectionColors: MP_BuildDirectionColorTable(); break;
    case InitTables::ZoomTable: MP_UI_CalcZoomTable(1); break;
    case InitTables::ColorWheel: MP_BuildColorWheelTable(); break;
    case InitTables::All:
        MP_CM_CreateHSVTable();
        MP_BuildMathTables();
        MP_BuildDirectionColorTable();
        MP_UI_CalcZoomTable(1);
        MP_BuildColorWheelTable();
        break;
    }
}

void BM_InitTables(benchmark::State& state, InitTables which)
{
    // The zoom table prints a line per build while the log flag is set; keep the output to the results.
    const int logOutput = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(0);
    for (auto _ : state) {
        buildTables(which);
        benchmark::ClobberMemory();
    }
    MP_UI_SetLogOutput(logOutput);
}

BENCHMARK_CAPTURE(BM_InitTables, HSVTable, InitTables::HsvTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InitTables, MathTables, InitTables::MathTables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InitTables, DirectionColorTable, InitTables::DirectionColors)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InitTables, ZoomTable, InitTables::ZoomTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InitTables, ColorWheelTable, InitTables::ColorWheel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InitTables, All, InitTables::All)->Unit(benchmark::kMillisecond);

} // namespace
