// The exposure series dock in the real main window: created at start-up, found by the window, driving the
// weight presets of the calculation, the display of an exposure by a click on its thumbnail, and letting go of
// a series the window frees.
#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "silent_project.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "hdrui/hdr_exposure_dock.h"
#include "hdrui/hdr_exposure_group_box.h"
#include "hdrui/hdr_exposure_label.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "views/preview/image_preview.h"
#include "views/preview/preview_label.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class MainWindowExposureDockTest : public ::testing::Test
{
protected:
    // Setup order: the CExposure* meta type is registered for signals carrying it, the engine is
    // initialised, the project is installed, preview mode is off and real-time mode on, message
    // boxes answer Ok, then the window is built, shown and its dock found by object name.
    void SetUp() override
    {
        qRegisterMetaType<CExposure*>("CExposure*");
        EnsureProgramEngineInitialised();
        ProjectServices::setInstance(&m_Project);
        RuntimeState::SetPreviewMode(false);
        RuntimeState::SetRealTimeMode(true);
        m_Answers = std::make_unique<MessageAnswerHook::Scoped>(
            [](const MessageBoxRequest&) { return QMessageBox::Ok; });
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Window->show();
        m_Dock = m_Window->findChild<HDRExposureDockWidget*>(QStringLiteral("m_pExposureSeriesDock"));
        ASSERT_NE(m_Dock, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, so anything its destruction triggers still finds the answer hook
        // and the project; real-time mode is set back to true afterwards.
        m_Window.reset();
        m_Answers.reset();
        ProjectServices::setInstance(nullptr);
        RuntimeState::SetRealTimeMode(true);
    }

    // One colour exposure with its result calculated; the result is then painted a flat grey, so the
    // preview tells the result and the exposure's own picture apart. The panel shows the exposure.
    CExposureSeries* LoadSeries()
    {
        // Allocated here and handed to the window below; the test never deletes it.
        auto* series = new CExposureSeries;
        series->AddBatchExposure(MakeColourExposure());
        series->UpdateMaster();
        series->CalcHDR(true);
        // The element count is computed in size_t so width * height * 3 cannot overflow int.
        std::fill(series->m_pImage, series->m_pImage + std::size_t(series->m_iWidth) * series->m_iHeight * 3,
                  (unsigned short)30000);
        // A preview buffer may be absent, so it is only painted when present.
        if (series->m_pPreview)
            std::fill(series->m_pPreview,
                      series->m_pPreview + std::size_t(series->m_iPreviewWidth) * series->m_iPreviewHeight * 3,
                      (unsigned short)30000);
        m_Window->setExposureSeries(series);
        m_Window->updateExposureThumbnails(false, true, false);
        return series;
    }

    QImage Shown() const
    {
        // Converted to RGB32 so comparisons do not depend on the pixmap's internal format.
        return m_Window->imagePreview()->label()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    SilentProject m_Project;
    std::unique_ptr<MessageAnswerHook::Scoped> m_Answers;
    std::unique_ptr<HDRMainWindow> m_Window;
    HDRExposureDockWidget* m_Dock = nullptr;
};

// Compares every pixel with the top-left one; an empty image counts as uniform.
bool IsUniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

using MainWindowExposureDock = MainWindowExposureDockTest;

}  // namespace

TEST_F(MainWindowExposureDock, IsCreatedHiddenAndDrivesTheWeightPresets)
{
    EXPECT_TRUE(m_Dock->isHidden());
    EXPECT_EQ(m_Dock->windowTitle(), QStringLiteral("Belichtungsreihe"));
    EXPECT_EQ(m_Dock->parent(), m_Window.get());

    MainWindowServices& services = *m_Window;
    // The default preset index is 1, and with both work docks removed the window reports -1.
    EXPECT_EQ(services.weightPresetIndex(), 1);
    services.exposureDockResetPresetToIndex(3);
    EXPECT_EQ(m_Dock->WeightPresetIndex(), 3);
    EXPECT_EQ(services.weightPresetIndex(), 3);

    m_Window->setWorkDocks(nullptr, nullptr);
    EXPECT_EQ(services.weightPresetIndex(), -1);
}

TEST_F(MainWindowExposureDock, ClickingTheColourThumbnailTwiceShowsTheImageThenTheResult)
{
    CExposureSeries* series = LoadSeries();
    CExposure* e = series->GetExposure(0);
    m_Dock->show();
    HDRExposureGroupBox* box = m_Dock->GroupBox();
    ASSERT_EQ(box->Exposure(), e);
    HDRExposureLabel* colour = box->ColourLabel();
    HDRExposureLabel* weightmap = box->WeightmapLabel();

    // The first click highlights only the colour label, makes the exposure current and shows its
    // filtered preview pixmap.
    QTest::mouseClick(colour, Qt::LeftButton);
    EXPECT_TRUE(colour->m_bHighlighted);
    EXPECT_FALSE(weightmap->m_bHighlighted);
    EXPECT_EQ(m_Window->currentExposure(), e);
    EXPECT_TRUE(m_Window->isShowingExposureColour());
    QPixmap picture;
    e->GetPreviewPixmapFiltered(&picture, -1, -1);
    EXPECT_EQ(Shown(), picture.toImage().convertToFormat(QImage::Format_RGB32));

    // A second click on the same label toggles it off: no current exposure, and the preview
    // returns to the result, which LoadSeries painted flat grey and so is uniform at 64 x 48.
    QTest::mouseClick(colour, Qt::LeftButton);
    EXPECT_FALSE(colour->m_bHighlighted);
    EXPECT_FALSE(weightmap->m_bHighlighted);
    EXPECT_EQ(m_Window->currentExposure(), nullptr);
    const QImage result = Shown();
    EXPECT_EQ(result.size(), QSize(64, 48));
    EXPECT_TRUE(IsUniform(result));
}

TEST_F(MainWindowExposureDock, AManualWeightAfterAPresetGoesBackToCustom)
{
    CExposureSeries* series = LoadSeries();
    CExposure* e = series->GetExposure(0);
    GUI::CComboBox* combo = m_Dock->WeightPresetComboBox();

    combo->setCurrentIndex(2);
    // The window kept the preset, and its calculation weighs with it: the slider shows the preset's weight.
    EXPECT_EQ(m_Dock->WeightPresetIndex(), 2);
    EXPECT_EQ(m_Window->weightPresetIndex(), 2);
    const float preset = e->m_fGlobalWeight;
    EXPECT_GT(preset, 0.0f);
    EXPECT_NE(preset, 0.5f);   // the equal preset's weight
    // The slider holds int(101 * weight); for example, a weight of 0.6 gives int(60.6) = 60.
    EXPECT_EQ(m_Dock->GroupBox()->WeightSlider()->GetValue(), int(101.0 * preset));

    QSignalSpy changed(combo, &QComboBox::currentIndexChanged);
    // A manual value switches the dock to custom (index 0) without the combo emitting
    // currentIndexChanged, and the weight becomes the slider's 70 as 0.7.
    m_Dock->GroupBox()->WeightSlider()->InnerSlider()->setValue(70);
    EXPECT_EQ(m_Dock->WeightPresetIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(e->m_fGlobalWeight, 0.7f);
}

TEST_F(MainWindowExposureDock, ADeletedSeriesLeavesNothingToClick)
{
    LoadSeries();
    HDRExposureGroupBox* box = m_Dock->GroupBox();
    ASSERT_NE(box->Exposure(), nullptr);
    const QImage before = Shown();

    // After the delete, the panel has no exposure and is hidden. Emitting its clicks and running
    // its slider handler directly must neither make an exposure current nor change the preview.
    m_Window->deleteExposureSeries();
    EXPECT_EQ(box->Exposure(), nullptr);
    EXPECT_TRUE(box->isHidden());
    emit box->ColourLabel()->clicked();
    emit box->WeightmapLabel()->clicked();
    box->sliderWeightValueChanged();
    EXPECT_EQ(m_Window->currentExposure(), nullptr);
    EXPECT_EQ(Shown(), before);
}

// An empty panel still sends its check box, delete and title signals, without an exposure: the window
// changes nothing then.
TEST_F(MainWindowExposureDock, SignalsWithoutAnExposureChangeNothing)
{
    CExposureSeries* series = LoadSeries();
    CExposure* e = series->GetExposure(0);
    // Empties the panel while the window still holds the series; its signals still fire once each,
    // but the series, its single exposure and that exposure's active flag stay unchanged.
    m_Dock->SetExposureSeries(nullptr, false);
    HDRExposureGroupBox* box = m_Dock->GroupBox();
    ASSERT_EQ(box->Exposure(), nullptr);
    QSignalSpy activate(box, &HDRExposureGroupBox::activateExposure);
    QSignalSpy remove(box, &HDRExposureGroupBox::deleteExposure);
    QSignalSpy synthetic(box, &HDRExposureGroupBox::syntheticExposure);
    ASSERT_TRUE(activate.isValid() && remove.isValid() && synthetic.isValid());

    box->activateClicked(true);
    box->deleteClicked();
    box->syntheticClicked();
    EXPECT_EQ(activate.count(), 1);
    EXPECT_EQ(remove.count(), 1);
    EXPECT_EQ(synthetic.count(), 1);
    EXPECT_EQ(m_Window->exposureSeries(), series);
    ASSERT_EQ(series->Count(), 1);
    EXPECT_EQ(series->GetExposure(0), e);
    EXPECT_TRUE(e->m_bActive);
    EXPECT_EQ(m_Window->currentExposure(), nullptr);
}
