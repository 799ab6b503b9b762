// The exposure series at 6000 x 4000 with a 1224 x 816 preview. Targets: CalcHDR's copy within 1.5x of a
// plain memcpy of the same bytes and the whole call within 1.2x of that copy plus its engine calls (kernels
// replaced by a runner that does nothing, so only the model's own work counts); the preview rebuild of the
// worker pool (MP_ScaleRGB48 + MP_ScaleGrey16) within 2x of cv::resize(INTER_AREA) on one thread; the
// series' RotateLeft through the pool within 1.1x of CExposure::RotateLeft called directly.

#include "exposure.h"
#include "exposure_series.h"
#include "model_bench_support.h"

#include "common/runtime_state.h"
#include "mp_state.h"
#include "resampling.h"
#include "scale_grey16.h"
#include "white_balance.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int W = 6000, H = 4000;

int NoKernel(const char*, int, int, unsigned short*, unsigned short*, int, int, MP_Params*, int, float, float, bool,
             bool)
{
    return 0;
}

void InitEngineOnce()
{
    static bool done = false;
    if (!done) {
        MP_UI_Init(".", 1);
        MP_UI_SetLogOutput(0);
        MP_UI_SetPreviewSize(1.0f);
        SetModelKernelRunnerForTest(NoKernel);
        done = true;
    }
}

CExposure* MakeRecord()
{
    InitEngineOnce();
    CExposure* e = newSizedRecord(W, H);
    for (std::size_t i = 0; i < std::size_t(W) * H * 3; ++i) e->m_pImage[i] = (unsigned short)(i * 2654435761u >> 16);
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i) e->m_pWeightMap[i] = short(i * 40503u >> 17);
    e->m_fAvgLuminance = 0.4f;
    return e;
}

std::unique_ptr<CExposureSeries> MakeSeries()
{
    auto series = std::make_unique<CExposureSeries>();
    series->AddBatchExposure(MakeRecord());
    series->UpdateMaster();
    series->AllocateBuffers();
    return series;
}

void BM_SeriesCalcHDR(benchmark::State& state)
{
    const bool preview = state.range(0) != 0;
    auto series = MakeSeries();
    RuntimeState::SetPreviewMode(preview);
    for (auto _ : state) benchmark::DoNotOptimize(series->CalcHDR(true));
    RuntimeState::SetPreviewMode(true);
    state.SetLabel(preview ? "preview" : "full (preview + full pass)");
}
BENCHMARK(BM_SeriesCalcHDR)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The copy CalcHDR makes per pass, as a plain memcpy.
void BM_SeriesCopyMemcpy(benchmark::State& state)
{
    auto series = MakeSeries();
    const bool preview = state.range(0) != 0;
    const CExposure* e = series->GetExposure(0);
    const std::size_t bytes = preview ? std::size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 6
                                      : std::size_t(W) * H * 6;
    const unsigned short* from = preview ? e->m_pPreview : e->m_pImage;
    unsigned short* to = preview ? series->m_pPreview : series->m_pImage;
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SeriesCopyMemcpy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PreviewRebuild(benchmark::State& state)
{
    std::unique_ptr<CExposure> e(MakeRecord());
    const float pw = float(e->m_iPreviewWidth), ph = float(e->m_iPreviewHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MP_ScaleRGB48(pw, ph, pw, W, H, 0, 0, W, H, e->m_pImage, e->m_pPreview));
        MP_ScaleGrey16(pw, ph, pw, W, H, 0, 0, W, H, reinterpret_cast<unsigned short*>(e->m_pWeightMap),
                       reinterpret_cast<unsigned short*>(e->m_pWeightMapPreview));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreviewRebuild)->Unit(benchmark::kMillisecond);

#ifdef TESSARO_HAVE_OPENCV
void BM_PreviewRebuildOpenCV(benchmark::State& state)
{
    std::unique_ptr<CExposure> e(MakeRecord());
    cv::setNumThreads(1);
    const cv::Mat image(H, W, CV_16UC3, e->m_pImage);
    const cv::Mat weights(H, W, CV_16SC1, e->m_pWeightMap);
    cv::Mat preview(e->m_iPreviewHeight, e->m_iPreviewWidth, CV_16UC3, e->m_pPreview);
    cv::Mat previewWeights(e->m_iPreviewHeight, e->m_iPreviewWidth, CV_16SC1, e->m_pWeightMapPreview);
    for (auto _ : state) {
        cv::resize(image, preview, preview.size(), 0, 0, cv::INTER_AREA);
        cv::resize(weights, previewWeights, previewWeights.size(), 0, 0, cv::INTER_AREA);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreviewRebuildOpenCV)->Unit(benchmark::kMillisecond);
#endif

void BM_SeriesRotateLeft(benchmark::State& state)
{
    auto series = MakeSeries();
    for (auto _ : state) series->RotateLeft();
}
BENCHMARK(BM_SeriesRotateLeft)->UseRealTime()->Unit(benchmark::kMillisecond);   // the work runs on pool threads

void BM_ExposureRotateLeftDirect(benchmark::State& state)
{
    std::unique_ptr<CExposure> e(MakeRecord());
    for (auto _ : state) e->RotateLeft();
}
BENCHMARK(BM_ExposureRotateLeftDirect)->Unit(benchmark::kMillisecond);

}  // namespace
