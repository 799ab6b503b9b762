// The preset browser's hot path: tile previews, the dock's preview cycle and its start-up, on the CPU.
//
// Cases take the thread count as their first argument (1, 2, 0 = all cores); the engine and the global pool
// get the same count. The source is a 1-megapixel photograph-like image (1155 x 866, smooth colour gradients
// and saturated patches) standing as the series' preview image; the presets are the shipped ones staged in
// settings/ beside this program. Targets, at the same thread count:
//   - the previews of all N shipped presets together (BM_TilePreviewAll) within N/8 x the mean main run of one
//     preset on the 1-MP image (BM_MainRunAll's "per_preset"); for twelve presets within 1.5 x;
//   - the dock's cycle (BM_DockCycle: RecalculatePresets, then ticks until every tile has its preview) within
//     1.25 x BM_TilePreviewAll;
//   - dock construction with 200 preset files (BM_DockConstruction200) within 3 x 200 plain loads
//     (BM_PlainLoad200).
// One tile preview (BM_TilePreview, per preset) must leave room for two in one 20 ms tick. The main run of the
// looks "Neutral" and "Dramatisch" on the 1-MP image (BM_ShippedLookPreview) stays under 30 ms each.

#include "widget_bench_support.h"
#include "bench_support.h"

#include "hdr_preset_group_box.h"
#include "hdr_presets_dock_widget.h"
#include "model/exposure_series.h"
#include "mp_state.h"
#include "operator_families.h"
#include "post_processing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1155;
constexpr int kHeight = 866;
const QSize kTileSize(210, 160);

void SetUpFor(int threads)
{
    static const bool once = [] {
        MP_AddOperatorFamilyRegistrars();
        tessaro_bench::ensureApplication("presets_bench");   // lives for the whole program
        return true;
    }();
    (void)once;
    tessaro_bench::useThreads(threads);
    MP_UI_SetCalcForceMode(1);
}

// Smooth colour gradients with saturated patches, as a photograph of flowers or signs.
const std::vector<unsigned short>& Photo()
{
    static const std::vector<unsigned short> image = [] {
        std::vector<unsigned short> out(std::size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned short* p = &out[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
                const double fx = double(x) / kWidth, fy = double(y) / kHeight;
                double r = 0.15 + 0.7 * fx, g = 0.2 + 0.6 * fy, b = 0.85 - 0.3 * (fx + fy);
                if ((x / 61 + y / 47) % 5 == 0) {
                    const int patch = (x / 200 + y / 180) % 3;
                    r = patch == 0 ? 0.95 : 0.1;
                    g = patch == 1 ? 0.85 : 0.15;
                    b = patch == 2 ? 0.95 : 0.1;
                }
                p[0] = static_cast<unsigned short>(std::lround(r * 65535.0));
                p[1] = static_cast<unsigned short>(std::lround(g * 65535.0));
                p[2] = static_cast<unsigned short>(std::lround(b * 65535.0));
            }
        return out;
    }();
    return image;
}

// The current series, holding the photograph as its full and preview image.
CExposureSeries& Series()
{
    static CExposureSeries* series = [] {
        auto* s = new CExposureSeries;   // kept for the whole program, so its buffer is never freed
        s->m_iWidth = kWidth;
        s->m_iHeight = kHeight;
        s->m_iPreviewWidth = kWidth;
        s->m_iPreviewHeight = kHeight;
        s->m_pPreview = const_cast<unsigned short*>(Photo().data());
        return s;
    }();
    return *series;
}

QString ShippedFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings");
}

QStringList ShippedPresets()
{
    const QDir dir(ShippedFolder());
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files, QDir::Name))
        out << dir.absoluteFilePath(name);
    return out;
}

// The shipped chains, loaded once.
std::vector<std::unique_ptr<CPostProcessing>>& Chains()
{
    static std::vector<std::unique_ptr<CPostProcessing>> chains = [] {
        std::vector<std::unique_ptr<CPostProcessing>> out;
        for (const QString& path : ShippedPresets()) {
            auto chain = std::make_unique<CPostProcessing>();
            chain->SetFilePath(path);
            chain->Load();
            out.push_back(std::move(chain));
        }
        return out;
    }();
    return chains;
}

void MainRun(CPostProcessing& chain)
{
    chain.SetSourceSeries(&Series());
    CPostProcessing::PrepareSource(Photo().data(), QSize(kWidth, kHeight), QSize(kWidth, kHeight), false);
    chain.Process(kWidth, kHeight, false);
}

QPixmap TilePreview(CPostProcessing& chain)
{
    chain.SetSourceSeries(&Series());
    CPostProcessing::PrepareSource(Photo().data(), QSize(kWidth, kHeight), kTileSize, true);
    chain.Process(kWidth, kHeight, true);
    return CPostProcessing::GetResultPixmap(false, true);
}

bool HaveChains(benchmark::State& state)
{
    if (!Chains().empty())
        return true;
    state.SkipWithError("no shipped presets in settings/ beside the program");
    return false;
}

// Args: threads, preset index. Baseline B of one preset.
void BM_MainRun(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state) || state.range(1) >= int64_t(Chains().size())) {
        state.SkipWithError("no such preset");
        return;
    }
    CPostProcessing& chain = *Chains()[size_t(state.range(1))];
    state.SetLabel(chain.GetRawDisplayName().toStdString());
    for (auto _ : state)
        MainRun(chain);
}
BENCHMARK(BM_MainRun)->ArgNames({"threads", "preset"})->ArgsProduct({{1, 2, 0}, benchmark::CreateDenseRange(0, 11, 1)})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// The 1-MP preview of the two looks a user tries first, by display name: "Neutral" (no operator beyond the
// grey conversion) and "Dramatisch" (dynamic luminance, local contrast and a manual black/white point).
// Counters: ms_per_run (the mean wall time of one run) and x_target, its ratio to the 30 ms a preview may
// take. Args: threads, look (0 = Neutral, 1 = Dramatisch).
void BM_ShippedLookPreview(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    const QString name = state.range(1) == 0 ? QStringLiteral("Neutral") : QStringLiteral("Dramatisch");
    CPostProcessing* chain = nullptr;
    for (auto& c : Chains())
        if (c->GetRawDisplayName() == name)
            chain = c.get();
    if (!chain) {
        state.SkipWithError("preset not among the shipped ones");
        return;
    }
    state.SetLabel(name.toStdString());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        MainRun(*chain);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms_per_run"] = ms;
    state.counters["x_target"] = ms / 30.0;
}
BENCHMARK(BM_ShippedLookPreview)->ArgNames({"threads", "look"})->ArgsProduct({{1, 0}, {0, 1}})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// Args: threads. Every shipped preset once per iteration; "per_preset" is the mean B.
void BM_MainRunAll(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state))
        return;
    for (auto _ : state)
        for (auto& chain : Chains())
            MainRun(*chain);
    state.counters["per_preset"] = benchmark::Counter(double(Chains().size()),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainRunAll)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Args: threads, preset index. One tile preview: fit into 210 x 160, thumbnail run, pixmap.
void BM_TilePreview(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state) || state.range(1) >= int64_t(Chains().size())) {
        state.SkipWithError("no such preset");
        return;
    }
    CPostProcessing& chain = *Chains()[size_t(state.range(1))];
    state.SetLabel(chain.GetRawDisplayName().toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(TilePreview(chain));
}
BENCHMARK(BM_TilePreview)->ArgNames({"threads", "preset"})->ArgsProduct({{1, 2, 0}, benchmark::CreateDenseRange(0, 11, 1)})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// Args: threads. The previews of all shipped presets together.
void BM_TilePreviewAll(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state))
        return;
    for (auto _ : state)
        for (auto& chain : Chains())
            benchmark::DoNotOptimize(TilePreview(*chain));
    state.counters["per_preset"] = benchmark::Counter(double(Chains().size()),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TilePreviewAll)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The main window's tile step for the selected preset; the main run it also makes is not part of the cycle.
class CycleParent : public QWidget
{
    Q_OBJECT
public slots:
    void updatePostProcessing(CPostProcessing*, HDRPresetGroupBox*) {}
    void updatePostProcessing(CPostProcessing*, HDRPresetGroupBox* tile, bool bPreview)
    {
        if (bPreview && tile)
            tile->CalculatePreview();
    }
};

// A program folder (the current directory) whose settings/ holds the shipped presets, or count copies of
// them under distinct names.
class ProgramFolder
{
public:
    explicit ProgramFolder(int count) : m_Previous(QDir::currentPath())
    {
        const QString settings = m_Dir.path() + QStringLiteral("/settings/");
        QDir().mkpath(settings);
        const QStringList shipped = ShippedPresets();
        const int n = count > 0 ? count : int(shipped.size());
        for (int i = 0; i < n && !shipped.isEmpty(); ++i)
            QFile::copy(shipped[i % shipped.size()], settings + QStringLiteral("zalmopp_v3_%1.ini").arg(i, 4, 10, QLatin1Char('0')));
        QDir::setCurrent(m_Dir.path());
    }
    ~ProgramFolder() { QDir::setCurrent(m_Previous); }
    QString settings() const { return m_Dir.path() + QStringLiteral("/settings/"); }

private:
    QTemporaryDir m_Dir;
    QString m_Previous;
};

// Args: threads. RecalculatePresets, then ticks until every tile has its preview, on a shown dock.
void BM_DockCycle(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state))
        return;
    Series();
    ProgramFolder program(0);
    CycleParent parent;
    auto* dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"), &parent);
    parent.show();
    dock->show();
    auto allDone = [dock] {
        for (HDRPresetGroupBox* tile : dock->PresetGroupBoxes())
            if (!tile->m_bPreviewCalculated)
                return false;
        return true;
    };
    for (auto _ : state) {
        dock->RecalculatePresets(true);
        while (!allDone())
            QMetaObject::invokeMethod(dock, "createOnePreview", Qt::DirectConnection);
    }
    dock->StopPreviewCalculation();
    state.counters["tiles"] = double(dock->GetPresetCount());
}
BENCHMARK(BM_DockCycle)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Args: threads. Dock construction with 200 preset files (no previews are computed at start-up).
void BM_DockConstruction200(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state))
        return;
    ProgramFolder program(200);
    for (auto _ : state) {
        auto dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"));
        benchmark::DoNotOptimize(dock.get());
        state.PauseTiming();
        dock.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DockConstruction200)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// Args: threads. The same 200 files read by plain chain loads.
void BM_PlainLoad200(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    if (!HaveChains(state))
        return;
    ProgramFolder program(200);
    const QDir dir(program.settings());
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        paths << dir.absoluteFilePath(name);
    for (auto _ : state)
        for (const QString& path : paths) {
            CPostProcessing chain;
            chain.SetFilePath(path);
            benchmark::DoNotOptimize(chain.Load());
        }
}
BENCHMARK(BM_PlainLoad200)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

#include "presets_bench.moc"
