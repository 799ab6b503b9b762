// The selective painter in the real main window: built once at start-up, reached through the window's
// seams, its shortcuts listed in their place, closed by a project reset whatever it shows, and its masks
// following the series' transforms.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "localadjust/selectivepainter/sepa_dialog.h"
#include "localadjust/stencil/stencil_painter.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"
#include "sepa_central_controls.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_description.h"
#include "sepa_painter.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace {

const CSePa_MaskDescription kBlendMask(CSePa_MaskDescription::kStandard, 0);

class MainWindowPainters : public SilentProjectTest
{
protected:
    void SetUp() override
    {
        SilentProjectTest::SetUp();
        testing::internal::CaptureStdout();
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        startLog = testing::internal::GetCapturedStdout();
        painter = window->findChild<CSelectivePainter*>(QStringLiteral("selective_painter_window"),
                                                         Qt::FindDirectChildrenOnly);
    }
    void TearDown() override
    {
        window.reset();
        SilentProjectTest::TearDown();
    }

    // A 64 x 48 series with its buffers, and the painter's blend-to-original mask 65535 in the 10 x 10 block
    // at (20, 20), prepared for the chain as a closed painter leaves it.
    void PaintBlock()
    {
        auto* series = new CExposureSeries();
        auto* exposure = new CExposure();
        exposure->m_iWidth = exposure->m_iPreviewWidth = 64;
        exposure->m_iHeight = exposure->m_iPreviewHeight = 48;
        exposure->AllocateBuffers();
        series->AddBatchExposure(exposure);
        window->setExposureSeries(series);

        testing::internal::CaptureStdout();
        painter->MaskContainer()->Create(QSize(64, 48));
        painter->ImageContainer()->Create(QSize(64, 48));
        TSePa_MaskBuffer* mask = painter->MaskContainer()->GetBuffer(kBlendMask);
        std::fill_n(mask->Data(), mask->SamplesInUse(), quint16(0));
        for (int y = 20; y < 30; ++y)
            for (int x = 20; x < 30; ++x) mask->Data()[y * 64 + x] = 65535;
        mask->GetParam()->bOccupied = true;
        mask->GetParam()->bActive = true;
        mask->GetParam()->fIntensityRel = 1.0f;
        painter->Painter()->PrepareData(false);
        testing::internal::GetCapturedStdout();
    }

    std::vector<MessageBoxRequest> asked;
    MessageAnswerHook::Scoped answers{[this](const MessageBoxRequest& r) {
        asked.push_back(r);
        return QMessageBox::NoButton;
    }};
    std::unique_ptr<HDRMainWindow> window;
    std::string startLog;
    CSelectivePainter* painter = nullptr;
};

TEST_F(MainWindowPainters, OnePainterIsMadeAtStartAndInstalled)
{
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(window->selectivePainter(), static_cast<ISelectivePainterOps*>(painter));
    EXPECT_FALSE(painter->isVisible());
    EXPECT_NE(startLog.find(" ms - createSelectivePainter"), std::string::npos);
    bool registered = false;
    for (int i = 0; i < IProject::MaxParticipants; ++i) registered |= IProject::Slot(i) == static_cast<IProject*>(painter);
    EXPECT_TRUE(registered);
}

TEST_F(MainWindowPainters, ItsShortcutsAreListedAfterTheHistory)
{
    ASSERT_NE(window->shortcutWindow(), nullptr);
    const QString text = window->shortcutWindow()->ListText();
    const int history = text.indexOf(QStringLiteral("HistoryViewer"));
    const int own = text.indexOf(QStringLiteral("SelectivePainter"));
    ASSERT_GE(own, 0);
    EXPECT_LT(history, own);
    EXPECT_GT(text.indexOf(QStringLiteral("toggleMaskOpacity"), own), own);
}

TEST_F(MainWindowPainters, TheChainAndTheTransformsReachThePaintedMasks)
{
    PaintBlock();
    MainWindowServices* main = window.get();
    std::vector<unsigned short> image(64 * 48 * 3, 30000);
    const std::vector<unsigned short> original(image.size(), 20000);
    main->runSelectivePainter(image.data(), 64, 48, original.data(), 64, 48);
    EXPECT_EQ(image[(25 * 64 + 25) * 3], 20000);
    EXPECT_EQ(image[(25 * 64 + 35) * 3], 30000);

    // The window's mirror turns the painted mask with the series.
    testing::internal::CaptureStdout();
    window->Mirror();
    testing::internal::GetCapturedStdout();
    const TSePa_MaskBuffer* mask = painter->MaskContainer()->GetBuffer(kBlendMask);
    EXPECT_EQ(mask->Data()[25 * 64 + 35], 65535);
    EXPECT_EQ(mask->Data()[25 * 64 + 25], 0);

    testing::internal::CaptureStdout();
    main->clearSelectivePainter();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(painter->MaskContainer()->IsCreated());
    std::vector<unsigned short> untouched(64 * 48 * 3, 30000);
    main->runSelectivePainter(untouched.data(), 64, 48, original.data(), 64, 48);
    EXPECT_EQ(untouched, std::vector<unsigned short>(64 * 48 * 3, 30000));
    for (const MessageBoxRequest& r : asked) ADD_FAILURE() << r.text.toStdString();
}

TEST_F(MainWindowPainters, AResetClosesBothPaintersWhateverTheyShow)
{
    ASSERT_NE(painter, nullptr);
    const struct
    {
        const char* name;
        void (*open)(CSelectivePainter&);
    } cases[] = {
        {"image page", [](CSelectivePainter&) {}},
        {"selector", [](CSelectivePainter& d) { d.CentralControls()->OnOpenSelector(805); }},
        {"colour wheel", [](CSelectivePainter& d) { d.CentralControls()->OnOpenColorWheel(1, QColor(1, 2, 3)); }},
        {"perspective pick", [](CSelectivePainter& d) { d.CentralControls()->OnPickPerspective(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        painter->show();
        c.open(*painter);
        window->closeToolWindowsForReset();
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(painter->isVisible());
        EXPECT_EQ(painter->CentralPage(), 0);
        EXPECT_EQ(painter->PerspectivePickMode(), 0);
    }

    CStencilPainter* stencils = window->stencilPainter();
    ASSERT_NE(stencils, nullptr);
    stencils->show();
    window->closeToolWindowsForReset();
    EXPECT_FALSE(stencils->isVisible());
}

}  // namespace
