// Undo points are whole project saves made while the user works, and the timeline's title walks every undo
// folder on each change. Compared here: the save core against plain file writes of the same data, the two
// undo thumbnails of a 6000 x 4000 display image, and the title's folder walk against a plain iterator walk.
// BM_ProjectSave saves a real series of a 24 MP photograph-like image through the whole save (staging,
// checks, flush to disk, switch) with the image stored in the lossless mode and, for comparison, in the
// lossy mode 8 of earlier builds; it reports the project's size on disk.

#include "widget_bench_support.h"
#include "project_controller.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"
#include "undo_thumbnail.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "engine/core/white_balance.h"
#include "model/exposure.h"
#include "model_bench_support.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRect>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int ImageWidth = 6000;
constexpr int ImageHeight = 4000;

void SetUp()
{
    static const bool once = [] {
        tessaro_bench::ensureApplication("project_undo_bench");   // lives for the whole program
        return true;
    }();
    (void)once;
}

class QuietOptions : public OptionsWindowServices
{
public:
    QuietOptions() { setInstance(this); }
    ~QuietOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 0; }
};

// The data a series of 6000 x 4000 pixels hands to a save: the image and its weight map.
std::vector<char>& ImageBytes()
{
    static std::vector<char> bytes(std::size_t(ImageWidth) * ImageHeight * 6, 'x');
    return bytes;
}

void WriteData(const QString& folder)
{
    QFile image(folder + "/CMap0000.dat");
    if (image.open(QIODevice::WriteOnly)) image.write(ImageBytes().data(), qint64(ImageBytes().size()));
    QFile weights(folder + "/MWMap0000.dat");
    if (weights.open(QIODevice::WriteOnly)) weights.write(ImageBytes().data(), qint64(ImageBytes().size() / 3));
}

class DataParticipant : public IProject
{
public:
    void SaveProject(QSettings* settings, const QString& dataFolder) override
    {
        settings->setValue("ExposureSeries/Size", 1);
        WriteData(dataFolder);
    }
    void LoadProject(QSettings*, const QString&) override {}
};

// The save core: staging, the settings, the participant's files and the commit.
void BM_SaveCore(benchmark::State& state)
{
    SetUp();
    QuietOptions options;
    QTemporaryDir temp;
    DataParticipant participant;
    CProjectController controller;
    MP_UI_SetUndoSave(0);
    controller.setProjectPath(temp.path() + "/bench.tessaroProject");
    for (auto _ : state) benchmark::DoNotOptimize(controller.SaveProjectFile());
}
BENCHMARK(BM_SaveCore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same files written with QFile into a folder, plus the same small ini file.
void BM_SaveBaseline(benchmark::State& state)
{
    SetUp();
    QTemporaryDir temp;
    const QString folder = temp.path() + "/plain.tessarodata";
    QDir().mkpath(folder);
    for (auto _ : state) {
        QSettings settings(temp.path() + "/plain.tessaroProject", QSettings::IniFormat);
        settings.setValue("Version", 300);
        settings.setValue("ExposureSeries/Size", 1);
        settings.sync();
        WriteData(folder);
    }
}
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save mode the series' image files take: the main window hands the project's mode to them.
class SaveModeWindow : public MainWindowServices
{
public:
    explicit SaveModeWindow(int mode) : m_mode(mode) { setInstance(this); }
    ~SaveModeWindow() override { setInstance(nullptr); }
    int GetSaveMode() const override { return m_mode; }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }

private:
    int m_mode;
};

// Smooth light with edges, fine texture and sensor noise of a few steps, as a developed photograph has.
void FillPhotograph(unsigned short* rgb, int width, int height)
{
    std::uint32_t seed = 2024;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double light = 0.5 + 0.3 * std::sin(x * 0.0011) * std::cos(y * 0.0017) + (x > width / 3 ? 0.1 : 0.0);
            const double texture = 0.04 * std::sin(x * 0.21 + y * 0.13) * std::sin(y * 0.07);
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const double noise = (double(seed >> 26) - 32.0) / 65535.0;   // about +-32 steps
                const double v = (light + texture) * (0.8 + 0.1 * c) + noise;
                rgb[(std::size_t(y) * width + x) * 3 + c] = static_cast<unsigned short>(std::clamp(v, 0.0, 1.0) * 65535.0);
            }
        }
}

std::int64_t TreeBytes(const QString& folder)
{
    std::int64_t total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Arg: the save mode of the image files (1: the lossless mode every save uses, 8: the mode of earlier builds;
// with 8 the project file names mode 1 and would not open right: only its size and time count here).
void BM_ProjectSave(benchmark::State& state)
{
    SetUp();
    QuietOptions options;
    SaveModeWindow window(int(state.range(0)));
    MP_UI_SetUndoSave(0);
    MP_UI_SetCompressionEnabled(1);
    QTemporaryDir temp;
    auto series = std::make_unique<CExposureSeries>();
    CExposure* e = newSizedRecord(ImageWidth, ImageHeight);
    if (!e) {
        state.SkipWithError("allocation failed");
        return;
    }
    FillPhotograph(e->m_pImage, ImageWidth, ImageHeight);
    series->AddBatchExposure(e);
    CProjectController controller;
    const QString path = temp.path() + "/bench.tessaroProject";
    controller.setProjectPath(path);
    for (auto _ : state)
        if (!controller.SaveProjectFile()) state.SkipWithError("save failed");
    state.counters["project_MB"] = double(TreeBytes(DeriveProjectNames(path).dataFolder) + QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ProjectSave)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The two pictures of an undo point from a 6000 x 4000 display image.
void BM_UndoThumbnails(benchmark::State& state)
{
    SetUp();
    std::vector<unsigned short> display(std::size_t(ImageWidth) * ImageHeight * 3, 0x7000);
    int boxWidth = 0, boxHeight = 0;
    GetThumbnailSize(1920, &boxWidth, &boxHeight);
    for (auto _ : state) {
        MpSampleBuffer box = MakeThumbnailBox(display.data(), ImageWidth, ImageHeight, boxWidth, boxHeight, 0x2E2E2E);
        MpSampleBuffer thumb = MakeStripThumbnail(box.get(), boxWidth, boxHeight);
        benchmark::DoNotOptimize(thumb.get());
    }
}
BENCHMARK(BM_UndoThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 undo folders of 12 files each in the per-user folder.
void MakeUndoTree()
{
    UserPaths::ensureUserFolder();
    for (int n = 0; n < 50; ++n) {
        const QString folder = UserPaths::userFolder() + QString("temp%1").arg(n);
        QDir().mkpath(folder + "/undo.tessarodata");
        for (int f = 0; f < 12; ++f) {
            QFile file(folder + (f < 6 ? "/" : "/undo.tessarodata/") + QString("f%1.dat").arg(f));
            if (file.open(QIODevice::WriteOnly)) file.write("0123456789");
        }
    }
}

void RemoveUndoTree()
{
    for (int n = 0; n < 50; ++n) removeDir(UserPaths::userFolder() + QString("temp%1").arg(n));
}

void BM_TimelineUpdateTitle(benchmark::State& state)
{
    SetUp();
    MakeUndoTree();
    HDRTimelineDockWidget dock("Timeline Window");
    std::vector<unsigned short> thumb(160 * 120 * 3, 0);
    for (int n = 0; n < 50; ++n) dock.AddEntry(thumb.data(), 160, 120, n, "note", false);
    for (auto _ : state) dock.UpdateTitle();
    RemoveUndoTree();
}
BENCHMARK(BM_TimelineUpdateTitle)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DirIteratorWalk(benchmark::State& state)
{
    SetUp();
    MakeUndoTree();
    for (auto _ : state) {
        qint64 bytes = 0;
        for (int n = 0; n < 50; ++n) {
            QDirIterator it(UserPaths::userFolder() + QString("temp%1").arg(n), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                bytes += it.fileInfo().size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    RemoveUndoTree();
}
BENCHMARK(BM_DirIteratorWalk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
