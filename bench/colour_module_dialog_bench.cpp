// The colour module's dialog over a 2048 x 1400 preview:
//   one update of a layer change (recalculation, display, wheels, histogram, mask) with one active layer
//     below 40 ms at all threads, with six active layers below 150 ms
//   one mouse-move update (no engine run, no allocation)                      below 2 ms
//
// Last argument: threads (0 = all). Offscreen application as in mainwindow_bench. Each layer-change iteration
// moves a target hue between two values, so the dialog never skips the run as unchanged.

#include "cm_color_controls.h"
#include "cm_color_layer.h"
#include "cm_color_module.h"
#include "cm_update_flags.h"

#include "bench_support.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

class BenchWindow : public MainWindowServices
{
public:
    static constexpr int kW = 2048, kH = 1400;
    std::vector<unsigned short> preview = std::vector<unsigned short>(std::size_t(kW) * kH * 3);

    BenchWindow()
    {
        // Hue bands with a vertical value ramp: every layer finds pixels to move.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned short* p = &preview[(std::size_t(y) * kW + x) * 3];
                const int band = x * 6 / kW;
                const unsigned short v = static_cast<unsigned short>(20000 + 45000 * y / kH);
                p[0] = band == 0 || band == 1 || band == 5 ? v : 3000;
                p[1] = band >= 1 && band <= 3 ? v : 3000;
                p[2] = band >= 3 ? v : 3000;
            }
    }
    QString getStyleSheet(const QString&) override { return QString(); }
    QRect geometry() const override { return QRect(0, 0, 1600, 1000); }
    unsigned short* getPreviewImage(int* w, int* h) override
    {
        *w = kW;
        *h = kH;
        return preview.data();
    }
};

// The dialog and the engine log every buffer and calculation: their lines go to /dev/null while a case runs.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_iSaved = dup(fileno(stdout));
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, fileno(stdout));
            close(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (m_iSaved >= 0) {
            dup2(m_iSaved, fileno(stdout));
            close(m_iSaved);
        }
    }

private:
    int m_iSaved = -1;
};

BenchWindow& Window()
{
    static BenchWindow* window = [] {
        static QTemporaryDir home;
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "colour_module_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        MessageAnswerHook::set([](const MessageBoxRequest&) { return QMessageBox::NoButton; });
        auto* w = new BenchWindow;
        MainWindowServices::setInstance(w);
        return w;
    }();
    return *window;
}

// A shown dialog with `layers` active layers, each moving one hue band; the last one open.
std::unique_ptr<CColorModule> MakeDialog(int layers)
{
    Window();
    auto dialog = std::make_unique<CColorModule>(nullptr);
    ColorModule::CColorControls* list = dialog->GetColorControls();
    while (list->GetLayerCount() < layers) list->AddLayer();
    for (int i = 0; i < layers; ++i) {
        ColorModule::SLayerData& d = list->GetLayer(i)->GetData();
        d.SetSource(i / 6.0f, 0.8f, 0.9f, -0.06f, 0.06f, -0.5f, 0.2f);
        d.Settings.fDstHue = (i + 2) / 6.0f;
        d.bActive = true;
    }
    list->GetLayer(layers - 1)->Open();
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

// Arguments: active layers; threads.
void BM_LayerChangeUpdate(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    QuietStdout quiet;
    auto dialog = MakeDialog(int(state.range(0)));
    ColorModule::SLayerSettings& s = dialog->GetColorControls()->GetLayer(0)->GetData().Settings;
    const float hues[2] = {s.fDstHue, s.fDstHue + 0.01f};
    int turn = 0;
    for (auto _ : state) {
        s.fDstHue = hues[turn ^= 1];
        dialog->OnUpdate(115);
    }
    dialog.reset();
}

void BM_MouseMoveUpdate(benchmark::State& state)
{
    useThreads(threadsFor(state.range(0)));
    QuietStdout quiet;
    auto dialog = MakeDialog(1);
    for (auto _ : state) dialog->OnUpdate(0);
    dialog.reset();
}

}   // namespace

BENCHMARK(BM_LayerChangeUpdate)
    ->ArgNames({"layers", "threads"})
    ->ArgsProduct({{1, 6}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseMoveUpdate)->ArgName("threads")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
