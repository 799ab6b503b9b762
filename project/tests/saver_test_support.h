/*
 * Provides fakes that let save, send-to and export code run without a real main window, options
 * window, presets dock or statistics service. Each fake passes itself to setInstance when built
 * and passes nullptr when destroyed, so a test builds them in its own scope and they are active
 * only while it runs. Actions append a formatted entry to one shared CallLog, so a test can check
 * both that a call happened and where it came relative to others. Queries return public fields
 * that the test sets first, and buffer getters return null while their vector is empty.
 * SmallSeries fills a CExposureSeries with exposures whose pixel values encode the exposure index
 * and the pixel index.
 */
#pragma once

// What the tests of saving, sending and exporting share: recording fakes of the main window, the options,
// the presets dock and the statistics that write into one call log, and a small series of exposures.

#include "crop_data.h"
#include "exposure.h"
#include "exposure_series.h"
#include "postprocessing/dock/presets_dock_services.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// The call log every fake writes into, in call order.
struct CallLog
{
    // Entries carry their arguments formatted in, such as "showCropWindow(2)", so a test must
    // match the exact text.
    QStringList calls;
    // Counts exact matches only and returns 0 for a call that never happened.
    int count(const QString& call) const { return int(calls.count(call)); }
    // Returns -1 for an absent call, so an order check comparing two indexes must first confirm
    // both are present.
    int indexOf(const QString& call) const { return int(calls.indexOf(call)); }
};

class SaverFakeWindow : public MainWindowServices
{
public:
    // The log is held by reference, so the CallLog must outlive this fake.
    explicit SaverFakeWindow(CallLog& log) : m_Log(log) { setInstance(this); }
    ~SaverFakeWindow() override { setInstance(nullptr); }

    QString getStyleSheet(const QString& styleSheet) override { return styleSheet; }
    QRect geometry() const override { return rect; }
    QString startMode() const override { return pluginType; }
    QString sourceApplication() const override { return importApplication; }
    bool IsPostProcessingDockVisible() const override { return postDockVisible; }
    bool isExposureDockVisible() const override { return exposureDockVisible; }
    bool isActionChecked(const QString& name) const override { return checkedActions.contains(name); }
    void SaveOptimizerTrends() override { m_Log.calls << "SaveOptimizerTrends"; }
    // The bool argument goes through QString::arg as an integer, so the entry reads
    // "DisablePointOfInterest(1)" or "(0)".
    void DisablePointOfInterest(bool r) override { m_Log.calls << QString("DisablePointOfInterest(%1)").arg(r); }
    void EnablePointOfInterest(bool r) override { m_Log.calls << QString("EnablePointOfInterest(%1)").arg(r); }
    bool isPointOfInterestChecked() const override { return poiChecked; }
    bool isPoiOnSaveRemoveChecked() const override { return poiOnSaveRemove; }
    // The mode is logged before hasCropWindow is checked, so a refused crop still shows up in the
    // log.
    bool showCropWindow(int mode, SCropResult* result) override
    {
        m_Log.calls << QString("showCropWindow(%1)").arg(mode);
        // On refusal, result is left untouched and false is returned.
        if (!hasCropWindow) return false;
        *result = cropAnswer;
        return true;
    }
    // The toggle leaves or enters the preview mode, as the real button does.
    void togglePreviewModeButton() override
    {
        // This flips the global preview flag, so a later getSeriesResultBuffer or
        // getChainResultBuffer reads the other buffer pair.
        RuntimeState::SetPreviewMode(!RuntimeState::IsPreviewMode());
        // The log shows the state after the flip; starting in full mode, the entry is
        // "togglePreviewModeButton->preview".
        m_Log.calls << QString("togglePreviewModeButton->%1").arg(RuntimeState::IsPreviewMode() ? "preview" : "full");
    }
    void saveZoomState() override { m_Log.calls << "saveZoomState"; }
    void restoreZoomState() override { m_Log.calls << "restoreZoomState"; }
    unsigned short* getSeriesResultBuffer(int* width, int* height) override
    {
        // The buffer is picked from the preview flag at call time, not when the buffers were
        // filled.
        const bool preview = RuntimeState::IsPreviewMode();
        m_Log.calls << QString("getSeriesResultBuffer(%1)").arg(preview ? "preview" : "full");
        std::vector<unsigned short>& b = preview ? seriesPreview : seriesFull;
        // When the buffer is empty, this returns null and leaves width and height unwritten.
        if (b.empty()) return nullptr;
        *width = preview ? previewWidth : fullWidth;
        *height = preview ? previewHeight : fullHeight;
        return b.data();
    }
    unsigned short* getChainResultBuffer() override
    {
        m_Log.calls << "getChainResultBuffer";
        // Uses the same preview choice as the series getter, but gives no size back.
        std::vector<unsigned short>& b = RuntimeState::IsPreviewMode() ? chainPreview : chainFull;
        return b.empty() ? nullptr : b.data();
    }
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        // Unlike the series and chain getters, this and getResultImage write nothing to the log.
        if (displayImage.empty()) return nullptr;
        *width = imageWidth;
        *height = imageHeight;
        return displayImage.data();
    }
    unsigned short* getResultImage(int* width, int* height) override
    {
        if (resultImage.empty()) return nullptr;
        *width = imageWidth;
        *height = imageHeight;
        return resultImage.data();
    }
    float hdrDynamicsValueRel() const override { return dynamics; }
    void setHdrDynamicsValueRel(float value) override
    {
        dynamics = value;
        // Every value set is kept in order, so a test can see a temporary change and its restore,
        // while dynamics holds only the latest.
        dynamicsSet.push_back(value);
    }
    QString GetCaptionText() const override { return captionText; }
    int familyComboCurrentIndex() const override { return comboIndex; }
    int familyComboCount() const override { return int(comboItems.size()); }
    // QStringList::value returns an empty string for an out-of-range index, so the default
    // comboIndex of -1 reads as empty.
    QString familyComboItemText(int i) const override { return comboItems.value(i); }
    QString exportPath() const override { return handOverExportPath; }
    QString exportImage() const override { return handOverExportImage; }
    QString sourcePath() const override { return handOverSourcePath; }
    bool isExampleProject() const override { return exampleProject; }
    void showFilterPluginModeInfo(int n) override { m_Log.calls << QString("showFilterPluginModeInfo(%1)").arg(n); }
    void exitApplication() override { m_Log.calls << "exitApplication"; }

    // Fills the buffers with a ramp; the chain's result differs from the series' so a test sees the source.
    void fillBuffers(int width, int height, int pw, int ph)
    {
        fullWidth = width;
        fullHeight = height;
        previewWidth = pw;
        previewHeight = ph;
        // Element i is base + (i % 997) * 40. For the series' full buffer, element 0 is 1000 and
        // element 1 is 1040. The largest value, 4000 + 996 * 40 = 43840, fits in unsigned short.
        const auto ramp = [](int w, int h, unsigned short base) {
            // Three values per pixel; the width is widened to size_t before multiplying.
            std::vector<unsigned short> b(std::size_t(w) * h * 3);
            for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned short>(base + (i % 997) * 40);
            return b;
        };
        // The bases 1000 to 4000 differ by 1000, so the first element of any returned buffer tells
        // which of the four it came from.
        seriesFull = ramp(width, height, 1000);
        seriesPreview = ramp(pw, ph, 2000);
        chainFull = ramp(width, height, 3000);
        chainPreview = ramp(pw, ph, 4000);
    }

    // The window geometry a test sees unless it changes this field.
    QRect rect{0, 0, 1920, 1080};
    QString pluginType;
    QString importApplication;
    bool postDockVisible = false;
    bool exposureDockVisible = false;
    QStringList checkedActions;
    bool poiChecked = false;
    bool poiOnSaveRemove = false;
    bool hasCropWindow = false;
    SCropResult cropAnswer;
    int fullWidth = 0, fullHeight = 0, previewWidth = 0, previewHeight = 0;
    std::vector<unsigned short> seriesFull, seriesPreview, chainFull, chainPreview;
    int imageWidth = 0, imageHeight = 0;
    std::vector<unsigned short> displayImage, resultImage;
    // Reads -1 until a test or setHdrDynamicsValueRel sets it.
    float dynamics = -1.0f;
    std::vector<float> dynamicsSet;
    QString captionText;
    int comboIndex = -1;
    QStringList comboItems;
    QString handOverExportPath, handOverExportImage, handOverSourcePath;
    bool exampleProject = false;

private:
    CallLog& m_Log;
};

class SaverFakeOptions : public OptionsWindowServices
{
public:
    explicit SaverFakeOptions(CallLog& log) : m_Log(log) { setInstance(this); }
    ~SaverFakeOptions() override { setInstance(nullptr); }

    // "Never": no progress window, so a failing write never waits for a click.
    int progressBarIndex() const override { return 0; }
    QString GetFolderSetting3() const override { return resultsFolder; }
    bool autoSaveImageCropWindow() const override { return cropOnSave; }
    bool autoSaveImagePreviewMode() const override { return recalculateWithoutAsking; }
    // Yields an empty path when no editor is stored under the current sendToIndex.
    QString getCurrentEditorPath() const override { return editors.value(sendToIndex); }
    int exportFormatIndex() const override { return formatIndex; }
    bool useOriginalPath() const override { return originalPath; }
    QString getExportPrefix() const override { return prefix; }
    QString getExportSuffix() const override { return suffix; }
    void SetSendToIndex(unsigned index) override
    {
        // The unsigned index is stored as int and also logged, so both the state change and the
        // call are visible.
        sendToIndex = int(index);
        m_Log.calls << QString("SetSendToIndex(%1)").arg(index);
    }
    void selectExternalClicked() override
    {
        m_Log.calls << "selectExternalClicked";
        // When chosenProgram is empty, the editors map is left unchanged.
        if (!chosenProgram.isEmpty()) editors[sendToIndex] = chosenProgram;
    }
    void applyClicked() override { m_Log.calls << "applyClicked"; }

    QString resultsFolder;
    bool cropOnSave = true;
    bool recalculateWithoutAsking = true;
    QMap<int, QString> editors;
    int sendToIndex = 0;
    // Default export format index, returned unchanged by exportFormatIndex.
    int formatIndex = 2;
    bool originalPath = true;
    QString prefix;
    // Default suffix returned by getExportSuffix; a test can clear or replace it.
    QString suffix = QStringLiteral("Tessaro");
    QString chosenProgram;

private:
    CallLog& m_Log;
};

class SaverFakePresets : public PresetsDockServices
{
public:
    explicit SaverFakePresets(CallLog& log) : m_Log(log) { setInstance(this); }
    ~SaverFakePresets() override { setInstance(nullptr); }
    void StopPreviewCalculation() override { m_Log.calls << "StopPreviewCalculation"; }
    void RecalculatePresets(bool only) override { m_Log.calls << QString("RecalculatePresets(%1)").arg(only); }

private:
    CallLog& m_Log;
};

class SaverFakeStatistics : public StatisticsServices
{
public:
    // This fake has no log; a test reads the totals in counts directly.
    SaverFakeStatistics() { setInstance(this); }
    ~SaverFakeStatistics() override { setInstance(nullptr); }
    // Values add up per name, because QMap's operator[] inserts 0 first. Two calls of Add("x", 3)
    // leave counts["x"] at 6.
    void Add(const QString& name, qint64 value) override { counts[name] += value; }
    QMap<QString, qint64> counts;
};

// A series of count exposures of width x height (preview pw x ph), each with its image ramp, scratch plane
// (weight) and weight map (offset), file "<folder>/<name>_<k>.jpg". The series is the current one.
class SmallSeries
{
public:
    SmallSeries(int count, int width, int height, int pw, int ph, const QString& folder, const QString& name)
    {
        // Exposures are appended in k order, so exposure k sits at position k with average
        // luminance 0.1 * (k + 1): 0.1, 0.2, and so on.
        for (int k = 0; k < count; ++k) {
            auto* e = new CExposure();
            e->m_iWidth = width;
            e->m_iHeight = height;
            e->m_iPreviewWidth = pw;
            e->m_iPreviewHeight = ph;
            e->AllocateBuffers();
            e->m_fAvgLuminance = 0.1f * float(k + 1);
            // For name "img" and k = 1 the file is "img_1.jpg", and the path joins it to folder
            // with a slash.
            const QString file = QString("%1_%2.jpg").arg(name).arg(k);
            e->m_strFileName = file;
            e->m_strFilePath = folder + "/" + file;
            for (int i = 0; i < width * height * 3; ++i)
                e->m_pImage[i] = static_cast<unsigned short>(1000 * (k + 1) + i);
            // Preview values use base 500 * (k + 1), so preview and full planes of the same
            // exposure differ.
            for (int i = 0; i < pw * ph * 3; ++i) e->m_pPreview[i] = static_cast<unsigned short>(500 * (k + 1) + i);
            // The scratch and weight planes have one value per pixel, not three.
            for (int i = 0; i < width * height; ++i) {
                // Each plane is written only when its pointer is non-null after AllocateBuffers.
                if (e->m_pScratch) e->m_pScratch[i] = static_cast<unsigned short>(10000 * k);
                if (e->m_pWeightMap) e->m_pWeightMap[i] = static_cast<short>(100 * k);
            }
            for (int i = 0; i < pw * ph; ++i) {
                // Preview scratch is 20000 + k and the preview weight map is k, unlike the
                // full-size planes' 10000 * k and 100 * k.
                if (e->m_pScratchPreview) e->m_pScratchPreview[i] = static_cast<unsigned short>(20000 + k);
                if (e->m_pWeightMapPreview) e->m_pWeightMapPreview[i] = static_cast<short>(k);
            }
            series.AddBatchExposure(e);
        }
    }
    CExposureSeries series;
};
