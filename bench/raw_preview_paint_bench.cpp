// One paint of the RAW adjustment window's large preview at 1100 x 900 with a 2400 x 1800 developed picture,
// scaled smoothly as the window does: the plain picture, and with the grid and a display brightness other
// than 1 (the table is built once, then only looked up). Target: under 10 ms with grid and brightness. The
// widget is rendered into an image, offscreen.
//
// Also one update of the bars and the exposure strip of a three-image series outside the developments: the
// three thumbnail requests, the elided titles, the options, the group marks and the colour readouts. Target:
// under 5 ms.

#include "widget_bench_support.h"
#include "rawmodule/dialog/raw_custom_controls.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_controls.h"
#include "rawmodule/dialog/raw_module_image.h"
#include "rawmodule/dialog/raw_module_exposure_series.h"
#include "rawmodule/dialog/raw_module_options.h"
#include "rawmodule/dialog/raw_module_selector.h"
#include "rawmodule/dialog/raw_module_top_controls.h"

#include "model/exposure.h"
#include "model/exposure_series.h"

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

// The preview fixture's window shown with the exposure strip of a three-image series with long file names.
struct BarsFixture
{
    explicit BarsFixture(PreviewFixture& f) : dialog(*f.dialog), series(std::make_unique<CExposureSeries>())
    {
        for (int n = 0; n < 3; ++n) {
            auto* e = new CExposure;
            e->m_iWidth = 600;
            e->m_iHeight = 400;
            e->m_iPreviewWidth = 150;
            e->m_iPreviewHeight = 100;
            e->AllocateBuffers();
            e->m_bMaster = n == 1;
            e->m_strFileName = QStringLiteral("a_long_file_name_from_the_camera_card_of_the_bracket_%1.cr2").arg(n);
            series->AddBatchExposure(e);
        }
        dialog.ExposureStrip()->Fill();
        dialog.show();
        QApplication::processEvents();
    }

    CRawModule& dialog;
    std::unique_ptr<CExposureSeries> series;
};

void BM_RawModuleBarsUpdate(benchmark::State& state)
{
    PreviewFixture& f = Fixture();
    static BarsFixture* bars = new BarsFixture(f);
    CRawModule& dialog = bars->dialog;
    CRawModuleExposureSeries* strip = dialog.ExposureStrip();
    const SRawModuleData values = dialog.CurrentValues();
    int colour = 0;
    for (auto _ : state) {
        strip->UpdateThumbnails(false, values);
        for (CRawModuleExposure* e : strip->m_Exposures) e->UpdateTitle();
        dialog.Options()->UpdateOptions();
        dialog.Selector()->UpdateMarks();
        dialog.TopControls()->OnSetMouseColor(true, QColor(colour & 255, 40, 80));
        ++colour;
    }
    state.counters["thumbnails"] = double(strip->m_Exposures.size());
    state.counters["strip_shown"] = strip->isVisible() ? 1 : 0;
}
BENCHMARK(BM_RawModuleBarsUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
