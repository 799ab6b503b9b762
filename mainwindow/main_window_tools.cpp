// The main window's tool-window commands: the modal tool windows with their usage counters, the news
// button, the interface-off mode, the options with the recalculation their changes need, the reset of the
// calculation settings, the RAW adjustment window and the batch and browser windows.

#include "hdr_about_window.h"
#include "hdr_main_window.h"
#include "preset_preview_pause.h"
#include "common/tool_window_interfaces.h"
#include "work_dock_interfaces.h"

#include "addons/addon_import.h"
#include "batch/benchmark/hdr_benchmark_window.h"
#include "common/log.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/program_version.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "options/hdr_options_window.h"
#include "options/hdr_statistic.h"
#include "options/hdr_statistic_window.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_preset_combine_window.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/dialog_memory.h"
#include "project/timeline/hdr_timeline_dock_widget.h"
#include "views/compare/compare_dock.h"
#include "views/panorama/panorama_view.h"
#include "views/preview/image_preview.h"
#include "views/sequence/sequence_player.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QToolBar>

#include <cstdio>

namespace {

// The actions that would bring back a part of the hidden interface; off while it is hidden.
const char* const kInterfaceOffActions[] = {"postProcessingAct", "showInfoAct", "showExifAct",
                                            "showHistogramAct", "showHistogramMenuAct",
                                            "restoreDefaultWindowStateAct"};

}  // namespace

// ---- Tool windows and pages

void HDRMainWindow::runToolWindowModally(const char* counter, const std::function<void()>& run)
{
    // A null counter skips the statistic; otherwise the count goes up before the window opens.
    if (m_pHDRStatistic && counter) m_pHDRStatistic->Add(QString::fromLatin1(counter), 1);
    // The preset tile previews are stopped only if post-processing mode was on when the window
    // opened.
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    // The tile previews would compete with the window for the processor and the engine's buffers.
    if (postProcessing && m_pPresetsDockWidget) m_pPresetsDockWidget->StopPreviewCalculation();
    run();
    // The mode is read again after the window closes, so a mode changed inside the window decides
    // whether the presets are recalculated.
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->RecalculatePresets(true);
}

void HDRMainWindow::benchmark()
{
    if (!m_pBenchmarkWindow) return;
    runToolWindowModally("m_iBenchmarkOpened", [this] {
        // The mode flag is printed to standard output and flushed before the window opens.
        std::printf("IsPostProcessingModeActive(): %d\n", postProcessingAct && postProcessingAct->isChecked() ? 1 : 0);
        std::fflush(stdout);
        if (m_pBenchmarkWindow) MessageAnswerHook::exec(m_pBenchmarkWindow);
    });
}

// Accepts an id and does nothing with it.
void HDRMainWindow::SendUsageId(const QString& id) { (void)id; }

void HDRMainWindow::closeBenchmarkWindow()
{
    // Only a visible window is closed; a benchmark window closes through its own exit handler, any
    // other kind through close().
    if (!m_pBenchmarkWindow || !m_pBenchmarkWindow->isVisible()) return;
    if (auto* benchmark = qobject_cast<HDRBenchmarkWindow*>(m_pBenchmarkWindow))
        benchmark->exitClicked();
    else
        m_pBenchmarkWindow->close();
}

void HDRMainWindow::sequencePlayer()
{
    runToolWindowModally("m_iSequencePlayerOpened", [this] {
        // Show() is called rather than an exec, still inside the counter and the preview stop.
        if (m_pSequencePlayer) m_pSequencePlayer->Show();
    });
}

void HDRMainWindow::panoramaView()
{
    runToolWindowModally("m_iPanoramaViewerOpened", [this] {
        if (m_pPanoramaView) MessageAnswerHook::exec(m_pPanoramaView);
    });
}

void HDRMainWindow::about()
{
    // Not run through runToolWindowModally, so the preset previews are not stopped.
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iAboutOpened"), 1);
    if (m_pAboutWindow) MessageAnswerHook::exec(m_pAboutWindow);
}

// Forwards to the owning window's showStatisticWindow.
void HDRMainWindow::CStatisticSlot::statistic() { m_pWindow->showStatisticWindow(); }

void HDRMainWindow::showStatisticWindow()
{
    if (m_pStatisticWindow) MessageAnswerHook::exec(m_pStatisticWindow);
}

void HDRMainWindow::shortcut()
{
    if (m_pShortcutWindow) MessageAnswerHook::exec(m_pShortcutWindow);
}

void HDRMainWindow::rawformat()
{
    if (m_pRawformatWindow) MessageAnswerHook::exec(m_pRawformatWindow);
}

void HDRMainWindow::presetCombineClicked()
{
    // The pause object lives across the modal call, so its construction and destruction bracket
    // the window.
    CPresetPreviewPause pause(m_pPresetsDockWidget);
    if (m_pPresetCombineWindow) MessageAnswerHook::exec(m_pPresetCombineWindow);
}

void HDRMainWindow::rawDevelopmentActionClicked() { rawDevelopment(); }

void HDRMainWindow::updateCheckOnMenu() { showUpdateInformation(true); }

void HDRMainWindow::exit()
{
    // The message is flushed before close() starts closing the window.
    std::printf("HDRMainWindow::exit()\n");
    std::fflush(stdout);
    close();
}

void HDRMainWindow::exitApplication() { exit(); }

void HDRMainWindow::veltrixLogo()
{
    // Without news text the logo opens the homepage instead of a box.
    if (m_sNewsText.isEmpty()) {
        openWebPage(homepageAddress());
        return;
    }
    HDRMessageBox box(this, QMessageBox::Information, tr("Neuigkeiten"), m_sNewsText, QString(), tr("Ok"));
    // The news comes from the transfer server: markup in it is shown as it stands, never interpreted.
    box.setTextFormat(Qt::PlainText);
    box.setStyleSheet(
        QStringLiteral("QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}"));
    box.exec();
}

// ---- Add-ons

namespace {

// The import and removal boxes as the program's message boxes and file dialogs, over the main window.
class CMainWindowAddonInteraction : public IAddonInteraction
{
public:
    explicit CMainWindowAddonInteraction(QWidget* parent) : m_pParent(parent) {}

    bool show(Box kind, const QString& title, const QString& text) override
    {
        // Information and Warning map to their icons; any other kind, Question included, gets the
        // question icon.
        const QMessageBox::Icon icon = kind == Box::Information ? QMessageBox::Information
                                       : kind == Box::Warning   ? QMessageBox::Warning
                                                                : QMessageBox::Question;
        const bool question = kind == Box::Question;
        // A question gets Ja and Nein buttons; other boxes get only Ok.
        HDRMessageBox box(m_pParent, icon, title, text, question ? HDRMainWindow::tr("Ja") : QString(),
                          question ? HDRMainWindow::tr("Nein") : HDRMainWindow::tr("Ok"));
        if (question)
            box.selectDefaultButton();
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        // True only for a question answered with the default button; information and warning boxes
        // always give false.
        return question && box.isDefaultButtonClicked();
    }

    QString choosePackage(const QString& title, const QString& folder, const QString& filter) override
    {
        FileDialogRequest request;
        request.kind = FileDialogRequest::OpenFileName;
        request.parent = m_pParent;
        request.caption = title;
        request.startPath = folder;
        request.filter = filter;
        // The hook may return several names; only the first counts, and an empty answer gives an
        // empty string.
        const QStringList chosen = MessageAnswerHook::askFiles(request);
        return chosen.isEmpty() ? QString() : chosen.first();
    }

private:
    QWidget* m_pParent;
};

QString AddonProgramName()
{
    // The program name as the two translated parts joined by a space, the same parts the window
    // title starts with.
    return QCoreApplication::translate("Program", "VERSION_NAME ZALMO") + QStringLiteral(" ") +
           QCoreApplication::translate("Program", "ZALMO VERSION_PRO");
}

}  // namespace

void HDRMainWindow::infoAddonClicked()
{
    // The text lists the add-on table with this run's imports and removals; the lambda lets it
    // translate in the main window's context.
    const QString text = AddonInformationText(m_addons.entries(), m_addons.importedThisRun(), m_addons.removedThisRun(),
                                              AddonProgramName(), ProgramVersionText(),
                                              [](const char* source) { return HDRMainWindow::tr(source); });
    HDRMessageBox box(this, QMessageBox::Information, tr("Addon Information"), text, QString(), tr("Ok"));
    // The information text is rendered as markup.
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
}


void HDRMainWindow::importAddonClicked()
{
    // The presets folder when the options name one, else where the last file dialog was.
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    const QString folder = options && !options->GetFolderSetting3().isEmpty()
                               ? options->getPresetsPath()
                               : GetLastDialogPath(QStringLiteral("lastDialogPath"));
    CMainWindowAddonInteraction interaction(this);
    // A cancelled choice passes an empty path on to importAddon.
    importAddon(interaction.choosePackage(AddonImportTitle(), folder, AddonPackageFilter()));
}

void HDRMainWindow::importAddon(const QString& path)
{
    CMainWindowAddonInteraction interaction(this);
    // Each call builds its own interaction over this window and hands it to the import with the
    // data folder and the add-on table.
    ImportAddon(path, {m_sDataFolder, &m_addons, &interaction, AddonProgramName(), ProgramVersionText()});
}

void HDRMainWindow::removeAddonClicked()
{
    CMainWindowAddonInteraction interaction(this);
    RemoveAddon({m_sDataFolder, &m_addons, &interaction, AddonProgramName(), ProgramVersionText()});
}

// ---- Interface off and on

std::array<QWidget*, 10> HDRMainWindow::interfaceOffWidgets() const
{
    // The order fixes each widget's slot in m_InterfaceVisible, so hiding and restoring must use
    // this same array.
    return {m_pExposureSeriesDock,
            m_pHDROperatorDock,
            m_pPresetsDockWidget,
            m_pPostProcessingDockWidget,
            m_pHistogramDock,
            m_pExifDock,
            m_pInfoDockWidget,
            toolBar,
            m_pCompareDock,
            m_pTimelineDock};
}

void HDRMainWindow::showFullscreenClicked()
{
    // The interface is off exactly while the fullscreen action is checked; a missing action counts
    // as on.
    const bool off = showFullscreenAct && showFullscreenAct->isChecked();
    // A repeated call in the same state would overwrite the remembered layout with the hidden one.
    if (off == m_bInterfaceOff) return;
    const std::array<QWidget*, 10> widgets = interfaceOffWidgets();
    if (off) {
        // Geometry and maximized state are taken before going fullscreen, which changes both.
        m_NormalGeometry = QMainWindow::geometry();
        m_bNormalMaximized = isMaximized();
        showFullScreen();
        // click() toggles, so it is only sent when the fit button is unchecked.
        if (m_pImagePreview && !m_pImagePreview->fitButton()->isChecked()) m_pImagePreview->fitButton()->click();
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            // A null widget is remembered as hidden and left untouched on restore.
            m_InterfaceVisible[i] = widgets[i] && widgets[i]->isVisible();
            if (widgets[i]) widgets[i]->hide();
        }
    } else {
        // Geometry is set before maximizing or showing normal, so a window restored to normal gets
        // its old size.
        setGeometry(m_NormalGeometry);
        if (m_bNormalMaximized)
            showMaximized();
        else
            showNormal();
        // The preview returns to actual size, not to the zoom it had before.
        if (m_pImagePreview) m_pImagePreview->actualSizeClicked();
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (widgets[i]) widgets[i]->setVisible(m_InterfaceVisible[i]);
    }
    m_bInterfaceOff = off;
    // Actions are found by object name; a name with no action is skipped.
    for (const char* name : kInterfaceOffActions)
        if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(!off);
}

// ---- Options, calculation reset, RAW adjustment

void HDRMainWindow::properties()
{
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iOptionsOpened"), 1);
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    // Previews are only stopped with a series loaded and post-processing on.
    if (m_pExposureSeries && postProcessing && m_pPresetsDockWidget) m_pPresetsDockWidget->StopPreviewCalculation();
    if (m_pOptionsWindow) MessageAnswerHook::exec(m_pOptionsWindow);
    // Without a series nothing is recalculated and the presets are not restarted.
    if (!m_pExposureSeries) return;

    if (m_pOptionsWindow && m_pOptionsWindow->IsApplied()) {
        // Applied options rerun the source step; with the exposure dock shown the thumbnails are
        // recalculated, otherwise the current chain is forced to recalculate.
        checkUndoSpace(false);
        runSourceStep(false, getProgressDelay(), true);
        if (isExposureDockShown()) {
            updateExposureThumbnails(true, true, false);
        } else {
            // Forced recalculation is set only around this one update and reset straight after.
            if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(true);
            updateCurrentPostProcessing();
            if (m_pPostProcessing) m_pPostProcessing->SetForcedRecalculation(false);
            if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(false);
        }
    }
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->RecalculatePresets(true);
}

void HDRMainWindow::resetGfxCalcSettings()
{
    // The confirmation is asked only while m_pAutoSafeBoxCheckBox is checked; otherwise the reset
    // goes ahead at once.
    if (m_pOptionsWindow && m_pOptionsWindow->m_pAutoSafeBoxCheckBox
        && m_pOptionsWindow->m_pAutoSafeBoxCheckBox->isChecked()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Berechnungseinstellungen zurücksetzen"),
                          tr("Sollen alle Berechnungseinstellungen auf Standardwerte zurückgesetzt werden?"),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        // The default button is Ja; anything else cancels the reset.
        if (!box.isDefaultButtonClicked()) return;
    }
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    if (postProcessing && m_pPresetsDockWidget) m_pPresetsDockWidget->StopPreviewCalculation();
    // The RAW settings, the optimizer trends and the calculation settings are reset before any
    // recalculation.
    if (m_pRAWDevelopmentWindow) m_pRAWDevelopmentWindow->ResetToDefaults();
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->ResetOptimizerTrends();
    if (m_pOptionsWindow) m_pOptionsWindow->SetCalculationSettings(false, false, true, false, false);
    // In post-processing mode only the presets are recalculated; the source step runs only in the
    // other mode with a series loaded.
    if (postProcessing) {
        if (m_pPresetsDockWidget) m_pPresetsDockWidget->RecalculatePresets(true);
        return;
    }
    if (m_pExposureSeries) {
        runSourceStep(false, getProgressDelay(), true);
        updateExposureThumbnails(true, true, false);
    }
}

void HDRMainWindow::rawModule()
{
    // The undo point, the statistics and the preview mode below all belong to a window that runs.
    if (!m_pRawModule) return;
    if (m_pOptionsWindow && m_pOptionsWindow->m_pAutoUndoRAWCheckBox
        && m_pOptionsWindow->m_pAutoUndoRAWCheckBox->isChecked()) {
        // The undo point is saved before the buffer is cleared and the window changes anything.
        saveUndoPoint();
        checkUndoSpace(true);
    }
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iRawWindowOpened"), 1);
    MP_ClearBuffer();
    // The zoom is saved before preview mode is switched on and restored after the window.
    saveZoomState();
    // The adjustment window works on the preview-size image.
    if (!RuntimeState::IsPreviewMode()) togglePreviewModeButton();
    // Lets the events queued by the preview-mode switch run before the window opens.
    QCoreApplication::processEvents();
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    if (postProcessing && m_pPresetsDockWidget) m_pPresetsDockWidget->StopPreviewCalculation();
    if (m_pRawModule) m_pRawModule->Run();
    restoreZoomState();
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->RecalculatePresets(true);
}

// ---- Batch and browser windows

void HDRMainWindow::runBatchWindow(bool browser, bool fusion)
{
    if (IsFilterMode()) {
        // Filter mode shows information 3 for the browser and 2 for batch instead of the window.
        showFilterPluginModeInfo(browser ? 3 : 2);
        return;
    }
    // Checked before the project is touched: without the window, the reset below would only lose the image.
    if (!m_pBatchWindow || !m_pBatchWindow->dialog()) {
        LogPrintf("HDRMainWindow: no batch window\n");
        return;
    }
    // With a series loaded the project is cleared first; the browser reset runs with the compare
    // dock's updates locked, and a false result stops here.
    if (m_pExposureSeries) {
        bool ready = false;
        if (browser) {
            if (m_pCompareDock) m_pCompareDock->SetUpdateLocked(true, false);
            ready = resetProject();
            if (m_pCompareDock) m_pCompareDock->SetUpdateLocked(false, false);
        } else {
            ready = newProject();
        }
        if (!ready) return;
    }
    // Counted only once the window is about to open.
    if (m_pHDRStatistic)
        m_pHDRStatistic->Add(browser ? QStringLiteral("m_iImageBrowserOpened") : QStringLiteral("m_iBatchProcessingOpened"), 1);
    m_pBatchWindow->SetBrowserMode(browser);
    m_pBatchWindow->SetFusionMode(fusion);
    // The batch thread asks this thread for work while it runs; the modal loop keeps answering it.
    MessageAnswerHook::exec(m_pBatchWindow->dialog());
    MP_ClearBuffer();

    // A handed-back series is loaded first, then a file list; with neither, a new project starts
    // with saving disabled.
    VecSExp series = m_pBatchWindow->handedBackSeries();
    const QStringList files = m_pBatchWindow->handedBackFiles();
    if (!series.empty()) {
        loadExposureLatitudeVecSExp(series, true);
    } else if (!files.isEmpty()) {
        loadExposureLatitude(files, true);
    } else {
        if (saveProjectAct) saveProjectAct->setEnabled(false);
        newProject();
    }
}

// The three entries differ only in the browser and fusion flags.
void HDRMainWindow::batchProcessing() { runBatchWindow(false, false); }
void HDRMainWindow::batchProcessingHDR32() { runBatchWindow(false, true); }
void HDRMainWindow::exposureSeriesBrowse() { runBatchWindow(true, false); }
