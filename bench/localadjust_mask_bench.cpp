// The selective painter's mask engine at 1 thread and at all threads (last argument 0):
//   erode and dilate, 1 and 5 iterations, 6000 x 4000   one iteration within 4x of one memcpy of the mask
//     ("x_memcpy": time per iteration over one memcpy)
//   light and strong smoothing, 6000 x 4000              reported
//   one brush step at D = 510 (render, apply, smooth)    render + apply + smooth within 16 ms (one frame of
//     in each mode with edge 0 and 0.8                     mouse movement)
//   the fill of the whole 6000 x 4000 mask               within 300 ms
//   a hover pick at 1600 x 1067, buffer kept             within 10 ms
//   a first pick that builds the buffer                  within 60 ms
//   OpenCV's 3 x 3 erode and dilate and its floodFill on the same mask, for a rough ratio ("x_opencv")
//
// Real time: the work runs on pool threads.

#include "sp_brush.h"
#include "sp_erode.h"
#include "sp_fill_pick.h"
#include "sp_mask_ops.h"

#include "mask_create_buffer.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kPickWidth = 1600, kPickHeight = 1067;

using tessaro_bench::bestOfThreeMs;
using tessaro_bench::threadsFor;
using tessaro_bench::useEngineThreads;

std::vector<unsigned short> makeMask(int w, int h)
{
    std::vector<unsigned short> m(std::size_t(w) * h);
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
    return m;
}

// A picture with structure (smooth gradients and a few hard edges), every page written.
std::vector<unsigned short> makePicture(int w, int h)
{
    std::vector<unsigned short> img(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned short* p = img.data() + (std::size_t(y) * w + x) * 3;
            const bool block = ((x / 400) + (y / 300)) % 2 == 0;
            p[0] = static_cast<unsigned short>(block ? 50000 : (x * 7) & 0xFFFF);
            p[1] = static_cast<unsigned short>(block ? 20000 : (y * 11) & 0xFFFF);
            p[2] = static_cast<unsigned short>(((x + y) * 5) & 0xFFFF);
        }
    return img;
}

const std::vector<unsigned short>& seededMask()
{
    static const std::vector<unsigned short> m = makeMask(kWidth, kHeight);
    return m;
}

void BM_Morphology(benchmark::State& state)
{
    const bool dilate = state.range(0) != 0;
    const int iterations = int(state.range(1));
    useEngineThreads(threadsFor(state.range(2)));
    std::vector<unsigned short> mask = seededMask();
    std::vector<unsigned short> copy(mask.size());
    const auto run = [&] {
        if (dilate)
            MP_MT_CalcSPGrey16Dilate(iterations, kWidth, kHeight, mask.data());
        else
            MP_MT_CalcSPGrey16Erode(iterations, kWidth, kHeight, mask.data());
    };
    const double memcpyMs =
        bestOfThreeMs([&] { std::memcpy(copy.data(), mask.data(), mask.size() * sizeof(unsigned short)); });
    const double oursMs = bestOfThreeMs(run);
    tessaro_bench::timeRuns(state, run);
    state.counters["x_memcpy"] = oursMs / iterations / memcpyMs;
#ifdef TESSARO_HAVE_OPENCV
    cv::Mat m(kHeight, kWidth, CV_16UC1, mask.data());
    cv::Mat out;
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
    const double theirsMs = bestOfThreeMs([&] {
        if (dilate)
            cv::dilate(m, out, kernel, {-1, -1}, iterations);
        else
            cv::erode(m, out, kernel, {-1, -1}, iterations);
    });
    state.counters["x_opencv"] = oursMs / theirsMs;
#endif
}

void BM_Smoothing(benchmark::State& state)
{
    const int strong = int(state.range(0));
    useEngineThreads(threadsFor(state.range(1)));
    std::vector<unsigned short> mask = seededMask();
    tessaro_bench::timeRuns(state, [&] { MP_BlurSelectedMask(strong, kWidth, kHeight, mask.data()); });
}

// One mouse position of the painter: render (D = 510), apply, smooth under the brush.
void BM_BrushStep(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const float edge = float(state.range(1)) / 10.0f;
    useEngineThreads(threadsFor(state.range(2)));
    static const std::vector<unsigned short> picture = makePicture(kWidth, kHeight);
    std::vector<unsigned short> mask = seededMask();
    int step = 0;
    tessaro_bench::timeRuns(state, [&] {
        const int x = 3000 + (step % 8) * 16, y = 2000;   // the brush moves, as under the mouse
        ++step;
        MP_SP_RenderBrushStroke(mode, x, y, kWidth, kHeight, picture.data(), 1.0f, 0.8f, edge, 0.2f);
        MP_SP_PaintStroke(x, y, kWidth, kHeight, mask.data());
        MP_SP_SmoothMaskAtPos(x, y, kWidth, kHeight, mask.data());
    });
}

void BM_FillWholeMask(benchmark::State& state)
{
    useEngineThreads(threadsFor(state.range(0)));
    std::vector<unsigned short> mask(std::size_t(kWidth) * kHeight, 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(mask.begin(), mask.end(), 0);
        state.ResumeTiming();
        MP_UI_FillMaskAtPos(kWidth / 2, kHeight / 2, kWidth, kHeight, mask.data(), 65535);
        benchmark::ClobberMemory();
    }
#ifdef TESSARO_HAVE_OPENCV
    cv::Mat m(kHeight, kWidth, CV_8UC1);
    const double theirsMs = bestOfThreeMs([&] {
        m.setTo(0);
        cv::floodFill(m, cv::Point(kWidth / 2, kHeight / 2), cv::Scalar(255), nullptr, cv::Scalar(0), cv::Scalar(0),
                      4);
    });
    const double oursMs = bestOfThreeMs([&] {
        std::fill(mask.begin(), mask.end(), 0);
        MP_UI_FillMaskAtPos(kWidth / 2, kHeight / 2, kWidth, kHeight, mask.data(), 65535);
    });
    state.counters["x_opencv"] = oursMs / theirsMs;
#endif
}

// range(0): 1 keeps the mask-creation buffer (the hover preview), 0 releases it first (a first pick).
void BM_Pick(benchmark::State& state)
{
    const bool cached = state.range(0) != 0;
    useEngineThreads(threadsFor(state.range(1)));
    static const std::vector<unsigned short> picture = makePicture(kPickWidth, kPickHeight);
    std::vector<unsigned short> mask(std::size_t(kPickWidth) * kPickHeight, 0);
    MP_UI_ReleaseCreateMaskBuffer();
    int step = 0;
    tessaro_bench::timeRuns(state, [&] {
        if (!cached)
            MP_UI_ReleaseCreateMaskBuffer();
        MP_UI_CreateMaskAtPos(1, 0, 200 + (step++ % 8) * 50, 500, kPickWidth, kPickHeight, mask.data(),
                              picture.data(), 0.5f);
    });
    MP_UI_ReleaseCreateMaskBuffer();
}

BENCHMARK(BM_Morphology)->ArgsProduct({{0, 1}, {1, 5}, {1, 0}})->ArgNames({"dilate", "iterations", "threads"})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Smoothing)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"strong", "threads"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushStep)->ArgsProduct({{1, 2}, {0, 8}, {1, 0}})->ArgNames({"mode", "edge_x10", "threads"})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWholeMask)->Arg(1)->Arg(0)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick)->ArgsProduct({{1, 0}, {1, 0}})->ArgNames({"cached", "threads"})->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
