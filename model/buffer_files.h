#pragma once

// Buffer files: how a project stores a data buffer (an image, a weight map, a mask) in its data folder.
//
// A buffer stored under the base path P is the piece file P, then P1, P2, ... (the piece number in decimal
// appended), each holding the next part of the buffer. With compression on, a piece holds Qt's qCompress
// output at the compression level (a 32-bit big-endian count of the uncompressed bytes, then a zlib
// stream); with it off, the bytes as they are. Pieces carry no header of their own, so writer and reader
// of one run must agree on the switch: callers read the settings once on their own thread
// (SBufferFileSettings::Current) and hand them on to every worker.
//
// Sizes and offsets are 64-bit throughout. Several workers may write different pieces at once: each
// writes its own file from its own range.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// What one save or load run of buffer files uses, read once on the calling (GUI) thread.
struct SBufferFileSettings
{
    bool compress = true;       // the engine's compression switch
    int level = 1;              // the engine's compression level 0..5
    bool multithread = true;    // the option "alle Prozessorkerne nutzen": write the pieces in parallel
    int threads = 1;            // the engine's thread count, which sizes the parallel pieces
    int saveMode = 8;           // the storage-encoding mode of series images

    // The engine's switch, level and thread count, the options window's multithread option (true without
    // one) and the main window's save mode (8 without one). Call on the GUI thread.
    static SBufferFileSettings Current();
};

// The largest piece a writer produces.
constexpr std::int64_t BufferPieceLimit = 0x6FFFFFFF;

// Writes buffer[offset, offset + length) as one piece file at path (created or truncated), compressed
// when compress is set. Returns true when it FAILED: the file could not be opened, a write came up short,
// or flushing or closing reported an error; a failed piece file is removed.
bool WriteBufferPiece(const char* buffer, std::int64_t offset, std::int64_t length, const QString& path,
                      bool compress, int level);

// Reads size bytes from the piece files of base path into buffer. Returns true when all size bytes were
// read. Stops at the first missing piece; a raw piece larger than what remains, a compressed piece whose
// count exceeds what remains or that inflates to a different count, a corrupt stream, and pieces that run
// out before size bytes all fail. Never writes past size bytes; on failure the whole buffer is zero-filled.
// Size 0 opens no file and succeeds.
bool ReadBufferFile(void* buffer, std::int64_t size, const QString& path, bool compress);

// Whether the piece files of base path declare exactly size bytes the way ReadBufferFile takes them, without
// reading their data: raw pieces by their sizes, compressed pieces by their counts (each within what its
// stream can hold). A caller checks this before it allocates for a buffer whose size a file only claims.
// True for size 0.
bool BufferFilesDeclare(std::int64_t size, const QString& path, bool compress);

// qCompress of the whole array at level; the bounded qUncompress: an empty result for a short, corrupt or
// truncated stream or one that inflates to more than its count says.
QByteArray CompressBuffer(const QByteArray& data, int level);
QByteArray UncompressBuffer(const QByteArray& data);

// The name of piece index of a base path: the base for 0, else the base followed by the index.
QString BufferPieceName(const QString& basePath, int index);
// Removes the piece files of a base path: the base, then its followers up to the first missing number
// (also when the base itself is missing). Returns false when one could not be removed.
bool RemoveBufferFiles(const QString& basePath);

// The reason the system gave for the first failed write since ClearWriteFailureCause: an errno value, 0 when
// none was noted. A project save clears it when it starts and names it when it fails (a full disk, a
// read-only medium, a folder the user may not write). Any thread may note a cause; the first one stays, and
// 0 is never noted.
void NoteWriteFailureCause(int errorNumber);
int WriteFailureCause();
void ClearWriteFailureCause();

// Test hook: while set, every write call of the piece writer passes at most hook(path, requested) bytes
// to the file (a negative answer makes the write fail), so a test can make a write come up short. The
// errno the hook leaves on such a failure is noted as its cause, as a failing system call's would be. Null
// restores plain writes.
void SetBufferWriteHookForTest(std::function<std::int64_t(const QString& path, std::int64_t requested)> hook);
