// A buffer stored as piece files, read as a project's data folder is read: the pieces into a buffer of the
// declared size, each compressed piece also through the bounded uncompress, and an image buffer decoded from
// its storage form. What was read, written again by the program's writer, must read back the same bytes.
//
// Input: a bundle whose main entry is a header (one byte: bit 0 compression, the rest the save mode 1, 3 or
// 8; then the buffer's size as a 32-bit little-endian number, at most 4 MiB) and whose other entries are the
// piece files "P", "P1", "P2", ...; or, when the input is no bundle, the first five bytes as that header and
// the rest as the one piece "P".

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "alignment_thread.h"
#include "buffer_files.h"
#include "exposure_codec.h"

#include <QByteArray>

#include <cstring>
#include <vector>

namespace {

constexpr std::int64_t kMaxSize = std::int64_t(4) << 20;

// An image of the buffer's pixels with as many rows as the block transforms can use.
void ImageShape(std::int64_t size, int* width, int* height)
{
    const std::int64_t pixels = size / 6;
    *width = 0;
    *height = 0;
    for (int rows : {48, 32, 16, 12, 8, 4, 2, 1}) {
        if (pixels > 0 && pixels % rows == 0 && pixels / rows <= 32767) {
            *width = int(pixels / rows);
            *height = rows;
            return;
        }
    }
}

}  // namespace

void FuzzInit_buffer_file()
{
    FuzzEnsureEngine();
}

int FuzzTarget_buffer_file(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    QByteArray header;
    if (const auto bundle = ParseFuzzBundle(data, size)) {
        header = (*bundle)[0].data;
        for (size_t i = 1; i < bundle->size(); ++i) in.write((*bundle)[i].name, (*bundle)[i].data);
    } else {
        header = QByteArray(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 5)));
        if (size > 5) in.write(QStringLiteral("P"), data + 5, size - 5);
    }
    if (header.size() < 5) return -1;
    const auto* h = reinterpret_cast<const unsigned char*>(header.constData());
    const bool compress = (h[0] & 1) != 0;
    const int modes[] = {1, 3, 8};
    const int saveMode = modes[(h[0] >> 1) % 3];
    const std::int64_t bytes = std::int64_t(h[1]) | std::int64_t(h[2]) << 8 | std::int64_t(h[3]) << 16 |
                               std::int64_t(h[4]) << 24;
    if (bytes > kMaxSize) return -1;

    const QString base = in.path() + QStringLiteral("/P");
    const bool declared = BufferFilesDeclare(bytes, base, compress);
    std::vector<char> buffer(size_t(bytes) + 1, char(0x5A));
    const bool read = ReadBufferFile(buffer.data(), bytes, base, compress);
    if (buffer[size_t(bytes)] != char(0x5A)) FuzzFail("buffer_file", QStringLiteral("read past the buffer"));
    if (read && !declared) FuzzFail("buffer_file", QStringLiteral("read what the pieces do not declare"));
    if (compress) {
        for (int i = 0;; ++i) {
            const QByteArray piece = FuzzReadFile(BufferPieceName(base, i));
            if (piece.isEmpty()) break;
            UncompressBuffer(piece);
        }
    }
    if (!read) return 0;

    int width = 0, height = 0;
    ImageShape(bytes, &width, &height);
    if (compress && width > 0)
        MP_DecodeExposureBuffer(reinterpret_cast<unsigned short*>(buffer.data()), width, height, saveMode);

    SBufferFileSettings settings;
    settings.compress = compress;
    settings.multithread = false;
    settings.saveMode = saveMode;
    const QString copy = in.path() + QStringLiteral("/copy");
    if (SaveBufferToFiles(buffer.data(), bytes, copy, settings) != 0)
        FuzzFail("buffer_file", QStringLiteral("the read buffer could not be written"));
    std::vector<char> again(size_t(bytes) + 1, char(0x5A));
    if (!ReadBufferFile(again.data(), bytes, copy, compress) ||
        std::memcmp(again.data(), buffer.data(), size_t(bytes)) != 0)
        FuzzFail("buffer_file", QStringLiteral("a written buffer reads back differently"));
    return 0;
}
