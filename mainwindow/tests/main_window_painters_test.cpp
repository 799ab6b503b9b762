// The selective painter in the real main window: built once at start-up, reached through the window's
// seams, its shortcuts listed in their place, closed by a project reset whatever it shows, and its masks
// following the series' transforms.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "engine/core/mp_state.h"
#include "foundation/dialogs/hdr_shortcut_window.h"
#include "localadjust/selectivepainter/sepa_dialog.h"
#include "localadjust/stencil/stencil_painter.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"
#include "postprocessing/chain/post_processing.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "sepa_page_controls.h"
#include "sepa_central_controls.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_description.h"
#include "sepa_painter.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const CSePa_MaskDescription kBlendMask(CSePa_MaskDescription::kStandard, 0);

// What the painter can show when a reset reaches it: a reset must close it from each.
const struct
{
    const char* name;
    void (*open)(CSelectivePainter&);
} kShownPages[] = {
    {"image page", [](CSelectivePainter&) {}},
    {"selector", [](CSelectivePainter& d) { d.CentralControls()->OnOpenSelector(805); }},
    {"colour wheel", [](CSelectivePainter& d) { d.CentralControls()->OnOpenColorWheel(1, QColor(1, 2, 3)); }},
    {"perspective pick", [](CSelectivePainter& d) { d.CentralControls()->OnPickPerspective(1); }},
};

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
        PaintMaskBlock();
    }

    void PaintMaskBlock()
    {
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

// The reference window lists its sections in its own fixed display order, whatever order the tool windows
// registered them in; the painter's section sits between the variant browser's and the stencil painter's.
TEST_F(MainWindowPainters, TheReferenceListKeepsItsSectionOrder)
{
    ASSERT_NE(window->shortcutWindow(), nullptr);
    const QString text = window->shortcutWindow()->ListText();
    const char* const order[] = {"Menu", "Other", "RawModule", "HistoryViewer", "HDRAlgorithmBrowser",
                                 "SelectivePainter", "StencilPainter", "GeometryPainter", "CropWindow"};
    int previous = -1;
    for (const char* category : order) {
        SCOPED_TRACE(category);
        const int at = text.indexOf(QStringLiteral("Category [%1]").arg(QLatin1String(category)));
        ASSERT_GE(at, 0);
        EXPECT_GT(at, previous);
        previous = at;
    }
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
    for (const auto& c : kShownPages) {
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

// A project reset while the painter is up closes it through the real window, whatever page it shows, and the
// dock's caller learns that nothing was painted (no recalculation follows).
TEST_F(MainWindowPainters, AResetWhileShownMakesShowAnswerFalse)
{
    ASSERT_NE(painter, nullptr);
    EnsureProgramEngineInitialised();
    CExposureSeries* series = MakeColourSeries();
    window->setExposureSeries(series);
    auto chain = std::make_unique<CPostProcessing>();
    chain->SetFilePath(QStringLiteral(TESSARO_PRESETS_DIR "/zalmopp_v3_01_ausgewogen.ini"));
    ASSERT_TRUE(chain->Load());
    testing::internal::CaptureStdout();
    window->updatePostProcessing(chain.get(), nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(CPostProcessing::GetResultBuffer(), nullptr);

    for (const auto& c : kShownPages) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        QSize maskSize;
        MessageAnswerHook::ScopedModal modal([&](QDialog* shown) {
            ++runs;
            shown->show();
            maskSize = painter->MaskContainer()->GetBuffer(kBlendMask)->Size();
            c.open(*painter);
            window->closeToolWindowsForReset();
            return shown->result();
        });
        testing::internal::CaptureStdout();
        const bool result = static_cast<MainWindowServices*>(window.get())->showSelectivePainter();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(maskSize, CPostProcessing::GetResultSize());
        EXPECT_FALSE(result);
        EXPECT_FALSE(painter->isVisible());
        EXPECT_NE(log.find("CSelectivePainter::Show() -> Return value: 0"), std::string::npos) << log;
    }
    for (const MessageBoxRequest& r : asked) ADD_FAILURE() << r.text.toStdString();
}

// The window's own participants and a loaded series all find a slot: none is refused, so a project save
// is not abandoned for want of room.
TEST_F(MainWindowPainters, WithASeriesNoParticipantIsRefused)
{
    EnsureProgramEngineInitialised();
    testing::internal::CaptureStderr();
    CExposureSeries* series = MakeColourSeries();
    window->setExposureSeries(series);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("participant table full"), std::string::npos) << errors;
    bool seriesHeld = false, painterHeld = false;
    for (int i = 0; i < IProject::MaxParticipants; ++i) {
        seriesHeld |= IProject::Slot(i) == static_cast<IProject*>(series);
        painterHeld |= IProject::Slot(i) == static_cast<IProject*>(painter);
    }
    EXPECT_TRUE(seriesHeld);
    EXPECT_TRUE(painterHeld);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(IProject::SaveAll(&settings, folder.path()));
    testing::internal::GetCapturedStdout();
}

// The dock's open button paints on the full-size image: with preview mode on and a preview half the series'
// size, the shown painter holds full-size masks with preview mode off, and after "Schließen" the chain runs again in preview mode.
TEST_F(MainWindowPainters, TheDockOpensThePainterAtFullSizeAndRestoresPreviewMode)
{
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(window->postProcessingDock(), nullptr);
    EnsureProgramEngineInitialised();
    window->setExposureSeries(MakeColourSeries());   // 64 x 48, preview 32 x 24
    auto chain = std::make_unique<CPostProcessing>();
    chain->SetFilePath(QStringLiteral(TESSARO_PRESETS_DIR "/zalmopp_v3_01_ausgewogen.ini"));
    ASSERT_TRUE(chain->Load());
    testing::internal::CaptureStdout();
    window->updatePostProcessing(chain.get(), nullptr);
    if (!RuntimeState::IsPreviewMode()) window->togglePreviewModeButton();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(RuntimeState::IsPreviewMode());

    int runs = 0;
    QSize maskSize;
    bool previewWhileShown = true;
    MessageAnswerHook::ScopedModal modal([&](QDialog* shown) {
        ++runs;
        shown->show();
        maskSize = painter->MaskContainer()->GetBuffer(kBlendMask)->Size();
        previewWhileShown = RuntimeState::IsPreviewMode();
        QTest::mouseClick(painter->PageControls()->CloseButton(), Qt::LeftButton);
        return shown->result();
    });
    CPostProcessing::GetResultBuffer()[0] = 1;   // shows whether the chain ran again afterwards
    testing::internal::CaptureStdout();
    window->postProcessingDock()->SelectivePainterOpenButton()->click();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(maskSize, QSize(64, 48));
    EXPECT_FALSE(previewWhileShown);
    EXPECT_NE(log.find("CSelectivePainter::Show() -> Return value: 1"), std::string::npos) << log;
    EXPECT_TRUE(RuntimeState::IsPreviewMode());
    EXPECT_NE(CPostProcessing::GetResultBuffer()[0], 1);
    for (const MessageBoxRequest& r : asked) ADD_FAILURE() << r.text.toStdString();
    RuntimeState::SetPreviewMode(false);
}

// The chain's own run hands its result to the painter while the painter's layer is on: the painted block shows
// the colour original, everything else stays the black-and-white result.
TEST_F(MainWindowPainters, TheChainsRunBlendsThePaintedBlockWhileTheLayerIsOn)
{
    ASSERT_NE(painter, nullptr);
    EnsureProgramEngineInitialised();
    RuntimeState::SetPreviewMode(false);
    window->setExposureSeries(MakeColourSeries());   // 64 x 48
    auto chain = std::make_unique<CPostProcessing>();
    chain->SetFilePath(QStringLiteral(TESSARO_PRESETS_DIR "/zalmopp_v3_01_ausgewogen.ini"));
    ASSERT_TRUE(chain->Load());
    const int layerWas = MP_UI_GetSelectivePainterActive();
    MP_UI_SetSelectivePainterActive(1);
    testing::internal::CaptureStdout();
    window->updatePostProcessing(chain.get(), nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(CPostProcessing::GetResultSize(), QSize(64, 48));
    const std::vector<unsigned short> before(CPostProcessing::GetResultBuffer(),
                                             CPostProcessing::GetResultBuffer() + 64 * 48 * 3);

    PaintMaskBlock();
    chain->SetChanged(true);
    testing::internal::CaptureStdout();
    window->updateCurrentPostProcessing();
    testing::internal::GetCapturedStdout();
    const unsigned short* after = CPostProcessing::GetResultBuffer();
    ASSERT_NE(after, nullptr);
    auto spread = [](const unsigned short* p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    };
    EXPECT_EQ(spread(&before[(25 * 64 + 25) * 3]), 0);
    EXPECT_GT(spread(after + (25 * 64 + 25) * 3), 1000);
    for (const int at : {0, 10 * 64 + 10, 25 * 64 + 35, 47 * 64 + 63}) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(std::equal(after + at * 3, after + at * 3 + 3, before.begin() + at * 3));
    }

    // With the layer off the same run leaves the block grey.
    MP_UI_SetSelectivePainterActive(0);
    chain->SetChanged(true);
    testing::internal::CaptureStdout();
    window->updateCurrentPostProcessing();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(spread(CPostProcessing::GetResultBuffer() + (25 * 64 + 25) * 3), 0);
    MP_UI_SetSelectivePainterActive(layerWas);
    for (const MessageBoxRequest& r : asked) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
