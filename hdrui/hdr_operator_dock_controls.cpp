// The HDR operator dock's de-ghost, depth-map, dynamics and export controls.
//
// The de-ghost settings exist twice: here and in the RAW loading options window. Every de-ghost slot first
// hands the dock's six controls to the window, so both copies stay equal, then asks the main window to run
// the de-ghosting again or to recalculate. The dynamics buttons search the compression that suits the mean
// luminance of the current result; the export buttons send the result back to the application the image
// came from.

#include "hdr_operator_dock.h"

#include "common/main_window_services.h"
#include "common/options_window_services.h"
#include "common/raw_load_options.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"
#include "engine/core/mp_math.h"
#include "engine/core/mp_state.h"
#include "engine/operators/tonal/statistics.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "model/exposure_series.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The most recalculations one optimisation runs, and the change of the mean luminance below which the
// compression has settled.
constexpr int kMaxOptimisationPasses = 10;
constexpr float kSettledLuminance = 0.01f;

// A question with "Ja" and "Nein", "Nein" the default; true for "Ja".
bool AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, HDROperatorDockWidget::tr("Ja"),
                      HDROperatorDockWidget::tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isDefaultButtonClicked();
}

// Confirmation questions are asked unless the user switched them off in the options.
bool SecurityQueriesEnabled()
{
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    return !options || options->securityQueriesEnabled();
}

}  // namespace

void HDROperatorDockWidget::SyncDeGhostWindow()
{
    if (RawLoadOptionsProvider* window = RawLoadOptionsProvider::instance())
        window->SyncDeGhostOptions();
}

void HDROperatorDockWidget::RequestDeGhosting()
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->recalcOperatorPreview(true);
}

void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    SyncDeGhostWindow();
    UpdateDeGhostLocalState();
    if (!m_pDeGhostGroupBox->isVisible())
        return;

    MainWindowServices* main = MainWindowServices::instance();
    const bool switchedOn = m_pDeGhostGroupBox->isChecked();
    // Both directions discard the weights the series holds now.
    const bool confirmed =
        !SecurityQueriesEnabled() ||
        (switchedOn ? AskYesNo(this, tr("automatische Geisterbildkorrektur aktivieren?"),
                               tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische "
                                  "Geisterbildkorrektur aktiviert werden?"))
                    : AskYesNo(this, tr("automatische Geisterbildkorrektur deaktivieren?"),
                               tr("Sollen die aktuellen Gewichte wirklich gelöscht und die "
                                  "Geisterbildkorrektur deaktiviert werden?")));
    if (!confirmed) {
        m_pDeGhostGroupBox->setChecked(!switchedOn);
        UpdateDeGhostLocalState();
        // The window took the state the user then declined; it must not keep it.
        SyncDeGhostWindow();
        return;
    }
    if (!main)
        return;
    if (switchedOn)
        main->recalcOperatorPreview(true);
    else
        main->applyOperatorChange(true);
}

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    SyncDeGhostWindow();
    // Only the check box counts here, not the group (as the window's own check box does).
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked());
    RequestDeGhosting();
}

void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int)
{
    SyncDeGhostWindow();
    RequestDeGhosting();
}

void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked()
{
    SyncDeGhostWindow();
    RequestDeGhosting();
}

void HDROperatorDockWidget::deGhostSliderValueChanged()
{
    SyncDeGhostWindow();
    RequestDeGhosting();
}

void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    SyncDeGhostWindow();
    // The intensity only weighs the maps the de-ghosting made: a recalculation suffices.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->operatorUpdatedIfLoaded();
}

void HDROperatorDockWidget::depthmapSmoothSliderValueChanged() { emit operatorUpdatedForced(); }

void HDROperatorDockWidget::depthmapErodeSliderValueChanged() { emit operatorUpdatedForced(); }

void HDROperatorDockWidget::depthmapInvertButtonClicked() { emit operatorUpdatedForced(); }

void HDROperatorDockWidget::depthmapSaveButtonClicked()
{
    if (MainWindowServices* main = MainWindowServices::instance())
        main->saveDepthMapImage();
}

void HDROperatorDockWidget::ResetDepthMap()
{
    m_pDepthmapSmoothSlider->ResetToDefault();
    m_pDepthmapErodeSlider->ResetToDefault();
    const QSignalBlocker quiet(m_pDepthmapInvertButton);
    m_pDepthmapInvertButton->setChecked(false);
}

void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    UpdateSigmoidCurve();
    emit operatorUpdatedForced();
}

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    CountUse(QStringLiteral("m_iHDRDynamicHighUsed"));
    OptimizeDynamics(6.0f);
}

void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    CountUse(QStringLiteral("m_iHDRDynamicOptimalUsed"));
    OptimizeDynamics(2.2f);
}

void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    CountUse(QStringLiteral("m_iHDRDynamicCompressedUsed"));
    OptimizeDynamics(0.5f);
}

void HDROperatorDockWidget::CountUse(const QString& counter)
{
    if (StatisticsServices* statistics = StatisticsServices::instance())
        statistics->Add(counter, 1);
}

void HDROperatorDockWidget::OptimizeDynamics(float power)
{
    // Every pass recalculates, and the progress window pumps events: a second click must not start a second
    // loop inside the first.
    if (m_bOptimizingDynamics)
        return;
    m_bOptimizingDynamics = true;

    MainWindowServices* main = MainWindowServices::instance();
    if (main)
        main->saveZoomState();

    bool previewToggled = false;
    if (!RuntimeState::IsPreviewMode() &&
        AskYesNo(this, tr("HDR-Dynamik Optimierung"),
                 tr("Es wird empfohlen die HDR-Dynamik Optimierung im Vorschau-Modus durchzuführen. Soll dieser "
                    "zwischenzeitlich aktiviert werden?"))) {
        if (main)
            main->togglePreviewModeButton();
        previewToggled = true;
    }

    // Outside real-time mode a recalculation request only enables the refresh button, and each pass would
    // measure the result the previous pass left. The mode is on for the loop and as before afterwards.
    const bool realTime = RuntimeState::IsRealTimeMode();
    RuntimeState::SetRealTimeMode(true);
    float previousMean = -1.0f;
    for (int pass = 0; pass < kMaxOptimisationPasses; ++pass) {
        int width = 0, height = 0;
        const unsigned short* result = main ? main->getResultImage(&width, &height) : nullptr;
        if (!result || width <= 0 || height <= 0)
            break;   // nothing to measure: the compression stays as it is
        const float mean = MP_UI_GetAverageLuminanceFull(float(width), float(height), result);
        if (!std::isfinite(mean))
            break;
        // A bright result gets a low compression; the power decides how low.
        m_pSigmoidSlider->SetValueRel(std::pow(1.0f - mean, power));
        UpdateSigmoidCurve();
        emit operatorUpdatedForced();
        if (std::fabs(previousMean - mean) <= kSettledLuminance)
            break;
        previousMean = mean;
    }
    RuntimeState::SetRealTimeMode(realTime);

    if (previewToggled && main)
        main->togglePreviewModeButton();
    if (main)
        main->restoreZoomState();
    m_bOptimizingDynamics = false;
}

void HDROperatorDockWidget::UpdateDynamicsLabel()
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series)
        return;
    const MainWindowServices* main = MainWindowServices::instance();
    // The preview is a scaled copy: its dynamic range would not be the image's.
    if (RuntimeState::IsPreviewMode() && main && main->isPreviewModeButtonVisible()) {
        m_pDynamicsLabel->setText(tr("Dynamik: nur im Vollbild-Modus"));
        return;
    }
    const float range = series->GetDynamicRange();
    m_pDynamicsLabel->setText(tr("Dynamik:") + QString::asprintf(" %.0lf:1 ", double(range)) + QStringLiteral("(") +
                              QString::asprintf("%5.2f", double(MP_log2(range + 1.0f))) + QStringLiteral(" EV)"));
}

void HDROperatorDockWidget::SetImportApplication(const QString& application, const QString& pluginType)
{
    m_pExportLRButton->setVisible(application == QLatin1String("Lightroom"));
    m_pExportPSButton->setVisible(application == QLatin1String("Photoshop"));
    m_pExportPSEButton->setVisible(application == QLatin1String("Photoshop Elements"));
    m_pExportCancelButton->setVisible(pluginType == QLatin1String("FILTER"));
    // The dock is only as high as its preset group: it grows by the buttons shown, so they do not push the
    // presets out of sight.
    int height = kDockHeight;
    for (const QPushButton* button : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton})
        if (!button->isHidden())
            height += button->maximumHeight() + ContentLayout()->spacing();
    setFixedHeight(height);
}

void HDROperatorDockWidget::exportLRButtonClicked() { ExportToImportApplication(); }

void HDROperatorDockWidget::exportPSButtonClicked() { ExportToImportApplication(); }

void HDROperatorDockWidget::exportPSEButtonClicked() { ExportToImportApplication(); }

void HDROperatorDockWidget::ExportToImportApplication()
{
    // The main window knows which application the image came from and sends the result to that one.
    if (MainWindowServices* main = MainWindowServices::instance())
        main->exportToImportApplication();
}

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    // The host waits for the program to end and keeps its image; there is nothing to save.
    MP_UI_SetSavePrompt(0);
    if (MainWindowServices* main = MainWindowServices::instance())
        main->exitApplication();
}
