#pragma once

// The worker pool of the series operations: one CAlignmentThread per piece of work (an image, a file
// piece, an image band), carrying its task code and every argument as fields. A caller makes a pool on
// its stack, adds and fills tasks, runs the pool (which blocks until every task has ended), reads the
// results from the tasks and lets the pool delete them.
//
// Codes handled here: 1, 2, 3, 25 and 26 (the alignment's shift, detail, micro-detail, rotate and zoom
// searches, run by RunAlignmentSearchTask), 4 and 28 (crop without / with preview rescale), 5 and 19
// (rebuild the preview from the full image), 20..23 (rotate left / right, mirror, flip), 29 (load an image
// file); the exposure runs: 9 (blur a de-ghosting weight map in place: m_pWeights, m_iWidth x m_iHeight,
// m_pParams rows 0 and 1), 10 (de-ghost detection: result 1 marked, 0 none, -1 out of memory), 11
// (brightness matching of the image m_pReference and its preview m_pReferencePreview from m_fCompareLow to
// m_fCompareHigh: the engine's result), 24 (rows m_iFirst .. m_iEnd - 1 of the luminance map of the record
// m_pJob); and the file tasks: 16 / 17 (save / load an exposure's image and weight map), 18 (write one piece
// of a buffer), 32 / 33 (save / load one data buffer). Every other code ends at once with result 0.
//
// File tasks take their settings (compression, level, piece plan, save mode) from m_FileSettings, which
// the caller fills on its own thread before the run: workers read neither the engine's settings nor a
// window.

#include "buffer_files.h"
#include "raw_load_options.h"

#include <FreeImage.h>
#include <QString>
#include <QThread>
#include <QVector>

#include <cstdint>
#include <functional>
#include <vector>

class CExposure;
struct MP_Params;

class CAlignmentThread : public QThread
{
public:
    CAlignmentThread() = default;
    ~CAlignmentThread() override = default;

    int m_iTask = 0;
    int m_iResult = 0;
    CExposure* m_pExposure = nullptr;
    unsigned short* m_pReference = nullptr;
    unsigned short* m_pCandidate = nullptr;
    unsigned short* m_pReferencePreview = nullptr;
    unsigned short* m_pCandidatePreview = nullptr;
    std::int64_t m_iPieceOffset = 0;   // 64 bits: pieces of large buffers lie beyond 2 GiB
    std::int64_t m_iPieceLength = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iWidth2 = 0;
    int m_iHeight2 = 0;
    float m_fQuality = 0.0f;
    float m_fRadius = 0.0f;
    int m_iDetailSize = 0;
    float m_fFactor = 0.0f;
    float m_fMatchBefore = 0.0f;
    float m_fMatchAfter = 1.0f;
    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iRight = 0;
    int m_iBottom = 0;
    void* m_pReferenceBitmap = nullptr;
    int m_iExposureIndex = -1;
    int m_iSlot = -1;
    MP_Params* m_pParams = nullptr;
    void* m_pJob = nullptr;
    int m_iFirst = 0;
    int m_iEnd = 0;
    unsigned short* m_pWeights = nullptr;
    unsigned short* m_pWeights2 = nullptr;
    float m_fDeGhostLevel = 0.5f;
    float m_fCompareLow = 0.5f;
    float m_fCompareHigh = 0.5f;
    QString m_strFile1;
    QString m_strFile2;
    void* m_pBuffer = nullptr;
    int m_iZoomTable = 0;
    int m_iPass = 0;
    float m_fPreviewLuminance = -1.0f;
    FIBITMAP* m_pBitmap = nullptr;
    QString m_strPath;
    int m_iBytesPerPixel = 0;
    // The RAW loading options of the load task, taken by AddTask on the caller's (GUI) thread: workers
    // never read the options window.
    RawLoadOptions m_LoadOptions;
    // The settings of the file tasks, taken by the caller on its own thread.
    SBufferFileSettings m_FileSettings;

    // Test hook: a body that replaces the dispatch for every task while set (null restores it).
    static void SetTaskBodyForTest(std::function<void(CAlignmentThread*)> body);

protected:
    void run() override;
};

class CAlignmentThreadPool
{
public:
    // min(requested, 32) tasks per batch with the engine's multi-threaded compression flag set, else 1.
    explicit CAlignmentThreadPool(int requested);
    ~CAlignmentThreadPool();   // deletes the tasks; Run has returned by then
    CAlignmentThreadPool(const CAlignmentThreadPool&) = delete;
    CAlignmentThreadPool& operator=(const CAlignmentThreadPool&) = delete;

    CAlignmentThread* AddTask(int code);
    // Starts the tasks in order, at most m_iMaxThreads at once, waits for the whole batch, repeats.
    void Run();

    int m_iMaxThreads = 1;
    QVector<CAlignmentThread*> m_vThreads;
};

// One piece of a buffer written by SaveBufferToFiles: [offset, offset + length) into fileName.
struct SBufferPiece
{
    std::int64_t offset = 0;
    std::int64_t length = 0;
    QString fileName;
};

// The pieces of a buffer of bytes bytes under baseName. multithread off: pieces of min(remaining, limit)
// one after the other. On: n = max(1, threads), piece length ceil(bytes / n), at least 1, at most limit.
// No piece for 0 (or negative) bytes. Names: the base name, then the base name followed by 1, 2, ...
std::vector<SBufferPiece> PlanBufferPieces(std::int64_t bytes, bool multithread, int threads, std::int64_t limit,
                                           const QString& baseName);

// Writes a buffer as piece files under baseName, by the plan above (parallel code-18 tasks when
// settings.multithread is set, else one after the other). Every piece is written under a temporary name
// in the same folder first; only when all succeeded are they renamed over the final names and the older
// followers of the base name (beyond the new last piece, up to the first missing number) removed. On any
// failure the temporaries are removed and the previous files stay as they were. Returns 0 on success,
// 1 when a piece failed. 0 bytes write nothing and succeed.
// The renames of several pieces are several steps: a reader must never see a set that is half replaced, so
// a project save writes its sets into the new data folder it is still building, which it then puts in place
// of the previous one by a single rename (CProjectController), and nothing writes over a set that a reader
// may open.
int SaveBufferToFiles(const char* buffer, std::int64_t bytes, const QString& baseName,
                      const SBufferFileSettings& settings, std::int64_t pieceLimit = BufferPieceLimit);

// The alignment search of a task of code 1 (shift), 2 (detail), 3 (micro-detail), 25 (rotate) or 26 (zoom)
// with the task's fields; returns the engine's result (0 for any other code). Shift, rotate and zoom set
// the valid area to the whole image first; the search narrows it. Defined with the series alignment.
int RunAlignmentSearchTask(CAlignmentThread& task);
