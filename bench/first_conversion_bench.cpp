// The first conversion end to end on a 24 MP JPEG: loading it into an exposure series, one shipped preset
// (its file read and the chain run on the CPU), and writing the result as a 16-bit TIFF. Each step is its own
// case, so the report shows where the time of one conversion goes; BM_FirstConversionWhole runs them all.
// The shipped preset is read from the staged settings folder beside the program.

#include "result_writer.h"

#include "exposure_series.h"
#include "image_input.h"
#include "mp_state.h"
#include "operator_families.h"
#include "post_processing.h"

#include "bench_support.h"
#include "common/raw_load_options.h"
#include "common/runtime_state.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

class StoredOptions : public RawLoadOptionsProvider
{
public:
    // Preview luminance, normalisation and optimisation are switched off here; snapshot() hands
    // back a copy of these options, so later edits to options affect only later snapshots.
    StoredOptions()
    {
        options.jpgPreviewLuminance = false;
        options.normalize = false;
        options.optimize = false;
    }
    RawLoadOptions snapshot() const override { return options; }
    RawLoadOptions options;
};

// Shared by every case: the temporary folder holds the generated source JPEG and the TIFFs the
// write cases produce.
struct Setup
{
    QTemporaryDir folder;
    QString jpeg;
    QString preset;
    StoredOptions options;
};

Setup& Shared()
{
    // Built once, on the first call from any case: operator families are registered, the options
    // are installed as the provider instance and CPU mode is forced before any image is loaded or
    // preset run.
    static Setup* setup = [] {
        auto* s = new Setup;
        MP_AddOperatorFamilyRegistrars();
        RawLoadOptionsProvider::setInstance(&s->options);
        RuntimeState::SetPreviewMode(false);
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        s->jpeg = s->folder.path() + "/quelle.jpg";
        FIBITMAP* bitmap = FreeImage_Allocate(kWidth, kHeight, 24);
        for (int y = 0; y < kHeight; ++y) {
            BYTE* line = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < kWidth; ++x) {
                // Red climbs from 20 to 229 across the width and green likewise down the height,
                // e.g. x = 5999 gives 20 + 5999 * 210 / 6000 = 229.
                line[3 * x + FI_RGBA_RED] = BYTE(20 + x * 210 / kWidth);
                line[3 * x + FI_RGBA_GREEN] = BYTE(20 + y * 210 / kHeight);
                // Blue adds a 0..63 XOR texture to a diagonal ramp of at most 139, so its top is
                // 20 + 63 + 139 = 222 and fits in a byte.
                line[3 * x + FI_RGBA_BLUE] = BYTE(20 + ((x ^ y) & 63) + (x + y) * 140 / (kWidth + kHeight));
            }
        }
        FreeImage_SaveQString(FIF_JPEG, bitmap, s->jpeg, JPEG_QUALITYGOOD);
        FreeImage_Unload(bitmap);
        // On Linux, /proc/self/exe resolves to the running program, so the preset path follows the
        // program's folder wherever the benchmark is started from.
        const QString programFolder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
        s->preset = QDir(programFolder).filePath("settings/zalmopp_v3_01_ausgewogen.ini");
        return s;
    }();
    return *setup;
}

std::unique_ptr<CExposureSeries> LoadSeries(const QString& path)
{
    // Each call makes a fresh series from a one-entry list and runs CalcHDR on it; the series owns
    // m_pImage, which is freed with the series.
    auto series = std::make_unique<CExposureSeries>();
    VecSExp list(1);
    list[0].m_strFileName = path;
    series->LoadImages(list);
    series->CalcHDR(true);
    return series;
}

// One shipped preset on the series' result image, in the main work buffer.
void RunPreset(const Setup& s, CExposureSeries& series)
{
    // A new chain per call loads the preset file again, so reading it is part of every timed run.
    CPostProcessing chain;
    chain.SetFilePath(s.preset);
    chain.Load();
    chain.SetSourceSeries(&series);
    // The source is prepared from the series' own image and size before Process; the result lands
    // in the chain's shared result buffer.
    CPostProcessing::PrepareSource(series.m_pImage, QSize(series.m_iWidth, series.m_iHeight), QSize(0, 0), false);
    chain.Process(series.m_iWidth, series.m_iHeight, false);
}

void BM_FirstConversionLoad(benchmark::State& state)
{
    Setup& s = Shared();
    useThreads(threadsFor(state.range(0)));
    for (auto _ : state) {
        auto series = LoadSeries(s.jpeg);
        benchmark::DoNotOptimize(series->m_pImage);
    }
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsRate);
}

// The loaded series for a case that times a later step; null (the case skipped) when loading failed.
std::unique_ptr<CExposureSeries> LoadedSeriesFor(benchmark::State& state, const Setup& s)
{
    // Loaded once, outside the timed loop; a null image skips the case with an error, and the
    // caller must return at once on nullptr.
    auto series = LoadSeries(s.jpeg);
    if (series->m_pImage) return series;
    state.SkipWithError("the source did not load");
    return nullptr;
}

void BM_FirstConversionPreset(benchmark::State& state)
{
    Setup& s = Shared();
    useThreads(threadsFor(state.range(0)));
    auto series = LoadedSeriesFor(state, s);
    if (!series) return;
    for (auto _ : state) {
        RunPreset(s, *series);
        benchmark::DoNotOptimize(CPostProcessing::GetResultBuffer());
    }
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsRate);
}

void BM_FirstConversionWrite(benchmark::State& state)
{
    Setup& s = Shared();
    useThreads(threadsFor(state.range(0)));
    auto series = LoadedSeriesFor(state, s);
    if (!series) return;
    const QString target = s.folder.path() + "/ergebnis.tiff";
    // Every iteration overwrites the same file with the loaded source image, not a preset result.
    for (auto _ : state)
        CResultWriter::writeResultImage(target, series->m_pImage, 100, false, nullptr, series->m_iWidth,
                                        series->m_iHeight, s.jpeg, nullptr);
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsRate);
}

void BM_FirstConversionWhole(benchmark::State& state)
{
    Setup& s = Shared();
    useThreads(threadsFor(state.range(0)));
    const QString target = s.folder.path() + "/ganz.tiff";
    for (auto _ : state) {
        auto series = LoadSeries(s.jpeg);
        RunPreset(s, *series);
        // The result size is read from the chain rather than the series, so the writer gets the
        // dimensions of the buffer it is given.
        const QSize size = CPostProcessing::GetResultSize();
        CResultWriter::writeResultImage(target, CPostProcessing::GetResultBuffer(), 100, false, nullptr,
                                        size.width(), size.height(), s.jpeg, nullptr);
    }
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsRate);
}

void Threads(benchmark::internal::Benchmark* b)
{
    // Each case runs with 1, 2 and 0 threads; wall-clock time is used so work done on other
    // threads is counted.
    for (int threads : {1, 2, 0}) b->Arg(threads);
    b->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FirstConversionLoad)->Apply(Threads);
BENCHMARK(BM_FirstConversionPreset)->Apply(Threads);
BENCHMARK(BM_FirstConversionWrite)->Apply(Threads);
BENCHMARK(BM_FirstConversionWhole)->Apply(Threads);

}  // namespace
