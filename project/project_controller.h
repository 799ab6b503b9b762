#pragma once

// The project controller: saving and opening projects, undo points, the project reset and the end of a
// program run, with the project state they share.
//
// A project is the ini file "<name>.tessaroProject" and the data folder "<name>.tessarodata" beside it, which
// holds the participants' files and, with undo saving on, copies "temp<N>" of the undo points with
// "timeline.ini". Undo points are complete project saves into "temp<N>" of the per-user folder.
//
// The main window owns one controller and forwards its slots to it; the controller installs itself as the
// ProjectServices instance unless a stand-in is installed already; the controller reaches the main window
// and its docks only through MainWindowServices, the options through OptionsWindowServices, the presets dock
// through PresetsDockServices and the timeline dock directly. Every operation runs on the GUI thread.

#include "common/project_services.h"

#include <QObject>
#include <QString>

#include <functional>

class HDRTimelineDockWidget;
class CExposureSeries;

// The names that belong to a project path. A relative path is made absolute against the current folder
// first (a bare file name lies in the current folder). Searches are case-sensitive, from the end: the folder
// ends at the last "/", the base name at the last "." of the file name. The data folder is folder/base +
// ".tessarodata", or ".zalmodata" for a file name that ends with the older ".zalmoProject". An empty path
// gives empty names.
struct ProjectNames
{
    QString folder;
    QString fileName;
    QString baseName;
    QString dataFolder;
};
ProjectNames DeriveProjectNames(const QString& projectPath);

class CProjectController : public QObject, public ProjectServices
{
    Q_OBJECT

public:
    explicit CProjectController(QObject* parent = nullptr);
    ~CProjectController() override;

    // The one controller of the process while it lives; null otherwise.
    static CProjectController* instance();

    // ---- Replaceable surroundings (tests).
    // Where a save may be made to fail: the settings write of the project file, or one rename of the commit
    // (its target named). Returning true makes that step fail, with the errno the hook leaves as the cause the
    // failure message names (0: none). An empty function removes the hook.
    enum class SaveStep { SettingsWrite, Rename };
    using SaveFaultHook = std::function<bool(SaveStep step, const QString& target)>;
    static void SetSaveFaultHookForTest(SaveFaultHook hook);
    // The steps of a save in their order; the hook is called after each one (a test ends the process there to
    // see what an interrupted save leaves). An empty function removes the hook.
    enum class CommitStep {
        DataWritten = 1,    // the participants wrote the new data folder under its staging name
        UndoCopied,         // the undo copies and the timeline joined it
        FoldersCarried,     // the previous project's foreign folders joined it
        Checked,            // project file read back, everything flushed to disk
        Committed,          // the complete new data folder has its committed name: from here on, the new project
        PreviousAside,      // the previous data folder moved aside
        DataInPlace,        // the new data folder in place
        ProjectInPlace,     // the new project file in place
        PreviousRemoved,    // the previous data folder removed
    };
    using CommitStepHook = std::function<void(CommitStep step)>;
    static void SetCommitStepHookForTest(CommitStepHook hook);
    // Settles a save that a previous run of the program did not finish (named in the per-user folder): the
    // project comes back as the new one when the save had committed, as the previous one otherwise, with
    // one log line. True when nothing is left to settle. Called once at start.
    static bool RecoverInterruptedSaves();
    // The folder the example projects are found under ("<folder>/examples/zalmo/<n>.tessaroProject"); empty
    // restores the application's own folder.
    static void SetApplicationFolderForTest(const QString& folder);
    static QString ApplicationFolder();
    // The close handler's clock (UTC seconds); an empty function restores the system clock.
    static void SetClockForTest(std::function<quint32()> clock);
    // The screen width the undo thumbnails are sized for; 0 restores the primary screen's.
    static void SetScreenWidthForTest(int width);
    static int ScreenWidth();

    void setTimelineDock(HDRTimelineDockWidget* dock) { m_pTimeline = dock; }
    HDRTimelineDockWidget* timelineDock() const { return m_pTimeline; }

    // ---- Project state.
    QString projectPath() const { return m_sProjectPath; }
    void setProjectPath(const QString& path) { m_sProjectPath = path; }
    int saveMode() const { return m_iSaveMode; }
    bool isActualProjectUndo() const { return m_bIsActualProjectUndo; }
    int undoLevel() const { return m_iUndoLevel; }
    int undoMaxLevel() const { return m_iUndoMaxLevel; }
    int undoChangeCount() const { return m_iUndoChangeCount; }
    void setUndoChangeCount(int count) { m_iUndoChangeCount = count; }
    bool isExampleProject() const { return m_bExampleProject; }
    void setExampleProject(bool example) { m_bExampleProject = example; }

    // ---- Hand-over record of the host application that gave the image.
    QString importApplication() const { return m_sImportApplication; }
    QString sourcePath() const { return m_sSourcePath; }
    QString pluginType() const { return m_sPluginType; }
    QString exportImage() const { return m_sExportImage; }
    QString importPath() const { return m_sImportPath; }
    QString exportPath() const { return m_sExportPath; }
    void setHandOver(const QString& sourcePath, const QString& pluginType, const QString& exportImage,
                     const QString& importPath, const QString& exportPath);
    // The two halves of the hand-over record as a hand-over file delivers them: the plug-in type before its
    // images load, the four paths after (closing the previous project empties them).
    void setHandOverPluginType(const QString& pluginType) override { m_sPluginType = pluginType; }
    void setHandOverPaths(const QString& sourcePath, const QString& exportImage, const QString& importPath,
                          const QString& exportPath) override;
    // Filter mode: the plug-in type is exactly "FILTER".
    bool IsFilterMode() const override { return m_sPluginType == QLatin1String("FILTER"); }
    // Stores the application, tells both docks with the plug-in type and logs the name.
    void setImportApplication(const QString& application, const QString& pluginType) override;
    // The information box of notice 0..5 about filter mode; other numbers show nothing.
    void showFilterPluginModeInfo(int notice) override;

    // ---- Saving.
    // The image storage form of every save: byte planes, which give the image back bit for bit and which
    // every reader of project files decodes. (The transform modes lose up to a few hundred steps per save.)
    static constexpr int LosslessSaveMode = 1;
    // Writes m_sProjectPath and its data folder; true when the project was written. A failure leaves the
    // previous project file and data folder as they were and tells the user, naming the cause the system gave
    // for the first failed write when it is one a user can act on (no space, no permission, read-only).
    bool SaveProjectFile();
    // Saves under the current path (asking for one when there is none); refuses example projects. True when
    // the project was written.
    bool saveProject();
    // Asks for a path, then saves; true when the project was written.
    bool saveProjectAs();
    // Saves under the current path without the example guard and without a history entry.
    bool saveProjectUndo();
    // Saves the open project to path; true only when it was written.
    bool saveProjectTo(const QString& path) override;

    // ---- Opening.
    void LoadProjectFile();
    // Closes the current project (which may ask to save and be cancelled), asks for a file when path is
    // empty, then reads it.
    void openProject(const QString& path) override;
    void openProjectFromAction(const QString& path);
    // Opens example 1..3 named by the action's member name ("example1Act" ... "example3Act").
    void exampleProject(const QString& actionName);

    // ---- Undo points.
    void saveUndoPoint();
    void LoadUndo(int level);
    void setUndo();
    void getUndo();
    void clearUndo();
    void setUndoLevel(int level);
    int checkUndoSpace(bool ask);
    // The change mark of every recalculation: unsaved changes, one more change since the undo point, the
    // timeline's selection cleared once the state matches no undo point.
    void markChanged();

    // ---- The end of a project and of the program run.
    bool resetProject();
    bool newProject() override;
    bool newProjectFromAction();
    // 1 saved, 0 not saved or not asked, -1 cancelled (also when "Ja" did not lead to a written project).
    int askSaveProject();
    // The close handler's work; true when the window may close.
    bool closeRequested();

private:
    // True when the project file and its data folder both exist; otherwise the user is told the project
    // files are incomplete.
    bool ProjectFilesComplete(const QString& projectPath) const;
    // One warning about a project file that cannot be opened; text names the file.
    void ShowBrokenProject(const QString& text) const;
    // The save core without its progress scope.
    bool WriteProject(const ProjectNames& names);
    void PostSaveError(const QString& path);
    bool RestoreUndoPointsFromProject(const QString& dataFolder);
    CExposureSeries* Series() const;
    void DeleteSeries();

    HDRTimelineDockWidget* m_pTimeline = nullptr;
    QString m_sProjectPath;
    int m_iSaveMode = 8;
    QString m_sLastSaveError;   // the text of the last failed save's file error
    bool m_bIsActualProjectUndo = false;
    int m_iUndoLevel = -1;
    int m_iUndoMaxLevel = -1;
    int m_iUndoChangeCount = 0;
    bool m_bExampleProject = false;

    QString m_sImportApplication;
    QString m_sSourcePath;
    QString m_sPluginType;
    QString m_sExportImage;
    QString m_sImportPath;
    QString m_sExportPath;
};
