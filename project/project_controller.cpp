/*
 * Runs a project's life: saving through a staged commit and the recovery of an interrupted save,
 * opening and loading project files, undo points kept as project saves in numbered per-user
 * folders, and resetting and closing. A save writes everything new under a staging name, checks
 * and syncs it, then switches it in with renames that RenameJournal can walk back. RecoverProject
 * settles what such a save left before each save, open and undo load. Window, options, presets and
 * statistics come through service singletons, any of which may be missing. Test hooks replace
 * fault points, commit steps, clock, screen width and application folder.
 */
#include "project_controller.h"

#include "dialog_memory.h"
#include "folder_helpers.h"
#include "image_loading.h"
#include "remove_dir.h"
#include "result_writer.h"
#include "timeline/hdr_timeline_dock_widget.h"
#include "undo_thumbnail.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/statistics_services.h"
#include "common/user_paths.h"
#include "engine/core/colour_map.h"
#include "engine/core/mp_params.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/runtime/runtime_state.h"
#include "model/buffer_files.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"
#include "postprocessing/dock/presets_dock_services.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The most recently constructed controller, returned by instance(); the destructor clears it only
// while it still points at that controller.
CProjectController* g_controller = nullptr;

// The hook asked at each fault point. It is empty unless a test set it, and FaultAt is then always
// false.
CProjectController::SaveFaultHook& SaveFault()
{
    static CProjectController::SaveFaultHook hook;
    return hook;
}

// Asks the test hook whether this step of a save fails; a failure it makes carries the errno it leaves, as a
// failing system call's would.
bool FaultAt(CProjectController::SaveStep step, const QString& target)
{
    if (!SaveFault()) return false;
    // Cleared first, so a hook that sets nothing records 0 rather than a stale cause from an
    // earlier call.
    errno = 0;
    if (!SaveFault()(step, target)) return false;
    NoteWriteFailureCause(errno);
    return true;
}

// Runs one file-system step of a save; when it fails, the reason the system gave is kept for the message.
template <typename Step>
bool Attempt(Step&& step)
{
    // Cleared so the errno recorded belongs to this step. A step that fails without setting errno
    // records 0, for which PostSaveError names no cause.
    errno = 0;
    const bool ok = step();
    if (!ok) NoteWriteFailureCause(errno);
    return ok;
}

// Empty unless a test set it; ApplicationFolder() then returns the executable's folder.
QString& ApplicationFolderOverride()
{
    static QString folder;
    return folder;
}

// Empty unless a test set it; closeRequested then reads the wall clock.
std::function<quint32()>& CloseClock()
{
    static std::function<quint32()> clock;
    return clock;
}

// 0 means unset; only a positive value replaces the primary screen's width.
int& ScreenWidthOverride()
{
    static int width = 0;
    return width;
}

const char* const ProjectSuffix = ".tessaroProject";
const char* const DataSuffix = ".tessarodata";
const char* const OldProjectSuffix = ".zalmoProject";
const char* const OldDataSuffix = ".zalmodata";
// The undo folders' largest number a save looks for above the current level.
constexpr int UndoFolderSearchLimit = 50000;

// All texts share the main window's translation context; progress titles use their own.
QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }
QString TrProgress(const char* text) { return QCoreApplication::translate("ProgressWindowTitle", text); }

MainWindowServices* Window() { return MainWindowServices::instance(); }

// Without a main window every action counts as unchecked and disabled, and SetActionEnabled and
// TriggerAction do nothing.
bool ActionChecked(const char* name)
{
    MainWindowServices* window = Window();
    return window && window->isActionChecked(QLatin1String(name));
}

bool ActionEnabled(const char* name)
{
    MainWindowServices* window = Window();
    return window && window->isActionEnabled(QLatin1String(name));
}

void SetActionEnabled(const char* name, bool enabled)
{
    if (MainWindowServices* window = Window()) window->setActionEnabled(QLatin1String(name), enabled);
}

void TriggerAction(const char* name)
{
    if (MainWindowServices* window = Window()) window->triggerAction(QLatin1String(name));
}

void UpdateWindowTitle()
{
    if (MainWindowServices* window = Window()) window->updateWindowTitle();
}

// Without an options window the security queries count as on.
bool SecurityQueries()
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    return !options || options->securityQueriesEnabled();
}

void Count(const char* name)
{
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(QLatin1String(name), 1);
}

QWidget* DialogParent()
{
    MainWindowServices* window = Window();
    return window ? window->dialogParent() : nullptr;
}

// Empty without options or when no projects folder is set.
QString ProjectsFolder()
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    return options ? options->getProjectsPath() : QString();
}

// The dialogs' start folder: the remembered folder, or the options' folder for projects when one is set.
QString DialogStartFolder()
{
    const QString projects = ProjectsFolder();
    return projects.isEmpty() ? GetLastDialogPath(QStringLiteral("lastDialogPath")) : projects;
}

// The folder is remembered only while no projects folder is configured; an empty choice, a
// cancelled dialog, changes nothing.
void RememberDialogFolder(const QString& chosen)
{
    if (!chosen.isEmpty() && ProjectsFolder().isEmpty())
        SaveLastDialogPath(chosen, QStringLiteral("lastDialogPath"), true);
}

// The folder name "temp" plus the level is appended to userFolder() as it stands, with no
// separator added.
QString UndoFolder(int level) { return UserPaths::userFolder() + QStringLiteral("temp%1").arg(level); }

// The long local date and time, used as an undo point's caption.
QString DateTimeText()
{
    const QLocale locale;
    return locale.toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral(" - ") +
           locale.toString(QTime::currentTime(), QLocale::LongFormat);
}

// A step of the reset: timed and logged when diagnostic output is on.
class ResetStep
{
public:
    // The time is taken at construction and logged at destruction, so each braced block in
    // resetProject is one timed step.
    explicit ResetStep(const char* name) : m_name(name), m_start(MP_GetTimestamp()) {}
    ~ResetStep()
    {
        if (MP_UI_GetLogOutput()) LogPrintf(" %11.4f ms - %s \r\n", MP_GetElapsedMs(m_start), m_name);
    }

private:
    const char* m_name;
    double m_start;
};

void LogHyphens()
{
    // Fifty hyphens framing the reset's log.
    if (MP_UI_GetLogOutput()) LogPrintf("%s\n", QByteArray(50, '-').constData());
}

// ---- The commit of a save ----------------------------------------------------------------------------
//
// A save writes the whole new data folder, with the new project file inside it, under a staging name
// beside the project. Nothing of the previous project changes until the staging folder is complete and
// checked; then one rename marks the save as committed, and the renames after it only put the new parts
// in place. A save that ends at any point therefore leaves either the previous project (not committed:
// the staging folder is thrown away) or the new one (committed: the remaining renames are done) - by the
// save itself when it can still act, otherwise by the recovery at the next start or open.
const char* const StagingSuffix = ".saving";     // the new data folder while it is written
const char* const CommittedSuffix = ".new";      // the complete new data folder: the save is committed
const char* const PreviousSuffix = ".old";       // the previous data folder, moved aside by the switch
const char* const StagedProjectName = "/.project.saving";   // the new project file inside the new data folder
// What an older build of the save left: top-level entries of the data folder moved aside one by one, and
// the new project file beside the project.
const char* const OlderAsideSuffix = ".replaced";
// The per-user file naming the project whose save is under way, for the recovery at the next start.
const char* const SaveJournalName = "project_saving.ini";

// Called by PassedStep after each stage of WriteProject; empty unless a test set it.
CProjectController::CommitStepHook& StepHook()
{
    static CProjectController::CommitStepHook hook;
    return hook;
}

void PassedStep(CProjectController::CommitStep step)
{
    if (StepHook()) StepHook()(step);
}

// QFileInfo::exists follows links, so a link whose target is gone would read as absent; isSymLink
// makes any entry at the path count.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A single system rename of the encoded names, which never copies.
bool RenameEntry(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Flushes a file's or folder's data to the disk, so that a rename after it never publishes a file whose
// content a power cut can still take away.
bool SyncPath(const QString& path, bool folder)
{
    // A folder is opened with O_DIRECTORY, so fsync on it makes the entries made or renamed in it
    // durable; O_CLOEXEC keeps the descriptor from child processes. A failed open returns false
    // without an fsync.
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SyncTree(const QString& folder)
{
    // Every entry is synced even after a failure, and the result is false when any sync failed.
    // Links are skipped, so nothing outside the tree is touched.
    bool ok = SyncPath(folder, true);
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink()) continue;
        if (entry.isDir())
            ok = SyncTree(entry.absoluteFilePath()) && ok;
        else if (entry.isFile())
            ok = SyncPath(entry.absoluteFilePath(), false) && ok;
    }
    return ok;
}

// Gives the new data folder a folder of the previous one that no participant writes (a foreign folder, the
// undo copies when undo saving is off). Files are hard links where the file system allows, since no file of
// a data folder is ever changed in place; links are skipped, never followed.
bool CarryFolder(const QString& source, const QString& target)
{
    // The target is made first; a failed mkpath records its errno and stops this folder.
    if (!Attempt([&] { return QDir().mkpath(target); })) return false;
    bool ok = true;
    for (const QFileInfo& entry :
         QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink()) {
            LogPrintf("Skipped the link %s: links in project data are never followed\n",
                      QFile::encodeName(entry.absoluteFilePath()).constData());
        } else if (entry.isDir()) {
            ok = CarryFolder(entry.absoluteFilePath(), to) && ok;
        } else if (entry.isFile()) {
            const QByteArray from = QFile::encodeName(entry.absoluteFilePath());
            // A hard link fails, for example, across file systems; the file is then copied, and a
            // failed copy records its cause. Every entry is tried, and the result is false when
            // any failed.
            if (::link(from.constData(), QFile::encodeName(to).constData()) != 0)
                ok = Attempt([&] { return QFile::copy(entry.absoluteFilePath(), to); }) && ok;
        }
    }
    return ok;
}

// Every change the commit makes is a rename, written down as it happens, so that a failure the save
// survives walks the list back and leaves the previous project as it was.
class RenameJournal
{
public:
    // The fault hook is asked first, keyed by the target name. Only a rename that succeeded is
    // recorded, so rollBack never reverses a step that did not happen.
    bool move(const QString& from, const QString& to)
    {
        if (FaultAt(CProjectController::SaveStep::Rename, to) || !Attempt([&] { return RenameEntry(from, to); }))
            return false;
        m_done.push_back({from, to});
        return true;
    }
    // Reverses the recorded renames newest first, each from its target back to its source, and
    // carries on past one that fails; the list is emptied either way.
    bool rollBack()
    {
        bool ok = true;
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) ok = RenameEntry(it->second, it->first) && ok;
        m_done.clear();
        return ok;
    }

private:
    std::vector<std::pair<QString, QString>> m_done;
};

// Every name a save or a recovery looks for, derived from the project path. With data folder D:
// staging is D.saving, committed D.new, previous D.old, projectInPlace D/.project.saving and
// olderAside D.replaced. olderTemp is a hidden name beside the project file: the folder, "/.", the
// file name and ".saving".
struct SaveNames
{
    explicit SaveNames(const QString& projectPath)
        : project(projectPath), names(DeriveProjectNames(projectPath)),
          staging(names.dataFolder + QLatin1String(StagingSuffix)),
          committed(names.dataFolder + QLatin1String(CommittedSuffix)),
          previous(names.dataFolder + QLatin1String(PreviousSuffix)),
          projectInPlace(names.dataFolder + QLatin1String(StagedProjectName)),
          olderAside(names.dataFolder + QLatin1String(OlderAsideSuffix)),
          olderTemp(names.folder + QStringLiteral("/.") + names.fileName + QLatin1String(StagingSuffix))
    {
    }
    QString project;
    ProjectNames names;
    QString staging, committed, previous, projectInPlace, olderAside, olderTemp;

    // True while any trace of an unfinished save, of either build, is on disk.
    bool anyLeft() const
    {
        return Exists(staging) || Exists(committed) || Exists(previous) || Exists(projectInPlace) ||
               Exists(olderAside) || Exists(olderTemp);
    }
};

// The older build moved each replaced entry into the aside folder and the previous project file to
// ".project.previous" in it; its new project file waited beside the project until the very end.
bool UndoOlderCommit(const SaveNames& n)
{
    bool ok = true;
    if (Exists(n.olderAside) && Exists(n.olderTemp)) {
        // Not finished: the previous entries go back over the new ones.
        for (const QFileInfo& entry : QDir(n.olderAside).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                       QDir::Hidden | QDir::System)) {
            const bool projectFile = entry.fileName() == QLatin1String(".project.previous");
            const QString back = projectFile ? n.project : n.names.dataFolder + QLatin1Char('/') + entry.fileName();
            if (Exists(back)) {
                const QFileInfo newer(back);
                // A real folder is removed as a tree; a file or link is removed as one entry and
                // never followed.
                if (newer.isDir() && !newer.isSymLink()) removeDir(back); else QFile::remove(back);
            }
            ok = RenameEntry(entry.absoluteFilePath(), back) && ok;
        }
    }
    if (ok) {
        removeDir(n.olderAside);
        QFile::remove(n.olderTemp);
    }
    return ok;
}

// Brings a project whose save was interrupted back to its last complete state: the new one when the save
// had committed, the previous one otherwise. Logs one line when there was anything to do; true when the
// project is whole afterwards (also when nothing was left).
bool RecoverProject(const QString& projectPath, bool* found = nullptr)
{
    const SaveNames n(projectPath);
    if (found) *found = false;
    if (!n.anyLeft()) return true;
    if (found) *found = true;
    bool ok = true;
    // Cases by where the save stopped. Before the commit rename only staging is left, and it is
    // removed. After it, committed exists: the data folder is moved aside and replaced. After
    // DataInPlace only the staged project file inside the data folder is left, and it is moved
    // over the project file. After ProjectInPlace only previous is left, and it is removed.
    const bool committed = Exists(n.committed) || Exists(n.projectInPlace);
    // Which project stays: the new one once the save had committed, and also when all that is left is the
    // previous data the finished switch had put aside; the previous one while a staging folder (or an older
    // build's waiting project file) shows the new one was never complete.
    const bool keepsNew = committed || (!Exists(n.staging) && !Exists(n.olderTemp));
    if (committed) {
        if (Exists(n.committed)) {
            // With a committed folder, the data folder must first go to previous. If previous
            // already exists too, ok turns false and nothing is renamed, so no data is
            // overwritten.
            if (Exists(n.names.dataFolder)) ok = !Exists(n.previous) && RenameEntry(n.names.dataFolder, n.previous);
            ok = ok && RenameEntry(n.committed, n.names.dataFolder);
        }
        if (ok && Exists(n.projectInPlace)) ok = RenameEntry(n.projectInPlace, n.project);
    }
    // The removals run only when the renames worked: whatever is left of staging and previous is
    // removed, then the older build's traces are settled.
    if (ok) {
        removeDir(n.staging);
        removeDir(n.previous);
        ok = UndoOlderCommit(n);
    }
    LogPrintf("Interrupted save of %s: %s\n", QFile::encodeName(projectPath).constData(),
              !ok ? "could not be restored" : keepsNew ? "kept the new project" : "kept the previous project");
    // Whole only when every trace is gone, so a caller that keeps the journal tries again later.
    return ok && !n.anyLeft();
}

QString SaveJournalPath() { return UserPaths::userFolder() + QLatin1String(SaveJournalName); }

}  // namespace

// Splits at the last "/" and at the last "." of the file name. Example: "/p/x.y.ext" gives folder
// "/p", file name "x.y.ext", base "x.y" and data folder "/p/x.y" plus the data suffix. A name
// without a dot keeps itself as its base.
ProjectNames DeriveProjectNames(const QString& pathIn)
{
    ProjectNames names;
    // An empty path gives all names empty.
    if (pathIn.isEmpty()) return names;
    // A relative path means the current folder, as on the command line; a bare name has no "/" to end a
    // folder at, and its data folder would otherwise land in the file system's root.
    const QString projectPath =
        QDir::isRelativePath(pathIn) ? QDir::cleanPath(QDir::current().absoluteFilePath(pathIn)) : pathIn;
    const int slash = int(projectPath.lastIndexOf(QLatin1Char('/')));
    names.folder = slash >= 0 ? projectPath.left(slash) : QString();
    names.fileName = slash >= 0 ? projectPath.mid(slash + 1) : projectPath;
    const int dot = int(names.fileName.lastIndexOf(QLatin1Char('.')));
    names.baseName = dot >= 0 ? names.fileName.left(dot) : names.fileName;
    // Only the file name's own ending marks the older kind; a folder of that name on the way does not.
    const bool older = names.fileName.endsWith(QLatin1String(OldProjectSuffix));
    names.dataFolder = names.folder + QLatin1Char('/') + names.baseName +
                       QLatin1String(older ? OldDataSuffix : DataSuffix);
    return names;
}

// Always becomes instance(), but becomes the ProjectServices instance only when none is registered
// yet.
CProjectController::CProjectController(QObject* parent) : QObject(parent)
{
    g_controller = this;
    // A recording stand-in a test installed first keeps its place.
    if (!ProjectServices::instance()) ProjectServices::setInstance(this);
}

// Each registration is undone only while it still names this controller, so a later object's
// registration survives.
CProjectController::~CProjectController()
{
    if (ProjectServices::instance() == this) ProjectServices::setInstance(nullptr);
    if (g_controller == this) g_controller = nullptr;
}

CProjectController* CProjectController::instance() { return g_controller; }

void CProjectController::SetSaveFaultHookForTest(SaveFaultHook hook) { SaveFault() = std::move(hook); }

void CProjectController::SetCommitStepHookForTest(CommitStepHook hook) { StepHook() = std::move(hook); }

void CProjectController::SetApplicationFolderForTest(const QString& folder) { ApplicationFolderOverride() = folder; }

// The test folder wins whenever it is non-empty.
QString CProjectController::ApplicationFolder()
{
    return ApplicationFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : ApplicationFolderOverride();
}

void CProjectController::SetClockForTest(std::function<quint32()> clock) { CloseClock() = std::move(clock); }

void CProjectController::SetScreenWidthForTest(int width) { ScreenWidthOverride() = width; }

// The order is a positive test width, then the primary screen's width, then 1920 when there is no
// screen.
int CProjectController::ScreenWidth()
{
    if (ScreenWidthOverride() > 0) return ScreenWidthOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1920;
}

CExposureSeries* CProjectController::Series() const { return CExposureSeries::GetCurrent(); }

void CProjectController::DeleteSeries()
{
    if (MainWindowServices* window = Window()) window->deleteExposureSeries();
    // Without a main window that owns it, the controller lets the current series go itself.
    if (CExposureSeries* left = CExposureSeries::GetCurrent()) delete left;
}

// Sets all five hand-over fields; setHandOverPaths below sets the same fields except the plug-in
// type.
void CProjectController::setHandOver(const QString& sourcePath, const QString& pluginType,
                                     const QString& exportImage, const QString& importPath,
                                     const QString& exportPath)
{
    m_sSourcePath = sourcePath;
    m_sPluginType = pluginType;
    m_sExportImage = exportImage;
    m_sImportPath = importPath;
    m_sExportPath = exportPath;
}

void CProjectController::setHandOverPaths(const QString& sourcePath, const QString& exportImage,
                                         const QString& importPath, const QString& exportPath)
{
    m_sSourcePath = sourcePath;
    m_sExportImage = exportImage;
    m_sImportPath = importPath;
    m_sExportPath = exportPath;
}

// The name is kept here and passed, with the plug-in type, to the HDR and post-processing docks;
// both calls are skipped without a main window.
void CProjectController::setImportApplication(const QString& application, const QString& pluginType)
{
    m_sImportApplication = application;
    if (MainWindowServices* window = Window()) {
        window->hdrDockSetImportApplication(m_sImportApplication, pluginType);
        window->postProcessingSetImportApplication(m_sImportApplication, pluginType);
    }
    LogPrintf("Set ImportApplication: %s\n", m_sImportApplication.toLocal8Bit().constData());
}

// notice indexes texts from 0 to 5, and any other value shows nothing. The shown callers use 1 for
// a refused load and 4 for a filter hand-over outside start-up.
void CProjectController::showFilterPluginModeInfo(int notice)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow", "Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow", "Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow", "Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."),
        QT_TRANSLATE_NOOP("HDRMainWindow",
                          "Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte "
                          "schließen Sie den Stand-Alone-Modus."),
        QT_TRANSLATE_NOOP("HDRMainWindow", "Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das "
                                           "Filter-Plugin versandt werden."),
    };
    if (notice < 0 || notice >= int(std::size(texts))) return;
    MessageBoxRequest request;
    request.parent = DialogParent();
    request.icon = QMessageBox::Information;
    request.title = Tr("Info");
    request.text = Tr(texts[notice]);
    request.rejectText = Tr("Ok");
    request.styleSheet = QStringLiteral("QPushButton {min-width:50px; min-height: 20px}");
    request.stayOnTop = true;
    MessageAnswerHook::ask(request);
}

// ---- Saving -------------------------------------------------------------------------------------------

void CProjectController::PostSaveError(const QString& path)
{
    m_sLastSaveError =
        Tr("Dateifehler:") + QLatin1Char(' ') + path + QLatin1Char(' ') + Tr("konnte nicht erstellt werden");
    // The reasons a user can act on; any other errno says nothing a user could do something about.
    QString cause;
    switch (WriteFailureCause()) {
    case ENOSPC:
    case EDQUOT: cause = Tr("kein freier Speicherplatz auf dem Datenträger"); break;
    case EACCES:
    case EPERM: cause = Tr("keine Schreibberechtigung"); break;
    case EROFS: cause = Tr("der Datenträger ist schreibgeschützt"); break;
    default: break;
    }
    if (!cause.isEmpty()) m_sLastSaveError += QStringLiteral(" (") + cause + QLatin1Char(')');
    HDRProgressThread::PostMessage(9, m_sLastSaveError, 2);
}

// Every save writes in lossless mode, whatever mode the project was loaded with. The progress
// scope registers step 9, which PostSaveError posts to and the undo copy in WriteProject advances.
bool CProjectController::SaveProjectFile()
{
    m_iSaveMode = LosslessSaveMode;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::RegisterStep(9, false);
    HDRProgressThread::SetTitle(TrProgress("Projekt speichern"));
    HDRProgressThread::SetStepProgress(9, 0.001f);

    // Derived from the path the caller set; saveUndoPoint points it at an undo folder first.
    const ProjectNames names = DeriveProjectNames(m_sProjectPath);
    if (!WriteProject(names)) {
        // Also told when the progress display is off: the user must know the work is not saved.
        MessageBoxRequest request;
        request.parent = DialogParent();
        request.icon = QMessageBox::Warning;
        request.title = Tr("Warnung");
        request.text = m_sLastSaveError;
        request.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(request);
        return false;
    }

    // After success nothing is unsaved, so Save is disabled and the title updated; a failure
    // leaves both as they were.
    HDRProgressThread::SetStepProgress(9, 1.0f);
    SetActionEnabled("saveProjectAct", false);
    UpdateWindowTitle();
    return true;
}

// A save makes the project folder, settles an earlier save and refuses a data folder that is a
// file or link. It then makes the staging folder, names the project in the journal, writes and
// reads back the project file, copies undo folders, carries untouched folders, syncs and switches.
// A failure before the switch leaves the previous project untouched; one during it is walked back
// by abandon.
bool CProjectController::WriteProject(const ProjectNames& names)
{
    const SaveNames n(m_sProjectPath);
    ClearWriteFailureCause();
    if (!Attempt([&] { return QDir().mkpath(names.folder); })) {
        PostSaveError(m_sProjectPath);
        return false;
    }
    // What an earlier save left is settled first: its staging names are needed again.
    if (!RecoverProject(m_sProjectPath)) {
        PostSaveError(m_sProjectPath);
        return false;
    }
    const QFileInfo dataInfo(names.dataFolder);
    // A data folder that is a file or a link is never renamed aside or read; the save stops and
    // names it.
    if (Exists(names.dataFolder) && (!dataInfo.isDir() || dataInfo.isSymLink())) {
        PostSaveError(names.dataFolder);
        return false;
    }
    // mkdir, unlike mkpath, fails when the staging folder already exists; the successful recovery
    // above has left none.
    if (!Attempt([&] { return QDir().mkdir(n.staging); })) {
        PostSaveError(m_sProjectPath);
        return false;
    }
    // Named for the recovery at the next start, should this process end before the save is settled.
    {
        // Scoped so that the settings object writes the journal as it goes out of scope, before
        // any data is written.
        QSettings journal(SaveJournalPath(), QSettings::IniFormat);
        journal.setValue(QStringLiteral("Project"), m_sProjectPath);
    }
    RenameJournal renames;
    // Undoes the recorded renames and drops the staging folder; the journal goes only when no
    // trace is left, so a remaining trace keeps it for the recovery at the next start. Returning
    // false lets each failure be a single return.
    auto abandon = [&](const QString& reported) {
        renames.rollBack();
        removeDir(n.staging);
        if (!n.anyLeft()) QFile::remove(SaveJournalPath());
        PostSaveError(reported);
        return false;
    };

    // ---- Everything new, under the staging name.
    const bool undoSave = MP_UI_GetUndoSave() != 0;
    const QString stagedProject = n.staging + QLatin1String(StagedProjectName);
    // The settings object is gone before an abandoned save removes the staging folder: its destructor would
    // write the file again, and make the folder for it.
    bool written = false;
    QStringList keys;
    QList<QVariant> values;
    {
        QSettings settings(stagedProject, QSettings::IniFormat);
        settings.clear();
        // 300 is the highest version LoadProjectFile accepts.
        settings.setValue(QStringLiteral("Version"), 300);
        MainWindowServices* window = Window();
        // Stored true when the exposure dock is hidden or there is no main window; LoadProjectFile
        // passes it to showLoadedState.
        settings.setValue(QStringLiteral("PostProcessing"), !(window && window->exposureDockVisible()));
        settings.setValue(QStringLiteral("SaveMode"), m_iSaveMode);
        settings.setValue(QStringLiteral("IsActualProjectUndo"), m_bIsActualProjectUndo);
        // Each participant writes its keys and its files under the staging folder.
        written = IProject::SaveAll(&settings, n.staging);
        PassedStep(CommitStep::DataWritten);
        const bool synced = Attempt([&] {
            settings.sync();
            return settings.status() == QSettings::NoError;
        });
        // The fault hook can fail a save whose write and sync both worked.
        const bool fault = FaultAt(SaveStep::SettingsWrite, m_sProjectPath);
        written = written && !fault && synced;
        // A snapshot of what was written, taken before the settings object goes, for the read-back
        // below.
        keys = settings.allKeys();
        for (const QString& key : keys) values.append(settings.value(key));
    }
    if (!written) return abandon(m_sProjectPath);
    {
        // Read back: the file on disk must give every key with its value.
        const QSettings check(stagedProject, QSettings::IniFormat);
        // The file must read without error, hold the same number of keys and be non-empty. Each
        // value must then match both as a string and as a string list, which covers plain and list
        // values.
        bool same = check.status() == QSettings::NoError && check.allKeys().size() == keys.size() &&
                    QFileInfo(stagedProject).size() > 0;
        for (qsizetype i = 0; same && i < keys.size(); ++i) {
            const QVariant got = check.value(keys[i]);
            same = values[i].toString() == got.toString() && values[i].toStringList() == got.toStringList();
        }
        if (!same) return abandon(m_sProjectPath);
    }
    if (undoSave) {
        // Levels 0 to the current one are copied from the per-user undo folders into the staging
        // folder; target names only their final place, for the log. A level whose source is
        // missing is skipped, while a failed copy of an existing one stops the save.
        for (int level = 0; level <= m_iUndoLevel; ++level) {
            const QString source = UndoFolder(level);
            const QString target = names.dataFolder + QStringLiteral("/temp%1").arg(level);
            LogPrintf("copyDir: %s -> %s\n", source.toLocal8Bit().constData(), target.toLocal8Bit().constData());
            errno = 0;
            if (!copyDir(source, n.staging + QStringLiteral("/temp%1").arg(level), true) && Exists(source)) {
                NoteWriteFailureCause(errno);
                return abandon(m_sProjectPath);
            }
            // Step 9 runs from 0.75 to 1: with undo level 3, level 0 sets 0.8125 and level 3 sets
            // 1.0.
            HDRProgressThread::SetStepProgress(9, 0.75f + 0.25f * float(level + 1) / float(m_iUndoLevel + 1));
        }
        // RestoreUndoPointsFromProject reads this as the highest level to look for.
        QSettings timeline(n.staging + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
        timeline.setValue(QStringLiteral("undolevel"), m_iUndoLevel);
        const bool synced = Attempt([&] {
            timeline.sync();
            return timeline.status() == QSettings::NoError;
        });
        if (!synced) return abandon(names.dataFolder);
    }
    PassedStep(CommitStep::UndoCopied);
    // Folders of the previous data folder that nobody wrote again stay with the project; top-level files
    // nobody wrote go, and so do, with undo saving, the undo copies above the level up to the first gap.
    QStringList dropped;
    // Levels above the current one are left out of the carry, from the next level up to the first
    // missing folder, a link or the search limit. Example: level 2 with temp0 to temp5 in the data
    // folder drops temp3 to temp5, which go with the previous data folder. Without undo saving
    // every old undo folder is carried.
    if (undoSave) {
        for (int level = m_iUndoLevel + 1; level < UndoFolderSearchLimit; ++level) {
            const QString stale = names.dataFolder + QStringLiteral("/temp%1").arg(level);
            const QFileInfo info(stale);
            if (!info.isDir() || info.isSymLink()) break;
            LogPrintf("removeDir: %s\n", stale.toLocal8Bit().constData());
            dropped << QStringLiteral("temp%1").arg(level);
        }
    }
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    // Only folders are carried, and only those that no participant wrote again under the staging
    // name; top-level files stay behind with the previous data folder.
    for (const QFileInfo& entry : QDir(names.dataFolder).entryInfoList(all)) {
        if (entry.isSymLink()) {
            LogPrintf("Skipped the link %s: links in project data are never followed\n",
                      QFile::encodeName(entry.absoluteFilePath()).constData());
            continue;
        }
        if (!entry.isDir() || Exists(n.staging + QLatin1Char('/') + entry.fileName())) continue;
        if (dropped.contains(entry.fileName())) continue;
        if (!CarryFolder(entry.absoluteFilePath(), n.staging + QLatin1Char('/') + entry.fileName()))
            return abandon(m_sProjectPath);
    }
    PassedStep(CommitStep::FoldersCarried);
    // Everything under the staging name is on disk before any rename makes it current.
    if (!Attempt([&] { return SyncTree(n.staging); })) return abandon(m_sProjectPath);
    PassedStep(CommitStep::Checked);

    // ---- The switch.
    if (!renames.move(n.staging, n.committed)) return abandon(m_sProjectPath);
    PassedStep(CommitStep::Committed);
    // A first save has no data folder to move aside.
    if (Exists(names.dataFolder) && !renames.move(names.dataFolder, n.previous)) return abandon(m_sProjectPath);
    PassedStep(CommitStep::PreviousAside);
    if (!renames.move(n.committed, names.dataFolder)) return abandon(m_sProjectPath);
    PassedStep(CommitStep::DataInPlace);
    // The staged project file now lies inside the data folder under its staged name; this rename
    // replaces the project file.
    if (!renames.move(n.projectInPlace, m_sProjectPath)) return abandon(m_sProjectPath);
    // Syncs the project's folder so that the renames in it reach the disk.
    SyncPath(names.folder, true);
    PassedStep(CommitStep::ProjectInPlace);
    // The save is complete once the project file is in place; removing the previous data and the
    // journal only tidies up.
    removeDir(n.previous);
    PassedStep(CommitStep::PreviousRemoved);
    QFile::remove(SaveJournalPath());
    return true;
}

// Without a journal there is nothing to do. The journal names one project. It is removed when that
// project is whole or the name is empty, and otherwise kept so the next start tries again.
bool CProjectController::RecoverInterruptedSaves()
{
    const QString journalPath = SaveJournalPath();
    if (!QFileInfo::exists(journalPath)) return true;
    const QString project = QSettings(journalPath, QSettings::IniFormat).value(QStringLiteral("Project")).toString();
    const bool whole = project.isEmpty() || RecoverProject(project);
    if (whole) QFile::remove(journalPath);
    return whole;
}

// The dialog starts in the projects folder or the remembered one, with a name from the series or a
// fixed default. The save counter rises before the save, also when the save then fails, and a
// history entry is written only after success.
bool CProjectController::saveProjectAs()
{
    const QString startFolder = DialogStartFolder();
    QString suggested;
    if (CExposureSeries* series = Series()) suggested = series->GetExportFileName(30);
    if (suggested.isEmpty()) suggested = Tr("MyProject");

    FileDialogRequest request;
    request.kind = FileDialogRequest::SaveFileName;
    request.parent = DialogParent();
    request.caption = Tr("Projekt speichern");
    request.startPath = startFolder + QLatin1Char('/') + suggested;
    request.filter = Tr("Zalmo-Ondrel Projektdatei") + QStringLiteral("(*") + QLatin1String(ProjectSuffix) +
                     QLatin1Char(')');
    const QStringList chosen = MessageAnswerHook::askFiles(request);
    const QString path = chosen.value(0);
    RememberDialogFolder(path);
    if (path.isEmpty()) return false;

    m_sProjectPath = path;
    // "/p/x" becomes "/p/x" plus the project suffix; a name with the older suffix gets the new one
    // appended after it.
    if (!m_sProjectPath.endsWith(QLatin1String(ProjectSuffix))) m_sProjectPath += QLatin1String(ProjectSuffix);
    Count("m_iProjectsSaved");
    if (!SaveProjectFile()) return false;
    if (MainWindowServices* window = Window()) window->WriteHistoryEntry(true);
    return true;
}

// Without a path it falls back to the dialog; an example project is never overwritten.
bool CProjectController::saveProject()
{
    if (m_sProjectPath.isEmpty()) return saveProjectAs();
    if (m_bExampleProject) {
        HDRMessageBox box(DialogParent(), QMessageBox::Information, Tr("Projekt überschreiben nicht nöglich"),
                          Tr("Beispielprojekte können nicht überschrieben werden."), QString(), Tr("Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton {min-width:60px; min-height: 25px}"));
        box.exec();
        return false;
    }
    if (!SaveProjectFile()) return false;
    if (MainWindowServices* window = Window()) window->WriteHistoryEntry(true);
    return true;
}

// The form undo points use: no example guard and no history entry.
bool CProjectController::saveProjectUndo()
{
    if (m_sProjectPath.isEmpty()) return saveProjectAs();
    return SaveProjectFile();
}

bool CProjectController::saveProjectTo(const QString& path)
{
    // resetProject disables "Save as", so right after a reset this refuses before the path
    // changes.
    if (!ActionEnabled("saveProjectAsAct")) return false;
    m_sProjectPath = path;
    // True only when the recovery project really exists: the example guard and a failed save say false.
    return saveProject();
}

// ---- Opening ------------------------------------------------------------------------------------------

void CProjectController::openProject(const QString& pathIn)
{
    QString path = pathIn;
    // A named file that is not there is told before the open project closes. An interrupted save of it is
    // settled first: it may be the file that is missing.
    if (!path.isEmpty()) RecoverProject(path);
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        ShowFilesNotFound({path});
        return;
    }
    // With no series there is nothing to close.
    if (Series()) {
        MainWindowServices* window = Window();
        // The compare dock's updates are locked for the reset and unlocked again even when the
        // reset is cancelled.
        if (window) window->compareDockSetUpdateLocked(true, false);
        const bool reset = resetProject();
        if (window) window->compareDockSetUpdateLocked(false, false);
        if (!reset) return;
    }
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.kind = FileDialogRequest::OpenFileName;
        request.parent = DialogParent();
        request.caption = Tr("Projekt laden");
        request.startPath = DialogStartFolder();
        const QString filter = Tr("Zalmo-Ondrel Projektdatei");
        // Two filter entries with the same caption, one for each project suffix.
        request.filter = filter + QStringLiteral("(*") + QLatin1String(ProjectSuffix) + QStringLiteral(");;") +
                         filter + QStringLiteral("(*") + QLatin1String(OldProjectSuffix) + QLatin1Char(')');
        path = MessageAnswerHook::askFiles(request).value(0);
        RememberDialogFolder(path);
        // Counted whenever the dialog was shown, also when it was cancelled.
        Count("m_iProjectsLoaded");
    }
    if (path.isEmpty()) return;
    m_sProjectPath = path;
    LoadProjectFile();
}

void CProjectController::openProjectFromAction(const QString& path)
{
    // openProject itself has no filter-mode test; the action forms add it.
    if (IsFilterMode()) {
        showFilterPluginModeInfo(1);
        return;
    }
    openProject(path);
}

void CProjectController::exampleProject(const QString& actionName)
{
    if (IsFilterMode()) {
        showFilterPluginModeInfo(1);
        return;
    }
    // Only "example1Act" to "example3Act" match. The digit picks the project in the application's
    // examples folder, so "example2Act" opens project 2.
    static const QRegularExpression pattern(QStringLiteral("^example([123])Act$"));
    const QRegularExpressionMatch match = pattern.match(actionName);
    if (!match.hasMatch()) return;
    const QString path =
        ApplicationFolder() + QStringLiteral("/examples/zalmo/") + match.captured(1) + QLatin1String(ProjectSuffix);
    openProject(path);
    // Marked only once the example is what is open: a refused or cancelled load leaves the user's project
    // (or nothing) unmarked.
    if (Series() && m_sProjectPath == path) m_bExampleProject = true;
}

void CProjectController::ShowBrokenProject(const QString& text) const
{
    MessageBoxRequest request;
    request.parent = DialogParent();
    request.icon = QMessageBox::Warning;
    request.title = Tr("Warnung");
    request.text = text;
    request.buttons = QMessageBox::Ok;
    MessageAnswerHook::ask(request);
}

// Both the project file and its data folder must exist; otherwise a warning naming the path is
// shown and false returned.
bool CProjectController::ProjectFilesComplete(const QString& projectPath) const
{
    if (QFileInfo(projectPath).isFile() && QFileInfo(DeriveProjectNames(projectPath).dataFolder).isDir()) return true;
        MessageBoxRequest request;
        request.parent = DialogParent();
        request.icon = QMessageBox::Warning;
        request.title = Tr("Warnung");
        request.text = Tr("Projektdateien unvollständig.");
        request.informativeText = projectPath;
        request.buttons = QMessageBox::Cancel;
        MessageAnswerHook::ask(request);
    return false;
}

// Settles an interrupted save, then checks that the files exist and hold a project of version 300
// at most; every early return clears the path. Every participant then loads into a new series. An
// empty result closes the project again with a reason; otherwise the image is calculated, the
// loaded state shown and the undo points brought back.
void CProjectController::LoadProjectFile()
{
    const ProjectNames names = DeriveProjectNames(m_sProjectPath);
    RecoverProject(m_sProjectPath);
    if (!ProjectFilesComplete(m_sProjectPath)) {
        m_sProjectPath.clear();
        UpdateWindowTitle();
        return;
    }

    QSettings settings(m_sProjectPath, QSettings::IniFormat);
    // A project file holds at least one of the general keys (older ones lack the version and the mode) or
    // the series' group; an empty, foreign or garbled file holds none of them.
    bool projectKeys = settings.childGroups().contains(QStringLiteral("ExposureSeries"));
    for (const char* key : {"Version", "SaveMode", "PostProcessing", "IsActualProjectUndo"})
        projectKeys = projectKeys || settings.contains(QLatin1String(key));
    if (settings.status() != QSettings::NoError || !projectKeys) {
        ShowBrokenProject(Tr("Die Datei %1 ist keine Projektdatei.").arg(QDir::toNativeSeparators(m_sProjectPath)));
        m_sProjectPath.clear();
        UpdateWindowTitle();
        return;
    }
    // Files without the mode key load as mode 3.
    m_iSaveMode = 3;
    if (settings.contains(QStringLiteral("SaveMode"))) m_iSaveMode = settings.value(QStringLiteral("SaveMode")).toInt();
    LogPrintf("Loading with Mode: %d\n", m_iSaveMode);

    // A missing version reads as 0 and is accepted.
    if (settings.value(QStringLiteral("Version"), 0).toInt() > 300) {
        HDRMessageBox box(DialogParent(), QMessageBox::Warning, Tr("Warnung"),
                          Tr("Projektdateien sind nicht kompatibel."), QString(), Tr("Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        m_sProjectPath.clear();
        return;
    }
    const bool postProcessing = settings.value(QStringLiteral("PostProcessing"), false).toBool();

    auto* series = new CExposureSeries();
    MainWindowServices* window = Window();
    // The main window takes the new series before the participants load into it.
    if (window) window->setExposureSeries(series);
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(10, false);
        HDRProgressThread::SetTitle(TrProgress("Projekt laden"));
        HDRProgressThread::SetStepProgress(10, 0.001f);
        // The loads run inside a progress scope on step 10, which the closing brace ends before
        // the parameters are copied.
        IProject::LoadAll(&settings, names.dataFolder);
    }

    // A row-major block of MP_MAX_PARAMETER rows of MP_MAX_PARAMETERSETS values, all zero without
    // a main window; row 2, set 1 is at 2 * MP_MAX_PARAMETERSETS + 1.
    std::vector<float> block(MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS, 0.0f);
    if (window) {
        series->SetText(window->hdrDockCurrentOperatorKernel());
        window->hdrDockCurrentParameters(block.data());
    }
    for (int row = 0; row < MP_MAX_PARAMETER; ++row)
        for (int i = 0; i < MP_MAX_PARAMETERSETS; ++i)
            series->SetParameter(row, i, block[std::size_t(row) * MP_MAX_PARAMETERSETS + i]);

    // The reason is chosen in order: a missing exposure's number, else stored exposures that did
    // not load, else no exposure stored at all.
    if (series->Count() == 0) {
        const int stored = settings.value(QStringLiteral("ExposureSeries/Size"), 0).toInt();
        const int missing = CExposureSeries::MissingProjectExposure(&settings);
        const QString file = QDir::toNativeSeparators(m_sProjectPath);
        if (missing > 0)
            ShowBrokenProject(Tr("Die Projektdatei %1 ist unvollständig: Belichtung %2 von %3 fehlt.")
                                  .arg(file, QString::number(missing), QString::number(stored)));
        else if (stored > 0)
            ShowBrokenProject(Tr("Die Bilddaten des Projekts %1 konnten nicht gelesen werden.").arg(file));
        else
            ShowBrokenProject(Tr("Die Projektdatei %1 ist unvollständig: keine Belichtungen.").arg(file));
        // Nothing was loaded, so nothing can be unsaved: the project closes again without a question.
        SetActionEnabled("saveProjectAct", false);
        newProject();
        // A reset without a main window leaves the empty series current; a project without image is no project.
        if (CExposureSeries::GetCurrent() == series) DeleteSeries();
        return;
    }
    {
        // A second progress scope, with the main window's delay, around the first HDR calculation.
        HDRProgressThread progress(1, window ? window->getProgressDelay() : 0);
        series->HasStateChanged(true);
        series->CalcHDR(false, 1);
    }
    if (window) window->showLoadedState(true, postProcessing);
    SetActionEnabled("saveProjectAct", false);

    // Undo points come back only when the project was saved with them.
    if (QFileInfo::exists(names.dataFolder + QStringLiteral("/timeline.ini"))) RestoreUndoPointsFromProject(names.dataFolder);

    // A project of the older kind is saved under the new suffix from now on.
    if (m_sProjectPath.endsWith(QLatin1String(OldProjectSuffix))) {
        m_sProjectPath.chop(int(qstrlen(OldProjectSuffix)));
        m_sProjectPath += QLatin1String(ProjectSuffix);
    }
    UpdateWindowTitle();
}

// Stops the preset previews while post-processing is shown and takes the undo level from the
// copies present. It opens the timeline window when there is a level and copies each level into
// the per-user undo folders. It rebuilds the timeline from the thumbnails, trims undo space
// without asking, restarts the previews and always returns true.
bool CProjectController::RestoreUndoPointsFromProject(const QString& dataFolder)
{
    PresetsDockServices* presets = PresetsDockServices::instance();
    const bool postProcessing = ActionChecked("postProcessingAct");
    if (postProcessing && presets) presets->StopPreviewCalculation();

    const QSettings timeline(dataFolder + QStringLiteral("/timeline.ini"), QSettings::IniFormat);
    const qint64 stored = timeline.value(QStringLiteral("undolevel"), 0).toLongLong();
    // Only the copies that are really there, without a gap, come back: the stored level is read from a file.
    int level = -1;
    // A link in its place is no copy: project folders come from other people, and a link would bring in
    // whatever folder it points at.
    auto realFolder = [&](int n) {
        const QFileInfo info(dataFolder + QStringLiteral("/temp%1").arg(n));
        if (info.isSymLink())
            LogPrintf("Skipped the link %s: links in project data are never followed\n",
                      QFile::encodeName(info.absoluteFilePath()).constData());
        return info.isDir() && !info.isSymLink();
    };
    while (level < stored && realFolder(level + 1)) ++level;
    setUndoLevel(level);

    if (m_iUndoLevel >= 0 && !ActionChecked("timelineWindowAct")) TriggerAction("timelineWindowAct");
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(16, false);
        HDRProgressThread::SetTitle(Tr("Undo recovery"));
        HDRProgressThread::SetStepProgress(16, 0.0f);
        // Each per-user folder is emptied before the copy, so no file of an older point remains.
        // The copies fill step 16 up to 0.8 and the thumbnails the rest.
        for (int n = 0; n <= m_iUndoLevel; ++n) {
            const QString source = dataFolder + QStringLiteral("/temp%1").arg(n);
            const QString target = UndoFolder(n);
            LogPrintf("copyDir: %s -> %s\n", source.toLocal8Bit().constData(), target.toLocal8Bit().constData());
            removeDir(target);
            copyDir(source, target, true);
            HDRProgressThread::SetStepProgress(16, 0.8f * float(n + 1) / float(m_iUndoLevel + 1));
        }
        if (m_pTimeline) m_pTimeline->Clear();
        for (int n = 0; n <= m_iUndoLevel; ++n) {
            const QString folder = dataFolder + QStringLiteral("/temp%1").arg(n);
            // Thumbnails and captions are read from the project's data folder, not from the
            // copies. A level without a readable thumbnail gets no timeline entry, and the top
            // level's entry is the selected one.
            MpSampleBuffer thumb = ReadUndoDat(folder + QStringLiteral("/undo.dat"));
            const QSettings dateFile(folder + QStringLiteral("/datetime.ini"), QSettings::IniFormat);
            const QString text = dateFile.value(QStringLiteral("datetime")).toString();
            if (m_pTimeline && thumb)
                m_pTimeline->AddEntry(thumb.get(), UndoThumbWidth, UndoThumbHeight, n, text, n == m_iUndoLevel);
            HDRProgressThread::SetStepProgress(16, 0.8f + 0.2f * float(n + 1) / float(m_iUndoLevel + 1));
        }
        HDRProgressThread::SetStepProgress(16, 1.0f);
    }
    // After a load, space is freed without a question.
    checkUndoSpace(false);
    if (postProcessing && presets) presets->RecalculatePresets(true);
    return true;
}

// ---- Undo points --------------------------------------------------------------------------------------

void CProjectController::setUndoLevel(int level)
{
    m_iUndoLevel = level < 0 ? -1 : level;
    SetActionEnabled("getUndoAct", m_iUndoLevel >= 0);
    if (m_iUndoLevel > m_iUndoMaxLevel) m_iUndoMaxLevel = m_iUndoLevel;
    QString icon;
    if (m_iUndoLevel < 0)
        icon = QStringLiteral("UndoLaden");
    else if (m_iUndoLevel >= 10)
        icon = QStringLiteral("UndoLaden10p");
    else
        icon = QStringLiteral("UndoLaden%1").arg(m_iUndoLevel + 1, 2, 10, QLatin1Char('0'));
    if (MainWindowServices* window = Window()) window->setActionThemeIcon(QStringLiteral("getUndoAct"), icon);
}

// Returns the number of entries to remove when it is 0 or less (-1 without a timeline), 0 when the
// user declines, and 0 after removing them. Without options the minimum is 1 GiB and the amount
// 134217727.
int CProjectController::checkUndoSpace(bool ask)
{
    OptionsWindowServices* options = OptionsWindowServices::instance();
    const double minimum = options ? options->minimumFreeSpaceGiB() : 1.0;
    const int amount = options ? options->getUndoAmount() : 134217727;
    const int count = m_pTimeline ? m_pTimeline->GetEntriesToRemove(amount, minimum) : -1;
    if (count <= 0) return count;
    if (ask && SecurityQueries()) {
        HDRMessageBox box(DialogParent(), QMessageBox::Question, Tr("Undo-Speicherplatz"),
                          Tr("Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die "
                             "Undo-Punkte automatisch bereinigen lassen?"),
                          Tr("Ja"), Tr("Nein"));
        box.selectDefaultButton();
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (!box.isDefaultButtonClicked()) return 0;
    }
    HDRProgressThread progress(1, 0);
    HDRProgressThread::RegisterStep(17, false);
    HDRProgressThread::SetTitle(TrProgress("Undo-Daten bereinigen"));
    // m_pTimeline is set here: without it the count is -1 and the method has already returned.
    m_pTimeline->RemoveOldestEntries(amount, minimum, count);
    return 0;
}

// The counter starts at 0 after a reset and at 2 after an undo point, so the timeline selection is
// cleared on the third change after a reset and on the first after an undo point.
void CProjectController::markChanged()
{
    SetActionEnabled("saveProjectAct", true);
    ++m_iUndoChangeCount;
    if (m_iUndoChangeCount > 2 && m_pTimeline) m_pTimeline->DeselectAll();
    UpdateWindowTitle();
}

// Writes the current project as the next undo point, the undo project file in the new level's
// per-user folder. It then puts back the path, Save's state and the undo-saving and compression
// settings. A point that fails is taken back; one that succeeds gets a thumbnail, a timeline entry
// and a caption file. The timeline window is shown while it has entries and hidden when empty.
void CProjectController::saveUndoPoint()
{
    const QString keptPath = m_sProjectPath;
    const bool saveEnabled = ActionEnabled("saveProjectAct");
    const int keptUndoSave = MP_UI_GetUndoSave();
    // Off during the write, so the point itself holds no copies of the undo folders.
    MP_UI_SetUndoSave(0);
    const int keptLevel = m_iUndoLevel;
    setUndoLevel(m_iUndoLevel + 1);
    const int n = m_iUndoLevel;
    // The next markChanged then clears the timeline selection.
    m_iUndoChangeCount = 2;
    m_bIsActualProjectUndo = true;
    // With the trailing slash, each file of the point is named by plain concatenation.
    const QString folder = UndoFolder(n) + QLatin1Char('/');
    m_sProjectPath = folder + QStringLiteral("undo") + QLatin1String(ProjectSuffix);

    const int keptCompression = MP_UI_GetCompressionEnabled();
    const int keptMultithread = MP_UI_GetMultithreadCompression();
    MP_UI_SetCompressionEnabled(1);
    MP_UI_SetMultithreadCompression(1);
    const bool written = SaveProjectFile();
    MP_UI_SetCompressionEnabled(keptCompression);
    MP_UI_SetMultithreadCompression(keptMultithread);

    SetActionEnabled("getUndoAct", true);
    SetActionEnabled("saveProjectAct", saveEnabled);
    if (!written) {
        // A point that was not written must not be offered for restore.
        setUndoLevel(keptLevel);
        SetActionEnabled("getUndoAct", m_iUndoLevel >= 0);
    } else {
        int width = 0, height = 0;
        MainWindowServices* window = Window();
        const unsigned short* display = window ? window->getDisplayImage(&width, &height) : nullptr;
        int boxWidth = 0, boxHeight = 0;
        // The thumbnail box follows the screen width, or a test width.
        GetThumbnailSize(ScreenWidth(), &boxWidth, &boxHeight);
        MpSampleBuffer box;
        MpSampleBuffer thumb;
        // Without a display image no thumbnail file, timeline entry or caption is written, but the
        // point itself still exists.
        if (display && width > 0 && height > 0)
            box = MakeThumbnailBox(display, width, height, boxWidth, boxHeight, MP_UI_GetBackgroundColor());
        if (box) thumb = MakeStripThumbnail(box.get(), boxWidth, boxHeight);
        if (box && thumb) {
            CResultWriter::writeResultImage(folder + QStringLiteral("undo.pn8"), box.get(), 98, false, nullptr,
                                            boxWidth, boxHeight, QString(), nullptr);
            WriteUndoDat(folder + QStringLiteral("undo.dat"), thumb.get());
            if (m_pTimeline)
                m_pTimeline->AddEntry(thumb.get(), UndoThumbWidth, UndoThumbHeight, n, DateTimeText(), true);
            QSettings dateFile(folder + QStringLiteral("datetime.ini"), QSettings::IniFormat);
            dateFile.setValue(QStringLiteral("datetime"), DateTimeText());
        }
    }
    Count("m_iUndoSaved");
    m_bIsActualProjectUndo = false;
    MP_UI_SetUndoSave(keptUndoSave);
    m_sProjectPath = keptPath;
    UpdateWindowTitle();

    if (m_pTimeline) {
        const bool checked = ActionChecked("timelineWindowAct");
        if (m_pTimeline->GetCount() > 0 && !checked) TriggerAction("timelineWindowAct");
        if (m_pTimeline->GetCount() == 0 && checked) TriggerAction("timelineWindowAct");
    }
}

// Loads the given undo level in place of the current project, without a save question. It then
// restores the path, hand-over data, import application, Save's state, the timeline's last level
// and the undo levels, which the reset and the open overwrite.
void CProjectController::LoadUndo(int level)
{
    const bool saveEnabled = ActionEnabled("saveProjectAct");
    const QString keptPath = m_sProjectPath;
    const QString undoPath = UndoFolder(level) + QStringLiteral("/undo") + QLatin1String(ProjectSuffix);

    // Tested before anything is reset, so a missing point costs the user nothing.
    RecoverProject(undoPath);
    if (!ProjectFilesComplete(undoPath)) {
        if (m_pTimeline) m_pTimeline->setLoadingUndo(false);
        return;
    }

    const int keptPrompt = MP_UI_GetSavePrompt();
    MP_UI_SetSavePrompt(0);
    const int keptCompression = MP_UI_GetCompressionEnabled();
    MP_UI_SetCompressionEnabled(1);
    const int keptLastLevel = m_pTimeline ? m_pTimeline->lastLevel() : -1;
    const int keptUndoLevel = m_iUndoLevel;
    const int keptMaxLevel = m_iUndoMaxLevel;
    const QString application = m_sImportApplication, source = m_sSourcePath, type = m_sPluginType,
                  image = m_sExportImage, importPath = m_sImportPath, exportPath = m_sExportPath;

    MainWindowServices* window = Window();
    if (window) window->compareDockSetUpdateLocked(true, false);
    // With the save prompt off this reset has no question to cancel, so its result is not needed.
    resetProject();
    if (window) window->compareDockSetUpdateLocked(false, false);

    // The reset cleared the hand-over data; they are set again before the open, so the loaded
    // point carries them.
    setHandOver(source, type, image, importPath, exportPath);
    setImportApplication(application, type);
    openProject(undoPath);

    if (m_pTimeline) m_pTimeline->setLastLevel(keptLastLevel);
    setUndoLevel(keptUndoLevel);
    // The maximum never falls below what it was before the load.
    m_iUndoMaxLevel = std::max(m_iUndoMaxLevel, keptMaxLevel);
    MP_UI_SetCompressionEnabled(keptCompression);
    MP_UI_SetSavePrompt(keptPrompt);
    SetActionEnabled("getUndoAct", true);
    SetActionEnabled("saveProjectAct", saveEnabled);
    Count("m_iUndoLoaded");
    // Saves after this go to the user's project, not to the undo folder.
    m_sProjectPath = keptPath;
    UpdateWindowTitle();
    if (m_pTimeline) m_pTimeline->UpdateTitle();
}

void CProjectController::setUndo()
{
    saveUndoPoint();
    checkUndoSpace(true);
}

// Loads the newest undo point and then drops it: the timeline removes its entry, and without a
// timeline the folder is removed and the level lowered here. Below level 0 there is nothing to
// load.
void CProjectController::getUndo()
{
    if (m_iUndoLevel < 0) return;
    const int level = m_iUndoLevel;
    if (m_pTimeline) m_pTimeline->setLoadingUndo(true);
    LoadUndo(level);
    if (m_pTimeline) {
        m_pTimeline->RemoveEntry(level);
    } else {
        removeDir(UndoFolder(level));
        setUndoLevel(level - 1);
    }
}

// Removes every per-user undo folder, whatever its number, and empties the timeline. Step 17
// advances once per folder listed, matched or not.
void CProjectController::clearUndo()
{
    const QStringList folders =
        QDir(UserPaths::userFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    HDRProgressThread progress(1, 0);
    HDRProgressThread::RegisterStep(17, false);
    HDRProgressThread::SetTitle(TrProgress("Undo-Daten bereinigen"));
    // Only undo folders: "temp" and a number, nothing that merely contains the word.
    static const QRegularExpression undoName(QStringLiteral("^temp[0-9]+$"));
    for (int i = 0; i < folders.size(); ++i) {
        if (undoName.match(folders[i]).hasMatch()) removeDir(UserPaths::userFolder() + folders[i]);
        HDRProgressThread::SetStepProgress(17, float(i + 1) / float(folders.size()));
    }
    if (m_pTimeline) m_pTimeline->Clear();
}

// ---- The end of a project -----------------------------------------------------------------------------

int CProjectController::askSaveProject()
{
    if (m_bExampleProject || !SecurityQueries()) return 0;
    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.text = Tr("Warnung");
    request.informativeText = Tr("Projekt nicht gespeichert. Speichern?");
    request.customButtons = {{Tr("Ja"), QMessageBox::ActionRole, false},
                             {Tr("Nein"), QMessageBox::ActionRole, false},
                             {Tr("Abbrechen"), QMessageBox::ActionRole, true}};
    const QString sheet = QStringLiteral(
        "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
        "min-width:85px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
        "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
        "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; "
        "border: 1px solid #STYLE_MAINCOLOR+3; }");
    MainWindowServices* window = Window();
    request.styleSheet = window ? window->getStyleSheet(sheet) : sheet;
    const int index = MessageAnswerHook::customIndex(MessageAnswerHook::ask(request));
    if (index == 2) return -1;
    if (index != 0) return 0;
    // "Ja" promises the changes are kept: when no project was written, the caller must stop as for cancel.
    return saveProject() ? 1 : -1;
}

// Returns false only when the save question was cancelled or its save failed; the project is then
// untouched, apart from the tool windows closed and the paint mode ended before the question.
// Without a series it returns true after closing the tool windows.
bool CProjectController::resetProject()
{
    MainWindowServices* window = Window();
    LogHyphens();
    if (MP_UI_GetLogOutput()) LogPrintf("----------------- newProject() -------------------\n");
    LogHyphens();
    {
        ResetStep step("CloseControlled()");
        if (window) window->closeToolWindowsForReset();
    }
    if (!Series()) return true;
    {
        ResetStep step("endPaintMode()");
        if (OptionsWindowServices* options = OptionsWindowServices::instance()) options->ApplyLuminanceWeights();
        MP_UI_SetHDREditMode(0);
    }
    {
        ResetStep step("SetDeGhostValuesFromRAWDevelopment()");
        if (window) window->hdrDockSyncDeGhostControls();
    }
    // Asked only with the save prompt on and Save enabled, before anything of the project is
    // cleared.
    if (MP_UI_GetSavePrompt() && ActionEnabled("saveProjectAct") && askSaveProject() == -1) return false;

    PresetsDockServices* presets = PresetsDockServices::instance();
    if (ActionChecked("postProcessingAct") && presets) presets->StopPreviewCalculation();
    // The example mark, the hand-over data and the import application, set to "none", belong to
    // the closed project.
    m_bExampleProject = false;
    setHandOver(QString(), QString(), QString(), QString(), QString());
    setImportApplication(QStringLiteral("none"), QString());
    {
        ResetStep step("Reset Areas");
        OptionsWindowServices* options = OptionsWindowServices::instance();
        if (window) {
            if (!options || options->resetGrainEngineOnReset()) {
                window->postProcessingResetGrain();
                window->postProcessingResetColourTones();
            }
            window->postProcessingUpdateGrainControls();
        }
    }
    {
        ResetStep step("FreeAllTextures()");
        if (window) {
            window->setFitPending();
            window->FreeAllTextures();
        }
    }
    if (window) window->closeBenchmarkWindow();
    if (presets) presets->ResetSearchFilter();
    if (window) window->setGreyPreview(true);
    {
        ResetStep step("ClearAllSelectedExposureDockStates()");
        if (window) window->exposureDockResetDisplayToggle();
    }
    {
        ResetStep step("SAFE_DELETE(m_pExposureSeries)");
        DeleteSeries();
    }
    {
        ResetStep step("editExposureLatitude()");
        if (window) window->editExposureLatitude();
    }
    {
        ResetStep step("hideAllSubWindows()");
        if (window) window->hideAllSubWindows();
    }
    {
        ResetStep step("MP_ClearBuffer()");
        MP_ClearBuffer();
    }
    {
        ResetStep step("MP_free_TMcalcColmap()");
        MP_free_TMcalcColmap();
    }
    {
        ResetStep step("g_Options.init()");
        CRuntimeState::GetInstance()->InitLocale();
        if (window) window->imagePreviewResetControls();
    }
    SetActionEnabled("frameColorAct", false);
    {
        ResetStep step("ResetAllPresets()");
        if (presets) presets->DisableAllPresets();
    }
    {
        ResetStep step("ClearAllPreviews()");
        if (presets) presets->ClearPreviews();
    }
    {
        ResetStep step("ResetRadar, POI, SelectivePainter");
        if (window) {
            window->postProcessingClickFinishMode();
            window->postProcessingResetRadar();
            window->postProcessingResetRadarDisplay();
            window->postProcessingResetLightEffect();
            window->postProcessingResetPointOfInterest();
        }
    }
    {
        ResetStep step("m_pHDROperatorDock->ResetPreset()");
        if (window) window->hdrDockResetSmoothing();
    }
    {
        ResetStep step("Reset DepthMap");
        if (window) window->hdrDockResetDepthMap();
    }
    if (window) {
        window->postProcessingResetSlider();
        window->exposureDockResetPresetToIndex(1);
    }
    {
        ResetStep step("Reset SubWindows");
        if (window) {
            window->exifDockResetSections();
            window->panoramaResetClicked();
            window->cropWindowReset(true, false);
            window->compareDockReset();
        }
        if (m_pTimeline) m_pTimeline->Clear();
        if (window) {
            window->stencilPainterReset();
            window->sequencePlayerReset();
            window->clearSelectivePainter();
        }
    }
    // Both save actions are disabled, so saveProjectTo refuses until "Save as" is enabled again.
    SetActionEnabled("saveProjectAct", false);
    SetActionEnabled("saveProjectAsAct", false);
    m_sProjectPath.clear();
    if (window) window->syncTimelineAction();
    // The undo folders stay on disk and m_iUndoMaxLevel keeps its value; only the level, the
    // change counter and the undo actions are reset.
    setUndoLevel(-1);
    SetActionEnabled("setUndoAct", false);
    m_iUndoChangeCount = 0;
    SetActionEnabled("getUndoAct", false);
    SetActionEnabled("timelineWindowAct", false);
    {
        ResetStep step("updateDockWidgets(eNONE)");
        if (window) {
            window->fillMainToolBar(false);
            window->updateDockWidgets(0);
        }
    }
    if (window) window->resetInfoDocks();
    UpdateWindowTitle();
    LogHyphens();
    return true;
}

// A reset with the compare dock's updates locked; false when the user cancelled the save question.
bool CProjectController::newProject()
{
    MainWindowServices* window = Window();
    if (window) window->compareDockSetUpdateLocked(true, false);
    const bool reset = resetProject();
    if (window) window->compareDockSetUpdateLocked(false, false);
    return reset;
}

bool CProjectController::newProjectFromAction()
{
    if (IsFilterMode()) {
        showFilterPluginModeInfo(1);
        return false;
    }
    return newProject();
}

// Refuses to close while a slider is dragged or a calculation runs. It logs the session's length,
// leaves full screen and asks to save unless in filter mode, where a cancel keeps the program
// open. Every undo folder is then removed and the window settings written.
bool CProjectController::closeRequested()
{
    if (MP_UI_GetSliderDragging() || MP_UI_GetCalculationRunning()) return false;
    MainWindowServices* window = Window();
    const quint32 start = window ? window->GetStartTime() : 0u;
    const quint32 now = CloseClock() ? CloseClock()() : quint32(QDateTime::currentSecsSinceEpoch());
    // Guards against a clock before the start: start 100 and now 160 give 60, while start 200 and
    // now 150 give 0 instead of a wrapped value.
    const quint32 duration = start < now ? now - start : 0u;
    LogPrintf("Starting Time: %u\n", start);
    LogPrintf("Closing  Time: %u\n", now);
    LogPrintf("Difference   : %u sec\n", duration);

    PresetsDockServices* presets = PresetsDockServices::instance();
    if (ActionChecked("postProcessingAct") && presets) presets->StopPreviewCalculation();
    if (window) window->postProcessingSaveCollapsibleStates();
    if (ActionChecked("showFullscreenAct")) TriggerAction("showFullscreenAct");
    // In filter mode no question is asked, so unsaved changes are not saved on close.
    if (!IsFilterMode() && MP_UI_GetSavePrompt() && ActionEnabled("saveProjectAct") && askSaveProject() == -1)
        return false;
    clearUndo();
    HDRProgressThread::FinishActive();
    if (window) {
        window->deleteToneMappingStyleWindow();
        window->readWriteWindowSettings(true);
    }
    return true;
}
