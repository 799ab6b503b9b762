// The structure overlays on the 24-megapixel image (6000 x 4000) and its 1-megapixel preview (1224 x 816), at
// 1, 2, 4 threads and all cores, each at its list defaults with a picture of the shipped size in its first slot:
//   tone and light        within 3x of cv::remap (CV_16UC3, INTER_LINEAR) plus cv::cvtColor to HSV and back on
//                         a CV_32FC3 copy ("x_remap_hsv", with OpenCV only)
//   double exposure, film frame, projection, vignette
//                         within 2x of cv::remap of the image ("x_remap", with OpenCV only) and within 4x of a
//                         row-pass copy of the image ("x_copy")
//   dust, "Dichte" and "Größe" 1   128 large specks: reported; target within 2x of the copy ("x_copy")
//   1 MP preview          each case's time within 2x of its 24 MP time / 24 (compare the size rows)
// Ratios are best of three in the same process, after one untimed run. Real time: the work runs on pool threads.

#include "driver_frame.h"
#include "mp_params.h"
#include "mp_state.h"
#include "structure_overlay.h"
#include "structure_tone_dust_light.h"

#include "effects_bench_support.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace effects_bench;

// The overlays' pictures made in code, at the sizes the program's texture set has: RGB48 for the tone, dust
// and light, 8-bit RGB for the others. The dust picture has specks in part of every tile.
void ensurePictures()
{
    struct Slot {
        unsigned slot;
        int side;
        int bytesPerPixel;
    };
    const Slot slots[] = {{140, 128, 6}, {61, 512, 6}, {110, 256, 6}, {280, 384, 3},
                          {300, 512, 3}, {340, 1024, 3}, {240, 160, 3}};
    for (const Slot& s : slots) {
        if (MP_GetTextureData(s.slot)) continue;
        MP_AllocTexture(s.slot, s.side, s.side, s.bytesPerPixel, 0);
        auto* t = static_cast<unsigned char*>(MP_GetTextureData(s.slot));
        if (!t) continue;
        const std::size_t bytes = std::size_t(s.side) * std::size_t(s.side) * std::size_t(s.bytesPerPixel);
        for (std::size_t i = 0; i < bytes; ++i) t[i] = static_cast<unsigned char>(96 + ((i * 2654435761u) >> 26));
        if (s.slot == 61) {
            // A round speck of green 20000 in the middle of every 128 x 128 tile, no dust elsewhere.
            auto* g = reinterpret_cast<unsigned short*>(t);
            for (int y = 0; y < s.side; ++y)
                for (int x = 0; x < s.side; ++x) {
                    const int dx = x % 128 - 64, dy = y % 128 - 64;
                    g[(std::size_t(y) * std::size_t(s.side) + std::size_t(x)) * 3 + 1] =
                        dx * dx + dy * dy < 1600 ? 20000 : 65535;
                }
        }
    }
}

void setFlatCurve(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = 1.0f;
    }
}

// The list defaults of each overlay.
std::unique_ptr<MP_Params> toneRecord(int s)
{
    auto p = record(s, 8);
    const float sliders[7] = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = sliders[k];
    setFlatCurve(*p, 7);
    return p;
}
std::unique_ptr<MP_Params> lightRecord(int s)
{
    auto p = record(s, 6);
    const float sliders[4] = {0.0f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = sliders[k];
    p->p[4][0] = p->p[4][1] = 0.5f;
    setFlatCurve(*p, 5);
    return p;
}
std::unique_ptr<MP_Params> dustRecord(int s)
{
    auto p = record(s, 6);
    const float sliders[5] = {0.0f, 1.0f, 1.0f, 0.9f, 0.5f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = sliders[k];
    p->p[5][0] = p->p[5][1] = 0.5f;
    return p;
}
std::unique_ptr<MP_Params> doubleRecord(int s)
{
    auto p = record(s, 6);
    const float sliders[4] = {0.0f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k) p->p[k][0] = sliders[k];
    p->p[4][0] = p->p[4][1] = 0.5f;
    setFlatCurve(*p, 5);
    return p;
}
std::unique_ptr<MP_Params> frameRecord(int s)
{
    auto p = record(s, 2);
    p->p[1][0] = 0.7f;
    return p;
}
std::unique_ptr<MP_Params> projectionRecord(int s)
{
    auto p = record(s, 4);
    p->p[1][0] = 0.498f;
    p->p[2][0] = 0.7f;
    p->p[3][0] = 1.0f;
    return p;
}
std::unique_ptr<MP_Params> vignetteRecord(int s)
{
    auto p = record(s, 4);
    p->p[1][0] = 0.75f;
    p->p[2][0] = 0.0f;
    p->p[3][0] = p->p[3][1] = 0.5f;
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// cv::remap of the image with a gently scaled map (one bilinear sample per pixel).
double remapMs(Images& img)
{
    cv::Mat mx(img.height, img.width, CV_32FC1), my(img.height, img.width, CV_32FC1);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            mx.at<float>(y, x) = 0.97f * float(x) + 3.5f;
            my.at<float>(y, x) = 0.97f * float(y) + 2.5f;
        }
    const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat out;
    auto once = [&] { cv::remap(a, out, mx, my, cv::INTER_LINEAR, cv::BORDER_REPLICATE); };
    once();
    return tessaro_bench::bestOfThreeMs(once);
}

// The remap plus a round trip through HSV on a float copy: what a per-pixel sample and colour shift cost there.
double remapHsvMs(Images& img)
{
    const cv::Mat a(img.height, img.width, CV_16UC3, img.src.data());
    cv::Mat f, hsv, back;
    auto once = [&] {
        a.convertTo(f, CV_32FC3, 1.0 / 65535.0);
        cv::cvtColor(f, hsv, cv::COLOR_RGB2HSV);
        cv::cvtColor(hsv, back, cv::COLOR_HSV2RGB);
    };
    once();
    return remapMs(img) + tessaro_bench::bestOfThreeMs(once);
}
#endif

enum class Yardstick { Copy, Remap, RemapHsv };

void BM_Structure(benchmark::State& state, MP_DriverFn driver, std::unique_ptr<MP_Params> (*make)(int),
                  Yardstick yardstick)
{
    const int threads = tessaro_bench::threadsFor(state.range(1));
    useThreads(threads);
    ensurePictures();
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = make(s);
#ifdef TESSARO_HAVE_OPENCV
    cv::setNumThreads(threads);
    if (yardstick == Yardstick::Remap) state.counters["x_remap"] = driverMs(driver, *p, img) / remapMs(img);
    if (yardstick == Yardstick::RemapHsv) state.counters["x_remap_hsv"] = driverMs(driver, *p, img) / remapHsvMs(img);
#else
    (void)yardstick;
#endif
    runDriver(state, driver, *p, img);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Structure, tone, MP_MT_calcPixelStructureTone, toneRecord, Yardstick::RemapHsv)->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, light, MP_MT_calcPixelStructureLight, lightRecord, Yardstick::RemapHsv)->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, dust_dense_large, MP_MT_calcPixelStructureDust, dustRecord, Yardstick::Copy)
    ->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, double_exposure, MP_MT_calcPixelStructureDouble, doubleRecord, Yardstick::Remap)
    ->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, film_frame, MP_MT_calcPixelStructureFilmframe, frameRecord, Yardstick::Remap)
    ->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, projection, MP_MT_calcPixelStructureProjection, projectionRecord, Yardstick::Remap)
    ->Apply(Args);
BENCHMARK_CAPTURE(BM_Structure, vignette, MP_MT_calcPixelStructureVignette, vignetteRecord, Yardstick::Remap)
    ->Apply(Args);
