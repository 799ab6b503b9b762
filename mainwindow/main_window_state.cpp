// The window's dock and view slots, its title, the state a loaded series or project shows, and the
// interface style with its free colour.

#include "hdr_main_window.h"
#include "hdr_style_select_window.h"
#include "hdr_welcome_window.h"
#include "work_dock_interfaces.h"

#include "common/program_version.h"
#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_histogram_dock_widget.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "model/exif_dock/hdr_exif_dock_widget.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"
#include "options/hdr_statistic.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/timeline/hdr_timeline_dock_widget.h"
#include "views/compare/compare_dock.h"
#include "views/preview/image_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

// Keeps the main window's docks in step with their checkable actions, builds the title text,
// arranges the docks once a series or project is shown, and switches the interface style. Each
// dock's action drives its visibility, and the dock's close slot unchecks it; the histogram's
// toolbar and menu actions are kept mirrored. updateDockWidgets takes 1 to 4 for the exposure
// series, HDR operator, presets and post-processing docks, both from dockVisibilityChanged and
// from showLoadedState. A style change goes from the sending action to saveStyleCode, and on to
// menus, style sheet, docks and start page only when a value changed.
void HDRMainWindow::createStyleSelectWindow()
{
    m_pStyleSelectWindow = new HDRStyleSelectWindow(this);
    m_pStyleSelectWindow->setObjectName(QStringLiteral("styleseelect_window"));
    m_pStyleSelectWindow->hide();
    // A worker's pixmap request reaches the GUI thread through the event loop.
    connect(this, &HDRMainWindow::CreatePixmapThreadSafeSignal, this, &HDRMainWindow::CreatePixmapThreadSafeSlot,
            Qt::AutoConnection);
    if (m_pPresetsDockWidget) {
        connect(m_pPresetsDockWidget,
                qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRPresetsDockWidget::updatePostProcessing), this,
                qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRMainWindow::updatePostProcessing));
        connect(m_pPresetsDockWidget,
                qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRPresetsDockWidget::updatePostProcessing),
                this, qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRMainWindow::updatePostProcessing));
    }
}

// ---- Docks and views ----

void HDRMainWindow::showInfoClicked()
{
    // A disabled action hides the dock even while checked, so the info dock only shows once
    // showLoadedState has enabled the action.
    if (!m_pInfoDockWidget || !showInfoAct) return;
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
}

// Only sets the check mark; the dock's visibility is changed by showInfoClicked, not here.
void HDRMainWindow::showInfoClickedExternal(bool show)
{
    if (showInfoAct) showInfoAct->setChecked(show);
}

void HDRMainWindow::infoDockClosed()
{
    if (showInfoAct) showInfoAct->setChecked(false);
}

void HDRMainWindow::exifDockClosed()
{
    if (showExifAct) showExifAct->setChecked(false);
}

void HDRMainWindow::showExifClicked()
{
    if (!showExifAct) return;
    // Counted only when the dock is being turned on.
    if (showExifAct->isChecked() && m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iExifViewed"), 1);
    if (m_pExifDock) m_pExifDock->setVisible(showExifAct->isChecked());
}

void HDRMainWindow::showHistogramClicked()
{
    // sender() is null on a direct call and may be another object; both fall back to the toolbar
    // action, and if that is null too the slot does nothing.
    QAction* from = qobject_cast<QAction*>(sender());
    if (from != showHistogramAct && from != showHistogramMenuAct) from = showHistogramAct;
    if (!from) return;
    // The two actions must show the same state, so the one that was not the sender is brought in
    // line.
    QAction* other = from == showHistogramAct ? showHistogramMenuAct : showHistogramAct;
    if (other && other->isChecked() != from->isChecked()) {
        // Blocked so that setting the partner's check mark emits none of its signals, such as
        // toggled.
        const QSignalBlocker quiet(other);
        other->setChecked(from->isChecked());
    }
    // The actions are synced even when there is no histogram dock.
    if (!m_pHistogramDock) return;
    m_pHistogramDock->setVisible(from->isChecked());
    if (m_pHistogramDock->isVisible() && m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iHistogramViewed"), 1);
}

void HDRMainWindow::histogramDockClosed()
{
    // Both mirrored actions are unchecked with their signals blocked, so the unchecking emits
    // nothing.
    for (QAction* a : {showHistogramAct, showHistogramMenuAct}) {
        if (!a) continue;
        const QSignalBlocker quiet(a);
        a->setChecked(false);
    }
}

void HDRMainWindow::OnCompareWindowAct()
{
    if (!m_pCompareDock || !compareWindowAct) return;
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    if (m_pCompareDock->isVisible() && m_pHDRStatistic)
        m_pHDRStatistic->Add(QStringLiteral("m_iCompareWindowViewed"), 1);
}

void HDRMainWindow::OnCompareWindowClosed()
{
    if (compareWindowAct) compareWindowAct->setChecked(false);
}

void HDRMainWindow::OnTimelineWindowAct()
{
    if (m_pTimelineDock && timelineWindowAct) m_pTimelineDock->setVisible(timelineWindowAct->isChecked());
}

void HDRMainWindow::OnTimelineWindowClosed()
{
    if (timelineWindowAct) timelineWindowAct->setChecked(false);
}

// Opens the timeline when it holds points and closes it when empty: count 3 with an unchecked
// action triggers it on, count 0 with a checked action triggers it off.
void HDRMainWindow::syncTimelineAction()
{
    if (!m_pTimelineDock || !timelineWindowAct) return;
    const bool hasPoints = m_pTimelineDock->GetCount() > 0;
    // trigger() flips the check mark and emits triggered, so the action's connected slots run as
    // on a user click; setChecked alone would not emit triggered.
    if (hasPoints != timelineWindowAct->isChecked()) timelineWindowAct->trigger();
}

void HDRMainWindow::frameColorClicked(bool bAmbient)
{
    // bAmbient picks which of the two labels is shown.
    if (frameColorAct) frameColorAct->setText(bAmbient ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}

void HDRMainWindow::highlightPresetsDockWidget()
{
    // Skipped while IProject reports loading, and only in post-processing mode; 3 is the presets
    // dock.
    if (IProject::IsLoading()) return;
    if (postProcessingAct && postProcessingAct->isChecked()) updateDockWidgets(3);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (IProject::IsLoading()) return;
    if (m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible()) updateDockWidgets(4);
}

void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    // Only a dock becoming visible is handled; hiding is ignored.
    if (!visible) return;
    QObject* from = sender();
    if (!from) return;
    // sender() tells which dock changed; a dock not listed here, or a call with no sender, does
    // nothing.
    if (from == m_pExposureSeriesDock)
        updateDockWidgets(1);
    else if (from == m_pHDROperatorDock)
        updateDockWidgets(2);
    else if (from == m_pPresetsDockWidget)
        updateDockWidgets(3);
    else if (from == m_pPostProcessingDockWidget)
        updateDockWidgets(4);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    if (m_pWelcomeWindow) m_pWelcomeWindow->reset();
}

void HDRMainWindow::showWelcomeWindow()
{
    // The flag is set before the window shows, so every later call returns early.
    if (m_bWelcomeShown || !m_pWelcomeWindow) return;
    m_bWelcomeShown = true;
    // Non-modal, so the main window stays usable while it is open.
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}

void HDRMainWindow::fitPreviewOnce()
{
    // In batch mode the fit is skipped and m_bFitPending stays set, so a later call outside batch
    // mode can still fit.
    if (MP_UI_GetBatchMode() != 0 || !m_bFitPending || !m_pImagePreview) return;
    m_pImagePreview->fitToScreenAndCheck();
    // Cleared only after the fit has run.
    m_bFitPending = false;
}

void HDRMainWindow::loadSystemTexturesOnce()
{
    if (!m_bTexturesLoaded) loadSystemTextures();
}

// A fifth of the screen width at a 4:3 ratio: 1920 gives 384 by 288. Either pointer may be null
// and is then not written.
void HDRMainWindow::ThumbnailSizeForScreen(int screenWidth, int* width, int* height)
{
    const int w = screenWidth / 5;
    if (width) *width = w;
    // Multiplying before dividing keeps integer precision: 384 * 3 / 4 = 288.
    if (height) *height = w * 3 / 4;
}

void HDRMainWindow::GetThumbnailSize(int* width, int* height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0, giving 0 by 0.
    ThumbnailSizeForScreen(screen ? screen->geometry().width() : 0, width, height);
}

void HDRMainWindow::ActivateAndRaise(QWidget* widget)
{
    if (!widget) return;
    widget->activateWindow();
    widget->raise();
}

// ---- Title ----

void HDRMainWindow::updateWindowTitle()
{
    // Batch mode leaves the title unchanged.
    if (MP_UI_GetBatchMode() != 0) return;
    QString tail;
    // Filter mode shows no project or file name.
    if (!IsFilterMode()) {
        const QString project = projectPath();
        if (!project.isEmpty()) {
            // A project shows as " - path", with a * before the path while the save action is
            // enabled.
            tail = QStringLiteral(" - ") + (saveProjectAct && saveProjectAct->isEnabled() ? QStringLiteral("*") : QString()) +
                   project;
        } else if (m_pExposureSeries && m_pExposureSeries->GetMaster()) {
            tail = QStringLiteral(" - ") + m_pExposureSeries->GetMaster()->GetFilePath();
            // A series of 3 exposures shows its master's path followed by " (+2)"; a single
            // exposure adds nothing.
            if (m_pExposureSeries->Count() != 1) tail += QStringLiteral(" (+%1)").arg(m_pExposureSeries->Count() - 1);
        }
    }
    // The fourth and sixth fields are always empty, and translations or the caption may add
    // spaces; the loop below collapses them.
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(QCoreApplication::translate("Program", "VERSION_NAME ZALMO"),
                             QCoreApplication::translate("Program", "ZALMO VERSION_PRO"),
                             QStringLiteral("(") + tr("64-Bit") + QStringLiteral(")"), QString(),
                             // The program's own version: the downloaded version file is data for the
                             // update check, and a server could put anything into it.
                             ProgramVersionText(),
                             QString(), m_sCaptionText, tail);
    // Each pass halves every run of spaces, so five passes reduce runs of up to 32 spaces to one:
    // 32, 16, 8, 4, 2, 1.
    for (int i = 0; i < 5; ++i) title.replace(QStringLiteral("  "), QStringLiteral(" "));
    setWindowTitle(title);
}

// ---- State after loading ----

void HDRMainWindow::showLoadedState(bool bProject, bool bPostProcessing)
{
    // The HDR step is a project outside post-processing; anything else, a plain series included,
    // opens in post-processing.
    const bool hdrStep = bProject && !bPostProcessing;
    MP_UI_SetHDREditMode(0);
    updateExposureThumbnails(false, true, false);
    if (m_pExifDock && m_pExposureSeries && m_pExposureSeries->GetMaster())
        m_pExifDock->ShowExposure(m_pExposureSeries->GetMaster());

    // The HDR-step docks and the post-processing docks are shown as opposites; the EXIF and
    // histogram docks follow their actions.
    if (m_pExposureSeriesDock) m_pExposureSeriesDock->setVisible(hdrStep);
    if (m_pHDROperatorDock) m_pHDROperatorDock->setVisible(hdrStep);
    if (m_pPresetsDockWidget) m_pPresetsDockWidget->setVisible(!hdrStep);
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->setVisible(!hdrStep);
    if (m_pExifDock && showExifAct) m_pExifDock->setVisible(showExifAct->isChecked());
    if (m_pHistogramDock && showHistogramAct) m_pHistogramDock->setVisible(showHistogramAct->isChecked());

    m_pPostProcessing = nullptr;
    if (m_pImagePreview) {
        m_pImagePreview->show();
        // The preview-mode button shows only while previews are scaled down, e.g. at 0.5; at 1.0
        // it is hidden.
        m_pImagePreview->setPreviewModeButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
    }
    if (toolBarImage) toolBarImage->show();

    // When the series reports a changed state, the preview's refresh is turned off.
    if (m_pExposureSeries && m_pExposureSeries->HasStateChanged(true) && m_pImagePreview)
        m_pImagePreview->setRefreshEnabled(false);

    if (IExposureDock* dock = exposureDock()) dock->ScrollToTop();
    if (m_pInfoDockWidget) {
        m_pInfoDockWidget->setSizeLocked(true);
        if (showInfoAct) m_pInfoDockWidget->setVisible(showInfoAct->isChecked());
    }
    // Enabling the action lets showInfoClicked show the info dock from now on.
    if (showInfoAct) showInfoAct->setEnabled(true);
    if (m_pInfoDockWidgetStart) m_pInfoDockWidgetStart->hide();

    // Null actions are skipped.
    for (QAction* a : {saveProjectAsAct, frameColorAct, setUndoAct, timelineWindowAct})
        if (a) a->setEnabled(true);
    fillMainToolBar(true);

    // Textures are loaded before the mode step below; once the flag is set this is skipped.
    if (!m_bTexturesLoaded) loadSystemTexturesOnce();

    // 1 highlights the exposure series dock; post-processing mode runs postProcessing() instead.
    if (hdrStep)
        updateDockWidgets(1);
    else
        postProcessing();

    // The compare and timeline docks follow their actions last, after the mode step has arranged
    // the others.
    if (m_pCompareDock && compareWindowAct) m_pCompareDock->setVisible(compareWindowAct->isChecked());
    // The timeline dock is looked up by object name here, not through m_pTimelineDock.
    if (QDockWidget* timeline = findDock("m_pTimelineDock"))
        if (timelineWindowAct) timeline->setVisible(timelineWindowAct->isChecked());
}

// ---- Interface style ----

void HDRMainWindow::styleSheetActClicked()
{
    // The current values are kept so the end can tell whether anything changed.
    const int code = m_Style.m_iStyleCode;
    const int colour = m_Style.m_iStyleColor;
    const bool border = m_Style.m_bStyleBorder;
    const int fontSize = m_Style.m_iStyleFontSize;
    int newCode = code, newColour = colour, newFontSize = fontSize;
    bool newBorder = border;

    // Preset designs 0 to 6, each with a fixed colour and border, picked by the sending action.
    struct SStyle { QAction* action; int code; int colour; bool border; };
    const SStyle styles[] = {{styleSheet1Act, 0, 0x635F67, true},  {styleSheet2Act, 1, 0x67675F, false},
                             {styleSheet3Act, 2, 0x676767, true},  {styleSheet4Act, 3, 0xBFBFBF, false},
                             {styleSheet5Act, 4, 0x5F5F67, true},  {styleSheet6Act, 5, 0x6F5F5F, false},
                             {styleSheet7Act, 6, 0x6F675F, true}};
    QObject* from = sender();
    bool styleAction = false;
    for (const SStyle& style : styles) {
        // An action that is null never matches.
        if (style.action && from == style.action) {
            newCode = style.code;
            newColour = style.colour;
            newBorder = style.border;
            styleAction = true;
        }
    }
    // Any other sender is the free colour action or a font size action; an unknown sender keeps
    // code, colour and font size.
    if (!styleAction) {
        newBorder = true;
        if (from && from == styleSheetFreeAct && m_pStyleSelectWindow) {
            // The dialog opens on the current colour and border and gives back what the user
            // confirmed.
            m_pStyleSelectWindow->SetStyleValues(colour, border);
            MessageAnswerHook::exec(m_pStyleSelectWindow);
            newColour = m_pStyleSelectWindow->confirmedColour();
            newBorder = m_pStyleSelectWindow->confirmedRoundDesign();
            // A free colour or border that differs gets code 99, outside 0 to 6; confirming
            // unchanged values keeps the old code.
            if (newColour != colour || newBorder != border) newCode = 99;
        } else if (from && from == fontSize1Act) {
            newFontSize = 0;
        } else if (from && from == fontSize2Act) {
            newFontSize = 1;
        } else if (from && from == fontSize3Act) {
            newFontSize = 2;
        }
    }

    // Saved even when nothing changed; only the restyling below is skipped.
    saveStyleCode(newCode, newColour, newBorder, newFontSize);
    // The early return needs all four values to match the start.
    if (newCode == code && newColour == colour && newBorder == border && newFontSize == fontSize) return;

    updateStyleMenu();
    updateFontSizeMenu();
    setStyleSheetFromCSS();
    if (m_pImagePreview && frameColorAct) m_pImagePreview->updateFrameColor(frameColorAct->isChecked());
    // Every menu among the window's children is restyled, shown or not.
    for (QMenu* menu : findChildren<QMenu*>()) m_Style.applyMenuStyle(menu);
    if (IHdrOperatorDock* dock = hdrOperatorDock()) {
        dock->ApplyToolTipStyle();
        dock->ApplyButtonStyles();
    }
    // With the presets dock hidden the exposure thumbnails are redrawn; with it shown and a chain
    // present, the selected tile is clicked again and highlighted.
    if (m_pPresetsDockWidget && !m_pPresetsDockWidget->isVisible()) {
        updateExposureThumbnails(false, true, false);
    } else if (m_pPresetsDockWidget && m_pPostProcessing) {
        if (HDRPresetGroupBox* tile = m_pPresetsDockWidget->GetSelectedPresetBox()) {
            m_pPresetsDockWidget->labelClicked(tile);
            tile->SetHighlighted(true);
            tile->update();
        }
    }
    // Button styles always change; the dock is repainted only while visible.
    if (m_pPostProcessingDockWidget) {
        m_pPostProcessingDockWidget->ApplyButtonStyles();
        if (m_pPostProcessingDockWidget->isVisible()) m_pPostProcessingDockWidget->update();
    }
    refreshCompareDock();
    // The start page HTML is rebuilt before it is handed to the start info dock.
    buildStartPageHtml();
    if (m_pInfoDockWidgetStart) m_pInfoDockWidgetStart->setText(m_sBackgroundPage);
    // The preview's swap shows the result with false (true is the image before the current step).
    if (m_pExposureSeries && m_pImagePreview) m_pImagePreview->OnSwapImage(false);
}
