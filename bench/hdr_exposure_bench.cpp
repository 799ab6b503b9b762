// Synthetic exposure and re-exposure on the 24-megapixel image (6000 x 4000) and its 1-megapixel preview
// (1224 x 816), threads 1 and all, table build included, each beside the OpenCV operations it is measured
// against in the same process just before:
//   each driver   within 2x of cv::Mat::copyTo of the CV_16UC3 image ("x copy")
//                 at least 5x faster than cv::pow on it as CV_32FC3 ("x pow", at most 0.2)
//   table builds  reported (65,536 powers split over the threads)
//   kernels       through the run entry on PoCL's CPU device, upload and download included: reported.
// Last argument: threads (0 = all). Every case reports megapixels per second ("MP/s"); one untimed run first.

#include "exposure_synthesis.h"
#include "driver_frame.h"
#include "hdr_context.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::Images;

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, tessaro_bench::hashedSamples<true>); }

struct Operator {
    const char* key;
    MP_DriverFn driver;
    float rows[2];
};
const Operator kOperators[] = {
    {"MP_calcPixelSyntheticExposePicture", MP_MT_calcPixelSyntheticExposePicture, {0.7f, 0.0f}},
    {"MP_calcPixelReExposePicture", MP_MT_calcPixelReExposePicture, {0.5f, 0.8f}},
};

std::unique_ptr<MP_Params> record(const Operator& op)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = op.rows[0];
    p->p[1][0] = op.rows[1];
    return p;
}

void BM_Driver(benchmark::State& state, int opIndex)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(1)));
    const Operator& op = kOperators[opIndex];
    Images& img = images(int(state.range(0)));
    auto p = record(op);
    auto run = [&] {
        MP_Params copy = *p;
        op.driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &copy);
    };
#ifdef TESSARO_HAVE_OPENCV
    cv::Mat in(img.height, img.width, CV_16UC3, img.src.data()), copied, asFloat, powered;
    in.convertTo(asFloat, CV_32FC3, 1.0 / 65535.0);
    const double copyMs = tessaro_bench::bestOfThreeMs([&] { in.copyTo(copied); });
    const double powMs = tessaro_bench::bestOfThreeMs([&] { cv::pow(asFloat, 0.6, powered); });
#endif
    run();
    tessaro_bench::timeRuns(state, run);
    tessaro_bench::countMegapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    const double ours = tessaro_bench::bestOfThreeMs(run);
    state.counters["x copy"] = ours / copyMs;
    state.counters["x pow"] = ours / powMs;
#endif
}

// The table passes alone, as the drivers start them.
void BM_Table(benchmark::State& state, int opIndex)
{
    tessaro_bench::useEngineThreads(tessaro_bench::threadsFor(state.range(0)));
    auto p = record(kOperators[opIndex]);
    std::vector<unsigned short> table(MP_SYNTHETIC_EXPOSE_TABLE_SIZE);
    MP_HdrContext& c = MP_HdrCtx;
    c.synSigma = 0.4f;
    c.synExponent = 1.0f / 1.8f;
    c.reInverseOld = 1.0f;
    c.reNew = 0.7f;
    c.reTable = table.data();
    const TaskFuncParams block = MP_FrameBlock(&MP_HdrBlock, &c, p.get());
    const MP_SliceWorker worker = opIndex == 0 ? MP_MT_SyntheticExposeTableSlice : MP_MT_ReExposeTableSlice;
    for (auto _ : state) {
        MP_FrameRunTablePass(worker, block);
        benchmark::ClobberMemory();
    }
    c.reTable = nullptr;
}

void BM_Kernel(benchmark::State& state, int opIndex)
{
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    const Operator& op = kOperators[opIndex];
    Images& img = images(int(state.range(0)));
    auto p = record(op);
    tessaro_bench::timeKernelRuns(state, cl, op.key, img, *p, false);
    tessaro_bench::countMegapixels(state, img);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    tessaro_bench::sizesBy(b, "size", "threads", {1, 0});
}

}   // namespace

BENCHMARK_CAPTURE(BM_Driver, SyntheticExpose, 0)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Driver, ReExpose, 1)->Apply(sizesAndThreads);
BENCHMARK_CAPTURE(BM_Table, SyntheticExpose, 0)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Table, ReExpose, 1)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Kernel, SyntheticExpose, 0)->ArgName("size")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Kernel, ReExpose, 1)->ArgName("size")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
