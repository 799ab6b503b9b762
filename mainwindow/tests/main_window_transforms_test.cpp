/*
 * Tests HDRMainWindow's mirror, flip, rotate and crop paths on a series of one exposure.
 * MakeSeries builds the series, RecordingPainter logs each transform the window forwards to the
 * selective painter, and StepProgress pulls one step's progress values out of a test sink. The
 * fixture answers every message box with NoButton and records the request, so a test can fail on a
 * dialog that should not have appeared. Crop coverage includes how small rectangles are widened,
 * the warning shown before widening, and a crop dialog that is cancelled.
 */
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"
#include "common/selective_painter_ops.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "engine/core/progress.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "options/hdr_statistic.h"
#include "views/crop/crop_window.h"
#include "views/crop_data.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns each transform call into a short string so a test can compare the whole call sequence; the
// other overrides do nothing, Show returns false and ApplyEffects returns 0.
class RecordingPainter : public ISelectivePainterOps
{
public:
    std::vector<std::string> calls;
    void PerformMirror() override { calls.push_back("mirror"); }
    void PerformFlip() override { calls.push_back("flip"); }
    void PerformRotateLeft() override { calls.push_back("left"); }
    void PerformRotateRight() override { calls.push_back("right"); }
    void PerformCrop(int x1, int y1, int x2, int y2) override
    {
        // Coordinates are kept in argument order x1,y1,x2,y2, for example "crop 0,0,500,600".
        calls.push_back("crop " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + ","
                        + std::to_string(y2));
    }
    void InitShortcuts(CShortcutManager*) override {}
    bool Show() override { return false; }
    void Clear() override {}
    void CloseForReset() override {}
    int ApplyEffects(unsigned short*, int, int, const unsigned short*, int, int) override { return 0; }
};

class MainWindowTransformsTest : public SilentProjectTest
{
protected:
    // Every box answered and recorded: a box without a hook would wait for a click nobody makes.
    std::vector<MessageBoxRequest> m_Asked;
    // Returning NoButton means no button was chosen; the request is kept so the test body can
    // report it.
    MessageAnswerHook::Scoped m_Answers{[this](const MessageBoxRequest& r) {
        m_Asked.push_back(r);
        return QMessageBox::NoButton;
    }};
};

// A series of one exposure of width x height (preview of the same size); buffers only when asked.
CExposureSeries* MakeSeries(int width, int height, bool buffers)
{
    auto* series = new CExposureSeries();
    auto* exposure = new CExposure();
    exposure->m_iWidth = exposure->m_iPreviewWidth = width;
    exposure->m_iHeight = exposure->m_iPreviewHeight = height;
    if (buffers) exposure->AllocateBuffers();
    series->AddBatchExposure(exposure);
    return series;
}

// Keeps only SetStepProgress records whose step matches, in the order they were recorded; the
// result is empty if that step was never reported.
std::vector<float> StepProgress(const HDRProgressTestSink& sink, int step)
{
    std::vector<float> values;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::SetStepProgressCall && r.message.step == step)
            values.push_back(r.message.progress);
    return values;
}

TEST_F(MainWindowTransformsTest, TransformsTurnTheSeriesAndThePainter)
{
    // One row per slot: the member to call, the progress step it reports, the statistic counter it
    // bumps, the painter call it forwards and the series size it leaves behind.
    struct Case
    {
        void (HDRMainWindow::*slot)();
        int step;
        const char* counter;
        const char* painterCall;
        int width, height;   // of the 64 x 48 series afterwards
    };
    // Mirror and flip keep 64 x 48, while both rotations swap the sides to 48 x 64.
    const Case cases[] = {
        {&HDRMainWindow::Mirror, 26, "m_iHMirrorClicked", "mirror", 64, 48},
        {&HDRMainWindow::Flip, 26, "m_iVMirrorClicked", "flip", 64, 48},
        {&HDRMainWindow::RotateLeft, 25, "m_iRotateLeftClicked", "left", 48, 64},
        {&HDRMainWindow::RotateRight, 25, "m_iRotateRightClicked", "right", 48, 64},
    };
    for (const Case& c : cases) {
        // A fresh window and series for each case, so a size or painter log cannot carry over into
        // the next case.
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        CExposureSeries* series = MakeSeries(64, 48, true);
        window.setExposureSeries(series);
        RecordingPainter painter;
        window.setSelectivePainter(&painter);
        // The statistic may not exist before the first slot runs, so the count then starts from 0;
        // the ASSERT below requires it to exist afterwards.
        const int before = window.statistic() ? window.statistic()->Counter(QString::fromLatin1(c.counter)) : 0;
        HDRProgressTestSink sink;
        (window.*c.slot)();
        EXPECT_EQ(series->m_iWidth, c.width) << c.counter;
        EXPECT_EQ(series->m_iHeight, c.height) << c.counter;
        EXPECT_EQ(painter.calls, std::vector<std::string>{c.painterCall});
        // Each transform reports its step three times, at 0.01, 0.5 and 1.0, in that order.
        EXPECT_EQ(StepProgress(sink, c.step), (std::vector<float>{0.01f, 0.5f, 1.0f})) << c.counter;
        ASSERT_NE(window.statistic(), nullptr);
        EXPECT_EQ(window.statistic()->Counter(QString::fromLatin1(c.counter)), before + 1);
        // The painter is declared after the window and so is destroyed first; detaching it keeps
        // the window from holding a dangling pointer while it is torn down.
        window.setSelectivePainter(nullptr);
        // Any box raised during a case counts as a failure; clearing the list lets the next case
        // start empty.
        for (const MessageBoxRequest& r : m_Asked) ADD_FAILURE() << c.counter << ": " << r.text.toStdString();
        m_Asked.clear();
    }

    // A series without exposures is not transformed, and the painter is left alone.
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    window.setExposureSeries(new CExposureSeries());
    RecordingPainter painter;
    window.setSelectivePainter(&painter);
    window.RotateLeft();
    EXPECT_TRUE(painter.calls.empty());
    // Nothing changed, so nothing is recalculated: an empty series has no result to make room for.
    for (const MessageBoxRequest& r : m_Asked) ADD_FAILURE() << "empty series: " << r.text.toStdString();
}

TEST_F(MainWindowTransformsTest, CropRectangleIsWidenedToTheMinimumWhereTheImageAllows)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The -1 starting values show that the call really wrote every output.
    qint32 x1 = -1, x2 = -1, y1 = -1, y2 = -1;
    SCropData crop;
    crop.fAspect = -1.0f;
    // Null crop data returns -2 and still writes a 0..500 square.
    EXPECT_EQ(HDRMainWindow::CalcCropRectCoordsFromCropData(nullptr, &x1, &x2, &y1, &y2), -2);
    EXPECT_EQ(std::vector<int>({x1, x2, y1, y2}), std::vector<int>({0, 500, 0, 500}));

    window.setExposureSeries(MakeSeries(2000, 1500, false));
    // Traced on a 2000 x 1500 image: 0.1..0.5 gives 200..1000 and 150..750, both at least 500
    // wide, so the result is 0. The selection 0.5..0.6 gives 1000..1200 and is widened about its
    // centre to 850..1350, with result -9. The 0..0.05 selection cannot grow left of 0, so it
    // grows right to 500.
    const struct { float l, t, r, b; int x1, x2, y1, y2, result; } cases[] = {
        {0.1f, 0.1f, 0.5f, 0.5f, 200, 1000, 150, 750, 0},
        {0.5f, 0.5f, 0.6f, 0.55f, 850, 1350, 537, 1038, -9},
        {0.0f, 0.0f, 0.05f, 0.05f, 0, 500, 0, 500, -9},
    };
    for (const auto& c : cases) {
        crop.rectCrop.SetValues(c.l, c.t, c.r, c.b);
        EXPECT_EQ(HDRMainWindow::CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), c.result) << c.l;
        EXPECT_EQ(std::vector<int>({x1, x2, y1, y2}), std::vector<int>({c.x1, c.x2, c.y1, c.y2})) << c.l;
    }
    // With null outputs the result is still computed and returned.
    EXPECT_EQ(HDRMainWindow::CalcCropRectCoordsFromCropData(&crop, nullptr, nullptr, nullptr, nullptr), -9);

    // An image smaller than the minimum: the growth ends at its border.
    window.setExposureSeries(MakeSeries(300, 200, false));
    crop.rectCrop.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
    // The 300 x 200 image is below the minimum on both sides, so growth stops at its borders and
    // the result is still -9.
    EXPECT_EQ(HDRMainWindow::CalcCropRectCoordsFromCropData(&crop, &x1, &x2, &y1, &y2), -9);
    EXPECT_EQ(std::vector<int>({x1, x2, y1, y2}), std::vector<int>({0, 300, 0, 200}));
}

TEST_F(MainWindowTransformsTest, CropWarnsOnSmallSelectionsAndCropsTheWidenedRectangle)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    CExposureSeries* series = MakeSeries(800, 600, true);
    window.setExposureSeries(series);
    std::vector<MessageBoxRequest> asked;
    // Every box here is accepted with Yes and recorded, so the widened crop goes ahead.
    MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) { asked.push_back(r); return QMessageBox::Yes; });

    EXPECT_FALSE(window.CropExposureSeriesFromCropData(nullptr));
    SCropData crop;
    crop.rectCrop.SetValues(0.1f, 0.0f, 0.5f, 1.0f);   // 80 .. 400: 320 pixels wide
    // The crop prints its final rectangle to stdout; capturing it lets the test check the
    // rectangle that was actually cropped.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(window.CropExposureSeriesFromCropData(&crop));
    const std::string out = testing::internal::GetCapturedStdout();

    // Widened one pixel per side and round: the left side stops at 0, the right one goes on to 500.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].icon, QMessageBox::Warning);
    EXPECT_EQ(asked[0].title, QStringLiteral("Warnung"));
    EXPECT_EQ(asked[0].text,
              QStringLiteral("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst"));
    EXPECT_EQ(asked[0].acceptText, QStringLiteral("Ok"));
    EXPECT_EQ(asked[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    EXPECT_NE(out.find("Crop to (0,0) - (500,600) \r\n"), std::string::npos) << out;
    EXPECT_EQ(series->m_iWidth, 500);
    EXPECT_EQ(series->m_iHeight, 600);

    // Large enough: no warning.
    crop.rectCrop.SetValues(0.0f, 0.0f, 1.0f, 1.0f);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(window.CropExposureSeriesFromCropData(&crop));
    testing::internal::GetCapturedStdout();
    // The whole-image crop added no second warning.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(MainWindowTransformsTest, CancelledCropChangesNothing)
{
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    CExposureSeries* series = MakeSeries(800, 600, true);
    window.setExposureSeries(series);
    RecordingPainter painter;
    window.setSelectivePainter(&painter);
    int shown = 0;
    // Each modal dialog is counted and answered with 0, which is QDialog::Rejected, so the crop is
    // cancelled.
    MessageAnswerHook::ScopedModal modal([&](QDialog*) { ++shown; return 0; });
    HDRProgressTestSink sink;
    const int before = window.statistic() ? window.statistic()->Counter(QStringLiteral("m_iOriginalImageCropOpened")) : 0;
    window.OnImageCrop();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(series->m_iWidth, 800);
    EXPECT_TRUE(painter.calls.empty());
    // Step 24 is never reported once the crop is cancelled.
    EXPECT_TRUE(StepProgress(sink, 24).empty());
    ASSERT_NE(window.statistic(), nullptr);
    // The counter for opening the crop dialog still rises even though the crop was cancelled.
    EXPECT_EQ(window.statistic()->Counter(QStringLiteral("m_iOriginalImageCropOpened")), before + 1);
}

}  // namespace
