#pragma once

// Recording fakes of the seams the opening of images, hand-over files, drops and history entries goes
// through, and small image files written into a folder with a blank and non-ASCII characters.

#include "image_loading.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/project_services.h"
#include "common/raw_load_options.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>

#include <array>
#include <memory>
#include <ostream>

// Readable failure messages for texts and text lists.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// "<HOME>/Bilder äöü/", created on first use.
inline QString ImageFolder()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Bilder äöü/");
    QDir().mkpath(folder);
    return folder;
}

// A binary 16-bit PPM of width x height whose every pixel is rgb; FreeImage reads it as 48-bit RGB.
inline QString WritePpm16(const QString& path, int width, int height, std::array<quint16, 3> rgb)
{
    QByteArray data = QStringLiteral("P6\n%1 %2\n65535\n").arg(width).arg(height).toLatin1();
    for (int i = 0; i < width * height; ++i)
        for (quint16 v : rgb) {
            data.append(char(v >> 8));
            data.append(char(v & 0xff));
        }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(data);
    return path;
}

// The counters given to the statistics, in order.
class LoadingStatistics : public StatisticsServices
{
public:
    LoadingStatistics() { StatisticsServices::setInstance(this); }
    ~LoadingStatistics() override { StatisticsServices::setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { added.append({name, value}); }
    qint64 total(const QString& name) const
    {
        qint64 sum = 0;
        for (const auto& entry : added)
            if (entry.first == name) sum += entry.second;
        return sum;
    }
    QList<QPair<QString, qint64>> added;
};

// The project half: every call in one log, with the two engine flags at the moment of the call where they
// matter.
class LoadingProject : public ProjectServices
{
public:
    LoadingProject() { ProjectServices::setInstance(this); }
    ~LoadingProject() override { ProjectServices::setInstance(nullptr); }

    bool IsFilterMode() const override { return filterMode || pluginType == QLatin1String("FILTER"); }
    void openProject(const QString& path) override
    {
        calls << QStringLiteral("openProject(%1) prompt %2").arg(path).arg(MP_UI_GetSavePrompt());
    }
    bool newProject() override
    {
        calls << QStringLiteral("newProject");
        if (!newProjectAnswer) return false;
        // As the reset does: the series goes and the hand-over record is emptied.
        delete CExposureSeries::GetCurrent();
        pluginType.clear();
        return true;
    }
    void showFilterPluginModeInfo(int iCase) override { calls << QStringLiteral("notice %1").arg(iCase); }
    void setImportApplication(const QString& application, const QString& type) override
    {
        calls << QStringLiteral("setImportApplication(%1, %2)").arg(application, type);
    }
    void setHandOverPluginType(const QString& type) override
    {
        pluginType = type;
        calls << QStringLiteral("pluginType(%1)").arg(type);
    }
    void setHandOverPaths(const QString& source, const QString& exportImage, const QString& import,
                          const QString& exportPath) override
    {
        calls << QStringLiteral("paths(%1|%2|%3|%4)").arg(source, exportImage, import, exportPath);
    }

    bool filterMode = false;
    bool newProjectAnswer = true;
    QString pluginType;
    QStringList calls;
};

// The main window: its calls in one log; it owns the series handed to it.
class LoadingWindow : public MainWindowServices
{
public:
    LoadingWindow() { MainWindowServices::setInstance(this); }
    ~LoadingWindow() override
    {
        MainWindowServices::setInstance(nullptr);
        delete CExposureSeries::GetCurrent();
    }
    QString getStyleSheet(const QString& sheet) override { return sheet; }
    QRect geometry() const override { return QRect(); }
    void ActivateAndRaise() override { calls << QStringLiteral("ActivateAndRaise"); }
    void setWelcomeShown() override { calls << QStringLiteral("setWelcomeShown"); }
    void updateWindowTitle() override { calls << QStringLiteral("updateWindowTitle"); }
    bool prepareSeriesFromOperatorDock() override
    {
        calls << QStringLiteral("prepareSeriesFromOperatorDock");
        return prepareAnswer;
    }
    void setExposureSeries(CExposureSeries* series) override { calls << QStringLiteral("setExposureSeries"); (void)series; }
    void deleteExposureSeries() override
    {
        calls << QStringLiteral("deleteExposureSeries");
        delete CExposureSeries::GetCurrent();
    }
    void showLoadedState(bool project, bool postProcessing) override
    {
        calls << QStringLiteral("showLoadedState(%1, %2)").arg(project).arg(postProcessing);
    }
    void WriteHistoryEntry(bool isProject) override
    {
        calls << QStringLiteral("WriteHistoryEntry(%1) recording %2").arg(isProject).arg(MP_UI_GetIsProject());
    }
    bool isBatchWindowVisible() const override { return batchVisible; }
    void setBatchSourcePath(const QString& folder) override { calls << QStringLiteral("setBatchSourcePath(%1)").arg(folder); }
    void exposureSeriesBrowse() override { calls << QStringLiteral("exposureSeriesBrowse"); }
    void importAddon(const QString& path) override { calls << QStringLiteral("importAddon(%1)").arg(path); }
    QString execHistoryView() override
    {
        calls << QStringLiteral("execHistoryView");
        return historyChoice;
    }
    bool isActionChecked(const QString& name) const override
    {
        return postProcessingChecked && name == QLatin1String("postProcessingAct");
    }
    QString sourcePath() const override { return handOverSourcePath; }

    bool prepareAnswer = true;
    bool batchVisible = false;
    bool postProcessingChecked = false;
    QString historyChoice;
    QString handOverSourcePath;
    QStringList calls;
};

// The options the loading reads; the progress display is "never" unless a test wants windows.
class LoadingOptions : public OptionsWindowServices
{
public:
    LoadingOptions() { OptionsWindowServices::setInstance(this); }
    ~LoadingOptions() override { OptionsWindowServices::setInstance(nullptr); }
    int progressBarIndex() const override { return progressIndex; }
    bool autoRawDevOnImport() const override { return autoRawDev; }
    QString GetFolderSetting1() const override { return seriesFolder; }
    QString GetFolderSetting2() const override { return singleImageFolder; }
    QString getPresetsPath() const override { return presetsFolder; }

    int progressIndex = 0;
    bool autoRawDev = true;
    QString seriesFolder;
    QString singleImageFolder;
    QString presetsFolder;
};

// The RAW loading options window: its option groups' calls, and the snapshot and image type it answers.
class LoadingRawOptions : public RawLoadOptionsProvider
{
public:
    LoadingRawOptions() { RawLoadOptionsProvider::setInstance(this); }
    ~LoadingRawOptions() override { RawLoadOptionsProvider::setInstance(nullptr); }
    RawLoadOptions snapshot() const override { return options; }
    void SaveGroupStates() override { calls << QStringLiteral("SaveGroupStates"); }
    void RestoreGroupStates() override { calls << QStringLiteral("RestoreGroupStates"); }
    void UncheckGroups() override { calls << QStringLiteral("UncheckGroups"); }
    int GetImageType() const override { return imageType; }

    RawLoadOptions options;
    int imageType = 0;
    QStringList calls;
};

// The image loading with its two loads recorded instead of run, with the engine flags during the call.
class RecordingLoading : public CImageLoading
{
public:
    void loadImage(QString path, bool force) override
    {
        calls << QStringLiteral("loadImage(%1, %2) rawdev %3 prompt %4")
                     .arg(path).arg(force).arg(MP_UI_GetRawDevOnImport()).arg(MP_UI_GetSavePrompt());
    }
    void loadExposureLatitude(QStringList paths, bool force) override
    {
        calls << QStringLiteral("loadExposureLatitude([%1], %2) prompt %3")
                     .arg(paths.join(QStringLiteral(", "))).arg(force).arg(MP_UI_GetSavePrompt());
    }
    QStringList calls;
};

// Puts the engine flags the loading changes back at the end of a test.
class LoadingFlagsGuard
{
public:
    LoadingFlagsGuard()
        : m_rawDev(MP_UI_GetRawDevOnImport()), m_prompt(MP_UI_GetSavePrompt()), m_isProject(MP_UI_GetIsProject())
    {
    }
    ~LoadingFlagsGuard()
    {
        MP_UI_SetRawDevOnImport(m_rawDev);
        MP_UI_SetSavePrompt(m_prompt);
        MP_UI_SetIsProject(m_isProject);
    }

private:
    int m_rawDev, m_prompt, m_isProject;
};
