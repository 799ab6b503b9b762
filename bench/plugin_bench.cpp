// The filter plug-in's converters: one 1000-pixel piece through each of the six instances (items are
// pixels, so the rate reads as pixels per second), the 16-bit export against a plain loop that
// multiplies, clamps and byte-swaps the same 3000 samples (target: within 2x of it), and the whole export
// of a 6000 x 4000 RGB 16-bit image into a file of a temporary folder: converter plus writes, bounded by
// the disk (report only).
// The whole transfer passes of the same image through the in-process test host (24,000 host calls each
// way), each beside its yardstick of the same bytes moved with one write or read per row (target: each
// pass within 3x of its yardstick).

#include "convert_buffer.h"
#include "filter_host.h"
#include "plugin_globals.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kPixels = 1000;

template <typename Src>
void ConvertPiece(benchmark::State& state, EImageType host, int direction)
{
    IConvertBuffer* converter = MakeConverter(host, direction);
    if (!converter || !converter->Init()) {
        state.SkipWithError("no converter");
        delete converter;
        return;
    }
    std::vector<Src> samples(kPixels * converter->GetSrcChannels());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<Src>((i * 7919) % 251);
    const uint32_t bytes = uint32_t(samples.size() * sizeof(Src));
    const void* out = nullptr;
    uint32_t outBytes = 0;
    for (auto _ : state) {
        converter->SetSrcData(samples.data(), bytes, kPixels);
        converter->Convert(kPixels);
        converter->GetDstData(&out, &outBytes, kPixels);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPixels);
    delete converter;
}

void BM_ExportRgb8(benchmark::State& s) { ConvertPiece<uint8_t>(s, kImageRgb8, 0); }
void BM_ImportRgb8(benchmark::State& s) { ConvertPiece<uint16_t>(s, kImageRgb8, 1); }
void BM_ExportRgb16(benchmark::State& s) { ConvertPiece<uint16_t>(s, kImageRgb16, 0); }
void BM_ImportRgb16(benchmark::State& s) { ConvertPiece<uint16_t>(s, kImageRgb16, 1); }
void BM_ExportRgbFloat(benchmark::State& s) { ConvertPiece<float>(s, kImageRgb32, 0); }
void BM_ImportRgbFloat(benchmark::State& s) { ConvertPiece<float>(s, kImageRgb32, 1); }
void BM_ImportGrey8(benchmark::State& s) { ConvertPiece<uint16_t>(s, kImageGrey8, 1); }
void BM_ImportGrey16(benchmark::State& s) { ConvertPiece<uint16_t>(s, kImageGrey16, 1); }

// The yardstick of the 16-bit export: the same products, clamps and swaps with nothing around them.
void BM_PlainExportLoop16(benchmark::State& state)
{
    std::vector<uint16_t> src(kPixels * 3);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint16_t((i * 7919) % 32769);
    std::vector<uint8_t> dst(src.size() * 2);
    for (auto _ : state) {
        for (size_t i = 0; i < src.size(); ++i) {
            float v = float(src[i]) * 1.999969482421875f;
            v = v < 0.0f ? 0.0f : v > 65535.0f ? 65535.0f : v;
            const unsigned w = unsigned(v);
            dst[2 * i] = uint8_t(w >> 8);
            dst[2 * i + 1] = uint8_t(w);
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPixels);
}

void BM_ExportFile24MP(benchmark::State& state)
{
    constexpr uint32_t width = 6000;
    constexpr uint32_t height = 4000;
    std::string folder = "/tmp/plugin-bench-XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') folder = std::string(tmp) + "/plugin-bench-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/export.ppm";
    IConvertBuffer* converter = MakeConverter(kImageRgb16, 0);
    converter->Init();
    std::vector<uint16_t> row(width * 3);
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint16_t((i * 31) % 32769);
    CPluginGlobals globals;
    SImageHeader header;
    converter->GetDstHeader(header, width, height);
    for (auto _ : state) {
        globals.imageFile = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        globals.WriteHeader(header);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; x += kPixels) {
                const uint32_t pixels = std::min(kPixels, width - x);
                const void* out = nullptr;
                uint32_t bytes = 0;
                converter->SetSrcData(row.data() + x * 3, (width - x) * 6, pixels);
                converter->Convert(pixels);
                converter->GetDstData(&out, &bytes, pixels);
                CPluginGlobals::WriteBytes(globals.imageFile, out, bytes);
            }
        }
        globals.CloseImageFile();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * width * height);
    delete converter;
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
}

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

// A temporary folder with the prepared processed image of the big image, removed at the end.
class PassFiles {
public:
    PassFiles()
    {
        std::string folder = "/tmp/plugin-bench-XXXXXX";
        if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') folder = std::string(tmp) + "/plugin-bench-XXXXXX";
        if (::mkdtemp(folder.data())) m_folder = folder;
    }
    ~PassFiles()
    {
        ::unlink(Exported().c_str());
        ::unlink(Processed().c_str());
        ::rmdir(m_folder.c_str());
    }
    bool Ok() const { return !m_folder.empty(); }
    std::string Exported() const { return m_folder + "/export.ppm"; }
    std::string Processed() const { return m_folder + "/processed.ppm"; }
    // The processed image: a P6 header and rows of 16-bit samples.
    bool WriteProcessed() const
    {
        const int fd = ::open(Processed().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string header = "P6\n" + std::to_string(kWidth) + "\n" + std::to_string(kHeight) + "\n65535\n";
        bool ok = CPluginGlobals::WriteBytes(fd, header.data(), header.size());
        std::vector<uint8_t> row(size_t(kWidth) * 6);
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 31);
        for (int32_t y = 0; ok && y < kHeight; ++y) ok = CPluginGlobals::WriteBytes(fd, row.data(), row.size());
        return ::close(fd) == 0 && ok;
    }

private:
    std::string m_folder;
};

// One transfer pass of the big image through the in-process host, again and again: the export writes
// the exchange image, the import reads the prepared processed image.
void TransferPass(benchmark::State& state, bool import)
{
    PassFiles files;
    if (!files.Ok() || (import && !files.WriteProcessed())) {
        state.SkipWithError("no temporary files");
        return;
    }
    filter_host::FilterHost host;
    host.SetImage(kImageRgb16, kWidth, kHeight);
    CPluginGlobals globals;
    int16_t result = 0;
    globals.result = &result;
    globals.filterRecord = &host.record;
    host.Attach();
    for (auto _ : state) {
        // The test host records every request for the scenarios; a real host keeps no such list, so the
        // growth of the record over many passes is not part of a pass.
        host.requests.clear();
        int16_t code = kResultNoError;
        if (import) {
            globals.resultFile = ::open(files.Processed().c_str(), O_RDONLY | O_CLOEXEC);
            code = globals.ImportImage();
            globals.CloseResultFile();
        } else {
            globals.imageFile = ::open(files.Exported().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            code = globals.ExportImage();
            globals.CloseImageFile();
        }
        if (code != kResultNoError) state.SkipWithError("the pass failed");
    }
    host.Detach();
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}

// The same bytes moved with one write or read per row and nothing else.
void Yardstick(benchmark::State& state, bool import)
{
    PassFiles files;
    if (!files.Ok() || (import && !files.WriteProcessed())) {
        state.SkipWithError("no temporary files");
        return;
    }
    std::vector<uint8_t> row(size_t(kWidth) * 6, 0x5A);
    for (auto _ : state) {
        const int fd = import ? ::open(files.Processed().c_str(), O_RDONLY | O_CLOEXEC)
                              : ::open(files.Exported().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        char header[32];
        if (import) CPluginGlobals::ReadBytes(fd, header, 18);   // "P6\n6000\n4000\n65535\n"
        for (int32_t y = 0; y < kHeight; ++y) {
            if (import) CPluginGlobals::ReadBytes(fd, row.data(), row.size());
            else CPluginGlobals::WriteBytes(fd, row.data(), row.size());
        }
        ::close(fd);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}

void BM_ExportPass24MP(benchmark::State& s) { TransferPass(s, false); }
void BM_ExportYardstick24MP(benchmark::State& s) { Yardstick(s, false); }
void BM_ImportPass24MP(benchmark::State& s) { TransferPass(s, true); }
void BM_ImportYardstick24MP(benchmark::State& s) { Yardstick(s, true); }

}   // namespace

BENCHMARK(BM_ExportPass24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportYardstick24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportPass24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportYardstick24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportRgb8);
BENCHMARK(BM_ImportRgb8);
BENCHMARK(BM_ExportRgb16);
BENCHMARK(BM_ImportRgb16);
BENCHMARK(BM_ExportRgbFloat);
BENCHMARK(BM_ImportRgbFloat);
BENCHMARK(BM_ImportGrey8);
BENCHMARK(BM_ImportGrey16);
BENCHMARK(BM_PlainExportLoop16);
BENCHMARK(BM_ExportFile24MP)->Unit(benchmark::kMillisecond)->Iterations(2);
