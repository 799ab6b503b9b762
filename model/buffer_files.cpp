#include "buffer_files.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "mp_state.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex g_hookMutex;
std::function<std::int64_t(const QString&, std::int64_t)> g_writeHook;
std::atomic<int> g_writeFailureCause{0};

// zlib's worst expansion is about 1:1032; a count beyond that for the stream at hand cannot be honest.
constexpr std::int64_t MaxInflateRatio = 1032;

std::uint32_t BigEndianCount(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Writes all n bytes (through the test hook when set). False on a short or failed write.
bool WriteAll(QFile& file, const char* data, std::int64_t n)
{
    std::function<std::int64_t(const QString&, std::int64_t)> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_writeHook;
    }
    while (n > 0) {
        std::int64_t chunk = std::min<std::int64_t>(n, std::int64_t(1) << 30);
        if (hook) {
            errno = 0;
            const std::int64_t allowed = hook(file.fileName(), chunk);
            if (allowed < chunk) {
                const int cause = errno;
                if (allowed > 0) file.write(data, allowed);
                NoteWriteFailureCause(cause);
                return false;
            }
        }
        errno = 0;
        const qint64 written = file.write(data, chunk);
        if (written != chunk) {
            NoteWriteFailureCause(errno);
            return false;
        }
        data += chunk;
        n -= chunk;
    }
    return true;
}

// Inflates one zlib stream read from file into out, which must receive exactly count bytes. False when
// the stream is corrupt, ends short, or would produce more than count bytes.
bool InflateInto(QFile& file, unsigned char* out, std::int64_t count)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK) return false;
    // A piece's stream is often a few hundred bytes: a buffer of the file's rest, at most 1 MiB, instead
    // of a zeroed megabyte per piece.
    const std::int64_t rest = std::max<std::int64_t>(file.size() - file.pos(), 1);
    std::vector<unsigned char> in(std::size_t(std::min<std::int64_t>(rest, std::int64_t(1) << 20)));
    std::int64_t produced = 0;
    bool ended = false, ok = true;
    while (ok && !ended) {
        const qint64 got = file.read(reinterpret_cast<char*>(in.data()), qint64(in.size()));
        if (got <= 0) {
            ok = false;   // the stream ends short
            break;
        }
        zs.next_in = in.data();
        zs.avail_in = uInt(got);
        while (zs.avail_in > 0 && !ended) {
            const std::int64_t room = count - produced;
            if (room == 0) {
                // The output is complete; the stream may only end now, without producing a byte more.
                unsigned char probe = 0;
                zs.next_out = &probe;
                zs.avail_out = 1;
                const int r = inflate(&zs, Z_NO_FLUSH);
                if (r == Z_STREAM_END && zs.avail_out == 1) {
                    ended = true;
                } else if (zs.avail_out == 0 || (r != Z_OK && r != Z_BUF_ERROR)) {
                    ok = false;
                    break;
                }
                continue;
            }
            zs.next_out = out + produced;
            zs.avail_out = uInt(std::min<std::int64_t>(room, std::int64_t(1) << 30));
            const uInt before = zs.avail_out;
            const int r = inflate(&zs, Z_NO_FLUSH);
            produced += std::int64_t(before - zs.avail_out);
            if (r == Z_STREAM_END) {
                ended = true;
            } else if (r != Z_OK && r != Z_BUF_ERROR) {
                ok = false;
                break;
            }
        }
    }
    inflateEnd(&zs);
    return ok && ended && produced == count;
}

// Opens one piece and checks what it declares against the room left: a raw piece by its size, a compressed
// piece by its count (the file is left just after the count). Returns the bytes the piece would fill, or -1
// when it is missing, no plain file, empty, larger than the room, or a count its stream could not hold.
std::int64_t OpenPiece(QFile& file, std::int64_t room, bool compress)
{
    // Project folders come from other people: a link could make the reader take any file of the user's.
    const QFileInfo info(file.fileName());
    if (info.isSymLink()) {
        LogPrintf("Skipped the link %s in a project's data\n", QFile::encodeName(file.fileName()).constData());
        return -1;
    }
    if (!info.isFile()) return -1;   // a pipe or device could block the reader or never end
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const std::int64_t fileSize = file.size();
    if (!compress) return fileSize <= 0 || fileSize > room ? -1 : fileSize;
    unsigned char header[4];
    if (file.read(reinterpret_cast<char*>(header), 4) != 4) return -1;
    const std::int64_t count = BigEndianCount(header);
    if (count <= 0 || count > room) return -1;
    if (count > (fileSize - 4) * MaxInflateRatio + 64) return -1;
    return count;
}

// Reads one piece into out (room bytes free). Returns the bytes it filled, or -1 on failure.
std::int64_t ReadPiece(const QString& name, unsigned char* out, std::int64_t room, bool compress)
{
    QFile file(name);
    const std::int64_t length = OpenPiece(file, room, compress);
    if (length <= 0) return -1;
    if (compress) return InflateInto(file, out, length) ? length : -1;
    std::int64_t done = 0;
    while (done < length) {
        const qint64 got = file.read(reinterpret_cast<char*>(out + done), length - done);
        if (got <= 0) return -1;
        done += got;
    }
    return done;
}

// Writes qCompress's form of data (a big-endian count, then the zlib stream at level) to file, streaming
// through a small buffer instead of holding the whole compressed piece in memory. At levels 1..9 zlib's
// output does not depend on how its output room is portioned, so the bytes are those qCompress gives.
bool WriteCompressed(QFile& file, const char* data, std::int64_t n, int level)
{
    if (n > std::int64_t(0xFFFFFFFFu)) return false;   // the count has 32 bits
    const quint32 count = quint32(n);
    const char header[4] = {char(count >> 24), char(count >> 16), char(count >> 8), char(count)};
    if (!WriteAll(file, header, 4)) return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (deflateInit(&zs, std::clamp(level, 0, 9)) != Z_OK) return false;
    // Room for the whole stream of a small piece, at most 1 MiB a round.
    std::vector<char> out(std::size_t(std::min<uLong>(deflateBound(&zs, uLong(n)), uLong(1) << 20)));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(n);
    bool ok = true;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        const int r = deflate(&zs, Z_FINISH);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
            ok = false;
            break;
        }
        const std::int64_t produced = std::int64_t(out.size()) - zs.avail_out;
        if (produced > 0 && !WriteAll(file, out.data(), produced)) {
            ok = false;
            break;
        }
        if (r == Z_STREAM_END) break;
    }
    deflateEnd(&zs);
    return ok;
}

}  // namespace

SBufferFileSettings SBufferFileSettings::Current()
{
    SBufferFileSettings s;
    s.compress = MP_UI_GetCompressionEnabled() != 0;
    s.level = MP_UI_GetCompressionLevel();
    s.threads = MP_UI_GetIdealThreadCount();
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    s.multithread = options ? options->MultithreadCompression() : true;
    const MainWindowServices* main = MainWindowServices::instance();
    s.saveMode = main ? main->GetSaveMode() : 8;
    return s;
}

QString BufferPieceName(const QString& basePath, int index)
{
    return index == 0 ? basePath : basePath + QString::number(index);
}

bool WriteBufferPiece(const char* buffer, std::int64_t offset, std::int64_t length, const QString& path,
                      bool compress, int level)
{
    if (!buffer || offset < 0 || length < 0) return true;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        NoteWriteFailureCause(errno);
        return true;
    }
    bool ok;
    if (compress && level > 0) {
        ok = WriteCompressed(file, buffer + offset, length, level);
    } else if (compress) {
        // Level 0 only frames the bytes, and zlib frames them by the room it is given: one call with room
        // for everything, as qCompress makes it.
        const QByteArray packed = CompressBuffer(QByteArray::fromRawData(buffer + offset, qsizetype(length)), level);
        ok = !packed.isEmpty() && WriteAll(file, packed.constData(), packed.size());
    } else {
        ok = WriteAll(file, buffer + offset, length);
    }
    // A full disk often shows only here, when the buffered bytes reach the file.
    errno = 0;
    if (!file.flush()) {
        NoteWriteFailureCause(errno);
        ok = false;
    }
    const qint64 written = file.pos();
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError) {
        NoteWriteFailureCause(errno);
        ok = false;
    }
    // The file must hold exactly what was handed over, whatever the writes claimed.
    ok = ok && QFileInfo(path).size() == written;
    if (!ok) file.remove();
    return !ok;
}

bool ReadBufferFile(void* buffer, std::int64_t size, const QString& path, bool compress)
{
    if (size == 0) return true;
    if (!buffer || size < 0) return false;
    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t position = 0;
    for (int i = 0; position < size; ++i) {
        const std::int64_t got = ReadPiece(BufferPieceName(path, i), out + position, size - position, compress);
        if (got <= 0) {
            std::memset(buffer, 0, std::size_t(size));
            return false;
        }
        position += got;
    }
    return true;
}

bool BufferFilesDeclare(std::int64_t size, const QString& path, bool compress)
{
    if (size == 0) return true;
    if (size < 0) return false;
    std::int64_t position = 0;
    for (int i = 0; position < size; ++i) {
        QFile file(BufferPieceName(path, i));
        const std::int64_t length = OpenPiece(file, size - position, compress);
        if (length <= 0) return false;
        position += length;
    }
    return true;
}

QByteArray CompressBuffer(const QByteArray& data, int level) { return qCompress(data, level); }

QByteArray UncompressBuffer(const QByteArray& data)
{
    if (data.size() < 4) return QByteArray();
    const std::int64_t count = BigEndianCount(reinterpret_cast<const unsigned char*>(data.constData()));
    if (count == 0) return QByteArray();
    if (count > (std::int64_t(data.size()) - 4) * MaxInflateRatio + 64) return QByteArray();
    QByteArray out(qsizetype(count), Qt::Uninitialized);
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK) return QByteArray();
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + 4));
    zs.avail_in = uInt(data.size() - 4);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(count);
    int r = inflate(&zs, Z_FINISH);
    if (r == Z_BUF_ERROR && zs.avail_out == 0) {
        // Full output but no end yet: only the stream's end may follow, not one more byte.
        unsigned char probe = 0;
        zs.next_out = &probe;
        zs.avail_out = 1;
        r = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0) r = Z_DATA_ERROR;
    }
    const bool ok = r == Z_STREAM_END && zs.total_out == uLong(count);
    inflateEnd(&zs);
    return ok ? out : QByteArray();
}

bool RemoveBufferFiles(const QString& basePath)
{
    bool ok = true;
    if (QFileInfo::exists(basePath)) ok = QFile::remove(basePath) && ok;
    for (int i = 1; QFileInfo::exists(BufferPieceName(basePath, i)); ++i)
        ok = QFile::remove(BufferPieceName(basePath, i)) && ok;
    return ok;
}

void NoteWriteFailureCause(int errorNumber)
{
    int none = 0;
    if (errorNumber != 0) g_writeFailureCause.compare_exchange_strong(none, errorNumber);
}

int WriteFailureCause() { return g_writeFailureCause.load(); }

void ClearWriteFailureCause() { g_writeFailureCause.store(0); }

void SetBufferWriteHookForTest(std::function<std::int64_t(const QString&, std::int64_t)> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_writeHook = std::move(hook);
}
