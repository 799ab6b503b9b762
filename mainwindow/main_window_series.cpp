// The exposure dock's two checks of the current series: the analysis that flags too dark, too bright and
// blurred images, and the significance check that removes images contributing nothing.

#include "hdr_main_window.h"

#include "common/log.h"
#include "common/message_answer_hook.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_params.h"
#include "engine/core/mp_state.h"
#include "engine/core/mp_tasks.h"
#include "engine/core/progress.h"
#include "engine/operators/tonal/mask_helpers.h"
#include "engine/operators/tonal/statistics.h"
#include "common/runtime_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "series_measures.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Template handed to getStyleSheet by seriesCheckStyleSheet; its button size text must stay
// exactly as searched there, or the method-question sizes are never applied.
const char* const kAnalysisStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:220px; min-height: 30px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: "
    "#STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px solid "
    "#STYLE_MAINCOLOR+3; }";

// Separator written between the sections of the console log, ending in carriage return and line
// feed.
const char* const kDashLine = "------------------------------------ \r\n";

// Series dialog texts use the CExposureSeries context and progress titles ProgressWindowTitle, so
// translations must be listed under those contexts.
QString seriesText(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }
QString progressTitle(const char* text) { return QCoreApplication::translate("ProgressWindowTitle", text); }

// Converts to the local 8-bit encoding and flushes at once, so each log line appears while the
// long loops are still running.
void writeOut(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Deleter for blocks from MP_Malloc, so the unique pointers release them with MP_Free; a null
// pointer never reaches it.
struct FreeBlock
{
    void operator()(unsigned short* block) const { MP_Free(block); }
};
using Grey16 = std::unique_ptr<unsigned short, FreeBlock>;

// Luminance and detail mask of one full-size exposure, as the tonal operators make them.
void calcMasks(const unsigned short* image, int width, int height, unsigned short* luminance, unsigned short* detail)
{
    // Params start zeroed, so every field not set below is 0; only the luminance weights and the
    // size are filled in.
    MP_Params params;
    std::memset(&params, 0, sizeof(params));
    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
    params.width = width;
    params.height = height;
    // The luminance mask is computed first because the detail mask call receives it.
    MP_MT_CalcLuminanceMask(image, nullptr, luminance, width, height, &params);
    // Task count is the ideal thread count times MP_TasksPerThread: with 8 threads and 4 tasks per
    // thread the detail mask is split into 32 tasks.
    const int tasks = MP_UI_GetIdealThreadCount() * MP_TasksPerThread;
    MP_MT_CalcDetailMask(0.25f, 0.0f, 1.0f, true, tasks, width, height, luminance, detail, &params);
}

// Null, inactive or synthetic exposures are not counted; the significance check measures and
// removes only counted ones.
bool isCounted(const CExposure* exposure) { return exposure && exposure->m_bActive && !exposure->m_bSynthetic; }

}  // namespace

// With methodQuestion the buttons are 250 by 24 pixels instead of 220 by 30.
QString HDRMainWindow::seriesCheckStyleSheet(bool methodQuestion)
{
    QString style = QString::fromLatin1(kAnalysisStyle);
    if (methodQuestion)
        style.replace(QStringLiteral("min-width:220px; min-height: 30px"), QStringLiteral("min-width:250px; min-height: 24px"));
    return getStyleSheet(style);
}

// The HDR is recalculated under a progress scope only when a series exists; thumbnails and docks
// are refreshed either way.
void HDRMainWindow::recalculateSeriesAfterCheck()
{
    if (m_pExposureSeries) {
        HDRProgressThread scope(1, seriesCheckProgressDelay());
        m_pExposureSeries->CalcHDR(true);
    }
    updateExposureThumbnails(false, true, false);
    updateDockWidgets(1);
}

int HDRMainWindow::seriesCheckProgressDelay() { return getProgressDelay(); }

void HDRMainWindow::analyseExposureSeries()
{
    CExposureSeries* series = m_pExposureSeries;
    if (!series) return;

    // Preview mode is switched off for the analysis, because the masks are sized to the full width
    // and height and read each exposure's full image.
    const bool previewWasOn = RuntimeState::IsPreviewMode();
    if (previewWasOn) togglePreviewModeButton();

    const int width = series->m_iWidth;
    const int height = series->m_iHeight;
    // Each mask holds one 16-bit value per pixel, counted in 64 bits so large images cannot
    // overflow: 6000 × 4000 gives 48,000,000 bytes per mask. Negative sizes count as 0.
    const std::uint64_t bytes = std::uint64_t(std::max(0, width)) * std::uint64_t(std::max(0, height)) * 2u;
    Grey16 luminance(static_cast<unsigned short*>(MP_Malloc(bytes)));
    Grey16 detail(static_cast<unsigned short*>(MP_Malloc(bytes)));

    bool recalculate = false;
    // Without both masks nothing is measured and no dialog appears; the code after this block
    // still restores the preview.
    if (luminance && detail) {
        // The region defaults to the whole image and is narrowed to the master's most detailed
        // rectangle when the master has an image.
        SeriesRect rect{0, 0, width, height};
        if (CExposure* master = series->GetMaster(); master && master->m_pImage) {
            calcMasks(master->m_pImage, width, height, luminance.get(), detail.get());
            rect = MostDetailedRectangle(detail.get(), width, height);
        }
        writeOut(QString::fromLatin1(kDashLine));
        writeOut(QString::asprintf("Most detailed rectangle: (%d,%d)-(%d,%d) \r\n", rect.x1, rect.y1, rect.x2, rect.y2));

        std::vector<SeriesAnalysisRecord> records;
        {
            HDRProgressThread scope(1, 0);
            HDRProgressThread::RegisterStep(37, false);
            HDRProgressThread::SetTitle(progressTitle("Belichtungsreihe analysieren"));
            writeOut(QString::fromLatin1(kDashLine));
            const int count = series->Count();
            // Synthetic and imageless exposures are skipped, but inactive ones are still measured,
            // with their active state recorded. The two mask buffers are reused for each exposure.
            for (int n = 0; n < count; ++n) {
                CExposure* exposure = series->GetExposure(n);
                if (exposure && !exposure->m_bSynthetic && exposure->m_pImage) {
                    calcMasks(exposure->m_pImage, width, height, luminance.get(), detail.get());
                    SeriesAnalysisRecord record;
                    record.index = n;
                    record.name = exposure->GetFileName();
                    record.active = exposure->m_bActive;
                    record.sharpness = CalcRegionSharpness(exposure->m_pImage, detail.get(), width, height, rect.x1,
                                                           rect.x2, rect.y1, rect.y2);
                    record.luminance = MP_MT_GetAverageLuminance(float(width), float(height), exposure->m_pImage);
                    writeOut(QString::asprintf("Nr: %03d - S:%8.6f L:%6.6f \r\n", n + 1, record.sharpness,
                                               record.luminance));
                    records.push_back(record);
                }
                // Progress moves for every index, skipped or not: with 5 exposures it reads 0.4
                // after the second.
                HDRProgressThread::SetStepProgress(37, float(n + 1) / float(count));
            }
            writeOut(QString::fromLatin1(kDashLine));
        }

        int luminanceCount = 0;
        int sharpnessCount = 0;
        // ClassifySeriesRecords fills the luminance and sharpness counts and returns the text
        // logged here.
        writeOut(ClassifySeriesRecords(records, &luminanceCount, &sharpnessCount));
        // Preview is restored before the dialog, so the window shows its usual view while the user
        // decides.
        if (previewWasOn) togglePreviewModeButton();
        writeOut(QString::fromLatin1(kDashLine));
        writeOut(QString::asprintf("luminance_count: %d - sharpness_count: %d \r\n", luminanceCount, sharpnessCount));

        const QString report = BuildSeriesAnalysisReport(records, luminanceCount, sharpnessCount);
        MessageBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.text = seriesText("Analyse der aktiven Belichtungsreihe");
        request.informativeText = report;
        request.styleSheet = seriesCheckStyleSheet(false);
        // Button indices follow insertion order: with both problems found, exposure is 0, blur 1
        // and close 2; with only blur, blur is 0. A button that is not added keeps -1.
        int exposureButton = -1, blurButton = -1;
        if (luminanceCount > 0) {
            exposureButton = int(request.customButtons.size());
            request.customButtons.append(MessageBoxButton{seriesText("Belichtungsprobleme deaktivieren"), QMessageBox::ActionRole, false});
        }
        if (sharpnessCount > 0) {
            blurButton = int(request.customButtons.size());
            request.customButtons.append(MessageBoxButton{seriesText("Unscharfe Bilder deaktivieren"), QMessageBox::ActionRole, false});
        }
        request.customButtons.append(MessageBoxButton{seriesText("Schließen"), QMessageBox::RejectRole, true});
        const int pressed = MessageAnswerHook::customIndex(MessageAnswerHook::ask(request));

        // The pressed >= 0 test keeps an unanswered dialog from matching a missing button's -1.
        if (pressed >= 0 && (pressed == exposureButton || pressed == blurButton)) {
            for (const SeriesAnalysisRecord& record : records) {
                // The exposure button acts on records with a nonzero luminance class, the blur
                // button on those with a nonzero sharpness class; flagged images are deactivated,
                // not removed.
                const bool flagged = pressed == exposureButton ? record.luminanceClass != 0 : record.sharpnessClass != 0;
                if (CExposure* exposure = series->GetExposure(record.index); flagged && exposure)
                    exposure->m_bActive = false;
            }
            writeOut(report);
            recalculate = true;
        }
    }

    // The full-size masks are freed before any recalculation, so that work runs without them
    // allocated.
    luminance.reset();
    detail.reset();
    if (RuntimeState::IsPreviewMode() != previewWasOn) {
        // The masks could not be had after the preview was switched off: put it back, which recalculates.
        togglePreviewModeButton();
        return;
    }
    // The series is recalculated only when images were deactivated.
    if (recalculate) recalculateSeriesAfterCheck();
}

// Callers must have a series, which is read here without a check. Size and weight map follow the
// current preview mode.
double HDRMainWindow::seriesImageValue(CExposure* exposure, bool contentBased, bool* outOfMemory)
{
    if (outOfMemory) *outOfMemory = false;
    const bool preview = RuntimeState::IsPreviewMode();
    const int width = preview ? m_pExposureSeries->m_iPreviewWidth : m_pExposureSeries->m_iWidth;
    const int height = preview ? m_pExposureSeries->m_iPreviewHeight : m_pExposureSeries->m_iHeight;
    const auto* weights = reinterpret_cast<const unsigned short*>(preview ? exposure->m_pWeightMapPreview
                                                                          : exposure->m_pWeightMap);
    // Weight-based, the value is the sum of the weight map; content-based, it is a detail measure
    // weighted by the map, which can report running out of memory.
    if (!contentBased) return SumImageValues(weights, width, height);
    return CalcImageDetail(preview ? exposure->m_pPreview : exposure->m_pImage, weights, width, height, outOfMemory);
}

void HDRMainWindow::RemoveUnusedImages()
{
    CExposureSeries* series = m_pExposureSeries;
    if (!series) return;

    // Only counted exposures set the threshold, so its value follows how many images are active
    // and not synthetic.
    int active = 0;
    for (int n = 0; n < series->Count(); ++n)
        if (isCounted(series->GetExposure(n))) ++active;
    const double threshold = UnusedImageThreshold(active);

    MessageBoxRequest method;
    method.parent = this;
    method.icon = QMessageBox::Question;
    method.text = seriesText("Methode auswählen?");
    method.informativeText = seriesText("Welche Methode wollen Sie für die Signifikanzprüfung anwenden?");
    method.styleSheet = seriesCheckStyleSheet(true);
    method.customButtons = {{seriesText("Gewichtsbasiert"), QMessageBox::ActionRole, false},
                            {seriesText("Inhaltsbasiert"), QMessageBox::ActionRole, false},
                            {seriesText("Abbrechen"), QMessageBox::RejectRole, true}};
    // Choice 0 is weight-based and 1 content-based; cancel or any other answer leaves without
    // measuring.
    const int choice = MessageAnswerHook::customIndex(MessageAnswerHook::ask(method));
    if (choice != 0 && choice != 1) return;
    const bool contentBased = choice == 1;

    // A detail measure without scratch memory reads 0, which would mark every image unused: such a run
    // stops with the memory message and removes nothing.
    auto outOfMemory = [this] {
        MessageBoxRequest box;
        box.parent = this;
        box.icon = QMessageBox::Warning;
        box.title = seriesText("Warnung");
        box.text = QCoreApplication::translate("CExposureSeries", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
        box.buttons = QMessageBox::Ok;
        MessageAnswerHook::ask(box);
    };

    // First pass: measures and counts the unused images and logs each one; nothing is removed yet.
    int unused = 0;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(37, false);
        HDRProgressThread::SetTitle(progressTitle("Signifikanz-Prüfung"));
        const int count = series->Count();
        for (int n = 0; n < count; ++n) {
            CExposure* exposure = series->GetExposure(n);
            if (isCounted(exposure)) {
                bool failed = false;
                const double value = seriesImageValue(exposure, contentBased, &failed);
                if (failed) {
                    LogPrintf("Nr: %03d - not enough memory for the detail measure\n", n + 1);
                    outOfMemory();
                    // Returning here leaves the progress scope through its destructor, with no
                    // image removed.
                    return;
                }
                const bool isUnused = value < threshold;
                // The fixed 65535 fills the first column for content-based runs and the second for
                // weight-based ones; the measured value fills the other and is repeated beside the
                // threshold.
                QString line = contentBased
                    ? QString::asprintf("Nr: %03d - %8.2f | %8.2f - %8.2f/%8.2f", n + 1, 65535.0, value, value, threshold)
                    : QString::asprintf("Nr: %03d - %8.2f | %8.2f - %8.2f/%8.2f", n + 1, value, 65535.0, value, threshold);
                if (isUnused) {
                    line += QStringLiteral(" (*) ") + exposure->GetFileName();
                    ++unused;
                }
                writeOut(line + QStringLiteral(" \r\n"));
            }
            HDRProgressThread::SetStepProgress(37, float(n + 1) / float(count));
        }
    }

    // With nothing below the threshold the user is told so and the check ends.
    if (unused == 0) {
        MessageBoxRequest none;
        none.parent = this;
        none.icon = QMessageBox::Information;
        none.title = seriesText("Keine ungenutzten Bilder gefunden");
        none.text = seriesText("Es konnten keine ungenutzten Bilder gefunden werden.");
        none.acceptText = seriesText("Ok");
        none.acceptIsDefault = true;
        none.styleSheet = QStringLiteral("QPushButton {min-width:60px; min-height: 25px}");
        MessageAnswerHook::ask(none);
        return;
    }

    MessageBoxRequest remove;
    remove.parent = this;
    remove.icon = QMessageBox::Question;
    remove.text = unused == 1 ? seriesText("Ungenutztes Bild entfernen?") : seriesText("Ungenutzte Bilder entfernen?");
    QString informative = unused == 1
        ? seriesText("Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?")
        : seriesText("Wollen Sie die ermittelten ungenutzten Bilder aus dem Speicher entfernen?");
    // Counts are filled in only when the translated text carries %1 or %2: %1 takes the unused
    // count, %2 the series size.
    if (informative.contains(QLatin1String("%1"))) informative = informative.arg(unused);
    if (informative.contains(QLatin1String("%2"))) informative = informative.arg(series->Count());
    remove.informativeText = informative;
    remove.styleSheet = seriesCheckStyleSheet(true);
    remove.customButtons = {{seriesText("Entfernen"), QMessageBox::ActionRole, false},
                            {seriesText("Abbrechen"), QMessageBox::RejectRole, true}};
    // Only the remove button, index 0, goes on; cancel or closing the box stops with nothing
    // removed.
    if (MessageAnswerHook::customIndex(MessageAnswerHook::ask(remove)) != 0) return;

    QStringList kept;
    {
        HDRProgressThread scope(1, 0);
        HDRProgressThread::RegisterStep(38, false);
        HDRProgressThread::SetTitle(progressTitle("Nicht signifikante Bilder entfernen..."));
        int removed = 0;
        // Walks from the last exposure to the first, so a removal shifts only entries already
        // visited.
        for (int n = series->Count() - 1; n >= 0; --n) {
            CExposure* exposure = series->GetExposure(n);
            if (!isCounted(exposure)) continue;
            bool failed = false;
            // Each value is measured again rather than reused from the first pass, so the number
            // removed can differ from unused.
            const double value = seriesImageValue(exposure, contentBased, &failed);
            if (failed) {
                // Keep what cannot be judged now; it was judged worth keeping or removing a moment ago.
                kept.append(exposure->GetFilePath());
                continue;
            }
            if (value < threshold) {
                series->RemoveExposureKeepHDR(exposure, true, true);
                ++removed;
                // Progress is the number removed over the first-pass count: 2 removed of 4 reads
                // 0.5.
                HDRProgressThread::SetStepProgress(38, float(removed) / float(unused));
            } else {
                // kept holds the paths of counted exposures that stay; inactive and synthetic
                // exposures never enter it, so the reload leaves them out.
                kept.append(exposure->GetFilePath());
            }
        }
    }
    // Recalculates even when nothing was removed in this pass.
    recalculateSeriesAfterCheck();

    MessageBoxRequest reload;
    reload.parent = this;
    reload.icon = QMessageBox::Question;
    reload.text = seriesText("Reduzierte Bildasequenz laden?");
    reload.informativeText = seriesText("Wollen Sie die reduzierte Bildsequenz erneut einladen?");
    reload.styleSheet = seriesCheckStyleSheet(true);
    reload.customButtons = {{seriesText("Neu Laden"), QMessageBox::ActionRole, false},
                            {seriesText("Nicht neu laden"), QMessageBox::RejectRole, true}};
    // Only the reload button, index 0, reloads; otherwise the reduced series stays in memory as it
    // is.
    if (MessageAnswerHook::customIndex(MessageAnswerHook::ask(reload)) != 0) return;

    // The save prompt setting is switched to 0 only around the reload and then put back to the
    // value it had.
    const int savePrompt = MP_UI_GetSavePrompt();
    MP_UI_SetSavePrompt(0);
    loadExposureLatitude(kept, true);
    MP_UI_SetSavePrompt(savePrompt);
}
