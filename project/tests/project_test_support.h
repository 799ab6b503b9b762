#pragma once

// What the project controller's tests share: two small project participants, a main window, options and
// presets dock that record every call in one log, and helpers for files and images.

#include "folder_helpers.h"
#include "project_controller.h"
#include "remove_dir.h"
#include "timeline/hdr_timeline_dock_widget.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"
#include "postprocessing/dock/presets_dock_services.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

// One log all recording fakes write into, so orders across seams stay visible.
inline QStringList& CallLog()
{
    static QStringList log;
    return log;
}

inline void WriteText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below folder (relative paths) with its bytes: a snapshot to compare a tree byte for byte.
inline QMap<QString, QByteArray> TreeSnapshot(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    std::function<void(const QString&)> walk = [&](const QString& path) {
        for (const QFileInfo& entry :
             QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString relative = root.relativeFilePath(entry.absoluteFilePath());
            if (entry.isDir()) {
                tree.insert(relative + "/", QByteArray());
                walk(entry.absoluteFilePath());
            } else {
                tree.insert(relative, ReadBytes(entry.absoluteFilePath()));
            }
        }
    };
    walk(folder);
    return tree;
}

// Participant A: the key "A/Value" and the data file "a.dat" with the same text.
class ParticipantA : public IProject
{
public:
    void SaveProject(QSettings* settings, const QString& dataFolder) override
    {
        settings->setValue("A/Value", value);
        WriteText(dataFolder + "/a.dat", value.toUtf8());
    }
    void LoadProject(QSettings* settings, const QString& dataFolder) override
    {
        loadedValue = settings->value("A/Value").toString();
        loadedFile = QString::fromUtf8(ReadBytes(dataFolder + "/a.dat"));
        loadedFolder = dataFolder;
    }
    QString value = "alpha";
    QString loadedValue, loadedFile, loadedFolder;
};

// Participant B: the subfolder "B" with "b.dat".
class ParticipantB : public IProject
{
public:
    void SaveProject(QSettings*, const QString& dataFolder) override
    {
        QDir().mkpath(dataFolder + "/B");
        WriteText(dataFolder + "/B/b.dat", value.toUtf8());
    }
    void LoadProject(QSettings*, const QString& dataFolder) override
    {
        loadedFile = QString::fromUtf8(ReadBytes(dataFolder + "/B/b.dat"));
    }
    QString value = "beta";
    QString loadedFile;
};

// The main window as the controller sees it: actions by member name, the series it owns, and a log of every
// dock and window step.
class RecordingMainWindow : public MainWindowServices
{
public:
    RecordingMainWindow() { setInstance(this); }
    ~RecordingMainWindow() override
    {
        setInstance(nullptr);
        delete m_series;
    }
    QString getStyleSheet(const QString& s) override { return s + "|resolved"; }
    QRect geometry() const override { return QRect(100, 50, 1600, 900); }
    QWidget* dialogParent() const override { return nullptr; }

    bool isActionChecked(const QString& name) const override { return checked.value(name, false); }
    bool isActionEnabled(const QString& name) const override { return enabled.value(name, false); }
    void setActionEnabled(const QString& name, bool on) override { enabled[name] = on; }
    void triggerAction(const QString& name) override
    {
        checked[name] = !checked.value(name, false);
        Log("trigger " + name);
    }
    void setActionThemeIcon(const QString& name, const QString& icon) override { icons[name] = icon; }

    void updateWindowTitle() override { Log("updateWindowTitle"); }
    int getProgressDelay() const override { return 250; }
    void showLoadedState(bool project, bool postProcessing) override
    {
        Log(QString("showLoadedState %1 %2").arg(project).arg(postProcessing));
    }
    void editExposureLatitude() override { Log("editExposureLatitude"); }
    void hideAllSubWindows() override { Log("hideAllSubWindows"); }
    void fillMainToolBar(bool filled) override { Log(QString("fillMainToolBar %1").arg(filled)); }
    void updateDockWidgets(int mode) override { Log(QString("updateDockWidgets %1").arg(mode)); }
    void syncTimelineAction() override { Log("syncTimelineAction"); }
    void setFitPending() override { Log("setFitPending"); }
    void setGreyPreview(bool grey) override { Log(QString("setGreyPreview %1").arg(grey)); }
    void FreeAllTextures() override { Log("FreeAllTextures"); }
    void readWriteWindowSettings(bool write) override { Log(QString("readWriteWindowSettings %1").arg(write)); }
    void resetInfoDocks() override { Log("resetInfoDocks"); }
    void closeToolWindowsForReset() override { Log("closeToolWindowsForReset"); }
    void deleteToneMappingStyleWindow() override { Log("deleteToneMappingStyleWindow"); }
    void setExposureSeries(CExposureSeries* series) override
    {
        Log("setExposureSeries");
        m_series = series;
    }
    void deleteExposureSeries() override
    {
        Log("deleteExposureSeries");
        delete m_series;
        m_series = nullptr;
    }
    quint32 GetStartTime() const override { return startTime; }
    // As the real window: the open project's save mode, which the buffer files of a save and load use.
    int GetSaveMode() const override
    {
        const CProjectController* controller = CProjectController::instance();
        return controller ? controller->saveMode() : 8;
    }
    void WriteHistoryEntry(bool isProject) override { Log(QString("WriteHistoryEntry %1").arg(isProject)); }
    void postProcessingResetGrain() override { Log("postProcessingResetGrain"); }
    void postProcessingResetColourTones() override { Log("postProcessingResetColourTones"); }
    void postProcessingUpdateGrainControls() override { Log("postProcessingUpdateGrainControls"); }
    void postProcessingClickFinishMode() override { Log("postProcessingClickFinishMode"); }
    void postProcessingResetRadar() override { Log("postProcessingResetRadar"); }
    void postProcessingResetRadarDisplay() override { Log("postProcessingResetRadarDisplay"); }
    void postProcessingResetLightEffect() override { Log("postProcessingResetLightEffect"); }
    void postProcessingResetPointOfInterest() override { Log("postProcessingResetPointOfInterest"); }
    void postProcessingResetSlider() override { Log("postProcessingResetSlider"); }
    void postProcessingSaveCollapsibleStates() override { Log("postProcessingSaveCollapsibleStates"); }
    void postProcessingSetImportApplication(const QString& app, const QString& type) override
    {
        Log("postProcessingSetImportApplication " + app + " " + type);
    }
    QString hdrDockCurrentOperatorKernel() const override { return kernel; }
    void hdrDockCurrentParameters(float* block) const override
    {
        for (int i = 0; i < 11 * 256; ++i) block[i] = float(i % 7);
    }
    void hdrDockSyncDeGhostControls() override { Log("hdrDockSyncDeGhostControls"); }
    void hdrDockResetSmoothing() override { Log("hdrDockResetSmoothing"); }
    void hdrDockResetDepthMap() override { Log("hdrDockResetDepthMap"); }
    void hdrDockSetImportApplication(const QString& app, const QString& type) override
    {
        Log("hdrDockSetImportApplication " + app + " " + type);
    }
    bool exposureDockVisible() const override { return exposureDockShown; }
    void exposureDockResetDisplayToggle() override { Log("exposureDockResetDisplayToggle"); }
    void exposureDockResetPresetToIndex(int index) override { Log(QString("exposureDockResetPresetToIndex %1").arg(index)); }
    void exifDockResetSections() override { Log("exifDockResetSections"); }
    void panoramaResetClicked() override { Log("panoramaResetClicked"); }
    void cropWindowReset(bool data, bool creation) override
    {
        Log(QString("cropWindowReset %1 %2").arg(data).arg(creation));
    }
    void compareDockReset() override { Log("compareDockReset"); }
    void compareDockSetUpdateLocked(bool locked, bool refresh) override
    {
        Log(QString("compareDockSetUpdateLocked %1 %2").arg(locked).arg(refresh));
    }
    void stencilPainterReset() override { Log("stencilPainterReset"); }
    void sequencePlayerReset() override { Log("sequencePlayerReset"); }
    void imagePreviewResetControls() override { Log("imagePreviewResetControls"); }
    void clearSelectivePainter() override { Log("clearSelectivePainter"); }
    unsigned short* getDisplayImage(int* width, int* height) override
    {
        if (display.empty()) return nullptr;
        *width = displayWidth;
        *height = displayHeight;
        return display.data();
    }

    static void Log(const QString& line) { CallLog() << line; }

    QMap<QString, bool> enabled;
    QMap<QString, bool> checked;
    QMap<QString, QString> icons;
    QString kernel = "fusion_kernel";
    bool exposureDockShown = false;
    quint32 startTime = 1000;
    std::vector<unsigned short> display;
    int displayWidth = 0, displayHeight = 0;
    CExposureSeries* m_series = nullptr;
};

class RecordingOptions : public OptionsWindowServices
{
public:
    RecordingOptions() { setInstance(this); }
    ~RecordingOptions() override { setInstance(nullptr); }
    // "never": no progress window, so an error line never waits for a click; the test sink still records.
    int progressBarIndex() const override { return 0; }
    void ApplyLuminanceWeights() override { CallLog() << "ApplyLuminanceWeights"; }
    bool securityQueriesEnabled() const override { return queries; }
    bool resetGrainEngineOnReset() const override { return resetGrain; }
    int getUndoAmount() const override { return undoAmount; }
    double minimumFreeSpaceGiB() const override { return minimumFree; }
    QString getProjectsPath() const override { return projects; }
    bool MultithreadCompression() const override { return multithread; }

    bool queries = true;
    bool resetGrain = true;
    int undoAmount = 134217727;
    double minimumFree = 1.0;
    QString projects;
    bool multithread = true;
};

class RecordingPresets : public PresetsDockServices
{
public:
    RecordingPresets() { setInstance(this); }
    ~RecordingPresets() override { setInstance(nullptr); }
    void StopPreviewCalculation() override { CallLog() << "presets StopPreviewCalculation"; }
    void RecalculatePresets(bool only) override { CallLog() << QString("presets RecalculatePresets %1").arg(only); }
    void ResetSearchFilter() override { CallLog() << "presets ResetSearchFilter"; }
    void DisableAllPresets() override { CallLog() << "presets DisableAllPresets"; }
    void ClearPreviews() override { CallLog() << "presets ClearPreviews"; }
};

class RecordingStatistics : public StatisticsServices
{
public:
    RecordingStatistics() { setInstance(this); }
    ~RecordingStatistics() override { setInstance(nullptr); }
    void Add(const QString& name, qint64 value) override { counts[name] += value; }
    QMap<QString, qint64> counts;
};

// The engine flags the controller changes, put back after each test.
class EngineFlagsGuard
{
public:
    EngineFlagsGuard()
        : m_undo(MP_UI_GetUndoSave()), m_compression(MP_UI_GetCompressionEnabled()),
          m_multi(MP_UI_GetMultithreadCompression()), m_prompt(MP_UI_GetSavePrompt()), m_log(MP_UI_GetLogOutput())
    {
    }
    ~EngineFlagsGuard()
    {
        MP_UI_SetUndoSave(m_undo);
        MP_UI_SetCompressionEnabled(m_compression);
        MP_UI_SetMultithreadCompression(m_multi);
        MP_UI_SetSavePrompt(m_prompt);
        MP_UI_SetLogOutput(m_log);
        MP_UI_SetSliderDragging(0);
        MP_UI_SetCalculationRunning(0);
    }

private:
    int m_undo, m_compression, m_multi, m_prompt, m_log;
};

// A 16-bit RGB TIFF of width x height whose pixels follow x and y.
inline QString WriteGradientTiff16(const QString& path, int width, int height)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, height - 1 - y));
        for (int x = 0; x < width; ++x) {
            row[x].red = WORD(x * 65535 / std::max(1, width - 1));
            row[x].green = WORD(y * 65535 / std::max(1, height - 1));
            row[x].blue = WORD((x * 7 + y * 13) % 65536);
        }
    }
    const bool ok = FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), TIFF_NONE);
    FreeImage_Unload(bitmap);
    return ok ? path : QString();
}

// The per-user undo folder N.
inline QString UserUndoFolder(int n) { return UserPaths::userFolder() + QString("temp%1").arg(n); }

// A folder tree that looks like an undo point written earlier: project file, data folder, thumbnail data and
// note.
inline void MakeUndoFolder(const QString& folder, const QString& note, unsigned short grey = 0x4000)
{
    QDir().mkpath(folder + "/undo.tessarodata");
    WriteText(folder + "/undo.tessaroProject", "[General]\nVersion=300\n");
    WriteText(folder + "/undo.tessarodata/x.dat", "x");
    QByteArray dat(160 * 120 * 6, 0);
    for (int i = 0; i < 160 * 120 * 3; ++i) {
        dat[i * 2] = char(grey & 0xFF);
        dat[i * 2 + 1] = char(grey >> 8);
    }
    WriteText(folder + "/undo.dat", dat);
    QSettings date(folder + "/datetime.ini", QSettings::IniFormat);
    date.setValue("datetime", note);
}

// Copies a tree into target, making target first (the helper itself makes it only for subfolders).
inline void copyDirForTest(const QString& source, const QString& target)
{
    QDir().mkpath(target);
    copyDir(source, target, true);
}

// Installed first in every fixture: a box, dialog or file dialog that a test did not expect fails the test
// instead of waiting for a click. A test's own hooks stand in front of these while they live.
class UnexpectedDialogGuard
{
public:
    UnexpectedDialogGuard()
        : m_boxes([](const MessageBoxRequest& request) {
              ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
              return QMessageBox::NoButton;
          }),
          m_modal([](QDialog*) {
              ADD_FAILURE() << "unexpected modal dialog";
              return 0;
          }),
          m_files([](const FileDialogRequest& request) {
              ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
              return QStringList();
          })
    {
    }

private:
    MessageAnswerHook::Scoped m_boxes;
    MessageAnswerHook::ScopedModal m_modal;
    MessageAnswerHook::ScopedFileHook m_files;
};

// The timeline dock's free-space reading fixed at 400 of 500 GiB while the object lives.
class FixedTimelineDiskSpace
{
public:
    FixedTimelineDiskSpace()
    {
        HDRTimelineDockWidget::SetDiskSpaceFunctionForTest([](double* total, double* free) {
            *total = 500.0;
            *free = 400.0;
        });
    }
    ~FixedTimelineDiskSpace() { HDRTimelineDockWidget::SetDiskSpaceFunctionForTest({}); }
    FixedTimelineDiskSpace(const FixedTimelineDiskSpace&) = delete;
    FixedTimelineDiskSpace& operator=(const FixedTimelineDiskSpace&) = delete;
};

// What every project controller fixture starts from: the engine flags put back, no dialog left waiting, a
// fresh folder, the recording main window and options, an empty call log and the per-user folder; the undo
// folders the tests leave behind are removed afterwards. A fixture adds its presets dock, participants,
// timeline and controller as members of its own, after these, and calls SetUp and TearDown of this class.
class ProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CallLog().clear();
        ASSERT_TRUE(m_temp.isValid());
        UserPaths::ensureUserFolder();
    }
    void TearDown() override
    {
        for (int n = 0; n < 8; ++n) removeDir(UserUndoFolder(n));
    }
    QString Path(const QString& name) const { return m_temp.path() + "/" + name; }

    // An image of width x height in a series that the main window owns, so resets and loads have something
    // to close.
    void OpenImage(const QString& name = "img.tif", int width = 40, int height = 30)
    {
        const QString image = WriteGradientTiff16(Path(name), width, height);
        auto* series = new CExposureSeries();
        window.setExposureSeries(series);
        VecSExp list(1);
        list[0].m_strFileName = image;
        series->LoadImages(list);
        ASSERT_EQ(series->Count(), 1);
    }

    EngineFlagsGuard flags;
    UnexpectedDialogGuard noDialogs;
    QTemporaryDir m_temp;
    RecordingMainWindow window;
    RecordingOptions options;
};
