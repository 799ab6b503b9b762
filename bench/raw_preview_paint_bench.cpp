// One paint of the RAW adjustment window's large preview at 1100 x 900 with a 2400 x 1800 developed picture,
// scaled smoothly as the window does: the plain picture, and with the grid and a display brightness other
// than 1 (the table is built once, then only looked up). Target: under 10 ms with grid and brightness. The
// widget is rendered into an image, offscreen.

#include "widget_bench_support.h"
#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_options.h"

#include "foundation/gui/push_buttons.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPictureW = 2400, kPictureH = 1800;

struct PreviewFixture
{
    PreviewFixture() : pixels(std::size_t(kPictureW) * kPictureH * 3)
    {
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned short>((i * 2654435761u) >> 16);
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->EnsurePanels();
        dialog->Options()->m_bSmoothTransform = true;
        image = dialog->Image();
        image->setParent(nullptr);   // its own size, outside the dialog's layout
        image->resize(1100, 900);
        image->ShowView(Helper::SImageView(pixels.data(), QSize(kPictureW, kPictureH)));
        for (CRawModuleCustomControl* c : dialog->Controls()->m_CustomControls)
            if (auto* g = qobject_cast<CRawModuleGridControl*>(c)) grid = g;
    }
    void SetOverlays(bool on)
    {
        image->SetBrightness(on ? 1.44f : 1.0f);
        if (!grid) return;
        grid->m_pGridButton->setChecked(on);
        dialog->Controls()->OnGroupSelected(on ? grid->m_iGroup : -1);
    }

    std::vector<unsigned short> pixels;
    std::unique_ptr<CRawModule> dialog;
    CRawModuleImage* image = nullptr;
    CRawModuleGridControl* grid = nullptr;
};

PreviewFixture& Fixture()
{
    static PreviewFixture* fixture = [] {
        tessaro_bench::ensureApplication("raw_preview_paint_bench");   // lives for the whole program
        return new PreviewFixture;
    }();
    return *fixture;
}

void BM_RawPreviewPaint(benchmark::State& state)
{
    PreviewFixture& f = Fixture();
    f.SetOverlays(state.range(0) != 0);
    QImage out(f.image->size(), QImage::Format_ARGB32);
    f.image->render(&out);   // the cached canvas and layer are made outside the timing
    for (auto _ : state) {
        f.image->render(&out);
        benchmark::DoNotOptimize(out.constBits());
    }
    state.counters["grid"] = f.image->GridDrawn() ? 1 : 0;
}
BENCHMARK(BM_RawPreviewPaint)->ArgName("grid_and_brightness")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
