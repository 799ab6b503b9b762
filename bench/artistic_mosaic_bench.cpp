// The mosaics, the flag and motif overlays and the warp on the 24-megapixel image (6000 x 4000) and its
// 1-megapixel preview (1224 x 816), at 1 thread and all threads:
//   photo mosaic at the defaults and at     within 2x of brute-force cv::matchTemplate (TM_SQDIFF) of every tile
//     "Feinheit" 1, "Ausschnitte" 1         of the library over the same cell grid ("x_opencv", one thread
//     (2000 tiles)                           each); the early drop should win
//   theme mosaic at the defaults            reported
//   flags, motifs                           within 2x of cv::resize of the texture to the picture plus
//                                           cv::addWeighted (flags) or cv::multiply (motifs) ("x_opencv")
//   warp at "Länge" 0.1, 0.5, 1             all threads at least 0.7 T times faster than 1 thread (compare the
//                                           two thread rows); cv::remap with a precomputed map beside it
//                                           ("remap_ms", no target: up to 500 scattered samples per pixel)
//   warp on PoCL's CPU device               beside the CPU driver at the same thread count ("cpu_ms")
// Ratios are best of three in the same process, after one untimed run. Every case reports megapixels per
// second ("MP/s"). Real time: the work runs on pool threads.

#include "artistic.h"
#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "opencl_manager.h"
#include "record_completion.h"
#include "texture_drawing.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Size = tessaro_bench::ImageSize;

void useThreads(int threads)
{
    tessaro_bench::useThreads(threads);
    MP_FrameSetThreadCount(threads);
}

// A picture with structure at several scales, so the matcher and the rays have something to choose from.
struct Images {
    int width, height;
    std::vector<unsigned short> src, dst;
    explicit Images(const Size& s)
        : width(s.width), height(s.height), src(std::size_t(s.width) * s.height * 3), dst(src.size())
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned short* p = &src[(std::size_t(y) * width + x) * 3];
                const unsigned noise = unsigned(x * 2654435761u ^ y * 40503u) >> 20;
                p[0] = static_cast<unsigned short>(8000 + (x * 40000 / width) + noise);
                p[1] = static_cast<unsigned short>(12000 + (y * 35000 / height) + noise);
                p[2] = static_cast<unsigned short>(((x / 97 + y / 61) % 2 ? 45000 : 15000) + noise);
            }
    }
};

Images& images(int sizeIndex)
{
    static std::unique_ptr<Images> img[2];
    if (!img[sizeIndex]) img[sizeIndex] = std::make_unique<Images>(tessaro_bench::kImageSizes[sizeIndex]);
    return *img[sizeIndex];
}

std::unique_ptr<MP_Params> record(int comboRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->loopstep = 1;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->p[comboRow][1] = 100.0f;
    return p;
}

void finish(benchmark::State& state, const Images& img)
{
    const double mp = double(img.width) * img.height / 1.0e6;
    state.counters["MP/s"] = benchmark::Counter(mp * double(state.iterations()), benchmark::Counter::kIsRate);
}

void timeDriver(benchmark::State& state, MP_DriverFn driver, const MP_Params& params, Images& img)
{
    auto once = [&] {
        MP_Params p = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    };
    once();
    tessaro_bench::timeRuns(state, once);
    finish(state, img);
}

double driverMs(MP_DriverFn driver, const MP_Params& params, Images& img)
{
    return tessaro_bench::bestOfThreeMs([&] {
        MP_Params p = params;
        driver(img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &p);
    });
}

// ---- Mosaics ---------------------------------------------------------------------------------------------------

// Arguments: size, threads, "Feinheit" and "Ausschnitte" in percent.
void BM_PhotoMosaic(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = record(3);
    p->p[0][0] = float(state.range(2)) * 0.01f;
    p->p[1][0] = float(state.range(3)) * 0.01f;
    p->p[2][0] = 0.5f;
#ifdef TESSARO_HAVE_OPENCV
    {
        // The same library and cell grid, every tile compared by cv::matchTemplate at every cell.
        const MP_MosaicLayout L = MP_FotoMosaikLayout(p.get(), img.width, img.height);
        const int tw = L.tileWidth, th = L.tileHeight;
        std::vector<unsigned short> library(std::size_t(tw) * th * 3 * MP_MOSAIC_PHOTO_TILES), scratch(std::size_t(tw) * th * 3);
        const int n = MP_FotoMosaikLibrary(img.src.data(), img.width, img.height, L.cutouts, tw, th, scratch.data(),
                                           library.data());
        const cv::Mat picture(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat picture32;
        picture.convertTo(picture32, CV_32FC3);
        std::vector<cv::Mat> tiles;
        for (int i = 0; i < n; ++i) {
            cv::Mat t(th, tw, CV_16UC3, library.data() + std::size_t(i) * tw * th * 3), t32;
            t.convertTo(t32, CV_32FC3);
            tiles.push_back(t32);
        }
        const double opencv = tessaro_bench::bestOfThreeMs([&] {
            cv::Mat score;
            for (int y = 0; y + th <= img.height; y += th)
                for (int x = 0; x + tw <= img.width; x += tw) {
                    const cv::Mat cell = picture32(cv::Rect(x, y, tw, th));
                    for (const cv::Mat& t : tiles) cv::matchTemplate(cell, t, score, cv::TM_SQDIFF);
                }
        });
        state.counters["x_opencv"] = driverMs(MP_MT_calcPixelFotoMosaik, *p, img) / opencv;
    }
#endif
    timeDriver(state, MP_MT_calcPixelFotoMosaik, *p, img);
}

void ensureTheme()
{
    if (MP_GetTextureBytesPerPixel(540) == 6) return;
    for (const texturegen::TextureRecipe& r : texturegen::textureList()) {
        if (std::strcmp(r.fileName, "2d_theme01.dat") != 0) continue;
        const texturegen::Pixels px = texturegen::render(r);
        MP_AllocTexture(540, r.width, r.height, 6, 0);
        if (void* data = MP_GetTextureData(540)) std::memcpy(data, px.data(), px.size() * sizeof(px[0]));
    }
}

void BM_ThemeMosaic(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    ensureTheme();
    Images& img = images(int(state.range(0)));
    auto p = record(3);
    p->p[1][0] = 0.75f;
    p->p[2][0] = 0.5f;
    timeDriver(state, MP_MT_calcPixelThemeMosaik, *p, img);
}

// ---- Overlays --------------------------------------------------------------------------------------------------

void ensureOverlay(unsigned slot, int w, int h)
{
    if (MP_GetTextureBytesPerPixel(slot) == 3) return;
    MP_AllocTexture(slot, w, h, 3, 0);
    if (auto* t = static_cast<unsigned char*>(MP_GetTextureData(slot)))
        for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i) t[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
}

// Arguments: size, threads, 0 flags / 1 motif.
void BM_Overlay(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    const bool motif = state.range(2) != 0;
    const unsigned slot = motif ? 420 : 360;
    ensureOverlay(slot, 512, 384);
    Images& img = images(int(state.range(0)));
    auto p = record(2);
    p->p[1][0] = 0.25f;
    const MP_DriverFn driver = motif ? MP_MT_calcPixelMotiv : MP_MT_calcPixelFlags;
#ifdef TESSARO_HAVE_OPENCV
    {
        const cv::Mat texture(384, 512, CV_8UC3, MP_GetTextureData(slot));
        const cv::Mat picture(img.height, img.width, CV_16UC3, img.src.data());
        const double opencv = tessaro_bench::bestOfThreeMs([&] {
            cv::Mat big, big16, out;
            cv::resize(texture, big, cv::Size(img.width, img.height), 0, 0, cv::INTER_LINEAR);
            big.convertTo(big16, CV_16UC3, 256.0);
            if (motif)
                cv::multiply(picture, big16, out, 0.25 / 65535.0);
            else
                cv::addWeighted(big16, 0.25, picture, 0.75, 0.0, out);
        });
        state.counters["x_opencv"] = driverMs(driver, *p, img) / opencv;
    }
#endif
    timeDriver(state, driver, *p, img);
}

// ---- Warp ------------------------------------------------------------------------------------------------------

std::unique_ptr<MP_Params> warpRecord(float length, const Images& img)
{
    auto p = record(4);
    p->p[0][0] = length;
    p->p[1][0] = 0.8f;
    p->p[2][0] = 0.5f;
    p->p[2][1] = 0.5f;
    for (int i = 0; i < 6; ++i) p->p[3][2 * i] = 0.2f * float(i), p->p[3][2 * i + 1] = 1.0f;
    MP_completeKernelParams("MP_calcPixelWarp", img.width, img.height, p.get(), nullptr);
    return p;
}

// Arguments: size, threads, "Länge" in percent.
void BM_Warp(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    Images& img = images(int(state.range(0)));
    auto p = warpRecord(float(state.range(2)) * 0.01f, img);
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat mapX(img.height, img.width, CV_32FC1), mapY(img.height, img.width, CV_32FC1);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                mapX.at<float>(y, x) = 0.5f * float(img.width) + (float(x) - 0.5f * float(img.width)) * 0.9f;
                mapY.at<float>(y, x) = 0.5f * float(img.height) + (float(y) - 0.5f * float(img.height)) * 0.9f;
            }
        const cv::Mat picture(img.height, img.width, CV_16UC3, img.src.data());
        state.counters["remap_ms"] = tessaro_bench::bestOfThreeMs([&] {
            cv::Mat out;
            cv::remap(picture, out, mapX, mapY, cv::INTER_LINEAR);
        });
    }
#endif
    timeDriver(state, MP_MT_calcPixelWarp, *p, img);
}

// The warp kernel on PoCL's CPU device; the CPU driver at the same thread count beside it.
void BM_WarpDevice(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(0));
    OpenCLManager* cl = tessaro_bench::poclProgramOrSkip(state);
    if (!cl) return;
    Images& img = images(int(state.range(0)));
    auto p = warpRecord(float(state.range(1)) * 0.01f, img);
    auto device = [&] {
        MP_Params q = *p;
        cl->runKernel("MP_calcPixelWarp", img.width, img.height, img.src.data(), img.dst.data(), 6, 6, &q, -1, 0.0f,
                      0.0f, true, true);
    };
    device();
    state.counters["cpu_ms"] = driverMs(MP_MT_calcPixelWarp, *p, img);
    tessaro_bench::timeRuns(state, device);
    finish(state, img);
}

void mosaicCases(benchmark::internal::Benchmark* b)
{
    for (int s : {0, 1})
        for (int t : {1, 0}) {
            b->Args({s, t, 75, 56});    // the defaults
            b->Args({s, t, 100, 100});  // the smallest tiles and 2000 of them
        }
}

void sizesAndThreads(benchmark::internal::Benchmark* b)
{
    for (int s : {0, 1})
        for (int t : {1, 0}) b->Args({s, t});
}

void overlayCases(benchmark::internal::Benchmark* b)
{
    for (int s : {0, 1})
        for (int t : {1, 0})
            for (int motif : {0, 1}) b->Args({s, t, motif});
}

void warpCases(benchmark::internal::Benchmark* b)
{
    for (int s : {0, 1})
        for (int t : {1, 0})
            for (int length : {10, 50, 100}) b->Args({s, t, length});
}

void warpDeviceCases(benchmark::internal::Benchmark* b)
{
    for (int s : {0, 1})
        for (int length : {10, 50, 100}) b->Args({s, length});
}

BENCHMARK(BM_PhotoMosaic)->Apply(mosaicCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeMosaic)->Apply(sizesAndThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay)->Apply(overlayCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Warp)->Apply(warpCases)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarpDevice)->Apply(warpDeviceCases)->UseRealTime()->Unit(benchmark::kMillisecond);

}   // namespace
