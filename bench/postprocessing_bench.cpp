// The post-processing pipeline, its work buffers and its files, on the CPU.
//
// Cases take the thread count as their first argument (1, 2, 0 = all cores); the engine, the global pool
// and OpenCV get the same count. Each case reports megapixels per second; Process also the peak resident
// memory of the case. Targets, at the same thread count:
//   - the empty-chain Process (original copy, min/max, black/white point, grey conversion) within 6x of a
//     memcpy of the same buffer;
//   - PrepareSource within 2x of OpenCV's cv::resize(INTER_AREA) on the same CV_16UC3 pixels;
//   - the operator catalogue load of the shipped definitions (reading and admission of every definition,
//     list items and header records, no parameter panels) within 3x of a bare QDomDocument parse of the file;
//   - the dock's updateFilterList over the shipped catalogue with a one-letter search text within 2x of a
//     loop that only calls setHidden on the same items.
//   - Process with the eight-operator chain within 1.2x of its active operators run alone plus one image copy
//     each (BM_ProcessChainParts, counter x_parts), with the peak memory of a run beside it.
// Process prints its "... ms Conversion" line on every run; use --benchmark_out to keep the table apart.

#include "widget_bench_support.h"
#include "bench_support.h"
#include "operator_records.h"

#include "chain_steps.h"
#include "exposure.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "foundation/gui/line_edit.h"
#include "mp_state.h"
#include "operator_families.h"
#include "operator_definitions.h"
#include "post_processing.h"
#include "catalogue_lists.h"
#include "post_processing_dock.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QListWidgetItem>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifdef PP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ImageSize
{
    int width;
    int height;
};
constexpr ImageSize k6MP{3000, 2000};
constexpr ImageSize k24MP{6000, 4000};
constexpr ImageSize kMainView{1600, 1200};
constexpr ImageSize kTile{210, 158};

ImageSize SizeFor(int64_t megapixels) { return megapixels >= 24 ? k24MP : k6MP; }

// Engine with every built operator family, forced onto the CPU, and the GUI application the pixmaps need.
void SetUpFor(int threads)
{
    static const bool once = [] {
        MP_AddOperatorFamilyRegistrars();
        tessaro_bench::ensureApplication("postprocessing_bench");   // lives for the whole program; the dock cases need widgets
        return true;
    }();
    (void)once;
    tessaro_bench::useThreads(threads);
    MP_UI_SetCalcForceMode(1);
}

// A colourful image whose neighbouring pixels differ, made once per size.
const std::vector<unsigned short>& SourceImage(ImageSize size)
{
    static std::map<int, std::vector<unsigned short>> images;
    std::vector<unsigned short>& image = images[size.width * 100000 + size.height];
    if (image.empty()) {
        image.resize(std::size_t(size.width) * std::size_t(size.height) * 3);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                unsigned short* p = image.data() + (std::size_t(y) * std::size_t(size.width) + std::size_t(x)) * 3;
                const unsigned noise = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 22;   // 0..1023
                p[0] = static_cast<unsigned short>((x * 60000 / size.width + noise) & 0xFFFF);
                p[1] = static_cast<unsigned short>((y * 60000 / size.height + noise) & 0xFFFF);
                p[2] = static_cast<unsigned short>(((x + y) * 30000 / (size.width + size.height) + 2 * noise) & 0xFFFF);
            }
    }
    return image;
}


// Eight operators of the first wave, in a plausible order for a black-and-white look.
CPostProcessing EightOperatorChain()
{
    static const char* const keys[] = {"MP_calcPixelLocalContrast",     "MP_calcPixelLightShadow",
                                       "MP_calcPixelBasicTools",        "MP_calcPixelSoftDetail",
                                       "MP_calcPixelGradationLagrange", "MP_calcPixelDeNoiseMinMax",
                                       "MP_calcPixelDynamicLuminance",  "MP_calcPixelSepia"};
    const std::shared_ptr<const COperatorCatalogue> catalogue = CurrentOperatorCatalogue();
    CPostProcessing chain;
    for (const char* key : keys)
        if (const SOperatorDefinition* def = catalogue->Find(QString::fromLatin1(key)))
            chain.Operators().push_back(tessaro_bench::OperatorFromDefinition(*def));
    return chain;
}

// The first n admitted operators of the catalogue, repeated as needed.
CPostProcessing CatalogueChain(int n)
{
    const std::shared_ptr<const COperatorCatalogue> catalogue = CurrentOperatorCatalogue();
    CPostProcessing chain;
    chain.SetDisplayName(QStringLiteral("Bench"));
    chain.SetCategory(QStringLiteral("user"));
    for (int i = 0; i < n && catalogue->Count() > 0; ++i)
        chain.Operators().push_back(
            tessaro_bench::OperatorFromDefinition(catalogue->Definitions()[std::size_t(i % catalogue->Count())]));
    return chain;
}

int ActiveCount(const CPostProcessing& chain)
{
    int n = 0;
    for (const SPPOperator& op : chain.Operators()) n += op.bActive && CPostProcessing::IsOperatorActive(op) ? 1 : 0;
    return n;
}

void ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    if (clear) clear << "5";   // resets the peak resident size (VmHWM)
}

double StatusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0) return std::strtod(line.c_str() + length, nullptr) / 1024.0;   // kB
    return 0.0;
}

double PeakMemoryMB() { return StatusMB("VmHWM:"); }
double ResidentMB() { return StatusMB("VmRSS:"); }

void SetMegapixelRate(benchmark::State& state, ImageSize size)
{
    state.counters["MP/s"] = benchmark::Counter(double(size.width) * double(size.height) * 1e-6 *
                                                    double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// ---- Process, main run --------------------------------------------------------------------------------

// Args: threads, megapixels (6 or 24), operators (0 = empty chain, 8).
void BM_ProcessMain(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    const ImageSize size = SizeFor(state.range(1));
    const std::vector<unsigned short>& source = SourceImage(size);
    CPostProcessing chain = state.range(2) == 8 ? EightOperatorChain() : CPostProcessing();
    if (!CPostProcessing::PrepareSource(source.data(), {size.width, size.height}, {0, 0}, false)) {
        state.SkipWithError("no work buffer");
        return;
    }
    ResetPeakMemory();
    const std::size_t bytes = source.size() * sizeof(unsigned short);
    for (auto _ : state) {
        state.PauseTiming();   // every run starts from the colour image
        std::memcpy(CPostProcessing::GetResultBuffer(), source.data(), bytes);
        state.ResumeTiming();
        chain.Process(size.width, size.height, false);
        benchmark::ClobberMemory();
    }
    SetMegapixelRate(state, size);
    state.counters["peak_MB"] = PeakMemoryMB();
    state.SetLabel(std::to_string(ActiveCount(chain)) + " active operators");
    CPostProcessing::FreeWorkBuffers();
}
BENCHMARK(BM_ProcessMain)
    ->ArgNames({"threads", "MP", "ops"})
    ->ArgsProduct({{1, 2, 0}, {6, 24}, {0, 8}})
    ->UseRealTime()   // the work runs on pool threads
    ->Unit(benchmark::kMillisecond);

// The eight-operator chain against its parts, measured back to back in one run so a busy machine moves both
// sides alike. Per round: Process with the chain, Process with an empty chain, every active operator alone
// (the record the chain hands it, on the empty chain's result, in place) and one image copy. Counters:
//   x_parts        chain / (sum of the active operators alone + one copy per active operator); aim: 1.2
//   x_parts_empty  chain / (empty chain + the same sum): what the chain adds beyond its steps' own work
//   peak_MB        the peak resident memory of the process during a chain run
//   run_MB         what a chain run adds to the memory resident before it (peak minus resident at its start)
// Each figure is the best of the rounds. Args: threads, megapixels, keep (1: the engine keeps image-sized
// blocks for the next request, as in the program; 0: every block goes back at once, the fresh pages of every
// plane are paid in every run).
void BM_ProcessChainParts(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    MP_SetBlockKeeping(state.range(2) != 0);
    const ImageSize size = SizeFor(state.range(1));
    const std::vector<unsigned short>& source = SourceImage(size);
    CPostProcessing chain = EightOperatorChain();
    CPostProcessing empty;
    if (!CPostProcessing::PrepareSource(source.data(), {size.width, size.height}, {0, 0}, false)) {
        state.SkipWithError("no work buffer");
        return;
    }
    unsigned short* buffer = CPostProcessing::GetResultBuffer();
    const std::size_t bytes = source.size() * sizeof(unsigned short);

    // The operators' input: the image as the chain's first operator sees it.
    std::memcpy(buffer, source.data(), bytes);
    empty.Process(size.width, size.height, false);
    const std::vector<unsigned short> converted(buffer, buffer + source.size());
    std::vector<unsigned short> work(source.size());

    struct Part
    {
        QByteArray key;
        MP_Params record;
    };
    std::vector<std::unique_ptr<Part>> parts;
    unsigned short blackPixel[3] = {0, 0, 0};
    for (const SPPOperator& op : chain.Operators()) {
        if (!op.bActive || !CPostProcessing::IsOperatorActive(op)) continue;
        auto part = std::make_unique<Part>();
        part->key = op.sKernel.toUtf8();
        MP_Params& p = part->record;
        std::memset(&p, 0, sizeof(MP_Params));
        p.loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
        p.kernel_exponent = MP_UI_GetKernelExponent();
        p.previewscalingfactor = MP_CalcFitScale(size.width, size.height, size.width, size.height);
        for (int k = 0; k < std::min(op.ParameterCount(), MP_MAX_PARAMETER); ++k)
            std::copy(std::begin(op.parameters[std::size_t(k)].pfValues),
                      std::end(op.parameters[std::size_t(k)].pfValues), p.p[k]);
        p.depthmapwidth = p.depthmapheight = 1;
        p.depthmap = blackPixel;
        parts.push_back(std::move(part));
    }

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
    double bestChain = 1e300, bestEmpty = 1e300, bestCopy = 1e300, peak = 0.0, added = 0.0;
    std::vector<double> bestPart(parts.size(), 1e300);
    for (auto _ : state) {
        std::memcpy(buffer, source.data(), bytes);
        ResetPeakMemory();
        const double before = ResidentMB();
        Clock::time_point t0 = Clock::now();
        chain.Process(size.width, size.height, false);
        const double chainMs = ms(t0);
        peak = std::max(peak, PeakMemoryMB());
        added = std::max(added, PeakMemoryMB() - before);
        bestChain = std::min(bestChain, chainMs);
        state.SetIterationTime(chainMs * 1e-3);

        std::memcpy(buffer, source.data(), bytes);
        t0 = Clock::now();
        empty.Process(size.width, size.height, false);
        bestEmpty = std::min(bestEmpty, ms(t0));

        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::memcpy(work.data(), converted.data(), bytes);
            MP_Params record = parts[i]->record;   // an operator may write into its record
            t0 = Clock::now();
            RunKernelThroughRunner(parts[i]->key.constData(), size.width, size.height, work.data(), work.data(), 6,
                                   6, &record, -1, 0.0f, 0.0f, true, true);
            bestPart[i] = std::min(bestPart[i], ms(t0));
        }

        t0 = Clock::now();
        std::memcpy(work.data(), converted.data(), bytes);
        benchmark::ClobberMemory();
        bestCopy = std::min(bestCopy, ms(t0));
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        sum += bestPart[i];
        QByteArray name = parts[i]->key;
        name.replace("MP_calcPixel", "");
        state.counters[("ms_" + name).toStdString()] = bestPart[i];
    }
    const double copies = double(parts.size()) * bestCopy;
    state.counters["ms_chain"] = bestChain;
    state.counters["ms_empty"] = bestEmpty;
    state.counters["ms_copy"] = bestCopy;
    state.counters["x_parts"] = bestChain / (sum + copies);
    state.counters["x_parts_empty"] = bestChain / (bestEmpty + sum + copies);
    state.counters["peak_MB"] = peak;
    state.counters["run_MB"] = added;
    state.SetLabel(std::to_string(parts.size()) + " active operators");
    CPostProcessing::FreeWorkBuffers();
    MP_SetBlockKeeping(true);
}
BENCHMARK(BM_ProcessChainParts)
    ->ArgNames({"threads", "MP", "keep"})
    ->ArgsProduct({{0}, {6, 24}, {0, 1}})
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// The copy the empty chain is measured against.
void BM_MemcpyBaseline(benchmark::State& state)
{
    const ImageSize size = SizeFor(state.range(0));
    const std::vector<unsigned short>& source = SourceImage(size);
    std::vector<unsigned short> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    SetMegapixelRate(state, size);
}
BENCHMARK(BM_MemcpyBaseline)->ArgNames({"MP"})->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond);

// The colour-filter grey conversion alone, colour space RGB without a filter (the default look).
void BM_GreyConversion(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    const ImageSize size = SizeFor(state.range(1));
    std::vector<unsigned short> image = SourceImage(size);
    for (auto _ : state) {
        MP_MT_GreyConversion(1, 0.0f, 0.0f, image.data(), image.data(), size.width, size.height);
        benchmark::ClobberMemory();
    }
    SetMegapixelRate(state, size);
}
BENCHMARK(BM_GreyConversion)
    ->ArgNames({"threads", "MP"})
    ->ArgsProduct({{1, 2, 0}, {6, 24}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ---- PrepareSource --------------------------------------------------------------------------------------

// Args: threads, target (0 = 1600 x 1200 main view, 1 = 210 x 158 tile). Rate in source megapixels.
void BM_PrepareSource(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    const bool tile = state.range(1) != 0;
    const ImageSize target = tile ? kTile : kMainView;
    const std::vector<unsigned short>& source = SourceImage(k24MP);
    for (auto _ : state) {
        CPostProcessing::PrepareSource(source.data(), {k24MP.width, k24MP.height}, {target.width, target.height},
                                       tile);
        benchmark::ClobberMemory();
    }
    SetMegapixelRate(state, k24MP);
    CPostProcessing::FreeWorkBuffers();
}
BENCHMARK(BM_PrepareSource)
    ->ArgNames({"threads", "tile"})
    ->ArgsProduct({{1, 2, 0}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

#ifdef PP_BENCH_OPENCV
// The same reduction through OpenCV, on the same pixels (a header, no copy).
void BM_PrepareSourceOpenCV(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    SetUpFor(threads);
    cv::setNumThreads(threads);
    const bool tile = state.range(1) != 0;
    const ImageSize target = tile ? kTile : kMainView;
    const std::vector<unsigned short>& source = SourceImage(k24MP);
    const cv::Mat from(k24MP.height, k24MP.width, CV_16UC3, const_cast<unsigned short*>(source.data()));
    std::vector<unsigned short> pixels(std::size_t(target.width) * std::size_t(target.height) * 3);
    cv::Mat to(target.height, target.width, CV_16UC3, pixels.data());
    for (auto _ : state) {
        cv::resize(from, to, to.size(), 0, 0, cv::INTER_AREA);
        benchmark::ClobberMemory();
    }
    SetMegapixelRate(state, k24MP);
}
BENCHMARK(BM_PrepareSourceOpenCV)
    ->ArgNames({"threads", "tile"})
    ->ArgsProduct({{1, 2, 0}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#endif

// ---- A preset tile's preview, end to end --------------------------------------------------------------

void BM_ThumbnailRun(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    const std::vector<unsigned short>& source = SourceImage(kMainView);
    CPostProcessing chain = EightOperatorChain();
    for (auto _ : state) {
        CPostProcessing::PrepareSource(source.data(), {kMainView.width, kMainView.height}, {kTile.width, kTile.height},
                                       true);
        chain.Process(kMainView.width, kMainView.height, true);
        const QPixmap pixmap = CPostProcessing::GetResultPixmap(false, true);
        benchmark::DoNotOptimize(pixmap.cacheKey());
    }
    SetMegapixelRate(state, kMainView);
    CPostProcessing::FreeWorkBuffers();
}
BENCHMARK(BM_ThumbnailRun)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- Files -----------------------------------------------------------------------------------------------

QTemporaryDir& PresetFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString WrittenPreset(const QString& name, int operators)
{
    const QString path = PresetFolder().filePath(name);
    if (!QFile::exists(path)) CatalogueChain(operators).SaveAs(path, false);
    return path;
}

// Qt keeps parsed ini files while their time stamp stays; a new time stamp makes every Load read the file.
void Touch(const QStringList& paths, int64_t round)
{
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(round + 1);
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite)) file.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
}

void BM_PresetSave(benchmark::State& state)
{
    SetUpFor(1);
    CPostProcessing chain = CatalogueChain(30);
    const QString path = PresetFolder().filePath(QStringLiteral("save_30.ini"));
    for (auto _ : state) benchmark::DoNotOptimize(chain.SaveAs(path, false));
}
BENCHMARK(BM_PresetSave)->Unit(benchmark::kMicrosecond);

void BM_PresetLoad(benchmark::State& state)
{
    SetUpFor(1);
    const QStringList paths = {WrittenPreset(QStringLiteral("load_30.ini"), 30)};
    CPostProcessing chain;
    chain.SetFilePath(paths.front());
    int64_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Touch(paths, round++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(chain.Load());
    }
    state.SetLabel(std::to_string(chain.GetOperatorCount()) + " operators");
}
BENCHMARK(BM_PresetLoad)->Unit(benchmark::kMicrosecond);

// The preset browser's start-up: 200 files of a few operators each, one chain per tile.
void BM_PresetLoad200Files(benchmark::State& state)
{
    SetUpFor(1);
    QStringList paths;
    for (int i = 0; i < 200; ++i)
        paths << WrittenPreset(QStringLiteral("tile_%1.ini").arg(i, 3, 10, QLatin1Char('0')), 3 + i % 8);
    std::vector<CPostProcessing> chains(paths.size());
    for (int i = 0; i < paths.size(); ++i) chains[std::size_t(i)].SetFilePath(paths[i]);
    int64_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Touch(paths, round++);
        state.ResumeTiming();
        for (CPostProcessing& chain : chains) benchmark::DoNotOptimize(chain.Load());
    }
}
BENCHMARK(BM_PresetLoad200Files)->Unit(benchmark::kMillisecond);

void BM_ReadOperatorDefinitions(benchmark::State& state)
{
    SetUpFor(1);
    for (auto _ : state) {
        const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
        benchmark::DoNotOptimize(catalogue.Count());
    }
}
BENCHMARK(BM_ReadOperatorDefinitions)->Unit(benchmark::kMicrosecond);

// What the dock does with the shipped definitions before it builds panels: the catalogue (reading and
// admission), then one list item and one header record per admitted definition.
void BM_CatalogueLoad(benchmark::State& state)
{
    SetUpFor(1);
    for (auto _ : state) {
        const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
        std::vector<std::unique_ptr<QListWidgetItem>> items;
        std::vector<SPPOperator> headers;
        items.reserve(catalogue.Definitions().size());
        headers.reserve(catalogue.Definitions().size());
        for (const SOperatorDefinition& def : catalogue.Definitions()) {
            auto item = std::make_unique<QListWidgetItem>(
                QCoreApplication::translate("PPOperators.xml", def.sName.toUtf8().constData()));
            item->setData(Qt::UserRole, def.uiKernelHash);
            item->setBackground(OperatorTypeColours[def.eType]);
            items.push_back(std::move(item));
            headers.push_back(def.HeaderRecord());
        }
        benchmark::DoNotOptimize(headers.data());
    }
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMicrosecond);

// Baseline of the catalogue load: the same file read and parsed into a document, nothing more.
void BM_CatalogueParseBaseline(benchmark::State& state)
{
    SetUpFor(1);
    for (auto _ : state) {
        QFile file(QStringLiteral(":/operators/PPOperators.xml"));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("resource missing");
            return;
        }
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(file.readAll()));
    }
}
BENCHMARK(BM_CatalogueParseBaseline)->Unit(benchmark::kMicrosecond);

// The dock over the shipped catalogue, built once (its construction prints its step log).
HDRPostProcessingDockWidget& ShippedDock()
{
    static HDRPostProcessingDockWidget* dock = [] {
        SetUpFor(1);
        auto* d = new HDRPostProcessingDockWidget(QStringLiteral("Post"));   // lives for the whole program
        d->SearchField()->setText(QStringLiteral("e"));
        return d;
    }();
    return *dock;
}

void BM_UpdateFilterList(benchmark::State& state)
{
    HDRPostProcessingDockWidget& dock = ShippedDock();
    for (auto _ : state) dock.updateFilterList();
    state.counters["items"] = dock.FilterList()->count();
}
BENCHMARK(BM_UpdateFilterList)->Unit(benchmark::kMicrosecond);

// Baseline of the filter: the same items given the same hidden states, without deciding them.
void BM_SetHiddenBaseline(benchmark::State& state)
{
    HDRPostProcessingDockWidget& dock = ShippedDock();
    dock.updateFilterList();
    QListWidget* list = dock.FilterList();
    std::vector<bool> hidden;
    for (int row = 0; row < list->count(); ++row) hidden.push_back(list->item(row)->isHidden());
    for (auto _ : state)
        for (int row = 0; row < list->count(); ++row) list->item(row)->setHidden(hidden[std::size_t(row)]);
    state.counters["items"] = list->count();
}
BENCHMARK(BM_SetHiddenBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
