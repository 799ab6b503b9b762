// The main window's project half: it owns the project controller and the undo timeline dock, forwards its
// project slots and its close handler to the controller, and answers the controller's questions about the
// window's actions, docks and tool windows.

#include "hdr_main_window.h"

#include "common/selective_painter_ops.h"
#include "localadjust/stencil/stencil_painter.h"

#include "hdr_about_window.h"
#include "hdr_tmstyle_window.h"

#include "project_controller.h"
#include "common/tool_window_interfaces.h"
#include "timeline/hdr_timeline_dock_widget.h"
#include "work_dock_interfaces.h"

#include "foundation/dialogs/hdr_gradient_window.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "options/hdr_options_window.h"
#include "postprocessing/presets/hdr_algorithm_browser.h"
#include "postprocessing/presets/hdr_preset_combine_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>

namespace {
// A visible tool window is closed as by its cancel button.
void RejectWhenVisible(QWidget* window)
{
    // Null or hidden windows are left alone. A dialog is rejected so it takes its cancel path; any
    // other widget is only closed.
    if (!window || !window->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}
}  // namespace

void HDRMainWindow::createTimelineDock()
{
    // The controller is made here only if no earlier step created it. Dock and controller are then
    // pointed at each other, so both links exist before the timeline can be shown.
    if (!m_pProjectController) m_pProjectController = new CProjectController(this);
    m_pTimelineDock = new HDRTimelineDockWidget(tr("Timeline Window"), this);
    m_pTimelineDock->setObjectName(QStringLiteral("timeline_window"));
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineDock);
    m_pTimelineDock->hide();
    m_pTimelineDock->setController(m_pProjectController);
    m_pProjectController->setTimelineDock(m_pTimelineDock);
    // The dock's closed signal is connected to the slot named OnTimelineWindowClosed.
    connectByName(m_pTimelineDock, SIGNAL(SigClosed()), "OnTimelineWindowClosed()");
}

QAction* HDRMainWindow::actionByMemberName(const QString& memberName) const { return action(memberName); }

void HDRMainWindow::setActionEnabled(const QString& memberName, bool enabled)
{
    // An unknown member name is ignored. Enabling always calls updateCommandsWithoutWindow, even
    // when no action was found; disabling never does.
    if (QAction* action = actionByMemberName(memberName)) action->setEnabled(enabled);
    if (enabled) updateCommandsWithoutWindow();
}

void HDRMainWindow::triggerAction(const QString& memberName)
{
    // Does nothing when no action holds that member name.
    if (QAction* action = actionByMemberName(memberName)) action->trigger();
}

void HDRMainWindow::setActionThemeIcon(const QString& memberName, const QString& iconName)
{
    if (QAction* action = actionByMemberName(memberName)) action->setIcon(QIcon::fromTheme(iconName));
}

// The getters below take the controller's value when a controller exists and otherwise fall back
// to the window's own fields, for example before createTimelineDock has run.
QString HDRMainWindow::startMode() const
{
    return m_pProjectController ? m_pProjectController->pluginType() : m_sPluginType;
}

QString HDRMainWindow::sourceApplication() const
{
    return m_pProjectController ? m_pProjectController->importApplication() : m_sImportApplication;
}

QString HDRMainWindow::sourcePath() const
{
    // The window keeps no source path of its own, so without a controller this is empty.
    return m_pProjectController ? m_pProjectController->sourcePath() : QString();
}

QString HDRMainWindow::currentProjectPath() const { return projectPath(); }

QString HDRMainWindow::projectPath() const
{
    return m_pProjectController ? m_pProjectController->projectPath() : m_sProjectPath;
}

int HDRMainWindow::GetSaveMode() const { return m_pProjectController ? m_pProjectController->saveMode() : m_iSaveMode; }

int HDRMainWindow::undoLevel() const { return m_pProjectController ? m_pProjectController->undoLevel() : m_iUndoLevel; }

int HDRMainWindow::undoMaxLevel() const
{
    return m_pProjectController ? m_pProjectController->undoMaxLevel() : m_iUndoMaxLevel;
}

bool HDRMainWindow::IsFilterMode() const
{
    // Without a controller, filter mode means the stored plugin type is exactly "FILTER".
    return m_pProjectController ? m_pProjectController->IsFilterMode() : m_sPluginType == QLatin1String("FILTER");
}

int HDRMainWindow::countRecalculation()
{
    // Without a controller nothing is counted and 0 is returned. Otherwise the change count is
    // raised and the new value returned: a count of 3 becomes 4 and 4 is returned.
    if (!m_pProjectController) return 0;
    m_pProjectController->setUndoChangeCount(m_pProjectController->undoChangeCount() + 1);
    return m_pProjectController->undoChangeCount();
}

void HDRMainWindow::timelineDeselectAll()
{
    if (m_pTimelineDock) m_pTimelineDock->DeselectAll();
}

void HDRMainWindow::setFitPending() { m_bFitPending = true; }

void HDRMainWindow::setGreyPreview(bool grey) { m_bGreyPreview = grey; }

void HDRMainWindow::deleteExposureSeries()
{
    // The dock's panel points at an exposure of this series: it lets go before the series frees it.
    if (IExposureDock* dock = exposureDock()) dock->SetExposureSeries(nullptr, false);
    // Nulled after deletion because the window's other code tests this pointer before using the
    // series.
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
}

void HDRMainWindow::closeToolWindowsForReset()
{
    // The RAW module goes first, then the tool windows, then both painters. Fullscreen is dealt
    // with last.
    if (m_pRawModule) m_pRawModule->OnClose();
    RejectWhenVisible(m_pAboutWindow);
    RejectWhenVisible(m_pShortcutWindow);
    RejectWhenVisible(m_pTMStyleWindow);
    RejectWhenVisible(m_pGradientWindow);
    if (m_pPresetCombineWindow && m_pPresetCombineWindow->isVisible()) m_pPresetCombineWindow->close();
    if (m_pOptionsWindow && m_pOptionsWindow->isVisible()) m_pOptionsWindow->close();
    // The algorithm browser is left through its own Cancel rather than a plain close.
    if (m_pAlgorithmBrowser && m_pAlgorithmBrowser->isVisible()) m_pAlgorithmBrowser->Cancel();
    // The reset clears the painters' data next: neither may stay open over it.
    if (m_pSelectivePainter) m_pSelectivePainter->CloseForReset();
    if (m_pStencilPainter) m_pStencilPainter->CloseControlled();
    // Triggering the checkable fullscreen action while it is checked toggles it off, which leaves
    // fullscreen through the action's own handler.
    if (isActionChecked(QStringLiteral("showFullscreenAct"))) triggerAction(QStringLiteral("showFullscreenAct"));
}

void HDRMainWindow::deleteToneMappingStyleWindow()
{
    // The window is deleted outright and the pointer nulled, so closeToolWindowsForReset and other
    // users that test it see it gone.
    delete m_pTMStyleWindow;
    m_pTMStyleWindow = nullptr;
}

void HDRMainWindow::exifDockResetSections()
{
    if (m_pExifDock) m_pExifDock->ResetSections();
}

void HDRMainWindow::closeEvent(QCloseEvent* event)
{
    // If the controller refuses the close, the event is ignored and the window stays open. Without
    // a controller the close always goes ahead.
    if (m_pProjectController && !m_pProjectController->closeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
    QMainWindow::closeEvent(event);
}

// ---- Slots: the project controller does the work.

bool HDRMainWindow::newProject() { return m_pProjectController && m_pProjectController->newProject(); }

// These forwarding slots answer false or 0, or do nothing, when no controller exists.
bool HDRMainWindow::newProjectFromAction()
{
    return m_pProjectController && m_pProjectController->newProjectFromAction();
}

bool HDRMainWindow::resetProject() { return m_pProjectController && m_pProjectController->resetProject(); }

// The overload without an argument passes an empty path on to the controller.
void HDRMainWindow::openProject() { openProject(QString()); }

void HDRMainWindow::openProject(QString path)
{
    if (m_pProjectController) m_pProjectController->openProject(path);
}

void HDRMainWindow::openProjectFromAction() { openProjectFromAction(QString()); }

void HDRMainWindow::openProjectFromAction(QString path)
{
    if (m_pProjectController) m_pProjectController->openProjectFromAction(path);
}

void HDRMainWindow::exampleProject()
{
    if (!m_pProjectController) return;
    // The example actions are told apart by the names of the members that hold them.
    QString member;
    // The name picked is the member whose action sent the signal. If several names match, the last
    // one wins. If the slot was not reached through an action, the name stays empty and is still
    // passed on.
    for (const QString& name : actionNames())
        if (sender() && action(name) == sender()) member = name;
    m_pProjectController->exampleProject(member);
}

void HDRMainWindow::saveProject()
{
    if (m_pProjectController) m_pProjectController->saveProject();
}

void HDRMainWindow::saveProjectAs()
{
    if (m_pProjectController) m_pProjectController->saveProjectAs();
}

void HDRMainWindow::saveProjectUndo()
{
    if (m_pProjectController) m_pProjectController->saveProjectUndo();
}

void HDRMainWindow::setUndo()
{
    if (m_pProjectController) m_pProjectController->setUndo();
}

void HDRMainWindow::getUndo()
{
    if (m_pProjectController) m_pProjectController->getUndo();
}

void HDRMainWindow::clearUndo()
{
    if (m_pProjectController) m_pProjectController->clearUndo();
}

void HDRMainWindow::saveUndoPoint()
{
    if (m_pProjectController) m_pProjectController->saveUndoPoint();
}

void HDRMainWindow::LoadUndo(int level)
{
    if (m_pProjectController) m_pProjectController->LoadUndo(level);
}

void HDRMainWindow::setUndoLevel(int level)
{
    if (m_pProjectController) m_pProjectController->setUndoLevel(level);
}

// Returns 0 when there is no controller.
int HDRMainWindow::checkUndoSpace(bool ask) { return m_pProjectController ? m_pProjectController->checkUndoSpace(ask) : 0; }

// Returns 0 when there is no controller.
int HDRMainWindow::askSaveProject() { return m_pProjectController ? m_pProjectController->askSaveProject() : 0; }

void HDRMainWindow::showFilterPluginModeInfo(int notice)
{
    if (m_pProjectController) m_pProjectController->showFilterPluginModeInfo(notice);
}

void HDRMainWindow::setImportApplication(QString application, QString pluginType)
{
    if (m_pProjectController) m_pProjectController->setImportApplication(application, pluginType);
}
