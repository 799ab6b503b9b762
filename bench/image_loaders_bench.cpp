// The image loaders that fill the texture and painter windows: a 6000 x 4000 16-bit TIFF into a target of
// the same size and of half the size, in colour and in grey, against a baseline in the same process that
// only loads the file with FreeImage and rescales it with FreeImage_Rescale (Catmull-Rom). The loaders' own
// work (conversion into the target, the grey mix, progress) should add at most 20 % to the baseline: compare
// BM_Loader/<size> and BM_GreyLoader/<size> with BM_Baseline/<size>.

#include "image_loading.h"

#include "image_input.h"

#include "bench_support.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// The file is written once per process: a smooth 16-bit gradient, LZW-compressed like the program's own TIFFs.
const QString& SharedTiff()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.path() + QStringLiteral("/loader bench.tif");
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = FIRGB16{WORD(x * 10), WORD(y * 16), WORD((x + y) * 6)};
        }
        FreeImage_SaveQString(FIF_TIFF, bitmap, file, TIFF_LZW);
        FreeImage_Unload(bitmap);
        return file;
    }();
    return path;
}

int Divisor(const benchmark::State& state) { return int(state.range(0)); }

// The loaders report progress to a progress window, which needs an application object.
void EnsureApplication()
{
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "image_loaders_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

void BM_Baseline(benchmark::State& state)
{
    tessaro_bench::useThreads(0);
    const QString& path = SharedTiff();
    const int w = kWidth / Divisor(state), h = kHeight / Divisor(state);
    for (auto _ : state) {
        FIBITMAP* bitmap = FreeImage_LoadQString(FIF_TIFF, path, 0);
        FIBITMAP* scaled = FreeImage_Rescale(bitmap, w, h, FILTER_CATMULLROM);
        benchmark::DoNotOptimize(scaled);
        FreeImage_Unload(scaled);
        FreeImage_Unload(bitmap);
    }
}

void BM_Loader(benchmark::State& state)
{
    tessaro_bench::useThreads(0);
    EnsureApplication();
    const QString& path = SharedTiff();
    const int w = kWidth / Divisor(state), h = kHeight / Divisor(state);
    std::vector<quint16> target(std::size_t(w) * h * 3);
    for (auto _ : state) {
        int fileWidth = 0, fileHeight = 0;
        const int result = CImageLoading::LoadImageWithProgress(path, w, h, target.data(), &fileWidth, &fileHeight, true);
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

void BM_GreyLoader(benchmark::State& state)
{
    tessaro_bench::useThreads(0);
    EnsureApplication();
    const QString& path = SharedTiff();
    const int w = kWidth / Divisor(state), h = kHeight / Divisor(state);
    std::vector<quint16> target(std::size_t(w) * h);
    for (auto _ : state) {
        const int result = CImageLoading::LoadGreyImageWithProgress(path, w, h, target.data());
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

} // namespace

// Argument: the divisor of both sides (1 same size, 2 half size). Real time: FreeImage and the loaders
// may use pool threads.
BENCHMARK(BM_Baseline)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loader)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreyLoader)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
