// The series exports: every exposure as a numbered layer file, and the synthetic series made from the
// result by a gamma curve or the exposure-value operator.
#include <gtest/gtest.h>

#include "export/exposure_layer_call.h"
#include "export/exposure_series_export.h"
#include "mp_alloc.h"
#include "mp_params.h"
#include "mp_state.h"
#include "progress.h"
#include "saver_test_support.h"
#include "test_doubles.h"
#include "common/desktop_services.h"
#include "common/message_answer_hook.h"

#include <FreeImage.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Expected texts contain umlauts, so they are built from UTF-8 and not from Latin-1.
QString U(const char* text) { return QString::fromUtf8(text); }

// One recorded call to the layer writer. The tests compare its pointers with the exposure buffers
// and never read through them.
struct LayerCall
{
    QString path;
    const quint16* rgb = nullptr;
    const quint16* weight = nullptr;
    const qint16* offset = nullptr;
    int width = 0, height = 0, index = -1;
    QString master;
};

struct KernelCall
{
    std::string key;
    int width = 0, height = 0;
    unsigned short* source = nullptr;
    unsigned short* destination = nullptr;
    int sbpp = 0, dbpp = 0;
    MP_Params params{};
};

// Global because RecordKernel is a plain function pointer that cannot capture anything; SetUp
// empties it for every test.
std::vector<KernelCall> g_kernelCalls;

// Records the run and writes a recognisable image: every sample = p[0][0] * 65535.
int RecordKernel(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                 int sbpp, int dbpp, MP_Params* params, int, float, float, bool, bool)
{
    // Keeps a copy of *params, so later changes by the caller do not alter the record. The fill
    // makes each output traceable: p[0][0] = 0.5 gives 0.5 * 65535 = 32767.5, stored as 32767.
    g_kernelCalls.push_back({key, width, height, source, destination, sbpp, dbpp, *params});
    for (int i = 0; i < width * height * 3; ++i)
        destination[i] = static_cast<unsigned short>(params->p[0][0] * 65535.0f);
    return 0;
}

class SeriesExportTest : public ::testing::Test
{
protected:
    // Preview mode and scaling factor are saved for TearDown, then set to on and 1.0 so that
    // previews equal full images unless a test lowers the factor. "/bin/editor" gives the export
    // an external editor to start.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previewFlag = RuntimeState::IsPreviewMode();
        factor = MP_UI_GetPreviewScalingFactor();
        RuntimeState::SetPreviewMode(true);
        MP_UI_SetPreviewScalingFactor(1.0f);
        options.editors[0] = "/bin/editor";
        g_kernelCalls.clear();
    }
    void TearDown() override
    {
        RuntimeState::SetPreviewMode(previewFlag);
        MP_UI_SetPreviewScalingFactor(factor);
        // Removes any kernel override a test installed, so later tests run the real operator.
        SetModelKernelRunnerForTest(nullptr);
    }

    QTemporaryDir dir;
    CallLog log;
    SaverFakeWindow window{log};
    SaverFakeOptions options{log};
    SaverFakeStatistics statistics;
    std::vector<QStringList> starts;
    // Records program and arguments instead of launching anything, and reports success.
    DesktopServices::ScopedProcessStarter starter{[this](const QString& p, const QStringList& a) {
        starts.push_back(QStringList{p} + a);
        return true;
    }};
    std::vector<LayerCall> layers;
    // Records each layer instead of writing it; a test can put the real writer back with a nested
    // Scoped.
    ExposureLayerCall::Scoped layerWriter{[this](const QString& path, const quint16* rgb, const quint16* weight,
                                                 const qint16* offset, int w, int h, int index, const QString& master) {
        layers.push_back({path, rgb, weight, offset, w, h, index, master});
    }};
    bool previewFlag = true;
    float factor = 1.0f;
};

// ---- The series as layers ----

TEST_F(SeriesExportTest, NumberedNamesKeepTheChosenEnding)
{
    // The suffix _NN goes before the last dot, with at least two digits (100 gives three). "%1"
    // stays as literal text, and a path without an ending gets a trailing dot.
    EXPECT_EQ(CExposureSeriesExport::NumberedName("/t/series.tiff", 1), U("/t/series_01.tiff"));
    EXPECT_EQ(CExposureSeriesExport::NumberedName("/t/a.b.tif", 12), U("/t/a.b_12.tif"));
    EXPECT_EQ(CExposureSeriesExport::NumberedName("/t/%1x.tif", 3), U("/t/%1x_03.tif"));
    EXPECT_EQ(CExposureSeriesExport::NumberedName("/t/plain", 100), U("/t/plain_100."));
}

TEST_F(SeriesExportTest, EveryExposureBecomesANumberedLayerOpenedTogether)
{
    SmallSeries series(3, 48, 32, 24, 16, dir.path(), "shot");
    const QString chosen = dir.path() + "/series.tiff";
    std::vector<FileDialogRequest> requests;
    // Answers with the chosen path and keeps the request, so the caption and filters can be
    // checked.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return QStringList{chosen};
    });
    HDRProgressTestSink sink;
    StdoutCapture capture;
    CExposureSeriesExport::exportExposureSeries();
    const std::string out = capture.text();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, U("Belichtungsreihe exportieren"));
    EXPECT_EQ(requests[0].filter, U("TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"));
    EXPECT_EQ(requests[0].selectedFilter, U("TIFF 16-Bit (*.tiff)"));

    ASSERT_EQ(layers.size(), 3u);
    const QStringList names{dir.path() + "/series_01.tiff", dir.path() + "/series_02.tiff",
                            dir.path() + "/series_03.tiff"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CExposure* e = series.series.GetExposure(k);
        EXPECT_EQ(layers[k].path, names[k]);
        EXPECT_EQ(layers[k].index, k);
        // Factor 1.0: the previews are the full images.
        EXPECT_EQ(layers[k].rgb, e->m_pPreview);
        EXPECT_EQ(layers[k].weight, e->m_pScratchPreview);
        EXPECT_EQ(layers[k].offset, e->m_pWeightMapPreview);
        EXPECT_EQ(layers[k].width, 24);
        EXPECT_EQ(layers[k].height, 16);
        EXPECT_EQ(layers[k].master, series.series.GetExposure(0)->GetFilePath());
        EXPECT_NE(out.find(("Exportiere " + names[k]).toStdString()), std::string::npos);
    }
    // The editor is started once, after the last layer, with every layer name as an argument.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], QStringList{"/bin/editor"} + names);
    EXPECT_EQ(statistics.counts.value("m_iExposureSeriesExported"), 1);
    // At factor 1 the export has no reason to leave preview mode.
    EXPECT_EQ(log.count("togglePreviewModeButton->full"), 0);

    std::vector<float> progress;
    for (const auto& r : sink.records())
        if (r.message.step == 4 && r.call == HDRProgressTestSink::SetStepProgressCall)
            progress.push_back(r.message.progress);
    // Step 4 reports 0 before the first layer, k / 3 after each layer and a final 1: five values
    // for three layers.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f}));
    bool line = false;
    for (const auto& r : sink.records())
        if (r.message.step == 4 && r.message.text == U("Belichtungsreihe wird exportiert.")) line = true;
    EXPECT_TRUE(line);
}

// Without a recording writer the layers are really written: 16-bit RGBA files, the first one opaque.
TEST_F(SeriesExportTest, LayerFilesAreWrittenAndReadBack)
{
    SmallSeries series(3, 48, 32, 24, 16, dir.path(), "shot");
    MP_UI_SetPreviewScalingFactor(0.5f);
    // Puts the real writer back inside the fixture's recording scope, so files are actually
    // written and layers stays empty.
    ExposureLayerCall::Scoped realWriter{ExposureLayerCall::Writer()};
    CExposureSeriesExport::exportExposureSeries(dir.path() + "/series.tiff");
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const QString name = dir.path() + QString("/series_%1.tiff").arg(k, 2, 10, QChar('0'));
        FIBITMAP* b = FreeImage_Load(FIF_TIFF, name.toLocal8Bit().constData(), 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(FreeImage_GetImageType(b), FIT_RGBA16);
        // Even at factor 0.5 the files are full size, 48 x 32 and not 24 x 16.
        EXPECT_EQ(FreeImage_GetWidth(b), 48u);
        EXPECT_EQ(FreeImage_GetHeight(b), 32u);
        const auto* top = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(b, 31));
        EXPECT_EQ(top[0].red, series.series.GetExposure(k - 1)->m_pImage[0]);
        if (k == 1) {
            EXPECT_EQ(top[0].alpha, 65535);
        }
        FreeImage_Unload(b);
    }
    EXPECT_TRUE(layers.empty());
    ASSERT_EQ(starts.size(), 1u);
    // Program plus three files: 4 entries.
    EXPECT_EQ(starts[0].size(), 4);
}

TEST_F(SeriesExportTest, SmallPreviewsMakeTheExportLeaveThePreviewModeForFullSizeLayers)
{
    SmallSeries series(2, 48, 32, 24, 16, dir.path(), "shot");
    // With previews smaller than the images the export leaves preview mode and uses the full-size
    // buffers; the window log shows the zoom saved, full mode, preview mode and the zoom restored
    // in that order, and preview mode is on again afterwards.
    MP_UI_SetPreviewScalingFactor(0.5f);
    CExposureSeriesExport::exportExposureSeries(dir.path() + "/s.tif");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].rgb, series.series.GetExposure(0)->m_pImage);
    EXPECT_EQ(layers[0].weight, series.series.GetExposure(0)->m_pScratch);
    EXPECT_EQ(layers[0].offset, series.series.GetExposure(0)->m_pWeightMap);
    EXPECT_EQ(layers[0].width, 48);
    EXPECT_EQ(layers[0].height, 32);
    EXPECT_EQ(log.calls, (QStringList{"saveZoomState", "togglePreviewModeButton->full",
                                      "togglePreviewModeButton->preview", "restoreZoomState"}));
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
}

TEST_F(SeriesExportTest, RefusedCancelledOrWithoutEditor)
{
    SmallSeries series(2, 48, 32, 24, 16, dir.path(), "shot");
    // Filter mode: the information only.
    window.pluginType = "FILTER";
    CExposureSeriesExport::exportExposureSeries(dir.path() + "/s.tiff");
    EXPECT_EQ(log.calls, QStringList{"showFilterPluginModeInfo(5)"});
    EXPECT_TRUE(layers.empty());
    window.pluginType.clear();

    // A cancelled dialog: nothing.
    {
        MessageAnswerHook::ScopedFileHook hook([](const FileDialogRequest&) { return QStringList(); });
        CExposureSeriesExport::exportExposureSeries();
    }
    EXPECT_TRUE(layers.empty());

    // No editor and the selection cancelled: the layers are written, nothing starts, nothing is counted.
    options.editors.clear();
    log.calls.clear();
    CExposureSeriesExport::exportExposureSeries(dir.path() + "/s.tiff");
    EXPECT_EQ(layers.size(), 2u);
    EXPECT_EQ(log.count("selectExternalClicked"), 1);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(statistics.counts.value("m_iExposureSeriesExported"), 0);
}

// ---- The synthetic series ----

TEST_F(SeriesExportTest, GammaTableAndParameters)
{
    // One output for every 16-bit input value.
    std::vector<unsigned short> table(65536);
    struct Case
    {
        float gamma;
        int v;
        unsigned short mapped;
    };
    // The cases fix exact outputs: 32768 becomes 1024 at gamma 6, 16384 at gamma 2 and 46340 at
    // gamma 0.5. The loop below fixes 0 and 65535 as end points at every gamma.
    const Case cases[] = {{6.0f, 32768, 1024}, {2.0f, 32768, 16384}, {0.5f, 32768, 46340}, {0.5f, 1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamma);
        CExposureSeriesExport::BuildGammaTable(c.gamma, table.data());
        EXPECT_EQ(table[c.v], c.mapped);
    }
    for (float g : {0.12f, 0.5f, 1.0f, 1.8422f, 6.0f}) {
        CExposureSeriesExport::BuildGammaTable(g, table.data());
        EXPECT_EQ(table[0], 0);
        EXPECT_EQ(table[65535], 65535);
    }
    // Range "(-6 .. 0 EV .. +6)" (choice 3), three images; and "(-2 .. 0 EV .. +2)" (choice 1), five.
    EXPECT_FLOAT_EQ(CExposureSeriesExport::GammaOf(3, 0, 3), 6.0f);
    EXPECT_NEAR(CExposureSeriesExport::GammaOf(3, 1, 3), 1.8422f, 1e-4f);
    EXPECT_FLOAT_EQ(CExposureSeriesExport::GammaOf(3, 2, 3), 0.12f);
    const float p[] = {0.4f, 0.45f, 0.5f, 0.55f, 0.6f};
    // For range choice 1 and five images the parameter rises by 0.05 from 0.4 to 0.6, with 0.5 in
    // the middle for 0 EV.
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(CExposureSeriesExport::ExposureParameterOf(1, k, 5), p[k]);

    // Around centre (960, 540) the top-left y is 490 for all three questions, and x is 600, 535 or
    // 705 by question index (centre x minus 360, 425 or 255).
    EXPECT_EQ(CExposureSeriesExport::QuestionTopLeft({960, 540}, 0), QPoint(600, 490));
    EXPECT_EQ(CExposureSeriesExport::QuestionTopLeft({960, 540}, 1), QPoint(535, 490));
    EXPECT_EQ(CExposureSeriesExport::QuestionTopLeft({960, 540}, 2), QPoint(705, 490));
}

class SyntheticSeriesTest : public SeriesExportTest
{
protected:
    // A uniform 48 x 32 display image at 32768 and dynamics 0.3, which the run must restore.
    void SetUp() override
    {
        SeriesExportTest::SetUp();
        window.imageWidth = 48;
        window.imageHeight = 32;
        window.displayImage.assign(48 * 32 * 3, 32768);
        window.dynamics = 0.3f;
    }
    // Answers the three questions with the given button indices (-1: closed), then answer for the final one.
    std::unique_ptr<MessageAnswerHook::Scoped> Answer(std::vector<int> choices, QMessageBox::StandardButton last)
    {
        // Answers by position: the nth box gets choices[n], a negative choice comes back as
        // NoButton (closed), and any later box gets last.
        return std::make_unique<MessageAnswerHook::Scoped>([this, choices, last](const MessageBoxRequest& r) {
            asked.push_back(r);
            const std::size_t n = asked.size() - 1;
            if (n < choices.size())
                return choices[n] < 0 ? QMessageBox::NoButton : MessageAnswerHook::customAnswer(choices[n]);
            return last;
        });
    }
    std::vector<MessageBoxRequest> asked;
};

TEST_F(SyntheticSeriesTest, ThreeQuestionsThenGammaImagesFromDarkToBright)
{
    window.rect = QRect(460, 290, 1001, 501);   // centre (960, 540)
    const auto hook = Answer({0, 3, 1}, QMessageBox::Yes);   // "Drei", "(-6 .. 0 EV .. +6)", gamma
    std::vector<FileDialogRequest> requests;
    MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return QStringList{dir.path() + "/syn.tiff"};
    });
    HDRProgressTestSink sink;
    StdoutCapture capture;
    CExposureSeriesExport::createExposureSeries();
    const std::string out = capture.text();

    // The three questions plus the editor question.
    ASSERT_EQ(asked.size(), 4u);
    const QStringList informative{U("Wie viele Belichtungen soll die Belichtungsreihe beinhalten?"),
                                  U("Welchen Belichtungsumfang soll die erzeugte Belichtungsreihe haben?"),
                                  U("Welches Verfahren soll verwendet werden?")};
    const QPoint corners[] = {{600, 490}, {535, 490}, {705, 490}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].text, U("Belichtungsreihe erzeugen"));
        EXPECT_EQ(asked[i].informativeText, informative[i]);
        EXPECT_TRUE(asked[i].placed);
        EXPECT_EQ(asked[i].topLeft, corners[i]);
        EXPECT_EQ(asked[i].customButtons.last().text, U("Abbrechen"));
        EXPECT_EQ(asked[i].customButtons.last().role, QMessageBox::RejectRole);
        EXPECT_TRUE(asked[i].customButtons.last().redStyle);
        // The first question's buttons are 110 px wide, the other two 160 px.
        EXPECT_TRUE(asked[i].styleSheet.contains(i == 0 ? "min-width:110px" : "min-width:160px"));
    }
    EXPECT_EQ(asked[0].customButtons.size(), 6);
    EXPECT_EQ(asked[0].customButtons[1].text, U("Fünf"));
    EXPECT_EQ(asked[1].customButtons[3].text, U("(-6 .. 0 EV .. +6)"));
    EXPECT_EQ(asked[2].customButtons[0].text, U("Belichtung (EV)"));
    EXPECT_EQ(asked[2].customButtons[1].text, U("Gamma Korrektur"));
    EXPECT_EQ(asked[3].title, U("Automatisch öffnen"));
    EXPECT_EQ(asked[3].text, U("Soll die erzeugte Belichtungsreihe in Ihrem externen Editor geöffnet werden?"));
    // The editor question does not default to its accept button.
    EXPECT_FALSE(asked[3].acceptIsDefault);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filter, U("Jpeg 8-Bit (*.jpg);;TIF 8-Bit (*.tif);;TIFF 16-Bit (*.tiff)"));
    EXPECT_EQ(requests[0].selectedFilter, U("TIFF 16-Bit (*.tiff)"));

    // Three files, numbered from 01, the first the darkest; the editor gets all three.
    unsigned short firstRed[3] = {};
    for (int k = 0; k < 3; ++k) {
        const QString name = dir.path() + QString("/syn_%1.tiff").arg(k + 1, 2, 10, QChar('0'));
        FIBITMAP* b = FreeImage_Load(FIF_TIFF, name.toLocal8Bit().constData(), 0);
        ASSERT_NE(b, nullptr) << name.toStdString();
        firstRed[k] = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b, 0))[0].red;
        FreeImage_Unload(b);
    }
    // 1024 is gamma 6 applied to 32768, the same value as in the table case above.
    EXPECT_EQ(firstRed[0], 1024);
    EXPECT_LT(firstRed[0], firstRed[1]);
    EXPECT_LT(firstRed[1], firstRed[2]);
    EXPECT_NE(out.find("Creating Gamma: 6.000000 \r\n"), std::string::npos);
    EXPECT_NE(out.find("Creating Gamma: 0.120000 \r\n"), std::string::npos);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].size(), 4);
    EXPECT_EQ(statistics.counts.value("m_iExposureSeriesExported"), 1);

    // The slider shows the run and comes back.
    EXPECT_EQ(window.dynamicsSet, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.3f}));
    std::vector<float> progress;
    for (const auto& r : sink.records())
        if (r.message.step == 18) progress.push_back(r.message.progress);
    // Step 18 follows the same pattern as step 4 in the layer export: 0, k / 3 after each image,
    // then a final 1.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f}));
}

TEST_F(SyntheticSeriesTest, ExposureValueRunsTheOperatorOncePerImage)
{
    SmallSeries series(1, 96, 64, 48, 32, dir.path(), "src");
    // RecordKernel replaces the real operator, so each image is the constant p[0][0] * 65535.
    SetModelKernelRunnerForTest(&RecordKernel);
    const auto hook = Answer({1, 1, 0}, QMessageBox::No);   // "Fünf", "(-2 .. 0 EV .. +2)", EV; then "Nein"
    StdoutCapture capture;
    CExposureSeriesExport::createExposureSeries(dir.path() + "/ev.jpg");
    const std::string out = capture.text();

    ASSERT_EQ(g_kernelCalls.size(), 5u);
    const float p[] = {0.4f, 0.45f, 0.5f, 0.55f, 0.6f};
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const KernelCall& c = g_kernelCalls[k];
        EXPECT_EQ(c.key, "MP_calcPixelExposureValue");
        // Every run reads the same display image and writes to a buffer of its own.
        EXPECT_EQ(c.source, window.displayImage.data());
        EXPECT_NE(c.destination, c.source);
        EXPECT_EQ(c.sbpp, 6);
        EXPECT_EQ(c.dbpp, 6);
        EXPECT_FLOAT_EQ(c.params.p[0][0], p[k]);
        EXPECT_FLOAT_EQ(c.params.p[1][0], 0.5f);
        EXPECT_FLOAT_EQ(c.params.p[2][0], 0.0f);
        EXPECT_FLOAT_EQ(c.params.p[2][1], 100.0f);
        EXPECT_EQ(c.params.loopstep, MP_UI_GetLoopstep());
        EXPECT_FLOAT_EQ(c.params.lumr, r);
        EXPECT_FLOAT_EQ(c.params.kernel_exponent, MP_UI_GetKernelExponent());
        EXPECT_FLOAT_EQ(c.params.previewscalingfactor, 0.5f);   // 48 x 32 of 96 x 64
        EXPECT_TRUE(QFileInfo::exists(dir.path() + QString("/ev_%1.jpg").arg(k + 1, 2, 10, QChar('0'))));
    }
    // The log ties each EV to its parameter: -2 to 0.4 and +2 to 0.6.
    EXPECT_NE(out.find("Creating EV: -2.000000 -> param: 0.400000 \r\n"), std::string::npos);
    EXPECT_NE(out.find("Creating EV: 2.000000 -> param: 0.600000 \r\n"), std::string::npos);
    // "Nein": the files stay, nothing starts.
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(statistics.counts.value("m_iExposureSeriesExported"), 0);
}

TEST_F(SyntheticSeriesTest, EveryCancelEndsBeforeAnythingIsWritten)
{
    // Each list ends at a different question: -1 closes the box, while 5, 4 and 2 are the
    // Abbrechen buttons of the first, second and third question. The count of boxes must equal the
    // list's length, so no question follows a cancel.
    const std::vector<std::vector<int>> cancels = {{-1}, {5}, {0, -1}, {0, 4}, {0, 0, -1}, {0, 0, 2}};
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.size());
        asked.clear();
        const auto hook = Answer(c, QMessageBox::Yes);
        MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest&) {
            ADD_FAILURE() << "no dialog after a cancel";
            return QStringList();
        });
        // An empty path means the save dialog would be needed, and the file hook fails the test if
        // it is opened.
        CExposureSeriesExport::createExposureSeries(QString());
        EXPECT_EQ(asked.size(), c.size());
    }
    // A cancelled save dialog ends the slot too.
    const auto hook = Answer({0, 0, 1}, QMessageBox::Yes);
    MessageAnswerHook::ScopedFileHook files([](const FileDialogRequest&) { return QStringList(); });
    CExposureSeriesExport::createExposureSeries(QString());
    // After a cancelled dialog no file exists and the slider was never moved.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(window.dynamicsSet.empty());
}

TEST_F(SyntheticSeriesTest, WithoutMemoryNothingIsWrittenAndTheUserIsTold)
{
    const auto hook = Answer({0, 0, 1}, QMessageBox::Yes);
    HDRProgressTestSink sink;
    // Allocations are made to fail only for this one call and reset right after it, so the checks
    // below and later tests allocate normally.
    MP_TestFailAllocations(1);
    CExposureSeriesExport::createExposureSeries(dir.path() + "/mem.tiff");
    MP_TestFailAllocations(0, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(asked.size(), 3u);   // no final question
    EXPECT_TRUE(starts.empty());
    bool told = false;
    for (const auto& r : sink.records())
        if (r.message.step == 18 && r.message.type == 2 &&
            r.message.text == U("Nicht genug Arbeitsspeicher zum Speichern verfügbar."))
            told = true;
    EXPECT_TRUE(told);
}

}  // namespace
