#pragma once

// What the effects family's benchmark files share: the two image sizes, the engine's thread set-up with the
// synthetic textures the operators read, the images, a record, the copy yardstick and the driver runner.

#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace effects_bench {

struct Size {
    int width, height;
    float psf;
};
constexpr Size kSizes[2] = {{6000, 4000, 1.0f}, {1224, 816, 0.204f}};

inline void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
    // The pictures the operators read, made in code (the program's texture set is not loaded here): the moon's
    // in slot 1, a fog structure in slot 520, both 8-bit RGB.
    for (unsigned slot : {1u, 520u}) {
        if (MP_GetTextureData(slot)) continue;
        MP_AllocTexture(slot, 512, 512, 3, 0);
        if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(slot)))
            for (std::size_t i = 0; i < std::size_t(512) * 512 * 3; ++i)
                t[i] = static_cast<unsigned char>(160 + ((i * 2654435761u) >> 27));
    }
}

struct Images {
    int width, height;
    std::vector<unsigned short> src, dst, effect;
    explicit Images(const Size& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size()),
          effect(src.size())
    {
        // A sky-blue upper half over a darker ground, with some texture, so the sky weights vary.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
                const unsigned n = unsigned((i * 2654435761u) >> 20) & 0xFFF;
                const bool sky = y < height / 2;
                src[i] = static_cast<unsigned short>((sky ? 13000 : 9000) + n);
                src[i + 1] = static_cast<unsigned short>((sky ? 19600 : 12000) + n);
                src[i + 2] = static_cast<unsigned short>((sky ? 32700 : 8000) + n);
                effect[i] = effect[i + 1] = effect[i + 2] = static_cast<unsigned short>((i * 40503u) >> 3);
            }
        dst = src;
    }
};

inline Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(kSizes[sizeIndex]);
    return *img[sizeIndex];
}

inline std::unique_ptr<MP_Params> record(int sizeIndex, int comboRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = kSizes[sizeIndex].psf;
    p->p[comboRow][1] = 100.0f;
    return p;
}

inline void finish(benchmark::State& state, const Images& img)
{
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

inline double copyMs(Images& img)
{
    return tessaro_bench::rowPassCopyMs(img.src.data(), img.dst.data(), img.width, img.height, MP_FrameThreadCount());
}

inline double driverMs(MP_DriverFn driver, const MP_Params& params, Images& img)
{
    return tessaro_bench::bestOfThreeMs([&] {
        MP_Params p = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    });
}

inline void runDriver(benchmark::State& state, MP_DriverFn driver, const MP_Params& params, Images& img)
{
    driverMs(driver, params, img);   // untimed first runs: tables, scratch and pages in place
    state.counters["x_copy"] = driverMs(driver, params, img) / copyMs(img);
    for (auto _ : state) {
        MP_Params p = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
        benchmark::ClobberMemory();
    }
    finish(state, img);
}

inline void Args(benchmark::internal::Benchmark* b)
{
    for (int size : {0, 1})
        for (int threads : {1, 2, 4, 0}) b->Args({size, threads});
    b->ArgNames({"image", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}   // namespace effects_bench
