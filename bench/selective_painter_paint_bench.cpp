// The selective painter's painter on a 1224 x 816 and a 6000 x 4000 preview, masks at the same size, a
// 200-pixel brush, standard mask 0 occupied and active:
//   Stamp: ApplyBrush per stamp (timed)        the painter's own part ("own_ms": spacing check and
//                                              CommitBrush's overlay square) below 1 ms; the engine's apply
//                                              ("apply_ms") and brush render ("render_ms") reported beside it,
//                                              and the stroke's bounds the stamp notes ("bounds_ms")
//   PrepareData(true)                           below 0.1 ms (pointers and mapped values, no pixel touched)
//   EndDrawBlock after a single click            below 5 % of a whole-image CalcResult ("x_whole"); the
//                                              brush-window calculation alone is "x_window"; the block's
//                                              end renders the overlay again inside the stroke's rectangle
//                                              only, a whole render of it takes "refresh_ms"; the parts:
//                                              "prepare_ms" (the record), "overlay_rect_ms" (the overlay in
//                                              the brush's square), "pass_ms" (the effect pass over the
//                                              window; "pass_earlier_ms" with its earlier tuned forms) and
//                                              "fixed_ms" (the pass over a 2 x 2 window: what a call costs
//                                              besides its pixels); the masks' lookups "lookup_ms" against
//                                              a division per entry, "lookup_dividing_ms"
// The painter's trace lines go to /dev/null while a case runs: they are the same on every path.
//
// Last argument: threads (0 = all).

#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_paint_param_set.h"
#include "sepa_painter.h"

#include "bench_support.h"
#include "common/main_window_services.h"
#include "painter_bench_window.h"
#include "sp_brush.h"
#include "sp_effects.h"
#include "sp_test_hooks.h"

#include <benchmark/benchmark.h>

#include <QRect>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::bestOfThreeMs;
using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr QSize kSizes[2] = {QSize(1224, 816), QSize(6000, 4000)};
constexpr int kBrushPx = 200;

using tessaro_bench::QuietStdout;

class BenchMainWindow : public tessaro_bench::PainterBenchMainWindow
{
public:
    BenchMainWindow() : PainterBenchMainWindow(QRect(0, 0, 800, 600)) {}
};

const CSePa_MaskDescription kSelected = CSePa_MaskDescription::FromId(0, 0);

struct Rig {
    BenchMainWindow window;
    CSePa_PaintParamSet params;
    CSePa_MaskContainer masks{nullptr, nullptr};
    CSePa_ImageContainer images{nullptr};
    CSePa_Painter painter{nullptr, &masks, &images, &params};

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
        masks.Create(size);
        images.Create(size);
        masks.Prepare();
        masks.OnSelectMask(kSelected);
        TSePa_MaskBuffer* mask = masks.GetBuffer(kSelected);
        for (quint32 i = 0; i < mask->SamplesInUse(); ++i) mask->Data()[i] = quint16((i * 2246822519u) >> 16);
        mask->GetParam()->bOccupied = true;
        mask->GetParam()->bActive = true;
        CSePa_PaintParam& record = *params.GetParam(kSelected);
        record.InitBrushRange(float(kBrushPx) / 1024.0f);
        record.current.m_fBrushSizeRel = 1.0f;
        painter.PrepareForShow();
        painter.SetActive(1, -1);
    }
};

Rig& rig(int sizeIndex)
{
    static std::unique_ptr<Rig> held[2];
    if (!held[sizeIndex]) held[sizeIndex] = std::make_unique<Rig>(kSizes[sizeIndex]);
    MainWindowServices::setInstance(&held[sizeIndex]->window);
    return *held[sizeIndex];
}

QPoint centre(const Rig& r) { return QPoint(r.window.size.width() / 2, r.window.size.height() / 2); }

void BM_PainterStamp(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Rig& r = rig(sizeIndex);
    QuietStdout quiet;
    const QPoint at = centre(r);
    TSePa_MaskBuffer* mask = r.masks.GetBuffer(kSelected);
    r.painter.UpdateBrush(at, at);
    r.painter.BeginDrawBlock();
    // Two positions 10 pixels apart: every stamp is due (the spacing is 5), the brush keeps its shape.
    bool right = false;
    auto stamp = [&] {
        const QPoint p = at + QPoint(right ? 10 : 0, 0);
        right = !right;
        r.painter.UpdateBrush(p, p);
        r.painter.ApplyBrush();
    };
    const double renderMs = bestOfThreeMs([&] { r.painter.UpdateBrush(at, at); });
    const double applyMs = bestOfThreeMs([&] { MP_SP_PaintStroke(at.x(), at.y(), mask->Width(), mask->Height(), mask->Data()); });
    // The painter's own part of a stamp: the spacing check and the overlay square of CommitBrush (the
    // counting is two stores).
    const SSePa_BrushArea brush = r.painter.GetBrushArea();
    const double ownMs = bestOfThreeMs([&] {
        benchmark::DoNotOptimize(r.painter.IsStampDue(at + QPoint(10, 0)));
        r.masks.CommitBrush(brush);
    });
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    state.counters["bounds_ms"] = bestOfThreeMs([&] { benchmark::DoNotOptimize(MP_SP_GetStrokeBounds(&i0, &j0, &i1, &j1)); });
    state.counters["render_ms"] = renderMs;
    state.counters["apply_ms"] = applyMs;
    state.counters["own_ms"] = ownMs;
    // The timed loop: the stamp alone, the brush already rendered at both positions in turn.
    for (auto _ : state) {
        state.PauseTiming();
        const QPoint p = at + QPoint(right ? 10 : 0, 0);
        right = !right;
        r.painter.UpdateBrush(p, p);
        state.ResumeTiming();
        r.painter.ApplyBrush();
        benchmark::ClobberMemory();
    }
    r.painter.EndDrawBlock();
}

void BM_PrepareDataInternal(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Rig& r = rig(sizeIndex);
    QuietStdout quiet;
    tessaro_bench::timeRuns(state, [&] { r.painter.PrepareData(true); });
}

void BM_SingleClickEndDrawBlock(benchmark::State& state)
{
    const int sizeIndex = int(state.range(0));
    useThreads(threadsFor(state.range(1)));
    Rig& r = rig(sizeIndex);
    QuietStdout quiet;
    const QPoint at = centre(r);
    const double wholeMs = bestOfThreeMs([&] { r.painter.CalcResult(SSePa_BrushArea()); });
    r.painter.UpdateBrush(at, at);
    const SSePa_BrushArea brush = r.painter.GetBrushArea();
    const double windowMs = bestOfThreeMs([&] { r.painter.CalcResult(brush); });
    const double refreshMs = bestOfThreeMs([&] { r.masks.RefreshOverlay(); });
    // The parts of the click: the record, the overlay inside the brush's square, the pass over the window.
    const double prepareMs = bestOfThreeMs([&] { r.painter.PrepareData(true); });
    const int half = kBrushPx / 2;
    const QRect square(at.x() - half, at.y() - half, kBrushPx, kBrushPx);
    const double overlayMs = bestOfThreeMs([&] { r.masks.RefreshOverlayRect(square); });
    r.painter.PrepareData(true);
    MP_SPEffectParams record = r.painter.GetEffectParams();
    record.iBrushX = brush.imagePos.x();
    record.iBrushY = brush.imagePos.y();
    record.fBrushScale = brush.sizeRel;
    // The pass against its earlier tuned forms, in turns so that a busy machine slows both alike.
    double passMs = 1e300, passEarlierMs = 1e300;
    for (int i = 0; i < 5; ++i) {
        MP_SPTestUseEarlierTunedForms(true);
        passEarlierMs = std::min(passEarlierMs, bestOfThreeMs([&] { MP_UI_CalcSPEffects(&record); }));
        MP_SPTestUseEarlierTunedForms(false);
        passMs = std::min(passMs, bestOfThreeMs([&] { MP_UI_CalcSPEffects(&record); }));
    }
    // The masks' two lookups as the pass fills them, against a division per entry as they were filled before.
    std::vector<int> lookup(std::size_t(std::max(r.window.size.width(), r.window.size.height())));
    const int maskWidth = record.iMaskWidth, maskHeight = record.iMaskHeight;
    const auto dividing = [&](int outSize, int maskSize) {
        const long double scale = static_cast<long double>(unsigned(maskSize));
        for (int i = 0; i < outSize; ++i) {
            const long double v =
                scale * static_cast<long double>(unsigned(i)) / static_cast<long double>(unsigned(outSize));
            lookup[std::size_t(i)] = std::clamp(static_cast<int>(v), 0, maskSize - 1);
        }
        benchmark::DoNotOptimize(lookup.data());
    };
    const double lookupMs = bestOfThreeMs([&] {
        MP_SPFillMaskLookup(lookup.data(), record.iWidth, maskWidth);
        MP_SPFillMaskLookup(lookup.data(), record.iHeight, maskHeight);
        benchmark::DoNotOptimize(lookup.data());
    });
    const double lookupDividingMs = bestOfThreeMs([&] {
        dividing(record.iWidth, maskWidth);
        dividing(record.iHeight, maskHeight);
    });
    // What a call costs besides its pixels: the same pass over a window of 2 x 2 pixels.
    MP_SPEffectParams tiny = record;
    tiny.fBrushScale = 1.0f / 512.0f;
    const double fixedMs = bestOfThreeMs([&] { MP_UI_CalcSPEffects(&tiny); });

    auto click = [&] {
        r.painter.BeginDrawBlock();
        r.painter.ApplyBrush();
        const auto t0 = std::chrono::steady_clock::now();
        r.painter.EndDrawBlock();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double best = 1e300;
    for (int i = 0; i < 3; ++i) best = std::min(best, click());
    state.counters["x_whole"] = best * 1e3 / wholeMs;
    state.counters["x_window"] = windowMs / wholeMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["refresh_ms"] = refreshMs;
    state.counters["prepare_ms"] = prepareMs;
    state.counters["overlay_rect_ms"] = overlayMs;
    state.counters["pass_ms"] = passMs;
    state.counters["pass_earlier_ms"] = passEarlierMs;
    state.counters["lookup_ms"] = lookupMs;
    state.counters["lookup_dividing_ms"] = lookupDividingMs;
    state.counters["fixed_ms"] = fixedMs;
    for (auto _ : state) state.SetIterationTime(click());
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "threads"});
    for (int s = 0; s < 2; ++s) b->Args({s, 0});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PainterStamp)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_PrepareDataInternal)->Apply(sizes)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleClickEndDrawBlock)->Apply(sizes)->UseManualTime();
