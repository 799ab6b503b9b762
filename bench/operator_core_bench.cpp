// Per-pixel services every blended operator runs through: the layer methods over 1 MP float buffers
// (method 3 against a plain loop of the same arithmetic: the method choice must cost little), geometry
// sets on 6000 x 4000 (preparing 1, 8 and 32 sets, and one full weight pass with 4 sets: preparing 32 sets
// should cost less than that pass), and bilinear resampling of a 6000 x 4000 RGB48 image at a constant
// fractional offset, side by side with cv::warpAffine when OpenCV is found.
//
// Last argument of the threaded benchmarks: threads (0 = all). The engine and the global pool use it.

#include "geometry_sets.h"
#include "layer_methods.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "opencl_manager.h"
#include "sampling.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kBufferPixels = 1000 * 1000;

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

// Fixed pseudo-random colours in 0..1, made once outside the timed loops.
const std::vector<MP_Color3f>& colours(int slot)
{
    static std::vector<MP_Color3f> buffers[2];
    std::vector<MP_Color3f>& b = buffers[slot];
    if (b.empty()) {
        b.resize(kBufferPixels);
        uint32_t s = 12345u + uint32_t(slot) * 777u;
        auto next = [&s] { s = s * 1664525u + 1013904223u; return float(s >> 8) * (1.0f / 16777216.0f); };
        for (MP_Color3f& c : b) c = {next(), next(), next()};
    }
    return b;
}

void BM_LayerMethod(benchmark::State& state)
{
    const int method = int(state.range(0));
    const auto& base = colours(0);
    const auto& effect = colours(1);
    std::vector<MP_Color3f> out(kBufferPixels);
    for (auto _ : state) {
        for (int i = 0; i < kBufferPixels; ++i) out[i] = MP_calcLayerMethodOpacity(base[i], effect[i], method, 0.5f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBufferPixels);
}
BENCHMARK(BM_LayerMethod)->Arg(0)->Arg(3)->Arg(12)->Arg(30)->Arg(52)->Arg(62)->Unit(benchmark::kMillisecond);

// The floor for method 3 (multiply) at opacity 0.5: clamp(0.5 * b * e + 0.5 * b).
void BM_LayerMethodPlainLoop(benchmark::State& state)
{
    const auto& base = colours(0);
    const auto& effect = colours(1);
    std::vector<MP_Color3f> out(kBufferPixels);
    auto mix = [](float b, float e) { return std::clamp(0.5f * b * e + 0.5f * b, 0.0f, 1.0f); };
    for (auto _ : state) {
        for (int i = 0; i < kBufferPixels; ++i)
            out[i] = {mix(base[i].r, effect[i].r), mix(base[i].g, effect[i].g), mix(base[i].b, effect[i].b)};
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBufferPixels);
}
BENCHMARK(BM_LayerMethodPlainLoop)->Unit(benchmark::kMillisecond);

constexpr int kGeometryRow = 6;

MP_Params geometryRecord(int sets)
{
    static MP_Params p;   // 13 kB: kept off the benchmark's stack
    std::memset(&p, 0, sizeof p);
    for (int s = 0; s < sets; ++s) {
        const float cx = 0.1f + 0.8f * float(s % 8) / 7.0f, cy = 0.2f + 0.6f * float(s / 8) / 3.0f;
        OpenCLManager::setGeometrySet(&p, kGeometryRow, s, s % 3 == 2 ? 2.0f : 1.0f, 0.15f, 0.1f, 0.3f, 0.5f, 1.0f,
                                      cx, cy);
    }
    return p;
}

void BM_GeometryPrepare(benchmark::State& state)
{
    useThreads(QThread::idealThreadCount());
    const int sets = int(state.range(0));
    MP_Params p = geometryRecord(sets);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_calcGeometrySets(kWidth, kHeight, kGeometryRow, &p));
        // Alternate a set's shape so the falloff tables are rebuilt as a new record would need.
        p.p[kGeometryRow][4] = p.p[kGeometryRow][4] == 0.5f ? 0.6f : 0.5f;
    }
}
BENCHMARK(BM_GeometryPrepare)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

struct WeightContext : MP_WorkContext {
    const MP_Params* params;
    float* weights;
};
WeightContext g_weightContext;

void WeightSlice(TaskFuncParams t)
{
    const auto* c = static_cast<const WeightContext*>(t.context);
    for (int y = t.start; y < t.end; ++y) {
        float* row = c->weights + size_t(y) * c->width;
        for (int x = 0; x < c->width; ++x)
            row[x] = MP_calcGeometryMethodOpacity(x, y, c->width, c->height, kGeometryRow, c->params);
    }
}

void BM_GeometryWeightPass(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    MP_Params p = geometryRecord(4);
    MP_calcGeometrySets(kWidth, kHeight, kGeometryRow, &p);
    std::vector<float> weights(size_t(kWidth) * kHeight);
    g_weightContext.width = kWidth;
    g_weightContext.height = kHeight;
    g_weightContext.params = &p;
    g_weightContext.weights = weights.data();
    TaskFuncParams block{};
    block.params = &p;
    block.context = &g_weightContext;
    for (auto _ : state) {
        MP_MT_RunRowPasses(WeightSlice, block, kHeight, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_GeometryWeightPass)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 6000 x 4000 RGB48 with smooth content, made once.
const std::vector<unsigned short>& image()
{
    static std::vector<unsigned short> img;
    if (img.empty()) {
        img.resize(size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned short* px = &img[(size_t(y) * kWidth + x) * 3];
                px[0] = static_cast<unsigned short>((x * 11 + y * 3) & 0xFFFF);
                px[1] = static_cast<unsigned short>((x * 5 + y * 13) & 0xFFFF);
                px[2] = static_cast<unsigned short>((x ^ y) * 7 & 0xFFFF);
            }
    }
    return img;
}

#ifdef TESSARO_HAVE_OPENCV
// OpenCV's bilinear warp with the same constant offset: dst(x, y) = src(x + 0.37, y + 0.61).
void warpShift(const std::vector<unsigned short>& src, std::vector<unsigned short>& dst)
{
    const cv::Mat in(kHeight, kWidth, CV_16UC3, const_cast<unsigned short*>(src.data()));
    cv::Mat out(kHeight, kWidth, CV_16UC3, dst.data());
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, 0.37, 0, 1, 0.61);
    cv::warpAffine(in, out, shift, out.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
}
#endif

struct ShiftContext : MP_WorkContext {
    const unsigned short* src;
    unsigned short* dst;
};
ShiftContext g_shiftContext;

void ShiftSlice(TaskFuncParams t)
{
    const auto* c = static_cast<const ShiftContext*>(t.context);
    for (int y = t.start; y < t.end; ++y)
        for (int x = 0; x < c->width; ++x) {
            unsigned short* px = c->dst + (size_t(y) * c->width + x) * 3;
            MP_tex2D16intBilinearRGBShort(float(x) + 0.37f, float(y) + 0.61f, c->width, c->height, c->src, px,
                                          px + 1, px + 2);
        }
}

void BM_BilinearShift(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    const auto& src = image();
    std::vector<unsigned short> dst(src.size());
    g_shiftContext.width = kWidth;
    g_shiftContext.height = kHeight;
    g_shiftContext.src = src.data();
    g_shiftContext.dst = dst.data();
    TaskFuncParams block{};
    block.context = &g_shiftContext;
#ifdef TESSARO_HAVE_OPENCV
    // Our time as a multiple of cv::warpAffine's best of three at the same thread count (below 1: faster).
    const double yardstick = tessaro_bench::bestOfThreeMs([&] { warpShift(src, dst); });
#endif
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MP_MT_RunRowPasses(ShiftSlice, block, kHeight, MP_ProgressCadence::None);
        benchmark::ClobberMemory();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
#ifdef TESSARO_HAVE_OPENCV
    if (yardstick > 0.0 && state.iterations() > 0)
        state.counters["x opencv"] = totalMs / double(state.iterations()) / yardstick;
#endif
}
BENCHMARK(BM_BilinearShift)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef TESSARO_HAVE_OPENCV
void BM_BilinearShiftOpenCv(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    const auto& src = image();
    std::vector<unsigned short> dst(src.size());
    for (auto _ : state) {
        warpShift(src, dst);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_BilinearShiftOpenCv)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
