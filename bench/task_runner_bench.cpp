// Task runner overhead: an RGB48 image copied row by row through the row-pass helper drivers use (the
// row-pass plan, MP_MT_StartTask per band, MP_MT_WaitForTasks per pass), the same plan with an empty
// worker (pure cost per pass), a plain memcpy as the floor and, when OpenCV is found, cv::parallel_for_
// over the same bands pass by pass with the same thread count.
//
// Arguments: width, height, threads (0 = all: QThread::idealThreadCount()).

#include "mp_tasks.h"

#include <QThread>
#include <QThreadPool>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#endif

namespace {

struct Rgb48Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned short> samples;

    Rgb48Image(int w, int h) : width(w), height(h), samples(size_t(w) * size_t(h) * 3)
    {
        // Written once so every page is mapped before any timed loop runs.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
    }
    size_t rowBytes() const { return size_t(width) * 3 * sizeof(unsigned short); }
    size_t bytes() const { return rowBytes() * size_t(height); }
};

// Source and destination per size, made once per process outside the timed loops.
std::pair<const Rgb48Image*, Rgb48Image*> sharedImages(int width, int height)
{
    static std::map<std::pair<int, int>, std::pair<std::unique_ptr<Rgb48Image>, std::unique_ptr<Rgb48Image>>> images;
    auto& slot = images[{width, height}];
    if (!slot.first) {
        slot.first = std::make_unique<Rgb48Image>(width, height);
        slot.second = std::make_unique<Rgb48Image>(width, height);
    }
    return {slot.first.get(), slot.second.get()};
}

using tessaro_bench::threadsFor;

// The pool's size and the plan's thread count are set alike, as the engine does at start-up.
class PoolThreads {
public:
    explicit PoolThreads(int threads) : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolThreads() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }

private:
    int m_saved;
};

// The module's static pair, as a driver would own it.
struct CopyContext : MP_WorkContext {
    const unsigned char* src;
    unsigned char* dst;
    size_t rowBytes;
};
CopyContext g_copyContext;
TaskFuncParams g_copyBlock;

void copyRows(const CopyContext& c, int start, int end)
{
    for (int row = start; row < end; ++row)
        std::memcpy(c.dst + size_t(row) * c.rowBytes, c.src + size_t(row) * c.rowBytes, c.rowBytes);
}

void CopyRowsSlice(TaskFuncParams t)
{
    copyRows(*static_cast<const CopyContext*>(t.context), t.start, t.end);
}

void EmptySlice(TaskFuncParams) {}

void prepareCopy(const Rgb48Image& src, Rgb48Image& dst)
{
    g_copyContext.width = src.width;
    g_copyContext.height = src.height;
    g_copyContext.src = reinterpret_cast<const unsigned char*>(src.samples.data());
    g_copyContext.dst = reinterpret_cast<unsigned char*>(dst.samples.data());
    g_copyContext.rowBytes = src.rowBytes();
    g_copyBlock = TaskFuncParams{};
    g_copyBlock.context = &g_copyContext;
}

void setCounters(benchmark::State& state, const Rgb48Image& img, int threads, bool copies)
{
    if (copies)
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * img.bytes()));   // read + write
    const int64_t passes = int64_t(MP_RowPassPlan(img.height, threads).size());
    state.counters["threads"] = threads;
    state.counters["passes"] = double(passes);
    // Seconds per pass: compare the empty worker's figure with cv::parallel_for_'s.
    state.counters["time_per_pass"] = benchmark::Counter(double(passes * int64_t(state.iterations())),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RunnerRowPasses(benchmark::State& state, bool copies)
{
    const int threads = threadsFor(state.range(2));
    auto [src, dst] = sharedImages(int(state.range(0)), int(state.range(1)));
    PoolThreads pool(threads);
    prepareCopy(*src, *dst);
    const MP_SliceWorker worker = copies ? CopyRowsSlice : EmptySlice;
    for (auto _ : state) {
        MP_MT_RunRowPasses(worker, g_copyBlock, src->height, MP_ProgressCadence::None, threads);
        benchmark::ClobberMemory();
    }
    setCounters(state, *src, threads, copies);
}

void BM_Memcpy(benchmark::State& state)
{
    auto [src, dst] = sharedImages(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        std::memcpy(dst->samples.data(), src->samples.data(), src->bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * src->bytes()));
}

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvRowPasses(benchmark::State& state, bool copies)
{
    const int threads = threadsFor(state.range(2));
    auto [src, dst] = sharedImages(int(state.range(0)), int(state.range(1)));
    const int savedThreads = cv::getNumThreads();
    cv::setNumThreads(threads);
    prepareCopy(*src, *dst);
    const std::vector<std::vector<MP_Band>> plan = MP_RowPassPlan(src->height, threads);
    for (auto _ : state) {
        for (const std::vector<MP_Band>& pass : plan) {
            const int bands = int(pass.size());
            cv::parallel_for_(
                cv::Range(0, bands),
                [&pass, copies](const cv::Range& r) {
                    if (!copies)
                        return;
                    for (int i = r.start; i < r.end; ++i)
                        copyRows(g_copyContext, pass[size_t(i)].start, pass[size_t(i)].end);
                },
                bands);
        }
        benchmark::ClobberMemory();
    }
    cv::setNumThreads(savedThreads);
    setCounters(state, *src, threads, copies);
}
#endif

void imageSizesAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"width", "height", "threads"});
    for (const auto& [w, h] : {std::pair{6000, 4000}, std::pair{1024, 1024}})
        for (int threads : {1, 2, 4, 0})
            b->Args({w, h, threads});
}

void imageSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"width", "height"});
    b->Args({6000, 4000});
    b->Args({1024, 1024});
}

// Real time: the work runs on pool threads, so the main thread's CPU time would flatter the runner.
BENCHMARK_CAPTURE(BM_RunnerRowPasses, copy, true)->Apply(imageSizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunnerRowPasses, empty, false)->Apply(imageSizesAndThreads)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Apply(imageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
#ifdef TESSARO_HAVE_OPENCV
BENCHMARK_CAPTURE(BM_OpenCvRowPasses, copy, true)->Apply(imageSizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvRowPasses, empty, false)->Apply(imageSizesAndThreads)->UseRealTime()->Unit(benchmark::kMicrosecond);
#endif

} // namespace
