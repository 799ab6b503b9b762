// Time of day, season and flash on the 24-megapixel image (6000 x 4000, previewscalingfactor 1.0) and its
// 1-megapixel preview (1224 x 816, factor 0.204) at their operator-list defaults, threads 1 and all, each against
// a reference measured in the same process just before the case (best of three):
//   - time of day: counter "x memcpy" against a memcpy of the image (a bandwidth-bound map; target 3);
//   - season: counter "x parts" against its three operators run alone plus a copy of the image (target 1.2);
//   - flash's two additions: counter "x memcpy" per addition (target 2); the aura blur: counter "x opencv"
//     against cv::blur with the same box on CV_32FC3, five passes, when OpenCV is found (target 1.5);
//   - the streak painter's worst case ("Breite", "Energie" and "Teilung" 1, the diagonal): discs per second,
//     no target.
// Flash prints its phase timing lines on every run.
//
// Last argument: threads (0 = all). One untimed run comes first. Real time: the work runs on pool threads.

#include "daylight_flash.h"

#include "blur_family.h"
#include "dispatch.h"
#include "driver_frame.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "operator_families.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tessaro_bench::threadsFor;

constexpr auto useThreads = tessaro_bench::useAllFamilyThreads;   // season chains the tonal and curve families

using tessaro_bench::Images;

// A smooth colour field with fine noise: every value of the tables is met somewhere.
void fill(Images& img)
{
    img.spare.resize(img.src.size());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * img.width + x);
            const unsigned noise = unsigned(i * 2654435761u >> 20) & 0x3FF;
            img.src[i] = static_cast<unsigned short>(8000 + 40000 * x / img.width + noise);
            img.src[i + 1] = static_cast<unsigned short>(6000 + 45000 * y / img.height + noise);
            img.src[i + 2] = static_cast<unsigned short>(30000 - 20000 * x / img.width + noise);
        }
}

Images& images(int sizeIndex) { return tessaro_bench::images(sizeIndex, fill); }

std::unique_ptr<MP_Params> baseRecord(int sizeIndex, int comboRow)
{
    auto p = tessaro_bench::baseRecord(tessaro_bench::kImageSizes[sizeIndex].psf);
    p->unit_kernel_multiplier = 0.5f;
    p->p[comboRow][1] = 100.0f;
    return p;
}

std::unique_ptr<MP_Params> daytimeRecord(int sizeIndex)
{
    auto p = baseRecord(sizeIndex, 2);
    p->p[0][0] = 0.65f;
    tessaro_bench::setFlatCurve(p->p[1]);
    return p;
}

std::unique_ptr<MP_Params> seasonRecord(int sizeIndex)
{
    auto p = baseRecord(sizeIndex, 1);
    p->p[0][0] = 0.5f;
    return p;
}

std::unique_ptr<MP_Params> flashRecord(int sizeIndex)
{
    auto p = baseRecord(sizeIndex, 8);
    const float rows[] = {0.25f, 0.75f, 0.20f, 0.5f, 0.5f, 0.0f};
    for (int k = 0; k < 6; ++k) p->p[k][0] = rows[k];
    const float line[4] = {0.5f, 0.10f, 0.5f, 0.80f};
    std::memcpy(p->p[6], line, sizeof line);
    p->p[7][2] = 0.31f;
    p->p[7][3] = 0.31f;
    p->p[7][4] = 0.35f;
    return p;
}

int runDriver(MP_DriverFn driver, const MP_Params& record, Images& img)
{
    auto copy = std::make_unique<MP_Params>(record);
    return driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, copy.get());
}

double memcpyMs(Images& img)
{
    return tessaro_bench::bestOfThreeMs([&] { std::memcpy(img.spare.data(), img.src.data(), img.bytes()); });
}

void megapixels(benchmark::State& state, const Images& img)
{
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Daytime(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = daytimeRecord(sizeIndex);
    auto run = [&] { runDriver(MP_MT_calcPixelDaytime, *p, img); };
    const double reference = memcpyMs(img);
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    megapixels(state, img);
    state.counters["x memcpy"] = tessaro_bench::bestOfThreeMs(run) / reference;
}

void BM_Yeartime(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = seasonRecord(sizeIndex);
    auto run = [&] { runDriver(MP_MT_calcPixelYeartime, *p, img); };
    // The three operators alone with the records the season hands them, and the copy it ends with.
    const MP_SeasonValues v = MP_SeasonValuesOf(0.5f);
    auto palette = seasonRecord(sizeIndex), temperature = seasonRecord(sizeIndex), light = seasonRecord(sizeIndex);
    for (int k = 0; k < 8; ++k) palette->p[k][0] = v.value[k];
    palette->p[8][1] = 100.0f;
    temperature->p[0][0] = v.value[8];
    for (int i = 0; i < 6; ++i) {
        temperature->p[1][2 * i] = 0.2f * float(i);
        temperature->p[1][2 * i + 1] = 1.0f;
    }
    temperature->p[2][1] = 100.0f;
    light->p[0][0] = 1.0f;
    light->p[2][0] = v.value[9];
    light->p[3][0] = 0.5f;
    light->p[4][1] = 100.0f;
    const double reference = tessaro_bench::bestOfThreeMs([&] {
        auto a = std::make_unique<MP_Params>(*palette), b = std::make_unique<MP_Params>(*temperature),
             c = std::make_unique<MP_Params>(*light);
        MP_GetDriver("MP_calcPixelColorPalette")(img.width, img.height, img.src.data(), img.spare.data(), 6, 6, a.get());
        MP_GetDriver("MP_calcPixelColorTemperature")(img.width, img.height, img.spare.data(), img.spare.data(), 6, 6,
                                                     b.get());
        MP_GetDriver("MP_calcPixelLightShadow")(img.width, img.height, img.spare.data(), img.spare.data(), 6, 6,
                                                c.get());
        std::memcpy(img.dst.data(), img.spare.data(), img.bytes());
    });
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    megapixels(state, img);
    state.counters["x parts"] = tessaro_bench::bestOfThreeMs(run) / reference;
}

void BM_Flash(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = flashRecord(sizeIndex);
    auto run = [&] { runDriver(MP_MT_calcPixelFlash, *p, img); };
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    megapixels(state, img);
}

// The two additions of a flash run alone: source plus the buffer into the intermediate image, then the
// intermediate image plus 16 a times the buffer in place.
void BM_FlashAdditions(benchmark::State& state)
{
    useThreads(threadsFor(state.range(1)));
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = flashRecord(sizeIndex);
    std::vector<float> buffer(img.src.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = float(i % 977) * 1.0e-5f;
    MP_DaylightContext c;
    c.width = img.width;
    c.height = img.height;
    c.floatBuffer = buffer.data();
    TaskFuncParams storage{};
    const TaskFuncParams block = MP_FrameBlock(&storage, &c, p.get());
    auto first = [&] {
        c.scale = 1.0f;
        c.sourcePixels = img.src.data();
        c.imagePixels = img.spare.data();
        MP_FrameRunBandPasses(MP_MT_AddFloatBufferSlice, block, img.height, MP_ProgressCadence::None);
    };
    auto second = [&] {
        c.scale = 8.0f;
        c.sourcePixels = img.spare.data();
        c.imagePixels = img.spare.data();
        MP_FrameRunBandPasses(MP_MT_AddFloatBufferSlice, block, img.height, MP_ProgressCadence::None);
    };
    const double reference = memcpyMs(img);
    first();   // untimed
    second();
    for (auto _ : state) {
        first();
        second();
        benchmark::ClobberMemory();
    }
    megapixels(state, img);
    state.counters["first x memcpy"] = tessaro_bench::bestOfThreeMs(first) / reference;
    state.counters["second x memcpy"] = tessaro_bench::bestOfThreeMs(second) / reference;
}

// The aura blur of the default record ("Aura" 0.5) in place on the float buffer.
void BM_FlashAuraBlur(benchmark::State& state)
{
    const int threads = threadsFor(state.range(1));
    useThreads(threads);
    const int sizeIndex = int(state.range(0));
    Images& img = images(sizeIndex);
    const auto p = flashRecord(sizeIndex);
    const int ra = MP_FlashValuesOf(p.get(), img.width, img.height).auraRadius;
    std::vector<float> buffer(img.src.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = float(i % 977) * 1.0e-5f;
    auto run = [&] { MP_MT_BlurFloatBuffer(ra, 5, img.width, img.height, buffer.data(), buffer.data(), 12, 12); };
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    const int r = std::min(ra / 5, img.width - 1);
    cv::Mat plane(img.height, img.width, CV_32FC3, buffer.data());
    const double theirs = tessaro_bench::bestOfThreeMs([&] {
        for (int i = 0; i < 5; ++i)
            cv::blur(plane, plane, cv::Size(2 * r + 1, 2 * r + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    });
#endif
    run();   // untimed
    tessaro_bench::timeRuns(state, run);
    megapixels(state, img);
#ifdef TESSARO_HAVE_OPENCV
    if (theirs > 0.0) state.counters["x opencv"] = tessaro_bench::bestOfThreeMs(run) / theirs;
#endif
}

// The streak painter alone in its worst case: full width, energy and branching along the diagonal.
void BM_FlashStreakWorstCase(benchmark::State& state)
{
    useThreads(1);   // the painter runs on the driver's thread
    const int sizeIndex = int(state.range(0));
    const tessaro_bench::ImageSize& size = tessaro_bench::kImageSizes[sizeIndex];
    auto p = flashRecord(sizeIndex);
    p->p[0][0] = 1.0f;
    p->p[1][0] = 1.0f;
    p->p[2][0] = 1.0f;
    const float diagonal[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::memcpy(p->p[6], diagonal, sizeof diagonal);
    const MP_FlashValues v = MP_FlashValuesOf(p.get(), size.width, size.height);
    std::vector<float> buffer(std::size_t(size.width) * size.height * 3);
    const float psf = size.psf, s = std::sqrt(psf);
    const float dx = (v.line[2] - v.line[0]) * float(size.width), dy = (v.line[3] - v.line[1]) * float(size.height);
    const float d = std::sqrt(dx * dx + dy * dy);
    auto run = [&] {
        MP_SetRandomSeed(305419896);
        MP_calcFlashStreak(buffer.data(), 1, v.dyn, psf * v.radiusFactor, v.energy, 0.5f / d, 0.0f,
                           std::pow(v.branching, 1.5f) * 0.00007f, s * v.line[0] * float(size.width),
                           s * v.line[1] * float(size.height), s * dx / (std::sqrt(2.0f) * d),
                           s * dy / (std::sqrt(2.0f) * d), v.colour[0], v.colour[1], v.colour[2], size.width,
                           size.height, p.get());
    };
    long long discs = 0;
    MP_FlashSetTrace({{}, [&](long long, long long, float, float) { ++discs; }});
    run();   // untimed, counting the discs
    MP_FlashSetTrace({});
    tessaro_bench::timeRuns(state, run);
    state.counters["discs"] = double(discs);
    state.counters["discs/s"] = benchmark::Counter(double(discs) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 0}) b->Args({size, threads});
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

}   // namespace

BENCHMARK(BM_Daytime)->Apply(sizesAndThreads);
BENCHMARK(BM_Yeartime)->Apply(sizesAndThreads);
BENCHMARK(BM_Flash)->Apply(sizesAndThreads);
BENCHMARK(BM_FlashAdditions)->Apply(sizesAndThreads);
BENCHMARK(BM_FlashAuraBlur)->Apply(sizesAndThreads);
BENCHMARK(BM_FlashStreakWorstCase)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
