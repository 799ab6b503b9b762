// Bitmaps into the RGB48 working buffer at 6000 x 4000, against OpenCV on the same data in the same
// process. Targets: the single-threaded 16-bit paths within 2x of cv::cvtColor(COLOR_RGBA2RGB) on
// CV_16UC4 and cv::cvtColor(COLOR_GRAY2RGB) on CV_16UC1; the float normalisation within 2x of cv::pow plus
// convertTo(CV_16U) on the same float data. The JPEG decode through LoadImageToFiBitmap is reported next
// to cv::imread, without a target.

#include "exposure.h"
#include "image_input.h"

#include "mp_state.h"

#include <QDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef MODEL_BENCH_IMREAD   // set by the build when OpenCV's image codecs are installed
#include <opencv2/imgcodecs.hpp>
#endif
#endif

#include <chrono>
#include <vector>

namespace {

// Every bitmap, buffer and OpenCV matrix here is 6000 x 4000, so one RGB48 output holds 72 million
// unsigned shorts.
constexpr int W = 6000, H = 4000;

// The engine is initialised again only when the thread count changes; current starts at -1, so the
// first call always initialises it. Logging is turned off and the Qt global pool is capped on
// every call.
void UseThreads(int threads)
{
    static int current = -1;
    if (threads != current) {
        MP_UI_Init(".", threads);
        current = threads;
    }
    MP_UI_SetLogOutput(0);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

// Writes every scanline before any timing. FreeImage_GetLine gives bytes, so the float case fills
// line / 4 floats, cycling 0.00 to 9.99 (i + y = 1234 gives 2.34). The byte case wraps modulo 256.
FIBITMAP* Filled(FREE_IMAGE_TYPE type, int bpp)
{
    FIBITMAP* b = FreeImage_AllocateT(type, W, H, bpp);
    const unsigned line = FreeImage_GetLine(b);
    for (int y = 0; y < H; ++y) {
        BYTE* row = FreeImage_GetScanLine(b, y);
        if (type == FIT_RGBAF) {
            auto* f = reinterpret_cast<float*>(row);
            for (unsigned i = 0; i < line / 4; ++i) f[i] = float((i + unsigned(y)) % 1000) * 0.01f;
        } else {
            for (unsigned i = 0; i < line; ++i) row[i] = BYTE(i + unsigned(y));
        }
    }
    return b;
}

// The bitmap and the three-shorts-per-pixel output are made once, so the loop times only
// ConvertBitmapToBuffer. The multithreaded cases take their thread count from range(0), and the
// others run on one thread.
void Convert(benchmark::State& state, FREE_IMAGE_TYPE type, int bpp, bool multithreaded)
{
    UseThreads(multithreaded ? int(state.range(0)) : 1);
    FIBITMAP* b = Filled(type, bpp);
    std::vector<unsigned short> out(std::size_t(W) * H * 3);
    for (auto _ : state) CExposure::ConvertBitmapToBuffer(b, out.data(), multithreaded);
    FreeImage_Unload(b);
}

// Only the 24-bit and RGB16 paths run at 1 and 2 threads. The rest stay single-threaded to match
// the single-threaded OpenCV cases below.
void BM_ConvertBitmap24(benchmark::State& s) { Convert(s, FIT_BITMAP, 24, true); }
BENCHMARK(BM_ConvertBitmap24)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
void BM_ConvertRGB16(benchmark::State& s) { Convert(s, FIT_RGB16, 48, true); }
BENCHMARK(BM_ConvertRGB16)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
void BM_ConvertRGBA16(benchmark::State& s) { Convert(s, FIT_RGBA16, 64, false); }
BENCHMARK(BM_ConvertRGBA16)->Unit(benchmark::kMillisecond);
void BM_ConvertUINT16(benchmark::State& s) { Convert(s, FIT_UINT16, 16, false); }
BENCHMARK(BM_ConvertUINT16)->Unit(benchmark::kMillisecond);
void BM_ConvertRGBAF(benchmark::State& s) { Convert(s, FIT_RGBAF, 128, false); }
BENCHMARK(BM_ConvertRGBAF)->Unit(benchmark::kMillisecond);

void BM_LoadJpeg(benchmark::State& state)
{
    UseThreads(1);
    // The JPEG is rewritten before the loop, so only LoadImageToFiBitmap and the unload are timed.
    static const QString path = QDir::tempPath() + "/model_bench_6000x4000.jpg";
    FIBITMAP* b = Filled(FIT_BITMAP, 24);
    FreeImage_SaveQString(FIF_JPEG, b, path, JPEG_QUALITYGOOD);
    FreeImage_Unload(b);
    RawLoadOptions options;
    for (auto _ : state) {
        FIBITMAP* loaded = LoadImageToFiBitmap(path, nullptr, options);
        FreeImage_Unload(loaded);
    }
#ifdef MODEL_BENCH_IMREAD
    // imread is timed once, after the loop, and reported as a counter beside the decode time.
    state.counters["imread_ms"] = [] {
        const auto start = std::chrono::steady_clock::now();
        cv::Mat m = cv::imread(path.toStdString());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }();
#endif
}
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCVRGBA2RGB(benchmark::State& state)
{
    // One OpenCV thread, so this matches the single-threaded 16-bit conversions.
    cv::setNumThreads(1);
    cv::Mat in(H, W, CV_16UC4, cv::Scalar(1, 2, 3, 4)), out;
    for (auto _ : state) cv::cvtColor(in, out, cv::COLOR_RGBA2RGB);
}
BENCHMARK(BM_OpenCVRGBA2RGB)->Unit(benchmark::kMillisecond);

void BM_OpenCVGRAY2RGB(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat in(H, W, CV_16UC1, cv::Scalar(1234)), out;
    for (auto _ : state) cv::cvtColor(in, out, cv::COLOR_GRAY2RGB);
}
BENCHMARK(BM_OpenCVGRAY2RGB)->Unit(benchmark::kMillisecond);

void BM_OpenCVPowConvert(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat in(H, W, CV_32FC4, cv::Scalar(0.25, 0.5, 0.75, 1.0)), powed, out;
    for (auto _ : state) {
        // Gamma 1/2.2, then scaling into 16 bits. For example, 0.25 becomes about 0.533 and then
        // about 34900.
        cv::pow(in, 1.0 / 2.2, powed);
        powed.convertTo(out, CV_16U, 65535.0);
    }
}
BENCHMARK(BM_OpenCVPowConvert)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
