// The exposure series' runs on three exposures of 6000 x 4000 with 1224 x 816 previews and one moved
// object. Targets (8 cores): DeGhost within 2.5 s, OptimizeLatitude within 1 s; the series' own share
// (pools, bookkeeping, messages) under 5 % of its engine calls, which each case runs beside it as the
// yardstick counter `engine_ms`: the same engine calls made directly, one thread per exposure as the pool
// runs them (counter `ratio` = series / yardstick). The luminance map of a full CalcHDR through 32 pool
// tasks within 1.2x of one MP_CalcLuminanceMapRows call over all rows on the calling thread (plus the copies
// CalcHDR makes).

#include "bench_support.h"

#include "exposure.h"
#include "exposure_series.h"

#include "common/runtime_state.h"
#include "blur_family.h"
#include "deghost.h"
#include "exposure_matching.h"
#include "mp_params.h"
#include "mp_state.h"
#include "statistics.h"
#include "threshold_bitmaps.h"
#include "white_balance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int W = 6000, H = 4000;
constexpr float kSharpness = 0.4949495f;

int NoKernel(const char*, int, int, unsigned short*, unsigned short*, int, int, MP_Params*, int, float, float, bool,
             bool)
{
    return 0;
}

struct Scene
{
    std::unique_ptr<CExposureSeries> series;
    std::vector<std::vector<unsigned short>> images, previews;   // as made, to start every run alike
    int pw = 0, ph = 0;
};

// Eight grey levels per preview texel, each texel a block of the full image; a 120-texel square object
// moves by 160 texels between the shots; exposures 0.5, 1 and 2, the middle one the master.
Scene& SharedScene()
{
    static Scene scene = [] {
        tessaro_bench::useThreads(tessaro_bench::threadsFor(0));
        MP_UI_SetPreviewSize(1.0f);
        SetModelKernelRunnerForTest(NoKernel);
        Scene s;
        float pw = 0, ph = 0, scale = 0;
        MP_UI_CalcPreviewSize(W, H, MP_UI_GetPreviewSize(), &pw, &ph, &scale);
        s.pw = int(pw);
        s.ph = int(ph);
        std::mt19937 random(1234u);
        std::vector<int> levels(std::size_t(s.pw) * s.ph), object(120 * 120);
        for (int& l : levels) l = int(random() % 8u);
        for (int& l : object) l = int(random() % 8u);
        s.series = std::make_unique<CExposureSeries>();
        const float factors[3] = {0.5f, 1.0f, 2.0f};
        for (int i = 0; i < 3; ++i) {
            auto* e = new CExposure;
            e->m_iWidth = W;
            e->m_iHeight = H;
            e->m_iPreviewWidth = s.pw;
            e->m_iPreviewHeight = s.ph;
            e->AllocateBuffers();
            const int left = 400 + 160 * i, top = 300;
            auto level = [&](int x, int y) {
                const bool inObject = x >= left && x < left + 120 && y >= top && y < top + 120;
                return inObject ? object[std::size_t(y - top) * 120 + (x - left)] : levels[std::size_t(y) * s.pw + x];
            };
            for (int y = 0; y < s.ph; ++y)
                for (int x = 0; x < s.pw; ++x) {
                    unsigned short* p = e->m_pPreview + (std::size_t(y) * s.pw + x) * 3;
                    p[0] = p[1] = p[2] = (unsigned short)(float(8192 + 2048 * level(x, y)) * factors[i]);
                }
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    unsigned short* p = e->m_pImage + (std::size_t(y) * W + x) * 3;
                    const int px = std::min(s.pw - 1, x * s.pw / W), py = std::min(s.ph - 1, y * s.ph / H);
                    p[0] = p[1] = p[2] = (unsigned short)(float(8192 + 2048 * level(px, py)) * factors[i]);
                }
            e->m_fAvgLuminance = MP_UI_GetAverageLuminance(float(W), float(H), e->m_pImage);
            s.images.emplace_back(e->m_pImage, e->m_pImage + std::size_t(W) * H * 3);
            s.previews.emplace_back(e->m_pPreview, e->m_pPreview + std::size_t(s.pw) * s.ph * 3);
            s.series->AddBatchExposure(e);
        }
        s.series->UpdateMaster();
        MP_UI_SetPreviewScalingFactor(float(s.pw) / float(W));
        return s;
    }();
    return scene;
}

void Restore(Scene& s)
{
    for (int i = 0; i < 3; ++i) {
        CExposure* e = s.series->Exposures()[std::size_t(i)];
        std::memcpy(e->m_pImage, s.images[std::size_t(i)].data(), s.images[std::size_t(i)].size() * 2);
        std::memcpy(e->m_pPreview, s.previews[std::size_t(i)].data(), s.previews[std::size_t(i)].size() * 2);
    }
    s.series->ClearExposureMasks();
}

// Milliseconds of one call, for the ratio to the yardstick (the loops pause the clock to restore images).
template <class Run>
double TimedMs(const Run& run)
{
    const auto t0 = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void SetCounters(benchmark::State& state, double engineMs, double seriesMs)
{
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = state.iterations() > 0 ? seriesMs / double(state.iterations()) / engineMs : 0.0;
}

// Runs work(i) for each listed exposure on a thread of its own and waits: the pool's shape without the pool.
void PerExposure(const std::vector<int>& indices, const std::function<void(int)>& work)
{
    std::vector<std::thread> threads;
    for (int i : indices) threads.emplace_back(work, i);
    for (std::thread& t : threads) t.join();
}

// The engine calls of one de-ghosting run: the reference's bitmap, the two detections, the two blurs of
// each size.
double DeGhostEngineMs(Scene& s)
{
    const std::vector<CExposure*>& e = s.series->Exposures();
    std::vector<unsigned char> reference(std::size_t(s.pw) * s.ph);
    return tessaro_bench::bestOfThreeMs([&] {
        s.series->ClearExposureMasks();
        MP_CalcMTBThresholdsLocal(e[1]->m_pPreview, reference.data(), s.pw, s.ph, nullptr, nullptr);
        PerExposure({0, 2}, [&](int i) {
            MP_DeGhostDetect(s.pw, s.ph, W, H, e[std::size_t(i)]->m_pPreview, reference.data(),
                             e[std::size_t(i)]->m_pWeightMapPreview, e[std::size_t(i)]->m_pWeightMap, kSharpness);
        });
        for (bool full : {true, false}) {
            MP_Params params{};
            params.p[0][0] = CExposureSeries::DeGhostBlurKernel(full ? W : s.pw, full ? H : s.ph, kSharpness);
            params.p[1][0] = 2.0f;
            PerExposure({0, 2}, [&](int i) {
                short* map = full ? e[std::size_t(i)]->m_pWeightMap : e[std::size_t(i)]->m_pWeightMapPreview;
                MP_BlurShortBuffer(full ? W : s.pw, full ? H : s.ph, map, map, 2, 2, &params);
            });
        }
    });
}

void BM_SeriesDeGhost(benchmark::State& state)
{
    Scene& s = SharedScene();
    RuntimeState::SetPreviewMode(true);
    const double engine = DeGhostEngineMs(s);
    double series = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        s.series->ClearExposureMasks();
        state.ResumeTiming();
        series += TimedMs([&] { s.series->DeGhost(kSharpness); });
    }
    SetCounters(state, engine, series);
}
// Real time: the work runs on pool threads.
BENCHMARK(BM_SeriesDeGhost)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The engine calls of one optimisation: three measurements, the matching of each exposure, the new
// measurements and the average luminance of the exposure that changed (the middle one).
double LatitudeEngineMs(Scene& s, const float targets[3])
{
    const std::vector<CExposure*>& e = s.series->Exposures();
    return tessaro_bench::bestOfThreeMs([&] {
        Restore(s);
        float measured[3];
        for (int i = 0; i < 3; ++i)
            measured[i] = MP_GetMidtoneWeightedLuminance(float(s.pw), float(s.ph), e[std::size_t(i)]->m_pPreview);
        PerExposure({0, 1, 2}, [&](int i) {
            CExposure* x = e[std::size_t(i)];
            MP_AlignCompareScaled(W, H, s.pw, s.ph, measured[i], targets[i], x->m_pImage, nullptr, x->m_pPreview);
        });
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(
                MP_GetMidtoneWeightedLuminance(float(s.pw), float(s.ph), e[std::size_t(i)]->m_pPreview));
        benchmark::DoNotOptimize(MP_UI_GetAverageLuminance(float(W), float(H), e[1]->m_pImage));
    });
}

void BM_SeriesOptimizeLatitude(benchmark::State& state)
{
    Scene& s = SharedScene();
    Restore(s);
    float measured[3], targets[3];
    for (int i = 0; i < 3; ++i)
        measured[i] = MP_GetMidtoneWeightedLuminance(float(s.pw), float(s.ph), s.series->Exposures()[std::size_t(i)]->m_pPreview);
    const float lo = std::min({measured[0], measured[1], measured[2]}), hi = std::max({measured[0], measured[1], measured[2]});
    targets[0] = lo;
    targets[1] = lo + (hi - lo) * std::pow(0.5f, MP_UI_GetLatitudeExponent());
    targets[2] = hi;
    const double engine = LatitudeEngineMs(s, targets);
    double series = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(s);
        state.ResumeTiming();
        series += TimedMs([&] { s.series->OptimizeLatitude(); });
    }
    Restore(s);
    SetCounters(state, engine, series);
}
BENCHMARK(BM_SeriesOptimizeLatitude)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// CalcHDR in full mode with the luminance map on: the copies of both passes and the map through 32 pool
// tasks per pass, against the copies and one MP_CalcLuminanceMapRows call per pass on the calling thread.
void BM_SeriesLuminanceMap(benchmark::State& state)
{
    Scene& s = SharedScene();
    Restore(s);
    s.series->AllocateBuffers();
    const std::vector<CExposure*>& e = s.series->Exposures();
    const double engine = tessaro_bench::bestOfThreeMs([&] {
        for (bool preview : {true, false}) {
            const int w = preview ? s.pw : W, h = preview ? s.ph : H;
            unsigned short* out = preview ? s.series->m_pPreview : s.series->m_pImage;
            std::memcpy(out, preview ? e[1]->m_pPreview : e[1]->m_pImage, std::size_t(w) * h * 6);
            const unsigned short* images[3] = {preview ? e[0]->m_pPreview : e[0]->m_pImage,
                                               preview ? e[1]->m_pPreview : e[1]->m_pImage,
                                               preview ? e[2]->m_pPreview : e[2]->m_pImage};
            MP_LuminanceMapRecord record;
            record.width = w;
            record.height = h;
            record.images = images;
            record.imageCount = 3;
            record.output = out;
            MP_CalcLuminanceMapRows(&record, 0, h);
        }
    });
    MP_TestSetLuminanceMapMode(1);
    RuntimeState::SetPreviewMode(false);
    double series = 0.0;
    for (auto _ : state) series += TimedMs([&] { benchmark::DoNotOptimize(s.series->CalcHDR(true)); });
    RuntimeState::SetPreviewMode(true);
    MP_TestSetLuminanceMapMode(0);
    SetCounters(state, engine, series);
}
BENCHMARK(BM_SeriesLuminanceMap)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
