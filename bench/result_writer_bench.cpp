// The result writer on a 6000 x 4000 RGB48 image: the 8- and 16-bit fills of a FreeImage bitmap against a
// memcpy of the same 144 MB (target: within 2x of the copy), the encode of each format alone, and the whole
// write (fill, encode and the atomic replace). Beside them, OpenCV's imwrite of the same pixels as 16-bit
// TIFF (LZW) and PNG (zlib level 6, our default): the ratio of BM_Write to BM_OpenCvWrite of one format is
// the figure to watch (target: within 1.5x).
//
// Files go to a temporary folder and are overwritten on every iteration.

#include "result_writer.h"
#include "result_writer_detail.h"

#include "freeimage_bridge.h"
#include "image_input.h"

#include "bench_support.h"

#include <FreeImage.h>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef RESULT_WRITER_BENCH_IMWRITE   // set by the build when OpenCV's image codecs are installed
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#endif

namespace {

using tessaro_bench::threadsFor;
using tessaro_bench::useThreads;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int64_t kImageBytes = int64_t(kWidth) * kHeight * 6;

struct FiUnload
{
    void operator()(FIBITMAP* b) const
    {
        if (b) FreeImage_Unload(b);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, FiUnload>;

// A photo-like image: smooth gradients with a little texture, so the encoders neither collapse it (flat) nor
// give up on it (noise). Made once, outside every timed loop.
const std::vector<unsigned short>& SharedImage()
{
    static const std::vector<unsigned short> image = [] {
        std::vector<unsigned short> img(std::size_t(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned short* p = &img[(std::size_t(y) * kWidth + x) * 3];
                const unsigned texture = (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) >> 26;   // 0..63
                p[0] = static_cast<unsigned short>(x * 65535 / kWidth ^ texture);
                p[1] = static_cast<unsigned short>(y * 65535 / kHeight ^ texture);
                p[2] = static_cast<unsigned short>((x + y) * 65535 / (kWidth + kHeight) ^ texture);
            }
        return img;
    }();
    return image;
}

const QString& BenchFolder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// ---- Fills against the copy ------------------------------------------------------------------------------

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<unsigned short>& image = SharedImage();
    std::vector<unsigned short> copy(image.size(), 1);
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), std::size_t(kImageBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_Fill8(benchmark::State& state)
{
    const std::vector<unsigned short>& image = SharedImage();
    Bitmap bitmap(FreeImage_AllocateT(FIT_BITMAP, kWidth, kHeight, 24));
    if (!bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    for (auto _ : state) {
        FillBitmap8(bitmap.get(), image.data(), kWidth, kHeight, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_Fill16(benchmark::State& state)
{
    const std::vector<unsigned short>& image = SharedImage();
    Bitmap bitmap(FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight, 48));
    if (!bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    for (auto _ : state) {
        FillBitmap16(bitmap.get(), image.data(), kWidth, kHeight, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

// The 32-bit fill of ".tif32": (v / 65535)^gamma in row bands on the engine's threads.
void BM_FillFloat(benchmark::State& state)
{
    const std::vector<unsigned short>& image = SharedImage();
    useThreads(threadsFor(0));
    Bitmap bitmap(FreeImage_AllocateT(FIT_RGBF, kWidth, kHeight, 96));
    if (!bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    for (auto _ : state) {
        MP_MT_RGB48ToFIBitmapFloat(kWidth, kHeight, bitmap.get(), image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

// ---- Encode alone and the whole write ----------------------------------------------------------------------

struct Format
{
    const char* ending;          // as passed to the writer
    const char* writtenEnding;   // as on disk
    FREE_IMAGE_FORMAT format;
    FREE_IMAGE_TYPE type;
};

const Format kTiff{".tiff", ".tiff", FIF_TIFF, FIT_RGB16};
const Format kPng{".png", ".png", FIF_PNG, FIT_RGB16};
const Format kJpeg{".jpg", ".jpg", FIF_JPEG, FIT_BITMAP};
const Format kTiff32{".tif32", ".tif", FIF_TIFF, FIT_RGBF};

// The bitmap the writer would save for a format, filled once.
Bitmap FilledBitmap(const Format& f)
{
    const std::vector<unsigned short>& image = SharedImage();
    const int bpp = f.type == FIT_BITMAP ? 24 : f.type == FIT_RGB16 ? 48 : 96;
    Bitmap bitmap(FreeImage_AllocateT(f.type, kWidth, kHeight, bpp));
    if (!bitmap) return bitmap;
    if (f.type == FIT_BITMAP)
        FillBitmap8(bitmap.get(), image.data(), kWidth, kHeight, false);
    else if (f.type == FIT_RGB16)
        FillBitmap16(bitmap.get(), image.data(), kWidth, kHeight, false);
    else
        MP_MT_RGB48ToFIBitmapFloat(kWidth, kHeight, bitmap.get(), image.data());
    return bitmap;
}

// FreeImage's encode with the writer's flags (default options: TIFF LZW, PNG level 6, JPEG quality 95).
void BM_Encode(benchmark::State& state, const Format& f)
{
    useThreads(threadsFor(0));
    Bitmap bitmap = FilledBitmap(f);
    if (!bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    const QString path = BenchFolder() + "/encode" + f.writtenEnding;
    const int flags = CResultWriter::SaveFlagsFor(QString("x") + f.ending, false);
    for (auto _ : state)
        if (!FreeImage_SaveQString(f.format, bitmap.get(), path, flags))
            state.SkipWithError("FreeImage could not save");
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

void BM_Write(benchmark::State& state, const Format& f)
{
    const std::vector<unsigned short>& image = SharedImage();
    useThreads(threadsFor(0));
    const QString path = BenchFolder() + "/write" + f.ending;
    for (auto _ : state)
        if (!CResultWriter::writeResultImage(path, image.data(), 100, false, nullptr, kWidth, kHeight, "", nullptr))
            state.SkipWithError("the writer could not save");
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}

#ifdef RESULT_WRITER_BENCH_IMWRITE
// The same pixels as a CV_16UC3 matrix (OpenCV's channel order, converted once, outside the timing).
const cv::Mat& SharedMat()
{
    static const cv::Mat mat = [] {
        const std::vector<unsigned short>& image = SharedImage();
        cv::Mat m(kHeight, kWidth, CV_16UC3);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = m.ptr<unsigned short>(y);
            const unsigned short* src = &image[std::size_t(y) * kWidth * 3];
            for (int x = 0; x < kWidth; ++x) {
                row[3 * x + 0] = src[3 * x + 2];
                row[3 * x + 1] = src[3 * x + 1];
                row[3 * x + 2] = src[3 * x + 0];
            }
        }
        return m;
    }();
    return mat;
}

void BM_OpenCvWrite(benchmark::State& state, const Format& f)
{
    useThreads(threadsFor(0));
    const cv::Mat& mat = SharedMat();
    const std::string path = (BenchFolder() + "/opencv" + f.writtenEnding).toStdString();
    // The same compression as ours: LZW (libtiff's code 5) and zlib level 6.
    const std::vector<int> params = f.format == FIF_TIFF ? std::vector<int>{cv::IMWRITE_TIFF_COMPRESSION, 5}
                                                         : std::vector<int>{cv::IMWRITE_PNG_COMPRESSION, 6};
    for (auto _ : state)
        if (!cv::imwrite(path, mat, params)) state.SkipWithError("OpenCV could not save");
    state.SetBytesProcessed(state.iterations() * kImageBytes);
}
#endif

// Real time: the float fill runs on pool threads, and encoders wait on the disk.
BENCHMARK(BM_Memcpy)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFloat)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Encode, tiff_lzw, kTiff)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, png, kPng)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, jpg, kJpeg)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, tif32, kTiff32)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Write, tiff_lzw, kTiff)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, png, kPng)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, jpg, kJpeg)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, tif32, kTiff32)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef RESULT_WRITER_BENCH_IMWRITE
BENCHMARK_CAPTURE(BM_OpenCvWrite, tiff_lzw, kTiff)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenCvWrite, png, kPng)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
