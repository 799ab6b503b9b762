// The series' runs on several exposures: latitude optimisation, de-ghosting, the congruence weights, the
// luminance map of the result and the match score of a candidate image. Each runs on the GUI thread and
// hands its per-exposure work (or per-band work) to one worker pool at a time, blocking until it ends; the
// tasks of one batch share only read-only inputs and each writes only its own exposure or band.

#include "exposure_series.h"

#include "alignment_thread.h"

#include "common/log.h"
#include "common/options_window_services.h"
#include "common/raw_load_options.h"
#include "align_settings.h"
#include "deghost.h"
#include "exposure_matching.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "statistics.h"
#include "threshold_bitmaps.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Translation context for every progress text of these runs; the memory message alone uses the
// context "IExposure".
const char* const kSeries = "CExposureSeries";
// Written to the log ahead of each run's heading so the runs stand apart in the log.
const char* const kUnderscores = "____________________________________________________________\n";
// Progress step of OptimizeLatitude. Its registration, its progress values and its memory messages
// all go to this step number.
constexpr int kLatitudeStep = 7;
// Progress step of DeGhost and of the detection and smoothing it calls. The memory messages of
// that run are posted under it too.
constexpr int kDeGhostStep = 8;
// CalcLuminanceMap splits the image into this many row bands and also sizes its pool with it, so
// every band has a worker.
constexpr int kLuminanceMapBands = 32;

// QString::number with its defaults (format 'g', 6 significant digits), used to put float values
// into log lines.
QString Num(double value) { return QString::number(value); }

// Posts the out-of-memory text as message type 2 under the given step. A batch posts it once,
// however many of its tasks ran out of memory.
void PostMemoryMessage(int step)
{
    HDRProgressThread::PostMessage(
        step, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
}

// Deleter for the bitmaps, so a block from MP_Malloc goes back through MP_Free and not through
// delete[].
struct BlockFree
{
    void operator()(void* p) const { MP_Free(p); }
};
using Bitmap = std::unique_ptr<unsigned char[], BlockFree>;

// One byte per pixel. The size is multiplied in size_t, so 40000 x 40000 asks for 1,600,000,000
// bytes instead of wrapping an int. A non-positive size gives an empty pointer, which callers
// treat like a failed allocation.
Bitmap NewBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) return Bitmap();
    return Bitmap(static_cast<unsigned char*>(MP_Malloc(std::size_t(width) * std::size_t(height))));
}

// The engine's MTB size for the length of a run, put back on every way out.
class MtbSizeScope
{
public:
    // Only calls the setter when the size differs, so a run that already uses this size leaves the
    // engine alone.
    explicit MtbSizeScope(int size) : m_saved(MP_UI_GetAlignMTBSize())
    {
        if (m_saved != size) MP_UI_SetAlignMTBSize(size);
    }
    ~MtbSizeScope()
    {
        // Restores the saved size only if something changed it during the scope, whether the run
        // ends normally or returns early.
        if (MP_UI_GetAlignMTBSize() != m_saved) MP_UI_SetAlignMTBSize(m_saved);
    }
    // Not copyable, so exactly one object restores the saved size.
    MtbSizeScope(const MtbSizeScope&) = delete;
    MtbSizeScope& operator=(const MtbSizeScope&) = delete;

private:
    int m_saved;
};

// The engine's log output switched off for the run and put back as the user had it.
class LogOutputOff
{
public:
    // Switches the engine's log output off for the object's lifetime. OptimizeLatitude holds one
    // for its whole body.
    LogOutputOff() : m_saved(MP_UI_GetLogOutput()) { MP_UI_SetLogOutput(0); }
    ~LogOutputOff() { MP_UI_SetLogOutput(m_saved); }
    LogOutputOff(const LogOutputOff&) = delete;
    LogOutputOff& operator=(const LogOutputOff&) = delete;

private:
    int m_saved;
};

// An exposure the runs may read and write at the series' sizes: a project or a batch may bring one of
// another size, and a failed reload leaves one without a preview.
bool FitsSeries(const CExposure* e, const CExposureSeries& series)
{
    // A missing preview alone disqualifies the exposure. Otherwise all four sizes, full and
    // preview, must equal the series' own.
    return e->m_pPreview && e->m_iWidth == series.m_iWidth && e->m_iHeight == series.m_iHeight &&
           e->m_iPreviewWidth == series.m_iPreviewWidth && e->m_iPreviewHeight == series.m_iPreviewHeight;
}

void LogSkipped(const char* run, const CExposure* e)
{
    // The line ends with " (none)" when there is no preview at all, which tells that case apart
    // from a size mismatch.
    LogPrintf("CExposureSeries::%s -> %s: %d x %d, preview %d x %d%s does not fit the series, skipped\n", run,
              qPrintable(e->GetFileName()), e->m_iWidth, e->m_iHeight, e->m_iPreviewWidth, e->m_iPreviewHeight,
              e->m_pPreview ? "" : " (none)");
}

// Sharpness comes from rawdev.ini and projects: out-of-range values are limited, and a value that is not a
// number would make the blur kernel's conversion to an integer undefined.
float SanitisedSharpness(float sharpness)
{
    // A non-finite value falls back to the sharpness of default-constructed RawLoadOptions. A
    // finite value is clamped, so 1.3 becomes 1.0 and -0.2 becomes 0.0.
    if (!std::isfinite(sharpness)) return RawLoadOptions().deGhostSharpness;
    return std::clamp(sharpness, 0.0f, 1.0f);
}

// Rank of entry i among values: how many are smaller, or equal and earlier.
int RankOf(const std::vector<float>& values, std::size_t i)
{
    // Ties are broken by index, so the ranks form a permutation of 0..n-1. For {0.3, 0.1, 0.3} the
    // ranks are 1, 0, 2. The count takes n² comparisons.
    int rank = 0;
    for (std::size_t j = 0; j < values.size(); ++j)
        if (values[j] < values[i] || (values[j] == values[i] && j < i)) ++rank;
    return rank;
}

// Task 9 for every exposure with a map of this resolution that the detection marked.
void BlurMaps(const CExposureSeries& series, const std::vector<bool>& marked, bool preview, float sharpness)
{
    // One call covers a single resolution: full size or preview. The blur kernel and the pool's
    // memory estimate are both derived from it.
    const int width = preview ? series.m_iPreviewWidth : series.m_iWidth;
    const int height = preview ? series.m_iPreviewHeight : series.m_iHeight;
    CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(width, height, 2));
    // Each task holds only a raw pointer to its parameter block, so the blocks stay owned here
    // until pool.Run has returned.
    std::vector<std::unique_ptr<MP_Params>> records;
    // One kernel for every map of this resolution, derived from its larger side and the sharpness.
    const float kernel = CExposureSeries::DeGhostBlurKernel(width, height, sharpness);
    for (std::size_t i = 0; i < series.Exposures().size(); ++i) {
        CExposure* e = series.Exposures()[i];
        short* map = preview ? e->m_pWeightMapPreview : e->m_pWeightMap;
        // Exposures the detection did not mark, and those without a map at this resolution, get no
        // task.
        if (!marked[i] || !map) continue;
        auto params = std::make_unique<MP_Params>();
        // The whole parameter block is zeroed first, so only the two entries set below carry
        // values.
        std::memset(params.get(), 0, sizeof(MP_Params));
        params->p[0][0] = kernel;
        params->p[1][0] = 2.0f;
        CAlignmentThread* task = pool.AddTask(9);
        task->m_pExposure = e;
        task->m_iExposureIndex = int(i);
        task->m_pWeights = reinterpret_cast<unsigned short*>(map);
        task->m_iWidth = width;
        task->m_iHeight = height;
        task->m_pParams = params.get();
        records.push_back(std::move(params));
    }
    // Blocks until every blur task has ended. The parameter blocks in records are freed only after
    // that, when the function returns.
    pool.Run();
}

// Detection and smoothing after the set-up of DeGhost; returns early where the run cannot go on.
void DeGhostExposures(CExposureSeries& series, float sharpness)
{
    const std::vector<CExposure*>& exposures = series.Exposures();
    const int pw = series.m_iPreviewWidth, ph = series.m_iPreviewHeight;
    // With no exposures or no preview size there is nothing to compare against, and the run ends
    // without marking anything.
    if (exposures.empty() || pw <= 0 || ph <= 0) return;
    Bitmap reference = NewBitmap(pw, ph);
    if (!reference) {
        PostMemoryMessage(kDeGhostStep);
        return;
    }
    double start = MP_GetTimestamp();
    LogPrintf("Find best exposure:\n");
    // The reference is the last exposure flagged m_bMaster, and the first exposure if none is.
    int referenceIndex = 0;
    for (std::size_t i = 0; i < exposures.size(); ++i)
        if (exposures[i]->m_bMaster) referenceIndex = int(i);
    LogPrintf("Best Exposure is %d: %d\n", referenceIndex, 0);
    const CExposure* best = exposures[std::size_t(referenceIndex)];
    // When the reference does not fit the series, the run ends with nothing marked, so neither map
    // set is blurred.
    if (!FitsSeries(best, series)) {
        LogSkipped("DeGhost", best);
        return;
    }
    // The DeGhostLocal switch that DeGhost set just before chooses between the local and the
    // global threshold bitmap for the reference.
    const int built = MP_UI_GetDeGhostLocal() != 0
                          ? MP_CalcMTBThresholdsLocal(best->m_pPreview, reference.get(), pw, ph, nullptr, nullptr)
                          : MP_CalcMTBThresholds(best->m_pPreview, reference.get(), pw, ph, nullptr, nullptr);
    // Only an out-of-memory failure is reported; any other failure ends the run silently.
    if (built != MP_SUCCESS) {
        if (built == MP_OUTOFMEMORY) PostMemoryMessage(kDeGhostStep);
        return;
    }
    LogPrintf("%11.4f ms Reference MTB\n", MP_GetElapsedMs(start));
    HDRProgressThread::SetStepProgress(kDeGhostStep, 0.2f);

    start = MP_GetTimestamp();
    std::vector<bool> marked(exposures.size(), false);
    {
        // The braces bound the detection pool, so its tasks have all ended before the blurring
        // starts its own pools.
        CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(series.m_iWidth, series.m_iHeight, 1));
        for (std::size_t i = 0; i < exposures.size(); ++i) {
            CExposure* e = exposures[i];
            // The reference and synthetic exposures get no detection task, so they are never
            // marked and their maps are never blurred.
            if (e->m_bSynthetic || int(i) == referenceIndex) continue;
            if (!FitsSeries(e, series)) {
                LogSkipped("DeGhost", e);
                continue;
            }
            CAlignmentThread* task = pool.AddTask(10);
            task->m_pExposure = e;
            task->m_iExposureIndex = int(i);
            task->m_iWidth = series.m_iWidth;
            task->m_iHeight = series.m_iHeight;
            task->m_iWidth2 = pw;
            task->m_iHeight2 = ph;
            task->m_pCandidate = e->m_pPreview;
            task->m_pReferenceBitmap = reference.get();
            // Both map resolutions go to the detection task: the preview map as m_pWeights2, the
            // full-size map as m_pWeights.
            task->m_pWeights2 = reinterpret_cast<unsigned short*>(e->m_pWeightMapPreview);
            task->m_pWeights = reinterpret_cast<unsigned short*>(e->m_pWeightMap);
            task->m_fDeGhostLevel = sharpness;
        }
        pool.Run();
        bool refused = false;
        for (const CAlignmentThread* task : pool.m_vThreads) {
            // Only a result of 1 marks the exposure; every other result leaves it unmarked, so its
            // maps are not blurred.
            if (task->m_iResult == 1) marked[std::size_t(task->m_iExposureIndex)] = true;
            // Out-of-memory results are collected, so the message is posted once for the batch.
            refused = refused || task->m_iResult == MP_OUTOFMEMORY;
        }
        if (refused) PostMemoryMessage(kDeGhostStep);
    }
    LogPrintf("%11.4f ms CalcDeGhostWeights()\n", MP_GetElapsedMs(start));

    HDRProgressThread::PostMessageWithProgress(
        kDeGhostStep, QCoreApplication::translate(kSeries, "Glätte Geisterbildbereiche"), 0, 0.7f);
    // Read once, so both timing lines follow the same switch.
    const bool log = MP_UI_GetLogOutput() != 0;
    start = MP_GetTimestamp();
    // Full-size maps first, then the previews. Each call runs its own pool sized for its
    // resolution.
    BlurMaps(series, marked, false, sharpness);
    if (log) LogPrintf("%11.4f ms CalcDeGhostBlur()-Fullsize\n", MP_GetElapsedMs(start));
    start = MP_GetTimestamp();
    BlurMaps(series, marked, true, sharpness);
    if (log) LogPrintf("%11.4f ms CalcDeGhostBlur()-Preview\n", MP_GetElapsedMs(start));
}

}  // namespace

// ---- Latitude optimisation --------------------------------------------------------------------------------

void CExposureSeries::OptimizeLatitude()
{
    LogOutputOff logOff;
    const double start = MP_GetTimestamp();
    // Registers step 7 before anything else posts progress or messages to it.
    HDRProgressThread::RegisterStep(kLatitudeStep, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    const float exponent = MP_UI_GetLatitudeExponent();
    LogPrintf("%s", kUnderscores);
    LogPrintf("OptimizeLatitude (GammaCorrction)-> Exponent: %s\n", qPrintable(Num(exponent)));
    HDRProgressThread::PostMessageWithProgress(
        kLatitudeStep, QCoreApplication::translate(kSeries, "Berechne Belichtungsreihen Optimierung"), 0, 0.0f);
    HDRProgressThread::PostMessageWithProgress(
        kLatitudeStep, QCoreApplication::translate(kSeries, "Belichtungen werden ermittelt"), 0, 0.0f);

    // First pass: measure every exposure that can be optimised. Only non-synthetic exposures that
    // fit the series and have a full-size image are measured.
    const int n = Count();
    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight;
    std::vector<CExposure*> measured;
    std::vector<float> luminance;
    float minLum = 1.0f, maxLum = 0.0f;
    for (int i = 0; i < n; ++i) {
        CExposure* e = m_vExposures[std::size_t(i)];
        if (!e->m_bSynthetic) {
            if (FitsSeries(e, *this) && e->m_pImage) {
                // Measured on the preview. These values decide the range and the ranks below.
                const float l = MP_GetMidtoneWeightedLuminance(float(pw), float(ph), e->m_pPreview);
                measured.push_back(e);
                luminance.push_back(l);
                minLum = std::min(minLum, l);
                maxLum = std::max(maxLum, l);
            } else {
                LogSkipped("OptimizeLatitude", e);
            }
        }
        // This pass fills the first tenth of the step. With n = 4 the progress reads 0.025, 0.05,
        // 0.075 and 0.1. With n = 0 the loop never runs, so there is no division by zero.
        HDRProgressThread::SetStepProgress(kLatitudeStep, float(i + 1) * 0.1f / float(n));
    }
    const int m = int(measured.size());
    LogPrintf("Bilder:%d Min: %s Max:%s\n", m, qPrintable(Num(minLum)), qPrintable(Num(maxLum)));
    // A spread under 0.1 is widened by lowering the minimum and raising the maximum. Min 0.40 and
    // max 0.45 become about 0.217 and 0.619.
    if (maxLum - minLum < 0.1f) {
        minLum = std::pow(minLum, 1.0f / 0.6f);
        maxLum = std::pow(maxLum, 0.6f);
        LogPrintf("Belichtungsdistanz vergrößern Min: %s Max:%s\n", qPrintable(Num(minLum)), qPrintable(Num(maxLum)));
    }

    // At least three measured exposures are needed, which also keeps m - 1 at 2 or more in the
    // target formula below.
    if (m >= 3) {
        // The matcher reads no spare image; the block is still taken, so a machine without the memory for
        // it is told so before the larger allocations of the matching fail one by one.
        if (!MP_GetBuffer(std::uint64_t(pw) * std::uint64_t(ph) * 6)) {
            PostMemoryMessage(kLatitudeStep);
        } else {
            // The pool is sized by the engine's estimate for the preview size with a factor of 7.
            CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(pw, ph, 7));
            for (int i = 0; i < n; ++i) {
                // The loop runs in series order, so each task's index is its position in
                // m_vExposures. The search finds where that exposure was measured.
                const auto it = std::find(measured.begin(), measured.end(), m_vExposures[std::size_t(i)]);
                if (it != measured.end()) {
                    const std::size_t j = std::size_t(it - measured.begin());
                    const float l = luminance[j];
                    if (l >= minLum && l <= maxLum) {
                        // Targets go by brightness rank, not series order: a series sorted otherwise (the
                        // exposure dock can invert it, a project keeps any order) would darken its bright
                        // exposure below its dark one.
                        const float k = float(RankOf(luminance, j));
                        // With minLum 0.2, maxLum 0.8, m = 3 and exponent 1, ranks 0, 1 and 2 get
                        // the targets 0.2, 0.5 and 0.8. An exponent above 1 pulls the middle ranks
                        // towards the minimum.
                        const float target = minLum + (maxLum - minLum) * std::pow(k / float(m - 1), exponent);
                        CExposure* e = measured[j];
                        LogPrintf("%s: %6.4f dlum: %s\n", qPrintable(e->GetFileName()), double(l),
                                  qPrintable(Num(target)));
                        CAlignmentThread* task = pool.AddTask(11);
                        task->m_pExposure = e;
                        task->m_iExposureIndex = i;
                        task->m_pReference = e->m_pImage;
                        task->m_pReferencePreview = e->m_pPreview;
                        task->m_iWidth = m_iWidth;
                        task->m_iHeight = m_iHeight;
                        task->m_iWidth2 = pw;
                        task->m_iHeight2 = ph;
                        // The task gets the measured luminance as m_fCompareLow and its target as
                        // m_fCompareHigh.
                        task->m_fCompareLow = l;
                        task->m_fCompareHigh = target;
                    }
                }
                HDRProgressThread::SetStepProgress(kLatitudeStep, float(i + 1) * 0.7f / float(n) + 0.1f);
            }
            // Blocks until every exposure's task has ended. Only then are the previews measured
            // again.
            pool.Run();
            bool refused = false;
            for (const CAlignmentThread* task : pool.m_vThreads) {
                CExposure* e = task->m_pExposure;
                // A failed task leaves its exposure's recorded luminance as it was.
                if (task->m_iResult != MP_SUCCESS) {
                    refused = refused || task->m_iResult == MP_OUTOFMEMORY;
                    continue;
                }
                // Re-measured on the preview the same way as in the first pass, so a change shows
                // up as a difference from luminance[j].
                const float now = MP_GetMidtoneWeightedLuminance(float(pw), float(ph), e->m_pPreview);
                LogPrintf("%s: %6.4f\n", qPrintable(e->GetFileName()), double(now));
                // The master choice, the reference of the result and the state snapshot read the recorded
                // luminance: it follows the image, measured the way loading measures it.
                const auto j = std::size_t(std::find(measured.begin(), measured.end(), e) - measured.begin());
                // j always exists here, since tasks are only added for measured exposures. Only a
                // changed image costs the full-size measurement.
                if (now != luminance[j])
                    e->m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), e->m_pImage);
            }
            if (refused) PostMemoryMessage(kLatitudeStep);
        }
    }
    // Posted at progress 1.0 whether or not the matching ran or had failures.
    HDRProgressThread::PostMessageWithProgress(
        kLatitudeStep, QCoreApplication::translate(kSeries, "Belichtungsreihen Optimierung abgeschlossen"), 0, 1.0f);
    LogPrintf("%6.2f ms OptimizeLatitude Full\n", MP_GetElapsedMs(start));
}

// ---- De-ghosting ------------------------------------------------------------------------------------------

float CExposureSeries::DeGhostBlurKernel(int width, int height, float sharpness)
{
    // Uses the larger side only. For 1000 x 800 the kernel is 238.0 at sharpness 0, 123.8 at 0.5
    // and 8.6 at 1.
    return 0.48f * float(std::max(width, height)) * (0.5f - 0.48f * sharpness) - 1.0f;
}

void CExposureSeries::DeGhost(float sharpness)
{
    // Sanitised before it reaches the kernel formula and the detection level.
    const float s = SanitisedSharpness(sharpness);
    const RawLoadOptions options = RawLoadOptions::current();
    HDRProgressThread::RegisterStep(kDeGhostStep, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    HDRProgressThread::PostMessageWithProgress(
        kDeGhostStep, QCoreApplication::translate(kSeries, "Ermittle Geisterbilder"), 0, 0.0f);
    LogPrintf("%s", kUnderscores);
    LogPrintf("Automatic De-Ghosting\n");
    // The engine buffer is cleared before the detection allocates its bitmaps.
    MP_ClearBuffer();
    {
        // MTB size 4 holds only inside this block. It is restored before the final progress value
        // is posted.
        MtbSizeScope mtb(4);
        // The options window, when one exists, applies its luminance weights before the thresholds
        // are built.
        if (OptionsWindowServices* window = OptionsWindowServices::instance()) window->ApplyLuminanceWeights();
        // Sets the switch that chooses the local or global threshold builder in DeGhostExposures,
        // from the options read at the start.
        MP_UI_SetDeGhostLocal(options.useLocalMTB ? 1 : 0);
        MP_UI_SetDeGhostLocalMethod(0);
        DeGhostExposures(*this, s);
    }
    HDRProgressThread::SetStepProgress(kDeGhostStep, 1.0f);
}

// ---- Global weights by congruence -------------------------------------------------------------------------

void CExposureSeries::CalcCongruenceWeights(bool withLuminance)
{
    LogPrintf("%s", kUnderscores);
    LogPrintf("Global HDR Weights\n");
    const CExposure* master = m_pMaster;
    // Without a usable master no weight is touched.
    if (!master || !FitsSeries(master, *this)) {
        LogPrintf("CExposureSeries::CalcGlobalHDRWeights -> no master with a preview of the series' size\n");
        return;
    }
    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight;
    // The scratch bitmap is the blur's working space for both the reference and each exposure's
    // own bitmap.
    Bitmap reference = NewBitmap(pw, ph), own = NewBitmap(pw, ph), scratch = NewBitmap(pw, ph);
    // A failed allocation returns before any weight is computed, so all weights stay as they were.
    if (!reference || !own || !scratch) return;
    if (MP_CreateMTB(-1, master->m_pPreview, reference.get(), pw, ph, nullptr, nullptr, nullptr) != MP_SUCCESS) return;
    // The reference is blurred with the same arguments as each exposure's bitmap below, so the
    // comparison is like for like.
    MP_BlurMTB(-1, 2, pw, ph, reference.get(), scratch.get());
    // Every weight is computed before any is set, so a run that stops half-way changes none.
    std::vector<float> weights;
    for (const CExposure* e : m_vExposures) {
        // An exposure that does not fit the series keeps its current weight.
        float w = e->m_fGlobalWeight;
        if (e == master || e->m_bSynthetic) {
            // The master and synthetic exposures always get weight 1.
            w = 1.0f;
        } else if (FitsSeries(e, *this)) {
            if (MP_CreateMTB(-1, e->m_pPreview, own.get(), pw, ph, nullptr, nullptr, nullptr) != MP_SUCCESS) return;
            MP_BlurMTB(-1, 2, pw, ph, own.get(), scratch.get());
            const float similarity = MP_CompareMTBSampled(reference.get(), own.get(), pw, ph);
            // Squaring widens the gap between close and poor matches: 0.9 gives 0.81, 0.6 gives
            // 0.36.
            w = similarity * similarity;
            if (withLuminance) {
                const float l = MP_MT_GetAverageLuminance(float(pw), float(ph), e->m_pPreview);
                // The factor is 1.0 at luminance 0 or 1, 0.5 at luminance 0.5, and about 0.92 at
                // luminance 0.25.
                w *= 0.5f + 0.5f * std::pow(2.0f * std::fabs(0.5f - l), 0.25f);
            }
        }
        weights.push_back(w);
    }
    // Reached only when every exposure got a weight. All weights are written in one pass, in
    // series order.
    for (std::size_t i = 0; i < m_vExposures.size(); ++i) m_vExposures[i]->m_fGlobalWeight = weights[i];
}

// ---- Luminance map ------------------------------------------------------------------------------------------

void CExposureSeries::CalcLuminanceMap(int width, int height, const std::vector<const unsigned short*>& images,
                                       unsigned short* result, bool last)
{
    // Empty input, no output buffer or a non-positive size: nothing is written.
    if (images.empty() || !result || width <= 0 || height <= 0) return;
    // Only the last call posts the progress message, on step 3 at 0.94.
    if (last)
        HDRProgressThread::PostMessageWithProgress(3, QCoreApplication::translate(kSeries, "Erzeuge Luminanz-Karte"),
                                                   0, 0.94f);
    const double start = MP_GetTimestamp();
    // One record is shared read-only by all bands. It lives on this stack frame until pool.Run
    // returns.
    MP_LuminanceMapRecord record;
    record.width = width;
    record.height = height;
    record.images = images.data();
    record.imageCount = int(images.size());
    record.output = result;
    // Row bands: the engine fills whole rows, so bands by columns would write past a wide image's last row.
    CAlignmentThreadPool pool(kLuminanceMapBands);
    for (int i = 0; i < kLuminanceMapBands; ++i) {
        CAlignmentThread* task = pool.AddTask(24);
        task->m_pJob = &record;
        // For height 1000, band 0 is rows 0..30, band 1 is rows 31..61 and band 31 is rows
        // 968..999. The bands cover every row exactly once, and with fewer than 32 rows some bands
        // are empty.
        task->m_iFirst = int(std::int64_t(i) * height / kLuminanceMapBands);
        task->m_iEnd = int(std::int64_t(i + 1) * height / kLuminanceMapBands);
    }
    pool.Run();
    // Timed from the record's set-up to the end of the last band.
    if (MP_UI_GetLogOutput() != 0) LogPrintf("%11.4f ms Luminance Map\n", MP_GetElapsedMs(start));
}

// ---- Match score ----------------------------------------------------------------------------------------------

float CExposureSeries::MatchScore(const CExposure* candidate) const
{
    // A null candidate or an empty series scores 0.
    if (!candidate || m_vExposures.empty()) return 0.0f;
    if (candidate->m_iWidth != m_iWidth || candidate->m_iHeight != m_iHeight) return 0.0f;
    // The extension is the text after the last dot, or empty without a dot. The comparison is
    // case-sensitive, so "JPG" and "jpg" differ.
    auto extension = [](const QString& name) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        return dot >= 0 ? name.mid(dot + 1) : QString();
    };
    // The candidate must share the file extension of the series' first exposure.
    if (extension(candidate->GetFileName()) != extension(m_vExposures.front()->GetFileName())) return 0.0f;

    // Time factor p: 1 when the candidate's time lies within the series' span or cannot be
    // compared.
    float p = 1.0f;
    const std::int64_t t = candidate->m_iTimeStamp;
    // Applied only when the candidate has a timestamp and the series holds more than two
    // exposures.
    if (t >= 0 && Count() > 2) {
        std::int64_t first = -1, latest = -1;
        for (const CExposure* e : m_vExposures) {
            if (e->m_iTimeStamp < 0) continue;
            // Tracks the earliest and latest non-negative timestamps of the series; exposures
            // without one are ignored.
            first = first < 0 ? e->m_iTimeStamp : std::min(first, e->m_iTimeStamp);
            latest = std::max(latest, e->m_iTimeStamp);
        }
        if (first >= 0) {
            // The factor falls off linearly over 1200 timestamp units outside the span. First 1000
            // and t 400 give p = 0.5; 1200 or more units away give 0.
            if (t < first) p = 1.0f - float(first - t) / 1200.0f;
            if (t > latest) p = 1.0f - float(t - latest) / 1200.0f;
            p = std::max(p, 0.0f);
        }
    }

    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight;
    // A candidate without a preview of the series' preview size scores 0.
    if (!candidate->m_pPreview || candidate->m_iPreviewWidth != pw || candidate->m_iPreviewHeight != ph) return 0.0f;
    // MTB size 4 holds for the bitmaps and comparisons below and is restored on every return.
    MtbSizeScope mtb(4);
    Bitmap first = NewBitmap(pw, ph), second = NewBitmap(pw, ph), third = NewBitmap(pw, ph);
    if (!first || !second || !third) return 0.0f;
    if (MP_CreateMTB(-1, candidate->m_pPreview, first.get(), pw, ph, nullptr, nullptr, nullptr) != MP_SUCCESS)
        return 0.0f;
    // The candidate's bitmap, blurred into the second bitmap, is compared against each sampled
    // exposure.
    MP_BlurMTB(-1, 2, pw, ph, first.get(), second.get());
    const int count = Count();
    // Samples about every √count-th exposure. With 10 exposures the step is 3, so indices 0, 3, 6
    // and 9 are compared.
    const int step = std::max(1, int(std::sqrt(double(count))));
    float sum = 0.0f;
    int samples = 0;
    for (int i = 0; i < count; i += step) {
        const CExposure* e = m_vExposures[std::size_t(i)];
        if (!FitsSeries(e, *this)) continue;
        // Exposures that do not fit the series are skipped and do not count as samples.
        sum += MP_CreateMTBAndCompare(-1, first.get(), second.get(), third.get(), e->m_pPreview, pw, ph);
        ++samples;
    }
    // The mean comparison scaled by √p: p = 0.5 gives a factor of about 0.707. With no samples the
    // result is 0.
    return sum / float(std::max(1, samples)) * std::sqrt(p);
}
