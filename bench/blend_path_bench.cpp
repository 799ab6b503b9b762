// The point operators of the tonal and colour families on a 6000 x 4000 RGB48 image (24 megapixels) of
// natural-looking content, each in three forms:
//   plain            the record's defaults at opacity 100 %: counter "x copy", the time over a copy of the
//                    image with the same threads (aim: at most 4)
//   opacity50        opacity 50 %, no geometry set: counter "x plain", the time over the plain form's
//                    (aim: at most 1.3)
//   soft_geometry    one soft ellipse, opacity 100 %: counter "x plain" (aim: at most 2)
// The yardsticks (the copy, the plain form) are measured in the same process just before the case, best
// of three, so a busy machine moves both sides alike.
//
// Last argument: threads (0 = all: QThread::idealThreadCount()). Real time: the work runs on pool threads.

#include "mp_params.h"
#include "mp_state.h"
#include "tonal/bw_point.h"
#include "tonal/channel_transform.h"
#include "tonal/colour_ops.h"
#include "tonal/exposure_value.h"
#include "tonal/light_shadow.h"
#include "tonal/tint_redeye.h"

#include <QtConcurrent/QtConcurrentMap>
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

using Driver = int (*)(int, int, unsigned short*, unsigned short*, int, int, MP_Params*);

struct Images {
    std::vector<unsigned short> src, dst;
    Images() : src(std::size_t(kWidth) * kHeight * 3), dst(src.size())
    {
        for (int y = 0; y < kHeight; ++y) {
            const double fy = double(y) / kHeight;
            for (int x = 0; x < kWidth; ++x) {
                const double fx = double(x) / kWidth;
                const double texture = 0.04 * std::sin(x * 0.37 + y * 0.11) * std::sin(y * 0.23);
                double v[3];
                if (fy < 0.35) {   // sky
                    v[0] = 0.35 + 0.4 * fy, v[1] = 0.55 + 0.4 * fy, v[2] = 0.9;
                } else {           // land
                    v[0] = 0.35 + 0.25 * std::sin(fx * 7.0 + fy * 3.0);
                    v[1] = 0.45 + 0.2 * std::cos(fx * 5.0 - fy * 4.0);
                    v[2] = 0.2 + 0.1 * std::sin(fx * 11.0);
                }
                unsigned short* p = &src[(std::size_t(y) * kWidth + x) * 3];
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<unsigned short>(std::fmin(1.0, std::fmax(0.0, v[k] + texture)) * 65535.0);
            }
        }
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(unsigned short));
    }
};

Images& images()
{
    static Images img;
    return img;
}


// The image copied in one band per thread.
void copyImage(int threads)
{
    Images& img = images();
    std::vector<int> bands(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) bands[static_cast<std::size_t>(i)] = i;
    const std::size_t total = img.src.size();
    QtConcurrent::blockingMap(bands, [&](int band) {
        const std::size_t begin = total * std::size_t(band) / std::size_t(threads);
        const std::size_t end = total * std::size_t(band + 1) / std::size_t(threads);
        std::memcpy(img.dst.data() + begin, img.src.data() + begin, (end - begin) * sizeof(unsigned short));
    });
}

struct Operator {
    Driver driver;
    int comboRow;
    void (*setUp)(MP_Params&);
};

void flatCurve(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = 1.0f;
    }
}

const Operator kGreyscale{MP_MT_calcPixelGreyscale, 6, [](MP_Params& p) {
                              for (int k = 0; k < 6; ++k) p.p[k][0] = 0.5f;
                          }};
const Operator kFilter{MP_MT_calcPixelColorFilter, 3, [](MP_Params& p) { p.p[1][0] = 0.30f; }};
const Operator kIntensity{MP_MT_calcPixelColorIntensity, 2, [](MP_Params& p) {
                              p.p[0][0] = 0.5625f;
                              flatCurve(p, 1);
                          }};
const Operator kTint{MP_MT_calcPixelColorTint, 2, [](MP_Params& p) {
                         p.p[0][0] = 0.1f;
                         flatCurve(p, 1);
                     }};
const Operator kRedEyes{MP_MT_calcPixelRedEyes, 1, [](MP_Params& p) { p.p[0][0] = 0.5f; }};
const Operator kLightShadow{MP_MT_calcPixelLightShadow, 4, [](MP_Params& p) {
                                const float s[4] = {0.8f, 0.2f, 0.6f, 0.4f};
                                for (int k = 0; k < 4; ++k) p.p[k][0] = s[k];
                            }};
const Operator kExposure{MP_MT_calcPixelExposureValue, 2, [](MP_Params& p) {
                             p.p[0][0] = 0.3f;
                             p.p[1][0] = 0.5f;
                         }};
const Operator kWeighedRGB{MP_MT_calcPixelWeighedRGB, 3, [](MP_Params& p) {
                               for (int k = 0; k < 3; ++k) p.p[k][0] = 0.05f;
                           }};
const Operator kManualBW{MP_MT_calcPixelmanualbwpoint, 2, [](MP_Params& p) {
                             p.p[0][0] = 0.1f;
                             p.p[1][0] = 0.9f;
                         }};

enum class Form { Plain, Opacity50, SoftGeometry };

MP_Params recordFor(const Operator& op, Form form)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.loopstep = 1;
    p.previewscalingfactor = 1.0f;
    p.lumr = 0.3333f;
    p.lumg = 0.3334f;
    p.lumb = 0.3333f;
    op.setUp(p);
    p.p[op.comboRow][1] = form == Form::Opacity50 ? 50.0f : 100.0f;
    if (form == Form::SoftGeometry) {
        const float set[8] = {1.0f, 0.3f, 0.35f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f};   // hardness 0: softest edge
        std::memcpy(&p.p[op.comboRow + 1][0], set, sizeof set);
    }
    return p;
}

void runOnce(const Operator& op, const MP_Params& record)
{
    Images& img = images();
    MP_Params p = record;   // the drivers write the geometry bookkeeping
    op.driver(kWidth, kHeight, img.src.data(), img.dst.data(), 6, 6, &p);
}

void BM_PointOperator(benchmark::State& state, const Operator* op, Form form)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    tessaro_bench::useThreads(threads);
    images();
    const MP_Params record = recordFor(*op, form);
    const MP_Params plain = recordFor(*op, Form::Plain);
    const double yardstick = form == Form::Plain ? tessaro_bench::bestOfThreeMs([&] { copyImage(threads); })
                                                 : tessaro_bench::bestOfThreeMs([&] { runOnce(*op, plain); });
    // One run before the timed ones: what a run obtains once per size (the engine's kept blocks, its scratch
    // block, their first-touch page faults) is not what a recalculation costs. A case that times a single
    // iteration would otherwise report that first run alone.
    runOnce(*op, record);
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        runOnce(*op, record);
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters[form == Form::Plain ? "x copy" : "x plain"] = total / double(state.iterations()) / yardstick;
    state.counters["threads"] = double(threads);
}

#define TESSARO_POINT_BENCH(name, op)                                                                       \
    BENCHMARK_CAPTURE(BM_PointOperator, name##_plain, &op, Form::Plain)                                     \
        ->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);                                     \
    BENCHMARK_CAPTURE(BM_PointOperator, name##_opacity50, &op, Form::Opacity50)                             \
        ->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);                                     \
    BENCHMARK_CAPTURE(BM_PointOperator, name##_soft_geometry, &op, Form::SoftGeometry)                      \
        ->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)

TESSARO_POINT_BENCH(greyscale, kGreyscale);
TESSARO_POINT_BENCH(colour_filter, kFilter);
TESSARO_POINT_BENCH(colour_intensity, kIntensity);
TESSARO_POINT_BENCH(tint, kTint);
TESSARO_POINT_BENCH(red_eyes, kRedEyes);
TESSARO_POINT_BENCH(light_shadow, kLightShadow);
TESSARO_POINT_BENCH(exposure_value, kExposure);
TESSARO_POINT_BENCH(weighed_rgb, kWeighedRGB);
TESSARO_POINT_BENCH(manual_bw_point, kManualBW);

#undef TESSARO_POINT_BENCH

}   // namespace
