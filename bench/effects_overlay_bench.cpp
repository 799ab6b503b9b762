// The effects family's light overlays on the 24-megapixel image (6000 x 4000) and its 1-megapixel preview
// (1224 x 816), at 1, 2, 4 threads and all cores, each at its list defaults with a picture of the loader's size
// made in code in its first slot:
//   glow, light border, fault exposure   within 2x of the comparable OpenCV work ("x_opencv"): cv::blur of the
//                                        16-bit image with the halo's per-pass radius and pass count, plus two
//                                        RGB -> HSV -> RGB round trips of a CV_32FC3 copy (the passes' colour
//                                        shifts)
//   firework                             within 2x of three such round trips plus two cv::blur calls over the
//                                        softened row ranges
//   spot                                 within 4x of a plain copy of the image plus one cv::warpAffine of a
//                                        1174 x 1174 CV_16UC3 canvas (its turn)
//   1 MP preview                         glow, border, fault and firework within 2x of their 24 MP time / 24
//                                        (compare the size rows); the spot's canvas turn does not shrink
// Every case also reports its time over a row-pass copy ("x_copy") and megapixels per second ("MP/s").

#include "structure_glow.h"

#include "effects_bench_support.h"

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cmath>

namespace {

using namespace effects_bench;

// The overlays' first slots with pictures of the loader's sizes (8-bit RGB, a soft light pattern).
void usePictures()
{
    struct Slot {
        unsigned slot;
        int size;
    };
    for (const Slot s : {Slot{600, 500}, Slot{630, 500}, Slot{680, 512}, Slot{740, 600}, Slot{720, 256}}) {
        if (MP_GetTextureData(s.slot)) continue;
        MP_AllocTexture(s.slot, s.size, s.size, 3, 0);
        auto* t = static_cast<unsigned char*>(MP_GetTextureData(s.slot));
        if (!t) continue;
        for (int y = 0; y < s.size; ++y)
            for (int x = 0; x < s.size; ++x) {
                const float dx = float(x) / float(s.size) - 0.5f, dy = float(y) / float(s.size) - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const unsigned char v = static_cast<unsigned char>(255.0f * std::max(0.0f, 1.0f - 2.0f * r));
                unsigned char* px = t + (std::size_t(y) * std::size_t(s.size) + std::size_t(x)) * 3;
                px[0] = v;
                px[1] = static_cast<unsigned char>(v * 3 / 4);
                px[2] = static_cast<unsigned char>((x * 7 + y * 3) & 0xFF);
            }
    }
}

void setup(benchmark::State& state)
{
    useThreads(tessaro_bench::threadsFor(state.range(1)));
    usePictures();
}

// A flat mask curve at 1 in `row`.
void flatCurve(MP_Params& p, int row)
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = 1.0f;
    }
}

enum class Kind { Glow, Border, Fault };

std::unique_ptr<MP_Params> overlayRecord(int s, Kind kind)
{
    auto p = record(s, 8);
    if (kind == Kind::Glow) {
        const float rows[6] = {0.0f, 0.25f, 0.5f, 0.75f, 0.5f, 0.5f};
        for (int k = 0; k < 6; ++k) p->p[k][0] = rows[k];
        p->p[6][0] = p->p[6][1] = 0.5f;
    } else {
        const float rows[7] = {0.0f, 0.0f, 0.0f, kind == Kind::Border ? 0.75f : 0.4f, kind == Kind::Border ? 0.5f : 0.1f,
                               0.5f, 0.5f};
        for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    }
    flatCurve(*p, 7);
    return p;
}

#ifdef TESSARO_HAVE_OPENCV
// cv::blur with per-pass radius kernel / passes, `passes` times, on rows [top, bottom) of a CV_16UC3 image.
void boxPasses(cv::Mat& img, int kernel, int passes, int top, int bottom)
{
    const int r = kernel / std::max(1, passes);
    if (r <= 0 || bottom <= top) return;
    cv::Mat rows = img.rowRange(top, bottom);
    for (int i = 0; i < passes; ++i) cv::blur(rows, rows, cv::Size(2 * r + 1, 2 * r + 1));
}

void hsvRoundTrip(const cv::Mat& src16, cv::Mat& f, cv::Mat& hsv)
{
    src16.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    cv::cvtColor(f, hsv, cv::COLOR_RGB2HSV);
    cv::cvtColor(hsv, f, cv::COLOR_HSV2RGB);
}
#endif

void BM_Overlay(benchmark::State& state, Kind kind)
{
    setup(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = overlayRecord(s, kind);
    const MP_DriverFn driver = kind == Kind::Glow     ? MP_MT_calcPixelStructureGlow
                               : kind == Kind::Border ? MP_MT_calcPixelLightBorder
                                                      : MP_MT_calcPixelFaultExposure;
#ifdef TESSARO_HAVE_OPENCV
    {
        const float minSide = float(std::min(img.width, img.height));
        const int kernel = kind == Kind::Glow ? int(minSide * 0.48f)
                                              : int(minSide * 0.3f * 0.5f * (3.0f * p->p[4][0]));
        const int passes = kind == Kind::Glow ? 3 : 4;
        const cv::Mat src(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat layer = src.clone(), f, hsv;
        const double ours = driverMs(driver, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            boxPasses(layer, kernel, passes, 0, img.height);
            for (int pass = 0; pass < 2; ++pass) hsvRoundTrip(src, f, hsv);
        });
    }
#endif
    runDriver(state, driver, *p, img);
}

std::unique_ptr<MP_Params> fireworkRecord(int s)
{
    auto p = record(s, 8);
    const float rows[7] = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 7; ++k) p->p[k][0] = rows[k];
    p->p[7][0] = 0.5f;
    p->p[7][1] = 0.25f;
    return p;
}

void BM_Firework(benchmark::State& state)
{
    setup(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = fireworkRecord(s);
#ifdef TESSARO_HAVE_OPENCV
    {
        // The placed square: side max(W, H) x 0.205 around (W / 2, H / 4), widened by each softening radius.
        const float side = float(std::max(img.width, img.height)) * 0.205f;
        const float minSide = float(std::min(img.width, img.height));
        int top = std::max(0, int(float(img.height) * 0.25f - side * 0.5f));
        int bottom = std::min(img.height, int(float(img.height) * 0.25f + side * 0.5f));
        const cv::Mat src(img.height, img.width, CV_16UC3, img.src.data());
        cv::Mat layer = src.clone(), f, hsv;
        const double ours = driverMs(MP_MT_calcPixelStructureFirework, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            int t = top, b = bottom;
            for (int pass = 0; pass < 3; ++pass) hsvRoundTrip(src, f, hsv);
            for (const float share : {0.02f, 0.06f}) {
                const int r = int(minSide * share);
                t = std::max(0, t - r);
                b = std::min(img.height, b + r);
                boxPasses(layer, r, 3, t, b);
            }
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelStructureFirework, *p, img);
}

std::unique_ptr<MP_Params> spotRecord(int s)
{
    auto p = record(s, 7);
    const float rows[5] = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 5; ++k) p->p[k][0] = rows[k];
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.25f;
    p->p[6][2] = p->p[6][3] = p->p[6][4] = 1.0f;
    return p;
}

void BM_Spot(benchmark::State& state)
{
    setup(state);
    const int s = int(state.range(0));
    Images& img = images(s);
    const auto p = spotRecord(s);
#ifdef TESSARO_HAVE_OPENCV
    {
        cv::Mat canvas(1174, 1174, CV_16UC3, cv::Scalar(20000, 20000, 20000)), turned;
        const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(587.0f, 587.0f), 45.0, 1.0);
        const double ours = driverMs(MP_MT_calcPixelStructureSpot, *p, img);
        state.counters["x_opencv"] = ours / tessaro_bench::bestOfThreeMs([&] {
            std::memcpy(img.dst.data(), img.src.data(), img.src.size() * sizeof(unsigned short));
            cv::warpAffine(canvas, turned, turn, canvas.size(), cv::INTER_LINEAR);
        });
    }
#endif
    runDriver(state, MP_MT_calcPixelStructureSpot, *p, img);
}

}   // namespace

BENCHMARK_CAPTURE(BM_Overlay, glow, Kind::Glow)->Apply(Args);
BENCHMARK_CAPTURE(BM_Overlay, light_border, Kind::Border)->Apply(Args);
BENCHMARK_CAPTURE(BM_Overlay, fault_exposure, Kind::Fault)->Apply(Args);
BENCHMARK(BM_Firework)->Apply(Args);
BENCHMARK(BM_Spot)->Apply(Args);
