#pragma once

// The exposure series: the images of the current project and the result image every later stage works on.
//
// The series owns its exposures, chooses the master, keeps a snapshot of what the result image depends on
// and builds the result image (CalcHDR): a copy of the reference exposure, lightly sharpened in preview
// mode. A series accepts one image from files; batch series (AddBatchExposure) hold up to three. One series
// is current at a time (GetCurrent). All operations run on the GUI thread; those that start threads
// (loading, geometry) wait for them inside the call.

#include "exposure.h"
#include "mp_params.h"
#include "project_participant.h"

#include <FreeImage.h>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

struct SExp
{
    QString m_strFileName;
    FIBITMAP* m_pBitmap = nullptr;
    float m_fPreviewLuminance = -1.0f;
    bool m_bConsumed = false;   // the bitmap went to Prepare, which unloads it
};
using VecSExp = std::vector<SExp>;

// The snapshot of what the result image depends on; one slot per exposure of the series.
struct SExposureSeriesState
{
    struct Entry
    {
        const CExposure* exposure = nullptr;
        float avgLuminance = 0.0f;
        float globalWeight = 0.0f;
        bool active = false;
        bool master = false;
        bool synthetic = false;
        float exposureValue = 0.0f;
    };
    std::vector<Entry> exposures;
    QString text;
    float parameters[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};
};

// Descending order of file names by their lower-case forms: true when a sorts after b.
bool CompareFileNamesNoCase(const QString& a, const QString& b);

// The target size of a later load-list entry: the fixed size when the area ratio fixed / actual lies in
// [0.5, 2.0] and the aspect ratios (width / max(1, height)) differ by less than 0.25; else -1 x -1.
struct LoadTargetSize
{
    int width = -1;
    int height = -1;
    float quotient = 0.0f;
    float aspectFixed = 0.0f;
    float aspectActual = 0.0f;
};
LoadTargetSize ChooseLoadTargetSize(int fixedWidth, int fixedHeight, int width, int height);

struct SRawModuleData;

class CExposureSeries : public IExposure, public IProject
{
public:
    static constexpr int MaxExposures = 1;
    static constexpr int MaxBatchExposures = 3;
    static constexpr std::size_t SharedBufferBytes = 120000000;

    // A project series is the current series and a project participant. A batch entry's series is
    // neither: the batch window keeps one per listed image, and those must not replace the open project's
    // series nor write their keys into its save.
    enum class Role { Project, BatchEntry };

    CExposureSeries();
    explicit CExposureSeries(Role role);
    ~CExposureSeries() override;

    static CExposureSeries* GetCurrent();

    // IExposure: the series has no masks of its own.
    void ClearMasks() override {}
    // IProject: the "ExposureSeries" and "Exposure0000" keys in settings and the first exposure's image and
    // weight map as "CMap0000.dat" / "MWMap0000.dat" buffer files in dataFolder (series_project.cpp).
    // A save never changes the image in memory and keeps the previous files when a write fails; a load
    // refuses sizes outside 1..32767 (area up to 536,870,911), a missing exposure group and a missing or
    // damaged image file, leaving an empty series with "Projekt could not be loaded".
    void SaveProject(QSettings* settings, const QString& dataFolder) override;
    void LoadProject(QSettings* settings, const QString& dataFolder) override;
    // The number (from 1) of the first exposure the project's settings count whose key group is missing,
    // 0 when there is none. Only the first exposure is ever read, so only its group is needed; a load
    // refuses a project that lacks it.
    static int MissingProjectExposure(QSettings* settings);

    // ---- Adding and removing ----
    bool AddExposure(SExp& entry);
    void LoadImages(VecSExp& list);
    bool AddLoadedExposure(CExposure* exposure, float exposureValue, bool append, bool recalculate);
    void RemoveExposure(CExposure* exposure, bool deleteIt, bool force);
    void RemoveExposureKeepHDR(CExposure* exposure, bool deleteIt, bool force);
    void AddBatchExposure(CExposure* exposure);
    void SwapExposures(int a, int b);
    void SortByLuminance();

    // ---- Master and state ----
    void UpdateMaster();
    // Re-exposes every synthetic exposure from the master; one that is its own master reloads its image
    // file instead. False when one of them failed.
    bool UpdateSyntheticExposures();
    void StoreState();
    bool HasStateChanged(bool reset);

    // ---- Access (index clamped to 0..count-1; the series must hold an exposure) ----
    int Count() const { return int(m_vExposures.size()); }
    CExposure* GetExposure(int index) const;
    unsigned short* GetExposureBuffer(int index) const;
    unsigned short* GetExposureScratch(int index) const;
    short* GetExposureWeightMap(int index) const;
    QString GetExposureFileName(int index) const;
    void ClearExposureMasks();
    int CountActive() const;
    CExposure* GetMaster() const { return m_pMaster; }
    const std::vector<CExposure*>& Exposures() const { return m_vExposures; }
    bool IsFirstLoad() const { return m_bFirstLoad; }

    QString GetText() const { return m_strText; }
    void SetText(const QString& text) { m_strText = text; }
    float GetParameter(int row, int index) const { return m_fParameters[row][index]; }
    void SetParameter(int row, int index, float value) { m_fParameters[row][index] = value; }
    void ClearParameters();
    float GetDynamicRange() const { return m_fDynamicRange; }
    void SetDynamicRange(float range) { m_fDynamicRange = range; }
    int GetDepthMapWidth() const { return m_iDepthMapWidth; }
    int GetDepthMapHeight() const { return m_iDepthMapHeight; }
    unsigned short* GetDepthMap() const { return m_pDepthMap; }
    // Tests only, until the depth-map step exists: gives the series a depth map of width x height 16-bit
    // samples (allocated with MP_Malloc; the series frees it), replacing any earlier one.
    void SetDepthMapForTest(int width, int height, unsigned short* map);

    // ---- Shared reserve block ----
    bool AcquireSharedBuffer();   // false when the block could not be allocated (the count still grows)
    void ReleaseSharedBuffer();
    static void* SharedBuffer();
    static unsigned SharedBufferUseCount();

    // ---- HDR runs ----
    void PrepareHDR(CExposure* exposure, int unused);
    // On the GUI thread as the main window runs it. Another thread may fuse a series nothing else touches
    // meanwhile (a batch entry's preview): the main window's calls are then posted to the GUI thread, and the
    // luminance weights are those the starter applied beforehand with ApplyLuminanceWeightsForFusion.
    bool CalcHDR(bool force, int unused = 0);
    // Copies the options window's luminance weights into the engine (GUI thread).
    static void ApplyLuminanceWeightsForFusion();
    void CalcGlobalHDRWeights(int method);
    // Brings every image into register with the master (series_alignment.cpp), on progress step 6. The
    // arguments, in order: mode = the first pass (from 1) that runs the detail and micro-detail searches;
    // shift, rotation, zoom, motion (the detail search) and microDetails switch the five searches on;
    // radius = the shift search's radius and accuracy = the quality handed to the searches (0..1 each);
    // autoCrop crops the series to the area all aligned images cover; interpolation selects the zoom table
    // and the resampling of the searches; genetic allows more than one pass (up to the count of the quality
    // preset, RawLoadOptions::alignQuality, while a pass still improves the match); exposure, when set, is
    // the only image aligned. The master is temporarily re-exposed to mid-tones (and very dark or bright
    // images too) and put back on every way out; synthetic images are rebuilt from the master and every
    // preview is rescaled at the end. Without a master nothing happens.
    void Align(int mode, bool shift, bool rotation, bool zoom, bool motion, bool microDetails, float radius,
               float accuracy, bool autoCrop, int interpolation, bool genetic, CExposure* exposure);
    // The runs on several exposures (series_multi_exposure.cpp). Each works on the exposures whose full and
    // preview sizes are the series' and whose preview exists (one log line for any other), runs its
    // per-exposure work as tasks of one worker pool and blocks until they end; on a series of one image
    // they only log and report progress.
    //
    // Spreads the exposures' brightness (progress step 7): with three or more measured exposures each gets
    // the target min + (max - min) (k / (m - 1))^1.7 by the rank k of its mid-tone weighted luminance among
    // the m measured ones (ranges below 0.1 widened first) and is matched to it, full image and preview
    // alike. The engine's log output is off meanwhile and as before afterwards; an exposure that changed
    // gets its average luminance measured again.
    void OptimizeLatitude();
    // Lowers the weight of every exposure but the reference (the last master, else the first) where it
    // shows what the reference does not (progress step 8): stamps in both weight maps, then the maps of
    // every exposure that got stamps blurred. sharpness 0..1 (clamped; not a number counts as 0.4949495)
    // sets the detection threshold, the stamps' depth and the blur radius. The maps are added to, not
    // cleared: a caller that repeats the run clears them first (ClearExposureMasks).
    void DeGhost(float sharpness);
    // The blur kernel of the de-ghosting maps of a width x height image: 0.48 max(w, h) (0.5 - 0.48 s) - 1.
    static float DeGhostBlurKernel(int width, int height, float sharpness);

    // ---- RAW development (raw_development.cpp) ----
    // Whether the values bend the image: lens or rotation 0.0001 or more from 0.5, or one of the other ten
    // distortion values 0.001 or more. The automatic fit alone bends nothing.
    static bool HasRawGeometry(const SRawModuleData& values);
    // Runs the lens geometry of values on one buffer of width x height (scaled against the series' size).
    // Mode 1: the 16-bit mask is spread into the three channels of rgb48 (width x height x 3 samples, the
    // caller's work buffer), bent there, and the first channel written back. Other modes bend rgb48 in
    // place and leave mask alone. Nothing happens for a null mask or rgb48.
    void ApplyRawGeometry(const SRawModuleData& values, int width, int height, unsigned short* mask,
                          unsigned short* rgb48, int mode);
    // Develops source into target (RGB48, width x height; both may be one buffer) with the chain of up to
    // forty operators, each only when its values leave their neutral values. step (-1: none), progressStart
    // and progressSpan place the operators' progress reports. Safe from a worker thread: runs never overlap
    // (a second caller waits), and the engine's log and panorama state are restored on every way out.
    void CalcRAWAdjustOnBuffer(const SRawModuleData& values, int width, int height, const unsigned short* source,
                               unsigned short* target, int step, float progressStart, float progressSpan);
    // Develops the full image of every exposure that is neither synthetic, dark nor flat, rescales its
    // preview, bends the selective painter's masks and rebuilds the synthetic exposures. Reports on step
    // 22 up to 0.9 (with geometry) or 1.0. GUI thread.
    void DevelopRaw(const SRawModuleData& values);
    // Bends the selective painter's masks (reached through the main window) with the lens geometry.
    void CalcRAWAdjustSelectivePainterMasks(const SRawModuleData& values);

    // ---- Geometry and preview size ----
    int Resize(int x0, int y0, int x1, int y1, bool rescale);
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    void RecalcPreviewSizes();
    void UpdatePreviewSize();

    // ---- Names ----
    QString BuildSeriesName(bool withIso) const;
    // With sanitise every character outside letters, digits, "-+()_" and blank becomes "_": callers that
    // build a file or folder name from the result (camera texts come from files) must pass true.
    QString GetSeriesName(bool sanitise) const;

    // The size the first picture of the last load had in its file, before it was scaled to the working size
    // (pictures under the working minimum are enlarged); empty before a load or when it failed. A host's
    // filter run takes its result back only at this size.
    QSize LoadedSourceSize() const { return m_LoadedSourceSize; }
    void SetLoadedSourceSize(QSize size) { m_LoadedSourceSize = size; }
    QString GetExportFileName(int maximumLength) const;
    // How well a candidate image belongs to the series, 0..1: 0 for another size or file extension, else
    // the mean share of equal threshold-bitmap samples against every sqrt(count)-th exposure's preview,
    // times sqrt(p) with p falling from 1 to 0 over the 1200 s before the series' first or after its last
    // capture time (series of three or more). 0 when the bitmaps cannot be allocated.
    float MatchScore(const CExposure* candidate) const;

private:
    void RunGeometry(int code, const char* name);
    // Deletes every exposure, clears the master and posts "Projekt could not be loaded".
    void AbandonProjectLoad();
    void RemoveExposureImpl(CExposure* exposure, bool deleteIt, bool force, bool recalculate);
    bool EnsureResultBuffer(bool preview);
    // Methods 3 and 4 of CalcGlobalHDRWeights: the structure match with the master, squared, with the
    // luminance factor for method 4. No weight changes without a master or memory.
    void CalcCongruenceWeights(bool withLuminance);
    // CalcHDR's false-colour luminance map of the pass's active images (series order) into result, in 32
    // row bands on the worker pool. The message goes out on the last pass only.
    void CalcLuminanceMap(int width, int height, const std::vector<const unsigned short*>& images,
                          unsigned short* result, bool last);

    bool m_bFirstLoad = true;
    std::vector<CExposure*> m_vExposures;
    CExposure* m_pMaster = nullptr;
    QString m_strText;
    float m_fParameters[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};
    float m_fDynamicRange = 1.0f;
    int m_iDepthMapWidth = 0;
    int m_iDepthMapHeight = 0;
    int m_iDepthMapExtra = 0;
    QSize m_LoadedSourceSize;
    unsigned short* m_pDepthMap = nullptr;
    SExposureSeriesState m_State;
};
