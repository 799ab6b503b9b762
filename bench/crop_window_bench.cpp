// One update of the crop window on a 6000 x 4000 RGB48 display image, step by step: the measure pass, the
// render pass with the selection, the pixmap made from the preview buffer, the label's repaint, and the
// whole update as the window runs it on every mouse move of a drag. Offscreen widgets, all threads.

#include "widget_bench_support.h"
#include "crop_label.h"
#include "crop_view.h"
#include "crop_window.h"

#include "bench_support.h"
#include "common/main_window_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kImageW = 6000, kImageH = 4000;

class DisplayImageMainWindow : public MainWindowServices
{
public:
    DisplayImageMainWindow() : pixels(std::size_t(kImageW) * kImageH * 3)
    {
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
    }
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(0, 0, 1920, 1080); }
    unsigned short* getDisplayImage(int* w, int* h) override
    {
        *w = kImageW;
        *h = kImageH;
        return pixels.data();
    }
    std::vector<unsigned short> pixels;
};

struct WindowFixture
{
    DisplayImageMainWindow services;
    CCropWindow* window = nullptr;
    int bw = 0, bh = 0;
};

WindowFixture& fixture()
{
    static WindowFixture* f = [] {
        tessaro_bench::ensureApplication("views_bench");
        auto* r = new WindowFixture;
        MainWindowServices::setInstance(&r->services);
        r->window = new CCropWindow(nullptr);
        r->window->show();   // not modal: the update needs a visible window, not a running dialog
        QApplication::processEvents();
        r->window->Update(3);
        // The preview buffer is the label less the margins the window keeps around it.
        const QImage shown = r->window->Label()->pixmap().toImage();
        r->bw = shown.width();
        r->bh = shown.height();
        return r;
    }();
    return *f;
}

// step 0 measure, 1 render with the selection, 2 pixmap, 3 repaint, 4 the whole update.
void BM_CropWindowUpdateStep(benchmark::State& state)
{
    tessaro_bench::useThreads(tessaro_bench::threadsFor(0));
    WindowFixture& f = fixture();
    const int step = static_cast<int>(state.range(0));
    std::vector<unsigned int> buffer(std::size_t(std::max(1, f.bw)) * std::max(1, f.bh));
    const unsigned short* image = f.services.pixels.data();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto _ : state) {
        switch (step) {
        case 0:
            MP_UI_RenderCropView(f.bw, f.bh, buffer.data(), kImageW, kImageH, image, 0, 0, 1, 1, &x0, &y0, &x1, &y1);
            break;
        case 1:
            MP_UI_RenderCropView(f.bw, f.bh, buffer.data(), kImageW, kImageH, image, 0.2f, 0.15f, 0.8f, 0.85f, nullptr,
                                 nullptr, nullptr, nullptr);
            break;
        case 2: {
            const QImage wrapped(reinterpret_cast<const uchar*>(buffer.data()), f.bw, f.bh, 4 * f.bw, QImage::Format_ARGB32);
            benchmark::DoNotOptimize(f.services.CreatePixmapThreadSafe(wrapped).cacheKey());
            break;
        }
        case 3:
            f.window->repaint();
            break;
        default:
            f.window->Update(0);
            break;
        }
        benchmark::ClobberMemory();
    }
    state.counters["buffer_w"] = f.bw;
    state.counters["buffer_h"] = f.bh;
}

}   // namespace

BENCHMARK(BM_CropWindowUpdateStep)->ArgName("step")->DenseRange(0, 4)->UseRealTime()->Unit(benchmark::kMillisecond);
