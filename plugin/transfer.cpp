// The two passes between the host image and the exchange files: the host image goes out piece by piece
// into the exchange image, and the processed image comes back piece by piece into the host's output.
// Memory does not grow with the image: one converter, one piece of at most 1000 pixels at a time and, on
// the way back, one read-ahead block of fixed size.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include <unistd.h>

#include "convert_buffer.h"
#include "host_access.h"
#include "plugin_globals.h"
#include "ui_sink.h"

namespace {

constexpr int64_t kMaxCoordinate = 2147483647;
constexpr int64_t kMaxPlane = 32767;

int32_t Coordinate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxCoordinate)); }

// Deletes the pass's converter when the pass ends, also by an early return.
class ConverterScope {
public:
    explicit ConverterScope(IConvertBuffer*& converter) : m_converter(converter) {}
    ~ConverterScope()
    {
        delete m_converter;
        m_converter = nullptr;
    }
    ConverterScope(const ConverterScope&) = delete;
    ConverterScope& operator=(const ConverterScope&) = delete;

private:
    IConvertBuffer*& m_converter;
};

// Starts a pass: a fresh converter for the host's type in the direction (0 out, 1 back in), initialised,
// whose host-side channel count matches the host's planes or its layer planes; -50 otherwise.
int16_t StartPass(IConvertBuffer*& converter, const FilterRecord& record, int direction, uint32_t& p, uint32_t& n)
{
    delete converter;
    converter = nullptr;
    const EImageType type = HostImageType(record);
    if (type == kImageUnsupported) return kResultParamError;
    converter = MakeConverter(type, direction);
    if (!converter || !converter->Init()) return kResultParamError;
    p = converter->GetPixelsPerPiece();
    n = direction == 0 ? converter->GetSrcChannels() : converter->GetDstChannels();
    const int32_t layerPlanes = direction == 0 ? HostOutLayerPlanes(record) : HostInLayerPlanes(record);
    if (p == 0 || (int64_t(n) != HostPlanes(record) && int64_t(n) != layerPlanes)) return kResultParamError;
    return kResultNoError;
}

// Reads the processed image ahead in blocks of many pieces, so the import makes one system call per block
// instead of one per piece. A piece is still handed over only when all of its bytes were read, so a file
// that ends early delivers exactly the pieces it holds whole. Without memory for the block it reads each
// piece directly.
class CReadAhead {
public:
    explicit CReadAhead(int fd) : m_fd(fd), m_block(new (std::nothrow) char[kBlockBytes]) {}

    // Exactly n bytes into out; false when the file ends or fails first.
    bool Read(void* out, size_t n)
    {
        if (!m_block) return CPluginGlobals::ReadBytes(m_fd, out, n);
        if (m_fd < 0 || !out || n == 0) throw EError(kResultInternalError);
        char* to = static_cast<char*>(out);
        while (n > 0) {
            if (m_next == m_end && !Fill()) return false;
            const size_t take = std::min(n, m_end - m_next);
            std::memcpy(to, m_block.get() + m_next, take);
            m_next += take;
            to += take;
            n -= take;
        }
        return true;
    }

private:
    static constexpr size_t kBlockBytes = size_t(1) << 17;

    bool Fill()
    {
        for (;;) {
            const ssize_t got = ::read(m_fd, m_block.get(), kBlockBytes);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            m_next = 0;
            m_end = static_cast<size_t>(got);
            return true;
        }
    }

    int m_fd;
    std::unique_ptr<char[]> m_block;
    size_t m_next = 0;
    size_t m_end = 0;
};

}   // namespace

SPieceRect SPieceRect::Of(int64_t row, int64_t k, int64_t p, int64_t width, int64_t n)
{
    SPieceRect piece;
    piece.rect.top = Coordinate(row);
    piece.rect.bottom = Coordinate(row + 1);
    piece.rect.left = Coordinate(k * p);
    piece.rect.right = Coordinate(std::min((k + 1) * p, width));
    piece.loPlane = 0;
    piece.hiPlane = static_cast<int16_t>(std::clamp<int64_t>(n - 1, piece.loPlane, kMaxPlane));
    return piece;
}

uint32_t SPieceRect::Width() const
{
    if (int64_t(rect.bottom) - rect.top != 1) return 0;
    const int64_t width = int64_t(rect.right) - rect.left;
    return width > 0 ? static_cast<uint32_t>(width) : 0;
}

int16_t CPluginGlobals::RequestPiece(const SPieceRect& piece)
{
    if (!filterRecord) throw EError(kResultInternalError);
    if (!HasAdvanceState(*filterRecord)) {
        ShowWarning(AdvanceStateWarning());
        return kResultParamError;
    }
    SetHostPiece(*filterRecord, piece.rect, piece.loPlane, piece.hiPlane);
    return CallAdvanceState(*filterRecord);
}

int16_t CPluginGlobals::TestAbort() const
{
    if (!filterRecord) throw EError(kResultInternalError);
    return CallAbort(*filterRecord) ? kResultUserCanceled : kResultNoError;
}

int16_t CPluginGlobals::ExportImage()
{
    if (!filterRecord) throw EError(kResultInternalError);
    FilterRecord& record = *filterRecord;
    ConverterScope scope(converter);
    uint32_t p = 0;
    uint32_t n = 0;
    if (const int16_t code = StartPass(converter, record, 0, p, n); code != kResultNoError) return code;
    const HostImageSize size = HostSize(record);
    SImageHeader header;
    converter->GetDstHeader(header, uint32_t(size.width), uint32_t(size.height));
    if (const int16_t code = WriteHeader(header); code != kResultNoError) return code;

    const int64_t pieces = (int64_t(size.width) + p - 1) / p;
    for (int64_t row = 0; row < size.height; ++row) {
        for (int64_t k = 0; k < pieces; ++k) {
            const SPieceRect piece = SPieceRect::Of(row, k, p, size.width, n);
            if (const int16_t code = RequestPiece(piece); code != kResultNoError) return code;
            const uint32_t pixels = piece.Width();
            const HostBuffer input = HostInput(record);
            const void* data = nullptr;
            uint32_t bytes = 0;
            if (!converter->SetSrcData(input.data, input.rowBytes, pixels) || !converter->Convert(pixels) ||
                !converter->GetDstData(&data, &bytes, pixels)) {
                return kResultParamError;
            }
            if (!WriteBytes(imageFile, data, bytes)) return kResultWriteError;
            if (const int16_t code = TestAbort(); code != kResultNoError) return code;
        }
    }
    return kResultNoError;
}

int16_t CPluginGlobals::ImportImage()
{
    if (!filterRecord) throw EError(kResultInternalError);
    FilterRecord& record = *filterRecord;
    ConverterScope scope(converter);
    uint32_t p = 0;
    uint32_t n = 0;
    if (const int16_t code = StartPass(converter, record, 1, p, n); code != kResultNoError) return code;
    const HostImageSize size = HostSize(record);
    SImageHeader found;
    if (const int16_t code = ReadHeader(found); code != kResultNoError) return code;
    // The whole header is checked before any pixel reaches the host, so a wrong file changes nothing.
    SImageHeader expected;
    converter->GetSrcHeader(expected, uint32_t(size.width), uint32_t(size.height));
    if (std::strcmp(found.magic, expected.magic) != 0 || found.width != expected.width ||
        found.height != expected.height || found.maxValue != expected.maxValue) {
        return kResultReadError;
    }

    CReadAhead reader(resultFile);
    const int64_t pieces = (int64_t(size.width) + p - 1) / p;
    for (int64_t row = 0; row < size.height; ++row) {
        for (int64_t k = 0; k < pieces; ++k) {
            const SPieceRect piece = SPieceRect::Of(row, k, p, size.width, n);
            const uint32_t pixels = piece.Width();
            const uint64_t srcBytes = uint64_t(pixels) * converter->GetSrcPixelBytes();
            if (srcBytes == 0 || srcBytes > converter->GetSrcBufferSize()) return kResultReadError;
            if (!reader.Read(converter->GetSrcBuffer(), size_t(srcBytes))) return kResultReadError;
            if (!converter->Convert(pixels)) return kResultParamError;
            const uint64_t dstBytes = uint64_t(pixels) * converter->GetDstPixelBytes();
            if (dstBytes == 0 || dstBytes > converter->GetDstBufferSize()) return kResultParamError;
            if (const int16_t code = RequestPiece(piece); code != kResultNoError) return code;
            // A host row too short for the piece is skipped rather than overrun.
            const HostBuffer output = HostOutput(record);
            if (output.data && output.rowBytes >= dstBytes) {
                std::memcpy(output.data, converter->GetDstBuffer(), size_t(dstBytes));
            }
            if (const int16_t code = TestAbort(); code != kResultNoError) return code;
        }
    }
    return kResultNoError;
}
