// The main window's share of saving the result, the send-to targets, the family products and the series
// and web exports: each slot forwards to the saver or export that does the work.

#include "hdr_main_window.h"

#include "crop/crop_window.h"
#include "export/exposure_series_export.h"
#include "export/web_animation.h"
#include "exposure_series.h"
#include "post_processing.h"
#include "common/runtime_state.h"

// Searches for installed family products first, then hands the saver a pointer to the window's own
// member, so the saver works on the list found here for as long as the window lives.
void HDRMainWindow::findInstalledFamilyProducts()
{
    m_FamilyProducts.findInstalledFamilyProducts();
    m_ResultSaver.setFamilyProducts(&m_FamilyProducts);
}

// Returns the stored selection as an index into the names found by findInstalledFamilyProducts, so
// that search has to run first.
int HDRMainWindow::loadSelectedExternal() const
{
    return CFamilyProducts::loadSelectedExternal(m_FamilyProducts.names());
}

// Stores the chosen name through CFamilyProducts directly rather than through the member instance.
void HDRMainWindow::saveSelectedExternal(const QString& name) { CFamilyProducts::saveSelectedExternal(name); }

void HDRMainWindow::SelectedOndrelComboBoxChanged(int index) { m_FamilyProducts.SelectedOndrelComboBoxChanged(index); }

// Picks the preview buffer and its size in preview mode, the full image and its size otherwise.
// width and height are written only when a buffer is returned, so on nullptr they keep what the
// caller put there; both must point at valid ints.
unsigned short* HDRMainWindow::getSeriesResultBuffer(int* width, int* height)
{
    if (!m_pExposureSeries) return nullptr;
    const bool preview = RuntimeState::IsPreviewMode();
    unsigned short* buffer = preview ? m_pExposureSeries->m_pPreview : m_pExposureSeries->m_pImage;
    if (!buffer) return nullptr;
    *width = preview ? m_pExposureSeries->m_iPreviewWidth : m_pExposureSeries->m_iWidth;
    *height = preview ? m_pExposureSeries->m_iPreviewHeight : m_pExposureSeries->m_iHeight;
    return buffer;
}

unsigned short* HDRMainWindow::getChainResultBuffer()
{
    // The buffer comes from a static of CPostProcessing, handed out only while this window has a
    // post-processing object.
    return m_pPostProcessing ? CPostProcessing::GetResultBuffer() : nullptr;
}

bool HDRMainWindow::saveResultImage(QString FilePath, bool bSendTo)
{
    return m_ResultSaver.saveResultImage(FilePath, bSendTo);
}

// The parameterless overload leaves path and handling to the saver; the other passes the saver's
// result back.
void HDRMainWindow::saveResultImage() { m_ResultSaver.saveResultImage(); }

bool HDRMainWindow::saveResultImageAndSendTo(QString ExternalEditor, bool useOriginalPath, QString format)
{
    return m_ResultSaver.saveResultImageAndSendTo(ExternalEditor, useOriginalPath, format);
}

void HDRMainWindow::openInExternalEditor(QString program, QStringList arguments)
{
    CResultSaver::openInExternalEditor(program, arguments);
}

void HDRMainWindow::sendResultImageTo() { m_ResultSaver.sendResultImageTo(); }
void HDRMainWindow::sendResultImageToAction() { m_ResultSaver.sendResultImageToAction(); }
// Twelve numbered slots, one per send-to target, each passing its one-based number: the fifth slot
// passes 5. A new target needs a slot here and one in the action set below.
void HDRMainWindow::sendResultImageToNo1() { m_ResultSaver.sendResultImageToNo(1); }
void HDRMainWindow::sendResultImageToNo2() { m_ResultSaver.sendResultImageToNo(2); }
void HDRMainWindow::sendResultImageToNo3() { m_ResultSaver.sendResultImageToNo(3); }
void HDRMainWindow::sendResultImageToNo4() { m_ResultSaver.sendResultImageToNo(4); }
void HDRMainWindow::sendResultImageToNo5() { m_ResultSaver.sendResultImageToNo(5); }
void HDRMainWindow::sendResultImageToNo6() { m_ResultSaver.sendResultImageToNo(6); }
void HDRMainWindow::sendResultImageToNo7() { m_ResultSaver.sendResultImageToNo(7); }
void HDRMainWindow::sendResultImageToNo8() { m_ResultSaver.sendResultImageToNo(8); }
void HDRMainWindow::sendResultImageToNo9() { m_ResultSaver.sendResultImageToNo(9); }
void HDRMainWindow::sendResultImageToNo10() { m_ResultSaver.sendResultImageToNo(10); }
void HDRMainWindow::sendResultImageToNo11() { m_ResultSaver.sendResultImageToNo(11); }
void HDRMainWindow::sendResultImageToNo12() { m_ResultSaver.sendResultImageToNo(12); }
// The action set repeats the numbers 1 to 12 for the saver's action entry point.
void HDRMainWindow::sendResultImageToNo1Action() { m_ResultSaver.sendResultImageToNoAction(1); }
void HDRMainWindow::sendResultImageToNo2Action() { m_ResultSaver.sendResultImageToNoAction(2); }
void HDRMainWindow::sendResultImageToNo3Action() { m_ResultSaver.sendResultImageToNoAction(3); }
void HDRMainWindow::sendResultImageToNo4Action() { m_ResultSaver.sendResultImageToNoAction(4); }
void HDRMainWindow::sendResultImageToNo5Action() { m_ResultSaver.sendResultImageToNoAction(5); }
void HDRMainWindow::sendResultImageToNo6Action() { m_ResultSaver.sendResultImageToNoAction(6); }
void HDRMainWindow::sendResultImageToNo7Action() { m_ResultSaver.sendResultImageToNoAction(7); }
void HDRMainWindow::sendResultImageToNo8Action() { m_ResultSaver.sendResultImageToNoAction(8); }
void HDRMainWindow::sendResultImageToNo9Action() { m_ResultSaver.sendResultImageToNoAction(9); }
void HDRMainWindow::sendResultImageToNo10Action() { m_ResultSaver.sendResultImageToNoAction(10); }
void HDRMainWindow::sendResultImageToNo11Action() { m_ResultSaver.sendResultImageToNoAction(11); }
void HDRMainWindow::sendResultImageToNo12Action() { m_ResultSaver.sendResultImageToNoAction(12); }
void HDRMainWindow::sendResultImageToOndrel() { m_ResultSaver.sendResultImageToOndrel(); }
void HDRMainWindow::sendResultImageToImportApplication() { m_ResultSaver.sendResultImageToImportApplication(); }
// Runs exactly what sendResultImageToImportApplication runs.
void HDRMainWindow::exportToImportApplication() { sendResultImageToImportApplication(); }

// The parameterless slots pass an empty path on to CExposureSeriesExport.
void HDRMainWindow::exportExposureSeries() { exportExposureSeries(QString()); }
void HDRMainWindow::exportExposureSeries(QString FilePath) { CExposureSeriesExport::exportExposureSeries(FilePath); }
void HDRMainWindow::createExposureSeries() { createExposureSeries(QString()); }
void HDRMainWindow::createExposureSeries(QString FilePath) { CExposureSeriesExport::createExposureSeries(FilePath); }

void HDRMainWindow::exportWebAnimation(const SAnimationExport& request) { CWebAnimation::exportWebAnimation(request); }
