/*
 * Parses one text of joined arguments and starts the load it names. A running batch, a running
 * calculation or filter mode refuse it with a message. Otherwise the RAW-development flag and the
 * save prompt are switched for the load and restored at the end. A project file goes to
 * ProjectServices, and a hand-over file is read and its images loaded as a list. Image names are
 * found by walking extensionTable in order with extensionEnds: one image goes to
 * CImageLoading::loadImage, several to loadExposureLatitude. Each step that loads clears the text,
 * which ends the remaining steps.
 */
#include "message_interpreter.h"

#include "hand_over_file.h"
#include "image_loading.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/project_services.h"
#include "common/raw_load_options.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_message_box.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The translation context of the refusal texts, shared with the main window's own strings.
const char* const kContext = "HDRMainWindow";
// Matched with its trailing blank, so only a switch followed by another argument is found;
// removing it takes the blank too and leaves the names joined as before.
const QString kRawSwitch = QStringLiteral("-rawdevelopment ");

QByteArray utf8(const QString& text) { return text.toUtf8(); }

MainWindowServices* window() { return MainWindowServices::instance(); }

void activateAndRaise()
{
    if (MainWindowServices* w = window()) w->ActivateAndRaise();
}

void setWelcomeShown()
{
    if (MainWindowServices* w = window()) w->setWelcomeShown();
}

void count(const char* name, qint64 value)
{
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(QLatin1String(name), value);
}

// A modal information box kept above all windows, parented to the main window's dialog parent, or
// to nothing without a main window. It serves the two refusals that come before any setting
// changes.
void refuse(const QString& text)
{
    HDRMessageBox box(window() ? window()->dialogParent() : nullptr, QMessageBox::Information,
                      QCoreApplication::translate(kContext, "Ladevorgang abgelehnt"), text, QString(),
                      QCoreApplication::translate(kContext, "Ok"));
    box.setStyleSheet(QStringLiteral("QPushButton {min-width:60px; min-height: 25px}"));
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

// A lower-case copy of the same length, character by character: the name splitting below walks text and
// copy with the same positions, which a whole-string lower-casing does not keep for every character.
QString lowerCopy(const QString& text)
{
    QString copy = text;
    for (QChar& c : copy) c = c.toLower();
    return copy;
}

// The 63-character rule that frames the hand-over file's block in the log.
QString dashes() { return QString(63, QLatin1Char('-')); }

} // namespace

// Only a reference is kept; every load goes through loading.
CMessageInterpreter::CMessageInterpreter(CImageLoading& loading) : m_Loading(loading) {}

const QStringList& CMessageInterpreter::extensionTable()
{
    // The order decides which extension is tried first. Since extensionEnds accepts only a whole
    // ending, ".jpe" before ".jpeg" still finds the right one, and the first extension whose names
    // load ends the search.
    static const QStringList table = {
        ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
        ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
        ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
        ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};
    return table;
}

// The list holds the start position of each qualifying occurrence, not the position after it;
// callers add extension.size() themselves. Example: "a.jpg b.jpg" with ".jpg" gives [1, 7].
QList<qsizetype> CMessageInterpreter::extensionEnds(const QString& lowerText, const QString& extension)
{
    QList<qsizetype> ends;
    // Searching again from at + 1 finds every occurrence, also one that starts inside the previous
    // match.
    for (qsizetype at = lowerText.indexOf(extension); at >= 0; at = lowerText.indexOf(extension, at + 1)) {
        const qsizetype end = at + extension.size();
        // An occurrence followed by any other character, such as ".tif" in ".tiff", is skipped.
        if (end == lowerText.size() || lowerText.at(end) == QLatin1Char(' ')) ends.append(at);
    }
    return ends;
}

// Group states are saved only when automatic RAW development was off for this text, so only then
// is there anything to put back; with it on this does nothing.
void CMessageInterpreter::restoreGroupStates() const
{
    if (m_bAutoRawDev) return;
    if (RawLoadOptionsProvider* provider = RawLoadOptionsProvider::instance()) provider->RestoreGroupStates();
}

// The three refusals come before the RAW flag and the save prompt are saved, so an early return
// has nothing to put back; every later path falls through to the restore at the end.
void CMessageInterpreter::InterpretReceivedMessage(QString message, bool bStartUp)
{
    // The start of the time logged on every path that reaches the end.
    const double start = MP_GetTimestamp();

    if (MainWindowServices* w = window(); w && w->isBatchWindowVisible()) {
        refuse(QCoreApplication::translate(kContext, "Der Ladevorgang konnte nicht während des Batch ausgeführt werden."));
        return;
    }
    // The engine's own flag: progress windows are not shown with the progress display "never", yet the
    // calculation runs all the same.
    if (MP_UI_GetCalculationRunning() || HDRProgressThread::HasActiveScope()) {
        refuse(QCoreApplication::translate(kContext,
                                           "Während einer Berechnung können keine neue Bilddaten geladen werden."));
        return;
    }
    ProjectServices* project = ProjectServices::instance();
    if (project && project->IsFilterMode()) {
        project->showFilterPluginModeInfo(1);
        return;
    }

    // Both engine settings are restored at the end, whatever was loaded.
    const int savedRawDev = MP_UI_GetRawDevOnImport();
    const int savedSavePrompt = MP_UI_GetSavePrompt();
    // Loads named by a command line replace the current project without asking; only a project file asks.
    MP_UI_SetSavePrompt(0);
    bool groupsUnchecked = false;

    // An empty text loads nothing and only restores the settings.
    if (!message.isEmpty()) {
        const OptionsWindowServices* options = OptionsWindowServices::instance();
        // Without an options window, automatic RAW development counts as on.
        m_bAutoRawDev = options ? options->autoRawDevOnImport() : true;
        RawLoadOptionsProvider* provider = RawLoadOptionsProvider::instance();
        // With automatic development off, the group states are saved now so that
        // restoreGroupStates can bring them back after UncheckGroups.
        if (!m_bAutoRawDev && provider) provider->SaveGroupStates();
        // Three cases: the explicit switch turns RAW development on for this text, the option
        // turns it on, or else it is off and the RAW loading groups are unchecked for the load.
        if (message.contains(kRawSwitch)) {
            MP_UI_SetRawDevOnImport(1);
            message.remove(kRawSwitch);
        } else if (m_bAutoRawDev) {
            MP_UI_SetRawDevOnImport(1);
        } else {
            MP_UI_SetRawDevOnImport(0);
            if (provider) provider->UncheckGroups();
            groupsUnchecked = true;
        }

        LogPrintf("%s\n", utf8(message).constData());
        // Tested case-sensitively on the end of the whole text, so a project file opens only as
        // the last name. After the open the text is emptied, so the image steps below do nothing.
        if (message.endsWith(QLatin1String(".tessaroProject")) || message.endsWith(QLatin1String(".zalmoProject"))) {
            MP_UI_SetSavePrompt(1);
            // Backslashes become forward slashes before the path is logged and opened.
            message.replace(QLatin1Char('\\'), QLatin1Char('/'));
            LogPrintf("OpenProject: %s\n", utf8(message).constData());
            activateAndRaise();
            setWelcomeShown();
            if (project) project->openProject(message);
            message.clear();
        }

        LogPrintf("Command Line Load:%s\n", utf8(message).constData());
        // Built after the project step, so lower matches message position for position even when
        // that step emptied it.
        QString lower = lowerCopy(message);
        LogPrintf("Command Line Lower:%s\n", utf8(lower).constData());

        // The hand-over ending is tested case-sensitively on the text itself; a missing file is
        // reported and the text dropped.
        if (message.endsWith(QLatin1String(".lif"))) {
            if (QFileInfo(message).isFile()) {
                // message is passed so that readHandOverFile can clear it once the images have
                // loaded; a refused or empty hand-over leaves the text as it was.
                readHandOverFile(message, bStartUp, message);
            } else {
                ShowFilesNotFound({message});
                message.clear();
            }
        }

        for (const QString& extension : extensionTable()) {
            // A text already taken by an earlier step loads nothing more.
            if (message.isEmpty()) break;
            const QList<qsizetype> ends = extensionEnds(lower, extension);
            // A single image counts only when its extension ends the whole text; a lone occurrence
            // elsewhere is passed over for this extension.
            if (ends.size() == 1 && lower.endsWith(extension)) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                activateAndRaise();
                setWelcomeShown();
                m_Loading.loadImage(message, true);
                message.clear();
                // Loads of these two extensions are counted under the plug-in statistic, once per
                // load.
                if (extension == QLatin1String(".ppm") || extension == QLatin1String(".pfm"))
                    count("m_iImagesFromPlugin", 1);
            } else if (ends.size() > 1) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                restoreGroupStates();
                QStringList paths;
                for (qsizetype i = 0; i < ends.size(); ++i) {
                    // Recomputed each round on the shortened lower copy, so at is where the first
                    // remaining name's extension starts. Trace for "a.jpg b.jpg": at 1, nameEnd 5,
                    // "a.jpg" taken and six characters removed; then "b.jpg" the same way, leaving
                    // nothing.
                    const qsizetype at = extensionEnds(lower, extension).value(0, -1);
                    if (at < 0) break;
                    const qsizetype nameEnd = at + extension.size();
                    paths.append(message.left(nameEnd));
                    // The name, its extension and the one blank after it.
                    message.remove(0, nameEnd + 1);
                    lower.remove(0, nameEnd + 1);
                }
                activateAndRaise();
                setWelcomeShown();
                m_Loading.loadExposureLatitude(paths, true);
                message.clear();
            }
        }
    }

    // A single image loads with the groups unchecked; they come back here, after the load.
    if (groupsUnchecked) restoreGroupStates();
    MP_UI_SetRawDevOnImport(savedRawDev);
    MP_UI_SetSavePrompt(savedSavePrompt);
    LogPrintf("InterpretReceivedMessage: %d ms\n", int(MP_GetElapsedMs(start)));
}

// Logs every field of the hand-over file between two rules. It then refuses a filter hand-over
// outside start-up and ignores one without images; otherwise it loads the images with a forced new
// project.
void CMessageInterpreter::readHandOverFile(const QString& path, bool bStartUp, QString& message)
{
    LogPrintf("%s\n", utf8(dashes()).constData());
    LogPrintf("Open .lif File: %s\n", utf8(path).constData());
    // The group states come back before the images load, so a hand-over loads with the RAW loading
    // groups as they were.
    restoreGroupStates();

    const SHandOverFile file = CHandOverFile::Read(path);
    LogPrintf("SourceApplication: %s\n", utf8(file.sourceApplication).constData());
    LogPrintf("ImageCount: %d\n", file.imageCount);
    LogPrintf("ImportPath: %s\n", utf8(file.importPath).constData());
    LogPrintf("ExportPath: %s\n", utf8(file.exportPath).constData());
    LogPrintf("SourcePath: %s\n", utf8(file.sourcePath).constData());
    LogPrintf("PluginType: %s\n", utf8(file.pluginType).constData());
    LogPrintf("ExportFile: %s\n", utf8(file.exportImage).constData());
    for (qsizetype i = 0; i < file.images.size(); ++i)
        LogPrintf("Path of Image %d: %s\n", int(i), utf8(file.images[i]).constData());
    LogPrintf("%s\n", utf8(dashes()).constData());

    activateAndRaise();
    ProjectServices* project = ProjectServices::instance();
    if (file.pluginType == QLatin1String("FILTER") && !bStartUp) {
        // A host's filter run belongs to a program it started itself, not to one the user works in.
        if (project) project->showFilterPluginModeInfo(4);
        return;
    }
    if (file.images.isEmpty()) {
        // A hand-over without images must not close the open project nor enter filter mode.
        LogPrintf("Hand-over file names no image: nothing loaded\n");
        return;
    }

    setWelcomeShown();
    count("m_iLIFImports", 1);
    count("m_iLIFImagesLoaded", file.images.size());
    // The plug-in type is set before the load, unlike the paths below.
    if (project) project->setHandOverPluginType(file.pluginType);
    m_Loading.loadExposureLatitude(file.images, true);
    // Cleared only after a load; that ends the extension search in InterpretReceivedMessage.
    message.clear();
    // Stored after the load: closing the previous project empties them.
    if (project) {
        project->setHandOverPaths(file.sourcePath, file.exportImage, file.importPath, file.exportPath);
        project->setImportApplication(file.sourceApplication, file.pluginType);
    }
    // The title shows the hand-over state set above.
    if (MainWindowServices* w = window()) w->updateWindowTitle();
}
