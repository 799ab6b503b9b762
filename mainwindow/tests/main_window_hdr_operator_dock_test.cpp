// The real main window with its HDR operator dock: the dock is made, named, connected and registered at
// construction, and the window's forwarders answer the dock's fusion choice and compression.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"

#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/runtime_state.h"
#include "common/tests/test_doubles.h"
#include "engine/core/mp_params.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/hdr_slider.h"
#include "hdrui/hdr_operator_dock.h"
#include "hdrui/operator_list_widget.h"
#include "model/exposure_series.h"
#include "model/project_participant.h"

#include "engine/core/mp_alloc.h"
#include "engine/operators/tonal/statistics.h"
#include "views/preview/image_preview.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class MainWindowHDROperatorDock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProgramEngineInitialised();
        RuntimeState::SetPreviewMode(false);
        m_Answers = std::make_unique<MessageAnswerHook::Scoped>([](const MessageBoxRequest&) { return QMessageBox::No; });
        StdoutCapture out;
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Log = QString::fromStdString(out.text());
        m_Dock = m_Window->findChild<HDROperatorDockWidget*>(QStringLiteral("m_pHDROperatorDock"));
    }
    void TearDown() override
    {
        m_Window.reset();
        m_Answers.reset();
        RuntimeState::SetRealTimeMode(true);
    }
    MainWindowServices* Services() const { return MainWindowServices::instance(); }
    template <class Widget>
    Widget* DockChild(const char* toolTipKey) const
    {
        for (Widget* widget : m_Dock->findChildren<Widget*>())
            if (widget->toolTip() == HDROperatorDockWidget::ToolTipForm(QString::fromUtf8(toolTipKey)))
                return widget;
        return nullptr;
    }
    HDRSlider* DockSlider(const char* caption) const
    {
        for (HDRSlider* slider : m_Dock->findChildren<HDRSlider*>())
            if (slider->CaptionLabel()->text() == QString::fromUtf8(caption))
                return slider;
        return nullptr;
    }
    // A series of one colour exposure with its result calculated, handed to the window.
    CExposureSeries* LoadSeries()
    {
        CExposureSeries* series = MakeColourSeries();
        m_Window->setExposureSeries(series);
        return series;
    }

    std::unique_ptr<MessageAnswerHook::Scoped> m_Answers;
    std::unique_ptr<HDRMainWindow> m_Window;
    HDROperatorDockWidget* m_Dock = nullptr;
    QString m_Log;
};

TEST_F(MainWindowHDROperatorDock, TheWindowMakesNamesConnectsAndRegistersTheDock)
{
    ASSERT_NE(m_Dock, nullptr);
    EXPECT_EQ(m_Window->findChild<QDockWidget*>(QStringLiteral("m_pHDROperatorDock")), m_Dock);
    EXPECT_EQ(m_Dock->windowTitle(), QStringLiteral("HDR Algorithmen"));
    EXPECT_EQ(HDROperatorDockWidget::Instance(), m_Dock);
    EXPECT_FALSE(m_Dock->isVisible());

    // Both signals reach the window's slots of the same names.
    EXPECT_FALSE(m_Log.contains(QStringLiteral("slot not available"))) << m_Log.toStdString();
    EXPECT_TRUE(m_Log.contains(QStringLiteral(" ms - createHDROperatorDock"))) << m_Log.toStdString();
    // A disconnect succeeds only for a connection that exists.
    EXPECT_TRUE(QObject::disconnect(m_Dock, SIGNAL(operatorUpdated()), m_Window.get(), SLOT(operatorUpdated())));
    EXPECT_TRUE(
        QObject::disconnect(m_Dock, SIGNAL(operatorUpdatedForced()), m_Window.get(), SLOT(operatorUpdatedForced())));

    // Every participant the window makes finds a slot, the dock among them.
    bool registered = false;
    for (int i = 0; i < IProject::MaxParticipants; ++i)
        registered = registered || IProject::Slot(i) == static_cast<IProject*>(m_Dock);
    EXPECT_TRUE(registered);
}

TEST_F(MainWindowHDROperatorDock, ForwardersAnswerTheDocksChoice)
{
    ASSERT_NE(m_Dock, nullptr);
    // The window's construction hides its sub-windows, which resets the operators once more: with the first
    // preset shown, the entropy stays current with its defaults.
    auto expectBlock = [this](const std::vector<std::pair<int, float>>& firsts) {
        std::vector<float> block(MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS, -1.0f);
        Services()->hdrDockCurrentParameters(block.data());
        std::vector<float> expected(block.size(), 0.0f);
        for (const auto& [row, value] : firsts)
            expected[size_t(row) * MP_MAX_PARAMETERSETS] = value;
        for (size_t i = 0; i < block.size(); ++i)
            ASSERT_EQ(block[i], expected[i]) << i;
    };
    EXPECT_EQ(m_Dock->PresetComboBox()->currentIndex(), 0);
    EXPECT_EQ(Services()->hdrDockCurrentOperatorKernel(), QStringLiteral("MP_calcPixelFastHDRentropy"));
    expectBlock({{3, 0.5f}, {4, 0.5f}});

    // Choosing the first preset: the average with its denoising at 0.2.
    m_Dock->PresetComboBox()->setCurrentIndex(1);
    m_Dock->PresetComboBox()->setCurrentIndex(0);
    EXPECT_EQ(Services()->hdrDockCurrentOperatorKernel(), QStringLiteral("MP_calcPixelHDRaverage"));
    expectBlock({{2, 0.2f}});

    EXPECT_EQ(Services()->compressionSliderPosition(), 0.5f);
    EXPECT_EQ(Services()->hdrDynamicsValueRel(), 0.5f);
    Services()->setHdrDynamicsValueRel(0.3f);
    EXPECT_EQ(Services()->compressionSliderPosition(), 0.3f);
    EXPECT_EQ(Services()->hdrDynamicsValueRel(), 0.3f);

    // A new series takes the dock's kernel and block.
    ASSERT_EQ(m_Window->exposureSeries(), nullptr);
    EXPECT_TRUE(m_Window->prepareSeriesFromOperatorDock());
    ASSERT_NE(m_Window->exposureSeries(), nullptr);
    EXPECT_EQ(m_Window->exposureSeries()->GetText(), QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(m_Window->exposureSeries()->GetParameter(2, 0), 0.2f);
    EXPECT_EQ(m_Window->exposureSeries()->GetParameter(4, 0), 0.0f);
}

TEST_F(MainWindowHDROperatorDock, ResetsReachTheDock)
{
    ASSERT_NE(m_Dock, nullptr);
    // Hiding the sub-windows resets the operators by name: the entropy becomes current, which would ask for a
    // recalculation, but the window holds the dock's signals.
    m_Dock->PresetComboBox()->setCurrentIndex(1);
    m_Dock->PresetComboBox()->setCurrentIndex(0);   // the average current
    ASSERT_EQ(m_Dock->OperatorList()->currentRow(), 0);
    m_Dock->ParameterSlider(1, 4)->SetValueRel(0.9f);
    m_Dock->SetDynamicsValueRel(0.1f);
    QSignalSpy updated(m_Dock, &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(m_Dock, &HDROperatorDockWidget::operatorUpdatedForced);
    m_Window->hideAllSubWindows();
    EXPECT_EQ(m_Dock->OperatorList()->currentRow(), 1);
    EXPECT_EQ(m_Dock->ParameterSlider(1, 4)->GetValueRel(), 0.5f);
    EXPECT_EQ(Services()->compressionSliderPosition(), 0.5f);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(forced.count(), 0);
    EXPECT_EQ(m_Window->exposureSeries(), nullptr);

    // The project reset's step puts the preset combo on "HDR Preset Entropie weich", which applies it.
    Services()->hdrDockResetSmoothing();
    EXPECT_EQ(m_Dock->PresetComboBox()->currentIndex(), 3);
    EXPECT_EQ(m_Dock->OperatorList()->currentRow(), 1);
    EXPECT_EQ(Services()->hdrDockCurrentOperatorKernel(), QStringLiteral("MP_calcPixelFastHDRentropy"));
    EXPECT_EQ(m_Dock->ParameterSlider(1, 4)->GetValueRel(), 0.2f);
}

TEST_F(MainWindowHDROperatorDock, TheProjectControllersCallsReachTheDock)
{
    ASSERT_NE(m_Dock, nullptr);
    auto* photoshop = DockChild<QPushButton>("tooltip Abschließen and Export to Photoshop");
    auto* cancel = DockChild<QPushButton>("tooltip Export Abbrechen");
    ASSERT_TRUE(photoshop && cancel);
    ASSERT_TRUE(photoshop->isHidden() && cancel->isHidden());
    Services()->hdrDockSetImportApplication(QStringLiteral("Photoshop"), QStringLiteral("FILTER"));
    EXPECT_FALSE(photoshop->isHidden());
    EXPECT_FALSE(cancel->isHidden());
    Services()->hdrDockSetImportApplication(QString(), QString());
    EXPECT_TRUE(photoshop->isHidden() && cancel->isHidden());

    HDRSlider* smooth = DockSlider("Depthmap Glättung");
    HDRSlider* erode = DockSlider("Depthmap Erode");
    auto* invert = DockChild<QPushButton>("tooltip Tiefenkarte invertieren checkbox");
    ASSERT_TRUE(smooth && erode && invert);
    smooth->SetValueRel(0.1f);
    erode->SetValueRel(0.9f);
    invert->setChecked(true);
    Services()->hdrDockResetDepthMap();
    EXPECT_EQ(smooth->GetValueRel(), 0.5f);
    EXPECT_EQ(erode->GetValueRel(), 0.0f);
    EXPECT_FALSE(invert->isChecked());
}

TEST_F(MainWindowHDROperatorDock, TheDocksRequestsReachTheWindow)
{
    ASSERT_NE(m_Dock, nullptr);
    const QString kernel = m_Dock->CurrentOperatorKernel();
    // Without a series every request is ignored and none is made.
    Services()->recalcOperatorPreview(true);
    Services()->applyOperatorChange(true);
    Services()->operatorUpdatedIfLoaded();
    EXPECT_EQ(m_Window->exposureSeries(), nullptr);

    // With one, a request that recalculates hands the dock's choice to the series first.
    CExposureSeries* series = LoadSeries();
    struct Case
    {
        const char* what;
        void (*request)(MainWindowServices*);
        bool recalculates;
    };
    const Case cases[] = {
        {"de-ghosting with a recalculation", [](MainWindowServices* m) { m->recalcOperatorPreview(true); }, true},
        {"de-ghosting alone", [](MainWindowServices* m) { m->recalcOperatorPreview(false); }, false},
        {"masks cleared and recalculated", [](MainWindowServices* m) { m->applyOperatorChange(true); }, true},
        {"masks cleared alone", [](MainWindowServices* m) { m->applyOperatorChange(false); }, false},
        {"recalculated", [](MainWindowServices* m) { m->operatorUpdatedIfLoaded(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        series->SetText(QStringLiteral("stale"));
        c.request(Services());
        EXPECT_EQ(series->GetText(), c.recalculates ? kernel : QStringLiteral("stale"));
    }

    // The dock's own controls take the same road.
    series->SetText(QStringLiteral("stale"));
    HDRSlider* sharpness = DockSlider("Schärfe");
    ASSERT_NE(sharpness, nullptr);
    sharpness->SetValueRel(0.8f);
    emit sharpness->valueUpdated();
    EXPECT_EQ(series->GetText(), kernel);

    // Saving the depth map asks for a file name once the series holds a map.
    auto* map = static_cast<unsigned short*>(MP_Malloc(4 * 4 * 3 * sizeof(unsigned short)));
    ASSERT_NE(map, nullptr);
    std::fill_n(map, 4 * 4 * 3, (unsigned short)1000);
    series->SetDepthMapForTest(4, 4, map);
    QStringList captions;
    MessageAnswerHook::ScopedFileHook files([&](const FileDialogRequest& request) {
        captions << request.caption;
        return QStringList();
    });
    auto* save = DockChild<QPushButton>("tooltip Tiefenkarte speichern button");
    ASSERT_NE(save, nullptr);
    save->click();
    EXPECT_EQ(captions, QStringList{QStringLiteral("Tiefenkarte speichern")});
}

TEST_F(MainWindowHDROperatorDock, TheDynamicsTextFollowsTheSeriesAndThePreviewButton)
{
    ASSERT_NE(m_Dock, nullptr);
    auto* label = DockChild<QLabel>("tooltip HDR Dynamik anzeige");
    ASSERT_NE(label, nullptr);
    HDRImagePreview* preview = m_Window->imagePreview();
    ASSERT_NE(preview, nullptr);

    preview->setPreviewModeButtonVisible(false);
    EXPECT_FALSE(Services()->isPreviewModeButtonVisible());
    preview->setPreviewModeButtonVisible(true);
    EXPECT_TRUE(Services()->isPreviewModeButtonVisible());

    CExposureSeries* series = LoadSeries();
    series->SetDynamicRange(1023.0f);
    RuntimeState::SetPreviewMode(false);
    m_Window->updateDockWidgets(2);
    EXPECT_EQ(label->text(), QStringLiteral("Dynamik: 1023:1 (10.00 EV)"));

    RuntimeState::SetPreviewMode(true);
    m_Window->updateDockWidgets(2);
    EXPECT_EQ(label->text(), QStringLiteral("Dynamik: nur im Vollbild-Modus"));
    preview->setPreviewModeButtonVisible(false);
    m_Window->updateDockWidgets(2);
    EXPECT_EQ(label->text(), QStringLiteral("Dynamik: 1023:1 (10.00 EV)"));
}

TEST_F(MainWindowHDROperatorDock, TheDynamicsButtonsFitTheCompressionToTheResult)
{
    ASSERT_NE(m_Dock, nullptr);
    LoadSeries();
    RuntimeState::SetPreviewMode(true);
    RuntimeState::SetRealTimeMode(false);
    HDRSlider* compression = DockSlider("Kompression");
    QPushButton* optimal = nullptr;
    for (QPushButton* button : m_Dock->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Optimal"))
            optimal = button;
    ASSERT_TRUE(compression && optimal);
    ASSERT_EQ(compression->GetValue(), 0);

    optimal->click();

    // The loop stopped on a settled luminance: the compression is the one that luminance asks for.
    int width = 0, height = 0;
    const unsigned short* result = Services()->getResultImage(&width, &height);
    ASSERT_NE(result, nullptr);
    const float mean = MP_UI_GetAverageLuminanceFull(float(width), float(height), result);
    const int expected = -100 + int(201.0f * std::pow(1.0f - mean, 2.2f));
    EXPECT_NEAR(compression->GetValue(), expected, 1) << "mean luminance " << mean;
    EXPECT_EQ(Services()->compressionSliderPosition(), compression->GetValueRel());
    // Each pass recalculated at once; the real-time mode is off again and nothing waits for a refresh.
    EXPECT_FALSE(RuntimeState::IsRealTimeMode());
    EXPECT_FALSE(m_Window->imagePreview()->isRefreshButtonEnabled());
}

}  // namespace
