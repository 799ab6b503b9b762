// The batch window's preview of one listed image: HDRBatchExposureWidget::UpdatePreview(false) with the
// shipped preset "Ausgewogen" as the batch preset, on a 320 x 240 preview (the size a batch entry's image
// gets). Goal: under 30 ms at every thread count, the program's goal for a preset on a 1-MP preview.
// Args: threads (1, 2, 0 = all cores). Counters: ms_per_run and x_target (ms_per_run / 30).
//
// The benchmark window's frames: one frame of each phase on its 512 x 512 work image, with the operators'
// time and the rest of the frame (grey copy, view, report, needle paint) apart. Goal: the rest under 5 % of
// the operators' time in every phase, so the window's own drawing does not lower the rating. The run's clock
// goes on in real time inside the phase, so the window refreshes its report as often as in the program.
// Args: phase (1..5 the timed phases, 6 the two operators after the run). Counters: operators_ms, rest_ms,
// rest_percent, megapixels_per_s and report_speed (what the window's report shows for the phase).
// The folder scan's pure part: ordering and filtering 10,000 names. Goal: under 50 ms.
//
// Loading a folder in the batch window: 50 JPEGs of 6000 x 4000 (one image copied), from the scan to the end
// of loading and on to the end of the previews that follow it (the shown window, the shipped preset). The GUI
// thread must never stall: a 1 ms timer runs meanwhile and the longest gap between two of its ticks bounds
// every step the GUI thread took, the handling of each loaded image and each preview included. Goal:
// longest gap under 16 ms (one frame at 60 Hz); the whole load is bounded by decoding. Counters: max_gap_ms,
// x_target (max_gap_ms / 16), max_handover_ms (the longest queued call the window handled while loading:
// each loaded image's hand-over, the same goal), max_preview_ms (the longest one after it: a preview's steps
// on the GUI thread), ms_per_image (loading), previews_ms_per_image. Arg gui_previews 1: the plain form of
// the previews, each computed on the GUI thread (the reference of the default form, which computes them on
// the previews thread).

#include "bench_support.h"

#include "batch_scan.h"
#include "batch_shared_state.h"
#include "benchmark/benchmark_clock.h"
#include "benchmark/benchmark_label.h"
#include "benchmark/hdr_benchmark_window.h"
#include "opencl_manager.h"
#include "foundation/gui/line_edit.h"
#include "hdr_batch_window.h"
#include "model/image_input.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_presets_dock_widget.h"
#include "model/exposure.h"
#include "mp_state.h"
#include "operator_families.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void SetUpFor(int threads)
{
    static const bool once = [] {
        MP_AddOperatorFamilyRegistrars();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "batch_bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);   // lives for the whole program
        return true;
    }();
    (void)once;
    tessaro_bench::useThreads(threads);
    MP_UI_SetCalcForceMode(1);
}

// A program folder holding only the shipped "Ausgewogen" preset, so the dock's first tile is it.
HDRPresetsDockWidget* Dock()
{
    static HDRPresetsDockWidget* dock = [] {
        static QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("settings"));
        const QString shipped =
            QCoreApplication::applicationDirPath() + QStringLiteral("/settings/zalmopp_v3_01_ausgewogen.ini");
        if (!QFile::copy(shipped, folder.path() + QStringLiteral("/settings/zalmopp_v3_01_ausgewogen.ini")))
            return static_cast<HDRPresetsDockWidget*>(nullptr);
        QDir::setCurrent(folder.path());
        return new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"));
    }();
    return dock;
}

CExposureBatch* MakeImage()
{
    auto* e = new CExposureBatch;
    e->SetFilePath(QStringLiteral("/bench/Bild.jpg"));
    e->m_iWidth = e->m_iPreviewWidth = kWidth;
    e->m_iHeight = e->m_iPreviewHeight = kHeight;
    e->AllocateBuffers();
    for (unsigned short* buffer : {e->m_pImage, e->m_pPreview})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned short* p = buffer + (std::size_t(y) * kWidth + std::size_t(x)) * 3;
                p[0] = static_cast<unsigned short>(x * 200);
                p[1] = static_cast<unsigned short>(y * 270);
                p[2] = static_cast<unsigned short>(((x / 40 + y / 30) % 2) ? 60000 : 8000);
            }
    e->m_fAvgLuminance = 0.5f;
    return e;
}

void BM_BatchPreview(benchmark::State& state)
{
    SetUpFor(tessaro_bench::threadsFor(state.range(0)));
    HDRPresetsDockWidget* dock = Dock();
    if (!dock || dock->GetPresetCount() < 1) {
        state.SkipWithError("the shipped preset Ausgewogen is not beside the program");
        return;
    }
    BatchSharedState::SetBatchPresetIndex(0);
    HDRBatchExposureWidget widget(0);
    widget.AddExposure(MakeImage());
    widget.show();
    widget.UpdatePreview(true);   // the series' own result, which the plain preview then post-processes
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) widget.UpdatePreview(false);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms_per_run"] = ms;
    state.counters["x_target"] = ms / 30.0;
}
BENCHMARK(BM_BatchPreview)->ArgNames({"threads"})->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The run's clock starts a quarter second into the phase and runs on in real time, so every frame falls in
// that phase and the window refreshes its report as often as it does in the program; the frames' computing
// time runs on the real clock too.
class CPhaseClock : public IBenchmarkClock
{
public:
    explicit CPhaseClock(double phaseStartMs, double phaseEndMs) : m_dStart(phaseStartMs), m_dEnd(phaseEndMs) {}
    double now() override
    {
        const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (m_dRunStart < 0.0) m_dRunStart = t;   // the window's show takes the run start first
        return t;
    }
    double elapsedMs(double since) override
    {
        const double t = now();
        return since == m_dRunStart ? std::min(m_dStart + (t - m_dRunStart), m_dEnd) : t - since;
    }

private:
    double m_dStart, m_dEnd;
    double m_dRunStart = -1.0;
};

void BM_BenchmarkWindowFrame(benchmark::State& state)
{
    SetUpFor(0);
    const int phase = int(state.range(0));
    HDRBenchmarkWindow window(nullptr);
    const double start = phase == 6 ? 30000.0 : (phase - 1) * 5000.0 + 250.0;
    window.setClock(std::make_unique<CPhaseClock>(start, phase == 6 ? 1e9 : phase * 5000.0 - 1.0));
    double operatorsMs = 0.0;
    window.setKernelRunner([&operatorsMs](const char* key, unsigned short* work, MP_Params* params) {
        const auto start = std::chrono::steady_clock::now();
        const int result = OpenCLManager::getInstance()->runKernel(key, 512, 512, work, work, 6, 6, params, -1, 0.0f,
                                                                   0.0f, true, true);
        operatorsMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return result;
    });
    window.show();
    window.calcView();   // warm-up: tables and buffers of the operators
    operatorsMs = 0.0;
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.calcView();
        window.viewLabel()->grab();   // the paint with the needle, as the event loop would do it
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double ops = operatorsMs / frames, rest = (totalMs - operatorsMs) / frames;
    state.counters["operators_ms"] = ops;
    state.counters["rest_ms"] = rest;
    state.counters["rest_percent"] = ops > 0.0 ? 100.0 * rest / ops : 0.0;
    // The pixels the operators really get through, and the figure the window's report shows (its 2560 scale).
    state.counters["megapixels_per_s"] = ops > 0.0 ? 0.262144 / (ops / 1000.0) : 0.0;
    state.counters["report_speed"] = ops > 0.0 ? 2560.0 / (ops + 0.001) * 512.0 * 512.0 / 1000000.0 : 0.0;
    window.done(0);
}
BENCHMARK(BM_BenchmarkWindowFrame)->ArgNames({"phase"})->DenseRange(1, 6)->UseRealTime()->Unit(benchmark::kMillisecond);
void BM_BatchScanFilter(benchmark::State& state)
{
    QStringList names;
    for (int i = 0; i < 10000; ++i)
        names.append(QStringLiteral("/photos/2024/IMG_%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 3 ? "JPG" : "cr2"));
    const QStringList extensions = BatchExtensions(eBatchAllImages);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        QStringList paths = names;
        SortBatchPaths(paths);
        benchmark::DoNotOptimize(FilterBatchPaths(paths, extensions, QStringLiteral("/img_0")));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms_per_run"] = ms;
    state.counters["x_target"] = ms / 50.0;
}
BENCHMARK(BM_BatchScanFilter)->UseRealTime()->Unit(benchmark::kMillisecond);

// A folder of count copies of one 6000 x 4000 JPEG; made once per count.
QString LargeJpegFolder(int count)
{
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/%1").arg(count);
    if (QDir(path).exists()) return path;
    QDir().mkpath(path);
    const QString first = path + QStringLiteral("/img_000.jpg");
    FIBITMAP* bitmap = FreeImage_Allocate(6000, 4000, 24);
    if (!bitmap) return QString();
    for (int y = 0; y < 4000; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < 6000; ++x) {
            row[x * 3 + 0] = BYTE(x / 24);
            row[x * 3 + 1] = BYTE(y / 16);
            row[x * 3 + 2] = BYTE((x ^ y) & 0xff);
        }
    }
    const bool saved = FreeImage_SaveQString(FIF_JPEG, bitmap, first, JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    if (!saved) return QString();
    for (int i = 1; i < count; ++i) QFile::copy(first, path + QStringLiteral("/img_%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    return path;
}

// Times each queued call the window handles (the hand-over of every loaded image is one): the longest is
// the GUI thread's own longest step, which a loaded machine cannot stretch the way it stretches the gaps
// between timer ticks by running other processes.
class CQueuedCallTimer : public QObject
{
public:
    explicit CQueuedCallTimer(QObject* watched) : m_watched(watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object != m_watched || event->type() != QEvent::MetaCall) return false;
        QElapsedTimer clock;
        clock.start();
        object->event(event);
        longestMs = std::max(longestMs, double(clock.nsecsElapsed()) / 1e6);
        return true;
    }
    double longestMs = 0.0;

private:
    QObject* m_watched;
};

void BM_BatchLoadLargeFolder(benchmark::State& state)
{
    SetUpFor(0);
    const int count = int(state.range(0));
    const bool previewsOnGuiThread = state.range(1) != 0;
    const QString folder = LargeJpegFolder(count);
    if (folder.isEmpty()) {
        state.SkipWithError("could not write the test images");
        return;
    }
    // The previews that follow the loading post-process with the batch preset, as in the program.
    HDRPresetsDockWidget* dock = Dock();
    if (!dock || dock->GetPresetCount() < 1) {
        state.SkipWithError("the shipped preset Ausgewogen is not beside the program");
        return;
    }
    BatchSharedState::SetBatchPresetIndex(0);
    double maxGapMs = 0.0, maxHandOverMs = 0.0, maxPreviewMs = 0.0, loadMs = 0.0, previewsMs = 0.0;
    for (auto _ : state) {
        HDRBatchWindow window(nullptr, nullptr);
        window.SetPreviewsOnGuiThread(previewsOnGuiThread);
        window.show();   // a hidden list computes no previews
        CQueuedCallTimer handOvers(&window);
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            maxGapMs = std::max(maxGapMs, double(now - last) / 1e6);
            last = now;
        });
        clock.start();
        ticker.start();
        // The scan itself runs inside this call; the ticks measure what follows.
        window.SourceLineEdit()->setText(folder);
        last = clock.nsecsElapsed();
        // Waits for events as the program's event loop does: a loop that only polls would take the CPU the
        // load threads (idle priority) need and count its own spinning as the GUI thread's work.
        while (window.IsLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 loaded = clock.nsecsElapsed();
        loadMs += double(loaded) / 1e6;
        maxHandOverMs = std::max(maxHandOverMs, handOvers.longestMs);
        handOvers.longestMs = 0.0;
        while (!window.PreviewsDone()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        previewsMs += double(clock.nsecsElapsed() - loaded) / 1e6;
        maxPreviewMs = std::max(maxPreviewMs, handOvers.longestMs);
        window.StopPreviews();
    }
    const double runs = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["max_gap_ms"] = maxGapMs;
    state.counters["max_handover_ms"] = maxHandOverMs;
    state.counters["max_preview_ms"] = maxPreviewMs;
    state.counters["x_target"] = maxGapMs / 16.0;
    state.counters["ms_per_image"] = loadMs / runs / count;
    state.counters["previews_ms_per_image"] = previewsMs / runs / count;
}
BENCHMARK(BM_BatchLoadLargeFolder)
    ->ArgNames({"images", "gui_previews"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
