// Compound tone operators against the stage chains they stand for, on the 6000 x 4000 RGB48 image and
// the 1224 x 816 preview, at 1 thread and all threads:
//   ReduceFog (0.5)              within 1.25x of its stages (WeighedBW, LightShadow, LocalContrast)
//   DynamicLuminance (1.0, 0.5)  within 1.25x of its stages (GradationLagrange, WeighedBW)
//   FlattenLuminance (defaults)  within 2x of its stages (ColorIntensity, SoftDetail): its analysis and
//                                merge may cost as much as the stages
// and the flatten analysis pass (49 samples per pixel) beside cv::boxFilter with a 7 x 7 window on the
// image's R + G + B as a CV_32FC1 plane (the same window, a simpler sum) when OpenCV is found: within 3x.
//
// Arguments: image (0 = full size, 1 = preview), threads (0 = all). Every case reports megapixels per
// second ("MP/s"). Real time: the work runs on pool threads.

#include "colour_ops.h"
#include "compound_tone.h"
#include "gradation.h"
#include "kernel_widths.h"
#include "light_shadow.h"
#include "local_contrast.h"
#include "mp_params.h"
#include "mp_state.h"
#include "record_completion.h"
#include "soft_contrast.h"
#include "tonal_context.h"
#include "weighted_bw.h"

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
using tessaro_bench::useThreads;

// Times each compound tone operator and the chain of stage operators it is compared with, on the
// same shared images and thread count. `record` builds the compound's parameter record, and
// `stage` derives each stage's record from it by overwriting chosen rows. In each chain the first
// stage reads `src` and writes `processed`, and the later stages run in place on `processed`, so
// `dst` is written only by the compounds. `runCase` takes the image and thread count from the
// case's two arguments, runs the body once per iteration and then reports the counters.
struct Images {
    int w, h;
    // `src` holds three shorts per pixel (RGB48), as do `dst` and `processed`; `grey` and `mask`
    // hold one short per pixel and receive the flatten analysis output.
    std::vector<unsigned short> src, dst, processed, grey, mask;
    Images(int width, int height)
        : w(width), h(height), src(std::size_t(width) * height * 3), dst(src.size()), processed(src.size()),
          grey(std::size_t(width) * height), mask(grey.size())
    {
        // Hashed fill: `i` is a `size_t`, so the product does not wrap at 32 bits, and the cast
        // keeps bits 16 to 31; for example, i = 1 gives 2654435761 >> 16 = 40503.
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
        // `dst` and `processed` start as copies of the source, so every page is written here
        // rather than first touched inside a timed loop.
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
        std::memcpy(processed.data(), src.data(), src.size() * sizeof(unsigned short));
        std::fill(grey.begin(), grey.end(), 0);
        std::fill(mask.begin(), mask.end(), 0);
    }
};

// Made once per size, outside the timed loops; every page written so none is first touched while timed.
Images& images(int64_t which)
{
    // Both statics sit in one function, so the first call constructs both sizes, whichever size it
    // asks for.
    static Images full(6000, 4000);
    static Images preview(1224, 816);
    // Any nonzero argument selects the preview.
    return which == 0 ? full : preview;
}

// Each slider goes to column 0 of its row in order, so `sliders` may not have more entries than
// the record has rows; the combo row's column 1 is set to 100.
std::unique_ptr<MP_Params> record(const char* key, std::vector<float> sliders, int comboRow)
{
    auto p = tessaro_bench::thirdsRecord();
    p->kernel_exponent = 2.0f;
    p->unit_kernel_multiplier = 0.5f;
    p->cpu_loopstep_mulitplier = 1.0f;
    p->gpu_loopstep_mulitplier = 1.0f;
    for (std::size_t r = 0; r < sliders.size(); ++r) p->p[r][0] = sliders[r];
    p->p[comboRow][1] = 100.0f;
    // Called after the rows are filled, so it is given the finished record.
    MP_calcKernelBorderWidths(key, p.get(), nullptr);
    return p;
}

// A stage's record: the caller's with the listed rows, combo (0, 100) and an empty geometry row.
MP_Params stage(const MP_Params& caller, std::vector<std::pair<int, std::vector<float>>> rows, int comboRow)
{
    // A copy of the caller's record, so kernel widths and multipliers carry over; each listed row
    // is overwritten from column 0 for the length of its values only, so {0, {0.125f}} changes
    // just p[0][0].
    MP_Params rec = caller;
    for (const auto& [row, values] : rows) std::copy(values.begin(), values.end(), rec.p[row]);
    rec.p[comboRow][0] = 0.0f;
    rec.p[comboRow][1] = 100.0f;
    // Needs `comboRow + 1` to be a valid row.
    std::fill(std::begin(rec.p[comboRow + 1]), std::end(rec.p[comboRow + 1]), 0.0f);
    return rec;
}

// Six (x, y) pairs with x from 0 to 1 in steps of 0.2 and every y equal to 1.
const std::vector<float> kFlat = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// The same x positions, with y rising from 0 to 0.8 and falling back to 0 at x = 1.
const std::vector<float> kFogMask = {0, 0, 0.2f, 0.5f, 0.4f, 0.8f, 0.6f, 0.8f, 0.8f, 0.5f, 1.0f, 0};

void finish(benchmark::State& state, const Images& img, int threads)
{
    // With kIsRate the total is divided by elapsed real time; the full image adds 24 MP per
    // iteration.
    state.counters["MP/s"] =
        benchmark::Counter(double(img.w) * img.h / 1.0e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = double(threads);
}

template <typename Body>
void runCase(benchmark::State& state, Body body)
{
    Images& img = images(state.range(0));
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    for (auto _ : state) {
        body(img);
        benchmark::ClobberMemory();
    }
    finish(state, img, threads);
}

void BM_ReduceFog(benchmark::State& state)
{
    const auto rec = record("MP_calcPixelReduceFog", {0.5f}, 1);
    runCase(state, [&](Images& img) {
        MP_Params p = *rec;
        MP_MT_calcPixelReduceFog(img.w, img.h, img.src.data(), img.dst.data(), 6, 6, &p);
    });
}

void BM_ReduceFogStages(benchmark::State& state)
{
    const auto rec = record("MP_calcPixelReduceFog", {0.5f}, 1);
    // With s = 0.5: WeighedBW gets 0.125 and a combo of sqrt(0.5) * 100 ≈ 70.7, LightShadow gets
    // row 2 = 0.25, and LocalContrast gets row 1 = 0.5.
    const float s = 0.5f;
    MP_Params wbw = stage(*rec, {{0, {0.25f * s}}}, 1);
    wbw.p[1][1] = std::sqrt(s) * 100.0f;
    const MP_Params ls = stage(*rec, {{0, {1.0f}}, {1, {0.0f}}, {2, {0.5f - 0.5f * s}}, {3, {0.5f}}}, 4);
    MP_Params lc = stage(*rec, {{0, {0.5f}}, {1, {0.5f * s + 0.25f}}, {2, kFogMask}}, 3);
    // LocalContrast's widths are recomputed after its rows are replaced.
    MP_calcKernelWidths(125, &lc);
    runCase(state, [&](Images& img) {
        // Each stage gets a fresh copy every iteration, so every run starts from the same record
        // even if a driver changes the one it is given.
        MP_Params a = wbw, b = ls, c = lc;
        unsigned short* P = img.processed.data();
        MP_MT_calcPixelWeighedBW(img.w, img.h, img.src.data(), P, 6, 6, &a);
        MP_MT_calcPixelLightShadow(img.w, img.h, P, P, 6, 6, &b);
        MP_MT_calcPixelLocalContrast(img.w, img.h, P, P, 6, 6, &c);
    });
}

void BM_DynamicLuminance(benchmark::State& state)
{
    const auto rec = record("MP_calcPixelDynamicLuminance", {1.0f, 0.5f}, 2);
    runCase(state, [&](Images& img) {
        MP_Params p = *rec;
        MP_MT_calcPixelDynamicLuminance(img.w, img.h, img.src.data(), img.dst.data(), 6, 6, &p);
    });
}

void BM_DynamicLuminanceStages(benchmark::State& state)
{
    const auto rec = record("MP_calcPixelDynamicLuminance", {1.0f, 0.5f}, 2);
    std::vector<float> curve(12);
    // The curve's 12 floats come from the same two sliders as the compound record and become
    // GradationLagrange's row 0.
    MP_calcDynamicLuminanceCurve(1.0f, 0.5f, curve.data());
    const MP_Params grad = stage(*rec, {{0, curve}}, 1);
    const MP_Params wbw = stage(*rec, {{0, {0.0f}}}, 1);
    runCase(state, [&](Images& img) {
        MP_Params a = grad, b = wbw;
        unsigned short* P = img.processed.data();
        MP_MT_calcPixelGradationLagrange(img.w, img.h, img.src.data(), P, 6, 6, &a);
        MP_MT_calcPixelWeighedBW(img.w, img.h, P, P, 6, 6, &b);
    });
}

std::unique_ptr<MP_Params> flattenRecord()
{
    auto rec = record("MP_calcPixelFlattenLuminance", {0.75f, 0.2f, 0.5f}, 4);
    // Row 3, columns 2 to 4, are set to 0.15 each, on top of the three sliders.
    rec->p[3][2] = rec->p[3][3] = rec->p[3][4] = 0.15f;
    return rec;
}

void BM_FlattenLuminance(benchmark::State& state)
{
    const auto rec = flattenRecord();
    runCase(state, [&](Images& img) {
        MP_Params p = *rec;
        MP_MT_calcPixelFlattenLuminance(img.w, img.h, img.src.data(), img.dst.data(), 6, 6, &p);
    });
}

void BM_FlattenLuminanceStages(benchmark::State& state)
{
    const auto rec = flattenRecord();
    // ColorIntensity's strength is 0.25 - 0.25 * 0.75 = 0.0625.
    const MP_Params ci = stage(*rec, {{0, {0.25f - 0.25f * 0.75f}}, {1, kFlat}}, 2);
    const MP_Params sd = stage(*rec, {{0, {0.2f}}, {1, {0.0f}}, {2, kFlat}}, 3);
    runCase(state, [&](Images& img) {
        MP_Params a = ci, b = sd;
        unsigned short* P = img.processed.data();
        MP_MT_calcPixelColorIntensity(img.w, img.h, img.src.data(), P, 6, 6, &a);
        MP_MT_calcPixelSoftDetail(img.w, img.h, P, P, 6, 6, &b);
    });
}

void BM_FlattenAnalysis(benchmark::State& state)
{
    const auto rec = flattenRecord();
    runCase(state, [&](Images& img) {
        // The context is global, so its size and pointers are set on every iteration, aiming the
        // analysis at this case's `src`, `grey` and `mask`.
        MP_TonalContext& ctx = MP_TonalCtx;
        ctx.width = img.w;
        ctx.height = img.h;
        ctx.src = img.src.data();
        ctx.flatGrey = img.grey.data();
        ctx.flatMask = img.mask.data();
        TaskFuncParams block{};
        block.params = rec.get();
        block.context = &MP_TonalCtx;
        // The pass is split by rows over the `img.h` rows, with no progress reporting.
        MP_MT_RunRowPasses(MP_MT_FlattenAnalysisSlice, block, img.h, MP_ProgressCadence::None);
    });
}

#ifdef TESSARO_HAVE_OPENCV
void BM_FlattenAnalysisOpenCvBoxFilter(benchmark::State& state)
{
    Images& img = images(state.range(0));
    // The R + G + B plane is built once, before timing; its largest value, 3 * 65535 = 196605, is
    // below 2^24, so a float holds every sum exactly.
    cv::Mat sum(img.h, img.w, CV_32FC1), out(img.h, img.w, CV_32FC1);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const unsigned short* p = &img.src[(std::size_t(y) * img.w + x) * 3];
            sum.at<float>(y, x) = float(p[0]) + float(p[1]) + float(p[2]);
        }
    // The body ignores the image it is given; only the box filter is timed.
    runCase(state, [&](Images&) { cv::boxFilter(sum, out, CV_32F, cv::Size(7, 7)); });
}
#endif

// ArgsProduct makes four cases, (0, 1), (0, 0), (1, 1) and (1, 0); the first argument picks the
// image, and 1 means the preview.
#define COMPOUND_CASE(fn)                                                                                          \
    BENCHMARK(fn)                                                                                                  \
        ->ArgsProduct({{0, 1}, {1, 0}})                                                                            \
        ->ArgNames({"preview", "threads"})                                                                         \
        ->UseRealTime()                                                                                            \
        ->Unit(benchmark::kMillisecond)

COMPOUND_CASE(BM_ReduceFog);
COMPOUND_CASE(BM_ReduceFogStages);
COMPOUND_CASE(BM_DynamicLuminance);
COMPOUND_CASE(BM_DynamicLuminanceStages);
COMPOUND_CASE(BM_FlattenLuminance);
COMPOUND_CASE(BM_FlattenLuminanceStages);
COMPOUND_CASE(BM_FlattenAnalysis);
#ifdef TESSARO_HAVE_OPENCV
COMPOUND_CASE(BM_FlattenAnalysisOpenCvBoxFilter);
#endif

} // namespace
