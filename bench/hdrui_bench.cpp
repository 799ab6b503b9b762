// The camera list text as the camera list window rebuilds it on every showing and every maker choice: the text
// alone (prefix comparisons, model lines, headings) and the text set into a browser of the window's size and
// laid out, for all makers and for Canon, the largest group. Offscreen widgets.
// Target: the whole rebuild with layout below 50 ms.

#include "widget_bench_support.h"
#include "camera_list.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBrowser>

#include <cstdlib>

namespace {

void EnsureApplication()
{
    static const bool once = [] {
        tessaro_bench::ensureApplication("hdrui_bench");
        return true;
    }();
    (void)once;
}

// Argument 0: all makers; 1: Canon alone.
int IndexOf(const QStringList& makers, int which) { return which == 0 ? 0 : int(makers.indexOf("Canon")) + 2; }

void BM_CameraListText(benchmark::State& state)
{
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    const int index = IndexOf(makers, int(state.range(0)));
    qsizetype length = 0;
    for (auto _ : state) {
        const QString text = CameraListText(cameras, makers, index);
        length = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["characters"] = double(length);
    state.SetLabel(index == 0 ? "all makers" : "Canon");
}
BENCHMARK(BM_CameraListText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The text built and shown in a browser of 1343 x 671 (the size on a 1920 x 1080 screen), its layout done.
void BM_CameraListTextShown(benchmark::State& state)
{
    EnsureApplication();
    const QStringList cameras = CameraList();
    const QStringList makers = CameraMakers(cameras);
    const int index = IndexOf(makers, int(state.range(0)));
    QTextBrowser browser;
    browser.setFixedSize(1343, 671);
    for (auto _ : state) {
        browser.setText(CameraListText(cameras, makers, index));
        benchmark::DoNotOptimize(browser.document()->documentLayout()->documentSize());
    }
    state.SetLabel(index == 0 ? "all makers" : "Canon");
}
BENCHMARK(BM_CameraListTextShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
