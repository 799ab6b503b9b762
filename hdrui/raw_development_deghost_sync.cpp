// The de-ghost settings exist twice, in the HDR operator dock and in the RAW loading options window; each side
// copies the other's six controls after its own changes. The project file stores the dock's copy, rawdev.ini
// the window's.

#include "hdr_operator_dock.h"
#include "raw_development_window.h"

#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>

// Plain setters: the window's own slots only apply the rule of the method box, which comes here anyway.
void HDRRAWDevelopmentWindow::SyncDeGhostOptions()
{
    const HDROperatorDockWidget* dock = HDROperatorDockWidget::Instance();
    if (!dock)
        return;
    m_pDeGhostGroupBox->setChecked(dock->m_pDeGhostGroupBox->isChecked());
    m_pDeGhostLocalCheckBox->setChecked(dock->m_pDeGhostLocalCheckBox->isChecked());
    m_pDeGhostLocalComboBox->setCurrentIndex(dock->m_pDeGhostLocalComboBox->currentIndex());
    UpdateDeGhostLocalState();
    m_pDeGhostBlendSlider->SetValueRel(dock->m_pDeGhostBlendSlider->GetValueRel());
    m_pDeGhostSlider->SetValueRel(dock->m_pDeGhostSlider->GetValueRel());
    m_pDeGhostPanoramaCheckBox->setChecked(dock->m_pDeGhostPanoramaCheckBox->isChecked());
}

// The dock's de-ghost slots ask for a recalculation and copy back into the window; a copy from the window
// must do neither, so the controls are quiet meanwhile. Setting the group's state emits no clicked(), which
// is what the dock listens to.
void HDROperatorDockWidget::SyncDeGhostControls()
{
    const HDRRAWDevelopmentWindow* window = HDRRAWDevelopmentWindow::Instance();
    if (!window)
        return;
    const QSignalBlocker quietLocal(m_pDeGhostLocalCheckBox);
    const QSignalBlocker quietMethod(m_pDeGhostLocalComboBox);
    const QSignalBlocker quietBlend(m_pDeGhostBlendSlider);
    const QSignalBlocker quietSharpness(m_pDeGhostSlider);
    const QSignalBlocker quietPanorama(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostGroupBox->setChecked(window->m_pDeGhostGroupBox->isChecked());
    m_pDeGhostLocalCheckBox->setChecked(window->m_pDeGhostLocalCheckBox->isChecked());
    m_pDeGhostLocalComboBox->setCurrentIndex(window->m_pDeGhostLocalComboBox->currentIndex());
    UpdateDeGhostLocalState();
    m_pDeGhostBlendSlider->SetValueRel(window->m_pDeGhostBlendSlider->GetValueRel());
    m_pDeGhostSlider->SetValueRel(window->m_pDeGhostSlider->GetValueRel());
    m_pDeGhostPanoramaCheckBox->setChecked(window->m_pDeGhostPanoramaCheckBox->isChecked());
}
