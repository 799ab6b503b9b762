/*
 * Each fake installs itself as the process-wide service instance in its constructor and sets the
 * instance to null in its destructor, so a test keeps it for its whole body; a second live fake of
 * the same kind would be unregistered when either one is destroyed. ExportFakeWindow hands out
 * display and result pixels from TestImage buffers, turns style-sheet placeholders into fixed
 * colours and records zoom saves, preview toggles and subtitle paints. ExportFakeOptions and
 * ExportFakeStatistics return plain fields or keep each addition. MakeTestSeries builds a
 * CExposureSeries from TestExposure descriptions, all with the same size and camera data.
 */
#pragma once

// Fakes shared by the history, browser and export tests: a main window with a displayed result, options, usage
// statistics, a presets dock, and a small series of exposures.

#include "crop_data.h"
#include "exposure_series.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "presets_dock_services.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// An RGB48 picture made in code.
struct TestImage
{
    int width = 0;
    int height = 0;
    // Interleaved red, green, blue values, width * height * 3 of them, row after row from the top.
    std::vector<unsigned short> samples;

    TestImage() = default;
    TestImage(int w, int h, unsigned short value = 0) : width(w), height(h), samples(std::size_t(w) * h * 3, value) {}
    // Index (y * width + x) * 3 + c: in a 4-wide image the green sample of pixel (1, 2) is at (2 *
    // 4 + 1) * 3 + 1 = 28.
    unsigned short& at(int x, int y, int c) { return samples[(std::size_t(y) * width + x) * 3 + c]; }
    unsigned short* data() { return samples.empty() ? nullptr : samples.data(); }
};

class ExportFakeWindow : public MainWindowServices
{
public:
    ExportFakeWindow() { setInstance(this); }
    ~ExportFakeWindow() override { setInstance(nullptr); }
    // The placeholders are replaced in a fixed order: first the exact "STYLE_BACKGROUND+6", then
    // STYLE_BACKGROUND not followed by a sign, then any other STYLE_ name with an optional signed
    // number. So "STYLE_BACKGROUND-2" passes the second rule and becomes 404040 by the third.
    QString getStyleSheet(const QString& s) override
    {
        QString out = s;
        out.replace("STYLE_BACKGROUND+6", "808080");
        out.replace(QRegularExpression("STYLE_BACKGROUND(?![+-])"), "202020");
        out.replace(QRegularExpression("STYLE_[A-Z]+([+-][0-9]+)?"), "404040");
        return out;
    }
    QRect geometry() const override { return QRect(); }
    // With no display image set it returns null and leaves the out-parameters untouched; otherwise
    // the size comes from the TestImage.
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        if (display.samples.empty()) return nullptr;
        *width = display.width;
        *height = display.height;
        return display.data();
    }
    // Works like getDisplayImage, but with the separate result buffer.
    unsigned short* getResultImage(int* width, int* height) override
    {
        if (result.samples.empty()) return nullptr;
        *width = result.width;
        *height = result.height;
        return result.data();
    }
    QString currentProjectPath() const override { return projectPath; }
    QString sourcePath() const override { return handOverPath; }
    QPixmap previewLabelPixmap() const override { return previewPixmap; }
    bool isPreviewModeButtonChecked() const override { return previewMode; }
    // Each toggle flips the flag and logs the new state, so a test can check the on/off pairs in
    // order.
    void togglePreviewModeButton() override
    {
        previewMode = !previewMode;
        calls << (previewMode ? "preview on" : "preview off");
    }
    void saveZoomState() override { calls << "saveZoomState"; }
    void restoreZoomState() override { calls << "restoreZoomState"; }
    bool isActionChecked(const QString& name) const override { return checkedActions.contains(name); }
    // Draws nothing; it keeps a copy of each crop data, so tests can count subtitle paints and
    // check their values.
    void paintCropResult(QPainter*, const SCropData& cropData) override { subtitles.push_back(cropData); }

    TestImage display;
    TestImage result;
    QString projectPath;
    QString handOverPath;
    QPixmap previewPixmap;
    bool previewMode = false;
    QStringList checkedActions;
    QStringList calls;
    std::vector<SCropData> subtitles;
};

class ExportFakeOptions : public OptionsWindowServices
{
public:
    ExportFakeOptions() { setInstance(this); }
    ~ExportFakeOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return progressIndex; }
    bool securityQueriesEnabled() const override { return safetyQueries; }
    QString GetFolderSetting3() const override { return resultsFolder; }
    float jpegQualityPosition() const override { return position; }

    int progressIndex = 3;   // 0: no progress window, so an error line waits for nobody
    bool safetyQueries = true;
    QString resultsFolder;
    float position = 85.0f / 90.0f;
};

class ExportFakeStatistics : public StatisticsServices
{
public:
    ExportFakeStatistics() { setInstance(this); }
    ~ExportFakeStatistics() override { setInstance(nullptr); }
    // Each call is kept in order with its value and nothing is summed, so repeated additions to
    // one name stay visible.
    void Add(const QString& name, qint64 value) override { added.push_back({name, value}); }
    std::vector<std::pair<QString, qint64>> added;
};

class ExportFakePresets : public PresetsDockServices
{
public:
    ExportFakePresets() { setInstance(this); }
    ~ExportFakePresets() override { setInstance(nullptr); }
    void StopPreviewCalculation() override { calls << "StopPreviewCalculation"; }
    void RecalculatePresets(bool onlySelected) override
    {
        calls << (onlySelected ? "RecalculatePresets(true)" : "RecalculatePresets(false)");
    }
    QStringList calls;
};

// One exposure of a test series; the series owns it once added.
struct TestExposure
{
    QString path;
    bool synthetic = false;
    float luminance = 0.5f;
};

// A current series of the given exposures (in this order) whose first non-synthetic one is the master, of
// width x height, with the camera "Testkamera TK-1" at ISO 100 on the master.
inline std::unique_ptr<CExposureSeries> MakeTestSeries(const std::vector<TestExposure>& exposures, int width,
                                                       int height)
{
    auto series = std::make_unique<CExposureSeries>();
    for (const TestExposure& e : exposures) {
        // Every exposure gets the width and height passed in and the same camera, so only path,
        // luminance and the synthetic flag differ from one to the next.
        auto* exposure = new CExposure;
        exposure->m_iWidth = width;
        exposure->m_iHeight = height;
        exposure->m_fAvgLuminance = e.luminance;
        exposure->m_bSynthetic = e.synthetic;
        exposure->SetFilePath(e.path);
        exposure->m_strMake = "Testkamera";
        exposure->m_strModel = "TK-1";
        exposure->m_iISO = 100;
        series->AddBatchExposure(exposure);
    }
    // Runs once after all exposures are added, so the choice of master sees the whole series.
    series->UpdateMaster();
    return series;
}
