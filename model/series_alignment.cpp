// The series alignment: every image brought into register with the master by up to five searches per
// pass (rotate, shift, zoom, detail, micro-detail), each search one pool task per image, passes repeated
// while they still improve the match, an optional crop to the area all images cover, and the rebuild of
// synthetic images and previews at the end.

#include "series_alignment.h"

#include "alignment_thread.h"
#include "exposure_series.h"

#include "common/log.h"
#include "common/options_window_services.h"
#include "common/raw_load_options.h"
#include "align_settings.h"
#include "hdr.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "statistics.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Separator printed to the log at the start of every run, ahead of the radius and quality line.
const char* const AlignUnderscores = "_____________________________________________________________\n";
// Name of the model kernel used both to re-expose images temporarily and to rebuild synthetic
// images from the master.
const char* const ReExposeKey = "MP_calcPixelReExposePicture";
// Progress step registered in Run; every message and progress update of the run is posted under
// it.
constexpr int ProgressStep = 6;
// Upper limit on the per-task scratch buffers, however many threads the engine reports.
constexpr int MaxScratchBuffers = 32;
// Given as the block size to the detail search only; the other searches leave the task's value as
// it is.
constexpr int DetailBlockSize = 64;
// Set as the task factor for the rotate, zoom and detail searches; shift and micro-detail tasks
// leave the factor untouched.
constexpr float SearchFactor = 0.9f;

// Translates under the same context that the QT_TRANSLATE_NOOP marks below use, so the marked
// texts are found at run time.
QString TrSeries(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }
QString Num(double value) { return QString::number(value); }

// The searches of one pass, in the order they run. Their improvements are logged in the order S R Z D M.
enum ESearch { eRotate, eShift, eZoom, eDetail, eMicro, eSearchCount };

// One entry per ESearch value; SearchKinds is indexed by ESearch, so its entries must stay in enum
// order.
struct SSearchKind
{
    // RunAlignmentSearchTask dispatches on it: 25 rotate, 1 scroll, 26 zoom, 2 detail search, 3
    // micro-detail search.
    int code;              // pool task code
    const char* text;      // posted when the search starts
    const char* timing;    // log line of its duration
};

// Entries follow ESearch: rotate, shift, zoom, detail, micro-detail.
const SSearchKind SearchKinds[eSearchCount] = {
    {25, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"), "%11.4f ms AlignRotate Gesamt\n"},
    {1, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"),
     "%11.4f ms AlignScroll Gesamt\n"},
    {26, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"), "%11.4f ms AlignZoom Gesamt\n"},
    {2, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"), "%11.4f ms AlignDetail Gesamt\n"},
    {3, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"), "%11.4f ms AlignMikro Gesamt\n"},
};

// Global searches report a bounding area that narrows the common crop area and may run in every
// pass; the others are detail searches, held back by firstDetailPass and m_bNoSuccess.
bool IsGlobalSearch(int search) { return search == eRotate || search == eShift || search == eZoom; }

// The engine's log flag is on for the whole run and back as it was on every way out.
class LogOutputScope
{
public:
    // Saves the current flag before forcing it to 1; the destructor writes the saved value back,
    // including on an early return.
    LogOutputScope() : m_saved(MP_UI_GetLogOutput()) { MP_UI_SetLogOutput(1); }
    ~LogOutputScope() { MP_UI_SetLogOutput(m_saved); }
    LogOutputScope(const LogOutputScope&) = delete;
    LogOutputScope& operator=(const LogOutputScope&) = delete;

private:
    int m_saved;
};

// Deleter that lets unique_ptr hand MP_Malloc blocks back to MP_Free.
struct MpFree
{
    void operator()(void* block) const { MP_Free(block); }
};
using MpBytes = std::unique_ptr<unsigned char, MpFree>;

// Returns an empty pointer for a zero or negative size; the byte count is computed in size_t, so
// 20000 x 20000 x 8 does not overflow int. Callers treat an empty pointer as a failed allocation.
MpBytes AllocateBytes(int width, int height, int bytesPerPixel)
{
    if (width < 1 || height < 1) return MpBytes();
    return MpBytes(static_cast<unsigned char*>(MP_Malloc(std::size_t(width) * std::size_t(height) *
                                                         std::size_t(bytesPerPixel))));
}

// What the run keeps per image of the series.
struct SImageState
{
    bool toAlign = false;     // neither synthetic nor the master (and the chosen one when only one is)
    bool excluded = false;    // left out of the following searches
    bool searched = false;    // took part in a search of the current pass
    bool success = false;     // a search of the current pass aligned it
    float reExposure = -1.0f;   // the value it was temporarily re-exposed to; -1: not re-exposed
};

// Holds the state of one alignment run: built per Align call, Run called once, members meaningful
// only while Run is active.
class CSeriesAlignmentRun
{
public:
    struct SArguments
    {
        // Detail and micro-detail searches skip passes numbered below this; passes count from 1,
        // so with 2 the first pass runs only rotate, shift and zoom.
        int firstDetailPass = 2;
        // Indexed by ESearch; a search left off does nothing and reports zero improvement.
        bool on[eSearchCount] = {};
        float radius = 0.0f;
        float quality = 0.0f;
        bool crop = false;
        // Handed both to MP_UI_CalcZoomTable and to every search task.
        int zoomTable = 0;
        // Written to the engine in RunPasses; the engine flag is then read back to decide on the
        // pass limits.
        bool multiPass = false;
        // When set, only this exposure is aligned; every other non-master image is left as it is.
        CExposure* only = nullptr;
    };

    CSeriesAlignmentRun(CExposureSeries& series, const SArguments& arguments)
        : m_series(series), m_args(arguments), m_record(new MP_Params)
    {
        // Zeroed so that every kernel parameter other than the two exposure values set before each
        // call stays zero.
        std::memset(m_record.get(), 0, sizeof(MP_Params));
    }

    void Run();

private:
    // When several exposures are flagged master, the last one in series order is used.
    CExposure* FindMaster() const;
    // Runs the re-exposure kernel over image in place, from one exposure value to another; false when the
    // kernel could not run (the image is then as it was).
    bool ReExpose(unsigned short* image, int width, int height, float from, float to);
    // Rebuilds m_vState with one entry per exposure, at the same index as in Exposures(), and
    // returns how many are marked toAlign.
    int CountImagesToAlign();
    void ReExposeExtremes();
    void RestoreExtremes();
    void RunPasses();
    bool AllocateScratch();
    void Search(int search, int pass);
    void CropToCommonArea();
    void RebuildSyntheticsAndPreviews();

    CExposureSeries& m_series;
    const SArguments m_args;
    std::unique_ptr<MP_Params> m_record;
    // Series size; it changes when CropToCommonArea resizes the series.
    int m_iWidth = 0;
    int m_iHeight = 0;
    CExposure* m_pMaster = nullptr;
    float m_fMasterLevel = 0.5f;   // m: the master's temporary exposure value
    // Divisor of every per-search improvement; it is above zero whenever a search runs.
    int m_iToAlign = 0;
    std::vector<SImageState> m_vState;
    MpBytes m_pBitmap;        // the master's class bitmap, blurred: every search's reference
    // Working buffer that MP_BlurMTB uses next to the bitmap.
    MpBytes m_pBitmapScratch;
    // Per-task work buffers of 8 bytes per pixel, handed out round-robin in Search and freed once
    // the passes end.
    std::vector<MpBytes> m_vScratch;
    int m_iThreads = 1;
    // Also divides each search's progress share, so that all passes together add up to one share.
    int m_iMaxPasses = 1;
    float m_fShare = 0.0f;     // progress of one search over all passes
    // Accumulated progress posted with result messages; Search and CropToCommonArea add to it.
    float m_fProgress = 0.0f;
    // Intersection of the bounds the global searches report; it starts each pass as the full
    // image.
    SAlignArea m_Area;
    // Per-search improvement of the current pass, averaged over m_iToAlign; their sum decides
    // whether another pass runs.
    float m_fImprovement[eSearchCount] = {};
    bool m_bNoSuccess[2] = {};   // detail, micro-detail: no image succeeded, not run again
    // Set on entry to ReExposeExtremes, so RestoreExtremes does nothing when the passes never
    // started.
    bool m_bExtremesReExposed = false;
};

// Scans the whole series; returns null when no exposure is flagged master.
CExposure* CSeriesAlignmentRun::FindMaster() const
{
    CExposure* master = nullptr;
    for (CExposure* e : m_series.Exposures())
        if (e->m_bMaster) master = e;
    return master;
}

// The kernel reads its from and to values from p[0][0] and p[1][0] and writes back into the same
// buffer; a non-zero return counts as failure.
bool CSeriesAlignmentRun::ReExpose(unsigned short* image, int width, int height, float from, float to)
{
    if (!image || width < 1 || height < 1) return false;
    m_record->p[0][0] = from;
    m_record->p[1][0] = to;
    return RunModelKernel(ReExposeKey, width, height, image, image, 6, 6, m_record.get()) == 0;
}

// Sets up logging and the zoom table, re-exposes the master, runs the passes between re-exposing
// and restoring the extreme images, then restores the master and rebuilds the synthetic images and
// previews.
void CSeriesAlignmentRun::Run()
{
    const double start = MP_GetTimestamp();
    HDRProgressThread::RegisterStep(ProgressStep, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    // Alignment quality comes from the current raw load options, not from the accuracy argument.
    MP_UI_SetAlignQuality(RawLoadOptions::current().alignQuality);
    LogOutputScope logging;
    // The zoom table is computed before any task is given its index.
    MP_UI_CalcZoomTable(m_args.zoomTable);
    m_iWidth = m_series.m_iWidth;
    m_iHeight = m_series.m_iHeight;
    LogPrintf("%s", AlignUnderscores);
    LogPrintf("Alignment -> Radius: %s Quality: %s\n", qPrintable(Num(m_args.radius)), qPrintable(Num(m_args.quality)));

    // A master without its full image (or of another size than the series) is no master to align to.
    m_pMaster = FindMaster();
    if (m_pMaster && (!m_pMaster->m_pImage || m_pMaster->m_iWidth != m_iWidth || m_pMaster->m_iHeight != m_iHeight))
        m_pMaster = nullptr;
    const int searches = int(std::count(std::begin(m_args.on), std::end(m_args.on), true));
    // Each search's share of progress over all passes: shift on with three searches gives 0.85 /
    // 3, about 0.283; max(1, ...) keeps the division defined when no search is on.
    m_fShare = (m_args.on[eShift] ? 0.85f : 0.95f) / float(std::max(1, searches));
    MP_ClearBuffer();
    if (OptionsWindowServices* window = OptionsWindowServices::instance()) window->ApplyLuminanceWeights();
    // Without a usable master the run stops here, before any re-exposure, so nothing needs
    // restoring and no previews are rebuilt.
    if (!m_pMaster) return;
    HDRProgressThread::PostMessageWithProgress(ProgressStep, TrSeries("Berechne Bildausrichtung"), 0, 0.0f);

    HDRProgressThread::PostMessage(ProgressStep, TrSeries("Masterbild wird temporär umbelichtet"), 0);
    // The level mirrors the master's average luminance: an average of 0.3 gives 0.7, and the
    // master is re-exposed from 0.5 to 0.7.
    m_fMasterLevel = 1.0f - MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pMaster->m_pImage);
    // Remembered so that the master is restored only when the kernel actually changed it.
    const bool masterReExposed = ReExpose(m_pMaster->m_pImage, m_iWidth, m_iHeight, 0.5f, m_fMasterLevel);

    // One byte per pixel for the class bitmap and for its blur buffer.
    m_pBitmap = AllocateBytes(m_iWidth, m_iHeight, 1);
    m_pBitmapScratch = AllocateBytes(m_iWidth, m_iHeight, 1);
    if (!m_pBitmap || !m_pBitmapScratch) {
        LogPrintf("Alignment: no memory for the bitmaps\n");
    } else {
        m_iToAlign = CountImagesToAlign();
        LogPrintf("%d Pictures found for alignment\n", m_iToAlign);
        // With no search switched on or no image to align, the passes are skipped; the master is
        // still restored and the previews rebuilt below.
        if (searches > 0 && m_iToAlign > 0) {
            ReExposeExtremes();
            RunPasses();
            // Runs even when RunPasses stopped early, so every image re-exposed above is brought
            // back.
            RestoreExtremes();
        }
    }
    LogPrintf("%11.4f ms Alignment Full\n", MP_GetElapsedMs(start));

    // The crop moved the images' pixels: the master is looked up again.
    m_pMaster = FindMaster();
    HDRProgressThread::PostMessage(ProgressStep, TrSeries("Masterbild wird wieder hergestellt"), 0);
    // Uses the master's current size, which after a crop is the cropped size.
    if (masterReExposed && m_pMaster)
        ReExpose(m_pMaster->m_pImage, m_pMaster->m_iWidth, m_pMaster->m_iHeight, m_fMasterLevel, 0.5f);
    // Runs after the master is restored, because the synthetic images are re-exposed from the
    // master's pixels.
    RebuildSyntheticsAndPreviews();
    m_pBitmap.reset();
    m_pBitmapScratch.reset();
    HDRProgressThread::SetStepProgress(ProgressStep, 1.0f);
}

int CSeriesAlignmentRun::CountImagesToAlign()
{
    const std::vector<CExposure*>& images = m_series.Exposures();
    // One fresh state per exposure; Search and RestoreExtremes index m_vState with the same index
    // as Exposures().
    m_vState.assign(images.size(), SImageState{});
    int count = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        CExposure* e = images[i];
        // Synthetic images, the master and, when only is set, every other image are skipped
        // without a message.
        if (e->m_bSynthetic || e == m_pMaster || (m_args.only && e != m_args.only)) continue;
        // Searching an image of another size would read and write past its buffer.
        if (!e->m_pImage || e->m_iWidth != m_iWidth || e->m_iHeight != m_iHeight) {
            // Reported with the null-pointer message (type 2) and left out of the count.
            const SAlignResultMessage message = AlignResultMessage(MP_ZEROPOINTER);
            HDRProgressThread::PostMessage(ProgressStep, e->GetFileName() + " " + message.text, message.type);
            continue;
        }
        m_vState[i].toAlign = true;
        ++count;
    }
    return count;
}

// Only images to align whose average luminance is extreme are re-exposed: average 0.01 goes to
// (0.99)^2 = 0.9801, average 0.99 to 0.0001, and average 0.5 is left alone.
void CSeriesAlignmentRun::ReExposeExtremes()
{
    const double start = MP_GetTimestamp();
    m_bExtremesReExposed = true;
    const std::vector<CExposure*>& images = m_series.Exposures();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!m_vState[i].toAlign) continue;
        CExposure* e = images[i];
        const float a = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), e->m_pImage);
        // A negative value means the luminance is not extreme.
        const float v = ExtremeReExposureValue(a);
        if (v < 0.0f) continue;
        LogPrintf("Umbelichtung von %s auf %s\n", qPrintable(Num(a)), qPrintable(Num(v)));
        const QString text = e->GetFileName() + " " + TrSeries("wird temporär umbelichtet");
        HDRProgressThread::PostMessage(ProgressStep, text, 0);
        // Only an image that was re-exposed is brought back afterwards.
        if (ReExpose(e->m_pImage, m_iWidth, m_iHeight, 0.5f, v)) m_vState[i].reExposure = v;
    }
    LogPrintf("%11.4f ms Umbelichtung\n", MP_GetElapsedMs(start));
}

// Undoes each recorded re-exposure, from its value back to 0.5, using the image's own size because
// a crop may have changed it.
void CSeriesAlignmentRun::RestoreExtremes()
{
    if (!m_bExtremesReExposed) return;
    const double start = MP_GetTimestamp();
    const std::vector<CExposure*>& images = m_series.Exposures();
    for (std::size_t i = 0; i < images.size() && i < m_vState.size(); ++i)
        if (m_vState[i].reExposure >= 0.0f)
            ReExpose(images[i]->m_pImage, images[i]->m_iWidth, images[i]->m_iHeight, m_vState[i].reExposure, 0.5f);
    LogPrintf("%11.4f ms Zurückbelichtung\n", MP_GetElapsedMs(start));
}

// Scratch count example: 48 threads and 5 images give min(clamp(48, 1, 32), 5) = 5 buffers. A
// partial allocation is accepted; false only when none could be allocated.
bool CSeriesAlignmentRun::AllocateScratch()
{
    // The thread count is the engine's estimate of how many images of 8 bytes per pixel fit in
    // memory.
    m_iThreads = MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 8);
    LogPrintf("Using up to %d threads at 32BIT\n", m_iThreads);
    // More buffers than images searched at once would never be used.
    const int wanted = std::min(std::clamp(m_iThreads, 1, MaxScratchBuffers), m_iToAlign);
    for (int i = 0; i < wanted; ++i)
        if (MpBytes block = AllocateBytes(m_iWidth, m_iHeight, 8)) m_vScratch.push_back(std::move(block));
    if (int(m_vScratch.size()) < wanted)
        LogPrintf("Alignment: %d of %d scratch buffers\n", int(m_vScratch.size()), wanted);
    if (!m_vScratch.empty()) return true;
    // Posted as a type 2 message at the current progress; RunPasses then returns without running
    // any pass.
    HDRProgressThread::PostMessageWithProgress(ProgressStep, TrSeries("nicht genug freier Speicher verfügbar"), 2,
                                               m_fProgress);
    return false;
}

void CSeriesAlignmentRun::RunPasses()
{
    MP_UI_SetAlignMultiPass(m_args.multiPass ? 1 : 0);
    int minPasses = 1;
    m_iMaxPasses = 1;
    // Reads the flag back from the engine rather than trusting m_args.multiPass.
    if (MP_UI_GetAlignMultiPass()) {
        minPasses = 2;
        // Multi-pass runs at least two passes, even when the engine's pass limit is lower.
        m_iMaxPasses = std::max(minPasses, MP_align_max_passes);
    }
    // Exclusions from an earlier run are cleared so that every image to align starts in the first
    // pass.
    for (SImageState& s : m_vState) s.excluded = false;
    if (!AllocateScratch()) return;

    float overall = 0.0f, lastPass = 0.0f;
    for (int pass = 0;;) {
        // Single pass: minPasses = m_iMaxPasses = 1, so exactly one pass runs. Multi-pass: from
        // the second pass on, the loop stops at the limit or when the last pass's summed
        // improvement is not above the engine's minimum; a NaN sum stops it too.
        if (pass >= minPasses && (pass >= m_iMaxPasses || !(lastPass > MP_align_pass_min_improvement))) break;
        ++pass;
        // No search runs yet, so the bitmap takes task group 0 and all threads: on the calling thread alone
        // it would cost a large share of a pass on a big image.
        const int built =
            MP_CreateMTB(0, m_pMaster->m_pImage, m_pBitmap.get(), m_iWidth, m_iHeight, nullptr, nullptr, nullptr);
        // A non-zero result is treated as a failed allocation and ends the passes.
        if (built != 0) {
            LogPrintf("Alignment: no memory for the master's bitmap\n");
            break;
        }
        MP_BlurMTB(0, 2, m_iWidth, m_iHeight, m_pBitmap.get(), m_pBitmapScratch.get());
        // A cancel leaves a grouped bitmap unfinished: no search may take it.
        if (MP_UI_GetAbort()) break;
        // Per-pass flags; exclusions persist across passes.
        for (SImageState& s : m_vState) s.success = s.searched = false;
        // Full-image area; only the global searches of this pass narrow it.
        m_Area = {0, 0, m_iWidth, m_iHeight};

        // Every search is called; Search itself zeroes the improvement and returns for searches
        // that are off or held back.
        for (int search = 0; search < eSearchCount; ++search) Search(search, pass);

        // The engine skips images a pass did not change: one that took part in this pass's searches without
        // success is not searched again. One no search of the pass reached (its search had not begun yet)
        // keeps its chance.
        for (SImageState& s : m_vState)
            if (s.toAlign && s.searched && !s.success) s.excluded = true;
        // Cropping after every pass means later passes, the bitmap included, work at the cropped
        // size.
        CropToCommonArea();

        const float* i = m_fImprovement;
        LogPrintf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                  double(i[eShift]), double(i[eRotate]), double(i[eZoom]), double(i[eDetail]), double(i[eMicro]));
        // The sum of this pass's averaged improvements decides whether another pass runs.
        lastPass = i[eShift] + i[eRotate] + i[eZoom] + i[eDetail] + i[eMicro];
        overall += lastPass;
    }
    LogPrintf("Overall Improvement: %7.5f\n", double(overall));
    m_vScratch.clear();
}

// Queues one pool task per image still to align, runs the batch, then folds each task's bounds,
// result and match change into the pass state.
void CSeriesAlignmentRun::Search(int search, int pass)
{
    // Zeroed first so that a skipped search logs 0 and adds nothing to the pass sum.
    m_fImprovement[search] = 0.0f;
    if (!m_args.on[search]) return;
    const bool detail = !IsGlobalSearch(search);
    // m_bNoSuccess holds detail at index 0 and micro-detail at index 1, hence search - eDetail.
    if (detail && (pass < m_args.firstDetailPass || m_bNoSuccess[search - eDetail])) return;
    const SSearchKind& kind = SearchKinds[search];
    const int scratchCount = int(m_vScratch.size());
    // No two tasks of one batch may share a scratch buffer.
    CAlignmentThreadPool pool(std::min(m_iThreads, scratchCount));
    HDRProgressThread::PostMessage(ProgressStep, TrSeries(kind.text), 0);
    const double start = MP_GetTimestamp();
    const std::vector<CExposure*>& images = m_series.Exposures();
    int added = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        SImageState& state = m_vState[i];
        if (!state.toAlign || state.excluded) continue;
        CAlignmentThread* task = pool.AddTask(kind.code);
        task->m_pExposure = images[i];
        // The reference is the master's re-exposed image; the bitmap below is built from it.
        task->m_pReference = m_pMaster->m_pImage;
        task->m_pCandidate = images[i]->m_pImage;
        task->m_iWidth = m_iWidth;
        task->m_iHeight = m_iHeight;
        task->m_fQuality = m_args.quality;
        task->m_fRadius = m_args.radius;
        if (search != eShift && search != eMicro) task->m_fFactor = SearchFactor;
        if (search == eDetail) task->m_iDetailSize = DetailBlockSize;
        task->m_pReferenceBitmap = m_pBitmap.get();
        task->m_iExposureIndex = int(i);
        // The slot equals the exposure index, so each image keeps the same slot across searches
        // and passes.
        task->m_iSlot = int(i);
        task->m_iZoomTable = m_args.zoomTable;
        task->m_iPass = pass;
        task->m_pBuffer = m_vScratch[std::size_t(added % scratchCount)].get();
        ++added;
        // Only images given a task are marked; the exclusion step after the pass depends on this.
        state.searched = true;
    }
    pool.Run();

    // Assumed failed until some task succeeds; when none does, this detail search is not run again
    // in later passes.
    if (detail) m_bNoSuccess[search - eDetail] = true;
    for (const CAlignmentThread* task : pool.m_vThreads) {
        if (!detail) {
            // Example: area 0,0,4000,3000 and bounds 12,5,3990,3000 give 12,5,3990,3000; further
            // bounds 3,9,4000,2980 then give 12,9,3990,2980.
            m_Area.left = std::max(m_Area.left, task->m_iLeft);
            m_Area.top = std::max(m_Area.top, task->m_iTop);
            m_Area.right = std::min(m_Area.right, task->m_iRight);
            m_Area.bottom = std::min(m_Area.bottom, task->m_iBottom);
        }
        SImageState& state = m_vState[std::size_t(task->m_iExposureIndex)];
        // Results missing from the message table give empty text, and no message is posted.
        const SAlignResultMessage message = AlignResultMessage(task->m_iResult);
        if (!message.text.isEmpty())
            HDRProgressThread::PostMessageWithProgress(
                ProgressStep, task->m_pExposure->GetFileName() + " " + message.text, message.type, m_fProgress);
        if (task->m_iResult == MP_SUCCESS) {
            state.success = true;
            // The change in match is summed over the successful images only.
            m_fImprovement[search] += task->m_fMatchAfter - task->m_fMatchBefore;
            if (detail) m_bNoSuccess[search - eDetail] = false;
        } else if (task->m_iResult == MP_ALIGN_NOINFO) {
            // An image without enough information is excluded at once, for the remaining searches
            // of this pass as well.
            state.excluded = true;
        }
        LogPrintf("%d to Master - from %s to %s - Error:%d\n", task->m_iExposureIndex,
                  qPrintable(Num(task->m_fMatchBefore)), qPrintable(Num(task->m_fMatchAfter)), task->m_iResult);
    }
    // Averaged over every image to align, so a pass in which few succeed counts for little.
    m_fImprovement[search] /= float(m_iToAlign);
    LogPrintf(kind.timing, MP_GetElapsedMs(start));
    m_fProgress += m_fShare / float(m_iMaxPasses);
}

// Crops the series to the area all global searches agree on, widened to a minimum size, and
// refreshes the size and master pointer.
void CSeriesAlignmentRun::CropToCommonArea()
{
    if (!m_args.crop) return;
    // An area still covering the whole image means nothing to crop.
    if (!(m_Area.left > 0 || m_Area.top > 0 || m_Area.right < m_iWidth || m_Area.bottom < m_iHeight)) return;
    const double start = MP_GetTimestamp();
    HDRProgressThread::PostMessage(ProgressStep, TrSeries("Unnötige Bereiche werden entfernt"), 0);
    LogPrintf("Cropping Images\n");
    LogPrintf("Old size: %d,%d\n", m_iWidth, m_iHeight);
    LogPrintf("Planned Size: %d,%d - %d,%d\n", m_Area.left, m_Area.top, m_Area.right, m_Area.bottom);
    // Widens the area one pixel per side per step until it spans at least 500 pixels each way,
    // within the image.
    const int steps = WidenAlignmentArea(m_Area, m_iWidth, m_iHeight);
    LogPrintf("Count: %d Cropped Size: %d,%d - %d,%d\n", steps, m_Area.left, m_Area.top, m_Area.right, m_Area.bottom);
    // Searches that disagree completely leave no common area: nothing sensible to crop to.
    if (m_Area.right <= m_Area.left || m_Area.bottom <= m_Area.top) return;
    m_series.Resize(m_Area.left, m_Area.top, m_Area.right, m_Area.bottom, false);
    m_iWidth = m_series.m_iWidth;
    m_iHeight = m_series.m_iHeight;
    // The master pointer is looked up again after the resize, since the search tasks take its
    // image.
    m_pMaster = FindMaster();
    // Each crop counts 0.1 of progress spread over all passes.
    m_fProgress += 0.1f / float(m_iMaxPasses);
    LogPrintf("%11.4f ms Alignment Rescale\n", MP_GetElapsedMs(start));
}

// Re-exposes every synthetic image from the restored master to its own exposure value, then runs
// one preview task per exposure that has an image and a preview.
void CSeriesAlignmentRun::RebuildSyntheticsAndPreviews()
{
    const double start = MP_GetTimestamp();
    HDRProgressThread::PostMessage(ProgressStep, TrSeries("Erstelle Preview Belichtungsreihe"), 0);
    // Thread count asked from the engine with 0 where the scratch allocation passes 8.
    const int threads = MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 0);
    LogPrintf("Using up to %d threads at 32BIT\n", threads);
    CAlignmentThreadPool pool(threads);
    for (CExposure* e : m_series.Exposures()) {
        // Rebuilt only when the master exists and both images have the same size, since the kernel
        // reads the master and writes into e.
        if (e->m_bSynthetic && m_pMaster && m_pMaster->m_pImage && e->m_pImage && e != m_pMaster &&
            e->m_iWidth == m_pMaster->m_iWidth && e->m_iHeight == m_pMaster->m_iHeight) {
            // From the master's level of 0.5 to the synthetic image's exposure value.
            m_record->p[0][0] = 0.5f;
            m_record->p[1][0] = e->m_fExposureValue;
            RunModelKernel(ReExposeKey, e->m_iWidth, e->m_iHeight, m_pMaster->m_pImage, e->m_pImage, 6, 6,
                           m_record.get());
        }
        // Task 5 is queued for every exposure with an image and a preview, master and rebuilt
        // synthetic images included.
        if (e->m_pImage && e->m_pPreview) pool.AddTask(5)->m_pExposure = e;
    }
    pool.Run();
    LogPrintf("%11.4f ms build Preview exposure\n", MP_GetElapsedMs(start));
}

}  // namespace

// Grows a narrow area symmetrically, clamped to the image, for at most 1000 steps. Example: width
// 480, height 600: each step adds 2 to the width, and after 10 steps the width is 500, so the loop
// stops and returns 10. If clamping keeps a side below 500, all 1000 steps run.
int WidenAlignmentArea(SAlignArea& area, int width, int height)
{
    int steps = 0;
    for (; steps < 1000; ++steps) {
        if (area.right - area.left < 500) {
            --area.left;
            ++area.right;
        } else if (area.bottom - area.top >= 500) {
            break;
        }
        if (area.bottom - area.top < 500) {
            --area.top;
            ++area.bottom;
        }
        area.left = std::clamp(area.left, 0, width);
        area.right = std::clamp(area.right, 0, width);
        area.top = std::clamp(area.top, 0, height);
        area.bottom = std::clamp(area.bottom, 0, height);
    }
    return steps;
}

// Only luminance at or below 0.02 or at or above 0.98 gets a value, (1 - l)^2; anything between
// returns -1, meaning no re-exposure.
float ExtremeReExposureValue(float luminance)
{
    if (luminance <= 0.02f || luminance >= 0.98f) return (1.0f - luminance) * (1.0f - luminance);
    return -1.0f;
}

// Maps an engine result to a translated message and a type passed to PostMessage: 0 for success, 1
// for the three non-aligning outcomes, 2 for null pointer and out of memory. Unknown results give
// empty text.
SAlignResultMessage AlignResultMessage(int result)
{
    struct SEntry
    {
        int result;
        const char* text;
        int type;
    };
    static const SEntry Entries[] = {
        {MP_SUCCESS, QT_TRANSLATE_NOOP("CExposureSeries", "wurde erfolgreich ausgerichtet"), 0},
        {MP_ALIGN_NOGAIN, QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"), 1},
        {MP_ALIGN_ALREADY, QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"), 1},
        {MP_ALIGN_NOINFO, QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"), 1},
        {MP_ZEROPOINTER, QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"), 2},
        {MP_OUTOFMEMORY, QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"), 2},
    };
    for (const SEntry& entry : Entries)
        if (entry.result == result) return {TrSeries(entry.text), entry.type};
    return {};
}

// Runs one queued task by its code and returns the engine's result. Codes 1, 25 and 26 start the
// bounds at the full image before the call; codes without a case return 0.
int RunAlignmentSearchTask(CAlignmentThread& t)
{
    auto* work = static_cast<unsigned char*>(t.m_pBuffer);
    const auto* reference = static_cast<const unsigned char*>(t.m_pReferenceBitmap);
    switch (t.m_iTask) {
    case 1:
        t.m_iLeft = 0;
        t.m_iTop = 0;
        t.m_iRight = t.m_iWidth;
        t.m_iBottom = t.m_iHeight;
        return MP_AlignScroll(t.m_iSlot, work, t.m_pReference, t.m_pCandidate, t.m_iWidth, t.m_iHeight, t.m_fQuality,
                              t.m_fRadius, &t.m_fMatchBefore, &t.m_fMatchAfter, &t.m_iLeft, &t.m_iTop, &t.m_iRight,
                              &t.m_iBottom, reference);
    case 2:
        return MP_AlignSearch(t.m_iSlot, work, t.m_pReference, t.m_pCandidate, t.m_iWidth, t.m_iHeight, t.m_iZoomTable,
                              t.m_fQuality, t.m_fRadius, t.m_iDetailSize, t.m_fFactor, &t.m_fMatchBefore,
                              &t.m_fMatchAfter, reference);
    case 3:
        return MP_AlignSearchDefault(t.m_iSlot, work, t.m_pReference, t.m_pCandidate, t.m_iWidth, t.m_iHeight,
                                     t.m_iZoomTable, &t.m_fMatchBefore, &t.m_fMatchAfter, reference);
    case 25:
    case 26: {
        t.m_iLeft = 0;
        t.m_iTop = 0;
        t.m_iRight = t.m_iWidth;
        t.m_iBottom = t.m_iHeight;
        // Rotate and zoom take the same arguments, so one call serves both; they get the pass
        // number and a fixed 0.1f where the scroll search gets the radius.
        auto* search = t.m_iTask == 25 ? &MP_AlignRotate : &MP_AlignZoom;
        return search(t.m_iPass, t.m_iSlot, work, t.m_pReference, t.m_pCandidate, t.m_iWidth, t.m_iHeight,
                      t.m_iZoomTable, t.m_fQuality, 0.1f, t.m_fFactor, &t.m_fMatchBefore, &t.m_fMatchAfter, &t.m_iLeft,
                      &t.m_iTop, &t.m_iRight, &t.m_iBottom, reference);
    }
    default:
        return 0;
    }
}

// Maps the public arguments onto a run: mode to firstDetailPass, motion to the detail search,
// genetic to multi-pass, interpolation to the zoom table, accuracy to quality. The run executes on
// a temporary before the call returns.
void CExposureSeries::Align(int mode, bool shift, bool rotation, bool zoom, bool motion, bool microDetails,
                            float radius, float accuracy, bool autoCrop, int interpolation, bool genetic,
                            CExposure* exposure)
{
    CSeriesAlignmentRun::SArguments arguments;
    arguments.firstDetailPass = mode;
    arguments.on[eRotate] = rotation;
    arguments.on[eShift] = shift;
    arguments.on[eZoom] = zoom;
    arguments.on[eDetail] = motion;
    arguments.on[eMicro] = microDetails;
    arguments.radius = radius;
    arguments.quality = accuracy;
    arguments.crop = autoCrop;
    arguments.zoomTable = interpolation;
    arguments.multiPass = genetic;
    arguments.only = exposure;
    CSeriesAlignmentRun(*this, arguments).Run();
}
