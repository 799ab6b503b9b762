/*
 * Runs numbered work items on Qt threads: a CAlignmentThread carries one task code and its inputs,
 * and run() dispatches the code to alignment, crop, rotation, preview, blur, de-ghosting,
 * luminance, image loading or buffer file work. CAlignmentThreadPool owns its tasks, creates them
 * through AddTask and starts them in batches. Large buffers are written as numbered piece files
 * under temporary names and committed by rename, serially or as task 18 items of a nested pool.
 * Results are bit sets OR'ed into m_iResult, so several failures of one task add up.
 */
#include "alignment_thread.h"

#include "common/log.h"
#include "exposure.h"
#include "image_input.h"

#include "common/log.h"
#include "blur_family.h"
#include "deghost.h"
#include "exposure_codec.h"
#include "exposure_matching.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "resampling.h"
#include "scale_grey16.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// Guards g_testBody, which SetTaskBodyForTest writes and every run() reads from its own thread.
std::mutex g_bodyMutex;
std::function<void(CAlignmentThread*)> g_testBody;

// The full image into the preview, the full weight map into the preview weight map, whole rectangles.
void RebuildPreview(CExposure* e)
{
    if (!e) return;
    const float pw = float(e->m_iPreviewWidth), ph = float(e->m_iPreviewHeight);
    const float w = float(e->m_iWidth), h = float(e->m_iHeight);
    const int scaled = MP_ScaleRGB48(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, e->m_pImage, e->m_pPreview);
    // A failure is logged only when both buffers exist, so an exposure lacking image or preview
    // passes without a log line; the weight preview is rebuilt either way.
    if (scaled != MP_SUCCESS && e->m_pImage && e->m_pPreview)
        LogPrintf("RebuildPreview: the preview image could not be rebuilt (%d)\n", scaled);
    MP_ScaleGrey16(pw, ph, pw, w, h, 0.0f, 0.0f, w, h, reinterpret_cast<const unsigned short*>(e->m_pWeightMap),
                   reinterpret_cast<unsigned short*>(e->m_pWeightMapPreview));
}
std::int64_t Bytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return 0;
    // 64-bit product: 20000 x 20000 x 6 = 2,400,000,000 would overflow a 32-bit int; any
    // non-positive factor gives 0, which the map functions treat as failure.
    return std::int64_t(width) * std::int64_t(height) * std::int64_t(bytesPerPixel);
}

// Task 16: the image (a coded copy when compressing, so the image in memory never changes) unless the
// exposure is synthetic, then the weight map. Bit 0: the image failed; bit 1: the weight map failed.
int SaveExposureMaps(CExposure* e, const QString& imagePath, const QString& weightPath, const SBufferFileSettings& s)
{
    if (!e) return 3;
    int result = 0;
    const std::int64_t imageBytes = Bytes(e->m_iWidth, e->m_iHeight, 6);
    if (!e->m_bSynthetic) {
        if (!e->m_pImage || imageBytes == 0) {
            result |= 1;
        } else if (s.compress) {
            // The copy is freed after both the encode failure and the write.
            auto* copy = static_cast<unsigned short*>(MP_Malloc(std::size_t(imageBytes)));
            if (!copy) {
                result |= 1;
            } else {
                std::memcpy(copy, e->m_pImage, std::size_t(imageBytes));
                if (MP_EncodeExposureBuffer(copy, e->m_iWidth, e->m_iHeight, s.saveMode) != MP_SUCCESS)
                    result |= 1;
                else if (SaveBufferToFiles(reinterpret_cast<const char*>(copy), imageBytes, imagePath, s) != 0)
                    result |= 1;
                MP_Free(copy);
            }
        } else if (SaveBufferToFiles(reinterpret_cast<const char*>(e->m_pImage), imageBytes, imagePath, s) != 0) {
            result |= 1;
        }
    }
    // The weight map is written whether the image succeeded, failed or was skipped, at 2 bytes per
    // pixel.
    const std::int64_t weightBytes = Bytes(e->m_iWidth, e->m_iHeight, 2);
    if (!e->m_pWeightMap || weightBytes == 0 ||
        SaveBufferToFiles(reinterpret_cast<const char*>(e->m_pWeightMap), weightBytes, weightPath, s) != 0)
        result |= 2;
    return result;
}

// Task 17: the reverse. A failed read leaves its buffer zero-filled. Bit 0: the image failed (missing,
// short, damaged or not decodable); bit 1: the weight map failed.
int LoadExposureMaps(CExposure* e, const QString& imagePath, const QString& weightPath, const SBufferFileSettings& s)
{
    if (!e) return 3;
    int result = 0;
    const std::int64_t imageBytes = Bytes(e->m_iWidth, e->m_iHeight, 6);
    if (!e->m_bSynthetic) {
        // ReadBufferFile gets the compress flag, and decoding follows only a read that succeeded.
        if (!e->m_pImage || imageBytes == 0 || !ReadBufferFile(e->m_pImage, imageBytes, imagePath, s.compress)) {
            result |= 1;
        } else if (s.compress &&
                   MP_DecodeExposureBuffer(e->m_pImage, e->m_iWidth, e->m_iHeight, s.saveMode) != MP_SUCCESS) {
            std::memset(e->m_pImage, 0, std::size_t(imageBytes));
            result |= 1;
        }
    }
    const std::int64_t weightBytes = Bytes(e->m_iWidth, e->m_iHeight, 2);
    if (!e->m_pWeightMap || weightBytes == 0 || !ReadBufferFile(e->m_pWeightMap, weightBytes, weightPath, s.compress))
        result |= 2;
    return result;
}

// Pieces are written under this name and renamed to the final one only after every piece
// succeeded.
QString TemporaryName(const QString& fileName) { return fileName + QStringLiteral(".saving"); }

// Task 9: the de-ghosting weight map blurred in place. The maps are signed (an unsigned blur would turn a
// lowered weight of -1 into 65535); a panorama source wraps the left and right edges into each other.
void BlurWeightMap(short* map, int width, int height, const MP_Params* params)
{
    if (!map || !params || width <= 0 || height <= 0) return;
    const int rc = MP_UI_GetPanoramaSource() == 1 ? MP_BlurShortBufferWrapped(width, height, map, map, 2, 2, params)
                                                  : MP_BlurShortBuffer(width, height, map, map, 2, 2, params);
    if (rc != MP_SUCCESS) {
        LogPrintf("CAlignmentThread::run -> weight map blur %d x %d: %d\n", width, height, rc);
        return;   // the map keeps its sharp stamps
    }
    // The blur floors negative averages, so a saturated region can come back as -32768, one below the
    // maps' range.
    const std::size_t n = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < n; ++i)
        if (map[i] < -32767) map[i] = -32767;
}

}  // namespace

// Splits bytes into consecutive pieces: serially each is limit long; multithreaded the bytes are
// shared among threads pieces, capped at limit. E.g. 100 bytes, 4 threads, limit 1000 give four
// pieces of 25 at offsets 0, 25, 50, 75; serially 2500 bytes with limit 1000 give 1000, 1000, 500.
// No bytes or no limit: no pieces.
std::vector<SBufferPiece> PlanBufferPieces(std::int64_t bytes, bool multithread, int threads, std::int64_t limit,
                                           const QString& baseName)
{
    std::vector<SBufferPiece> pieces;
    if (bytes <= 0 || limit <= 0) return pieces;
    std::int64_t length = limit;
    if (multithread) {
        // threads below 1 count as 1, and the rounded-up share is clamped to 1..limit.
        const std::int64_t n = std::max(1, threads);
        length = std::clamp<std::int64_t>((bytes + n - 1) / n, 1, limit);
    }
    for (std::int64_t offset = 0; offset < bytes; offset += length) {
        SBufferPiece piece;
        piece.offset = offset;
        piece.length = std::min(length, bytes - offset);
        piece.fileName = BufferPieceName(baseName, int(pieces.size()));
        pieces.push_back(piece);
    }
    return pieces;
}

int SaveBufferToFiles(const char* buffer, std::int64_t bytes, const QString& baseName,
                      const SBufferFileSettings& settings, std::int64_t pieceLimit)
{
    // Zero bytes succeed at once without touching any file, old pieces included.
    if (bytes == 0) return 0;
    if (!buffer || bytes < 0) return 1;
    const std::vector<SBufferPiece> pieces =
        PlanBufferPieces(bytes, settings.multithread, settings.threads, pieceLimit, baseName);
    bool failed = false;
    if (settings.multithread) {
        // One task per piece; the pool itself caps how many run at once.
        CAlignmentThreadPool pool(int(pieces.size()));
        for (const SBufferPiece& piece : pieces) {
            CAlignmentThread* task = pool.AddTask(18);
            // All tasks share the caller's buffer and read only their own range, so it must stay
            // alive and unchanged until Run returns.
            task->m_pBuffer = const_cast<char*>(buffer);
            task->m_strPath = TemporaryName(piece.fileName);
            task->m_iPieceOffset = piece.offset;
            task->m_iPieceLength = piece.length;
            task->m_FileSettings = settings;
        }
        pool.Run();
        // Any piece with a non-zero result fails the whole save.
        for (const CAlignmentThread* task : pool.m_vThreads) failed = failed || task->m_iResult != 0;
    } else {
        for (const SBufferPiece& piece : pieces) {
            failed = WriteBufferPiece(buffer, piece.offset, piece.length, TemporaryName(piece.fileName),
                                      settings.compress, settings.level);
            // Serially the first failing piece stops the writing; later pieces are not attempted.
            if (failed) break;
        }
    }
    // Commit: rename replaces each final name at once, so a reader sees the old or the new piece.
    for (std::size_t i = 0; !failed && i < pieces.size(); ++i)
        failed = std::rename(QFile::encodeName(TemporaryName(pieces[i].fileName)).constData(),
                             QFile::encodeName(pieces[i].fileName).constData()) != 0;
    // Runs on success and failure alike, removing every temporary file left by a failed write or
    // an aborted commit.
    for (const SBufferPiece& piece : pieces)
        if (QFileInfo::exists(TemporaryName(piece.fileName))) QFile::remove(TemporaryName(piece.fileName));
    if (failed) return 1;
    // Only after success: pieces numbered past the new count are left from a longer earlier save,
    // e.g. 5 old pieces against 3 new removes pieces 3 and 4; the scan stops at the first missing
    // number.
    for (int i = int(pieces.size()); QFileInfo::exists(BufferPieceName(baseName, i)); ++i)
        QFile::remove(BufferPieceName(baseName, i));
    return 0;
}

void CAlignmentThread::SetTaskBodyForTest(std::function<void(CAlignmentThread*)> body)
{
    std::lock_guard<std::mutex> lock(g_bodyMutex);
    g_testBody = std::move(body);
}

void CAlignmentThread::run()
{
    std::function<void(CAlignmentThread*)> body;
    {
        // The body is copied under the lock and called outside it, so a test may replace it while
        // tasks run; a set body replaces the whole task switch.
        std::lock_guard<std::mutex> lock(g_bodyMutex);
        body = g_testBody;
    }
    if (body) {
        body(this);
        return;
    }
    switch (m_iTask) {
    case 1:
    case 2:
    case 3:
    case 25:
    case 26:
        m_iResult = RunAlignmentSearchTask(*this);
        break;
    case 4:
    case 28:
        // Code 28 is the same crop with the last argument true.
        if (m_pExposure) m_pExposure->Crop(m_iLeft, m_iTop, m_iRight, m_iBottom, m_iTask == 28);
        break;
    case 5:
    case 19:
        RebuildPreview(m_pExposure);
        break;
    case 20:
        if (m_pExposure) m_pExposure->RotateLeft();
        break;
    case 21:
        if (m_pExposure) m_pExposure->RotateRight();
        break;
    case 22:
        if (m_pExposure) m_pExposure->Mirror();
        break;
    case 23:
        if (m_pExposure) m_pExposure->Flip();
        break;
    case 9:
        BlurWeightMap(reinterpret_cast<short*>(m_pWeights), m_iWidth, m_iHeight, m_pParams);
        break;
    case 10:
        m_iResult = MP_DeGhostDetect(m_iWidth2, m_iHeight2, m_iWidth, m_iHeight, m_pCandidate,
                                     static_cast<const unsigned char*>(m_pReferenceBitmap),
                                     reinterpret_cast<short*>(m_pWeights2), reinterpret_cast<short*>(m_pWeights),
                                     m_fDeGhostLevel);
        break;
    case 11:
        m_iResult = MP_AlignCompareScaled(m_iWidth, m_iHeight, m_iWidth2, m_iHeight2, m_fCompareLow, m_fCompareHigh,
                                          m_pReference, m_pCandidate, m_pReferencePreview);
        break;
    case 24:
        MP_CalcLuminanceMapRows(static_cast<const MP_LuminanceMapRecord*>(m_pJob), m_iFirst, m_iEnd);
        break;
    case 29:
        m_pBitmap = LoadImageToFiBitmap(m_strPath, &m_fPreviewLuminance, m_LoadOptions);
        break;
    case 16:
        m_iResult |= SaveExposureMaps(m_pExposure, m_strFile1, m_strFile2, m_FileSettings);
        break;
    case 17:
        m_iResult |= LoadExposureMaps(m_pExposure, m_strFile1, m_strFile2, m_FileSettings);
        break;
    case 18:
        // WriteBufferPiece answers true on failure, which becomes bit 0.
        m_iResult |= WriteBufferPiece(static_cast<const char*>(m_pBuffer), m_iPieceOffset, m_iPieceLength, m_strPath,
                                      m_FileSettings.compress, m_FileSettings.level)
                         ? 1
                         : 0;
        break;
    case 32:
        // Negative sizes fail; the size is computed in 64 bits from the first factor on, and a
        // zero size saves nothing and succeeds.
        if (m_iWidth < 0 || m_iHeight < 0 || m_iBytesPerPixel < 0)
            m_iResult |= 1;
        else
            m_iResult |= SaveBufferToFiles(static_cast<const char*>(m_pBuffer),
                                           std::int64_t(m_iBytesPerPixel) * m_iHeight * m_iWidth, m_strPath,
                                           m_FileSettings);
        break;
    case 33:
        if (m_iWidth < 0 || m_iHeight < 0 || m_iBytesPerPixel < 0 ||
            !ReadBufferFile(m_pBuffer, std::int64_t(m_iBytesPerPixel) * m_iHeight * m_iWidth, m_strPath,
                            m_FileSettings.compress))
            m_iResult |= 1;
        break;
    default:   // the alignment searches of a later part, codes no operation issues, unknown codes: no effect
        break;
    }
}

CAlignmentThreadPool::CAlignmentThreadPool(int requested)
{
    // Without multithreaded compression one task runs at a time, otherwise up to 32; a requested
    // count of 0 or less gives a value Run treats as no limit.
    m_iMaxThreads = MP_UI_GetMultithreadCompression() ? std::min(requested, 32) : 1;
}

CAlignmentThreadPool::~CAlignmentThreadPool()
{
    // The pool owns its tasks and deletes them here, so no task pointer may be used after the pool
    // ends.
    qDeleteAll(m_vThreads);
    m_vThreads.clear();
}

CAlignmentThread* CAlignmentThreadPool::AddTask(int code)
{
    auto* task = new CAlignmentThread;
    task->m_iTask = code;
    // Reads the current RAW loading options when the task is added, on the caller's thread, not
    // inside run().
    if (code == 29) task->m_LoadOptions = RawLoadOptions::current();
    m_vThreads.append(task);
    return task;
}

void CAlignmentThreadPool::Run()
{
    // Each round starts up to m_iMaxThreads tasks that have not run yet and waits for every task
    // before the next; e.g. 5 tasks with a cap of 2 run as 2, 2, 1. An empty pool returns at once.
    for (;;) {
        if (std::all_of(m_vThreads.begin(), m_vThreads.end(), [](CAlignmentThread* t) { return t->isFinished(); }))
            return;
        int started = 0;
        for (CAlignmentThread* task : m_vThreads) {
            if (task->isRunning() || task->isFinished()) continue;
            task->start(QThread::InheritPriority);
            ++started;
            if (m_iMaxThreads > 0 && started >= m_iMaxThreads) break;
        }
        for (CAlignmentThread* task : m_vThreads)
            task->wait();
    }
}
