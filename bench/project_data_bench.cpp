// Project data of a 6000 x 4000 exposure (RGB48 image and 16-bit weight map) at compression level 1, with
// the engine's thread count and the piece count set per case to 1, 2 and all cores.
//
// Targets: SaveBufferToFiles of the encoded image with one piece within 1.2x of zlib's compress2 of the same
// bytes on one thread plus one write; two pieces on two free cores at least 1.6x the one-piece throughput.
// ReadBufferFile of that set within 1.2x of reading the same pieces and zlib's uncompress of each. The codec
// single-threaded: mode 3 within 4x of a memcpy of the image, mode 8 within 2x of cv::dct over every 8 x 8
// block of three CV_32F planes. The series' SaveProject + LoadProject end to end reports megabytes per second
// and the data file size next to FreeImage's 16-bit TIFF with TIFF_DEFLATE (a point of comparison only).

#include "alignment_thread.h"
#include "bench_support.h"
#include "buffer_files.h"
#include "exposure.h"
#include "model_bench_support.h"
#include "exposure_codec.h"
#include "exposure_series.h"

#include "common/runtime_state.h"
#include "mp_state.h"
#include "white_balance.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#ifdef TESSARO_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds one synthetic 6000 x 4000 RGB48 image on first use, plus a copy run through the codec in
// mode 8, and shares both read-only across every benchmark here. Those buffers feed timings of the
// engine's piece-file save and read, the codec alone, and a full series save and load, each set
// beside a zlib, memcpy, OpenCV or FreeImage measurement of comparable work. Thread-sensitive
// cases take Args 1, 2 and 0, mapped through tessaro_bench::threadsFor and applied with useThreads
// before any timing. Building the static data happens before each timing loop, so it is not timed.
constexpr int W = 6000, H = 4000;
// 6000 * 4000 * 3 gives 72,000,000 samples; at two bytes each, ImageBytes is 144,000,000.
constexpr std::size_t Samples = std::size_t(W) * H * 3;
constexpr std::int64_t ImageBytes = std::int64_t(Samples) * 2;
constexpr int Level = 1;

// A photograph-like image: smooth gradients with a little fine noise, so compression has real work.
const std::vector<unsigned short>& Image()
{
    static const std::vector<unsigned short> image = [] {
        std::vector<unsigned short> img(Samples);
        std::uint32_t seed = 12345;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 3; ++c) {
                    // The LCG step's top 10 bits (seed >> 22, 0 to 1023) become the noise. Added
                    // to a base of at most 59,999, the largest sample is 61,022, so the unsigned
                    // short cast never wraps.
                    seed = seed * 1664525u + 1013904223u;
                    // A diagonal ramp that repeats every 60,000 steps, with each channel shifted
                    // by 9000 so the three planes differ.
                    const int base = (x * 7 + y * 5 + c * 9000) % 60000;
                    img[(std::size_t(y) * W + x) * 3 + c] = static_cast<unsigned short>(base + (seed >> 22));
                }
        return img;
    }();
    return image;
}

const std::vector<unsigned short>& Encoded()
{
    static const std::vector<unsigned short> encoded = [] {
        // The copy is encoded in place, leaving Image() raw for the other cases. The save and read
        // cases therefore store codec output, as the engine would.
        std::vector<unsigned short> e = Image();
        MP_EncodeExposureBuffer(e.data(), W, H, 8);
        return e;
    }();
    return encoded;
}

// saveMode 8 matches the mode Encoded() was built with. The thread count given here should equal
// the one passed to useThreads.
SBufferFileSettings Settings(int threads)
{
    SBufferFileSettings s;
    s.compress = true;
    s.level = Level;
    s.multithread = true;
    s.threads = threads;
    s.saveMode = 8;
    return s;
}

std::int64_t FolderBytes(const QString& folder)
{
    std::int64_t total = 0;
    // Only files directly in the folder are summed; subfolders are not walked.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) total += info.size();
    return total;
}

void BM_SaveBufferToFiles(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    tessaro_bench::useThreads(threads);
    const auto& data = Encoded();
    QTemporaryDir dir;
    const QString base = dir.filePath("CMap0000.dat");
    for (auto _ : state)
        if (SaveBufferToFiles(reinterpret_cast<const char*>(data.data()), ImageBytes, base, Settings(threads)) != 0)
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * ImageBytes);
    // The piece count comes from planning with the same size, compress flag, threads, limit and
    // base name as the save, not from counting files on disk.
    state.counters["pieces"] = double(PlanBufferPieces(ImageBytes, true, threads, BufferPieceLimit, base).size());
    state.counters["file_MB"] = double(FolderBytes(dir.path())) / 1e6;
}
BENCHMARK(BM_SaveBufferToFiles)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Compress2AndWriteBaseline(benchmark::State& state)
{
    const auto& data = Encoded();
    QTemporaryDir dir;
    // compressBound gives the worst-case output size, so compress2 always has room.
    std::vector<Bytef> packed(compressBound(uLong(ImageBytes)));
    for (auto _ : state) {
        // Reset every pass, because compress2 overwrites size with the compressed length.
        uLongf size = uLongf(packed.size());
        compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(data.data()), uLong(ImageBytes), Level);
        QFile f(dir.filePath("baseline"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(reinterpret_cast<const char*>(packed.data()), qint64(size)) != qint64(size))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_Compress2AndWriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBufferFile(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    tessaro_bench::useThreads(threads);
    QTemporaryDir dir;
    const QString base = dir.filePath("CMap0000.dat");
    // The file set is written once, before timing. Each iteration then reads and decodes the same
    // files into back.
    SaveBufferToFiles(reinterpret_cast<const char*>(Encoded().data()), ImageBytes, base, Settings(threads));
    std::vector<unsigned short> back(Samples);
    for (auto _ : state)
        if (!ReadBufferFile(back.data(), ImageBytes, base, true)) state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_ReadBufferFile)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndUncompressBaseline(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    tessaro_bench::useThreads(threads);
    QTemporaryDir dir;
    const QString base = dir.filePath("CMap0000.dat");
    // The plan supplies each piece's file name, byte offset and length, in the same split the save
    // uses.
    const auto pieces = PlanBufferPieces(ImageBytes, true, threads, BufferPieceLimit, base);
    SaveBufferToFiles(reinterpret_cast<const char*>(Encoded().data()), ImageBytes, base, Settings(threads));
    std::vector<unsigned short> back(Samples);
    for (auto _ : state)
        for (const SBufferPiece& piece : pieces) {
            QFile f(piece.fileName);
            if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("read failed");
            const QByteArray stored = f.readAll();
            uLongf size = uLongf(piece.length);
            uncompress(reinterpret_cast<Bytef*>(back.data()) + piece.offset, &size,
                       reinterpret_cast<const Bytef*>(stored.constData()) + 4, uLong(stored.size() - 4));
        }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_ReadAndUncompressBaseline)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Encode(benchmark::State& state)
{
    tessaro_bench::useThreads(1);
    const int mode = int(state.range(0));
    std::vector<unsigned short> work = Image();
    MP_EncodeExposureBuffer(work.data(), W, H, mode);   // warm-up: the first large block costs extra page faults
    for (auto _ : state) {
        // Encoding works in place, so the raw image is restored each pass with the clock paused.
        state.PauseTiming();
        work = Image();
        state.ResumeTiming();
        MP_EncodeExposureBuffer(work.data(), W, H, mode);
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_Encode)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state)
{
    tessaro_bench::useThreads(1);
    const int mode = int(state.range(0));
    std::vector<unsigned short> stored = Image();
    // Decode input is encoded once. The first decode outside the loop plays the same warm-up role
    // as in BM_Encode.
    MP_EncodeExposureBuffer(stored.data(), W, H, mode);
    std::vector<unsigned short> work = stored;
    MP_DecodeExposureBuffer(work.data(), W, H, mode);
    for (auto _ : state) {
        state.PauseTiming();
        work = stored;
        state.ResumeTiming();
        MP_DecodeExposureBuffer(work.data(), W, H, mode);
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_Decode)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_MemcpyBaseline(benchmark::State& state)
{
    const auto& image = Image();
    std::vector<unsigned short> work(Samples);
    for (auto _ : state) {
        std::memcpy(work.data(), image.data(), std::size_t(ImageBytes));
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

#ifdef TESSARO_HAVE_OPENCV
void BM_OpenCvBlockDctBaseline(benchmark::State& state)
{
    tessaro_bench::useThreads(1);
    // OpenCV is limited to one thread as well, so it compares with the single-threaded codec.
    cv::setNumThreads(1);
    std::vector<cv::Mat> planes(3);
    const auto& image = Image();
    for (int c = 0; c < 3; ++c) {
        planes[c] = cv::Mat(H, W, CV_32F);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) planes[c].at<float>(y, x) = float(image[(std::size_t(y) * W + x) * 3 + c]);
    }
    cv::Mat out(8, 8, CV_32F);
    for (auto _ : state)
        for (const cv::Mat& plane : planes)
            for (int y = 0; y + 8 <= H; y += 8)
                for (int x = 0; x + 8 <= W; x += 8) {
                    cv::dct(plane(cv::Rect(x, y, 8, 8)), out);
                    benchmark::DoNotOptimize(out.data);
                }
    state.SetBytesProcessed(state.iterations() * ImageBytes);
}
BENCHMARK(BM_OpenCvBlockDctBaseline)->Unit(benchmark::kMillisecond);
#endif

void BM_SaveAndLoadProject(benchmark::State& state)
{
    const int threads = tessaro_bench::threadsFor(state.range(0));
    tessaro_bench::useThreads(threads);
    // These calls set engine-wide state that stays set after this benchmark ends.
    MP_UI_SetCompressionEnabled(1);
    MP_UI_SetCompressionLevel(Level);
    RuntimeState::SetPreviewMode(true);
    QTemporaryDir dir;
    const QString data = dir.filePath("data"), ini = dir.filePath("project.ini");
    QDir().mkpath(data);
    auto series = std::make_unique<CExposureSeries>();
    CExposure* e = newSizedRecord(W, H);
    if (!e) {
        state.SkipWithError("allocation failed");
        return;
    }
    // The raw image is copied into the record's buffer, which this copy takes to hold W * H * 3
    // samples.
    std::memcpy(e->m_pImage, Image().data(), std::size_t(ImageBytes));
    series->AddBatchExposure(e);
    for (auto _ : state) {
        {
            QSettings settings(ini, QSettings::IniFormat);
            series->SaveProject(&settings, data);
        }
        CExposureSeries loaded;
        QSettings settings(ini, QSettings::IniFormat);
        loaded.LoadProject(&settings, data);
        // A freshly loaded series should hold exactly the one exposure that was saved.
        if (loaded.Count() != 1) state.SkipWithError("load failed");
    }
    // 144,000,000 image bytes plus 48,000,000 for the 16-bit weight map give 192,000,000. Doubling
    // that for the save plus the load gives 384 MB per iteration. kIsIterationInvariantRate
    // multiplies by iterations and divides by elapsed time.
    const double bytes = double(ImageBytes) + double(W) * H * 2;
    state.counters["MB_per_s"] = benchmark::Counter(bytes * 2 / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    // Only the data folder's top-level files are counted, not project.ini.
    state.counters["file_MB"] = double(FolderBytes(data)) / 1e6;
}
BENCHMARK(BM_SaveAndLoadProject)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FreeImageTiffDeflateComparison(benchmark::State& state)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, W, H, 48);
    if (!bitmap) {
        state.SkipWithError("FreeImage could not allocate the bitmap");
        return;
    }
    const auto& image = Image();
    for (int y = 0; y < H; ++y)
        std::memcpy(FreeImage_GetScanLine(bitmap, H - 1 - y), image.data() + std::size_t(y) * W * 3, std::size_t(W) * 6);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("image.tif"));
    for (auto _ : state)
        if (!FreeImage_Save(FIF_TIFF, bitmap, path.constData(), TIFF_DEFLATE)) state.SkipWithError("save failed");
    FreeImage_Unload(bitmap);
    state.SetBytesProcessed(state.iterations() * ImageBytes);
    // Every iteration overwrites the same path, so this is the size of the last TIFF written.
    state.counters["file_MB"] = double(QFileInfo(QString::fromLocal8Bit(path)).size()) / 1e6;
}
BENCHMARK(BM_FreeImageTiffDeflateComparison)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
