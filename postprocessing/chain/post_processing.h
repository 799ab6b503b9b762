#pragma once
// One preset: an ordered chain of operator records with a small header (display name, category, search
// tag, time stamp, file path) and the global settings that the dock's assistants lay over every preset.
// The chain reads and writes the preset ini format (preset_file.cpp). All operations run on the GUI
// thread, except that a batch thread may run a chain nothing else touches meanwhile.

#include "pp_operator.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class CExposureSeries;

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
    void SetSearchTag(const QString& tag) { m_SearchTag = tag; }
    void SetTimeStamp(qint32 stamp) { m_TimeStamp = stamp; }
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

private:
    std::vector<SPPOperator> m_Operators;
    QString m_DisplayName;
    QString m_Category;
    QString m_FilePath;
    bool m_AppendMode = false;
    bool m_ForcedRecalculation = false;
    bool m_Changed = false;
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
};
