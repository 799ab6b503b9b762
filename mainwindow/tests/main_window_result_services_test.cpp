// What the result saver, the send-to targets, the exports and the history browser reach through the main
// window's services, on the real window: the post-processing dock's point of interest and trends, the work
// docks, the family combo box, the hand-over values, and the modal history browser that reopens an entry.

#include "hdr_main_window.h"
#include "mainwindow_test_support.h"
#include "work_dock_interfaces.h"

#include "common/message_answer_hook.h"
#include "common/project_services.h"
#include "common/runtime_state.h"
#include "common/user_paths.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "foundation/dialogs/hdr_dock_widget.h"
#include "foundation/gui/combo_box.h"
#include "model/exposure.h"
#include "model/exposure_series.h"
#include "postprocessing/dock/post_processing_dock.h"
#include "project/history/history_store.h"
#include "project/history/history_view.h"
#include "project/project_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for the exposure series dock until its own kind exists.
class StandInExposureDock : public HDRDockWidget, public IExposureDock
{
public:
    explicit StandInExposureDock(QWidget* parent) : HDRDockWidget(QStringLiteral("Belichtungsreihe"), parent) {}
    void GetHelpText(QString& text) override { text = Title(); }
    void SetExposureSeries(CExposureSeries*, bool) override {}
    void resetLabelHighlights() override {}
    void ResetPresetToIndex(int) override {}
    void ResetDisplayToggle(CExposureSeries*) override {}
    void ScrollToTop() override {}
};

// Stands in for the HDR operator dock: its dynamics slider is a value the window reads and moves.
class StandInHdrDock : public HDRDockWidget, public IHdrOperatorDock
{
public:
    explicit StandInHdrDock(QWidget* parent) : HDRDockWidget(QStringLiteral("HDR"), parent) {}
    void GetHelpText(QString& text) override { text = Title(); }
    QString CurrentOperatorKernel() const override { return QStringLiteral("fusion_kernel"); }
    float CurrentParameter(int, int) const override { return 0.0f; }
    void SyncDeGhostControls() override {}
    void UpdateDynamicsLabel() override {}
    void ApplyToolTipStyle() override {}
    void ApplyButtonStyles() override {}
    void ResetSmoothing() override {}
    void ResetDepthMap() override {}
    void SetImportApplication(const QString&, const QString&) override {}
    float DynamicsValueRel() const override { return dynamics; }
    void SetDynamicsValueRel(float value) override { dynamics = value; }
    float dynamics = 0.25f;
};

// A dock that does not offer the HDR operator dock's interface counts as no HDR operator dock.
class PlainDock : public HDRDockWidget
{
public:
    explicit PlainDock(QWidget* parent) : HDRDockWidget(QStringLiteral("plain"), parent) {}
    void GetHelpText(QString& text) override { text = Title(); }
};


class MainWindowResultServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureProgramEngineInitialised();
        RuntimeState::SetPreviewMode(false);
        m_Boxes = std::make_unique<MessageAnswerHook::Scoped>([this](const MessageBoxRequest& request) {
            m_Asked.append(request.text);
            return QMessageBox::No;
        });
        m_Window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
        m_Window->show();
        // The window's project controller is the one project service, as in the program.
        ASSERT_EQ(ProjectServices::instance(), static_cast<ProjectServices*>(m_Window->projectController()));
        ASSERT_EQ(MainWindowServices::instance(), static_cast<MainWindowServices*>(m_Window.get()));
    }
    void TearDown() override
    {
        m_Window.reset();
        m_Boxes.reset();
        RuntimeState::SetPreviewMode(false);
    }

    MainWindowServices* Services() const { return MainWindowServices::instance(); }
    HDRPostProcessingDockWidget* Dock() const { return m_Window->postProcessingDock(); }

    QStringList m_Asked;
    std::unique_ptr<MessageAnswerHook::Scoped> m_Boxes;
    std::unique_ptr<HDRMainWindow> m_Window;
};

TEST_F(MainWindowResultServicesTest, PointOfInterestAndTrendsReachThePostProcessingDock)
{
    ASSERT_NE(Dock(), nullptr);
    struct Case
    {
        bool poi;
        bool removeOnSave;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.poi << c.removeOnSave);
        Dock()->POIButton()->setChecked(c.poi);
        Dock()->POIOnSaveRemoveButton()->setChecked(c.removeOnSave);
        EXPECT_EQ(Services()->isPointOfInterestChecked(), c.poi);
        EXPECT_EQ(Services()->isPoiOnSaveRemoveChecked(), c.removeOnSave);
    }

    // Switching off and on moves the dock's button and the engine's point of interest with it.
    struct Switch
    {
        bool enable;
        bool recalculate;
    };
    for (const Switch s : {Switch{false, false}, Switch{true, false}, Switch{false, true}, Switch{true, true}}) {
        SCOPED_TRACE(testing::Message() << s.enable << s.recalculate);
        Dock()->POIButton()->setChecked(!s.enable);
        s.enable ? Services()->EnablePointOfInterest(s.recalculate) : Services()->DisablePointOfInterest(s.recalculate);
        EXPECT_EQ(Dock()->POIButton()->isChecked(), s.enable);
        int mode = -1;
        float x = 0, y = 0, size = 0;
        MP_UI_GetPointOfInterest(&mode, &x, &y, &size);
        EXPECT_EQ(mode, s.enable ? 1 : 0);
    }

    // The trends of the active optimizers go to the optimizer file in the per-user folder.
    const QString trends = UserPaths::userFolder() + "optimizer.ini";
    QFile::remove(trends);
    Dock()->ActivateAllOptimizers();
    Services()->SaveOptimizerTrends();
    QSettings file(trends, QSettings::IniFormat);
    for (const char* name : {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"})
        EXPECT_EQ(file.value(QString::fromLatin1(name) + "/amount").toInt(), 1) << name;
}

TEST_F(MainWindowResultServicesTest, SavingTakesThePointOfInterestOutAndPutsItBack)
{
    auto* series = new CExposureSeries;
    series->AddBatchExposure(MakeColourExposure());
    series->UpdateMaster();
    series->CalcHDR(true);
    m_Window->setExposureSeries(series);
    StandInExposureDock exposureDock(m_Window.get());
    m_Window->setWorkDocks(&exposureDock, nullptr);
    exposureDock.show();
    Dock()->show();
    ASSERT_TRUE(m_Window->IsPostProcessingDockVisible());
    ASSERT_TRUE(Services()->isExposureDockVisible());

    QTemporaryDir folder;
    struct Case
    {
        const char* name;
        bool poi;
        bool removeOnSave;
        bool switched;
    };
    const Case cases[] = {{"removed for the save", true, true, true},
                          {"kept: the dock does not ask for it", true, false, false},
                          {"off: nothing to take out", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dock()->POIButton()->setChecked(c.poi);
        Dock()->POIOnSaveRemoveButton()->setChecked(c.removeOnSave);
        const QString path = folder.path() + "/" + c.name + ".tiff";
        // Each switch of the button is seen with whether the file was there yet.
        QStringList seen;
        const auto connection = QObject::connect(Dock()->POIButton(), &QPushButton::toggled, [&](bool on) {
            seen << QString("%1 %2").arg(on ? "on" : "off", QFile::exists(path) ? "written" : "not written");
        });
        HDRProgressTestSink sink;
        EXPECT_TRUE(m_Window->saveResultImage(path, false));
        QObject::disconnect(connection);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(seen, c.switched ? QStringList({"off not written", "on written"}) : QStringList());
        EXPECT_EQ(Dock()->POIButton()->isChecked(), c.poi);
    }
    m_Window->setWorkDocks(nullptr, nullptr);
}

TEST_F(MainWindowResultServicesTest, DocksComboBoxAndHandOverAnswerThroughTheServices)
{
    // Without the work docks: the fallbacks.
    m_Window->setWorkDocks(nullptr, nullptr);
    EXPECT_FALSE(Services()->isExposureDockVisible());
    EXPECT_EQ(Services()->hdrDynamicsValueRel(), -1.0f);
    Services()->setHdrDynamicsValueRel(0.5f);   // nothing to move

    StandInExposureDock exposureDock(m_Window.get());
    StandInHdrDock hdrDock(m_Window.get());
    PlainDock plain(m_Window.get());
    struct Case
    {
        const char* name;
        HDRDockWidget* exposure;
        HDRDockWidget* hdr;
        bool exposureShown;
        bool visible;
        float dynamics;
    };
    const Case cases[] = {{"both docks, series shown", &exposureDock, &hdrDock, true, true, 0.25f},
                          {"series dock hidden", &exposureDock, &hdrDock, false, false, 0.25f},
                          {"a dock without the HDR interface", &exposureDock, &plain, true, true, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Window->setWorkDocks(c.exposure, c.hdr);
        c.exposure->setVisible(c.exposureShown);
        hdrDock.dynamics = 0.25f;
        EXPECT_EQ(Services()->isExposureDockVisible(), c.visible);
        // The project save asks the same question through its own member.
        EXPECT_EQ(Services()->exposureDockVisible(), c.visible);
        EXPECT_FLOAT_EQ(Services()->hdrDynamicsValueRel(), c.dynamics);
        Services()->setHdrDynamicsValueRel(0.75f);
        EXPECT_FLOAT_EQ(hdrDock.dynamics, c.dynamics < 0 ? 0.25f : 0.75f);
    }
    m_Window->setWorkDocks(nullptr, nullptr);

    // The family combo box as the window fills it from the installed products and the stored choice.
    EXPECT_EQ(Services()->familyComboCount(), 0);
    EXPECT_EQ(Services()->familyComboCurrentIndex(), -1);
    m_Window->setFamilyProducts({"Alpha", "Beta"}, {"/opt/alpha", "/opt/beta"});
    m_Window->saveSelectedExternal("Beta");
    m_Window->fillFamilyComboBox();
    EXPECT_EQ(Services()->familyComboCount(), 2);
    EXPECT_EQ(Services()->familyComboCurrentIndex(), 1);
    EXPECT_EQ(Services()->familyComboItemText(0), QString("Alpha"));
    EXPECT_EQ(Services()->familyComboItemText(1), QString("Beta"));
    EXPECT_EQ(Services()->familyComboItemText(2), QString());
    // Choosing the other entry stores the name the saver reads from the combo box through the services.
    m_Window->familyComboBox()->setCurrentIndex(0);
    EXPECT_EQ(m_Window->loadSelectedExternal(), 0);
    QFile::remove(UserPaths::userFolder() + "selectedexternal.ini");

    // The hand-over values, the example flag and the filter-mode notices are the project controller's.
    CProjectController* controller = m_Window->projectController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Services()->exportPath(), QString());
    controller->setHandOver("/src/", "FILTER", "Tessaro_6_professional_Processed.ppm", "/x/in", "/x/exch");
    EXPECT_EQ(Services()->exportPath(), QString("/x/exch"));
    EXPECT_EQ(Services()->exportImage(), QString("Tessaro_6_professional_Processed.ppm"));
    controller->setHandOver(QString(), QString(), QString(), QString(), QString());

    EXPECT_FALSE(Services()->isExampleProject());
    controller->setExampleProject(true);
    EXPECT_TRUE(Services()->isExampleProject());
    controller->setExampleProject(false);

    m_Asked.clear();
    Services()->showFilterPluginModeInfo(3);
    EXPECT_EQ(m_Asked, QStringList{QString::fromUtf8("Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden.")});
}

// A binary 16-bit PPM of 12 x 8 pixels in one grey.
QString WriteImage(const QString& folder, const QString& name, char grey)
{
    QByteArray data("P6\n12 8\n65535\n");
    for (int i = 0; i < 12 * 8 * 3; ++i) data.append(grey).append(char(0));
    const QString path = folder + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return path;
}

TEST_F(MainWindowResultServicesTest, AHistoryEntryIsChosenInTheBrowserAndLoadedAgain)
{
    ASSERT_NE(m_Window->historyView(), nullptr);
    CHistoryStore::ClearHistory();
    const QString folder = QDir::homePath() + QStringLiteral("/Bilder äöü");
    QDir().mkpath(folder);
    const QString first = WriteImage(folder, "erstes bild.ppm", 0x40);
    const QString second = WriteImage(folder, "zweites bild.ppm", 0x20);

    // The first image, its history entry written through the services.
    m_Window->loadImage(first, true);
    ASSERT_NE(m_Window->exposureSeries(), nullptr);
    MP_UI_SetIsProject(1);
    const int before = CHistoryStore::GetHistoryIndex();
    Services()->WriteHistoryEntry(false);
    ASSERT_EQ(CHistoryStore::GetHistoryIndex(), before + 1);
    const QString entry = CHistoryStore::EntryPath(before + 1);
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_EQ(CHistoryStore::GetHistoryImagePaths(entry), QStringList{first});

    // The second image replaces it.
    m_Window->loadImage(second, true);
    ASSERT_EQ(m_Window->exposureSeries()->Count(), 1);
    ASSERT_EQ(m_Window->exposureSeries()->GetExposureFileName(0), QFileInfo(second).fileName());

    // The browser runs modally; the "user" moves along the strip to the first image's entry and double-clicks.
    int runs = 0;
    QString chosen;
    MessageAnswerHook::ScopedModal modal([&](QDialog* dialog) {
        ++runs;
        auto* view = qobject_cast<HDRHistoryView*>(dialog);
        EXPECT_EQ(view, m_Window->historyView());
        if (!view) return 0;
        view->show();
        QCoreApplication::processEvents();
        view->automaticButton()->setChecked(false);
        const int count = view->shownImageEntries().size();
        for (int i = 0; i < count && chosen.isEmpty(); ++i) {
            view->setTarget(float(i));
            view->setShownPosition(float(i));
            const HDRHistoryView::SlotGeometry middle = HDRHistoryView::Slot(
                0, 0.0f, view->frameLabel()->width(), view->frameLabel()->height(), 273, 182);
            view->viewArea()->setMousePosition(middle.rect.center().x(), middle.rect.center().y());
            view->calcView();
            if (view->hoverPath() == entry) {
                view->doubleClick();
                chosen = view->getSelectedPath();
            }
        }
        EXPECT_FALSE(view->isVisible());
        return 0;
    });
    m_Window->historyShow();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(chosen, entry);
    ASSERT_NE(m_Window->exposureSeries(), nullptr);
    ASSERT_EQ(m_Window->exposureSeries()->Count(), 1);
    EXPECT_EQ(m_Window->exposureSeries()->GetExposureFileName(0), QFileInfo(first).fileName());
    EXPECT_EQ(MP_UI_GetIsProject(), 1);

    // Closed without a choice: nothing is loaded and the seam answers empty.
    MessageAnswerHook::ScopedModal closeOnly([&](QDialog* dialog) {
        dialog->show();
        QCoreApplication::processEvents();
        dialog->close();
        return 0;
    });
    EXPECT_EQ(Services()->execHistoryView(), QString());
    EXPECT_EQ(m_Window->exposureSeries()->GetExposureFileName(0), QFileInfo(first).fileName());
}

}  // namespace
