// The main window's central image view and crop window: their construction steps and the services other
// windows reach them through.

#include "hdr_main_window.h"

#include "common/log.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "project/result_writer.h"
#include "views/crop/crop_window.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"

#include <QAction>
#include <QIcon>
#include <QPushButton>
#include <QToolBar>

// Builds the central image view, hidden together with its tool bar until something shows them.
void HDRMainWindow::createImagePreview()
{
    // The tool bar and the frame colour action belong to the window's tool bar and action steps; the view
    // only needs them to exist, so a window built without those steps makes its own.
    if (!toolBarImage) {
        toolBarImage = new QToolBar(this);
        toolBarImage->setObjectName(QStringLiteral("toolBarImage"));
        toolBarImage->setOrientation(Qt::Horizontal);
        toolBarImage->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolBarImage->setIconSize(QSize(38, 38));
        // With its toggle action disabled, the tool bar cannot be hidden from the window's tool
        // bar menu.
        toolBarImage->toggleViewAction()->setEnabled(false);
        toolBarImage->setWindowTitle(tr("Bildfunktionen"));
        toolBarImage->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    }
    if (!frameColorAct) {
        frameColorAct = new QAction(QIcon::fromTheme(QStringLiteral("FrameColor")), QString(), this);
        frameColorAct->setCheckable(true);
        frameColorAct->setChecked(true);
        frameColorAct->setEnabled(false);
    }

    // The view receives the tool bar so its controls can be placed there.
    m_pImagePreview = new HDRImagePreview(this, toolBarImage);
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->hide();
    toolBarImage->hide();
    // The window's slots of the same names handle what the view's controls ask for.
    for (const char* name : {"showLimitsClicked()", "showHeatmapClicked()", "geometryClicked()", "alignScrollClicked()",
                             "alignRotateClicked()", "alignZoomClicked()", "alignDetailClicked()", "alignMikroClicked()"})
        connectByName(m_pImagePreview, (QByteArray("2") + name).constData(), name);
    // In the loop above, the "2" prefix marks each name as a signal, as Qt's SIGNAL macro does.
    // Frame colour toggles reach the view directly; when the action is made here, it starts
    // checked and disabled.
    connect(frameColorAct, &QAction::toggled, m_pImagePreview, &HDRImagePreview::updateFrameColor);
}

void HDRMainWindow::createCropWindow()
{
    // Built hidden; showCropWindow is the only way shown here that opens it.
    m_pCropWindow = new CCropWindow(this);
    m_pCropWindow->setObjectName(QStringLiteral("crop_window"));
    m_pCropWindow->hide();
}

// This and the forwarders below may be called before the view exists: each does nothing, or
// returns an empty size, null or false, while m_pImagePreview is null.
void HDRMainWindow::setPreviewRefreshEnabled(bool enabled)
{
    if (m_pImagePreview) m_pImagePreview->setRefreshEnabled(enabled);
}

void HDRMainWindow::setPreviewRefreshLock(bool lock)
{
    if (m_pImagePreview) m_pImagePreview->setRefreshLock(lock);
}

QSize HDRMainWindow::previewViewingArea() const
{
    return m_pImagePreview ? m_pImagePreview->viewingArea() : QSize();
}

void HDRMainWindow::setSliderText(const QString& text)
{
    if (m_pImagePreview) m_pImagePreview->setSliderText(text);
}

QLabel* HDRMainWindow::previewDisplayLabel() const
{
    return m_pImagePreview ? m_pImagePreview->label() : nullptr;
}

void HDRMainWindow::togglePreviewModeButton()
{
    if (m_pImagePreview) m_pImagePreview->previewModeButton()->toggle();
}

void HDRMainWindow::setPlaybackText(const QString& text)
{
    if (m_pImagePreview) m_pImagePreview->setPlaybackText(text);
}

void HDRMainWindow::repaintImagePreview()
{
    if (m_pImagePreview) m_pImagePreview->label()->repaint();
}

void HDRMainWindow::scrollToPoint(float x, float y)
{
    if (m_pImagePreview) m_pImagePreview->scrollToPoint(x, y);
}

bool HDRMainWindow::isMouseOverPreviewLabel() const
{
    return m_pImagePreview && m_pImagePreview->label()->isMouseInside();
}

void HDRMainWindow::saveZoomState()
{
    if (m_pImagePreview) m_pImagePreview->saveZoomState();
}

void HDRMainWindow::restoreZoomState()
{
    if (m_pImagePreview) m_pImagePreview->restoreZoomState();
}

bool HDRMainWindow::isRealtimeButtonChecked() const
{
    return m_pImagePreview && m_pImagePreview->realTimeButton()->isChecked();
}

void HDRMainWindow::toggleRealtimeButton()
{
    if (m_pImagePreview) m_pImagePreview->realTimeModeClicked();
}

void HDRMainWindow::updateRadar(float rx, float ry)
{
    // Goes to the post-processing dock, not to the image view.
    if (m_pPostProcessingDockWidget) m_pPostProcessingDockWidget->UpdateRadar(rx, ry);
}

void HDRMainWindow::paintCropResult(QPainter* painter, const SCropData& cropData)
{
    if (m_pCropWindow) m_pCropWindow->PaintResult(painter, cropData);
}

void HDRMainWindow::calcCropRectForImage(const SCropData& cropData, int* width, int* height)
{
    // Needs no window of its own; the computation belongs entirely to CResultWriter.
    CResultWriter::calcCropRectForImage(cropData, width, height);
}

// Returns false only when the crop window was never built. Otherwise it returns true whatever the
// user chose, and the answer, cancellation included, is copied to result when result is non-null.
bool HDRMainWindow::showCropWindow(int mode, SCropResult* result)
{
    if (!m_pCropWindow) return false;
    const SCropResult answer = m_pCropWindow->Show(mode);
    if (result) *result = answer;
    return true;
}

void HDRMainWindow::cropWindowReset()
{
    if (m_pCropWindow) m_pCropWindow->Reset(true, false);
}
