// The batch window's preview of one listed image: HDRBatchExposureWidget::UpdatePreview(false) with the
// shipped preset "Ausgewogen" as the batch preset, on a 320 x 240 preview (the size a batch entry's image
// gets). Goal: under 30 ms at every thread count, the program's goal for a preset on a 1-MP preview.
// Args: threads (1, 2, 0 = all cores). Counters: ms_per_run and x_target (ms_per_run / 30).

#include "bench_support.h"

#include "batch_shared_state.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_presets_dock_widget.h"
#include "model/exposure.h"
#include "mp_state.h"
#include "operator_families.h"

#include <QApplication>
#include <QDir>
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
        new QApplication(argc, argv);   // lives for the whole program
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

}  // namespace
