/*
 * Sends a drop of URLs on the main window to the opener that fits the dropped path, and reopens an
 * entry chosen in the history browser. dropEvent checks filter mode and the MIME data, raises the
 * window and hands the URL list to openDroppedUrls, which passes a single URL on to
 * openDroppedPath. Services are fetched through their instance() accessors at each use, and each
 * use is guarded against a null instance. Images and series are loaded through the CImageLoading
 * reference; hand-over files go to the CMessageInterpreter reference.
 */
#include "drop_routing.h"

#include "image_loading.h"
#include "message_interpreter.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/project_services.h"
#include "common/statistics_services.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "postprocessing/dock/presets_dock_services.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace {

const char* const kContext = "HDRMainWindow";

// Adds one to the named usage counter; nothing is counted when there is no statistics service.
void count(const char* name)
{
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(QLatin1String(name), 1);
}

bool isFilterMode()
{
    const ProjectServices* project = ProjectServices::instance();
    return project && project->IsFilterMode();
}

// Asks the project service to show filter-mode notice number iCase; drops use 1 and the history
// browser uses 3.
void notice(int iCase)
{
    if (ProjectServices* project = ProjectServices::instance()) project->showFilterPluginModeInfo(iCase);
}

} // namespace

CDropRouting::CDropRouting(CImageLoading& loading, CMessageInterpreter& interpreter)
    : m_Loading(loading), m_Interpreter(interpreter)
{
}

void CDropRouting::dragEnterEvent(QDragEnterEvent* event)
{
    // Only URL drags are accepted here, so under Qt's drag rules a drag of plain text or other
    // data gets no drop event.
    if (event && event->mimeData() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CDropRouting::dropEvent(QDropEvent* event)
{
    // Filter mode is tested before the event, so even a drop without URLs gets the notice and is
    // left unaccepted.
    if (isFilterMode()) {
        notice(1);
        return;
    }
    if (!event || !event->mimeData() || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    if (MainWindowServices* window = MainWindowServices::instance()) window->ActivateAndRaise();
    openDroppedUrls(event->mimeData()->urls());
}

void CDropRouting::openDroppedUrls(const QList<QUrl>& urls)
{
    if (urls.isEmpty()) return;
    // Two or more URLs are refused together: only the warning is shown, and none of them is
    // opened.
    if (urls.size() > 1) {
        MainWindowServices* window = MainWindowServices::instance();
        HDRMessageBox box(window ? window->dialogParent() : nullptr, QMessageBox::Warning,
                          QCoreApplication::translate(kContext, "Warnung"),
                          QCoreApplication::translate(kContext, "Bitte nur eine Datei einladen."), QString(),
                          QCoreApplication::translate(kContext, "Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        return;
    }
    // toLocalFile gives an empty string for a non-file URL. That empty path fails every ending
    // test and the folder test, so it reaches the image loader.
    const QString path = urls.first().toLocalFile();
    LogPrintf("%s\n", path.toUtf8().constData());
    openDroppedPath(path);
}

void CDropRouting::openDroppedPath(const QString& path)
{
    // Both project endings open through the project service; the counter goes up even when there
    // is no project service.
    if (path.endsWith(QLatin1String(".tessaroProject")) || path.endsWith(QLatin1String(".zalmoProject"))) {
        if (ProjectServices* project = ProjectServices::instance()) project->openProject(path);
        count("m_iDragDropLoadProject");
    } else if (path.endsWith(QLatin1String(".onaddon"))) {
        if (MainWindowServices* window = MainWindowServices::instance())
            window->importAddon(path);
        else
            LogPrintf("importAddon: no add-on import available, nothing imported: %s\n", path.toUtf8().constData());
    } else if (path.endsWith(QLatin1String(".lif"))) {
        m_Interpreter.InterpretReceivedMessage(path, false);
    } else if (QFileInfo(path).isDir()) {
        // The batch source path is set at once, before the delayed browse below starts.
        if (MainWindowServices* window = MainWindowServices::instance()) window->setBatchSourcePath(path);
        // The browser opens once the drop has ended, so the drag source is not left waiting.
        QTimer::singleShot(10, [] {
            if (MainWindowServices* window = MainWindowServices::instance()) window->exposureSeriesBrowse();
        });
        // Counted at once, even though the browser only opens later.
        count("m_iDragDropLoadFolder");
    } else {
        // Anything unmatched goes to the image loader, including files of unknown kinds and paths
        // that no longer exist.
        m_Loading.loadImage(path, true);
        count("m_iDragDropLoadImage");
    }
}

void CDropRouting::historyShow()
{
    if (isFilterMode()) {
        notice(3);
        return;
    }
    // Counted before the browser shows, so a browse that is closed without a choice also counts.
    count("m_iHistoryBrowserOpened");
    MainWindowServices* window = MainWindowServices::instance();
    PresetsDockServices* presets = PresetsDockServices::instance();
    // With the post-processing action checked, the preset previews are stopped while the browser
    // is open.
    const bool postProcessing = window && window->isActionChecked(QStringLiteral("postProcessingAct"));
    if (postProcessing && presets) presets->StopPreviewCalculation();
    const QString chosen = window ? window->execHistoryView() : QString();
    if (!chosen.isEmpty()) {
        // The load recalculates what it loads.
        loadHistoryEntry(chosen);
        return;
    }
    // The browser was closed without a choice: the stopped previews are brought back.
    window = MainWindowServices::instance();
    presets = PresetsDockServices::instance();
    // The action is read again, so its state after the browser closed decides whether the previews
    // are recalculated.
    if (window && window->isActionChecked(QStringLiteral("postProcessingAct")) && presets)
        presets->RecalculatePresets(true);
}

void CDropRouting::loadHistoryEntry(const QString& path)
{
    // The entry is read as an INI file. A missing file has no keys, so it is taken as a list of
    // zero images and an empty list is loaded.
    const QSettings entry(path, QSettings::IniFormat);
    // Both branches fall through to the call that sets the flag back to 1, whichever kind of entry
    // was loaded.
    MP_UI_SetIsProject(0);
    if (entry.value(QStringLiteral("IsProject"), false).toBool()) {
        if (ProjectServices* project = ProjectServices::instance())
            project->openProject(entry.value(QStringLiteral("ProjectPath")).toString());
    } else {
        // Every image path has a key of its own, so the file's key count bounds the walk; a damaged count
        // cannot make it run on for billions of missing keys.
        const int images = std::min<qsizetype>(entry.value(QStringLiteral("Images"), 0).toInt(),
                                               entry.allKeys().size());
        QStringList paths;
        // Keys are ImagePath_00000, ImagePath_00001 and so on. For example, Images=3 in a file
        // with ten keys gives three paths; a missing key puts an empty string in its place.
        for (int i = 0; i < images; ++i)
            paths.append(entry.value(QString::asprintf("ImagePath_%05d", i)).toString());
        m_Loading.loadExposureLatitude(paths, true);
    }
    MP_UI_SetIsProject(1);
}
