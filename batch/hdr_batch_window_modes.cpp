// The batch window's modes, its settings and what it changes in the engine and the docks while it is shown.

#include "batch_format_settings.h"
#include "batch_shared_state.h"
#include "hdr_batch_exposure_widget.h"
#include "hdr_batch_window.h"
#include "mp_state.h"

#include "common/log.h"
#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "foundation/dialogs/hdr_info_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/line_edit.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "postprocessing/presets/hdr_preset_group_box.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/dialog_memory.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Settings key of the last folder chosen in a folder dialog; DoShowBatchWindowActions reads it as
// the browser's starting folder.
const QString kLastDialogPathKey = QStringLiteral("lastDialogPath");

// May return null; every caller tests it before reading an option.
const OptionsWindowServices* Options() { return OptionsWindowServices::instance(); }

}  // namespace

// Cancel and Exit both go to cancelClicked, which closes the window; SetBrowserMode shows Cancel
// only in the batch modes and Exit only in the browser.
void HDRBatchWindow::ConnectModeControls()
{
    connect(m_pTargetButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
    connect(m_pFormatComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::formatComboBoxIndexChanged);
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::presetSelected);
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::panoramaModeClicked);
    connect(m_pOptimizerCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::optimizerModeClicked);
    connect(m_pRawButton, &QPushButton::clicked, this, &HDRBatchWindow::prepare);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
}

// Each widget gets the browser mode as it stands when the widget is made.
HDRBatchExposureWidget* HDRBatchWindow::CreateSeriesWidget() { return new HDRBatchExposureWidget(m_iBrowserMode); }

HDRInfoDockWidget* HDRBatchWindow::InfoDock() const
{
    // A dock handed to the constructor wins over the shared instance; callers still test the
    // result for null.
    return m_pInfoDock ? m_pInfoDock : HDRInfoDockWidget::Instance();
}

// ---- Modes ----------------------------------------------------------------------------------------------

void HDRBatchWindow::SetBrowserMode(bool browser)
{
    // Stored as 1 or 0 because BrowserMode() and the tests compare integers; the source field
    // widens to 627 in the browser, which has no output or processing group beside it.
    m_iBrowserMode = browser ? 1 : 0;
    setWindowTitle(browser ? tr("Bilddaten-Browser") : tr("Stapelverarbeitung"));
    m_pSourceLineEdit->setFixedWidth(browser ? 627 : 200);
    m_pOutputGroup->setVisible(!browser);
    m_pProcessingGroup->setVisible(!browser);
    m_pDefaultButton->setVisible(!browser);
    m_pCancelButton->setVisible(!browser);
    m_pStartButton->setVisible(!browser);
    m_pStatusLabel->setVisible(true);
    m_pExitButton->setVisible(browser);
    UpdateSeriesAreaHeight(false);
}

void HDRBatchWindow::SetFusionMode(bool fusion)
{
    m_iFusionMode = fusion ? 1 : 0;
    // Fusion results use none of these controls, so they are hidden; the processing group itself
    // stays shown in the batch modes.
    for (QWidget* w : {static_cast<QWidget*>(m_pPresetLabel), static_cast<QWidget*>(m_pPresetComboBox),
                       static_cast<QWidget*>(m_pPanoramaCheckBox), static_cast<QWidget*>(m_pOptimizerCheckBox)})
        w->setVisible(!fusion);
    ShowProcessingGroup();
}

void HDRBatchWindow::ShowProcessingGroup()
{
    if (m_iBrowserMode == 0) m_pProcessingGroup->show();
}

// ---- Output formats -------------------------------------------------------------------------------------

void HDRBatchWindow::FillFormatComboBox()
{
    const bool fusion = m_iFusionMode != 0;
    // Signals are blocked so that clearing and refilling never reach formatComboBoxIndexChanged
    // and overwrite the stored index; the final setCurrentIndex runs unblocked, so a change of
    // index is saved again for the current mode.
    m_pFormatComboBox->blockSignals(true);
    m_pFormatComboBox->clear();
    for (const SBatchFormat& format : BatchFormats(fusion))
        m_pFormatComboBox->addItem(tr(format.label), QString::fromLatin1(format.extension));
    m_pFormatComboBox->blockSignals(false);
    m_pFormatComboBox->setCurrentIndex(LoadFormatIndex());
}

int HDRBatchWindow::LoadFormatIndex() const
{
    const bool fusion = m_iFusionMode != 0;
    return UsableBatchFormatIndex(fusion, LoadBatchFormatIndex(fusion));
}

void HDRBatchWindow::SaveFormatIndex(int index) const { SaveBatchFormatIndex(m_iFusionMode != 0, index); }

void HDRBatchWindow::formatComboBoxIndexChanged(int index)
{
    LogPrintf("index: %d\n", index);
    // Index -1 comes from an emptied combo box and is not stored.
    if (index >= 0) SaveFormatIndex(index);
}

// ---- Processing controls --------------------------------------------------------------------------------

void HDRBatchWindow::presetSelected(int /*index*/)
{
    const QMutexLocker<QRecursiveMutex> lock(&m_Mutex);   // GUI thread: a slot of the window
    const int current = m_pPresetComboBox->currentIndex();
    // The entry's data is the tile's place in the dock, not the entry's row: with tiles 0 and 2
    // loaded and tile 1 failed, row 1 carries 2. No selection falls back to 0.
    BatchSharedState::SetBatchPresetIndex(current >= 0 ? m_pPresetComboBox->currentData().toInt() : 0);
    // The previews are recomputed for the new preset, this time without fusion.
    StartPreviews(false);
}

void HDRBatchWindow::panoramaModeClicked()
{
    WaitForPreviewJob();   // a preview's fusion reads the mode
    MP_UI_SetPanoramaMode(m_pPanoramaCheckBox->isChecked() ? 1 : 0);
}

void HDRBatchWindow::optimizerModeClicked()
{
    // Without a post-processing dock there are no optimizers to switch, so the engine is left
    // alone.
    if (!m_pPostProcessingDock) return;
    WaitForPreviewJob();   // the dock's optimizers are engine settings a preview's chain reads
    if (m_pOptimizerCheckBox->isChecked())
        m_pPostProcessingDock->ActivateAllOptimizers();
    else
        m_pPostProcessingDock->DeactivateAllOptimizers();
}

void HDRBatchWindow::prepare()
{
    // Kept so that rawDevelopmentClosed can put the dock's saved text back once the RAW options
    // window closes.
    if (const HDRInfoDockWidget* dock = InfoDock()) m_strSavedInfoText = dock->m_sSavedText;
    if (m_pRawOptionsWindow) m_pRawOptionsWindow->show();
}

void HDRBatchWindow::rawDevelopmentClosed()
{
    // A RAW window closed while this window is hidden changes nothing here.
    if (!isVisible()) return;
    if (HDRInfoDockWidget* dock = InfoDock()) {
        dock->m_sSavedText = m_strSavedInfoText;
        dock->hide();
    }
    const MainWindowServices* main = MainWindowServices::instance();
    // The info button follows the main window's info action; when the two already agree the window
    // is neither changed nor re-centred.
    if (!main || !infoButton()) return;
    const bool checked = main->isInfoActionChecked();
    if (infoButton()->isChecked() == checked) return;
    infoButton()->setChecked(checked);
    infoText()->setVisible(checked);
    CenterOnMainWindow(this, true);
}

void HDRBatchWindow::cancelClicked() { close(); }

// ---- Reset ----------------------------------------------------------------------------------------------

void HDRBatchWindow::defaultClicked()
{
    m_pSourceLineEdit->setText(QString());
    const OptionsWindowServices* options = Options();
    // Without an options service the recursive box is unchecked.
    m_pRecursiveCheckBox->setChecked(options && options->batchRecursive());
    m_pTargetLineEdit->setText(QString());
    m_pFormatComboBox->setCurrentIndex(LoadFormatIndex());

    // The entry of the tile applied to the main window, else the first.
    int preset = 0;
    // The first applied tile wins; when none is applied, or no presets dock exists, row 0 is
    // chosen, and an empty combo box is not touched.
    for (int i = 0; m_pPresetsDock && i < m_pPresetComboBox->count(); ++i) {
        const HDRPresetGroupBox* tile = m_pPresetsDock->GetPresetBox(m_pPresetComboBox->itemData(i).toInt());
        if (tile && tile->m_bApplied) {
            preset = i;
            break;
        }
    }
    if (m_pPresetComboBox->count() > 0) m_pPresetComboBox->setCurrentIndex(preset);

    m_pPanoramaCheckBox->setChecked(false);
    m_pStatusLabel->setText(tr("Bitte gültigen Quell & Zielordner wählen..."));
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    BatchSharedState::HideHoverPreview();
    ShowProcessingGroup();
    // Only the pending-start flag is guarded; clearing it means a reset cancels a start that was
    // waiting for the previews.
    const QMutexLocker<QRecursiveMutex> lock(&m_Mutex);   // GUI thread: a slot of the window
    m_bStartRequested = false;
}

// ---- Show and leave -------------------------------------------------------------------------------------

void HDRBatchWindow::DoShowBatchWindowActions()
{
    if (MP_UI_GetLogOutput() != 0) {
        LogPrintf("%s\n", QByteArray(62, '-').constData());
        LogPrintf("HDRBatchWindow::DoShowBatchWindowActions()\n");
    }
    WaitForPreviewJob();   // the engine settings below are what a preview reads
    // The batch mode flag also tells DoLeaveBatchWindowActions whether a restore is still due.
    MP_UI_SetBatchMode(1);
    MainWindowServices* main = MainWindowServices::instance();
    if (main) main->postProcessingIfIdle();

    if (m_pPostProcessingDock) {
        // The dock's structure type, the log output and the tonemapping multiple mode are saved
        // here and switched off; DoLeaveBatchWindowActions sets them back.
        m_iStructureType = m_pPostProcessingDock->StructureType();
        m_pPostProcessingDock->UpdateStructureButtons(0);
    }
    m_iLogOutput = MP_UI_GetLogOutput();
    MP_UI_SetLogOutput(0);
    m_iTonemappingMultipleMode = MP_UI_GetTonemappingMultipleMode();
    MP_UI_SetTonemappingMultipleMode(0);
    if (m_pPostProcessingDock) {
        // The dock's optimizer state is stored before the optimizer box's current state is applied
        // to it, and RestoreOptimizerState undoes that on leave.
        m_pPostProcessingDock->StoreOptimizerState();
        optimizerModeClicked();
    }

    if (main) {
        // The main window expands the #STYLE_ tokens into the current theme's colours.
        setStyleSheet(main->getStyleSheet(QStringLiteral(".QScrollArea { background-color: #STYLE_BACKGROUND; }")));
        if (QLabel* hover = BatchSharedState::HoverPreviewLabel())
            hover->setStyleSheet(main->getStyleSheet(
                QStringLiteral(".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }")));
    }

    if (HDRInfoDockWidget* dock = InfoDock()) {
        // The dock's current text is kept and given back in done.
        dock->m_sSavedText = dock->text();
        dock->setText(m_iBrowserMode != 0 ? tr("HDRBatchWindowBrowser Infotext zalmo") : tr("HDRBatchWindow Infotext zalmo"));
    }

    // Every tile whose preset loaded, in the dock's order; the entry's data is the tile's place in the dock.
    m_pPresetComboBox->clear();
    // Tiles whose preset failed to load get no entry, so rows and dock places can differ.
    for (int i = 0; m_pPresetsDock && i < m_pPresetsDock->GetPresetCount(); ++i) {
        const HDRPresetGroupBox* tile = m_pPresetsDock->GetPresetBox(i);
        if (tile && !tile->m_bLoadFailed) m_pPresetComboBox->addItem(tile->title(), i);
    }

    // Runs after the preset list is filled, so it can select the applied tile.
    defaultClicked();

    QString start;
    const OptionsWindowServices* options = Options();
    // Only the browser with auto-load starts at a folder of its own: the last dialog folder, or
    // folder setting 2 whenever folder setting 1 is set.
    if (options && options->batchAutoLoad() && m_iBrowserMode != 0) {
        start = GetLastDialogPath(kLastDialogPathKey);
        if (!options->GetFolderSetting1().isEmpty()) start = options->GetFolderSetting2();
    }
    // A path handed in by SetSourcePath beats both and is used for this show only.
    if (!m_strHandedInSourcePath.isEmpty()) {
        start = m_strHandedInSourcePath;
        m_strHandedInSourcePath.clear();
    }
    // With no start folder the field stays empty as defaultClicked left it.
    if (!start.isEmpty()) m_pSourceLineEdit->setText(start);

    m_ChosenSeries.clear();
    // The engine's panorama mode is saved and turned off, and the box unchecked, so each show
    // starts without panorama; leaving restores the saved mode.
    m_iPanoramaMode = MP_UI_GetPanoramaMode();
    m_pPanoramaCheckBox->setChecked(false);
    MP_UI_SetPanoramaMode(0);
    // Filled last, for the fusion mode set before the show.
    FillFormatComboBox();
    ShowProcessingGroup();
}

void HDRBatchWindow::DoLeaveBatchWindowActions()
{
    // Batch mode is off after the first pass: the close event and the rejection that follows it restore once.
    if (MP_UI_GetBatchMode() == 0) return;
    WaitForPreviewJob();   // the engine settings below are what a preview reads
    MP_UI_SetLogOutput(m_iLogOutput);
    MP_UI_SetPanoramaMode(m_iPanoramaMode);
    if (m_pPostProcessingDock) m_pPostProcessingDock->UpdateStructureButtons(m_iStructureType);
    MP_UI_SetTonemappingMultipleMode(m_iTonemappingMultipleMode);
    if (m_pPostProcessingDock) m_pPostProcessingDock->RestoreOptimizerState();
    MP_UI_SetBatchMode(0);
    // Frees the main window's textures once the batch mode is off.
    if (MainWindowServices* main = MainWindowServices::instance()) main->FreeAllTextures();
}

void HDRBatchWindow::done(int r)
{
    // done does not restore the engine settings; closeEvent and reject call
    // DoLeaveBatchWindowActions for that.
    if (HDRInfoDockWidget* dock = InfoDock()) dock->setText(dock->m_sSavedText);
    defaultClicked();
    MP_UI_SetAnimCount(0);
    HDRInfoDialog::done(r);
}

void HDRBatchWindow::showEvent(QShowEvent* event)
{
    // The engine and docks are prepared before the base class shows the dialog.
    DoShowBatchWindowActions();
    HDRInfoDialog::showEvent(event);
}

void HDRBatchWindow::closeEvent(QCloseEvent* event)
{
    DoLeaveBatchWindowActions();
    HDRInfoDialog::closeEvent(event);
}

void HDRBatchWindow::reject()
{
    DoLeaveBatchWindowActions();
    HDRInfoDialog::reject();
}
