// The batch run's own cost: 20 small series (600 x 500 JPEGs, an identity preset, ".jpg" results) run
// through the start button, the process thread and the reset, less the same series' full-size chain and
// writer measured apart (the chain timed inside the run, the writer alone on this thread). What is left is the run's overhead (snapshot, names, messages,
// widget hand-over, the queued save calls). Goal: under 1 ms per series. Counters: run_ms, work_ms,
// overhead_ms_per_series and x_target (overhead_ms_per_series / 1).

#include "bench_support.h"

#include "batch_shared_state.h"
#include "foundation/gui/line_edit.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "hdr_presets_dock_widget.h"
#include "mp_state.h"
#include "operator_families.h"
#include "project/result_writer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace {

// Number of JPEGs Make writes and of results the writer-alone loop saves per iteration.
// overhead_ms_per_series divides the leftover time by it.
constexpr int kSeries = 20;

// Milliseconds the series' full-size chains took inside the run.
std::atomic<double> g_chainMs{0.0};

// Adds the wall time of each full-size chain to g_chainMs, so BM_BatchRunOverhead can subtract the
// chains from the run.
class TimedSeriesWidget : public HDRBatchExposureWidget
{
public:
    TimedSeriesWidget() : HDRBatchExposureWidget(0) {}
    unsigned short* ProcessFullSize() override
    {
        const auto start = std::chrono::steady_clock::now();
        unsigned short* result = HDRBatchExposureWidget::ProcessFullSize();
        // Sums across all iterations, is zeroed once before the loop, and is divided by the
        // iteration count at the end.
        g_chainMs = g_chainMs + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
};

class RunBenchWindow : public HDRBatchWindow
{
public:
    explicit RunBenchWindow(HDRPresetsDockWidget* dock) : HDRBatchWindow(nullptr, dock) {}

protected:
    // The window gets its series widgets from this hook, so they are TimedSeriesWidget instances.
    HDRBatchExposureWidget* CreateSeriesWidget() override { return new TimedSeriesWidget; }
};

// Pumps the event loop in slices of at most 5 ms until done() is true, so queued signals arrive
// while waiting. There is no timeout.
void WaitFor(const std::function<bool()>& done)
{
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Made once per process: three temporary directories, the dock, the window and a 600 x 500 RGB48
// plane with every sample at 30000.
struct SFixture
{
    QTemporaryDir program, source, target;
    HDRPresetsDockWidget* dock = nullptr;
    RunBenchWindow* window = nullptr;
    std::vector<unsigned short> pixels = std::vector<unsigned short>(std::size_t(600) * 500 * 3, 30000);

    // Order matters: registrars first, the offscreen platform before QApplication (an existing
    // value wins), and the preset file and working directory before the dock. Returns false if any
    // file fails to write.
    bool Make()
    {
        MP_AddOperatorFamilyRegistrars();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static because QApplication keeps references to argc and argv.
        static int argc = 1;
        static char name[] = "batch_bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        QDir(program.path()).mkpath(QStringLiteral("settings"));
        QFile preset(program.path() + QStringLiteral("/settings/zalmopp_v3_identity.ini"));
        if (!preset.open(QIODevice::WriteOnly)) return false;
        preset.write("[General]\nCategory=\nDisplayName=Identity\nSearchTag=\nTimeStamp=1765000100\n"
                     "VersionBuild=3376\nVersionFamily=2\nVersionMajor=6\nVersionMinor=63\n");
        preset.close();
        QDir::setCurrent(program.path());
        dock = new HDRPresetsDockWidget(QStringLiteral("Voreinstellungen"));
        QImage image(600, 500, QImage::Format_RGB888);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 600; ++x) image.setPixelColor(x, y, QColor(x % 256, y % 256, 128));
        for (int i = 0; i < kSeries; ++i)
            if (!image.save(source.filePath(QStringLiteral("img_%1.jpg").arg(i, 2, 10, QLatin1Char('0'))))) return false;
        window = new RunBenchWindow(dock);
        return true;
    }

    void Load()
    {
        // Clearing first makes the next setText a change even when the path is the same as last
        // time.
        window->SourceLineEdit()->setText(QString());
        window->SourceLineEdit()->setText(source.path());
        WaitFor([this] { return !window->IsLoading() && window->PreviewsDone(); });
        // Emptied each time, alone_ files included, so each run writes into an empty directory.
        for (const QString& name : QDir(target.path()).entryList(QDir::Files)) QFile::remove(target.filePath(name));
        window->TargetLineEdit()->setText(target.path());
    }
};

SFixture* Fixture()
{
    // A failed Make leaves null for the rest of the process, and every run then reports the skip.
    static SFixture* fixture = [] {
        auto* f = new SFixture;
        return f->Make() ? f : nullptr;
    }();
    return fixture;
}

void BM_BatchRunOverhead(benchmark::State& state)
{
    tessaro_bench::useThreads(0);
    SFixture* f = Fixture();
    if (!f) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    BatchSharedState::SetBatchPresetIndex(0);
    double runMs = 0.0;
    double writerMs = 0.0;
    g_chainMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        f->Load();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        f->window->startClicked();
        // Done once the window has neither a process thread nor a progress scope.
        WaitFor([f] { return !f->window->ProcessThread() && !f->window->ProgressScope(); });
        runMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

        // The writer alone: the same number of 600 x 500 results saved on this thread.
        state.PauseTiming();
        // Has its own clock: timing is paused here, yet this time still enters workMs.
        const auto alone = std::chrono::steady_clock::now();
        for (int i = 0; i < kSeries; ++i)
            CResultWriter::writeResultImage(f->target.filePath(QStringLiteral("alone_%1.jpg").arg(i)), f->pixels.data(),
                                            100, false, nullptr, 600, 500, QString(), nullptr);
        writerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alone).count();
        state.ResumeTiming();
    }
    // At least 1, so the divisions below never divide by zero.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double workMs = g_chainMs + writerMs;
    state.counters["run_ms"] = runMs / n;
    state.counters["work_ms"] = workMs / n;
    // Example: run 900 ms and work 870 ms over 3 iterations give (900 - 870) / 3 / 20 = 0.5 ms per
    // series.
    state.counters["overhead_ms_per_series"] = (runMs - workMs) / n / kSeries;
    // Divided by the 1 ms target, so it equals overhead_ms_per_series.
    state.counters["x_target"] = (runMs - workMs) / n / kSeries;
}
BENCHMARK(BM_BatchRunOverhead)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
