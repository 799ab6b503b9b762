// The selective painter's data: a family of masks (35 buffers, 4 of them occupied) on 1224 x 816 and
// 6000 x 4000.
//   Mirror / Flip of the family           within 1.5x of cv::flip of the 4 occupied masks ("x_cv")
//   RotateLeft / RotateRight               within 2x of cv::rotate of them ("x_cv")
//   CopyBuffer of one mask                 within 1.2x of memcpy ("x_memcpy")
//   Create at an unchanged size            below 1 ms (no allocation)
//   CommitBrush, 200-pixel brush           below 2 % of a full RefreshOverlay ("x_refresh")
// Unoccupied masks cost only their fresh zeroed allocation. Counters "MB/s" count the occupied masks' bytes.
//
// Last argument: threads (0 = all).

#include "sepa_mask_container.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::bestOfThreeMs;
using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

// Index 0 is the preview size and index 1 the full image; state.range(0) picks one, and family()
// and occupiedBytes() index these arrays directly, so only 0 and 1 are valid.
constexpr QSize kSizes[2] = {QSize(1224, 816), QSize(6000, 4000)};
// Exactly four masks are marked occupied; occupiedBytes() hard-codes that count, and BM_CopyBuffer
// copies kOccupied[0] into kOccupied[1].
const CSePa_MaskDescription kOccupied[4] = {CSePa_MaskDescription::FromId(0, 0), CSePa_MaskDescription::FromId(0, 5),
                                            CSePa_MaskDescription::FromId(1, 101),
                                            CSePa_MaskDescription::FromId(2, 207)};

// One mask container at a fixed size, with the four kOccupied masks flagged occupied, filled with
// data and the first one selected; the benchmarks mutate it in place.
struct Family {
    CSePa_MaskContainer masks{nullptr, nullptr};
    explicit Family(QSize size)
    {
        masks.Create(size);
        masks.Prepare();
        for (const CSePa_MaskDescription& d : kOccupied) {
            TSePa_MaskBuffer* m = masks.GetBuffer(d);
            m->GetParam()->bOccupied = true;
            // Writes every sample in use with a scrambled pattern, so each occupied mask holds
            // varied, non-flat content.
            for (quint32 i = 0; i < m->SamplesInUse(); ++i) m->Data()[i] = quint16(i * 2654435761u >> 16);
        }
        masks.OnSelectMask(kOccupied[0]);
    }
};

Family& family(int sizeIndex)
{
    // One family per size, built on first use and kept for the whole run, so the fill stays
    // outside every timing and each benchmark inherits whatever state the previous one left.
    static std::unique_ptr<Family> held[2];
    if (!held[sizeIndex]) held[sizeIndex] = std::make_unique<Family>(kSizes[sizeIndex]);
    return *held[sizeIndex];
}

double occupiedBytes(int sizeIndex)
{
    // Four masks times two bytes per 16-bit sample times width times height; for 6000 x 4000 that
    // is 4 * 2 * 24,000,000 = 192,000,000 bytes, so 192 MB per iteration.
    return 4.0 * 2.0 * double(kSizes[sizeIndex].width()) * double(kSizes[sizeIndex].height());
}

void countBytes(benchmark::State& state, int sizeIndex)
{
    // An iteration-invariant rate is multiplied by the iteration count and divided by the elapsed
    // time, turning MB per call into MB per second.
    state.counters["MB/s"] = benchmark::Counter(occupiedBytes(sizeIndex) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

#ifdef TESSARO_HAVE_OPENCV
std::vector<cv::Mat> occupiedMats(Family& f)
{
    std::vector<cv::Mat> mats;
    for (const CSePa_MaskDescription& d : kOccupied) {
        TSePa_MaskBuffer* m = f.masks.GetBuffer(d);
        // Each Mat wraps the mask's own buffer without copying, so OpenCV reads exactly the
        // samples the container transforms.
        mats.emplace_back(m->Height(), m->Width(), CV_16UC1, m->Data());
    }
    return mats;
}
#endif

// kind 0 mirror, 1 flip, 2 rotate left, 3 rotate right.
void BM_FamilyTransform(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0)), kind = int(state.range(1));
    useThreads(threadsFor(state.range(2)));
    Family& f = family(sizeIndex);
    auto ours = [&] {
        switch (kind) {
        // Every call transforms the held family in place, so successive runs keep flipping or
        // rotating the same data.
        case 0: f.masks.Mirror(0); break;
        case 1: f.masks.Flip(0); break;
        case 2: f.masks.RotateLeft(0); break;
        default: f.masks.RotateRight(0); break;
        }
    };
#ifdef TESSARO_HAVE_OPENCV
    std::vector<cv::Mat> mats = occupiedMats(f);
    std::vector<cv::Mat> out(mats.size());
    auto theirs = [&] {
        for (std::size_t i = 0; i < mats.size(); ++i) {
            // OpenCV's flip code 1 flips around the vertical axis (mirror) and 0 around the
            // horizontal axis (flip).
            if (kind < 2) cv::flip(mats[i], out[i], kind == 0 ? 1 : 0);
            else cv::rotate(mats[i], out[i], kind == 2 ? cv::ROTATE_90_COUNTERCLOCKWISE : cv::ROTATE_90_CLOCKWISE);
        }
    };
    const double theirMs = bestOfThreeMs(theirs);
    const double ourMs = bestOfThreeMs(ours);
    // A ratio above 1 means the container is slower than OpenCV; the target is 1.5 for mirror and
    // flip and 2 for the rotations.
    state.counters["x_cv"] = ourMs / theirMs;
#endif
    tessaro_bench::timeRuns(state, ours);
    countBytes(state, sizeIndex);
}

void BM_CopyBuffer(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Family& f = family(sizeIndex);
    TSePa_MaskBuffer* from = f.masks.GetBuffer(kOccupied[0]);
    TSePa_MaskBuffer* to = f.masks.GetBuffer(kOccupied[1]);
    auto ours = [&] { benchmark::DoNotOptimize(CopyBuffer(*to, *from)); };
    // The reference copies the same number of bytes: SamplesInUse 16-bit samples at two bytes
    // each.
    auto theirs = [&] { std::memcpy(to->Data(), from->Data(), std::size_t(from->SamplesInUse()) * 2); };
    const double theirMs = bestOfThreeMs(theirs);
    const double ourMs = bestOfThreeMs(ours);
    state.counters["x_memcpy"] = ourMs / theirMs;
    tessaro_bench::timeRuns(state, ours);
}

void BM_CreateSameSize(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Family& f = family(sizeIndex);
    // Re-creates the family at its current size, the case expected to reuse the buffers rather
    // than allocate.
    tessaro_bench::timeRuns(state, [&] { f.masks.Create(f.masks.Size()); });
}

void BM_CommitBrush(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Family& f = family(sizeIndex);
    // Brings the overlay up to date before either timing, so both measurements start from the same
    // state.
    f.masks.RefreshOverlay();
    SSePa_BrushArea brush;
    // A 200-pixel brush centred on the middle of the image.
    brush.Set({10, 10}, {f.masks.Size().width() / 2, f.masks.Size().height() / 2}, 200, 0.1f,
              QImage(4, 4, QImage::Format_ARGB32));
    auto ours = [&] { f.masks.CommitBrush(brush); };
    const double refreshMs = bestOfThreeMs([&] { f.masks.RefreshOverlay(); });
    const double ourMs = bestOfThreeMs(ours);
    // The target is a ratio below 0.02.
    state.counters["x_refresh"] = ourMs / refreshMs;
    tessaro_bench::timeRuns(state, ours);
}

void sizesKinds(benchmark::internal::Benchmark* b)
{
    // Two sizes times four kinds gives eight cases, all with threads 0, meaning every thread.
    b->ArgNames({"size", "kind", "threads"});
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) b->Args({s, k, 0});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void sizesOnly(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads"});
    for (int s = 0; s < 2; ++s) b->Args({s, 0});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_FamilyTransform)->Apply(sizesKinds);
BENCHMARK(BM_CopyBuffer)->Apply(sizesOnly);
BENCHMARK(BM_CreateSameSize)->Apply(sizesOnly);
BENCHMARK(BM_CommitBrush)->Apply(sizesOnly);
