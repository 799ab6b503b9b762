// What saving the result, the send-to targets and the exports ask of the main window: the docks' point of
// interest, optimizer trends and dynamics slider, the family combo box and the hand-over values. Each answers
// the seam's fallback while its dock or widget is missing. Also the modal run of the history browser.

#include "hdr_main_window.h"
#include "work_dock_interfaces.h"

#include "common/message_answer_hook.h"
#include "foundation/gui/combo_box.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "project/history/history_view.h"
#include "project/project_controller.h"

bool HDRMainWindow::isExampleProject() const
{
    // The controller opens and closes example projects, so its flag is the one that is current.
    return m_pProjectController && m_pProjectController->isExampleProject();
}

bool HDRMainWindow::isExposureDockVisible() const
{
    // The same test the window's own result images use, so a save writes the image the user sees.
    return isExposureDockShown();
}

void HDRMainWindow::SaveOptimizerTrends()
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->SaveOptimizerTrends();
}

void HDRMainWindow::DisablePointOfInterest(bool recalculate)
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->DisablePointOfInterest(recalculate);
}

void HDRMainWindow::EnablePointOfInterest(bool recalculate)
{
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->EnablePointOfInterest(recalculate);
}

bool HDRMainWindow::isPointOfInterestChecked() const
{
    return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsPointOfInterestOn();
}

bool HDRMainWindow::isPoiOnSaveRemoveChecked() const
{
    return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsPointOfInterestRemovedOnSave();
}

float HDRMainWindow::hdrDynamicsValueRel() const
{
    const IHdrOperatorDock* dock = hdrOperatorDock();
    return dock ? dock->DynamicsValueRel() : -1.0f;
}

void HDRMainWindow::setHdrDynamicsValueRel(float value)
{
    if (IHdrOperatorDock* dock = hdrOperatorDock()) dock->SetDynamicsValueRel(value);
}

int HDRMainWindow::familyComboCurrentIndex() const
{
    return selectedOndrelComboBox ? selectedOndrelComboBox->currentIndex() : -1;
}

int HDRMainWindow::familyComboCount() const { return selectedOndrelComboBox ? selectedOndrelComboBox->count() : 0; }

QString HDRMainWindow::familyComboItemText(int index) const
{
    return selectedOndrelComboBox ? selectedOndrelComboBox->itemText(index) : QString();
}

QString HDRMainWindow::exportPath() const
{
    return m_pProjectController ? m_pProjectController->exportPath() : QString();
}

QString HDRMainWindow::exportImage() const
{
    return m_pProjectController ? m_pProjectController->exportImage() : QString();
}

QString HDRMainWindow::execHistoryView()
{
    if (!m_pHistoryView) return QString();
    MessageAnswerHook::exec(m_pHistoryView);
    return m_pHistoryView->getSelectedPath();
}
