// The selective painter's widgets, offscreen:
//   UpdateDisplayImage of a 1224 x 816 and a 6000 x 4000 work image ("x_memcpy": against one memcpy of the
//   ARGB32 result; goal within 2 x at 24 MP)
//   a full paint of a 1400 x 900 view at zoom 1 and at the maximum zoom (goal below 40 ms at 6000 x 4000)
//   a brush-region repaint: Refresh(36) and the paint of its region on the 6000 x 4000 image (goal below 8 ms)
//   UpdateRadarImage of the 6000 x 4000 preview into the 270 x 202 radar
// The painter's trace lines go to /dev/null while a case runs.

#include "sepa_host.h"
#include "sepa_image.h"
#include "sepa_image_container.h"
#include "sepa_main_controls.h"
#include "sepa_paint_controls.h"
#include "controls/sepa_color_wheel.h"
#include "controls/sepa_color_wheel_label.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param_set.h"
#include "sepa_painter.h"
#include "sepa_selector.h"
#include "sepa_thumbnail.h"

#include "bench_support.h"
#include "common/main_window_services.h"
#include "mp_state.h"
#include "painter_bench_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr QSize kSizes[2] = {QSize(1224, 816), QSize(6000, 4000)};

using tessaro_bench::QuietStdout;

class BenchMainWindow : public tessaro_bench::PainterBenchMainWindow
{
public:
    BenchMainWindow() : PainterBenchMainWindow(QRect(0, 0, 1400, 900)) {}
};

class BenchHost : public ISePa_Host
{
public:
    CSePa_Painter* Painter() const override { return painter; }
    CSePa_MaskContainer* MaskContainer() const override { return masks; }
    CSePa_Image* ImageView() const override { return view; }
    CSePa_Painter* painter = nullptr;
    CSePa_MaskContainer* masks = nullptr;
    CSePa_Image* view = nullptr;
};

void EnsureApplication()
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "localadjust_widgets_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);   // lives for the whole program
    }
}

struct Rig
{
    BenchMainWindow window;
    BenchHost host;
    CSePa_PaintParamSet params;
    CSePa_MaskContainer masks{nullptr, &host};
    CSePa_ImageContainer images{nullptr};
    CSePa_Painter painter{&host, &masks, &images, &params};
    std::unique_ptr<CSePa_Image> view;
    std::unique_ptr<CSePa_MainControls> controls;

    explicit Rig(QSize size)
    {
        window.size = size;
        const std::size_t n = std::size_t(size.width()) * std::size_t(size.height()) * 3;
        window.preview.resize(n);
        window.result.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            window.preview[i] = quint16((i * 2654435761u) >> 16);
            window.result[i] = quint16(i * 40503u);
        }
        MainWindowServices::setInstance(&window);
        QuietStdout quiet;
        const CSePa_MaskDescription selected = CSePa_MaskDescription::FromId(0, 0);
        masks.Create(size);
        images.Create(size);
        masks.Prepare();
        masks.OnSelectMask(selected);
        params.GetParam(selected)->InitBrushRange(200.0f / 1024.0f);
        painter.PrepareForShow();
        host.painter = &painter;
        host.masks = &masks;
        view = std::make_unique<CSePa_Image>(&host);
        host.view = view.get();
        view->resize(1400, 900);
        view->show();
        view->Refresh(1);
        controls = std::make_unique<CSePa_MainControls>(&host, nullptr);
        controls->show();
        QApplication::processEvents();
    }
};

Rig& rig(int sizeIndex)
{
    EnsureApplication();
    static std::unique_ptr<Rig> held[2];
    if (!held[sizeIndex]) held[sizeIndex] = std::make_unique<Rig>(kSizes[sizeIndex]);
    MainWindowServices::setInstance(&held[sizeIndex]->window);
    return *held[sizeIndex];
}

void BM_UpdateDisplayImage(benchmark::State& state)
{
    Rig& r = rig(int(state.range(0)));
    tessaro_bench::timeRuns(state, [&] { r.view->UpdateDisplayImage(); });
    const QSize size = kSizes[state.range(0)];
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    const double copyMs = tessaro_bench::bestOfThreeMs([&] { std::memcpy(to.data(), from.data(), bytes); });
    const double ownMs = tessaro_bench::bestOfThreeMs([&] { r.view->UpdateDisplayImage(); });
    state.counters["x_memcpy"] = copyMs > 0 ? ownMs / copyMs : 0.0;
}
BENCHMARK(BM_UpdateDisplayImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullPaint(benchmark::State& state)
{
    Rig& r = rig(1);
    {
        QuietStdout quiet;
        r.painter.SetActive(0, -1);
    }
    r.view->SetZoom(QPointF(0.5, 0.5), state.range(0) == 0 ? 1.0f : r.view->GetMaxZoom());
    tessaro_bench::timeRuns(state, [&] { r.view->repaint(); });
    r.view->OnZoomMin();
}
BENCHMARK(BM_FullPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BrushRegionRepaint(benchmark::State& state)
{
    Rig& r = rig(1);
    {
        QuietStdout quiet;
        r.painter.SetActive(1, 0);
    }
    const QRect drawn = r.view->DrawnRect();
    int step = 0;
    QuietStdout quiet;
    tessaro_bench::timeRuns(state, [&] {
        const QPoint p = drawn.center() + QPoint((step++ % 20) * 3, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), r.view->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(r.view.get(), &move);
        r.view->Refresh(36);
        r.view->repaint(r.view->GetBrushRegion());
    });
}
BENCHMARK(BM_BrushRegionRepaint)->Unit(benchmark::kMillisecond);

void BM_UpdateRadarImage(benchmark::State& state)
{
    Rig& r = rig(1);
    tessaro_bench::timeRuns(state, [&] { r.controls->UpdateRadarImage(); });
}
BENCHMARK(BM_UpdateRadarImage)->Unit(benchmark::kMillisecond);

// The tool bar's share of every dialog update (each mouse move in a paint mode): values, marks and the
// visible controls, with nothing to change after the first call.
void BM_PaintBarUpdate(benchmark::State& state)
{
    Rig& r = rig(0);
    // Left alive to the end, like the application: widgets destroyed after it are not safe.
    static CSePa_PaintControls* bar = new CSePa_PaintControls(&r.host, &r.params, nullptr);
    {
        QuietStdout quiet;
        r.painter.SetActive(1, -1);
    }
    tessaro_bench::timeRuns(state, [&] { bar->UpdateFromParam(); });
}
BENCHMARK(BM_PaintBarUpdate)->Unit(benchmark::kMicrosecond);

// A 450 x 450 wheel, the label's size on a page of 800 x 600.
CSePa_ColorWheel& wheel()
{
    EnsureApplication();
    static CSePa_ColorWheel* held = nullptr;   // left alive to the end, like the bar
    if (!held) {
        QuietStdout quiet;
        held = new CSePa_ColorWheel(nullptr);
        held->resize(800, 600);
        held->SetColor(0, QColor(40, 200, 90));
        held->show();
        QApplication::processEvents();
    }
    return *held;
}

void BM_ColorWheelCreateImage(benchmark::State& state)
{
    CSePa_ColorWheelLabel* label = wheel().Label();
    QuietStdout quiet;
    tessaro_bench::timeRuns(state, [&] { label->CreateImage(); });
    state.counters["side"] = label->width();
}
BENCHMARK(BM_ColorWheelCreateImage)->Unit(benchmark::kMillisecond);

void BM_ColorWheelSetCurrentColorPos(benchmark::State& state)
{
    CSePa_ColorWheelLabel* label = wheel().Label();
    QuietStdout quiet;
    tessaro_bench::timeRuns(state, [&] { label->SetCurrentColorPos(); });
}
BENCHMARK(BM_ColorWheelSetCurrentColorPos)->Unit(benchmark::kMillisecond);
// The texture page: every cell redrawn from its engine slot (64 slots of 512 x 512 into 64 x 64 icons), and one
// 6000 x 4000 image turned into a 90 x 90 icon, as the mask panel does.
class TextureBenchWindow : public BenchMainWindow
{
public:
    bool TextureSlotFileExists(int slot) const override { return slot >= 800 && slot <= 863; }
};

// The application, the engine (the thumbnails draw through its task runner) and the texture window.
void EnsureTextureBench()
{
    EnsureApplication();
    static const bool started = [] {
        QuietStdout quiet;
        MP_UI_Init(".", QThread::idealThreadCount());
        MP_UI_SetLogOutput(0);
        return true;
    }();
    (void)started;
    static TextureBenchWindow window;
    MainWindowServices::setInstance(&window);
}

void BM_UpdateThumbnails(benchmark::State& state)
{
    EnsureTextureBench();
    QuietStdout quiet;
    for (int slot = 800; slot <= 863; ++slot) {
        MP_AllocTexture(unsigned(slot), 512, 512, 3, 1);
        auto* data = static_cast<unsigned char*>(MP_GetTextureData(unsigned(slot)));
        for (std::size_t i = 0; data && i < std::size_t(512) * 512 * 3; ++i) data[i] = static_cast<unsigned char>(i * 7 + slot);
    }
    CSePa_Selector selector;
    selector.resize(700, 700);
    selector.UpdateThumbnailSize();
    selector.SetCurrentTexture(810);
    tessaro_bench::timeRuns(state, [&] { selector.UpdateThumbnails(); });
    for (int slot = 800; slot <= 863; ++slot) MP_FreeTexture(slot);
}
BENCHMARK(BM_UpdateThumbnails)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RenderImageIcon(benchmark::State& state)
{
    EnsureTextureBench();
    QuietStdout quiet;
    std::vector<quint16> image(std::size_t(6000) * 4000 * 3);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = quint16(i * 40503u);
    CSePa_Thumbnail thumbnail(true, nullptr);
    thumbnail.SetSize(QSize(100, 100));
    thumbnail.SetImage(SSePa_TextureRef::FromImageView(Helper::SImageView(image.data(), QSize(6000, 4000))));
    tessaro_bench::timeRuns(state, [&] { thumbnail.RenderImageIcon(); });
}
BENCHMARK(BM_RenderImageIcon)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
