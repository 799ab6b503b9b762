// Loading a 48-bit FreeImage bitmap into an engine RGB48 image (rows flipped, one band per thread)
// against a plain memory copy of the same bytes, on a 6000 x 4000 image and a 2048 x 1400 preview.
// Target: the load within 1.5x of the copy.
//
// Last argument of the load: threads (0 = all: QThread::idealThreadCount()). The engine is initialised
// with that count and the global pool sized to it, as start-up does.

#include "freeimage_bridge.h"
#include "mp_state.h"

#include <FreeImage.h>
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

namespace {

using tessaro_bench::threadsFor;

using tessaro_bench::useThreads;

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};

// A 48-bit bitmap per size and an engine image to load it into, made and written once, outside the timed
// loops, so every page is mapped before timing starts.
struct Bitmap48 {
    std::unique_ptr<FIBITMAP, BitmapDeleter> bitmap;
    std::vector<unsigned short> image;
};

Bitmap48& sharedBitmap(int width, int height)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Bitmap48>> bitmaps;
    auto& slot = bitmaps[{width, height}];
    if (!slot) {
        slot = std::make_unique<Bitmap48>();
        slot->bitmap.reset(FreeImage_AllocateT(FIT_RGB16, width, height));
        for (int r = 0; r < height; ++r) {
            auto* line = reinterpret_cast<unsigned short*>(FreeImage_GetScanLine(slot->bitmap.get(), r));
            for (int i = 0; i < width * 3; ++i) line[i] = static_cast<unsigned short>((unsigned(i) * 2654435761u ^ unsigned(r)) >> 16);
        }
        slot->image.assign(std::size_t(width) * height * 3, 0);
    }
    return *slot;
}

int64_t imageBytes(int width, int height) { return int64_t(width) * height * 6; }

void BM_FIBitmap48ToRGB48(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1)), threads = threadsFor(state.range(2));
    Bitmap48& b = sharedBitmap(width, height);
    if (!b.bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    useThreads(threads);
    const int pitch = int(FreeImage_GetPitch(b.bitmap.get()));
    for (auto _ : state) {
        MP_MT_FIBitmap48ToRGB48(width, height, b.bitmap.get(), pitch, b.image.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = threads;
    state.SetBytesProcessed(state.iterations() * 2 * imageBytes(width, height));   // read + write
}

// The floor: the same bytes in one memcpy on the calling thread.
void BM_Bitmap48Memcpy(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    Bitmap48& b = sharedBitmap(width, height);
    if (!b.bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    const BYTE* bits = FreeImage_GetBits(b.bitmap.get());
    for (auto _ : state) {
        std::memcpy(b.image.data(), bits, std::size_t(imageBytes(width, height)));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * imageBytes(width, height));
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"width", "height", "threads"});
    for (const auto& [w, h] : {std::pair{6000, 4000}, std::pair{2048, 1400}})
        for (int threads : {1, 2, 4, 0}) b->Args({w, h, threads});
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"width", "height"});
    b->Args({6000, 4000});
    b->Args({2048, 1400});
}

// Real time: the load runs on pool threads, so the main thread's CPU time would flatter it.
BENCHMARK(BM_FIBitmap48ToRGB48)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bitmap48Memcpy)->Apply(sizes)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
