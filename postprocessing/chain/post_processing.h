#pragma once
// One preset: an ordered chain of operator records with a small header (display name, category, search
// tag, time stamp, file path) and the global settings that the dock's assistants lay over every preset.
// The chain reads and writes the preset ini format (preset_file.cpp). All operations run on the GUI
// thread, except that a batch thread may run a chain nothing else touches meanwhile.

#include "dock_values.h"
#include "pp_operator.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CExposureSeries;
struct MP_Params;

class CPostProcessing
{
public:
    CPostProcessing() = default;
    CPostProcessing(const CPostProcessing&) = default;
    CPostProcessing& operator=(const CPostProcessing&) = default;
    virtual ~CPostProcessing() = default;

    // Header
    void SetDisplayName(const QString& name) { m_DisplayName = name; }
    void SetCategory(const QString& category) { m_Category = category; }
    void SetFilePath(const QString& path) { m_FilePath = path; }
    // Sets the stored and the shown tag alike (a tag the user types is not translated).
    void SetSearchTag(const QString& tag) { m_SearchTag = tag; m_TranslatedSearchTag = tag; }
    void SetTimeStamp(qint32 stamp) { m_TimeStamp = stamp; }
    // The stamp of this moment (CurrentTimeStamp): a copy saved now is told apart from its source.
    void SetTimeStampNow() { m_TimeStamp = CurrentTimeStamp(); }
    const QString& GetRawDisplayName() const { return m_DisplayName; }
    const QString& GetCategory() const { return m_Category; }
    const QString& GetFilePath() const { return m_FilePath; }
    const QString& GetSearchTag() const { return m_SearchTag; }
    qint32 GetTimeStamp() const { return m_TimeStamp; }
    // Untranslated for category "user"; otherwise translated in context "PPPreset".
    QString GetDisplayName() const;
    // "<translated category> <display name>", or only the display name when the category is empty.
    QString GetCategoryAndName() const;
    QString GetSearchTagText() const { return m_TranslatedSearchTag; }

    // Global settings written by the docks
    void SetFactorA(float value) { m_FactorA = value; }
    void SetFactorB(float value) { m_FactorB = value; }
    void SetFlags(qint32 filmType) { m_FilmType = filmType; }
    void SetFilmValues(float intensity, float graining) { m_FilmValue1 = intensity; m_FilmValue2 = graining; }
    void SetStructure(qint32 type, float smoothing, float value1, float value2, float value3, float value4,
                      bool showStructure, qint32 colour1, qint32 colour2, qint32 colour3, qint32 colour4);
    void SetSourceSeries(CExposureSeries* series) { m_SourceSeries = series; }
    // The series the next Process reads beside its work buffer (its depth map for every operator and the
    // stencil step's image data). Callers that run one chain over several series (the batch window's
    // entries, the preset tiles) hand each series over before its run; null runs without one.
    void SetStencilSource(CExposureSeries* series) { m_SourceSeries = series; }
    float GetFactorA() const { return m_FactorA; }
    float GetFactorB() const { return m_FactorB; }
    qint32 GetFlags() const { return m_FilmType; }
    float GetFilmValue1() const { return m_FilmValue1; }
    float GetFilmValue2() const { return m_FilmValue2; }
    qint32 GetStructureType() const { return m_StructureType; }
    float GetStructureSmoothing() const { return m_StructureSmoothing; }
    float GetCategoryStrength(int i) const { return m_CategoryStrength[i]; }      // i = 0..3
    qint32 GetDetectionColour(int i) const { return m_DetectionColour[i]; }       // i = 0..3
    bool GetShowStructure() const { return m_ShowStructure; }
    CExposureSeries* GetSourceSeries() const { return m_SourceSeries; }

    // Recalculation protocol flags
    void SetForcedRecalculation(bool on) { m_ForcedRecalculation = on; }
    bool IsForcedRecalculation() const { return m_ForcedRecalculation; }
    // Set by the dock for the recalculations of a playback or variant run; cleared by the main window.
    void SetBrowsing(bool on) { m_Browsing = on; }
    bool IsBrowsing() const { return m_Browsing; }
    void SetChanged(bool on) { m_Changed = on; }
    bool IsChanged() const { return m_Changed; }
    void SetTileChanged(bool on) { m_TileChanged = on; }
    bool IsTileChanged() const { return m_TileChanged; }

    // The chain
    std::vector<SPPOperator>& Operators() { return m_Operators; }
    const std::vector<SPPOperator>& Operators() const { return m_Operators; }
    int GetOperatorCount() const { return int(m_Operators.size()); }

    // Marker code for the dock's stack: 0xFFFF for a bad index or an operator without a blend element;
    // else 0 (method 0), 2/3/4 (methods 37/38/39) or 1, from the last blend element, | 0x80 when a
    // geometry set is in use.
    int GetOperatorColor(int index) const;
    // True when the operator catalogue holds the key, compared without regard to letter case.
    static bool IsKnownKernel(const QString& key);

    // Preset files (preset_file.cpp)
    bool Load();
    bool Save(bool asUser);
    bool SaveAs(const QString& path, bool asUser);
    bool AppendOperatorsFrom(const QString& path);
    static qint32 CurrentTimeStamp();
    static QString ParameterGroupName(int n);

    // ---- Processing pipeline (pipeline.cpp) ----
    // Turns the prepared work buffer (main, or thumbnail when thumbnail is set) into the black-and-white
    // result in place. sourceWidth x sourceHeight is the size of the image the buffer was scaled from. Does
    // nothing when the buffer does not exist. Not re-entrant; GUI thread, or a batch thread while nothing
    // else runs the engine. A failing operator is left out and the chain goes on; after a main run every
    // operator's iLastFailure says whether that run applied it, and the dock hears of it once
    // (PostProcessingDockServices::ShowOperatorFailures).
    void Process(int sourceWidth, int sourceHeight, bool thumbnail);
    // Copies the dock's colour-filter values A and B, film type and both film values into the chain (no
    // dock: nothing changes).
    void ReadDockOverrides();
    // Whether the engine would run the operator's kernel with its parameters (false: a no-op it skips).
    static bool IsOperatorActive(const SPPOperator& op);
    // Whether the last step of the nearest active operator before index runs on the CPU (true if none).
    bool PreviousStepOnCpu(int index) const;
    // Whether the first step of the nearest active operator after index runs on the CPU (true if none).
    bool NextStepOnCpu(int index) const;
    // The dock values a run on another thread uses: taken on the GUI thread by whoever starts that thread.
    void SetDockValuesSnapshot(const SPostProcessingDockValues& values);
    void ClearDockValuesSnapshot();
    // Set by a starter that applied the options' luminance weights to the engine on the GUI thread before it
    // handed the run to another thread; that run then uses the engine's weights as they stand.
    void SetLuminanceWeightsApplied(bool on) { m_bLuminanceWeightsApplied = on; }

    // ---- Assistant steps of the pipeline (assistant_steps.cpp) ----
    void OptimizerDeNoise(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer, int w, int h);
    void OptimizerFinish(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer, int w, int h);
    void ApplyFilmType(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer, int w, int h);
    void ApplyColourTone(int sourceWidth, int sourceHeight, bool thumbnail, unsigned short* buffer, int w, int h,
                         int tone, float opacity, float saturation);
    void ApplySelectivePainter(unsigned short* buffer, int w, int h);

    // ---- Work buffers and result images (work_buffers.cpp); shared by every chain ----
    // Scales source (RGB48, sourceSize) into the main or thumbnail work buffer at the requested size fitted
    // into the source (0, or larger than the source: full size). False, with the buffer null and its size
    // 0 x 0, when the buffer cannot be allocated or the source cannot be scaled into it.
    static bool PrepareSource(const unsigned short* source, QSize sourceSize, QSize requestedSize, bool thumbnail);
    static unsigned short* GetResultBuffer();
    static QSize GetResultSize();
    static unsigned short* GetThumbnailBuffer();
    static QSize GetThumbnailSize();
    // A pixmap of the chosen buffer at its own size; sets the display border colour (measured, or 46 grey).
    static QPixmap GetResultPixmap(bool measureBorder, bool thumbnail);
    // The histogram graph of the main buffer at width x height (limited to the buffer's size) with the five
    // display switches, drawn as an exposure draws its own (0 or less: the buffer's size); empty without a result.
    static QPixmap RenderResult(int width, int height, bool switch1, bool switch2, bool switch3, bool switch4,
                                bool switch5);
    static void FreeWorkBuffers();

protected:
    // ---- Shared by the pipeline and the assistant steps (run_support.cpp) ----
    // The dock values of this moment: inside a run the run's snapshot; else the dock's on the GUI thread,
    // else the stored snapshot, else those of a freshly built dock.
    SPostProcessingDockValues StepValues() const;
    SPostProcessingDockValues TakeDockValues() const;
    // A fresh, cleared engine record with the common settings of every chain kernel.
    static std::unique_ptr<MP_Params> NewRecord(int sourceWidth, int sourceHeight, int w, int h);
    // Runs one kernel through the kernel runner. When the previous kernel of this run ended on the CPU,
    // the image in memory is newer than the device's, so this run uploads whatever upload says. The first
    // failure code since m_iStepResult was last cleared stays there.
    int RunKernel(const char* key, int w, int h, unsigned short* source, unsigned short* destination,
                  MP_Params* params, int progressStep, float progressStart, float progressSpan, bool upload,
                  bool download);
    // Calls fn on the GUI thread: directly there, else queued (waiting for it when wait is set).
    static void OnGuiThread(const std::function<void()>& fn, bool wait);
    static bool IsGuiThread();

    // Run state, valid while m_bInRun is set.
    bool m_bInRun = false;
    bool m_bUploadNext = false;
    int m_iStepResult = 0;
    SPostProcessingDockValues m_RunValues;

private:
    std::vector<SPPOperator> m_Operators;
    QString m_DisplayName;
    QString m_Category;
    QString m_FilePath;
    bool m_AppendMode = false;
    bool m_ForcedRecalculation = false;
    bool m_Changed = false;
    bool m_Browsing = false;
    bool m_TileChanged = false;
    qint32 m_TimeStamp = 0;
    float m_FactorA = 0.0f;
    float m_FactorB = 0.0f;
    qint32 m_StructureType = 0;
    float m_StructureSmoothing = 0.0f;
    float m_CategoryStrength[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    qint32 m_DetectionColour[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    bool m_ShowStructure = false;
    qint32 m_FilmType = 0;
    float m_FilmValue1 = 0.0f;
    float m_FilmValue2 = 0.0f;
    CExposureSeries* m_SourceSeries = nullptr;  // borrowed, set before every run
    QString m_TranslatedSearchTag;
    QString m_SearchTag;
    bool m_bHasDockSnapshot = false;
    bool m_bLuminanceWeightsApplied = false;
    SPostProcessingDockValues m_DockSnapshot;
};
