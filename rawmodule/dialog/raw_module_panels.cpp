// The panels of the RAW adjustment window as far as the dialog itself needs them: their construction, the
// members the dialog calls and the signals it connects. Each call the dialog makes is logged, so a run of
// the window can be followed in the log.

#include "raw_module.h"
#include "raw_module_exposure_series.h"
#include "raw_module_histogramm.h"
#include "raw_module_lower_controls.h"
#include "raw_module_options.h"
#include "raw_module_selector.h"
#include "raw_module_top_controls.h"

#include "common/log.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "model/exposure_series.h"
#include "rawmodule/values/raw_value_descs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// ---- Exposure strip ----

CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget* parent) : QWidget(parent) { hide(); }
void CRawModuleExposureSeries::Fill() { LogPrintf("CRawModuleExposureSeries::Fill()\n"); }
void CRawModuleExposureSeries::Clear() { LogPrintf("CRawModuleExposureSeries::Clear()\n"); }
int CRawModuleExposureSeries::GetSelectedIndex() const { return -1; }
// Without thumbnails to choose from, the large preview develops the series' first image.
int CRawModuleExposureSeries::SelectedExposureIndex() const
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    return series && series->Count() > 0 ? 0 : -1;
}
void CRawModuleExposureSeries::UpdateThumbnails(bool, const SRawModuleData&) {}

// ---- Options ----

CRawModuleOptions::CRawModuleOptions(QWidget* parent) : QWidget(parent) {}
void CRawModuleOptions::UpdateOptions() {}

// ---- Top controls ----

CRawModuleTopControls::CRawModuleTopControls(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pHistogram = new CRawModuleHistogramm(QSize(316, 126), this);
    layout->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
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

