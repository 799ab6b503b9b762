// The central view's image label paints on every scroll, drag and calculation step: one paint of the
// visible 1600 x 900 part of a 6000 x 4000 pixmap at 100 %, in colour and grey, with and without the
// navigator that a drag shows. Offscreen widgets; ms per paint.

#include "widget_bench_support.h"
#include "image_preview.h"
#include "preview_label.h"

#include "common/main_window_services.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace {

class GreyFlagMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return QRect(); }
    bool isGreyPreview() const override { return grey; }
    bool grey = false;
};

struct LabelFixture
{
    GreyFlagMainWindow services;
    HDRImagePreview* view = nullptr;
};

LabelFixture& fixture()
{
    static LabelFixture* f = [] {
        tessaro_bench::ensureApplication("views_bench");
        auto* r = new LabelFixture;
        MainWindowServices::setInstance(&r->services);
        r->view = new HDRImagePreview(nullptr, nullptr);
        r->view->resize(1604, 960);
        r->view->show();
        QImage image(6000, 4000, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<unsigned int*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) line[x] = 0xFF000000u | unsigned(x * 2654435761u ^ y * 40503u) >> 8;
        }
        r->view->setImage(QPixmap::fromImage(image));
        QApplication::processEvents();
        return r;
    }();
    return *f;
}

void BM_PreviewLabelPaint(benchmark::State& state)
{
    LabelFixture& f = fixture();
    f.services.grey = state.range(0) != 0;
    const bool navigator = state.range(1) != 0;
    QWidget* viewport = f.view->scrollArea()->viewport();
    const QPointF at(100, 100);
    if (navigator) {
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }
    _QPreviewLabel* label = f.view->label();
    const QRect visible(-label->pos(), f.view->scrollArea()->size());
    QPixmap target(visible.size());
    label->render(&target, QPoint(), QRegion(visible));   // the label keeps its grey copy of the shown pixmap
    for (auto _ : state) {
        label->render(&target, QPoint(), QRegion(visible));
        benchmark::DoNotOptimize(target.cacheKey());
    }
    if (navigator) {
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
    state.counters["navigator"] = navigator;
}

}   // namespace

BENCHMARK(BM_PreviewLabelPaint)
    ->ArgNames({"grey", "navigator"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
