// The main window's recalculation road, which runs on every slider move: updateCurrentPostProcessing() with
// real-time mode on and a one-operator chain (black-and-white point), offscreen, on a 1 MP and a 24 MP image.
// The slot's time is split into PrepareSource, Process and GetResultPixmap (each timed alone on the same
// data), the histogram refresh, and the remainder: the slot's own work (preset pause, progress scope, compare
// dock, radar and painter calls). Counter "own_share" is the remainder over PrepareSource + Process +
// GetResultPixmap. Target at 1 MP: own_share at most 0.10.
//
// BM_PixmapHandOverFromWorker: a worker thread asks the window for the pixmap of a 1 MP image while the GUI
// thread runs its loop; reported beside QPixmap::fromImage of the same image on the GUI thread. Target: the
// latency within twice fromImage's time plus 5 ms.
//
// BM_DynamicsOptimisationPass: what the HDR operator dock adds to each pass of its dynamics optimisation beside
// the recalculation it asks for: the mean luminance of the 24 MP result (one thread) and the redrawn
// compression curve. Target: within 20 ms.

#include "widget_bench_support.h"
#include "hdr_main_window.h"
#include "hdrui/hdr_operator_dock.h"
#include "startup_steps.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "engine/operators/tonal/statistics.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/operator_definitions.h"
#include "bench/operator_records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

class SilentProject : public ProjectServices
{
public:
    void interpretReceivedMessage(const QString&, bool) override {}
};

void SetUp()
{
    static const bool once = [] {
        static QTemporaryDir home;   // lives for the whole program
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        tessaro_bench::ensureApplication("main_window_recalc_bench");
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        Startup::InitialiseEngine(QCoreApplication::applicationDirPath());
        static SilentProject project;
        ProjectServices::setInstance(&project);
        MessageAnswerHook::set([](const MessageBoxRequest&) { return QMessageBox::NoButton; });
        return true;
    }();
    (void)once;
}


// A series of one colour exposure of width x height with its source image calculated.
CExposureSeries* MakeSeries(int width, int height)
{
    auto* e = new CExposure;
    e->m_iWidth = width;
    e->m_iHeight = height;
    e->m_iPreviewWidth = std::max(1, width / 4);
    e->m_iPreviewHeight = std::max(1, height / 4);
    e->AllocateBuffers();
    auto fill = [](unsigned short* p, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned short* px = p + (std::size_t(y) * w + x) * 3;
                px[0] = (unsigned short)(60000LL * x / w);
                px[1] = (unsigned short)(60000LL * y / h);
                px[2] = (unsigned short)(12000 + (x ^ y) % 4000);
            }
    };
    fill(e->m_pImage, width, height);
    fill(e->m_pPreview, e->m_iPreviewWidth, e->m_iPreviewHeight);
    e->m_fAvgLuminance = 0.4f;
    e->SetFilePath(QStringLiteral("/bench/photo.jpg"));
    auto* series = new CExposureSeries;
    series->AddBatchExposure(e);
    series->UpdateMaster();
    series->CalcHDR(true);
    return series;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_UpdateCurrentPostProcessing(benchmark::State& state)
{
    SetUp();
    const int megapixels = int(state.range(0));
    const int width = megapixels >= 24 ? 6000 : 1155;
    const int height = megapixels >= 24 ? 4000 : 866;
    RuntimeState::SetPreviewMode(false);
    RuntimeState::SetRealTimeMode(true);
    MP_UI_SetSliderDragging(1);   // a slider move: the tile step is left out

    HDRMainWindow window(0, QString(), QStringLiteral("Bench OS"));
    window.show();
    CExposureSeries* series = MakeSeries(width, height);
    window.setExposureSeries(series);
    CPostProcessing chain;
    if (const SOperatorDefinition* def = CurrentOperatorCatalogue()->Find(QStringLiteral("MP_calcPixelbwpoint")))
        chain.Operators().push_back(tessaro_bench::OperatorFromDefinition(*def));
    if (chain.Operators().empty()) {
        state.SkipWithError("the black-and-white point operator is not in the catalogue");
        return;
    }
    window.updatePostProcessing(&chain, nullptr);   // the chain becomes the window's current one

    const QSize size(series->m_iWidth, series->m_iHeight);
    double slot = 0, prepare = 0, process = 0, pixmap = 0, histogram = 0;
    for (auto _ : state) {
        chain.SetChanged(true);
        auto t0 = Clock::now();
        window.updateCurrentPostProcessing();
        auto t1 = Clock::now();
        slot += Seconds(t0, t1);

        // The parts, each alone on the same data.
        state.PauseTiming();
        t0 = Clock::now();
        CPostProcessing::PrepareSource(series->m_pImage, size, size, false);
        t1 = Clock::now();
        chain.Process(size.width(), size.height(), false);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(CPostProcessing::GetResultPixmap(true, false).cacheKey());
        auto t3 = Clock::now();
        window.renderHistogram(nullptr, true, 256, 128, true);
        auto t4 = Clock::now();
        prepare += Seconds(t0, t1);
        process += Seconds(t1, t2);
        pixmap += Seconds(t2, t3);
        histogram += Seconds(t3, t4);
        state.ResumeTiming();
    }
    MP_UI_SetSliderDragging(0);
    const double n = double(state.iterations());
    const double engine = (prepare + process + pixmap) / n;
    const double remainder = slot / n - engine - histogram / n;
    state.counters["prepare_ms"] = 1000.0 * prepare / n;
    state.counters["process_ms"] = 1000.0 * process / n;
    state.counters["pixmap_ms"] = 1000.0 * pixmap / n;
    state.counters["histogram_ms"] = 1000.0 * histogram / n;
    state.counters["remainder_ms"] = 1000.0 * remainder;
    state.counters["own_share"] = engine > 0 ? remainder / engine : 0.0;
    window.setExposureSeries(nullptr);
    delete series;
}
BENCHMARK(BM_UpdateCurrentPostProcessing)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixmapHandOverFromWorker(benchmark::State& state)
{
    SetUp();
    HDRMainWindow window(0, QString(), QStringLiteral("Bench OS"));
    QImage image(1155, 866, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));

    double direct = 0;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(QPixmap::fromImage(image).cacheKey());
        direct += Seconds(t0, Clock::now());
    }
    direct /= 5;

    double latency = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        QPixmap result;
        const auto t0 = Clock::now();
        std::unique_ptr<QThread> worker(QThread::create([&] {
            result = window.CreatePixmapThreadSafe(image);
            done = true;
        }));
        worker->start();
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        worker->wait();
        latency += Seconds(t0, Clock::now());
        benchmark::DoNotOptimize(result.cacheKey());
    }
    const double n = double(state.iterations());
    state.counters["latency_ms"] = 1000.0 * latency / n;
    state.counters["fromImage_ms"] = 1000.0 * direct;
    state.counters["target_ms"] = 1000.0 * (2.0 * direct) + 5.0;
}
BENCHMARK(BM_PixmapHandOverFromWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DynamicsOptimisationPass(benchmark::State& state)
{
    SetUp();
    HDRMainWindow window(0, QString(), QStringLiteral("Bench OS"));
    HDROperatorDockWidget* dock = HDROperatorDockWidget::Instance();
    if (!dock) {
        state.SkipWithError("the main window made no HDR operator dock");
        return;
    }
    CExposureSeries* series = MakeSeries(6000, 4000);
    window.setExposureSeries(series);
    RuntimeState::SetPreviewMode(false);   // the full-size result, the largest the loop measures
    int width = 0, height = 0;
    const unsigned short* first = window.getResultImage(&width, &height);
    if (!first || width * height < 24000000) {
        state.SkipWithError("no 24 MP result");
        window.setExposureSeries(nullptr);
        delete series;
        return;
    }
    // The first read of the fresh result pays its page faults; a pass of the loop finds it in memory.
    benchmark::DoNotOptimize(MP_UI_GetAverageLuminanceFull(float(width), float(height), first));
    double luminance = 0, curve = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const unsigned short* result = window.getResultImage(&width, &height);
        benchmark::DoNotOptimize(MP_UI_GetAverageLuminanceFull(float(width), float(height), result));
        const auto t1 = Clock::now();
        dock->UpdateSigmoidCurve();
        const auto t2 = Clock::now();
        luminance += Seconds(t0, t1);
        curve += Seconds(t1, t2);
    }
    const double n = double(state.iterations());
    state.counters["luminance_ms"] = 1000.0 * luminance / n;
    state.counters["curve_ms"] = 1000.0 * curve / n;
    state.counters["target_ms"] = 20.0;
    window.setExposureSeries(nullptr);
    delete series;
}
BENCHMARK(BM_DynamicsOptimisationPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
