/*
 * Holds a series of exposure records of one size, loads them from files, picks a master by
 * luminance, weights them and fuses them into a preview and a full-size result. Loading runs
 * LoadImages, then AddExposure once per bitmap, then UpdateMaster, sorting, PrepareHDR and
 * CalcHDR; synthetic exposures are re-made from the master whenever it changes. The series owns
 * its exposures and result buffers, while a counted reserve block and the current-series pointer
 * live in file statics. Geometry changes are run as tasks on an alignment thread pool, one task
 * per exposure.
 */
#include "exposure_series.h"

#include "alignment_thread.h"
#include "image_input.h"
#include "image_loader.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/raw_load_options.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "align_settings.h"
#include "kernel_widths.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "progress.h"
#include "statistics.h"
#include "white_balance.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The most recent series built in the Project role; its destructor clears the pointer only while
// it is still current.
CExposureSeries* g_current = nullptr;
void* g_sharedBuffer = nullptr;
// Counts AcquireSharedBuffer calls that are not yet released; the block is freed when the count
// returns to zero.
unsigned g_sharedBufferCount = 0;
// Start time of the previous CalcHDR, used for the "time since last HDR" log line; 0 before the
// first run.
double g_lastHdrStart = 0.0;

const char* const Underscores = "____________________________________________________________\n";

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
QString TrSeries(const char* text) { return Tr("CExposureSeries", text); }
QString MemoryText() { return Tr("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."); }
bool LogOn() { return MP_UI_GetLogOutput() != 0; }

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // With no application object the caller counts as the GUI thread, so the calls run directly.
    return !app || QThread::currentThread() == app->thread();
}

// The main window's widgets belong to the GUI thread. A series fused on another thread (a batch entry's
// preview) leaves its calls to the GUI thread's event loop, which runs them in the order they were posted.
void WithMainWindow(const std::function<void(MainWindowServices&)>& fn)
{
    if (OnGuiThread()) {
        if (MainWindowServices* window = MainWindowServices::instance()) fn(*window);
        return;
    }
    // Off the GUI thread, fn is copied into a queued call, and the window is looked up again when
    // the call runs, so a window that is gone by then is skipped.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [fn] {
            if (MainWindowServices* window = MainWindowServices::instance()) fn(*window);
        },
        Qt::QueuedConnection);
}
QString Num(double value) { return QString::number(value); }

std::size_t RgbBytes(int width, int height)
{
    // A size of zero or less gives 0 bytes, so NewRgb returns null instead of allocating.
    if (width < 1 || height < 1) return 0;
    // Six bytes per pixel: three 16-bit channels. 4000 x 3000 takes 72,000,000 bytes.
    return std::size_t(width) * std::size_t(height) * 6;
}

unsigned short* NewRgb(int width, int height)
{
    const std::size_t bytes = RgbBytes(width, height);
    // The block is zero-filled, so a new result buffer starts black.
    return bytes ? static_cast<unsigned short*>(MP_Calloc(bytes, 1)) : nullptr;
}

void FreeRgb(unsigned short*& block)
{
    // The pointer is taken by reference, so the caller's pointer is nulled along with the free.
    MP_Free(block);
    block = nullptr;
}

std::unique_ptr<MP_Params> NewParams()
{
    auto params = std::make_unique<MP_Params>();
    // Zeroing leaves every kernel parameter the caller does not set at 0.
    std::memset(params.get(), 0, sizeof(MP_Params));
    return params;
}

// The stable exchange sort the series uses: count passes over count - 1 neighbour pairs.
void ExchangeSortByLuminance(std::vector<CExposure*>& list)
{
    // Sorts in ascending luminance. A swap happens only on strictly greater luminance, so equal
    // exposures keep their order; n passes are always enough, at a cost that grows with n squared.
    const std::size_t n = list.size();
    for (std::size_t pass = 0; pass < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (list[i]->m_fAvgLuminance > list[i + 1]->m_fAvgLuminance) std::swap(list[i], list[i + 1]);
}

// Maker spellings used by BuildSeriesName to normalise the make and to avoid repeating the maker
// in the name.
const char* const MakerTable[30] = {"Canon",   "Fujifilm",       "Leica",   "Nikon",    "Olympus",
                                    "Panasonic", "Pentax",       "Ricoh",   "Samsung",  "Sigma",
                                    "Sony",    "Apple",          "Asus",    "BenQ",     "Casio",
                                    "Epson",   "Hewlett Packard", "HTC",    "JVC",      "Kodak",
                                    "Konica",  "Kyocera",        "LG Electronics", "Maxell", "Medion",
                                    "Minolta", "Motorola",       "Sanyo",   "Sony Ericsson", "Toshiba"};

// Puts back the engine's panorama mode, the calculation-running flag and the preview mode on every way
// out of CalcHDR.
class CalcHdrRestore
{
public:
    // Takes its snapshot on construction, so it must be created before CalcHDR changes any of the
    // three values.
    CalcHdrRestore()
        : m_panorama(MP_UI_GetPanoramaMode()), m_running(MP_UI_GetCalculationRunning()),
          m_preview(RuntimeState::IsPreviewMode())
    {
    }
    // Runs on every return from CalcHDR, the early ones included.
    ~CalcHdrRestore()
    {
        MP_UI_SetPanoramaMode(m_panorama);
        MP_UI_SetCalculationRunning(m_running);
        RuntimeState::SetPreviewMode(m_preview);
    }
    bool preview() const { return m_preview; }

private:
    int m_panorama;
    int m_running;
    bool m_preview;
};

}  // namespace

// ---- Free helpers ---------------------------------------------------------------------------------------

bool CompareFileNamesNoCase(const QString& a, const QString& b) { return a.toLower() > b.toLower(); }

LoadTargetSize ChooseLoadTargetSize(int fixedWidth, int fixedHeight, int width, int height)
{
    LoadTargetSize result;
    const double area = double(width) * double(height);
    result.quotient = area > 0.0 ? float(double(fixedWidth) * double(fixedHeight) / area) : 0.0f;
    result.aspectFixed = float(fixedWidth) / float(std::max(1, fixedHeight));
    result.aspectActual = float(width) / float(std::max(1, height));
    if (result.quotient >= 0.5f && result.quotient <= 2.0f &&
        std::fabs(result.aspectFixed - result.aspectActual) < 0.25f) {
        result.width = fixedWidth;
        result.height = fixedHeight;
    }
    return result;
}

// ---- Construction ---------------------------------------------------------------------------------------

CExposureSeries::CExposureSeries() : CExposureSeries(Role::Project) {}

CExposureSeries::CExposureSeries(Role role) : IProject(role == Role::Project)
{
    // Only the Project role makes this series the current one; other series leave the current
    // pointer alone.
    if (role == Role::Project) g_current = this;
}

CExposureSeries::~CExposureSeries()
{
    // The series owns its exposures and deletes each one; the master pointer only refers into that
    // list.
    for (CExposure* e : m_vExposures) delete e;
    m_vExposures.clear();
    m_pMaster = nullptr;
    MP_Free(m_pDepthMap);
    m_pDepthMap = nullptr;
    if (g_current == this) g_current = nullptr;
}

CExposureSeries* CExposureSeries::GetCurrent() { return g_current; }

// Takes ownership of map and frees the depth map held before.
void CExposureSeries::SetDepthMapForTest(int width, int height, unsigned short* map)
{
    MP_Free(m_pDepthMap);
    m_pDepthMap = map;
    m_iDepthMapWidth = width;
    m_iDepthMapHeight = height;
}

void CExposureSeries::ClearParameters() { std::memset(m_fParameters, 0, sizeof(m_fParameters)); }

// ---- Shared reserve block ---------------------------------------------------------------------------------

bool CExposureSeries::AcquireSharedBuffer()
{
    // Only the first acquirer allocates. The count grows even when the allocation fails, so every
    // caller must release afterwards, even after a failure.
    if (!g_sharedBuffer) g_sharedBuffer = MP_Malloc(SharedBufferBytes);
    ++g_sharedBufferCount;
    return g_sharedBuffer != nullptr;
}

void CExposureSeries::ReleaseSharedBuffer()
{
    // A release without a matching acquire is ignored, so the count never wraps below zero.
    if (g_sharedBufferCount == 0) return;
    if (--g_sharedBufferCount == 0) {
        MP_Free(g_sharedBuffer);
        g_sharedBuffer = nullptr;
    }
}

void* CExposureSeries::SharedBuffer() { return g_sharedBuffer; }
unsigned CExposureSeries::SharedBufferUseCount() { return g_sharedBufferCount; }

// ---- Adding -----------------------------------------------------------------------------------------------

bool CExposureSeries::AddExposure(SExp& entry)
{
    // The return value tells whether the series is full. Here the entry is left untouched, and its
    // bitmap stays with the caller.
    if (Count() == MaxExposures) {
        HDRProgressThread::PostMessage(0, TrSeries("Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 1);
        return true;
    }
    auto* exposure = new CExposure;
    // On a setup failure the entry still holds its bitmap; a memory message is posted only when
    // there was a bitmap to convert.
    if (!exposure->SetupFromBitmap(entry.m_strFileName, entry.m_pBitmap)) {
        if (entry.m_pBitmap) HDRProgressThread::PostMessage(2, MemoryText(), 2);
        delete exposure;
        return Count() == MaxExposures;
    }
    const QString name = exposure->GetFileName();
    if (m_vExposures.empty()) {
        // The first exposure fixes the series size and must be at least 500 x 500.
        if (exposure->m_iWidth < 500 || exposure->m_iHeight < 500) {
            HDRProgressThread::PostMessage(
                1, name + ": " + TrSeries("Die geladene Bilddatei hat eine zu geringe Auflösung."), 2);
            delete exposure;
            return false;
        }
    } else {
        if (LogOn())
            LogPrintf("  Size Match (Series - New Image): %d,%d - %d,%d\n", m_iWidth, m_iHeight, exposure->m_iWidth,
                      exposure->m_iHeight);
        // Every later exposure must match the series size exactly; LoadImages scales near matches
        // to the first size beforehand.
        if (exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight) {
            HDRProgressThread::PostMessage(
                1, name + ": " + TrSeries("Die geladene Bilddatei hat nicht die passene Auflösung."), 2);
            delete exposure;
            return Count() == MaxExposures;
        }
    }
    // Whether a bitmap existed is noted before the entry gives it up, because the failure message
    // below depends on it.
    const bool hadBitmap = entry.m_pBitmap != nullptr;
    // Prepare unloads the bitmap in every case: the entry no longer holds it.
    FIBITMAP* bitmap = entry.m_pBitmap;
    entry.m_pBitmap = nullptr;
    entry.m_bConsumed = true;
    if (!exposure->Prepare(bitmap, entry.m_fPreviewLuminance)) {
        if (hadBitmap) HDRProgressThread::PostMessage(2, MemoryText(), 2);
        delete exposure;
        return Count() == MaxExposures;
    }
    // The series takes the sizes only once the exposure is really added, so a refusal changes nothing.
    if (m_vExposures.empty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    // New exposures are appended unsorted; LoadImages sorts the series once all files are in.
    m_vExposures.push_back(exposure);
    return Count() == MaxExposures;
}

void CExposureSeries::AddBatchExposure(CExposure* exposure)
{
    if (!exposure) return;
    // The sizes come from the first exposure offered, even one refused by the limit below; a
    // refused exposure is not stored, and the caller keeps it.
    if (m_vExposures.empty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    if (Count() < MaxBatchExposures) {
        m_vExposures.push_back(exposure);
        // The list is sorted again after each addition.
        SortByLuminance();
    }
}

// Both indices must be valid; no range check is made.
void CExposureSeries::SwapExposures(int a, int b) { std::swap(m_vExposures[a], m_vExposures[b]); }

void CExposureSeries::SortByLuminance() { ExchangeSortByLuminance(m_vExposures); }

// ---- Master and state -------------------------------------------------------------------------------------

void CExposureSeries::UpdateMaster()
{
    // Synthetic exposures take no part in the choice and keep their flags; every real one is
    // unmarked first.
    std::vector<CExposure*> list;
    for (CExposure* e : m_vExposures)
        if (!e->m_bSynthetic) {
            e->m_bMaster = false;
            list.push_back(e);
        }
    if (list.empty()) return;
    // The sorting acts on a copy, so the series order stays as it was.
    ExchangeSortByLuminance(list);
    const bool log = LogOn();
    if (log) LogPrintf("UpdateMaster()\n");
    float minLum = 1.0f, maxLum = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float l = list[i]->m_fAvgLuminance;
        // Only luminances within 0.07..0.9 set the range; the others are only logged.
        const bool inside = l >= 0.07f && l <= 0.9f;
        if (inside) {
            minLum = std::min(minLum, l);
            maxLum = std::max(maxLum, l);
        }
        if (log)
            LogPrintf("%s%d - Lum: %s\n", inside ? "->Exposure: " : "  Exposure: ", int(i), qPrintable(Num(l)));
    }
    // The base lies 30 % of the way from the darkest counted luminance to the brightest: 0.2 and
    // 0.6 give 0.32. When no luminance is inside the range, the base is 0.25.
    const float base = maxLum >= minLum ? 0.3f * maxLum + 0.7f * minLum : 0.25f;
    if (log)
        LogPrintf("MinLum: %s - MaxLum: %s -> BaseLum: %s\n", qPrintable(Num(minLum)), qPrintable(Num(maxLum)),
                  qPrintable(Num(base)));
    // The search starts at the middle and takes the first exposure strictly closest to the base;
    // closest starts at 1.0, so any distance below 1 is taken.
    std::size_t index = list.size() / 2;
    float closest = 1.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float distance = std::fabs(list[i]->m_fAvgLuminance - base);
        if (distance < closest) {
            closest = distance;
            index = i;
        }
    }
    if (log) LogPrintf("Masterindex: %d - Lum: %s\n", int(index), qPrintable(Num(list[index]->m_fAvgLuminance)));
    CExposure* chosen = list[index];
    const bool changed = chosen != m_pMaster;
    if (m_pMaster) m_pMaster->m_bMaster = false;
    m_pMaster = chosen;
    chosen->m_bMaster = true;
    // A new master re-makes every synthetic exposure from it and loads its Exif, which supplies
    // the series name.
    if (changed) {
        UpdateSyntheticExposures();
        chosen->GetExif();
    }
}

bool CExposureSeries::UpdateSyntheticExposures()
{
    bool ok = true;
    for (CExposure* e : m_vExposures)
        if (e->m_bSynthetic) {
            // An exposure re-exposed from itself would start from its own (unset) image: it reloads its file.
            const CExposure* source = m_pMaster == e ? nullptr : m_pMaster;
            // ok is evaluated last, so every synthetic exposure is re-exposed even after one has
            // failed.
            ok = e->ReExposeFrom(source, e->m_fExposureValue) && ok;
        }
    return ok;
}

// The snapshot that HasStateChanged compares against: per exposure its identity, weights, flags
// and exposure value, plus the text and parameters.
void CExposureSeries::StoreState()
{
    m_State.exposures.clear();
    for (const CExposure* e : m_vExposures)
        m_State.exposures.push_back({e, e->m_fAvgLuminance, e->m_fGlobalWeight, e->m_bActive, e->m_bMaster,
                                     e->m_bSynthetic, e->m_fExposureValue});
    m_State.text = m_strText;
    std::memcpy(m_State.parameters, m_fParameters, sizeof(m_fParameters));
}

bool CExposureSeries::HasStateChanged(bool reset)
{
    // A different count is already a change; otherwise the entries are compared in order, so
    // reordering the same exposures also counts as a change.
    bool changed = m_State.exposures.size() != m_vExposures.size();
    for (std::size_t i = 0; !changed && i < m_vExposures.size(); ++i) {
        const CExposure* e = m_vExposures[i];
        const SExposureSeriesState::Entry& s = m_State.exposures[i];
        changed = s.exposure != e || s.avgLuminance != e->m_fAvgLuminance || s.globalWeight != e->m_fGlobalWeight ||
                  s.active != e->m_bActive || s.master != e->m_bMaster || s.synthetic != e->m_bSynthetic ||
                  s.exposureValue != e->m_fExposureValue;
    }
    if (!changed) changed = m_State.text != m_strText;
    for (int r = 0; !changed && r < MP_MAX_PARAMETER; ++r)
        for (int i = 0; !changed && i < MP_MAX_PARAMETERSETS; ++i)
            changed = m_State.parameters[r][i] != m_fParameters[r][i];
    if (reset) {
        // A cleared snapshot holds one zero slot per exposure, so it never matches a series with exposures.
        m_State.exposures.assign(std::max<std::size_t>(1, m_vExposures.size()), SExposureSeriesState::Entry{});
        m_State.text.clear();
        std::memset(m_State.parameters, 0, sizeof(m_State.parameters));
    }
    return changed;
}

// ---- Access -----------------------------------------------------------------------------------------------

CExposure* CExposureSeries::GetExposure(int index) const
{
    // The index is clamped: -1 gives the first exposure and a value past the end gives the last.
    if (m_vExposures.empty()) return nullptr;
    index = std::clamp(index, 0, Count() - 1);
    return m_vExposures[std::size_t(index)];
}

unsigned short* CExposureSeries::GetExposureBuffer(int index) const
{
    CExposure* e = GetExposure(index);
    if (!e) return nullptr;
    return RuntimeState::IsPreviewMode() ? e->m_pPreview : e->m_pImage;
}

unsigned short* CExposureSeries::GetExposureScratch(int index) const
{
    CExposure* e = GetExposure(index);
    if (!e) return nullptr;
    return RuntimeState::IsPreviewMode() ? e->m_pScratchPreview : e->m_pScratch;
}

short* CExposureSeries::GetExposureWeightMap(int index) const
{
    CExposure* e = GetExposure(index);
    if (!e) return nullptr;
    return RuntimeState::IsPreviewMode() ? e->m_pWeightMapPreview : e->m_pWeightMap;
}

QString CExposureSeries::GetExposureFileName(int index) const
{
    CExposure* e = GetExposure(index);
    return e ? e->GetFileName() : QString();
}

void CExposureSeries::ClearExposureMasks()
{
    for (CExposure* e : m_vExposures) {
        // The weight maps hold 2-byte values, one per pixel, at full or preview size.
        if (e->m_pWeightMap && e->m_iWidth > 0 && e->m_iHeight > 0)
            std::memset(e->m_pWeightMap, 0, std::size_t(e->m_iWidth) * std::size_t(e->m_iHeight) * 2);
        if (e->m_pWeightMapPreview && e->m_iPreviewWidth > 0 && e->m_iPreviewHeight > 0)
            std::memset(e->m_pWeightMapPreview, 0,
                        std::size_t(e->m_iPreviewWidth) * std::size_t(e->m_iPreviewHeight) * 2);
    }
}

int CExposureSeries::CountActive() const
{
    // Counts exposures by their active flag alone, synthetic ones included.
    return int(std::count_if(m_vExposures.begin(), m_vExposures.end(), [](CExposure* e) { return e->m_bActive; }));
}

// ---- HDR runs ---------------------------------------------------------------------------------------------

void CExposureSeries::PrepareHDR(CExposure* exposure, int)
{
    const RawLoadOptions options = RawLoadOptions::current();
    if (OptionsWindowServices* window = OptionsWindowServices::instance()) window->ApplyLuminanceWeights();
    bool aligned = false;
    if (options.alignmentWanted()) {
        // Values below 0.5 are mapped into 0.2..0.5: 0 becomes 0.2 and 0.4 becomes 0.44; 0.5 and
        // up stay as they are.
        auto relative = [](float v) { return v < 0.5f ? v * 0.6f + 0.2f : v; };
        Align(2, options.alignmentDisplacement, options.alignmentRotate, options.alignmentZoom,
              options.alignmentDetail, options.alignmentMicroDetails, relative(options.alignSearchRadius),
              relative(options.alignAccuracy), options.automaticCrop, options.interpolationIndex,
              options.alignmentGenetic, exposure);
        aligned = true;   // the alignment also made the previews the conversion left unfilled
    }
    // Latitude optimising needs both options set; synthetic exposures are re-made after it or
    // after an alignment.
    if (options.optimizeGroup && options.optimizeExposure) OptimizeLatitude();
    if (aligned || options.optimizeGroup) UpdateSyntheticExposures();
    // De-ghosting runs only when the whole series is prepared, with no single exposure given.
    if (options.deGhostGroup && !exposure) DeGhost(options.deGhostSharpness);
}

void CExposureSeries::CalcGlobalHDRWeights(int method)
{
    const double start = MP_GetTimestamp();
    // The MTB size is held at 4 during the weighting and set back at the end.
    const int mtb = MP_UI_GetAlignMTBSize();
    if (mtb != 4) MP_UI_SetAlignMTBSize(4);
    const int count = Count();
    auto luminance = [](const CExposure* e) {
        return MP_MT_GetAverageLuminance(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), e->m_pPreview);
    };
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    switch (method) {
    case 1:
        for (CExposure* e : m_vExposures) e->m_fGlobalWeight = 0.5f;
        break;
    case 2:
        // The weight falls with the distance from 0.4 luminance: 0.4 gives 1, and 0.8 gives 1 -
        // sqrt(0.4), about 0.37.
        for (CExposure* e : m_vExposures) e->m_fGlobalWeight = clamp01(1.0f - std::sqrt(std::fabs(0.4f - luminance(e))));
        break;
    case 3:
    case 4:
        CalcCongruenceWeights(method == 4);
        break;
    case 5: {
        // n counts down from the last master's index, so the weight falls with the distance from
        // the master. With 4 exposures and the master at 1, exposure 0 gets 1 - 0.25^0.75, about
        // 0.65, and exposure 1 gets 1.
        int n = count / 2;
        for (int i = 0; i < count; ++i)
            if (m_vExposures[std::size_t(i)]->m_bMaster) n = i;
        for (CExposure* e : m_vExposures) {
            e->m_fGlobalWeight = 1.0f - std::pow(float(std::abs(n)) / float(count), 0.75f);
            --n;
        }
        break;
    }
    case 6:
    case 7:
    case 8: {
        std::vector<float> lum;
        float minLum = 1.0f, maxLum = 0.0f;
        for (CExposure* e : m_vExposures) {
            lum.push_back(luminance(e));
            minLum = std::min(minLum, lum.back());
            maxLum = std::max(maxLum, lum.back());
        }
        // Equal luminances would divide by zero in methods 6 and 8, so the range is widened to
        // 0.001.
        if (maxLum <= minLum) maxLum = minLum + 0.001f;
        for (int i = 0; i < count; ++i) {
            const float l = lum[std::size_t(i)];
            float w = 0.0f;
            // Method 6 favours dark images (0.2..0.6 gives 0.2 to the brightest and 1 to the
            // darkest). Method 7 peaks at 0.5 luminance, and method 8 rises from about 0.18 for
            // the darkest to 1 for the brightest.
            if (method == 6)
                w = 1.0f - (l - minLum) / (maxLum + 0.1f - minLum);
            else if (method == 7)
                w = std::sqrt(std::max(0.0f, 1.0f - 2.0f * std::fabs(0.5f - l)));
            else
                w = std::pow(std::max(0.0f, (l - minLum) / (maxLum - minLum) * 0.999f + 0.001f), 0.25f);
            m_vExposures[std::size_t(i)]->m_fGlobalWeight = clamp01(w);
        }
        break;
    }
    default:   // 0 (custom) and unknown values
        break;
    }
    if (MP_UI_GetAlignMTBSize() != mtb) MP_UI_SetAlignMTBSize(mtb);
    if (LogOn()) LogPrintf("%11.4f ms - CalcGlobalHDRWeights, Index %d \r\n", MP_GetElapsedMs(start), method);
}

bool CExposureSeries::EnsureResultBuffer(bool preview)
{
    // A reference to the member, so the allocation below lands in the series.
    unsigned short*& buffer = preview ? m_pPreview : m_pImage;
    if (buffer) return true;
    buffer = preview ? NewRgb(m_iPreviewWidth, m_iPreviewHeight) : NewRgb(m_iWidth, m_iHeight);
    return buffer != nullptr;
}

bool CExposureSeries::CalcHDR(bool force, int)
{
    CalcHdrRestore restore;
    // Panorama mode is set only when the panorama source reads 1; the guard restores the previous
    // mode on exit.
    if (MP_UI_GetPanoramaSource() == 1) MP_UI_SetPanoramaMode(1);
    if (!force) {
        // The reset leaves a cleared snapshot, so unless StoreState runs in between, the next
        // non-forced call computes again.
        const bool changed = HasStateChanged(true);
        if (!changed) return false;
    }
    const RawLoadOptions options = RawLoadOptions::current();
    MP_UI_SetCalculationRunning(1);
    MainWindowServices* window = MainWindowServices::instance();
    // Outside batch mode, a non-negative preset index in the main window recomputes the global
    // weights before each run.
    if (!MP_UI_GetBatchMode() && window && window->weightPresetIndex() >= 0)
        CalcGlobalHDRWeights(window->weightPresetIndex());
    MP_UI_SetOutputCurveParam(0.0f);
    MP_UI_SetOutputCurveFlag(0);
    WithMainWindow([](MainWindowServices& w) {
        w.EnableResultAction();
        w.CountHdrRun();
        w.updateWindowTitle();
    });
    const double runStart = MP_GetTimestamp();
    // 0 on the first run of the process.
    const double sinceLast = g_lastHdrStart > 0.0 ? MP_GetElapsedMs(g_lastHdrStart) : 0.0;
    g_lastHdrStart = runStart;
    HDRProgressThread::RegisterStep(3, false);
    HDRProgressThread::SetTitle(Tr("ProgressWindowTitle", "Bildvorbereitung"));
    UpdatePreviewSize();
    WithMainWindow([](MainWindowServices& w) { w.fitPreviewOnce(); });
    MP_calcSignedPowTable(options.deGhostIntensity);

    // In preview mode only the preview pass runs; otherwise pass 0 makes the preview and pass 1
    // the full image.
    const int passes = restore.preview() ? 1 : 2;
    MP_UI_SetHDRCalcFlag(1);
    const bool log = LogOn();
    for (int pass = 0; pass < passes; ++pass) {
        const bool preview = pass == 0;
        const bool last = pass == passes - 1;
        RuntimeState::SetPreviewMode(preview);
        if (last) HDRProgressThread::PostMessageWithProgress(3, TrSeries("Berechne HDR-Bild"), 0, 0.0f);
        if (log) {
            LogPrintf("%s", Underscores);
            // The engine keeps the scratch block's size to itself: the line ends after the time.
            LogPrintf("%11.4f ms Time since last HDR\n", sinceLast);
        }
        // A synthetic exposure made at the other resolution is re-made from the master for this
        // pass.
        for (CExposure* e : m_vExposures)
            if (e->m_bSynthetic && e->m_bSynthesizedInPreview != preview && m_pMaster)
                e->ReExposeFrom(m_pMaster, e->m_fExposureValue);
        const int width = preview ? m_iPreviewWidth : m_iWidth;
        const int height = preview ? m_iPreviewHeight : m_iHeight;
        const float scaling = preview ? MP_UI_GetPreviewScalingFactor() : 1.0f;

        // Reference: the last active master, else the last active one below 0.5, else the middle one. An
        // exposure without an image of this resolution (a failed reload) counts as inactive.
        struct Listed
        {
            CExposure* exposure;
            unsigned short* image;
            float luminance;
        };
        std::vector<Listed> active;
        for (CExposure* e : m_vExposures) {
            unsigned short* image = preview ? e->m_pPreview : e->m_pImage;
            if (e->m_bActive && image) active.push_back({e, image, e->m_fAvgLuminance});
        }
        unsigned short* reference = nullptr;
        // Each loop keeps its last match.
        for (const Listed& l : active)
            if (l.exposure->m_bMaster) reference = l.image;
        if (!reference)
            for (const Listed& l : active)
                if (l.luminance < 0.5f) reference = l.image;
        if (!reference && !active.empty()) reference = active[active.size() / 2].image;

        // On the first run both results and the work buffer are made together; any failure frees
        // both, so the series never holds only one of them.
        if (!m_pImage && !m_pPreview) {
            const bool ok = EnsureResultBuffer(false) && EnsureResultBuffer(true) && [this] {
                const std::lock_guard<std::mutex> lock(WorkBufferMutex());
                return EnsureWorkBuffer(std::int64_t(m_iWidth) * std::int64_t(m_iHeight));
            }();
            if (!ok) {
                FreeRgb(m_pImage);
                FreeRgb(m_pPreview);
            }
        } else {
            // Later runs only allocate this pass's result when it is missing.
            EnsureResultBuffer(preview);
        }
        unsigned short* result = preview ? m_pPreview : m_pImage;
        if (!result) {
            // Ending the process here would lose the user's work: report and leave the series as it was.
            MessageBoxRequest request;
            request.icon = QMessageBox::Critical;
            request.title = Tr("CExposureSeries", "Kritischer Fehler");
            request.text = MemoryText();
            if (OnGuiThread())
                MessageAnswerHook::ask(request);
            else
                QMetaObject::invokeMethod(QCoreApplication::instance(), [request] { MessageAnswerHook::ask(request); },
                                          Qt::QueuedConnection);
            // The guard restores the modes and flags; the previous results are kept.
            return false;
        }

        // The weights live in the options window's sliders: another thread leaves them as its starter applied
        // them on the GUI thread (ApplyLuminanceWeightsForFusion).
        if (OnGuiThread()) ApplyLuminanceWeightsForFusion();
        // A fresh zeroed parameter block for each pass.
        auto params = NewParams();
        params->loopstep = MP_UI_GetLoopstep();
        params->previewscalingfactor = scaling;
        params->kernel_exponent = MP_UI_GetKernelExponent();
        MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
        if (log)
            LogPrintf("Resolution (%d,%d) - Megapixel: %s - Preview scaling: %s\n", width, height,
                      qPrintable(Num(double(width) * double(height) / 1000000.0)), qPrintable(Num(scaling)));
        if (last) {
            HDRProgressThread::PostMessageWithProgress(3, TrSeries("Erzeuge Gewichtungsmaps"), 0, 0.01f);
            HDRProgressThread::PostMessageWithProgress(3, TrSeries("Fusioniere Belichtungsreihe"), 0, 0.7f);
        }
        const double passStart = MP_GetTimestamp();
        MP_ClearBuffer();
        MP_UI_SetHDRCopyFlag(0);
        // Without a reference the result keeps its previous or zero-filled contents.
        if (reference) {
            std::memcpy(result, reference, RgbBytes(width, height));
            if (log) LogPrintf("%11.4f ms copy image to HDR\n", MP_GetElapsedMs(passStart));
            // Only the preview pass is sharpened, in place, with the fixed values below; the full
            // pass keeps the plain copy.
            if (preview) {
                params->p[0][0] = 0.4f;
                const float points[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
                std::copy(points, points + 12, params->p[1]);
                params->p[2][0] = 0.0f;
                params->p[2][1] = 100.0f;
                RunModelKernel("MP_calcPixelSharpen", width, height, result, result, 6, 6, params.get());
            }
        }
        if (log) {
            const double ms = MP_GetElapsedMs(passStart);
            // width x height / 1000 / ms gives megapixels per second: 24,000,000 pixels in 2000 ms
            // give 12.
            LogPrintf("%11.4f ms HDR calculation time (%5.2f Megapixel/s)\n", ms,
                      ms > 0.0 ? double(width) * double(height) / 1000.0 / ms : 0.0);
        }
        // The luminance map runs only when its mode is non-zero, and it also receives whether this
        // is the final pass.
        if (MP_UI_GetLuminanceMapMode() != 0 && !active.empty()) {
            // The map reads every image over the whole pass size: one of another size stays out of it.
            std::vector<const unsigned short*> images;
            for (const Listed& l : active) {
                const CExposure* e = l.exposure;
                if ((preview ? e->m_iPreviewWidth : e->m_iWidth) == width &&
                    (preview ? e->m_iPreviewHeight : e->m_iHeight) == height)
                    images.push_back(l.image);
            }
            CalcLuminanceMap(width, height, images, result, last);
        }
        if (last) HDRProgressThread::PostMessageWithProgress(3, TrSeries("HDR-Berechnung abgeschlossen"), 0, 1.0f);
    }
    WithMainWindow([](MainWindowServices& w) {
        if (!w.IsPostProcessingDockVisible()) w.refreshCompareDock();
    });
    return true;
}

void CExposureSeries::ApplyLuminanceWeightsForFusion()
{
    if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
}

// ---- Geometry and preview size ----------------------------------------------------------------------------

void CExposureSeries::RunGeometry(int code, const char* name)
{
    const double start = MP_GetTimestamp();
    MP_ClearBuffer();
    // One task per exposure, with as many threads as the engine allows for images padded by 20
    // pixels on each axis.
    const int threads = MP_UI_GetMaxImagesInMemory(m_iWidth + 20, m_iHeight + 20, 6);
    if (LogOn()) LogPrintf("Using up to %d threads at 64BIT\n", threads);
    CAlignmentThreadPool pool(threads);
    for (CExposure* e : m_vExposures) pool.AddTask(code)->m_pExposure = e;
    pool.Run();
    // This timing line is written whether or not logging is on.
    LogPrintf("%11.4f ms %s\n", MP_GetElapsedMs(start), name);
}

int CExposureSeries::Resize(int x0, int y0, int x1, int y1, bool rescale)
{
    const double start = MP_GetTimestamp();
    MP_ClearBuffer();
    CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 6));
    for (CExposure* e : m_vExposures) {
        // Each task gets the same rectangle, with code 28 when rescaling and 4 otherwise; the
        // series takes the new size x1 - x0 by y1 - y0 after all tasks have run.
        CAlignmentThread* task = pool.AddTask(rescale ? 28 : 4);
        task->m_pExposure = e;
        task->m_iLeft = x0;
        task->m_iTop = y0;
        task->m_iRight = x1;
        task->m_iBottom = y1;
    }
    pool.Run();
    m_iWidth = x1 - x0;
    m_iHeight = y1 - y0;
    // Result buffers are re-made at the new size only if they existed, and they start zero-filled.
    if (m_pImage) {
        FreeRgb(m_pImage);
        m_pImage = NewRgb(m_iWidth, m_iHeight);
    }
    // Grow-only: another live record may need the larger work buffer.
    {
        const std::lock_guard<std::mutex> lock(WorkBufferMutex());
        EnsureWorkBuffer(std::int64_t(m_iWidth) * std::int64_t(m_iHeight));
    }
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    // The preview size follows from the new full size and the engine's preview size setting.
    MP_UI_CalcPreviewSize(float(m_iWidth), float(m_iHeight), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    if (m_pPreview) {
        FreeRgb(m_pPreview);
        m_pPreview = NewRgb(m_iPreviewWidth, m_iPreviewHeight);
    }
    if (LogOn()) LogPrintf("CExposureSeries::Resize: %s ms\n", qPrintable(Num(MP_GetElapsedMs(start))));
    // The return value is always 0.
    return 0;
}

void CExposureSeries::Mirror() { RunGeometry(22, "Mirror"); }

void CExposureSeries::Flip() { RunGeometry(23, "Flip"); }

void CExposureSeries::RotateLeft()
{
    // The series' full and preview sizes are swapped after the tasks; width x height stays the
    // same, so the result buffers still fit.
    RunGeometry(20, "RotateLeft");
    std::swap(m_iWidth, m_iHeight);
    std::swap(m_iPreviewWidth, m_iPreviewHeight);
}

void CExposureSeries::RotateRight()
{
    RunGeometry(21, "RotateRight");
    std::swap(m_iWidth, m_iHeight);
    std::swap(m_iPreviewWidth, m_iPreviewHeight);
}

void CExposureSeries::RecalcPreviewSizes()
{
    MP_ClearBuffer();
    // Each exposure resizes its preview buffers first; the series then takes its own preview size
    // and re-makes its preview buffer if it had one.
    for (CExposure* e : m_vExposures) e->ResizePreviewBuffers();
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(m_iWidth), float(m_iHeight), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    if (m_pPreview) {
        FreeRgb(m_pPreview);
        m_pPreview = NewRgb(m_iPreviewWidth, m_iPreviewHeight);
    }
}

void CExposureSeries::UpdatePreviewSize()
{
    // Nothing is resized while any exposure lacks its full image.
    for (CExposure* e : m_vExposures)
        if (!e->m_pImage) return;
    const int oldWidth = m_iPreviewWidth, oldHeight = m_iPreviewHeight;
    const float oldScaling = MP_UI_GetPreviewScalingFactor();
    const int mode = MP_UI_GetPreviewSizeMode();
    MainWindowServices* window = MainWindowServices::instance();
    const QSize area = window ? window->previewViewingArea() : QSize();
    if (mode >= 1 && area.width() > 150 && area.height() > 150) {
        float w = float(m_iWidth), h = float(m_iHeight);
        // In automatic mode the size shrinks by 0.1 % per step until it fits the viewing area less
        // 10 pixels. For example, 6000 x 4000 in a 1610 x 1210 area ends near 1599 x 1066, about
        // 1.7 megapixels at mode 1; the result is held within 0.3..2.5.
        while (!(int(w) < area.width() - 10 && int(h) < area.height() - 10)) {
            w *= 0.999f;
            h *= 0.999f;
        }
        const int rw = int(w) / mode, rh = int(h) / mode;
        const float megapixels = std::clamp(float(double(rw) * double(rh) / 1000000.0), 0.3f, 2.5f);
        MP_UI_SetPreviewSize(megapixels);
        LogPrintf("%d,%d -> %d,%d\n", area.width(), area.height(), rw, rh);
    }
    float pw = 0.0f, ph = 0.0f, scale = 0.0f;
    MP_UI_CalcPreviewSize(float(m_iWidth), float(m_iHeight), MP_UI_GetPreviewSize(), &pw, &ph, &scale);
    // The caller's scaling factor is put back at once, and again after the rebuild below.
    MP_UI_SetPreviewScalingFactor(oldScaling);
    // An unchanged preview size rebuilds nothing.
    if (int(pw) == oldWidth && int(ph) == oldHeight) return;
    LogPrintf("%s", Underscores);
    LogPrintf("Previews neu erzeugen: %d,%d -> %d,%d\n", oldWidth, oldHeight, int(pw), int(ph));
    RecalcPreviewSizes();
    // The new preview sizes set the engine's factor again; the caller's factor stays in force.
    MP_UI_SetPreviewScalingFactor(oldScaling);
    // Synthetic exposures are re-made at full size from the master before their previews are
    // rebuilt below.
    if (m_pMaster && m_pMaster->m_pImage) {
        for (CExposure* e : m_vExposures) {
            if (!e->m_bSynthetic || !e->m_pImage) continue;
            auto params = NewParams();
            params->p[0][0] = 0.5f;
            params->p[1][0] = e->m_fExposureValue;
            RunModelKernel("MP_calcPixelReExposePicture", m_iWidth, m_iHeight, m_pMaster->m_pImage, e->m_pImage, 6, 6,
                           params.get());
        }
    }
    const double start = MP_GetTimestamp();
    CAlignmentThreadPool pool(MP_UI_GetMaxImagesInMemory(m_iWidth, m_iHeight, 0));
    // One preview-building task per exposure.
    for (CExposure* e : m_vExposures) pool.AddTask(5)->m_pExposure = e;
    pool.Run();
    LogPrintf("%11.4f ms build Preview exposure\n", MP_GetElapsedMs(start));
}

// ---- Loading and removing ---------------------------------------------------------------------------------

void CExposureSeries::LoadImages(VecSExp& list)
{
    const RawLoadOptions options = RawLoadOptions::current();
    HDRProgressThread::RegisterStep(1, false);
    HDRProgressThread::SetTitle(Tr("ProgressWindowTitle", "Ladevorgang"));
    // A failed acquire still raised the use count, so it is released here.
    if (!AcquireSharedBuffer()) {
        HDRProgressThread::PostMessage(2, MemoryText(), 2);
        ReleaseSharedBuffer();
        return;
    }
    const int countBefore = Count();
    CImageLoader loader(options);
    for (const SExp& entry : list)
        if (!entry.m_strFileName.isEmpty()) loader.AddFile(entry.m_strFileName, 1);
    loader.Run();
    bool loadFailed = false;
    for (FIBITMAP* bitmap : loader.m_Results)
        if (!bitmap) loadFailed = true;

    HDRProgressThread::RegisterStep(2, false);
    HDRProgressThread::SetTitle(Tr("ProgressWindowTitle", "Bildvorbereitung"));
    const bool log = LogOn();
    int seen = 0;
    std::size_t result = 0;   // index into the loader's results (entries with a file name)
    int fixedWidth = 0, fixedHeight = 0;
    bool full = false;
    for (SExp& entry : list) {
        if (entry.m_strFileName.isEmpty()) continue;
        ++seen;
        const QString name = entry.m_strFileName.mid(entry.m_strFileName.lastIndexOf(QLatin1Char('/')) + 1);
        HDRProgressThread::PostMessageWithProgress(2, name + ": " + TrSeries("Bild wird vorbereitet"), 0,
                                                   float(seen) / float(list.size()));
        FIBITMAP* bitmap = loader.m_Results[result];
        loader.m_Results[result] = nullptr;   // the entry holds it from here on
        const float previewLuminance = loader.m_PreviewLuminances[result];
        const bool first = result == 0;
        ++result;
        int targetWidth = -1, targetHeight = -1;
        // Each later bitmap is aimed at the first bitmap's size after rescaling; the first and any
        // failed load pass -1 for no target.
        if (!first && bitmap) {
            const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
            const LoadTargetSize target = ChooseLoadTargetSize(fixedWidth, fixedHeight, w, h);
            targetWidth = target.width;
            targetHeight = target.height;
            if (log) {
                LogPrintf("Size Fixed: %d,%d - Actual: %d,%d\n", fixedWidth, fixedHeight, w, h);
                LogPrintf("  Quotient: %s -> Scale: %d -> Aspect fixed: %s - Actual: %s\n",
                          qPrintable(Num(target.quotient)), -1, qPrintable(Num(target.aspectFixed)),
                          qPrintable(Num(target.aspectActual)));
            }
        }
        if (first) {
            // The first file's size before rescaling is kept as the loaded source size.
            m_LoadedSourceSize =
                bitmap ? QSize(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap))) : QSize();
        }
        bitmap = RescaleByOptions(bitmap, -1.0f, targetWidth, targetHeight, options);
        if (first) {
            fixedWidth = bitmap ? int(FreeImage_GetWidth(bitmap)) : 0;
            fixedHeight = bitmap ? int(FreeImage_GetHeight(bitmap)) : 0;
        }
        entry.m_pBitmap = bitmap;
        entry.m_bConsumed = false;
        entry.m_fPreviewLuminance = previewLuminance;
        full = AddExposure(entry);
        // A bitmap the series refused before converting it would otherwise stay loaded.
        if (!entry.m_bConsumed && entry.m_pBitmap) {
            FreeImage_Unload(entry.m_pBitmap);
            entry.m_pBitmap = nullptr;
        }
        if (full) {
            HDRProgressThread::PostMessage(2, TrSeries("Die maximale Anzahl ladbarer Bilddateien ist erreicht."), 1);
            break;
        }
    }
    bool remained = false;
    if (full) {
        // After the limit is reached, the loaded bitmaps not yet handed over are unloaded;
        // remained is set only if any were left.
        for (std::size_t i = result; i < loader.m_Results.size(); ++i) {
            remained = true;
            if (loader.m_Results[i]) FreeImage_Unload(loader.m_Results[i]);
            loader.m_Results[i] = nullptr;
        }
    }
    if (remained || loadFailed)
        HDRProgressThread::PostMessage(2, TrSeries("Es konnten nicht alle Bilder geladen werden."), 2);
    // The master is chosen again even when nothing new was added.
    UpdateMaster();
    if (Count() > countBefore) {
        SortByLuminance();
        m_bFirstLoad = false;
        // The shared block is released before the HDR preparation and calculation.
        ReleaseSharedBuffer();
        PrepareHDR(nullptr, true);
        if (StatisticsServices* statistics = StatisticsServices::instance())
            statistics->Add(QStringLiteral("m_iLargestImageLoaded"), qint64(m_iWidth) * qint64(m_iHeight));
        CalcHDR(false);
    } else {
        ReleaseSharedBuffer();
    }
}

bool CExposureSeries::AddLoadedExposure(CExposure* exposure, float exposureValue, bool append, bool recalculate)
{
    if (exposure) {
        const bool inSeries = std::find(m_vExposures.begin(), m_vExposures.end(), exposure) != m_vExposures.end();
        // Re-exposing the master or an exposure outside the series does nothing.
        if (exposure == m_pMaster || !inSeries) return Count() == MaxExposures;
        if (exposure->m_bSynthetic) {
            // A synthetic exposure is re-made from its own file with -1; a real one is re-made
            // from the master. Either failure removes and deletes it, and RemoveExposure
            // recalculates the result.
            if (exposure->ReExposeFrom(nullptr, -1.0f)) {
                UpdateMaster();
                SortByLuminance();
            } else {
                RemoveExposure(exposure, true, false);
            }
        } else if (!exposure->ReExposeFrom(m_pMaster, -1.0f)) {
            RemoveExposure(exposure, true, false);
        }
    } else {
        if (Count() == MaxExposures) return true;
        // A failed acquire still raised the use count, so it is released before returning.
        if (!AcquireSharedBuffer()) {
            HDRProgressThread::PostMessage(2, MemoryText(), 2);
            ReleaseSharedBuffer();
            return false;
        }
        auto* made = new CExposure;
        const bool ok = made->ReExposeFrom(m_pMaster, exposureValue);
        ReleaseSharedBuffer();
        if (!ok) {
            delete made;
            return Count() == MaxExposures;
        }
        // The new synthetic exposure is placed last or first.
        if (append)
            m_vExposures.push_back(made);
        else
            m_vExposures.insert(m_vExposures.begin(), made);
    }
    // Recalculated only in real-time mode when the caller asks for it.
    if (RuntimeState::IsRealTimeMode() && recalculate) CalcHDR(false);
    return Count() == MaxExposures;
}

void CExposureSeries::RemoveExposureImpl(CExposure* exposure, bool deleteIt, bool force, bool recalculate)
{
    // The master is removed only with force; an exposure not in the series is ignored.
    if (!force && exposure == m_pMaster) return;
    const auto it = std::find(m_vExposures.begin(), m_vExposures.end(), exposure);
    if (it == m_vExposures.end()) return;
    m_vExposures.erase(it);
    if (exposure == m_pMaster) {
        m_pMaster = nullptr;
        // A deleted master is not touched; one that is kept loses its flag.
        if (!deleteIt) exposure->m_bMaster = false;
    }
    if (deleteIt) delete exposure;
    // An emptied series gets no new master and no recalculation.
    if (m_vExposures.empty()) return;
    if (recalculate) {
        UpdateMaster();
        CalcHDR(false);
    } else if (force) {
        // A forced removal without recalculation still picks a new master.
        UpdateMaster();
    }
}

void CExposureSeries::RemoveExposure(CExposure* exposure, bool deleteIt, bool force)
{
    RemoveExposureImpl(exposure, deleteIt, force, true);
}

void CExposureSeries::RemoveExposureKeepHDR(CExposure* exposure, bool deleteIt, bool force)
{
    RemoveExposureImpl(exposure, deleteIt, force, false);
}

// ---- Names ------------------------------------------------------------------------------------------------

QString CExposureSeries::BuildSeriesName(bool withIso) const
{
    QString result;
    for (const CExposure* e : m_vExposures) {
        if (!e->m_bMaster) continue;
        QString maker = e->GetMake().trimmed();
        QString model = e->GetDisplayName().trimmed();
        const int iso = e->m_iISO;
        // A make that contains a table name, ignoring case, becomes exactly that name (the last
        // match wins). A model that already names a maker clears the make, so the maker is not
        // repeated.
        for (const char* name : MakerTable)
            if (maker.contains(QLatin1String(name), Qt::CaseInsensitive)) maker = QLatin1String(name);
        for (const char* name : MakerTable)
            if (model.contains(QLatin1String(name), Qt::CaseInsensitive)) maker.clear();
        if (model.size() > 25) model.truncate(25);
        if (maker.size() > 20) maker.truncate(20);
        // Parts of a single character are left out; the ISO is added only after a model.
        if (maker.size() > 1) result += maker + QLatin1Char(' ');
        if (model.size() > 1) {
            result += model;
            if (withIso && iso > 0) result += QStringLiteral(" - ISO ") + QString::number(iso);
        }
        // Table names written in capitals anywhere in the name are given the table's spelling.
        for (const char* name : MakerTable) {
            const QString upper = QString::fromLatin1(name).toUpper();
            result.replace(upper, QLatin1String(name), Qt::CaseSensitive);
        }
    }
    return result;
}

QString CExposureSeries::GetSeriesName(bool sanitise) const
{
    QString name = BuildSeriesName(true);
    if (name.isEmpty()) return QStringLiteral("Unknown");
    if (sanitise) {
        // Any character outside this set becomes '_'; trimming then removes only blanks at the
        // ends.
        static const QString allowed =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ");
        for (QChar& c : name)
            if (!allowed.contains(c)) c = QLatin1Char('_');
        name = name.trimmed();
    }
    return name;
}

QString CExposureSeries::GetExportFileName(int maximumLength) const
{
    QStringList names;
    for (const CExposure* e : m_vExposures) {
        if (e->m_bSynthetic) continue;
        QString name = e->GetFileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) name.truncate(dot);
        names << name;
    }
    if (names.isEmpty()) return QString();
    // For one source application the names are sorted descending, otherwise ascending, ignoring
    // case either way.
    if (GetSourceApplication() == QLatin1String("Lightroom"))
        std::stable_sort(names.begin(), names.end(), CompareFileNamesNoCase);
    else
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    int shortest = names.first().size();
    for (const QString& n : names) shortest = std::min(shortest, int(n.size()));
    // k is the length of the prefix that all names share; the first name keeps it and the others
    // drop it. IMG_0101, IMG_0102 and IMG_0103 share "IMG_010" and give "IMG_0101_2_3".
    int k = 0;
    while (k < shortest) {
        const QChar c = names.first().at(k);
        bool same = true;
        for (const QString& n : names)
            if (n.at(k) != c) same = false;
        if (!same) break;
        ++k;
    }
    for (int i = 1; i < names.size(); ++i) names[i] = names[i].mid(k);
    QString result = names.first();
    for (int i = 1; i < names.size(); ++i) result += QLatin1Char('_') + names[i];
    // Too long a name keeps only the first two names and, when there are three or more, "___" and
    // the last one.
    if (result.size() > maximumLength) {
        result = names.first();
        if (names.size() >= 2) result += QLatin1Char('_') + names[1];
        if (names.size() >= 3) result += QStringLiteral("___") + names.last();
    }
    return result;
}
