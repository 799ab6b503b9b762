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

class CExposureSeries : public IExposure, public IProject
{
public:
    static constexpr int MaxExposures = 1;
    static constexpr int MaxBatchExposures = 3;
    static constexpr std::size_t SharedBufferBytes = 120000000;

    CExposureSeries();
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
    bool CalcHDR(bool force, int unused = 0);
    void CalcGlobalHDRWeights(int method);
    // Multi-exposure runs of a later part: they log that they are not available and change nothing.
    void Align(int mode, bool shift, bool rotation, bool zoom, bool motion, bool microDetails, float radius,
               float accuracy, bool autoCrop, int interpolation, bool genetic, CExposure* exposure);
    void OptimizeLatitude();
    void DeGhost(float sharpness);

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
    QString GetExportFileName(int maximumLength) const;

private:
    void RunGeometry(int code, const char* name);
    // Deletes every exposure, clears the master and posts "Projekt could not be loaded".
    void AbandonProjectLoad();
    void RemoveExposureImpl(CExposure* exposure, bool deleteIt, bool force, bool recalculate);
    bool EnsureResultBuffer(bool preview);

    bool m_bFirstLoad = true;
    std::vector<CExposure*> m_vExposures;
    CExposure* m_pMaster = nullptr;
    QString m_strText;
    float m_fParameters[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};
    float m_fDynamicRange = 1.0f;
    int m_iDepthMapWidth = 0;
    int m_iDepthMapHeight = 0;
    int m_iDepthMapExtra = 0;
    unsigned short* m_pDepthMap = nullptr;
    SExposureSeriesState m_State;
};
