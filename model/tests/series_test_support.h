#pragma once

// Fakes and small series for the exposure-series tests.

#include "exposure_series.h"
#include "progress.h"
#include "model_test_fixture.h"

#include "common/main_window_services.h"
#include "common/raw_load_options.h"
#include "common/statistics_services.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Records every call the series makes on the main window.
class FakeMainWindow : public MainWindowServices
{
public:
    FakeMainWindow() { setInstance(this); }
    ~FakeMainWindow() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& s) override { return s; }
    QRect geometry() const override { return QRect(); }
    QString sourceApplication() const override { return source; }
    void EnableResultAction() override { calls << "EnableResultAction"; }
    void CountHdrRun() override { calls << "CountHdrRun"; }
    void updateWindowTitle() override { calls << "updateWindowTitle"; }
    void fitPreviewOnce() override { calls << "fitPreviewOnce"; }
    bool IsPostProcessingDockVisible() const override { return postDockVisible; }
    void refreshCompareDock() override { calls << "refreshCompareDock"; }
    int weightPresetIndex() const override { return presetIndex; }
    QSize previewViewingArea() const override { return area; }

    QStringList calls;
    QString source;
    bool postDockVisible = false;
    int presetIndex = -1;
    QSize area;
};

class FakeStatistics : public StatisticsServices
{
public:
    FakeStatistics() { setInstance(this); }
    ~FakeStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { added.push_back({name, value}); }
    std::vector<std::pair<QString, qint64>> added;
};

// RAW loading options with the load-time corrections off (so images arrive as stored).
class FakeRawOptions : public RawLoadOptionsProvider
{
public:
    FakeRawOptions()
    {
        options.jpgPreviewLuminance = false;
        options.normalize = false;
        options.optimize = false;
        setInstance(this);
    }
    ~FakeRawOptions() override { setInstance(nullptr); }
    RawLoadOptions snapshot() const override { return options; }
    RawLoadOptions options;
};

// An allocated record w x h (preview pw x ph) filled with one grey value, luminance set to grey / 65535.
inline CExposure* MakeFlatExposure(int w, int h, int pw, int ph, unsigned short grey, float luminance = -1.0f)
{
    auto* e = new CExposure;
    e->m_iWidth = w;
    e->m_iHeight = h;
    e->m_iPreviewWidth = pw;
    e->m_iPreviewHeight = ph;
    e->AllocateBuffers();
    for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i) e->m_pImage[i] = grey;
    for (std::size_t i = 0; i < std::size_t(pw) * ph * 3; ++i) e->m_pPreview[i] = grey;
    e->m_fAvgLuminance = luminance < 0.0f ? float(grey) / 65535.0f : luminance;
    return e;
}

// A test's own texts are written in UTF-8.
inline QString Text(const char* s) { return QString::fromUtf8(s); }

// Whether the progress sink recorded a message with this text, step and type.
inline bool HasMessage(const QList<HDRProgressTestSink::Record>& records, const QString& text, int step, int type)
{
    for (const auto& r : records)
        if (r.message.text == text && r.message.step == step && r.message.type == type) return true;
    return false;
}
