// The RAW development chain. BM_RawChainNeutral: neutral values on a 6000 x 4000 image, which is the copy from
// source to target and nothing else. BM_RawChainTypical: five typical active rows (exposure, contrast, clarity,
// vibrance, vignette) with the real operators on a 1500 x 1000 preview. BM_RawChainOverhead: ten active rows
// whose kernels do nothing, on a tiny image, so only the chain's own work counts (activity tests, the record,
// progress placement); the target is well under a millisecond per call.

#include "exposure.h"
#include "exposure_series.h"
#include "raw_chain.h"

#include "mp_state.h"
#include "operator_families.h"
#include "values/raw_module_data.h"
#include "values/raw_value_descs.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using V = SRawModuleData;

int NoKernel(const char*, int, int, unsigned short*, unsigned short*, int, int, MP_Params*, int, float, float, bool,
             bool)
{
    return 0;
}

// Every family registered, the engine started; kernels run for real until a case says otherwise. Cases leave
// a do-nothing runner behind, as the other model benchmarks expect.
void StartEngine()
{
    static bool done = false;
    if (!done) {
        MP_AddOperatorFamilyRegistrars();
        MP_UI_Init(".", 1);
        MP_UI_SetLogOutput(0);
        done = true;
    }
}

SRawModuleData Neutral()
{
    static CRawModuleValueContainer container;
    static const SRawModuleData values = BuildDefaults(container);
    return values;
}

std::vector<unsigned short> Image(int w, int h)
{
    std::vector<unsigned short> image(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
    return image;
}

// Develops a w x h image into a separate target on every iteration.
void DevelopIntoTarget(benchmark::State& state, const SRawModuleData& values, int w, int h)
{
    const std::vector<unsigned short> source = Image(w, h);
    std::vector<unsigned short> target(source.size());
    CExposureSeries series;
    for (auto _ : state) {
        series.CalcRAWAdjustOnBuffer(values, w, h, source.data(), target.data(), -1, 0.0f, 1.0f);
        benchmark::DoNotOptimize(target.data());
    }
}

void BM_RawChainNeutral(benchmark::State& state)
{
    StartEngine();
    SetModelKernelRunnerForTest(NoKernel);
    DevelopIntoTarget(state, Neutral(), 6000, 4000);
    state.SetBytesProcessed(int64_t(state.iterations()) * 6000 * 4000 * 6);
}
BENCHMARK(BM_RawChainNeutral)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawChainTypical(benchmark::State& state)
{
    StartEngine();
    SetModelKernelRunnerForTest(nullptr);
    SRawModuleData values = Neutral();
    *values.GetValue(V::eEXPOSE_EV) = 0.6f;
    *values.GetValue(V::eEXPOSE_CONTRAST) = 0.6f;
    *values.GetValue(V::eDETAIL_CLARITY) = 0.4f;
    *values.GetValue(V::eCOLOR_DYNAMIC) = 0.6f;
    *values.GetValue(V::eDISTORTION_VIGNETTE) = 0.3f;
    DevelopIntoTarget(state, values, 1500, 1000);
    SetModelKernelRunnerForTest(NoKernel);
}
BENCHMARK(BM_RawChainTypical)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawChainOverhead(benchmark::State& state)
{
    StartEngine();
    SetModelKernelRunnerForTest(NoKernel);
    std::vector<unsigned short> image = Image(4, 4);
    CExposureSeries series;
    SRawModuleData values = Neutral();
    for (V::EValueFloat e : {V::eEXPOSE_EV, V::eEXPOSE_CONTRAST, V::eDETAIL_CLARITY, V::eCOLOR_DYNAMIC,
                             V::eDISTORTION_VIGNETTE, V::eDENOISE_NOISE, V::eCOLOR_HUE, V::eFX_GRAIN, V::eFX_ND_TOP,
                             V::eDISTORTION_ROTATE})
        *values.GetValue(e) = 0.6f;
    for (auto _ : state) {
        series.CalcRAWAdjustOnBuffer(values, 4, 4, image.data(), image.data(), -1, 0.0f, 1.0f);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_RawChainOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
