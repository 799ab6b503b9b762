/*
 * Tests how a byte buffer is split into piece files and read back. The files are named base,
 * base+"1", base+"2" and so on, and each holds either raw bytes or Qt's qCompress form with its
 * four-byte big-endian count. WriteBufferPiece returns true on failure. ReadBufferFile and
 * BufferFilesDeclare return true on success, and SaveBufferToFiles returns zero on success.
 * PlanBufferPieces fixes offsets, lengths and names, and SaveBufferToFiles writes that plan either
 * on the calling thread or on pool tasks. A process-wide write hook set with
 * SetBufferWriteHookForTest lets tests shorten writes or record writer threads, so each test that
 * sets it holds a WriteHookGuard.
 */
#include "alignment_thread.h"
#include "buffer_files.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>
#include <set>
#include <vector>

namespace {

// Ten distinct digits, so a piece read at the wrong offset or in the wrong order shows up as a
// mismatch.
const QByteArray TenBytes("0123456789");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing file and an empty one
    // compare alike.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper; gtest still records the failure for
    // the running test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Builds the four-byte count qCompress puts before its stream, most significant byte first: 10
// gives 00 00 00 0A.
QByteArray BigEndian(quint32 n)
{
    QByteArray b(4, 0);
    b[0] = char(n >> 24);
    b[1] = char(n >> 16);
    b[2] = char(n >> 8);
    b[3] = char(n);
    return b;
}

// Lists files only, sorted by name, so whole sets of piece files compare as plain lists.
QStringList Entries(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The compression level is fixed at 1, and the thread count defaults to 4.
SBufferFileSettings Settings(bool compress, bool multithread, int threads = 4)
{
    SBufferFileSettings s;
    s.compress = compress;
    s.level = 1;
    s.multithread = multithread;
    s.threads = threads;
    return s;
}

// Removes the write hook when a test ends, also after a failed assertion.
struct WriteHookGuard
{
    // Clearing the hook here stops a hook from one test from shortening or recording writes in the
    // next, even when an assertion ends the test early.
    ~WriteHookGuard() { SetBufferWriteHookForTest(nullptr); }
};

TEST(BufferFiles, OnePieceIsTheBytesOrQtsCompressedForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("P");
    // Uncompressed, the piece file is exactly the ten source bytes with no header.
    ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 0, 10, path, false, 1));
    EXPECT_EQ(ReadAll(path), TenBytes);
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 0, 10, path, true, level));
        const QByteArray stored = ReadAll(path);
        // Every level writes the big-endian count first, and both qUncompress and UncompressBuffer
        // recover the original bytes.
        EXPECT_EQ(stored.left(4), BigEndian(10));
        EXPECT_EQ(qUncompress(stored), TenBytes);
        EXPECT_EQ(UncompressBuffer(stored), TenBytes);
    }
    // A piece larger than the writer's own portions is still exactly qCompress's form.
    QByteArray large(3 << 20, 0);
    // Mixes a multiplied index with i mod 251, so the 3 MiB (3 << 20) of data are not one short
    // repeating pattern.
    for (int i = 0; i < large.size(); ++i) large[i] = char((unsigned(i) * 7919u) >> 9 ^ unsigned(i % 251));
    for (int level : {0, 1, 5}) {
        SCOPED_TRACE(level);
        ASSERT_FALSE(WriteBufferPiece(large.constData(), 0, large.size(), path, true, level));
        EXPECT_EQ(ReadAll(path), qCompress(large, level));
    }
    // A piece from the middle of the buffer.
    ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 3, 4, path, false, 1));
    EXPECT_EQ(ReadAll(path), QByteArray("3456"));
}

TEST(BufferFiles, ThreePiecesAreReadInOrder)
{
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        QTemporaryDir dir;
        const QString base = dir.filePath("P");
        // Offsets 0, 4 and 8 with lengths 4, 4 and 2 cover all ten bytes in the files P, P1 and
        // P2.
        ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 0, 4, base, compress, 3));
        ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 4, 4, base + "1", compress, 3));
        ASSERT_FALSE(WriteBufferPiece(TenBytes.constData(), 8, 2, base + "2", compress, 3));
        // Prefilled with 'x', so any byte the reader skipped would show.
        QByteArray out(10, 'x');
        EXPECT_TRUE(ReadBufferFile(out.data(), 10, base, compress));
        EXPECT_EQ(out, TenBytes);
    }
}

// One failing setup: a label, whether the pieces are compressed, and the files to create as name
// suffix and content.
struct BadPieces
{
    const char* what;
    bool compress;
    std::vector<std::pair<const char*, QByteArray>> files;   // name suffix, content
};

TEST(BufferFiles, ReaderRefusesMissingShortOversizedAndCorruptPiecesWithoutWritingPastTheBuffer)
{
    // Compresses 1000 bytes, then rewrites the count to 10, so the stream inflates past what it
    // declares.
    QByteArray inflatesTo1000 = qCompress(QByteArray(1000, 'z'));
    inflatesTo1000.replace(0, 4, BigEndian(10));
    QByteArray corrupt = qCompress(QByteArray(10, 'q'));
    // XOR from index 6 on leaves the count and the two-byte zlib stream header intact and
    // scrambles everything after them.
    for (int i = 6; i < corrupt.size(); ++i) corrupt[i] = char(corrupt[i] ^ 0x5A);
    // Eight bytes: the count and only the start of the stream.
    const QByteArray truncated = qCompress(TenBytes).left(8);
    const BadPieces cases[] = {
        {"P1 missing, P2 present", false, {{"", "0123"}, {"2", "89"}}},
        {"pieces run out", false, {{"", "0123"}, {"1", "4567"}}},
        {"raw piece larger than the buffer", false, {{"", "0123456789AB"}}},
        {"raw second piece larger than what remains", false, {{"", "01234567"}, {"1", "89AB"}}},
        {"count claims a million", true, {{"", BigEndian(1000000) + qCompress(TenBytes).mid(4)}}},
        {"stream inflates beyond its count", true, {{"", inflatesTo1000}}},
        {"corrupt stream", true, {{"", corrupt}}},
        {"stream ends short", true, {{"", truncated}}},
        {"empty piece", false, {{"", QByteArray()}}},
        {"nothing there", true, {}},
    };
    for (const BadPieces& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        // Each case gets a fresh folder, so no file from an earlier case can be found.
        for (const auto& [suffix, content] : k.files) WriteFile(dir.filePath(QString("P") + suffix), content);
        QByteArray buffer(16, char(0xAA));   // 10 bytes read into, 6 guard bytes after them
        // Every case asks for 10 bytes from base P and must fail, whether the data is missing,
        // short, too long or undecodable.
        EXPECT_FALSE(ReadBufferFile(buffer.data(), 10, dir.filePath("P"), k.compress));
        EXPECT_EQ(buffer.left(10), QByteArray(10, 0)) << "a failed read leaves no partial data";
        EXPECT_EQ(buffer.mid(10), QByteArray(6, char(0xAA)));
    }
}

TEST(BufferFiles, WhatThePiecesDeclareIsCheckedWithoutReadingTheirData)
{
    struct Case
    {
        const char* what;
        bool compress;
        std::vector<std::pair<const char*, QByteArray>> files;
        bool declares;   // the pieces claim exactly 10 bytes
    };
    // The scrambling leaves the count intact, so a check that reads only counts still sees 10.
    QByteArray corrupt = qCompress(TenBytes);
    for (int i = 6; i < corrupt.size(); ++i) corrupt[i] = char(corrupt[i] ^ 0x5A);
    const Case cases[] = {
        {"one raw piece", false, {{"", TenBytes}}, true},
        {"two raw pieces", false, {{"", "0123"}, {"1", "456789"}}, true},
        {"two compressed pieces", true, {{"", qCompress(QByteArray("0123"))}, {"1", qCompress(QByteArray("456789"))}}, true},
        {"a corrupt stream still declares its count", true, {{"", corrupt}}, true},
        {"raw pieces run out", false, {{"", "0123"}, {"1", "4567"}}, false},
        {"raw piece larger than the buffer", false, {{"", "0123456789AB"}}, false},
        {"count beyond the buffer", true, {{"", BigEndian(11) + qCompress(TenBytes).mid(4)}}, false},
        {"a small count is within any stream's bound", true, {{"", BigEndian(10) + "xy"}}, true},
        {"4 GiB in a ten-byte stream", true, {{"", BigEndian(0xFFFFFFFFu) + "0123456789"}}, false},
        {"count cut short", true, {{"", "\0\0"}}, false},
        {"nothing there", false, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        for (const auto& [suffix, content] : k.files) WriteFile(dir.filePath(QString("P") + suffix), content);
        // Raw pieces are judged by file sizes that must add up to exactly 10. Compressed pieces
        // are judged by their four-byte counts, and a file under four bytes or a count past the
        // buffer is refused.
        EXPECT_EQ(BufferFilesDeclare(10, dir.filePath("P"), k.compress), k.declares);
    }
    // Size 0 declares true even in a folder that does not exist, since nothing has to be found.
    EXPECT_TRUE(BufferFilesDeclare(0, QDir::tempPath() + "/no such folder 7f3a/P", false));
}

TEST(BufferFiles, SizeZeroOpensNothing)
{
    QByteArray buffer(4, 'k');
    // With size 0 the call succeeds without opening anything and leaves the buffer untouched.
    EXPECT_TRUE(ReadBufferFile(buffer.data(), 0, QDir::tempPath() + "/no such folder 7f3a/P", true));
    EXPECT_EQ(buffer, QByteArray(4, 'k'));
}

TEST(BufferFiles, UncompressRefusesWhatItsCountDoesNotCover)
{
    QByteArray beyond = qCompress(QByteArray(1000, 'z'));
    beyond.replace(0, 4, BigEndian(10));
    // A count of 10 on a stream that inflates to 1000 bytes, a count of a million on ten bytes,
    // and input shorter than a count all give an empty result.
    EXPECT_TRUE(UncompressBuffer(beyond).isEmpty());
    EXPECT_TRUE(UncompressBuffer(BigEndian(1000000) + qCompress(TenBytes).mid(4)).isEmpty());
    EXPECT_TRUE(UncompressBuffer(QByteArray("ab")).isEmpty());
    // CompressBuffer output round-trips through UncompressBuffer.
    EXPECT_EQ(UncompressBuffer(CompressBuffer(TenBytes, 5)), TenBytes);
}

TEST(BufferFiles, FailedWritesAreReportedAndLeaveNoFile)
{
    WriteHookGuard guard;
    QTemporaryDir dir;
    // The parent folder is missing, so opening fails and the call reports true.
    EXPECT_TRUE(WriteBufferPiece(TenBytes.constData(), 0, 10, dir.filePath("missing/P"), false, 1));
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        // The hook reports one byte fewer than asked. That short write must fail the piece and
        // leave no file behind.
        SetBufferWriteHookForTest([](const QString&, std::int64_t requested) { return requested - 1; });
        EXPECT_TRUE(WriteBufferPiece(TenBytes.constData(), 0, 10, dir.filePath("P"), compress, 1));
        EXPECT_FALSE(QFile::exists(dir.filePath("P")));
        SetBufferWriteHookForTest(nullptr);
    }
}

// Buffer size, multithread flag, engine thread count and the expected piece lengths in order.
struct PlanCase
{
    std::int64_t bytes;
    bool multithread;
    int threads;
    std::vector<std::int64_t> lengths;
};

TEST(BufferFiles, PiecePlan)
{
    // The first and fifth cases show no piece exceeding 1879048191 bytes. With multithread set, a
    // piece is the size divided by threads, rounded up: 10 over 8 gives 2, so five pieces, and 10
    // over 3 gives 4, 4, 2. 5000000000 over 2 is capped twice at 1879048191, leaving 1241903618.
    // Zero threads give one piece, and zero bytes give none.
    const PlanCase cases[] = {
        {1879048192, false, 8, {1879048191, 1}},
        {10, true, 8, {2, 2, 2, 2, 2}},
        {10, true, 3, {4, 4, 2}},
        {10, true, 0, {10}},
        {5000000000LL, true, 2, {1879048191, 1879048191, 1241903618}},
        {0, false, 4, {}},
        {0, true, 4, {}},
    };
    for (const PlanCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.bytes << " option " << k.multithread << " threads " << k.threads);
        const auto plan = PlanBufferPieces(k.bytes, k.multithread, k.threads, BufferPieceLimit, "B");
        ASSERT_EQ(plan.size(), k.lengths.size());
        std::int64_t offset = 0;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            // Pieces must be contiguous: each offset is the sum of the lengths before it.
            EXPECT_EQ(plan[i].offset, offset);
            EXPECT_EQ(plan[i].length, k.lengths[i]);
            // The first piece takes the base name unchanged, and later ones append their index.
            EXPECT_EQ(plan[i].fileName, i == 0 ? QString("B") : QString("B%1").arg(i));
            offset += plan[i].length;
        }
    }
}

TEST(BufferFiles, SerialAndParallelWritesGiveTheSameFiles)
{
    WriteHookGuard guard;
    std::mutex mutex;
    std::set<Qt::HANDLE> writers;
    // Records the thread of every write and reports the full length as written.
    SetBufferWriteHookForTest([&](const QString&, std::int64_t requested) {
        std::lock_guard<std::mutex> lock(mutex);
        writers.insert(QThread::currentThreadId());
        return requested;
    });
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        QTemporaryDir serial, parallel;
        writers.clear();
        // The trailing 4 is the piece limit, so the serial save also writes pieces of 4, 4 and 2.
        ASSERT_EQ(SaveBufferToFiles(TenBytes.constData(), 10, serial.filePath("P"), Settings(compress, false), 4), 0);
        // A serial save writes every piece on the calling thread.
        EXPECT_EQ(writers, (std::set<Qt::HANDLE>{QThread::currentThreadId()}));
        writers.clear();
        // Three engine threads give pieces of 4, 4, 2: the same plan as the limit of 4.
        ASSERT_EQ(SaveBufferToFiles(TenBytes.constData(), 10, parallel.filePath("P"), Settings(compress, true, 3), 4), 0);
        EXPECT_EQ(writers.count(QThread::currentThreadId()), 0u) << "pieces are written by pool tasks";
        EXPECT_EQ(Entries(serial.path()), (QStringList{"P", "P1", "P2"}));
        // Both paths must produce the same names and byte-identical files, compressed or not.
        EXPECT_EQ(Entries(parallel.path()), Entries(serial.path()));
        for (const QString& name : Entries(serial.path()))
            EXPECT_EQ(ReadAll(parallel.filePath(name)), ReadAll(serial.filePath(name))) << name.toStdString();
        QByteArray back(10, 0);
        EXPECT_TRUE(ReadBufferFile(back.data(), 10, parallel.filePath("P"), compress));
        EXPECT_EQ(back, TenBytes);
    }
}

TEST(BufferFiles, AFailedSaveKeepsThePreviousSetAndASmallerOneRemovesOldFollowers)
{
    WriteHookGuard guard;
    for (bool multithread : {false, true}) {
        SCOPED_TRACE(multithread);
        QTemporaryDir dir;
        const QString base = dir.filePath("CMap0000.dat");
        WriteFile(base, "old-0");
        WriteFile(base + "1", "old-1");
        WriteFile(base + "2", "old-2");
        // Only the second piece, whose path contains "CMap0000.dat1", is cut to half its length,
        // so the save fails midway.
        SetBufferWriteHookForTest([](const QString& path, std::int64_t requested) {
            return path.contains("CMap0000.dat1") ? requested / 2 : requested;
        });
        // With three threads the plan is 4, 4, 2, so three pieces are attempted and the second one
        // fails.
        EXPECT_NE(SaveBufferToFiles(TenBytes.constData(), 10, base, Settings(false, multithread, 3), 4), 0);
        EXPECT_EQ(Entries(dir.path()), (QStringList{"CMap0000.dat", "CMap0000.dat1", "CMap0000.dat2"}));
        // A failed save leaves the earlier set as it was, contents included.
        EXPECT_EQ(ReadAll(base), QByteArray("old-0"));
        EXPECT_EQ(ReadAll(base + "1"), QByteArray("old-1"));
        SetBufferWriteHookForTest(nullptr);

        // Two pieces now: the third of the old set must not stay behind as a follower.
        ASSERT_EQ(SaveBufferToFiles(TenBytes.constData(), 10, base, Settings(false, multithread, 2), 8), 0);
        EXPECT_EQ(Entries(dir.path()), (QStringList{"CMap0000.dat", "CMap0000.dat1"}));
        EXPECT_EQ(ReadAll(base) + ReadAll(base + "1"), TenBytes);
    }
}

TEST(BufferFiles, EmptyBuffersWriteNothingAndSucceedOnBothPaths)
{
    QTemporaryDir dir;
    // A zero-length buffer returns 0 on both paths and creates no file.
    for (bool multithread : {false, true}) EXPECT_EQ(SaveBufferToFiles(TenBytes.constData(), 0, dir.filePath("P"), Settings(false, multithread)), 0);
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
    // A null source with a nonzero size is refused with a nonzero result.
    EXPECT_NE(SaveBufferToFiles(nullptr, 10, dir.filePath("P"), Settings(false, false)), 0);
}

TEST(BufferFiles, PoolFileTasks)
{
    EnsureEngineInitialised();
    QTemporaryDir dir;
    // 24 bytes: a 4 x 3 image at 2 bytes per pixel, matching the saving task below.
    std::vector<unsigned char> data(3 * 4 * 2);
    // i * 11 stays under 256 for all 24 positions, so every byte is distinct.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 11);
    // Prefilled with 0xFF, so the load must overwrite every byte.
    std::vector<unsigned char> back(data.size(), 0xFF);
    {
        // The pool lives in this block, so its files are complete before the second pool reads
        // them.
        CAlignmentThreadPool pool(4);
        CAlignmentThread* piece = pool.AddTask(18);
        piece->m_pBuffer = data.data();
        // Offset 2 and length 5: the file must hold bytes 2 to 6 of data, uncompressed.
        piece->m_iPieceOffset = 2;
        piece->m_iPieceLength = 5;
        piece->m_strPath = dir.filePath("piece");
        piece->m_FileSettings = Settings(false, false);
        // Same length, but the path is in a missing folder, so this task must report a nonzero
        // result while the others still succeed.
        CAlignmentThread* failing = pool.AddTask(18);
        failing->m_pBuffer = data.data();
        failing->m_iPieceLength = 5;
        failing->m_strPath = dir.filePath("missing/piece");
        CAlignmentThread* save = pool.AddTask(32);
        save->m_pBuffer = data.data();
        // Width, height and bytes per pixel give the 24-byte size to save, compressed over two
        // threads.
        save->m_iWidth = 4;
        save->m_iHeight = 3;
        save->m_iBytesPerPixel = 2;
        save->m_strPath = dir.filePath("buffer");
        save->m_FileSettings = Settings(true, true, 2);
        // Results are read right after Run, so these checks rely on it returning once every task
        // has finished.
        pool.Run();
        EXPECT_EQ(piece->m_iResult, 0);
        EXPECT_EQ(ReadAll(dir.filePath("piece")), QByteArray(reinterpret_cast<const char*>(data.data()) + 2, 5));
        EXPECT_NE(failing->m_iResult, 0);
        EXPECT_EQ(save->m_iResult, 0);
    }
    {
        CAlignmentThreadPool pool(4);
        CAlignmentThread* load = pool.AddTask(33);
        load->m_pBuffer = back.data();
        load->m_iWidth = 4;
        load->m_iHeight = 3;
        load->m_iBytesPerPixel = 2;
        load->m_strPath = dir.filePath("buffer");
        // Same size and settings as the save, so the compressed pieces are read back into back.
        load->m_FileSettings = Settings(true, true, 2);
        CAlignmentThread* missing = pool.AddTask(33);
        std::vector<unsigned char> other(8, 0xFF);
        missing->m_pBuffer = other.data();
        missing->m_iWidth = 2;
        missing->m_iHeight = 2;
        missing->m_iBytesPerPixel = 2;
        // No file named absent exists, so this load fails.
        missing->m_strPath = dir.filePath("absent");
        pool.Run();
        EXPECT_EQ(load->m_iResult, 0);
        EXPECT_EQ(back, data);
        EXPECT_NE(missing->m_iResult, 0);
        // A failed load zeroes all 2 x 2 x 2 = 8 bytes rather than leaving the 0xFF fill.
        EXPECT_EQ(other, std::vector<unsigned char>(8, 0));
    }
}

}  // namespace
