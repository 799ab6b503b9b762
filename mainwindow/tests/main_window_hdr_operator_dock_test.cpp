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

#include <QListWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>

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
    }
    MainWindowServices* Services() const { return MainWindowServices::instance(); }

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

}  // namespace
