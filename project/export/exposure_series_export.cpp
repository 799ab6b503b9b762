/*
 * Writes numbered image files, either from the current exposure series or computed from the
 * displayed result, and then offers them to the external editor. exportExposureSeries writes each
 * stored exposure through ExposureLayerCall, using the full-size or the preview buffers depending
 * on the preview scaling factor. createExposureSeries asks three questions (count, range, method)
 * and then makes one image per step from the display image, through a gamma table or the
 * exposure-value kernel, writing each with CResultWriter. Both exports save and restore the zoom
 * state, may switch preview mode off and back, and run their loop inside a progress scope. The
 * static helpers hold the arithmetic and need no dialog.
 */
#include "exposure_series_export.h"

#include "exposure.h"
#include "exposure_layer_call.h"
#include "exposure_series.h"
#include "foundation/dialogs/hdr_message_box.h"
#include "mp_alloc.h"
#include "mp_math.h"
#include "mp_params.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "progress.h"
#include "result_saver.h"
#include "result_writer.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "common/statistics_services.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Progress step ids of the two exports; each is registered before its step progress is set.
constexpr int kExportStep = 4;
constexpr int kCreateStep = 18;

QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }
QString TrSeries(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

// One range offered in the second question: the button text, the gamma of the first and of the
// last synthetic image, and the half-width in EV.
struct RangeChoice
{
    const char* text;
    float firstGamma;
    float lastGamma;
    int ev;   // the range is -ev .. +ev
};

// The chosen button index is used directly as the index into this table by GammaOf and
// ExposureParameterOf, so the order here is the order of the buttons and range must be 0..3.
constexpr RangeChoice kRanges[] = {
    {"(-1 .. 0 EV .. +1)", 2.0f, 0.5f, 1},
    {"(-2 .. 0 EV .. +2)", 3.0f, 0.35f, 2},
    {"(-4 .. 0 EV .. +4)", 4.0f, 0.25f, 4},
    {"(-6 .. 0 EV .. +6)", 6.0f, 0.12f, 6},
};

struct CountChoice
{
    const char* text;
    int count;
};

// The index of the button chosen in the count question picks the entry here; the texts are
// translated in the CExposureSeries context.
constexpr CountChoice kCounts[] = {{"Drei", 3}, {"Fünf", 5}, {"Sieben", 7}, {"Neun", 9}, {"Elf", 11}};

// The sheet is passed through the window's getStyleSheet when a window exists; without a window
// the text is used as it stands.
constexpr const char* kBoxStyle =
    "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } QPushButton { "
    "min-width:110px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 #STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; "
    "color: #STYLE_TEXTCOLOR+1; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: "
    "1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: 1px "
    "solid #STYLE_MAINCOLOR+3; }";

// Filter mode is read from the start mode string; with no window, filter mode is off.
bool IsFilterMode(const MainWindowServices* window)
{
    return window && window->startMode() == QLatin1String("FILTER");
}

void CountUsage(const char* name)
{
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add(name, 1);
}

// The first exposure's file is the master path passed with each layer; an empty series gives an
// empty path.
QString MasterFilePath(const CExposureSeries* series)
{
    if (!series || series->Count() < 1) return QString();
    const CExposure* first = series->GetExposure(0);
    return first ? first->GetFilePath() : QString();
}

// One of the three questions of the synthetic series: the index of the chosen button among choices, -1
// for "Abbrechen" or a box closed otherwise.
int AskChoice(int box, const QString& informative, const QStringList& choices)
{
    MainWindowServices* window = MainWindowServices::instance();
    QString sheet = QString::fromLatin1(kBoxStyle);
    // Boxes 1 and 2 get 160-pixel buttons and box 0 keeps 110. The replace depends on the exact
    // substring "min-width:110px" in kBoxStyle.
    if (box > 0) sheet.replace(QLatin1String("min-width:110px"), QLatin1String("min-width:160px"));

    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.text = TrSeries("Belichtungsreihe erzeugen");
    request.informativeText = informative;
    for (const QString& choice : choices) request.customButtons.push_back({choice, QMessageBox::AcceptRole, false});
    // The cancel button comes after all the choices, so its custom index equals choices.size().
    request.customButtons.push_back({TrSeries("Abbrechen"), QMessageBox::RejectRole, true});
    request.styleSheet = window ? window->getStyleSheet(sheet) : sheet;
    if (window) {
        request.topLeft = CExposureSeriesExport::QuestionTopLeft(window->geometry().center(), box);
        request.placed = true;
    }
    // Any index outside the choices, the cancel button's included, becomes -1.
    const int index = MessageAnswerHook::customIndex(MessageAnswerHook::ask(request));
    return index >= 0 && index < choices.size() ? index : -1;
}

// Leaves the preview mode for a full-size run when the preview is smaller than the image; true when the
// button was toggled (and must be toggled back).
bool LeavePreviewForFullSize(MainWindowServices* window)
{
    // Nothing is toggled when there is no window, when preview mode is off, or when the preview
    // factor is already 1.0 or more.
    if (!window || !RuntimeState::IsPreviewMode() || !(MP_UI_GetPreviewScalingFactor() < 1.0f)) return false;
    window->togglePreviewModeButton();
    return true;
}

void OpenInEditor(const QStringList& files)
{
    // An empty editor path ends here, before the usage count, so only files actually handed to an
    // editor are counted.
    const QString program = CResultSaver::EditorPathOrChoose(false);
    if (program.isEmpty()) return;
    CountUsage("m_iExposureSeriesExported");
    CResultSaver::openInExternalEditor(QDir::toNativeSeparators(program), files);
}

}  // namespace

// ---- Pure helpers ----

QString CExposureSeriesExport::NumberedName(const QString& path, int number)
{
    // Example: "C:/out/shot.tiff" with 3 gives "C:/out/shot_03.tiff", and 123 gives
    // "shot_123.tiff". A path with no dot gives "shot_03." with a trailing dot.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? path.left(dot) : path;
    const QString ending = dot >= 0 ? path.mid(dot + 1) : QString();
    // One multi-argument arg(): a "%1" inside the user's path is never taken for a marker.
    return QStringLiteral("%1_%2.%3").arg(base, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')), ending);
}

void CExposureSeriesExport::BuildGammaTable(float gamma, unsigned short* table)
{
    // Example: gamma 2.0 maps v=32768 to 0.5000076 squared times 65535, which is about 16384.25,
    // so 16384. A gamma below 1 brightens and one above 1 darkens. The clamp keeps float rounding
    // at the top end inside the unsigned short range.
    const float scale = 1.0f / 65535.0f;
    for (int v = 0; v < 65536; ++v) {
        const float mapped = std::pow(float(v) * scale, gamma) * 65535.0f;
        table[v] = static_cast<unsigned short>(std::min(65535.0f, std::max(0.0f, mapped)));
    }
}

namespace {

// Adds the three buffers MapBand needs to the engine's work context; the width comes from the base
// struct.
struct MapContext : MP_WorkContext
{
    const unsigned short* source;
    unsigned short* target;
    const unsigned short* table;
};

// Handles rows band.start up to band.end, not including band.end. Each row holds width*3 samples,
// and each sample is replaced by its table entry, so the table must cover all 65536 values.
void MapBand(TaskFuncParams band)
{
    const auto* c = static_cast<const MapContext*>(band.context);
    const std::size_t rowSamples = std::size_t(c->width) * 3;
    const unsigned short* in = c->source + std::size_t(band.start) * rowSamples;
    unsigned short* out = c->target + std::size_t(band.start) * rowSamples;
    const std::size_t samples = std::size_t(band.end - band.start) * rowSamples;
    const unsigned short* table = c->table;
    for (std::size_t i = 0; i < samples; ++i) out[i] = table[in[i]];
}

}  // namespace

void CExposureSeriesExport::MapThroughTable(const unsigned short* source, unsigned short* target, int width,
                                            int height, const unsigned short* table)
{
    // Null buffers or an empty size do nothing, and target is left as it was.
    if (!source || !target || !table || width < 1 || height < 1) return;
    MapContext context{};
    context.width = width;
    context.height = height;
    context.source = source;
    context.target = target;
    context.table = table;
    TaskFuncParams block{};
    block.context = &context;
    // height is the number of rows the pass divides among MapBand calls; source is only read and
    // target only written.
    MP_MT_RunSimplePass(&MapBand, block, height);
}

float CExposureSeriesExport::GammaOf(int range, int k, int count)
{
    const RangeChoice& r = kRanges[range];
    // t runs from 0 to 1 over the images and its square root is used, so the gamma changes fastest
    // near the first image. Example: range 1 (3.0 to 0.35), count 5, k=1 gives t=0.25, s=0.5 and
    // gamma 0.5*3.0+0.5*0.35=1.675. A count of 1 gives the first gamma.
    const float t = count > 1 ? float(k) / float(count - 1) : 0.0f;
    const float s = std::sqrt(t);
    return (1.0f - s) * r.firstGamma + s * r.lastGamma;
}

float CExposureSeriesExport::ExposureParameterOf(int range, int k, int count)
{
    const RangeChoice& r = kRanges[range];
    const float t = count > 1 ? float(k) / float(count - 1) : 0.0f;
    // Linear from 0.5-ev/20 to 0.5+ev/20. Example: range 2 (ev 4) with count 3 gives 0.3, 0.5 and
    // 0.7. The log line in createExposureSeries turns these back into (p-0.5)*20, that is -4, 0
    // and +4 EV.
    const float first = 0.5f - float(r.ev) / 20.0f;
    const float last = 0.5f + float(r.ev) / 20.0f;
    return first + (last - first) * t;
}

QPoint CExposureSeriesExport::QuestionTopLeft(const QPoint& windowCentre, int box)
{
    // box must be 0..2, because it is used directly as the index into the offsets.
    static constexpr int kLeftOfCentre[] = {360, 425, 255};
    return QPoint(windowCentre.x() - kLeftOfCentre[box], windowCentre.y() - 50);
}

// ---- The series as layers ----

void CExposureSeriesExport::exportExposureSeries(QString FilePath)
{
    MainWindowServices* window = MainWindowServices::instance();
    // window is non-null here, because IsFilterMode is false without a window.
    if (IsFilterMode(window)) {
        window->showFilterPluginModeInfo(5);
        return;
    }
    // The save dialog appears only for an empty path; an empty answer ends the export before any
    // state is changed.
    if (FilePath.isEmpty())
        FilePath = CResultSaver::AskSavePath(Tr("Belichtungsreihe exportieren"),
                                             QStringLiteral("TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"),
                                             QStringLiteral("TIFF 16-Bit (*.tiff)"), true);
    if (FilePath.isEmpty()) return;
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    if (!series || series->Count() < 1) return;

    if (window) window->saveZoomState();
    const bool toggled = LeavePreviewForFullSize(window);
    // Below 1.0 the previews are smaller than the images: the layers take the full-size buffers.
    const bool fullSize = MP_UI_GetPreviewScalingFactor() < 1.0f;
    const QString master = MasterFilePath(series);

    QStringList files;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(kExportStep, false);
        HDRProgressThread::PostMessage(kExportStep, Tr("Belichtungsreihe wird exportiert."), 0);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe exportieren"));
        HDRProgressThread::SetStepProgress(kExportStep, 0.0f);
        const int count = series->Count();
        // Files are numbered from 1, while exposures and the index passed to the writer count from
        // 0.
        for (int k = 1; k <= count; ++k) {
            const QString name = NumberedName(FilePath, k);
            const CExposure* e = series->GetExposure(k - 1);
            if (fullSize)
                ExposureLayerCall::writeExposureImage(name, e->m_pImage, e->m_pScratch, e->m_pWeightMap,
                                                      series->m_iWidth, series->m_iHeight, k - 1, master);
            else
                ExposureLayerCall::writeExposureImage(name, e->m_pPreview, e->m_pScratchPreview,
                                                      e->m_pWeightMapPreview, series->m_iPreviewWidth,
                                                      series->m_iPreviewHeight, k - 1, master);
            LogPrintf("Exportiere %s\n", name.toLocal8Bit().constData());
            HDRProgressThread::SetStepProgress(kExportStep, float(k) / float(count));
            // The name is collected for the editor in every case, because the loop does not test
            // the writer's result.
            files << QDir::toNativeSeparators(name);
        }
        HDRProgressThread::SetStepProgress(kExportStep, 1.0f);
    }
    // Switched back only after the progress scope has closed; window is non-null whenever toggled
    // is true.
    if (toggled) window->togglePreviewModeButton();
    if (window) window->restoreZoomState();

    OpenInEditor(files);
}

// ---- The synthetic series ----

void CExposureSeriesExport::createExposureSeries(QString FilePath)
{
    MainWindowServices* window = MainWindowServices::instance();

    QStringList counts;
    for (const CountChoice& c : kCounts) counts << TrSeries(c.text);
    // A cancel at any question ends the export before the next question, and the save dialog comes
    // only after all three.
    const int countChoice =
        AskChoice(0, TrSeries("Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"), counts);
    if (countChoice < 0) return;
    QStringList ranges;
    for (const RangeChoice& r : kRanges) ranges << TrSeries(r.text);
    const int range =
        AskChoice(1, TrSeries("Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?"), ranges);
    if (range < 0) return;
    const int method = AskChoice(2, TrSeries("Welches Verfahren soll verwendet werden?"),
                                 {TrSeries("Belichtung (EV)"), TrSeries("Gamma Korrektur")});
    if (method < 0) return;
    // Method 0 is the exposure-value kernel and method 1 the gamma curve.
    const bool gamma = method == 1;
    const int count = kCounts[countChoice].count;

    if (FilePath.isEmpty())
        FilePath = CResultSaver::AskSavePath(
            Tr("Belichtungsreihe exportieren"),
            QStringLiteral("Jpeg 8-Bit (*.jpg);;TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"),
            QStringLiteral("TIFF 16-Bit (*.tiff)"), true);
    if (FilePath.isEmpty()) return;

    // -1 stands for no window, so the dynamics value is restored at the end only if it was read
    // here.
    const float dynamics = window ? window->hdrDynamicsValueRel() : -1.0f;
    if (window) window->saveZoomState();
    const bool toggled = LeavePreviewForFullSize(window);

    QStringList files;
    bool written = false;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(kCreateStep, true);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsreihe erzeugen"));
        HDRProgressThread::PostMessageWithProgress(kCreateStep, Tr("Belichtungsreihe wird erzeugt."), 0, 0.0f);

        int width = 0;
        int height = 0;
        unsigned short* source = window ? window->getDisplayImage(&width, &height) : nullptr;
        const long long pixels = source ? (long long)width * height : 0;
        // Six bytes per pixel, three 16-bit samples. With no display image, work stays null and
        // the loop is skipped without a message; only a failed allocation posts the message below.
        auto* work = pixels > 0 ? static_cast<unsigned short*>(MP_Malloc(std::size_t(pixels) * 6)) : nullptr;
        if (source && !work) {
            // Copies of the unchanged result under the names of exposure steps would mislead: say so instead.
            HDRProgressThread::PostMessage(kCreateStep, Tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."), 2);
        }
        if (work) {
            const CExposureSeries* series = CExposureSeries::GetCurrent();
            // The series' full size is what the kernel's preview scaling is computed from; without
            // a series, the display size is used.
            const int fullWidth = series && series->m_iWidth > 0 ? series->m_iWidth : width;
            const int fullHeight = series && series->m_iHeight > 0 ? series->m_iHeight : height;
            // The table is allocated only for the gamma method, and the same table is rebuilt for
            // each step.
            std::vector<unsigned short> table(gamma ? 65536 : 0);
            for (int k = 0; k < count; ++k) {
                const QString name = NumberedName(FilePath, k + 1);
                // count is at least 3, so count-1 is never zero. t is 0 for the first image and 1
                // for the last; with 5 images it is 0, 0.25, 0.5, 0.75 and 1.
                const float t = float(k) / float(count - 1);
                if (window) window->setHdrDynamicsValueRel(t);
                if (gamma) {
                    const float g = GammaOf(range, k, count);
                    LogPrintf("Creating Gamma: %f \r\n", double(g));
                    BuildGammaTable(g, table.data());
                    MapThroughTable(source, work, width, height, table.data());
                } else {
                    const float p = ExposureParameterOf(range, k, count);
                    LogPrintf("Creating EV: %f -> param: %f \r\n", double((p - 0.5f) * 2.0f * 10.0f), double(p));
                    MP_Params params;
                    // Zeroed so that each parameter the kernel reads but this code does not set is
                    // 0.
                    std::memset(&params, 0, sizeof(params));
                    params.loopstep = MP_UI_GetLoopstep();
                    MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
                    params.kernel_exponent = MP_UI_GetKernelExponent();
                    params.previewscalingfactor = MP_CalcFitScale(fullWidth, fullHeight, width, height);
                    params.p[0][0] = p;
                    params.p[1][0] = 0.5f;
                    params.p[2][0] = 0.0f;
                    params.p[2][1] = 100.0f;
                    // source is only read and work written, so each step starts from the same
                    // unchanged display image.
                    RunModelKernel("MP_calcPixelExposureValue", width, height, source, work, 6, 6, &params);
                }
                CResultWriter::writeResultImage(name, work, 100, false, nullptr, width, height, QString(), nullptr);
                LogPrintf("Exportiere %s\n", name.toLocal8Bit().constData());
                HDRProgressThread::SetStepProgress(kCreateStep, float(k + 1) / float(count));
                files << QDir::toNativeSeparators(name);
            }
            // written stays false when work could not be allocated. The settings below are still
            // restored, but the editor question is skipped.
            MP_Free(work);
            written = true;
        }
        HDRProgressThread::SetStepProgress(kCreateStep, 1.0f);
    }
    // The loop left the dynamics value at 1 (t of the last image); the value read before the loop
    // is put back.
    if (window && dynamics >= 0.0f) window->setHdrDynamicsValueRel(dynamics);
    if (toggled) window->togglePreviewModeButton();
    if (window) window->restoreZoomState();
    if (!written) return;

    HDRMessageBox box(window ? window->dialogParent() : nullptr, QMessageBox::Question, Tr("Automatisch öffnen"),
                      Tr("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?"), Tr("Ja"),
                      Tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    // Only the default button goes on to open the files; any other way of closing the box leaves
    // them unopened.
    if (!box.isDefaultButtonClicked()) return;
    OpenInEditor(files);
}
