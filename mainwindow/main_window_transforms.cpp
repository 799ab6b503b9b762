// The image preview's mirror, flip, rotate and crop buttons: they change the geometry of the whole series
// and of the selective painter's masks with it.

#include "hdr_main_window.h"

#include "common/log.h"
#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "model/exposure_series.h"
#include "options/hdr_statistic.h"
#include "postprocessing/presets/hdr_presets_dock_widget.h"
#include "project/result_writer.h"
#include "common/selective_painter_ops.h"
#include "views/crop_data.h"
#include "views/preview/image_preview.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Minimum width and height, in pixels, that a crop keeps; also the default right and bottom
// returned when there is no crop data or series.
constexpr int kMinimumCropSize = 500;

}  // namespace

// Runs one of four geometry changes on the current exposure series and then on the selective
// painter's masks, under a progress window. kind selects the table row (0 mirror, 1 flip, 2 rotate
// left, 3 rotate right) and must be 0 to 3.
void HDRMainWindow::runSeriesTransform(int kind)
{
    // One row per transform: whether filter mode refuses it, the progress step id, the
    // translatable progress title, the statistic counter name, and the member functions applied to
    // the series and to the painter.
    struct Transform
    {
        bool refusedInFilterMode;
        int step;
        const char* title;
        const char* counter;
        void (CExposureSeries::*seriesOp)();
        void (ISelectivePainterOps::*painterOp)();
    };
    // The row order matches the kind values passed by Mirror, Flip, RotateLeft and RotateRight;
    // the mirrors use step 26, the rotations step 25.
    static const Transform transforms[] = {
        {false, 26, QT_TR_NOOP("Bilddaten werden gespiegelt"), "m_iHMirrorClicked", &CExposureSeries::Mirror,
         &ISelectivePainterOps::PerformMirror},
        {false, 26, QT_TR_NOOP("Bilddaten werden gespiegelt"), "m_iVMirrorClicked", &CExposureSeries::Flip,
         &ISelectivePainterOps::PerformFlip},
        {true, 25, QT_TR_NOOP("Bilddaten werden gedreht"), "m_iRotateLeftClicked", &CExposureSeries::RotateLeft,
         &ISelectivePainterOps::PerformRotateLeft},
        {true, 25, QT_TR_NOOP("Bilddaten werden gedreht"), "m_iRotateRightClicked", &CExposureSeries::RotateRight,
         &ISelectivePainterOps::PerformRotateRight},
    };
    const Transform& t = transforms[kind];

    // A filter host hands in an image of a fixed size: it may be mirrored but not turned on its side.
    if (t.refusedInFilterMode && IsFilterMode()) {
        showFilterPluginModeInfo(0);
        return;
    }
    // The preset tile preview is stopped before the series buffers change under it; this only
    // happens while post-processing is checked.
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->StopPreviewCalculation();
    // Decided once, before the progress scope, so that both the series and painter steps and the
    // later recalculation skip a missing or empty series.
    const bool transformed = m_pExposureSeries && m_pExposureSeries->Count() > 0;
    {
        // Scoped to this block, so the progress object's lifetime ends before geometryClicked
        // runs.
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(t.step, false);
        HDRProgressThread::SetTitle(tr(t.title));
        HDRProgressThread::SetStepProgress(t.step, 0.01f);
        // The click is counted even when there is nothing to transform.
        if (m_pHDRStatistic) m_pHDRStatistic->Add(QString::fromLatin1(t.counter), 1);
        if (transformed) {
            (m_pExposureSeries->*t.seriesOp)();
            HDRProgressThread::SetStepProgress(t.step, 0.5f);
            if (m_pSelectivePainter) (m_pSelectivePainter->*t.painterOp)();
            HDRProgressThread::SetStepProgress(t.step, 1.0f);
        }
    }
    // A series without exposures has no result to recalculate; the run would only report a failed buffer.
    if (transformed) geometryClicked();
}

// Button slots; each number selects the matching row of the transform table.
void HDRMainWindow::Mirror() { runSeriesTransform(0); }
void HDRMainWindow::Flip() { runSeriesTransform(1); }
void HDRMainWindow::RotateLeft() { runSeriesTransform(2); }
void HDRMainWindow::RotateRight() { runSeriesTransform(3); }

// Turns crop data into a pixel rectangle, columns left to right - 1 and rows top to bottom - 1, of
// the current series. The rectangle is clamped to the image and grown to at least kMinimumCropSize
// on each axis where the image allows. Returns -2 when crop or series is missing (the rectangle is
// then 0..500 on both axes). Returns -9 when the clamped rectangle was below the minimum before
// growth, otherwise 0. Null output pointers are skipped.
int HDRMainWindow::CalcCropRectCoordsFromCropData(SCropData* crop, qint32* x1, qint32* x2, qint32* y1, qint32* y2)
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    int left = 0, right = kMinimumCropSize, top = 0, bottom = kMinimumCropSize;
    int result = -2;
    if (crop && series) {
        const int width = series->m_iWidth;
        const int height = series->m_iHeight;
        // CResultWriter computes the raw rectangle; the clamps below bring any side lying outside
        // the image back to its border.
        CResultWriter::CalcCropRectCoords(*crop, width, height, &left, &right, &top, &bottom);
        left = std::max(0, left);
        top = std::max(0, top);
        right = std::min(width, right);
        bottom = std::min(height, bottom);
        // Decided before the growth, so -9 reports that the user's choice was enlarged even when
        // the returned rectangle meets the minimum.
        result = (right - left < kMinimumCropSize || bottom - top < kMinimumCropSize) ? -9 : 0;
        // Grow about its place; an image smaller than the minimum stops the growth at its own border.
        while (right - left < kMinimumCropSize && (left > 0 || right < width)) {
            if (left > 0) --left;
            if (right < width) ++right;
        }
        while (bottom - top < kMinimumCropSize && (top > 0 || bottom < height)) {
            if (top > 0) --top;
            if (bottom < height) ++bottom;
        }
    }
    if (x1) *x1 = left;
    if (x2) *x2 = right;
    if (y1) *y1 = top;
    if (y2) *y2 = bottom;
    return result;
}

// Crops the current series to the rectangle from CalcCropRectCoordsFromCropData, warning the user
// first when that rectangle was enlarged. Returns false for missing crop data or series, or when
// Resize fails. On success the synthetic exposures are rebuilt, and the preview mode button is
// shown only when the preview scaling factor is below 1.
bool HDRMainWindow::CropExposureSeriesFromCropData(SCropData* crop)
{
    CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!crop || !series) return false;
    qint32 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const int result = CalcCropRectCoordsFromCropData(crop, &x1, &x2, &y1, &y2);
    std::printf("Crop to (%d,%d) - (%d,%d) \r\n", x1, y1, x2, y2);
    std::fflush(stdout);
    if (result == -9) {
        MessageBoxRequest warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Warnung");
        QString text = tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst");
        // A translation may carry a %1 place for the minimum size; the source text has none, so
        // arg is applied only when the place is present.
        if (text.contains(QLatin1String("%1"))) text = text.arg(kMinimumCropSize);
        warning.text = text;
        warning.acceptText = tr("Ok");
        warning.acceptIsDefault = true;
        warning.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        MessageAnswerHook::ask(warning);
    }
    if (result == -2) return false;
    // A nonzero result from Resize leaves the synthetic exposures and the preview button
    // untouched.
    if (series->Resize(x1, y1, x2, y2, true) != 0) return false;
    series->UpdateSyntheticExposures();
    if (m_pImagePreview) m_pImagePreview->setPreviewModeButtonVisible(MP_UI_GetPreviewScalingFactor() < 1.0f);
    return true;
}

// Opens the crop window in mode 1, then crops the series and the painter's masks to the chosen
// rectangle and recalculates. It is refused in filter mode, as the rotations are.
void HDRMainWindow::OnImageCrop()
{
    if (IsFilterMode()) {
        showFilterPluginModeInfo(0);
        return;
    }
    if (m_pHDRStatistic) m_pHDRStatistic->Add(QStringLiteral("m_iOriginalImageCropOpened"), 1);
    const bool postProcessing = postProcessingAct && postProcessingAct->isChecked();
    if (postProcessing && m_pPresetsDockWidget) m_pPresetsDockWidget->StopPreviewCalculation();

    SCropResult answer;
    // On cancel, or when no crop window exists, a paused preset preview is restarted and nothing
    // else changes; geometryClicked is not called.
    if (!showCropWindow(1, &answer) || answer.bCancelled) {
        if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
            m_pPresetsDockWidget->RecalculatePresets(true);
        return;
    }
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(24, false);
        HDRProgressThread::SetTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::SetStepProgress(24, 0.0f);
        qint32 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // Computed here only for the painter; both this call and the crop read the same crop data
        // and current series, so the rectangles match. The return code is ignored because the crop
        // handles the warning and the failures.
        CalcCropRectCoordsFromCropData(&answer.cropData, &x1, &x2, &y1, &y2);
        HDRProgressThread::SetStepProgress(24, 0.01f);
        const bool cropped = CropExposureSeriesFromCropData(&answer.cropData);
        HDRProgressThread::SetStepProgress(24, 0.5f);
        // Masks cut while the images stay whole would no longer fit them.
        if (cropped && m_pSelectivePainter) m_pSelectivePainter->PerformCrop(x1, y1, x2, y2);
        HDRProgressThread::SetStepProgress(24, 1.0f);
    }
    // Runs even when the crop failed.
    geometryClicked();
}

// False when no painter is held or the painter has no mask set.
bool HDRMainWindow::painterMaskSet(SPainterMaskSetView* out)
{
    return m_pSelectivePainter && m_pSelectivePainter->FillMaskSet(out);
}
