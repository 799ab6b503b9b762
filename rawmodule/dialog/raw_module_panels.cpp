// The panels of the RAW adjustment window as far as the dialog itself needs them: their construction, the
// members the dialog calls and the signals it connects. Each call the dialog makes is logged, so a run of
// the window can be followed in the log.

#include "raw_module.h"
#include "raw_module_exposure_series.h"
#include "raw_module_histogramm.h"
#include "raw_module_image.h"
#include "raw_module_lower_controls.h"
#include "raw_module_options.h"
#include "raw_module_selector.h"
#include "raw_module_top_controls.h"

#include "common/log.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// ---- Histogram ----

CRawModuleHistogramm::CRawModuleHistogramm(QWidget* parent) : QWidget(parent) {}
void CRawModuleHistogramm::Clear() { LogPrintf("CRawModuleHistogramm::Clear()\n"); }
void CRawModuleHistogramm::Update() {}

// ---- Exposure strip ----

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QWidget(parent) { hide(); }
void CRawModuleExposureSeries::Fill() { LogPrintf("CRawModuleExposureSeries::Fill()\n"); }
void CRawModuleExposureSeries::Clear() { LogPrintf("CRawModuleExposureSeries::Clear()\n"); }
int CRawModuleExposureSeries::GetSelectedIndex() const { return -1; }
int CRawModuleExposureSeries::SelectedExposureIndex() const { return -1; }
void CRawModuleExposureSeries::UpdateThumbnails(bool, const SRawModuleData&) {}

// ---- Options ----

CRawModuleOptions::CRawModuleOptions(QWidget* parent) : QWidget(parent) {}
void CRawModuleOptions::UpdateOptions() {}

// ---- Top controls ----

CRawModuleTopControls::CRawModuleTopControls(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pHistogram = new CRawModuleHistogramm(this);
    layout->addWidget(m_pHistogram);
}

void CRawModuleTopControls::OnSetMouseColor(bool, QColor) {}

// ---- Selector ----

CRawModuleSelector::CRawModuleSelector(QWidget* parent) : QWidget(parent) {}
void CRawModuleSelector::SelectAll() { LogPrintf("CRawModuleSelector::SelectAll()\n"); }
void CRawModuleSelector::UpdateMarks() {}

// ---- Lower controls ----

CRawModuleLowerControls::CRawModuleLowerControls(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pApplyButton = new GUI::CPushButton(tr("Anwenden"), this, false);
    m_pApplyButton->setObjectName("raw_apply_button");
    // Nothing to apply until an update pass has compared the values with the defaults.
    m_pApplyButton->setEnabled(false);
    m_pCloseButton = new GUI::CPushButton(tr("Schließen"), this, false);
    m_pCloseButton->setObjectName("raw_close_button");
    layout->addWidget(m_pApplyButton);
    layout->addWidget(m_pCloseButton);
    if (CRawModule* dialog = CRawModule::Instance()) {
        connect(m_pApplyButton, &QPushButton::clicked, dialog, &CRawModule::OnFinish);
        connect(m_pCloseButton, &QPushButton::clicked, dialog, &CRawModule::OnClose);
    }
}

// ---- Preview image (the parts beyond the calculation cycle) ----

CRawModuleImage::CRawModuleImage(QObject* owner, QWidget* parent) : CRawModuleLabel(owner, false, parent) {}

void CRawModuleImage::Reset()
{
    LogPrintf("CRawModuleImage::Reset()\n");
    ClearImages();
    ResetCalculationState();
}

void CRawModuleImage::ClearImages() { ClearLabelPixmap(this); }

Helper::CGrowingBuffer<ushort>* CRawModuleImage::GetResultBuffer() { return &RawModuleLargeResultBuffer(); }

void CRawModuleImage::OnImageShown(const Helper::SImageView&) {}

void CRawModuleImage::RequestUpdate(bool recalculate, int exposureIndex, const SRawModuleData& values)
{
    if (recalculate) {
        BeginPendingRequest();
    } else if (m_bPending) {
        StartCalculation(exposureIndex, values);
        ReportMouseColor();
        return;
    } else {
        update();
    }
    if (m_bPending)
        StartCalculation(exposureIndex, values);
    else
        ApplyPickCursor();
    ReportMouseColor();
}

void CRawModuleImage::OnZoomIn() { LogPrintf("CRawModuleImage::OnZoomIn()\n"); }
void CRawModuleImage::OnZoomOut() { LogPrintf("CRawModuleImage::OnZoomOut()\n"); }
void CRawModuleImage::OnResetZoom() {}
void CRawModuleImage::OnPickColor(bool) {}
void CRawModuleImage::OnPickRotate(bool) {}
void CRawModuleImage::OnAbort() {}
void CRawModuleImage::ApplyPickCursor() {}
void CRawModuleImage::ReportMouseColor() {}
