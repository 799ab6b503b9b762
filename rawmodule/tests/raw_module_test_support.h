#pragma once

// The RAW adjustment window's test fixture: a small current series, a main window that records the
// development it is asked for, and the neutral values.

#include "model/tests/series_test_support.h"

#include "common/options_window_services.h"
#include "rawmodule/values/raw_module_data.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QTest>

#include <vector>

class RecordingRawMainWindow : public MainWindowServices
{
public:
    RecordingRawMainWindow() { setInstance(this); }
    ~RecordingRawMainWindow() override { setInstance(nullptr); }
    // Markers stay unresolved, except the select colour once a test sets one.
    QString getStyleSheet(const QString& s) override
    {
        QString resolved = s;
        if (!selectColour.isEmpty()) resolved.replace(QStringLiteral("STYLE_SELECTCOLOR"), selectColour);
        return resolved;
    }
    QRect geometry() const override { return QRect(); }
    void runRawDevelopment(const SRawModuleData& values) override { developed.push_back(values); }
    void setGreenButtonStyle(QPushButton* button) override { green.push_back(button); }
    std::vector<SRawModuleData> developed;
    std::vector<QPushButton*> green;
    QString selectColour;
};

// Program options with the confirmation questions switched off.
class QuietOptions : public OptionsWindowServices
{
public:
    QuietOptions() { setInstance(this); }
    ~QuietOptions() override { setInstance(nullptr); }
    int progressBarIndex() const override { return 3; }
    bool securityQueriesEnabled() const override { return false; }
};

// The defaults record of the module: developing with it copies the image through the chain.
inline const SRawModuleData& NeutralValues()
{
    static CRawModuleValueContainer container;
    static const SRawModuleData defaults = BuildDefaults(container);
    return defaults;
}

// A current series of `count` 64 x 48 exposures with 32 x 24 previews, each a ramp so a copy is checkable.
// The first is the master, as the series' own choice would mark one.
inline std::unique_ptr<CExposureSeries> MakeRawSeries(int count, int width = 64, int height = 48, int pw = 32,
                                                      int ph = 24)
{
    auto series = std::make_unique<CExposureSeries>();
    for (int n = 0; n < count; ++n) {
        CExposure* e = MakeFlatExposure(width, height, pw, ph, 0);
        for (std::size_t i = 0; i < std::size_t(width) * height * 3; ++i)
            e->m_pImage[i] = static_cast<unsigned short>((i * 97 + n * 1000) % 65536);
        for (std::size_t i = 0; i < std::size_t(pw) * ph * 3; ++i)
            e->m_pPreview[i] = static_cast<unsigned short>((i * 211 + n * 1000) % 65536);
        e->m_bMaster = n == 0;
        series->AddBatchExposure(e);
    }
    return series;
}

// Waits (processing events, at most 5 s) until the preview calculation the dialog started has ended: while
// it runs the dialog refuses to close, as it does for a user. True when it ended.
inline bool WaitUntilIdle(const CRawModule& dialog)
{
    for (int i = 0; i < 500 && dialog.IsBusy(); ++i) QTest::qWait(10);
    return !dialog.IsBusy();
}
