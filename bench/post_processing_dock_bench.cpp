// Building the post-processing dock with the compiled-in operator definitions and all their parameter
// panels, against a baseline that creates the same numbers of plain widgets (a group box per panel, a
// QSlider with a QLabel per slider, a QComboBox per blend row, a 233 x 233 QLabel per picker) in one parent.
// Target: the dock within 3x of the baseline; "widgets" counts the widgets the construction created. Also
// selectOperator on the operator with the most parameters, reported per call (no target), and the first show
// of a panel in a shown dock: the operator with the most parameters and the first operator with a curve
// (target: each under 30 ms). Offscreen.

#include "widget_bench_support.h"
#include "mp_state.h"
#include "operator_definitions.h"
#include "operator_families.h"
#include "post_processing.h"
#include "post_processing_dock.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void SetUp()
{
    static const bool once = [] {
        MP_AddOperatorFamilyRegistrars();
        tessaro_bench::ensureApplication("postprocessing_dock_bench");   // lives for the whole program
        MP_UI_Init("textures/", 1);
        return true;
    }();
    (void)once;
}

struct WidgetCounts
{
    int panels = 0, sliders = 0, combos = 0, pickers = 0;
};

WidgetCounts CountsOfResource()
{
    WidgetCounts c;
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
    for (const SOperatorDefinition& def : catalogue.Definitions()) {
        ++c.panels;
        for (const SParameterElement& e : def.parameters) {
            if (e.eKind == eSLIDER) ++c.sliders;
            else if (e.eKind == eCOMBO) ++c.combos;
            else ++c.pickers;
        }
    }
    return c;
}

void BM_PostProcessingDockConstruction(benchmark::State& state)
{
    SetUp();
    double widgets = 0.0;
    for (auto _ : state) {
        const qsizetype before = QApplication::allWidgets().size();
        auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        widgets = double(QApplication::allWidgets().size() - before);
        benchmark::DoNotOptimize(dock.get());
    }
    state.counters["widgets"] = widgets;
}

void BM_PlainWidgetBaseline(benchmark::State& state)
{
    SetUp();
    const WidgetCounts c = CountsOfResource();
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        for (int i = 0; i < c.panels; ++i)
            new QGroupBox(QStringLiteral("panel"), parent.get());
        for (int i = 0; i < c.sliders; ++i) {
            new QSlider(Qt::Horizontal, parent.get());
            new QLabel(QStringLiteral("caption"), parent.get());
        }
        for (int i = 0; i < c.combos; ++i)
            new QComboBox(parent.get());
        for (int i = 0; i < c.pickers; ++i)
            (new QLabel(parent.get()))->setFixedSize(233, 233);
        benchmark::DoNotOptimize(parent.get());
    }
}

void BM_SelectOperator(benchmark::State& state)
{
    SetUp();
    HDRPostProcessingDockWidget dock(QStringLiteral("Post"));
    int widest = -1;
    size_t most = 0;
    for (int i = 0; i < dock.CatalogueCount(); ++i) {
        const size_t n = dock.Catalogue()->Definitions()[size_t(i)].parameters.size();
        if (n > most) {
            most = n;
            widest = i;
        }
    }
    if (widest < 0) {
        state.SkipWithError("empty catalogue");
        return;
    }
    CPostProcessing chain;
    dock.SetExpertModeTitle(&chain);
    dock.addNewOperator(dock.CatalogueItem(widest));
    dock.addNewOperator(dock.CatalogueItem(widest));
    int row = 0;
    for (auto _ : state) {
        dock.selectOperator(row);
        row ^= 1;
    }
    state.counters["parameters"] = double(most);
}

// The catalogue entry with the most parameters, or the first one with a curve; -1 when there is none.
int ChosenEntry(const HDRPostProcessingDockWidget& dock, bool curve)
{
    int chosen = -1;
    size_t most = 0;
    for (int i = 0; i < dock.CatalogueCount(); ++i) {
        const std::vector<SParameterElement>& parameters = dock.Catalogue()->Definitions()[size_t(i)].parameters;
        if (curve) {
            for (const SParameterElement& e : parameters)
                if (e.eKind == eSPLINE)
                    return i;
        } else if (parameters.size() > most) {
            most = parameters.size();
            chosen = i;
        }
    }
    return chosen;
}

// Adds the chosen operator to the stack of a shown dock that has not shown its panel yet: the operator
// becomes current and its panel is shown with the record's values. Only that step is timed.
void BM_FirstPanelShow(benchmark::State& state)
{
    SetUp();
    const bool curve = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Post"));
        dock->show();
        CPostProcessing chain;
        dock->SetExpertModeTitle(&chain);
        QCoreApplication::processEvents();
        const int entry = ChosenEntry(*dock, curve);
        if (entry < 0) {
            state.SkipWithError("no such operator");
            return;
        }
        state.ResumeTiming();
        dock->addNewOperator(dock->CatalogueItem(entry));
        QCoreApplication::processEvents();
        state.PauseTiming();
        dock->SetExpertModeTitle(nullptr);
        dock.reset();
        state.ResumeTiming();
    }
    state.SetLabel(curve ? "curve panel" : "largest panel");
}

}  // namespace

BENCHMARK(BM_PostProcessingDockConstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWidgetBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectOperator)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPanelShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
