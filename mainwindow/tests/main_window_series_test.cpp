/*
 * Tests the main window's search for unused images and its analysis of an exposure series. Each
 * case builds a fresh window holding a small series of synthetic 8 x 8 exposures. It answers every
 * message box through the answer hook and captures stdout. It then checks the questions asked, the
 * printed table and which exposures remain or stay active. The fixture is SilentProjectTest from
 * silent_project.h.
 */
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "engine/core/mp_alloc.h"
#include "engine/core/mp_state.h"
#include "model/exposure.h"
#include "model/exposure_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MainWindowSeriesTest = SilentProjectTest;

// An 8 x 8 exposure (preview of the same size) whose weight maps all hold `weight`; the image is a ramp so
// the detail measure has something to see.
CExposure* MakeExposure(const QString& name, short weight)
{
    auto* exposure = new CExposure();
    // Image and preview get the same size, so both buffers hold the 64 pixels the loop below
    // fills.
    exposure->m_iWidth = exposure->m_iPreviewWidth = 8;
    exposure->m_iHeight = exposure->m_iPreviewHeight = 8;
    exposure->m_strFileName = name;
    exposure->m_strFilePath = QStringLiteral("/tmp/") + name;
    // If allocation fails, the exposure comes back with empty buffers. The first test asserts a
    // non-null weight map before relying on it.
    if (!exposure->AllocateBuffers()) return exposure;
    for (int i = 0; i < 64; ++i) {
        exposure->m_pWeightMap[i] = exposure->m_pWeightMapPreview[i] = weight;
        // Each row holds the same ramp, with all three channels equal: columns 0 to 7 give 0,
        // 4000, ... 28000.
        for (int c = 0; c < 3; ++c) exposure->m_pImage[i * 3 + c] = exposure->m_pPreview[i * 3 + c] = (i % 8) * 4000;
    }
    return exposure;
}

// One recorded message box: its text, its informative text and the labels of its custom buttons,
// in order.
struct Asked
{
    QString text;
    QString informative;
    QStringList buttons;
};

TEST_F(MainWindowSeriesTest, SignificanceCheckAsksAndRemovesNothingUnlessConfirmed)
{
    // One scenario of the method question and what follows it.
    struct Case
    {
        const char* what;
        int method;             // button pressed in the method question
        int second;             // button pressed in the second box (-1: none expected)
        bool failMemory;
        QString secondText;     // text of the second box, empty: none shown
    };
    // The method answers index the three custom buttons checked below: 0 is weight based, 1 is
    // content based, 2 is cancel.
    const Case cases[] = {
        {"cancelled at the method question", 2, -1, false, QString()},
        {"weight based, one unused, cancelled", 0, 1, false, QStringLiteral("Ungenutztes Bild entfernen?")},
        {"content based without memory", 1, -1, true, QString()},
    };
    for (const Case& c : cases) {
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        auto* series = new CExposureSeries();
        CExposure* dim = MakeExposure(QStringLiteral("dim.tif"), 100);     // mean 100 < 655.35 / sqrt(2)
        CExposure* used = MakeExposure(QStringLiteral("used.tif"), 30000);
        ASSERT_NE(dim->m_pWeightMap, nullptr);
        series->AddBatchExposure(dim);
        series->AddBatchExposure(used);
        window.setExposureSeries(series);

        std::vector<Asked> asked;
        // The first box is the method question. For the memory case, the buffer is cleared and the
        // allocation failure is armed only after that question is answered, so the failure hits
        // the chosen method rather than the window's setup.
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            Asked a{request.text, request.informativeText, {}};
            for (const MessageBoxButton& b : request.customButtons) a.buttons << b.text;
            asked.push_back(a);
            if (asked.size() == 1) {
                if (c.failMemory) {
                    MP_ClearBuffer();
                    MP_TestFailAllocations(1);
                }
                return MessageAnswerHook::customAnswer(c.method);
            }
            // Later boxes get the case's custom button, or Ok when the case expects no second
            // question (as with the memory message).
            return c.second >= 0 ? MessageAnswerHook::customAnswer(c.second) : QMessageBox::Ok;
        });
        // RemoveUnusedImages prints its per-image table to stdout, so it is captured for the
        // checks on the flagged image.
        testing::internal::CaptureStdout();
        window.RemoveUnusedImages();
        const std::string out = testing::internal::GetCapturedStdout();
        // The allocation failure is disarmed right after the call, so the next case and later
        // tests allocate normally.
        MP_TestFailAllocations(0, 0);

        ASSERT_GE(asked.size(), 1u) << c.what;
        EXPECT_EQ(asked[0].text, QStringLiteral("Methode auswählen?"));
        EXPECT_EQ(asked[0].buttons, (QStringList{QStringLiteral("Gewichtsbasiert"), QStringLiteral("Inhaltsbasiert"),
                                                 QStringLiteral("Abbrechen")}));
        // No case confirms a removal: cancel, a failed allocation, or cancel at the removal
        // question. So both exposures remain every time.
        EXPECT_EQ(series->Count(), 2) << c.what;
        if (c.failMemory) {
            ASSERT_EQ(asked.size(), 2u) << c.what;
            EXPECT_EQ(asked[1].text, QStringLiteral("Es steht nicht genug Arbeitsspeicher zur Verfügung."));
        } else if (!c.secondText.isEmpty()) {
            ASSERT_EQ(asked.size(), 2u) << c.what;
            EXPECT_EQ(asked[1].text, c.secondText);
            EXPECT_EQ(asked[1].informative,
                      QStringLiteral("Wollen Sie das ermittelte ungenutzte Bild aus dem Speicher entfernen?"));
            EXPECT_EQ(asked[1].buttons, (QStringList{QStringLiteral("Entfernen"), QStringLiteral("Abbrechen")}));
            // The unused image is marked with "(*)" in the printed table.
            EXPECT_NE(out.find(" (*) dim.tif \r\n"), std::string::npos) << out;
            EXPECT_NE(out.find("30000.00 | 65535.00 - 30000.00/  463.40"), std::string::npos) << out;
        } else {
            EXPECT_EQ(asked.size(), 1u) << c.what;
        }
    }
}

TEST_F(MainWindowSeriesTest, SignificanceCheckWithNothingUnusedSaysSo)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    auto* series = new CExposureSeries();
    series->AddBatchExposure(MakeExposure(QStringLiteral("a.tif"), 30000));
    window.setExposureSeries(series);
    std::vector<MessageBoxRequest> asked;
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
        asked.push_back(request);
        // The first answer picks the weight-based method. Yes answers the notice that nothing was
        // found.
        return asked.size() == 1 ? MessageAnswerHook::customAnswer(0) : QMessageBox::Yes;
    });
    testing::internal::CaptureStdout();
    window.RemoveUnusedImages();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, QStringLiteral("Keine ungenutzten Bilder gefunden"));
    EXPECT_EQ(asked[1].text, QStringLiteral("Es konnten keine ungenutzten Bilder gefunden werden."));
    EXPECT_EQ(asked[1].acceptText, QStringLiteral("Ok"));
    EXPECT_EQ(asked[1].styleSheet, QStringLiteral("QPushButton {min-width:60px; min-height: 25px}"));
    // With one well-weighted image nothing is unused, so the series keeps its only exposure.
    EXPECT_EQ(series->Count(), 1);
}

TEST_F(MainWindowSeriesTest, AnalysisDeactivatesFlaggedImagesOnlyWhenAsked)
{
    for (int answer : {0, 1}) {   // 0: the luminance button, 1: "Schließen" (only one button before it)
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        auto* series = new CExposureSeries();
        CExposure* dark = MakeExposure(QStringLiteral("dark.tif"), 30000);
        // All pixels are zeroed so its luminance is 0, which the analysis reports as very dark.
        for (int i = 0; i < 64 * 3; ++i) dark->m_pImage[i] = dark->m_pPreview[i] = 0;   // L = 0: very dark
        dark->m_fAvgLuminance = 0.0f;
        CExposure* normal = MakeExposure(QStringLiteral("normal.tif"), 30000);
        normal->m_fAvgLuminance = 0.5f;
        series->AddBatchExposure(dark);
        series->AddBatchExposure(normal);
        series->UpdateMaster();
        window.setExposureSeries(series);
        // Preview mode is turned off for the analysis and set back to true at once afterwards, so
        // later tests see it on again.
        RuntimeState::SetPreviewMode(false);

        std::vector<MessageBoxRequest> asked;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& request) {
            asked.push_back(request);
            return MessageAnswerHook::customAnswer(answer);
        });
        testing::internal::CaptureStdout();
        window.analyseExposureSeries();
        const std::string out = testing::internal::GetCapturedStdout();
        RuntimeState::SetPreviewMode(true);

        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, QStringLiteral("Analyse der aktiven Belichtungsreihe"));
        EXPECT_TRUE(asked[0].informativeText.startsWith(QStringLiteral("<hr><br/><u>dark.tif</u><br/>")))
            << asked[0].informativeText.toStdString();
        ASSERT_GE(asked[0].customButtons.size(), 2);
        EXPECT_EQ(asked[0].customButtons.first().text, QStringLiteral("Belichtungsprobleme deaktivieren"));
        EXPECT_EQ(asked[0].customButtons.last().text, QStringLiteral("Schließen"));
        // The close button is drawn in the red style.
        EXPECT_TRUE(asked[0].customButtons.last().redStyle);
        EXPECT_NE(out.find("------------------------------------ \r\nMost detailed rectangle: ("), std::string::npos)
            << out;
        EXPECT_NE(out.find(" - sehr dunkel"), std::string::npos) << out;
        // Whether the dark image stays active is derived from the pressed button's text. Pressing
        // the first button deactivates it, while closing leaves it active. The normal image stays
        // active in both cases.
        const bool closed = asked[0].customButtons[answer].text == QStringLiteral("Schließen");
        EXPECT_EQ(dark->m_bActive, closed);
        EXPECT_TRUE(normal->m_bActive);
    }
}

}  // namespace
